#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: the release
# build, the same suite under the sanitizers, and a bounded fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

passed=0
run_suite() {
    local preset=$1 log
    log=$(mktemp)
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" | tee "$log"
    passed=$((passed + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")))
    rm -f "$log"
}

echo "== Release build (warnings are errors)"
run_suite ci

echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
run_suite asan

echo "== Fuzzing the solver for a bounded time"
mkdir -p build
if ! bash scripts/fuzz.sh 60 > build/fuzz.log 2>&1; then
    cat build/fuzz.log
    echo "The fuzzer found a fault; the input that shows it is in build/fuzz/artifacts/"
    exit 1
fi
tail -n 8 build/fuzz.log

# The fuzzing run counts as one more test: it ends non-zero on any finding.
echo "Tests: $((passed + 1)) passed, 0 failed"
