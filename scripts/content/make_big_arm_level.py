#!/usr/bin/env python3
"""Writes assets/scenes/Level_6.json, the big-arm survival level: a round arena of hexagonal
panels over a pool of goo, under a giant machine that stands in its middle. The machine's head
turns, pauses and fires volleys of big balls at a red-and-white target mark on the floor; a ball
throws whoever stands on the mark off it, and the volleys grow from one ball to three. The
safe ground shrinks: the arena's rings flash and drop into the goo one after another, the
outermost first, so the field is driven in towards the machine and its balls. Whoever falls in
the goo is eliminated.
Also writes the level's materials. The canvas and the level controller are the practice
level's (scripts/content/make_practice.py), the controller set to count eliminations.
Run from the repository root: python3 scripts/content/make_big_arm_level.py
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
    # The arena's rings, from the machine out: the colours tell how soon a ring goes.
    "BigArmRingSafe": ([0.36, 0.82, 0.98, 1], 0.45),
    "BigArmRingLate": ([0.45, 0.88, 0.42, 1], 0.45),
    "BigArmRingMid": ([1.0, 0.82, 0.25, 1], 0.45),
    "BigArmRingSoon": ([1.0, 0.55, 0.22, 1], 0.45),
    "BigArmRingFirst": ([1.0, 0.42, 0.62, 1], 0.45),
    "BigArmWarn": ([1.0, 0.12, 0.16, 1], 0.6),
    "BigArmBody": ([0.52, 0.3, 0.95, 1], 0.55),
    "BigArmTrim": ([1.0, 0.86, 0.2, 1], 0.7),
    "BigArmJoint": ([0.22, 0.2, 0.42, 1], 0.5),
    "BigArmFace": ([0.97, 0.97, 1.0, 1], 0.7),
    "BigArmPupil": ([0.1, 0.08, 0.2, 1], 0.8),
    "BigArmBall": ([1.0, 0.2, 0.28, 1], 0.8),
    "BigArmBallBand": ([1.0, 1.0, 1.0, 1], 0.8),
    "BigArmMarkRed": ([1.0, 0.16, 0.2, 1], 0.4),
    "BigArmMarkWhite": ([1.0, 1.0, 1.0, 1], 0.4),
}

# The panels: hexagonal prisms 3.2 m across their corners, in a hexagonal board of RINGS rings
# round the machine (ring 0 is its centre panel). The innermost rings lie under the machine's
# base and are left out.
PANEL = 1.6  # times the 2 m hexagon tile
COLUMN = 1.5 * PANEL
ROW = math.sqrt(3.0) * PANEL
PANEL_SCALE = [2.02 * PANEL, 0.6, 2.02 * PANEL]  # neighbours overlap: no seam for a bot's ray
RINGS = 7  # outermost ring index
UNDER_BASE = 1  # rings 0 and 1 lie under the base
BASE_RADIUS = 4.6
# Ring -> material and, for the rings that drop, seconds after "GO" at which it is warned.
RING_LOOKS = {2: "BigArmRingSafe", 3: "BigArmRingSafe", 4: "BigArmRingLate", 5: "BigArmRingMid",
              6: "BigArmRingSoon", 7: "BigArmRingFirst"}
DROP_TIMES = [14.0, 33.0, 52.0, 71.0, 90.0]  # rings 7 to 3 (the floor counts from the rim)
WARN_TIME = 3.0
# Then the ground left crumbles round the machine, a panel every CRUMBLE_EVERY seconds, so a
# round with a few contestants left still ends.
CRUMBLE_FROM, CRUMBLE_EVERY = 96.0, 10.0
GOO_TOP = -6.0
CONTESTANTS = 32

# The machine: its head turns 15 m up; the target mark stands 4.5 to 13 m out from the middle.
HEAD_HEIGHT = 15.0
MARK_NEAR, MARK_FAR = 4.5, 13.0
BALL_DIAMETER = 3.0  # metres, once the machine scales a ball by 50
BALL_REACH = 2.3  # trigger radius: the mark's size


def board():
    """(ring, x, z) of every panel of the board, by ring then angle."""
    panels = []
    for q in range(-RINGS, RINGS + 1):
        for r in range(max(-RINGS, -q - RINGS), min(RINGS, -q + RINGS) + 1):
            ring = max(abs(q), abs(r), abs(q + r))
            if ring <= UNDER_BASE:
                continue
            x, z = q * COLUMN, (r + q * 0.5) * ROW
            panels.append((ring, round(x, 4), round(z, 4)))
    return sorted(panels, key=lambda p: (p[0], round(math.atan2(p[2], p[1]), 4)))


def panel(i, ring, x, z):
    """A panel: its collider and its navigation obstacle stay where it lies (the obstacle keeps
    the hole cut once it has dropped); the prism drawn, its child, is what sinks."""
    return {"name": f"Panel {i}", "position": [x, -0.3, z], "scale": PANEL_SCALE, "components": [
        {"type": "MeshCollider", "mesh": "hexagonalPrism"},
        {"type": "NavMeshObstacle", "enabled": False, "shape": 1, "size": [1, 2, 1],
         "carving": True},
        {"type": "BigArmPanel", "ring": RINGS - ring, "warnMaterial": {"material": "BigArmWarn"}}],
        "children": [{"name": "Top", "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "HexPrism"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": RING_LOOKS[ring]}}]}]}


def arena():
    return {"name": "Arena", "components": [
        {"type": "NavMeshSurface"},
        {"type": "BigArmFloor", "dropTimes": DROP_TIMES, "warnTime": WARN_TIME,
         "mark": "/Machine/Base/Column/Head/X", "markClearance": BALL_REACH + 2.0,
         "ringReactionMin": 0.4, "ringReactionMax": 3.3, "markReactionMin": 0.2,
         "markReactionMax": 1.5},
        {"type": "BigArmCrumble", "from": CRUMBLE_FROM, "every": CRUMBLE_EVERY}],
        "children": [panel(i, *p) for i, p in enumerate(board())]}


def part(name, primitive, position, scale, material, rotation=None, collider=None, children=None):
    obj = {"name": name, "position": position, "scale": scale, "components": [
        {"type": "MeshFilter", "mesh": {"primitive": primitive}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": material}}]}
    if rotation:
        obj["rotation"] = rotation
    if collider:
        obj["components"].append({"type": "MeshCollider", "mesh": collider})
    if children:
        obj["children"] = children
    return obj


def looping(end, speed, relative, loop_type, ease):
    """A looping local turn whose duration value is a speed (degrees per second): the machine
    raises the value step by step, so the part speeds up."""
    return {"type": "TweenAnimation", "animationType": 3, "endValue": end, "isRelative": relative,
            "duration": speed, "isSpeedBased": True, "ease": ease, "loops": -1,
            "loopType": loop_type}


def mark():
    """The target mark: red and white rings flat on the floor, as wide as a ball's reach. The
    machine shows it when a volley starts; it stands on the floor under the head's aim."""
    rings = [("Outer", "BigArmMarkRed", 2 * BALL_REACH, 0.02),
             ("Middle", "BigArmMarkWhite", 2 * BALL_REACH * 0.7, 0.03),
             ("Inner", "BigArmMarkRed", 2 * BALL_REACH * 0.4, 0.04)]
    children = [part(n, "Cylinder", [0, h, 0], [d, 0.02, d], m) for n, m, d, h in rings]
    return {"name": "X", "active": False, "position": [0, 0.02 - HEAD_HEIGHT, MARK_NEAR],
            "components": [{"type": "BigArmMark", "nearDistance": MARK_NEAR,
                            "farDistance": MARK_FAR, "crumble": "/Arena"}],
            "children": children}


