#!/usr/bin/python3
"""The tests' Wine runner: with --again-if-unstarted it runs a program once more
only when the program printed nothing and failed at once, says so, and keeps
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
MARKER = "tovarel: the program did not start under Wine; running it once more"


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
        status, out, err, runs = self.run_cmd("exit 3", "--again-if-unstarted")
        self.assertEqual((status, runs), (3, 2))
        self.assertEqual(err.count(MARKER), 1, err)
        self.assertEqual(out, "")

    def test_failure_after_printing_is_final(self):
        status, out, err, runs = self.run_cmd("echo started& exit 3", "--again-if-unstarted")
        self.assertEqual((status, runs), (3, 1))
        self.assertIn("started", out)
        self.assertNotIn(MARKER, err)

    def test_silent_success_is_final(self):
        status, _, err, runs = self.run_cmd("exit 0", "--again-if-unstarted")
        self.assertEqual((status, runs), (0, 1))
        self.assertNotIn(MARKER, err)

    def test_without_the_option_nothing_is_run_again(self):
        status, _, err, runs = self.run_cmd("exit 3")
        self.assertEqual((status, runs), (3, 1))
        self.assertNotIn(MARKER, err)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--wine-dir", required=True)
    checks.main(parser)


if __name__ == "__main__":
    main()
