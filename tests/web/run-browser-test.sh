#!/usr/bin/env bash
# Builds the game for the browser and plays it in headless Chromium:
#   tests/web/run-browser-test.sh [build-dir] [shots-dir]
# (build-web by default; the canvas at each step is kept in shots-dir when
# given). Installs the Debian packages it lacks, as run-tests.sh does.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${1:-$root/build-web}"
"$root/tools/ensure-packages.sh"
"$root/tools/ensure-packages.sh" "$root/tools/web/packages.txt"
"$root/tools/web/build.sh" "$build_dir"
exec /usr/bin/python3 "$root/tests/web/browser_end_to_end.py" ${2:+--shots "$2"} "$build_dir/site"
