#!/usr/bin/python3
"""Reads the built Tovarel.exe with pefile and checks what it carries: the
version information (every value), the icon group and its three images byte for
byte as app/icons/ holds them, the application manifest naming the exe's
processor, and that Windows 7 SP1 can load it: an x64 or x86 image asking for no
later Windows, importing only functions that Windows 7's DLLs for its processor
export, as windows7-exports/<arch>/<dll>.txt lists them.

    check_exe.py --exe build/windows/app/win32/Tovarel.exe --arch x64 --icons app/icons
                 --manifest build/windows/app/win32/Tovarel.manifest --version 1.00
"""

import argparse
import os
import struct
import sys
import unittest

import pefile

from support import checks
from support.winresource import (CHINESE_SIMPLIFIED, ICON_IMAGES, NEUTRAL, RT_GROUP_ICON, RT_ICON, RT_VERSION,
                                 VersionNode)

RT_MANIFEST = 24

WINDOWS_7 = (6, 1)


class Architecture:
    """What an exe for one processor is: its machine, its optional header's kind,
    the name its manifest gives the processor, the address-space hardening that
    the processor has, and the functions Windows 7 SP1 for it exports."""

    def __init__(self, machine, magic, manifest_name, hardening):
        self.machine = pefile.MACHINE_TYPE[machine]
        self.magic = magic
        self.manifest_name = manifest_name
        self.hardening = ("IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE", "IMAGE_DLLCHARACTERISTICS_NX_COMPAT",
                          "IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE") + hardening


ARCHITECTURES = {
    # High-entropy addresses need 64-bit pointers.
    "x64": Architecture("IMAGE_FILE_MACHINE_AMD64", pefile.OPTIONAL_HEADER_MAGIC_PE_PLUS, "amd64",
                        ("IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA",)),
    "x86": Architecture("IMAGE_FILE_MACHINE_I386", pefile.OPTIONAL_HEADER_MAGIC_PE, "x86", ()),
}

ICON_FILES = {30001: "icon-32x32-1bpp.dib", 30002: "icon-32x32-4bpp.dib", 30003: "icon-16x16-4bpp.dib"}

ARGS = None


WINDOWS_7_EXPORTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "windows7-exports")


def windows_7_exports(arch):
    """{dll: {function}} that Windows 7's DLLs for ARCH export by name, from windows7-exports/ARCH/<dll>.txt."""
    folder = os.path.join(WINDOWS_7_EXPORTS, arch)
    exports = {}
    for listing in os.listdir(folder):
        with open(os.path.join(folder, listing), encoding="utf-8") as f:
            exports[listing.removesuffix(".txt") + ".dll"] = {line.strip() for line in f
                                                             if line.strip() and not line.startswith("#")}
    return exports


def missing_from_windows_7(imported, exports):
    """The imports, as "dll function", that Windows 7 does not export; a DLL without a list exports nothing."""
    return sorted(f"{dll} {function}" for dll, function in imported if function not in exports.get(dll, ()))


def imports(pe):
    """{(dll, function)} of the import table; a function imported by number as "#number"."""
    return {(entry.dll.decode().lower(), symbol.name.decode() if symbol.name else f"#{symbol.ordinal}")
            for entry in pe.DIRECTORY_ENTRY_IMPORT for symbol in entry.imports}


def resources(pe):
    """{(type, name, language): bytes} of every resource in the exe."""
    found = {}
    for rtype in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        for name in rtype.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                body = pe.get_data(data.OffsetToData, data.Size)
                found[(rtype.id, name.id if name.id is not None else str(name.name), language.id)] = body
    return found


