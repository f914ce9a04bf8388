#!/usr/bin/env python3
"""Synthesises the game's two music loops as 16-bit mono WAV files at 22.05 kHz:

  assets/music/Home.wav   a cheerful loop for the home and match-making screens (112 BPM)
  assets/music/Level.wav  a livelier loop for the levels (140 BPM)

Each is a whole number of bars a little over a minute long. Notes are written into a ring the
length of the loop, so a tail that rings past the last bar comes round into the first one: the
loop point is seamless. Only the standard library is needed; melodies come from a seeded
generator, so the files come out the same every time.

Run from the repository root: python3 scripts/content/make_music.py
"""
import array
import math
import os
import random
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# Semitones above C of the major scale, and chords as scale degrees (I, V, vi, IV, ii).
MAJOR = [0, 2, 4, 5, 7, 9, 11]


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


class Ring:
    """The loop being written: sounds that run past its end wrap round to its start."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = array.array("d", bytes(8 * self.n))

    def add(self, start, samples, gain):
        n, buf = self.n, self.buf
        i = int(start * RATE) % n
        for s in samples:
            buf[i] += s * gain
            i += 1
            if i == n:
                i = 0


_cache = {}


def note(kind, midi, length):
    """One note's samples: pluck (lead), pad (chords), bass, bell; cached by its parameters."""
    key = (kind, midi, round(length, 3))
    if key in _cache:
        return _cache[key]
    f = freq(midi)
    tail = {"pluck": 0.25, "pad": 0.3, "bass": 0.08, "bell": 0.8}[kind]
    count = int((length + tail) * RATE)
    out = [0.0] * count
    two_pi = 2 * math.pi
    for i in range(count):
        t = i / RATE
        release = 1.0 if t < length else max(0.0, 1 - (t - length) / tail)
        if kind == "pluck":
            env = min(1.0, t / 0.004) * math.exp(-5.0 * t) * release
            p = two_pi * f * t
            s = math.sin(p) + 0.35 * math.sin(2 * p) + 0.15 * math.sin(3 * p)
        elif kind == "pad":
            env = min(1.0, t / 0.08) * release
            p = two_pi * f * t
            s = math.sin(p + 0.6 * math.sin(p * 0.5)) * 0.6 + 0.4 * math.sin(p * 1.003)
        elif kind == "bass":
            env = min(1.0, t / 0.005) * math.exp(-2.5 * t) * release
            ph = (f * t) % 1.0
            s = (4 * abs(ph - 0.5) - 1) + 0.3 * math.sin(two_pi * f * t)  # triangle, warmed
        else:  # bell
            env = min(1.0, t / 0.002) * math.exp(-6.0 * t) * release
            p = two_pi * f * t
            s = math.sin(p + 1.5 * math.exp(-8 * t) * math.sin(3.5 * p))
        out[i] = s * env
    _cache[key] = out
    return out


def drum(kind, rng):
    """Kick, snare, hat and clap, fresh noise each time for the latter three."""
    if kind == "kick":
        count = int(0.25 * RATE)
        out, phase = [], 0.0
        for i in range(count):
            t = i / RATE
            phase += 2 * math.pi * (50 + 120 * math.exp(-30 * t)) / RATE
            out.append(math.sin(phase) * math.exp(-12 * t))
        return out
    length, decay, cut = {"snare": (0.18, 22, 0.5), "hat": (0.05, 70, 0.9),
                          "clap": (0.15, 28, 0.6)}[kind]
    out, y, prev = [], 0.0, 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        x = rng.uniform(-1, 1)
        if kind == "hat":  # high-passed: the difference of successive noise samples
            y, prev = x - prev, x
        else:
            y += cut * (x - y)
        s = y * math.exp(-decay * t)
        if kind == "snare":
            s += 0.5 * math.sin(2 * math.pi * 190 * t) * math.exp(-30 * t)
        out.append(s)
    return out


