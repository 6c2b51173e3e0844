#!/usr/bin/env bash
# Installs what the browser build needs, builds the game for the browser
# (build-web/site/) and serves it on http://127.0.0.1:PORT/ (8000 unless
# given): ./run-web.sh [PORT]. Ctrl+C stops the server.
set -euo pipefail
cd "$(dirname "$0")"
tools/ensure-packages.sh
tools/ensure-packages.sh tools/web/packages.txt
tools/web/build.sh build-web
exec /usr/bin/python3 tools/web/serve.py --port "${1:-8000}" build-web/site
