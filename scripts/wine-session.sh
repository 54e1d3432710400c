#!/usr/bin/env bash
# Starts and ends the Wine sessions that the Windows tests run in; ctest runs
# "start" before the first of them and "stop" after the last (the wine fixture).
#
# Usage: wine-session.sh start|stop DIR...
#
# For each DIR that wine-prefix.sh made: an Xvfb of its own, a persistent
# wineserver on DIR/prefix and Wine's system processes, all detached from the
# caller's output (ctest waits for every process that holds a test's output).
# DIR/session then reads "display xvfb-pid wineserver-pid owner-pid", the owner
# being the caller (ctest), while whose run no other may start a session there;
# wine-run.sh takes the display from it. "stop" ends what "start" started: wineserver -k, then
# the Xvfb, and removes the file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-common.sh"
source "$here/xvfb.sh"

if [ $# -lt 2 ] || ! [[ $1 =~ ^(start|stop)$ ]]; then
    echo "usage: $0 start|stop DIR..." >&2
    exit 2
fi
action=$1
shift

alive() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }

stop() {
    local dir=$1 display='' xvfb='' server=''
    use_wine_prefix "$dir"
    read -r display xvfb server 2>/dev/null <"$dir/session" || true
    # Also a server that a run outside any session left, such as the listing of
    # a test executable's cases when ctest starts.
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    if alive "$xvfb" && [ "$(cat "/proc/$xvfb/comm" 2>/dev/null)" = Xvfb ]; then
        kill "$xvfb"
        for _ in $(seq 50); do alive "$xvfb" || break; sleep 0.1; done
    fi
    rm -f "$dir/session" "$dir/display"
}

start() {
    local dir=$1
    if ! [ -e "$dir/prefix/system.reg" ]; then
        echo "no Wine prefix in $dir; the build makes it (scripts/wine-prefix.sh)" >&2
        return 1
    fi
    local display='' xvfb='' server='' owner=''
    read -r display xvfb server owner 2>/dev/null <"$dir/session" || true
    if alive "$owner" && alive "$xvfb"; then
        echo "the Wine session in $dir belongs to a test run still going (process $owner)" >&2
        return 1
    fi
    stop "$dir" # what an interrupted run left behind
    start_xvfb "$dir" 1280x1024x24 || return 1
    local xvfb=$XVFB_PID
    use_wine_prefix "$dir"
    # In the foreground (-f) under setsid, so that its process id is known.
    setsid "$WINESERVER" -f -p </dev/null >"$dir/wineserver.log" 2>&1 &
    local server=$!
    # Programs started before its socket is there would start a server of their own.
    for _ in $(seq 200); do
        [ -S "/proc/$server/cwd/socket" ] && break
        alive "$server" || break
        sleep 0.05
    done
    if ! [ -S "/proc/$server/cwd/socket" ] || ! setsid "$WINE" wineboot </dev/null >"$dir/wineboot.log" 2>&1 || ! alive "$server"; then
        echo "Wine did not start in $WINEPREFIX; see $dir/wineboot.log and $dir/wineserver.log" >&2
        "$WINESERVER" -k 2>/dev/null || true
        kill "$xvfb" 2>/dev/null || true
        return 1
    fi
    echo "${DISPLAY#:} $xvfb $server $PPID" >"$dir/session"
    echo "Wine session in $dir: display $DISPLAY, Xvfb $xvfb, wineserver $server"
}

# The folders side by side, as each takes a second or two.
pids=()
for dir in "$@"; do
    dir=$(realpath -m "$dir") # Wine takes only an absolute prefix
    "$action" "$dir" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
exit $status
