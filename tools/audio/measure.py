#!/usr/bin/python3
"""Measures the baked sounds and music with sox and fails on any that clips, strays from its group's level, or whose
music is short or clicks where it loops: measure.py RECIPES FOLDER."""
import re
import runpy
import subprocess
import sys
import wave
from pathlib import Path

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).parent))

CEILING = -1.0  # dBFS that no peak may reach
SPREAD = 3.0  # dB that a sound's loudest moment may stray from its group's level
SHORTEST_MUSIC = 40.0  # seconds
START = 0.01  # the largest first sample of a tune, against full scale: more clicks when the tune starts
SEAM = 1.5  # how many times a tune's usual large step from one sample to the next (its 99th percentile) its seam may be


def samples_of(path):
    with wave.open(str(path)) as sound:
        frames = np.frombuffer(sound.readframes(sound.getnframes()), "<i2").reshape(-1, sound.getnchannels())
        return frames / 32768, sound.getframerate()


def stats(path):
    """sox's figures for the file as a whole (peak and RMS level, length), and the level of its loudest 50 ms."""
    report = subprocess.run(["sox", str(path), "-n", "stats"], capture_output=True, text=True, check=True).stderr
    # The first figure of a line is the file's as a whole, before those of its channels.
    figures = dict(re.findall(r"^(\S.*?\S)\s+(-?[\d.]+|-inf)", report, re.M))
    seconds = float(subprocess.run(["soxi", "-D", str(path)], capture_output=True, text=True, check=True).stdout)
    # sox's own window is fixed and leaves out a short sound's last part, so the loudest moment is measured here.
    samples, rate = samples_of(path)
    window = rate // 20
    power = np.convolve((samples**2).mean(axis=1), np.ones(window) / window)
    loudest = 10 * np.log10(max(power.max(), 1e-12))
    return float(figures["Pk lev dB"]), float(figures["RMS lev dB"]), loudest, seconds


def seam_jump(path):
    """The step across the loop's seam, against the large steps inside the tune."""
    samples, _ = samples_of(path)
    inside = np.percentile(np.abs(np.diff(samples, axis=0)).max(axis=1), 99)
    return np.abs(samples[0] - samples[-1]).max() / inside


def main(recipes, folder):
    faults = []
    for level, sounds in runpy.run_path(recipes)["LEVELS"]:
        for name in sounds:
            path = Path(folder, f"Sfx_{name}.wav")
            peak, rms, loudest, seconds = stats(path)
            print(f"{path.name:34} peak {peak:6.1f}  rms {rms:6.1f}  loudest {loudest:6.1f}  {seconds:5.2f} s")
            if peak >= CEILING:
                faults.append(f"{path.name} peaks at {peak} dBFS")
            if abs(loudest - level) > SPREAD:
                faults.append(f"{path.name} is at {loudest} dB where its kind is at {level}")
    for path in sorted(Path(folder).glob("Bgm_*.wav")):
        peak, rms, loudest, seconds = stats(path)
        jump = seam_jump(path)
        print(f"{path.name:34} peak {peak:6.1f}  rms {rms:6.1f}  loudest {loudest:6.1f}  {seconds:5.2f} s  seam {jump:.2f}")
        if peak >= CEILING:
            faults.append(f"{path.name} peaks at {peak} dBFS")
        if seconds < SHORTEST_MUSIC:
            faults.append(f"{path.name} loops after {seconds:.1f} s")
        if jump > SEAM:
            faults.append(f"{path.name} clicks where it loops")
        if np.abs(samples_of(path)[0][0]).max() > START:
            faults.append(f"{path.name} clicks when it starts")
    if faults:
        sys.exit("\n".join(faults))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} RECIPES FOLDER, such as {sys.argv[0]} content/audio/sounds.py build/content/audio")
    if not Path(sys.argv[2], "Bgm_Normal.wav").is_file():
        sys.exit(f"{sys.argv[2]} holds no baked sounds: build the content first (cmake --build build --target content)")
    main(*sys.argv[1:])
