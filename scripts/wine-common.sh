# Sourced by the Wine scripts: where Debian's wine64 and wine32 packages put
# Wine (outside the PATH), and the environment every Wine process of the tests
# gets. A prefix is 64-bit Windows (which runs 32-bit programs too) or 32-bit
# Windows; each has its own loader.

if [ -x /usr/lib/wine/wine64 ]; then
    WINE64=/usr/lib/wine/wine64
    WINE32=/usr/lib/wine/wine
    WINESERVER=/usr/lib/wine/wineserver
else
    WINE64=$(command -v wine64 || command -v wine)
    WINE32=$(command -v wine)
    WINESERVER=$(command -v wineserver)
fi
WINE=$WINE64

# use_wine_prefix DIR: the prefix that wine-prefix.sh made in DIR becomes
# WINEPREFIX, and WINE the loader of its architecture, as Wine recorded it.
use_wine_prefix() {
    export WINEPREFIX=$1/prefix
    if grep -qsx '#arch=win32' "$WINEPREFIX/system.reg"; then
        WINE=$WINE32
    else
        WINE=$WINE64
    fi
}

# No .NET or Gecko installer prompts, no menu entries written into $HOME, no debug chatter.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
