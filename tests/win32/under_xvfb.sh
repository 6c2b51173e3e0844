#!/usr/bin/env bash
# Runs a test program under a virtual X server of its own (skipped, exit 77,
# when Xvfb or the end-to-end tools are missing).
set -euo pipefail
# shellcheck source=../end_to_end_support.sh
source "$(dirname "$0")/../end_to_end_support.sh"
run_under_xvfb "$0" "$@" --
exec "$@"
