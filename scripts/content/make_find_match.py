#!/usr/bin/env python3
"""Writes the match-making screen: the bot figure template (assets/prefabs/MatchPairRender.json,
a display actor in a little studio filmed by its own camera), one render target per bot slot
(assets/textures/MatchRender_<nn>.json), the portrait entry (assets/prefabs/MatchItem.json) and
the scene assets/scenes/FindMatch.json: a lobby filling up, a grid of portraits popping in with
their names over the player's own figure and the counter.
Run from the repository root: python3 scripts/content/make_find_match.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402

BOT_SLOTS = 31
PORTRAIT_PIXELS = 128


def render_name(i):
    return f"MatchRender_{i:02d}"


def studio():
    """The bot figure: the display actor facing +Z and, in front of it, the camera that films it
    from the knees up against a bright backdrop. Placed far from everything else by code."""
    return {
        "description": "A contestant figure in its own studio: a display Player (never steered) "
                       "that wears a bot's or the player's model, and the studio camera that "
                       "films it into a render texture (set by code). Used by the match-making "
                       "portraits and the result podium.",
        "root": {
            "name": "MatchPairRender",
            "components": [{"type": "MatchPairRender", "player": "Figure"}],
            "children": [
                {"name": "Figure", "rotation": [0, 0, 0],
                 "components": [{"type": "Player", "dontLoadCharacter": True}]},
                {"name": "StudioCamera", "position": [0, 1.4, 2.0], "rotation": [4, 180, 0],
                 "components": [{"type": "Camera", "fieldOfView": 36, "clearFlags": 1,
                                 "backgroundColor": [0.47, 0.74, 1.0, 1], "shadows": False,
                                 "nearClipPlane": 0.1, "farClipPlane": 12}]},
            ],
        },
    }


COLUMNS = 7
CELL = [142, 178]
SPACING = [8, 12]
GRID_TOP = -250  # canvas units below the top of the screen


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def image(color, radius=0, **extra):
    return dict({"type": "Image", "color": color, "cornerRadius": radius,
                 "raycastTarget": False}, **extra)


def label(text, size, color="#ffffff", alignment=4, **extra):
    return dict({"type": "Label", "text": text, "fontSize": size, "color": color,
                 "alignment": alignment}, **extra)


def outline(color, distance):
    return {"type": "Outline", "effectColor": color, "effectDistance": [distance, -distance]}


def match_item():
    """One portrait: a white card with the bot's live picture and its name below."""
    card_w, card_h = CELL
    picture = card_w - 12
    return {
        "description": "One portrait of the match-making grid: a card with the bot's live "
                       "picture (its render texture, set by code) and its name in the bot's "
                       "colour. Matching shows while the slot searches, FoundMatch once the bot "
                       "is found; Eliminated stays hidden on this screen.",
        "root": {
            "name": "MatchItem",
            "components": [rect(size=CELL),
                           {"type": "MatchItem", "matching": "Matching",
                            "foundMatch": "FoundMatch", "eliminated": "Eliminated",
                            "playerName": "FoundMatch/Name",
                            "playerRender": "FoundMatch/Picture"}],
            "children": [
                {"name": "Matching", "components": [fill(), image([1, 1, 1, 0.25], 22)],
                 "children": [{"name": "Dots", "components": [
                     fill(), label("...", 56, [1, 1, 1, 0.8])]}]},
                {"name": "FoundMatch", "components": [fill()], "children": [
                    {"name": "Card", "components": [
                        fill(), image("#ffffff", 22), outline([0.13, 0.1, 0.35, 0.35], 3)]},
                    {"name": "Picture", "components": [
                        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(picture, picture)),
                        {"type": "RawImage", "cornerRadius": 16, "raycastTarget": False}]},
                    {"name": "Name", "components": [
                        rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 2), size=(-10, 38)),
                        label("", 24, bestFit=True, minFontSize=14, wrap=False),
                        outline([0.1, 0.08, 0.25, 0.9], 2)]},
                ]},
                {"name": "Eliminated", "active": False, "components": [
                    fill(), image([0.9, 0.15, 0.2, 0.55], 22)]},
            ],
        },
    }


