#!/usr/bin/python3
"""Serves the browser build's page on 127.0.0.1 and prints its address as the last line.

Usage: tools/web/serve.py PAGE_FOLDER [PORT] [--page NAME] [--log] [--compress-only]. Without a port, a free one is taken. The folder's
own address answers with its page, brackenfell.html unless --page names another of its files; any other folder's is a
404. Each file goes out compressed in the best coding that the browser takes, brotli or gzip, from copies made beside it
before serving begins, and with a tag by which the browser's next visit is told "not modified" without the bytes."""
import argparse
import brotli
import gzip
import http.server
import os
import re
import sys
import threading
import urllib.parse
from functools import partial

from content import hash_of

# Worth compressing; the sprite parts (zstd already) and the sounds (Ogg) go out as they are.
COMPRESSED_TYPES = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".otf", ".ttc", ".ttf")

# What the page may do, which keeps out whatever a file of it did not bring: scripts of its own only, WebAssembly
# compiled from its own bytes, connections (the WebSocket of a game server's page) to its own address, no frames or
# forms, nor a page of another site framing it.
CONTENT_SECURITY_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' 'unsafe-inline'; "
                           "img-src 'self' data: blob:; connect-src 'self'; worker-src 'self'; object-src 'none'; "
                           "base-uri 'none'; form-action 'none'; frame-ancestors 'none'")

PAGE_HEADERS = {
    # Cross-origin isolation, which the browser asks before a page may share memory between threads.
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
    "Content-Security-Policy": CONTENT_SECURITY_POLICY,
    "X-Content-Type-Options": "nosniff",
    "Referrer-Policy": "no-referrer",
}
# Kept, but asked about again at each use: a new build's file is taken at once, an unchanged one costs a "not modified".
ASK_AGAIN = "no-cache"
# A content file asked for at the address that carries its hash (`content/NAME?HASH`, as the page's listing gives it)
# is never another file at that address.
KEPT_FOR_GOOD = "public, max-age=31536000, immutable"
HASH = re.compile(r"[0-9a-f]{16}")
# The compressed copies beside a file, the better first: the coding's name and the copy's suffix.
CODINGS = (("br", ".br"), ("gzip", ".gz"))

hashes, hashing = {}, threading.Lock()


def listed_hash(path):
    """The content listing's hash of the file, made again only when the file changes."""
    facts = os.stat(path)
    stamp = (facts.st_mtime_ns, facts.st_size)
    with hashing:
        if path in hashes and hashes[path][0] == stamp:
            return hashes[path][1]
    made = hash_of(path)
    with hashing:
        hashes[path] = (stamp, made)
    return made


def tag_of(path):
    """The file's entity tag: it changes whenever the file is written again."""
    facts = os.stat(path)
    return f'"{facts.st_mtime_ns:x}-{facts.st_size:x}"'


def takes(accepted, coding):
    """Whether an Accept-Encoding header lists the coding without refusing it ("br;q=0")."""
    for given in accepted.split(","):
        name, _, weight = given.partition(";")
        if name.strip() == coding:
            quality = weight.strip()
            return not (quality.startswith("q=0") and quality[3:].strip("0.") == "")
    return False


def matches(asked, tag):
    """Whether an If-None-Match header names the tag (weakly compared, as the header's rules say)."""
    return any(given.strip().removeprefix("W/") in (tag, "*") for given in asked.split(","))


class PageHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".pack": "application/octet-stream",
                      ".otf": "font/otf", ".ttc": "font/collection", ".ttf": "font/ttf", ".ogg": "audio/ogg"}

    def __init__(self, *args, first_file, log, **kwargs):
        self.first_file, self.log = first_file, log
        super().__init__(*args, **kwargs)

    def setup(self):
        super().setup()
        self.caching = ASK_AGAIN
        # Counted for the log: every byte of the answers, headers and all.
        self.sent = 0
        write = self.wfile.write

        def counted(data):
            written = write(data)
            self.sent += len(data)
            return written

        self.wfile.write = counted

    def end_headers(self):
        for name, value in PAGE_HEADERS.items():
            self.send_header(name, value)
        self.send_header("Cache-Control", self.caching)
        super().end_headers()

    def send_head(self):
        address, query = urllib.parse.urlsplit(self.path)[2:4]
        self.caching = ASK_AGAIN
        path = os.path.join(self.directory, self.first_file) if address == "/" else self.translate_path(self.path)
        if not os.path.isfile(path):
            self.send_error(404, "Not Found")
            return None
        if address.startswith("/content/") and HASH.fullmatch(query) and listed_hash(path) == query:
            self.caching = KEPT_FOR_GOOD
        accepted = self.headers.get("Accept-Encoding", "")
        coding, suffix = next(((coding, suffix) for coding, suffix in CODINGS
                               if takes(accepted, coding) and os.path.isfile(path + suffix)), (None, ""))
        sent = path + suffix
        tag = tag_of(sent)
        if matches(self.headers.get("If-None-Match", ""), tag):
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(os.path.getsize(sent)))
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return open(sent, "rb")

    def log_request(self, code="-", size="-"):
        pass

    def log_message(self, format, *args):
        pass

    def handle_one_request(self):
        before = self.sent
        try:
            super().handle_one_request()
        except ConnectionError:
            # A browser that closes the connection in the middle of an answer (a page left, a download given up) is
            # no fault of ours, and nothing to tell but its line. Whatever else goes wrong is told with its traceback.
            self.close_connection = True
        # One line for each answer on the standard error, with --log: the method, the address, the status and the
        # bytes that went out, also of an answer cut short.
        if self.log and getattr(self, "command", None) and self.sent > before:
            print(f"{self.command} {self.path} {self.status} {self.sent - before}", file=sys.stderr, flush=True)

    def send_response(self, code, message=None):
        self.status = code
        super().send_response(code, message)


def gzipped(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def brotli_packed(data):
    # The best that brotli makes costs three seconds a megabyte, once for each build of a file; a file of tens of
    # megabytes (the benchmark's page packs all the content) is made quicker.
    return brotli.compress(data, quality=11 if len(data) < 32 << 20 else 5)


def compress(folder):
    """Makes the brotli and gzip copies of each file below the folder that is worth it, again where the file is newer
    than its copy."""
    for path in (os.path.join(root, name) for root, _, names in os.walk(folder) for name in names):
        if not path.endswith(COMPRESSED_TYPES):
            continue
        for suffix, pack in ((".br", brotli_packed), (".gz", gzipped)):
            packed = path + suffix
            if os.path.exists(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
                continue
            with open(path, "rb") as source:
                data = pack(source.read())
            with open(packed + ".part", "wb") as target:
                target.write(data)
            os.replace(packed + ".part", packed)


def main():
    flags = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    flags.add_argument("folder", help="the page's folder, such as build-web/page")
    flags.add_argument("port", nargs="?", type=int, default=0, help="the port on 127.0.0.1; a free one without it")
    flags.add_argument("--page", default="brackenfell.html", help="the file that the folder's own address answers with")
    flags.add_argument("--log", action="store_true", help="a line for each answer on the standard error")
    flags.add_argument("--compress-only", action="store_true", help="makes the compressed copies, and serves nothing")
    options = flags.parse_args()
    if not os.path.isfile(os.path.join(options.folder, options.page)):
        flags.error(f"{options.folder} holds no {options.page}: build it with ./play --web --build")
    compress(options.folder)
    if options.compress_only:
        return
    handler = partial(PageHandler, directory=options.folder, first_file=options.page, log=options.log)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
