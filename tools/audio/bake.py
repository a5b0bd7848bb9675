"""Bakes content/audio into WAV files, each with an Ogg Vorbis twin for where the download must be small:
bake.py sounds RECIPES FOLDER, or bake.py music TUNE.abc OUT.wav."""
import re
import runpy
import subprocess
import sys
import tempfile
import traceback
import wave
from pathlib import Path

import numpy as np

import synth

SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
VORBIS_QUALITY = 4  # sox's scale of 0 to 10; a tune's quiet ends ring clean from here up
MUSIC_LEVEL = 10 ** (-24 / 20)
START_MS = 5  # how far into a loop its start may move


def write_wav(path, samples):
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setparams((samples.ndim, 2, synth.RATE, 0, "NONE", ""))
        out.writeframes((samples * 32767).astype("<i2").tobytes())
    subprocess.run(["sox", str(path), "-C", str(VORBIS_QUALITY), str(Path(path).with_suffix(".ogg"))], check=True)


def bake_sounds(recipes, folder):
    try:
        groups = runpy.run_path(recipes)["LEVELS"]
    except Exception as error:
        lines = [frame.lineno for frame in traceback.extract_tb(error.__traceback__) if frame.filename == recipes]
        sys.exit(f"{recipes}:{lines[-1] if lines else getattr(error, 'lineno', 1)}: {error}")
    for decibels, sounds in groups:
        for name, sound in sounds.items():
            write_wav(Path(folder, f"Sfx_{name}.wav"), sound.levelled(decibels).samples)


def loop_seconds(abc):
    """From the tempo and the bars of the first voice; tunes are in 4/4 and have no repeat signs."""
    first_voice = abc.split("\nV:")[1].splitlines()
    bars = sum(line.count("|") for line in first_voice if not line.startswith("%"))
    return bars * 4 * 60 / int(re.search(r"^Q:1/4=(\d+)", abc, re.M)[1])


def bake_music(source, target):
    with tempfile.TemporaryDirectory() as scratch:
        midi, raw = f"{scratch}/tune.mid", f"{scratch}/tune.raw"
        report = subprocess.run(["abc2midi", source, "-o", midi], capture_output=True, text=True, check=True).stdout
        if fault := re.search(r"(?:Error|Warning) in line-char (\d+)-\d+ : (.*)", report):
            sys.exit(f"{source}:{fault[1]}: {fault[2]}")
        subprocess.run(["fluidsynth", "-niq", "-r", str(synth.RATE), "-T", "raw", "-O", "float", "-F", raw, SOUND_FONT, midi],
                       check=True)
        played = np.fromfile(raw, "<f4").reshape(-1, 2)
    # What rings on past the last bar is laid over the first, so that the loop has no seam.
    length = round(loop_seconds(Path(source).read_text()) * synth.RATE)
    loop = np.pad(played, ((0, -len(played) % length), (0, 0))).reshape(-1, length, 2).sum(axis=0)
    # That leaves sound at the first sample, where a tune that starts from silence would click; the loop begins instead
    # at its quietest sample of the first few milliseconds, which keeps it seamless and the tune in time.
    quietest = np.argmin(np.abs(loop[: synth.RATE * START_MS // 1000]).max(axis=1))
    loop = np.roll(loop, -quietest, axis=0)
    write_wav(target, loop * min(MUSIC_LEVEL / np.sqrt((loop ** 2).mean()), synth.PEAK / np.abs(loop).max()))


if __name__ == "__main__":
    {"sounds": bake_sounds, "music": bake_music}[sys.argv[1]](*sys.argv[2:])
