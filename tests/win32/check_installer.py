#!/usr/bin/python3
"""The Windows installer, read from Linux and run under Wine's msiexec: the
package is for its processor, with codes of its own; it installs silently for
the whole machine into the Program Files folder given (Program Files (x86) for
an x86 package on 64-bit Windows) with a Start-menu shortcut and an entry among
the installed programs, the installed exe starts and shows its window, a later
version replaces it, and a silent removal leaves nothing behind.

    check_installer.py --wine-run scripts/wine-run.sh --wine-dir build/windows/wine/dpi96
                       --msi build/windows/app/win32/downloads/Tovarel-1.00-win64.msi --arch x64
                       --installs-into 'C:\\Program Files\\Tovarel' --other-codes 'CODE;…'
                       --probe build/windows/tests/win32/tovarel_probe.exe --version 1.00
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import uuid

from support import checks
from support.wine import Wine, wait_for

ARGS = None
# What the package for one processor must be: its name's suffix, the platform its summary names, the
# Program Files folder it installs into, whether its components are 64-bit, and its upgrade code.
Expected = collections.namedtuple("Expected", "suffix platform program_files components_64_bit upgrade_code")
# The upgrade codes written out: a changed one would install a second Tovarel beside the first.
PACKAGES = {
    "x64": Expected("win64", "x64", "ProgramFiles64Folder", True, "{61D1D371-A309-4D4B-9600-B5A2BCB7C5AB}"),
    "x86": Expected("win32", "Intel", "ProgramFilesFolder", False, "{95DFEDED-8CCA-4379-BE96-1DD301487BFA}"),
}
MSIDB_COMPONENT_ATTRIBUTES_64BIT = 256
INSTALLED_FILES = ["LICENSE.txt", "README.txt", "THIRD-PARTY-NOTICES.txt", "Tovarel.exe"]
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"


def table(msi, name):
    """The rows of one table of the package, each a list of its columns."""
    exported = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True).stdout
    lines = exported.decode("utf-8").split("\r\n")
    return [line.split("\t") for line in lines[3:] if line]


def properties(msi):
    return {row[0]: row[1] for row in table(msi, "Property")}


class InstallerWine(Wine):
    """The tests' Wine, with what an installation is read back through."""

    def __init__(self, wine_run, wine_dir):
        super().__init__(wine_run, wine_dir)
        self.drive_c = os.path.join(wine_dir, "prefix", "drive_c")

    def msiexec(self, *arguments):
        status, _ = self.run("msiexec", *arguments)
        return status

    def registry_values(self, key, *view):
        """The values of a registry key, or None where it does not exist; in the view given (/reg:32 or
        /reg:64), else in the view of the prefix's own processor."""
        status, output = self.run("reg", "query", key, *view)
        if status != 0:
            return None
        values = {}
        for line in output.decode("utf-8", "replace").splitlines():
            match = re.match(r"^\s+(\S+)\s+(REG_\w+)\s*(.*)$", line)
            if match:
                values[match.group(1)] = match.group(3).strip()
        return values

    def path(self, windows_path):
        """Where a C:\\ path of the prefix lies on Linux."""
        relative = windows_path[3:].replace("\\", "/")
        return os.path.join(self.drive_c, relative)


def guid_list(text):
    """GUIDs separated by ";", as CMake joins a list."""
    return [uuid.UUID(code) for code in text.split(";")]


def windows_path(linux_path):
    return "Z:" + os.path.abspath(linux_path).replace("/", "\\")


def later_version(msi, folder):
    """The same package as version 1.99, with its own product code: what a later release gives."""
    stage = os.path.dirname(msi)
    with open(os.path.join(stage, "Tovarel.wxs"), encoding="utf-8") as f:
        source = f.read()
    product_code = str(uuid.uuid4()).upper()
    source = re.sub(r'(<Product Id=")[^"]+"', rf'\g<1>{product_code}"', source)
    source = re.sub(r'(<Product [^>]*Version=")[^"]+"', r'\g<1>1.99"', source, flags=re.S)
    for name in INSTALLED_FILES + ["Tovarel.ico"]:
        shutil.copy(os.path.join(stage, name), folder)
    with open(os.path.join(folder, "Tovarel.wxs"), "w", encoding="utf-8") as f:
        f.write(source)
    output = os.path.join(folder, f"Tovarel-1.99-{PACKAGES[ARGS.arch].suffix}.msi")
    # The test's processor names are wixl's.
    subprocess.run(["wixl", "--arch", ARGS.arch, "--output", output, "Tovarel.wxs"], cwd=folder, check=True,
                   stderr=subprocess.DEVNULL)
    return output, "{" + product_code + "}"


