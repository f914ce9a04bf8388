#!/usr/bin/env python3
"""Writes the wall conveyor race (assets/scenes/Level_4.json), its wall shapes
(assets/prefabs/WallEasy<N>.json, WallMedium<N>.json, WallHard<N>.json) and their materials.

Over each stage of the course a belt of walls circulates like a tank track: the walls hang
from its bottom run, riding towards the runners a hand's breadth above the floor, swing up
round the back end, return overhead and come down again at the front end. Each wall has
doorway gaps of its own shape; find one before the wall sweeps you back into the pit behind
the run. The turns at both ends of every belt lie over pits; the runners pass them on side
walkways, crossing each run from the walkway on one side to the one on the other.

  S01_Start      the start plaza with the 32-place grid (as on Level_0)
  S02_Runway     a straight to the first walkway, on the right
  S03_BeltEasy   the first belt: easy walls with wide gaps
  S04_BeltMedium the second belt: medium walls (walkways on the left, then the right)
  S05_BeltHard   the third belt: hard walls with one narrow gap
  S06_BeltMedium the fourth belt: medium walls again
  S07_BeltLast   the last belt: medium walls, the walkways swapped once more
  S08_WalkOut    the walkway past the last belt's front turn
  S09_HighRoad   a landing, a ramp up to a high deck, three bridges over a chasm and a
                 ramp back down: a breather after the belts, with a fall of its own
  S10_Finish     the finish line and the finish pen

Bots (and the pilot) read a wall that hangs over the floor as it comes and run for one of its
gaps. Falls into a pit land on a cloud catcher that puts a contestant back on the walkway
before that belt; falls from the high road's bridges, on the deck before them.

After writing, it runs `hatrush author --scene Level_4` (build/release/hatrush or
build/debug/hatrush): it builds each belt's walls (TetrisWallScript.Generate), and fills the
grid's positions, the way path's item list and the spawner's grid into the scene file. Run from
the repository root: python3 scripts/content/make_level4.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_scene import author, course_root, race_scene, write_materials  # noqa: E402
from make_hats import write  # noqa: E402
from make_level0 import (WALL_THICK, block, bridges, catcher, chasm_edges,  # noqa: E402
                         far_catcher, finish_arch, floor, s01_start, section, slope,
                         spots, wall_x, wall_z)
from make_level0 import WALL_HEIGHT as SIDE_HEIGHT  # noqa: E402
from make_obstacles import follow_camera, visual  # noqa: E402

MATERIALS = {
    "WallEasy": ([0.30, 0.85, 0.55, 1], 0.45),
    "WallMedium": ([1.00, 0.60, 0.18, 1], 0.45),
    "WallHard": ([1.00, 0.30, 0.45, 1], 0.45),
    "WallBand": ([1.00, 1.00, 1.00, 1], 0.5),
    "WallHeader": ([0.30, 0.24, 0.62, 1], 0.3),
    "BeltRail": ([0.22, 0.20, 0.40, 1], 0.4),
}

# ---- Wall shapes -------------------------------------------------------------------------------

# A wall is 19.6 m wide in ten columns; in each shape "#" is a solid column and "." a gap. Built
# upright from its base (local y = 0): a header beam, a white band, then the columns, whose far
# ends reach the floor when the wall hangs from the belt's bottom run.
WALL_WIDTH = 19.6
COLUMNS = 10
HEADER = 0.5
BAND = 0.6
DOORWAY = 2.3
WALL_HEIGHT = HEADER + BAND + DOORWAY
THICK = 0.4

SHAPES = {
    "Easy": ["#...##...#", "...####...", "..##..##..", "##......##"],
    "Medium": ["##..####..", "..####..##", "#..###..##", "###..##..#"],
    "Hard": ["####..####", "..########", "########..", "###..#####"],
}


def runs(shape, mark="#"):
    """The runs of mark (solid columns, or "." for the gaps) of a shape as (first column,
    column count)."""
    out, start = [], None
    for i, c in enumerate(shape + "|"):
        if c == mark and start is None:
            start = i
        if c != mark and start is not None:
            out.append((start, i - start))
            start = None
    return out


def wall(difficulty, shape):
    column = WALL_WIDTH / COLUMNS
    header = visual("Header", "Cube", [0, HEADER / 2, 0], [WALL_WIDTH, HEADER, THICK + 0.1],
                    "WallHeader", components=[{"type": "BoxCollider"}])
    band = visual("Band", "Cube", [0, HEADER + BAND / 2, 0], [WALL_WIDTH, BAND, THICK],
                  "WallBand", components=[{"type": "BoxCollider"}])
    blocks = []
    for n, (first, count) in enumerate(runs(shape)):
        x = -WALL_WIDTH / 2 + (first + count / 2) * column
        blocks.append(visual(f"Block{n + 1}", "Cube", [x, HEADER + BAND + DOORWAY / 2, 0],
                             [count * column, DOORWAY, THICK], f"Wall{difficulty}",
                             components=[{"type": "BoxCollider"}]))
    return {"description": f"A {difficulty.lower()} wall of the wall conveyor, gaps {shape} "
                           "(# solid, . open), built upright from its base.",
            "root": {"components": [
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 50},
                {"type": "BeltWall", "width": WALL_WIDTH, "lookAhead": 14,
                 "gaps": [[round(-WALL_WIDTH / 2 + first * column, 3),
                           round(-WALL_WIDTH / 2 + (first + count) * column, 3)]
                          for first, count in runs(shape, ".")]}],
                "children": [header, band] + blocks}}


def wall_names(difficulty):
    return [f"Wall{difficulty}{i + 1}" for i in range(len(SHAPES[difficulty]))]


# ---- Sections ----------------------------------------------------------------------------------

LANE = 10.0  # half width of a run
WALK = 14.5  # outer edge of the walkways
RADIUS = 3.5  # belt turn radius: the overhead run clears the follow camera
PIT = RADIUS + WALL_HEIGHT + 0.3  # the turns sweep this far beyond each end of a run
RUN = 20.0
SPEED = 2.0
WALLS = 4
EXIT = 7.0  # length of the opening from a run to the walkway that leads on
CENTRE = 0.1 + WALL_HEIGHT + RADIUS  # belt centre line above the floor


def walkway(name, side, z0, z1, pit0, pit1):
    """A walkway on side (+1 right, -1 left) from z0 to z1, fenced from the pit between pit0
    and pit1."""
    # The walkway's floor overlaps the run's a little, so that the navmesh joins them.
    a, b = sorted((side * (LANE - 0.3), side * WALK))
    return [floor(f"{name}Floor", a, b, z0, z1, 0, "CourseDeck"),
            wall_z(f"{name}Outer", side * (WALK + 0.25), z0, z1, 0),
            wall_z(f"{name}Fence", side * (LANE + 0.25), pit0, pit1, 0)]


def belt(name, difficulty, z_back, z_front):
    """The belt over a run from z_back to z_front: the TetrisWallScript (its walls are built by
    hatrush author) and its rails, on posts standing on the run's side walls."""
    parts = [{"name": "Belt", "position": [0, CENTRE, (z_back + z_front) / 2], "components": [{
        "type": "TetrisWallScript",
        "WallDifficultyEasy": [{"prefab": n} for n in wall_names("Easy")],
        "WallDifficultyMedium": [{"prefab": n} for n in wall_names("Medium")],
        "WallDifficultyHard": [{"prefab": n} for n in wall_names("Hard")],
        "numberOfObjs": WALLS, "length": RUN + 2 * RADIUS, "radius": RADIUS, "speed": SPEED,
        "difficulty": difficulty}]}]
    for side in (-1, 1):
        x = side * (LANE + 0.45)
        parts.append(block(f"Rail{'LR'[side > 0]}", (x, CENTRE, (z_back + z_front) / 2),
                           (0.35, 0.35, z_front - z_back + 2 * RADIUS), "BeltRail",
                           collider=False))
        for i, z in enumerate((z_back + 3, z_front - 3)):
            parts.append(block(f"Post{'LR'[side > 0]}{i + 1}", (x, (1.2 + CENTRE) / 2, z),
                               (0.35, CENTRE - 1.2, 0.35), "BeltRail", collider=False))
    return {"name": name, "children": parts}


