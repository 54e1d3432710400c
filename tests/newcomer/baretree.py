"""Bare Debian trees (debootstrap --variant=minbase) kept in a cache, a fresh
copy of one for each test, and commands run as root in that copy.

Each command runs in mount and PID namespaces of its own: its mounts (proc,
sys, dev, the tmpfs folders, the cached .debs) and its processes end with it,
whether it ends, fails or is killed at its time limit.

The cache, ${XDG_CACHE_HOME:-~/.cache}/tovarel/newcomer, holds per release:
  tree.tar      the pristine tree, made again once it is REFRESH_DAYS old
  debootstrap/  the .debs debootstrap fetched, for making it again
  archives/     apt's .debs, mounted at the tree's /var/cache/apt/archives
and, for all: lists/, the archive's package lists (aptproxy.py); work/, the
copies that tests run in, each removed after its test; and lock, held by the
run that uses the cache.
"""

import contextlib
import ctypes
import fcntl
import glob
import os
import signal
import subprocess
import tempfile
import time

ARCHIVE = "http://deb.debian.org/debian"
REFRESH_DAYS = 7
PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
DEBOOTSTRAP_SECONDS = 1200

# Run by `unshare --mount --propagation private --pid --fork --kill-child`: as
# the namespace's first process, its end takes every other process and mount
# of the session with it, and --kill-child ends it when unshare is killed.
SESSION = r"""
set -e
root=$1 archives=$2; shift 2
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/dev/shm"
mount -t tmpfs tmpfs "$root/tmp"
mkdir -p "$root/run"; mount -t tmpfs tmpfs "$root/run"
mount --bind "$archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
chroot "$root" /usr/bin/env -i "$@"
"""
NAMESPACES = ["unshare", "--mount", "--propagation", "private", "--pid", "--fork", "--kill-child"]


def _die_with_parent():
    """In the child, before unshare starts: should the tests die, unshare
    dies too, and with it (--kill-child) every process and mount of its session."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def in_namespaces(argv, timeout, **options):
    """The status of a command run in namespaces of its own; killed, with all
    it started, when it outlives its time or the tests die."""
    return subprocess.run(NAMESPACES + argv, stdin=subprocess.DEVNULL, timeout=timeout,
                          preexec_fn=_die_with_parent, **options).returncode


def default_cache():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache")
    return os.path.join(base, "tovarel", "newcomer")


def mounts_under(folder):
    """The mount points at or below a folder, as findmnt lists them."""
    listing = subprocess.run(["findmnt", "--raw", "--noheadings", "--output", "TARGET"],
                             capture_output=True, text=True, check=True).stdout
    folder = os.path.realpath(folder)
    return [target for target in listing.split()
            if target == folder or target.startswith(folder + "/")]


@contextlib.contextmanager
def only_user(cache):
    """Holds the cache for one run of the tests at a time (apt's lock on the
    cached .debs would fail a second one), and removes the copies that a run
    which died left behind."""
    os.makedirs(cache, exist_ok=True)
    with open(os.path.join(cache, "lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        work = os.path.join(cache, "work")
        for left in glob.glob(os.path.join(work, "*")):
            remove_tree(left)
        yield


class SessionFailed(AssertionError):
    pass


class Session:
    """What one command in a tree printed: its status and its output, kept in log files."""

    def __init__(self, status, log_prefix):
        self.status = status
        self.log_prefix = log_prefix

    @property
    def stdout(self):
        with open(self.log_prefix + ".out", encoding="utf-8", errors="replace") as out:
            return out.read()

    def tail(self, lines=40):
        parts = []
        for stream in ("out", "err"):
            with open(f"{self.log_prefix}.{stream}", encoding="utf-8", errors="replace") as log:
                text = log.read().splitlines()[-lines:]
            parts.append(f"--- std{stream}, last lines ({self.log_prefix}.{stream}):\n" + "\n".join(text))
        return "\n".join(parts)


class BareTree:
    """One release's pristine tree in the cache."""

    def __init__(self, release, cache, log_folder):
        self.release = release
        self.folder = os.path.join(cache, release)
        self.work = os.path.join(cache, "work")
        self.tarball = os.path.join(self.folder, "tree.tar")
        self.archives = os.path.join(self.folder, "archives")
        self.log_folder = log_folder
        for folder in (self.folder, self.work, os.path.join(self.archives, "partial"), log_folder):
            os.makedirs(folder, exist_ok=True)

    def _stale(self):
        try:
            return time.time() - os.path.getmtime(self.tarball) > REFRESH_DAYS * 86400
        except FileNotFoundError:
            return True

    def ensure(self):
        """Makes the pristine tree when there is none or it is too old."""
        if self._stale():
            self._make()

    def _make(self):
        target = make_root(tempfile.mkdtemp(prefix=f"{self.release}-", dir=self.work))
        debs = os.path.join(self.folder, "debootstrap")
        os.makedirs(debs, exist_ok=True)
        log = os.path.join(self.log_folder, f"{self.release}-debootstrap.log")
        try:
            # debootstrap mounts proc and sys in the tree while it works; in a
            # namespace of its own they cannot outlive it.
            with open(log, "w") as output, self.timed("debootstrap"):
                status = in_namespaces(["debootstrap", "--variant=minbase", f"--cache-dir={debs}",
                                        self.release, target, ARCHIVE],
                                       DEBOOTSTRAP_SECONDS, stdout=output, stderr=subprocess.STDOUT)
            if status != 0:
                raise SessionFailed(f"debootstrap of {self.release} ended with {status}; see {log}")
            partial = self.tarball + ".partial"
            subprocess.run(["tar", "--numeric-owner", "--xattrs", "-C", target, "-cf", partial, "."],
                           check=True, timeout=600)
            os.replace(partial, self.tarball)
        finally:
            remove_tree(target)

    @contextlib.contextmanager
    def fresh_copy(self, name):
        """A new copy of the pristine tree, removed when the block ends."""
        root = tempfile.mkdtemp(prefix=f"{self.release}-{name}-", dir=self.work)
        try:
            with self.timed(f"{name}: copying the tree"):
                subprocess.run(["tar", "--numeric-owner", "--xattrs", "-C", root, "-xf", self.tarball],
                               check=True, timeout=600)
            make_root(root)
            yield Copy(self, root, name)
        finally:
            with self.timed(f"{name}: removing the copy"):
                remove_tree(root)

    @contextlib.contextmanager
    def timed(self, what):
        """Notes in the log folder's timings.log how long a step took."""
        started = time.monotonic()
        try:
            yield
        finally:
            with open(os.path.join(self.log_folder, "timings.log"), "a") as timings:
                timings.write(f"{self.release} {what}: {time.monotonic() - started:.1f} s\n")


