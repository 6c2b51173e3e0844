#!/usr/bin/env bash
# Runs the fuzz targets of a fuzzing build, each for a bounded time, starting
# from its committed seed corpus (and dictionary, where there is one).
#   tests/fuzz/run-fuzzers.sh BUILD_DIR [SECONDS_EACH] [TARGET...]
# Targets are named without their "fuzz_" prefix (save_file, bmp, ...); all by
# default. New inputs and any crashing input go to BUILD_DIR/fuzz-runs/TARGET/.
# Fails when a target crashes, leaks, times out or breaks one of its checks.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS_EACH] [TARGET...]}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(save_file bmp ico resource_script sorvane_ai console_games)
fi

failed=()
for target in "${targets[@]}"; do
    program="$build_dir/tests/fuzz/fuzz_$target"
    runs="$build_dir/fuzz-runs/$target"
    mkdir -p "$runs/corpus"
    options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$runs/")
    if [ -f "$here/$target.dict" ]; then
        options+=(-dict="$here/$target.dict")
    fi
    echo "=== fuzz_$target for $seconds s"
    if "$program" "${options[@]}" "$runs/corpus" "$here/corpus/$target" > "$runs/log" 2>&1; then
        grep -E "^#[0-9]+[[:space:]]+DONE" "$runs/log" | tail -n 1 || true
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$runs/log" || true
    else
        echo "fuzz_$target failed; the end of its log:"
        tail -n 40 "$runs/log"
        failed+=("$target")
    fi
done
if [ ${#failed[@]} -ne 0 ]; then
    echo "failed: ${failed[*]}"
    exit 1
fi
