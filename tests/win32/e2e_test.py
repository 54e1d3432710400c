#!/usr/bin/python3
"""End to end: Tovarel.exe started under Wine, driven only by real keys (xdotool
on Wine's virtual display) and read from outside its process by a probe under
the same Wine: a system with one solution, a system with none and its message
box, then the window closed and the exit status.

    e2e_test.py --wine-run scripts/wine-run.sh --wine-dir build/windows/wine/dpi96
                --exe build/windows/app/win32/Tovarel.exe --probe build/windows/tests/win32/tovarel_probe.exe
"""

import argparse
import os
import subprocess
import unittest

from support import checks
from support.wine import Wine, wait_for

ARGS = None
UNIQUE = ["2", "3", "8", "1", "-1", "-1"]       # X = 1, Y = 2
NO_SOLUTION = ["1", "2", "3", "2", "4", "7"]
FIELDS = [f"Text{i}" for i in range(1, 7)]


class EndToEnd(unittest.TestCase):
    def setUp(self):
        self.wine = Wine(ARGS.wine_run, ARGS.wine_dir)
        self.program = self.wine.start(ARGS.exe)
        self.addCleanup(self.stop_program)
        wait_for(lambda: "window" in self.probe(), "the Tovarel window")
        self.display = self.wine.display()

    def stop_program(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()

    def probe(self):
        return self.wine.probe(ARGS.probe)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True, timeout=20, env=dict(os.environ, DISPLAY=self.display))

    def xdotool_output(self, *arguments):
        return subprocess.run(["xdotool", *arguments], check=True, timeout=20, stdout=subprocess.PIPE, text=True,
                              env=dict(os.environ, DISPLAY=self.display)).stdout.strip()

    def type_system(self, coefficients):
        """Types the six coefficients from Text1, Tab between them, and stays in Text6."""
        for index, text in enumerate(coefficients):
            self.xdotool("type", "--delay", "20", "--", text)
            if index < 5:
                self.xdotool("key", "Tab")

    def test_solve_report_clear_and_close(self):
        # Found by what Wine names its X window after, the program, so that the
        # caption is checked rather than assumed, here and by the probe.
        window = self.xdotool_output("search", "--onlyvisible", "--classname", r"^tovarel\.exe$").split()
        self.assertEqual(len(window), 1, "one Tovarel window on the display")
        self.assertEqual(self.xdotool_output("getwindowname", window[0]), "Tovarel")
        self.xdotool("windowfocus", window[0])
        start = self.probe()
        self.assertEqual(start["window"], "Tovarel")
        self.assertEqual(start["focus"], "Text1")

        self.type_system(UNIQUE)
        self.xdotool("key", "Return")
        solved = wait_for(lambda: (s := self.probe())["Label8"] and s, "the solution")
        self.assertEqual((solved["Label7"], solved["Label8"]), (" 1", " 2"))
        self.assertEqual([solved[f] for f in FIELDS], UNIQUE)
        self.assertEqual(solved["focus"], "Text6")
        self.assertNotIn("box", solved)

        self.xdotool("key", "Tab", "Tab", "space")  # Command1, Command2, and press it
        cleared = wait_for(lambda: (s := self.probe())["focus"] == "Text1" and s, "the clear command")
        self.assertEqual([cleared[f] for f in FIELDS + ["Label7", "Label8"]], [""] * 8)

        self.type_system(NO_SOLUTION)
        self.xdotool("key", "Return")
        reported = wait_for(lambda: (s := self.probe()).get("box") and s, "the message box")
        caption, *parts = reported["box"].split("\t")
        self.assertEqual(caption, "Quendal")
        self.assertIn("Static=方程组无解!", parts)
        self.assertEqual(len([p for p in parts if p.startswith("Button=")]), 1, parts)
        self.assertEqual([reported[f] for f in FIELDS], NO_SOLUTION, "cleared only once the box is closed")

        self.xdotool("key", "Return")  # the box's OK button
        after = wait_for(lambda: "box" not in (s := self.probe()) and s["focus"] == "Text1" and s, "the clearing")
        self.assertEqual([after[f] for f in FIELDS + ["Label7", "Label8"]], [""] * 8)

        self.xdotool("key", "alt+F4")
        self.assertEqual(self.program.wait(timeout=20), 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--wine-dir", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", required=True)
    checks.main(parser)


if __name__ == "__main__":
    main()
