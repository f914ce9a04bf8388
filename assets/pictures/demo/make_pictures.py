#!/usr/bin/env python3
"""Draws the pictures of the user-interface demo scene (a coin icon and a podium stage) and
writes them as PNG files next to this script. Only the standard library is needed."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "scripts", "content"))
from png_file import cover as smooth, mix, write_png  # noqa: E402


def write_picture(name, width, height, pixel):
    write_png(os.path.join(HERE, name), width, height, pixel)


def coin(x, y):
    n = 128
    cx = cy = n / 2
    dx, dy = (x + 0.5 - cx) / (n / 2), (y + 0.5 - cy) / (n / 2)
    d = math.hypot(dx, dy)
    rim = (0.80, 0.50, 0.05)
    face = mix((1.0, 0.86, 0.25), (0.98, 0.66, 0.10), max(0.0, min(1.0, (dy + 1) / 2)))
    color = rim if d > 0.78 else face
    # An embossed star on the face.
    angle = math.atan2(dy, dx) + math.pi / 2
    star = 0.42 + 0.17 * math.cos(5 * angle)
    if d < star:
        color = mix(color, (1.0, 0.95, 0.6), 0.8)
    # A glint at the top left.
    glint = smooth(0.18, 0.05, math.hypot(dx + 0.38, dy + 0.42))
    color = mix(color, (1, 1, 1), 0.7 * glint)
    return (*color, smooth(0.96, 0.03, d))


def stage(x, y):
    w = h = 256
    u, v = (x + 0.5) / w, (y + 0.5) / h
    color = mix((0.45, 0.80, 1.0), (0.75, 0.55, 1.0), v)
    # Sparkles.
    for sx, sy, r in ((0.18, 0.2, 0.025), (0.8, 0.15, 0.03), (0.62, 0.33, 0.018), (0.3, 0.42, 0.02)):
        d = abs(u - sx) + abs(v - sy)
        color = mix(color, (1, 1, 0.85), smooth(r, 0.01, d))
    # Three podium blocks: second, first, third.
    for left, top, tint in ((0.08, 0.62, (0.75, 0.78, 0.85)), (0.36, 0.48, (1.0, 0.8, 0.2)),
                            (0.64, 0.70, (0.85, 0.55, 0.3))):
        if left <= u <= left + 0.28 and v >= top:
            shade = 1.0 if u < left + 0.22 else 0.82
            color = tuple(c * shade for c in tint)
    return (*color, 1.0)


if __name__ == "__main__":
    write_picture("coin.png", 128, 128, coin)
    write_picture("stage.png", 256, 256, stage)
