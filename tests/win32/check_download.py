#!/usr/bin/python3
"""Builds the Windows download with cpack and reads it as a Windows user gets it:
the zip, named for its processor, holds Tovarel.exe, README.txt, LICENSE.txt
and THIRD-PARTY-NOTICES.txt and nothing else; the texts end their lines with
CR LF, so that every Notepad shows them as lines; the README names the version,
which download is for which Windows and which one it is, and every message the
window can show; the notices are those of the libraries linked into the exe,
the mingw-w64 runtime of its processor among them.

    check_download.py --cpack cpack --build-dir build/windows --arch x64 --version 1.00
"""

import argparse
import glob
import os
import subprocess
import tempfile
import unittest
import zipfile

from support import checks

ARGS = None

MESSAGES = ["请输入完整数据!", "方程组有无穷多组解!", "方程组无解!", "数据超出范围!"]
# Each processor's download: its name's suffix, and the Debian package of the
# mingw-w64 runtime linked into its exe.
DOWNLOADS = {"x64": ("win64", "mingw-w64-x86-64-dev"), "x86": ("win32", "mingw-w64-i686-dev")}
# What the README says of each, its lines joined.
WINDOWS = {"win64": "for 64-bit Windows 7 SP1, 8, 8.1, 10 and 11",
           "win32": "for 32-bit Windows 7 SP1, 8, 8.1 and 10, on a processor with SSE2; it runs on 64-bit "
                    "Windows too, and on Windows 10 and 11 on ARM, which run x86 programs"}


class Download(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        result = subprocess.run([ARGS.cpack, "--config", os.path.join(ARGS.build_dir, "CPackConfig.cmake"),
                                 "-B", cls.folder.name], capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"cpack failed:\n{result.stdout}{result.stderr}")
        zips = glob.glob(os.path.join(cls.folder.name, "*.zip"))
        if len(zips) != 1:
            raise RuntimeError(f"cpack made {zips}")
        cls.zip_name = os.path.basename(zips[0])
        with zipfile.ZipFile(zips[0]) as archive:
            cls.files = {name: archive.read(name) for name in archive.namelist()}

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_named_for_the_version_and_processor(self):
        suffix, _ = DOWNLOADS[ARGS.arch]
        self.assertEqual(self.zip_name, f"Tovarel-{ARGS.version}-{suffix}.zip")

    def test_the_program_and_its_texts(self):
        self.assertEqual(sorted(self.files), ["LICENSE.txt", "README.txt", "THIRD-PARTY-NOTICES.txt", "Tovarel.exe"])

    def test_texts_end_lines_with_cr_lf(self):
        for name in ("README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"):
            text = self.files[name]
            self.assertGreater(text.count(b"\r\n"), 10, name)
            self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), f"{name}: a line ends without CR")
            self.assertEqual(text.count(b"\r"), text.count(b"\r\n"), f"{name}: a CR stands alone")

    def test_texts_outside_ascii_begin_with_a_byte_order_mark(self):
        # Without it, Windows 7's Notepad reads UTF-8 in the ANSI code page.
        for name in ("README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"):
            text = self.files[name]
            marked = text.startswith(b"\xef\xbb\xbf")
            self.assertEqual(marked, not text.removeprefix(b"\xef\xbb\xbf").isascii(), name)
            text.decode("utf-8")
        self.assertTrue(self.files["README.txt"].startswith(b"\xef\xbb\xbf"), "the README holds the messages")

    def test_readme_names_version_windows_and_messages(self):
        readme = self.files["README.txt"].decode("utf-8-sig")
        self.assertTrue(readme.startswith(f"Tovarel {ARGS.version}\r\n"))
        joined = " ".join(readme.split())
        for suffix, windows in WINDOWS.items():
            self.assertIn(f"{suffix} {windows}", joined)
        suffix, _ = DOWNLOADS[ARGS.arch]
        self.assertIn(f"this is the {suffix} one:", joined)
        for message in MESSAGES:
            self.assertIn(message, readme)
        self.assertIn("LICENSE.txt", readme)

    def test_notices_of_the_libraries_linked_in(self):
        notices = self.files["THIRD-PARTY-NOTICES.txt"].decode("utf-8-sig")
        for needed in ("libstdc++", "libgcc", "libssp", "GCC Runtime Library Exception", "mingw-w64",
                       "winpthreads", "ZPL-2.1"):
            self.assertIn(needed, notices)
        for arch, (_, runtime) in DOWNLOADS.items():
            named = f"(/usr/share/doc/{runtime}/copyright)" in notices
            self.assertEqual(named, arch == ARGS.arch, runtime)

    def test_licence_is_the_projects(self):
        self.assertTrue(self.files["LICENSE.txt"].startswith(b"MIT License\r\n"))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--arch", required=True, choices=sorted(DOWNLOADS), help="the processor the build is for")
    parser.add_argument("--version", required=True, help="the version text the build gives the program")
    checks.main(parser)


if __name__ == "__main__":
    main()
