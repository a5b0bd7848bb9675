"""Writes the design document: every table of this folder in one JSON object. Usage: bake.py OUTPUT"""

import importlib
import json
import pathlib
import sys


def collect_tables():
    """Each source file offers its tables as TABLES, a dictionary of row lists by document key."""
    document = {}
    for source in sorted(pathlib.Path(__file__).parent.glob("*.py")):
        for key, rows in getattr(importlib.import_module(source.stem), "TABLES", {}).items():
            if key in document:
                sys.exit(f"{source.name}: the table {key} is defined twice")
            document[key] = list(rows)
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


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} OUTPUT")
    pathlib.Path(sys.argv[1]).write_text(json.dumps(tidy(collect_tables()), separators=(",", ":")))
