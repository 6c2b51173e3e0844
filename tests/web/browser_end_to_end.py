#!/usr/bin/python3
"""The game in a real browser: the web build's page in headless Chromium, served by tools/web/serve.py.

    /usr/bin/python3 tests/web/browser_end_to_end.py [--shots DIR] SITE      (SITE: build-web/site)

Answers the home dialog (six cells a side) and the character dialog (the second character, the name "Zoe")
from the keyboard, plays a whole game against the computer with digit keys and clicks on the board, opens
the statistics dialog, starts a new game with a click and asks for a hint (Ctrl+H), ends the run with
"&Quitter", then reloads the page, finds the save file kept in the browser's storage (its board size,
name and statistics) and opens the statistics dialog again (the games started since count too). Every wait is for what the page shows (a caption,
tokens on the board, a line's colour, the hint's triangle), bounded generously. With --shots, a PNG of the
canvas at each step is kept there. Exit status 77 (skipped) when Chromium, its driver or Selenium is missing.
"""

import argparse
import json
import os
import pathlib
import sys
import tempfile
import time

sys.dont_write_bytecode = True
SOURCE = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "tools" / "web"))
import browser  # noqa: E402
import page_driver as page  # noqa: E402
import serve  # noqa: E402

CELLS = 6
# The clock of the day the page sees: the game seeds its random draws from it, so the computer's replies,
# and the frames, are the same at every run (2026-01-01 00:00:00 UTC).
FIXED_NOW_MS = 1767225600000
WAIT = 240  # seconds: what must appear comes within this, on a machine ten times slower than usual

# The save file (line breaks written as CR LF): board size, the statistics of the one-player slot the
# dialogs choose (AI number 1, "Facile": slot 4), the player's name.
BOARD_SIZE_AT = 0
SLOT_AT = 396 + 12 * 4
NAME_AT = 1116


class Failure(Exception):
    pass


def number_at(record, offset, size):
    return int.from_bytes(record[offset:offset + size], "little")


class Game:
    def __init__(self, driver, shots):
        self.driver = driver
        self.shots = shots
        self.shot_number = 0

    def shot(self, name):
        self.shot_number += 1
        if self.shots:
            path = pathlib.Path(self.shots, "%02d-%s.png" % (self.shot_number, name))
            path.write_bytes(page.canvas_png(self.driver))

    def keys(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(*keys).perform()

    def control(self, letter):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(letter).key_up(Keys.CONTROL).perform()

    def click(self, point):
        """A left click at a point of the canvas, in the canvas's own pixels."""
        left, top = self.driver.execute_script(
            "const r = document.getElementById('sorvane-canvas').getBoundingClientRect(); return [r.left, r.top];")
        x, y = left + point[0], top + point[1]
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "buttons": 1 if kind == "mousePressed" else 0,
                "clickCount": 1})

    def thinking(self):
        return self.driver.execute_script(
            "return document.getElementById('sorvane-canvas').style.cursor === 'wait';")

    def wait(self, condition, what, seconds=WAIT):
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                self.shot("timeout")
                raise Failure("%s did not come within %d s; captions %s; console %s" % (
                    what, seconds, page.titles(self.driver), browser.console_lines(self.driver)[-10:]))
            time.sleep(0.05)


def play_a_game(game, board, empty):
    """Digit keys and clicks in turn, on columns that still have room, until a line is drawn or the board is
    full; each move waits for the reply drawn. Gives the side whose line ended the game, or None."""
    moves = 0
    while True:
        centres, line = board.read(game.driver)
        taken = page.tokens_on(centres, empty)
        if line or len(taken) == CELLS * CELLS:
            return line
        column = page.next_column(taken, moves)
        if moves % 2 == 0:
            game.keys(str(column))
        else:
            game.click(board.centre(column, 1))
        moves += 1
        before = len(taken)

        def replied():
            now, shown = board.read(game.driver)
            count = len(page.tokens_on(now, empty))
            if game.thinking():
                return None
            if shown or count == CELLS * CELLS or count >= before + 2:
                return True
            return None

        game.wait(replied, "the move in column %d and the reply to it" % column)
        if moves == 3:
            game.shot("game-under-way")
        if moves > CELLS * CELLS:
            raise Failure("more moves than the board has cells")


