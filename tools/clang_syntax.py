#!/usr/bin/env python3
"""Checks that clang accepts the game's sources, as the browser build's compiler must.

Usage: tools/clang_syntax.py BUILD_FOLDER [JOBS]. Reads the build's compile commands and runs those of the sources that
the browser build compiles too through clang++ -fsyntax-only, with the same definitions and includes, so no object is
written. The precompiled headers are g++'s, which clang cannot read: clang makes its own from the same header, once for
each library, under another name."""
import argparse
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# The warnings that only g++ knows, and what g++ reports falsely; the rest of the command stands.
GCC_ONLY = ("-Wno-restrict", "-Wno-maybe-uninitialized", "-Wno-array-bounds", "-Wno-stringop-overflow",
            "-Wno-stringop-overread", "-Winvalid-pch", "-Wno-tsan", "-pipe")
# Built for the desktop only, so never by clang.
DESKTOP_ONLY = ("/src/pollenbrook_services/",)


def clang_command(entry, headers):
    """The entry's command for clang, and the copy in `headers` of the precompiled header that it includes, if any."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    # A launcher such as ccache stands before the compiler.
    while words and not words[0].endswith(("c++", "g++", "clang++")):
        words.pop(0)
    command, header, skip = ["clang++"], None, False
    for word in words[1:]:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word.endswith("cmake_pch.hxx"):
            header = os.path.join(headers, word.strip("/").replace("/", "_"))
            command.append(header)
        elif word not in GCC_ONLY and word != "-c" and not word.startswith("-fsanitize") and word != entry["file"]:
            command.append(word)
    return command, header


def main():
    arguments = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    arguments.add_argument("build", help="a configured build folder, such as build")
    arguments.add_argument("jobs", nargs="?", type=int, default=os.cpu_count(), help="sources at a time")
    options = arguments.parse_args()
    build, jobs = options.build, options.jobs
    listing = os.path.join(build, "compile_commands.json")
    if not os.path.isfile(listing):
        sys.exit(f"{build} holds no compile_commands.json: configure it first (cmake --preset default)")
    with open(listing) as file:
        entries = [e for e in json.load(file)
                   if "/src/" in e["file"] and e["file"].endswith(".cpp") and not any(d in e["file"] for d in DESKTOP_ONLY)]
    headers = tempfile.mkdtemp()
    commands = [clang_command(entry, headers) for entry in entries]

    # Each library's header, made once by the first of its sources; clang finds HEADER.pch beside HEADER.
    first_of = {}
    for (command, header), entry in zip(commands, entries):
        if header and header not in first_of:
            first_of[header] = (command, entry)

    def make_header(header):
        command, entry = first_of[header]
        shutil.copyfile(next(w for w in shlex.split(entry.get("command", "")) or entry["arguments"]
                             if w.endswith("cmake_pch.hxx")), header)
        flags = [w for w in command[1:] if w not in ("-include", header)]
        run = subprocess.run(["clang++", *flags, "-Wno-pragma-system-header-outside-header", "-x", "c++-header", header,
                              "-o", header + ".pch"],
                             cwd=entry["directory"], capture_output=True, text=True)
        return run.returncode, run.stderr

    def check(entry, command):
        run = subprocess.run([*command[0], "-fsyntax-only", entry["file"]], cwd=entry["directory"],
                             capture_output=True, text=True)
        return run.returncode, run.stderr

    failed = 0
    with ThreadPoolExecutor(jobs) as pool:
        for code, errors in pool.map(make_header, first_of):
            if code:
                sys.stderr.write(errors)
                return 1
        for code, errors in pool.map(check, entries, commands):
            if code:
                failed += 1
                sys.stderr.write(errors)
    shutil.rmtree(headers)
    print(f"clang accepts {len(entries) - failed} of {len(entries)} of the game's sources")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
