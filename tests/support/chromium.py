"""Headless Chromium driven over the DevTools protocol, and the site served to it.

Chromium speaks the protocol over a pair of pipes (--remote-debugging-pipe):
it reads commands from its file descriptor 3 and writes answers and events to
4, each message JSON ended by a NUL byte. No WebSocket library is needed.

Each Chromium started here has a profile of its own in a temporary folder and
is ended, and the folder removed, when its `with` block ends.
"""

import base64
import contextlib
import fcntl
import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

from support.waiting import wait_for

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"


class ProtocolError(Exception):
    pass


class Page:
    """One tab, attached as a session of its own."""

    def __init__(self, browser, target_id, session_id):
        self.browser = browser
        self.target_id = target_id
        self.session_id = session_id

    def send(self, method, **params):
        return self.browser.send(method, session=self.session_id, **params)

    def wait_event(self, method, timeout=10, predicate=lambda params: True):
        return self.browser.wait_event(method, self.session_id, timeout, predicate)

    def drain_events(self, method):
        return self.browser.drain_events(method, self.session_id)

    def evaluate(self, expression, await_promise=True, user_gesture=True):
        """The value of a JavaScript expression in the page, by value."""
        answer = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise, userGesture=user_gesture)
        if "exceptionDetails" in answer:
            details = answer["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError(f"{expression!r} threw: {text}")
        return answer["result"].get("value")

    def wait_for(self, expression, timeout=10):
        """Waits until a JavaScript expression is truthy; returns its value. An
        exception in the page ends the wait."""
        value = wait_for(lambda: self.evaluate(expression), timeout, transient=())
        if not value:
            raise TimeoutError(f"{expression!r} stayed false for {timeout} s")
        return value

    def navigate(self, url, timeout=20):
        self.send("Page.enable")
        self.drain_events("Page.loadEventFired")
        self.send("Page.navigate", url=url)
        self.wait_event("Page.loadEventFired", timeout)

    # Input as the user gives it: through the browser's input pipeline, so that
    # the page sees trusted events with their default actions.
    def press(self, key, code=None, text=None, key_code=0, modifiers=0):
        common = {"key": key, "code": code or key, "windowsVirtualKeyCode": key_code,
                  "modifiers": modifiers}
        if text is not None:
            self.send("Input.dispatchKeyEvent", type="keyDown", text=text, unmodifiedText=text, **common)
        else:
            self.send("Input.dispatchKeyEvent", type="rawKeyDown", **common)
        self.send("Input.dispatchKeyEvent", type="keyUp", **common)

    def press_enter(self):
        self.press("Enter", text="\r", key_code=13)

    def press_tab(self, shift=False):
        self.press("Tab", key_code=9, modifiers=8 if shift else 0)

    def type_text(self, text):
        self.send("Input.insertText", text=text)

    def type_keys(self, text):
        """Types each character as a key of its own, so that the page sees its key events."""
        for character in text:
            self.press(character, code="", text=character, key_code=ord(character.upper()))

    def click_at(self, x, y, button="left"):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=1)

    def click(self, selector):
        """Clicks the middle of the element that a CSS selector finds."""
        box = self.evaluate(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                            f".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; }})()")
        self.click_at(*box)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))


class Browser:
    def __init__(self, extra_arguments=()):
        self._profile = tempfile.mkdtemp(prefix="tovarel-chromium-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        # The browser expects its pipes at descriptors 3 and 4; moved above them
        # first, so that placing one cannot close the other.
        high = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_browser_read, from_browser_write)]
        os.close(to_browser_read)
        os.close(from_browser_write)

        def place_pipes():
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        arguments = [
            CHROMIUM, "--headless=new", "--remote-debugging-pipe", "--no-sandbox",
            f"--user-data-dir={self._profile}", "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-default-apps", "--disable-extensions", "--mute-audio", "--hide-scrollbars",
            "--window-size=1024,768", *extra_arguments, "about:blank",
        ]
        self.process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, pass_fds=(3, 4), preexec_fn=place_pipes)
        for fd in high:
            os.close(fd)
        self._next_id = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._answered = threading.Condition(self._lock)
        self._events = {}
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            *messages, buffer = buffer.split(b"\0")
            for raw in messages:
                message = json.loads(raw)
                with self._lock:
                    if "id" in message:
                        self._answers[message["id"]] = message
                        self._answered.notify_all()
                    else:
                        key = (message["method"], message.get("sessionId"))
                        self._events.setdefault(key, queue.Queue()).put(message.get("params", {}))
        with self._lock:
            self._closed = True
            self._answered.notify_all()

    def send(self, method, session=None, timeout=30, **params):
        with self._lock:
            self._next_id += 1
            message_id = self._next_id
        message = {"id": message_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while message_id not in self._answers:
                if getattr(self, "_closed", False):
                    raise ProtocolError(f"the browser ended while {method} was pending")
                if not self._answered.wait(deadline - time.monotonic()):
                    raise TimeoutError(f"no answer to {method} within {timeout} s")
            answer = self._answers.pop(message_id)
        if "error" in answer:
            raise ProtocolError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def _queue(self, method, session):
        with self._lock:
            return self._events.setdefault((method, session), queue.Queue())

    def wait_event(self, method, session=None, timeout=10, predicate=lambda params: True):
        events = self._queue(method, session)
        deadline = time.monotonic() + timeout
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(f"no {method} within {timeout} s")
            try:
                params = events.get(timeout=remaining)
            except queue.Empty:
                continue
            if predicate(params):
                return params

    def drain_events(self, method, session=None):
        events = self._queue(method, session)
        drained = []
        while not events.empty():
            drained.append(events.get_nowait())
        return drained

    def new_page(self, url="about:blank"):
        target_id = self.send("Target.createTarget", url="about:blank")["targetId"]
        session_id = self.send("Target.attachToTarget", targetId=target_id, flatten=True)["sessionId"]
        page = Page(self, target_id, session_id)
        page.send("Runtime.enable")
        if url != "about:blank":
            page.navigate(url)
        return page

    def close(self):
        with contextlib.suppress(Exception):
            self.send("Browser.close", timeout=5)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass

    def end_headers(self):
        # As a plain static server sends them; the browser decides what to cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class Site:
    """A folder served on 127.0.0.1 (a secure origin, so service workers run)."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=str(folder))
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
