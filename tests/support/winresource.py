"""Windows resources as the compiler writes them (.res) and as an exe carries
them: their types and languages, the version information's tree and the icon
images, for the checks of the resource script and of the exe."""

import struct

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
