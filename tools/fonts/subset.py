"""Cuts the game's fonts down to the characters that it can show without a player typing them: every text of every
language, the design data's names, the sources' own symbols, and ASCII and Latin-1, which most typed names keep to.
The game opens the whole font when a character outside the subset first appears.

subset.py OUTPUT_FOLDER FONT... --texts FILE_OR_FOLDER... [--faces N]"""
import argparse
import sys
from pathlib import Path

from fontTools import subset, ttLib

TYPED = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))


def characters(paths):
    found = set(TYPED)
    for path in map(Path, paths):
        files = [path] if path.is_file() else [f for f in path.rglob("*") if f.is_file()]
        for file in files:
            found.update(ord(c) for c in file.read_text(encoding="utf-8", errors="ignore") if ord(c) >= 0x20)
    return found


def subsetter(unicodes):
    options = subset.Options()
    # The game looks glyphs up by character alone, with no shaping: alternate forms would only weigh.
    options.layout_features = []
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=unicodes)
    return cutter


def subset_file(source, target, unicodes, faces):
    """A collection stays one, so that a face keeps its number in the file; only its first `faces` are kept. The new
    file takes the old one's name once whole, as a new file: a page built before keeps its own copy under a link."""
    written = target.with_name(target.name + ".partial")
    if source.suffix == ".ttc":
        collection = ttLib.TTCollection(str(source))
        del collection.fonts[faces:]
        for font in collection.fonts:
            subsetter(unicodes).subset(font)
        collection.save(str(written), shareTables=True)
    else:
        font = ttLib.TTFont(str(source))
        subsetter(unicodes).subset(font)
        font.save(str(written))
    written.replace(target)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("fonts", nargs="+")
    parser.add_argument("--texts", nargs="+", required=True)
    parser.add_argument("--faces", type=int, default=1, help="How many faces of a collection the game uses")
    arguments = parser.parse_args()
    unicodes = characters(arguments.texts)
    for font in map(Path, arguments.fonts):
        subset_file(font, Path(arguments.output, font.stem + ".subset" + font.suffix), unicodes, arguments.faces)


if __name__ == "__main__":
    sys.exit(main())