def stage(name, difficulty, z_back, entry, first, pit):
    """One belt stage: the run from z_back, entered from the walkway on side entry just past
    its back end and left by the walkway on the other side just before its front end; the
    walkway into it (from first, fenced along the pit from pit to the run)."""
    z_front = z_back + RUN
    exit_side = -entry
    parts = [floor("Run", -LANE, LANE, z_back, z_front, 0, "CourseTrack"),
             # The run's side walls, open where the walkways meet it.
             wall_z("WallEntry", entry * (LANE + 0.25), z_back + 3.5, z_front, 0),
             wall_z("WallExit", exit_side * (LANE + 0.25), z_back, z_front - EXIT, 0)]
    parts += walkway("WalkIn", entry, first, z_back + 3.5, pit, z_back)
    parts.append(belt("Conveyor", difficulty, z_back, z_front))
    parts.append(spots("Way_In", [entry * 12.25], 0, z_back - 1.5, 1.0))
    parts.append(spots("Way_Entry", [entry * 7.5], 0, z_back + 1.8, 1.0))
    # Across the run towards the exit: the last wall passed, the way out is a few steps off.
    parts.append(spots("Way_Run", [exit_side * x for x in (4, 6.5, 8.5)], 0, z_front - 5, 1.0))
    parts.append(spots("Way_Out", [exit_side * 12.25], 0, z_front + 1.5, 1.0))
    return section(name, parts), z_front


