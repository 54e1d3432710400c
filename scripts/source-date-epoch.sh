#!/usr/bin/env bash
# Prints the time every download stores: SOURCE_DATE_EPOCH where it is set,
# else the time of the last commit of the sources in the given folder: read
# from git in a clone, and in a source archive (git archive) from the line
# below, which git writes the commit's time into as it makes the archive
# (export-subst in .gitattributes).
# Usage: source-date-epoch.sh [source folder]    (default: this script's project)
set -euo pipefail
archived_commit_time='$Format:%ct$'
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
    exit 0
fi
source=${1:-$(dirname "$0")/..}
if [ -e "$source/.git" ]; then
    git -C "$source" log -1 --format=%ct
elif [[ $archived_commit_time =~ ^[0-9]+$ ]]; then
    echo "$archived_commit_time"
else
    echo "$source is neither a git clone nor a source archive made by git archive:" \
        "set SOURCE_DATE_EPOCH to the sources' time" >&2
    exit 1
fi
