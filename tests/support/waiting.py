"""Waiting for what a program, a browser or Wine does in its own time."""

import time

from support.report import CheckFailed

# What a poll may meet while a window or node comes or goes.
TRANSIENT = (Exception,)


def wait_for(condition, timeout=5.0, step=0.02, transient=TRANSIENT):
    """Polls until condition() gives a true value, and returns it (or the last false one).
    An exception of a transient kind counts as a false value; any other ends the wait."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except CheckFailed:
            raise
        except transient:
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)
