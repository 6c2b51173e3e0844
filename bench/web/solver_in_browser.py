#!/usr/bin/python3
"""The exact solver in a web page against the native one, on the same positions.

    /usr/bin/python3 bench/web/solver_in_browser.py [--runs N] [--threads N] [--no-node] [--no-browser]
                                                    [--site build-web/site] [--build-dir build-web-bench]

Builds bench/web/solve_in_page.cpp with the solver's sources (sorvane/analysis) twice with emscripten at -O3,
without threads and with them (-pthread, main on a worker of its own so that the page's thread stays free),
into --build-dir; then answers each set of positions of bench/analysis/positions/ below with
`sorvane-ai solve` (--native, from the native build), in node and in headless Chromium (the page served by
tools/web/serve.py's server, with its isolation headers: threads need them). Every answer must be the native
one. Each time is the best of --runs; the page's and node's are measured inside the module (the module's
loading and compiling left out, a few milliseconds), the native one around the process (its start, about a
millisecond, included). The ratio is the page's time over the native time.

With --site, the web build's folder, it also gives the page's download size (its .wasm, .js and .data files)
and, in Chromium, the time from the start of the page to its first frame and from a click on the board to the
computer's token drawn (through the page's test hook).
"""

import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True
SOURCE = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "tools" / "web"))
import browser  # noqa: E402
import page_driver as page  # noqa: E402
import serve  # noqa: E402

POSITIONS = SOURCE / "bench" / "analysis" / "positions"

# The sets measured: a name, the file, the options of `sorvane-ai solve`.
CASES = [
    ("7x6, 16 to 27 tokens, solve (1000)", "7x6_16_27.txt", []),
    ("7x7, 20 tokens, analyse (10)", "7x7_20.txt", ["--analyse", "--width", "7", "--height", "7"]),
]

SOLVER_SOURCES = ["sorvane/analysis/solver_position.cpp", "sorvane/analysis/solver.cpp",
                  "sorvane/analysis/zeroed_memory.cpp", "bench/web/solve_in_page.cpp"]

COMMON_FLAGS = [
    "-O3", "-std=c++20", "-Wall", "-Wextra",
    # As the game's browser build compiles it (cmake/web.cmake).
    "-fexceptions",
    # The library of Debian 12's emscripten lacks std::atomic_ref, which the solver's table uses.
    "-include", "tools/web/compat/atomic_ref.h",
    "-Isorvane/analysis",
    "-sINITIAL_MEMORY=128MB", "-sEXIT_RUNTIME=1",
    "--embed-file", "bench/analysis/positions@/positions",
]

# The two builds: a name and its own flags.
BUILDS = {
    "single": ["-sENVIRONMENT=web,node"],
    # main runs on a worker, so that the page's thread can start the solver's threads while it waits for
    # them; the pool holds the main worker and the solver's helpers.
    "threads": ["-pthread", "-sPROXY_TO_PTHREAD", "-sPTHREAD_POOL_SIZE=4", "-sENVIRONMENT=web,worker,node"],
}


def emscripten_environment():
    environment = dict(os.environ)
    # Debian's emscripten runs its JavaScript optimiser with node, which finds its modules there.
    environment.setdefault("NODE_PATH", "/usr/share/nodejs")
    return environment


def build(build_dir):
    inputs = [SOURCE / name for name in SOLVER_SOURCES] + list(POSITIONS.iterdir()) + list(
        (SOURCE / "sorvane" / "analysis").glob("*.h")) + [SOURCE / "tools/web/compat/atomic_ref.h", pathlib.Path(__file__)]
    newest_input = max(path.stat().st_mtime for path in inputs)
    build_dir.mkdir(parents=True, exist_ok=True)
    for name, flags in BUILDS.items():
        output = build_dir / (name + ".js")
        if output.exists() and output.stat().st_mtime > newest_input:
            continue
        print("building %s with emscripten..." % output, flush=True)
        subprocess.run(["emcc", *COMMON_FLAGS, *flags, *SOLVER_SOURCES, "-o", str(output)], cwd=SOURCE,
                       env=emscripten_environment(), check=True)
    shutil.copyfile(SOURCE / "bench" / "web" / "solver_page.html", build_dir / "solver_page.html")


