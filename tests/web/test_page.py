"""The page in headless Chromium: the window as a user meets it, through the
browser's own input, layout, accessibility tree, service worker and network.

Run with the site's folder in TOVAREL_SITE (build/<preset>/site). Each class
starts one Chromium and one server of its own and ends them.
"""

import csv
import json
import os
import unittest

from support import chromium

SITE = os.environ.get("TOVAREL_SITE", "")

FIELDS = ["Text1", "Text2", "Text3", "Text4", "Text5", "Text6"]
INCOMPLETE = "请输入完整数据!"
INFINITELY_MANY = "方程组有无穷多组解!"
NO_SOLUTION = "方程组无解!"
OUT_OF_RANGE = "数据超出范围!"

# Every control's rectangle in CSS pixels from the client area's corner: the
# 96 dpi rows of the pixels all the window's tests share, worked out by hand
# from the layout's twips (15 to the pixel, each edge rounded). Each row ends in
# a comma, for the C++ tests that include the file.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "ui", "expectedpixels.csv"),
          newline="") as rows:
    EXPECTED_PIXELS = {name: (int(left), int(top), int(width), int(height))
                       for dpi, name, left, top, width, height, _ in csv.reader(rows) if dpi == "96"}

RECTS = """JSON.stringify((() => {
    const client = document.getElementById('MainForm').getBoundingClientRect();
    return Object.fromEntries(Array.from(document.querySelectorAll('#MainForm [id]'), element => {
        const r = element.getBoundingClientRect();
        return [element.id, [r.x - client.x, r.y - client.y, r.width, r.height]];
    }));
})())"""


def js(value):
    return json.dumps(value, ensure_ascii=False)


class PageTest(unittest.TestCase):
    """One browser and one server for the class; a fresh page for each test."""

    @classmethod
    def setUpClass(cls):
        # A test that cannot run fails: it must never pass unseen.
        if not os.path.isfile(os.path.join(SITE, "index.html")):
            raise AssertionError(f"no site in {SITE!r}: build the web preset and set TOVAREL_SITE")
        cls.site = chromium.Site(SITE)
        cls.browser = chromium.Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    def setUp(self):
        self.page = self.open_page()

    def tearDown(self):
        self.browser.send("Target.closeTarget", targetId=self.page.target_id)

    def open_page(self):
        page = self.browser.new_page(self.site.url)
        page.wait_for("document.activeElement && document.activeElement.id === 'Text1'")
        return page

    # What the user sees and does.
    def focused(self):
        return self.page.evaluate("document.activeElement.id || document.activeElement.localName")

    def fill(self, texts):
        """Types the six coefficients into their fields, one field after the other."""
        for name, text in zip(FIELDS, texts):
            self.page.evaluate(f"document.getElementById('{name}').focus()")
            self.page.evaluate(f"document.getElementById('{name}').select()")
            if text:
                self.page.type_text(text)
            else:
                self.page.press("Delete", key_code=46)

    def values(self, names):
        return self.page.evaluate(f"{js(names)}.map(name => document.getElementById(name).value)")

    def results(self):
        return self.values(["Label7", "Label8"])

    def box_open(self):
        return self.page.evaluate("!!document.querySelector('dialog.messagebox[open]')")

    def box(self):
        return self.page.evaluate("""(() => {
            const box = document.querySelector('dialog.messagebox');
            return {open: box.open, modal: box.matches(':modal'),
                    caption: box.querySelector('.caption').textContent, prompt: box.querySelector('p').textContent,
                    buttons: Array.from(box.querySelectorAll('button'), b => b.textContent),
                    images: box.querySelectorAll('img, svg, canvas').length,
                    focused: document.activeElement.textContent};
        })()""")

    def close_box(self, key=None):
        """Closes the message box with its button, or with a key; the handler
        then goes on, and the focus ends in a1."""
        if key:
            self.page.press(key, key_code=27)
        else:
            self.page.click("dialog.messagebox button")
        self.page.wait_for("document.activeElement.id === 'Text1'")
        self.assertFalse(self.box_open())

    def solve_by_click(self, texts):
        self.fill(texts)
        self.page.click("#Command1")


