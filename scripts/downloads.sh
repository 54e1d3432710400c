#!/usr/bin/env bash
# Builds the downloads from this folder's sources: the Debian package, the
# Windows zip and the Windows installer for x64 (win64) and for x86 (win32),
# the site in a zip for any static web server and the page that is one file,
# with SHA256SUMS beside them.
# Usage: downloads.sh [output folder]     (default: build/downloads)
#
# The same commit gives the same bytes whatever the folder, the time, the umask,
# the locale or the time zone: every time stored in them is SOURCE_DATE_EPOCH,
# by default the time of the last commit; the packages' modes are those of
# umask 022, as dpkg-buildpackage sets it; the zips' times, which the format
# keeps in local time, are written in UTC.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
output=$(realpath -m "${1:-build/downloads}")
umask 022
export TZ=UTC0

# The released downloads are built on Debian 12: its Debian package then
# installs on 12 and 13 alike, where one built on 13 asks for 13's libraries.
release=$(. /etc/os-release && echo "${ID:-}-${VERSION_ID:-}")
if [ "$release" != debian-12 ]; then
    echo "downloads.sh: building on $release, not on Debian 12, where the released downloads are" \
        "built; this Debian package installs only where this release's libraries are" >&2
fi

SOURCE_DATE_EPOCH=$(bash "$source/scripts/source-date-epoch.sh" "$source")
export SOURCE_DATE_EPOCH

# Each from an empty build folder: an earlier build there keeps the time of an
# earlier commit in what the time alone does not rebuild (the Qt resources, the
# Windows downloads), and would not give a fresh clone's bytes.
windows_presets=(windows-release windows-x86-release)
for preset in release "${windows_presets[@]}" web-release; do
    rm -rf "build/$preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

web=build/web-release
version=$(sed -n 's/^TOVAREL_VERSION_TEXT:INTERNAL=//p' "$web/CMakeCache.txt")
if [ -z "$version" ]; then
    echo "downloads.sh: no TOVAREL_VERSION_TEXT in $web/CMakeCache.txt" >&2
    exit 1
fi
for file in "$web/site/index.html" "$web/Tovarel.html"; do
    if [ ! -f "$file" ]; then
        echo "downloads.sh: the web-release build wrote no $file (the site's page, and the page that is one file)" >&2
        exit 1
    fi
done

rm -rf "$output"
mkdir -p "$output"
cpack --preset release -B "$output/deb" >/dev/null
for preset in "${windows_presets[@]}"; do
    cpack --preset "$preset" -B "$output/zip" >/dev/null
    cp "build/$preset"/app/win32/downloads/*.msi "$output"
done
mv "$output"/deb/*.deb "$output"/zip/*.zip "$output"
rm -rf "$output/deb" "$output/zip"
python3 tools/folder-zip.py "$web/site" "$output/Tovarel-$version-web.zip" \
    --top "Tovarel-$version-web" --time "$SOURCE_DATE_EPOCH"
cp "$web/Tovarel.html" "$output/Tovarel-$version.html"

cd "$output"
sha256sum -- *.deb *.zip *.msi *.html > SHA256SUMS
cat SHA256SUMS