class Copy:
    """A copy of a bare tree that commands run in, as root, in a login-like environment."""

    def __init__(self, tree, root, name):
        self.tree = tree
        self.root = root
        self.name = name
        self.steps = 0
        for old_log in glob.glob(os.path.join(tree.log_folder, f"{tree.release}-{name}-*.*")):
            os.remove(old_log)

    def path(self, inside):
        """The host's path of a path in the tree."""
        return os.path.join(self.root, inside.lstrip("/"))

    def run(self, command, timeout, what, cwd="/root", environment=()):
        """Runs a shell command in the tree; its Session. A run that outlives
        its time is killed, and fails."""
        self.steps += 1
        log_prefix = os.path.join(self.tree.log_folder, f"{self.tree.release}-{self.name}-{self.steps}")
        argv = ["bash", "-c", SESSION, "session", self.root, self.tree.archives,
                "HOME=/root", f"PATH={PATH}", "TERM=dumb", *environment,
                "bash", "-c", f"cd {cwd} && {command}"]
        with open(log_prefix + ".out", "w") as out, open(log_prefix + ".err", "w") as err, \
                self.tree.timed(f"{self.name} {self.steps}: {what}"):
            try:
                status = in_namespaces(argv, timeout, stdout=out, stderr=err)
            except subprocess.TimeoutExpired:
                session = Session(None, log_prefix)
                raise SessionFailed(f"{what} in {self.tree.release} did not end within {timeout} s\n"
                                    + session.tail()) from None
        return Session(status, log_prefix)

    def check(self, command, timeout, what, **options):
        """Runs a command that must succeed."""
        session = self.run(command, timeout, what, **options)
        if session.status != 0:
            raise SessionFailed(f"{what} in {self.tree.release} ended with status {session.status}\n"
                                + session.tail())
        return session


def make_root(folder):
    """A tree's / is open to all, as on a machine: apt's download user _apt must pass it."""
    os.chmod(folder, 0o755)
    return folder


def remove_tree(root):
    """Removes a tree, unless something is still mounted in it: removing then
    would reach into the host's /dev or the cache."""
    left = mounts_under(root)
    if left:
        raise SessionFailed(f"still mounted in {root}, so it is kept: {left}")
    subprocess.run(["rm", "-rf", "--one-file-system", root], check=True)
