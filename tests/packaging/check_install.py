#!/usr/bin/python3
"""Installs a Tovarel build into a temporary folder (DESTDIR, prefix /usr) and
checks the tree that a desktop reads: the program, the desktop entry, the
metainfo and the icons, each named by the application id, with the changelog
and the manual page, and nothing else; the program as Debian links programs,
and the icons as GTK loads them.

    check_install.py --cmake cmake --build-dir build/default
"""

import argparse
import os
import re
import stat
import subprocess
import tempfile
import unittest
import warnings
import xml.etree.ElementTree as ElementTree

import layout
from support import checks

ARGS = None


def run(command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


class InstalledTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        environment = dict(os.environ, DESTDIR=cls.folder.name)
        result = subprocess.run([ARGS.cmake, "--install", ARGS.build_dir, "--prefix", "/usr"],
                                env=environment, capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"cmake --install failed:\n{result.stdout}{result.stderr}")
        cls.prefix = os.path.join(cls.folder.name, "usr")

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def read(self, relative, mode="rb"):
        with open(self.path(relative), mode) as f:
            return f.read()

    def test_exactly_the_expected_files(self):
        installed = set()
        for folder, _, files in os.walk(self.folder.name):
            for name in files:
                installed.add(os.path.relpath(os.path.join(folder, name), self.prefix))
        self.assertEqual(installed, layout.FILES)

    def test_program_is_an_executable(self):
        mode = os.stat(self.path(layout.PROGRAM)).st_mode
        self.assertTrue(mode & stat.S_IXUSR and mode & stat.S_IXOTH)
        self.assertEqual(self.read(layout.PROGRAM)[:4], b"\x7fELF")

    def test_program_is_linked_as_debian_asks(self):
        program = self.path(layout.PROGRAM)
        dynamic = run(["readelf", "--wide", "--dynamic", program]).splitlines()
        with self.subTest("no library search path: Qt is in the system's folders"):
            self.assertEqual([line for line in dynamic if re.search(r"\((RPATH|RUNPATH)\)", line)], [])
        with self.subTest("relocations resolved at start (-z now)"):
            flags = [line for line in dynamic if "(FLAGS" in line]
            self.assertTrue(any(re.search(r"\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b", line) for line in flags), flags)
        with self.subTest("no .comment section"):
            sections = run(["readelf", "--wide", "--section-headers", program])
            self.assertNotIn(".comment", re.findall(r"^\s*\[\s*\d+\]\s+(\S+)", sections, re.MULTILINE))

    def test_icons_load_through_gdk_pixbuf(self):
        # GTK desktops read the icons with gdk-pixbuf; the scalable one is drawn
        # for the sizes that have no PNG, 96 pixels for example.
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", ImportWarning)  # gi's importer has no exec_module()
            import gi
            gi.require_version("GdkPixbuf", "2.0")
            from gi.repository import GdkPixbuf

        for size, relative in layout.PNG_ICONS.items():
            with self.subTest(size=size):
                pixbuf = GdkPixbuf.Pixbuf.new_from_file(self.path(relative))
                self.assertEqual((pixbuf.get_width(), pixbuf.get_height()), (size, size))
        with self.subTest(icon="scalable"):
            pixbuf = GdkPixbuf.Pixbuf.new_from_file_at_size(self.path(layout.SVG_ICON), 96, 96)
            self.assertEqual((pixbuf.get_width(), pixbuf.get_height()), (96, 96))

    def test_desktop_entry_names_the_installed_program_and_icon(self):
        entry = dict(layout.read_desktop_entry(self.read(layout.DESKTOP_ENTRY, "r")))
        self.assertEqual("bin/" + entry["Exec"], layout.PROGRAM)
        self.assertEqual(entry["Icon"], layout.APPLICATION_ID)

    def test_metainfo_names_the_desktop_entry_and_program(self):
        root = ElementTree.fromstring(self.read(layout.METAINFO))
        self.assertEqual(root.get("type"), "desktop-application")
        self.assertEqual(root.findtext("id"), layout.APPLICATION_ID)
        self.assertEqual(root.find("launchable").get("type"), "desktop-id")
        self.assertEqual(root.findtext("launchable"), os.path.basename(layout.DESKTOP_ENTRY))
        self.assertEqual([b.text for b in root.findall("provides/binary")], [os.path.basename(layout.PROGRAM)])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--build-dir", required=True)
    checks.main(parser)


if __name__ == "__main__":
    main()
