#!/usr/bin/env python3
"""Writes the first race course of the game (assets/scenes/Level_0.json), the bot template
(assets/prefabs/Enemy.json), the finish's celebration effect (assets/prefabs/QualifiedFx.json)
and the course's materials.

The course runs along +z, seen from behind by the follow camera, in named sections under
/Course (each a child object holding its floors, walls, way items and decoration):

  S01_Start       the start plaza with the 32-place grid (/Course/S01_Start/Grid)
  S02_HillRamp    a wide ramp up to the upper deck
  S03_Hurdles     a straight with low bars across it: bots step over, players jump
  S04_GapGarden   floors broken by gaps, crossed by planks (or jumped)
  S05_RightTurn   a dog-leg to the right
  S06_Slalom      baffles from alternating sides
  S07_SkyBridges  three narrow bridges over a chasm
  S08_DownRamp    back down to the lower deck
  S09_LeftTurn    a dog-leg back to the left
  S10_Steps       three steps up to the finish deck
  S11_Finish      the finish line and the finish pen

Falls land on the respawn catchers under /Catchers, which put a contestant back before the
hazard. Every section's way items (WayItem objects named Way_*, each with WayPoint children
whose trigger boxes cover the spots bots aim at) are listed in course order by the WayPath on
/Course. Obstacles can be added to a section as further children.

After writing, it runs scripts/content/level0_obstacles.py (the hammers, spinners and gloves,
and the follow camera) and `hatrush author --scene Level_0` (build/release/hatrush or
build/debug/hatrush), which fills the grid's positions, the way path's item list and the
spawner's grid into the scene file. Run from the repository root:
python3 scripts/content/make_level0.py
"""
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_scene import author, course_root, race_scene, write_materials  # noqa: E402
from make_hats import write  # noqa: E402
from make_practice import canvas  # noqa: E402

MATERIALS = {
    "CoursePlaza": ([0.30, 0.80, 0.78, 1], 0.25),
    "CourseTrack": ([0.99, 0.66, 0.80, 1], 0.3),
    "CourseDeck": ([1.00, 0.80, 0.42, 1], 0.3),
    "CourseWall": ([0.55, 0.42, 0.96, 1], 0.2),
    "CourseEdge": ([1.00, 1.00, 1.00, 1], 0.4),
    "CourseHurdle": ([1.00, 0.90, 0.15, 1], 0.4),
    "CoursePlank": ([1.00, 0.52, 0.18, 1], 0.3),
    "CourseBridge": ([0.25, 0.75, 1.00, 1], 0.4),
    "CourseSteps": ([0.62, 0.90, 0.30, 1], 0.3),
    "CourseCloud": ([0.93, 0.96, 1.00, 1], 0.0),
    "CourseBanner": ([1.00, 0.36, 0.62, 1], 0.3),
}

WALL_HEIGHT = 1.2
WALL_THICK = 0.5
DECK = 3.0  # height of the upper deck
CATCHER_Y = -8.0


def r2(v):
    return round(v, 3)


def vec(*xs):
    return [r2(x) for x in xs]


# ---- Pieces ------------------------------------------------------------------------------------


