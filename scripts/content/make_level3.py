#!/usr/bin/env python3
"""Writes the door dash race (assets/scenes/Level_3.json), its door template
(assets/prefabs/DoorPanel.json) and the doors' materials.

The course runs along +z, 20 m wide between low walls, in named sections under /Course:

  S01_Start      the start plaza with the 32-place grid (as on Level_0)
  S02_Runway     a short straight to the first doors
  S03_DoorRows   five rows of doors across the lane (five or four doors each): in each row
                 a few doors, drawn at random as the level starts, are solid; the others
                 burst open when a contestant runs into them
  S04_RightTurn  a dog-leg to the right
  S05_Ramp       a slope up to the upper deck
  S06_Bridges    three narrow bridges over a chasm
  S07_TopRows    four harder rows on the upper deck (one open door in four or five)
  S08_LeftTurn   a dog-leg back to the left
  S09_FinalRows  four last rows, each with one door open (of three, four, five and four)
  S10_Finish     the finish line and the finish pen

Every row keeps at least one door breakable, and the bots route through the breakable ones:
the solid panels cut their navigation obstacles into the walkable surface. Falls from the
bridges land on a cloud catcher that puts a contestant back before the chasm. The way items
(Way_*) behind every row spread the bots over the lane.

After writing, it runs `hatrush author --scene Level_3` (build/release/hatrush or
build/debug/hatrush): it fills the grid's positions, the way path's item list and the spawner's
grid into the scene file. Run from the repository root: python3 scripts/content/make_level3.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_scene import author, course_root, race_scene, write_materials  # noqa: E402
from make_hats import write  # noqa: E402
from make_level0 import (block, bridges, catcher, chasm_edges, far_catcher,  # noqa: E402
                         finish_arch, floor, s01_start, section, slope, spots, wall_z, CATCHER_Y)
from make_level1 import turn  # noqa: E402
from make_obstacles import follow_camera, visual  # noqa: E402

MATERIALS = {
    "DoorPink": ([1.00, 0.42, 0.66, 1], 0.45),
    "DoorOrange": ([1.00, 0.58, 0.20, 1], 0.45),
    "DoorTeal": ([0.20, 0.80, 0.78, 1], 0.45),
    "DoorYellow": ([1.00, 0.86, 0.22, 1], 0.45),
    "DoorLilac": ([0.66, 0.52, 1.00, 1], 0.45),
    "DoorTrim": ([1.00, 1.00, 1.00, 1], 0.5),
    "DoorFrame": ([0.36, 0.28, 0.80, 1], 0.25),
}

LANE = 20.0
SHIFT = 20.0  # the dog-legs move the lane this far to the right and back
UPPER = 3.0
DOOR_WIDTH = 3.0
DOOR_HEIGHT = 2.85
FRAME_HEIGHT = 3.5


# ---- The door template -------------------------------------------------------------------------


def door_panel():
    """A door: one panel 3 m wide and 2.85 m high, held kinematic until a contestant knocks it
    loose (light, so it tips over at a push), with its navigation obstacle (enabled only while
    the door is solid) and a white trim, a round knob and a star-like badge on both faces."""
    w, h, t = DOOR_WIDTH - 0.1, DOOR_HEIGHT, 0.3
    trim = [visual(f"Trim{side}", "Cube", [0, y, 0], [w - 0.3, 0.12, t + 0.04], "DoorTrim")
            for side, y in (("Top", h / 2 - 0.35), ("Bottom", -h / 2 + 0.35))]
    knobs = [visual(f"Knob{side}", "Sphere", [w / 2 - 0.45, -0.1, z], [0.26, 0.26, 0.26],
                    "DoorTrim") for side, z in (("Front", -t / 2 - 0.06), ("Back", t / 2 + 0.06))]
    badges = [visual(f"Badge{side}", "Cylinder", [0, 0.35, z], [0.9, 0.03, 0.9], "DoorTrim",
                     rot=[90, 0, 0]) for side, z in (("Front", -t / 2 - 0.02),
                                                     ("Back", t / 2 + 0.02))]
    panel = {"name": "Panel", "position": [0, h / 2 + 0.03, 0], "components": [
        {"type": "Stable"},
        {"type": "Rigidbody", "mass": 3, "isKinematic": True, "drag": 0.2},
        {"type": "BoxCollider", "size": [w, h, t], "friction": 0.6},
        # Grown by the agents' radius: a solid door closes its whole doorway to the bots.
        {"type": "NavMeshObstacle", "shape": 1, "size": [w, h, 0.8], "carving": True},
    ], "children": [visual("Face", "Cube", [0, 0, 0], [w, h, t], "DoorPink"),
                    *trim, *knobs, *badges]}
    return {"description": "A door of a door row: its panel holds until a contestant runs into "
                           "it, then comes loose and falls, unless the row made it solid.",
            "root": {"name": "DoorPanel", "components": [{"type": "Door"}],
                     "children": [panel]}}


# ---- Sections ----------------------------------------------------------------------------------


def lane_walls(z0, z1, base, ox=0.0):
    half = LANE / 2 + 0.25
    return [wall_z("WallL", ox - half, z0, z1, base), wall_z("WallR", ox + half, z0, z1, base)]


def door_xs(count):
    pillar = (LANE - count * DOOR_WIDTH) / (count + 1)
    return [-LANE / 2 + pillar + DOOR_WIDTH / 2 + i * (DOOR_WIDTH + pillar) for i in range(count)]


def door_row(name, z, y, count, block_doors, material, parent, ox):
    """A row of count doors across the lane at z, standing on height y: pillars and a lintel
    (static, so the navmesh is cut round them) and the DoorGroup with its doors."""
    xs = door_xs(count)
    pillar = (LANE - count * DOOR_WIDTH) / (count + 1)
    edges = [-LANE / 2] + [x + s * DOOR_WIDTH / 2 for x in xs for s in (-1, 1)] + [LANE / 2]
    parts = []
    for i in range(count + 1):
        a, b = edges[2 * i], edges[2 * i + 1]
        parts.append(block(f"Pillar{i + 1}", (ox + (a + b) / 2, y + FRAME_HEIGHT / 2, z),
                           (b - a, FRAME_HEIGHT, 0.6), "DoorFrame"))
    parts.append(block("Lintel", (ox, y + (DOOR_HEIGHT + 0.08 + FRAME_HEIGHT) / 2, z),
                       (LANE, FRAME_HEIGHT - DOOR_HEIGHT - 0.08, 0.6), "DoorFrame"))
    parts.append(block("Crest", (ox, y + FRAME_HEIGHT + 0.2, z), (LANE + 0.6, 0.4, 0.8),
                       "CourseHurdle", collider=False))
    doors = []
    for i, x in enumerate(xs):
        doors.append({"prefab": "DoorPanel", "name": f"Door{i + 1}", "position": [ox + x, y, z],
                      "overrides": {"Panel/Face": {"MeshRenderer": {
                          "sharedMaterial": {"material": material}}}}})
    path = f"{parent}/{name}/Doors"
    parts.append({"name": "Doors", "components": [
        {"type": "DoorGroup", "blockDoor": block_doors,
         "doors": [f"{path}/Door{i + 1}" for i in range(count)]}], "children": doors})
    assert pillar > 0.5
    return {"name": name, "children": parts}


# (z from the section's start, door count, solid doors, material)
GROUND_ROWS = [(8, 5, 2, "DoorPink"), (22, 5, 3, "DoorOrange"), (36, 4, 2, "DoorTeal"),
               (50, 5, 3, "DoorYellow"), (64, 4, 3, "DoorLilac")]
TOP_ROWS = [(8, 4, 3, "DoorLilac"), (22, 5, 3, "DoorPink"), (36, 5, 4, "DoorOrange"),
            (50, 4, 3, "DoorTeal")]
FINAL_ROWS = [(8, 3, 2, "DoorTeal"), (22, 4, 3, "DoorYellow"), (36, 5, 4, "DoorPink"),
              (50, 4, 3, "DoorLilac")]


def door_rows(name, z0, y, rows, ox=0.0):
    z1 = z0 + rows[-1][0] + 8
    parts = [floor("Floor", ox - LANE / 2, ox + LANE / 2, z0 - 0.2, z1 + 0.2, y, "CourseTrack")]
    parts += lane_walls(z0, z1, y, ox)
    parts.append(spots("Way_Approach", [ox - 6, ox, ox + 6], y, z0 + 3, 3))
    for i, (dz, count, solid, material) in enumerate(rows):
        parts.append(door_row(f"Row{i + 1}", z0 + dz, y, count, solid, material,
                              f"/Course/{name}", ox))
        # Behind each row: spots across the lane, so the pack spreads out again.
        parts.append(spots(f"Way_Past{i + 1}", [ox + x for x in (-6.5, -2, 2, 6.5)], y,
                           z0 + dz + 4, 1.8))
    return section(name, parts), z1


def s02_runway(z0):
    z1 = z0 + 12
    return section("S02_Runway", [
        floor("Floor", -LANE / 2, LANE / 2, z0 - 0.2, z1 + 0.2, 0, "CoursePlaza"),
        *lane_walls(z0, z1, 0),
        spots("Way_Runway", [-6, 0, 6], 0, z0 + 7, 3),
    ]), z1


def s05_ramp(z0, ox):
    z1 = z0 + 22
    return section("S05_Ramp", [
        slope("Ramp", ox - LANE / 2, ox + LANE / 2, z0, z1, 0, UPPER, "CourseDeck"),
        slope("WallL", ox - 10.5, ox - 10.0, z0, z1, 0, UPPER, "CourseWall", height=1.2),
        slope("WallR", ox + 10.0, ox + 10.5, z0, z1, 0, UPPER, "CourseWall", height=1.2),
        floor("Landing", ox - LANE / 2, ox + LANE / 2, z1, z1 + 4, UPPER, "CourseDeck"),
        *lane_walls(z1, z1 + 4, UPPER, ox),
        spots("Way_Ramp", [ox - 6, ox, ox + 6], UPPER * 12 / 22, z0 + 12, 3),
    ]), z1 + 4


BRIDGES = [-6.5, 0, 6.5]
CHASM = 12.0


def s06_bridges(z0, ox):
    z1 = z0 + CHASM
    return section("S06_Bridges", [
        *chasm_edges(ox - LANE / 2, ox + LANE / 2, UPPER, z0, z1),
        *bridges([ox + x for x in BRIDGES], UPPER, z0, z1, 3, 0.6, (2.4, 3, 8))]), z1


FINISH_LENGTH = 24


def s10_finish(z0, top):
    finish, end = z0 + 12, z0 + FINISH_LENGTH
    return section("S10_Finish", [
        floor("Floor", -LANE / 2, LANE / 2, z0 - 0.2, end, top, "CourseSteps"),
        *lane_walls(z0, end, top),
        block("WallEnd", (0, top + 0.6, end + 0.25), (21, 1.2, 0.5), "CourseWall"),
        *finish_arch(0, top, finish),
        spots("Way_Finish", [-6, 0, 6], top, end - 4, 2.5),
    ]), end


def course():
    sections, marks = [], {}
    part, z = s01_start()
    sections.append(part)
    part, z = s02_runway(z)
    sections.append(part)
    part, z = door_rows("S03_DoorRows", z, 0, GROUND_ROWS)
    sections.append(part)
    part, z = turn("S04_RightTurn", z, 0, 0, SHIFT)
    sections.append(part)
    part, z = s05_ramp(z, SHIFT)
    sections.append(part)
    marks["chasm"] = z
    part, z = s06_bridges(z, SHIFT)
    sections.append(part)
    marks["top"] = z
    part, z = door_rows("S07_TopRows", z, UPPER, TOP_ROWS, SHIFT)
    sections.append(part)
    part, z = turn("S08_LeftTurn", z, UPPER, SHIFT, 0)
    sections.append(part)
    part, z = door_rows("S09_FinalRows", z, UPPER, FINAL_ROWS)
    sections.append(part)
    part, z = s10_finish(z, UPPER)
    sections.append(part)
    marks["end"] = z
    return sections, marks


def catchers(marks):
    return {"name": "Catchers", "children": [
        catcher("ChasmCatcher", SHIFT - 14, SHIFT + 14, marks["chasm"] - 2, marks["top"] + 2,
                [(SHIFT + x, UPPER + 0.2, marks["chasm"] - 2.5, 1.0) for x in (-6, 0, 6)],
                y0=UPPER + CATCHER_Y),
        far_catcher(-60, 60, marks["end"]),
    ]}


def scene():
    sections, marks = course()
    return race_scene(
        "Level 3, the door dash: from the start plaza's grid down a runway to "
        "five rows of doors; in every row some doors are solid and the rest "
        "burst open when run into, so pick a door or follow the pack. Round a "
        "dog-leg, up a ramp, over a chasm on three narrow bridges, through four "
        "harder rows on the upper deck, round again and through four last rows "
        "to the finish arch. Falls from the bridges land on a "
        "cloud that puts contestants back before the chasm. The first 25 over "
        "the line qualify.",
        sun=[52, -20, 0], camera=follow_camera([0, 6.5, -9.5]),
        course=[course_root(sections), catchers(marks)], pools="RacePools")


def main():
    write_materials(MATERIALS)
    write("prefabs/DoorPanel.json", door_panel())
    write("scenes/Level_3.json", scene())
    author("Level_3")


if __name__ == "__main__":
    main()
