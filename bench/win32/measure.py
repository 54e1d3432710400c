#!/usr/bin/python3
"""Start-up and Enter-in-Text6 figures of Tovarel.exe under Wine.

    cmake --preset windows -B build/winbench -DTOVAREL_BUILD_BENCH=ON -DTOVAREL_BUILD_TESTS=OFF
    PYTHONPATH=tests /usr/bin/python3 bench/win32/measure.py --build-dir build/winbench

    cmake --preset windows-x86 -B build/winbench-x86 -DTOVAREL_BUILD_BENCH=ON -DTOVAREL_BUILD_TESTS=OFF
    PYTHONPATH=tests /usr/bin/python3 bench/win32/measure.py --build-dir build/winbench-x86

Builds Tovarel.exe and the benchmark's programs (bench/win32/) in the given
windows or windows-x86 build folder, makes a Wine prefix of the benchmark's own
in it (scripts/wine-prefix.sh, 96 dpi), 64-bit Windows for the x64 exe and
32-bit Windows for the x86 one, and starts a Wine session on it with
scripts/wine-session.sh, as the tests' fixture does: an Xvfb of its own, a
persistent wineserver and Wine's system processes, until the end. In that
session it

  * starts Tovarel.exe and the floor (one window of Tovarel's client size with
    one STATIC, same flags and manifest) in turn, many times, each straight
    through Wine's loader, and takes for each start the time from exec until
    the X server reports the top-level window mapped (MapNotify on the root
    window, of a window whose _NET_WM_PID is the started process), and the CPU
    time of the process by then; the floor is also started linked with the
    windowing platform and with one part of Tovarel's window added at a time,
    to show what each part costs;
  * starts Tovarel.exe once more and runs `enter_probe enter`, which sends
    Enter in Text6 as real input (SendInput) and reads both result labels by
    WM_GETTEXT until they show the solution;
  * runs `enter_probe in-process`, which times the same Enter inside a process
    that builds the window as Tovarel does: posted to Text6 and run through the
    thread's queue, and the Enter character sent straight to Text6.

Prints medians, minima, the ratio to the floor and whether the targets are
met. A benchmark: it asserts nothing and exits 0 once it has measured.
"""

import argparse
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

from support.figures import load_average, machine, median_ms
from support.processes import cpu_seconds, stop_process_group
from support.x11 import MapWatcher

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.normpath(os.path.join(HERE, "..", ".."))
SCRIPTS = os.path.join(SOURCE_DIR, "scripts")

START_TARGET = 1.25
DPI = 96
TARGETS = ["Tovarel", "startup_floor", "startup_floor_parts", "enter_probe"]
# The floor linked with the windowing platform, then with one part of Tovarel's
# window added at a time (see floor_parts_main.cpp): what each part costs. Not targets.
FLOOR_PARTS = ("common-controls", "accessibility", "fonts", "fields")
BETWEEN_STARTS = 0.2  # lets the wineserver settle after a process has ended


def build(build_dir, built):
    missing = not os.path.exists(os.path.join(build_dir, "bench", "win32"))
    if missing:
        sys.exit(f"{build_dir} has no benchmarks; configure it with "
                 "cmake --preset windows|windows-x86 -B <dir> -DTOVAREL_BUILD_BENCH=ON")
    if not built:
        subprocess.run(["cmake", "--build", build_dir, "-j2", "--target", *TARGETS], check=True,
                       stdout=subprocess.DEVNULL)
    bench = os.path.join(build_dir, "bench", "win32")
    return {
        "Tovarel": os.path.join(build_dir, "app", "win32", "Tovarel.exe"),
        "floor": os.path.join(bench, "startup_floor.exe"),
        "parts": os.path.join(bench, "startup_floor_parts.exe"),
        "probe": os.path.join(bench, "enter_probe.exe"),
    }


# The Windows that runs a program of each machine type (the PE header's): 32-bit
# Windows for an x86 exe, as most of its users have. Started by the 64-bit loader
# in a 64-bit prefix, an x86 exe runs in a second process, not the one started,
# whose process id its window and CPU time are found by.
WINDOWS = {0x014C: "win32", 0x8664: "win64"}


def pe_machine(exe):
    with open(exe, "rb") as f:
        header = f.read(4096)
    offset = struct.unpack_from("<I", header, 0x3C)[0]
    if header[:2] != b"MZ" or header[offset:offset + 4] != b"PE\0\0":
        raise RuntimeError(f"{exe} is no Windows program")
    return struct.unpack_from("<H", header, offset + 4)[0]


