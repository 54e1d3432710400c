#!/usr/bin/python3
"""Compiles Tovarel's resource script with the mingw resource compiler and checks
the compiled resources: the version information, the icon group and its three
images, the language of each, and the .ico file that ships the same images.

    check_resource.py --windres x86_64-w64-mingw32-windres --preprocessor g++
                      --rc build/app/Tovarel.rc --ico app/icons/Tovarel.ico
"""

import argparse
import os
import shutil
import struct
import subprocess
import tempfile
import unittest

from support import checks
from support.winresource import (BLACK_AND_WHITE, CHINESE_SIMPLIFIED, ICON_IMAGES, NEUTRAL, RT_GROUP_ICON, RT_ICON,
                                 RT_VERSION, WINDOWS_16_COLOURS, IconImage, VersionNode, read_icon_directory,
                                 read_res)

# The options, parsed by main().
ARGS = None

class CompiledResources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        windres = shutil.which(ARGS.windres)
        if windres is None:
            raise RuntimeError(f"{ARGS.windres} not found; scripts/setup.sh installs binutils-mingw-w64-x86-64")
        with tempfile.TemporaryDirectory() as folder:
            res = os.path.join(folder, "Tovarel.res")
            command = [windres, f"--preprocessor={ARGS.preprocessor}",
                       "--preprocessor-arg=-E", "--preprocessor-arg=-xc", "--preprocessor-arg=-DRC_INVOKED",
                       "-O", "res", "-i", ARGS.rc, "-o", res]
            result = subprocess.run(command, capture_output=True, text=True)
            if result.returncode != 0:
                raise RuntimeError(f"windres failed:\n{result.stdout}{result.stderr}")
            with open(res, "rb") as f:
                cls.resources = read_res(f.read())

    def resource(self, rtype, name, language):
        key = (rtype, name, language)
        self.assertIn(key, self.resources, f"no resource of type {rtype}, name {name}, language {language:#06x}")
        return self.resources[key]

    def test_exactly_the_version_the_icon_group_and_three_images(self):
        expected = {(RT_VERSION, 1, CHINESE_SIMPLIFIED), (RT_GROUP_ICON, 1, NEUTRAL)}
        expected |= {(RT_ICON, number, NEUTRAL) for number, _, _, _ in ICON_IMAGES}
        self.assertEqual(set(self.resources), expected)

    def test_fixed_file_info(self):
        root = VersionNode(self.resource(RT_VERSION, 1, CHINESE_SIMPLIFIED), 0)
        self.assertEqual(root.key, "VS_VERSION_INFO")
        self.assertEqual(len(root.value), 52)
        fields = struct.unpack("<13I", root.value)
        names = ["signature", "struct_version", "file_ms", "file_ls", "product_ms", "product_ls",
                 "flags_mask", "flags", "os", "type", "subtype", "date_ms", "date_ls"]
        info = dict(zip(names, fields))
        self.assertEqual(info, dict(
            signature=0xFEEF04BD, struct_version=0x00010000,
            file_ms=0x00010000, file_ls=0x00000000,          # 1.0.0.0
            product_ms=0x00010000, product_ls=0x00000000,    # 1.0.0.0
            flags_mask=0, flags=0,
            os=4,                                            # VOS__WINDOWS32
            type=1, subtype=0,                               # VFT_APP
            date_ms=0, date_ls=0))

    def test_string_and_translation_blocks(self):
        root = VersionNode(self.resource(RT_VERSION, 1, CHINESE_SIMPLIFIED), 0)
        self.assertEqual([c.key for c in root.children], ["StringFileInfo", "VarFileInfo"])

        tables = root.child("StringFileInfo").children
        self.assertEqual([t.key for t in tables], ["080404B0"])
        strings = {s.key: s.text() for s in tables[0].children}
        self.assertTrue(all(s.is_text for s in tables[0].children))
        self.assertEqual(strings, {
            "FileVersion": ARGS.version,
            "ProductVersion": ARGS.version,
            "InternalName": "Tovarel",
            "OriginalFilename": "Tovarel.exe",
        })

        translation = root.child("VarFileInfo").child("Translation")
        self.assertFalse(translation.is_text)
        self.assertEqual(struct.unpack("<HH", translation.value), (0x0804, 1200))
        self.assertEqual(len(translation.value), 4)

    def test_icon_group_names_the_three_images(self):
        group = self.resource(RT_GROUP_ICON, 1, NEUTRAL)
        header, entries, length = read_icon_directory(group, 14)
        self.assertEqual(header, (0, 1, len(ICON_IMAGES)))
        self.assertEqual(length, len(group))
        for entry, (number, size, colours, bit_count) in zip(entries, ICON_IMAGES):
            with self.subTest(image=number):
                image = self.resource(RT_ICON, number, NEUTRAL)
                self.assertEqual(entry, dict(width=size, height=size, colours=colours, reserved=0,
                                             planes=1, bit_count=bit_count, size=len(image), last=number))

    def test_icon_images(self):
        for number, size, colours, bit_count in ICON_IMAGES:
            with self.subTest(image=number):
                image = IconImage(self.resource(RT_ICON, number, NEUTRAL))
                self.assertEqual((image.header_size, image.width, image.height, image.planes,
                                  image.bit_count, image.compression),
                                 (40, size, 2 * size, 1, bit_count, 0))  # height counts the mask too
                self.assertEqual(image.palette_size, colours)
                self.assertEqual(len(image.data), image.expected_length)
                self.assertIn(image.size_image, (0, image.expected_length - image.colour_offset))
                self.assertEqual(image.palette(), BLACK_AND_WHITE if bit_count == 1 else WINDOWS_16_COLOURS)
                self.check_picture(image)

    def check_picture(self, image):
        """The picture does not fill the square, and where the mask lets the
        background through the colour bits are black, so nothing is drawn there."""
        pixels = [(x, y) for y in range(image.width) for x in range(image.width)]
        transparent = [p for p in pixels if image.transparent(*p)]
        drawn = [p for p in pixels if not image.transparent(*p)]
        self.assertTrue(transparent and drawn, "the mask must show part of the picture and hide the rest")
        self.assertTrue(image.transparent(0, 0) and image.transparent(image.width - 1, image.width - 1))
        self.assertEqual({image.index(*p) for p in transparent}, {0})
        colours = {image.palette()[image.index(*p)] for p in drawn}
        expected = {(0, 0, 0), (255, 255, 255)}  # the frame and the blank window
        if image.bit_count == 4:
            expected |= {(0x00, 0x00, 0x80), (0x80, 0x80, 0x80)}  # the title bar and the shadow
        self.assertEqual(colours, expected)

    def test_ico_file_holds_the_same_images(self):
        with open(ARGS.ico, "rb") as f:
            ico = f.read()
        header, entries, length = read_icon_directory(ico, 16)
        self.assertEqual(header, (0, 1, len(ICON_IMAGES)))
        group_entries = read_icon_directory(self.resource(RT_GROUP_ICON, 1, NEUTRAL), 14)[1]
        offset = length
        for entry, group_entry, (number, _, _, _) in zip(entries, group_entries, ICON_IMAGES):
            with self.subTest(image=number):
                self.assertEqual({k: v for k, v in entry.items() if k != "last"},
                                 {k: v for k, v in group_entry.items() if k != "last"})
                self.assertEqual(entry["last"], offset)
                self.assertEqual(ico[offset:offset + entry["size"]], self.resource(RT_ICON, number, NEUTRAL))
                offset += entry["size"]
        self.assertEqual(offset, len(ico))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--windres", default="x86_64-w64-mingw32-windres")
    parser.add_argument("--preprocessor", default="gcc", help="a C compiler that windres runs with -E")
    parser.add_argument("--rc", required=True, help="the configured resource script")
    parser.add_argument("--ico", required=True)
    parser.add_argument("--version", required=True, help="the version text the build gives the program")
    checks.main(parser)


if __name__ == "__main__":
    main()
