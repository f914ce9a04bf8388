#!/usr/bin/env python3
"""Writes the striking obstacles that race courses are built from, as prefabs made of the
engine's primitives (assets/prefabs/<Name>.json), with their materials
(assets/materials/Obstacle*.json) and the flip animation of the swapping floor panel
(assets/animators/TurnyFlip.json).

Every prefab stands on the floor at its origin (floor top y = 0), faces +Z (the way the course
runs) and is 10 m wide at most, so it fits a lane of that width. Tuning is for contestants of
1 kg (the player's and the bots' bodies): impulses in newton-seconds are metres per second.

Run from the repository root: python3 scripts/content/make_obstacles.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402

MATERIALS = {
    "ObstacleWood": ([0.62, 0.40, 0.22, 1], 0.2),
    "ObstacleWoodLight": ([0.86, 0.68, 0.44, 1], 0.2),
    "ObstacleRed": ([0.93, 0.20, 0.24, 1], 0.55),
    "ObstacleSteel": ([0.74, 0.77, 0.83, 1], 0.8),
    "ObstacleIron": ([0.20, 0.21, 0.26, 1], 0.6),
    "ObstacleYellow": ([1.00, 0.80, 0.16, 1], 0.4),
    "ObstaclePurple": ([0.55, 0.36, 0.95, 1], 0.4),
    "ObstacleTeal": ([0.18, 0.74, 0.72, 1], 0.4),
    "ObstaclePipe": ([0.30, 0.72, 0.38, 1], 0.5),
    "ObstaclePipeRim": ([0.16, 0.45, 0.24, 1], 0.5),
    "ObstaclePanel": ([0.32, 0.56, 1.00, 1], 0.3),
    "ObstacleWhite": ([0.97, 0.97, 1.00, 1], 0.3),
}


def visual(name, primitive, pos, scale, material, rot=None, components=(), children=()):
    """A mesh part; components and children are appended as given."""
    o = {"name": name, "position": list(pos), "scale": list(scale)}
    if rot:
        o["rotation"] = list(rot)
    o["components"] = [
        {"type": "MeshFilter", "mesh": {"primitive": primitive}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": material}},
    ] + list(components)
    if children:
        o["children"] = list(children)
    return o


def box(name, pos, scale, material, rot=None, friction=1.0, extra=()):
    """A solid box: mesh and collider of the same size."""
    return visual(name, "Cube", pos, scale, material, rot,
                  [{"type": "BoxCollider", "friction": friction}] + list(extra))


def trail(colors, per_metre=4.0, size=0.35, lifetime=0.45):
    """Puffs left behind a moving part, in the world (speed lines, dust)."""
    return {"type": "ParticleSystem", "looping": True, "rateOverTime": 0,
            "rateOverDistance": per_metre, "startLifetime": lifetime, "startSpeed": 0.3,
            "startSize": size, "endSize": size * 0.2, "spreadAngle": 180, "colors": colors,
            "worldSpace": True}


def prefab(name, description, root):
    write(f"prefabs/{name}.json", {"description": description, "root": dict(root, name=name)})


# ---- Hammer ------------------------------------------------------------------------------------

def hammer():
    """A gantry over a 10 m lane with a hammer hanging from its middle. The arm's pivot is 4.6 m
    up; the head passes 0.5 m to 1.6 m above the floor at the bottom of the swing, so it sweeps
    the middle 4 m of the lane and clears the sides."""
    pivot = 4.6
    arm = {
        "name": "Arm", "position": [0, pivot, 0], "rotation": [0, 0, 75],
        "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "Hammer", "delay": 2.6},
        ],
        "children": [
            visual("Handle", "Cylinder", [0, -1.5, 0], [0.22, 1.5, 0.22], "ObstacleWood"),
            visual("Head", "Cylinder", [0, -3.5, 0], [1.1, 0.8, 1.1], "ObstacleRed",
                   rot=[90, 0, 0],
                   components=[{"type": "BoxCollider", "size": [1, 2, 1], "friction": 0.4},
                               trail([[1, 1, 1, 0.8], [1, 0.9, 0.6, 0.8]], 3.0)],
                   children=[visual("BandFront", "Cylinder", [0, 0.8, 0], [1.06, 0.08, 1.06],
                                    "ObstacleSteel"),
                             visual("BandBack", "Cylinder", [0, -0.8, 0], [1.06, 0.08, 1.06],
                                    "ObstacleSteel")]),
            visual("Axle", "Cylinder", [0, 0, 0], [0.45, 0.3, 0.45], "ObstacleSteel",
                   rot=[90, 0, 0]),
        ],
    }
    prefab("Hammer", "A hammer swinging across a 10 m lane from a gantry: the Hammer on its arm "
           "fires the animator's Hit every 2.6 s and knocks down every contestant the head "
           "hits; speed lines trail the head. Safe at the lane's sides.", {
               "components": [{"type": "Animator", "controller": "Hammer"}],
               "children": [
                   box("PostL", [-5.2, 2.5, 0], [0.5, 5, 0.5], "ObstacleYellow"),
                   box("PostR", [5.2, 2.5, 0], [0.5, 5, 0.5], "ObstacleYellow"),
                   box("Beam", [0, pivot + 0.45, 0], [10.9, 0.5, 0.6], "ObstacleYellow"),
                   arm,
               ]})


# ---- Boxing glove ------------------------------------------------------------------------------

def punch_glove():
    """A wall mount (0.6 m deep) with a glove arm that reaches 3.6 m out along +Z when it
    punches: rest 1.3 s, out 0.25 s, back 0.25 s. Levels set the Punch's fDirection (world axes)
    to the way the glove faces."""
    arm = {
        "name": "Arm", "position": [0, 1.0, 0.3],
        "components": [{"type": "PunchGloves", "target": [1, 1, 3.6], "delay": 1.3,
                        "duration": 0.25, "startDelay": 0}],
        "children": [
            visual("Rod", "Cylinder", [0, 0, 0.5], [0.18, 0.5, 0.18], "ObstacleSteel",
                   rot=[90, 0, 0]),
            visual("Glove", "Sphere", [0, 0, 1.0], [0.95, 0.95, 0.3], "ObstacleRed",
                   components=[{"type": "BoxCollider", "friction": 0.4},
                               {"type": "Punch", "fDirection": [0, 2.5, 7]}]),
        ],
    }
    prefab("PunchGlove", "A boxing glove on a wall mount: every 1.8 s it shoots 3.6 m out along "
           "+Z and back; while it goes out it throws the contestant it hits (fDirection, set per "
           "placement) and knocks it down.", {
               "children": [
                   box("Mount", [0, 1.0, 0], [1.4, 1.4, 0.6], "ObstaclePurple"),
                   visual("Spring", "Cylinder", [0, 1.0, 0.3], [0.5, 0.05, 0.5], "ObstacleSteel",
                          rot=[90, 0, 0]),
                   arm,
               ]})


# ---- Spinning bar ------------------------------------------------------------------------------

def spinner():
    """A 9 m bar turning 90 degrees a second (1.5 a frame) round a fixed hub, 0.45 m to 0.8 m
    above the floor: jump it or be knocked down and swept; each hit also pulls the body towards
    the hub at 1.5 m/s. The hub is level geometry (bots' paths go round it); the bar is a
    kinematic body."""
    prefab("Spinner", "A spinning bar 9 m long at knee height, turning 90 degrees a second "
           "round a hub: jump it or be knocked down (Knockout) and swept along; each hit also "
           "pulls the body a little towards the hub. Sparks trail its tips.", {
               "children": [
                   visual("Hub", "Cylinder", [0, 0.6, 0], [0.8, 0.6, 0.8], "ObstaclePurple",
                          components=[{"type": "CapsuleCollider", "radius": 0.5, "height": 2}]),
                   {"name": "Rotor", "components": [
                       {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                       {"type": "spinnerScript", "yAngle": 1.5, "magnitude": 90},
                   ], "children": [
                       box("Bar", [0, 0.62, 0], [9, 0.35, 0.35], "ObstacleYellow", friction=0.2,
                           extra=[{"type": "Knockout"}]),
                       visual("TipL", "Sphere", [-4.5, 0.62, 0], [0.45, 0.45, 0.45],
                              "ObstacleRed",
                              components=[trail([[1, 0.9, 0.3, 0.9], [1, 1, 1, 0.8]], 1.5, 0.25)]),
                       visual("TipR", "Sphere", [4.5, 0.62, 0], [0.45, 0.45, 0.45],
                              "ObstacleRed",
                              components=[trail([[1, 0.9, 0.3, 0.9], [1, 1, 1, 0.8]], 1.5, 0.25)]),
                   ]},
               ]})


# ---- Rolling log and its spawner ---------------------------------------------------------------

def rolling_log():
    prefab("RollingLog", "A log 4 m long rolling across a lane (its axis along X): it blasts "
           "the contestants it runs into away from it and knocks them down (Knockout), lasts 10 s and is removed by a spawner's "
           "volume (tag Respawn). Dust trails it.", {
               "tag": "Respawn",
               "components": [
                   {"type": "CapsuleCollider", "radius": 0.45, "height": 4, "direction": 0,
                    "friction": 0.8},
                   {"type": "Rigidbody", "mass": 30, "angularDrag": 0.05},
                   {"type": "RollerObstacle", "force": 450},
                   {"type": "Knockout"},
                   {"type": "Obstacle", "actingComponents": ["RollerObstacle"]},
                   trail([[0.85, 0.75, 0.6, 0.6], [0.7, 0.6, 0.45, 0.6]], 2.0, 0.5, 0.8),
               ],
               "children": [
                   visual("Bark", "Cylinder", [0, 0, 0], [0.9, 1.55, 0.9], "ObstacleWood",
                          rot=[0, 0, 90]),
                   visual("EndL", "Cylinder", [-1.6, 0, 0], [0.8, 0.42, 0.8],
                          "ObstacleWoodLight", rot=[0, 0, 90]),
                   visual("EndR", "Cylinder", [1.6, 0, 0], [0.8, 0.42, 0.8],
                          "ObstacleWoodLight", rot=[0, 0, 90]),
               ]})


def log_spawner():
    """An overhead chute over the top of a slope, between two posts 10 m apart, that drops logs
    at one of three places every 3 s once a contestant has entered its volume, which lies 24 m
    down the slope along -Z (at its foot, 3 m lower) and also removes the logs that reach it.
    Contestants run under the chute. Levels give the volume's centre and size to fit."""
    places = [{"name": f"Drop{i}", "position": [x, 2.6, 0]} for i, x in enumerate((-2.5, 0, 2.5))]
    prefab("LogSpawner", "A log chute over the top of a slope: once a contestant enters its "
           "volume (by default at the foot of a 24 m slope 3 m high, along -Z) a log drops every "
           "3 s at one of three places and rolls down; logs that reach the volume are removed. "
           "Contestants run under it between its posts.", {
               "components": [
                   {"type": "BoxCollider", "isTrigger": True, "center": [0, -1.5, -24.5],
                    "size": [10, 4, 3]},
                   {"type": "ObstacleSpawner", "spawnFreq": 3,
                    "toSpawns": [{"prefab": "RollingLog"}],
                    "spawnPositions": ["Drop0", "Drop1", "Drop2"]},
               ],
               "children": places + [
                   box("PostL", [-5.2, 1.8, 0], [0.4, 3.6, 0.4], "ObstacleWood"),
                   box("PostR", [5.2, 1.8, 0], [0.4, 3.6, 0.4], "ObstacleWood"),
                   visual("Chute", "Cube", [0, 3.4, 0], [10.8, 0.35, 1.4], "ObstacleWoodLight"),
                   visual("ChuteBack", "Cube", [0, 3.8, 0.55], [10.8, 0.6, 0.2], "ObstacleWood"),
               ]})


# ---- Spikes ------------------------------------------------------------------------------------

def spikes():
    cones = []
    for i, x in enumerate((-0.6, 0, 0.6)):
        for j, z in enumerate((-0.6, 0, 0.6)):
            cones.append(visual(f"Spike{i}{j}", "Cone", [x, 0.3, z], [0.42, 0.6, 0.42],
                                "ObstacleSteel"))
    prefab("Spikes", "A 2 m square spike trap flush with the floor: every 2 s the spikes rise "
           "0.6 m through the plate (quickly) or sink (slowly); rising spikes knock down "
           "(Knockout) and throw off whoever stands there. beginAt sets the phase so that neighbours alternate.", {
               "components": [
                   {"type": "Animator", "controller": "Spikes"},
                   {"type": "Spikes", "attackTime": 2, "beginAt": 0},
               ],
               "children": [
                   # A hair above the floor: level with it, the two would fight over the pixels.
                   visual("Plate", "Cube", [0, -0.01, 0], [2, 0.04, 2], "ObstacleIron"),
                   {"name": "Spikes", "position": [0, -0.6, 0],
                    "components": [{"type": "BoxCollider", "center": [0, 0.3, 0],
                                    "size": [1.8, 0.6, 1.8], "friction": 0.2},
                                   {"type": "Knockout"}],
                    "children": cones},
               ]})


# ---- Gun ---------------------------------------------------------------------------------------

def gun():
    prefab("Gun", "A cannon that fires heavy balls along +Z (down a slope) once a contestant "
           "has entered its volume (by default 16 m ahead, at the slope's foot): the first "
           "shot 0.5 s later, then every 1.8 to 2.4 s; balls that reach the volume are removed. "
           "Smoke curls from the muzzle.", {
               "components": [
                   {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 16],
                    "size": [10, 3, 3]},
                   {"type": "Gun", "spawnFreq": 2, "startDelay": 0.5, "scaleMul": 1,
                    "speedMul": 1, "spawnPoint": "Barrel/Muzzle"},
               ],
               "children": [
                   box("Carriage", [0, 0.35, -0.2], [1.2, 0.5, 1.6], "ObstacleWood"),
                   visual("WheelL", "Cylinder", [-0.7, 0.4, -0.2], [0.8, 0.1, 0.8],
                          "ObstacleWoodLight", rot=[0, 0, 90]),
                   visual("WheelR", "Cylinder", [0.7, 0.4, -0.2], [0.8, 0.1, 0.8],
                          "ObstacleWoodLight", rot=[0, 0, 90]),
                   {"name": "Barrel", "position": [0, 0.9, 0], "rotation": [-4, 0, 0],
                    "children": [
                        visual("Tube", "Cylinder", [0, 0, 0.3], [0.75, 0.8, 0.75],
                               "ObstacleIron", rot=[90, 0, 0],
                               components=[{"type": "CapsuleCollider", "radius": 0.5,
                                            "height": 2}]),
                        visual("Rim", "Torus", [0, 0, 1.1], [0.9, 0.9, 0.9], "ObstacleIron",
                               rot=[90, 0, 0]),
                        {"name": "Muzzle", "position": [0, 0, 1.75],
                         "components": [{"type": "ParticleSystem", "rateOverTime": 4,
                                         "startLifetime": 1.2, "startSpeed": 0.6,
                                         "startSize": 0.25, "endSize": 0.6, "spreadAngle": 30,
                                         "colors": [[0.8, 0.8, 0.82, 0.5],
                                                    [0.6, 0.6, 0.64, 0.5]],
                                         "worldSpace": True}]},
                    ]},
               ]})


