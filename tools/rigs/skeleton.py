"""Builds skeletons from their descriptions: inheritance, bones, skins and clips."""

from dataclasses import dataclass, field, replace

import drawing
import geometry
from clips import read_clip, value_at
from portraits import SHEET, portraits_of
from source import Fault, number, numbers, read_library, table, text
from sprites import Sprites

_FIELDS = ("like", "template", "scale", "flip", "bones", "show", "colors", "skins", "clips", "portrait", "face")
_BONE_FIELDS = ("parent", "at", "turn", "scale", "alpha", "color", "additive", "show", "hidden", "before", "after")


@dataclass(frozen=True)
class Bone:
    parent: str = ""
    x: float = 0
    y: float = 0
    turn: float = 0
    sx: float = 1
    sy: float = 1
    alpha: float = 1
    red: float = 1
    green: float = 1
    blue: float = 1
    additive: bool = False
    hidden: bool = False


@dataclass(frozen=True)
class Look:
    """What each bone shows and what each colour role stands for."""

    show: dict
    colors: dict

    def dressed(self, source, bones):
        show = dict(self.show)
        for bone, content in table(source.get("show", {})).items():
            if bone not in bones:
                raise Fault(bone, f"unknown bone '{bone}'")
            show[bone] = drawing.lines_of(content, show.get(bone, []))
        return Look(show, self.colors | table(source.get("colors", {})))


@dataclass
class Skeleton:
    library: "Library"
    look: Look
    name: str = ""
    scale: float = 1
    flip: bool = False
    portrait: str = ""
    face: tuple = ()  # bone, x, y, radius
    bones: dict = field(default_factory=dict)  # in drawing order
    skins: dict = field(default_factory=dict)
    skin_sources: dict = field(default_factory=lambda: {"default": {}})
    clips: dict = field(default_factory=dict)

    def lineage(self, bone):
        """A bone and its ancestors."""
        while bone:
            yield bone
            bone = self.bones[bone].parent

    def parents_first(self):
        return sorted(self.bones, key=lambda bone: len(list(self.lineage(bone))))

    def hidden_in(self, clip):
        only, hide, reveal = (
            set((clip.visibility if clip else {}).get(kind, ())) for kind in ("only", "hide", "reveal")
        )

        def is_hidden(bone):
            lineage = set(self.lineage(bone))
            unnamed = any(self.bones[link].hidden and link not in only | reveal for link in lineage)
            return unnamed or bool(lineage & hide) or bool(only and not lineage & only)

        return [bone for bone in self.bones if is_hidden(bone)]

    def picture(self, skin, bone, swap="+"):
        look = self.skins[skin]
        lines = look.show.get(bone, []) if swap == "+" else drawing.lines_of(swap)
        return self.library.picture(lines, look.colors)

    def pose(self, clip=None, time=0):
        """Each bone at a moment, as (bone with its keys applied, transform, alpha, what it shows)."""
        posed = {"": (None, geometry.placement(0, 0, -self.scale if self.flip else self.scale, self.scale), 1, None)}
        for name in self.parents_first():
            bone = self.bones[name]
            keyed = {
                channel: value_at(keys, time)
                for (target, channel), keys in (clip.tracks if clip else {}).items()
                if target == name
            }
            swap = keyed.pop("show", "+")
            keyed |= {channel: keyed[channel] + getattr(bone, channel) for channel in keyed.keys() & {"x", "y", "turn"}}
            keyed |= {channel: keyed[channel] * getattr(bone, channel) for channel in keyed.keys() & {"sx", "sy"}}
            bone = replace(bone, **keyed)
            _, outer, alpha, _ = posed[bone.parent]
            own = geometry.placement(bone.x, bone.y, bone.sx, bone.sy, bone.turn)
            posed[name] = (bone, geometry.combine(outer, own), alpha * bone.alpha, swap)
        return posed

    def frame(self, skin, clip=None, time=0, without=(), embed=lambda picture: picture.markup):
        """The whole skeleton at a moment as one picture, or None if nothing is seen. `embed` writes each part of it."""
        posed, hidden = self.pose(clip, time), self.hidden_in(clip)
        markup, points = "", []
        for name in self.bones:
            bone, transform, alpha, swap = posed[name]
            picture = name not in hidden and name not in without and alpha > 0 and self.picture(skin, name, swap)
            if picture:
                markup += _placed(embed(picture), bone, transform, alpha)
                points += [geometry.apply(transform, point) for point in picture.extremes()]
        return drawing.Picture(markup, geometry.box_of(points)) if points else None

    def at_rest(self, skin, **options):
        return self.frame(skin, self.clips.get("idle"), 0, **options)


def _placed(markup, bone, transform, alpha):
    if (bone.red, bone.green, bone.blue) != (1, 1, 1):
        matrix = f"{bone.red:.2f} 0 0 0 0 0 {bone.green:.2f} 0 0 0 0 0 {bone.blue:.2f} 0 0 0 0 0 1 0"
        name = "t" + drawing.digest(matrix)
        tint = f'<filter id="{name}" color-interpolation-filters="sRGB"><feColorMatrix values="{matrix}"/></filter>'
        markup = f'{tint}<g filter="url(#{name})">{markup}</g>'
    style = (f"opacity:{alpha:.2f};" if alpha < 1 else "") + ("mix-blend-mode:screen" if bone.additive else "")
    return f'<g transform="matrix({" ".join(f"{value:.3f}" for value in transform)})" style="{style}">{markup}</g>'