def s02_runway(z0):
    z1 = z0 + 14
    return section("S02_Runway", [
        floor("Floor", -LANE, WALK, z0 - 0.2, z1, 0, "CoursePlaza"),
        wall_z("WallL", -(LANE + 0.25), z0, z1, 0),
        wall_z("WallR", WALK + 0.25, z0, z1, 0),
        wall_x("ShoulderR", 12.25, WALK + 0.5, z0 - 0.25, 0),
        # The pit before the first run begins here.
        wall_x("PitFence", -(LANE + 0.5), LANE + 0.25, z1 + 0.25, 0),
        spots("Way_Runway", [-3, 3, 9], 0, z0 + 6, 2.5),
    ]), z1


FINISH_LENGTH = 24
# The high road after the last belt: across the whole width from the last walkway's outer edge
# to the far side of the run.
HIGH = 3.0  # height of the high deck
LANDING = 8.0
RAMP = 20.0
TOP = 4.0  # deck before and after the bridges
CHASM = 16.0
BRIDGE_WIDTH = 3.5


def road_edges(walk_side):
    return (-WALK, LANE) if walk_side < 0 else (-LANE, WALK)


STRIPE_STEP = 4.0  # yellow bands across a ramp, this far apart


def ramp(name, lo, hi, z0, z1, y0, y1, way_xs):
    """A ramp across the road from height y0 at z0 to y1 at z1, banded across in yellow, with
    its side walls and the way item half way along it."""
    def height(z):
        return y0 + (y1 - y0) * (z - z0) / (z1 - z0)
    count = int((z1 - z0) / STRIPE_STEP)
    stripes = [slope(f"{name}Band{i + 1}", lo, hi, za, za + 0.8, height(za), height(za + 0.8),
                     "CourseHurdle", thick=0.02, lift=0.02)
               for i, za in enumerate(z0 + STRIPE_STEP * (k + 0.5) for k in range(count))]
    for stripe in stripes:
        stripe["components"] = [c for c in stripe["components"] if c["type"] != "BoxCollider"]
        stripe["components"][1]["castShadows"] = False
    return [
        slope(f"{name}", lo, hi, z0, z1, y0, y1, "CourseTrack"),
        *stripes,
        slope(f"{name}WallL", lo - 0.25 - WALL_THICK / 2, lo - 0.25 + WALL_THICK / 2, z0, z1,
              y0, y1, "CourseWall", height=SIDE_HEIGHT),
        slope(f"{name}WallR", hi + 0.25 - WALL_THICK / 2, hi + 0.25 + WALL_THICK / 2, z0, z1,
              y0, y1, "CourseWall", height=SIDE_HEIGHT),
        spots(f"Way_{name}", way_xs, (y0 + y1) / 2, (z0 + z1) / 2, 2.5),
    ]


def s09_high_road(z0, walk_side):
    """The landing past the last pit, the ramp up, the bridges and the ramp down; returns the
    section, the chasm's ends and the road's end."""
    lo, hi = road_edges(walk_side)
    mid = (lo + hi) / 2
    xs = [mid - 7, mid, mid + 7]
    up0 = z0 + LANDING
    top0 = up0 + RAMP
    chasm0, chasm1 = top0 + TOP, top0 + TOP + CHASM
    down0 = chasm1 + TOP
    end = down0 + RAMP
    parts = [
        floor("Landing", lo, hi, z0, up0 + 0.2, 0, "CoursePlaza"),
        wall_z("LandingWallL", lo - 0.25, z0, up0, 0),
        wall_z("LandingWallR", hi + 0.25, z0, up0, 0),
        wall_x("PitFence", -(LANE + 0.25), LANE + 0.25, z0 - 0.25, 0),
        spots("Way_Landing", xs, 0, z0 + LANDING / 2, 2.5),
        *ramp("RampUp", lo, hi, up0, top0, 0, HIGH, xs),
        floor("DeckNear", lo, hi, top0 - 0.2, chasm0, HIGH, "CourseDeck", thick=0.5,
              casts=True),
        wall_z("DeckNearWallL", lo - 0.25, top0, chasm0, HIGH),
        wall_z("DeckNearWallR", hi + 0.25, top0, chasm0, HIGH),
        *chasm_edges(lo, hi, HIGH, chasm0, chasm1),
        *bridges(xs, HIGH, chasm0, chasm1, BRIDGE_WIDTH, 0.6, (2.8, 3, 8)),
        floor("DeckFar", lo, hi, chasm1, down0 + 0.2, HIGH, "CourseDeck", thick=0.5,
              casts=True),
        wall_z("DeckFarWallL", lo - 0.25, chasm1, down0, HIGH),
        wall_z("DeckFarWallR", hi + 0.25, chasm1, down0, HIGH),
        *ramp("RampDown", lo, hi, down0, end, HIGH, 0, xs),
    ]
    return section("S09_HighRoad", parts), (chasm0, chasm1), end


