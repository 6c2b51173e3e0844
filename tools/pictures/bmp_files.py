"""Writers of the Windows picture formats the resource script includes.

Every writer returns bytes and nothing in them depends on the time or the
machine: the same pixels always give the same file.

- 24-bit BMP: BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up rows padded to
  four bytes, uncompressed (BI_RGB).
- 4-bit BMP: the same with a palette of exactly sixteen entries.
- ICO: one ICONDIRENTRY per image, each image a 4-bit DIB of double height
  (colour rows, then the 1-bit AND mask: 1 where the icon is transparent).
"""

import struct

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40
PIXELS_PER_METRE = 2835  # 72 dots per inch, the usual value of paint programs
PALETTE_SIZE = 16


def _row_stride(width, bits_per_pixel):
    return ((width * bits_per_pixel + 31) // 32) * 4


def _info_header(width, height, bits_per_pixel, image_size, colours_used):
    return struct.pack(
        "<IiiHHIIiiII",
        INFO_HEADER_SIZE,
        width,
        height,
        1,  # planes
        bits_per_pixel,
        0,  # BI_RGB: uncompressed
        image_size,
        PIXELS_PER_METRE,
        PIXELS_PER_METRE,
        colours_used,
        0,  # every colour is important
    )


def _palette_bytes(palette):
    if len(palette) > PALETTE_SIZE:
        raise ValueError("a 16-colour picture has at most 16 palette entries")
    entries = list(palette) + [(0, 0, 0)] * (PALETTE_SIZE - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in entries)


def _pack_4bit_rows(indices, width, height):
    """Rows of palette indices (top row first) as bottom-up 4-bit rows."""
    stride = _row_stride(width, 4)
    out = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            value = indices[y][x]
            if not 0 <= value < PALETTE_SIZE:
                raise ValueError("palette index out of range")
            row[x // 2] |= value << (4 if x % 2 == 0 else 0)
        out += row
    return bytes(out)


def _pack_mask_rows(transparent, width, height):
    stride = _row_stride(width, 1)
    out = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            if transparent[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def bmp_24bit(image):
    """An uncompressed 24-bit BMP of a Pillow RGB image."""
    width, height = image.size
    pixels = image.convert("RGB").load()
    stride = _row_stride(width, 24)
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixels[x, y]
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        body += row
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return header + _info_header(width, height, 24, len(body), 0) + bytes(body)


def bmp_4bit(indices, palette):
    """An uncompressed 16-colour BMP of rows of palette indices."""
    height = len(indices)
    width = len(indices[0])
    body = _pack_4bit_rows(indices, width, height)
    offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + PALETTE_SIZE * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return (
        header
        + _info_header(width, height, 4, len(body), PALETTE_SIZE)
        + _palette_bytes(palette)
        + body
    )


def ico_4bit(images):
    """An icon file of 16-colour images, each (indices, palette, transparent).

    Transparent pixels must hold a black palette entry, so that the colour
    part XORed over the screen leaves it as the AND mask made it."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    entry_size = 16
    offset = len(directory) + entry_size * len(images)
    entries = b""
    blobs = b""
    for indices, palette, transparent in images:
        height = len(indices)
        width = len(indices[0])
        colour = _pack_4bit_rows(indices, width, height)
        mask = _pack_mask_rows(transparent, width, height)
        blob = (
            _info_header(width, height * 2, 4, len(colour) + len(mask), 0)
            + _palette_bytes(palette)
            + colour
            + mask
        )
        entries += struct.pack(
            "<BBBBHHII",
            width % 256,
            height % 256,
            PALETTE_SIZE,
            0,
            1,  # planes
            4,  # bits per pixel
            len(blob),
            offset + len(blobs),
        )
        blobs += blob
    return directory + entries + blobs
