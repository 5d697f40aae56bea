#!/usr/bin/env python3
"""Synthesises the game's sound clips (22050 Hz, mono, 16-bit WAV) into this folder.

Every clip is made here from sine waves, simple envelopes and seeded noise, so running the
script again writes the same bytes: python3 assets/sounds/make_sounds.py
"""
import math
import os
import struct

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


class Noise:
    """Seeded white noise in -1..1 (a linear congruential generator)."""

    def __init__(self, seed):
        self.state = seed

    def __call__(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def samples(seconds):
    return range(int(seconds * RATE))


def tone(freq, t):
    return math.sin(2 * math.pi * freq * t)


def envelope(t, length, attack=0.005, release=0.05):
    """Rises over `attack`, falls over the last `release` seconds."""
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def lowpass(values, amount):
    """One-pole smoothing: amount near 1 keeps only the low end."""
    out, y = [], 0.0
    for v in values:
        y = y * amount + v * (1 - amount)
        out.append(y)
    return out


def write(name, values, gain=0.8):
    peak = max(1e-9, max(abs(v) for v in values))
    data = b''.join(struct.pack('<h', int(max(-1, min(1, v / peak * gain)) * 32767)) for v in values)
    header = struct.pack('<4sI4s4sIHHIIHH4sI', b'RIFF', 36 + len(data), b'WAVE', b'fmt ', 16, 1, 1, RATE,
                         RATE * 2, 2, 16, b'data', len(data))
    with open(os.path.join(HERE, name + '.wav'), 'wb') as f:
        f.write(header + data)


def click():
    n = 0.03
    return [tone(2000, t) * math.exp(-t * 180) for t in (i / RATE for i in samples(n))]


def chirp(f0, f1, length):
    out, phase = [], 0.0
    for i in samples(length):
        t = i / RATE
        f = f0 + (f1 - f0) * t / length
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * envelope(t, length, 0.005, 0.03))
    return out


def whoosh(length, seed, smooth):
    noise = Noise(seed)
    raw = [noise() for _ in samples(length)]
    return [v * math.sin(math.pi * (i / RATE) / length) for i, v in enumerate(lowpass(raw, smooth))]


def thump(freq, length, seed):
    noise = Noise(seed)
    return [(tone(freq * (1 - 0.4 * t / length), t) + 0.3 * noise()) * math.exp(-t * 30)
            for t in (i / RATE for i in samples(length))]


def notes(sequence, note_length, voices=1.0):
    """Plays frequencies one after the other, each with its own soft envelope."""
    out = []
    for freq in sequence:
        for i in samples(note_length):
            t = i / RATE
            out.append((tone(freq, t) + 0.3 * tone(freq * 2, t)) * envelope(t, note_length, 0.01, note_length * 0.6))
    return out


def horn():
    length = 0.8
    return [(sum(math.copysign(1, tone(f, t)) * 0.3 + tone(f, t) for f in (349, 440))) * envelope(t, length, 0.02, 0.1)
            for t in (i / RATE for i in samples(length))]


def engine(length, start_hz, end_hz, seed, fade_in, fade_out):
    noise = Noise(seed)
    out, phase = [], 0.0
    for i in samples(length):
        t = i / RATE
        f = start_hz + (end_hz - start_hz) * t / length
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) + 0.5 * math.sin(2 * phase) + 0.25 * math.sin(3 * phase) + 0.15 * noise()
        out.append(v * envelope(t, length, fade_in, fade_out))
    return out


def engine_loop():
    # Whole cycles of 40 Hz (80 in two seconds), so the loop has no seam.
    length = 2.0
    noise = Noise(7)
    raw = [noise() for _ in samples(length)]
    smooth = lowpass(raw, 0.97)
    return [tone(40, t) + 0.5 * tone(80, t) + 0.25 * tone(120, t) + 2.0 * smooth[i]
            for i, t in enumerate(i / RATE for i in samples(length))]


def music(chords, beat):
    """A soft pad: each chord's notes together, fading in and out, then the next chord."""
    out = []
    for chord in chords:
        for i in samples(beat):
            t = i / RATE
            v = sum(tone(f, t) + 0.2 * tone(2 * f, t) for f in chord) / len(chord)
            out.append(v * envelope(t, beat, 0.3, 0.6))
    return out


C, D, E, F, G, A, B = 261.63, 293.66, 329.63, 349.23, 392.0, 440.0, 493.88

write('Click', click(), 0.6)
write('Pick', chirp(400, 900, 0.08), 0.6)
write('Throw', whoosh(0.25, 5, 0.6), 0.6)
write('BoxDeliver', notes([G, C * 2], 0.1), 0.6)
write('LevelUp', notes([C, E, G, C * 2], 0.15), 0.7)
write('Horn', horn(), 0.7)
write('Door', thump(70, 0.5, 11), 0.7)
write('Brakes', [v * math.exp(-(i / RATE) * 4) for i, v in enumerate(whoosh(0.6, 13, 0.1))], 0.4)
write('EngineStart', engine(1.2, 20, 40, 17, 0.05, 0.05), 0.6)
write('EngineRunning', engine_loop(), 0.5)
write('EngineOff', engine(0.8, 40, 12, 19, 0.01, 0.4), 0.6)
write('Footstep1', thump(90, 0.08, 23), 0.5)
write('Footstep2', thump(110, 0.08, 29), 0.5)
write('MenuMusic', music([(C, E, G), (A / 2, C, E), (F / 2, A / 2, C), (G / 2, B / 2, D)], 2.0), 0.4)
