#!/usr/bin/env python3
"""Writes assets/scenes/Level_2.json, the first survival level: three stacked floors of
vanishing hexagon tiles over a pool of goo that eliminates whoever falls in. The floors grow
from the top down (a tiered cake seen from above and behind), so the rim of every lower floor
shows round the one above it; each floor has a palette of its own (bright pinks on top, sky
blues in the middle, sunny oranges at the bottom) and lamps in its colour at its corners.
Also writes the floor's materials. The canvas and the level controller are the practice
level's (scripts/content/make_practice.py), the controller set to count eliminations.
Run from the repository root: python3 scripts/content/make_hex_level.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402
from make_practice import canvas, rules  # noqa: E402

MATERIALS = {
    "HexFloor": ([1.0, 1.0, 1.0, 1], 0.45),
    "HexLamp": ([1.0, 1.0, 1.0, 1], 0.8),
    "HexLampPost": ([0.93, 0.93, 1.0, 1], 0.5),
    "Goo": ([0.42, 0.16, 0.72, 1], 0.7),
    "GooBubble": ([0.62, 0.36, 0.92, 1], 0.8),
}

# One entry per floor, top first: name, top height (m), rings of tiles round the centre tile,
# base colour (lamps) and the palette (common, rare, rarest).
# 127, 169 and 217 tiles: the whole stack fits a phone held upright.
FLOORS = [
    ("Floor1", 10.0, 6, "#ff4f9a", ["#ff5fa2", "#ff9fc6", "#ffe14d"]),
    ("Floor2", 5.0, 7, "#2fa8ff", ["#35b8ff", "#8fdcff", "#b6ff5c"]),
    ("Floor3", 0.0, 8, "#ff9a1f", ["#ffa928", "#ffd36b", "#ff5a5a"]),
]
TILE_COLUMN = 1.5  # metres between tile columns (corners on the X axis, 2 m across)
TILE_ROW = math.sqrt(3.0)
GOO_TOP = -6.0
CONTESTANTS = 32


def board(rings):
    """Tile centres (x, z) of a hexagonal board, in rows from the back (-z) to the front."""
    centres = []
    for q in range(-rings, rings + 1):
        for r in range(max(-rings, -q - rings), min(rings, -q + rings) + 1):
            centres.append((q * TILE_COLUMN, (r + q * 0.5) * TILE_ROW))
    return sorted(centres, key=lambda c: (c[1], c[0]))


def lamps(rings, top):
    """Six lamp posts just outside the corners of a board, in the floor's colour."""
    reach = rings * TILE_COLUMN * 2 / math.sqrt(3) + 1.6
    posts = []
    for k in range(6):
        a = math.radians(30 + 60 * k)
        x, z = round(reach * math.cos(a), 3), round(reach * math.sin(a), 3)
        posts.append({"name": f"Lamp {k}", "position": [x, -0.6, z], "children": [
            {"name": "Post", "position": [0, 0, 0], "scale": [0.18, 0.6, 0.18], "components": [
                {"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
                {"type": "MeshRenderer", "sharedMaterial": {"material": "HexLampPost"}}]},
            {"name": "Bulb", "position": [0, 0.8, 0], "scale": [0.55, 0.55, 0.55], "components": [
                {"type": "MeshFilter", "mesh": {"primitive": "Sphere"}},
                {"type": "MeshRenderer", "sharedMaterial": {"material": "HexLamp"}},
                {"type": "colorSynchronizerScript", "copyMaterial": {"material": "HexLamp"}}]},
        ]})
    return posts


def floor(name, top, rings, base, palette):
    tiles = [{"prefab": "HexFloorTile", "name": f"Tile {i}", "position": [x, -0.25, z]}
             for i, (x, z) in enumerate(board(rings))]
    return {"name": name, "position": [0, top, 0], "components": [{
        "type": "hexLayerScript", "StartColor": base, "starColors": palette,
        "hexMaterial": {"material": "HexFloor"}}],
        "children": tiles + lamps(rings, top)}


def start_grid():
    """One start place per contestant on tile centres of the top floor, spread evenly: every
    other tile of the inner rings, then the outer ring."""
    name, top, rings, _, _ = FLOORS[0]
    centres = sorted(board(rings), key=lambda c: (round(math.hypot(*c), 2), math.atan2(c[1], c[0])))
    picked = centres[1::2][:CONTESTANTS]
    picked += [c for c in centres if c not in picked][:CONTESTANTS - len(picked)]
    return [[x, top, z] for x, z in picked]


def goo():
    bubbles = []
    for k in range(14):
        a = k * 2.4
        d = 4 + (k * 37 % 13)
        bubbles.append({"name": f"Bubble {k}", "position": [round(d * math.cos(a), 2), 0.05,
                                                            round(d * math.sin(a), 2)],
                        "scale": [0.9 + k % 3 * 0.4, 0.35, 0.9 + k % 3 * 0.4], "components": [
                            {"type": "MeshFilter", "mesh": {"primitive": "Sphere"}},
                            {"type": "MeshRenderer", "sharedMaterial": {"material": "GooBubble"}}]})
    # The pool under the floors is walkable: a bot that comes down on it is put on its navmesh,
    # standing in the goo, rather than held in the air by its agent. The rim round it, beyond
    # where bots fall, catches whatever flies further.
    reach = 2 * (FLOORS[-1][2] * TILE_COLUMN * 2 / math.sqrt(3) + 3)
    return {"name": "Goo", "position": [0, GOO_TOP, 0], "children": [
        {"name": "Pool", "position": [0, -0.5, 0], "scale": [reach, 1, reach], "components": [
            {"type": "NavMeshSurface"},
            {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": "Goo"}, "castShadows": False},
            {"type": "BoxCollider"},
            {"type": "EliminationBoxScript"}]},
        {"name": "Rim", "position": [0, -0.52, 0], "scale": [120, 1, 120], "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": "Goo"}, "castShadows": False},
            {"type": "BoxCollider"},
            {"type": "EliminationBoxScript"}]},
    ] + bubbles}


