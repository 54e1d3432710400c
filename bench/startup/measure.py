#!/usr/bin/python3
"""Start-up time, memory and keystroke-to-result latency of Tovarel.

    PYTHONPATH=tests /usr/bin/python3 bench/startup/measure.py --build-dir build/ci

Builds Tovarel in the given build folder, and beside it the floor of the toolkit
(floor/: a Qt 6 Widgets program whose only window has Tovarel's size and shows
one QLabel), configured with the same compiler, build type and flags. On an X
server of its own (Xvfb, 96 DPI, with a D-Bus session bus and the accessibility
bus) it then

  * starts the two programs in turn, many times, and takes for each start the
    time from exec until the X server reports its window mapped (MapNotify on
    the root window, read straight from libX11), and the resident memory
    (VmRSS) once the window has stood idle for a moment; the floor is also
    started with one part of Tovarel's window added at a time (Chinese text,
    the Chinese fonts, the six fields), to show what each part costs;
  * types the worked system into Tovarel's fields and times, from outside, the
    Enter key in Text6 (sent through XTEST) until both result labels read the
    solution on the accessibility bus;
  * runs the in-process probe (keystroke_probe), which times the same Enter
    from the key event to the painting of both labels inside the program.

Prints medians, the ratios to the floor and whether each target is met. A
benchmark: it asserts nothing and always exits 0 once it has measured.
"""

import argparse
import ctypes
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from support.accessibility import Accessibility
from support.desktop import Desktop
from support.figures import load_average, machine, median_ms
from support.processes import become_subreaper, cpu_seconds, end_orphans, resident_kib, stop_process_group
from support.waiting import wait_for
from support.x11 import MapWatcher, Window

HERE = os.path.dirname(os.path.abspath(__file__))

IDLE_BEFORE_MEMORY = 0.3
START_TARGET = 1.25
SAME_CONTENT_TARGET = 1.10
KEYSTROKE_TARGET_MS = 16.0
SOLVED = [" 2", " 1"]
# The floor again with one part of Tovarel's window added (see floor/main.cpp):
# what each part costs. Not targets. Then the floor with all of the window's
# content, the floor Tovarel is held to within SAME_CONTENT_TARGET.
FLOOR_PARTS = ("chinese-text", "chinese-fonts", "fields", "same-content")


def run(argv, **kwargs):
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, **kwargs)


def cache_value(build_dir, name):
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            match = re.match(rf"{re.escape(name)}(?::[A-Z]+)?=(.*)$", line.rstrip("\n"))
            if match:
                return match.group(1)
    return ""


def build(build_dir, program_built):
    """Builds Tovarel and the probe unless they are built, and the floor with the same compiler and flags."""
    if not program_built:
        targets = ["Tovarel"]
        if os.path.exists(os.path.join(build_dir, "bench", "startup")):
            targets.append("keystroke_probe")
        run(["cmake", "--build", build_dir, "-j2", "--target", *targets])

    floor_dir = os.path.join(build_dir, "startup-floor")
    settings = {name: cache_value(build_dir, name) for name in (
        "CMAKE_BUILD_TYPE", "CMAKE_CXX_COMPILER", "CMAKE_CXX_FLAGS", "CMAKE_EXE_LINKER_FLAGS",
        "TOVAREL_SANITIZE", "TOVAREL_WERROR")}
    run(["cmake", "-S", os.path.join(HERE, "floor"), "-B", floor_dir, "-G", "Ninja",
         *[f"-D{name}={value}" for name, value in settings.items() if value]])
    run(["cmake", "--build", floor_dir, "-j2"])

    probe = os.path.join(build_dir, "bench", "startup", "keystroke_probe")
    return (os.path.join(build_dir, "app", "Tovarel"), os.path.join(floor_dir, "startup_floor"),
            probe if os.access(probe, os.X_OK) else None, settings)


