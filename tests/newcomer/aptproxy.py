"""An HTTP proxy on the loopback for apt in the bare trees, which keeps the
archive's package lists between runs.

A bare tree starts with no lists, and every `apt-get update` in it fetches them
whole. apt fetches them by their hash (by-hash/SHA256/...), a name whose
contents never change, so the proxy keeps those files in the cache and serves
them from there; the release files that name the hashes (InRelease) it always
fetches afresh, so a tree never sees outdated lists.
"""

import hashlib
import http.server
import os
import shutil
import tempfile
import threading
import time
import urllib.error
import urllib.request

FETCH_SECONDS = 120
UNUSED_DAYS = 14


def copy(source, target):
    """Copies a stream to its end; the bytes copied."""
    size = 0
    while chunk := source.read(1 << 16):
        target.write(chunk)
        size += len(chunk)
    return size


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, format, *args):  # noqa: A002  the server's own signature
        pass

    def do_GET(self):  # noqa: N802  the server's naming
        url = self.path
        kept = self.server.kept_path(url)
        if kept and os.path.exists(kept):
            os.utime(kept)
            self._send_file(kept)
            return
        # A kept file is fetched whole, whatever part of it apt asked for.
        forwarded = () if kept else ("if-modified-since", "range", "user-agent", "accept")
        request = urllib.request.Request(url, headers={
            name: value for name, value in self.headers.items() if name.lower() in forwarded})
        try:
            with urllib.request.urlopen(request, timeout=FETCH_SECONDS) as answer:
                if kept:
                    size = self._keep(answer, kept)
                    self._send_file(kept)
                else:
                    size = self._relay(answer.status, answer.headers, answer)
                self.server.fetched.append((url, size))
        except urllib.error.HTTPError as error:
            self._relay(error.code, error.headers, error)
        except OSError as error:
            self.send_error(502, f"{url}: {error}")

    def _keep(self, answer, kept):
        os.makedirs(os.path.dirname(kept), exist_ok=True)
        with tempfile.NamedTemporaryFile(dir=os.path.dirname(kept), delete=False) as partial:
            size = copy(answer, partial)
        os.replace(partial.name, kept)
        return size

    def _send_file(self, path):
        self.send_response(200)
        self.send_header("Content-Length", str(os.path.getsize(path)))
        self.end_headers()
        with open(path, "rb") as file:
            shutil.copyfileobj(file, self.wfile)

    def _relay(self, status, headers, body):
        self.send_response(status)
        for name in ("Content-Length", "Content-Type", "Last-Modified", "Content-Range"):
            if headers.get(name):
                self.send_header(name, headers[name])
        self.end_headers()
        return copy(body, self.wfile)


class AptProxy(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, folder):
        super().__init__(("127.0.0.1", 0), _Handler)
        self.folder = folder
        self.fetched = []  # (url, bytes) of what came from the archive
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)

    @property
    def address(self):
        return f"http://127.0.0.1:{self.server_address[1]}"

    def kept_path(self, url):
        """Where a file named by its hash is kept; None for any other."""
        if "/by-hash/" not in url:
            return None
        return os.path.join(self.folder, hashlib.sha256(url.encode()).hexdigest())

    def __enter__(self):
        os.makedirs(self.folder, exist_ok=True)
        # Lists that no update has asked for in a while belong to releases' past states.
        for name in os.listdir(self.folder):
            path = os.path.join(self.folder, name)
            if time.time() - os.path.getmtime(path) > UNUSED_DAYS * 86400:
                os.remove(path)
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.shutdown()
        self.server_close()
