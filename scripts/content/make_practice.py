#!/usr/bin/env python3
"""Writes the practice level (assets/scenes/Practice.json), the player's contestant template
(assets/prefabs/PlayerContestant.json) and the bullet templates guns fire
(assets/prefabs/Bullet_*.json). The practice level is a short, walled race course seen by a
fixed camera: steps to jump onto, a ramp, bumpers and a finish arch; its canvas holds the
count-down, the counter and the on-screen controls; the result screen (make_results.py) sits
under the level controller, as in every level.
Run from the repository root: python3 scripts/content/make_practice.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_results  # noqa: E402
from make_hats import write  # noqa: E402
from make_results import rect  # noqa: E402

MATERIALS = {
    "PracticeBlue": ([0.36, 0.58, 1.00, 1], 0.3),
    "PracticeYellow": ([1.00, 0.84, 0.28, 1], 0.3),
    "PracticeOrange": ([1.00, 0.55, 0.25, 1], 0.3),
    "PracticeWall": ([0.62, 0.48, 0.98, 1], 0.2),
    "PracticeGrass": ([0.45, 0.78, 0.32, 1], 0.1),
    "PracticeTrack": ([0.98, 0.62, 0.78, 1], 0.3),
    "PracticeLine": ([1.00, 1.00, 1.00, 1], 0.4),
    "CannonBall": ([0.16, 0.16, 0.2, 1], 0.7),
    "BeachBall": ([1.00, 0.95, 0.9, 1], 0.5),
}

# ---- 3D course -------------------------------------------------------------------------------


def solid(name, primitive, pos, scale, material, rot=None, collider="BoxCollider", tag=None):
    o = {"name": name, "position": pos, "scale": scale}
    if rot:
        o["rotation"] = rot
    if tag:
        o["tag"] = tag
    o["components"] = [
        {"type": "MeshFilter", "mesh": {"primitive": primitive}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": material}},
    ]
    if collider == "BoxCollider":
        o["components"].append({"type": "BoxCollider", "friction": 1.0})
    elif collider == "CapsuleCollider":
        o["components"].append({"type": "CapsuleCollider", "friction": 1.0})
    return o


def course():
    return [
        solid("Ground", "Cube", [0, -0.5, 10], [12, 1, 40], "PracticeGrass"),
        solid("Lane", "Cube", [0, 0.005, 10], [8, 0.01, 40], "PracticeTrack", collider=None),
        solid("StartLine", "Cube", [0, 0.015, -4], [8, 0.01, 0.3], "PracticeLine", collider=None),
        solid("WallL", "Cube", [-6.25, 0.5, 10], [0.5, 1, 40], "PracticeWall"),
        solid("WallR", "Cube", [6.25, 0.5, 10], [0.5, 1, 40], "PracticeWall"),
        solid("WallBack", "Cube", [0, 0.5, -9.75], [12, 1, 0.5], "PracticeWall"),
        solid("WallEnd", "Cube", [0, 0.5, 29.75], [12, 1, 0.5], "PracticeWall"),
        solid("LowStep", "Cube", [-2.5, 0.2, 4], [3, 0.4, 2], "PracticeBlue"),
        solid("HighStep", "Cube", [-2.5, 0.4, 8], [3, 0.8, 2], "PracticeYellow"),
        solid("Ramp", "Cube", [2.5, 0.45, 6], [3, 0.3, 5], "PracticeOrange", rot=[-10, 0, 0]),
        solid("Bumper1", "Cylinder", [0, 0.4, 13], [1, 0.4, 1], "PracticeBlue",
              collider="CapsuleCollider"),
        solid("Bumper2", "Cylinder", [-2.2, 0.4, 16], [1, 0.4, 1], "PracticeYellow",
              collider="CapsuleCollider"),
        solid("Bumper3", "Cylinder", [2.2, 0.4, 16], [1, 0.4, 1], "PracticeOrange",
              collider="CapsuleCollider"),
        solid("FinishLine", "Cube", [0, 0.015, 24], [8, 0.01, 0.6], "PracticeLine", collider=None),
        solid("FinishPostL", "Cylinder", [-4.2, 2, 24], [0.5, 2, 0.5], "PracticeWall",
              collider="CapsuleCollider"),
        solid("FinishPostR", "Cylinder", [4.2, 2, 24], [0.5, 2, 0.5], "PracticeWall",
              collider="CapsuleCollider"),
        solid("FinishBanner", "Cube", [0, 4.1, 24], [9, 0.8, 0.4], "PracticeYellow",
              collider=None),
    ]


# ---- User interface --------------------------------------------------------------------------


def label(name, text, font_size, color="#ffffff", outline="#2b2d6e", **layout):
    comps = [rect(**layout),
             {"type": "Label", "text": text, "fontSize": font_size, "color": color}]
    if outline:
        comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [5, -5]})
    return {"name": name, "components": comps}


def panel_box(name, color, radius, children, active=True, **layout):
    o = {"name": name, "components": [rect(**layout),
                                      {"type": "Image", "color": color, "cornerRadius": radius}],
         "children": children}
    if not active:
        o["active"] = False
    return o


def button(name, text, color, edge, pos, size, calls=None, extra=None):
    b = {"type": "Button"}
    if calls:
        b["onClick"] = [{"target": "/Rules", "action": calls, "argument": ""}]
    comps = [rect(pos=pos, size=size),
             {"type": "Image", "color": color, "cornerRadius": size[1] / 2},
             {"type": "Outline", "effectColor": edge, "effectDistance": [7, -7]}, b]
    if extra:
        comps.append(extra)
    return {"name": name, "components": comps,
            "children": [label("Label", text, round(min(size[1] * 0.5, size[0] * 0.26)),
                               outline=edge, stretch=True)]}


def canvas():
    counter = panel_box("Counter", [0.08, 0.1, 0.35, 0.6], 60, [
        label("Kind", "Qualified", 46, anchor=(0.5, 1), pos=(0, -45), size=(400, 70)),
        label("Count", "0/0", 84, color="#ffe066", anchor=(0.5, 0), pos=(0, 60), size=(400, 100)),
    ], anchor=(0.5, 1), pos=(0, -140), size=(420, 200))
    # High in the sky of the picture: the player's contestant and its name stand at the centre.
    countdown = label("Countdown", "", 240, color="#ffffff", outline="#ff5da2", pos=(0, 470),
                      size=(900, 320))
    countdown["active"] = False
    move = {"name": "MoveStick", "components": [
        rect(anchor=(0, 0), pos=(230, 260), size=(300, 300)),
        {"type": "Image", "color": [1, 1, 1, 0.3], "cornerRadius": 150},
        {"type": "Outline", "effectColor": [1, 1, 1, 0.6], "effectDistance": [6, -6]},
        {"type": "JoystickView", "joystickName": "Player", "handle": "Knob", "handleRange": 0.6},
        {"type": "OnScreenControl"},
    ], "children": [{"name": "Knob", "components": [
        rect(size=(140, 140)),
        {"type": "Image", "color": "#ffffff", "cornerRadius": 70},
        {"type": "Outline", "effectColor": [0.17, 0.18, 0.48, 0.35], "effectDistance": [5, -5]},
    ]}]}
    jump = button("Jump", "JUMP", "#ff5da2", "#b0206a", (0, 0), (260, 260),
                  extra={"type": "PlayerJumpInput"})
    jump["components"][0] = rect(anchor=(1, 0), pos=(-230, 260), size=(260, 260))
    jump["components"].append({"type": "OnScreenControl"})
    # The canvas applies the setting that hides the controls for players with a mouse and a
    # keyboard; the result screen is a canvas of its own drawn over this one.
    return {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                             {"type": "ControlsSetting"}],
            "children": [counter, countdown, move, jump]}


def add_control(canvas_object, control):
    """Puts an on-screen control on the level's canvas below the result panels."""
    children = canvas_object["children"]
    first_panel = next((i for i, c in enumerate(children) if c["name"].endswith("Panel")),
                       len(children))
    children.insert(first_panel, control)


