#!/usr/bin/env bash
# Installs what Tovarel needs on Debian 12 or 13, and nothing that is already there.
# Usage: setup.sh run    what building and running the Linux program needs
#        setup.sh test   that, and all the tests need: sanitizers, the Windows
#                        cross compilers and Wine, a window manager, packaging checks,
#                        Emscripten and Chromium for the browser build
#        setup.sh list run|test   prints the packages' names, one a line, and installs nothing
# Every name is one that both releases have; where they had none in common, the
# name would be picked by the release's VERSION_CODENAME in /etc/os-release.
# Safe to run again; quiet when nothing is missing.
set -euo pipefail

what=${1:-test}

run_packages=(
    # build
    g++ cmake ninja-build pkg-config file
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxkbcommon-dev
    # what the window shows: Qt's Chinese texts and the two font families
    qt6-translations-l10n fonts-liberation2 fonts-noto-cjk
    # Wayland desktops without an X server
    qt6-wayland
    # a virtual display for the run command's screenshot where there is none
    xvfb xauth x11-utils xdotool imagemagick
)

test_packages=(
    # tests, benchmarks, fuzzing and sanitizers
    # (libclang-rt-dev: the runtimes of the release's own clang, 14 on Debian 12, 19 on 13)
    libgtest-dev googletest libbenchmark-dev clang libclang-rt-dev locales
    # input, a window manager and the accessibility bus for end-to-end runs
    openbox dbus dbus-x11 at-spi2-core python3 python3-pyatspi
    # a screen reader speaking into a file, a Wayland compositor, the GTK platform theme
    orca speech-dispatcher weston qt6-gtk-platformtheme
    # identity and delivery: resource compiler, desktop file, icon and package checks
    binutils-mingw-w64-x86-64 desktop-file-utils appstream dpkg-dev fakeroot lintian devscripts
    libgdk-pixbuf2.0-bin librsvg2-common python3-gi gir1.2-gdkpixbuf-2.0
    # the Windows program: cross compilers for 64-bit and 32-bit Windows, Wine to
    # run it (wine32, from Debian's i386 architecture, for 32-bit Windows), and a
    # reader for its resources
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools
    wine64 wine32:i386 fonts-wine python3-pefile
    # the downloads: the Windows installer (wixl, its tables read back with msiinfo and
    # Libmsi), diffoscope to name what differs between two builds, and git, which
    # clones and archives the commit that the two builds start from
    wixl msitools gir1.2-libmsi-1.0 diffoscope-minimal git
    # redrawing the icon from its SVG source (tools/icongen, built with TOVAREL_BUILD_TOOLS)
    qt6-svg-dev
    # the browser build: Emscripten (with node), fast_float for its conversions,
    # and Chromium to run the page headless
    emscripten libfast-float-dev chromium
    # the newcomer suite: bare Debian trees (debootstrap, with the archive's keys) to run
    # the README's commands and install the package in, and OCR to read the answer
    # off their screenshots
    debootstrap debian-archive-keyring tesseract-ocr
)

packages_for() {
    case $1 in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 run|test, or $0 list run|test" >&2; exit 2 ;;
    esac
}

if [ "$what" = list ]; then
    packages_for "${2:-}"
    printf '%s\n' "${packages[@]}"
    exit 0
fi
packages_for "$what"

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # wine32 is a package of the i386 architecture, which apt knows only once dpkg does.
    if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
    fi
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

[ "$what" = test ] || exit 0

# Locales for the tests: one with a decimal comma, for the test that conversions
# ignore the locale; a Chinese and an English one for the Windows program's
# message boxes under Wine, which takes its locale from them.
missing_locales=()
for name in de_DE zh_CN en_US; do
    locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8\$" || missing_locales+=("$name")
done
if ((${#missing_locales[@]})) && [ -w /etc/locale.gen ]; then
    for name in "${missing_locales[@]}"; do
        sed -i "s/^# *\($name.UTF-8 UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen || echo "$name.UTF-8 UTF-8" >> /etc/locale.gen
    done
    locale-gen >/dev/null || echo "warning: could not generate ${missing_locales[*]}; tests that need them fail or skip"
fi
