#!/usr/bin/env python3
"""Writes the moving-platform race (assets/scenes/Level_7.json).

The course runs along +z in named sections under /Course:

  S01_Start       the start plaza with the 32-place grid (as on Level_0)
  S02_Turntables  three turntables over a chasm, joined by short bridges, each turning the
                  other way to the one before: the player is carried round while on one, bots
                  walk straight across
  S03_Pendulums   a straight under four gantries whose hammers swing across the lane, out of
                  step, knocking down whoever they meet
  S04_Sweepers    two posts in the lane with bars at shin height turning round them: jump
  S05_Slides      a lane of slide pads: the middle ones shove forward, the ones by the open
                  edges shove outwards
  S06_Lift        a lift in the middle of a climb to the upper deck, with a ramp on either side
  S07_Finish      the finish line and the finish pen on the upper deck

The lift runs straight up and down only on the world's vertical axis (its two runs are the
directions of its target and of its start position), so the course is placed with the lift's
shaft at the world origin. Falls land on the respawn catchers under /Catchers, which put a
contestant back before the hazard.

After writing, run `hatrush author --scene Level_7` (build/release/hatrush or
build/debug/hatrush): it fills the grid's positions, the way path's item list and the spawner's
grid into the scene file. Run from the repository root: python3 scripts/content/make_level7.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from level_scene import author, course_root, race_scene, write_materials  # noqa: E402
from make_hats import write  # noqa: E402
from make_level0 import (block, catcher, chasm_edges, far_catcher, finish_arch,  # noqa: E402
                         edge_x, floor, s01_start, section, slope, spots, vec, wall_z, way_item)
from make_obstacles import follow_camera  # noqa: E402

MATERIALS = {
    "SpinDisc": ([0.36, 0.86, 1.00, 1], 0.35),
    "SpinStripe": ([1.00, 1.00, 1.00, 1], 0.4),
    "SpinHub": ([1.00, 0.84, 0.20, 1], 0.5),
    "SwingArm": ([0.45, 0.40, 0.62, 1], 0.3),
    "SwingHead": ([1.00, 0.34, 0.46, 1], 0.45),
    "SlidePush": ([0.40, 0.95, 0.45, 1], 0.5),
    "SlideShove": ([1.00, 0.55, 0.15, 1], 0.5),
    "LiftDeck": ([0.75, 0.45, 1.00, 1], 0.4),
}

UPPER = 4.5  # the deck the lift climbs to
LIFT_HALF = 3.0  # the lift's deck is 6 m square


def lane_walls(z0, z1, base, ox=0):
    return [wall_z("WallL", ox - 10.25, z0, z1, base), wall_z("WallR", ox + 10.25, z0, z1, base)]


# ---- Turntables --------------------------------------------------------------------------------

DISC_RADIUS = 6.0
DISC_GAP = 4.0  # bridge length between discs
# Centre x and degrees per second of each disc, in course order.
DISCS = [(-3.5, 40.0), (3.5, -45.0), (-3.5, 50.0), (3.5, -55.0), (-2.0, 60.0), (2.0, -40.0),
         (0.0, 35.0)]
APRON = 10.0  # the floor between the plaza's gate and the chasm


def turntable(name, x, z, speed):
    """A disc 12 m across, its top flush with the deck, turning about its axis. Its collider
    stands on the turning object itself (the player's tracker looks for it there); white stripes
    and a yellow hub show the turn."""
    d = 2 * DISC_RADIUS
    stripes = [{"name": f"Stripe{k}", "position": [0, 1.0, 0], "rotation": [0, 45 * k, 0],
                "scale": [0.92, 0.04, 0.07], "components": [
                    {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
                    {"type": "MeshRenderer", "sharedMaterial": {"material": "SpinStripe"}}]}
               for k in range(4)]
    hub = {"name": "Hub", "position": [0, 1.0, 0], "scale": [0.18, 0.06, 0.18], "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "SpinHub"}}]}
    return {"name": name, "position": vec(x, -0.25, z), "scale": [d, 0.25, d], "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "SpinDisc"}},
        {"type": "MeshCollider", "mesh": "cylinder", "friction": 1.0},
        {"type": "RotatePlatform", "direction": [0, speed, 0]}], "children": stripes + [hub]}


def s02_turntables(z0):
    parts = [floor("Apron", -10, 10, z0 - 0.2, z0 + APRON, 0, "CoursePlaza")]
    parts += lane_walls(z0, z0 + APRON, 0)
    z = z0 + APRON
    prev_x = 0.0
    for i, (x, speed) in enumerate(DISCS):
        # A bridge from the previous deck (or disc) to this disc, 6 m wide.
        bx = (prev_x + x) / 2
        parts.append(block(f"Bridge{i + 1}", (bx, -0.25, z + DISC_GAP / 2 + 0.3),
                           (6.0, 0.5, DISC_GAP + 1.6), "CourseBridge"))
        parts.append(spots(f"Way_Bridge{i + 1}", [bx - 1.2, bx + 1.2], 0, z + DISC_GAP / 2, 0.8))
        cz = z + DISC_GAP + DISC_RADIUS
        parts.append(turntable(f"Obstacle_Turntable{i + 1}", x, cz, speed))
        parts.append(spots(f"Way_Disc{i + 1}", [x - 2, x, x + 2], 0, cz, 1.0))
        z = cz + DISC_RADIUS - 0.3
        prev_x = x
    parts.append(block("BridgeOut", (prev_x / 2, -0.25, z + DISC_GAP / 2 + 0.3),
                       (6.0, 0.5, DISC_GAP + 1.6), "CourseBridge"))
    parts.append(spots("Way_BridgeOut", [prev_x / 2 - 1.2, prev_x / 2 + 1.2], 0,
                       z + DISC_GAP / 2 + 0.5, 0.8))
    z1 = z + DISC_GAP + 0.6
    parts += chasm_edges(-10, 10, 0, z0 + APRON, z1)
    return section("S02_Turntables", parts), z1


# ---- Pendulums ---------------------------------------------------------------------------------

PIVOT = 7.0
GANTRIES = [(9, 0.0, False), (18, 0.6, True), (27, 0.25, False), (36, 0.8, True),
            (45, 0.4, False), (54, 0.1, True)]


def pendulum(name, z, phase, reverse):
    """A gantry across the lane with a hammer hanging from its middle, swinging across the lane
    (about the gantry's forward axis) 60 degrees each side at 84 degrees a second; phase starts
    it part-way through its swing. The hammer's body is kinematic; its head knocks down."""
    angle = round((phase * 2 - 1) * 55, 1)
    arm = {"name": "Arm", "position": [0, -2.9, 0], "scale": [0.3, 5.0, 0.3], "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "SwingArm"}}]}
    head = {"name": "Head", "position": [0, -5.8, 0], "scale": [2.4, 1.5, 1.5], "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "SwingHead"}},
        {"type": "BoxCollider", "friction": 0.2}]}
    pivot = {"name": "Pivot", "position": [0, PIVOT, 0], "rotation": [0, 0, angle], "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "Swing", "axis": 2, "swingAngle": 60, "swingSpeed": 1.4,
         "reverseAngle": reverse},
        {"type": "Knockout"}], "children": [arm, head]}
    return {"name": name, "position": [0, 0, z], "children": [
        block("PostL", (-10.6, PIVOT / 2, 0), (0.6, PIVOT, 0.6), "CourseBanner"),
        block("PostR", (10.6, PIVOT / 2, 0), (0.6, PIVOT, 0.6), "CourseBanner"),
        block("Beam", (0, PIVOT + 0.3, 0), (21.8, 0.6, 0.6), "CourseHurdle", collider=False),
        pivot]}


