#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

echo "== Release build (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci

echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

echo "== Fuzzing the solver for a bounded time"
bash scripts/fuzz.sh 60
