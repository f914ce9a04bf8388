#!/usr/bin/env python3
"""Writes the second race course of the game (assets/scenes/Level_1.json).

The course runs along +z, 20 m wide between low walls, in named sections under /Course:

  S01_Start       the start plaza with the 32-place grid (as on Level_0)
  S02_SpikeField  five rows of spike traps, in step like a chequerboard, with clear lanes
                  between their columns
  S03_RightTurn   a dog-leg to the right
  S04_LogHill     a slope up to the upper deck; two chutes at its top roll logs down it
  S05_TurnyPits   two pits, each crossed by four floor panels that turn over in turns, every
                  face coming back up with a fresh obstacle (the second row harder)
  S06_LeftTurn    a dog-leg back to the left
  S07_CannonRamp  a second slope; two cannons at its top fire balls down it
  S08_PipeChasm   a chasm: a pipe bridge in the middle that sheds pieces (the short way for the
                  bold), plank bridges at the sides (the bots' way)
  S09_Finish      the finish line and the finish pen

Falls land on the respawn catchers under /Catchers, which put a contestant back before the
hazard. Every section's way items (Way_*) are listed in course order by the WayPath on /Course.

After writing, run `hatrush author --scene Level_1` (build/release/hatrush or
build/debug/hatrush): it fills the grid's positions, the way path's item list and the spawner's
grid into the scene file. Run from the repository root: python3 scripts/content/make_level1.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_scene import author, course_root, race_scene  # noqa: E402
from make_hats import write  # noqa: E402
from make_level0 import (block, bridges, catcher, chasm_edges, far_catcher,  # noqa: E402
                         finish_arch, edge_x, floor, s01_start, section, slope, spots, wall_x,
                         wall_z, way_item, CATCHER_Y)
from make_obstacles import follow_camera  # noqa: E402

UPPER = 3.0  # the deck after the log hill
TOP = 6.0    # the deck after the cannon ramp


# ---- Sections ----------------------------------------------------------------------------------

# Each section takes the z where it starts and the x of the lane's middle (ox), and returns itself
# and where it ends.

SPIKE_ROWS = 5
SPIKE_STEP = 7
SPIKE_COLUMNS = [-8, -4, 0, 4, 8]
LANES = [-6, -2, 2, 6]


def lane_walls(z0, z1, base, ox):
    return [wall_z("WallL", ox - 10.25, z0, z1, base), wall_z("WallR", ox + 10.25, z0, z1, base)]


def s02_spike_field(z0, ox=0):
    rows = [z0 + 6 + SPIKE_STEP * i for i in range(SPIKE_ROWS)]
    z1 = rows[-1] + 6
    parts = [floor("Floor", ox - 10, ox + 10, z0 - 0.2, z1, 0, "CourseTrack")]
    parts += lane_walls(z0, z1, 0, ox)
    for r, z in enumerate(rows):
        for c, x in enumerate(SPIKE_COLUMNS):
            parts.append({"prefab": "Spikes", "name": f"Obstacle_Spikes{r}{c}",
                          "position": [ox + x, 0, z],
                          "overrides": {".": {"Spikes": {"beginAt": 0.5 * ((r + c) % 2)}}}})
    for i, z in enumerate([z0 + 3] + [row + 3.5 for row in rows]):
        parts.append(spots(f"Way_Spikes{i + 1}", [ox + x for x in LANES], 0, z, 0.6))
    return section("S02_SpikeField", parts), z1


def turn(name, z0, y, from_x, to_x):
    """A dog-leg 20 m long that moves the lane from the middle from_x to to_x (20 m apart)."""
    z1 = z0 + 20
    lo, hi = min(from_x, to_x) - 10, max(from_x, to_x) + 10
    return section(name, [
        floor("Floor", lo, hi, z0 - 0.2, z1 + 0.2, y, "CourseDeck"),
        wall_z("WallL", lo - 0.25, z0, z1, y),
        wall_z("WallR", hi + 0.25, z0, z1, y),
        # The old lane ends at the far wall, the new one begins at the near wall.
        wall_x("WallFar", from_x - 10.5, from_x + 10.5, z1 + 0.25, y),
        wall_x("WallNear", to_x - 10.5, to_x + 10.5, z0 - 0.25, y),
        spots("Way_Turn", [(from_x + to_x) / 2 + d for d in (-6, 0, 6)], y, z0 + 10, 3),
    ]), z1


def s04_log_hill(z0, ox):
    z1 = z0 + 34
    rise = UPPER / (z1 - z0)
    parts = [
        slope("Ramp", ox - 10, ox + 10, z0, z1, 0, UPPER, "CourseTrack"),
        slope("WallL", ox - 10.5, ox - 10.0, z0, z1, 0, UPPER, "CourseWall", height=1.2),
        slope("WallR", ox + 10.0, ox + 10.5, z0, z1, 0, UPPER, "CourseWall", height=1.2),
    ]
    # The chutes stand over the slope 1.5 m below its top; their volumes lie at its foot.
    at = z1 - 1.5
    for name, x in (("Obstacle_ChuteL", -5), ("Obstacle_ChuteR", 5)):
        parts.append({"prefab": "LogSpawner", "name": name,
                      "position": [ox + x, UPPER - rise * 1.5, at],
                      "overrides": {".": {"BoxCollider": {
                          "center": [0, -(UPPER - rise * 1.5) + 1.5, z0 - at + 0.5],
                          "size": [10, 4, 3]}}}})
    for i, d in enumerate((9, 19, 28)):
        parts.append(spots(f"Way_Hill{i + 1}", [ox - 6, ox, ox + 6], rise * d, z0 + d, 3))
    return section("S04_LogHill", parts), z1


PIT = 3.0
# Two rows of panels: (x in the lane, flip phase, difficulty); the second row is harder.
PANEL_ROWS = [
    [(-7.5, "TurnyFlip", 1), (-2.5, "TurnyFlipB", 2), (2.5, "TurnyFlip", 2),
     (7.5, "TurnyFlipB", 1)],
    [(-7.5, "TurnyFlipB", 2), (-2.5, "TurnyFlip", 3), (2.5, "TurnyFlipB", 3),
     (7.5, "TurnyFlip", 2)],
]


def panel(name, x, z, controller, difficulty):
    holder = {"TurnyObstacleScript": {"difficulty": difficulty, "maxDistance": UPPER - 0.55}}
    return {"prefab": "TurnyPanel", "name": name, "position": [x, UPPER, z],
            "overrides": {".": {"Animator": {"controller": controller}},
                          "Panel/HolderTop": holder, "Panel/HolderBottom": holder}}


def s05_turny_pits(z0, ox):
    """Two pits, each crossed by a row of four turning panels, with 5 m of deck between."""
    pits = [(z0 + 6, z0 + 6 + PIT), (z0 + 14, z0 + 14 + PIT)]
    z1 = pits[-1][1] + 8
    edges = [z0 - 0.2] + [z for pit in pits for z in pit] + [z1]
    parts = [floor(f"Deck{i + 1}", ox - 10, ox + 10, edges[2 * i], edges[2 * i + 1], UPPER,
                   "CourseDeck", casts=True) for i in range(len(pits) + 1)]
    parts += lane_walls(z0, z1, UPPER, ox)
    for r, ((p0, p1), row) in enumerate(zip(pits, PANEL_ROWS)):
        parts.append(edge_x(f"EdgeNear{r + 1}", ox - 10, ox + 10, p0 - 0.15, UPPER))
        parts.append(edge_x(f"EdgeFar{r + 1}", ox - 10, ox + 10, p1 + 0.15, UPPER))
        for c, (x, controller, d) in enumerate(row):
            parts.append(panel(f"Obstacle_Panel{r + 1}{c + 1}", ox + x, (p0 + p1) / 2,
                               controller, d))
        parts.append(way_item(f"Way_Panels{r + 1}",
                              [(ox + x, UPPER, (p0 + p1) / 2, 1.0, (3, 3, 4)) for x, _, _ in row]))
        parts.append(spots(f"Way_Deck{r + 1}", [ox - 6, ox, ox + 6], UPPER, p1 + 3, 2))
    return section("S05_TurnyPits", parts), z1, pits


def s07_cannon_ramp(z0, ox):
    z1 = z0 + 30
    rise = (TOP - UPPER) / (z1 - z0)
    parts = [
        slope("Ramp", ox - 10, ox + 10, z0, z1, UPPER, TOP, "CourseTrack"),
        slope("WallL", ox - 10.5, ox - 10.0, z0, z1, UPPER, TOP, "CourseWall", height=1.2),
        slope("WallR", ox + 10.0, ox + 10.5, z0, z1, UPPER, TOP, "CourseWall", height=1.2),
        floor("Top", ox - 10, ox + 10, z1, z1 + 6, TOP, "CourseDeck"),
    ] + lane_walls(z1, z1 + 6, TOP, ox)
    # The cannons stand on the top deck, facing down the slope; their volumes lie at its foot.
    gun_z = z1 + 1.0
    for name, x, freq in (("Obstacle_CannonL", -4, 2.2), ("Obstacle_CannonR", 4, 1.9)):
        parts.append({"prefab": "Gun", "name": name, "position": [ox + x, TOP, gun_z],
                      "rotation": [0, 180, 0],
                      "overrides": {".": {
                          "BoxCollider": {"center": [0, UPPER - TOP + 1.5, gun_z - z0 + 0.5],
                                          "size": [10, 4, 3]},
                          "Gun": {"spawnFreq": freq}}}})
    for i, d in enumerate((8, 17, 25)):
        parts.append(spots(f"Way_Cannon{i + 1}", [ox - 7, ox, ox + 7], UPPER + rise * d, z0 + d,
                           2.5))
    parts.append(spots("Way_Top", [ox - 7, ox + 7], TOP, z1 + 4, 2))
    return section("S07_CannonRamp", parts), z1 + 6


CHASM = 10.0
SIDE_BRIDGES = [-7.5, 7.5]


def s08_pipe_chasm(z0, ox):
    z1 = z0 + CHASM
    return section("S08_PipeChasm", [
        *chasm_edges(ox - 10, ox + 10, TOP, z0, z1),
        {"prefab": "PipeBridge", "name": "Obstacle_PipeBridge", "position": [ox, TOP, z0]},
        *bridges([ox + x for x in SIDE_BRIDGES], TOP, z0, z1, 2.5, 0.5, (2.2, 3, 7))]), z1


FINISH_LENGTH = 24


def s09_finish(z0, ox):
    finish, end = z0 + 12, z0 + FINISH_LENGTH
    return section("S09_Finish", [
        floor("Floor", ox - 10, ox + 10, z0 - 0.5, end, TOP, "CourseSteps"),
        *lane_walls(z0, end, TOP, ox),
        block("WallEnd", (ox, TOP + 0.6, end + 0.25), (21, 1.2, 0.5), "CourseWall"),
        *finish_arch(ox, TOP, finish),
        spots("Way_Near", [ox - 6, ox, ox + 6], TOP, z0 + 4, 3),
        spots("Way_Finish", [ox - 6, ox, ox + 6], TOP, end - 4, 2.5),
    ]), end


SHIFT = 20  # the dog-legs move the lane this far to the right and back


def course():
    """The sections in course order and the places the catchers need."""
    sections, marks = [], {}
    part, z = s01_start()
    sections.append(part)
    part, z = s02_spike_field(z)
    sections.append(part)
    part, z = turn("S03_RightTurn", z, 0, 0, SHIFT)
    sections.append(part)
    part, z = s04_log_hill(z, SHIFT)
    sections.append(part)
    part, z, marks["pits"] = s05_turny_pits(z, SHIFT)
    sections.append(part)
    part, z = turn("S06_LeftTurn", z, UPPER, SHIFT, 0)
    sections.append(part)
    part, z = s07_cannon_ramp(z, 0)
    sections.append(part)
    marks["chasm"] = z
    part, z = s08_pipe_chasm(z, 0)
    sections.append(part)
    marks["finish"] = z
    part, z = s09_finish(z, 0)
    sections.append(part)
    marks["end"] = z
    return sections, marks


def catchers(marks):
    pits = [catcher(f"PitCatcher{i + 1}", SHIFT - 12, SHIFT + 12, p0 - 2, p1 + 2,
                    [(SHIFT + x, UPPER + 0.2, p0 - 3, 1.2) for x in (-6, 0, 6)],
                    y0=UPPER + CATCHER_Y)
            for i, (p0, p1) in enumerate(marks["pits"])]
    return {"name": "Catchers", "children": pits + [
        catcher("ChasmCatcher", -14, 14, marks["chasm"] - 2, marks["finish"] + 2,
                [(x, TOP + 0.2, marks["chasm"] - 3, 1.0) for x in (-7, 0, 7)],
                y0=TOP + CATCHER_Y),
        far_catcher(-60, 80, marks["end"]),
    ]}


def scene():
    sections, marks = course()
    return race_scene(
        "Level 1, the second race: from the start plaza's grid through a field "
        "of spike traps (clear lanes between their columns), round a dog-leg, up "
        "a hill that two chutes roll logs down, across two pits on floor panels "
        "that turn over in turns and come back up with new obstacles, round "
        "again and up a ramp under two cannons, "
        "over a chasm by the shedding pipe bridge or the side planks, to the "
        "finish arch. Falls land on cloud catchers that put contestants back "
        "before the hazard. The first 25 over the line qualify.",
        sun=[55, 25, 0], camera=follow_camera([0, 6.5, -9.5]),
        course=[course_root(sections), catchers(marks)], pools="CannonPools")


def main():
    write("scenes/Level_1.json", scene())
    author("Level_1")


if __name__ == "__main__":
    main()
