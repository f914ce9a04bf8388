#!/usr/bin/env python3
"""Writes assets/scenes/Level_2.json, the first survival level: four towers of ten stacked
floors of vanishing hexagon tiles over a pool of goo that eliminates whoever falls in.
The field starts split between the towers' top floors, eight to a tower, each contestant on a
tile of its own with all six neighbours free to step onto. A tower's floors lie 4.5 m apart: a
fall lands on the floor below, on whatever tiles are still there. The floors of one height
share a palette (bright pinks on top, down through violets, blues, teals, greens and yellows to
oranges and reds at the bottom), so the colour under a contestant tells how many floors it has
left; lamps in the floor's colour stand at its corners. The camera follows the player's
contestant.
Also writes the floor's materials. The canvas and the level controller are the practice
level's (scripts/content/make_practice.py), the controller set to count eliminations.
Run from the repository root: python3 scripts/content/make_hex_level.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import level_scene  # noqa: E402
from level_scene import survival_scene, write_materials  # noqa: E402
from make_hats import write  # noqa: E402
from make_obstacles import follow_camera  # noqa: E402

MATERIALS = {
    "HexFloor": ([1.0, 1.0, 1.0, 1], 0.45),
    "HexLamp": ([1.0, 1.0, 1.0, 1], 0.8),
    "HexLampPost": ([0.93, 0.93, 1.0, 1], 0.5),
    "Goo": ([0.42, 0.16, 0.72, 1], 0.7),
    "GooBubble": ([0.62, 0.36, 0.92, 1], 0.8),
}

# One entry per floor of a tower, top first: base colour (lamps) and the palette (common,
# rare, rarest).
PALETTES = [
    ("#ff4f9a", ["#ff5fa2", "#ff9fc6", "#ffe14d"]),
    ("#e64fd8", ["#ea5fdc", "#f6a8ee", "#ffe14d"]),
    ("#b25cff", ["#b86bff", "#d9b0ff", "#ff8fd8"]),
    ("#4f6bff", ["#5a78ff", "#a5b6ff", "#7ff0ff"]),
    ("#2fa8ff", ["#35b8ff", "#8fdcff", "#b6ff5c"]),
    ("#1fd1b0", ["#2ad6b6", "#8ff0dc", "#fff27a"]),
    ("#6fd23a", ["#7ad944", "#c2f29a", "#ffd84d"]),
    ("#ffb21f", ["#ffc02e", "#ffe08a", "#ff7a5c"]),
    ("#ff6a3d", ["#ff7347", "#ffb08f", "#ffe14d"]),
    ("#f0464f", ["#f4535b", "#ff9ea3", "#ffd84d"]),
]

# Ten floors a tower (the navmesh stacks twelve over one spot at most).
FLOOR_STEP = 4.5  # metres between floor tops: more than two agent heights, a multiple of 0.125
RINGS = 8  # rings of tiles round a floor's centre tile: 217 tiles, 26 m across
# Four towers at the corners of a 36 m square round the origin: the gaps between them are too
# wide to jump, so each tower's floors are worn away only by the eight contestants who start
# on it.
TOWER_SPACING = 36.0
TOWER_RADIUS = TOWER_SPACING / math.sqrt(2)
TOWER_NAMES = ["North", "West", "South", "East"]
TOWERS = [(round(TOWER_RADIUS * math.cos(math.radians(90 + 90 * k)), 3),
           round(TOWER_RADIUS * math.sin(math.radians(90 + 90 * k)), 3)) for k in range(4)]
TILE_COLUMN = 1.5  # metres between tile columns (corners on the X axis)
TILE_ROW = math.sqrt(3.0)
# Tiles overlap their neighbours by a hair: a bot walks only while a ray straight down from
# its centre finds a floor, and the hairline gaps of the template's 1.96 m would let it through.
TILE_SCALE = [2.02, 0.5, 2.02]
GOO_TOP = -6.0
CONTESTANTS = 32


def board(rings):
    """Tile centres (x, z) of a hexagonal board, in rows from the back (-z) to the front."""
    centres = []
    for q in range(-rings, rings + 1):
        for r in range(max(-rings, -q - rings), min(rings, -q + rings) + 1):
            centres.append((q * TILE_COLUMN, (r + q * 0.5) * TILE_ROW))
    return sorted(centres, key=lambda c: (c[1], c[0]))


def board_reach(rings):
    """Distance from a board's centre to its outermost corners (metres)."""
    return rings * TILE_COLUMN * 2 / math.sqrt(3) + 1.0