class Starter(MapWatcher):
    """Starts a program and waits for the X server to map its window."""

    def __init__(self, desktop):
        super().__init__(desktop.display)
        self.desktop = desktop
        self.home = tempfile.mkdtemp(prefix="tovarel-bench-home-")

    def close(self):
        super().close()
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self, argv, accessible=False):
        """Returns (process, window, seconds from exec until mapped, CPU seconds by then)."""
        extra = {"HOME": self.home, "QT_QPA_PLATFORM": "xcb"}
        if accessible:
            extra["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env = self.desktop.environment(**extra)
        self.drain()
        started = time.perf_counter()
        process = subprocess.Popen(argv, env=env, cwd=self.home, stdin=subprocess.DEVNULL,
                                   start_new_session=True)
        window, seconds = self.wait_for_window(process, started)
        return process, window, seconds, cpu_seconds(process.pid)

    def stop(self, process, window):
        self.x.request_close(window)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            pass
        stop_process_group(process)


def measure_start(desktop, programs, runs, warmup):
    """Alternates the programs (name: argv); returns {name: ([seconds], [KiB], [CPU seconds])}."""
    starter = Starter(desktop)
    figures = {name: ([], [], []) for name in programs}
    try:
        for round_number in range(warmup + runs):
            for name, argv in programs.items():
                process, window, seconds, cpu = starter.start(argv)
                time.sleep(IDLE_BEFORE_MEMORY)
                kib = resident_kib(process.pid)
                starter.stop(process, window)
                if round_number >= warmup:
                    figures[name][0].append(seconds)
                    figures[name][1].append(kib)
                    figures[name][2].append(cpu)
    finally:
        starter.close()
    return figures


class XTest:
    """Real key events through the XTEST extension, sent from this process so that
    the time they leave is known to the microsecond."""

    def __init__(self, x):
        self.x = x
        self.lib = ctypes.CDLL("libXtst.so.6")
        self.lib.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        x.lib.XStringToKeysym.restype = ctypes.c_ulong
        x.lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.lib.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.codes = {}

    def press(self, key):
        code = self.codes.get(key)
        if code is None:
            code = self.codes[key] = self.x.lib.XKeysymToKeycode(self.x.dpy, self.x.lib.XStringToKeysym(key.encode()))
        self.lib.XTestFakeKeyEvent(self.x.dpy, code, 1, 0)
        self.lib.XTestFakeKeyEvent(self.x.dpy, code, 0, 0)
        self.x.lib.XFlush(self.x.dpy)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """The pixels of screen rectangles, as the X server holds them."""

    def __init__(self, x):
        self.x = x
        x.lib.XGetImage.restype = ctypes.POINTER(XImage)
        x.lib.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]

    def grab(self, box):
        left, top, width, height = box
        image = self.x.lib.XGetImage(self.x.dpy, self.x.root, left, top, width, height, ~0 & 0xFFFFFFFF, 2)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            return ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        finally:
            self.x.lib.XFree(image.contents.data)
            self.x.lib.XFree(image)


def measure_keystroke(desktop, program, runs, warmup):
    """Enter in Text6 until both labels read the solution, timed from outside.
    Returns {what: [seconds]}: until both labels read the solution on the
    accessibility bus, until the screen shows both, and one idle read of both."""
    starter = Starter(desktop)
    process = None
    try:
        process, window, _, _ = starter.start([program], accessible=True)
        x = starter.x
        x.give_focus(window)
        a11y = Accessibility(desktop, process.pid)
        main = wait_for(a11y.main_window, timeout=10)
        if main is None:
            raise RuntimeError("Tovarel is not seen on the accessibility bus")
        fields = a11y.fields(main)
        labels = a11y.result_labels(main)
        keys = XTest(x)

        def type_keys(*names):
            for name in names:
                keys.press(name)

        def settle(condition, what):
            if not wait_for(condition, timeout=5, step=0.005):
                raise RuntimeError(f"{what}: fields {[a11y.text_of(f) for f in fields]}, "
                                   f"results {a11y.results(labels)}")

        if not wait_for(lambda: a11y.focused(fields[0]), timeout=5):
            raise RuntimeError("the focus is not in Text1")
        type_keys("1", "Tab", "1", "Tab", "3", "Tab", "1", "Tab", "minus", "1", "Tab", "1")
        settle(lambda: [a11y.text_of(f) for f in fields] == ["1", "1", "3", "1", "-1", "1"], "typing")

        figures = {"accessibility": [], "screen": [], "idle read": []}
        for _ in range(30):
            began = time.perf_counter()
            a11y.results(labels)
            figures["idle read"].append(time.perf_counter() - began)

        # What the two labels look like on screen once they show the solution.
        screen = Screen(x)
        boxes = []
        for label in labels:
            extents = label.queryComponent().getExtents(a11y.pyatspi.DESKTOP_COORDS)
            boxes.append((extents.x, extents.y, extents.width, extents.height))
        keys.press("Return")
        settle(lambda: a11y.results(labels) == SOLVED, "first solve")
        time.sleep(0.2)
        solved_pixels = [screen.grab(box) for box in boxes]

        def on_screen():
            return all(screen.grab(box) == pixels for box, pixels in zip(boxes, solved_pixels))

        def time_enter(until_shown):
            # Show another solution first (c2 = 5: X = 4, Y = -1), then put c2 back to 1.
            type_keys("BackSpace", "5", "Return")
            settle(lambda: a11y.results(labels) not in (SOLVED, ["", ""]), "c2 = 5")
            type_keys("BackSpace", "1")
            settle(lambda: a11y.text_of(fields[5]) == "1", "c2 = 1")
            time.sleep(0.1)
            if on_screen():
                raise RuntimeError("the screen shows the solution before Enter")
            began = time.perf_counter()
            keys.press("Return")
            while not until_shown():
                if time.perf_counter() - began > 5:
                    raise RuntimeError(f"no solution shown: {a11y.results(labels)}")
            return time.perf_counter() - began

        for round_number in range(warmup + runs):
            by_name = time_enter(lambda: a11y.results(labels) == SOLVED)
            by_pixels = time_enter(on_screen)
            if round_number >= warmup:
                figures["accessibility"].append(by_name)
                figures["screen"].append(by_pixels)
        return figures
    finally:
        if process is not None:
            stop_process_group(process)
        starter.close()


