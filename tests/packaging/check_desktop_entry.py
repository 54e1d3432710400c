#!/usr/bin/python3
"""Validates Tovarel's desktop entry with desktop-file-validate and checks the
values that the desktop reads from it.

    check_desktop_entry.py packaging/org.tovarel.Tovarel.desktop
"""

import argparse
import os
import re
import subprocess
import unittest

from layout import APPLICATION_ID, read_desktop_entry
from support import checks

# The options, parsed by main(): the desktop entry's path.
ARGS = None
CHINESE = r"^[\u4e00-\u9fff]+$"

# desktop-file-validate 0.26 (Debian 12) knows version 1.4 of the freedesktop.org
# desktop entry format; SingleMainWindow came with version 1.5, and that
# validator reports it as an unknown key. This one message is expected; any
# other error, warning or hint fails the check.
NEWER_THAN_VALIDATOR = re.compile(
    r'error: file contains key "SingleMainWindow" in group "Desktop Entry", '
    r'but keys extending the format should start with "X-"$')


class DesktopEntry(unittest.TestCase):
    def test_passes_desktop_file_validate(self):
        result = subprocess.run(["desktop-file-validate", ARGS.path], capture_output=True, text=True)
        messages = [line for line in (result.stdout + result.stderr).splitlines() if line.strip()]
        unexpected = [m for m in messages if not NEWER_THAN_VALIDATOR.search(m)]
        self.assertEqual(unexpected, [])
        if not messages:
            self.assertEqual(result.returncode, 0)

    def test_values(self):
        self.assertEqual(os.path.basename(ARGS.path), f"{APPLICATION_ID}.desktop")
        with open(ARGS.path, encoding="utf-8") as f:
            pairs = read_desktop_entry(f.read())
        keys = [key for key, _ in pairs]
        self.assertEqual(len(keys), len(set(keys)), "a key appears twice")
        entry = dict(pairs)
        self.assertEqual({k: entry.get(k) for k in
                          ["Type", "Name", "Exec", "Icon", "Terminal", "Categories", "SingleMainWindow"]},
                         {"Type": "Application", "Name": "Tovarel", "Exec": "Tovarel",
                          "Icon": APPLICATION_ID, "Terminal": "false", "Categories": "Education;Math;",
                          "SingleMainWindow": "true"})
        # X11 desktops match the window to this entry by the class Qt gives it.
        self.assertEqual(entry.get("StartupWMClass"), "Tovarel")

    def test_comment_and_keywords_in_english_with_chinese_translations(self):
        with open(ARGS.path, encoding="utf-8") as f:
            entry = dict(read_desktop_entry(f.read()))
        self.assertRegex(entry.get("Comment", ""), r"^[A-Z][a-z ]+$", "the default comment is in English")
        self.assertRegex(entry.get("Comment[zh_CN]", ""), CHINESE)
        for key, keyword_pattern in [("Keywords", r"^[a-z]+$"), ("Keywords[zh_CN]", CHINESE)]:
            with self.subTest(key=key):
                value = entry.get(key, "")
                self.assertTrue(value.endswith(";"), "a list ends with ';'")
                keywords = value[:-1].split(";")
                self.assertGreaterEqual(len(keywords), 3)
                for keyword in keywords:
                    self.assertRegex(keyword, keyword_pattern)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("path", help="the desktop entry")
    checks.main(parser)


if __name__ == "__main__":
    main()