def s03_pendulums(z0):
    z1 = z0 + 9 * len(GANTRIES) + 9
    parts = [floor("Floor", -10, 10, z0 - 0.2, z1, 0, "CourseTrack")] + lane_walls(z0, z1, 0)
    for i, (d, phase, reverse) in enumerate(GANTRIES):
        parts.append(pendulum(f"Obstacle_Pendulum{i + 1}", z0 + d, phase, reverse))
    for i, d in enumerate([4.5 + 9 * k for k in range(len(GANTRIES) + 1)]):
        parts.append(spots(f"Way_Swing{i + 1}", [-6, 0, 6], 0, z0 + d, 2.5))
    return section("S03_Pendulums", parts), z1


# ---- Sweepers ---------------------------------------------------------------------------------

SWEEPERS = [(10, 70.0), (24, -80.0)]  # distance into the section, degrees per second
SWEEP_REACH = 8.6


def sweeper(name, z, speed):
    """A post in the middle of the lane with a bar across it at shin height, turning about the
    post on a kinematic body: jump it as it comes. It knocks down whoever it hits."""
    bar = {"name": "Bar", "scale": [2 * SWEEP_REACH, 0.4, 0.45], "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "SwingHead"}},
        {"type": "BoxCollider", "friction": 0.1}]}
    tips = [{"name": f"Tip{k}", "position": [side * (SWEEP_REACH - 0.3), 0, 0],
             "scale": [0.6, 0.5, 0.6], "components": [
                 {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
                 {"type": "MeshRenderer", "sharedMaterial": {"material": "SpinHub"}}]}
            for k, side in enumerate((-1, 1))]
    return {"name": name, "position": [0, 0, z], "children": [
        {"name": "Post", "position": [0, 1.0, 0], "scale": [1.0, 1.0, 1.0], "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": "SwingArm"}},
            {"type": "MeshCollider", "mesh": "cylinder"}]},
        {"name": "Sweep", "position": [0, 0.45, 0], "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "Rotating", "rotatingPart": ".", "speed": speed},
            {"type": "Knockout"}], "children": [bar] + tips}]}


