#!/usr/bin/python3
"""Draws a contact sheet of skeletons in all their skins, or strips of the frames of their clips."""

import argparse
import re
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True

import geometry
from skeleton import Library
from source import Fault

CONTENT = Path(__file__).resolve().parents[2] / "content"
SHEET_WIDTH = 1980
LABEL_HEIGHT = 16


def cell(picture, box, size, label):
    """A picture in a square, scaled so that `box` fits."""
    view = f"{box[0]} {box[1]} {box[2] - box[0]} {box[3] - box[1]}"
    art = f'<svg x="4" y="4" width="{size - 8}" height="{size - 8}" viewBox="{view}" preserveAspectRatio="xMidYMax">'
    caption = f'<text x="{size / 2}" y="{size + 11}" font-size="13" font-family="sans-serif" text-anchor="middle">{label}</text>'
    return art + (picture.markup if picture else "") + "</svg>" + caption


def sheet_cells(skeletons, size):
    for skeleton in skeletons:
        for skin in skeleton.skins:
            if picture := skeleton.at_rest(skin):
                # Small figures share one scale, so that their sizes can be compared.
                box = geometry.box_of(geometry.corners(picture.box) + [(0, -135)])
                yield cell(picture, box, size, f"{skeleton.name} {skin}")


def strip_cells(skeletons, size, pattern, frames):
    for skeleton in skeletons:
        for name, clip in skeleton.clips.items():
            if not re.fullmatch(pattern, name):
                continue
            times = [clip.length * index / frames for index in range(frames)]
            pictures = [skeleton.frame(list(skeleton.skins)[-1], clip, time) for time in times]
            box = geometry.box_of(
                [corner for picture in pictures if picture for corner in geometry.corners(picture.box)] + [(0, 0)]
            )
            for time, picture in zip(times, pictures):
                yield cell(picture, box, size, f"{time:.2f}" if time else f"{skeleton.name} {name}")


def write_png(definitions, cells, columns, size, background, file):
    rows = -(-len(cells) // columns)
    placed = (
        f'<g transform="translate({i % columns * size} {i // columns * (size + LABEL_HEIGHT)})">{markup}</g>'
        for i, markup in enumerate(cells)
    )
    page = f'<svg xmlns="http://www.w3.org/2000/svg" width="{columns * size}" height="{rows * (size + LABEL_HEIGHT)}">'
    page += f'{definitions}<rect width="100%" height="100%" fill="{background}"/>{"".join(placed)}</svg>'
    subprocess.run(["rsvg-convert", "--unlimited", "-o", file], input=page.encode(), check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("kind", choices=("sheet", "strip"))
    parser.add_argument("png")
    parser.add_argument("skeletons", nargs="?", default=r"(unit|hero)_\d+", help="a pattern of names")
    parser.add_argument("clips", nargs="?", default=".*", help="a pattern of names")
    parser.add_argument("--columns", type=int, default=12, help="pictures in a row; for a strip, its frames")
    parser.add_argument("--background", default="#e9c88c")
    options = parser.parse_args()

    library = Library(CONTENT / "rigs", CONTENT / "art")
    skeletons = [each for each in library.skeletons if re.fullmatch(options.skeletons, each.name)]
    size = SHEET_WIDTH // options.columns
    cells = list(
        sheet_cells(skeletons, size)
        if options.kind == "sheet"
        else strip_cells(skeletons, size, options.clips, options.columns)
    )
    if not cells:
        sys.exit("nothing matches")
    write_png(library.sprites.definitions(), cells, options.columns, size, options.background, options.png)


if __name__ == "__main__":
    try:
        main()
    except Fault as fault:
        sys.exit(str(fault))