def lamps():
    """Six lamp posts just outside the corners of a board, in the floor's colour."""
    reach = board_reach(RINGS) + 0.6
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


def floor(name, centre, top, base, palette):
    tiles = [{"prefab": "HexFloorTile", "name": f"Tile {i}", "position": [x, -0.25, z],
              "scale": TILE_SCALE}
             for i, (x, z) in enumerate(board(RINGS))]
    return {"name": name, "position": [centre[0], top, centre[1]], "components": [{
        "type": "hexLayerScript", "StartColor": base, "starColors": palette,
        "hexMaterial": {"material": "HexFloor"}}],
        "children": tiles + lamps()}


def tower(name, centre):
    top = FLOOR_STEP * (len(PALETTES) - 1)
    return {"name": name, "position": [0, 0, 0], "children": [
        floor(f"Floor{k + 1}", centre, top - FLOOR_STEP * k, base, palette)
        for k, (base, palette) in enumerate(PALETTES)]}


def start_places():
    """Start tiles of one top floor, nearest the centre first: tiles of a lattice seven tiles to
    a cell, so that no two are neighbours and every start tile has six free tiles round it."""
    cells = []
    for q in range(-RINGS + 1, RINGS):
        for r in range(max(-RINGS + 1, -q - RINGS + 1), min(RINGS - 1, -q + RINGS - 1) + 1):
            if (2 * q + r) % 7 == 0:
                cells.append((q * TILE_COLUMN, (r + q * 0.5) * TILE_ROW))
    return sorted(cells, key=lambda c: (round(math.hypot(*c), 2), math.atan2(c[1], c[0])))


def start_grid():
    """One start place per contestant, dealt round the towers in turn (the spawner takes them
    in order, after shuffling the field): eight contestants a tower."""
    top = FLOOR_STEP * (len(PALETTES) - 1)
    places = []
    for x, z in start_places():
        for cx, cz in TOWERS:
            places.append([round(cx + x, 4), top, round(cz + z, 4)])
    return places[:CONTESTANTS]


def goo():
    # The rim round the pool lies beyond where bots fall.
    return level_scene.goo(GOO_TOP, 2 * (TOWER_RADIUS + board_reach(RINGS) + 3), 40, 4, 31,
                           rim=True)


def main():
    write_materials(MATERIALS)
    grid = start_grid()
    camera = follow_camera([grid[0][0], grid[0][1] + 11.0, grid[0][2] - 11.0])
    write("scenes/Level_2.json", survival_scene(
        "Level 2, a survival level: four towers of ten floors of hexagon tiles "
        "that give way half a second after anything touches them, over a pool of "
        "goo. The field starts split between the towers' top floors; whoever falls "
        "through all ten floors of a tower is eliminated, and the player survives "
        "the level when the bots have filled the elimination quota. The floors of "
        "one height share a colour, pink at the top down to red at the bottom.",
        {"skyColor": "#5fb4ff", "horizonColor": "#ffd9f0"}, 60, camera,
        [{"name": "Floors", "components": [{"type": "NavMeshSurface"}],
          "children": [tower(n, c) for n, c in zip(TOWER_NAMES, TOWERS)]}, goo()],
        grid, "EnemyHexFloor", move_type=1))


if __name__ == "__main__":
    main()