def run(site, shots):
    with serve.serving(site) as base, browser.headless_chromium() as driver:
        page.install(driver, FIXED_NOW_MS)
        game = Game(driver, shots)
        driver.get(base)
        page.wait_ready(driver, WAIT)
        isolated, variant = driver.execute_script("return [self.crossOriginIsolated, window.sorvaneVariant];")
        if not isolated or variant != "threads":
            raise Failure("the page is not cross-origin isolated (variant %s): the server's headers" % variant)

        game.wait(lambda: page.title_place(driver, "Acceuil"), "the home dialog")
        game.shot("home")
        from selenium.webdriver.common.keys import Keys
        # The focus starts on the checked "1 Joueur"; the next stops are the two buttons, the checked level,
        # then "Cases".
        game.keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB, str(CELLS), Keys.ENTER)
        game.wait(lambda: page.title_place(driver, "Personnages"), "the character dialog")
        game.shot("characters")
        game.keys(Keys.TAB, Keys.ARROW_DOWN, Keys.TAB, "Zoe", Keys.ENTER)
        game.wait(lambda: not page.title_place(driver, "Personnages") and not page.title_place(driver, "Acceuil"),
                  "the dialogs to close")

        origin = game.wait(lambda: page.window_origin(driver, "Sorvane"), "the main window")
        board = page.Board(origin, CELLS)
        if shots:
            # Where the main window lies on the canvas, for tests/web/linux_frames.py.
            pathlib.Path(shots, "layout.json").write_text(json.dumps({"main_window_origin": list(origin)}))
        empty, _ = board.read(driver)
        game.shot("empty-board")
        line = play_a_game(game, board, empty)
        game.shot("game-over")
        print("the game ended: %s" % ("a line of the " + line if line else "a full board"))

        # The statistics dialog, then back.
        game.keys("s")
        game.wait(lambda: page.title_place(driver, "Statistiques"), "the statistics dialog")
        game.shot("statistics")
        game.keys(Keys.ENTER)
        game.wait(lambda: not page.title_place(driver, "Statistiques"), "the statistics dialog to close")

        # A click starts the next game; the hint shows its triangle above the grid.
        game.click(board.centre(3, 1))
        game.wait(lambda: not page.tokens_on(board.read(driver)[0], empty) and not game.thinking(),
                  "the new game's empty board")
        # The triangle sits in the few rows just above the grid, over the column.
        above = [(board.centre(c, 1)[0], board.centre(c, 1)[1] - page.CELL // 2 - dy)
                 for c in range(1, CELLS + 1) for dy in (2, 4, 6, 8)]
        band = page.pixels_at(driver, above)
        game.control("h")
        game.wait(lambda: page.pixels_at(driver, above) != band, "the hint's triangle above the grid")
        game.shot("hint")

        # "&Quitter" ends the run and writes the save file, which the page keeps in its storage.
        game.keys("q")
        ended = "return window.sorvaneEnded === true;"
        game.wait(lambda: driver.execute_script(ended) or page.title_place(driver, "Attention"), "the end of the run")
        if not driver.execute_script(ended):
            # A game under way is given up only once the player agrees.
            game.keys(Keys.ENTER)
            game.wait(lambda: driver.execute_script(ended), "the end of the run after the question")
        record = page.save_file(driver, seconds=WAIT)
        if record is None:
            raise Failure("no save file in the browser's storage after the run")
        check_record(record, line)

        driver.refresh()
        page.wait_ready(driver, WAIT)
        game.wait(lambda: page.title_place(driver, "Acceuil"), "the home dialog after the reload")
        game.shot("reloaded")
        game.keys(Keys.ENTER)
        game.wait(lambda: page.title_place(driver, "Personnages"), "the character dialog after the reload")
        game.keys(Keys.ENTER)
        game.wait(lambda: not page.title_place(driver, "Personnages"), "the dialogs to close after the reload")
        game.keys("s")
        game.wait(lambda: page.title_place(driver, "Statistiques"), "the statistics dialog after the reload")
        game.shot("statistics-after-reload")
        check_record(page.save_file(driver, seconds=WAIT), line)


def check_record(record, line):
    text = record.replace(b"\r\n", b"\n")
    problems = []
    if number_at(text, BOARD_SIZE_AT, 4) != CELLS + 1:
        problems.append("board size %d" % number_at(text, BOARD_SIZE_AT, 4))
    played, won, lost = (number_at(text, SLOT_AT + 2 * i, 2) for i in range(3))
    # The finished game is played and won or lost; the second one, ended by "&Quitter" before its first
    # move, may count as played too.
    if played < 1 or (line and won + lost != 1):
        problems.append("slot 4: played %d, won %d, lost %d" % (played, won, lost))
    if line == "human" and won != 1 or line == "computer" and lost != 1:
        problems.append("the game's result: won %d, lost %d after a line of the %s" % (won, lost, line))
    name = text[NAME_AT:NAME_AT + 26].split(b"\0")[0]
    if name != b"Zoe":
        problems.append("name %r" % name)
    if problems:
        raise Failure("the save file in the browser's storage: " + "; ".join(problems))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shots", help="folder for a PNG of the canvas at each step")
    parser.add_argument("site", help="the web build's folder (build-web/site)")
    args = parser.parse_args()
    missing = browser.missing_tools()
    if missing:
        print("skipped: missing %s" % ", ".join(missing))
        return 77
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        print("FAILED: %s holds no index.html: build the page first (tools/web/build.sh)" % args.site)
        return 1
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    try:
        run(args.site, args.shots)
    except (Failure, browser.Timeout) as failure:
        print("FAILED: %s" % failure)
        return 1
    print("browser end-to-end test passed" + (" (shots in %s)" % args.shots if args.shots else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
