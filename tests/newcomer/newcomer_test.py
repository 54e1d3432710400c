#!/usr/bin/python3
"""What a newcomer meets on a bare Debian 12 or 13 (debootstrap's minbase),
as root: the README's run command in a clone of the project, the names the test
set-up asks apt for, and the Debian package installed with apt and solving.

Each test starts from a fresh copy of the release's pristine tree, kept in a
cache outside the clone (baretree.py), with apt's .debs and the archive's lists
kept there too, so that a second run fetches only the archive's release files.

    newcomer_test.py [--source .] [--cache DIR]

The Debian package is built as the released one is, on Debian 12: in a fresh
bare Debian 12 tree from the clone's HEAD, whatever release runs the tests.

Needs root, debootstrap, tesseract and Debian's archive.
"""

import argparse
import contextlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import baretree
import solution_box
from aptproxy import AptProxy
from support import checks

ARGS = None
PROXY = None
PACKAGE = None
PROJECT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# The system that scripts/screenshot.sh types, and what the window must show for it.
ANSWER = ["X=1.5", "Y=-2.25"]
CLONE = "/root/tovarel"
SCREENSHOT = CLONE + "/build/run/Tovarel.png"
PROGRAM = "/usr/bin/Tovarel"
# The release that the released downloads are built on.
PACKAGE_RELEASE = "bookworm"
PACKAGE_FOLDER = "/root/package"
BUILD_SECONDS = 2400
# Seconds for each step: a first run fetches every package from the archive.
UPDATE_SECONDS = 600
RUN_SECONDS = 2400
INSTALL_SECONDS = 1800
SCREENSHOT_SECONDS = 180
QUIET_APT = "DEBIAN_FRONTEND=noninteractive"


class NewcomerChecks:
    """The tests on one release, made a TestCase for each release below."""

    number = release = None

    def setUp(self):
        self.tree = baretree.BareTree(self.release, ARGS.cache, ARGS.logs)
        self.tree.ensure()

    def tearDown(self):
        self.assertEqual(baretree.mounts_under(ARGS.cache), [], "mounts left under the cache")

    def run_in(self, copy, command, seconds, what, **options):
        options.setdefault("environment", [f"http_proxy={PROXY.address}", QUIET_APT])
        return copy.check(command, seconds, what, **options)

    def clone_into(self, copy):
        subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", ARGS.source, copy.path(CLONE)], check=True)

    def assert_shows_answer(self, copy, screenshot, name):
        kept = os.path.join(ARGS.logs, f"{self.release}-{name}.png")
        shutil.copyfile(copy.path(screenshot), kept)
        self.assertEqual(solution_box.answer(kept), ANSWER, f"what the screenshot shows ({kept})")

    def test_run_command(self):
        with self.tree.fresh_copy("run") as copy:
            self.clone_into(copy)
            # As a newcomer types it: nothing preset but a login's variables (and the
            # lists' proxy, which only carries apt's downloads).
            session = self.run_in(copy, "bash scripts/run.sh", RUN_SECONDS, "bash scripts/run.sh",
                                  cwd=CLONE, environment=[f"http_proxy={PROXY.address}"])
            printed = session.stdout.splitlines()
            self.assertEqual(printed[-1:], [SCREENSHOT], "the last line the run command prints")
            self.assert_shows_answer(copy, SCREENSHOT, "run")

    def test_test_packages_exist(self):
        with self.tree.fresh_copy("names") as copy:
            self.clone_into(copy)
            names = self.run_in(copy, "bash scripts/setup.sh list test", 60, "setup.sh list test",
                                cwd=CLONE).stdout.split()
            self.assertIn("g++", names)
            # wine32 is i386's: apt knows its packages only once dpkg knows that architecture.
            foreign = sorted({name.split(":", 1)[1] for name in names if ":" in name})
            adding = "".join(f"dpkg --add-architecture {architecture} && " for architecture in foreign)
            self.run_in(copy, adding + "apt-get update -qq", UPDATE_SECONDS, "apt-get update")
            quoted = " ".join(f"'{name}'" for name in names)
            policy = self.run_in(copy, f"apt-cache policy {quoted}", 120, "apt-cache policy").stdout
            missing = sorted(set(names) - set(installable(policy)))
            self.assertEqual(missing, [], f"names that Debian {self.number} has no package of")
            self.run_in(copy, f"apt-get install --simulate -qq --no-install-recommends {quoted} >/dev/null",
                        120, "installing every name, simulated")

    def released_package(self):
        """The Debian package as the released one is built, on Debian 12, from the
        clone's HEAD; built once a run, in a tree of its own."""
        global PACKAGE
        if PACKAGE is None:
            builder = baretree.BareTree(PACKAGE_RELEASE, ARGS.cache, ARGS.logs)
            builder.ensure()
            with builder.fresh_copy("package") as copy:
                self.clone_into(copy)
                # dpkg-dev: dpkg-shlibdeps, which names the libraries the package depends on.
                self.run_in(copy, "bash scripts/setup.sh run && apt-get install -y -qq --no-install-recommends"
                                  " dpkg-dev >/dev/null && cmake --preset release >/dev/null"
                                  " && cmake --build --preset release >/dev/null"
                                  f" && cpack --preset release -B {PACKAGE_FOLDER} >/dev/null",
                            BUILD_SECONDS, "building the Debian package on Debian 12", cwd=CLONE)
                built = [name for name in os.listdir(copy.path(PACKAGE_FOLDER)) if name.endswith(".deb")]
                self.assertEqual(len(built), 1, f"one package in {PACKAGE_FOLDER}: {built}")
                PACKAGE = os.path.join(ARGS.logs, built[0])
                shutil.copyfile(os.path.join(copy.path(PACKAGE_FOLDER), built[0]), PACKAGE)
        return PACKAGE

    def test_package_installs_and_solves(self):
        deb = self.released_package()
        with self.tree.fresh_copy("deb") as copy:
            shutil.copy(deb, copy.path("/root"))
            package = os.path.basename(deb)
            self.run_in(copy, f"apt-get update -qq && apt-get install -y -qq ./{package} >/dev/null",
                        INSTALL_SECONDS, f"apt-get install ./{package}")
            # The screenshot's tools come next, and may bring what the program needs but
            # the package forgot: nothing it loads may be missing before they come.
            unresolved = self.run_in(
                copy, f"shopt -s nullglob; for file in {PROGRAM} /usr/lib/*/qt6/plugins/platforms/*.so; "
                      "do ldd \"$file\" | sed -n \"s|^|$file: |; /not found/p\"; done", 60, "ldd").stdout
            self.assertEqual(unresolved, "", "libraries the installed program cannot find")
            # autoclean: .debs that the archive no longer has leave the cache.
            self.run_in(copy, "apt-get install -y -qq --no-install-recommends xvfb xdotool imagemagick >/dev/null"
                              " && apt-get autoclean -qq", INSTALL_SECONDS, "installing the screenshot's tools")
            scripts = copy.path("/root/check")
            os.makedirs(scripts)
            archive = subprocess.run(["git", "-C", ARGS.source, "archive", "HEAD", "scripts/screenshot.sh",
                                      "scripts/xvfb.sh"], capture_output=True, check=True).stdout
            subprocess.run(["tar", "-x", "-C", scripts], input=archive, check=True)
            session = self.run_in(copy, f"bash check/scripts/screenshot.sh {PROGRAM} /root/Tovarel.png",
                                  SCREENSHOT_SECONDS, "screenshot.sh")
            self.assertEqual(session.stdout.splitlines()[-1:], ["/root/Tovarel.png"])
            self.assert_shows_answer(copy, "/root/Tovarel.png", "deb")


