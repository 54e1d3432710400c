#!/usr/bin/env bash
# Builds the solver's libFuzzer target (clang) and runs it from the committed
# seed corpus. Usage: scripts/fuzz.sh [SECONDS]   (default: one hour)
# New inputs the fuzzer finds go to build/fuzz/corpus, never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus build/fuzz/artifacts
build/fuzz/fuzz/solver_fuzz -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus fuzz/corpus
