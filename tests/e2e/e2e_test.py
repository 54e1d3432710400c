#!/usr/bin/python3
"""Tovarel end to end, as a user meets it.

Installs the build into a temporary prefix, starts the installed program on its
own X server (Xvfb) with its own D-Bus session bus and accessibility bus, and
drives it only from outside: real key and mouse events through the XTEST
extension (xdotool), and what the window shows read back through the
accessibility bus (pyatspi). The X geometry, titles and the close request go
straight through libX11.

Each session has a desktop of its own:

  program    the program on the bare X server: its window, keys and clicks, the
             boxes, closing it;
  wm         under a window manager (openbox): placing, focus, the box's frame;
  orca       with a screen reader (Orca) speaking through speech-dispatcher
             into a file, which the run reads;
  themes     the box's button under the GTK and GNOME platform themes;
  wayland    on a Wayland compositor (weston, nested in the X server), with and
             without an X server beside it;
  page-orca  the page: the built site served on 127.0.0.1, in Chromium, with
             Orca.

    PYTHONPATH=tests /usr/bin/python3 tests/e2e/e2e_test.py --build-dir build/ci --sessions wm
    PYTHONPATH=tests /usr/bin/python3 tests/e2e/e2e_test.py --program /usr/bin/Tovarel
    PYTHONPATH=tests /usr/bin/python3 tests/e2e/e2e_test.py --site build/web/site --sessions page-orca

Without --sessions, every session of the program runs, one after another.
Prints one line per check and "N passed, N failed" at the end; exits non-zero
when a check fails. Everything it starts is ended again, whatever happens.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from support import chromium
from support.accessibility import WINDOW_TITLE, Accessibility
from support.desktop import SCREEN_HEIGHT, SCREEN_WIDTH, Desktop
from support.processes import become_subreaper, end_orphans, spawn_quiet, stop_process_group
from support.report import CheckFailed, Report, RequirementFailed
from support.speech import Speech
from support.waiting import wait_for
from support.x11 import (IS_VIEWABLE, MWM_FUNC_ALL, MWM_FUNC_CLOSE, MWM_FUNC_MAXIMIZE, MWM_FUNC_MINIMIZE,
                         MWM_HINTS_FUNCTIONS, XDisplay)

CLIENT_WIDTH, CLIENT_HEIGHT = 792, 565
MESSAGE_TITLE = "Quendal"
OK_BUTTON = "确定"
# What a screen reader reads, walking the window: the equations as they are
# written, the buttons, then the solution, whose empty values are read as what
# they stand for.
READING_ORDER = ["Tovarel", "系数 a1", "X+", "系数 b1", "Y=", "系数 c1", "系数 a2", "X+", "系数 b2", "Y=", "系数 c2",
                 "求解", "再来", "方程组的解", "X=", "X 的值", "Y=", "Y 的值"]


class Watchdog(Exception):
    pass


# --------------------------------------------------------------------------
# The sessions.

def listing(folder):
    """Every path below folder, dotfiles included, with its kind and size."""
    entries = []
    for path, dirs, files in os.walk(folder):
        for name in dirs + files:
            full = os.path.join(path, name)
            st = os.lstat(full)
            entries.append((os.path.relpath(full, folder), st.st_mode, st.st_size))
    return sorted(entries)


class Session:
    def __init__(self, report, desktop, program):
        self.report = report
        self.desktop = desktop
        self.program = program
        self.home = tempfile.mkdtemp(prefix="tovarel-home-")
        self.workdir = tempfile.mkdtemp(prefix="tovarel-work-")
        self.process = None
        self.x = None
        self.a11y = None
        self.window = None

    def close(self):
        if self.process is not None:
            stop_process_group(self.process)
        if self.x is not None:
            self.x.close()
        shutil.rmtree(self.home, ignore_errors=True)
        shutil.rmtree(self.workdir, ignore_errors=True)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.desktop.environment(), check=True, timeout=10,
                       stdout=subprocess.DEVNULL)

    def keys(self, *names):
        self.xdotool("key", "--delay", "15", *names)

    def click(self, node):
        x, y = self.a11y.centre(node)
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    def fill(self, values):
        """Types values into the fields in tab order, starting with the field that has the focus."""
        names = []
        for i, value in enumerate(values):
            names += ["ctrl+a", "BackSpace"]
            names += ["minus" if ch == "-" else ch for ch in value]
            if i + 1 < len(values):
                names.append("Tab")
        self.keys(*names)

    def give_focus_like_a_window_manager(self, window):
        # Bare Xvfb has no window manager to hand the keyboard to a newly shown window.
        if self.x.focus() != window:
            self.x.give_focus(window)

    def run(self):
        self.x = XDisplay(self.desktop.display)
        before = (listing(self.home), listing(self.workdir))
        self.process = subprocess.Popen(
            [self.program], cwd=self.workdir, stdin=subprocess.DEVNULL, start_new_session=True,
            env=self.desktop.environment(HOME=self.home, QT_QPA_PLATFORM="xcb",
                                         QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        self.a11y = Accessibility(self.desktop, self.process.pid)

        self.check_window()
        fields, labels = self.check_focus_and_solve()
        self.check_incomplete(fields, labels)
        self.check_no_solution(fields, labels)
        self.check_close(before)

    def check_window(self):
        report = self.report
        shown = wait_for(lambda: [w for w in self.x.shown_windows(self.process.pid) if w[1] == WINDOW_TITLE],
                         timeout=15)
        report.require(bool(shown), f'a window titled "{WINDOW_TITLE}" appears',
                       f"shown: {self.x.shown_windows(self.process.pid)}")
        self.window = shown[0][0]
        attrs = self.x.attributes(self.window)
        report.check((attrs.width, attrs.height) == (CLIENT_WIDTH, CLIENT_HEIGHT),
                     f"its client area is {CLIENT_WIDTH}x{CLIENT_HEIGHT} at 96 DPI",
                     f"{attrs.width}x{attrs.height}")
        # Centred, give or take the pixel that halving an odd margin or rounding leaves over.
        centred_x = (SCREEN_WIDTH - attrs.width) / 2
        centred_y = (SCREEN_HEIGHT - attrs.height) / 2
        report.check(abs(attrs.x - centred_x) <= 1 and abs(attrs.y - centred_y) <= 1,
                     "it is centred on the screen",
                     f"at {attrs.x},{attrs.y} on {SCREEN_WIDTH}x{SCREEN_HEIGHT}")

    def check_focus_and_solve(self):
        report = self.report
        self.give_focus_like_a_window_manager(self.window)
        window = wait_for(self.a11y.main_window, timeout=10)
        report.require(window is not None, "the window is seen on the accessibility bus")
        fields = self.a11y.fields(window)
        labels = self.a11y.result_labels(window)
        report.check(wait_for(lambda: self.a11y.focused(fields[0])), "the focus is in the first field (a1)",
                     f"focused: {[f.name for f in fields if self.a11y.focused(f)]}")
        report.check(all(self.a11y.text_of(f) == "" for f in fields) and self.a11y.results(labels) == ["", ""],
                     "every field and both results start empty")
        report.check(window.getRole() == self.a11y.pyatspi.ROLE_FRAME, 'a screen reader meets a frame "Tovarel"',
                     window.getRoleName())
        order = self.a11y.reading_order(window)
        report.check(order == READING_ORDER, "it reads the equations as written, the buttons, then the solution",
                     repr(order))

        name_changes, stop_listening = self.a11y.listen("object:property-change:accessible-name")
        try:
            self.keys("1", "Tab", "1", "Tab", "3", "Tab", "1", "Tab", "minus", "1", "Tab", "1", "Return")
            shown = wait_for(lambda: self.a11y.results(labels) == [" 2", " 1"])
            report.require(shown, 'typing 1 Tab 1 Tab 3 Tab 1 Tab -1 Tab 1 Enter shows " 2" and " 1"',
                           f"results {self.a11y.results(labels)!r}, fields {[self.a11y.text_of(f) for f in fields]!r}")
            expected = [("X 的值", " 2"), ("Y 的值", " 1")]
            told = wait_for(lambda: self.a11y.pump_events() or all(e in name_changes for e in expected))
            report.check(told, "a screen reader is told the new X and Y", repr(name_changes))
        finally:
            stop_listening()
        return fields, labels

    def expect_message(self, text):
        """Waits for the message box, checks it, and closes it with Enter."""
        report = self.report
        boxes = wait_for(lambda: [w for w in self.x.shown_windows(self.process.pid) if w[0] != self.window])
        report.require(bool(boxes), f'a message box appears for "{text}"')
        box_window, box_title = boxes[0]
        report.check(box_title == MESSAGE_TITLE, f'the message box is titled "{MESSAGE_TITLE}"', repr(box_title))
        box = wait_for(lambda: self.a11y.window_named(box_title))
        report.require(box is not None, "the message box is seen on the accessibility bus")
        nodes = list(self.a11y.descendants(box))
        texts = [n.name for n in nodes if n.getRole() == self.a11y.pyatspi.ROLE_LABEL and n.name]
        buttons = [n.name for n in nodes if n.getRole() == self.a11y.pyatspi.ROLE_PUSH_BUTTON]
        report.check(text in texts, f'it says "{text}"', f"labels {texts!r}")
        report.check(buttons == [OK_BUTTON], f'it has one button "{OK_BUTTON}"', f"buttons {buttons!r}")

        self.give_focus_like_a_window_manager(box_window)
        self.keys("Return")
        gone = wait_for(lambda: all(w[0] != box_window for w in self.x.shown_windows(self.process.pid)))
        report.require(gone, "Enter closes the message box")
        # A window manager hands the keyboard back to the window that the box belonged to.
        self.give_focus_like_a_window_manager(self.window)

    def check_incomplete(self, fields, labels):
        report = self.report
        report.require(self.a11y.focused(fields[5]), "the focus stays in the last field after Enter")
        self.keys("ctrl+a", "BackSpace")
        report.require(wait_for(lambda: self.a11y.text_of(fields[5]) == ""), "the last field is emptied by keys")
        self.click(self.a11y.button(self.a11y.main_window(), "求解"))
        self.expect_message("请输入完整数据!")
        report.check(wait_for(lambda: self.a11y.results(labels) == [" 2", " 1"]),
                     "after the click on 求解 with a field empty the earlier results stay",
                     f"{self.a11y.results(labels)!r}")
        report.check([self.a11y.text_of(f) for f in fields] == ["1", "1", "3", "1", "-1", ""],
                     "and no field is changed", f"{[self.a11y.text_of(f) for f in fields]!r}")
        report.check(wait_for(lambda: self.a11y.focused(fields[0])), "and the focus is back in the first field")

    def check_no_solution(self, fields, labels):
        report = self.report
        # x + y = 1 and x + y = 2: parallel lines.
        self.fill(["1", "1", "1", "1", "1", "2"])
        report.require(wait_for(lambda: [self.a11y.text_of(f) for f in fields] == ["1", "1", "1", "1", "1", "2"]),
                       "a system without solution is typed in",
                       f"{[self.a11y.text_of(f) for f in fields]!r}")
        self.keys("Return")
        self.expect_message("方程组无解!")
        report.check(wait_for(lambda: all(self.a11y.text_of(f) == "" for f in fields)
                              and self.a11y.results(labels) == ["", ""]),
                     "after the message every field and both results are empty",
                     f"fields {[self.a11y.text_of(f) for f in fields]!r}, results {self.a11y.results(labels)!r}")
        report.check(wait_for(lambda: self.a11y.focused(fields[0])), "and the focus is in the first field")

    def check_close(self, before):
        report = self.report
        self.x.request_close(self.window)
        try:
            status = self.process.wait(10)
        except subprocess.TimeoutExpired:
            status = None
        report.check(status == 0, "closing the window ends the process with status 0", f"status {status}")
        if status is not None:
            self.process = None
        after = (listing(self.home), listing(self.workdir))
        report.check(after == before, "nothing was written to the home folder or the working folder",
                     f"home {after[0]}, working folder {after[1]}")


class DesktopSession:
    """What the runs after the first share: a home folder of their own, the X
    display read from outside, and the processes they start, ended with them."""

    HOME_PREFIX = "tovarel-home-"

    def __init__(self, report, desktop, program):
        self.report = report
        self.desktop = desktop
        self.program = program
        self.home = tempfile.mkdtemp(prefix=self.HOME_PREFIX)
        self.x = XDisplay(desktop.display)

    def started(self):
        """The processes to end with the session, program first; None for one not running."""
        return ()

    def close(self):
        for process in self.started():
            if process is not None:
                stop_process_group(process)
        self.x.close()
        shutil.rmtree(self.home, ignore_errors=True)


class WindowManagerSession(DesktopSession):
    """The program under a real window manager (openbox), which decorates, places and
    focuses its windows: what a user of a desktop sees of the window and its boxes."""

    def __init__(self, report, desktop, program):
        super().__init__(report, desktop, program)
        self.manager = None

    def started(self):
        return (self.manager,)

    def start_manager(self):
        self.manager = spawn_quiet(["openbox", "--sm-disable"], self.desktop.environment(HOME=self.home))
        running = wait_for(lambda: self.x.property(self.x.root, "_NET_SUPPORTING_WM_CHECK"), timeout=10)
        self.report.require(bool(running), "the window manager runs")

    def start_program(self, **environment):
        process, shown = self.try_start_program(environment)
        if not shown and process.poll() is not None and self.desktop.running():
            # Seen once in CI: the program's X connection broke while the X server
            # went on. One more start tells a passing fault from a real one.
            print(f"note: the program ended with status {process.returncode} before its window was "
                  "managed; starting it once more", flush=True)
            process, shown = self.try_start_program(environment)
        self.report.require(bool(shown), "the window manager manages the window",
                            f"program status {process.poll()}, X server running: {self.desktop.running()}")
        return process, shown[0]

    def try_start_program(self, environment):
        process = subprocess.Popen([self.program], stdin=subprocess.DEVNULL, start_new_session=True,
                                   env=self.desktop.environment(HOME=self.home, QT_QPA_PLATFORM="xcb", **environment))
        shown = wait_for(lambda: process.poll() is not None or
                         [w for w, title in self.x.managed_windows(process.pid) if title == WINDOW_TITLE
                          and self.x.property(w, "_NET_FRAME_EXTENTS")], timeout=15)
        return process, (shown if isinstance(shown, list) else [])

    def end_program(self, process, window):
        self.x.request_close(window)
        try:
            status = process.wait(10)
        except subprocess.TimeoutExpired:
            status = None
            stop_process_group(process)
        self.report.check(status == 0, "closing it ends the process with status 0", f"status {status}")

    def frame_top_left(self, window):
        left, _right, top, _bottom = self.x.property(window, "_NET_FRAME_EXTENTS")
        x, y = self.x.on_root(window)
        return x - left, y - top

    def run(self):
        self.start_manager()
        self.check_oversized_window()
        self.check_message_box()

    def check_oversized_window(self):
        # Twice the size, 1584 x 1130, on a 1280 x 1024 screen: it cannot be centred whole.
        process, window = self.start_program(QT_SCALE_FACTOR="2")
        # The window manager may place the frame a moment after mapping it.
        wait_for(lambda: min(self.frame_top_left(window)) >= 0, timeout=3)
        x, y = self.frame_top_left(window)
        self.report.check(x >= 0 and y >= 0, "a window larger than the screen opens with its title bar on it",
                          f"frame at {x},{y}")
        self.end_program(process, window)

    def check_message_box(self):
        process, window = self.start_program()
        # The window manager gives a new window the focus: Tab six times from a1
        # reaches 求解, and Enter presses it with every field empty.
        self.report.require(bool(wait_for(lambda: self.x.focus() == window)), "the window manager focuses the window")
        subprocess.run(["xdotool", "key", "--delay", "15"] + ["Tab"] * 6 + ["Return"],
                       env=self.desktop.environment(), check=True, timeout=10)
        boxes = wait_for(lambda: [w for w, title in self.x.managed_windows(process.pid) if title == MESSAGE_TITLE
                                  and self.x.property(w, "_NET_FRAME_EXTENTS")])
        self.report.require(bool(boxes), "Enter on the focused 求解 button opens the message box")
        box = boxes[0]
        # The box asks for a title bar with a close button only (in its Motif hints,
        # no minimize or maximize function; its fixed size rules out resizing). Openbox keeps its minimize button on every
        # dialog whatever the hints say, but offers neither maximizing nor resizing.
        hints = self.x.property(box, "_MOTIF_WM_HINTS") or [0, 0]
        functions = hints[1] if hints[0] & MWM_HINTS_FUNCTIONS else MWM_FUNC_ALL
        self.report.check(not functions & (MWM_FUNC_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE)
                          and functions & MWM_FUNC_CLOSE,
                          "the box asks for a close button and nothing more", f"Motif hints {hints!r}")
        actions = wait_for(lambda: self.x.atom_names(box, "_NET_WM_ALLOWED_ACTIONS"))
        self.report.check("_NET_WM_ACTION_CLOSE" in actions
                          and not any(a in actions for a in ("_NET_WM_ACTION_RESIZE",
                                                             "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                                             "_NET_WM_ACTION_MAXIMIZE_VERT")),
                          "the window manager lets the box be closed, not maximized or resized", repr(actions))
        width = self.x.attributes(box).width
        # The caption "Quendal" with the title bar's icon and close button needs
        # well over the 132 pixels that a box sized for its short prompt alone has.
        self.report.check(width >= 180, "the box is wide enough for its caption in the title bar", f"{width} px")
        subprocess.run(["xdotool", "key", "Return"], env=self.desktop.environment(), check=True, timeout=10)
        gone = wait_for(lambda: all(w != box for w, _ in self.x.managed_windows(process.pid)))
        self.report.require(gone, "Enter closes the box")
        self.end_program(process, window)
class SpokenSession(DesktopSession):
    """The window with Orca, the screen reader of GNOME, as a blind user meets it:
    what Orca says is read back from the speech file."""

    HOME_PREFIX = "tovarel-orca-"

    def __init__(self, report, desktop, program):
        super().__init__(report, desktop, program)
        self.speech = Speech(desktop, os.path.join(self.home, "speech"))
        self.orca = None
        self.process = None

    def started(self):
        return (self.process, self.orca, self.speech.process)

    def environment(self, **extra):
        return self.desktop.environment(
            HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
            XDG_DATA_HOME=os.path.join(self.home, "data"), XDG_CACHE_HOME=os.path.join(self.home, "cache"),
            SPEECHD_ADDRESS=self.speech.address, **extra)

    def keys(self, *names):
        # Slow enough that Orca speaks what each key brings before the next one interrupts it.
        subprocess.run(["xdotool", "key", "--delay", "150", *names], env=self.desktop.environment(), check=True,
                       timeout=30, stdout=subprocess.DEVNULL)

    def said_after(self, mark, *texts, timeout=8):
        """Waits until the lines spoken since mark hold every text; returns those lines."""
        wait_for(lambda: all(any(t in line for line in self.speech.lines()[mark:]) for t in texts), timeout=timeout)
        return self.speech.lines()[mark:]

    def step(self, what, keys, *expected):
        mark = len(self.speech.lines())
        self.keys(*keys)
        said = self.said_after(mark, *expected)
        print(f"      Orca, {what}: {' | '.join(said)}", flush=True)
        return said

    def run(self):
        report = self.report
        self.speech.start()
        self.orca = spawn_quiet(["orca", "--user-prefs", os.path.join(self.home, "orca")],
                                self.environment(LANG=Speech.SCREEN_READER_LOCALE))
        report.require(bool(self.said_after(0, "Screen reader on", timeout=20)),
                       "Orca starts and speaks through speech-dispatcher into a file", repr(self.speech.lines()))
        self.process = subprocess.Popen([self.program], stdin=subprocess.DEVNULL, start_new_session=True,
                                        env=self.environment(QT_QPA_PLATFORM="xcb"))
        shown = wait_for(lambda: [w for w, title in self.x.shown_windows(self.process.pid) if title == WINDOW_TITLE],
                         timeout=15)
        report.require(bool(shown), "the window appears with Orca running")
        window = shown[0]
        self.x.give_focus(window)
        report.check(bool(self.said_after(0, "系数 a1")), 'Orca says where the focus is: "系数 a1"',
                     repr(self.speech.lines()))
        a11y = Accessibility(self.desktop, self.process.pid)
        fields = a11y.fields(wait_for(a11y.main_window, timeout=10))

        self.step("typing", ["1", "Tab", "1", "Tab", "3", "Tab", "1", "Tab", "minus", "1", "Tab", "1"], "系数 c2")
        said = self.step("after Enter in c2", ["Return"], "X= 2", "Y= 1")
        report.check(any("X= 2" in line and "Y= 1" in line for line in said),
                     'after Enter in c2 Orca says X and Y: "X= 2 Y= 1"', repr(said))
        report.check(a11y.focused(fields[5]), "and the focus stays in c2")

        said = self.step("after 再来", ["Tab", "Tab", "space"], "再来", "系数 a1")
        after_press = said[said.index("space") + 1:] if "space" in said else []
        report.check(any("系数 a1" in line for line in after_press),
                     'after 再来 Orca says where the focus has gone: "系数 a1"', repr(said))
        report.check(a11y.focused(fields[0]) and all(a11y.text_of(f) == "" for f in fields),
                     "the fields are empty and the focus is in a1")
        report.check(not any("X= " in line for line in said), "and no solution is told after a clear", repr(said))

        # Space, which clicks the button as it is let go: Orca 48 silences what
        # it is saying whenever a key goes down, and may take a key's press
        # only once the box that the press opened has begun to speak.
        said = self.step("a box", ["Tab"] * 6 + ["space"], "Quendal", "请输入完整数据!", "确定")
        report.check(any("alert" in line and "Quendal" in line for line in said)
                     and "请输入完整数据!" in said and any(line.startswith("确定") for line in said),
                     "the message box is still spoken: its caption, message and button", repr(said))
        boxes = wait_for(lambda: [w for w, title in self.x.shown_windows(self.process.pid) if title == MESSAGE_TITLE])
        if boxes:
            self.x.give_focus(boxes[0])
            self.keys("Return")
            self.x.give_focus(window)


class PageSpokenSession(SpokenSession):
    """The page in Chromium, on the screen, with Orca: the same keys as the
    window's Orca part, and what Orca says of the page's answers and its box."""

    HOME_PREFIX = "tovarel-page-orca-"
    CHROMIUM = chromium.CHROMIUM

    def __init__(self, report, desktop, site):
        super().__init__(report, desktop, program=None)
        self.site = site
        self.server = None

    def started(self):
        return (self.process, self.orca, self.speech.process)

    def close(self):
        super().close()
        if self.server is not None:
            self.server.close()

    def start_browser(self, url):
        profile = os.path.join(self.home, "chromium")
        flags = [f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-default-apps", "--disable-extensions", "--disable-gpu", "--password-store=basic",
                 "--disable-features=Translate", "--force-renderer-accessibility",
                 "--window-position=0,0", "--window-size=1024,768", f"--app={url}"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        self.process = spawn_quiet([self.CHROMIUM, *flags], self.environment())

    def settled(self, mark, quiet=1.0, timeout=6):
        """The lines spoken since mark, once Orca has been quiet for a while."""
        count, since = -1, time.monotonic()
        deadline = since + timeout
        while time.monotonic() < deadline:
            now = len(self.speech.lines())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
            time.sleep(0.05)
        return self.speech.lines()[mark:]

    def step(self, what, keys, *expected):
        mark = len(self.speech.lines())
        self.keys(*keys)
        self.said_after(mark, *expected)
        said = self.settled(mark)
        print(f"      Orca, {what}: {' | '.join(said)}", flush=True)
        return said

    def run(self):
        report = self.report
        report.require(os.path.isfile(os.path.join(self.site, "index.html")), "the site is built",
                       f"no index.html in {self.site}")
        missing = [tool for tool in (self.CHROMIUM, "orca", "speech-dispatcher") if not shutil.which(tool)]
        report.require(not missing, "Chromium and Orca are installed", f"missing {missing}")
        self.server = chromium.Site(self.site)
        self.speech.start()
        self.orca = spawn_quiet(["orca", "--user-prefs", os.path.join(self.home, "orca")],
                                self.environment(LANG=Speech.SCREEN_READER_LOCALE))
        report.require(bool(self.said_after(0, "Screen reader on", timeout=20)),
                       "Orca starts and speaks through speech-dispatcher into a file", repr(self.speech.lines()))
        self.start_browser(self.server.url)
        shown = wait_for(lambda: [w for w in self.x.top_levels() if self.x.title(w) == WINDOW_TITLE
                                  and self.x.attributes(w).map_state == IS_VIEWABLE], timeout=20)
        report.require(bool(shown), "Chromium shows the page in a window titled "
                       f'"{WINDOW_TITLE}" with Orca running', f"browser status {self.process.poll()}")
        self.x.give_focus(shown[0])
        report.require(bool(self.said_after(0, "系数 a1", timeout=20)),
                       'Orca says where the focus is on the page: "系数 a1"', repr(self.speech.lines()))
        self.settled(0)
        # Orca may take the page's first focus while it still reads the page in
        # browse mode, where digits are its own commands: a move into a1 by Tab
        # puts it in focus mode, as a user's first keys would.
        self.step("into a1", ["Tab", "shift+Tab"], "系数 b1", "系数 a1")

        self.step("typing", ["1", "Tab", "1", "Tab", "3", "Tab", "1", "Tab", "minus", "1", "Tab", "1"], "系数 c2")
        announced = "X= 2 Y= 1"
        said = self.step("after Enter in c2", ["Return"], announced)
        # The result labels' own changes would tell the values a second time, bare.
        report.check(said.count(announced) == 1 and not any("X=" in line or line in ("1", "2")
                                                             for line in said if line != announced),
                     f'after Enter in c2 Orca tells the solution once, X first: "{announced}"', repr(said))

        said = self.step("after 再来", ["Tab", "Tab", "space"], "再来", "系数 a1")
        after_press = said[said.index("space") + 1:] if "space" in said else []
        report.check(any("系数 a1" in line for line in after_press),
                     'after 再来 Orca says where the focus has gone: "系数 a1"', repr(said))
        report.check(not any("X=" in line for line in said), "and no solution is told after a clear", repr(said))

        said = self.step("a box", ["Tab"] * 6 + ["Return"], "Quendal", "请输入完整数据!", "确定")
        told = sum(line.count("请输入完整数据!") for line in said)
        report.check(told == 1, 'the box\'s message "请输入完整数据!" is spoken once', f"{told} times: {said!r}")
        report.check(any("Quendal" in line for line in said) and any(OK_BUTTON in line for line in said),
                     f'and its caption "{MESSAGE_TITLE}" and its button "{OK_BUTTON}"', repr(said))


class ThemeSession(DesktopSession):
    """The message box's button under the platform themes that would name it
    "&OK" themselves: GTK 3 (a plugin) and GNOME (built into Qt)."""

    THEMES = ("gtk3", "gnome")
    HOME_PREFIX = "tovarel-theme-"

    def __init__(self, report, desktop, program):
        super().__init__(report, desktop, program)
        self.process = None

    def started(self):
        return (self.process,)

    def run(self):
        for theme in self.THEMES:
            self.check_theme(theme)

    def check_theme(self, theme):
        report = self.report
        self.process = spawn_quiet(
            [self.program], self.desktop.environment(HOME=self.home, QT_QPA_PLATFORM="xcb", QT_QPA_PLATFORMTHEME=theme,
                                                     QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        shown = wait_for(lambda: [w for w, title in self.x.shown_windows(self.process.pid) if title == WINDOW_TITLE],
                         timeout=15)
        report.require(bool(shown), f"the window appears under the {theme} theme")
        self.x.give_focus(shown[0])
        subprocess.run(["xdotool", "key", "--delay", "15"] + ["Tab"] * 6 + ["Return"],
                       env=self.desktop.environment(), check=True, timeout=10)
        a11y = Accessibility(self.desktop, self.process.pid)
        box = wait_for(lambda: a11y.window_named(MESSAGE_TITLE))
        report.require(box is not None, f"Enter on 求解 opens the box under the {theme} theme")
        buttons = [n.name for n in a11y.descendants(box) if n.getRole() == a11y.pyatspi.ROLE_PUSH_BUTTON]
        report.check(buttons == [OK_BUTTON], f'under the {theme} theme the box\'s button reads "{OK_BUTTON}"',
                     repr(buttons))
        stop_process_group(self.process)
        self.process = None


class WaylandSession(DesktopSession):
    """The program on a Wayland compositor, weston, nested in the X server: on
    Wayland where no X server is named, on X11 (through the X server) where both
    are, and on what the user names in QT_QPA_PLATFORM whatever else is there."""

    SOCKET = "tovarel-wayland"
    BOX_CAPTION_ROOM = 148  # Qt's Wayland title bar: room of its three buttons on both sides, less its border

    HOME_PREFIX = "tovarel-wayland-"

    def __init__(self, report, desktop, program):
        super().__init__(report, desktop, program)
        self.compositor = None
        self.process = None

    def started(self):
        return (self.process, self.compositor)

    def environment(self, x_server, **extra):
        env = self.desktop.environment(HOME=self.home, WAYLAND_DISPLAY=self.SOCKET,
                                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **extra)
        if not x_server:
            del env["DISPLAY"]
        return env

    def start_compositor(self):
        self.compositor = spawn_quiet(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--width=1024", "--height=768",
             f"--socket={self.SOCKET}", "--idle-time=0"],
            self.desktop.environment(HOME=self.home))
        socket = os.path.join(self.desktop.runtime_dir, self.SOCKET)
        ready = wait_for(lambda: os.path.exists(socket)
                         and any(self.x.title(w).startswith("Weston") for w in self.x.top_levels()), timeout=15)
        self.report.require(bool(ready), "weston runs, nested in the X server")
        weston = [w for w in self.x.top_levels() if self.x.title(w).startswith("Weston")][0]
        return weston

    def start_program(self, x_server, **extra):
        self.process = spawn_quiet([self.program], self.environment(x_server, **extra))
        a11y = Accessibility(self.desktop, self.process.pid)
        window = wait_for(a11y.main_window, timeout=15)
        self.report.require(window is not None, "the window appears",
                            f"program status {self.process.poll()}")
        return a11y, window

    def end_program(self):
        stop_process_group(self.process)
        self.process = None

    def on_x11(self):
        return bool(wait_for(lambda: [w for w, title in self.x.shown_windows(self.process.pid) if title == WINDOW_TITLE],
                             timeout=2))

    def run(self):
        report = self.report
        weston = self.start_compositor()

        self.start_program(x_server=True)
        report.check(self.on_x11(), "with an X server and a Wayland compositor, the window goes to the X server")
        self.end_program()

        self.start_program(x_server=True, QT_QPA_PLATFORM="wayland")
        report.check(not self.on_x11(), "the user's QT_QPA_PLATFORM=wayland still decides")
        self.end_program()

        # Keys reach the compositor through its window on the X server, and go on to
        # the Wayland window that it has given the keyboard. The compositor holds
        # the keyboard before the window maps, so that it hands it on as it maps
        # it, however long the program takes to start.
        self.x.give_focus(weston)
        a11y, window = self.start_program(x_server=False)
        report.check(not self.on_x11(), "without an X server the window goes to the Wayland compositor")
        self.x.give_focus(weston)
        fields = a11y.fields(window)
        report.require(bool(wait_for(lambda: a11y.focused(fields[0]), timeout=10)),
                       "weston gives the window the keyboard, with the focus in a1")
        subprocess.run(["xdotool", "key", "--delay", "30", "1", "Tab", "1", "Tab", "3", "Tab", "1", "Tab", "minus",
                        "1", "Tab", "1", "Return"], env=self.desktop.environment(), check=True, timeout=10)
        labels = a11y.result_labels(window)
        report.check(wait_for(lambda: a11y.results(labels) == [" 2", " 1"]),
                     'on Wayland, typing 1 Tab 1 Tab 3 Tab 1 Tab -1 Tab 1 Enter shows " 2" and " 1"',
                     repr(a11y.results(labels)))
        subprocess.run(["xdotool", "key", "--delay", "30", "ctrl+a", "BackSpace", "Return"],
                       env=self.desktop.environment(), check=True, timeout=10)
        box = wait_for(lambda: a11y.window_named(MESSAGE_TITLE))
        report.require(box is not None, "on Wayland, Enter in c2 with c2 empty opens the box")
        texts = [n.name for n in a11y.descendants(box) if n.getRole() == a11y.pyatspi.ROLE_LABEL and n.name]
        report.check("请输入完整数据!" in texts, 'it says "请输入完整数据!"', repr(texts))
        # Qt draws the box's title bar itself here, the caption centred at 14 pixels:
        # "Quendal" takes about 60 of them in the usual sans faces (59 in DejaVu Sans).
        # A box sized for a window manager's title bar alone is 190 pixels wide.
        width = box.queryComponent().getExtents(a11y.pyatspi.WINDOW_COORDS).width
        report.check(width >= 60 + self.BOX_CAPTION_ROOM, "the box is wide enough for its whole caption in Qt's title bar",
                     f"{width} px")
        subprocess.run(["xdotool", "key", "Return"], env=self.desktop.environment(), check=True, timeout=10)
        report.check(bool(wait_for(lambda: a11y.window_named(MESSAGE_TITLE) is None)), "Enter closes the box")
        self.end_program()


# Each session and the time it may take, on a desktop of its own.
SESSIONS = {
    "program": (Session, 60),
    "wm": (WindowManagerSession, 60),
    "orca": (SpokenSession, 60),
    "themes": (ThemeSession, 60),
    "wayland": (WaylandSession, 60),
    "page-orca": (PageSpokenSession, 90),
}
PROGRAM_SESSIONS = [name for name in SESSIONS if name != "page-orca"]


def install(cmake, build_dir, prefix):
    result = subprocess.run([cmake, "--install", build_dir, "--prefix", prefix],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError(f"cmake --install failed:\n{result.stdout}")
    program = os.path.join(prefix, "bin", "Tovarel")
    if not os.access(program, os.X_OK):
        raise RuntimeError(f"the install put no program at {program}")
    return program


def run_session(report, name, tested):
    """Runs one session on a desktop of its own; a failure ends that session only."""
    session_type, seconds = SESSIONS[name]

    def on_alarm(_signum, _frame):
        raise Watchdog(f"the {name} session took longer than {seconds} s")

    signal.signal(signal.SIGALRM, on_alarm)
    signal.alarm(seconds)
    desktop = Desktop()
    session = None
    try:
        desktop.start()
        session = session_type(report, desktop, tested)
        session.run()
    except RequirementFailed:
        pass
    except (CheckFailed, Watchdog, RuntimeError, subprocess.SubprocessError, OSError) as error:
        report.check(False, "the run completes", str(error))
    finally:
        signal.alarm(0)
        if session is not None:
            session.close()
        desktop.stop()
        end_orphans()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    source = parser.add_mutually_exclusive_group()
    source.add_argument("--build-dir", help="install this build into a temporary prefix and test that")
    source.add_argument("--program", help="test this installed program")
    parser.add_argument("--cmake", default="cmake", help="the cmake that installs the build")
    parser.add_argument("--site", help="the built site folder, for the page-orca session")
    parser.add_argument("--sessions", nargs="+", choices=list(SESSIONS), default=PROGRAM_SESSIONS,
                        help="the sessions to run, each on a desktop of its own (default: all of the program's)")
    args = parser.parse_args()
    program_sessions = [name for name in args.sessions if name != "page-orca"]
    if program_sessions and not (args.build_dir or args.program):
        parser.error("the program's sessions need --build-dir or --program")
    if "page-orca" in args.sessions and not args.site:
        parser.error("the page-orca session needs --site")

    def on_term(_signum, _frame):
        raise SystemExit("the run was ended")  # the sessions' clean-up runs on the way out

    signal.signal(signal.SIGTERM, on_term)
    become_subreaper()
    report = Report()
    prefix = tempfile.mkdtemp(prefix="tovarel-prefix-")
    try:
        if program_sessions:
            try:
                program = os.path.abspath(args.program) if args.program else install(args.cmake, args.build_dir,
                                                                                     prefix)
            except (RuntimeError, subprocess.SubprocessError, OSError) as error:
                report.check(False, "the run completes", str(error))
                program_sessions = []
            else:
                print(f"testing {program}", flush=True)
        for name in args.sessions:
            if name == "page-orca":
                print(f"testing the page in {os.path.abspath(args.site)}", flush=True)
                run_session(report, name, os.path.abspath(args.site))
            elif name in program_sessions:
                print(f"-- {name}", flush=True)
                run_session(report, name, program)
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
    print(f"{report.passed} passed, {report.failed} failed", flush=True)
    return 0 if report.failed == 0 and report.passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