def main():
    for name, (color, smoothness) in MATERIALS.items():
        write(f"materials/{name}.json", {"color": color, "smoothness": smoothness})
    level_rules = rules()
    level_rules["components"][0]["gameType"] = 1
    scene = {
        "description": "Level 2, a survival level: three stacked floors of hexagon tiles that give "
                       "way half a second after anything touches them, over a pool of goo. Whoever "
                       "falls through all three is eliminated; the player survives the level when "
                       "the bots have filled the elimination quota. The floors grow from the top "
                       "down, so the rims of the lower ones show round the upper ones.",
        "objects": [
            {"name": "Sky", "components": [{"type": "RenderSettings", "skyColor": "#5fb4ff",
                                            "horizonColor": "#ffd9f0", "groundColor": "#5b3a8a",
                                            "fog": False}]},
            {"name": "Sun", "rotation": [55, -30, 0], "components": [
                {"type": "Light", "intensity": 1.05, "shadowDistance": 60}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 30, -27],
             "rotation": [46, 0, 0], "components": [{"type": "Camera", "fieldOfView": 60}]},
            {"name": "Floors", "components": [{"type": "NavMeshSurface"}],
             "children": [floor(*f) for f in FLOORS]},
            goo(),
            {"name": "StartGrid", "components": [{"type": "SpawnZone", "positions": start_grid()}]},
            {"name": "Bots", "components": [{
                "type": "EnemyManager", "zDepend": False, "enemyPhysic": 0, "moveType": 1,
                "spawnZone": "/StartGrid", "enemy": {"prefab": "EnemyHexFloor"}}]},
            {"prefab": "PlayerContestant", "name": "Player", "position": list(start_grid()[0])},
            level_rules,
            canvas(),
            {"prefab": "AudioStartup"}, {"prefab": "LevelMusic"},  # make_audio.py
        ],
    }
    write("scenes/Level_2.json", scene)


if __name__ == "__main__":
    main()
