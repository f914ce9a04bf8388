#!/usr/bin/env python3
"""Writes assets/scenes/_LoadMap.json, the loading screen shown before every level: the level's
name, its preview picture (assets/pictures/levels/Level_<n>.png, taken from the level by
make_level_previews.py), a race or survival badge and a tip, for five seconds. The table below
is the screen's data, one entry per level number; each kind must agree with the level scene's
RuleManager.gameType (0 race, 1 survival).
Run from the repository root: python3 scripts/content/make_load_map.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_find_match import fill, image, label, outline, rect  # noqa: E402
from make_hats import write  # noqa: E402

RACE, SURVIVAL = 0, 1

# level number: name, tip, kind
LEVELS = [
    ("Skyway Sprint",
     "Hop the yellow hurdles, then time your dash under the swinging hammers!", RACE),
    ("Spike Scramble",
     "The spikes pop up in columns: run the clear lanes and mind the rolling logs!", RACE),
    ("Honeycomb Drop",
     "Tiles give way right after you touch them. Keep moving and let the others fall!",
     SURVIVAL),
    ("Door Dash",
     "Some doors are solid, the rest burst open: watch where the pack gets through!", RACE),
    ("Wall Conveyor",
     "The walls roll towards you: line up with a gap before they sweep you into the pit!",
     RACE),
]

PICTURE = [540, 960]
INK = [0.16, 0.08, 0.4, 0.85]


def badge(name, text, color):
    return {"name": name, "components": [
        rect((0.5, 0), pivot=(0.5, 0), pos=(0, 450), size=(440, 116)),
        image(color, 58), outline([1, 1, 1, 1], 6)], "children": [
        {"name": "Text", "components": [fill(), label(text, 64), outline(INK, 4)]}]}


def canvas():
    return {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
            "children": [
        {"name": "Backdrop", "components": [fill(), image([0.42, 0.36, 0.95, 1])]},
        {"name": "Glow", "components": [
            rect((0.5, 0.5), pos=(0, 260), size=(1500, 1500)), image([1, 1, 1, 0.1], 750)]},
        {"name": "NextUp", "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(600, 70)),
            label("NEXT UP", 50, "#ffe14d"), outline(INK, 3)]},
        {"name": "MapName", "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -130), size=(1000, 120)),
            label("", 96, bestFit=True, wrap=False), outline(INK, 6)]},
        {"name": "PictureFrame", "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -272), size=(PICTURE[0] + 24, PICTURE[1] + 24)),
            image("#ffffff", 44), outline([0.16, 0.08, 0.4, 0.35], 6)], "children": [
            {"name": "Review", "components": [
                fill(12), image("#ffffff", 34)]}]},
        badge("Race", "RACE", [0.22, 0.78, 0.38, 1]),
        badge("Survival", "SURVIVAL", [1.0, 0.42, 0.2, 1]),
        {"name": "TipCard", "components": [
            rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(940, 300)),
            image([1, 1, 1, 1], 40)], "children": [
            {"name": "Heading", "components": [
                rect((0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(860, 60)),
                label("TIP", 44, "#ff6b35")]},
            {"name": "Tip", "components": [
                rect((0, 0), (1, 1), pos=(0, -30), size=(-80, -110)),
                label("", 44, "#3b2a7a", lineSpacing=1.1)]}]},
    ]}


def scene():
    screen = {
        "type": "UILoadMap", "delayLoadScene": 5, "mapTip": "/Canvas/TipCard/Tip",
        "mapName": "/Canvas/MapName", "nextUp": "/Canvas/NextUp",
        "mapReview": "/Canvas/PictureFrame/Review", "race": "/Canvas/Race",
        "survival": "/Canvas/Survival",
        "loadMapDatas": [
            {"name": name, "tip": tip,
             "review": {"asset": f"pictures/levels/Level_{n}.png"}, "gameType": kind}
            for n, (name, tip, kind) in enumerate(LEVELS)]}
    return {"description": "The loading screen before a level: the coming level's name, its "
                           "preview picture, a race or survival badge and a tip for five "
                           "seconds; \"NEXT UP\" from the second level of a match on.",
            "objects": [
                {"name": "Main Camera", "tag": "MainCamera", "components": [
                    {"type": "Camera", "clearFlags": 1,
                     "backgroundColor": [0.42, 0.36, 0.95, 1]}]},
                {"name": "LoadMap", "components": [screen]},
                canvas()]}


def main():
    write("scenes/_LoadMap.json", scene())


if __name__ == "__main__":
    main()
