#!/usr/bin/env bash
# CPU time the game uses while it waits, under a virtual X server of its own:
# with the home dialog open, with the main window (a game under way), and with
# a message box open ("&Quitter" during a game). Prints, for each, the CPU
# time of all its threads and their context switches over the given seconds.
# usage: bench/ui/idle_cpu.sh build/sorvane/ui/sorvane [display] [seconds]
set -u
program=$(realpath "${1:?usage: idle_cpu.sh path/to/sorvane [display] [seconds]}")
display=${2:-:$((100 + RANDOM % 800))}
seconds=${3:-10}
export DISPLAY=$display
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data
Xvfb "$display" -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 1 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
"$program" 2>/dev/null &
pid=$!
trap 'kill "$pid" "$server" 2>/dev/null; rm -rf "$work"' EXIT

wait_window() {
    for _ in $(seq 1 100); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$found" ] && echo "$found" && return
        sleep 0.1
    done
}
cpu_ns() { # nanoseconds on the CPU, all threads
    local total=0 on_cpu
    for f in /proc/"$pid"/task/*/schedstat; do
        read -r on_cpu _ <"$f"
        total=$((total + on_cpu))
    done
    echo "$total"
}
switches() {
    cat /proc/"$pid"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'
}
measure() { # what
    sleep 2
    local c0 s0 c1 s1
    c0=$(cpu_ns)
    s0=$(switches)
    sleep "$seconds"
    c1=$(cpu_ns)
    s1=$(switches)
    printf '%-12s %8.2f ms CPU, %5d context switches over %s s\n' "$1" \
        "$(echo "($c1 - $c0) / 1000000" | bc -l)" $((s1 - s0)) "$seconds"
}

home=$(wait_window Acceuil)
measure "home dialog"
xdotool windowfocus "$home" key Return
characters=$(wait_window Personnages)
xdotool windowfocus "$characters" key Return
sleep 1
main=$(xdotool search --onlyvisible --name "Sorvane 4" | head -n 1)
xdotool windowfocus "$main" key 3
measure "main window"
xdotool windowfocus "$main" key q
if [ -n "$(wait_window Attention)" ]; then
    measure "message box"
fi
