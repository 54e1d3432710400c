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
import sys
import tempfile
import unittest

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
NEUTRAL = 0x0000
CHINESE_SIMPLIFIED = 0x0804  # LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED: 2052

# (resource number, width and height, colours, bits per pixel)
ICON_IMAGES = [
    (30001, 32, 2, 1),
    (30002, 32, 16, 4),
    (30003, 16, 16, 4),
]

BLACK_AND_WHITE = [(0, 0, 0), (255, 255, 255)]
WINDOWS_16_COLOURS = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


def align4(offset):
    return (offset + 3) & ~3


# --- .res files -------------------------------------------------------------

def read_id(data, offset):
    """A resource type or name: 0xFFFF and a number, or a NUL-ended UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, offset)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, offset + 2)[0], offset + 4
    end = offset
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[offset:end].decode("utf-16-le"), end + 2


def read_res(data):
    """Returns {(type, name, language): data} of a 32-bit .res file."""
    resources = {}
    offset = 0
    while offset < len(data):
        data_size, header_size = struct.unpack_from("<II", data, offset)
        rtype, after = read_id(data, offset + 8)
        name, after = read_id(data, after)
        after = align4(after)
        _data_version, _memory_flags, language = struct.unpack_from("<IHH", data, after)
        body = data[offset + header_size:offset + header_size + data_size]
        if data_size:  # the file begins with an empty entry that marks the format
            key = (rtype, name, language)
            if key in resources:
                raise AssertionError(f"resource {key} appears twice")
            resources[key] = body
        offset = align4(offset + header_size + data_size)
    return resources


# --- version information ----------------------------------------------------

class VersionNode:
    """One block of a VS_VERSIONINFO tree: key, value and children."""

    def __init__(self, data, offset):
        length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
        end = offset + length
        key_end = offset + 6
        while struct.unpack_from("<H", data, key_end)[0] != 0:
            key_end += 2
        self.key = data[offset + 6:key_end].decode("utf-16-le")
        value_start = align4(key_end + 2)
        value_bytes = value_length * 2 if value_type == 1 else value_length
        self.is_text = value_type == 1
        self.value = data[value_start:value_start + value_bytes]
        self.children = []
        child = align4(value_start + value_bytes)
        while child < end:
            node = VersionNode(data, child)
            self.children.append(node)
            child = align4(child + node.length)
        self.length = length

    def text(self):
        return self.value.decode("utf-16-le").split("\0", 1)[0]

    def child(self, key):
        matches = [c for c in self.children if c.key == key]
        if len(matches) != 1:
            raise AssertionError(f"{self.key!r} has {len(matches)} blocks named {key!r}")
        return matches[0]


# --- icon images --------------------------------------------------------------

def row_bytes(width, bit_count):
    return (width * bit_count + 31) // 32 * 4


class IconImage:
    """A device-independent bitmap as an RT_ICON holds it: header, palette,
    colour bits and the AND mask, rows bottom first."""

    def __init__(self, data):
        (self.header_size, self.width, self.height, self.planes, self.bit_count,
         self.compression, self.size_image, _, _, self.colours_used,
         _) = struct.unpack_from("<IiiHHIIiiII", data, 0)
        self.data = data
        self.palette_size = self.colours_used or (1 << self.bit_count)
        self.palette_offset = self.header_size
        self.colour_offset = self.palette_offset + 4 * self.palette_size
        self.mask_offset = self.colour_offset + row_bytes(self.width, self.bit_count) * self.width
        self.expected_length = self.mask_offset + row_bytes(self.width, 1) * self.width

    def palette(self):
        entries = []
        for i in range(self.palette_size):
            blue, green, red, _ = self.data[self.palette_offset + 4 * i:self.palette_offset + 4 * i + 4]
            entries.append((red, green, blue))
        return entries

    def index(self, x, y):
        """Palette index of the pixel at column x, row y counted from the top."""
        row = self.colour_offset + row_bytes(self.width, self.bit_count) * (self.width - 1 - y)
        bit = x * self.bit_count
        byte = self.data[row + bit // 8]
        return (byte >> (8 - self.bit_count - bit % 8)) & ((1 << self.bit_count) - 1)

    def transparent(self, x, y):
        row = self.mask_offset + row_bytes(self.width, 1) * (self.width - 1 - y)
        return (self.data[row + x // 8] >> (7 - x % 8)) & 1 == 1


def read_icon_directory(data, entry_size):
    """The entries of a group icon directory (entry_size 14, last field the
    resource number) or of an .ico file (entry_size 16, last field the offset)."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    entries = []
    for i in range(count):
        offset = 6 + entry_size * i
        width, height, colours, zero, planes, bit_count, size = struct.unpack_from("<BBBBHHI", data, offset)
        last_format = "<H" if entry_size == 14 else "<I"
        (last,) = struct.unpack_from(last_format, data, offset + 12)
        entries.append(dict(width=width, height=height, colours=colours, reserved=zero,
                            planes=planes, bit_count=bit_count, size=size, last=last))
    return (reserved, kind, count), entries, 6 + entry_size * count


# --- the checks ---------------------------------------------------------------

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
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--windres", default="x86_64-w64-mingw32-windres")
    parser.add_argument("--preprocessor", default="gcc", help="a C compiler that windres runs with -E")
    parser.add_argument("--rc", required=True, help="the configured resource script")
    parser.add_argument("--ico", required=True)
    parser.add_argument("--version", required=True, help="the version text the build gives the program")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
