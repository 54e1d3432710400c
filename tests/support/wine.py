"""Windows programs under the tests' Wine, started through wine-run.sh, as the
Windows tests in Python run them; and the probe that reads Tovarel's window."""

import os
import subprocess
import tempfile

from support import waiting


def wait_for(condition, what, seconds=20):
    """The condition's true value; a wait that runs out fails the test. An
    exception in the condition ends the wait."""
    value = waiting.wait_for(condition, timeout=seconds, step=0.1, transient=())
    if not value:
        raise AssertionError(f"timed out waiting for {what}")
    return value


class Wine:
    def __init__(self, wine_run, wine_dir):
        self.command = [wine_run, "--wine-dir", wine_dir]
        self.wine_dir = wine_dir

    # No pipes: a helper process that Wine starts on demand would inherit them, and
    # reading a pipe to its end would wait for that helper. Output goes through a file.
    def run(self, *arguments, timeout=120):
        """Runs a Windows program to its end; its exit status and its output, as bytes."""
        with tempfile.TemporaryFile() as output:
            status = subprocess.run(self.command + list(arguments), stdout=output, stderr=subprocess.DEVNULL,
                                    timeout=timeout).returncode
            output.seek(0)
            return status, output.read()

    def start(self, *arguments):
        return subprocess.Popen(self.command + list(arguments), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def probe(self, probe_exe):
        """The window as the probe reads it: {"window": "Tovarel", "Text1": "2", "focus": "Text6", "box": ...};
        empty while no window is shown."""
        status, output = self.run(probe_exe, timeout=20)
        if status != 0:
            raise RuntimeError(f"the probe ended with status {status}")
        state = {}
        for line in output.decode("utf-8").splitlines():
            key, _, value = line.partition("\t")
            state[key] = value
        return state

    def display(self):
        """The virtual display that wine-run.sh started, as its session file names it."""
        with open(os.path.join(self.wine_dir, "session")) as f:
            return ":" + f.read().split()[0]