def answers_of(text):
    return [line for line in text.splitlines() if line]


def native_run(native, case_args, set_file, threads):
    args = [str(native), "solve", *case_args] + (["--threads", str(threads)] if threads else [])
    with open(POSITIONS / set_file, "rb") as positions:
        start = time.perf_counter()
        result = subprocess.run(args, stdin=positions, capture_output=True, text=True, check=True)
        took = (time.perf_counter() - start) * 1000
    return took, answers_of(result.stdout)


def module_args(case_args, threads):
    return case_args + (["--threads", str(threads)] if threads else [])


def split_time(lines):
    if not lines or not lines[-1].startswith("time_ms "):
        raise RuntimeError("no time in the module's output: %r" % lines[-3:])
    return float(lines[-1].split()[1]), lines[:-1]


def node_run(build_dir, module, case_args, set_file, threads):
    # Node's own fetch() would take the .wasm file's path for an address; the module reads the file itself
    # without it.
    result = subprocess.run(
        ["node", "--no-experimental-fetch", str(build_dir / (module + ".js")), "/positions/" + set_file,
         *module_args(case_args, threads)],
        capture_output=True, text=True, check=True)
    return split_time(answers_of(result.stdout))


def page_run(driver, base, module, case_args, set_file, threads):
    from urllib.parse import urlencode
    query = urlencode({"module": module, "set": set_file, "args": " ".join(module_args(case_args, threads))})
    driver.get(base + "solver_page.html?" + query)
    result = browser.wait_for(driver, "return window.benchResult;", 1800, "the answers of " + set_file)
    if result["status"] != 0:
        raise RuntimeError("the page's module ended with %s: %s %s" % (
            result["status"], result["errors"], browser.console_lines(driver)))
    if module == "threads" and not result.get("isolated"):
        raise RuntimeError("the page is not cross-origin isolated: the server's headers are missing")
    return result["timeMs"], result["lines"]


def best(runs, measure, native_answers, what):
    times = []
    for _ in range(runs):
        took, answers = measure()
        if answers != native_answers:
            raise RuntimeError("%s: the answers differ from the native ones" % what)
        times.append(took)
    return min(times)


def solver_figures(args):
    build(args.build_dir)
    variants = [("single", None), ("threads", 1), ("threads", args.threads)]
    rows = []
    use_browser = not args.no_browser
    if use_browser and browser.missing_tools():
        print("no browser run: missing %s" % ", ".join(browser.missing_tools()))
        use_browser = False
    with serve.serving(args.build_dir) as base, (browser.headless_chromium() if use_browser else nullcontext()) as driver:
        for name, set_file, case_args in CASES:
            for module, threads in variants:
                native_answers = native_run(args.native, case_args, set_file, threads)[1]
                native = best(args.runs, lambda: native_run(args.native, case_args, set_file, threads),
                              native_answers, "native")
                node = None if args.no_node else best(
                    args.runs, lambda: node_run(args.build_dir, module, case_args, set_file, threads),
                    native_answers, "node")
                page = None if driver is None else best(
                    args.runs, lambda: page_run(driver, base, module, case_args, set_file, threads),
                    native_answers, "Chromium")
                label = module if threads is None else "%s, --threads %d" % (module, threads)
                rows.append((name, label, native, node, page))
                print_row(rows[-1], flush=True)
    return rows


class nullcontext:
    def __enter__(self):
        return None

    def __exit__(self, *exc):
        return False


def ms(value):
    return "-" if value is None else "%.0f ms" % value


def ratio(value, native):
    return "-" if value is None else "%.2f" % (value / native)


def print_row(row, flush=False):
    name, label, native, node, page = row
    print("%-36s %-20s native %9s  node %9s (x%s)  Chromium %9s (x%s)" % (
        name, label, ms(native), ms(node), ratio(node, native), ms(page), ratio(page, native)), flush=flush)


