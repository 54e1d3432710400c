"""The page on phones and tablets, and the page that is one file, in headless
Chromium: screens emulated with their touch input, and the one file opened
from disk.

Run with the site's folder in TOVAREL_SITE and the one-file page in
TOVAREL_ONE_FILE. A missing site or page fails the tests.
"""

import itertools
import json
import os
import pathlib
import re
import unittest

from support import chromium
from test_page import EXPECTED_PIXELS, FIELDS, INCOMPLETE, PageTest, js

SITE = os.environ.get("TOVAREL_SITE", "")
ONE_FILE = os.environ.get("TOVAREL_ONE_FILE", "")

WINDOW_WIDTH, WINDOW_HEIGHT = 792, 565
# What the page leaves between the window and the edges of a screen too small for it.
MARGIN = 4
BUTTONS = ["Command1", "Command2"]
TARGETS = FIELDS + BUTTONS
# WCAG 2.2, 2.5.8: a target of at least 24 by 24 CSS pixels, or one whose circle
# of that diameter round its middle meets no other target or target's circle.
TARGET_SIZE = 24

# Screens as wide and high as the devices' CSS pixels, and whether the browser
# lays the page out as on a phone or tablet.
SCREENS = [
    ((320, 480), True), ((480, 320), True), ((320, 568), True), ((360, 640), True), ((390, 844), True), ((844, 390), True), ((768, 1024), True),
    ((1366, 768), False),
]

RECTS = """JSON.stringify(Object.fromEntries(Array.from(
    document.querySelectorAll('#MainForm, #MainForm [id], dialog.messagebox[open]'), element => {
        const r = element.getBoundingClientRect();
        return [element.id || 'box', [r.x, r.y, r.width, r.height]];
    })))"""


def expected_factor(width, height):
    if width >= WINDOW_WIDTH and height >= WINDOW_HEIGHT:
        return 1
    return min((width - 2 * MARGIN) / WINDOW_WIDTH, (height - 2 * MARGIN) / WINDOW_HEIGHT)


