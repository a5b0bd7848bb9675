#!/usr/bin/env python3
"""Lays out the baked content for the page: what the first frame reads, packed into the program's data file, and the
rest as files of their own that the page fetches when the game first asks for one or in the background; and the page's
own texts in each of the game's languages, which it shows before the program and its data file have come.

    tools/web/content.py CONTENT START PAGE

CONTENT is a desktop build's baked content. START becomes a copy of what the first frame reads (the program's data file
is packed from it), and START.list, rewritten only when that changes, names its files for the link to depend on;
PAGE/content gets the rest, with PAGE/content/files.json, which lists each of those files, its
size, a hash of its bytes and whether the first screen of a new player draws it, in the order that the page fetches them
in the background. The page asks for a file at an
address that carries its hash, which a new build's copy never shares, so that what a browser kept of it is always
right. A file that gzip shrinks gets its gzipped copy beside
it, which a server sends to a browser that takes gzip. PAGE/page-texts.js holds the page's own texts."""
import gzip
import hashlib
import json
import os
import re
import shutil
import sys
from pathlib import Path

import yaml

# Read before the first frame: the design data, the texts, the rigs, the sprite pack's index, the Latin face, and the
# two sounds that cannot wait, in their compressed twins: the click of every button, which the first screens' taps must
# sound, and the armory's fall, whose length times the bonus that follows it in battle.
START = re.compile(r"^(design\.json|remote_config\.json|forbidden_words\.txt|sprites\.pack|text/[^/]+\.yaml"
                   r"|skeletons/[^/]+\.json|fonts/Dosis-ExtraBold\.subset\.otf"
                   r"|audio/(Sfx_Button_Normal|Sfx_Neutral_Armory_Destroy)\.ogg)$")
# Fetched when first needed or in the background, in this order: the sound effects (a megabyte in small files, fetched
# several at a time as soon as the first frame is shown), the tunes (which the music waits for without holding
# up the first frame), the art of the screens, the figures and portraits, each kind smallest first so that the most
# files are at hand soonest, then the CJK subset, which a game in a Latin language needs only for another player's name.
LATER = [re.compile(r"^audio/(?!Bgm_)[^/]+\.ogg$"), re.compile(r"^audio/Bgm_[^/]+\.ogg$"),
         re.compile(r"^sprites/(?!figure-|portrait-)[^/]+\.pack$"), re.compile(r"^sprites/[^/]+\.pack$"),
         re.compile(r"^fonts/NotoSansCJK-Bold\.subset\.ttc$")]
# The sprite parts that a new player's first screen draws, which the page fetches once the program has come, while it
# starts, so that they are here when it asks for them. A returning player's first screen comes from what the browser
# kept.
FIRST_SCREEN = tuple(f"sprites/{part}.pack" for part in ("app", "figure-intro_title", "kit", "popups", "stand_ins", "title"))
# Fetched only when a character outside the subsets first appears (a typed or another player's name); the faces of
# Thai, Arabic, Hebrew, Devanagari, Georgian, Armenian and Ethiopic, which no text of the game is written in, and of
# the alphabets' other letters only so.
ON_DEMAND = re.compile(r"^fonts/(Dosis-ExtraBold\.otf|NotoSansCJK-Bold\.ttc|"
                       r"NotoSans(Thai|Arabic|Hebrew|Devanagari|Georgian|Armenian|Ethiopic|)-Bold\.ttf)$")
# The page's own texts, by their keys in the baked texts: its loading cover and its sign, what it says when the game
# cannot be loaded or has ended, and that the game is open in another tab.
PAGE_TEXTS = re.compile(r"^(page|tab_held)_")
# What gzip shrinks; the sprite parts are zstd already.
SHRINKS = re.compile(r"\.(otf|ttc|ttf)$")


def mirror(files, content, target):
    """Makes `target` hold exactly the given files of `content`, linked where the file system allows it."""
    wanted = {target / name for name in files}
    if target.exists():
        for path in sorted(target.rglob("*"), reverse=True):
            if path.is_file() and path not in wanted and path.with_suffix("") not in wanted:
                path.unlink()
            elif path.is_dir() and not any(path.iterdir()):
                path.rmdir()
    for name in files:
        source, copy = (content / name).resolve(), target / name
        if copy.is_file() and not copy.is_symlink() and copy.stat().st_mtime >= source.stat().st_mtime \
                and copy.stat().st_size == source.stat().st_size:
            continue
        copy.parent.mkdir(parents=True, exist_ok=True)
        copy.unlink(missing_ok=True)
        try:
            os.link(source, copy)
        except OSError:
            shutil.copy2(source, copy)


def gzipped(path):
    packed = path.with_name(path.name + ".gz")
    if packed.exists() and packed.stat().st_mtime >= path.stat().st_mtime:
        return
    with open(path, "rb") as source, gzip.GzipFile(packed.with_name(packed.name + ".part"), "wb", 6, mtime=0) as target:
        shutil.copyfileobj(source, target, 1 << 20)
    packed.with_name(packed.name + ".part").replace(packed)


def hash_of(path):
    """Sixteen hexadecimal digits of the file's SHA-256."""
    digest = hashlib.sha256()
    with open(path, "rb") as source:
        while block := source.read(1 << 20):
            digest.update(block)
    return digest.hexdigest()[:16]


def write_if_changed(path, text):
    """Written only when it changes, since the page's version is made of it."""
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def page_texts(content):
    """The page's own texts as a script that sets `brackenfellPageTexts`: each language's by its key."""
    texts = {}
    for document in sorted((content / "text").glob("*.yaml")):
        baked = yaml.safe_load(document.read_text(encoding="utf-8"))
        texts[document.stem] = {key: text for key, text in baked.items() if PAGE_TEXTS.match(key)}
    return ("// The page's own texts in each of the game's languages, which the build takes from the game's.\n"
            f"self.brackenfellPageTexts = {json.dumps(texts, ensure_ascii=False, indent=0)};\n")


def main():
    content, start, page = (Path(argument) for argument in sys.argv[1:4])
    names = sorted(str(path.relative_to(content)) for path in content.rglob("*") if path.is_file())
    first = [name for name in names if START.match(name)]
    later = []
    for kind in LATER:
        later += sorted((name for name in names if kind.match(name) and name not in later and name not in first),
                        key=lambda name: (content / name).stat().st_size)
    on_demand = [name for name in names if ON_DEMAND.match(name)]
    mirror(first, content, start)
    stamp = start.with_name(start.name + ".list")
    listed = "".join(f"{name} {(content / name).stat().st_size} {(content / name).stat().st_mtime_ns}\n" for name in first)
    if not stamp.exists() or stamp.read_text() != listed:
        stamp.write_text(listed)
    served = page / "content"
    mirror(later + on_demand, content, served)
    for name in later + on_demand:
        if SHRINKS.search(name):
            gzipped(served / name)
    listing = {"files": [{"name": name, "bytes": (content / name).stat().st_size, "hash": hash_of(content / name),
                          "background": name in later, "first": name in FIRST_SCREEN}
                         for name in later + on_demand]}
    write_if_changed(served / "files.json", json.dumps(listing, indent=0) + "\n")
    write_if_changed(page / "page-texts.js", page_texts(content))


if __name__ == "__main__":
    main()