def probe_keystroke(desktop, probe, runs):
    """The in-process figures printed by keystroke_probe, in milliseconds."""
    home = tempfile.mkdtemp(prefix="tovarel-bench-home-")
    try:
        output = subprocess.run([probe, str(runs)], env=desktop.environment(HOME=home, QT_QPA_PLATFORM="xcb"),
                                cwd=home, stdout=subprocess.PIPE, text=True, timeout=120, check=True).stdout
    finally:
        shutil.rmtree(home, ignore_errors=True)
    return output.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", required=True, help="a configured Tovarel build folder")
    parser.add_argument("--built", action="store_true",
                        help="take Tovarel and the probe as the build folder holds them, without building")
    parser.add_argument("--runs", type=int, default=20, help="starts of each program")
    parser.add_argument("--keystrokes", type=int, default=30, help="timed Enter keys")
    parser.add_argument("--warmup", type=int, default=2, help="untimed starts of each program, and Enter keys "
                        "(one more), before the timed ones")
    args = parser.parse_args()
    build_dir = os.path.abspath(args.build_dir)

    tovarel, floor, probe, settings = build(build_dir, args.built)
    print(f"machine: {machine()}")
    print(f"load average before: {load_average()}")
    print(f"build: {settings['CMAKE_CXX_COMPILER']} {settings['CMAKE_BUILD_TYPE']}, "
          f"flags as in cmake/CompilerFlags.cmake")

    become_subreaper()
    desktop = Desktop()
    try:
        desktop.start()
        programs = {"Tovarel": [tovarel], "floor": [floor]}
        programs.update({f"floor + {part}": [floor, part] for part in FLOOR_PARTS})
        starts = measure_start(desktop, programs, args.runs, args.warmup)
        keystroke = measure_keystroke(desktop, tovarel, args.keystrokes, args.warmup + 1)
        probed = probe_keystroke(desktop, probe, args.keystrokes) if probe else "keystroke_probe not built"
    finally:
        desktop.stop()
        end_orphans()

    print(f"load average after: {load_average()}")
    time_ratio = statistics.median(starts["Tovarel"][0]) / statistics.median(starts["floor"][0])
    memory_ratio = statistics.median(starts["Tovarel"][1]) / statistics.median(starts["floor"][1])
    cpu_ratio = statistics.median(starts["Tovarel"][2]) / statistics.median(starts["floor"][2])
    print(f"\nstart-up, median of {args.runs} starts each, alternating (exec until the window is mapped):")
    for name, (seconds, kib, cpu) in starts.items():
        print(f"  {name:22} {median_ms(seconds):7.1f} ms  (min {min(seconds) * 1000:.1f}, max {max(seconds) * 1000:.1f})"
              f"   CPU {median_ms(cpu):5.1f} ms"
              f"   VmRSS {statistics.median(kib) / 1024:6.1f} MiB  (min {min(kib) / 1024:.1f}, max {max(kib) / 1024:.1f})")
    print(f"  Tovarel / floor        time {time_ratio:.2f}x, memory {memory_ratio:.2f}x   target <= {START_TARGET}x: "
          f"time {'met' if time_ratio <= START_TARGET else 'NOT met'}, "
          f"memory {'met' if memory_ratio <= START_TARGET else 'NOT met'}")
    print(f"  (CPU time until mapped: {cpu_ratio:.2f}x)")
    same = starts["floor + same-content"]
    same_time = statistics.median(starts["Tovarel"][0]) / statistics.median(same[0])
    same_memory = statistics.median(starts["Tovarel"][1]) / statistics.median(same[1])
    same_cpu = statistics.median(starts["Tovarel"][2]) / statistics.median(same[2])
    print(f"  Tovarel / same content time {same_time:.2f}x, memory {same_memory:.2f}x   target <= "
          f"{SAME_CONTENT_TARGET}x: time {'met' if same_time <= SAME_CONTENT_TARGET else 'NOT met'}, "
          f"memory {'met' if same_memory <= SAME_CONTENT_TARGET else 'NOT met'}   (CPU time {same_cpu:.2f}x)")
    print(f"\nkeystroke to result, median of {args.keystrokes} (Enter in Text6 until both labels show \" 2\", \" 1\"):")
    for what, label in (("screen", "on screen (XTEST key, then the labels' pixels)"),
                        ("accessibility", "on the accessibility bus (XTEST key, then AT-SPI reads)")):
        seconds = keystroke[what]
        print(f"  {label:58} {median_ms(seconds):6.2f} ms (min {min(seconds) * 1000:.2f}, "
              f"max {max(seconds) * 1000:.2f})   target < {KEYSTROKE_TARGET_MS:.0f} ms: "
              f"{'met' if median_ms(seconds) < KEYSTROKE_TARGET_MS else 'NOT met'}")
    print(f"  one AT-SPI read of both labels, idle: {median_ms(keystroke['idle read']):.2f} ms")
    print(f"  in process: {probed}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
