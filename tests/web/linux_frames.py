#!/usr/bin/python3
"""The browser test's game on the Linux program, and how close the page's frames come to the Linux ones.

    /usr/bin/python3 tests/web/linux_frames.py --program build/sorvane/ui/sorvane --browser-shots DIR OUT

Runs the Linux program under its own virtual X server (Xvfb), its clock of the day fixed at the page's
(faketime), so that the computer draws the same replies as in the page; answers the dialogs and plays the
same moves as tests/web/browser_end_to_end.py, with xdotool; keeps the screen at the same steps in OUT. Then
compares each step's main window, the menu bar and the board picture, with the page's frame of the same name
in DIR (the window found on the canvas below its caption): the share of pixels that differ and where. A
measure, not a test: the two builds draw texts with different fonts.
"""

import argparse
import json
import os
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
SOURCE = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "tools" / "web"))
import page_driver as page  # noqa: E402

CELLS = 6
FIXED_DAY = "2026-01-01 00:00:00"  # the page's fixed clock (browser_end_to_end.FIXED_NOW_MS)
WAIT = 240


def run(command, env, **kwargs):
    return subprocess.run(command, env=env, capture_output=True, text=True, **kwargs)


class Screen:
    def __init__(self, env, out):
        self.env = env
        self.out = pathlib.Path(out)

    def image(self):
        from PIL import Image
        path = self.out / "screen.png"
        run(["import", "-window", "root", str(path)], self.env, check=True)
        return Image.open(path).convert("RGB")

    def window(self, name):
        found = run(["xdotool", "search", "--onlyvisible", "--name", name], self.env).stdout.split()
        return found[0] if found else None

    def geometry(self, window):
        values = {}
        for line in run(["xdotool", "getwindowgeometry", "--shell", window], self.env).stdout.splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.isdigit() else value
        return values

    def keys(self, window, *keys):
        run(["xdotool", "windowfocus", "--sync", window], self.env)
        run(["xdotool", "key", "--delay", "60", *keys], self.env)

    def type(self, text):
        run(["xdotool", "type", "--delay", "80", text], self.env)

    def wait(self, condition, what):
        deadline = time.monotonic() + WAIT
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise RuntimeError("%s did not come within %d s" % (what, WAIT))
            time.sleep(0.1)


def play_linux(program, out):
    display = ":%d" % random.randint(470, 499)
    data = tempfile.mkdtemp(prefix="sorvane-linux-frames-")
    xvfb = subprocess.Popen(["Xvfb", display, "-noreset", "-screen", "0", "1024x768x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=data, FAKETIME=FIXED_DAY, DONT_FAKE_MONOTONIC="1")
    screen = Screen(env, out)
    game = None
    try:
        screen.wait(lambda: run(["xdpyinfo"], env).returncode == 0, "the virtual X server")
        game = subprocess.Popen(["faketime", FIXED_DAY, program], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        steps = {}

        def keep(name, main):
            g = screen.geometry(main)
            steps[name] = [g["X"], g["Y"], g["WIDTH"], g["HEIGHT"]]
            shutil.copyfile(out / "screen.png", out / ("%s.png" % name))

        home = screen.wait(lambda: screen.window("Acceuil"), "the home dialog")
        main = screen.wait(lambda: screen.window("Sorvane 4"), "the main window")
        screen.image()
        keep("home", main)
        screen.keys(home, "Tab", "Tab", "Tab", "Tab", str(CELLS), "Return")
        characters = screen.wait(lambda: screen.window("Personnages"), "the character dialog")
        screen.image()
        keep("characters", main)
        screen.keys(characters, "Tab", "Down", "Tab")
        screen.type("Zoe")
        run(["xdotool", "key", "Return"], env)
        screen.wait(lambda: not screen.window("Personnages"), "the dialogs to close")
        g = screen.geometry(main)
        board = page.Board((g["X"], g["Y"]), CELLS)
        empty, _ = board.read_image(screen.image())
        keep("empty-board", main)
        moves = 0
        while True:
            centres, line = board.read_image(screen.image())
            taken = page.tokens_on(centres, empty)
            if line or len(taken) == CELLS * CELLS:
                break
            column = page.next_column(taken, moves)
            screen.keys(main, str(column))
            moves += 1
            before = len(taken)

            def replied():
                now, shown = board.read_image(screen.image())
                count = len(page.tokens_on(now, empty))
                return shown or count == CELLS * CELLS or count >= before + 2

            screen.wait(replied, "the move in column %d and its reply" % column)
            if moves == 3:
                keep("game-under-way", main)
        keep("game-over", main)
        (out / "linux-windows.json").write_text(json.dumps(steps))
        return steps
    finally:
        if game is not None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)


def compare(browser_shots, linux_out, steps):
    from PIL import Image, ImageChops
    layout = json.loads((pathlib.Path(browser_shots) / "layout.json").read_text())
    origin = layout["main_window_origin"]
    rows = []
    for name, (x, y, width, height) in steps.items():
        shots = sorted(pathlib.Path(browser_shots).glob("*-%s.png" % name))
        if not shots:
            continue
        linux = Image.open(linux_out / ("%s.png" % name)).convert("RGB").crop((x, y, x + width, y + height))
        web = Image.open(shots[0]).convert("RGB").crop((origin[0], origin[1], origin[0] + width, origin[1] + height))
        difference = ImageChops.difference(linux, web).convert("L").point(lambda v: 255 if v > 24 else 0)
        changed = sum(1 for v in difference.getdata() if v)
        box = difference.getbbox()
        # The menu bar and the board picture apart: fonts draw the one, the game's pictures the other.
        menu = difference.crop((0, 0, width, page.MENU_BAR))
        menu_changed = sum(1 for v in menu.getdata() if v)
        difference.save(linux_out / ("difference-%s.png" % name))
        linux.save(linux_out / ("linux-%s.png" % name))
        web.save(linux_out / ("web-%s.png" % name))
        rows.append((name, width * height, changed, menu_changed, box))
    for name, total, changed, menu_changed, box in rows:
        print("%-16s %6d pixels, %5d differ (%.1f %%), %5d of them in the menu bar; differences within %s" % (
            name, total, changed, 100.0 * changed / total, menu_changed, box))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=str(SOURCE / "build/sorvane/ui/sorvane"))
    parser.add_argument("--browser-shots", required=True, help="the --shots folder of the browser test")
    parser.add_argument("out", help="folder for the Linux screens and the differences")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    steps = play_linux(args.program, out)
    compare(args.browser_shots, out, steps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
