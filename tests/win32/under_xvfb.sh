#!/usr/bin/env bash
# Runs a test program under a virtual X server of its own (skipped, exit 77,
# when Xvfb or the end-to-end tools are missing).
set -euo pipefail
# shellcheck source=../end_to_end_support.sh
source "$(dirname "$0")/../end_to_end_support.sh"
run_under_xvfb "$0" "$@" --
# In a sanitizer build, leaks are not checked here: the system libraries that
# SDL loads (D-Bus among them) keep allocations for the life of the process.
# The layer's own leaks are checked by its headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec "$@"
