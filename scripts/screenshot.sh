#!/usr/bin/env bash
# Usage: screenshot.sh PROGRAM OUTPUT.png
# Starts PROGRAM on a virtual display of its own (Xvfb), types a small system
# into its window and solves it, saves a screenshot of the screen to OUTPUT.png,
# ends the program and the display, and prints the screenshot's path.
set -euo pipefail

if (($# != 2)); then
    echo "usage: $0 PROGRAM OUTPUT.png" >&2
    exit 2
fi
program=$1
output=$2
timeout_s=30

workdir=$(mktemp -d)
xvfb_pid=
program_pid=
stop() {
    if [ -n "$1" ]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
cleanup() {
    stop "$program_pid"
    stop "$xvfb_pid"
    rm -rf "$workdir"
}
trap cleanup EXIT

source "$(dirname "$0")/xvfb.sh"
start_xvfb "$workdir" 1024x768x24 || { cat "$workdir/xvfb.log" >&2; exit 1; }
xvfb_pid=$XVFB_PID

# The program runs on the virtual display only; a session's own settings stay out.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$workdir/program.log" 2>&1 &
program_pid=$!

windows=$(timeout "$timeout_s" xdotool search --sync --onlyvisible --name '^Tovarel$') || {
    echo "the window of $program did not appear" >&2
    cat "$workdir/program.log" >&2
    exit 1
}
window=${windows%%$'\n'*}

# Solve 2 X + 4 Y = -6, X - 2 Y = 6 as a user would: the focus starts in the
# first field, Tab moves on, and Enter in the last field solves.
xdotool windowfocus --sync "$window"
sleep 0.5
coefficients=(2 4 -6 1 -2 6)
for ((i = 0; i < ${#coefficients[@]}; i++)); do
    xdotool type --delay 30 -- "${coefficients[i]}"
    if ((i + 1 < ${#coefficients[@]})); then
        xdotool key Tab
    else
        xdotool key Return
    fi
done
sleep 1

mkdir -p "$(dirname "$output")"
import -display "$DISPLAY" -window root "$output"
echo "$output"
