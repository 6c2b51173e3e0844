#!/usr/bin/python3
"""The web build's server: every answer isolates the page, files go out with their types, and only this
machine is served.

    /usr/bin/python3 tests/web/serve_test.py
"""

import http.client
import os
import pathlib
import selectors
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

sys.dont_write_bytecode = True
SOURCE = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "tools" / "web"))
import serve  # noqa: E402

ISOLATION = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
}

# The files of a web build and the type each must be sent with.
SITE_FILES = [
    ("index.html", b"<!doctype html><title>t</title>", "text/html"),
    ("sorvane.js", b"var Module = {};", "text/javascript"),
    ("sorvane.wasm", b"\0asm\1\0\0\0", "application/wasm"),
    ("sorvane.worker.js", b"self.onmessage = null;", "text/javascript"),
    ("sorvane.data", b"\1\2\3", "application/octet-stream"),
]


def fetch(port, path):
    connection = http.client.HTTPConnection(serve.HOST, port, timeout=30)
    try:
        connection.request("GET", path)
        response = connection.getresponse()
        return response.status, response.headers, response.read()
    finally:
        connection.close()


class SiteFolder(unittest.TestCase):
    def setUp(self):
        holder = tempfile.TemporaryDirectory()
        self.addCleanup(holder.cleanup)
        # A file beside the served folder, which no request may reach.
        pathlib.Path(holder.name, "beside.txt").write_bytes(b"not served")
        self.site = os.path.join(holder.name, "site")
        os.mkdir(self.site)
        for name, content, _ in SITE_FILES:
            pathlib.Path(self.site, name).write_bytes(content)


class ServedFiles(SiteFolder):
    def setUp(self):
        super().setUp()
        self.server = serve.make_server(self.site, 0, quiet=True)
        self.port = self.server.server_address[1]
        thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        thread.start()

        def stop():
            self.server.shutdown()
            self.server.server_close()
            thread.join(30)

        self.addCleanup(stop)

    def test_each_file_with_its_type_content_and_the_isolation_headers(self):
        for name, content, mime in SITE_FILES:
            with self.subTest(name=name):
                status, headers, body = fetch(self.port, "/" + name)
                self.assertEqual(status, 200)
                self.assertEqual(body, content)
                self.assertEqual(headers.get_content_type(), mime)
                for header, value in ISOLATION.items():
                    self.assertEqual(headers[header], value)

    def test_the_folder_gives_its_page_and_missing_or_outside_files_are_isolated_errors(self):
        status, headers, body = fetch(self.port, "/")
        self.assertEqual((status, body), (200, SITE_FILES[0][1]))
        self.assertEqual(headers.get_content_type(), "text/html")
        for path in ("/missing.wasm", "/../beside.txt", "/%2e%2e/beside.txt", "/site/../../beside.txt"):
            with self.subTest(path=path):
                status, headers, _ = fetch(self.port, path)
                self.assertEqual(status, 404)
                for header, value in ISOLATION.items():
                    self.assertEqual(headers[header], value)

    def test_listens_on_the_loopback_address_only(self):
        self.assertEqual(self.server.server_address[0], "127.0.0.1")
        outward = outward_address()
        if outward is None:
            self.skipTest("this machine has no address but the loopback one")
        with self.assertRaises(OSError):
            socket.create_connection((outward, self.port), timeout=5).close()


def outward_address():
    """An address of this machine other than 127.x, or None (no network)."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("192.0.2.1", 9))  # a documentation address: nothing is sent
        found = probe.getsockname()[0]
    except OSError:
        return None
    finally:
        probe.close()
    return None if found.startswith("127.") else found


def first_line(program, seconds):
    """The program's first line on standard output, or "" if none comes within `seconds`."""
    with selectors.DefaultSelector() as selector:
        selector.register(program.stdout, selectors.EVENT_READ)
        if not selector.select(seconds):
            return ""
    return program.stdout.readline().strip()


def buffered_environment():
    """The environment without PYTHONUNBUFFERED: the address must reach a pipe all the same."""
    return {name: value for name, value in os.environ.items() if name != "PYTHONUNBUFFERED"}


class CommandLine(SiteFolder):
    def test_prints_its_address_first_and_serves_there(self):
        program = subprocess.Popen(
            [sys.executable, str(SOURCE / "tools" / "web" / "serve.py"), "--port", "0", "--quiet",
             self.site],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=buffered_environment())
        try:
            first = first_line(program, 60)
            self.assertRegex(first, r"^http://127\.0\.0\.1:\d+/$")
            port = int(first.rsplit(":", 1)[1].rstrip("/"))
            status, headers, _ = fetch(port, "/sorvane.wasm")
            self.assertEqual((status, headers.get_content_type()), (200, "application/wasm"))
        finally:
            program.terminate()
            program.communicate(timeout=30)

    def test_refuses_a_missing_folder(self):
        result = subprocess.run(
            [sys.executable, str(SOURCE / "tools" / "web" / "serve.py"), "--port", "0",
             os.path.join(self.site, "none")],
            capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 2)
        self.assertIn("is not a folder", result.stderr)


if __name__ == "__main__":
    unittest.main()
