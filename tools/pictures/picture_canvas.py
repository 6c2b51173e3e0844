"""A portrait composed at eight times its size, then reduced to its own size.

Coordinates are given in pixels of the final picture (fractions allowed), so a
recipe reads in the units a player sees; the canvas multiplies them.
"""

from PIL import Image, ImageDraw, ImageFilter

SUPERSAMPLE = 8


class PictureCanvas:
    def __init__(self, width, height, top_colour, bottom_colour):
        self.width = width
        self.height = height
        self.image = _vertical_gradient(
            width * SUPERSAMPLE, height * SUPERSAMPLE, top_colour, bottom_colour
        ).convert("RGBA")
        self.draw = ImageDraw.Draw(self.image)

    def scaled(self, *values):
        return [round(v * SUPERSAMPLE) for v in values]

    def place(self, picture, x, y, width, height, anchor="centre"):
        """Pastes an RGBA picture, kept in proportion, inside the box
        (x, y, width, height); `anchor` says where it sits when the box is
        wider or taller than the picture ("centre", "top", "bottom", "left",
        "right")."""
        box_w, box_h = width * SUPERSAMPLE, height * SUPERSAMPLE
        scale = min(box_w / picture.width, box_h / picture.height)
        w = max(1, round(picture.width * scale))
        h = max(1, round(picture.height * scale))
        resized = picture.resize((w, h), Image.LANCZOS)
        left = x * SUPERSAMPLE + (box_w - w) / 2
        top = y * SUPERSAMPLE + (box_h - h) / 2
        if anchor == "top":
            top = y * SUPERSAMPLE
        elif anchor == "bottom":
            top = y * SUPERSAMPLE + box_h - h
        elif anchor == "left":
            left = x * SUPERSAMPLE
        elif anchor == "right":
            left = x * SUPERSAMPLE + box_w - w
        self.image.alpha_composite(resized, (round(left), round(top)))

    def ellipse(self, x, y, width, height, fill, outline=None, line=0):
        self.draw.ellipse(
            self.scaled(x, y, x + width, y + height),
            fill=fill,
            outline=outline,
            width=round(line * SUPERSAMPLE),
        )

    def polygon(self, points, fill):
        self.draw.polygon([tuple(self.scaled(px, py)) for (px, py) in points], fill=fill)

    def line(self, points, fill, width):
        self.draw.line(
            [tuple(self.scaled(px, py)) for (px, py) in points],
            fill=fill,
            width=round(width * SUPERSAMPLE),
            joint="curve",
        )

    def rectangle(self, x, y, width, height, fill):
        self.draw.rectangle(self.scaled(x, y, x + width, y + height), fill=fill)

    def reduced(self, sharpen=True):
        """The picture at its own size: area-averaged, then lightly sharpened
        so that outlines survive at 1x."""
        small = self.image.convert("RGB").resize((self.width, self.height), Image.BOX)
        if sharpen:
            small = small.filter(ImageFilter.UnsharpMask(radius=0.8, percent=60, threshold=2))
        return small


def _vertical_gradient(width, height, top, bottom):
    image = Image.new("RGB", (width, height))
    draw = ImageDraw.Draw(image)
    for y in range(height):
        t = y / max(1, height - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        draw.line([(0, y), (width - 1, y)], fill=colour)
    return image


def recoloured(picture, rule):
    """A copy of an RGBA picture with each visible pixel passed through
    rule((r, g, b)) -> (r, g, b)."""
    out = picture.copy()
    pixels = out.load()
    for y in range(out.height):
        for x in range(out.width):
            r, g, b, a = pixels[x, y]
            if a:
                pixels[x, y] = (*rule((r, g, b)), a)
    return out

