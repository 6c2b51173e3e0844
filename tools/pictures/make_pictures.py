#!/usr/bin/python3
"""Writes every picture of the game: the fourteen portraits, the tokens and
their mask, the background, the icons (and PNG icons for desktop menus), and
the contact sheet docs/pictures.png.

    /usr/bin/python3 tools/pictures/make_pictures.py [--root DIR] [--emoji-font FILE]

--root is the folder the files are written under (the repository by default);
a test runs the tool into a temporary folder and compares the bytes with the
committed files, so the output depends on nothing but the sources, Pillow and
the emoji font.
"""

import argparse
import io
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source folder but the pictures

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bmp_files  # noqa: E402
import icons  # noqa: E402
import tokens  # noqa: E402
from contact_sheet import make_contact_sheet  # noqa: E402
from emoji_source import DEFAULT_FONT, EmojiSource  # noqa: E402
from portraits import make_portraits  # noqa: E402

REPOSITORY = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PICTURES = os.path.join("sorvane", "resources", "pictures")
CONTACT_SHEET = os.path.join("docs", "pictures.png")
PNG_ICON_SIZES = (16, 32, 48, 64, 128, 256)
FULL_NAMES = (
    "L'ordinateur", "Vifflo", "Tirlou", "Dr Ferragor", "Super Bidou", "Grondor", "Clarissine",
    "Pitou Barbouille", "Plouk", "Rouflon Gambade", "Nini Wombalou", "Bertil Grangeon", "Anouva", "Glub",
)


def _write(root, relative, data):
    """Writes a file unless it already holds these bytes, so that an unchanged
    picture does not make the build compile the resources again."""
    path = os.path.join(root, relative)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def _rgb_image(rows):
    image = Image.new("RGB", (len(rows[0]), len(rows)))
    image.putdata([colour for row in rows for colour in row])
    return image


def _icon_preview(indices, palette, transparent):
    image = Image.new("RGBA", (len(indices[0]), len(indices)))
    image.putdata(
        [
            (0, 0, 0, 0) if clear else (*palette[index], 255)
            for index_row, mask_row in zip(indices, transparent)
            for index, clear in zip(index_row, mask_row)
        ]
    )
    return image


def _png_bytes(image):
    buffer = io.BytesIO()
    image.save(buffer, format="PNG", optimize=False, compress_level=9)
    return buffer.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=REPOSITORY)
    parser.add_argument("--emoji-font", default=DEFAULT_FONT)
    args = parser.parse_args()
    root = args.root

    portraits = make_portraits(EmojiSource(args.emoji_font))
    for number, picture in portraits.items():
        _write(root, os.path.join(PICTURES, f"character_{number:02d}.bmp"), bmp_files.bmp_24bit(picture))

    token_images = {}
    for bitmap_id, token in tokens.TOKENS.items():
        rows = tokens.token_pixels(token)
        palette, indices = tokens.indexed(rows)
        _write(root, os.path.join(PICTURES, f"token_{token['name']}.bmp"), bmp_files.bmp_4bit(indices, palette))
        token_images[bitmap_id] = _rgb_image(rows)
    mask_rows = tokens.mask_pixels()
    palette, indices = tokens.indexed(mask_rows)
    _write(root, os.path.join(PICTURES, "token_mask.bmp"), bmp_files.bmp_4bit(indices, palette))
    palette, indices = tokens.indexed(tokens.background_pixels())
    _write(root, os.path.join(PICTURES, "background.bmp"), bmp_files.bmp_4bit(indices, palette))

    game32 = icons.sixteen_colours(icons.game_icon(32))
    game16 = icons.sixteen_colours(icons.game_icon(16))
    console = icons.console_icon()
    _write(root, os.path.join(PICTURES, "icon_game.ico"), bmp_files.ico_4bit([game32, game16]))
    _write(root, os.path.join(PICTURES, "icon_small.ico"), bmp_files.ico_4bit([game16]))
    _write(root, os.path.join(PICTURES, "icon_discreet.ico"), bmp_files.ico_4bit([console]))
    png_icons = {size: icons.game_icon(size) for size in PNG_ICON_SIZES}
    for size, image in png_icons.items():
        _write(root, os.path.join(PICTURES, "icons", f"sorvane-{size}.png"), _png_bytes(image))

    sheet = make_contact_sheet(
        portraits,
        dict(enumerate(FULL_NAMES)),
        token_images,
        _rgb_image(mask_rows),
        tokens.BACKGROUND,
        [
            ("107 (32)", _icon_preview(*game32)),
            ("107, 108 (16)", _icon_preview(*game16)),
            ("109 (16)", _icon_preview(*console)),
        ],
        png_icons,
    )
    _write(root, CONTACT_SHEET, _png_bytes(sheet))


if __name__ == "__main__":
    main()
