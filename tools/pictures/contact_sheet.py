"""The contact sheet (docs/pictures.png): every portrait at 1x and 4x, every
token as the game draws it (mask by AND, token by OR, at 20 x 20) on the
board's colours, and the icons."""

from PIL import Image, ImageDraw, ImageFont

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SHEET_COLOUR = (235, 238, 242)
TEXT_COLOUR = (30, 30, 40)
TOKEN_DRAWN_SIZE = 20
MARGIN = 12

# The colours a token is drawn on: the board's two halves and the three
# highlights of a finished game's line.
TOKEN_GROUNDS = (
    ("fond haut", None),
    ("fond bas", None),
    ("ciel", (0, 160, 255)),
    ("or", (255, 210, 0)),
    ("vert", (128, 255, 128)),
)


def _combined(ground, mask, token):
    """(ground AND mask) OR token, per colour channel, as the game's two
    transfers do."""
    out = Image.new("RGB", mask.size)
    g, m, t, o = ground.load(), mask.load(), token.load(), out.load()
    for y in range(mask.height):
        for x in range(mask.width):
            o[x, y] = tuple((a & b) | c for a, b, c in zip(g[x, y], m[x, y], t[x, y]))
    return out


def _cell(colour, size):
    return Image.new("RGB", (size, size), colour)


def make_contact_sheet(portraits, names, token_images, mask, background, icon_images, png_icons):
    font = ImageFont.truetype(LABEL_FONT, 12)
    title_font = ImageFont.truetype(LABEL_FONT, 15)
    width = 1000
    sheet = Image.new("RGB", (width, 3000), SHEET_COLOUR)  # cropped at the end
    draw = ImageDraw.Draw(sheet)
    y = MARGIN

    def title(text):
        nonlocal y
        draw.text((MARGIN, y), text, font=title_font, fill=TEXT_COLOUR)
        y += 24

    # Portraits, 1x beside 4x, in rows.
    title("Personnages (1x et 4x)")
    x, row_height = MARGIN, 0
    for number, picture in portraits.items():
        big = picture.resize((picture.width * 4, picture.height * 4), Image.NEAREST)
        cell_width = picture.width + 6 + big.width
        if x + cell_width > width - MARGIN:
            x, y = MARGIN, y + row_height + 10
            row_height = 0
        draw.text((x, y), f"{number} {names[number]}", font=font, fill=TEXT_COLOUR)
        sheet.paste(picture, (x, y + 18))
        sheet.paste(big, (x + picture.width + 6, y + 18))
        row_height = max(row_height, 18 + big.height)
        x += max(cell_width, round(draw.textlength(f"{number} {names[number]}", font=font))) + 16
    y += row_height + 20

    # Tokens on every ground, at the drawn size, then the same enlarged.
    title("Jetons (20 x 20, masque ET puis jeton OU)")
    ground_colours = [colour or background[i] for i, (_, colour) in enumerate(TOKEN_GROUNDS)]
    mask20 = mask.resize((TOKEN_DRAWN_SIZE,) * 2, Image.NEAREST)
    label_width = 90
    for row, (label, _) in enumerate(TOKEN_GROUNDS):
        draw.text((MARGIN, y + 10 + row * 30), label, font=font, fill=TEXT_COLOUR)
    for column, (bitmap_id, token) in enumerate(token_images.items()):
        left = MARGIN + label_width + column * 90
        draw.text((left, y - 4), str(bitmap_id), font=font, fill=TEXT_COLOUR)
        token20 = token.resize((TOKEN_DRAWN_SIZE,) * 2, Image.NEAREST)
        for row, colour in enumerate(ground_colours):
            cell = _combined(_cell(colour, TOKEN_DRAWN_SIZE), mask20, token20)
            sheet.paste(cell, (left, y + 12 + row * 30))
            big = cell.resize((60, 60), Image.NEAREST) if row == 0 else None
            if big is not None:
                sheet.paste(big, (left, y + 12 + len(ground_colours) * 30))
        sheet.paste(
            _combined(_cell(ground_colours[3], TOKEN_DRAWN_SIZE), mask20, token20).resize((60, 60), Image.NEAREST),
            (left, y + 12 + len(ground_colours) * 30 + 66),
        )
    y += 12 + len(ground_colours) * 30 + 66 * 2 + 10

    # Icons: the 16-colour ones at 1x and 4x, then the PNG sizes.
    title("Ic\u00f4nes")
    x = MARGIN
    for label, image in icon_images:
        draw.text((x, y), label, font=font, fill=TEXT_COLOUR)
        big = image.resize((image.width * 4, image.height * 4), Image.NEAREST)
        sheet.paste(image, (x, y + 18), image)
        sheet.paste(big, (x + image.width + 6, y + 18), big)
        x += image.width + big.width + 30
    y += 18 + 128 + 14
    x = MARGIN
    for size, image in png_icons.items():
        draw.text((x, y), f"{size}", font=font, fill=TEXT_COLOUR)
        sheet.paste(image, (x, y + 18), image)
        x += size + 16
    y += 18 + max(png_icons) + MARGIN
    return sheet.crop((0, 0, width, y))
