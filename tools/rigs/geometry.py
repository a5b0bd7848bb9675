"""Transforms, boxes and outlines. A transform is SVG's six numbers; an outline is a list of (command, points)."""

import math
import re

from source import Fault

IDENTITY = (1, 0, 0, 1, 0, 0)
_TOKEN = re.compile(r"oval|box|star|[A-Za-z]|[-+]?(?:\d+\.?\d*|\.\d+)")
_ARGUMENTS = {"M": 2, "L": 2, "H": 1, "V": 1, "Q": 4, "T": 2, "C": 6, "S": 4}
_CIRCLE = 0.5523  # length of the handles of a quarter circle


def placement(x=0, y=0, sx=1, sy=1, turn=0):
    cos, sin = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    return (cos * sx, sin * sx, -sin * sy, cos * sy, x, y)


def apply(m, point):
    return (m[0] * point[0] + m[2] * point[1] + m[4], m[1] * point[0] + m[3] * point[1] + m[5])


def combine(outer, inner):
    linear = outer[:4] + (0, 0)
    return apply(linear, inner[0:2]) + apply(linear, inner[2:4]) + apply(outer, inner[4:6])


def box_of(points, margin=0):
    """Left, top, right, bottom."""
    xs, ys = zip(*points)
    return (min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin)


def rim_of(points, margin):
    """The farthest point in each of eight directions, moved outward by a margin."""
    rim = []
    for dx, dy in (placement(turn=turn)[:2] for turn in range(0, 360, 45)):
        x, y = max(points, key=lambda point: point[0] * dx + point[1] * dy)
        rim.append((x + dx * margin, y + dy * margin))
    return tuple(rim)


def corners(box):
    return [(box[0], box[1]), (box[2], box[1]), (box[2], box[3]), (box[0], box[3])]


def transformed(outline, m):
    return [(command, [apply(m, point) for point in points]) for command, points in outline]


def clockwise(outline):
    """The outline running clockwise, so that overlapping outlines of one shape join and leave no hole."""
    chain = [point for _, points in outline for point in points]
    if sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(chain, chain[1:] + chain[:1])) >= 0:
        return outline
    reverse = [("M", [chain.pop()])]
    for command, points in reversed(outline[1:]):
        if points:
            reverse.append((command, [chain.pop() for _ in points]))
    return reverse + [segment for segment in outline if not segment[1]]


def path_data(outline):
    return "".join(command + " ".join(f"{x:.1f} {y:.1f}" for x, y in points) for command, points in outline)


def points_along(outline):
    found = []
    for _, points in outline:
        if len(points) > 1:
            curve = [found[-1]] + points
            found += [_on_curve(curve, t) for t in (0.17, 0.33, 0.5, 0.67, 0.83)]
        found += points[-1:]
    return found


def _on_curve(points, t):
    while len(points) > 1:
        points = [(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) for a, b in zip(points, points[1:])]
    return points[0]


def _rounded(x, y, width, height, rx, ry):
    right, bottom, kx, ky = x + width, y + height, rx * (1 - _CIRCLE), ry * (1 - _CIRCLE)
    return [
        ("M", [(x + rx, y)]),
        ("L", [(right - rx, y)]),
        ("C", [(right - kx, y), (right, y + ky), (right, y + ry)]),
        ("L", [(right, bottom - ry)]),
        ("C", [(right, bottom - ky), (right - kx, bottom), (right - rx, bottom)]),
        ("L", [(x + rx, bottom)]),
        ("C", [(x + kx, bottom), (x, bottom - ky), (x, bottom - ry)]),
        ("L", [(x, y + ry)]),
        ("C", [(x, y + ky), (x + kx, y), (x + rx, y)]),
        ("Z", []),
    ]


def _oval(x, y, rx, ry=None):
    ry = rx if ry is None else ry
    return _rounded(x - rx, y - ry, 2 * rx, 2 * ry, rx, ry)


def _box(x, y, width, height, radius=0):
    radius = min(radius, width / 2, height / 2)
    return _rounded(x, y, width, height, radius, radius)


def _star(x, y, radius, tips=5):
    inner = radius * (0.35 if tips < 5 else 0.48 if tips < 7 else 0.68)
    points = [
        apply(placement(x, y, turn=180 * i / tips), (0, -(inner if i % 2 else radius))) for i in range(2 * int(tips))
    ]
    return [("L" if i else "M", [point]) for i, point in enumerate(points)] + [("Z", [])]


_FIGURES = {"oval": (_oval, 3, 4), "box": (_box, 4, 5), "star": (_star, 3, 4)}


def _commands(geometry):
    commands = []
    for token in _TOKEN.findall(geometry):
        if token[0].isalpha():
            commands.append((token, []))
        elif commands:
            commands[-1][1].append(float(token))
        else:
            raise Fault(geometry, "a geometry starts with M, oval, box or star")
    return commands


def _extend(outline, command, values, pen):
    """Adds one path command to an outline and answers where the pen stands after it."""
    kind = command.upper()
    ox, oy = pen if command.islower() else (0, 0)
    if kind in "HV":
        kind, points = "L", [(values[0] + ox, pen[1]) if kind == "H" else (pen[0], values[0] + oy)]
    else:
        points = [(x + ox, y + oy) for x, y in zip(values[::2], values[1::2])]
    if kind in "TS":
        handle = outline[-1][1][-2] if len(outline[-1][1]) > 1 else pen
        kind, points = "Q" if kind == "T" else "C", [(2 * pen[0] - handle[0], 2 * pen[1] - handle[1])] + points
    outline.append((kind, points))
    return points[-1]


def parse(geometry):
    """The outlines of a shape's geometry."""
    outlines, pen = [], (0, 0)
    for command, values in _commands(geometry):
        count = _ARGUMENTS.get(command.upper())
        if command in _FIGURES:
            make, least, most = _FIGURES[command]
            if not least <= len(values) <= most:
                raise Fault(geometry, f"'{command}' takes {least} or {most} numbers")
            outlines.append(make(*values))
        elif command in "Zz" and outlines and not values:
            outlines[-1].append(("Z", []))
            pen = outlines[-1][0][1][0]
        elif count and values and len(values) % count == 0 and (outlines or command in "Mm"):
            for start in range(0, len(values), count):
                if command in "Mm":
                    outlines.append([])
                pen = _extend(outlines[-1], command, values[start : start + count], pen)
                command = {"M": "L", "m": "l"}.get(command, command)
        else:
            raise Fault(geometry, f"'{command}' with {len(values)} numbers is no path command")
    if not outlines:
        raise Fault(geometry, "the shape has no geometry")
    return outlines