def _changed_bone(bone, source, colors):
    changes = {name: number(source[name]) for name in ("turn", "alpha") if name in source}
    changes |= {name: source[name] == "true" for name in ("additive", "hidden") if name in source}
    if "parent" in source:
        changes["parent"] = text(source["parent"])
    if "at" in source:
        changes["x"], changes["y"] = numbers(source["at"], 2, 2)
    if "scale" in source:
        scale = numbers(source["scale"], 1, 2)
        changes["sx"], changes["sy"] = scale[0], scale[-1]
    if "color" in source:
        color, _ = drawing.resolve_color(source["color"], colors)
        changes["red"], changes["green"], changes["blue"] = (value / 255 for value in drawing.channels(color))
    return replace(bone, **changes)


def _moved(bones, name, source):
    """The bones with one of them put before or after another in the drawing order."""
    neighbour = source.get("before", source.get("after"))
    order = [bone for bone in bones if bone != name]
    if neighbour not in order:
        raise Fault(neighbour, f"unknown bone '{neighbour}'")
    order.insert(order.index(neighbour) + ("after" in source), name)
    return {bone: bones[bone] for bone in order}


def _check_parents(bones):
    for name, bone in bones.items():
        seen = {name}
        while bone.parent:
            if bone.parent not in bones or bone.parent in seen:
                raise Fault(bone.parent, f"parent '{bone.parent}' is unknown or its own ancestor")
            seen.add(bone.parent)
            bone = bones[bone.parent]


class Library:
    """All rig files. `skeletons` holds those that are baked, which leaves out the templates."""

    def __init__(self, rig_folder, art_folder):
        self._sources = read_library(rig_folder)
        self.sprites = Sprites(art_folder)
        self._built = {}
        descriptions = self._sources["skeletons"].items()
        self.skeletons = [
            self._skeleton(name) for name, source in descriptions if table(source).get("template") != "true"
        ]

    def picture(self, lines, colors):
        if len(lines) == 1 and "/" in lines[0] and " " not in lines[0]:
            return self._portrait(lines[0]) if lines[0].startswith(f"{SHEET}/") else self.sprites.find(lines[0])
        return drawing.draw(lines, self._sources["parts"], colors)

    def _portrait(self, sprite):
        owners = (self._skeleton(name) for name in self._sources["skeletons"] if sprite.startswith(f"{SHEET}/{name}_"))
        for owner in owners:
            for name, picture in portraits_of(owner, lambda part: part.markup):
                if sprite == f"{SHEET}/{name}":
                    return replace(picture, sprite=sprite)
        raise Fault(sprite, f"unknown portrait '{sprite}'")

    def _skeleton(self, name):
        if name not in self._sources["skeletons"]:
            raise Fault(name, f"unknown skeleton '{name}'")
        if name not in self._built:
            self._built[name] = None
            self._built[name] = self._build(name, table(self._sources["skeletons"][name], _FIELDS))
        if not self._built[name]:
            raise Fault(name, f"skeleton '{name}' is like itself")
        return self._built[name]

    def _build(self, name, source):
        base = (
            self._skeleton(text(source["like"]))
            if "like" in source
            else Skeleton(self, Look({}, self._sources["colors"]))
        )
        skeleton = replace(base, name=name, portrait=source.get("portrait", base.portrait))
        skeleton.scale = number(source["scale"]) if "scale" in source else base.scale
        skeleton.flip = source["flip"] == "true" if "flip" in source else base.flip
        if skeleton.portrait not in ("", "none", "plain", "card"):
            raise Fault(skeleton.portrait, "a portrait is none, plain or card")
        self._add_bones(skeleton, source)
        self._add_skins(skeleton, source)
        self._add_clips(skeleton, source)
        if "face" in source:
            bone, _, place = text(source["face"]).partition(" ")
            skeleton.face = (bone, *numbers(source["face"].piece(place), 3, 3))
        if skeleton.portrait == "card" and not (skeleton.face and skeleton.face[0] in skeleton.bones):
            raise Fault(name, "a card portrait needs 'face: bone x y radius'")
        return skeleton

    @staticmethod
    def _add_bones(skeleton, source):
        bones, sources = dict(skeleton.bones), table(source.get("bones", {}))
        colors = skeleton.look.colors | table(source.get("colors", {}))
        for name, bone in sources.items():
            bones[name] = _changed_bone(bones.get(name, Bone()), table(bone, _BONE_FIELDS), colors)
            if "before" in bone or "after" in bone:
                bones = _moved(bones, name, bone)
        _check_parents(bones)
        skeleton.bones = bones
        skeleton.look = skeleton.look.dressed(
            {"show": {name: bone["show"] for name, bone in sources.items() if "show" in bone}}, bones
        )

    @staticmethod
    def _add_skins(skeleton, source):
        skeleton.look = look = skeleton.look.dressed(source, skeleton.bones)
        skeleton.skin_sources = table(source.get("skins", skeleton.skin_sources))
        skeleton.skins = {}
        for name, skin in skeleton.skin_sources.items():
            skeleton.skins[name] = look = look.dressed(table(skin, ("show", "colors")), skeleton.bones)

    def _add_clips(self, skeleton, source):
        skeleton.clips = dict(skeleton.clips)

        def find(name):
            return skeleton.clips.get(name) or self._shared_clip(name)

        for name, clip in table(source.get("clips", {})).items():
            skeleton.clips[name] = read_clip(clip, find, skeleton.bones, skeleton.look.colors)

    def _shared_clip(self, name, depth=0):
        if name not in self._sources["clips"] or depth > 12:
            raise Fault(name, f"clip '{name}' is unknown or like itself")
        return read_clip(
            self._sources["clips"][name],
            lambda other: self._shared_clip(other, depth + 1),
            None,
            self._sources["colors"],
        )
