"""Pictures taken from the colour emoji font (Noto Color Emoji, Apache 2.0).

The font holds one colour bitmap per emoji at its native size (about 136 x 128
pixels at 109 points). Pillow draws it with libraqm, so sequences joined by
U+200D (the man scientist, the super hero) come out as their single picture.
"""

import os

from PIL import Image, ImageDraw, ImageFont

DEFAULT_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
NATIVE_SIZE = 109  # the only size the font's bitmaps come in


class EmojiSource:
    def __init__(self, font_path=DEFAULT_FONT):
        if not os.path.exists(font_path):
            raise FileNotFoundError(
                f"{font_path} is missing (apt-get install fonts-noto-color-emoji)"
            )
        self._font = ImageFont.truetype(
            font_path, NATIVE_SIZE, layout_engine=ImageFont.Layout.RAQM
        )
        self._cache = {}

    def picture(self, text):
        """The emoji as an RGBA image cropped to its visible pixels."""
        if text not in self._cache:
            canvas = Image.new("RGBA", (192, 160), (0, 0, 0, 0))
            ImageDraw.Draw(canvas).text((8, 8), text, font=self._font, embedded_color=True)
            box = canvas.getbbox()
            if box is None:
                raise ValueError(f"the font has no picture for {text!r}")
            self._cache[text] = canvas.crop(box)
        return self._cache[text].copy()
