"""The pieces every level generator puts round its own course: the materials it writes, the
scene's sky, sun, player, bots, level controller and canvas, and the author tool's pass over
the written scene."""
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402
from make_obstacles import look_stick  # noqa: E402
from make_practice import add_control, canvas, rules  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def write_materials(materials):
    """Writes each material of a {name: (color, smoothness)} table."""
    for name, (color, smoothness) in materials.items():
        write(f"materials/{name}.json", {"color": color, "smoothness": smoothness})


def author(scene):
    """Runs the built game's author tool over a written scene (it fills in the start grid's
    positions, the way path's item list and the spawner's grid); says how to run it where no
    build is found."""
    for build in ("release", "debug"):
        program = os.path.join(ROOT, "build", build, "hatrush")
        if os.path.exists(program):
            subprocess.run([program, "author", "--scene", scene], check=True)
            return
    print(f"build hatrush, then run: hatrush author --scene {scene}")


def course_root(sections):
    """The race course: its sections under one walkable root with the way path through them."""
    return {"name": "Course", "components": [
        {"type": "NavMeshSurface"}, {"type": "WayPath"}], "children": sections}


def race_canvas():
    """The race canvas with the on-screen look stick."""
    ui = canvas()
    add_control(ui, look_stick())
    return ui


def race_scene(description, sun, camera, course, pools, sky=None, ui=None, start_z=0,
               enemy="Enemy"):
    """A race level: the sky (with any colours of sky), the sun at its rotation, the camera,
    the course's objects, the player on the start grid's first place (start_z along the
    course), the bots spawned on the start plaza's grid, the level controller, the canvas
    (the race canvas unless given) and the music, then the level's spawn pool prefab."""
    return {
        "description": description,
        "objects": [
            {"name": "Sky", "components": [{"type": "RenderSettings", **(sky or {})}]},
            {"name": "Sun", "rotation": sun, "components": [{"type": "Light"}]},
            camera,
            *course,
            {"prefab": "PlayerContestant", "name": "Player", "position": [0, 0, start_z]},
            {"name": "Bots", "components": [{
                "type": "EnemyManager", "zDepend": True, "enemyPhysic": 0, "moveType": 0,
                "spawnZone": "/Course/S01_Start/Grid", "enemy": {"prefab": enemy},
                "boostSpeed": 1.6}]},
            rules(),
            race_canvas() if ui is None else ui,
            {"prefab": "AudioStartup"}, {"prefab": "LevelMusic"},  # make_audio.py
            {"prefab": pools},  # make_pools.py
        ],
    }


def survival_scene(description, sky, shadow_distance, camera, arena, start_grid, enemy,
                   move_type):
    """A survival level over goo: the sky's colours, the low sun, the camera, the arena's
    objects, the start grid (the player takes its first place), the bots, the survival
    controller, the canvas and the music."""
    level_rules = rules()
    level_rules["components"][0]["gameType"] = 1
    return {
        "description": description,
        "objects": [
            {"name": "Sky", "components": [{"type": "RenderSettings", **sky,
                                            "groundColor": "#5b3a8a", "fog": False}]},
            {"name": "Sun", "rotation": [55, -30, 0], "components": [
                {"type": "Light", "intensity": 1.05, "shadowDistance": shadow_distance}]},
            camera,
            *arena,
            {"name": "StartGrid", "components": [{"type": "SpawnZone", "positions": start_grid}]},
            {"name": "Bots", "components": [{
                "type": "EnemyManager", "zDepend": False, "enemyPhysic": 0, "moveType": move_type,
                "spawnZone": "/StartGrid", "enemy": {"prefab": enemy}}]},
            {"prefab": "PlayerContestant", "name": "Player", "position": start_grid[0]},
            level_rules,
            canvas(),
            {"prefab": "AudioStartup"}, {"prefab": "LevelMusic"},  # make_audio.py
        ],
    }


def goo(top, reach, bubbles, inner, spread, rim=False):
    """The pool of goo under a survival arena, its surface at height top: a walkable pool reach
    metres across (a bot that comes down in it stands there rather than hangs in its agent's
    air), which eliminates whoever lands in it, with bubbles strewn from inner to inner +
    spread metres out; with rim, a wider pool just below catches whatever flies further."""
    strewn = []
    for k in range(bubbles):
        a = k * 2.4
        d = inner + (k * 37 % spread)
        strewn.append({"name": f"Bubble {k}", "position": [round(d * math.cos(a), 2), 0.05,
                                                           round(d * math.sin(a), 2)],
                       "scale": [0.9 + k % 3 * 0.4, 0.35, 0.9 + k % 3 * 0.4], "components": [
                           {"type": "MeshFilter", "mesh": {"primitive": "Sphere"}},
                           {"type": "MeshRenderer", "sharedMaterial": {"material": "GooBubble"}}]})
    pools = [goo_box("Pool", -0.5, reach, walkable=True)]
    if rim:
        pools.append(goo_box("Rim", -0.52, 240))
    return {"name": "Goo", "position": [0, top, 0], "children": pools + strewn}


def goo_box(name, y, reach, walkable=False):
    walk = [{"type": "NavMeshSurface"}] if walkable else []
    return {"name": name, "position": [0, y, 0], "scale": [reach, 1, reach], "components": walk + [
        {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "Goo"}, "castShadows": False},
        {"type": "BoxCollider"},
        {"type": "EliminationBoxScript"}]}
