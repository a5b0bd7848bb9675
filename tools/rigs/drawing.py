"""Turns drawings into SVG in the game's style: one dark outline, a flat fill, one shade and one highlight."""

import functools
import hashlib
import math
import re
from dataclasses import dataclass

import geometry
from source import Fault, numbers, text

INK = "#2b1d3a"
OUTLINE = 5  # lies wholly outside the fill, so that the outlines of one shape merge
_SHAPE = re.compile(r"(solid|plain|flat|glow|line|rod)([\d.]*)\s+(\S+)\s+(.*)")
_COLOR = re.compile(r"(#[0-9a-fA-F]{6}|\w+)([-+]*)(?:/([\d.]+))?")


@dataclass(frozen=True)
class Picture:
    """SVG markup and the box that it fills. `sprite` names the sprite of content/art that it is, if any."""

    markup: str
    box: tuple
    sprite: str = ""
    rim: tuple = ()

    def extremes(self):
        """Points that enclose the picture; for a drawing, closely enough to measure it when it is turned."""
        return self.rim or geometry.corners(self.box)


def digest(content):
    return hashlib.sha1(content.encode()).hexdigest()[:10]


def channels(color):
    return [int(color[i : i + 2], 16) for i in (1, 3, 5)]


def _hex(values):
    return "#" + "".join(f"{round(value):02x}" for value in values)


def shade(color):
    return _hex(value * factor for value, factor in zip(channels(color), (0.76, 0.73, 0.82)))


def highlight(color):
    return _hex(value + (light - value) * 0.36 for value, light in zip(channels(color), (255, 255, 245)))


def resolve_color(name, colors, depth=0):
    """A colour word as ("#rrggbb", opacity)."""
    match = _COLOR.fullmatch(text(name))
    if not match or depth > 8 or not (match[1][0] == "#" or match[1] in colors):
        raise Fault(name, f"unknown colour '{name}'")
    color, opacity = (match[1], 1) if match[1][0] == "#" else resolve_color(colors[match[1]], colors, depth + 1)
    for sign in match[2]:
        color = shade(color) if sign == "-" else highlight(color)
    return color, opacity * float(match[3] or 1)


def _stroke(shape, color, width):
    return f'<use href="#{shape}" fill="none" stroke="{color}" stroke-width="{width:.1f}" stroke-linejoin="round" stroke-linecap="round"/>'


def _fill(shape, color, dx=0, dy=0):
    return f'<use href="#{shape}" fill="{color}"' + (f' x="{dx:.1f}" y="{dy:.1f}"/>' if dx or dy else "/>")


def clipped(mask, content):
    name = "c" + digest(mask)
    return f'<clipPath id="{name}">{mask}</clipPath><g clip-path="url(#{name})">{content}</g>'


def _shaded(shape, color, box):
    """The light comes from the upper right: copies of the shape, shifted, leave a shade and a highlight at its rims."""
    width, height = box[2] - box[0], box[3] - box[1]
    size = min(width, height)
    toward_light = (min(width * 0.16, size * 0.3, 15), -min(height * 0.11, size * 0.2, 10))
    rim = min(size * 0.08, 5.5)
    light = _fill(shape, highlight(color), *toward_light) + _fill(shape, color, -rim * 0.5, rim)
    lit = clipped(_fill(shape, color, *toward_light), light)
    return _fill(shape, shade(color)) + clipped(_fill(shape, color), lit)


def _glow(shape, color):
    name = "g" + color[1:]
    stops = "".join(
        f'<stop offset="{at}" stop-color="{color}" stop-opacity="{alpha}"/>' for at, alpha in ((0.3, 0.85), (1, 0))
    )
    return f'<radialGradient id="{name}">{stops}</radialGradient>' + _fill(shape, f"url(#{name})")


_parse = functools.cache(geometry.parse)


@functools.cache
def _shape(style, width, color, opacity, source, transform):
    outlines = [geometry.transformed(outline, transform) for outline in _parse(source)]
    width *= math.hypot(transform[0], transform[1])
    points = [point for outline in outlines for point in geometry.points_along(outline)]
    box = geometry.box_of(points)
    data = "".join(geometry.path_data(geometry.clockwise(outline)) for outline in outlines)
    shape = "s" + digest(data)
    outlined = style in ("solid", "plain", "rod")
    markup = f'<defs><path id="{shape}" d="{data}"/></defs>'
    markup += _stroke(shape, INK, width + 2 * OUTLINE) if outlined else ""
    if style == "solid":
        markup += _shaded(shape, color, box)
    elif style == "glow":
        markup += _glow(shape, color)
    elif style in ("line", "rod"):
        markup += _stroke(shape, color, width)
    else:
        markup += _fill(shape, color)
    if opacity < 1:
        markup = f'<g opacity="{opacity:.2f}">{markup}</g>'
    margin = width / 2 + outlined * OUTLINE + 1.5
    return Picture(markup, geometry.box_of(points, margin), rim=geometry.rim_of(points, margin))


def lines_of(drawing, before=()):
    """A drawing as a list of shapes and part names, with `+` replaced by the lines shown before."""
    lines = []
    for row, content in enumerate(text(drawing).splitlines()):
        for line in (drawing.piece(line.strip(), row) for line in content.split(";")):
            for item in [line] if _SHAPE.fullmatch(line) else line.words():
                lines += before if item == "+" else [] if item == "none" else [item]
    return lines


def _shapes(lines, parts, colors, transform, depth=0):
    for line in lines:
        if match := _SHAPE.fullmatch(line):
            color = resolve_color(line.piece(match[3]), colors)
            yield _shape(
                match[1],
                float(match[2] or (4 if match[1] in ("line", "rod") else 0)),
                *color,
                line.piece(match[4]),
                transform,
            )
            continue
        name, _, place = line.partition("@")
        if name not in parts:
            raise Fault(line, f"unknown part '{name}'")
        if depth > 12:
            raise Fault(line, f"part '{name}' contains itself")
        given = numbers(line.piece(place), 2, 4) if place else []
        x, y, scale, turn = given + [0, 0, 1, 0][len(given) :]
        inner = geometry.combine(transform, geometry.placement(x, y, scale, abs(scale), turn))
        yield from _shapes(lines_of(parts[name]), parts, colors, inner, depth + 1)


def draw(lines, parts, colors):
    """The picture of a drawing's lines, or None if they draw nothing."""
    shapes = list(_shapes(lines, parts, colors, geometry.IDENTITY))
    if not shapes:
        return None
    box = geometry.box_of([corner for shape in shapes for corner in geometry.corners(shape.box)])
    box = (*map(math.floor, box[:2]), *map(math.ceil, box[2:]))
    return Picture(
        "".join(shape.markup for shape in shapes), box, rim=tuple(point for shape in shapes for point in shape.rim)
    )
