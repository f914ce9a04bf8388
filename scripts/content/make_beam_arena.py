#!/usr/bin/env python3
"""Writes assets/scenes/Level_8.json, the rotating-beam survival level: a round arena over a
pool of goo, swept by two beams turning about its central tower. The low beam skims the floor
across the whole arena (jump it); the high beam, turning the other way, passes above a standing
contestant's head over the outer ring only and catches whoever is in the air there. Whoever the
beams knock off the arena lands in the goo and is eliminated; the player survives the level
when the bots have filled the elimination quota.

The bots roam the arena along a long way path of spots spread over it (each way item one spot
of a scattered set) and jump the low beam with the reflexes of their own template
(prefabs/EnemyJumper.json). The canvas and the level controller are the practice level's
(scripts/content/make_practice.py), the controller set to count eliminations.
After writing, it runs `hatrush author --scene Level_8` (build/release/hatrush or
build/debug/hatrush), which fills the way path's item list into the scene file, and then puts
the start places back (the tool lays them out in rows).
Run from the repository root: python3 scripts/content/make_beam_arena.py
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import level_scene  # noqa: E402
from level_scene import ROOT, author, survival_scene, write_materials  # noqa: E402
from make_hats import write  # noqa: E402
from make_level0 import block, vec, way_item  # noqa: E402
from make_obstacles import follow_camera  # noqa: E402

MATERIALS = {
    "ArenaFloor": ([1.00, 0.78, 0.36, 1], 0.3),
    "ArenaRing": ([1.00, 0.42, 0.58, 1], 0.35),
    "ArenaTower": ([0.48, 0.42, 0.95, 1], 0.3),
    "BeamLow": ([1.00, 0.90, 0.12, 1], 0.55),
    "BeamHigh": ([0.22, 0.86, 1.00, 1], 0.55),
    "BeamStripe": ([0.20, 0.16, 0.36, 1], 0.3),
}

RADIUS = 13.5  # the arena's floor
TOWER = 1.3  # radius of the central tower
GOO_TOP = -6.0
LOW_SPEED = 40.0  # degrees per second
HIGH_SPEED = -22.0
SPEED_UP_EVERY = 10.0  # seconds between two speed-ups of the beams
SPEED_UP_STEP = 0.1  # each speed-up adds this share of the beam's first speed
SPEED_UP_MOST = 2.5  # up to this many times its first speed
HIGH_FROM = 5.5  # the high beam reaches from here to beyond the rim
HIGH_JOINS = 35.0  # seconds after "GO" the high beam joins the round
HIGH_LIFT = 4.0  # metres above its place it waits until then
HIGH_DROP = 3.0  # seconds it takes to come down, one beep a second
CONTESTANTS = 32
ROAM_FROM = 5.0  # the bots roam the arena from here out
ROAM_SPOTS = 8  # spots of each way item, round the ring
KEEP_OUT = 3.5  # bots walk no nearer the tower: the low beam passes too slowly there to jump


def cylinder(name, pos, radius, height, material, collider=True):
    o = {"name": name, "position": vec(*pos), "scale": vec(2 * radius, height / 2, 2 * radius),
         "components": [{"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
                        {"type": "MeshRenderer", "sharedMaterial": {"material": material}}]}
    if collider:
        o["components"].append({"type": "MeshCollider", "mesh": "cylinder", "friction": 1.0})
    return o


def beam(name, y, speed, r0, r1, arms, height, material, knock, entry=None):
    """A beam turning about the world up axis at the tower: arms bars from r0 to r1, at height
    y (their middle), on one kinematic body that knocks down whoever it hits and flings them
    (knock: the speeds away from the tower, along the turn and up). Without entry it starts with
    "GO": until then it stands over the start places without turning or knocking. With entry
    (joinAt, lift, drop) it joins the round later: it waits lifted out of reach, comes down
    with count-down beeps, and turns from joinAt seconds after "GO", speeding up from then."""
    bars = []
    length = r1 - r0
    for k in range(arms):
        a = math.radians(360 / arms * k)
        mid = (r0 + r1) / 2
        bars.append({"name": f"Bar{k}", "position": vec(mid * math.cos(a), 0, -mid * math.sin(a)),
                     "rotation": [0, round(360 / arms * k, 3), 0],
                     "scale": vec(length, height, 0.55), "components": [
                         {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
                         {"type": "MeshRenderer", "sharedMaterial": {"material": material}},
                         {"type": "BoxCollider", "friction": 0.1}]})
        for s in range(1, int(length // 2.5) + 1):
            d = r0 + s * 2.5 - 1.0
            if d >= r1 - 0.5:
                break
            bars.append({"name": f"Stripe{k}_{s}",
                         "position": vec(d * math.cos(a), 0, -d * math.sin(a)),
                         "rotation": [0, round(360 / arms * k, 3), 0],
                         "scale": vec(0.35, height + 0.02, 0.57), "components": [
                             {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
                             {"type": "MeshRenderer",
                              "sharedMaterial": {"material": "BeamStripe"}}]})
    return {"name": name, "position": [0, y, 0], "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "Rotating", "enabled": False, "rotatingPart": f"/Arena/{name}",
         "speed": speed},
        {"type": "BeamKnock", "enabled": False, **knock},
        # A little faster every ten seconds of the round: a few nimble contestants cannot
        # jump the same beams for ever.
        {"type": "SpeedUp", "enabled": entry is None, "every": SPEED_UP_EVERY,
         "step": round(abs(speed) * SPEED_UP_STEP, 3),
         "maxSpeed": round(abs(speed) * SPEED_UP_MOST, 3)},
        {"type": "StartWithLevel"} if entry is None else
        {"type": "BeamEntry", "joinAt": entry[0], "lift": entry[1], "drop": entry[2]}],
        "children": bars}


def roam_path(seed=8, items=90):
    """A long way path over the arena: each item ROAM_SPOTS spots spread round a ring, so the
    bots cross and recross it, never two items at the same place, and the field spreads over
    the whole ring instead of walking in a few packs."""
    rng = random.Random(seed)
    result = []
    step = 360 / ROAM_SPOTS
    for i in range(items):
        points = []
        base = rng.uniform(0, 360)
        for k in range(ROAM_SPOTS):
            a = math.radians(base + step * k + rng.uniform(-step / 3, step / 3))
            r = rng.uniform(ROAM_FROM, RADIUS - 2.0)
            points.append((round(r * math.cos(a), 2), 0, round(r * math.sin(a), 2), 0.8))
        result.append(way_item(f"Way_Roam{i + 1:02d}", points))
    return result


def keep_out():
    """A hole in the bots' navmesh round the tower: near the pivot the low beam passes so
    slowly that no jump clears it, so the bots' way round the arena keeps outside; a bot knocked
    in there walks back out. Contestants may stand there; the floor is whole."""
    return {"name": "KeepOut", "components": [
        {"type": "NavMeshObstacle", "shape": 0, "radius": KEEP_OUT, "height": 2.0,
         "center": [0, 1.0, 0], "carving": True, "carveOnlyStationary": False}]}


def start_grid():
    """One place per contestant on two rings, the player's the first."""
    places = []
    for ring, count in ((7.0, 14), (10.5, 18)):
        for k in range(count):
            a = math.radians(360 / count * (k + 0.5))
            places.append([round(ring * math.cos(a), 3), 0, round(ring * math.sin(a), 3)])
    return places[:CONTESTANTS]