def s04_sweepers(z0):
    z1 = z0 + 34
    parts = [floor("Floor", -10, 10, z0 - 0.2, z1, 0, "CourseTrack")] + lane_walls(z0, z1, 0)
    for i, (d, speed) in enumerate(SWEEPERS):
        parts.append(sweeper(f"Obstacle_Sweeper{i + 1}", z0 + d, speed))
    for i, d in enumerate([3.5, 17.0, 30.5]):
        parts.append(spots(f"Way_Sweep{i + 1}", [-6, 0, 6], 0, z0 + d, 2.0))
    return section("S04_Sweepers", parts), z1


# ---- Slides ------------------------------------------------------------------------------------

SLIDE_ROWS = 6
SLIDE_STEP = 8


def pad(name, x, z, w, force, material):
    return {"name": name, "position": vec(x, 0.02, z), "scale": vec(w, 0.04, 4), "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": material}},
        {"type": "BoxCollider", "friction": 0.6},
        {"type": "Slide", "force": force}]}


def s05_slides(z0):
    """A lane without side walls over a drop: rows of green pads in the middle shove runners on
    (+z); orange pads by the edges shove them outwards, over the edge."""
    rows = [z0 + 5 + SLIDE_STEP * i for i in range(SLIDE_ROWS)]
    z1 = rows[-1] + 6
    parts = [floor("Floor", -9, 9, z0 - 0.2, z1, 0, "CourseDeck")]
    parts.append(edge_x("EdgeL", -9, -8.7, (z0 + z1) / 2, 0))
    for r, z in enumerate(rows):
        parts.append(pad(f"Obstacle_Push{r + 1}", 0, z, 5, [0, 0, 320], "SlidePush"))
        parts.append(pad(f"Obstacle_ShoveL{r + 1}", -6.8, z + SLIDE_STEP / 2, 3.6, [-420, 60, 0],
                         "SlideShove"))
        parts.append(pad(f"Obstacle_ShoveR{r + 1}", 6.8, z + SLIDE_STEP / 2, 3.6, [420, 60, 0],
                         "SlideShove"))
        parts.append(spots(f"Way_Slide{r + 1}", [-2.5, 0, 2.5], 0, z + 2, 1.5))
    return section("S05_Slides", parts), z1