def windows_of(exes):
    """win32 or win64: the Windows of the build's programs, which must all agree."""
    machines = {pe_machine(exe) for exe in exes}
    if len(machines) != 1 or not machines <= WINDOWS.keys():
        raise RuntimeError(f"programs of machine types {sorted(map(hex, machines))}: {' '.join(exes)}")
    return WINDOWS[machines.pop()]


def prefix_windows(wine_dir):
    """The architecture Wine recorded in the prefix (win32 or win64), None where there is none."""
    try:
        with open(os.path.join(wine_dir, "prefix", "system.reg")) as f:
            for line in f:
                if line.startswith("#arch="):
                    return line.strip()[len("#arch="):]
    except FileNotFoundError:
        pass
    return None


def wine_settings(wine_dir):
    """Wine's binaries and environment as scripts/wine-common.sh gives them to every test,
    with the loader of the prefix in wine_dir."""
    names = ("WINE", "WINESERVER", "WINEDLLOVERRIDES", "WINEDEBUG")
    output = subprocess.run(["bash", "-c", f'source "$1" && use_wine_prefix "$2" && '
                             f'printf "%s\\n" {" ".join("$" + n for n in names)}',
                             "bash", os.path.join(SCRIPTS, "wine-common.sh"), wine_dir],
                            check=True, stdout=subprocess.PIPE, text=True).stdout
    return dict(zip(names, output.splitlines()))


class WineSession:
    """The benchmark's prefix and its Wine session, made, started and ended by the
    test scripts: an Xvfb of its own, a persistent wineserver and Wine's system
    processes, until close()."""

    def __init__(self, wine_dir, windows):
        self.dir = wine_dir
        if prefix_windows(wine_dir) != windows:
            subprocess.run(["bash", os.path.join(SCRIPTS, "wine-prefix.sh"), wine_dir, str(DPI), windows],
                           check=True)
        self.settings = wine_settings(wine_dir)
        subprocess.run(["bash", os.path.join(SCRIPTS, "wine-session.sh"), "start", wine_dir], check=True,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(wine_dir, "session")) as f:
            self.display = ":" + f.read().split()[0]
        self.environment = dict(os.environ, WINEPREFIX=os.path.join(wine_dir, "prefix"), DISPLAY=self.display,
                                WINEDEBUG=self.settings["WINEDEBUG"],
                                WINEDLLOVERRIDES=self.settings["WINEDLLOVERRIDES"])

    def popen(self, argv, **kwargs):
        """A Windows program started straight through Wine's loader, in its own process group."""
        return subprocess.Popen([self.settings["WINE"], *argv], env=self.environment, cwd=self.dir,
                                stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)

    def run(self, argv, timeout):
        """Runs a console program to its end; its output through a file, since a helper that
        Wine starts on demand would hold a pipe open."""
        with tempfile.TemporaryFile() as output:
            process = self.popen(argv, stdout=output, stderr=subprocess.DEVNULL)
            try:
                process.wait(timeout)
            finally:
                stop_process_group(process)
            output.seek(0)
            return process.returncode, output.read().decode()

    def close(self):
        subprocess.run(["bash", os.path.join(SCRIPTS, "wine-session.sh"), "stop", self.dir], check=False,
                       stdout=subprocess.DEVNULL)


class Starter(MapWatcher):
    """Starts a program under Wine and waits for the X server to map its window."""

    def __init__(self, session):
        super().__init__(session.display)
        self.session = session

    def start(self, argv):
        """Returns (process, window, seconds from exec until mapped, CPU seconds by then)."""
        self.drain()
        started = time.perf_counter()
        process = self.session.popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window, seconds = self.wait_for_window(process, started)
        return process, window, seconds, cpu_seconds(process.pid)

    def stop(self, process, window):
        self.x.request_close(window)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            print(f"  ({os.path.basename(process.args[1])} did not close on WM_DELETE_WINDOW; ended)")
        stop_process_group(process)
        time.sleep(BETWEEN_STARTS)


def measure_start(session, programs, runs, warmup):
    """Alternates the programs (name: argv); returns {name: ([seconds], [CPU seconds])}."""
    starter = Starter(session)
    figures = {name: ([], []) for name in programs}
    try:
        for round_number in range(warmup + runs):
            for name, argv in programs.items():
                process, window, seconds, cpu = starter.start(argv)
                starter.stop(process, window)
                if round_number >= warmup:
                    figures[name][0].append(seconds)
                    figures[name][1].append(cpu)
    finally:
        starter.close()
    return figures


