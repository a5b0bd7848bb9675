"""Composes a figure's portraits from its rig, so that nothing is drawn twice."""

import geometry
from drawing import INK, Picture, clipped

SHEET = "portrait"  # also holds the parts, which the portraits refer to
SIZE = 200
_BOX = (-SIZE / 2, -SIZE / 2, SIZE / 2, SIZE / 2)
# The rim and the ground of a frame, by skin.
_FRAME_COLORS = {
    "A": ("#d8e2f0", "#6fb6ff"),
    "B": ("#8fe8ff", "#7d6bf0"),
    "C": ("#ffd23f", "#ff8a4d"),
    "default": ("#ffd23f", "#a15cf0"),
}
_FRAME = "M-58-88H58Q88-88 88-58V58Q88 88 58 88H-58Q-88 88-88 58V-58Q-88-88-58-88Z"
_PIECE = "M-80-56H-32C-52-98 22-98 2-56H56V-6C98-26 98 48 56 28V82H4C20 50-50 50-34 82H-80Z"
_SHARD = "M-62-70 38-88Q52-90 54-76L78 56Q80 68 66 71L-36 88Q-50 90-52 76L-74-56Q-76-68-62-70Z"
# Name, outline, where the face stands, and the face and edge colours of the reward cell's tile.
_TOKENS = (("piece", _PIECE, (-16, 4), ("#b877ff", "#7a3fd1")), ("shard", _SHARD, (-2, 0), ("#62d85b", "#2f9650")))


def _centred(picture, centre, zoom):
    return f'<g transform="scale({zoom:.3f}) translate({-centre[0]:.1f} {-centre[1]:.1f})">{picture.markup}</g>'


def _whole(figure):
    left, top, right, bottom = figure.box
    return _centred(figure, ((left + right) / 2, (top + bottom) / 2), (SIZE - 4) / max(right - left, bottom - top))


def _face_in(outline, skeleton, figure, skin, face_radius, face_at):
    bone, x, y, radius = skeleton.face
    transform = skeleton.pose(skeleton.clips.get("idle"))[bone][1]
    zoom = face_radius / (radius * abs(transform[0] * transform[3] - transform[1] * transform[2]) ** 0.5)
    centre = geometry.apply(transform, (x, y))
    bust = _centred(figure, (centre[0] - face_at[0] / zoom, centre[1] - face_at[1] / zoom), zoom)
    rim, ground = _FRAME_COLORS.get(skin, _FRAME_COLORS["default"])
    backdrop = f'<path d="{outline}" fill="{ground}"/><circle r="66" fill="#fff" opacity=".3"/>'
    border = "".join(
        f'<path d="{outline}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linejoin="round"/>'
        for color, width in ((INK, 18), (rim, 7))
    )
    return clipped(f'<path d="{outline}"/>', backdrop + bust) + border


def _on_tile(markup, face, edge):
    return (
        f'<rect x="-96" y="-96" width="192" height="192" rx="35" fill="{edge}" stroke="{INK}" stroke-width="7.5"/>'
        f'<rect x="-92" y="-92" width="184" height="172" rx="31" fill="{face}"/>'
        f'<rect x="-81" y="-81" width="162" height="150" rx="22" fill="{edge}" opacity=".45"/>'
        f'<g transform="translate(0 -6) scale(.8)">{markup}</g>'
    )


def portraits_of(skeleton, embed):
    """Yields (sprite id, picture) for each portrait that a skeleton asks for."""
    if skeleton.portrait not in ("plain", "card"):
        return
    for index, skin in enumerate(skeleton.skins):
        figure = skeleton.at_rest(skin, without=("shadow",), embed=embed)
        yield f"{skeleton.name}_{skin}", Picture(_whole(figure), _BOX)
        if skeleton.portrait != "card":
            continue
        yield f"{skeleton.name}_{skin}_framed", Picture(_face_in(_FRAME, skeleton, figure, skin, 52, (-2, 4)), _BOX)
        if index == 0:
            for kind, outline, face_at, tile in _TOKENS:
                token = _face_in(outline, skeleton, figure, skin, 46, face_at)
                yield f"{skeleton.name}_{kind}", Picture(token, _BOX)
                yield f"{skeleton.name}_{kind}_framed", Picture(_on_tile(token, *tile), _BOX)