# ---- Lift --------------------------------------------------------------------------------------

LIFT_RAMP = 22.0  # length of the side ramps up to the upper deck
LANDING = 1.3  # the lift's landing: where bots wait, this far before the shaft


def lift():
    """The lift at the world origin: its object starts 1 m below it (deck top flush with the
    lower floor) and runs up until the object is above 3.6 m (deck top at the upper deck's
    height), then down to below where it started. Its body is dynamic without gravity, heavy,
    upright and held on its shaft, so it carries whoever stands on it."""
    return {"name": "Obstacle_Lift", "position": [0, -1.0, 0], "components": [
        {"type": "PingPong", "target": [0, UPPER - 0.9, 0], "speed": 2.2},
        {"type": "Rigidbody", "mass": 2000, "useGravity": False, "freezePositionX": True,
         "freezePositionZ": True, "freezeRotationX": True, "freezeRotationY": True,
         "freezeRotationZ": True, "sleepThreshold": 0}], "children": [
        {"name": "Deck", "position": [0, 0.8, 0], "scale": [2 * LIFT_HALF - 0.2, 0.4,
                                                           2 * LIFT_HALF - 0.2],
         "components": [
             {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
             {"type": "MeshRenderer", "sharedMaterial": {"material": "LiftDeck"}},
             {"type": "BoxCollider", "friction": 1.0}]}]}


def s06_lift(z0):
    """From z0 a lower floor runs to the lift (centred on z = 0, which is where z0 is chosen to
    put it); ramps on both sides climb to the upper deck beyond it."""
    lz0, lz1 = -LIFT_HALF, LIFT_HALF
    ramp0 = lz1 - LIFT_RAMP
    parts = [
        floor("Floor", -10, 10, z0 - 0.2, ramp0, 0, "CourseTrack"),
        floor("FloorMid", -LIFT_HALF - 1, LIFT_HALF + 1, ramp0, lz0, 0, "CourseTrack"),
        # The shaft's walls stand between the lift and the ramps, down to its floor.
        block("ShaftL", (-LIFT_HALF - 0.5, UPPER / 2 - 1.5, (ramp0 + lz1) / 2),
              (1.0, UPPER + 3, lz1 - ramp0), "CourseWall"),
        block("ShaftR", (LIFT_HALF + 0.5, UPPER / 2 - 1.5, (ramp0 + lz1) / 2),
              (1.0, UPPER + 3, lz1 - ramp0), "CourseWall"),
        block("ShaftFloor", (0, -3.5, 0), (2 * LIFT_HALF, 1, 2 * LIFT_HALF), "CourseWall"),
        lift(),
    ]
    for side, (x0, x1) in (("L", (-10, -LIFT_HALF - 1)), ("R", (LIFT_HALF + 1, 10))):
        parts.append(slope(f"Ramp{side}", x0, x1, ramp0, lz1, 0, UPPER, "CourseTrack"))
    parts += lane_walls(z0, ramp0, 0)
    parts.append(slope("RampWallL", -10.5, -10.0, ramp0, lz1, 0, UPPER, "CourseWall",
                       height=1.2))
    parts.append(slope("RampWallR", 10.0, 10.5, ramp0, lz1, 0, UPPER, "CourseWall", height=1.2))
    # Behind the lift, under the upper deck: closed.
    parts.append(block("ShaftBack", (0, UPPER / 2 - 1.5, lz1 + 0.5),
                       (2 * LIFT_HALF + 2, UPPER + 2, 1.0), "CourseWall"))
    parts.append(spots("Way_LiftFoot", [-6.5, 6.5], 0, ramp0 - 3, 2.0))
    # Bots take either ramp or the lift: one way item with a point on each ramp and one at the
    # lift's landing, where a bot waits for the deck, rides up and steps off onto the upper
    # deck. The pilot aims at the point nearest to it, a ramp.
    rx = (10 + LIFT_HALF + 1) / 2
    ramps = way_item("Way_Ramps", [(-rx, UPPER * 0.5, (ramp0 + lz1) / 2, 1.2),
                                   (rx, UPPER * 0.5, (ramp0 + lz1) / 2, 1.2),
                                   (0, 0, lz0 - LANDING, 0.7)])
    parts.append(ramps)
    landing = ramps["children"][2]
    lift_path = "/Course/S06_Lift/Obstacle_Lift"
    landing["components"].append({"type": "LiftStop", "lift": lift_path,
                                  "deck": f"{lift_path}/Deck", "exit": "Exit"})
    landing["children"] = [{"name": "Exit", "position": vec(0, UPPER, lz1 - lz0 + LANDING + 1.6)}]
    return section("S06_Lift", parts), lz1


FINISH_LENGTH = 24


def s07_finish(z0):
    finish, end = z0 + 12, z0 + FINISH_LENGTH
    top = UPPER
    return section("S07_Finish", [
        floor("Floor", -10, 10, z0, end, top, "CourseSteps"),
        *lane_walls(z0, end, top),
        block("WallEnd", (0, top + 0.6, end + 0.25), (21, 1.2, 0.5), "CourseWall"),
        *finish_arch(0, top, finish),
        spots("Way_Near", [-6, 0, 6], top, z0 + 4, 3),
        spots("Way_Finish", [-6, 0, 6], top, end - 4, 2.5),
    ]), end


# ---- The course --------------------------------------------------------------------------------


def offset(part, dz):
    """Moves a section built around the plaza's own origin by dz along z."""
    part["position"] = [0, 0, dz]
    return part


def course_lengths():
    """Where each section starts, with the start plaza's gate at z = 0 (before shifting)."""
    marks = {"start": 10}
    _, marks["pendulums"] = s02_turntables(marks["start"])
    _, marks["sweepers"] = s03_pendulums(marks["pendulums"])
    _, marks["slides"] = s04_sweepers(marks["sweepers"])
    _, marks["lift"] = s05_slides(marks["slides"])
    return marks


def course():
    # The lift's section begins LIFT_RAMP + 6 m before the lift's centre (z = 0).
    lengths = course_lengths()
    shift = -(lengths["lift"] + LIFT_RAMP + 6 - LIFT_HALF)
    marks = {}
    start, _ = s01_start()
    sections = [offset(start, shift)]
    z = 10 + shift
    # Each section in turn from where the last ends; a mark names where a section begins.
    for mark, lay in (("discs", s02_turntables), ("pendulums", s03_pendulums),
                      ("sweepers", s04_sweepers), ("slides", s05_slides), ("lift", s06_lift),
                      ("finish", s07_finish)):
        if mark:
            marks[mark] = z
        part, z = lay(z)
        sections.append(part)
    marks["end"] = z
    marks["shift"] = shift
    return sections, marks


def catchers(marks):
    d0, p0 = marks["discs"], marks["pendulums"]
    s0, l0 = marks["slides"], marks["lift"]
    return {"name": "Catchers", "children": [
        catcher("DiscCatcher", -16, 16, d0 + APRON - 1, p0 + 1,
                [(x, 0.2, d0 + APRON - 2, 1.2) for x in (-6, 0, 6)]),
        catcher("SlideCatcher", -24, 24, s0 - 2, l0 + 2,
                [(x, 0.2, s0 + 1.0, 1.0) for x in (-5, 0, 5)]),
        # The lift's shaft: a fall into it comes back at the foot of the ramps.
        {"name": "ShaftCatcher", "position": [0, -2.9, 0], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [5.8, 0.4, 5.8]},
            {"type": "RespawnZone"}], "children": [
            {"name": f"Respawn{i}",
             "position": vec(x, 2.9 + 0.2 + UPPER * 4 / LIFT_RAMP, LIFT_HALF - LIFT_RAMP + 4),
             "components": [{"type": "WayPoint", "radius": 1.0}]}
            for i, x in enumerate((-6.5, 6.5))]},
        far_catcher(-80, 80, marks["end"], start=marks["shift"]),
    ]}


