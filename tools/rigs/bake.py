#!/usr/bin/python3
"""Bakes the rigs: one file per skeleton for the game, and one sheet of parts and portraits for the art baker."""

import argparse
import json
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from clips import CHANNELS, EASES
from drawing import digest
from portraits import SHEET, portraits_of
from skeleton import Library
from source import Fault

PORTRAIT_DENSITY = 2
MAX_PIXELS = 1024  # along a side of a part


class Sheet:
    """The sprites that the baker draws. Equal parts, of whichever figures, are one sprite."""

    def __init__(self):
        self._sprites = {}  # id: (picture, pixels per unit)

    def add(self, sprite, picture, density):
        side = max(picture.box[2] - picture.box[0], picture.box[3] - picture.box[1])
        known = self._sprites.get(sprite, (None, 0))[1]
        self._sprites[sprite] = (picture, max(known, min(density, MAX_PIXELS / side)))

    def add_part(self, picture, density=0):
        sprite = "part_" + digest(picture.markup)
        self.add(sprite, picture, density)
        return sprite

    def embed(self, picture):
        return f'<use href="#{self.add_part(picture)}"/>'

    def markup(self):
        lines = ['<svg xmlns="http://www.w3.org/2000/svg" pivot="origin">']
        for sprite, (picture, density) in self._sprites.items():
            left, top, right, bottom = picture.box
            lines.append(
                f'<svg id="{sprite}" viewBox="{left} {top} {right - left} {bottom - top}" scale="{density:.2f}">{picture.markup}</svg>'
            )
        return "\n".join(lines + ["</svg>\n"])


def _upward(channel, value):
    """Rigs are written with y down and clockwise turns; the engine has y up."""
    return round(-value if channel in ("y", "turn") else value, 4)


def _bone_record(name, bone, order):
    setup = [_upward(channel, getattr(bone, channel)) for channel in CHANNELS[:-1]]
    return {
        "name": name,
        "parent": order.index(bone.parent) if bone.parent else -1,
        "additive": bone.additive,
        "setup": setup,
    }


def _clip_record(name, clip, skeleton, order, slots):
    tracks = []
    for (bone, channel), keys in clip.tracks.items():
        if bone not in order:
            continue
        if channel == "show":
            keys = [(time, slots.setdefault((bone, swap), len(slots)), ease) for time, swap, ease in keys]
        rows = [[round(time, 4), _upward(channel, value), list(EASES).index(ease)] for time, value, ease in keys]
        tracks.append({"bone": order.index(bone), "channel": CHANNELS.index(channel), "keys": rows})
    events = sorted((round(time, 4), event) for event, times in clip.events.items() for time in times)
    hidden = [order.index(bone) for bone in skeleton.hidden_in(clip)]
    return {"name": name, "length": clip.length, "events": events, "hidden": hidden, "tracks": tracks}


def _sprite_name(picture, skeleton, sheet):
    if not picture:
        return ""
    # Figures with a card are shown several times their size in the menus.
    density = max(skeleton.scale * 2.2, 3 if skeleton.portrait == "card" else 1)
    return picture.sprite or f"{SHEET}/{sheet.add_part(picture, density)}"


def _bounds(skeleton):
    figure = skeleton.at_rest(next(iter(skeleton.skins)), without=("shadow",))
    left, top, right, bottom = figure.box if figure else (0, 0, 0, 0)
    return [round(value, 1) for value in (left, -bottom, right, -top)]


def skeleton_record(skeleton, sheet):
    order = skeleton.parents_first()
    # A skin lists one sprite for each slot: first the bones' own, then those that clips swap in.
    slots = {(bone, "+"): index for index, bone in enumerate(order)}
    clips = [_clip_record(name, clip, skeleton, order, slots) for name, clip in skeleton.clips.items()]
    skins = [
        {"name": skin, "sprites": [_sprite_name(skeleton.picture(skin, *slot), skeleton, sheet) for slot in slots]}
        for skin in skeleton.skins
    ]
    return {
        "scale": [-skeleton.scale if skeleton.flip else skeleton.scale, skeleton.scale],
        "bounds": _bounds(skeleton),
        "bones": [_bone_record(name, skeleton.bones[name], order) for name in order],
        "drawOrder": [order.index(name) for name in skeleton.bones],
        "hidden": [order.index(name) for name in skeleton.hidden_in(None)],
        "skins": skins,
        "clips": clips,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("content", type=Path, help="the folder that holds rigs/ and art/")
    parser.add_argument("skeletons", type=Path, help="the folder for the skeleton files")
    parser.add_argument("sheets", type=Path, help="the folder for the sheet")
    options = parser.parse_args()

    sheet, records = Sheet(), {}
    for skeleton in Library(options.content / "rigs", options.content / "art").skeletons:
        records[skeleton.name] = skeleton_record(skeleton, sheet)
        for sprite, picture in portraits_of(skeleton, sheet.embed):
            sheet.add(sprite, picture, PORTRAIT_DENSITY)

    for folder in (options.skeletons, options.sheets):
        folder.mkdir(parents=True, exist_ok=True)
    for stale in options.skeletons.glob("*.json"):
        stale.unlink()
    for name, record in records.items():
        (options.skeletons / f"{name}.json").write_text(json.dumps(record, separators=(",", ":")))
    (options.sheets / f"{SHEET}.svg").write_text(sheet.markup())


if __name__ == "__main__":
    try:
        main()
    except Fault as fault:
        sys.exit(str(fault))
