#!/usr/bin/python3
"""Installs a Tovarel build into a temporary folder (DESTDIR, prefix /usr) and
checks the tree that a desktop reads: the program, the desktop entry, the
metainfo and the icons, each named by the application id, and nothing else.

    check_install.py --cmake cmake --build-dir build/default
"""

import argparse
import os
import stat
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import layout

ARGS = None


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

    def test_icon_sizes(self):
        for size, relative in layout.PNG_ICONS.items():
            with self.subTest(size=size):
                self.assertEqual(layout.png_size(self.read(relative)), (size, size))
        self.assertIn(b"<svg", self.read(layout.SVG_ICON))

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
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--build-dir", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
