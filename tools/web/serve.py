#!/usr/bin/env python3
"""Serves the browser build's page on 127.0.0.1 and prints its address as the last line.

Usage: tools/web/serve.py PAGE_FOLDER [PORT]. Without a port, a free one is taken. Each file goes out compressed
when the browser takes gzip, from a copy made beside it before serving begins."""
import argparse
import gzip
import http.server
import os
from functools import partial

# Worth compressing; the sprite parts (zstd already) and the sounds (Ogg) go out as they are.
COMPRESSED_TYPES = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".otf", ".ttc")


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream",
                      ".webmanifest": "application/manifest+json", ".pack": "application/octet-stream",
                      ".otf": "font/otf", ".ttc": "font/collection", ".ogg": "audio/ogg"}

    def end_headers(self):
        # Cross-origin isolation, which the browser asks before a page may share memory between threads.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "brackenfell.html")
            self.path = "/brackenfell.html"
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (takes_gzip and os.path.isfile(path + ".gz")):
            return super().send_head()
        packed = path + ".gz"
        # A browser that has the file asks again with its tag or date, and is told that it is the same, without the
        # bytes.
        tag = f'"{os.stat(packed).st_mtime_ns:x}-{os.path.getsize(packed):x}"'
        modified = self.date_time_string(int(os.stat(packed).st_mtime))
        if self.headers.get("If-None-Match") == tag or self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.path.getsize(packed)))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return open(packed, "rb")

    def log_message(self, format, *args):
        pass


def compress(folder):
    """Gzips each file below the folder that is worth it, again where the file is newer than its copy."""
    for path in (os.path.join(root, name) for root, _, names in os.walk(folder) for name in names):
        packed = path + ".gz"
        if not path.endswith(COMPRESSED_TYPES):
            continue
        if os.path.exists(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
            continue
        with open(path, "rb") as source, gzip.open(packed + ".part", "wb", compresslevel=6) as target:
            while block := source.read(1 << 20):
                target.write(block)
        os.replace(packed + ".part", packed)


def main():
    flags = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    flags.add_argument("folder", help="the page's folder, such as build-web/page")
    flags.add_argument("port", nargs="?", type=int, default=0, help="the port on 127.0.0.1; a free one without it")
    options = flags.parse_args()
    if not os.path.isfile(os.path.join(options.folder, "brackenfell.html")):
        flags.error(f"{options.folder} holds no page: build it with ./play --web")
    folder, port = options.folder, options.port
    compress(folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), partial(PageHandler, directory=folder))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