def block(name, center, size, material, rot=None, collider=True, tag=None, casts=True):
    """A box of the given full size around center (a cube primitive scaled to it); casts=False
    keeps it out of the shadow map (a floor with nothing below it to shade)."""
    o = {"name": name, "position": vec(*center), "scale": vec(*size)}
    if rot:
        o["rotation"] = vec(*rot)
    if tag:
        o["tag"] = tag
    renderer = {"type": "MeshRenderer", "sharedMaterial": {"material": material}}
    if not casts:
        renderer["castShadows"] = False
    o["components"] = [
        {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
        renderer,
    ]
    if collider:
        o["components"].append({"type": "BoxCollider", "friction": 1.0})
    return o


def floor(name, x0, x1, z0, z1, top, material, thick=1.0, casts=False):
    """A slab whose top is at height top. Floors cast no shadow unless asked (casts): what
    stands on them lies above them, so only a floor above another one shades anything."""
    return block(name, ((x0 + x1) / 2, top - thick / 2, (z0 + z1) / 2),
                 (x1 - x0, thick, z1 - z0), material, casts=casts)


def wall_z(name, x, z0, z1, base):
    """A wall along z (a side wall) standing on height base."""
    return block(name, (x, base + WALL_HEIGHT / 2, (z0 + z1) / 2),
                 (WALL_THICK, WALL_HEIGHT, z1 - z0), "CourseWall")


def wall_x(name, x0, x1, z, base):
    """A wall along x (across the course) standing on height base."""
    return block(name, ((x0 + x1) / 2, base + WALL_HEIGHT / 2, z),
                 (x1 - x0, WALL_HEIGHT, WALL_THICK), "CourseWall")


def edge_x(name, x0, x1, z, top):
    """A white trim across the course marking an edge (no collider)."""
    return block(name, ((x0 + x1) / 2, top + 0.01, z), (x1 - x0, 0.02, 0.3), "CourseEdge",
                 collider=False)


def chasm_edges(x0, x1, y, z0, z1):
    """The white trims along both lips of a gap across the course from z0 to z1."""
    return [edge_x("EdgeNear", x0, x1, z0 - 0.15, y), edge_x("EdgeFar", x0, x1, z1 + 0.15, y)]


def bridges(xs, y, z0, z1, width, way_radius, way_size):
    """Planks width wide over a gap from z0 to z1 at deck height y, one centred on each x and
    named from the left (L, M, R), with the way item that spreads the bots over them."""
    names = "LR" if len(xs) == 2 else "LMR"
    parts = [block(f"Bridge{names[i]}", (x, y - 0.25, (z0 + z1) / 2), (width, 0.5, z1 - z0 + 1.0),
                   "CourseBridge") for i, x in enumerate(xs)]
    parts.append(way_item("Way_Bridges", [(x, y, (z0 + z1) / 2, way_radius, way_size) for x in xs]))
    return parts


def slope(name, x0, x1, z0, z1, y0, y1, material, thick=0.5, lift=0.0, height=None):
    """A slab whose top runs from height y0 at z0 to y1 at z1 (a ramp, or with lift and height
    a pitched wall standing on it)."""
    dz, dy = z1 - z0, y1 - y0
    length = math.hypot(dz, dy)
    pitch = math.atan2(dy, dz)
    h = thick if height is None else height
    # The box's up axis after a pitch of -pitch about x: (0, cos, -sin).
    up = (0.0, math.cos(pitch), -math.sin(pitch))
    mid = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
    off = lift - thick / 2 if height is None else lift + h / 2
    center = (mid[0], mid[1] + up[1] * off, mid[2] + up[2] * off)
    return block(name, center, (x1 - x0, h, length), material,
                 rot=(-math.degrees(pitch), 0, 0))


def way_item(name, points):
    """A way item: points are (x, y, z, radius); each way point gets a trigger box that covers
    the disc bots aim into, plus a margin, 3 m high."""
    children = []
    for i, (x, y, z, radius, *trigger) in enumerate(points):
        size = trigger[0] if trigger else (2 * radius + 2, 3, 2 * radius + 2)
        children.append({"name": f"P{i}", "position": vec(x, y, z), "components": [
            {"type": "WayPoint", "radius": radius},
            {"type": "BoxCollider", "isTrigger": True, "size": vec(*size),
             "center": [0, r2(size[1] / 2 - 0.2), 0]},
        ]})
    return {"name": name, "components": [{"type": "WayItem"}], "children": children}


def spots(name, xs, y, z, radius, depth=None):
    """A way item of way points in a row across the course; depth (along z) of their triggers
    if not the default."""
    if depth is None:
        return way_item(name, [(x, y, z, radius) for x in xs])
    return way_item(name, [(x, y, z, radius, (2 * radius + 2, 3, depth)) for x in xs])


def section(name, children):
    return {"name": name, "children": children}


# ---- Sections ----------------------------------------------------------------------------------


# Each section starts where the one before it ends (z0) and returns itself and its end.


def s01_start():
    z1 = 10
    return section("S01_Start", [
        floor("Floor", -12, 12, -14, z1 + 0.2, 0, "CoursePlaza"),
        wall_z("WallL", -12.25, -14, z1, 0),
        wall_z("WallR", 12.25, -14, z1, 0),
        wall_x("WallBack", -12.5, 12.5, -14.25, 0),
        wall_x("ShoulderL", -12.5, -10, z1, 0),
        wall_x("ShoulderR", 10, 12.5, z1, 0),
        block("StartLine", (0, 0.011, 8.2), (20, 0.02, 0.4), "CourseEdge", collider=False),
        block("GatePostL", (-10.6, 2.2, 9.2), (0.7, 4.4, 0.7), "CourseBanner"),
        block("GatePostR", (10.6, 2.2, 9.2), (0.7, 4.4, 0.7), "CourseBanner"),
        block("GateBanner", (0, 4.6, 9.2), (22, 0.8, 0.5), "CourseHurdle", collider=False),
        # GenPath fills the positions: 4 rows of 8, 2.5 m apart, the first row at z = 6.
        {"name": "Grid", "position": [-1.25, 0, -4], "components": [
            {"type": "SpawnZone", "radius": 10, "offsetX": [2.5, 0, 0], "offsetZ": [0, 0, -2.5]},
        ]},
        spots("Way_Gate", [-6, 0, 6], 0, 12, 3),
    ]), z1


def s02_hill_ramp(z0):
    z1 = z0 + 24
    return section("S02_HillRamp", [
        slope("Ramp", -10, 10, z0, z1, 0, DECK, "CourseTrack"),
        slope("WallL", -10.25 - WALL_THICK / 2, -10.25 + WALL_THICK / 2, z0, z1, 0, DECK,
              "CourseWall", height=WALL_HEIGHT),
        slope("WallR", 10.25 - WALL_THICK / 2, 10.25 + WALL_THICK / 2, z0, z1, 0, DECK,
              "CourseWall", height=WALL_HEIGHT),
        spots("Way_Ramp", [-6, 0, 6], DECK * 14 / (z1 - z0), z0 + 14, 3),
    ]), z1


HURDLE_COUNT = 5
HURDLE_STEP = 12


def s03_hurdles(z0):
    hurdles = [z0 + 12 + HURDLE_STEP * i for i in range(HURDLE_COUNT)]
    z1 = hurdles[-1] + 10
    parts = [
        floor("Deck", -10, 10, z0 - 0.2, z1, DECK, "CourseDeck"),
        wall_z("WallL", -10.25, z0, z1, DECK),
        wall_z("WallR", 10.25, z0, z1, DECK),
    ]
    for i, z in enumerate(hurdles):
        parts.append(block(f"Hurdle{i + 1}", (0, DECK + 0.15, z), (20, 0.3, 0.4), "CourseHurdle"))
    for i, z in enumerate([z0 + 6] + [h + 6 for h in hurdles]):
        parts.append(spots(f"Way_Run{i + 1}", [-6, 0, 6], DECK, z, 3))
    return section("S03_Hurdles", parts), z1


# The gap garden: floors of FLOOR_LENGTH m with GAP m gaps between them, crossed by planks at
# these x positions (one list per gap).
FLOOR_LENGTH = 9.5
GAP = 2.5
PLANKS = [[-6.5, 0, 6.5], [-3.25, 3.25], [-6.5, 0, 6.5]]
PLANK_WIDTH = 2.6


def garden_floors(z0):
    return [(z0 + i * (FLOOR_LENGTH + GAP), z0 + i * (FLOOR_LENGTH + GAP) + FLOOR_LENGTH)
            for i in range(len(PLANKS) + 1)]


def s04_gap_garden(z0):
    floors = garden_floors(z0)
    parts = []
    for i, (a, b) in enumerate(floors):
        parts.append(floor(f"Floor{i + 1}", -10, 10, a, b, DECK, "CourseTrack"))
        parts.append(wall_z(f"WallL{i + 1}", -10.25, a, b, DECK))
        parts.append(wall_z(f"WallR{i + 1}", 10.25, a, b, DECK))
    for g, xs in enumerate(PLANKS):
        a, b = floors[g][1], floors[g + 1][0]
        parts.append(edge_x(f"EdgeNear{g + 1}", -10, 10, a - 0.15, DECK))
        parts.append(edge_x(f"EdgeFar{g + 1}", -10, 10, b + 0.15, DECK))
        for p, x in enumerate(xs):
            parts.append(block(f"Plank{g + 1}{'ABC'[p]}", (x, DECK - 0.15, (a + b) / 2),
                               (PLANK_WIDTH, 0.3, b - a + 1.0), "CoursePlank"))
    for i, (a, b) in enumerate(floors):
        parts.append(spots(f"Way_Floor{i + 1}", [-6, 0, 6], DECK, (a + b) / 2, 2, depth=5))
    return section("S04_GapGarden", parts), floors[-1][1]


def s05_right_turn(z0):
    z1 = z0 + 22
    return section("S05_RightTurn", [
        floor("Floor", -10, 30, z0 - 0.2, z1 + 0.2, DECK, "CourseDeck"),
        wall_z("WallL", -10.25, z0, z1, DECK),
        wall_z("WallR", 30.25, z0, z1, DECK),
        wall_x("WallTop", -10.5, 10, z1 + 0.25, DECK),
        wall_x("WallBottom", 10, 30.5, z0 - 0.25, DECK),
        spots("Way_Turn", [4, 10, 16], DECK, z0 + 11, 3),
    ]), z1


def s06_slalom(z0):
    z1 = z0 + 42
    parts = [
        floor("Floor", 10, 30, z0, z1, DECK, "CourseTrack"),
        wall_z("WallL", 9.75, z0, z1, DECK),
        wall_z("WallR", 30.25, z0, z1, DECK),
        wall_x("BaffleLeft1", 10, 22, z0 + 9, DECK),
        wall_x("BaffleRight", 18, 30, z0 + 20, DECK),
        wall_x("BaffleLeft2", 10, 22, z0 + 31, DECK),
    ]
    parts += [spots("Way_Slalom1", [24, 27], DECK, z0 + 4.5, 1.5),
              spots("Way_Slalom2", [13, 16], DECK, z0 + 14.5, 1.5),
              spots("Way_Slalom3", [24, 27], DECK, z0 + 25.5, 1.5),
              spots("Way_Slalom4", [15, 20, 25], DECK, z0 + 37, 2)]
    return section("S06_Slalom", parts), z1


BRIDGES = [13.5, 20, 26.5]
BRIDGE_LENGTH = 22


def s07_sky_bridges(z0):
    z1 = z0 + BRIDGE_LENGTH
    return section("S07_SkyBridges", [
        *chasm_edges(10, 30, DECK, z0, z1),
        *bridges(BRIDGES, DECK, z0, z1, 3, 0.6, (2.4, 3, 8))]), z1


def s08_down_ramp(z0):
    z1 = z0 + 22
    return section("S08_DownRamp", [
        floor("Landing", 10, 30, z0 - 0.5, z0 + 0.01, DECK, "CourseDeck"),
        slope("Ramp", 10, 30, z0, z1, DECK, 0, "CourseTrack"),
        slope("WallL", 9.75 - WALL_THICK / 2, 9.75 + WALL_THICK / 2, z0, z1, DECK, 0,
              "CourseWall", height=WALL_HEIGHT),
        slope("WallR", 30.25 - WALL_THICK / 2, 30.25 + WALL_THICK / 2, z0, z1, DECK, 0,
              "CourseWall", height=WALL_HEIGHT),
        spots("Way_Down", [14, 20, 26], DECK / 2, (z0 + z1) / 2, 3),
    ]), z1


def s09_left_turn(z0):
    z1 = z0 + 22
    return section("S09_LeftTurn", [
        floor("Floor", -10, 30, z0 - 0.5, z1 + 0.2, 0, "CourseDeck"),
        wall_z("WallL", -10.25, z0, z1, 0),
        wall_z("WallR", 30.25, z0, z1, 0),
        wall_x("WallBottom", -10.5, 10, z0 - 0.25, 0),
        wall_x("WallTop", 2, 30.5, z1 + 0.25, 0),
        wall_x("ShoulderL", -10.5, -2, z1 + 0.25, 0),
        spots("Way_Turn", [4, 10, 16], 0, z0 + 11, 3),
    ]), z1


# The zigzag: a 4 m path over the void, as (x0, x1, z0, z1) pieces relative to its start, and
# the way points at its bends (x, z relative to the start).
ZIGZAG = [(-2, 2, -0.2, 14), (-2, 12, 10, 14), (8, 12, 10, 28), (-8, 12, 24, 28), (-8, -4, 24, 42.2)]
ZIGZAG_WAY = [(0, 5), (10, 12), (10, 19.5), (-6, 26), (-6, 35)]


def s10_zigzag(z0):
    z1 = z0 + 42
    parts = []
    for i, (a, b, c, d) in enumerate(ZIGZAG):
        parts.append(floor(f"Path{i + 1}", a, b, z0 + c, z0 + d, 0, "CoursePlank"))
    for i, (x, z) in enumerate(ZIGZAG_WAY):
        parts.append(spots(f"Way_Bend{i + 1}", [x], 0, z0 + z, 1.0))
    return section("S10_Zigzag", parts), z1


STEP_HEIGHTS = [0.3, 0.6, 0.9]
FINISH_LENGTH = 22


def s11_steps(z0):
    steps = [(z0 + 5 + 5 * i, top) for i, top in enumerate(STEP_HEIGHTS)]
    end = steps[-1][0] + 2 + FINISH_LENGTH
    parts = [floor("Floor", -10, 10, z0, steps[0][0] + 0.1, 0, "CourseTrack")]
    for i, (z, top) in enumerate(steps):
        parts.append(floor(f"Step{i + 1}", -10, 10, z, end, top, "CourseSteps", thick=0.3,
                           casts=True))
    parts += [wall_z("WallL", -10.25, z0, end, 0), wall_z("WallR", 10.25, z0, end, 0),
              wall_x("ShoulderL", -10.5, -8, z0 - 0.25, 0), wall_x("ShoulderR", -4, 10.5, z0 - 0.25, 0)]
    parts.append(spots("Way_Steps", [-6, 0, 6], STEP_HEIGHTS[1], steps[1][0] + 2.5, 2))
    return section("S11_Steps", parts), steps[-1][0] + 2


def s12_finish(z0):
    top = STEP_HEIGHTS[-1]
    finish, end = z0 + 12, z0 + FINISH_LENGTH
    return section("S12_Finish", [
        wall_x("WallEnd", -10.5, 10.5, end + 0.25, top),
        *finish_arch(0, top, finish),
        spots("Way_Finish", [-6, 0, 6], top, end - 4, 2.5),
    ]), end


def course():
    """The sections in course order, each starting where the one before it ends, and the z of
    the places the catchers need."""
    sections, marks = [], {}
    part, z = s01_start()
    sections.append(part)
    for name, build in [("hill", s02_hill_ramp), ("hurdles", s03_hurdles),
                        ("garden", s04_gap_garden), ("right", s05_right_turn),
                        ("slalom", s06_slalom), ("sky", s07_sky_bridges), ("down", s08_down_ramp),
                        ("left", s09_left_turn), ("zigzag", s10_zigzag), ("steps", s11_steps),
                        ("finish", s12_finish)]:
        marks[name] = z
        part, z = build(z)
        sections.append(part)
    marks["end"] = z
    return sections, marks


# ---- Catchers ----------------------------------------------------------------------------------


def catcher(name, x0, x1, z0, z1, respawn_points, y0=CATCHER_Y, cloud=True):
    """A cloud floor far below a fall: touching it puts a contestant back at one of the points
    (x, y, z, radius), which are world positions."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    children = [block("Cloud", (0, 0, 0), (x1 - x0, 1, z1 - z0), "CourseCloud",
                      collider=False)] if cloud else []
    children += [{"name": f"Respawn{i}", "position": vec(x - cx, y - y0, z - cz),
                  "components": [{"type": "WayPoint", "radius": r}]}
                 for i, (x, y, z, r) in enumerate(respawn_points)]
    return {"name": name, "position": vec(cx, y0, cz), "components": [
        {"type": "BoxCollider", "size": vec(x1 - x0, 1, z1 - z0)},
        {"type": "RespawnZone"}], "children": children}


def finish_arch(mid, y, z, width=20):
    """The finish on a floor at height y: the line across the lane (width wide, centred on mid)
    at z, the arch over it, and the gate just past it that counts contestants over the line."""
    half = width / 2
    return [
        block("FinishLine", (mid, y + 0.011, z), (width, 0.02, 1.0), "CourseEdge", collider=False),
        block("ArchPostL", (mid - half - 0.6, y + 2.5, z), (0.8, 5, 0.8), "CourseBanner"),
        block("ArchPostR", (mid + half + 0.6, y + 2.5, z), (0.8, 5, 0.8), "CourseBanner"),
        block("ArchBanner", (mid, y + 5.2, z), (width + 2, 1.0, 0.6), "CourseHurdle",
              collider=False),
        {"name": "FinishGate", "position": [mid, y, z + 1.5], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [width, 3, 3], "center": [0, 1.5, 0]},
            {"type": "Finish", "qualifiedFx": {"prefab": "QualifiedFx"}},
        ]},
    ]


def far_catcher(x0, x1, end, start=0):
    """Below everything, a little lower than the other catchers: whatever leaves the course
    (from the plaza at start to its end) elsewhere starts again at the plaza's gate."""
    return catcher("FarCatcher", x0, x1, start - 40, end + 30,
                   [(x, 0.2, start + 4, 2) for x in (-5, 0, 5)], y0=CATCHER_Y - 4, cloud=False)


def catchers(marks):
    garden = garden_floors(marks["garden"])
    garden_box = (-18, 18, garden[0][1] - 2, garden[-1][0] + 2)
    sky_box = (4, 36, marks["sky"] - 2, marks["down"] + 2)
    zigzag_box = (-14, 18, marks["zigzag"] - 1, marks["steps"] + 1)
    return {"name": "Catchers", "children": [
        # Back at the garden's first floor, between the hurdles' last way point and the
        # floor's own.
        catcher("GardenCatcher", *garden_box,
                [(x, DECK + 0.2, garden[0][0] + 1.2, 1.0) for x in (-6, 0, 6)]),
        # Back behind the slalom's last baffle, before its last way point.
        catcher("SkyCatcher", *sky_box,
                [(x, DECK + 0.2, marks["sky"] - 9.2, 0.8) for x in (15, 20, 25)]),
        catcher("ZigzagCatcher", *zigzag_box,
                [(x, 0.2, marks["zigzag"] - 4, 1.5) for x in (-4, 0, 4)]),
        far_catcher(-60, 80, marks["end"]),
    ]}


# ---- Templates ---------------------------------------------------------------------------------


def enemy():
    return {
        "description": "A bot: the Enemy controller with its rigid body (upright) and its "
                       "navigation agent, and the world-space name tag above it. The spawner "
                       "loads the bot's model under it and gives it its identity.",
        "root": {"name": "Enemy", "components": [
            {"type": "Enemy", "playerName": "NameTag", "delayGroundCheck": 0.5},
            {"type": "Rigidbody", "mass": 1, "freezeRotationX": True, "freezeRotationY": True,
             "freezeRotationZ": True, "sleepThreshold": 0},
            {"type": "NavMeshAgent", "speed": 5.0, "acceleration": 24, "angularSpeed": 720,
             "radius": 0.45, "height": 1.5, "stoppingDistance": 0},
        ], "children": [
            # The name over the bot: sized, faded and hidden by its NameTag; a dark contour
            # keeps the bright name colours readable on every floor.
            {"name": "NameTag", "scale": [0.01, 0.01, 0.01], "components": [
                {"type": "RectTransform", "sizeDelta": [320, 70]},
                {"type": "Canvas", "renderMode": 2},
                {"type": "Label", "text": "", "fontSize": 44, "alignment": 4, "wrap": False},
                {"type": "Outline", "effectColor": [0.08, 0.07, 0.16, 0.85],
                 "effectDistance": [4, -4]},
                {"type": "NameTag"},
            ]},
        ]},
    }


def qualified_fx():
    return {
        "description": "The finish's celebration: a burst of confetti where a contestant "
                       "qualified.",
        "root": {"name": "QualifiedFx", "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 1,
             "burstCount": 60, "rateOverTime": 0, "startSpeed": 7, "spreadAngle": 35,
             "gravityModifier": 0.5, "drag": 1.0, "startLifetime": 2.5, "startSize": 0.22,
             "endSize": 0.22, "style": 1,
             "colors": [[1.0, 0.45, 0.7, 1], [0.3, 0.6, 1.0, 1], [1.0, 0.85, 0.2, 1],
                        [0.4, 0.9, 0.45, 1]]},
        ]},
    }


def scene():
    sections, marks = course()
    return race_scene(
        "Level 0, the first race: from the start plaza's grid up a hill, over "
        "four hurdles, across the gap garden's planks, round a dog-leg and a "
        "slalom, over the sky bridges, down and round again, up three steps to "
        "the finish arch. Falls land on cloud catchers that put contestants back "
        "before the hazard. The first 25 over the line qualify.",
        sun=[50, -30, 0],
        # The follow camera takes this place (level0_obstacles.py).
        camera={"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -13],
                "rotation": [32, 0, 0], "components": [{"type": "Camera", "fieldOfView": 60}]},
        course=[course_root(sections), catchers(marks)], pools="RacePools", ui=canvas())


def main():
    write_materials(MATERIALS)
    write("prefabs/Enemy.json", enemy())
    write("prefabs/QualifiedFx.json", qualified_fx())
    write("scenes/Level_0.json", scene())
    # The obstacles are laid on the course by their own script, which keeps everything else.
    obstacles = os.path.join(os.path.dirname(__file__), "level0_obstacles.py")
    if os.path.exists(obstacles):
        subprocess.run([sys.executable, obstacles], check=True)
    author("Level_0")


if __name__ == "__main__":
    main()