# ---- Swapping floor panel ----------------------------------------------------------------------

# Bots walk the navmesh baked when the level loads; obstacles that come up later cut their own
# holes into it while they stand on top, so that bots go round them.
HOLE = {"type": "NavMeshObstacle", "shape": 1, "size": [1, 1, 1], "carving": True}

# Obstacles the panel can bring up, by difficulty. Each stands on the panel's face at its origin.
TURNY = {
    "Easy": [
        ("Hurdle", "a low bar to step or hop over",
         [box("Bar", [0, 0.2, 0], [4.6, 0.4, 0.4], "ObstacleYellow")]),
        ("Cones", "three cones to weave through",
         [visual(f"Cone{i}", "Cone", [x, 0.45, 0], [0.7, 0.9, 0.7], "ObstacleRed",
                 components=[{"type": "CapsuleCollider", "radius": 0.5, "height": 1}, HOLE])
          for i, x in enumerate((-1.6, 0, 1.6))]),
    ],
    "Medium": [
        ("GapWall", "a wall with a gap in the middle",
         [box("WallL", [-1.65, 0.6, 0], [1.7, 1.2, 0.4], "ObstaclePurple", extra=[HOLE]),
          box("WallR", [1.65, 0.6, 0], [1.7, 1.2, 0.4], "ObstaclePurple", extra=[HOLE])]),
        ("Sweeper", "a short bar sweeping round",
         [{"name": "Rotor", "components": [
             {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
             {"type": "spinnerScript", "yAngle": 2, "magnitude": 60}],
           "children": [box("Bar", [0, 0.5, 0], [3.8, 0.3, 0.3], "ObstacleTeal", friction=0.2,
                            extra=[{"type": "Knockout"}]),
                        visual("Hub", "Cylinder", [0, 0.45, 0], [0.5, 0.45, 0.5],
                               "ObstaclePurple", components=[HOLE])]}]),
    ],
    "Hard": [
        ("Pillars", "four pillars to zigzag between",
         [box(f"Pillar{i}", [x, 0.8, z], [0.7, 1.6, 0.7], "ObstacleRed", extra=[HOLE])
          for i, (x, z) in enumerate(((-1.8, -0.6), (-0.6, 0.6), (0.6, -0.6), (1.8, 0.6)))]),
        ("FastSweeper", "a long bar sweeping round fast",
         [{"name": "Rotor", "components": [
             {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
             {"type": "spinnerScript", "yAngle": 3, "magnitude": 90}],
           "children": [box("Bar", [0, 0.5, 0], [4.4, 0.3, 0.3], "ObstacleRed", friction=0.2,
                            extra=[{"type": "Knockout"}]),
                        visual("Hub", "Cylinder", [0, 0.45, 0], [0.5, 0.45, 0.5],
                               "ObstacleIron", components=[HOLE])]}]),
    ],
}


def turny_obstacles():
    for level, entries in TURNY.items():
        for name, what, parts in entries:
            prefab(f"Turny{level}_{name}", f"A {level.lower()} obstacle for the swapping floor "
                   f"panel: {what}. Stands on the panel's face at its origin.",
                   {"children": parts})


def turny_flip():
    """The panel holds still 3.2 s, flips half a turn about its axle (along X) in 0.8 s, holds,
    flips on: one face up, then the other. TurnyFlipB does the same 2 s later, so that
    neighbouring panels take turns."""
    for name, shift in (("TurnyFlip", 0.0), ("TurnyFlipB", -2.0)):
        keys = [[0, 0, 0, 0], [3.2, 0, 0, 0], [4, 180, 0, 0], [7.2, 180, 0, 0], [8, 360, 0, 0]]
        if shift:
            keys = [[0, 0, 0, 0], [1.2, 0, 0, 0], [2, 180, 0, 0], [5.2, 180, 0, 0],
                    [6, 360, 0, 0], [8, 360, 0, 0]]
        write(f"animators/{name}.json", {
            "description": "A floor panel that turns over: its Panel child (the axle, along X) "
                           "rests, turns half a circle about X in 0.8 s, rests, turns on; 8 s a "
                           "full turn" + ("." if not shift else ", 2 s ahead of TurnyFlip."),
            "clips": [{"name": "Flip", "length": 8, "curves": [{
                "path": "Panel", "property": "rotation", "interpolation": "linear",
                "keys": keys}]}],
            "layers": [{"name": "Base", "defaultState": "Flip",
                        "states": [{"name": "Flip", "clip": "Flip"}]}],
        })


def turny_panel():
    """A 5 m wide, 3 m deep panel let into the floor (its top flush at y = 0); each face has a
    holder. Whichever face turns under the floor loses its obstacle and comes back up with a
    fresh one of the panel's difficulty (medium by default). Contestants on it when it turns
    are tipped off into the pit below it."""
    lists = {
        f"turnyObstacleList_{level}": [{"prefab": f"Turny{level}_{name}"} for name, _, _ in entries]
        for level, entries in TURNY.items()
    }

    def holder(name, y, rot, first):
        return {"name": name, "position": [0, y, 0], "rotation": rot,
                "components": [dict({"type": "TurnyObstacleScript", "maxDistance": -0.55,
                                     "difficulty": 2, "obstacle": first}, **lists)],
                "children": [{"prefab": "TurnyEasy_Hurdle", "name": "Start"}] if first else []}

    prefab("TurnyPanel", "A floor panel 5 m by 3 m that turns over every 4 s (TurnyFlip): each "
           "face carries a holder, and the face that turns under the floor comes back up with "
           "a random obstacle of the panel's difficulty (TurnyObstacleScript).", {
               "components": [{"type": "Animator", "controller": "TurnyFlip"}],
               "children": [{
                   "name": "Panel", "position": [0, -0.3, 0],
                   "children": [
                       box("Slab", [0, 0, 0], [5, 0.6, 3], "ObstaclePanel", friction=1.0),
                       visual("Stripe", "Cube", [0, 0, 1.45], [5.02, 0.62, 0.12],
                              "ObstacleWhite"),
                       holder("HolderTop", 0.3, [0, 0, 0], "Start"),
                       holder("HolderBottom", -0.3, [180, 0, 0], None),
                   ]}]})


# ---- Dropping pipe bridge ----------------------------------------------------------------------

def pipe_bridge():
    """Three pipes side by side (2 m apart, 1.6 m across, flat-topped colliders) of four 2.5 m
    pieces each, spanning 10 m along +Z over a pit; their tops are at the floor's height."""
    pieces = []
    for lane, x in enumerate((-2.0, 0.0, 2.0)):
        for k in range(4):
            z = 1.25 + 2.5 * k
            # The piece's own scale is its collider's box (1.6 m across, 2.5 m long); the tube
            # and its rim are drawn by children turned to lie along Z.
            pieces.append({
                "name": f"Pipe{lane}_{k}", "position": [x, -0.8, z], "scale": [1.6, 1.6, 2.5],
                "components": [
                    {"type": "MeshCollider", "mesh": "cube", "friction": 1.0},
                    {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 40},
                ],
                "children": [
                    visual("Tube", "Cylinder", [0, 0, 0], [1, 0.5, 1], "ObstaclePipe",
                           rot=[90, 0, 0]),
                    visual("Rim", "Cylinder", [0, 0, 0.49], [1.05, 0.02, 1.05],
                           "ObstaclePipeRim", rot=[90, 0, 0]),
                ],
            })
    prefab("PipeBridge", "A bridge of three pipes over a pit, 10 m along +Z, each of four "
           "pieces: a random piece drops away at level start and every 20 s (PipesDown); step "
           "to a neighbouring pipe or jump the gap.", {
               "components": [{"type": "PipesDown"}],
               "children": pieces})


# ---- Demo course -------------------------------------------------------------------------------

def look_stick():
    """The "Rotate" joystick, bottom right above the jump button."""
    return {"name": "LookStick", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
         "anchoredPosition": [-230, 620], "sizeDelta": [260, 260]},
        {"type": "Image", "color": [1, 1, 1, 0.25], "cornerRadius": 130},
        {"type": "Outline", "effectColor": [1, 1, 1, 0.5], "effectDistance": [6, -6]},
        {"type": "JoystickView", "joystickName": "Rotate", "handle": "Knob", "handleRange": 0.6},
        # Shown with the move stick, as the count-down lets the controls show.
        {"type": "OnScreenControl", "follow": "/Canvas/MoveStick"},
    ], "children": [{"name": "Knob", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [110, 110]},
        {"type": "Image", "color": "#ffffff", "cornerRadius": 55},
    ]}]}


