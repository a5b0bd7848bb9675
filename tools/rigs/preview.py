#!/usr/bin/python3
"""Draws a contact sheet of skeletons in all their skins, strips of the frames of their clips, or the contact sheets of
every figure and icon."""

import argparse
import re
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True

import geometry
from skeleton import Library
from source import Fault, Text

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


# What `contact` shows: the figures of units, heroes and buildings, and the icons.
FIGURES = r"(unit|hero)_\d+|castle.*|tower_cannon|cannon_.*|enemy_cannon|gold_mine|armory|neutral_tower|captured_tower.*|rock_\d+"
ICON_SHEETS = ("contents", "items", "skills", "traits", "boss_traits", "collection", "album", "profile")
MAIN_CLIPS = ("idle", "walk", "attack")
# At zoom 1 an art unit is a pixel, as on a battlefield 1080 wide; a foot soldier is then about 110 high.
BATTLE_BOX = (-100, -180, 100, 12)
FIGURE_ROWS, ICON_CELL, ICON_COLUMNS, ICON_ROWS = 10, 160, 12, 12


def battle_cells(skeleton, zoom):
    """A row: the figure in each skin at rest, then its main clips in its last skin, all at battle size."""
    frames = [(skin, skeleton.clips.get("idle"), 0, skin) for skin in skeleton.skins]
    last = list(skeleton.skins)[-1]
    for name in MAIN_CLIPS:
        if clip := skeleton.clips.get(name):
            blow = clip.events.get("attack", [clip.length / 2])[0]
            frames += [(last, clip, 0, name), (last, clip, blow, f"{name} {blow:.2f}")]
    pictures = [(skeleton.frame(skin, clip, time), label) for skin, clip, time, label in frames]
    # Buildings and raid bosses are shrunk to fit, by a factor that the row's label gives.
    resting = pictures[: len(skeleton.skins)]
    extent = geometry.box_of([corner for picture, _ in resting if picture for corner in geometry.corners(picture.box)])
    left, top, right, bottom = BATTLE_BOX
    box, fit = BATTLE_BOX, 1
    if extent[0] < left or extent[1] < top or extent[2] > right or extent[3] > bottom:
        fit = min(1, (right - left) / (extent[2] - extent[0]), (bottom - top) / (extent[3] - extent[1]))
        middle, foot = (extent[0] + extent[2]) / 2, max(extent[3], bottom)
        box = (middle - (right - left) / fit / 2, foot - (bottom - top) / fit, middle + (right - left) / fit / 2, foot)
    size = round((BATTLE_BOX[2] - BATTLE_BOX[0]) * zoom)
    name = f"{skeleton.name} {next(iter(skeleton.skins))}" + ("" if fit == 1 else f" x{fit:.2f}")
    return [cell(picture, box, size, name if index == 0 else label) for index, (picture, label) in enumerate(pictures)]


def icon_cells(sprites):
    for sheet in ICON_SHEETS:
        for sprite in sprites.names(sheet):
            picture = sprites.find(Text(f"{sheet}/{sprite}"))
            left, top, right, bottom = picture.box
            side = max(right - left, bottom - top)
            box = ((left + right - side) / 2, (top + bottom - side) / 2, (left + right + side) / 2, (top + bottom + side) / 2)
            yield cell(picture, box, ICON_CELL, f"{sheet}/{sprite}")


def contact(library, folder, zoom, background):
    """Pages of figures and of icons into a folder; answers the files written."""
    Path(folder).mkdir(parents=True, exist_ok=True)
    figures = [each for each in library.skeletons if re.fullmatch(FIGURES, each.name)]
    figures.sort(key=lambda each: (not re.fullmatch(r"(unit|hero)_\d+", each.name), each.name[:4], int(re.sub(r"\D", "", each.name) or 0)))
    rows = [battle_cells(each, zoom) for each in figures]
    columns = max(map(len, rows))
    size = round((BATTLE_BOX[2] - BATTLE_BOX[0]) * zoom)
    pages = []
    for first in range(0, len(rows), FIGURE_ROWS):
        page = [markup for row in rows[first : first + FIGURE_ROWS] for markup in row + [""] * (columns - len(row))]
        pages.append((page, columns, size, f"figures_{first // FIGURE_ROWS + 1:02}.png"))
    icons = list(icon_cells(library.sprites))
    per_page = ICON_COLUMNS * ICON_ROWS
    for first in range(0, len(icons), per_page):
        pages.append((icons[first : first + per_page], ICON_COLUMNS, ICON_CELL, f"icons_{first // per_page + 1:02}.png"))
    for cells, columns, size, name in pages:
        write_png(library.sprites.definitions(), cells, columns, size, background, Path(folder, name))
    return [name for *_, name in pages]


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
    parser.add_argument("kind", choices=("sheet", "strip", "contact"))
    parser.add_argument("png", help="for contact, a folder for its pages")
    parser.add_argument("skeletons", nargs="?", default=r"(unit|hero)_\d+", help="a pattern of names")
    parser.add_argument("clips", nargs="?", default=".*", help="a pattern of names")
    parser.add_argument("--columns", type=int, default=12, help="pictures in a row; for a strip, its frames")
    parser.add_argument("--background", default="#e9c88c")
    parser.add_argument("--zoom", type=float, default=1, help="for contact: pixels per art unit")
    options = parser.parse_args()

    library = Library(CONTENT / "rigs", CONTENT / "art")
    if options.kind == "contact":
        for page in contact(library, options.png, options.zoom, options.background):
            print(Path(options.png, page))
        return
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