def ball():
    """The ball template, hidden. The machine sets each copy's scale to 50, so the template is
    drawn at a fiftieth of the ball's size: a 3 m ball with a trigger reaching as far as the
    mark."""
    s = 1.0 / 50.0
    d = BALL_DIAMETER * s
    return {"name": "Ball", "active": False, "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": round(BALL_REACH * s, 4)},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BigArmBall", "push": 11.0, "lift": 3.5}], "children": [
        part("Shell", "Sphere", [0, 0, 0], [d, d, d], "BigArmBall"),
        part("Band", "Cylinder", [0, 0, 0], [round(d * 1.02, 4), 0.45 * s, round(d * 1.02, 4)],
             "BigArmBallBand")]}


def head():
    """The head: a big round face with two eyes looking the way it fires, the upper arm
    reaching out and down in front of it with the barrel at its end."""
    eyes = []
    for side, x in (("L", -0.9), ("R", 0.9)):
        eyes.append(part(f"Eye{side}", "Sphere", [x, 0.5, 1.75], [1.1, 1.1, 0.6], "BigArmFace",
                         children=[part("Pupil", "Sphere", [0, 0, 0.4], [0.5, 0.5, 0.3],
                                        "BigArmPupil")]))
    arm_top = {"name": "ArmTop", "position": [0, -0.6, 1.6], "components": [
        looping([12, 0, 0], 8, True, 1, 3)], "children": [
        part("Upper", "Cube", [0, -0.6, 1.8], [0.9, 0.9, 3.6], "BigArmBody", [20, 0, 0]),
        part("Elbow", "Sphere", [0, -1.25, 3.6], [1.3, 1.3, 1.3], "BigArmJoint"),
        {"name": "Muzzle", "position": [0, -1.3, 3.8], "children": [
            part("Barrel", "Cylinder", [0, -0.6, 0], [1.5, 0.7, 1.5], "BigArmTrim"),
            ball()]}]}
    return {"name": "Head", "position": [0, HEAD_HEIGHT - 9.0, 0], "children": [
        part("Face", "Sphere", [0, 0, 0], [4.2, 3.6, 4.2], "BigArmBody"),
        part("Brow", "Cube", [0, 1.35, 1.45], [2.9, 0.35, 0.6], "BigArmJoint"),
        part("Antenna", "Cylinder", [0, 2.3, 0], [0.15, 0.6, 0.15], "BigArmJoint",
             children=[part("Tip", "Sphere", [0, 1.4, 0], [3, 0.8, 3], "BigArmTrim")]),
        arm_top, mark()] + eyes}


