"""The fourteen character portraits (bitmaps 30000 + character).

Each recipe composes emoji of the colour emoji font on a backdrop of the
character's own colours, with small hand-drawn touches where an emoji alone
does not say who the character is. Sizes are the bitmaps' own sizes; the game
draws character 10 at half size and character 12 at one and a half times.
"""

import colorsys

from picture_canvas import PictureCanvas, recoloured

# Emoji used, by name, so that a recipe reads as words.
EMOJI = {
    "desktop computer": "\U0001F5A5",
    "hedgehog": "\U0001F994",
    "stopwatch": "\u23F1",
    "fox": "\U0001F98A",
    "man scientist": "\U0001F468\u200D\U0001F52C",
    "joker": "\U0001F0CF",
    "man superhero": "\U0001F9B8\u200D\u2642\uFE0F",
    "ogre": "\U0001F479",
    "anger": "\U0001F4A2",
    "princess": "\U0001F478",
    "robot": "\U0001F916",
    "shield": "\U0001F6E1",
    "penguin": "\U0001F427",
    "rabbit face": "\U0001F430",
    "carrot": "\U0001F955",
    "girl": "\U0001F467",
    "books": "\U0001F4DA",
    "old man": "\U0001F474",
    "joystick": "\U0001F579",
    "dragon face": "\U0001F432",
}


def _blue_spines(rgb):
    """Brown spines become a bright blue; the light face and feet stay."""
    r, g, b = (c / 255 for c in rgb)
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    if 0.0 <= h <= 0.14 and s > 0.15 and v < 0.86:
        r, g, b = colorsys.hsv_to_rgb(0.60, min(1.0, s + 0.35), min(1.0, v * 1.25 + 0.05))
    return tuple(round(c * 255) for c in (r, g, b))


def _blue_shield(rgb):
    """The grey shield painted in the robot's defensive blue."""
    r, g, b = (c / 255 for c in rgb)
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    if s < 0.3:
        r, g, b = colorsys.hsv_to_rgb(0.6, 0.75, v)
    return tuple(round(c * 255) for c in (r, g, b))


def computer(c, e):
    c.place(e("desktop computer"), 1.5, 1, 28, 28)
    # A friendly face on the screen: the computer is a player too.
    glow = (130, 235, 255)
    c.ellipse(10.5, 6.5, 2.6, 3.2, glow)
    c.ellipse(18.0, 6.5, 2.6, 3.2, glow)
    c.line([(9.5, 11.5), (12.0, 13.6), (15.5, 14.2), (19.0, 13.6), (21.5, 11.5)], glow, 1.3)


def impatient_hero(c, e):
    c.place(recoloured(e("hedgehog"), _blue_spines), 0.5, 16, 28, 21, anchor="bottom")
    c.place(e("stopwatch"), 8.5, 1, 13, 14)


def best_friend(c, e):
    c.place(e("fox"), 1, 1, 30, 28)


def cheating_doctor(c, e):
    c.place(e("man scientist"), 0.5, 0.5, 32, 32, anchor="left")
    # Frowning brows over the goggles and a villain's moustache, curled at both ends.
    c.line([(7.2, 10.9), (12.4, 12.9)], (40, 20, 10), 1.7)
    c.line([(19.6, 10.9), (14.4, 12.9)], (40, 20, 10), 1.7)
    c.polygon([(8.0, 21.0), (10.5, 20.2), (13.3, 21.2), (16.1, 20.2), (18.6, 21.0), (17.4, 22.6),
               (15.6, 22.2), (13.3, 22.8), (11.0, 22.2), (9.2, 22.6)], (70, 40, 25))
    # An ace slipped out of the sleeve: he cheats.
    card = [(27.0, 12.5), (35.5, 14.0), (33.5, 27.5), (25.0, 26.0)]
    c.polygon(card, (70, 70, 80))
    c.polygon([(27.6, 13.3), (34.7, 14.6), (32.9, 26.7), (25.8, 25.4)], (255, 255, 255))
    c.ellipse(27.6, 16.8, 3.4, 3.4, (210, 20, 40))  # a heart: two lobes and a point
    c.ellipse(30.4, 17.3, 3.4, 3.4, (210, 20, 40))
    c.polygon([(27.7, 18.9), (33.7, 19.9), (29.8, 24.2)], (210, 20, 40))


def super_hero(c, e):
    c.place(e("man superhero"), -3, 1, 25, 37)


def brute(c, e):
    c.place(e("ogre"), 0.5, 4, 31, 32, anchor="bottom")
    c.place(e("anger"), 22, 0.5, 9.5, 9.5)


def princess(c, e):
    # A pink gown first, the princess's head and shoulders over it.
    c.polygon([(7, 22), (16, 22), (21.5, 37.5), (1.5, 37.5)], (236, 84, 150))
    c.polygon([(9, 22), (14, 22), (15.5, 37.5), (7.5, 37.5)], (250, 150, 200))
    c.place(e("princess"), 0.5, 0.5, 22, 25, anchor="top")


def robot(c, e):
    c.place(e("robot"), 0.5, 0.5, 27, 27, anchor="top")
    c.place(recoloured(e("shield"), _blue_shield), 14, 21, 13.5, 16.5)


