#!/usr/bin/python3
"""Builds Tovarel's Debian package with CPack from a finished build and checks
it with dpkg-deb: its control fields, with the computed library dependencies,
the fonts and Qt's translations, its file list and its changelog; then with
lintian, whose report it prints.

    check_package.py --cpack cpack --build-dir build/default --metainfo build/default/packaging/org.tovarel.Tovarel.metainfo.xml
"""

import argparse
import email.utils
import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import layout
from support import checks

ARGS = None

# Libraries the program links to; dpkg-shlibdeps finds their packages, named
# as the release that builds the package names them: Debian 13 renamed Qt's
# core library's package for its 64-bit time_t.
LINKED_PACKAGES = [{"libc6"}, {"libstdc++6"}, {"libqt6core6", "libqt6core6t64"}, {"libqt6gui6"}, {"libqt6widgets6"}]
# What the window needs but does not link to: the two font families of its
# texts, and Qt's own texts in Chinese.
DEPENDS = ["fonts-liberation2", "fonts-noto-cjk"]
RECOMMENDS = ["qt6-translations-l10n", "qt6-wayland"]


def package_names(field):
    """The package names of a Depends-like field, without their versions."""
    return [re.match(r"\s*([a-z0-9.+-]+)", item).group(1) for item in field.split(",") if item.strip()]


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


class DebianPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        run([ARGS.cpack, "--config", os.path.join(ARGS.build_dir, "CPackConfig.cmake"),
             "-G", "DEB", "-B", cls.folder.name])
        packages = glob.glob(os.path.join(cls.folder.name, "*.deb"))
        if len(packages) != 1:
            raise RuntimeError(f"cpack made {len(packages)} packages: {packages}")
        cls.package = packages[0]
        cls.fields = {}
        for name in ["Package", "Version", "Architecture", "Section", "Maintainer", "Depends", "Recommends",
                     "Description", "Installed-Size"]:
            cls.fields[name] = run(["dpkg-deb", "--field", cls.package, name]).strip()
        cls.listing = run(["dpkg-deb", "--contents", cls.package]).splitlines()
        cls.root = os.path.join(cls.folder.name, "root")
        run(["dpkg-deb", "--extract", cls.package, cls.root])

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_name_version_and_section(self):
        architecture = run(["dpkg", "--print-architecture"]).strip()
        self.assertEqual(os.path.basename(self.package), f"tovarel_{self.fields['Version']}_{architecture}.deb")
        self.assertEqual(self.fields["Package"], "tovarel")
        self.assertEqual(self.fields["Architecture"], architecture)
        self.assertEqual(self.fields["Section"], "math")
        self.assertRegex(self.fields["Maintainer"], r"^[^<>]+ <[^<>@]+@[^<>@]+>$")
        self.assertTrue(self.fields["Description"].splitlines()[0].strip())
        self.assertGreater(int(self.fields["Installed-Size"]), 0)

    def newest_metainfo_release(self):
        return ElementTree.parse(ARGS.metainfo).getroot().find("releases/release")

    def test_version_is_the_release_of_the_metainfo(self):
        self.assertEqual(self.fields["Version"], self.newest_metainfo_release().get("version"))
        self.assertEqual(self.fields["Version"], ARGS.version)

    def test_dependencies(self):
        depends = package_names(self.fields["Depends"])
        for names in LINKED_PACKAGES:
            self.assertEqual(len(names & set(depends)), 1, f"one of {sorted(names)} in {depends}")
        for package in DEPENDS:
            self.assertIn(package, depends)
        # Computed, the library dependencies carry the versions the program needs.
        self.assertRegex(self.fields["Depends"], r"libqt6widgets6 \(>= [0-9.]+\)")
        self.assertEqual(package_names(self.fields["Recommends"]), RECOMMENDS)

    def test_file_list(self):
        files = {}
        for line in self.listing:
            mode, owner, _size, _date, _time, path = line.split(None, 5)
            if not mode.startswith("d"):
                files[path] = (mode, owner)
        expected = {"./usr/" + relative: ("-rw-r--r--", "root/root") for relative in layout.FILES}
        expected["./usr/" + layout.PROGRAM] = ("-rwxr-xr-x", "root/root")
        self.assertEqual(files, expected)

    def test_changelog_opens_with_this_release(self):
        with gzip.open(os.path.join(self.root, "usr", layout.CHANGELOG), "rt", encoding="utf-8") as f:
            text = f.read()
        heading = re.match(r"(\S+) \(([^)]+)\) \S+; urgency=\w+\n", text)
        self.assertIsNotNone(heading, "a Debian changelog entry")
        self.assertEqual(heading.groups(), (self.fields["Package"], self.fields["Version"]))
        signature = re.search(r"^ -- (.+ <.+>)  (.+)$", text, re.MULTILINE)
        self.assertEqual(signature.group(1), self.fields["Maintainer"])
        date = email.utils.parsedate_to_datetime(signature.group(2)).date()
        self.assertEqual(date.isoformat(), self.newest_metainfo_release().get("date"))

    def test_program_is_hardened(self):
        # As Debian's hardening-check reads it. Whether calls are fortified it can
        # tell only from calls whose sizes the compiler knew; the program has none,
        # so that line says "unprotected" whatever the build asked for.
        program = os.path.join(self.root, "usr", layout.PROGRAM)
        result = subprocess.run(["hardening-check", program], capture_output=True, text=True)
        report = dict(line.strip().split(": ", 1) for line in result.stdout.splitlines()[1:] if ": " in line)
        for protection in ("Position Independent Executable", "Stack protected", "Read-only relocations",
                           "Immediate binding"):
            self.assertEqual(report.get(protection), "yes", f"{protection}\n{result.stdout}")

    def test_lintian_finds_no_error_or_warning(self):
        # scripts/setup.sh test installs it; a package left unchecked is a failure.
        self.assertIsNotNone(shutil.which("lintian"), "lintian is not installed")
        # With no tag failing the run, a status other than 0 means lintian could not check.
        result = subprocess.run(["lintian", "--display-info", "--tag-display-limit", "0", "--fail-on", "none",
                                 self.package], capture_output=True, text=True)
        report = result.stdout or "(nothing)\n"
        sys.stderr.write(f"\nlintian {os.path.basename(self.package)}:\n{report}")
        self.assertEqual(result.returncode, 0, result.stderr)
        # Informational tags are printed above but let pass: an unoptimised
        # sanitizer build, for one, cannot use the fortified C functions.
        serious = [line for line in result.stdout.splitlines() if not line.startswith(("I:", "N:"))]
        self.assertEqual(serious, [])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--cpack", default="cpack")
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--metainfo", required=True)
    parser.add_argument("--version", required=True, help="the version text the build gives the program")
    checks.main(parser)


if __name__ == "__main__":
    main()