def installable(policy):
    """The names in apt-cache policy's answer that have a version to install:
    it says nothing of a name it does not know, and "Candidate: (none)" of a
    name that no package has (a virtual one)."""
    names = []
    for block in re.split(r"^(?=\S)", policy, flags=re.MULTILINE):
        match = re.match(r"(\S+):\n(?:.*\n)*?  Candidate: (.*)", block)
        if match and match.group(2) != "(none)":
            names.append(match.group(1))
    return names


class ScreenshotReading(unittest.TestCase):
    """The reader of the answer, on the window's picture in the README: it
    must find the box wherever the window is, and read what the box shows,
    empty labels included."""

    PICTURE = os.path.join(PROJECT, "packaging", "screenshots", "main-window.png")

    def altered(self, *operations):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "altered.png")
        subprocess.run([solution_box.CONVERT, self.PICTURE, *operations, path], check=True)
        return path

    def test_reads_the_window_wherever_it_is(self):
        for where in ([], ["-bordercolor", "black", "-border", "131x97"], ["-gravity", "northwest", "-splice",
                                                                             "300x20"]):
            with self.subTest(where=where):
                self.assertEqual(solution_box.answer(self.altered(*where)), ANSWER)

    def test_empty_results_read_as_empty(self):
        left, top, right, bottom = solution_box.solution_box(self.PICTURE)
        # Paints over what stands right of "X=" and "Y=".
        blank = self.altered("-fill", "#efefef", "-draw",
                             f"rectangle {left + 86},{top + 3} {right - 3},{bottom - 3}")
        self.assertEqual(solution_box.answer(blank), ["X=", "Y="])

    def test_no_window_no_answer(self):
        black = self.altered("-fill", "black", "-draw", "color 0,0 reset")
        with self.assertRaisesRegex(AssertionError, "0 group boxes"):
            solution_box.answer(black)


def release_case(number, release):
    return type(f"Debian{number}{release.capitalize()}", (NewcomerChecks, unittest.TestCase),
                {"number": number, "release": release, "__doc__": f"Debian {number} ({release})"})


Debian12Bookworm = release_case(12, "bookworm")
Debian13Trixie = release_case(13, "trixie")


def main():
    global PROXY
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", default=PROJECT, help="the clone whose HEAD is cloned into the trees")
    parser.add_argument("--cache", default=baretree.default_cache())
    parser.add_argument("--logs", default=os.path.join(PROJECT, "build", "newcomer", "logs"))
    if os.geteuid() != 0:
        sys.exit("newcomer_test.py: making and entering the trees needs root")
    arguments, _ = parser.parse_known_args()
    os.makedirs(arguments.logs, exist_ok=True)
    with contextlib.suppress(FileNotFoundError):
        os.remove(os.path.join(arguments.logs, "timings.log"))
    with baretree.only_user(arguments.cache), AptProxy(os.path.join(arguments.cache, "lists")) as PROXY:
        try:
            checks.main(parser)
        finally:
            # What the cache did not have: on a second run, the archive's release files alone.
            megabytes = sum(size for _, size in PROXY.fetched) / 1e6
            print(f"apt fetched {len(PROXY.fetched)} files ({megabytes:.1f} MB) from the archive, "
                  f"{sum(url.endswith('.deb') for url, _ in PROXY.fetched)} of them .debs", file=sys.stderr)


if __name__ == "__main__":
    main()