# ---- Camera zones ------------------------------------------------------------------------------

BACK, FORWARD, RIGHT = 0, 1, 3  # the multi-view directions the zones ask for
ZONE_LOW = 1.5  # height of the zones' boxes above the floor under them


def camera_zone(name, centre, size, direction):
    return {"name": name, "position": vec(*centre), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": vec(*size)},
        {"type": "CameraZone", "direction": direction}]}


def camera_zones(marks):
    """Trigger boxes that turn the multi-view camera as the player passes (bots pass without
    effect). Riding the lift, the camera swings round to the right of the contestant once the
    deck has risen above the shaft's walls: side-on, the player sees the deck climb and the
    upper deck come level on the right of the screen, where the move stick then steps off.
    Stepping off onto the upper deck (or back off the lift at the landing) turns it back behind
    the contestant, so the view is side-on only on the lift. Over the finish line it glides
    round to the front, to the contestant's face as it qualifies."""
    finish = marks["finish"] + 12  # as s07_finish lays it
    # Every box starts 1.5 m above the floor under it, over the bots' floor rays and ground
    # checks and the pilot's hurdle rays (which see triggers): it touches only a contestant's
    # upper body, so the zones change nothing but the camera.
    return {"name": "CameraZones", "children": [
        camera_zone("LiftLanding_Chase", (0, ZONE_LOW + 0.75, -LIFT_HALF - 2.25),
                    (2 * LIFT_HALF + 2, 1.5, 2.5), BACK),
        camera_zone("LiftRide_Side", (0, 3.45, 0), (2 * LIFT_HALF - 0.2, 0.5, 2 * LIFT_HALF - 0.2),
                    RIGHT),
        camera_zone("UpperDeck_Chase", (0, UPPER + ZONE_LOW + 0.75, LIFT_HALF + 1.7), (20, 1.5, 1),
                    BACK),
        # Over the finish gate's box: the camera turns as the contestant qualifies, not before.
        camera_zone("Finish_Front", (0, UPPER + ZONE_LOW + 0.75, finish + 1.5), (20, 1.5, 3),
                    FORWARD),
    ]}


def level_camera(marks):
    """The follow camera behind the start grid, with the multi-view camera whose views the
    camera zones turn to."""
    camera = follow_camera([0, 6.5, marks["shift"] - 9.5])
    camera["components"].append({"type": "MVCamera"})
    return camera


def scene():
    sections, marks = course()
    return race_scene(
        "Level 7, the moving-platform race: from the start plaza's grid over "
        "seven turntables across a chasm (they carry the player round; bots walk "
        "straight over), under six swinging hammers, over two sweeping bars, along a lane of slide pads "
        "that shove runners on or out over the edge, and up the ramps beside a "
        "lift to the finish arch on the upper deck. Falls land on cloud catchers "
        "that put contestants back before the hazard. The first 25 over the line "
        "qualify.",
        sky={"skyColor": "#6cc4ff", "horizonColor": "#fff0c8"}, sun=[55, 25, 0],
        camera=level_camera(marks),
        course=[course_root(sections), catchers(marks), camera_zones(marks)], pools="RacePools",
        start_z=marks["shift"], enemy="EnemyJumper")


def main():
    write_materials(MATERIALS)
    write("scenes/Level_7.json", scene())
    author("Level_7")


if __name__ == "__main__":
    main()
