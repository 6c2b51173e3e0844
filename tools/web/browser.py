"""Headless Chromium for the web build's scripts (the browser test, the solver benchmark), through Debian's
chromium, chromium-driver and python3-selenium.

    with headless_chromium() as driver:
        driver.get(url)
        wait_for(driver, "return window.sorvaneReady === true", 120, "the first frame")

Each browser gets a fresh profile in a temporary folder, removed at the end, so that no run sees another's
storage; the page's own storage lasts across reloads within one browser.
"""

import contextlib
import os
import shutil
import tempfile
import time

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# What a root user on a machine without a display or a graphics card needs, with nothing fetched from the
# network behind the page's back.
CHROMIUM_SWITCHES = (
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-dev-shm-usage",
)


def missing_tools():
    """The names of the programs and modules a browser run needs and this machine lacks."""
    missing = [path for path in (CHROMIUM, CHROMEDRIVER) if not os.access(path, os.X_OK)]
    try:
        import selenium  # noqa: F401
    except ImportError:
        missing.append("python3-selenium")
    return missing


@contextlib.contextmanager
def headless_chromium(width=1024, height=768):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    profile = tempfile.mkdtemp(prefix="sorvane-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for switch in CHROMIUM_SWITCHES:
        options.add_argument(switch)
    options.add_argument("--user-data-dir=" + profile)
    options.add_argument("--window-size=%d,%d" % (width, height))
    # The page's console, read back by the scripts when something goes wrong.
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = None
    try:
        driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        driver.set_script_timeout(600)
        yield driver
    finally:
        if driver is not None:
            driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


class Timeout(Exception):
    pass


def wait_for(driver, script, seconds, what, *args):
    """Polls `script` (JavaScript whose value is returned) until it gives a true value, and returns that value;
    raises Timeout naming `what` after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = driver.execute_script(script, *args)
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout("%s did not come within %d s" % (what, seconds))
        time.sleep(0.05)


def console_lines(driver):
    """The page's console messages since the last call."""
    try:
        return ["%s %s" % (entry.get("level"), entry.get("message")) for entry in driver.get_log("browser")]
    except Exception:  # not every driver keeps the log
        return []
