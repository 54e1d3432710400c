#!/usr/bin/env bash
# Makes the Wine prefix that the Windows tests run in: DIR/prefix, set up for a
# display of DPI dots per inch, as 64-bit Windows (win64, the default) or 32-bit
# Windows (win32, which needs Debian's wine32). The build runs this once per
# build folder.
#
# Usage: wine-prefix.sh DIR DPI [win64|win32]
#
# The settings: no window manager needed (Wine draws the frames and moves the
# focus itself), the program's two font faces replaced by the ones Debian
# ships, Wine's Tahoma and Marlett for dialogs and frame buttons, the DPI.
set -euo pipefail
dir=$(realpath -m "$1") # Wine takes only an absolute prefix
dpi=$2
arch=${3:-win64}
source "$(dirname "$0")/wine-common.sh"

case $arch in
win64) WINE=$WINE64 ;;
win32) WINE=$WINE32 ;;
*) echo "usage: $0 DIR DPI [win64|win32]" >&2; exit 2 ;;
esac
if ! [ -x "$WINE" ]; then
    echo "no Wine loader for $arch ($WINE); scripts/setup.sh test installs it" >&2
    exit 1
fi
prefix=$dir/prefix
export WINEPREFIX=$prefix WINEARCH=$arch
unset DISPLAY
rm -rf "$prefix"
mkdir -p "$dir"
trap '"$WINESERVER" -k 2>/dev/null || true; "$WINESERVER" -w 2>/dev/null || true' EXIT

"$WINE" wineboot -i </dev/null >"$dir/wineboot.log" 2>&1

settings=$dir/settings.reg
{
    printf '\xff\xfe' # regedit reads UTF-16 files with a byte order mark
    iconv -f UTF-8 -t UTF-16LE <<REG
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Times New Roman"="Liberation Serif"
"宋体"="Noto Serif CJK SC"
"SimSun"="Noto Serif CJK SC"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:$(printf '%08x' "$dpi")

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts]
"LogPixels"=dword:$(printf '%08x' "$dpi")

[HKEY_CURRENT_CONFIG\\Software\\Fonts]
"LogPixels"=dword:$(printf '%08x' "$dpi")
REG
} >"$settings"
(cd "$dir" && "$WINE" regedit /S settings.reg </dev/null >>"$dir/wineboot.log" 2>&1)

fonts=$prefix/drive_c/windows/Fonts
mkdir -p "$fonts"
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf /usr/share/wine/fonts/marlett.ttf "$fonts/"
