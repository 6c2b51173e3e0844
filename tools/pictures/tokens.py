"""Token pictures (bitmaps 152, 153, 155 to 161), their mask (154) and the
board's background (148), all 16-colour bitmaps.

The game draws a token in two transfers at 20 x 20: the mask with AND (black
where the token is, white elsewhere), then the token with OR. So every token is
the same disc, black outside it; only its colours and its small emblem change.
Each token has a palette of its own: black first, then its colours.

Emblems are pixel art: one letter per pixel, "." leaves the token's face.
"""

import math

TOKEN_SIZE = 16
CENTRE = TOKEN_SIZE / 2
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# The disc every token fills, and the mask's black.
DISC = (
    ".....XXXXXX.....",
    "...XXXXXXXXXX...",
    "..XXXXXXXXXXXX..",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXX",
    ".XXXXXXXXXXXXXX.",
    ".XXXXXXXXXXXXXX.",
    "..XXXXXXXXXXXX..",
    "...XXXXXXXXXX...",
    ".....XXXXXX.....",
)


def in_disc(x, y):
    return 0 <= x < TOKEN_SIZE and 0 <= y < TOKEN_SIZE and DISC[y][x] == "X"


def on_rim(x, y):
    """A disc pixel with a side on the disc's edge."""
    return in_disc(x, y) and not all(
        in_disc(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
    )


# A token: its file name (token_<name>.bmp), rim light, rim dark, face, groove
# (an inner ring), then the emblem's colours by letter and the emblem itself;
# gloss=False leaves out the white gloss at the top left.
TOKENS = {
    # Player 1: a plain lemon-yellow token.
    155: dict(
        name="player1",
        rim_light=(255, 255, 170), rim_dark=(170, 120, 0), face=(255, 215, 0), groove=(215, 160, 0),
        colours={}, emblem=(),
    ),
    # Player 2 by default: a plain red token.
    152: dict(
        name="player2",
        rim_light=(255, 140, 140), rim_dark=(110, 0, 0), face=(220, 30, 30), groove=(160, 10, 10),
        colours={}, emblem=(),
    ),
    # Characters 1, 7 and 12: blue with a yellow flash, quick and electric.
    153: dict(
        name="flash",
        rim_light=(130, 190, 255), rim_dark=(0, 30, 120), face=(30, 90, 230), groove=(20, 60, 170),
        colours={"Y": (255, 235, 40)},
        emblem=(
            "....YY",
            "...YY.",
            "..YY..",
            ".YYYYY",
            "...YY.",
            "..YY..",
            ".YY...",
            "Y.....",
        ),
    ),
    # Characters 2 and 9: orange with a white paw print (the fox, the rabbit).
    160: dict(
        name="paw",
        rim_light=(255, 200, 130), rim_dark=(140, 50, 0), face=(245, 120, 10), groove=(190, 80, 0),
        colours={"W": WHITE},
        emblem=(
            "..W.W..",
            "W.W.W.W",
            "W.....W",
            "..WWW..",
            ".WWWWW.",
            ".WWWWW.",
        ),
    ),
    # Characters 3 and 11: steel grey with a big dark moustache.
    161: dict(
        name="moustache",
        rim_light=(220, 220, 230), rim_dark=(60, 60, 70), face=(140, 140, 155), groove=(105, 105, 120),
        colours={"M": (50, 25, 10)},
        emblem=(
            "..M..M..",
            ".MMMMMM.",
            "MMM..MMM",
            "M......M",
        ),
    ),
    # Characters 5 and 13: green with white bubbles.
    156: dict(
        name="bubbles",
        rim_light=(150, 240, 150), rim_dark=(0, 80, 20), face=(20, 165, 60), groove=(10, 120, 40),
        colours={"W": WHITE, "C": (190, 255, 255)},
        gloss=False,  # the bubbles shine on their own
        emblem=(
            ".WWW.....",
            "W..CW....",
            "W...W....",
            "W...W....",
            ".WWW..WW.",
            ".....W..W",
            ".....W..W",
            "......WW.",
        ),
    ),
    # Character 6: pink with a gold crown.
    157: dict(
        name="crown",
        rim_light=(255, 200, 230), rim_dark=(150, 30, 90), face=(240, 110, 180), groove=(200, 70, 140),
        colours={"Y": (255, 220, 0), "R": (200, 0, 40)},
        emblem=(
            "Y..Y..Y",
            "YY.Y.YY",
            "YYYYYYY",
            "YRYRYRY",
            "YYYYYYY",
        ),
    ),
    # Character 8: the penguin's black head, white face and orange beak.
    158: dict(
        name="penguin",
        rim_light=(120, 130, 160), rim_dark=(10, 10, 20), face=(40, 44, 60), groove=(25, 28, 40),
        colours={"W": WHITE, "K": (20, 20, 30), "O": (255, 150, 0)},
        emblem=(
            ".WWWWWW.",
            "WWKWWKWW",
            "WWWWWWWW",
            "WWWOOWWW",
            ".WWOOWW.",
            "..WWWW..",
        ),
    ),
    # Character 10: violet with a light bulb, the clever one.
    159: dict(
        name="bulb",
        rim_light=(215, 170, 255), rim_dark=(60, 10, 110), face=(145, 65, 225), groove=(110, 40, 180),
        colours={"Y": (255, 240, 60), "W": WHITE, "G": (190, 190, 200)},
        emblem=(
            ".YYYY.",
            "YWYYYY",
            "YWYYYY",
            "YYYYYY",
            ".YYYY.",
            "..GG..",
            ".GGGG.",
            "..GG..",
        ),
    ),
}

def _token_colours(x, y, token):
    """The colour of pixel (x, y) of a token, before its emblem."""
    if not in_disc(x, y):
        return BLACK
    dx, dy = x + 0.5 - CENTRE, y + 0.5 - CENTRE
    distance = math.hypot(dx, dy)
    if on_rim(x, y):
        # Lit from up and to the left, shaded down and to the right.
        facing = -(dx + dy) / (distance * math.sqrt(2))
        return token["rim_light"] if facing > 0.3 else token["rim_dark"] if facing < -0.3 else token["groove"]
    angle = math.degrees(math.atan2(dy, dx)) % 360
    if 5.0 <= distance < 6.5 and 200 <= angle <= 250 and token.get("gloss", True):
        return WHITE  # the gloss
    if 3.6 <= distance < 4.6 and not token["emblem"]:
        return token["groove"]
    return token["face"]


def token_pixels(token):
    """16 x 16 rows of RGB colours."""
    rows = [[_token_colours(x, y, token) for x in range(TOKEN_SIZE)] for y in range(TOKEN_SIZE)]
    emblem = token["emblem"]
    top = (TOKEN_SIZE - len(emblem)) // 2
    for row_index, row in enumerate(emblem):
        left = (TOKEN_SIZE - len(row)) // 2
        for column, letter in enumerate(row):
            if letter != ".":
                rows[top + row_index][left + column] = token["colours"][letter]
    return rows


def indexed(rows):
    """(palette, rows of indices) with black first and the other colours in
    the order they first appear, reading rows from the top."""
    palette = [BLACK]
    for row in rows:
        for colour in row:
            if colour not in palette:
                palette.append(colour)
    if len(palette) > 16:
        raise ValueError("a 16-colour picture uses more than 16 colours")
    lookup = {colour: i for i, colour in enumerate(palette)}
    return palette, [[lookup[colour] for colour in row] for row in rows]


def mask_pixels():
    return [[BLACK if in_disc(x, y) else WHITE for x in range(TOKEN_SIZE)] for y in range(TOKEN_SIZE)]


# The background: a 1 x 2 picture that the game stretches over the whole board
# picture, so its top half is the first colour and its bottom half the second;
# the two night blues are close enough that the seam reads as a horizon.
BACKGROUND = ((14, 24, 84), (22, 40, 110))


def background_pixels():
    return [[BACKGROUND[0]], [BACKGROUND[1]]]