class Phone(PageTest):
    """Each test opens its page on the screen it emulates."""

    def setUp(self):
        self.page = None

    def tearDown(self):
        if self.page:
            self.browser.send("Target.closeTarget", targetId=self.page.target_id)

    def open_on(self, size, mobile=True):
        if self.page:
            self.browser.send("Target.closeTarget", targetId=self.page.target_id)
        self.page = self.browser.new_page()
        self.page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.emulate(size, mobile, loaded=False)
        self.page.navigate(self.site.url)
        self.page.wait_for("document.activeElement && document.activeElement.id === 'Text1'")
        self.emulate(size, mobile)

    def emulate(self, size, mobile=True, loaded=True):
        width, height = size
        self.page.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=2 if mobile else 1, mobile=mobile)
        if not loaded:
            return
        self.page.wait_for(f"innerWidth === {width} && innerHeight === {height}")
        # The page refits on the resize event; the next frame shows it.
        self.page.evaluate("new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)))")

    def rects(self):
        return json.loads(self.page.evaluate(RECTS))

    def tap(self, selector):
        """A finger's tap on the middle of what a CSS selector finds."""
        x, y = self.page.evaluate(f"(() => {{ const r = document.querySelector({js(selector)})"
                                  f".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; }})()")
        self.page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def assert_on_screen(self, names, size):
        width, height = size
        rects = self.rects()
        for name in names:
            x, y, w, h = rects[name]
            self.assertTrue(x >= 0 and y >= 0 and x + w <= width + 0.01 and y + h <= height + 0.01,
                            f"{name} at {rects[name]} is not wholly on the {width} x {height} screen")

    def assert_fitted(self, size):
        """The window scaled by one factor, centred, every control on its scaled pixels."""
        width, height = size
        factor = expected_factor(width, height)
        rects = self.rects()
        left, top, window_width, window_height = rects.pop("MainForm")
        self.assertAlmostEqual(window_width, WINDOW_WIDTH * factor, delta=1)
        self.assertAlmostEqual(window_height, WINDOW_HEIGHT * factor, delta=1)
        self.assertAlmostEqual(left + window_width / 2, width / 2, delta=1, msg="centred across")
        self.assertAlmostEqual(top + window_height / 2, height / 2, delta=1, msg="centred down")
        placed = {name: (x - left, y - top, w, h) for name, (x, y, w, h) in rects.items()}
        if factor == 1:
            self.assertEqual({name: tuple(rect) for name, rect in placed.items()}, EXPECTED_PIXELS)
        else:
            for name, expected in EXPECTED_PIXELS.items():
                for got, want in zip(placed[name], expected):
                    self.assertAlmostEqual(got, want * factor, delta=1, msg=f"{name}: {placed[name]}")
        self.assert_on_screen(["MainForm"] + list(EXPECTED_PIXELS), size)
        return factor

    def test_on_every_screen_the_window_fits_and_a_system_is_solved_by_touch(self):
        for size, mobile in SCREENS:
            with self.subTest(screen=size):
                self.open_on(size, mobile)
                factor = self.assert_fitted(size)
                for name, text in zip(FIELDS, ["1", "1", "3", "1", "-1", "1"]):
                    self.tap(f"#{name}")
                    self.assertEqual(self.focused(), name, "a tap focuses the field it lands on")
                    self.page.type_text(text)
                self.tap("#Command1")
                self.page.wait_for("document.getElementById('Label8').value !== ''")
                self.assertEqual(self.values(["Label7", "Label8"]), [" 2", " 1"])
                self.assert_on_screen(["Label7", "Label8"], size)

                self.tap("#Command2")
                self.assertEqual(self.values(FIELDS + ["Label7", "Label8"]), [""] * 8)
                self.tap("#Command1")
                self.page.wait_for("!!document.querySelector('dialog.messagebox[open]')")
                box = self.rects()["box"]
                self.assert_on_screen(["box"], size)
                self.assertAlmostEqual(box[0] + box[2] / 2, size[0] / 2, delta=1, msg="the box is centred across")
                self.assertAlmostEqual(box[1] + box[3] / 2, size[1] / 2, delta=1, msg="the box is centred down")
                prompt, caption = self.page.evaluate("""[
                    document.querySelector('dialog.messagebox p'), document.querySelector('#Frame1 legend')
                ].map(e => parseFloat(getComputedStyle(e).fontSize))""")
                self.assertEqual(self.page.evaluate("document.querySelector('dialog.messagebox p').textContent"),
                                 INCOMPLETE)
                self.assertGreaterEqual(prompt, caption * factor, "the box's text is as large as the window's")
                self.assertGreaterEqual(prompt, 16)
                self.tap("dialog.messagebox button")
                self.page.wait_for("!document.querySelector('dialog.messagebox[open]')")
                self.page.wait_for("document.activeElement.id === 'Text1'")

    def test_rotation_and_an_on_screen_keyboard_refit_the_window(self):
        # An on-screen keyboard that shrinks the page (the viewport asks for
        # that) covers about 40 % of a phone held upright, and half of one
        # held sideways.
        self.open_on((390, 844))
        self.tap("#Text6")
        for size in [(844, 390), (390, 844), (390, 508), (844, 195), (390, 844)]:
            with self.subTest(screen=size):
                self.emulate(size)
                self.assert_fitted(size)
                self.assertEqual(self.focused(), "Text6")
                self.assert_on_screen(["Text6", "Label7", "Label8"], size)

    def test_targets_are_large_enough_or_far_enough_apart_on_the_narrowest_phone(self):
        self.open_on((320, 568))
        rects = self.rects()
        middles = {name: (x + w / 2, y + h / 2) for name, (x, y, w, h) in rects.items()}

        def distance_to_rect(point, rect):
            x, y, w, h = rect
            dx = max(x - point[0], 0, point[0] - (x + w))
            dy = max(y - point[1], 0, point[1] - (y + h))
            return (dx * dx + dy * dy) ** 0.5

        for name in TARGETS:
            with self.subTest(target=name):
                _, _, width, height = rects[name]
                if width >= TARGET_SIZE and height >= TARGET_SIZE:
                    continue
                radius = TARGET_SIZE / 2
                for other in TARGETS:
                    if other == name:
                        continue
                    gap = distance_to_rect(middles[name], rects[other])
                    between = ((middles[name][0] - middles[other][0]) ** 2
                               + (middles[name][1] - middles[other][1]) ** 2) ** 0.5
                    self.assertGreater(gap, radius, f"{name}'s circle meets {other}")
                    self.assertGreaterEqual(between, TARGET_SIZE, f"{name}'s circle meets {other}'s")

    def test_phone_keyboards_take_numbers_as_typed_and_enter_in_c2_solves(self):
        self.open_on((390, 844))
        attributes = self.page.evaluate(f"""{js(FIELDS)}.map(name => {{
            const field = document.getElementById(name);
            return ['type', 'inputmode', 'autocapitalize', 'autocorrect', 'spellcheck', 'autocomplete',
                    'enterkeyhint'].map(a => field.getAttribute(a));
        }})""")
        plain = ["text", "text", "off", "off", "false", "off"]
        self.assertEqual(attributes, [plain + [None]] * 5 + [plain + ["go"]])
        # What the browser makes of them: nothing kept, corrected or capitalised.
        self.assertEqual(self.page.evaluate("[Text6.autocapitalize, Text6.spellcheck, Text6.enterKeyHint]"),
                         ["none", False, "go"])
        for name, text in zip(FIELDS, ["1", "1", "3", "1", "-1", "1"]):
            self.tap(f"#{name}")
            self.page.type_text(text)
        self.page.press_enter()
        self.assertEqual(self.values(["Label7", "Label8"]), [" 2", " 1"])
        self.assertEqual(self.focused(), "Text6")
        # A tap beside the fields leaves the focus, and the keyboard, where they were.
        self.tap("#Label5")
        self.assertEqual(self.focused(), "Text6")

    def test_nothing_zooms_on_a_double_tap_and_nothing_is_translated(self):
        self.open_on((390, 844))
        # Touch actions apply to everything inside the element that sets them.
        self.assertEqual(self.page.evaluate("getComputedStyle(document.documentElement).touchAction"), "manipulation")
        self.assertEqual(self.page.evaluate(
            "Array.from(document.querySelectorAll('body, body *'), e => getComputedStyle(e).touchAction)"
            ".filter(action => action !== 'auto' && action !== 'manipulation')"), [])
        self.tap("#Text1")
        self.page.type_text("x")
        self.tap("#Command1")
        self.page.wait_for("!!document.querySelector('dialog.messagebox[open]')")
        self.assertEqual(self.page.evaluate(
            "['MainForm', 'SolutionAnnouncement'].map(id => document.getElementById(id).translate)"
            ".concat(document.querySelector('dialog.messagebox').translate)"), [False, False, False])
        self.assertEqual(self.page.evaluate("document.querySelector('meta[name=google]').content"), "notranslate")


