#!/usr/bin/python3
"""The tests' Wine runner: with --again-if-wine-failed it runs a program once
more only when Wine failed the run (the program printed nothing and failed at
once, or the run ended with a segmentation fault's status), says so, and keeps
the second run's status; any other end is final.

    check_wine_run.py --wine-run scripts/wine-run.sh --wine-dir build/windows/wine/dpi96
"""

import argparse
import os
import subprocess
import tempfile
import unittest

from support import checks

ARGS = None
UNSTARTED = "tovarel: the program did not start under Wine; running it once more"
CRASHED = "tovarel: Wine crashed (segmentation fault); running it once more"


class WineRun(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory(dir=ARGS.wine_dir)  # a folder that Wine's Z: drive shows
        self.addCleanup(folder.cleanup)
        self.count = os.path.join(folder.name, "runs")

    def run_cmd(self, line, *options):
        """cmd /c LINE, which first adds a line to the count file; its status, output and number of runs."""
        windows_count = "Z:" + self.count.replace("/", "\\")
        result = subprocess.run([ARGS.wine_run, "--wine-dir", ARGS.wine_dir, *options, "cmd", "/c",
                                 f"echo.>>{windows_count}& {line}"],
                                capture_output=True, text=True, timeout=60)
        with open(self.count) as f:
            runs = len(f.readlines())
        return result.returncode, result.stdout, result.stderr, runs

    def test_silent_quick_failure_runs_once_more_and_says_so(self):
        status, out, err, runs = self.run_cmd("exit 3", "--again-if-wine-failed")
        self.assertEqual((status, runs), (3, 2))
        self.assertEqual(err.count(UNSTARTED), 1, err)
        self.assertEqual(out, "")

    def test_a_crash_of_wine_after_printing_runs_once_more_and_says_so(self):
        # The status of a segmentation fault; the second run's output is the one shown.
        status, out, err, runs = self.run_cmd("echo started& exit 139", "--again-if-wine-failed")
        self.assertEqual((status, runs), (139, 2))
        self.assertEqual(err.count(CRASHED), 1, err)
        self.assertEqual(out.split(), ["started"])

    def test_other_ends_are_final(self):
        for line, expected_status in (("echo started& exit 3", 3), ("exit 0", 0), ("echo started& exit 134", 134)):
            with self.subTest(line=line):
                status, _, err, runs = self.run_cmd(line, "--again-if-wine-failed")
                self.assertEqual((status, runs), (expected_status, 1))
                self.assertNotIn("running it once more", err)
                os.remove(self.count)

    def test_without_the_option_nothing_is_run_again(self):
        for line in ("exit 3", "echo started& exit 139"):
            with self.subTest(line=line):
                status, _, err, runs = self.run_cmd(line)
                self.assertEqual(runs, 1)
                self.assertNotEqual(status, 0)
                self.assertNotIn("running it once more", err)
                os.remove(self.count)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--wine-dir", required=True)
    checks.main(parser)


if __name__ == "__main__":
    main()
