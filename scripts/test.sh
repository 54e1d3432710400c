#!/usr/bin/env bash
# Installs what is missing, builds, and runs the test suites: the release
# build (ci), the same suite under the sanitizers (asan), the Windows builds
# under Wine (windows for 64-bit Windows, windows-x86 for 32-bit), the browser
# build (web), a bounded fuzzing run (fuzz), the downloads built twice and
# compared (reproduce), and the README's commands and the Debian package in bare
# Debian 12 and 13 trees (newcomer).
#
# Usage: test.sh [suite...]    all of them when none is named
#
# Ends with one line: "Tests: N passed, N failed, N skipped".
set -euo pipefail
cd "$(dirname "$0")/.."

all_suites=(ci asan windows windows-x86 web fuzz reproduce newcomer)
suites=("$@")
((${#suites[@]})) || suites=("${all_suites[@]}")
for suite in "${suites[@]}"; do
    if ! [[ " ${all_suites[*]} " == *" $suite "* ]]; then
        echo "usage: $0 [suite...], the suites being: ${all_suites[*]}" >&2
        exit 2
    fi
done
wanted() { [[ " ${suites[*]} " == *" $1 "* ]]; }

bash scripts/setup.sh test

passed=0
failed=0
skipped=0
logs=()
trap 'rm -f "${logs[@]}"' EXIT

# The Windows runner runs a test executable once more when Wine failed the run
# (ended the program before it started, or crashed), and says so in the test's
# output, "tovarel: <what Wine did>; running it once more" (scripts/wine-run.sh).
# Names each such test and what Wine did, from the run's JUnit report, which
# keeps every test's output; the test passed only if its second run passed.
report_restarts() {
    local preset=$1 log=$2 junit=$3 names
    local marker='^tovarel: (.*); running it once more$'
    names=$(/usr/bin/python3 - "$junit" "$marker" <<'PY'
import re
import sys
import xml.etree.ElementTree as ElementTree
try:
    cases = ElementTree.parse(sys.argv[1]).getroot().iter("testcase")
except (OSError, ElementTree.ParseError):
    cases = []
for case in cases:
    for part in case.iter("system-out"):
        for what in re.findall(sys.argv[2], part.text or "", re.MULTILINE):
            print(f"  {case.get('name')}: {what}")
PY
)
    # Before the first test starts, ctest lists the test executables' cases.
    local listing
    listing=$(sed '/ Start  *[0-9]*: /q' "$log" | sed -En "s/$marker/\1/p")
    while read -r what; do
        [ -z "$what" ] || names+="${names:+$'\n'}  (the listing of a test executable's cases): $what"
    done <<<"$listing"
    [ -z "$names" ] || printf 'Run once more in the %s suite, as Wine failed the run:\n%s\n' "$preset" "$names"
}

# Builds one preset and runs its tests; adds ctest's counts to the totals. A
# build that fails, or a run without ctest's summary, counts as one failure.
run_suite() {
    local preset=$1 log junit total failures skips
    log=$(mktemp)
    junit=$(mktemp)
    logs+=("$log" "$junit")
    if ! { cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset"; }; then
        echo "The $preset build failed."
        failed=$((failed + 1))
        return
    fi
    ctest --preset "$preset" --output-junit "$junit" 2>&1 | tee "$log" || true
    read -r failures total < <(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$log")
    if [ -z "${total:-}" ]; then
        echo "ctest printed no summary for the $preset suite."
        failed=$((failed + 1))
        return
    fi
    skips=$(grep -c '(Skipped)$' "$log" || true)
    report_restarts "$preset" "$log" "$junit"
    passed=$((passed + total - failures - skips))
    failed=$((failed + failures))
    skipped=$((skipped + skips))
}

# Runs a unittest program; adds its counts, read from unittest's closing lines
# ("Ran N tests", "FAILED (failures=F, errors=E, skipped=S)"), to the totals. A
# run without them counts as one failure, and so does one that failed unseen.
run_unittest() {
    local name=$1 log status total bad skips
    shift
    log=$(mktemp)
    logs+=("$log")
    status=0
    "$@" 2>&1 | tee "$log" || status=$?
    total=$(sed -n 's/^Ran \([0-9]*\) tests\{0,1\} in .*/\1/p' "$log" | tail -n 1)
    if [ -z "$total" ]; then
        echo "The $name suite ended before unittest's summary."
        failed=$((failed + 1))
        return
    fi
    count() {
        local n
        n=$(sed -n 's/^\(OK\|FAILED\) (\(.*\))$/\2/p' "$log" | tail -n 1 | grep -o "$1=[0-9]*" | cut -d= -f2) || true
        echo "${n:-0}"
    }
    skips=$(count skipped)
    bad=$(($(count failures) + $(count errors)))
    # A test that failed and then failed to clean up counts once.
    ((bad <= total - skips)) || bad=$((total - skips))
    ((bad > 0 || status == 0)) || bad=1
    passed=$((passed + total - bad - skips))
    failed=$((failed + bad))
    skipped=$((skipped + skips))
}

if wanted ci; then
    echo "== Release build (warnings are errors)"
    run_suite ci
fi

if wanted asan; then
    echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
    run_suite asan
fi

if wanted windows; then
    echo "== Windows build for 64-bit Windows (mingw-w64 x86-64), its tests under Wine"
    run_suite windows
fi

if wanted windows-x86; then
    echo "== Windows build for 32-bit Windows (mingw-w64 i686), its tests under 32-bit Wine"
    run_suite windows-x86
fi

if wanted web; then
    echo "== Browser build (Emscripten), its tests under node and headless Chromium"
    run_suite web
fi

mkdir -p build
if wanted fuzz; then
    echo "== Fuzzing the solver for a bounded time"
    # The fuzzing run counts as one more test: it ends non-zero on any finding.
    if bash scripts/fuzz.sh 60 > build/fuzz.log 2>&1; then
        tail -n 8 build/fuzz.log
        passed=$((passed + 1))
    else
        cat build/fuzz.log
        echo "The fuzzer found a fault; the input that shows it is in build/fuzz/artifacts/"
        failed=$((failed + 1))
    fi
fi

if wanted reproduce; then
    echo "== Reproducible downloads: built twice, in two folders, umasks, locales and time zones"
    # One more test: the .deb, the zips, the installer and the one-file page must
    # come out the same.
    if bash scripts/reproduce.sh > build/reproduce.log 2>&1; then
        tail -n 4 build/reproduce.log
        passed=$((passed + 1))
    else
        cat build/reproduce.log
        failed=$((failed + 1))
    fi
fi

if wanted newcomer; then
    echo "== The README's commands and the Debian package in bare Debian 12 and 13 trees"
    run_unittest newcomer env PYTHONPATH=tests /usr/bin/python3 tests/newcomer/newcomer_test.py
fi

echo "Tests: $passed passed, $failed failed, $skipped skipped"
((failed == 0))