class OneFile(unittest.TestCase):
    """Tovarel.html opened from disk, and the site's page where it cannot start."""

    @classmethod
    def setUpClass(cls):
        for path in (ONE_FILE, os.path.join(SITE, "index.html")):
            if not os.path.isfile(path):
                raise AssertionError(f"no {path!r}: build the web preset and set TOVAREL_SITE and TOVAREL_ONE_FILE")
        cls.browser = chromium.Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def open(self, url, before_load=None, size=None):
        page = self.browser.new_page()
        self.addCleanup(self.browser.send, "Target.closeTarget", targetId=page.target_id)
        page.send("Network.enable")
        page.send("Log.enable")
        if size:
            width, height = size
            page.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                      mobile=width < 600)
        if before_load:
            page.send("Page.enable")
            page.send("Page.addScriptToEvaluateOnNewDocument", source=before_load)
        page.navigate(url)
        return page

    def start_failure(self, page):
        page.wait_for("!!document.getElementById('StartFailure')")
        return page.evaluate("""(() => {
            const notice = document.getElementById('StartFailure');
            const r = notice.getBoundingClientRect();
            // Nothing of the window lies over any point of the notice. An
            // inert window is never hit, so it takes input while looked at.
            const onTop = () => {
                const form = document.getElementById('MainForm');
                const inert = form.inert;
                form.inert = false;
                let covered = false;
                for (let y = Math.ceil(r.top) + 1; y < r.bottom - 1; y += 4)
                    for (let x = Math.ceil(r.left) + 1; x < r.right - 1; x += 4)
                        covered ||= !notice.contains(document.elementFromPoint(x, y));
                form.inert = inert;
                return !covered;
            };
            return {role: notice.getAttribute('role'), caption: notice.querySelector('.caption').textContent,
                    text: notice.querySelector('p').textContent,
                    shown: r.width > 0 && r.x >= 0 && r.y >= 0 && r.right <= innerWidth && r.bottom <= innerHeight,
                    onTop: onTop(),
                    inert: document.getElementById('MainForm').inert};
        })()""")

    def test_the_one_file_opens_from_disk_and_solves_without_fetching_anything(self):
        url = pathlib.Path(ONE_FILE).resolve().as_uri()
        page = self.open(url)
        page.wait_for("document.activeElement && document.activeElement.id === 'Text1'")
        for name, text in zip(FIELDS, ["1", "1", "3", "1", "-1", "1"]):
            page.evaluate(f"document.getElementById('{name}').focus()")
            page.type_text(text)
        page.click("#Command1")
        self.assertEqual(page.evaluate("['Label7', 'Label8'].map(n => document.getElementById(n).value)"),
                         [" 2", " 1"])
        requested = [event["request"]["url"] for event in page.drain_events("Network.requestWillBeSent")]
        self.assertEqual(requested, [url])
        self.assertEqual([entry["entry"]["text"] for entry in page.drain_events("Log.entryAdded")], [])
        self.assertEqual(page.evaluate("navigator.serviceWorker.controller"), None)

    def test_the_one_file_keeps_the_sites_security_policy(self):
        def policy(path):
            text = pathlib.Path(path).read_text(encoding="utf-8")
            found = re.search(r'http-equiv="Content-Security-Policy" content="([^"]*)"', text).group(1)
            return re.sub(r"'sha256-[^']*'", "'sha256-…'", found)

        self.assertEqual(policy(ONE_FILE), policy(os.path.join(SITE, "index.html")))
        self.assertIn("default-src 'self'", policy(ONE_FILE))

    def test_a_page_that_cannot_start_says_so(self):
        cases = [
            # The site's page from disk, where it may read no other file.
            (pathlib.Path(SITE, "index.html").resolve().as_uri(), None, "Tovarel.wasm"),
            # A browser without WebAssembly.
            (pathlib.Path(ONE_FILE).resolve().as_uri(), "delete globalThis.WebAssembly", "WebAssembly"),
        ]
        # At a desktop's size the window is not scaled; on a phone it is.
        for (url, before_load, named), size in itertools.product(cases, [(1280, 1024), (390, 844)]):
            with self.subTest(url=url, before_load=before_load, size=size):
                notice = self.start_failure(self.open(url, before_load, size))
                self.assertEqual(notice["role"], "alert")
                self.assertEqual(notice["caption"], "Tovarel 无法启动")
                self.assertIn(named, notice["text"])
                self.assertTrue(notice["shown"], notice)
                self.assertTrue(notice["onTop"], "the window lies over the notice")
                self.assertTrue(notice["inert"], "the window takes no input")


if __name__ == "__main__":
    unittest.main()
