#!/usr/bin/env python3
"""Writes the benchmark's position sets: random games on a board, stopped at a random number of tokens in a
range, kept only when not yet decided (no line of four). Seeded, so the files come out the same every time.

    make_positions.py WIDTH HEIGHT LOW HIGH COUNT SEED > file
"""
import random
import sys

DIGITS = "123456789abcdefghij"


def has_line(cells, width, height, column, row, player):
    for dc, dr in ((1, 0), (0, 1), (1, 1), (1, -1)):
        run = 1
        for side in (-1, 1):
            c, r = column + side * dc, row + side * dr
            while 0 <= c < width and 0 <= r < height and cells[c][r] == player:
                run += 1
                c, r = c + side * dc, r + side * dr
        if run >= 4:
            return True
    return False


def random_open_game(width, height, tokens, rng):
    while True:
        cells = [[0] * height for _ in range(width)]
        heights = [0] * width
        moves = ""
        decided = False
        for n in range(tokens):
            column = rng.choice([c for c in range(width) if heights[c] < height])
            player = 1 + n % 2
            row = heights[column]
            cells[column][row] = player
            heights[column] += 1
            moves += DIGITS[column]
            if has_line(cells, width, height, column, row, player):
                decided = True
                break
        if not decided:
            return moves


def main():
    width, height, low, high, count, seed = (int(a) for a in sys.argv[1:7])
    rng = random.Random(seed)
    for _ in range(count):
        print(random_open_game(width, height, rng.randint(low, high), rng))


main()
