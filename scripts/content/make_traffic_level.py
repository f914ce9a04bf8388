#!/usr/bin/env python3
"""Writes the traffic crossing race (assets/scenes/Level_5.json), its road pieces
(assets/prefabs/RoadPiece_*.json), its cars (assets/prefabs/Car_*.json), its spawn pool
(assets/prefabs/TrafficPools.json) and their materials.

The course runs along +z, 20 m wide, across nine roads of rising speed with a safe island
before each; SpawnRoads lays a random road piece at each road's point when the level loads, the
cars of the first road driving at 8 m/s, of each next one 2 m/s faster (up to 24 m/s). Named
sections under /Course:

  S01_Start     the start plaza with the 32-place grid (as on Level_0)
  S02_Roads     roads 1 to 3 (8, 10, 12 m/s) and their islands
  S03_Park      a dog-leg to the right through a little park
  S04_Roads     roads 4 to 6 (14, 16, 18 m/s)
  S05_Park      a dog-leg back to the left
  S06_Roads     roads 7 to 9 (20, 22, 24 m/s)
  S07_Finish    the finish line and the finish pen

Each island ends in a kerb (a CrossingKerb volume) where bots look both ways and wait for a gap,
unless they feel bold. The floor under every road is walkable all along the road, so a bot the
cars throw aside walks back; falls off the town's edge land on the catchers under /Catchers,
which put a contestant back on the island before the road.

After writing, run `hatrush author --scene Level_5` (build/release/hatrush or
build/debug/hatrush): it fills the grid's positions, the way path's item list and the spawner's
grid into the scene file. Run from the repository root: python3 scripts/content/make_traffic_level.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_scene import author, course_root, race_scene, write_materials  # noqa: E402
from make_hats import write  # noqa: E402
from make_level0 import (block, catcher, far_catcher, finish_arch, floor, s01_start,  # noqa: E402
                         section, spots, vec, wall_x, wall_z)
from make_obstacles import follow_camera  # noqa: E402
from make_pools import CONFETTI, pools  # noqa: E402

SCENE = "Level_5"

MATERIALS = {
    "TrafficAsphalt": ([0.27, 0.29, 0.38, 1], 0.15),
    "TrafficLine": ([1.00, 1.00, 1.00, 1], 0.3),
    "TrafficYellowLine": ([1.00, 0.85, 0.10, 1], 0.3),
    "TrafficZebra": ([1.00, 1.00, 1.00, 1], 0.35),
    "TrafficIsland": ([0.55, 0.88, 1.00, 1], 0.25),
    "TrafficKerb": ([1.00, 0.38, 0.45, 1], 0.3),
    "TrafficGrass": ([0.45, 0.85, 0.35, 1], 0.05),
    "TrafficTree": ([0.20, 0.72, 0.38, 1], 0.1),
    "TrafficTrunk": ([0.62, 0.40, 0.24, 1], 0.1),
    "TrafficTyre": ([0.13, 0.13, 0.17, 1], 0.2),
    "TrafficHeadlight": ([1.00, 0.97, 0.70, 1], 0.9),
    "TrafficTaillight": ([1.00, 0.20, 0.25, 1], 0.8),
    "TrafficGlass": ([0.55, 0.85, 1.00, 1], 0.9),
    "CarTaxi": ([1.00, 0.80, 0.10, 1], 0.6),
    "CarVan": ([0.20, 0.82, 0.78, 1], 0.6),
    "CarSport": ([1.00, 0.30, 0.35, 1], 0.7),
    "CarPickup": ([0.62, 0.42, 1.00, 1], 0.6),
    "CarWhite": ([1.00, 1.00, 1.00, 1], 0.5),
    "CarChecker": ([0.15, 0.15, 0.2, 1], 0.3),
}

WIDTH = 20            # the course between the islands' side walls
ROAD_DEPTH = 11.803   # a road piece's depth (its scale along z): two lanes of 5.9 m
ROAD_WIDTH = 82.1046  # and its length along x
ISLAND = 12.0         # an island between two roads
KERB = 3.0            # the kerb volume at an island's end
SHIFT = 20            # the dog-legs move the course this far to the right and back
GROUND_Y = -0.05      # the town's grass, just below the course's floors


def r3(v):
    return round(v, 4)


# ---- Road pieces ------------------------------------------------------------------------------

# A road piece is built at unit size (1 along x and z, its parts' heights divided by its y
# scale): SpawnRoads scales it to 82.1 x 2.95 x 11.8 m.
SX, SY, SZ = ROAD_WIDTH, 2.950749, ROAD_DEPTH


def road_part(name, x, z, width, depth, top, height, material):
    """A box of the road piece given in metres of the laid road (x, z its centre)."""
    return {"name": name, "position": [r3(x / SX), r3((top - height / 2) / SY), r3(z / SZ)],
            "scale": [r3(width / SX), r3(height / SY), r3(depth / SZ)],
            "components": [{"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
                           {"type": "MeshRenderer", "sharedMaterial": {"material": material}}]}


def lane(name, z, moving_left, delay):
    """A lane's car spawner at one end of the road and the lane's end marker at the other."""
    start = ROAD_WIDTH / 2 if moving_left else -ROAD_WIDTH / 2
    return {"name": name, "position": [r3(start / SX), 0, r3(z / SZ)],
            "rotation": [0, -90 if moving_left else 90, 0],
            "components": [{"type": "CrossyCarSpawnerScript",
                            "carToSpawn": [{"prefab": car} for car in CAR_NAMES],
                            "spawnDelay": delay, "destroyObject": "../" + name + "End",
                            "movingLeft": moving_left}]}


def lane_end(name, z, moving_left):
    end = -ROAD_WIDTH / 2 if moving_left else ROAD_WIDTH / 2
    return {"name": name + "End", "position": [r3(end / SX), 0, r3(z / SZ)]}


def dashes(prefix, z, material, length=3.0, gap=3.0, skip=WIDTH / 2 + 0.5):
    """A dashed line along the road at z, left out over the crossing."""
    parts, x, i = [], -ROAD_WIDTH / 2 + gap / 2, 0
    while x + length <= ROAD_WIDTH / 2:
        mid = x + length / 2
        if abs(mid) > skip:
            parts.append(road_part(f"{prefix}{i}", mid, z, length, 0.22, 0.025, 0.02, material))
            i += 1
        x += length + gap
    return parts


def zebra(depth):
    """The crossing's stripes over the course's 20 m, one colour with a sky-blue gap between."""
    return [road_part(f"Zebra{i}", -9 + 2 * i, 0, 1.0, depth, 0.026, 0.02, "TrafficZebra")
            for i in range(10)]


# The lanes' middle lines, this far either side of the road's: near the verges, so that the
# strip between them is wide enough to wait in. Both lanes of a piece send a car at the same
# beat, so the cars come in waves with clear road between them.
LANE = ROAD_DEPTH / 2 - 2.0

ROAD_PIECES = {
    # Two-way avenue: a yellow middle line; cars come from the left in the near lane and from
    # the right in the far one.
    "RoadPiece_Avenue": {
        "lanes": [("LaneNear", -LANE, False, 2.4), ("LaneFar", LANE, True, 2.4)],
        "middle": ("yellow", "TrafficYellowLine"),
    },
    # One-way street: both lanes from the right, a white dashed line between them.
    "RoadPiece_OneWay": {
        "lanes": [("LaneNear", -LANE, True, 2.1), ("LaneFar", LANE, True, 2.1)],
        "middle": ("dashed", "TrafficLine"),
    },
}


def road_piece(name, layout):
    parts = [
        road_part("Asphalt", 0, 0, ROAD_WIDTH, ROAD_DEPTH, 0.015, 0.2, "TrafficAsphalt"),
        road_part("EdgeNear", 0, -ROAD_DEPTH / 2 + 0.3, ROAD_WIDTH, 0.2, 0.025, 0.02, "TrafficLine"),
        road_part("EdgeFar", 0, ROAD_DEPTH / 2 - 0.3, ROAD_WIDTH, 0.2, 0.025, 0.02, "TrafficLine"),
    ]
    kind, material = layout["middle"]
    if kind == "yellow":
        for side in (-1, 1):
            parts += [road_part(f"Middle{'LR'[side > 0]}{i}", x, side * 0.18, length, 0.16, 0.025,
                                0.02, material)
                      for i, (x, length) in enumerate(((-(ROAD_WIDTH / 2 + WIDTH / 2 + 1) / 2,
                                                        ROAD_WIDTH / 2 - WIDTH / 2 - 1),
                                                       ((ROAD_WIDTH / 2 + WIDTH / 2 + 1) / 2,
                                                        ROAD_WIDTH / 2 - WIDTH / 2 - 1)))]
    else:
        parts += dashes("Dash", 0, material)
    parts += zebra(ROAD_DEPTH - 1.4)
    for lane_name, z, left, delay in layout["lanes"]:
        parts.append(lane(lane_name, z, left, delay))
        parts.append(lane_end(lane_name, z, left))
    return {"description": f"A road piece of the traffic crossing, at unit size (the level scales it "
                           f"to {ROAD_WIDTH} x {SY} x {ROAD_DEPTH} m): asphalt, its markings and the "
                           "zebra crossing over the course, and two lanes whose spawners send "
                           "random cars along it.",
            "root": {"name": name, "components": [
                {"type": "VelocityChangers", "velocityScript1": layout["lanes"][0][0],
                 "velocityScript2": layout["lanes"][1][0]}], "children": parts}}


# ---- Cars ---------------------------------------------------------------------------------------


def part(name, primitive, pos, scale, material, rot=None):
    o = {"name": name, "position": vec(*pos), "scale": vec(*scale)}
    if rot:
        o["rotation"] = vec(*rot)
    o["components"] = [{"type": "MeshFilter", "mesh": {"primitive": primitive}},
                       {"type": "MeshRenderer", "sharedMaterial": {"material": material}}]
    return o


def axles(width, wheel, zs):
    """One tyre cylinder through both wheels of each axle."""
    parts = []
    for i, z in enumerate(zs):
        parts.append(part(f"Axle{i}", "Cylinder", (0, wheel / 2, z), (wheel, width / 2 + 0.04, wheel),
                          "TrafficTyre", rot=(0, 0, 90)))
    return parts


def lights(width, y, front, back):
    return [part(f"Headlight{'LR'[s > 0]}", "Cube", (s * (width / 2 - 0.3), y, front), (0.4, 0.2, 0.06),
                 "TrafficHeadlight") for s in (-1, 1)] + \
           [part(f"Taillight{'LR'[s > 0]}", "Cube", (s * (width / 2 - 0.3), y, back), (0.35, 0.18, 0.06),
                 "TrafficTaillight") for s in (-1, 1)]


def car(name, description, size, parts, knock=(7.0, 3.0)):
    """A car template: a kinematic body whose box collider is the car's size (w, h, l) above
    the road, its CarScript, and its model parts."""
    w, h, length = size
    return {"description": description, "root": {"name": name, "components": [
        {"type": "Rigidbody", "mass": 800, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "center": [0, r3(0.15 + h / 2), 0], "size": [w, h, length]},
        {"type": "CarScript", "knockForce": knock[0], "knockLift": knock[1]},
    ], "children": parts}}


def taxi():
    w, length = 1.9, 4.0
    return car("Car_Taxi", "A yellow taxi with a checked sign on its roof.", (w, 1.45, length), [
        part("Body", "Cube", (0, 0.62, 0), (w, 0.6, length), "CarTaxi"),
        part("Cabin", "Cube", (0, 1.12, -0.2), (w - 0.2, 0.45, 2.1), "TrafficGlass"),
        part("Roof", "Cube", (0, 1.38, -0.2), (w - 0.15, 0.1, 2.0), "CarTaxi"),
        part("Sign", "Cube", (0, 1.55, -0.2), (0.7, 0.25, 0.35), "CarWhite"),
        part("SignBand", "Cube", (0, 1.55, -0.2), (0.72, 0.08, 0.37), "CarChecker"),
        part("Stripe", "Cube", (0, 0.62, 0), (w + 0.02, 0.12, length - 0.6), "CarChecker"),
    ] + axles(w, 0.72, (1.25, -1.25)) + lights(w, 0.7, length / 2 + 0.01, -length / 2 - 0.01))


def van():
    w, length = 2.1, 4.8
    return car("Car_Van", "A tall turquoise delivery van with a white roof.", (w, 2.1, length), [
        part("Body", "Cube", (0, 1.2, -0.3), (w, 1.9, length - 0.6), "CarVan"),
        part("Nose", "Cube", (0, 0.75, length / 2 - 0.3), (w, 0.9, 0.6), "CarVan"),
        part("Windscreen", "Cube", (0, 1.55, length / 2 - 0.62), (w - 0.2, 0.7, 0.06), "TrafficGlass",
             rot=(-20, 0, 0)),
        part("Roof", "Cube", (0, 2.2, -0.3), (w + 0.02, 0.08, length - 0.6), "CarWhite"),
        part("Band", "Cube", (0, 1.2, -0.3), (w + 0.02, 0.25, length - 0.8), "CarWhite"),
    ] + axles(w, 0.8, (1.5, -1.5)) + lights(w, 0.8, length / 2 + 0.01, -length / 2 - 0.01),
        knock=(8.0, 3.5))


def sport():
    w, length = 1.95, 4.2
    return car("Car_Sport", "A low red sports car with a white racing stripe and a spoiler.",
               (w, 1.0, length), [
        part("Body", "Cube", (0, 0.5, 0), (w, 0.45, length), "CarSport"),
        part("Cabin", "Cube", (0, 0.88, -0.35), (w - 0.35, 0.35, 1.6), "TrafficGlass"),
        part("Stripe", "Cube", (0, 0.735, 0.4), (0.45, 0.02, length - 1.2), "CarWhite"),
        part("Spoiler", "Cube", (0, 1.05, -length / 2 + 0.25), (w, 0.06, 0.4), "CarSport"),
        part("SpoilerPostL", "Cube", (-0.6, 0.85, -length / 2 + 0.25), (0.08, 0.35, 0.12),
             "CarChecker"),
        part("SpoilerPostR", "Cube", (0.6, 0.85, -length / 2 + 0.25), (0.08, 0.35, 0.12),
             "CarChecker"),
    ] + axles(w, 0.66, (1.3, -1.3)) + lights(w, 0.55, length / 2 + 0.01, -length / 2 - 0.01),
        knock=(8.0, 3.0))


def pickup():
    w, length = 2.0, 4.6
    return car("Car_Pickup", "A purple pickup truck with a cargo bed and a roof light bar.",
               (w, 1.7, length), [
        part("Body", "Cube", (0, 0.7, 0), (w, 0.6, length), "CarPickup"),
        part("Cab", "Cube", (0, 1.3, 0.55), (w - 0.1, 0.65, 1.7), "CarPickup"),
        part("Windscreen", "Cube", (0, 1.32, 1.41), (w - 0.3, 0.5, 0.04), "TrafficGlass"),
        part("SideWindows", "Cube", (0, 1.36, 0.55), (w - 0.06, 0.4, 1.4), "TrafficGlass"),
        part("BedFloor", "Cube", (0, 1.02, -1.25), (w - 0.2, 0.05, 1.9), "CarChecker"),
        part("BedBack", "Cube", (0, 1.2, -2.25), (w, 0.4, 0.1), "CarPickup"),
        part("LightBar", "Cube", (0, 1.68, 0.55), (1.2, 0.1, 0.25), "TrafficHeadlight"),
    ] + axles(w, 0.85, (1.4, -1.45)) + lights(w, 0.8, length / 2 + 0.01, -length / 2 - 0.01))


CARS = [taxi, van, sport, pickup]
CAR_NAMES = ["Car_Taxi", "Car_Van", "Car_Sport", "Car_Pickup"]


# ---- The course ---------------------------------------------------------------------------------

# The car speeds SpawnRoads gives the roads in crossing order: 8, 10, 12, ...
ROADS_PER_STRETCH = [3, 3, 3]


def island(name, z0, z1, ox, road_index):
    """An island from z0 to z1 whose far end is the kerb before a road: walls at its sides, a
    red kerb trim at its end, a way item at the kerb and the kerb volume bots wait in."""
    return section(name, [
        floor("Floor", ox - WIDTH / 2, ox + WIDTH / 2, z0 - 0.2, z1, 0, "TrafficIsland"),
        # The verges beside it, walkable too: whoever a car throws over the island's walls
        # walks back round them by the road.
        floor("Verge", ox - ROAD_WIDTH / 2, ox + ROAD_WIDTH / 2, z0, z1, GROUND_Y, "TrafficGrass",
              thick=0.5),
        wall_z("WallL", ox - WIDTH / 2 - 0.25, z0, z1, 0),
        wall_z("WallR", ox + WIDTH / 2 + 0.25, z0, z1, 0),
        block("Kerb", (ox, 0.02, z1 - 0.25), (WIDTH, 0.04, 0.5), "TrafficKerb", collider=False),
        spots(f"Way_Kerb{road_index + 1}", [ox - 6, ox, ox + 6], 0, z1 - 1.2, 2.6, depth=2.0),
        {"name": "KerbVolume", "position": [ox, 0, z1 - KERB / 2 - 0.1], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [WIDTH, 3, KERB],
             "center": [0, 1.5, 0]},
            {"type": "CrossingKerb"}]},
    ])


def road_bed(name, z, ox):
    """The walkable floor under a road piece, all along it (the asphalt itself is drawn by the
    road piece), and the point SpawnRoads lays the piece at."""
    return section(name, [
        floor("Bed", ox - ROAD_WIDTH / 2, ox + ROAD_WIDTH / 2, z - ROAD_DEPTH / 2, z + ROAD_DEPTH / 2,
              0, "TrafficAsphalt"),
        {"name": "Point", "position": [ox, 0, r3(z)]},
    ])


def stretch(name, z0, ox, first_road, count):
    """count roads with an island before each; returns the section, its end and the roads'
    points (paths) and island boxes for the catchers."""
    parts, points, islands = [], [], []
    z = z0
    for i in range(count):
        road = first_road + i
        parts.append(island(f"Island{road + 1}", z, z + ISLAND, ox, road))
        islands.append((z, z + ISLAND, ox))
        z += ISLAND
        centre = z + ROAD_DEPTH / 2
        parts.append(road_bed(f"Road{road + 1}", centre, ox))
        points.append(f"/Course/{name}/Road{road + 1}/Point")
        z += ROAD_DEPTH
    return section(name, parts), z, points, islands


def tree(name, x, z):
    return {"name": name, "position": [x, 0, z], "children": [
        part("Trunk", "Cylinder", (0, 0.7, 0), (0.35, 0.7, 0.35), "TrafficTrunk"),
        part("Crown", "Sphere", (0, 2.0, 0), (1.8, 1.8, 1.8), "TrafficTree"),
    ]}


def park(name, z0, from_x, to_x):
    """A dog-leg 28 m long through a little park, moving the course from from_x to to_x."""
    z1 = z0 + 28
    lo, hi = min(from_x, to_x) - WIDTH / 2, max(from_x, to_x) + WIDTH / 2
    mid = (from_x + to_x) / 2
    return section(name, [
        floor("Floor", lo, hi, z0 - 0.2, z1 + 0.2, 0, "TrafficIsland"),
        wall_z("WallL", lo - 0.25, z0, z1, 0),
        wall_z("WallR", hi + 0.25, z0, z1, 0),
        wall_x("WallFar", from_x - WIDTH / 2 - 0.5, from_x + WIDTH / 2 + 0.5, z1 + 0.25, 0),
        wall_x("WallNear", to_x - WIDTH / 2 - 0.5, to_x + WIDTH / 2 + 0.5, z0 - 0.25, 0),
        # Lawns with a tree in the corners the way does not use.
        block("LawnNear", (to_x, 0.02, z0 + 3.5), (12, 0.04, 5), "TrafficGrass", collider=False),
        tree("TreeNear", to_x, z0 + 3.5),
        block("LawnFar", (from_x, 0.02, z1 - 3.5), (12, 0.04, 5), "TrafficGrass", collider=False),
        tree("TreeFar", from_x, z1 - 3.5),
        spots("Way_Park", [mid + d for d in (-6, 0, 6)], 0, z0 + 14, 3),
        spots("Way_ParkOut", [to_x - 6, to_x, to_x + 6], 0, z1 - 2, 2.5),
    ]), z1


FINISH_LENGTH = 24


def finish(z0, ox):
    z_line, end = z0 + 12, z0 + FINISH_LENGTH
    lo, hi = ox - WIDTH / 2, ox + WIDTH / 2
    return section("S07_Finish", [
        floor("Floor", lo, hi, z0 - 0.2, end, 0, "CourseSteps"),
        wall_z("WallL", lo - 0.25, z0, end, 0),
        wall_z("WallR", hi + 0.25, z0, end, 0),
        block("WallEnd", (ox, 0.6, end + 0.25), (WIDTH + 1, 1.2, 0.5), "CourseWall"),
        *finish_arch(ox, 0, z_line, width=WIDTH),
        spots("Way_Near", [ox - 6, ox, ox + 6], 0, z0 + 4, 3),
        spots("Way_Finish", [ox - 6, ox, ox + 6], 0, end - 4, 2.5),
    ]), end


def course():
    sections, points, islands = [], [], []
    part_, z = s01_start()
    sections.append(part_)
    road = 0
    xs = [0, SHIFT, 0]
    for i, count in enumerate(ROADS_PER_STRETCH):
        name = ["S02_Roads", "S04_Roads", "S06_Roads"][i]
        part_, z, pts, isl = stretch(name, z, xs[i], road, count)
        sections.append(part_)
        points += pts
        islands += isl
        road += count
        if i == 0:
            part_, z = park("S03_Park", z, 0, SHIFT)
            sections.append(part_)
        elif i == 1:
            part_, z = park("S05_Park", z, SHIFT, 0)
            sections.append(part_)
    part_, z = finish(z, 0)
    sections.append(part_)
    return sections, points, islands, z


def catchers(islands, end):
    """Under each road and its island: back on the island, before the kerb."""
    children = []
    for i, (z0, z1, ox) in enumerate(islands):
        children.append(catcher(f"RoadCatcher{i + 1}", ox - 60, ox + 60, z0, z1 + ROAD_DEPTH,
                                [(ox + d, 0.2, z0 + 3, 1.2) for d in (-6, 0, 6)],
                                cloud=False))
    children.append(far_catcher(-90, 110, end))
    return {"name": "Catchers", "children": children}


def ground(end):
    """The town's grass round the course, below its floors and verges (not walkable)."""
    return block("Ground", (10, GROUND_Y - 0.55, (end - 20) / 2), (130, 1, end + 30), "TrafficGrass")