def penguin(c, e):
    c.place(e("penguin"), 1, 1, 30, 37.5)


def rabbit(c, e):
    c.place(e("rabbit face"), 1, 0.5, 30, 41, anchor="top")
    carrot = e("carrot").rotate(25, expand=True)
    c.place(carrot, 6, 27, 25, 21.5)


def little_sister(c, e):
    # Drawn at half size by the game: shapes are at least two pixels wide.
    skin = (255, 205, 148)
    c.polygon([(12, 50), (34, 50), (43, 100), (3, 100)], (150, 70, 200))  # dress
    c.polygon([(18, 50), (28, 50), (31, 100), (15, 100)], (180, 110, 225))
    c.line([(12, 54), (4, 78)], skin, 5)  # arms
    c.line([(34, 54), (42, 78)], skin, 5)
    c.rectangle(13, 100, 6, 26, skin)  # legs
    c.rectangle(27, 100, 6, 26, skin)
    c.ellipse(9, 122, 12, 10, (60, 40, 90))  # shoes
    c.ellipse(25, 122, 12, 10, (60, 40, 90))
    c.place(e("girl"), 1, 2, 44, 50)
    # Round glasses: the clever one.
    c.ellipse(11.5, 23, 9, 9, None, (40, 30, 60), 1.8)
    c.ellipse(25.5, 23, 9, 9, None, (40, 30, 60), 1.8)
    c.line([(20.5, 27), (25.5, 27)], (40, 30, 60), 1.8)
    c.place(e("books"), 14, 70, 18, 18)


def veteran(c, e):
    c.place(e("old man"), 0.5, 0.5, 31, 32, anchor="top")
    c.place(e("joystick"), 18, 27, 13.5, 13.5)


def mysterious_woman(c, e):
    # A woman in shadow under a wide hat, with a question for a face.
    hair, face, dress = (40, 18, 60), (92, 62, 122), (120, 36, 100)
    c.ellipse(-1, 22, 20, 22, dress)  # shoulders
    c.polygon([(3.2, 9), (14.8, 9), (16.5, 23.5), (1.5, 23.5)], hair)  # hair down to the shoulders
    c.rectangle(7.4, 17, 3.2, 5, face)  # neck
    c.ellipse(4.6, 6.5, 8.8, 12, face)
    c.ellipse(3.5, 0.8, 11, 8, hair)  # the hat's crown
    c.rectangle(3.6, 4.8, 10.8, 1.4, (200, 40, 110))  # its band
    c.ellipse(-1, 6.0, 20, 3.8, hair)  # its brim
    question = (255, 220, 80)
    c.line([(6.9, 11.6), (7.6, 10.4), (9.0, 9.9), (10.4, 10.4), (11.0, 11.7), (9.0, 13.8), (9.0, 15.2)],
           question, 1.5)
    c.ellipse(8.2, 16.1, 1.7, 1.7, question)


def bubble_hero(c, e):
    c.ellipse(2, 2, 28, 28, (190, 240, 255, 120), (120, 200, 240), 1.2)
    c.place(e("dragon face"), 5, 6, 22, 20)
    c.ellipse(7, 6, 5, 3.5, (255, 255, 255, 200))
    c.ellipse(26, 1, 5, 5, (190, 240, 255, 140), (120, 200, 240), 0.8)


# Character number, bitmap size, backdrop (top and bottom colours), recipe.
PORTRAITS = (
    (0, (31, 30), ((210, 222, 235), (245, 248, 252)), computer),
    (1, (29, 38), ((180, 225, 255), (240, 250, 255)), impatient_hero),
    (2, (32, 30), ((200, 240, 190), (245, 255, 240)), best_friend),
    (3, (38, 33), ((150, 120, 170), (215, 200, 225)), cheating_doctor),
    (4, (19, 39), ((140, 200, 255), (235, 245, 255)), super_hero),
    (5, (32, 37), ((90, 70, 70), (200, 170, 150)), brute),
    (6, (23, 38), ((255, 220, 240), (255, 248, 252)), princess),
    (7, (28, 38), ((200, 205, 215), (240, 242, 246)), robot),
    (8, (32, 39), ((200, 235, 255), (250, 255, 255)), penguin),
    (9, (32, 49), ((205, 240, 200), (150, 210, 130)), rabbit),
    (10, (46, 136), ((235, 220, 255), (250, 245, 255)), little_sister),
    (11, (32, 41), ((235, 215, 185), (250, 240, 225)), veteran),
    (12, (18, 32), ((205, 190, 220), (240, 235, 245)), mysterious_woman),
    (13, (32, 32), ((150, 220, 240), (225, 248, 255)), bubble_hero),
)


def portrait_sizes():
    return {number: size for number, size, _, _ in PORTRAITS}


def make_portraits(emoji):
    """{character number: RGB image at the bitmap's size}"""
    pictures = {}
    for number, (width, height), (top, bottom), recipe in PORTRAITS:
        canvas = PictureCanvas(width, height, top, bottom)
        recipe(canvas, lambda name: emoji.picture(EMOJI[name]))
        pictures[number] = canvas.reduced()
    return pictures
