#!/usr/bin/python3
"""Serves the web build's folder on this machine only, with the headers the page needs.

    tools/web/serve.py [--port N] [--quiet] FOLDER

The page runs the solver on threads, which share their memory through a SharedArrayBuffer; a browser gives the
page one only when the page is "cross-origin isolated", that is when its document comes with

    Cross-Origin-Opener-Policy: same-origin
    Cross-Origin-Embedder-Policy: require-corp

Every answer here carries both (and a Cross-Origin-Resource-Policy that lets the page embed its own files), and
.wasm files go out as application/wasm, which streaming compilation asks for. The server listens on 127.0.0.1
only. --port 0 takes a free port; either way the first line on standard output is the address, for instance
"http://127.0.0.1:8000/", so that a script can read it.
"""

import argparse
import contextlib
import functools
import http.server
import os
import sys
import threading

sys.dont_write_bytecode = True

HOST = "127.0.0.1"

# The headers that make the page cross-origin isolated, sent with every answer.
ISOLATION_HEADERS = (
    ("Cross-Origin-Opener-Policy", "same-origin"),
    ("Cross-Origin-Embedder-Policy", "require-corp"),
    ("Cross-Origin-Resource-Policy", "same-origin"),
)

# The types of the files a web build holds; the rest as the standard library guesses them.
FILE_TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".data": "application/octet-stream",
    ".json": "application/json",
}


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **FILE_TYPES}
    quiet = False

    def end_headers(self):
        for name, value in ISOLATION_HEADERS:
            self.send_header(name, value)
        # A rebuilt page is seen at the next load, never an older copy from the browser's cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_server(folder, port=0, quiet=False):
    """A server of `folder` on 127.0.0.1:`port` (0: a free port), not yet serving."""
    handler = type("Handler", (IsolatedHandler,), {"quiet": quiet})
    return Server((HOST, port), functools.partial(handler, directory=os.fspath(folder)))


def address(server):
    return "http://%s:%d/" % (HOST, server.server_address[1])


@contextlib.contextmanager
def serving(folder):
    """Serves `folder` on a free port while the block runs; gives the address."""
    server = make_server(folder, 0, quiet=True)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield address(server)
    finally:
        server.shutdown()
        server.server_close()
        thread.join()


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000, help="port on 127.0.0.1 (0: a free one; default 8000)")
    parser.add_argument("--quiet", action="store_true", help="no line per request on standard error")
    parser.add_argument("folder", help="the folder to serve (the web build's site)")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.folder):
        parser.error("%s is not a folder" % args.folder)
    if not 0 <= args.port <= 65535:
        parser.error("--port needs a number from 0 to 65535")
    try:
        server = make_server(args.folder, args.port, args.quiet)
    except OSError as error:
        print("serve.py: cannot listen on %s:%d: %s" % (HOST, args.port, error.strerror), file=sys.stderr)
        return 1
    print(address(server), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
