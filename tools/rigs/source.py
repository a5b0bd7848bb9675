"""Reads the rig files. Every value remembers its file and line, so that a fault can say where it is."""

from pathlib import Path

import yaml

SECTIONS = ("colors", "parts", "clips", "skeletons")


class Fault(Exception):
    def __init__(self, value, message):
        super().__init__(f"{getattr(value, 'where', 'rigs')}: {message}")


class Text(str):
    where = "rigs"

    def piece(self, text, lines_down=0):
        """A part of this text, which keeps its place in the file."""
        piece = Text(text)
        file, _, line = self.where.rpartition(":")
        piece.where = f"{file}:{int(line) + lines_down}" if file else self.where
        return piece

    def words(self):
        return [self.piece(word) for word in self.split()]


class Table(dict):
    where = "rigs"


def _convert(node, file):
    line = node.start_mark.line + 1
    if isinstance(node, yaml.MappingNode):
        value = Table()
        for key_node, item in node.value:
            key = _convert(key_node, file)
            if key in value:
                raise Fault(key, f"'{key}' stands twice")
            value[key] = _convert(item, file)
    elif isinstance(node, yaml.SequenceNode):
        value = Text(" ".join(text(_convert(item, file)) for item in node.value))
    else:
        value = Text(node.value)
        line += node.style == "|"
    value.where = f"{file}:{line}"
    return value


def table(value, allowed=None):
    if not isinstance(value, dict):
        raise Fault(value, "expected 'name: value' pairs")
    for key in value:
        if allowed is not None and key not in allowed:
            raise Fault(key, f"unknown field '{key}' (known: {', '.join(allowed)})")
    return value


def text(value):
    if not isinstance(value, str):
        raise Fault(value, "expected a text")
    return value


def number(value):
    try:
        return float(text(value))
    except ValueError:
        raise Fault(value, f"'{value}' is not a number") from None


def numbers(value, least, most):
    found = [number(word) for word in text(value).piece(value.replace(",", " ")).words()]
    if not least <= len(found) <= most:
        raise Fault(value, f"'{value}' should be {least if least == most else f'{least} to {most}'} numbers")
    return found


def read_library(folder):
    """The four sections of all rig files under a folder, merged."""
    library = {section: {} for section in SECTIONS}
    for file in sorted(Path(folder).rglob("*.yaml")):
        try:
            root = yaml.compose(file.read_text(), yaml.CSafeLoader)
        except yaml.MarkedYAMLError as error:
            raise Fault(_at(f"{file}:{error.problem_mark.line + 1}"), error.problem) from None
        for section, entries in table(_convert(root, file) if root else {}, SECTIONS).items():
            for name, entry in table(entries).items():
                if name in library[section]:
                    raise Fault(name, f"'{name}' is already defined at {library[section][name].where}")
                library[section][name] = entry
    return library


def _at(where):
    place = Text()
    place.where = where
    return place
