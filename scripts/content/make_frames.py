#!/usr/bin/env python3
"""Draws the frames of the screens' frame animations and writes them as PNG files under
assets/pictures/frames/ (standard library only, the same pixels on every run):

  coin_<k>.png     8 frames of a gold coin turning about its upright axis (the coin panel)
  loading_<k>.png  8 frames of a ring of bright bubbles chasing round (the loading screen)

Run from the repository root: python3 scripts/content/make_frames.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from png_file import cover, mix, write_png  # noqa: E402

OUT = os.path.join("assets", "pictures", "frames")
COIN_FRAMES = 8
LOADING_FRAMES = 8


def write_frame(name, size, pixel):
    write_png(os.path.join(OUT, name), size, size, pixel)


def over(dst, src, alpha):
    """src over dst (colours with alpha), src given as an opaque colour and its coverage."""
    da = dst[3]
    a = alpha + da * (1 - alpha)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = tuple((s * alpha + d * da * (1 - alpha)) / a for s, d in zip(src, dst[:3]))
    return (*rgb, a)


# ---- The turning coin ---------------------------------------------------------------------------

RIM = (0.80, 0.50, 0.05)
RIM_DARK = (0.62, 0.36, 0.03)
EDGE_OUT = (0.09, 0.2, 0.42)  # the screens' dark ink, as a thin outline


def coin_face(u, v, front):
    """The coin's face at (u, v) of the unit disc, lit from the top left."""
    d = math.hypot(u, v)
    face = mix((1.0, 0.88, 0.28), (0.98, 0.64, 0.10), max(0.0, min(1.0, (v + 1) / 2)))
    if d > 0.78:
        return RIM
    angle = math.atan2(v, u) + math.pi / 2
    star = 0.42 + 0.17 * math.cos(5 * angle)
    if front and d < star:
        face = mix(face, (1.0, 0.95, 0.6), 0.8)
    if not front and d < 0.5:  # the back: a plain raised disc
        face = mix(face, (1.0, 0.93, 0.5), 0.55)
    glint = cover(0.2, 0.06, math.hypot(u + 0.38, v + 0.42))
    return mix(face, (1, 1, 1), 0.7 * glint)


def coin_frame(k):
    theta = 2 * math.pi * k / COIN_FRAMES
    half = max(abs(math.cos(theta)), 0.12)  # the face's half width as it turns
    thick = 0.16 * math.sin(theta)          # the rim shows on the side turned away
    n = 128

    def pixel(x, y):
        px, py = (x + 0.5 - n / 2) / (n / 2 * 0.92), (y + 0.5 - n / 2) / (n / 2 * 0.92)
        out = (0.0, 0.0, 0.0, 0.0)
        # The rim: the face's ellipse swept sideways by the coin's thickness.
        for step in range(9):
            s = thick * step / 8
            d = math.hypot((px - s) / half, py)
            a = cover(1.0, 0.04 / half, d)
            if a > 0:
                out = over(out, mix(RIM_DARK, RIM, step / 8), a)
        d = math.hypot(px / half, py)
        a = cover(1.0, 0.04 / half, d)
        if a > 0:
            out = over(out, coin_face(px / half, py, math.cos(theta) >= 0), a)
        return out

    return pixel


# ---- The loading ring ---------------------------------------------------------------------------

BUBBLES = [(1.0, 0.88, 0.30), (1.0, 0.62, 0.11), (1.0, 0.36, 0.45), (0.63, 0.42, 1.0),
           (0.23, 0.79, 1.0), (0.24, 0.86, 0.42), (1.0, 0.88, 0.30), (1.0, 0.42, 0.21)]


def loading_frame(k):
    n = 160
    dots = []
    for i in range(len(BUBBLES)):
        angle = 2 * math.pi * i / len(BUBBLES) - math.pi / 2
        behind = (k - i) % len(BUBBLES)  # 0: the leading bubble
        grow = max(0.0, 1.0 - behind / 4)
        radius = 0.12 + 0.08 * grow
        dots.append((0.66 * math.cos(angle), 0.66 * math.sin(angle), radius,
                     mix(mix(BUBBLES[i], (1, 1, 1), 0.35), BUBBLES[i], grow), grow))

    def pixel(x, y):
        px, py = (x + 0.5 - n / 2) / (n / 2), (y + 0.5 - n / 2) / (n / 2)
        out = (0.0, 0.0, 0.0, 0.0)
        for cx, cy, r, color, grow in dots:
            d = math.hypot(px - cx, py - cy)
            ring = cover(r + 0.035, 0.02, d)
            if ring <= 0:
                continue
            out = over(out, (1, 1, 1), ring)  # a white edge, as the screens' stickers have
            body = cover(r, 0.02, d)
            shine = cover(r * 0.35, 0.03, math.hypot(px - cx + r * 0.35, py - cy + r * 0.35))
            out = over(out, mix(color, (1, 1, 1), 0.6 * shine * (0.4 + 0.6 * grow)), body)
        return out

    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    for k in range(COIN_FRAMES):
        write_frame(f"coin_{k}.png", 128, coin_frame(k))
    for k in range(LOADING_FRAMES):
        write_frame(f"loading_{k}.png", 160, loading_frame(k))


if __name__ == "__main__":
    main()
