#!/usr/bin/python3
"""Reports how many bytes the browser build's page needs from the network: for its first frame, for its first battle
and for everything, each file gzipped as the page's server sends it (what gzip cannot shrink goes as it is). What the
first frame and the first battle need is what the driver opens on the way there; a WAV clip counts as its Ogg twin,
which is what the page carries.

    tools/download/report.py [--build build] [--page build-web/page]

With `--page`, the figures are what that page fetches: its program and its data file (what the first frame reads,
packed), which every figure needs, then each file of its content folder that the driver opens on the way. Without it,
every content file counts as a file of its own, as the page would fetch it."""
import argparse
import gzip
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# The new player's first frame; then through the consent and the intro into the first battle (1-1), played to its
# result and back to the lobby, drawing on the way.
FIRST_FRAME = ["wait 3", "shot {scratch}/first.png"]
FIRST_BATTLE = FIRST_FRAME + ["launch", "wait 2", "shot {scratch}/intro.png", "follow", "wait 1", "shot {scratch}/battle.png",
                              "play 20", "shot {scratch}/fight.png", "play", "shot {scratch}/won.png", "result",
                              "wait 2", "shot {scratch}/lobby.png"]
# Made by the build beside the content, and never read by the game.
NOT_SENT = re.compile(r"^(cache|rig-sheets|CMakeFiles)/|\.sources$|\.cmake$")
WHOLE_FONTS = {"fonts/Dosis-ExtraBold.otf", "fonts/NotoSansCJK-Bold.ttc", "fonts/NotoSansThai-Bold.ttf",
               "fonts/NotoSansArabic-Bold.ttf", "fonts/NotoSansHebrew-Bold.ttf", "fonts/NotoSansDevanagari-Bold.ttf",
               "fonts/NotoSansGeorgian-Bold.ttf", "fonts/NotoSansArmenian-Bold.ttf", "fonts/NotoSansEthiopic-Bold.ttf",
               "fonts/NotoSans-Bold.ttf"}


# What the page fetches before the program starts, beside its data file.
PROGRAM = ["brackenfell.html", "brackenfell.js", "brackenfell.wasm", "linebreaks.js", "page-texts.js", "page.js",
           "content/files.json"]
# The page's server gzips what shrinks; the rest goes as it is.
SHRINKS = re.compile(r"\.(html|js|wasm|data|json|webmanifest|otf|ttc|ttf|yaml|txt)$")


def sent(path):
    if not SHRINKS.search(path.name):
        return path.stat().st_size
    return len(gzip.compress(path.read_bytes(), 6, mtime=0))


def as_downloaded(name):
    return re.sub(r"\.wav$", ".ogg", name)


def opened(build, commands):
    """The content files that the driver opens while it runs the commands."""
    content = (build / "content").resolve()
    with tempfile.TemporaryDirectory() as scratch:
        trace = Path(scratch, "trace")
        script = "".join(command.format(scratch=scratch) + "\n" for command in commands)
        run = subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat", "-o", str(trace),
                              str(build / "brackenfell-drive"), "--size", "540x1170"],
                             input=script, capture_output=True, text=True)
        if run.returncode != 0 or any('"ok":false' in line for line in run.stdout.splitlines()):
            sys.exit(f"the driver failed:\n{run.stdout}{run.stderr}")
        names = set()
        for line in trace.read_text().splitlines():
            found = re.search(r'openat\([^,]+, "([^"]+)", [^)]*\) = \d+', line)
            if found and Path(found[1]).is_file():
                path = Path(found[1]).resolve()
                if content in path.parents:
                    names.add(as_downloaded(str(path.relative_to(content))))
    return names


def page_sizes(page):
    """What each content file of the page costs to fetch, the program and the data file that every figure needs, and
    the names of the whole fonts, which are fetched only for a character that the subsets lack."""
    listing = json.loads((page / "content" / "files.json").read_text())["files"]
    sizes = {file["name"]: sent(page / "content" / file["name"]) for file in listing if file["background"]}
    whole = {file["name"]: sent(page / "content" / file["name"]) for file in listing if not file["background"]}
    start = sent(page / "brackenfell.data")
    program = sum(sent(page / name) for name in PROGRAM)
    return sizes, whole, program, start


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=Path("build"))
    parser.add_argument("--page", type=Path)
    parser.add_argument("--also", type=Path, nargs="*", default=[],
                        help="without --page, files that every figure needs, such as the program itself")
    arguments = parser.parse_args()
    content = arguments.build / "content"
    everything = {str(path.relative_to(content)): path for path in sorted(content.rglob("*"))
                  if path.is_file() and not NOT_SENT.search(str(path.relative_to(content)))}
    if arguments.page:
        sizes, whole, program, start = page_sizes(arguments.page)
        # Packed in the data file: what the page fetches before the program starts.
        packed = {name for name in everything if name not in sizes and name not in whole and not name.endswith(".wav")}
        also = program + start
        print(f"{'the program':<14} {program / 1e6:7.1f} MB  the page, its script, WebAssembly and line breaker")
        print(f"{'the data file':<14} {start / 1e6:7.1f} MB  {len(packed):4} files that the first frame reads")
    else:
        sizes = {name: sent(path) for name, path in everything.items() if name not in WHOLE_FONTS
                 and not name.endswith(".wav")}
        whole = {name: sent(content / name) for name in WHOLE_FONTS}
        packed = set()
        also = sum(sent(path) for path in arguments.also)

    def report(label, names):
        missing = sorted(set(names) - set(sizes) - set(whole) - packed)
        if missing:
            sys.exit(f"{label}: opened files that are not sent: {missing}")
        fetched = [name for name in names if name in sizes]
        total = also + sum(sizes[name] for name in fetched)
        print(f"{label:<14} {total / 1e6:7.1f} MB  {len(fetched):4} files fetched besides the data file")

    report("first frame", opened(arguments.build, FIRST_FRAME))
    report("first battle", opened(arguments.build, FIRST_BATTLE))
    report("everything", set(sizes))
    print(f"{'whole fonts':<14} {sum(whole.values()) / 1e6:7.1f} MB  fetched only for a character that the subsets lack")
    print()
    print("everything, by kind:" if not arguments.page else "what comes after the data file, by kind:")
    kinds = {}
    for name, size in sizes.items():
        kind = name.split("/")[0] if "/" in name else name
        kinds[kind] = kinds.get(kind, 0) + size
    for kind, size in sorted(kinds.items(), key=lambda item: -item[1]):
        print(f"  {kind:<20} {size / 1e6:7.2f} MB")


if __name__ == "__main__":
    main()
