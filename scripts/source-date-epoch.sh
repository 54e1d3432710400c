#!/usr/bin/env bash
# Prints the time every download stores: SOURCE_DATE_EPOCH where it is set,
# else the time of the last commit of the sources in the given folder.
# Usage: source-date-epoch.sh [source folder]    (default: this script's project)
set -euo pipefail
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
    exit 0
fi
source=${1:-$(dirname "$0")/..}
git -C "$source" log -1 --format=%ct 2>/dev/null || {
    echo "$source is no git clone: set SOURCE_DATE_EPOCH to the sources' time" >&2
    exit 1
}
