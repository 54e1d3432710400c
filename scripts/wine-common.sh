# Sourced by the Wine scripts: where Debian's wine64 package puts Wine (outside
# the PATH), and the environment every Wine process of the tests gets.

if [ -x /usr/lib/wine/wine64 ]; then
    WINE=/usr/lib/wine/wine64
    WINESERVER=/usr/lib/wine/wineserver
else
    WINE=$(command -v wine64 || command -v wine)
    WINESERVER=$(command -v wineserver)
fi

# No .NET or Gecko installer prompts, no menu entries written into $HOME, no debug chatter.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
