"""Reports how many bytes a game that fetches its content needs from the network: for its first frame, for its first
battle and for everything, each file gzipped as a web server sends it. What the first frame and the first battle need is
what the driver opens on the way there; a WAV clip counts as its Ogg twin, which is what a download carries.

    tools/download/report.py [--build build] [--also FILE ...]

`--also` adds files that every figure needs, such as the program itself."""
import argparse
import gzip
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
WHOLE_FONTS = {"fonts/Dosis-ExtraBold.otf", "fonts/NotoSansCJK-Bold.ttc"}


def sent(path):
    return len(gzip.compress(path.read_bytes(), 9, mtime=0))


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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, default=Path("build"))
    parser.add_argument("--also", type=Path, nargs="*", default=[])
    arguments = parser.parse_args()
    content = arguments.build / "content"
    everything = {str(path.relative_to(content)): path for path in sorted(content.rglob("*"))
                  if path.is_file() and not NOT_SENT.search(str(path.relative_to(content)))}
    sizes = {name: sent(path) for name, path in everything.items() if name not in WHOLE_FONTS
             and not name.endswith(".wav")}
    also = sum(sent(path) for path in arguments.also)

    def report(label, names):
        missing = sorted(set(names) - set(sizes) - WHOLE_FONTS)
        if missing:
            sys.exit(f"{label}: opened files that are not sent: {missing}")
        total = also + sum(sizes[name] for name in names if name in sizes)
        print(f"{label:<14} {total / 1e6:7.1f} MB  {len(names):4} files")

    report("first frame", opened(arguments.build, FIRST_FRAME))
    report("first battle", opened(arguments.build, FIRST_BATTLE))
    report("everything", set(sizes))
    whole = sum(sent(content / name) for name in WHOLE_FONTS)
    print(f"{'whole fonts':<14} {whole / 1e6:7.1f} MB  fetched only for a character that the subsets lack")
    print()
    print("everything, by kind:")
    kinds = {}
    for name, size in sizes.items():
        kind = name.split("/")[0] if "/" in name else name
        kinds[kind] = kinds.get(kind, 0) + size
    for kind, size in sorted(kinds.items(), key=lambda item: -item[1]):
        print(f"  {kind:<20} {size / 1e6:7.2f} MB")


if __name__ == "__main__":
    main()