def follow_camera(position, fov=60):
    """The level camera: follows the player's contestant from where it is placed, the "Rotate"
    joystick orbits it, its companion CameraFollow keeps pace. On screens narrower than the
    960 x 1600 reference it stands further back (the level cameras look along +Z, so the shift
    is negative), up to 1.7 m on a 1080 x 2340 phone, so the lane's edges stay in view."""
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(position),
            "components": [{"type": "Camera", "fieldOfView": fov},
                           {"type": "CameraAspect3D", "depth": -12},
                           {"type": "CameraController"}, {"type": "FirstPersonController"}],
            "children": [{"name": "CameraFollow", "components": [{"type": "CameraFollow"}]}]}


def demo_course():
    """A walled lane 12 m wide: a hammer at z 6, two boxing gloves at z 15 and 19, a spinning
    bar at z 27, a row of spike traps at z 35, then a slope up to a plateau with a log hopper
    and, at the far end, a cannon firing back down the plateau."""
    from make_practice import solid  # noqa: E402
    course = [
        solid("Ground", "Cube", [0, -0.5, 14], [12, 1, 64], "PracticeGrass"),
        solid("Lane", "Cube", [0, 0.005, 14], [8, 0.01, 64], "PracticeTrack", collider=None),
        solid("Slope", "Cube", [0, 1.3, 51.9], [12, 0.4, 12.5], "PracticeOrange",
              rot=[-14, 0, 0]),
        solid("Plateau", "Cube", [0, 2.5, 70], [12, 1, 24], "PracticeGrass"),
        solid("WallL", "Cube", [-6.25, 2, 32], [0.5, 4, 100], "PracticeWall"),
        solid("WallR", "Cube", [6.25, 2, 32], [0.5, 4, 100], "PracticeWall"),
        solid("WallBack", "Cube", [0, 1, -18.25], [12, 2, 0.5], "PracticeWall"),
        solid("WallEnd", "Cube", [0, 4, 82.25], [12, 2, 0.5], "PracticeWall"),
    ]
    obstacles = [
        {"prefab": "Hammer", "name": "Hammer", "position": [0, 0, 6]},
        {"prefab": "PunchGlove", "name": "GloveL", "position": [-6, 0, 15], "rotation": [0, 90, 0],
         "overrides": {"Arm/Glove": {"Punch": {"fDirection": [7, 2.5, 0]}}}},
        {"prefab": "PunchGlove", "name": "GloveR", "position": [6, 0, 19], "rotation": [0, -90, 0],
         "overrides": {"Arm": {"PunchGloves": {"startDelay": 0.9}},
                       "Arm/Glove": {"Punch": {"fDirection": [-7, 2.5, 0]}}}},
        {"prefab": "Spinner", "name": "Spinner", "position": [0, 0, 27]},
    ] + [
        {"prefab": "Spikes", "name": f"Spikes{i}", "position": [x, 0, 35],
         "overrides": {".": {"Spikes": {"beginAt": 0.5 * (i % 2)}}}}
        for i, x in enumerate((-4, -2, 0, 2, 4))
    ] + [
        {"prefab": "LogSpawner", "name": "LogSpawner", "position": [0, 3, 57],
         "overrides": {".": {"BoxCollider": {"center": [0, -2, -15], "size": [12, 4, 3]}}}},
        {"prefab": "Gun", "name": "Gun", "position": [0, 3, 80], "rotation": [0, 180, 0],
         "overrides": {".": {"BoxCollider": {"center": [0, 1, 17], "size": [12, 3, 3]}}}},
    ]
    return course, obstacles