class Executable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(ARGS.exe)
        cls.resources = resources(cls.pe)

    def resource(self, rtype, name, language):
        key = (rtype, name, language)
        if key not in self.resources:
            self.fail(f"no resource of type {rtype}, name {name}, language {language:#06x}; "
                      f"the exe has {sorted(self.resources)}")
        return self.resources[key]

    def test_a_windows_program_for_its_processor_and_windows_7_and_later(self):
        header = self.pe.OPTIONAL_HEADER
        self.assertEqual(self.pe.FILE_HEADER.Machine, ARCHITECTURES[ARGS.arch].machine)
        self.assertEqual(header.Magic, ARCHITECTURES[ARGS.arch].magic)
        self.assertEqual(header.Subsystem, pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"])
        # The loader refuses an image whose subsystem version is above its own.
        self.assertLessEqual((header.MajorSubsystemVersion, header.MinorSubsystemVersion), WINDOWS_7)
        self.assertLessEqual((header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion), WINDOWS_7)

    def test_hardened(self):
        flags = self.pe.OPTIONAL_HEADER.DllCharacteristics
        for name in ARCHITECTURES[ARGS.arch].hardening:
            self.assertTrue(flags & pefile.DLL_CHARACTERISTICS[name], name)
        # Without its relocations the loader cannot move the image, whatever the flags say.
        self.assertTrue(getattr(self.pe, "DIRECTORY_ENTRY_BASERELOC", None), "no base relocations")
        # The stack protector's handler, from libssp linked in, reports with these words.
        with open(ARGS.exe, "rb") as exe:
            self.assertIn(b"stack smashing detected", exe.read())

    def test_imports_only_what_windows_7_exports(self):
        imported = imports(self.pe)
        self.assertEqual(missing_from_windows_7(imported, windows_7_exports(ARGS.arch)), [],
                         f"imports that Windows 7 SP1 for {ARGS.arch} does not export (windows7-exports/{ARGS.arch}/)")
        self.assertIn("user32.dll", {dll for dll, _ in imported})
        print("imports:", ", ".join(sorted({dll for dll, _ in imported})), file=sys.stderr)

    def test_exactly_the_version_icons_and_manifest(self):
        expected = {(RT_VERSION, 1, CHINESE_SIMPLIFIED), (RT_GROUP_ICON, 1, NEUTRAL), (RT_MANIFEST, 1, NEUTRAL)}
        expected |= {(RT_ICON, number, NEUTRAL) for number, _, _, _ in ICON_IMAGES}
        self.assertEqual(set(self.resources), expected)

    def test_version_information(self):
        root = VersionNode(self.resource(RT_VERSION, 1, CHINESE_SIMPLIFIED), 0)
        self.assertEqual(root.key, "VS_VERSION_INFO")
        fields = struct.unpack("<13I", root.value)
        self.assertEqual(fields, (0xFEEF04BD, 0x00010000,
                                  0x00010000, 0x00000000,  # file version 1.0.0.0
                                  0x00010000, 0x00000000,  # product version 1.0.0.0
                                  0, 0,                    # flags mask, flags
                                  4, 1, 0,                 # 32-bit Windows; application, subtype 0
                                  0, 0))                   # no file date
        self.assertEqual([c.key for c in root.children], ["StringFileInfo", "VarFileInfo"])
        tables = root.child("StringFileInfo").children
        self.assertEqual([t.key for t in tables], ["080404B0"])
        self.assertEqual({s.key: s.text() for s in tables[0].children}, {
            "FileVersion": ARGS.version,
            "ProductVersion": ARGS.version,
            "InternalName": "Tovarel",
            "OriginalFilename": "Tovarel.exe",
        })
        translation = root.child("VarFileInfo").child("Translation")
        self.assertEqual(translation.value, struct.pack("<HH", 0x0804, 1200))

    def test_icon_group_and_images_are_the_files_in_app_icons(self):
        with open(os.path.join(ARGS.icons, "icon-group.bin"), "rb") as f:
            self.assertEqual(self.resource(RT_GROUP_ICON, 1, NEUTRAL), f.read())
        for number, file_name in ICON_FILES.items():
            with self.subTest(image=number), open(os.path.join(ARGS.icons, file_name), "rb") as f:
                self.assertEqual(self.resource(RT_ICON, number, NEUTRAL), f.read())

    def test_manifest(self):
        with open(ARGS.manifest, "rb") as f:
            self.assertEqual(self.resource(RT_MANIFEST, 1, NEUTRAL), f.read())
        manifest = self.resource(RT_MANIFEST, 1, NEUTRAL).decode()
        architecture = ARCHITECTURES[ARGS.arch].manifest_name
        for needed in (f'name="Tovarel" version="1.0.0.0" processorArchitecture="{architecture}"',
                       'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"',
                       "PerMonitorV2", "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"):
            self.assertIn(needed, manifest)


class Windows7Exports(unittest.TestCase):
    """The comparison itself, on imports a newer toolchain or a newer API would add."""

    CASES = [  # arch, dll, function, whether Windows 7 SP1 has it
        ("x64", "kernel32.dll", "GetTickCount", True),
        ("x86", "kernel32.dll", "GetTickCount", True),
        ("x64", "msvcrt.dll", "_vscprintf", True),
        ("x86", "msvcrt.dll", "_vscprintf", True),
        ("x64", "comctl32.dll", "TaskDialogIndirect", True),  # version 6, which the manifest asks for
        ("x64", "kernel32.dll", "GetSystemTimePreciseAsFileTime", False),  # Windows 8
        ("x86", "kernel32.dll", "GetSystemTimePreciseAsFileTime", False),
        ("x64", "user32.dll", "GetDpiForWindow", False),  # Windows 10
        ("x86", "user32.dll", "GetDpiForWindow", False),
        ("x64", "kernel32.dll", "RtlVirtualUnwind", True),  # each processor has a list of its own
        ("x86", "kernel32.dll", "RtlVirtualUnwind", False),
        ("x86", "msvcrt.dll", "_except_handler3", True),
        ("x64", "msvcrt.dll", "_except_handler3", False),
        ("x64", "kernel32.dll", "gettickcount", False),  # names are matched exactly
        ("x64", "kernel32.dll", "#1", False),  # by ordinal, which no list names
        ("x64", "shcore.dll", "GetDpiForMonitor", False),  # a DLL that Windows 7 lacks
    ]

    def test_an_import_passes_only_if_windows_7_exports_it(self):
        exports = {arch: windows_7_exports(arch) for arch in ARCHITECTURES}
        for arch, dll, function, exported in self.CASES:
            with self.subTest(arch=arch, dll=dll, function=function):
                missing = missing_from_windows_7({("user32.dll", "CreateWindowExW"), (dll, function)}, exports[arch])
                self.assertEqual(missing, [] if exported else [f"{dll} {function}"])

    def test_every_dll_the_exe_may_import_has_a_list_for_each_processor(self):
        for arch in ARCHITECTURES:
            with self.subTest(arch=arch):
                self.assertEqual(sorted(windows_7_exports(arch)),
                                 ["advapi32.dll", "comctl32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
                                  "ole32.dll", "user32.dll"])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--arch", required=True, choices=sorted(ARCHITECTURES))
    parser.add_argument("--icons", required=True, help="app/icons, which holds the images and the group")
    parser.add_argument("--manifest", required=True, help="the manifest as the build configured it")
    parser.add_argument("--version", required=True, help="the version text the build gives the program")
    checks.main(parser)


if __name__ == "__main__":
    main()
