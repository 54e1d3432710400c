#!/usr/bin/env bash
# Installs what is missing, builds Tovarel and starts it.
# Without a display it starts the program on a virtual one (Xvfb), saves a
# screenshot of the window into the build folder, prints its path and ends.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
# The program alone: the tests and what they need are the test command's.
mkdir -p build
if ! cmake --preset run >build/run-configure.log 2>&1; then
    cat build/run-configure.log >&2
    echo "Configuring Tovarel failed (the log above is in build/run-configure.log)." >&2
    exit 1
fi
cmake --build --preset run --target Tovarel

program=build/run/app/Tovarel
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$program"
fi
exec bash scripts/screenshot.sh "$program" "$PWD/build/run/Tovarel.png"
