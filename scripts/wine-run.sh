#!/usr/bin/env bash
# Runs a Windows program under Wine, in the prefix that wine-prefix.sh made in
# DIR and on a virtual display of its own; the test emulator of the windows preset.
#
# Usage: wine-run.sh --wine-dir DIR program.exe [arguments]
#
# The first run starts a session for DIR: an Xvfb, a persistent wineserver and
# Wine's system processes, all detached from the caller's output (ctest waits
# for every process that holds a test's output). Later runs join it, so a test
# costs a program start, not a Wine start. A watchdog ends the session,
# wineserver -k and then -w, then the Xvfb, as soon as every process that ran a
# program in it has ended (ctest, or the cmake that lists a test's cases, or
# this script for a run by hand), however it ended.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-common.sh"

if [ "${1:-}" != --wine-dir ] || [ $# -lt 3 ]; then
    echo "usage: $0 --wine-dir DIR program.exe [arguments]" >&2
    exit 2
fi
dir=$(realpath -m "$2") # Wine takes only an absolute prefix
shift 2
[ "${1:-}" != --watch ] || watching=1

export WINEPREFIX=$dir/prefix
session=$dir/session # "display xvfb-pid watchdog-pid"
clients=$dir/clients # one process id a line

lock() { exec 9>"$dir/lock" && flock 9; }
unlock() { flock -u 9 && exec 9>&-; }

alive() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }

end_session() {
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    local display xvfb watchdog
    if read -r display xvfb watchdog 2>/dev/null <"$session" && alive "$xvfb"; then
        kill "$xvfb" 2>/dev/null || true
    fi
    rm -f "$session" "$clients"
}

# The watchdog: twice a second, under the lock, drops the ended clients and ends
# the session when none is left.
watch() {
    while sleep 0.5; do
        lock
        local pid left=()
        [ -e "$clients" ] || : >"$clients"
        while read -r pid; do
            alive "$pid" && left+=("$pid")
        done <"$clients"
        if ((${#left[@]} == 0)); then
            end_session
            unlock
            exit 0
        fi
        printf '%s\n' "${left[@]}" >"$clients"
        unlock
    done
}

if [ "${watching:-}" ]; then
    watch
fi

start_session() {
    end_session
    : >"$clients"
    local display_file=$dir/display
    rm -f "$display_file"
    setsid Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        8>"$display_file" </dev/null >"$dir/xvfb.log" 2>&1 9>&- &
    local xvfb=$!
    for _ in $(seq 100); do
        [ -s "$display_file" ] && break
        alive "$xvfb" || break
        sleep 0.05
    done
    if ! [ -s "$display_file" ]; then
        echo "Xvfb did not start; see $dir/xvfb.log" >&2
        kill "$xvfb" 2>/dev/null || true
        return 1
    fi
    export DISPLAY=:$(cat "$display_file")
    # Started here, with no output of the caller's, the wineserver and the
    # system processes outlive the first program without holding its output.
    if ! setsid "$WINESERVER" -p </dev/null >/dev/null 2>&1 9>&- ||
        ! setsid "$WINE" wineboot </dev/null >/dev/null 2>&1 9>&-; then
        echo "Wine did not start in $WINEPREFIX" >&2
        "$WINESERVER" -k 2>/dev/null || true
        kill "$xvfb" 2>/dev/null || true
        return 1
    fi
    setsid bash "$here/wine-run.sh" --wine-dir "$dir" --watch </dev/null >/dev/null 2>&1 9>&- &
    echo "${DISPLAY#:} $xvfb $!" >"$session"
}

# The process whose end ends this run's claim on the session.
client=$$
case $(cat "/proc/$PPID/comm" 2>/dev/null) in
ctest | cmake) client=$PPID ;;
esac

if ! [ -e "$WINEPREFIX/system.reg" ]; then
    echo "no Wine prefix in $dir; the build makes it (scripts/wine-prefix.sh)" >&2
    exit 2
fi

lock
display='' xvfb='' watchdog=''
read -r display xvfb watchdog 2>/dev/null <"$session" || true
if ! alive "$xvfb" || ! alive "$watchdog"; then
    start_session
    read -r display xvfb watchdog <"$session"
fi
echo "$client" >>"$clients"
unlock

export DISPLAY=:$display
exec "$WINE" "$@"
