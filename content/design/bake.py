"""Writes the design document: every table of this folder in one JSON object. Usage: bake.py OUTPUT"""

import importlib
import json
import math
import os
import pathlib
import sys


def fault_in(value, path):
    """Where the value holds what the document cannot carry, and what that is, or None."""
    if isinstance(value, bool) or value is None or isinstance(value, (int, str)):
        return None
    if isinstance(value, float):
        return None if math.isfinite(value) else (path, f"is {value}, not a number")
    if isinstance(value, dict):
        for key, member in value.items():
            if not isinstance(key, str):
                return path, f"has the column {key!r}, which is not a name"
            if fault := fault_in(member, f"{path}.{key}"):
                return fault
        return None
    if isinstance(value, (list, tuple)):
        for index, element in enumerate(value):
            if fault := fault_in(element, f"{path}[{index}]"):
                return fault
        return None
    return path, f"is {value!r}, which is no number, text or list"


def checked(source, key, rows):
    """The rows of a table, each a mapping of its columns to values; a fault ends the bake, naming its file and row."""
    rows = list(rows)
    if not rows:
        sys.exit(f"{source.name}: the table {key} has no rows")
    for index, row in enumerate(rows):
        fault = (f"{key}[{index}]", f"is {row!r}, not a row of columns") if not isinstance(row, dict) else None
        if fault := fault or fault_in(row, f"{key}[{index}]"):
            sys.exit(f"{source.name}: {fault[0]} {fault[1]}")
    return rows


def collect_tables():
    """Each source file offers its tables as TABLES, a dictionary of row lists by document key."""
    document = {}
    for source in sorted(pathlib.Path(__file__).parent.glob("*.py")):
        for key, rows in getattr(importlib.import_module(source.stem), "TABLES", {}).items():
            if key in document:
                sys.exit(f"{source.name}: the table {key} is defined twice")
            document[key] = checked(source, key, rows)
    return document


def tidy(value):
    """Cuts the noise that formulas leave in fractions."""
    if isinstance(value, float):
        return round(value, 4)
    if isinstance(value, dict):
        return {key: tidy(member) for key, member in value.items()}
    if isinstance(value, (list, tuple)):
        return [tidy(element) for element in value]
    return value


def write(path, text):
    """Replaces the file in one step: a bake cut short leaves the old document, which the next build bakes again."""
    partial = path.with_name(f"{path.name}.{os.getpid()}.part")
    try:
        partial.write_text(text)
        os.replace(partial, path)
    finally:
        partial.unlink(missing_ok=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} OUTPUT")
    write(pathlib.Path(sys.argv[1]), json.dumps(tidy(collect_tables()), separators=(",", ":"), allow_nan=False))
