"""Processes the tests and benchmarks start: each in a process group of its own,
ended with what it started, and what they cost."""

import ctypes
import os
import select
import signal
import subprocess
import time


def read_line(fd, timeout, what):
    """One line that a starting server writes to fd to say it is ready."""
    deadline = time.monotonic() + timeout
    data = b""
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise RuntimeError(f"{what} did not answer within {timeout} s")
        chunk = os.read(fd, 4096)
        if not chunk:
            raise RuntimeError(f"{what} ended before answering")
        data += chunk
    return data.decode().strip()


def become_subreaper():
    """Processes orphaned by the ones we end (a bus daemon, the registry) come back to us."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER


def end_orphans():
    """Ends and reaps what is left of the processes that this script started."""
    me = str(os.getpid())
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = stat.read().rsplit(")", 1)[1].split()[1]
        except OSError:
            continue
        if parent == me:
            try:
                os.kill(int(entry), signal.SIGKILL)
            except ProcessLookupError:
                pass
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            time.sleep(0.05)


def spawn_quiet(argv, env):
    """Starts a process in a process group of its own, so that what it starts ends
    with it, with its output dropped."""
    return subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)


def stop_process_group(process, grace=3):
    """Ends a process that this script started, and the group it leads."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(process.pid, signal.SIGKILL)  # what the leader left behind
    except (ProcessLookupError, PermissionError):
        pass
    if process.poll() is None:
        process.wait(grace)


# --------------------------------------------------------------------------


def cpu_seconds(pid):
    """CPU time that all threads of the process have run, from the scheduler's
    nanosecond counters: less disturbed by other work on the machine than the
    wall-clock time."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        except (OSError, IndexError, ValueError):
            pass
    return total / 1e9


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmRSS for {pid}")