def chord_notes(key_root, degree):
    """The triad on a scale degree, as MIDI notes around middle C."""
    return [key_root + MAJOR[(degree + k) % 7] + 12 * ((degree + k) // 7) for k in (0, 2, 4)]


def melody_phrase(rng, key_root, progression, beats_per_bar, density):
    """One phrase: per bar a few notes, chord tones on strong beats and scale steps between."""
    notes = []  # (beat offset, length in beats, midi)
    prev = 4
    for bar, degree in enumerate(progression):
        beat = 0.0
        while beat < beats_per_bar:
            step = rng.choice([0.5, 0.5, 1.0, 1.0, 1.5]) if density < 1 else \
                rng.choice([0.5, 0.5, 0.5, 1.0])
            strong = beat % 2 == 0
            if strong:
                choices = [degree, degree + 2, degree + 4, degree + 7]
                target = min(choices, key=lambda d: abs(d - prev) + rng.random() * 2)
            else:
                target = prev + rng.choice([-2, -1, 1, 1, 2])
            target = max(0, min(11, target))
            prev = target
            if rng.random() > 0.15 or strong:
                midi = key_root + 12 + MAJOR[target % 7] + 12 * (target // 7)
                notes.append((bar * beats_per_bar + beat, min(step, beats_per_bar - beat), midi))
            beat += step
    return notes


def song(name, bpm, bars, key_root, progression, seed, lively):
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar_beats = 4
    ring = Ring(bars * bar_beats * beat)
    phrase_bars = len(progression)
    # Two phrases, sung A A B A over and over; the last pass ends on the first bar's chord
    # so the loop's return sounds like the song going on.
    a = melody_phrase(rng, key_root, progression, bar_beats, 1.0 if lively else 0.5)
    b = melody_phrase(rng, key_root + (0 if lively else 0), progression[1:] + progression[:1],
                      bar_beats, 1.0 if lively else 0.5)
    plan = []
    section = 0
    while len(plan) * phrase_bars < bars:
        plan.append([a, a, b, a][section % 4])
        section += 1
    for p, phrase in enumerate(plan):
        base = p * phrase_bars * bar_beats
        intro = p == 0 and not lively
        for off, length, midi in phrase:
            if intro and off < 2 * bar_beats:
                continue  # the home loop opens on chords only, every time round
            ring.add((base + off) * beat, note("pluck", midi, length * beat * 0.9), 0.28)
            if lively and off % 2 == 0:
                ring.add((base + off) * beat, note("bell", midi + 12, 0.1), 0.08)
    for bar in range(bars):
        degree = progression[bar % phrase_bars]
        t0 = bar * bar_beats * beat
        triad = chord_notes(key_root, degree)
        if lively:  # off-beat stabs
            for k in range(4):
                for m in triad:
                    ring.add(t0 + (k + 0.5) * beat, note("pad", m, 0.3 * beat), 0.07)
        else:
            for m in triad:
                ring.add(t0, note("pad", m, bar_beats * beat * 0.95), 0.06)
        root = key_root - 12 + MAJOR[degree % 7]
        pattern = [0, 1, 2, 2.5, 3] if lively else [0, 1.5, 2, 3]
        for k, off in enumerate(pattern):
            m = root + (12 if lively and k % 2 else 0)
            ring.add(t0 + off * beat, note("bass", m, 0.45 * beat), 0.32)
        for k in range(bar_beats):
            t = t0 + k * beat
            if lively or k % 2 == 0:
                ring.add(t, drum("kick", rng), 0.5)
            if k % 2 == 1:
                ring.add(t, drum("clap" if not lively else "snare", rng), 0.28)
            for h in ((0.5,) if not lively else (0.0, 0.5)):
                ring.add(t + h * beat, drum("hat", rng), 0.12)
        if not lively and bar % 8 == 7:  # a bell marks the end of each eight bars
            ring.add(t0 + 3 * beat, note("bell", key_root + 24 + MAJOR[degree % 7], 0.4), 0.12)
    write(name, ring)
    return len(ring.buf) / RATE


def write(name, ring):
    peak = max(1e-9, max(abs(s) for s in ring.buf))
    gain = 0.8 / peak
    pcm = array.array("h", (int(max(-1.0, min(1.0, s * gain)) * 32767) for s in ring.buf))
    path = os.path.join(ROOT, "assets", "music", name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main():
    # Home: C major, I V vi IV, 32 bars at 112 BPM (68.6 s).
    home = song("Home", 112, 32, 60, [0, 4, 5, 3], seed=7, lively=False)
    # Levels: D major, I vi IV V, 40 bars at 140 BPM (68.6 s).
    level = song("Level", 140, 40, 62, [0, 5, 3, 4], seed=11, lively=True)
    print(f"Home.wav {home:.1f} s, Level.wav {level:.1f} s")


if __name__ == "__main__":
    main()
