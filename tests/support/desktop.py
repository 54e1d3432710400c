"""A desktop of the tests' own: a private X server with a D-Bus session bus
and the accessibility bus, each a process of its own, ended with it."""

import os
import shutil
import subprocess
import tempfile
import time

from support.processes import read_line, stop_process_group
from support.x11 import XDisplay

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024


class Desktop:
    """A private Xvfb at 96 DPI with a D-Bus session bus and the accessibility bus."""

    def __init__(self):
        self.processes = []
        self.runtime_dir = tempfile.mkdtemp(prefix="tovarel-runtime-")
        os.chmod(self.runtime_dir, 0o700)
        self.display = None
        self.bus_address = None

    def _spawn(self, argv, **kwargs):
        # Each in a process group of its own, so that what it starts ends with it.
        process = subprocess.Popen(argv, start_new_session=True, stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def start(self):
        read_end, write_end = os.pipe()
        try:
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                         f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-dpi", "96", "-nolisten", "tcp",
                         "-noreset"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
            os.close(write_end)
            self.display = ":" + read_line(read_end, 10, "Xvfb")
        finally:
            os.close(read_end)

        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.bus_address = read_line(bus.stdout.fileno(), 10, "dbus-daemon")

        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    env=self.environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait_for_accessibility_bus()

    def _wait_for_accessibility_bus(self):
        x = XDisplay(self.display)
        try:
            deadline = time.monotonic() + 10
            while not x.property(x.root, "AT_SPI_BUS"):
                if time.monotonic() > deadline:
                    raise RuntimeError("the accessibility bus did not start")
                time.sleep(0.02)
        finally:
            x.close()

    def running(self):
        """Whether the X server still runs."""
        return bool(self.processes) and self.processes[0].poll() is None

    def environment(self, **extra):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": self.display,
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "LANG": "C.UTF-8",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        env.update(extra)
        return env

    def stop(self):
        for process in reversed(self.processes):
            stop_process_group(process)
        self.processes.clear()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)
