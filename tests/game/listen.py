#!/usr/bin/python3
"""Tells what a recording of the game holds: which tune played when, and at what speed, and where each named sound was
heard. The recording must be mono at the clips' rate, mixed with no limiter and resampled by taking the nearest sample,
so that each clip stands in it sample for sample: listen.py RECORDING CLIPS_FOLDER [--music NAME@SPEED ...]
[--sounds NAME ...]. Prints one line a finding, in the order of the recording:

    music Bgm_Normal@1 2.10 9.85
    sound Sfx_Button_Normal 4.02
"""
import argparse
import subprocess
import sys

import numpy as np

BLOCK = 0.05  # seconds over which a tune is judged to sound or not
TUNE_LIKENESS = 0.9  # correlation of a block with the tune for the tune to count as sounding there
SOUND_LIKENESS = 0.9  # correlation of a stretch with a sound for the sound to count as heard there
QUIET = 1e-4  # RMS below which a block is silence, whatever it resembles


def read(path, rate=None):
    """The file's samples as one channel of floats."""
    command = ["sox", "-V1", str(path), "-t", "f32", "-c", "1", "-"]
    if rate:
        command += ["rate", str(rate)]
    raw = subprocess.run(command, capture_output=True, check=True).stdout
    return np.frombuffer(raw, "<f4").astype(np.float64)


def rate_of(path):
    return int(float(subprocess.run(["soxi", "-r", str(path)], capture_output=True, text=True, check=True).stdout))


def correlate(signal, template):
    """The dot product of the template with the signal at each start, by FFT."""
    size = 1 << int(np.ceil(np.log2(len(signal) + len(template))))
    product = np.fft.rfft(signal, size) * np.conj(np.fft.rfft(template, size))
    return np.fft.irfft(product, size)[: len(signal) - len(template) + 1]


def windowed_energy(signal, length):
    squares = np.concatenate([[0], np.cumsum(signal**2)])
    return squares[length:] - squares[:-length]


def at_speed(tune, speed):
    """The tune as the mixer plays it at this pitch: each output sample is the nearest input sample before it."""
    positions = np.floor(np.arange(0, len(tune) / speed) * speed).astype(np.int64)
    return tune[positions[positions < len(tune)]]


def find_tune(recording, tune, rate):
    """Where the looping tune starts in the recording, and the tune laid out over the whole recording from there."""
    looped = np.tile(tune, int(np.ceil(len(recording) / len(tune))) + 1)
    # The tune's start falls within the recording or before it; the best lag of the recording against the looped tune
    # gives both.
    scores = correlate(looped, recording)[: len(tune)]
    offset = int(np.argmax(scores))
    return looped[offset : offset + len(recording)]


def tune_spans(recording, laid, rate):
    """The stretches, in seconds, in which the recording follows the laid-out tune."""
    block = int(BLOCK * rate)
    spans = []
    start = None
    for index in range(len(recording) // block):
        part = recording[index * block : (index + 1) * block]
        model = laid[index * block : (index + 1) * block]
        loud = np.sqrt(np.mean(part**2)) > QUIET and np.sqrt(np.mean(model**2)) > QUIET
        alike = loud and np.dot(part, model) / np.sqrt(np.dot(part, part) * np.dot(model, model)) > TUNE_LIKENESS
        if alike and start is None:
            start = index
        if not alike and start is not None:
            spans.append((start, index))
            start = None
    if start is not None:
        spans.append((start, len(recording) // block))
    # A single block that a loud sound drowns out does not end a tune.
    merged = []
    for span in spans:
        if merged and span[0] - merged[-1][1] <= 2:
            merged[-1] = (merged[-1][0], span[1])
        else:
            merged.append(span)
    return [(start * block, end * block) for start, end in merged if end - start >= 4]


def sound_times(rest, sound, rate):
    """Where the sound stands in what is left of the recording once the tunes are taken out."""
    scores = correlate(rest, sound) / np.sqrt(np.maximum(windowed_energy(rest, len(sound)) * np.dot(sound, sound), 1e-20))
    times = []
    for index in np.flatnonzero(scores > SOUND_LIKENESS):
        if times and index - times[-1][0] < len(sound):
            if scores[index] > times[-1][1]:
                times[-1] = (index, scores[index])
            continue
        times.append((index, scores[index]))
    return [index for index, _ in times]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("recording")
    parser.add_argument("clips")
    parser.add_argument("--music", nargs="*", default=[])
    parser.add_argument("--sounds", nargs="*", default=[])
    arguments = parser.parse_args()

    rate = rate_of(arguments.recording)
    recording = read(arguments.recording)
    findings = []
    rest = recording.copy()
    for choice in arguments.music:
        name, speed = choice.split("@")
        path = f"{arguments.clips}/{name}.wav"
        if rate_of(path) != rate:
            sys.exit(f"{path} is at {rate_of(path)} Hz and the recording at {rate} Hz")
        laid = find_tune(recording, at_speed(read(path), float(speed)), rate)
        for start, end in tune_spans(recording, laid, rate):
            model = laid[start:end]
            gain = np.dot(recording[start:end], model) / np.dot(model, model)
            rest[start:end] -= gain * model
            findings.append((start / rate, f"music {choice} {start / rate:.2f} {end / rate:.2f}"))
    for name in arguments.sounds:
        sound = read(f"{arguments.clips}/{name}.wav")
        findings += [(index / rate, f"sound {name} {index / rate:.2f}") for index in sound_times(rest, sound, rate)]
    for _, line in sorted(findings):
        print(line)


main()
