#!/usr/bin/env python3
"""Writes the bitmaps of the board picture's tests: every picture the frame
draws, at its size and colour depth, in plain colours that no other part of
the frame uses, so a test can tell from one pixel which picture lies there.

Run from this folder; the .bmp files are committed beside it."""
import struct

# Background, 1 x 2: its top and bottom pixels.
BACKGROUND_TOP = (0, 0, 96)
BACKGROUND_BOTTOM = (0, 64, 64)
# Every token picture and the mask leave this border around their middle.
TOKEN_BORDER = 2
TOKEN_SIZE = 16
TOKEN_COLOURS = {
    152: (128, 0, 0),
    153: (0, 128, 0),
    155: (0, 0, 255),
    156: (128, 128, 0),
    157: (0, 128, 128),
    158: (128, 0, 128),
    159: (64, 64, 64),
    160: (192, 192, 192),
    161: (255, 0, 255),
}
CHARACTER_SIZES = [(31, 30), (29, 38), (32, 30), (38, 33), (19, 39), (32, 37), (23, 38),
                   (28, 38), (32, 39), (32, 49), (46, 136), (32, 41), (18, 32), (32, 32)]


def character_colour(i):
    return (200, 8 * i + 4, 40)


def file_header(pixel_bytes, palette_entries, width, height, bits):
    offset = 14 + 40 + 4 * palette_entries
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixel_bytes), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(pixel_bytes), 2835, 2835,
                       palette_entries, 0)
    return header + info


def write_four_bit(name, width, height, palette, index_at):
    """index_at(x, y) with y from the top; rows stored bottom-up."""
    rows = []
    stride = ((width * 4 + 31) // 32) * 4
    for y in reversed(range(height)):
        nibbles = [index_at(x, y) for x in range(width)]
        if len(nibbles) % 2:
            nibbles.append(0)
        row = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, len(nibbles), 2))
        rows.append(row + bytes(stride - len(row)))
    pixels = b''.join(rows)
    entries = palette + [(0, 0, 0)] * (16 - len(palette))
    table = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in entries)
    with open(name, 'wb') as f:
        f.write(file_header(pixels, 16, width, height, 4) + table + pixels)


def write_true_colour(name, width, height, colour):
    r, g, b = colour
    stride = ((width * 24 + 31) // 32) * 4
    row = bytes([b, g, r]) * width
    pixels = (row + bytes(stride - len(row))) * height
    with open(name, 'wb') as f:
        f.write(file_header(pixels, 0, width, height, 24) + pixels)


def in_middle(x, y):
    return TOKEN_BORDER <= x < TOKEN_SIZE - TOKEN_BORDER and TOKEN_BORDER <= y < TOKEN_SIZE - TOKEN_BORDER


def main():
    write_four_bit('background.bmp', 1, 2, [BACKGROUND_TOP, BACKGROUND_BOTTOM], lambda x, y: y)
    # The mask keeps the surface (white) around the token and clears its middle (black).
    write_four_bit('token_mask.bmp', TOKEN_SIZE, TOKEN_SIZE, [(0, 0, 0), (255, 255, 255)],
                   lambda x, y: 0 if in_middle(x, y) else 1)
    for bitmap_id, colour in TOKEN_COLOURS.items():
        write_four_bit(f'token_{bitmap_id}.bmp', TOKEN_SIZE, TOKEN_SIZE, [(0, 0, 0), colour],
                       lambda x, y: 1 if in_middle(x, y) else 0)
    for i, (w, h) in enumerate(CHARACTER_SIZES):
        write_true_colour(f'character_{i}.bmp', w, h, character_colour(i))


if __name__ == '__main__':
    main()
