#!/usr/bin/env bash
# Installs what is missing, builds Tovarel and starts it.
# Without a display it starts the program on a virtual one (Xvfb), saves a
# screenshot of the window into the build folder, prints its path and ends.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake --preset default >/dev/null
cmake --build --preset default --target Tovarel

program=build/default/app/Tovarel
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$program"
fi
exec bash scripts/screenshot.sh "$program" "$PWD/build/default/Tovarel.png"
