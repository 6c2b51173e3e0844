"""The game's page as the browser test and the benchmark see it: what the canvas shows, where the board lies
on it, keys and clicks, the save file in the browser's storage.

The page draws each frame with one putImageData on its canvas, then writes each window's caption with
fillText. A script given to the page before its own (RECORDER) keeps the captions of the last frame in
window.sorvaneTest.titles, with their places, and counts the frames; so a script can wait for "a window
titled Acceuil is shown" without reading text out of pixels. It also fixes the page's clock of the day
(Date.now) when asked, so that the game's random draws, seeded from it, are the same at every run.
"""

import base64
import io
import time

import browser

# Given to the page before any of its scripts: "__FIXED_NOW__" is replaced by a time in milliseconds, or by
# "null" to leave the clock alone.
RECORDER = r"""
(function () {
    const fixedNow = __FIXED_NOW__;
    if (fixedNow !== null) {
        const started = performance.now();
        Date.now = function () { return fixedNow + Math.floor((performance.now() - started) / 1e6); };
    }
    // One frame is one putImageData and then its captions, within one task of the page: a reader never
    // sees half a frame's captions.
    const test = window.sorvaneTest = { frames: 0, titles: [], firstFrameMs: null };
    const context = CanvasRenderingContext2D.prototype;
    const put = context.putImageData;
    context.putImageData = function () {
        if (this.canvas && this.canvas.id === 'sorvane-canvas') {
            test.frames += 1;
            if (test.firstFrameMs === null) {
                test.firstFrameMs = performance.now();
            }
            test.titles = [];
        }
        return put.apply(this, arguments);
    };
    const fill = context.fillText;
    context.fillText = function (text, x, y) {
        if (this.canvas && this.canvas.id === 'sorvane-canvas') {
            test.titles.push({ text: String(text), x: x, y: y });
        }
        return fill.apply(this, arguments);
    };
})();
"""

# The colours of the board as the game draws it (red, green, blue).
LINE_OF_HUMAN = (0, 160, 255)  # under the tokens of a line the human made
LINE_OF_COMPUTER = (255, 210, 0)  # under the computer's
CELL = 30  # a cell's side in the picture's own units, drawn one to one
MENU_BAR = 19


def install(driver, fixed_now_ms=None):
    """Makes the recorder run before the page's scripts in every page this browser loads from now on."""
    script = RECORDER.replace("__FIXED_NOW__", "null" if fixed_now_ms is None else str(int(fixed_now_ms)))
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})


def titles(driver):
    return driver.execute_script("return window.sorvaneTest ? window.sorvaneTest.titles.map(t => t.text) : [];")


def wait_ready(driver, seconds=300):
    browser.wait_for(driver, "return window.sorvaneReady === true;", seconds, "the page's first frame")


def title_place(driver, prefix):
    """(x, y) where the caption starting with `prefix` is written, or None."""
    found = driver.execute_script(
        "return (window.sorvaneTest.titles || []).find(t => t.text.startsWith(arguments[0])) || null;", prefix)
    return None if found is None else (found["x"], found["y"])


def wait_title(driver, prefix, seconds=120):
    return browser.wait_for(
        driver, "return (window.sorvaneTest.titles || []).some(t => t.text.startsWith(arguments[0]));", seconds,
        "a window titled %s" % prefix, prefix)


def wait_title_gone(driver, prefix, seconds=120):
    return browser.wait_for(
        driver, "return !(window.sorvaneTest.titles || []).some(t => t.text.startsWith(arguments[0]));",
        seconds, "the window titled %s to close" % prefix, prefix)


def canvas_png(driver):
    data = driver.execute_script("return document.getElementById('sorvane-canvas').toDataURL('image/png');")
    return base64.b64decode(data.split(",", 1)[1])


def canvas_image(driver):
    from PIL import Image
    return Image.open(io.BytesIO(canvas_png(driver))).convert("RGB")


def pixels_at(driver, points):
    """The colours (r, g, b) of the canvas at `points`, read in one go."""
    return [tuple(p) for p in driver.execute_script(
        """const c = document.getElementById('sorvane-canvas').getContext('2d');
           return arguments[0].map(p => Array.from(c.getImageData(p[0], p[1], 1, 1).data.slice(0, 3)));""",
        [list(p) for p in points])]


