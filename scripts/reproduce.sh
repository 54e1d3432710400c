#!/usr/bin/env bash
# Builds the downloads twice from the last commit, the way two people far apart
# would, and checks that they are the same byte for byte; diffoscope names what
# differs when they are not.
#
# The two builds differ in the sources (a clone, and a source archive made by
# git archive, which has no .git), the folder (its name and depth), the time
# (the archive's files dated a year back, and the builds run one after the
# other), the umask (022, 002), the locale (C.UTF-8, zh_CN.UTF-8) and the time
# zone (UTC, Asia/Shanghai). SOURCE_DATE_EPOCH is unset in both: the clone
# takes the commit's time from git, the archive from itself.
#
# Usage: reproduce.sh [work folder]    (default: a temporary one, removed after)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-}
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
commit=$(git -C "$source" rev-parse HEAD)

# build NAME FOLDER UMASK LOCALE TIME-ZONE
build() {
    local name=$1 folder=$2 mask=$3 locale=$4 zone=$5
    rm -rf "$folder"
    if [ "$name" = first ]; then
        git clone --quiet --no-hardlinks "$source" "$folder"
        git -C "$folder" checkout --quiet "$commit"
    else
        mkdir -p "$folder"
        git -C "$source" archive "$commit" | tar -x -C "$folder"
        find "$folder" -exec touch -h -d '1 year ago' {} +
    fi
    echo "== $name build in $folder (umask $mask, $locale, $zone)"
    (
        umask "$mask"
        export LANG=$locale LC_ALL=$locale TZ=$zone
        unset SOURCE_DATE_EPOCH
        bash "$folder/scripts/downloads.sh" "$work/$name-downloads" >"$work/$name.log" 2>&1
    ) || { tail -n 30 "$work/$name.log"; echo "The $name build failed; its log: $work/$name.log"; exit 1; }
}

build first "$work/a/tovarel" 022 C.UTF-8 UTC
build second "$work/another/folder/tovarel-$commit" 002 zh_CN.UTF-8 Asia/Shanghai

cd "$work"
cat first-downloads/SHA256SUMS
if cmp -s first-downloads/SHA256SUMS second-downloads/SHA256SUMS; then
    echo "The two builds are identical."
    exit 0
fi
echo "The two builds differ:"
diff first-downloads/SHA256SUMS second-downloads/SHA256SUMS || true
while read -r _ file; do
    if ! cmp -s "first-downloads/$file" "second-downloads/$file"; then
        diffoscope --no-progress --max-report-size 200000 "first-downloads/$file" "second-downloads/$file" | head -n 200 || true
    fi
done <first-downloads/SHA256SUMS
exit 1