def rules():
    """The level controller, with the result screen it shows (make_results.py) below it."""
    c = "/Canvas"
    fields = {
        "type": "RuleManager",
        "gameType": 0,
        "delayStartGame": 5,
        "countdown": f"{c}/Countdown",
        "qualified": f"{c}/Counter/Count",
        "gameTypeLabel": f"{c}/Counter/Kind",
    }
    fields.update(make_results.rule_fields("/Rules"))
    return {"name": "Rules", "components": [fields], "children": [make_results.instance()]}


# ---- Templates -------------------------------------------------------------------------------


def player_contestant():
    return {
        "description": "The player's contestant: the Player controller and its rigid body, upright "
                       "(rotation frozen: the controller turns it). The model (character template "
                       "of the player's selected character) is loaded under it when it starts.",
        "root": {"name": "PlayerContestant", "components": [
            {"type": "Player", "moveVelc": 1.2, "jumpVelc": 5, "maxForce": 7,
             "transitionDuration": 0.1, "delayGroundCheck": 0.5},
            {"type": "Rigidbody", "mass": 1, "freezeRotationX": True, "freezeRotationY": True,
             "freezeRotationZ": True, "sleepThreshold": 0},
        ], "children": [
            # The player's name in gold under a marker pointing down at the contestant, shown
            # at every distance so the player finds themselves in a crowd.
            {"name": "NameTag", "scale": [0.01, 0.01, 0.01], "components": [
                {"type": "RectTransform", "sizeDelta": [320, 70]},
                {"type": "Canvas", "renderMode": 2},
                {"type": "Label", "text": "", "fontSize": 48, "alignment": 4, "wrap": False,
                 "color": "#ffd23f"},
                {"type": "Outline", "effectColor": [0.08, 0.07, 0.16, 0.9],
                 "effectDistance": [5, -5]},
                {"type": "NameTag", "isPlayer": True, "marker": "Marker"},
            ], "children": [
                {"name": "Marker", "components": [
                    {"type": "RectTransform", "anchoredPosition": [0, 62],
                     "sizeDelta": [80, 60]},
                    {"type": "Label", "text": "\u25bc", "fontSize": 46, "alignment": 4,
                     "wrap": False, "color": "#ffd23f"},
                    {"type": "Outline", "effectColor": [0.08, 0.07, 0.16, 0.9],
                     "effectDistance": [5, -5]},
                ]},
            ]},
        ]},
    }


