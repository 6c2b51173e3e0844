"""The game's icons: the board with a winning row (icon groups 107 and 108,
and the PNG icons of every size), and the discreet look's console window
(icon group 109).

The board is drawn as shapes at any size, so the 16-colour icons and the large
PNGs come from the same drawing; the 16-colour icons use the classic
sixteen-colour palette of the system.
"""

from PIL import Image, ImageDraw

# The classic sixteen colours, in their usual order.
SYSTEM_PALETTE = (
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
)

BOARD_BLUE = (0, 0, 255)
BOARD_EDGE = (0, 0, 128)
HOLE = (0, 0, 128)
RED = (255, 0, 0)
YELLOW = (255, 255, 0)

# The board seen from the front, top row first: "." an empty hole, "R" red,
# "Y" yellow, which has just completed the diagonal. The 16-pixel icon has
# three by three holes, so that its holes are whole pixels.
BOARD = (
    "...Y",
    "..YR",
    "RYRY",
    "YRRY",
)
SMALL_BOARD = (
    "..Y",
    ".YR",
    "YRR",
)

# Layouts in pixels of the icon they are drawn for: the board's corner radius
# and edge, the first hole's offset, the hole's diameter and the pitch.
LAYOUTS = {
    32: dict(board=BOARD, corner=4.0, edge=1.0, first=3.0, diameter=5.0, pitch=7.0),
    16: dict(board=SMALL_BOARD, corner=2.5, edge=0.0, first=1.0, diameter=4.0, pitch=5.0),
}


def _board_colour(u, v, size, layout):
    """The colour at point (u, v) of an icon drawn at `size` with the layout
    made for `size` pixels, or None outside the board."""
    corner = layout["corner"]
    # Rounded square: outside when beyond a corner's circle.
    cu = min(max(u, corner), size - corner)
    cv = min(max(v, corner), size - corner)
    distance_out = ((u - cu) ** 2 + (v - cv) ** 2) ** 0.5
    if distance_out > corner or not (0 <= u <= size and 0 <= v <= size):
        return None
    edge_distance = min(u, v, size - u, size - v) if distance_out == 0 else corner - distance_out
    letters = layout["board"]
    holes = len(letters)
    radius = layout["diameter"] / 2
    for row in range(holes):
        for column in range(holes):
            x = layout["first"] + column * layout["pitch"] + radius
            y = layout["first"] + row * layout["pitch"] + radius
            if (u - x) ** 2 + (v - y) ** 2 <= radius**2:
                return {".": HOLE, "R": RED, "Y": YELLOW}[letters[row][column]]
    return BOARD_EDGE if edge_distance < layout["edge"] else BOARD_BLUE


def _crisp_icon(size):
    """Pixel for pixel: each pixel takes the colour at its centre."""
    layout = LAYOUTS[size]
    image = Image.new("RGBA", (size, size))
    pixels = image.load()
    for py in range(size):
        for px in range(size):
            colour = _board_colour(px + 0.5, py + 0.5, size, layout)
            pixels[px, py] = (0, 0, 0, 0) if colour is None else (*colour, 255)
    return image


def _smooth_icon(size):
    """The 32-pixel layout drawn as shapes at four times the size, then
    reduced by averaging."""
    layout = LAYOUTS[32]
    big = size * 4
    k = big / 32
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.rounded_rectangle((0, 0, big - 1, big - 1), radius=layout["corner"] * k, fill=BOARD_EDGE)
    e = layout["edge"] * k
    draw.rounded_rectangle((e, e, big - 1 - e, big - 1 - e), radius=(layout["corner"] - layout["edge"]) * k,
                           fill=BOARD_BLUE)
    colours = {".": HOLE, "R": RED, "Y": YELLOW}
    for row, letters in enumerate(layout["board"]):
        for column, letter in enumerate(letters):
            x = (layout["first"] + column * layout["pitch"]) * k
            y = (layout["first"] + row * layout["pitch"]) * k
            d = layout["diameter"] * k
            draw.ellipse((x, y, x + d - 1, y + d - 1), fill=colours[letter])
    return image.resize((size, size), Image.BOX)


def game_icon(size):
    """The board icon as an RGBA image of size x size."""
    return _crisp_icon(size) if size in LAYOUTS else _smooth_icon(size)


def _nearest(colour, palette):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(colour, palette[i])))


def sixteen_colours(rgba):
    """(indices, palette, transparent) of an RGBA image: each pixel to the
    nearest system colour, transparent where less than half covered."""
    width, height = rgba.size
    pixels = rgba.load()
    indices, transparent = [], []
    for y in range(height):
        index_row, mask_row = [], []
        for x in range(width):
            r, g, b, a = pixels[x, y]
            clear = a < 128
            mask_row.append(clear)
            index_row.append(0 if clear else _nearest((r, g, b), SYSTEM_PALETTE))
        indices.append(index_row)
        transparent.append(mask_row)
    return indices, list(SYSTEM_PALETTE), transparent


# The discreet look: a console window showing its prompt, "C:\_".
# S silver frame, N navy title bar, W white, K black.
CONSOLE = (
    "SSSSSSSSSSSSSSSS",
    "SNNNNNNNNNNNNNNS",
    "SNWNNNNNNNNNSNSS",
    "SNNNNNNNNNNNNNNS",
    "SKKKKKKKKKKKKKKS",
    "SKKKKKKKKKKKKKKS",
    "SKSSSKKKSKKKKKKS",
    "SKSKKKSKSKKKKKKS",
    "SKSKKKKKKSKKKKKS",
    "SKSKKKSKKKSKKKKS",
    "SKSSSKKKKKSKWWKS",
    "SKKKKKKKKKKKKKKS",
    "SKKKKKKKKKKKKKKS",
    "SKKKKKKKKKKKKKKS",
    "SKKKKKKKKKKKKKKS",
    "SSSSSSSSSSSSSSSS",
)


def console_icon():
    letters = {"S": 7, "N": 4, "W": 15, "K": 0}
    indices = [[letters[c] for c in row] for row in CONSOLE]
    transparent = [[False] * 16 for _ in CONSOLE]
    return indices, list(SYSTEM_PALETTE), transparent