class Board:
    """The main window's board on the canvas: `cells` a side, its picture starting at `origin` (the top left
    corner of the window's own pixels, the menu bar's first row)."""

    def __init__(self, origin, cells):
        self.origin = origin
        self.cells = cells

    def centre(self, column, row):  # 1 to cells, row 1 at the top
        return (self.origin[0] + CELL * column + CELL // 2, self.origin[1] + MENU_BAR + CELL * row + CELL // 2)

    def corner(self, column, row):  # inside the cell, where a line's colour shows around its token
        return (self.origin[0] + CELL * column + 2, self.origin[1] + MENU_BAR + CELL * row + 2)

    def all_cells(self):
        return [(c, r) for r in range(1, self.cells + 1) for c in range(1, self.cells + 1)]

    def read(self, driver):
        """Each cell's centre colour and whether a corner shows a line's colour, from one read of the page."""
        return self.read_with(lambda points: pixels_at(driver, points))

    def read_image(self, image):
        """The same, from a picture of the screen (PIL)."""
        return self.read_with(lambda points: [image.getpixel(p)[:3] for p in points])

    def read_with(self, colours_at):
        cells = self.all_cells()
        colours = colours_at([self.centre(c, r) for c, r in cells] + [self.corner(c, r) for c, r in cells])
        centres = dict(zip(cells, colours[:len(cells)]))
        corners = colours[len(cells):]
        line = None
        for colour in corners:
            if near(colour, LINE_OF_HUMAN):
                line = "human"
            elif near(colour, LINE_OF_COMPUTER):
                line = line or "computer"
        return centres, line


def tokens_on(centres, empty):
    """The cells whose centre differs from the empty board's."""
    return {cell for cell, colour in centres.items() if not near(colour, empty[cell], 8)}


MOVE_ORDER = [3, 4, 2, 5, 1, 6]


def next_column(taken, moves):
    """The column of the test game's next move: the order above, on the columns with room left."""
    free = [c for c in MOVE_ORDER if (c, 1) not in taken]
    return free[moves % len(free)]


def near(a, b, tolerance=24):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def window_origin(driver, title_prefix):
    """The top left corner of the window's own pixels on the canvas (for the main window, the menu bar's
    first row), found below its caption: the caption bar starts three pixels left of its text, and the
    window's pixels start under the bar and the one-pixel line that ends it."""
    place = title_place(driver, title_prefix)
    if place is None:
        return None
    x, y = int(place[0]) - 3, int(place[1])
    column = pixels_at(driver, [(x, y + dy) for dy in range(0, 40)])
    bar = column[0]
    for dy, colour in enumerate(column):
        if colour != bar:
            return (x, y + dy + 1)  # past the line under the bar
    return None


def save_file(driver, name="Fichier de sauvegarde", seconds=60):
    """The bytes of the data folder's file `name` as the browser's storage holds it, or None."""
    script = """
        const [name, done] = [arguments[0], arguments[arguments.length - 1]];
        const listing = indexedDB.databases ? indexedDB.databases() : Promise.resolve([]);
        listing.then((bases) => {
            const base = bases.map(b => b.name).find(n => n.indexOf('sorvane') >= 0);
            if (!base) { done(null); return; }
            const opening = indexedDB.open(base);
            opening.onerror = () => done(null);
            opening.onsuccess = () => {
                const db = opening.result;
                const store = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
                const all = store.openCursor();
                let found = null;
                all.onsuccess = () => {
                    const cursor = all.result;
                    if (cursor) {
                        if (String(cursor.key).endsWith('/' + name)) {
                            found = Array.from(cursor.value.contents || []);
                        }
                        cursor.continue();
                    } else {
                        db.close();
                        done(found);
                    }
                };
                all.onerror = () => done(null);
            };
        }, () => done(null));
    """
    deadline = time.monotonic() + seconds
    while True:
        found = driver.execute_async_script(script, name)
        if found is not None or time.monotonic() > deadline:
            return None if found is None else bytes(found)
        time.sleep(0.2)
