"""What the install of Tovarel puts on a system, relative to its prefix."""

APPLICATION_ID = "org.tovarel.Tovarel"
PROGRAM = "bin/Tovarel"
DESKTOP_ENTRY = f"share/applications/{APPLICATION_ID}.desktop"
METAINFO = f"share/metainfo/{APPLICATION_ID}.metainfo.xml"
ICON_SIZES = [16, 32, 48, 64, 128, 256]
PNG_ICONS = {size: f"share/icons/hicolor/{size}x{size}/apps/{APPLICATION_ID}.png" for size in ICON_SIZES}
SVG_ICON = f"share/icons/hicolor/scalable/apps/{APPLICATION_ID}.svg"
COPYRIGHT = "share/doc/tovarel/copyright"
CHANGELOG = "share/doc/tovarel/changelog.gz"
MANUAL_PAGE = "share/man/man1/Tovarel.1.gz"

FILES = {PROGRAM, DESKTOP_ENTRY, METAINFO, SVG_ICON, COPYRIGHT, CHANGELOG, MANUAL_PAGE, *PNG_ICONS.values()}


def read_desktop_entry(text):
    """The keys of the [Desktop Entry] group, in order, as (key, value) pairs."""
    pairs = []
    group = None
    for line in text.splitlines():
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            group = line
            continue
        if group == "[Desktop Entry]":
            key, _, value = line.partition("=")
            pairs.append((key, value))
    return pairs