class WindowLayout(PageTest):
    def test_every_control_lies_on_its_pixels_at_100_and_200_percent(self):
        for zoom in (1, 2):
            with self.subTest(zoom=zoom):
                self.page.send("Emulation.setDeviceMetricsOverride", width=1024, height=768,
                               deviceScaleFactor=zoom, mobile=False)
                self.assertEqual(self.page.evaluate("devicePixelRatio"), zoom)
                rects = json.loads(self.page.evaluate(RECTS))
                self.assertEqual({name: tuple(rect) for name, rect in rects.items()}, EXPECTED_PIXELS)
                client = self.page.evaluate("(() => { const r = document.getElementById('MainForm')"
                                            ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
                self.assertEqual(client[2:], [792, 565])
                self.assertAlmostEqual(client[0], (1024 - 792) / 2, delta=0.5, msg="centred across")
                self.assertAlmostEqual(client[1], (768 - 565) / 2, delta=0.5, msg="centred down")

    def test_the_page_draws_the_window_before_the_module_runs_and_takes_no_input_until_then(self):
        page = self.browser.new_page()
        try:
            page.send("Emulation.setScriptExecutionDisabled", value=True)
            page.send("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=1,
                      mobile=False)
            page.navigate(self.site.url)
            rects = json.loads(page.evaluate(RECTS))
            self.assertEqual({name: tuple(rect) for name, rect in rects.items()}, EXPECTED_PIXELS)
            self.assertEqual(page.evaluate("document.title + ' ' + document.getElementById('Command1')"
                                           ".textContent"), "Tovarel 求解")
            page.click("#Text1")
            page.type_keys("7")
            page.press_enter()
            page.click("#Command1")
            self.assertEqual(page.evaluate("[document.activeElement.localName, document.getElementById('Text1')"
                                           ".value, document.querySelectorAll('dialog').length]"), ["body", "", 0])
        finally:
            self.browser.send("Target.closeTarget", targetId=page.target_id)
        # With the module, the window takes input once its handlers are
        # attached, a moment the page marks.
        self.assertEqual(self.page.evaluate("[document.getElementById('MainForm').inert,"
                                            " performance.getEntriesByName('window-ready').length]"), [False, 1])

    def test_without_script_a_viewport_smaller_than_the_window_shows_its_top_left_corner(self):
        # With the script, the window is scaled to fit (test_phone.py); without
        # it, all of the window can still be scrolled to.
        page = self.browser.new_page()
        try:
            page.send("Emulation.setScriptExecutionDisabled", value=True)
            page.send("Emulation.setDeviceMetricsOverride", width=500, height=400, deviceScaleFactor=1, mobile=False)
            page.navigate(self.site.url)
            self.assertEqual(page.evaluate("(() => { const r = document.getElementById('MainForm')"
                                           ".getBoundingClientRect(); return [r.x, r.y, r.width]; })()"), [0, 0, 792])
        finally:
            self.browser.send("Target.closeTarget", targetId=page.target_id)

    def test_caption_language_focus_and_field_length(self):
        self.assertEqual(self.page.evaluate("document.title"), "Tovarel")
        self.assertEqual(self.page.evaluate("document.documentElement.lang"), "zh-CN")
        self.assertEqual(self.focused(), "Text1")
        self.assertEqual(self.values(FIELDS + ["Label7", "Label8"]), [""] * 8)
        self.assertEqual(self.page.evaluate(f"{js(FIELDS)}.map(n => document.getElementById(n).maxLength)"),
                         [32767] * 6)
        captions = self.page.evaluate("""['Frame1', 'Frame2', 'Label1', 'Label2', 'Label3', 'Label4', 'Label5',
            'Label6', 'Command1', 'Command2'].map(n => {
                const e = document.getElementById(n);
                return (e.querySelector('legend') || e).textContent; })""")
        self.assertEqual(captions, ["Tovarel", "方程组的解", "X+", "Y=", "X+", "Y=", "X=", "Y=", "求解", "再来"])

    def test_fonts_as_the_layout_asks(self):
        styles = self.page.evaluate("""['Text1', 'Label1', 'Label7', 'Frame1', 'Command1'].map(n => {
            const e = document.getElementById(n);
            const s = getComputedStyle(n.startsWith('Frame') ? e.querySelector('legend') : e);
            return [s.fontFamily, s.fontSize, s.fontWeight, s.fontStyle]; })""")
        roman = '"Times New Roman", "Liberation Serif", Tinos, "Nimbus Roman", "DejaVu Serif", serif'
        song = ('宋体, SimSun, NSimSun, "Noto Serif CJK SC", "Source Han Serif SC", "Source Han Serif CN", '
                '"AR PL UMing CN", serif')
        self.assertEqual(styles, [
            [roman, "56px", "700", "normal"],   # 42 pt
            [roman, "56px", "700", "normal"],
            [roman, "56px", "700", "normal"],
            [song, "16px", "400", "normal"],    # 12 pt
            [song, "35px", "700", "normal"],    # 26.25 pt
        ])
        # The faces the browser drew with: Times New Roman's metric twin, and a
        # Song face for the Chinese captions.
        self.assertIn(self.platform_font("#Label1"), ["Times New Roman", "Liberation Serif", "Tinos"])
        self.assertIn(self.platform_font("#Command1"), ["SimSun", "Noto Serif CJK SC", "Source Han Serif SC"])

    def platform_font(self, selector):
        self.page.send("DOM.enable")
        self.page.send("CSS.enable")
        root = self.page.send("DOM.getDocument")["root"]["nodeId"]
        node = self.page.send("DOM.querySelector", nodeId=root, selector=selector)["nodeId"]
        fonts = self.page.send("CSS.getPlatformFontsForNode", nodeId=node)["fonts"]
        return max(fonts, key=lambda font: font["glyphCount"])["familyName"]

    def test_fields_lie_over_labels_and_values_over_their_names(self):
        # Points in the strips that two controls share, and the control in front there.
        strips = [((325, 80), "Text2"), ((480, 80), "Text2"), ((565, 80), "Text3"), ((325, 190), "Text5"),
                  ((480, 190), "Text5"), ((565, 190), "Text6"), ((476, 340), "Label7"), ((472, 450), "Label8")]
        for (x, y), front in strips:
            with self.subTest(point=(x, y)):
                found = self.page.evaluate(f"""(() => {{
                    const client = document.getElementById('MainForm').getBoundingClientRect();
                    return document.elementFromPoint(client.x + {x}, client.y + {y}).closest('[id]').id; }})()""")
                self.assertEqual(found, front)


class Keys(PageTest):
    def test_tab_and_shift_tab_follow_the_tab_indices(self):
        order = ["Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Command1", "Command2"]
        seen = []
        for _ in range(len(order) + 1):
            self.page.press_tab()
            # Past the last control the browser's own controls take the focus,
            # then the page's first again.
            if self.focused() == "body":
                self.page.press_tab()
            seen.append(self.focused())
        self.assertEqual(seen, order[1:] + order[:2])
        self.page.evaluate("document.getElementById('Text1').focus()")
        backwards = []
        for _ in range(len(order)):
            self.page.press_tab(shift=True)
            backwards.append(self.focused())
        self.assertEqual(backwards, order[::-1])

    def test_enter_in_c2_solves_and_keeps_the_focus_and_the_text(self):
        self.fill(["1", "1", "3", "1", "-1", "1"])
        self.page.press_enter()
        self.assertEqual(self.results(), [" 2", " 1"])
        self.assertEqual(self.focused(), "Text6")
        self.assertEqual(self.values(["Text6"]), ["1"])
        self.assertFalse(self.box_open())

    def test_enter_in_the_other_fields_runs_nothing(self):
        self.fill(["1", "1", "3", "1", "-1", "1"])
        for name in FIELDS[:5]:
            with self.subTest(field=name):
                self.page.evaluate(f"document.getElementById('{name}').focus()")
                self.page.press_enter()
                self.assertEqual(self.results(), ["", ""])
                self.assertFalse(self.box_open())
                self.assertEqual(self.focused(), name)

    def test_other_keys_in_c2_edit_the_field(self):
        self.fill(["1", "1", "3", "1", "-1", ""])
        self.page.evaluate("document.getElementById('Text6').focus()")
        self.page.type_keys("-12")
        self.page.press("Backspace", key_code=8)
        self.assertEqual(self.values(["Text6"]), ["-1"])
        self.assertEqual(self.results(), ["", ""])
        self.assertFalse(self.box_open())

    def compose_and_commit(self, name, text):
        """As a Chinese input method types: the text shown as it is composed, then committed."""
        self.page.evaluate(f"document.getElementById('{name}').focus()")
        self.page.evaluate(f"document.getElementById('{name}').select()")
        self.page.send("Input.imeSetComposition", text=text, selectionStart=len(text), selectionEnd=len(text))
        self.page.send("Input.insertText", text=text)

    def test_numbers_typed_by_an_input_method_give_the_answer(self):
        cases = [
            # x + y = 3, x - y = 1 in full-width mode
            (["１", "１", "３", "１", "－１", "１"], [" 2", " 1"]),
            # 0.5 X + 2 Y = -3, X - 2 Y = 6 with Chinese punctuation, a pasted
            # minus sign and an ideographic space
            (["０。５", "\u3000２", "−３", "１", "－２", "６．０"], [" 2", "-2"]),
            (["１.5", "-2.25", "0.75", "3.125", "4.5", "-10.2"], ["-1.42040816326531", "-1.28027210884354"]),
        ]
        for texts, shown in cases:
            with self.subTest(texts=texts):
                for name, text in zip(FIELDS, texts):
                    self.compose_and_commit(name, text)
                self.assertEqual(self.values(FIELDS), texts)
                self.page.press_enter()
                self.assertEqual(self.results(), shown)
                self.assertFalse(self.box_open())

    def test_the_enter_that_commits_a_composition_in_c2_does_not_solve(self):
        self.fill(["1", "1", "3", "1", "-1", ""])
        self.page.evaluate("document.getElementById('Text6').focus()")
        self.page.send("Input.imeSetComposition", text="１", selectionStart=1, selectionEnd=1)
        # The Enter comes while the input method composes, which the browser
        # marks on its key events; the input method commits with it.
        self.page.press_enter()
        self.page.send("Input.insertText", text="１")
        self.assertEqual(self.values(["Text6"]), ["１"])
        self.assertFalse(self.box_open())
        self.assertEqual(self.results(), ["", ""])
        self.page.press_enter()
        self.assertEqual(self.results(), [" 2", " 1"])

    def test_enter_in_c2_with_a_field_empty_shows_the_message_then_focuses_a1(self):
        self.fill(["1", "", "3", "1", "-1", "1"])
        self.page.press_enter()
        self.assertEqual(self.box()["prompt"], INCOMPLETE)
        self.close_box()
        self.assertEqual(self.values(FIELDS), ["1", "", "3", "1", "-1", "1"])


class MessageBoxes(PageTest):
    CASES = [
        # texts, prompt, fields and labels emptied afterwards
        (["1", "", "3", "1", "-1", "1"], INCOMPLETE, False),
        (["1", "2", "3", "2", "4", "6"], INFINITELY_MANY, True),
        (["1", "2", "3", "2", "4", "7"], NO_SOLUTION, True),
        (["1e400", "1", "1", "1", "1", "1"], OUT_OF_RANGE, False),
    ]

    def test_each_message_box_and_what_follows_it(self):
        for texts, prompt, clears in self.CASES:
            for close in ("click", "Escape"):
                with self.subTest(prompt=prompt, close=close):
                    self.page = self.open_page()
                    self.solve_by_click(["1", "1", "3", "1", "-1", "1"])
                    self.assertEqual(self.results(), [" 2", " 1"])
                    self.solve_by_click(texts)
                    self.assertEqual(self.box(), {"open": True, "modal": True, "caption": "Quendal",
                                                  "prompt": prompt, "buttons": ["确定"], "images": 0,
                                                  "focused": "确定"})
                    self.assertEqual(self.page.evaluate("document.title"), "Tovarel")
                    self.close_box(key=None if close == "click" else "Escape")
                    if clears:
                        self.assertEqual(self.values(FIELDS + ["Label7", "Label8"]), [""] * 8)
                    else:
                        self.assertEqual(self.values(FIELDS), texts)
                        self.assertEqual(self.results(), [" 2", " 1"], "an earlier answer stays")

    def test_the_window_takes_no_input_while_the_box_is_open(self):
        texts = ["1", "1", "3", "1", "-1", ""]
        self.solve_by_click(texts)
        self.assertTrue(self.box_open())
        self.page.click("#Command2")
        self.page.click("#Text3")
        self.page.type_keys("9")
        self.page.press_tab()
        self.assertTrue(self.box_open())
        self.assertEqual(self.values(FIELDS), texts)
        self.close_box()
        self.assertEqual(self.values(FIELDS), texts, "nothing that came while the box was open ran afterwards")

    def test_a_solve_right_after_a_cleared_system_finds_the_data_missing(self):
        self.solve_by_click(["1", "2", "3", "2", "4", "7"])
        self.close_box()
        self.page.click("#Command1")
        self.assertEqual(self.box()["prompt"], INCOMPLETE)

    def test_screen_readers_are_told_the_box_once_with_its_button(self):
        # Orca reads an alert in full each time it appears and again around
        # the focus; a focus from a control the modal box has hidden it reads
        # only inside an application.
        self.solve_by_click(["1", "", "3", "1", "-1", "1"])
        nodes = [node for node in self.page.send("Accessibility.getFullAXTree")["nodes"] if not node.get("ignored")]
        by_id = {node["nodeId"]: node for node in nodes}
        role = lambda node: node.get("role", {}).get("value")
        self.assertFalse({"alert", "alertdialog"} & set(map(role, nodes)), "no alerts")
        button, = [node for node in nodes if role(node) == "button"]
        self.assertEqual(button.get("name", {}).get("value"), "确定")
        self.assertEqual(button.get("description", {}).get("value"), "Quendal " + INCOMPLETE)
        ancestors, node = [], button
        while node.get("parentId") in by_id:
            node = by_id[node["parentId"]]
            ancestors.append((role(node), node.get("name", {}).get("value")))
        self.assertEqual(ancestors[:2], [("application", ""), ("dialog", "Quendal")])


class Commands(PageTest):
    # Outcomes that hang on single bits, as the solver gives them on every platform.
    SOLUTIONS = [
        (["1", "1", "3", "1", "-1", "1"], [" 2", " 1"]),
        (["2", "3", "8", "1", "-1", "-1"], [" 1", " 2"]),
        (["0.1", "0.3", "1", "0.3", "0.9", "3"], [" 8", " 4"]),        # no tolerance
        (["1e-160", "0", "1", "0", "1e-160", "1"], [" 1.00001113294126E+160", " 1.00001113294126E+160"]),
        (["1", "1", "1", "1", "2", "1"], [" 1", " 0"]),                # Y is -0
        (["1.5", "-2.25", "0.75", "3.125", "4.5", "-10.2"], ["-1.42040816326531", "-1.28027210884354"]),
        (["3", "0", "1", "0", "7", "2"], [" 0.333333333333333", " 0.285714285714286"]),
    ]

    def test_solutions_bit_for_bit(self):
        for texts, shown in self.SOLUTIONS:
            with self.subTest(texts=texts):
                self.solve_by_click(texts)
                self.assertEqual(self.results(), shown)
                self.assertEqual(self.focused(), "Command1")

    def test_clear_empties_the_window_and_focuses_a1(self):
        self.solve_by_click(["1", "1", "3", "1", "-1", "1"])
        self.page.click("#Command2")
        self.assertEqual(self.values(FIELDS + ["Label7", "Label8"]), [""] * 8)
        self.assertEqual(self.focused(), "Text1")

    def test_editing_leaves_the_earlier_answer(self):
        self.solve_by_click(["1", "1", "3", "1", "-1", "1"])
        self.page.evaluate("document.getElementById('Text3').focus()")
        self.page.type_keys("7")
        self.assertEqual(self.results(), [" 2", " 1"])

    def test_screen_readers_get_the_names_and_hear_the_answer_once(self):
        def tree():
            nodes = self.page.send("Accessibility.getFullAXTree")["nodes"]
            named = {}
            for node in nodes:
                if node.get("ignored") or node.get("role", {}).get("value") not in ("textbox", "status", "group"):
                    continue
                properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
                named.setdefault(node["role"]["value"], []).append(
                    (node.get("name", {}).get("value"), properties.get("live")))
            return named

        before = tree()
        self.assertEqual([name for name, _ in before["textbox"]],
                         ["系数 a1", "系数 b1", "系数 c1", "系数 a2", "系数 b2", "系数 c2"])
        self.assertEqual(sorted(name for name, _ in before["group"]), ["Tovarel", "方程组的解"])
        # The results are named by what they stand for and are no live regions
        # themselves; the page's one live region tells the solution.
        self.assertEqual(sorted(before["status"], key=str), [("", "polite"), ("X 的值", None), ("Y 的值", None)])
        # Every text the live region takes, as a screen reader would be told it.
        self.page.evaluate("""(() => {
            const region = document.querySelector('[aria-live="polite"], [role="status"]:not([aria-live])');
            window.told = [];
            new MutationObserver(() => told.push(region.textContent)).observe(region, {childList: true, subtree: true,
                                                                                     characterData: true});
        })()""")
        told = "told.filter(text => text)"
        self.solve_by_click(["1", "1", "3", "1", "-1", "1"])
        self.assertEqual(self.page.wait_for(f"{told}.length === 1 && {told}"), ["X= 2 Y= 1"], "X before Y, named")
        self.assertEqual(sorted(tree()["status"], key=str), [("", "polite"), ("X 的值", None), ("Y 的值", None)],
                         "the results keep their names")
        # Screen readers drop a text the same as the last: the same solution
        # again differs by a no-break space, which they do not speak.
        self.solve_by_click(["1", "1", "3", "1", "-1", "1"])
        self.assertEqual(self.page.wait_for(f"{told}.length === 2 && {told}"), ["X= 2 Y= 1", "X= 2 Y= 1\u00a0"])
        self.page.click("#Command2")
        self.solve_by_click(["1", "", "3", "1", "-1", "1"])
        self.close_box()
        self.page.evaluate("new Promise(resolve => setTimeout(resolve, 300))")
        self.assertEqual(self.page.evaluate(f"{told}.length"), 2, "a clear and a message tell no solution")
        self.assertEqual(self.page.evaluate("told[told.length - 1]"), "", "the region is empty after a clear")
        self.solve_by_click(["1", "1", "3", "1", "-1", "1"])
        self.assertEqual(self.page.wait_for(f"{told}.length === 3 && {told}[2]"), "X= 2 Y= 1",
                         "told again after the clear")

    def test_the_answer_is_told_once_the_key_that_solved_is_up(self):
        # Orca silences speech whenever a key goes down, and may take the press
        # of Enter only after the page has changed: told while Enter is still
        # down, the answer would be cut off before it is heard.
        self.fill(["1", "1", "3", "1", "-1", "1"])
        self.page.evaluate("document.getElementById('Text6').focus()")
        enter = {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13}
        self.page.send("Input.dispatchKeyEvent", type="keyDown", text="\r", unmodifiedText="\r", **enter)
        self.assertEqual(self.page.wait_for("document.getElementById('Label7').value"), " 2")
        told = "document.getElementById('SolutionAnnouncement').textContent"
        self.page.evaluate("new Promise(resolve => setTimeout(resolve, 200))")
        self.assertEqual(self.page.evaluate(told), "", "nothing told while Enter is down")
        self.page.send("Input.dispatchKeyEvent", type="keyUp", **enter)
        self.assertEqual(self.page.wait_for(told), "X= 2 Y= 1")

    def test_copying_a_whole_result_copies_the_number(self):
        self.browser.send("Browser.grantPermissions", origin=self.site.url.rstrip("/"),
                          permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.page.send("Emulation.setFocusEmulationEnabled", enabled=True)
        self.solve_by_click(["1", "1", "1", "1", "2", "-2"])
        self.assertEqual(self.results(), [" 4", "-3"])
        for label, selection, copied in [("Label7", None, "4"), ("Label8", None, "-3"), ("Label7", 2, "4")]:
            with self.subTest(label=label, selection=selection):
                if selection is None:
                    self.page.evaluate(f"getSelection().selectAllChildren(document.getElementById('{label}'))")
                else:
                    self.page.evaluate(f"getSelection().setBaseAndExtent(document.getElementById('{label}')"
                                       f".firstChild, 1, document.getElementById('{label}').firstChild, 2)")
                self.assertTrue(self.page.evaluate("document.execCommand('copy')"))
                self.assertEqual(self.page.evaluate("navigator.clipboard.readText()"), copied)


class OfflineAndPrivate(PageTest):
    def test_the_page_opens_and_solves_without_a_network_once_opened(self):
        # The service worker takes the page over once it has kept the site.
        self.page.wait_for("navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)",
                           timeout=20)
        self.site.close()
        try:
            self.page.navigate(self.site.url)
            self.page.wait_for("document.activeElement && document.activeElement.id === 'Text1'")
            self.solve_by_click(["1", "1", "3", "1", "-1", "1"])
            self.assertEqual(self.results(), [" 2", " 1"])
        finally:
            type(self).site = chromium.Site(SITE)

    def test_the_service_worker_registers_where_the_browser_has_no_idle_callback(self):
        # As in WebKit. A site of its own, whose origin has no service worker yet.
        with chromium.Site(SITE) as site:
            page = self.browser.new_page()
            self.addCleanup(self.browser.send, "Target.closeTarget", targetId=page.target_id)
            page.send("Page.enable")
            page.send("Page.addScriptToEvaluateOnNewDocument", source="delete window.requestIdleCallback")
            page.navigate(site.url)
            page.wait_for("document.activeElement && document.activeElement.id === 'Text1'")
            self.assertEqual(page.evaluate("typeof requestIdleCallback"), "undefined")
            page.wait_for("navigator.serviceWorker.getRegistrations().then(found => found.length === 1)", timeout=20)

    def test_nothing_leaves_the_page_and_nothing_is_kept(self):
        self.page.send("Network.enable")
        # Loading ends with the service worker keeping the site, and the
        # browser fetching the page's icon.
        self.page.wait_for("navigator.serviceWorker.ready.then(() => true)", timeout=20)
        self.page.evaluate("new Promise(resolve => setTimeout(resolve, 500))")
        self.page.drain_events("Network.requestWillBeSent")
        self.solve_by_click(["1", "1", "3", "1", "-1", "1"])
        self.solve_by_click(["1", "2", "3", "2", "4", "7"])
        self.close_box()
        self.page.type_keys("12")
        self.page.evaluate("new Promise(resolve => setTimeout(resolve, 300))")
        self.assertEqual(self.page.drain_events("Network.requestWillBeSent"), [])
        self.assertEqual(self.page.evaluate("document.cookie"), "")
        self.assertEqual(self.page.evaluate("localStorage.length + sessionStorage.length"), 0)
        self.assertEqual(self.page.evaluate("indexedDB.databases().then(list => list.length)"), 0)
        # The only thing the browser keeps is the site itself, for use offline.
        cached = self.page.evaluate("""caches.keys().then(names => Promise.all(names.map(name =>
            caches.open(name).then(cache => cache.keys()).then(requests =>
                requests.map(r => new URL(r.url).pathname))))).then(lists => lists.flat().sort())""")
        self.assertTrue(set(cached) <= {"/", "/index.html", "/Tovarel.wasm",
                                         "/manifest.webmanifest"} | {f"/icons/tovarel-{size}.png" for size in
                                                                     (16, 32, 48, 64, 128, 256, 192, 512)}
                        | {"/icons/tovarel.svg", "/icons/tovarel-maskable-512.png",
                           "/icons/tovarel-apple-touch-180.png"}, cached)

    def picture(self, src, radius):
        """The image at src as the page loads it: its size, whether it is opaque,
        the colours found outside the centred circle of radius x its size, and
        how many pixels inside that circle differ from its top left corner."""
        return self.page.evaluate(f"""new Promise((resolve, reject) => {{
            const image = new Image();
            image.onerror = () => reject(new Error('cannot load ' + image.src));
            image.onload = () => {{
                const width = image.naturalWidth, height = image.naturalHeight;
                const canvas = document.createElement('canvas');
                canvas.width = width;
                canvas.height = height;
                const context = canvas.getContext('2d');
                context.drawImage(image, 0, 0);
                const pixels = context.getImageData(0, 0, width, height).data;
                const colour = i => '#' + Array.from(pixels.slice(i, i + 3), c => c.toString(16).padStart(2, '0')).join('');
                const outside = new Set();
                let opaque = true, drawnInside = 0;
                for (let y = 0; y < height; ++y) {{
                    for (let x = 0; x < width; ++x) {{
                        const i = 4 * (y * width + x);
                        opaque &&= pixels[i + 3] === 255;
                        if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > {radius} * width)
                            outside.add(colour(i));
                        else if (colour(i) !== colour(0))
                            ++drawnInside;
                    }}
                }}
                resolve({{width, height, opaque, outside: [...outside].sort(), drawnInside}});
            }};
            image.src = {js(src)};
        }})""")

    def test_installable_with_its_icons(self):
        manifest = self.page.send("Page.getAppManifest")
        self.assertEqual(manifest["errors"], [])
        data = json.loads(manifest["data"])
        self.assertEqual(data["name"], "Tovarel")
        self.assertEqual(data["lang"], "zh-CN")
        self.assertIn("二元一次方程组", data["description"])
        self.assertEqual(sorted(data["categories"]), ["education", "utilities"])
        # The id names the app as installed: the site's folder, wherever it is served.
        self.assertEqual(data["id"], "./")
        self.assertEqual(self.page.send("Page.getAppId")["appId"], self.site.url)
        self.assertEqual(sorted((icon["sizes"], icon.get("purpose", "any")) for icon in data["icons"]),
                         sorted([(f"{size}x{size}", "any") for size in (16, 32, 48, 64, 128, 192, 256, 512)]
                                + [("any", "any"), ("512x512", "maskable")]))
        for icon in data["icons"]:
            if icon["type"] == "image/png":
                with self.subTest(icon=icon["src"]):
                    picture = self.picture(icon["src"], 0.5)
                    self.assertEqual(f"{picture['width']}x{picture['height']}", icon["sizes"])

        # A launcher cuts the maskable icon to a shape of its own, keeping at least
        # the circle of radius 0.4 x its size: the drawing lies inside that circle,
        # on a background that fills the square.
        maskable, = (icon["src"] for icon in data["icons"] if icon.get("purpose") == "maskable")
        picture = self.picture(maskable, 0.4)
        self.assertTrue(picture["opaque"])
        self.assertEqual(picture["outside"], [data["background_color"]])
        self.assertGreater(picture["drawnInside"], 0)
        # iOS takes the apple-touch-icon, fills its transparency with black and
        # rounds its corners: it is opaque, and drawn away from the corners.
        touch = self.page.evaluate("document.querySelector('link[rel=apple-touch-icon]').href")
        picture = self.picture(touch, 0.5)
        self.assertEqual((picture["width"], picture["height"]), (180, 180))
        self.assertTrue(picture["opaque"])
        self.assertEqual(picture["outside"], [data["background_color"]])
        self.assertGreater(picture["drawnInside"], 0)

        self.page.wait_for("navigator.serviceWorker.ready.then(() => true)", timeout=20)
        self.assertEqual(self.page.send("Page.getInstallabilityErrors")["installabilityErrors"], [])

if __name__ == "__main__":
    unittest.main()