def time_the_page(driver, base):
    """One load of the game's page with a fresh storage: the time from the page's start to its first frame,
    and from a click on the board (six cells a side, the first character) to the frame that shows the
    computer's reply, within the time between two looks at the page (10 ms)."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    driver.get("about:blank")
    driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": base.rstrip("/"), "storageTypes": "all"})
    driver.get(base)
    page.wait_ready(driver)
    first_frame = driver.execute_script("return window.sorvaneTest.firstFrameMs;")
    browser.wait_for(driver, "return window.sorvaneTest.titles.some(t => t.text.startsWith('Acceuil'));", 120,
                     "the home dialog")
    ActionChains(driver).send_keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB, "6", Keys.ENTER).perform()
    browser.wait_for(driver, "return window.sorvaneTest.titles.some(t => t.text.startsWith('Personnages'));",
                     120, "the character dialog")
    ActionChains(driver).send_keys(Keys.ENTER).perform()
    browser.wait_for(driver, "return !window.sorvaneTest.titles.some(t => t.text.startsWith('Personnages'));",
                     120, "the dialogs to close")
    origin = page.window_origin(driver, "Sorvane")
    board = page.Board(origin, 6)
    empty, _ = board.read(driver)
    left, top = driver.execute_script(
        "const r = document.getElementById('sorvane-canvas').getBoundingClientRect(); return [r.left, r.top];")
    x, y = board.centre(3, 1)
    start = driver.execute_script("return performance.now();")
    for kind in ("mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": left + x, "y": top + y, "button": "left", "clickCount": 1})
    while True:
        centres, _ = board.read(driver)
        waiting = driver.execute_script("return document.getElementById('sorvane-canvas').style.cursor === 'wait';")
        if len(page.tokens_on(centres, empty)) >= 2 and not waiting:
            seen = driver.execute_script("return performance.now();")
            break
        if driver.execute_script("return performance.now();") - start > 120000:
            raise RuntimeError("no reply drawn within two minutes")
        time.sleep(0.01)
    return {"first_frame_ms": first_frame, "click_to_reply_ms": seen - start}


def page_figures(site, runs):
    """The web build's download size, its time to the first frame and from a click to the reply drawn."""
    # The page loads one of its programs (threads/ where it is cross-origin isolated, as served here).
    program = pathlib.Path(site) / "threads"
    sizes = {path.name: path.stat().st_size for path in [pathlib.Path(site) / "index.html", *program.iterdir()]
             if path.suffix in (".wasm", ".js", ".data", ".html")}
    total = sum(sizes.values())
    print("download: %d bytes (%.2f MB): %s" % (total, total / 1e6, ", ".join(
        "%s %d" % (name, size) for name, size in sorted(sizes.items()))))
    with serve.serving(site) as base, browser.headless_chromium() as driver:
        page.install(driver)
        first, replies = [], []
        for _ in range(runs):
            timing = time_the_page(driver, base)
            first.append(timing["first_frame_ms"])
            replies.append(timing["click_to_reply_ms"])
    print("load to first frame: best %.0f ms, median %.0f ms (%d loads)" % (min(first), statistics.median(first),
                                                                              runs))
    print("click to the reply drawn: best %.0f ms, median %.0f ms" % (min(replies), statistics.median(replies)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", type=pathlib.Path, default=SOURCE / "build-web-bench")
    parser.add_argument("--native", type=pathlib.Path, default=SOURCE / "build/tools/sorvane_ai/sorvane-ai")
    parser.add_argument("--runs", type=int, default=3, help="runs of each measure; the best counts (3)")
    parser.add_argument("--threads", type=int, default=2, help="threads of the threaded runs (2)")
    parser.add_argument("--no-node", action="store_true")
    parser.add_argument("--no-browser", action="store_true")
    parser.add_argument("--no-solver", action="store_true", help="only the page's figures (with --site)")
    parser.add_argument("--site", type=pathlib.Path, help="the web build's folder, for the page's figures")
    args = parser.parse_args()
    args.build_dir = args.build_dir.resolve()
    if not args.no_solver:
        if not args.native.exists():
            parser.error("%s is missing: build the native tree first (cmake --build build)" % args.native)
        solver_figures(args)
    if args.site:
        page_figures(args.site, args.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
