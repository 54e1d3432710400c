"""Waiting for what a program does in its own time."""

import time

from support.report import CheckFailed


def wait_for(condition, timeout=5.0, step=0.02):
    """Polls until condition() gives a true value, and returns it (or the last false one)."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except CheckFailed:
            raise
        except Exception:  # a window or node that is coming or going
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)

