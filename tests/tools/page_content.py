#!/usr/bin/env python3
"""Lays out a desktop build's baked content for the page, as the browser build does, and checks that every file the
game reads reaches the page once: packed for the first frame or served to be fetched later, with no WAV clip and no
whole font among what is packed, the art of a new player's first screen among what the page fetches ahead,
and nothing left in the served folder that the content no longer has; and that every text of the page's own that
its scripts show stands in the page's texts in each of the game's languages.

    tests/tools/page_content.py CONTENT"""
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

LAYOUT = Path(__file__).resolve().parents[2] / "tools/web/content.py"
sys.path.insert(0, str(LAYOUT.parent))
from content import FIRST_SCREEN  # noqa: E402
# Made by the build beside the content, and never read by the game.
NOT_READ = ("cache/", "rig-sheets/", "CMakeFiles/")
NOT_READ_SUFFIXES = (".sources", ".cmake")
# The page's scripts, which name the page's own texts by their keys.
PAGE_SCRIPTS = [LAYOUT.parents[2] / "web/page" / name for name in ("page.js", "content.js")]
LANGUAGES = {"en", "ko", "ja", "tw", "cn", "de", "fr"}


def lay_out(content, scratch):
    subprocess.run(["/usr/bin/python3", str(LAYOUT), str(content), str(scratch / "start"), str(scratch / "page")],
                   check=True)
    packed = {str(path.relative_to(scratch / "start")) for path in (scratch / "start").rglob("*") if path.is_file()}
    listing = json.loads((scratch / "page/content/files.json").read_text())["files"]
    return packed, {file["name"] for file in listing}, {file["name"] for file in listing if file.get("first")}


def untold_page_texts(page):
    """The page's own texts that its scripts show and its texts lack, as "language: key"."""
    script = (page / "page-texts.js").read_text(encoding="utf-8")
    texts = json.loads(script[script.index("{"):script.rindex("}") + 1])
    shown = {key for path in PAGE_SCRIPTS for key in re.findall(r'"((?:page|tab_held)_[a-z_]+)"', path.read_text())}
    missing = [f"{language}: the page has no texts" for language in sorted(LANGUAGES - set(texts))]
    return missing + [f"{language}: {key}" for language in sorted(texts) for key in sorted(shown - set(texts[language]))]


def main():
    content = Path(sys.argv[1])
    read = {str(path.relative_to(content)) for path in content.rglob("*") if path.is_file()}
    read = {name for name in read if not name.startswith(NOT_READ) and not name.endswith(NOT_READ_SUFFIXES)}
    # The page carries each clip's Ogg twin in place of its WAV.
    read = {name for name in read if not (name.endswith(".wav") and name[:-4] + ".ogg" in read)}
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        scratch = Path(folder)
        stale = scratch / "page/content/sprites/gone.pack"
        stale.parent.mkdir(parents=True)
        stale.write_bytes(b"art that the content no longer has")
        packed, served, first_screen = lay_out(content, scratch)
        if lost := sorted(read - packed - served):
            failures.append(f"read by the game but neither packed nor served: {lost}")
        if twice := sorted(packed & served):
            failures.append(f"both packed and served: {twice}")
        if heavy := sorted(name for name in packed if name.endswith(".wav") or name.startswith("sprites/")
                           or name.endswith(".ttf") or name in ("fonts/Dosis-ExtraBold.otf", "fonts/NotoSansCJK-Bold.ttc")):
            failures.append(f"packed for the first frame, though fetched later: {heavy}")
        if unfetched := sorted(set(FIRST_SCREEN) - first_screen):
            failures.append(f"the first screen's art, which the page fetches ahead, names what is not served: {unfetched}")
        if stale.exists():
            failures.append("a file that the content no longer has is still served")
        if missing := sorted(name for name in served if not (scratch / "page/content" / name).is_file()):
            failures.append(f"listed but not in the served folder: {missing}")
        if untold := untold_page_texts(scratch / "page"):
            failures.append(f"shown by the page but not among its texts: {untold}")
    for failure in failures:
        print(failure)
    print(f"{len(read)} files read by the game: {'ok' if not failures else 'FAILED'}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