def empty_seat(i):
    return {"name": f"Seat{i:02d}", "components": [rect(size=CELL), image([1, 1, 1, 0.12], 22)],
            "children": [{"name": "Mark", "components": [
                rect(pos=(0, 12), size=(70, 70)), image([1, 1, 1, 0.16], 35)]}]}


def grid(name, children):
    width = COLUMNS * CELL[0] + (COLUMNS - 1) * SPACING[0]
    rows = (BOT_SLOTS + COLUMNS - 1) // COLUMNS
    height = rows * CELL[1] + (rows - 1) * SPACING[1]
    return {"name": name, "components": [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, GRID_TOP), size=(width, height)),
        {"type": "LayoutGroup", "direction": 2, "cellSize": CELL, "spacing": SPACING,
         "constraintCount": COLUMNS, "childAlignment": 1}], "children": children}


def canvas():
    return {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
            "children": [
        {"name": "Title", "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(900, 90)),
            label("Finding players", 74, bestFit=True),
            outline([0.16, 0.08, 0.4, 0.8], 5)]},
        {"name": "CounterPill", "components": [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, -150), size=(300, 84)),
            image([0.12, 0.07, 0.34, 0.55], 42)], "children": [
            {"name": "Counter", "components": [
                fill(), label("0/32", 56, "#ffe14d")]}]},
        grid("Seats", [empty_seat(i) for i in range(BOT_SLOTS)]),
        grid("Portraits", []),
        {"name": "NamePlate", "components": [
            rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(520, 96)),
            image([1, 1, 1, 1], 48), outline([0.16, 0.08, 0.4, 0.5], 4)], "children": [
            {"name": "PlayerName", "components": [
                fill(), label("Player", 52, "#3b2a7a", bestFit=True, wrap=False)]}]},
    ]}


def scene():
    manager = {
        "type": "PlayerMatchManager", "loadMapScene": "_LoadMap", "delayMatchPlayer": 0.1,
        "delayStartGame": 1, "player": "/PlayerFigure", "playerName": "/Canvas/NamePlate/PlayerName",
        "qualified": "/Canvas/CounterPill/Counter", "matchPairRender": {"prefab": "MatchPairRender"},
        "matchItem": {"prefab": "MatchItem"}, "matchItemHolder": "/Canvas/Portraits",
        "renders": [{"texture": render_name(i)} for i in range(BOT_SLOTS)]}
    stage = [
        {"name": "Sky", "components": [{"type": "RenderSettings", "fog": False}]},
        {"name": "Sun", "rotation": [40, 160, 0], "components": [
            {"type": "Light", "intensity": 1.1, "shadowStrength": 0.45}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 2.6, 6.2],
         "rotation": [2, 180, 0], "components": [
             {"type": "Camera", "fieldOfView": 50, "clearFlags": 1,
              "backgroundColor": [0.42, 0.36, 0.95, 1], "farClipPlane": 60}]},
        {"name": "Stage", "position": [0, -0.15, 0], "scale": [2.6, 0.15, 2.6], "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": "HexYellow"}}]},
        {"name": "StageRim", "position": [0, -0.3, 0], "scale": [2.9, 0.15, 2.9], "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": "HexOrange"}}]},
        {"name": "PlayerFigure", "components": [{"type": "Player", "dontLoadCharacter": True}]},
        {"name": "MatchMaking", "components": [manager]},
        canvas(),
        {"prefab": "AudioStartup"}, {"prefab": "HomeMusic"},  # make_audio.py
    ]
    return {"description": "Match making: the bots of the coming level pop into a grid of live "
                           "portraits with their names while the counter runs up to the number "
                           "of contestants; the player's own figure stands in front. Then the "
                           "level's loading screen follows.",
            "objects": stage}


def main():
    write("prefabs/MatchPairRender.json", studio())
    write("prefabs/MatchItem.json", match_item())
    write("scenes/FindMatch.json", scene())
    for i in range(BOT_SLOTS):
        write(f"textures/{render_name(i)}.json", {
            "description": f"Live portrait of bot slot {i} on the match-making screen.",
            "width": PORTRAIT_PIXELS, "height": PORTRAIT_PIXELS})


if __name__ == "__main__":
    main()
