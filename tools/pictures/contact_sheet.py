"""The contact sheet (docs/pictures.png): every portrait at 1x and 4x (and at
the size the game draws it, where that differs), every token as the game draws
it (mask by AND, then token by OR, at 20 x 20) on the board's colours, and the
icons."""

from PIL import Image, ImageDraw, ImageFont

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SHEET_COLOUR = (235, 238, 242)
TEXT_COLOUR = (30, 30, 40)
SHEET_WIDTH = 1000
MARGIN = 12
LABEL_HEIGHT = 18
TOKEN_DRAWN_SIZE = 20
TOKEN_COLUMN = 90
TOKEN_ROW = 30
ENLARGED_TOKEN = 60

# Sizes the game draws a portrait at, where they are not the bitmap's own.
DRAWN_SIZES = {10: (23, 68), 12: (27, 48)}

# The colours a token is drawn on: the board's two halves (taken from the
# background) and the highlights of a finished game's line.
TOKEN_GROUNDS = (
    ("board, top", None),
    ("board, bottom", None),
    ("sky", (0, 160, 255)),
    ("gold", (255, 210, 0)),
    ("green", (128, 255, 128)),
)


def _combined(ground, mask, token):
    """A cell of `ground` colour after the game's two transfers:
    (cell AND mask) OR token, per colour channel."""
    out = Image.new("RGB", mask.size)
    m, t, o = mask.load(), token.load(), out.load()
    for y in range(mask.height):
        for x in range(mask.width):
            o[x, y] = tuple((a & b) | c for a, b, c in zip(ground, m[x, y], t[x, y]))
    return out


def _enlarged(image, factor):
    return image.resize((image.width * factor, image.height * factor), Image.NEAREST)


class _Sheet:
    def __init__(self):
        self.image = Image.new("RGB", (SHEET_WIDTH, 4000), SHEET_COLOUR)  # cropped at the end
        self.draw = ImageDraw.Draw(self.image)
        self.font = ImageFont.truetype(LABEL_FONT, 12)
        self.title_font = ImageFont.truetype(LABEL_FONT, 15)
        self.y = MARGIN

    def title(self, text):
        self.draw.text((MARGIN, self.y), text, font=self.title_font, fill=TEXT_COLOUR)
        self.y += 24

    def label(self, x, y, text):
        self.draw.text((x, y), text, font=self.font, fill=TEXT_COLOUR)
        return round(self.draw.textlength(text, font=self.font))

    def paste(self, image, x, y):
        self.image.paste(image, (x, y), image if image.mode == "RGBA" else None)

    def finished(self):
        return self.image.crop((0, 0, SHEET_WIDTH, self.y + MARGIN))


def _portraits(sheet, portraits, names):
    sheet.title("Characters (1x, 4x, and the size the game draws them at where it differs)")
    x, row_height = MARGIN, 0
    for number, picture in portraits.items():
        shown = [picture, _enlarged(picture, 4)]
        if number in DRAWN_SIZES:
            shown.append(picture.resize(DRAWN_SIZES[number], Image.NEAREST))
        width = sum(image.width for image in shown) + 6 * (len(shown) - 1)
        text = f"{number} {names[number]}"
        if x + width > SHEET_WIDTH - MARGIN:
            x, sheet.y, row_height = MARGIN, sheet.y + row_height + 10, 0
        text_width = sheet.label(x, sheet.y, text)
        left = x
        for image in shown:
            sheet.paste(image, left, sheet.y + LABEL_HEIGHT)
            left += image.width + 6
        row_height = max(row_height, LABEL_HEIGHT + max(image.height for image in shown))
        x += max(width, text_width) + 16
    sheet.y += row_height + 20


def _tokens(sheet, token_images, mask, background):
    sheet.title("Tokens at 20 x 20, mask by AND then token by OR (enlarged: on the board and on gold)")
    grounds = [colour or background[i] for i, (_, colour) in enumerate(TOKEN_GROUNDS)]
    size = (TOKEN_DRAWN_SIZE, TOKEN_DRAWN_SIZE)
    mask = mask.resize(size, Image.NEAREST)
    top = sheet.y + LABEL_HEIGHT
    for row, (name, _) in enumerate(TOKEN_GROUNDS):
        sheet.label(MARGIN, top + 3 + row * TOKEN_ROW, name)
    enlarged_top = top + len(grounds) * TOKEN_ROW
    for column, (bitmap_id, token) in enumerate(token_images.items()):
        left = MARGIN + TOKEN_COLUMN + column * TOKEN_COLUMN
        sheet.label(left, sheet.y, str(bitmap_id))
        token = token.resize(size, Image.NEAREST)
        cells = [_combined(colour, mask, token) for colour in grounds]
        for row, cell in enumerate(cells):
            sheet.paste(cell, left, top + row * TOKEN_ROW)
        sheet.paste(_enlarged(cells[0], 3), left, enlarged_top)
        sheet.paste(_enlarged(cells[3], 3), left, enlarged_top + ENLARGED_TOKEN + 6)
    sheet.y = enlarged_top + 2 * (ENLARGED_TOKEN + 6) + 14


def _icons(sheet, icon_images, png_icons):
    sheet.title("Icons (16 colours at 1x and 4x; PNG icons of 16 to 256 pixels)")
    x = MARGIN
    for name, image in icon_images:
        sheet.label(x, sheet.y, name)
        sheet.paste(image, x, sheet.y + LABEL_HEIGHT)
        sheet.paste(_enlarged(image, 4), x + image.width + 6, sheet.y + LABEL_HEIGHT)
        x += image.width * 5 + 40
    sheet.y += LABEL_HEIGHT + 4 * max(image.height for _, image in icon_images) + 14
    x = MARGIN
    for size, image in png_icons.items():
        sheet.label(x, sheet.y, str(size))
        sheet.paste(image, x, sheet.y + LABEL_HEIGHT)
        x += size + 16
    sheet.y += LABEL_HEIGHT + max(png_icons)


def make_contact_sheet(portraits, names, token_images, mask, background, icon_images, png_icons):
    """portraits and names by character number; token_images by bitmap id
    (RGB, 16 x 16); mask RGB; background the board's two colours;
    icon_images [(label, RGBA)]; png_icons {size: RGBA}."""
    sheet = _Sheet()
    _portraits(sheet, portraits, names)
    _tokens(sheet, token_images, mask, background)
    _icons(sheet, icon_images, png_icons)
    return sheet.finished()