class Package(unittest.TestCase):
    """What the package says before anything is installed."""

    @classmethod
    def setUpClass(cls):
        cls.properties = properties(ARGS.msi)
        cls.expected = PACKAGES[ARGS.arch]

    def test_named_for_the_version_and_processor(self):
        self.assertEqual(os.path.basename(ARGS.msi), f"Tovarel-{ARGS.version}-{self.expected.suffix}.msi")

    def test_summary_names_the_processor_and_the_language_the_package_declares(self):
        summary = subprocess.run(["msiinfo", "suminfo", ARGS.msi], check=True, capture_output=True, text=True).stdout
        template = next(line.split(":", 1)[1].strip() for line in summary.splitlines() if line.startswith("Template:"))
        self.assertEqual(self.properties["ProductLanguage"], "2052")  # Chinese (Simplified)
        self.assertEqual(template, f"{self.expected.platform};2052")

    def test_per_machine_with_fixed_upgrade_code(self):
        upgrade_code = self.expected.upgrade_code
        self.assertEqual(self.properties["ALLUSERS"], "1")
        self.assertEqual(self.properties["UpgradeCode"], upgrade_code)
        self.assertEqual(self.properties["ProductVersion"], ARGS.version)
        upgrades = table(ARGS.msi, "Upgrade")
        self.assertEqual({row[0] for row in upgrades}, {upgrade_code})
        self.assertIn("WIX_UPGRADE_DETECTED", [row[-1] for row in upgrades])
        sequence = {row[0] for row in table(ARGS.msi, "InstallExecuteSequence")}
        self.assertIn("RemoveExistingProducts", sequence)

    def test_installed_programs_entry_has_icon_and_size(self):
        self.assertEqual(self.properties["ARPPRODUCTICON"], "Tovarel.ico")
        stage = os.path.dirname(ARGS.msi)
        size = sum(os.path.getsize(os.path.join(stage, name)) for name in INSTALLED_FILES)
        self.assertEqual(int(self.properties["ARPSIZE"]), (size + 1023) // 1024)

    def test_the_files_and_the_shortcut(self):
        files = {row[2] for row in table(ARGS.msi, "File")}
        self.assertEqual(sorted(files), INSTALLED_FILES)
        directories = {row[0]: row for row in table(ARGS.msi, "Directory")}
        self.assertEqual(directories["INSTALLDIR"][1:], [self.expected.program_files, "Tovarel"])
        [shortcut] = table(ARGS.msi, "Shortcut")
        self.assertEqual(shortcut[1:3], ["ProgramMenuFolder", "Tovarel"])
        self.assertEqual(shortcut[4], "[INSTALLDIR]Tovarel.exe", "a plain shortcut to the exe, not advertised")
        self.assertEqual(shortcut[8], "Tovarel.ico")

    def test_components_for_the_processor(self):
        components = table(ARGS.msi, "Component")
        self.assertEqual(sorted(row[0] for row in components), ["Program", "Texts"])
        for name, _, _, attributes, *_ in components:
            self.assertEqual(bool(int(attributes) & MSIDB_COMPONENT_ATTRIBUTES_64BIT),
                             self.expected.components_64_bit, name)

    def test_codes_of_its_own(self):
        # A shared code would let one package replace or break the other, or one component the other.
        codes = [self.properties["UpgradeCode"], self.properties["ProductCode"]]
        codes += [row[1] for row in table(ARGS.msi, "Component")]
        ours = [uuid.UUID(code) for code in codes]
        self.assertEqual(len(set(ours)), len(ours), codes)
        for code in ours:
            self.assertNotIn(code, ARGS.other_codes)


class InstallUpgradeRemove(unittest.TestCase):
    """The whole life of an installation, silently, as a deployment tool runs it."""

    def setUp(self):
        self.wine = InstallerWine(ARGS.wine_run, ARGS.wine_dir)
        self.product_code = properties(ARGS.msi)["ProductCode"]
        self.folder = self.wine.path(ARGS.installs_into)
        # Left over from an earlier run that stopped half-way.
        self.wine.msiexec("/x", self.product_code, "/qn")
        self.assertFalse(os.path.exists(self.folder))

    def shortcuts(self):
        """The Start-menu shortcuts named Tovarel: of all users, as Windows puts a per-machine
        one, or of the installing user, where Wine 8 puts it."""
        folders = [r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs",
                   rf"C:\users\{os.environ.get('USER', 'root')}\AppData\Roaming\Microsoft\Windows\Start Menu\Programs"]
        return [p for p in (os.path.join(self.wine.path(f), "Tovarel.lnk") for f in folders) if os.path.exists(p)]

    def installed_entry(self, product_code):
        # 64-bit Windows keeps an x86 package's entry where x86 programs read the registry.
        view = "/reg:64" if PACKAGES[ARGS.arch].components_64_bit else "/reg:32"
        return self.wine.registry_values(rf"{UNINSTALL_KEY}\{product_code}", view)

    def test_install_start_upgrade_and_remove(self):
        self.assertEqual(self.wine.msiexec("/i", windows_path(ARGS.msi), "/qn"), 0, "silent install")

        self.assertEqual(sorted(os.listdir(self.folder)), INSTALLED_FILES)
        stage = os.path.dirname(ARGS.msi)
        for name in INSTALLED_FILES:
            with open(os.path.join(self.folder, name), "rb") as installed, open(os.path.join(stage, name), "rb") as built:
                self.assertEqual(installed.read(), built.read(), name)

        [shortcut] = self.shortcuts()
        with open(shortcut, "rb") as f:
            link = f.read()
        self.assertTrue(b"Tovarel.exe" in link or "Tovarel.exe".encode("utf-16-le") in link, "the shortcut's target")

        entry = self.installed_entry(self.product_code)
        self.assertIsNotNone(entry, "an entry among the installed programs")
        self.assertEqual(entry["DisplayName"], "Tovarel")
        self.assertEqual(entry["DisplayVersion"], ARGS.version)
        self.assertEqual(entry["Publisher"], "The Tovarel developers")
        self.assertIn(f"/X{self.product_code}", entry["UninstallString"])
        # Wine writes the size as "Size"; Windows as EstimatedSize. Both take ARPSIZE.
        self.assertEqual(entry.get("Size") or entry.get("EstimatedSize"), properties(ARGS.msi)["ARPSIZE"])
        packed = self.installed_icon()
        self.assertTrue(os.path.isfile(self.wine.path(packed)), f"the entry's icon {packed}")

        self.check_installed_program_starts()

        with tempfile.TemporaryDirectory() as folder:
            later, later_code = later_version(ARGS.msi, folder)
            self.assertEqual(self.wine.msiexec("/i", windows_path(later), "/qn"), 0, "silent upgrade")
        self.assertIsNone(self.installed_entry(self.product_code), "the later version replaced this one")
        self.assertEqual(self.installed_entry(later_code)["DisplayVersion"], "1.99")
        self.assertEqual(len(self.shortcuts()), 1)

        self.assertEqual(self.wine.msiexec("/x", later_code, "/qn"), 0, "silent removal")
        self.assertFalse(os.path.exists(self.folder), f"{ARGS.installs_into} is gone")
        self.assertEqual(self.shortcuts(), [], "the shortcut is gone")
        self.assertIsNone(self.installed_entry(later_code), "the entry is gone")
        self.assertFalse(os.path.exists(self.wine.path(rf"C:\windows\Installer\{later_code}")), "the icon is gone")

    def installed_icon(self):
        packed = "".join(self.packed_guid(self.product_code))
        values = self.wine.registry_values(rf"HKLM\Software\Classes\Installer\Products\{packed}")
        self.assertIsNotNone(values, "the product is registered")
        return values["ProductIcon"]

    @staticmethod
    def packed_guid(code):
        """A product code as Windows Installer keys its registrations: each group's hex digits reversed, the
        last two groups by pairs."""
        groups = code.strip("{}").split("-")
        yield from (group[::-1] for group in groups[:3])
        for group in groups[3:]:
            yield from (group[i:i + 2][::-1] for i in range(0, len(group), 2))

    def check_installed_program_starts(self):
        program = self.wine.start(ARGS.installs_into + r"\Tovarel.exe")
        try:
            wait_for(lambda: self.wine.probe(ARGS.probe).get("window") == "Tovarel", "the installed program's window")
        finally:
            program.kill()
            program.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--wine-dir", required=True)
    parser.add_argument("--msi", required=True)
    parser.add_argument("--arch", required=True, choices=sorted(PACKAGES), help="the processor the build is for")
    parser.add_argument("--installs-into", required=True, help="the folder the package must install into here")
    parser.add_argument("--other-codes", required=True, type=guid_list, metavar="CODE;…",
                        help="the upgrade, product and component codes of the other processors' packages")
    parser.add_argument("--probe", required=True)
    parser.add_argument("--version", required=True)
    checks.main(parser)


if __name__ == "__main__":
    main()