def parse_probe(output):
    """{figure: [milliseconds]} from enter_probe's lines."""
    figures = {}
    for line in output.splitlines():
        name, _, values = line.partition("\t")
        if values.strip():
            figures[name] = [float(value) for value in values.split()]
    return figures


def measure_enter(session, exe, probe, keys):
    starter = Starter(session)
    process = None
    try:
        process, window, _, _ = starter.start([exe])
        status, output = session.run([probe, "enter", str(keys)], timeout=120)
        if status != 0:
            raise RuntimeError(f"enter_probe enter ended with {status}")
        starter.stop(process, window)
        process = None
    finally:
        if process is not None:
            stop_process_group(process)
        starter.close()
    status, in_process = session.run([probe, "in-process", str(keys)], timeout=120)
    if status != 0:
        raise RuntimeError(f"enter_probe in-process ended with {status}")
    return {**parse_probe(output), **parse_probe(in_process)}


def describe(values_ms):
    return (f"{statistics.median(values_ms):8.3f} ms  (min {min(values_ms):.3f}, max {max(values_ms):.3f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default=os.path.join(SOURCE_DIR, "build", "winbench"),
                        help="a windows build folder configured with TOVAREL_BUILD_BENCH=ON")
    parser.add_argument("--built", action="store_true", help="take the programs as the build folder holds them")
    parser.add_argument("--runs", type=int, default=20, help="timed starts of each program")
    parser.add_argument("--warmup", type=int, default=2, help="untimed starts of each program first")
    parser.add_argument("--keys", type=int, default=30, help="timed Enter keys")
    args = parser.parse_args()
    build_dir = os.path.abspath(args.build_dir)

    exes = build(build_dir, args.built)
    windows = windows_of(exes.values())
    print(f"machine: {machine()}")
    print(f"load average before: {load_average()}")

    session = WineSession(os.path.join(build_dir, "bench", "win32", "wine"), windows)
    try:
        wine_version = subprocess.run([session.settings["WINE"], "--version"], stdout=subprocess.PIPE,
                                      text=True).stdout.strip()
        print(f"Wine: {wine_version}, {windows} prefix, loader {session.settings['WINE']}; build: {build_dir}")
        programs = {"Tovarel": [exes["Tovarel"]], "floor": [exes["floor"]],
                    "floor, platform linked": [exes["parts"]]}
        programs.update({f"floor + {part}": [exes["parts"], part] for part in FLOOR_PARTS})
        programs["floor + all four parts"] = [exes["parts"], *FLOOR_PARTS]
        starts = measure_start(session, programs, args.runs, args.warmup)
        enter = measure_enter(session, exes["Tovarel"], exes["probe"], args.keys)
    finally:
        session.close()
    print(f"load average after: {load_average()}")

    print(f"\nstart-up under Wine, {args.runs} starts each after {args.warmup} untimed, alternating "
          "(exec of Wine's loader until the X server maps the window):")
    for name, (seconds, cpu) in starts.items():
        print(f"  {name:26} {median_ms(seconds):7.1f} ms  (min {min(seconds) * 1000:.1f}, "
              f"max {max(seconds) * 1000:.1f})   CPU of the process by then {median_ms(cpu):6.1f} ms")
    ratio = statistics.median(starts["Tovarel"][0]) / statistics.median(starts["floor"][0])
    min_ratio = min(starts["Tovarel"][0]) / min(starts["floor"][0])
    cpu_ratio = statistics.median(starts["Tovarel"][1]) / statistics.median(starts["floor"][1])
    print(f"  Tovarel / floor: {ratio:.2f}x (minima {min_ratio:.2f}x, CPU {cpu_ratio:.2f}x)   "
          f"target <= {START_TARGET}x: {'met' if ratio <= START_TARGET else 'NOT met'}")

    print(f"\nEnter in Text6 until both labels read \" 2\" and \" 1\", median of {args.keys}:")
    labels = {
        "enter_until_both_labels_read": "SendInput from the probe until its WM_GETTEXT reads both",
        "one_read_of_both_labels": "one WM_GETTEXT of both labels from the probe, idle",
        "in_process_until_both_labels_set": "in process: key posted to Text6 until both labels set",
        "in_process_until_painted": "in process: ... until the queue has painted them",
        "in_process_wm_char_handled": "in process: WM_CHAR sent straight to Text6, handled",
    }
    for name, label in labels.items():
        if name in enter:
            print(f"  {label:58} {describe(enter[name])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