def goo():
    return level_scene.goo(GOO_TOP, 160, 36, RADIUS + 3, 23)


def arena():
    rim = [block(f"RimMark{k}", (round((RADIUS - 0.35) * math.cos(math.radians(15 * k)), 3),
                                 0.01, round((RADIUS - 0.35) * math.sin(math.radians(15 * k)), 3)),
                 (0.5, 0.02, 2.6), "ArenaRing", rot=(0, round(-15 * k, 3), 0), collider=False)
           for k in range(24)]
    return {"name": "Arena", "components": [{"type": "NavMeshSurface"}, {"type": "WayPath"}],
            "children": [
                cylinder("Floor", (0, -1.0, 0), RADIUS, 2.0, "ArenaFloor"),
                cylinder("Pillar", (0, -4.0, 0), RADIUS * 0.55, 6.0, "ArenaRing", collider=False),
                cylinder("Tower", (0, 2.0, 0), TOWER, 4.0, "ArenaTower"),
                keep_out(),
                cylinder("TowerCap", (0, 4.15, 0), TOWER + 0.35, 0.3, "ArenaRing"),
                beam("LowBeam", 0.42, LOW_SPEED, TOWER + 0.15, RADIUS + 1.0, 1, 0.5, "BeamLow",
                     {"outward": 1.0, "along": 1.0, "up": 1.0}),
                beam("HighBeam", 2.05, HIGH_SPEED, HIGH_FROM, RADIUS + 1.0, 1, 0.5, "BeamHigh",
                     {"outward": 3.0, "along": 1.5, "up": 0.5},
                     entry=(HIGH_JOINS, HIGH_LIFT, HIGH_DROP)),
            ] + rim + roam_path()}


def enemy():
    return {
        "description": "The bot of the levels with rotating beams and sweeping bars: the bot "
                       "template with a BeamJumper, which jumps a low beam when it comes, a "
                       "little late or not at all now and then, and keeps its feet down while a "
                       "high beam passes over.",
        "root": {"prefab": "Enemy", "name": "EnemyJumper",
                 "components": [{"type": "BeamJumper", "missChance": 0.02, "leadMin": 0.22, "leadMax": 0.38}]},
    }


def main():
    write_materials(MATERIALS)
    write("prefabs/EnemyJumper.json", enemy())
    grid = start_grid()
    camera = follow_camera([grid[0][0], 9.0, grid[0][2] - 11.0])
    write("scenes/Level_8.json", survival_scene(
        "Level 8, a survival level: a round arena over a pool of goo, swept by "
        "two beams turning about its central tower, a low one across the whole "
        "floor that must be jumped and a high one over the outer ring that "
        "catches whoever jumps there as it passes. Contestants knocked off land in "
        "the goo and are eliminated; the player survives the level when the bots "
        "have filled the elimination quota.",
        {"skyColor": "#58b8ff", "horizonColor": "#ffe2f2"}, 50, camera, [arena(), goo()], grid,
        "EnemyJumper", move_type=0))
    # The author tool fills the way path's item list into the scene file.
    author("Level_8")
    # The author tool also lays the start grid out in rows; the arena's places are two rings
    # round the tower, put back here.
    path = os.path.join(ROOT, "assets", "scenes", "Level_8.json")
    with open(path) as f:
        authored = json.load(f)
    for obj in authored["objects"]:
        if obj.get("name") == "StartGrid":
            obj["components"][0]["positions"] = start_grid()
    write("scenes/Level_8.json", authored)


if __name__ == "__main__":
    main()