def machine():
    """The machine in the middle of the arena: a solid base, a column and on top the turning
    head. The lower arm is the ring of cogs round the column, turning ever faster."""
    cogs = [part(f"Cog {k}", "Cube",
                 [round(2.6 * math.cos(math.radians(45 * k)), 3), 0,
                  round(2.6 * math.sin(math.radians(45 * k)), 3)],
                 [0.9, 0.7, 0.9], "BigArmTrim", [0, -45 * k, 0]) for k in range(8)]
    arm_bottom = {"name": "ArmBottom", "position": [0, 4.0, 0], "components": [
        looping([0, 90, 0], 20, True, 0, 0)], "children": [
        part("Wheel", "Cylinder", [0, 0, 0], [4.6, 0.3, 4.6], "BigArmJoint")] + cogs}
    column = {"name": "Column", "position": [0, 9.0, 0], "children": [
        part("Shaft", "Cylinder", [0, -4.0, 0], [2.2, 4.0, 2.2], "BigArmBody"), head()]}
    return {"name": "Machine", "components": [{
        "type": "LevelBigArm", "head": "/Machine/Base/Column/Head",
        "armTop": "/Machine/Base/Column/Head/ArmTop", "armBottom": "/Machine/Base/ArmBottom",
        "X": "/Machine/Base/Column/Head/X",
        "bulletDefault": "/Machine/Base/Column/Head/ArmTop/Muzzle/Ball"},
        # From behind a contestant on its far side the column and head hide the mark.
        {"type": "BigArmSeeThrough", "parts": "/Machine/Base/Column",
         "mark": "/Machine/Base/Column/Head/X", "bottom": 2.0, "top": HEAD_HEIGHT + 2.5,
         "reach": 2.4, "alpha": 0.35}], "children": [
        {"name": "Base", "children": [
            part("Plinth", "Cylinder", [0, 1.0, 0], [2 * BASE_RADIUS, 1.0, 2 * BASE_RADIUS],
                 "BigArmBody", collider="cylinder"),
            part("Rim", "Torus", [0, 2.0, 0], [2 * BASE_RADIUS, 1.2, 2 * BASE_RADIUS], "BigArmTrim"),
            arm_bottom, column]}]}


def start_grid():
    """One place per contestant on the outermost ring, spread evenly round it; the ring goes
    first, and the mark never reaches it, so nobody is hit before "GO"."""
    outer = [p for p in board() if p[0] == RINGS]
    step = len(outer) / CONTESTANTS
    picked = [outer[int(k * step)] for k in range(CONTESTANTS)]
    # The player's contestant starts first in the list, facing the machine from the south.
    picked.sort(key=lambda p: (abs(math.atan2(p[1], -p[2])), p[1]))
    return [[x, 0.0, z] for _, x, z in picked]


def goo():
    return level_scene.goo(GOO_TOP, 70, 40, 12, 19, rim=True)


def pools():
    """The level's spawn pool: the machine's balls, three a volley, each gone on landing."""
    return {"name": "Pools", "components": [{"type": "SpawnPool", "templatePools": [
        {"source": "/Machine/Base/Column/Head/ArmTop/Muzzle/Ball", "preloadAmount": 6}]}]}


def main():
    write_materials(MATERIALS)
    grid = start_grid()
    camera = follow_camera([grid[0][0], grid[0][1] + 27.0, grid[0][2] - 10.0])
    write("scenes/Level_6.json", survival_scene(
        "Level 6, a survival level: an arena of hexagonal panels over a pool of "
        "goo under a giant machine whose head turns and fires volleys of balls at "
        "a target mark on the floor; a ball throws whoever stands on the mark away. "
        "The arena's rings flash and drop into the goo one after another, the "
        "outermost first; whoever lands in the goo is eliminated, and the player "
        "survives the level when the bots have filled the elimination quota.",
        {"skyColor": "#6cc4ff", "horizonColor": "#ffe3f4"}, 60, camera,
        [arena(), machine(), pools(), goo()], grid, "EnemyHexFloor", move_type=1))


if __name__ == "__main__":
    main()
