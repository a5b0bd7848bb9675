#!/usr/bin/env python3
"""Names the page's build for its service worker: PAGE/version.json lists the page's own files (all but the content
files, which carry their hash in their address, and their listing, content/files.json, among them) and a hash of them
all, which is the version, each file's size in bytes, by which the page tells how much of its program has come, and
each file's hash, as the content's listing writes one, by which the worker keeps no other build's copy of it under this
version. Rewritten only when that changes.

    tools/web/version.py PAGE"""
import hashlib
import json
import sys
from pathlib import Path

from content import hash_of

VERSION_FILE = "version.json"
# Not the page's own: the worker, which the browser fetches and replaces itself, and the servers' compressed copies.
NOT_OWN = ("service-worker.js",)


def own_files(page):
    for path in sorted(page.rglob("*")):
        name = path.relative_to(page).as_posix()
        if not path.is_file() or name.endswith((".gz", ".br", ".part")) or name in NOT_OWN + (VERSION_FILE,):
            continue
        if name.startswith("content/") and name != "content/files.json":
            continue
        yield name


def main():
    page = Path(sys.argv[1])
    files = list(own_files(page))
    digest = hashlib.sha256()
    for name in files:
        digest.update(f"{name}\0{(page / name).stat().st_size}\0".encode())
        with open(page / name, "rb") as source:
            while block := source.read(1 << 20):
                digest.update(block)
    hashes = {name: hash_of(page / name) for name in files}
    sizes = {name: (page / name).stat().st_size for name in files}
    text = json.dumps({"version": digest.hexdigest()[:16], "files": files, "bytes": sizes, "hashes": hashes},
                      indent=0) + "\n"
    target = page / VERSION_FILE
    if not target.exists() or target.read_text() != text:
        target.write_text(text)


if __name__ == "__main__":
    main()
