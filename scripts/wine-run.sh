#!/usr/bin/env bash
# Runs a Windows program under Wine, in the prefix that wine-prefix.sh made in
# DIR and on the display of the session that wine-session.sh started for it;
# the test emulator of the Windows presets.
#
# Usage: wine-run.sh --wine-dir DIR [--again-if-wine-failed] program.exe [arguments]
#
# Rarely, Wine fails a run that the program had no part in: it ends the
# program at once, before it runs a line of its own, with no word of why; or
# Wine itself crashes, as the 32-bit loader sometimes does as a process ends.
# With --again-if-wine-failed, for a program that always prints (a test
# executable), such a run is run once more, after the line "tovarel: <what
# Wine did>; running it once more" on standard error, where the test command
# finds it: a run that printed nothing at all and failed within a second of its
# start, or one that ended with a segmentation fault's status, 139 (a fault of
# the program itself becomes a Windows exception, and its status that
# exception's code). Any other end is final.
# Without the option, this script becomes Wine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-common.sh"

if [ "${1:-}" != --wine-dir ] || [ $# -lt 3 ]; then
    echo "usage: $0 --wine-dir DIR [--again-if-wine-failed] program.exe [arguments]" >&2
    exit 2
fi
dir=$(realpath -m "$2") # Wine takes only an absolute prefix
shift 2
again=
if [ "${1:-}" = --again-if-wine-failed ]; then
    again=1
    shift
fi

use_wine_prefix "$dir"
if read -r display _ 2>/dev/null <"$dir/session"; then
    export DISPLAY=:$display
elif [[ " $* " == *" --gtest_list_tests "* ]]; then
    # ctest lists a test executable's cases as it starts, before the wine
    # fixture's session: a listing needs no display, and the wineserver that
    # Wine starts for it ends by itself, or at the fixture's start.
    unset DISPLAY
else
    echo "no Wine session in $dir; ctest's wine_session_start test starts it" \
        "(scripts/wine-session.sh start $dir)" >&2
    exit 2
fi

[ "$again" ] || exec "$WINE" "$@"

# The output goes through files: a helper that Wine starts on demand inherits
# the program's output, and a pipe would stay open as long as the helper runs.
out=$(mktemp)
err=$(mktemp)
child=
trap 'rm -f "$out" "$err"' EXIT
trap '[ -z "$child" ] || kill -TERM "$child" 2>/dev/null' TERM INT HUP

# Runs the program once: its exit status, and what Wine did where Wine failed the run.
run() {
    local began=$EPOCHREALTIME
    # The program ends with this script, however this script is ended.
    setpriv --pdeathsig KILL -- "$WINE" "$@" >"$out" 2>"$err" &
    child=$!
    status=0
    wait "$child" || status=$?
    while kill -0 "$child" 2>/dev/null; do # wait returned early for a signal
        wait "$child" || status=$?
    done
    child=
    local took=$(((${EPOCHREALTIME/./} - ${began/./}) / 1000))
    wine_failure=
    if ((status == 139)); then
        wine_failure="Wine crashed (segmentation fault)"
    elif ((status != 0 && took < 1000)) && ! [ -s "$out" ] && ! [ -s "$err" ]; then
        wine_failure="the program did not start under Wine"
    fi
}

run "$@"
if [ "$wine_failure" ]; then
    echo "tovarel: $wine_failure; running it once more" >&2
    run "$@"
fi
cat "$out"
cat "$err" >&2
exit "$status"
