"""Clips: their keys as written, and their values at a time."""

import math
from dataclasses import dataclass, field, replace

import drawing
from source import Fault, number, numbers, table, text


def _bounce(t):
    for end, middle, floor in ((1, 0, 0), (2, 1.5, 0.75), (2.5, 2.25, 0.9375), (math.inf, 2.625, 0.984375)):
        if t * 2.75 < end:
            return (t * 2.75 - middle) ** 2 + floor


# In the order of the engine's KeyEase.
EASES = {
    "smooth": lambda t: t * t * (3 - 2 * t),
    "linear": lambda t: t,
    "in": lambda t: t * t,
    "out": lambda t: t * (2 - t),
    "back": lambda t: 1 + 2.70158 * (t - 1) ** 3 + 1.70158 * (t - 1) ** 2,
    "bounce": _bounce,
    "step": lambda t: 0,
}
# In the order of the engine's Channel.
CHANNELS = ("x", "y", "turn", "sx", "sy", "alpha", "red", "green", "blue", "show")
_VISIBILITY = ("only", "hide", "reveal")


@dataclass
class Clip:
    length: float = 0
    tracks: dict = field(default_factory=dict)  # (bone, channel): [(time, value, ease)]
    events: dict = field(default_factory=dict)  # name: [time]
    visibility: dict = field(default_factory=dict)  # only, hide or reveal: [bone]

    def stretched(self, length):
        factor = length / self.length if self.length else 1
        tracks = {target: [(time * factor, *rest) for time, *rest in keys] for target, keys in self.tracks.items()}
        events = {name: [time * factor for time in times] for name, times in self.events.items()}
        return replace(self, length=length, tracks=tracks, events=events, visibility=dict(self.visibility))


def value_at(keys, time):
    if time < keys[0][0]:
        return keys[0][1]
    for (start, before, _), (end, after, ease) in zip(keys, keys[1:]):
        if time < end:
            return before if ease == "step" else before + (after - before) * EASES[ease]((time - start) / (end - start))
    return keys[-1][1]


def _keys(line, length, is_swap):
    words = text(line).words()
    keys = []
    for index, word in enumerate(words):
        fields = [word.piece(piece) for piece in word.split(":")]
        if len(fields) == 1:
            time, value = length * index / max(len(words) - (not is_swap), 1), word
        else:
            time, value = number(fields[0]), fields[1]
        ease = "step" if is_swap else fields[2] if len(fields) > 2 else "smooth"
        if ease not in EASES:
            raise Fault(word, f"unknown ease '{ease}' (known: {', '.join(EASES)})")
        if not (keys[-1][0] if keys else 0) <= time <= length + 1e-6:
            raise Fault(word, f"key '{word}' is out of order or past the clip's end")
        keys.append((time, value, ease))
    if not keys:
        raise Fault(line, "no keys")
    return keys


def _tracks(target, line, length, colors):
    """One line of keys as the engine's channels."""
    bone, _, channel = target.rpartition(".")
    keys = _keys(line, length, channel == "show")
    if channel == "show":
        return {(bone, channel): ([] if keys[0][0] == 0 else [(0, line.piece("+"), "step")]) + keys}
    if channel == "color":
        values = [drawing.channels(drawing.resolve_color(value, colors)[0]) for _, value, _ in keys]
        return {
            (bone, name): [(time, value[i] / 255, ease) for (time, _, ease), value in zip(keys, values)]
            for i, name in enumerate(("red", "green", "blue"))
        }
    if not bone or channel not in CHANNELS + ("scale",):
        raise Fault(target, f"'{target}' is neither a field of a clip nor bone.channel")
    keys = [(time, number(value), ease) for time, value, ease in keys]
    return {(bone, name): keys for name in (("sx", "sy") if channel == "scale" else (channel,))}


def _events(source, length):
    events = {name: numbers(times, 0, 99) for name, times in table(source).items()}
    if any(not 0 <= time <= length for times in events.values() for time in times):
        raise Fault(source, "an event lies outside its clip")
    return events


def read_clip(source, find, bones, colors):
    """`find` answers the clip that a `like` names. `bones` are the names that may be used, or None for any."""
    source = {"like": source} if isinstance(source, str) else source
    clip = find(source["like"]) if "like" in source else Clip()
    clip = clip.stretched(number(source["length"]) if "length" in source else clip.length)
    if clip.length <= 0:
        raise Fault(source, "a clip needs a length above 0")
    for key, value in source.items():
        named = []
        if key == "events":
            clip.events = _events(value, clip.length)
        elif key in _VISIBILITY:
            named = clip.visibility[key] = text(value).words()
        elif key not in ("like", "length"):
            clip.tracks.update(_tracks(key, value, clip.length, colors))
            named = [key.rpartition(".")[0]]
        for bone in named:
            if bones is not None and bone not in bones:
                raise Fault(key, f"unknown bone '{bone}'")
    return clip