def s10_finish(z0, walk_side):
    finish, end = z0 + 12, z0 + FINISH_LENGTH
    lo, hi = road_edges(walk_side)
    mid, width = (lo + hi) / 2, hi - lo
    return section("S10_Finish", [
        floor("Floor", lo, hi, z0 - 0.2, end, 0, "CourseSteps"),
        wall_z("WallL", lo - 0.25, z0, end, 0),
        wall_z("WallR", hi + 0.25, z0, end, 0),
        block("WallEnd", (mid, 0.6, end + 0.25), (width + 1, 1.2, 0.5), "CourseWall"),
        *finish_arch(mid, 0, finish, width=width),
        spots("Way_Finish", [mid - 6, mid, mid + 6], 0, end - 4, 2.5),
    ]), end


STAGES = [("S03_BeltEasy", 1), ("S04_BeltMedium", 2), ("S05_BeltHard", 3),
          ("S06_BeltMedium", 2), ("S07_BeltLast", 2)]


def course():
    sections, marks = [], {"pits": []}
    part, z = s01_start()
    sections.append(part)
    part, z = s02_runway(z)
    sections.append(part)
    first, pit0, side = z - 0.2, z, 1
    for name, difficulty in STAGES:
        z_back = pit0 + (PIT if not marks["pits"] else 2 * PIT)
        marks["pits"].append((pit0, z_back, side))
        part, z_front = stage(name, difficulty, z_back, side, first, pit0)
        sections.append(part)
        first, pit0, side = z_front - EXIT, z_front, -side
    # The last walkway runs past the last front turn into the finish.
    z_finish = pit0 + PIT
    marks["pits"].append((pit0, z_finish, side))
    sections.append(section("S08_WalkOut", walkway("WalkOut", side, first, z_finish + 0.2,
                                                   pit0, z_finish)))
    part, marks["chasm"], z = s09_high_road(z_finish, side)
    sections.append(part)
    marks["road"] = side
    part, z = s10_finish(z, side)
    sections.append(part)
    marks["end"] = z
    return sections, marks


def catchers(marks):
    pits = []
    for i, (z0, z1, side) in enumerate(marks["pits"]):
        # Back on the walkway that leads past this pit, just before its run. It reaches on
        # under the run: a turning wall can sweep a faller there.
        under = RUN if i + 1 < len(marks["pits"]) else 0
        pits.append(catcher(f"PitCatcher{i + 1}", -LANE, LANE, z0 - 1, z1 + 1 + under,
                            [(side * 12.25, 0.2, z1 - 3.0 - 1.2 * k, 0.8) for k in range(3)]))
    # Back on the deck before the bridges.
    lo, hi = road_edges(marks["road"])
    mid = (lo + hi) / 2
    chasm0, chasm1 = marks["chasm"]
    pits.append(catcher("ChasmCatcher", lo - 4, hi + 4, chasm0 - 1, chasm1 + 1,
                        [(mid + x, HIGH + 0.2, chasm0 - 2.0, 0.8) for x in (-6, 0, 6)]))
    return {"name": "Catchers", "children": pits + [
        far_catcher(-60, 60, marks["end"]),
    ]}


def scene():
    sections, marks = course()
    return race_scene(
        "Level 4, the wall conveyor: from the start plaza's grid to five belts "
        "of walls that ride towards the runners, each wall with gaps of its own "
        "shape (wide on the first belt, narrow on the third); run through a gap "
        "or be swept back into the pit behind the run. Side walkways lead past "
        "the belts' turns from one run to the next, then on to the finish arch. "
        "Falls land on cloud catchers that put contestants back on the walkway "
        "before the belt. After the belts a high road climbs to three bridges over a chasm and comes "
        "back down to the finish. The first 25 over the line qualify.",
        sun=[55, 30, 0], camera=follow_camera([0, 6.5, -9.5]),
        course=[course_root(sections), catchers(marks)], pools="RacePools")


def main():
    write_materials(MATERIALS)
    for difficulty, shapes in SHAPES.items():
        for name, shape in zip(wall_names(difficulty), shapes):
            prefab = wall(difficulty, shape)
            prefab["root"]["name"] = name
            write(f"prefabs/{name}.json", prefab)
    write("scenes/Level_4.json", scene())
    author("Level_4")


if __name__ == "__main__":
    main()