def demo_scene(name, description, script=None):
    from make_practice import add_control, canvas, rules  # noqa: E402
    course, obstacles = demo_course()
    ui = canvas()
    add_control(ui, look_stick())
    objects = [
        {"name": "Sky", "components": [{"type": "RenderSettings"}]},
        {"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light"}]},
        {"name": "Course", "children": course},
        {"name": "Obstacles", "children": obstacles},
        {"prefab": "PlayerContestant", "name": "Player", "position": [0, 0, -6]},
        follow_camera([0, 5.5, -14]),
        dict(rules(), components=[dict(rules()["components"][0], delayStartGame=1)]),
        ui,
    ]
    if script:
        objects.append({"name": "Tour", "components": [{"type": "DemoScript", "steps": script}]})
    write(f"scenes/{name}.json", {"description": description, "objects": objects})


def demo_scenes():
    demo_scene(
        "Demo_Obstacles",
        "Every striking obstacle on one walled lane, under the level camera: a hammer, two "
        "boxing gloves, a spinning bar, a row of spike traps, a slope down which a hopper rolls "
        "logs and, on the plateau above, a cannon. The joystick (W A S D) runs, JUMP (Space) "
        "jumps, the right-hand stick (I J K L) looks round the contestant.")
    demo_scene(
        "Demo_ObstacleTour",
        "The obstacle lane of Demo_Obstacles with a scripted finger: after the count-down the "
        "contestant runs under the raised hammer and stops there; the next swing knocks it "
        "flat and shoves it aside (about frame 335). It gets up and runs on between two "
        "swings, and the look stick orbits the camera round it (frames 468 to 513) before it "
        "glides back behind it.",
        script=[
            {"at": 2.4, "seconds": 1.25, "joystick": "Player", "axes": [0, 1]},
            {"at": 6.8, "seconds": 0.4, "joystick": "Player", "axes": [0, 1]},
            {"at": 7.8, "seconds": 0.75, "joystick": "Rotate", "axes": [-1, 0]},
        ])


def main():
    for name, (color, smoothness) in MATERIALS.items():
        write(f"materials/{name}.json", {"color": color, "smoothness": smoothness})
    hammer()
    punch_glove()
    spinner()
    rolling_log()
    log_spawner()
    spikes()
    gun()
    turny_obstacles()
    turny_flip()
    turny_panel()
    pipe_bridge()
    demo_scenes()


if __name__ == "__main__":
    main()