def bullet(name, description, material, radius, mass, force, drag, torque):
    """A gun's ball: force (N a frame) drives it along its firing direction and presses it down;
    its drag (per second) sets its top speed, about force / (mass x drag) m/s."""
    return {"description": description, "root": {
        "name": name, "tag": "Respawn", "scale": [radius * 2, radius * 2, radius * 2],
        "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "Sphere"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": material}},
            {"type": "SphereCollider", "radius": 0.5, "bounciness": 0.2},
            {"type": "Rigidbody", "mass": mass, "useGravity": True, "drag": drag,
             "angularDrag": 0.5},
            {"type": "Bullet", "force": force, "destroyDelay": 6, "torque": torque},
            # Bots walk on kinematic bodies that no mass can shove: the ball knocks down
            # whoever it hits, so that bots and the player alike go over.
            {"type": "Knockout"},
        ]}}


def main():
    make_results.main()
    for name, (color, smoothness) in MATERIALS.items():
        write(f"materials/{name}.json", {"color": color, "smoothness": smoothness})
    write("prefabs/PlayerContestant.json", player_contestant())
    write("prefabs/Bullet_CannonBall.json", bullet(
        "Bullet_CannonBall", "A heavy black ball a gun fires: it knocks down whoever it hits "
                             "and shoves them by its mass.", "CannonBall", 0.35, 8, 48, 0.8, 0.004))
    write("prefabs/Bullet_BeachBall.json", bullet(
        "Bullet_BeachBall", "A big, light beach ball a gun fires: it knocks down whoever it hits and "
                           "bounces them aside.",
        "BeachBall", 0.6, 3, 15, 0.9, 0.002))
    scene = {
        "description": "Practice level: a short walled race course under a fixed camera, with "
                       "two steps to jump onto, a ramp, three bumpers and a finish arch. The "
                       "player's contestant wears the equipped hat once the count-down (READY, "
                       "4, 3, 2, 1, GO) has let it go; the on-screen joystick (or W A S D) runs "
                       "and the JUMP button (or Space) jumps. The canvas holds the counter and the "
                       "count-down; the result panels come with the level controller.",
        "objects": [
            {"name": "Sky", "components": [{"type": "RenderSettings"}]},
            {"name": "Sun", "rotation": [50, -35, 0], "components": [{"type": "Light"}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -17],
             "rotation": [24, 0, 0], "components": [{"type": "Camera", "fieldOfView": 62}]},
            {"name": "Course", "children": course()},
            {"prefab": "PlayerContestant", "name": "Player", "position": [0, 0, -6]},
            rules(),
            canvas(),
        ],
    }
    write("scenes/Practice.json", scene)
    # The result screens on the practice course, decided as soon as the contestants are let go.
    demos = [
        ("Demo_ResultWin", "the player qualifies fifth in the second level of a match (one "
                           "level won before): the win panel with its place and coins",
         {"outcome": 0, "bots": 24, "levelsPlayed": 2, "wins": 1, "botsBefore": 4}),
        ("Demo_ResultLose", "the player is knocked out of the first level of a match: the lose "
                            "panel with the player's figure",
         {"outcome": 1, "bots": 31, "levelsPlayed": 1, "wins": 0, "botsBefore": 0}),
        ("Demo_ResultFinal", "the player finishes second in the final race of a match: the "
                             "podium of the final victory",
         {"outcome": 0, "bots": 7, "levelsPlayed": 5, "wins": 4, "botsBefore": 1}),
        ("Demo_LootChest", "the player wins the final race of a match in first place: the "
                           "champion's chest opens before the podium",
         {"outcome": 0, "bots": 7, "levelsPlayed": 5, "wins": 4, "botsBefore": 0}),
    ]
    for name, what, fields in demos:
        demo_rules = rules()
        demo_rules["components"][0]["delayStartGame"] = 0
        write(f"scenes/{name}.json", {
            "description": "The result screen on the practice course: " + what + ". The match "
                           "is held in memory only.",
            "objects": scene["objects"][:-2] + [
                {"name": "Demo", "components": [dict({"type": "DemoResult"}, **fields)]},
                demo_rules, canvas()],
        })


if __name__ == "__main__":
    main()