def scenery(islands):
    """Trees along the roads' verges, away from the lanes."""
    trees = []
    for i, (z0, z1, ox) in enumerate(islands):
        for side in (-1, 1):
            trees.append(tree(f"Tree{i + 1}{'LR'[side > 0]}", ox + side * 15, (z0 + z1) / 2))
    return {"name": "Scenery", "children": trees}


def roads_layer(points):
    return {"name": "Roads", "components": [{
        "type": "SpawnRoads", "roads": [{"prefab": name} for name in ROAD_PIECES],
        "points": points}]}


def scene():
    sections, points, islands, end = course()
    return race_scene(
        "Level 5, the traffic crossing: from the start plaza's grid across nine "
        "roads whose cars drive faster from road to road (8 m/s on the first, "
        "24 m/s on the last), with a safe island before each, two dog-legs "
        "through little parks, to the finish arch. Bots wait at the kerbs for a "
        "gap, or run for it; a car knocks a contestant flying. The first 25 over "
        "the line qualify.",
        sun=[55, 25, 0], camera=follow_camera([0, 6.5, -9.5]),
        course=[ground(end), course_root(sections), roads_layer(points), scenery(islands),
                catchers(islands, end)],
        pools="TrafficPools")


def cars_on_road_at_most(speeds):
    """How many cars can be on the roads at once, whichever pieces are laid: per lane, one car
    every speed x delay metres along its length, and one more leaving."""
    total = 0
    for speed in speeds:
        total += max(sum(math.ceil(ROAD_WIDTH / (speed * delay)) + 1
                         for _, _, _, delay in layout["lanes"])
                     for layout in ROAD_PIECES.values())
    return total


def traffic_pools(speeds):
    most = cars_on_road_at_most(speeds)
    # Each car is drawn at random, so any one model may be every car on the road.
    return pools(f"The traffic crossing's spawn pool: the finish's confetti bursts and its cars "
                 f"(up to {most} on the roads at once, of any model).",
                 [CONFETTI] + [(name, most) for name in CAR_NAMES])


def main():
    write_materials(MATERIALS)
    for name, layout in ROAD_PIECES.items():
        write(f"prefabs/{name}.json", road_piece(name, layout))
    for make in CARS:
        template = make()
        write(f"prefabs/{template['root']['name']}.json", template)
    count = sum(ROADS_PER_STRETCH)
    write("prefabs/TrafficPools.json", traffic_pools([8 + 2 * i for i in range(count)]))
    write(f"scenes/{SCENE}.json", scene())
    author(SCENE)


if __name__ == "__main__":
    main()
