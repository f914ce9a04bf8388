#!/usr/bin/env python3
"""Puts the striking obstacles on the first race course (assets/scenes/Level_0.json) and gives it
the follow camera with its look stick. Run it after make_level0.py (which rewrites the scene);
it changes only these parts of the file, so the two scripts can be run again in that order:

  /Course/S03_Hurdles    two hammers over the hurdle straight, sweeping its middle
  /Course/S05_RightTurn  a spinning bar across the way out of the first dog-leg
  /Course/S06_Slalom     a boxing glove at the end of each baffle, punching across its opening
  /Course/S09_LeftTurn   a spinning bar across the way into the zigzag
  /Main Camera           the follow camera (CameraController, free look, CameraFollow)
  /Canvas/LookStick      the "Rotate" joystick

Every obstacle leaves a safe way past it: the hammers clear the lane beside their swing, the
gloves reach half across their openings, the bars can be jumped or waited for. Obstacles are
children named Obstacle_* of their section; running the script again replaces them.

Run from the repository root: python3 scripts/content/level0_obstacles.py
"""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_obstacles import follow_camera, look_stick  # noqa: E402
from make_practice import add_control  # noqa: E402

SCENE = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes", "Level_0.json")

DECK = 3.0  # the upper deck of Level_0


def glove(name, x, z, facing, start_delay):
    """A boxing glove on a baffle's end at (x, z), punching along +x (facing 1) or -x (-1)."""
    return {"prefab": "PunchGlove", "name": name, "position": [x, DECK, z],
            "rotation": [0, 90 * facing, 0],
            "overrides": {"Arm": {"PunchGloves": {"startDelay": start_delay}},
                          "Arm/Glove": {"Punch": {"fDirection": [7 * facing, 2.5, 0]}}}}


OBSTACLES = {
    "S03_Hurdles": [
        # Between the second way point and the second hurdle, and the fourth and the fourth;
        # the gantries' posts stand clear of the way points.
        {"prefab": "Hammer", "name": "Obstacle_HammerLeft", "position": [0, DECK, 55]},
        {"prefab": "Hammer", "name": "Obstacle_HammerRight", "position": [0, DECK, 79],
         "overrides": {"Arm": {"Hammer": {"delay": 2.3}}}},
    ],
    "S05_RightTurn": [
        {"prefab": "Spinner", "name": "Obstacle_Spinner", "position": [20, DECK, 165.5]},
    ],
    "S06_Slalom": [
        glove("Obstacle_Glove1", 22, 180.5, 1, 0.0),
        glove("Obstacle_Glove2", 18, 191.5, -1, 0.6),
        glove("Obstacle_Glove3", 22, 202.5, 1, 1.2),
    ],
    "S09_LeftTurn": [
        {"prefab": "Spinner", "name": "Obstacle_Spinner", "position": [6, 0, 274],
         "overrides": {"Rotor": {"spinnerScript": {"yAngle": -1.5}}}},
    ],
}


def content_json_text(data):
    """JSON as the engine's authoring tools write it: indented by 2, number arrays on one line."""
    text = json.dumps(data, indent=2, ensure_ascii=False)

    def compact(m):
        return "[" + ", ".join(p.strip() for p in m.group(1).split(",") if p.strip()) + "]"

    return re.sub(r"\[\s+([-0-9.e+, \n]+?)\s+\]", compact, text) + "\n"


def child(parent, name):
    for c in parent.get("children", []):
        if c.get("name") == name:
            return c
    raise SystemExit(f"Level_0.json has no {name} below {parent.get('name')}")


def root(scene, name):
    for o in scene["objects"]:
        if o.get("name") == name:
            return o
    raise SystemExit(f"Level_0.json has no root object {name}")


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    course = root(scene, "Course")
    for section_name, obstacles in OBSTACLES.items():
        section = child(course, section_name)
        kept = [c for c in section.get("children", [])
                if not c.get("name", "").startswith("Obstacle_")]
        section["children"] = kept + obstacles
    objects = scene["objects"]
    camera_at = next(i for i, o in enumerate(objects) if o.get("name") == "Main Camera")
    objects[camera_at] = follow_camera([0, 6.5, -9.5])
    canvas = root(scene, "Canvas")
    canvas["children"] = [c for c in canvas["children"] if c.get("name") != "LookStick"]
    add_control(canvas, look_stick())
    with open(SCENE, "w") as f:
        f.write(content_json_text(scene))


if __name__ == "__main__":
    main()
