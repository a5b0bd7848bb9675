"""The ordinary sprites of content/art, for the bones that show one."""

import re
from pathlib import Path
from xml.etree import ElementTree

from drawing import Picture
from source import Fault

_SVG = "http://www.w3.org/2000/svg"


class Sprites:
    def __init__(self, art_folder):
        self._files = {file.stem: file for file in Path(art_folder).rglob("*.svg")}
        self._sheets = {}

    def find(self, name):
        sheet, _, sprite = name.partition("/")
        root = self._sheet(name.piece(sheet)) if sheet in self._files else None
        element = None if root is None else root.find(f"{{{_SVG}}}svg[@id='{sprite}'][@viewBox]")
        if element is None:
            raise Fault(name, f"unknown sprite '{name}'")
        x, y, width, height = _numbers(element.get("viewBox"))
        pivot = element.get("pivot", root.get("pivot", "centre")).replace("origin", "0 0")
        px, py = (x + width / 2, y + height / 2) if pivot.startswith("cent") else _numbers(pivot)
        markup = f'<use href="#{sheet}-{sprite}" x="{-px}" y="{-py}"/>'
        return Picture(markup, (x - px, y - py, x - px + width, y - py + height), name)

    def names(self, sheet):
        """The ids of a sheet's sprites, in its order."""
        return re.findall(r'<svg id="([^"]+)"[^>]* viewBox', self._files[sheet].read_text()) if sheet in self._files else []

    def definitions(self):
        """What the markup of the sprites found so far refers to. Each sheet's ids get its name in front."""
        markup = _contents(self._files["shared"]) if "shared" in self._files else ""
        for sheet in self._sheets:
            contents = _contents(self._files[sheet]).replace("<svg", "<g").replace("</svg>", "</g>")
            own = "|".join(map(re.escape, re.findall(r'\bid="([^"]+)"', contents)))
            markup += re.sub(rf'(\bid="|href="#|url\(#)({own})(?=[")])', rf"\g<1>{sheet}-\2", contents)
        return f"<defs>{markup}</defs>"

    def _sheet(self, sheet):
        if sheet not in self._sheets:
            try:
                self._sheets[sheet] = ElementTree.parse(self._files[sheet]).getroot()
            except ElementTree.ParseError as error:
                raise Fault(sheet, f"cannot read {self._files[sheet]}: {error}") from None
        return self._sheets[sheet]


def _numbers(content):
    return [float(word) for word in content.replace(",", " ").split()]


def _contents(file):
    return re.search(r"<svg[^>]*>(.*)</svg>", file.read_text(), re.DOTALL)[1]
