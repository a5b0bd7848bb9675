"""The small synthesiser that sound recipes are written in. Times are seconds and pitches are hertz."""
import numpy as np

RATE = 32000
# The loudest a sample may be, which keeps every sound and tune clear of clipping (-1.5 dBFS).
PEAK = 10 ** (-1.5 / 20)
SEMITONES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
WAVES = {
    "sine": [1],
    "soft": [1, 0, 0.11, 0, 0.04],
    "reed": [1, 0, 0.33, 0, 0.2, 0, 0.14],
    "brass": [1, 0.7, 0.5, 0.34, 0.22, 0.14, 0.08, 0.04],
    "buzz": [1 / n for n in range(1, 15)],
}


class Sound:
    """Samples that mix with `+` and are weighted with `*`."""

    def __init__(self, samples):
        self.samples = samples

    def __add__(self, other):
        mixed = np.zeros(max(len(self.samples), len(other.samples)))
        for part in (self, other):
            mixed[:len(part.samples)] += part.samples
        return Sound(mixed)

    def __mul__(self, gain):
        return Sound(self.samples * gain)

    def at(self, seconds):
        return Sound(np.concatenate([np.zeros(int(seconds * RATE)), self.samples]))

    def pitched(self, ratio):
        """Higher and shorter above 1, like a tape run faster."""
        count = len(self.samples)
        return Sound(np.interp(np.arange(0, count - 1, ratio), np.arange(count), self.samples))

    def tremolo(self, speed, depth=0.7):
        t = np.arange(len(self.samples)) / RATE
        return self * (1 - depth * (0.5 + 0.5 * np.sin(2 * np.pi * speed * t)))

    def repeat(self, count, gap, fade=1.0, rise=1.0):
        return mix((self.pitched(rise ** i) * fade ** i).at(gap * i) for i in range(count))

    def echo(self):
        return self + self.repeat(4, 0.085, 0.5).at(0.07) * 0.25

    def crunch(self, drive=3):
        return Sound(np.tanh(self.samples * drive) / np.tanh(drive))

    def levelled(self, decibels):
        """Sets the loudest 50 ms to this level, as far as the peak allows."""
        window = RATE // 20
        loudest = np.sqrt(np.convolve(self.samples ** 2, np.ones(window) / window).max())
        return self * min(10 ** (decibels / 20) / loudest, PEAK / np.abs(self.samples).max())


def mix(sounds):
    return sum(sounds, Sound(np.zeros(0)))


def hz(note):
    """The pitch of a note such as "C5", "F#4" or "Bb3"."""
    steps = SEMITONES[note[0]] + note.count("#") - note[1:].count("b") + 12 * (int(note[-1]) - 4)
    return 440 * 2 ** (steps / 12)


def _envelope(length, attack, decay):
    t = np.arange(int(length * RATE)) / RATE
    fall = np.clip((t - attack) / (length - attack), 0, 1)
    return np.minimum(t / attack, 1) * np.exp(-decay * fall) * (1 - fall ** 6)


def tone(pitch, length, to=None, wave="sine", attack=0.003, decay=4, vibrato=0):
    """A note, gliding when `to` is given."""
    envelope = _envelope(length, attack, decay)
    t = np.arange(len(envelope)) / RATE
    glide = np.geomspace(pitch, to or pitch, len(t)) * (1 + vibrato * np.sin(2 * np.pi * 9 * t))
    phase = 2 * np.pi * np.cumsum(glide) / RATE
    partials = [(n, level) for n, level in enumerate(WAVES[wave], 1) if n * glide.max() < RATE / 2]
    return Sound(envelope * sum(level * np.sin(n * phase) for n, level in partials) / sum(WAVES[wave]))


def noise(pitch, length, to=None, focus=1.0, attack=0.002, decay=4):
    """Noise around a pitch, sweeping when `to` is given; a greater focus is more of a whistle."""
    envelope = _envelope(length, attack, decay)
    white = np.random.default_rng(int(pitch + length * 1000)).uniform(-1, 1, len(envelope))
    steps = np.tan(np.pi * np.geomspace(pitch, to or pitch, len(white)) / RATE)
    out, band_state, low_state = [], 0.0, 0.0
    for sample, step in zip(white.tolist(), steps.tolist()):
        band = (band_state + step * (sample - low_state)) / (1 + step * (step + 1 / focus))
        band_state, low_state = 2 * band - band_state, low_state + 2 * step * band
        out.append(band)
    return Sound(envelope * np.array(out) / np.abs(out).max())


def struck(pitch, length, partials):
    """A ringing object, from the ratios of its partials; the higher ones die sooner."""
    return mix(tone(pitch * ratio, length / (1 + 0.5 * i), attack=0.001, decay=5) * (1 / (1 + i))
               for i, ratio in enumerate(partials))


def tune(notes, gap, voice):
    """Notes parted by spaces; "+" joins a chord and "." is a rest. `voice` turns a pitch into a sound."""
    return mix(voice(hz(note)).at(gap * beat)
               for beat, chord in enumerate(notes.split()) if chord != "." for note in chord.split("+"))
