#!/usr/bin/env python3
"""Synthesises the game's short sound effects (the audio catalogue's keys) as 16-bit mono WAV
files at 44.1 kHz next to this script. Only the standard library is needed; the noise is
seeded, so the files come out the same every time."""
import math
import os
import random
import struct
import wave

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.7 / peak
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


def tone(freq, length, attack=0.005, decay=8.0, shape=math.sin, sweep=0.0):
    out, phase = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = freq * (1 + sweep * t)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        out.append(shape(phase) * env)
    return out


def noise(length, decay, rng, lowpass=0.2):
    out, y = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * math.exp(-decay * t))
    return out


def mix(*parts):
    """Adds (start seconds, samples) parts into one sound."""
    starts = [int(start * RATE) for start, _ in parts]
    out = [0.0] * max(s + len(p) for s, (_, p) in zip(starts, parts))
    for s, (_, p) in zip(starts, parts):
        for i, v in enumerate(p):
            out[s + i] += v
    return out


def soft_square(phase):
    return math.tanh(3 * math.sin(phase))


def main():
    rng = random.Random(7)
    # A light "pop" for buttons.
    write("Btn", tone(880, 0.09, decay=45, sweep=-2.5))
    # Coins: two bright bell notes.
    write("Money", mix((0, tone(1318.5, 0.35, decay=10)), (0.07, tone(1975.5, 0.45, decay=9))))
    # A happy rising arpeggio.
    write("Success", mix(*[(0.09 * k, tone(f, 0.5, decay=6, shape=soft_square))
                           for k, f in enumerate((523.3, 659.3, 784.0, 1046.5))]))
    # A count-down tick.
    write("Counting", tone(660, 0.12, decay=30, shape=soft_square))
    # A soft whoosh for moving.
    write("Move", [s * math.sin(math.pi * i / (0.25 * RATE)) for i, s in enumerate(noise(0.25, 2, rng, 0.05))])
    # A wet splat: low thump and noise.
    write("Splat", mix((0, tone(120, 0.3, decay=14, sweep=-1.5)), (0, noise(0.3, 12, rng, 0.3))))
    # An egg cracking: three short clicks of noise.
    write("EggCrack", mix(*[(0.06 * k, noise(0.05, 60, rng, 0.7)) for k in range(3)]))


if __name__ == "__main__":
    main()
