#!/usr/bin/env python3
"""Writes the two character templates (assets/prefabs/Character_Bean.json and
Character_Buddy.json) on the contestant rig that the "Contestant" animator drives
(docs/data-formats/animator.md): Hips, Hips/Body, Hips/Body/Head, Hips/Body/ArmL,
Hips/Body/ArmR, Hips/LegL, Hips/LegR. Each model has six coloured parts (SkinnedMeshRenderer:
torso, head, arms, legs, in that hierarchy order), eyes that keep their colour, a hat mount on
the head and a capsule collider around the whole figure, feet at y = 0.
Run from the repository root: python3 scripts/content/make_characters.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402

MATERIALS = {
    "SkinSunny": ([1.00, 0.72, 0.20, 1], 0.35),
    "SkinTeal": ([0.22, 0.78, 0.74, 1], 0.35),
    "EyeWhite": ([1.00, 1.00, 1.00, 1], 0.6),
    "EyeShine": ([1.00, 1.00, 1.00, 1], 0.9),
    "Blush": ([1.00, 0.52, 0.58, 1], 0.2),
    "EyePupil": ([0.08, 0.08, 0.12, 1], 0.8),
}


def mesh(name, primitive, pos, scale, material, skin=False, rot=None):
    o = {"name": name, "position": pos, "scale": scale}
    if rot:
        o["rotation"] = rot
    o["components"] = [
        {"type": "MeshFilter", "mesh": {"primitive": primitive}},
        {"type": "SkinnedMeshRenderer" if skin else "MeshRenderer",
         "sharedMaterial": {"material": material}},
    ]
    return o


def pivot(name, pos, children):
    return {"name": name, "position": pos, "children": children}


def face(eye_x, eye_y, eye_z, eye_scale, pupil_scale):
    """Two eyes with pupils and a glint, and two blush spots, on the front of the head."""
    parts = []
    for side, sx in (("L", -1), ("R", 1)):
        x = round(sx * eye_x, 4)
        parts.append(mesh(f"Eye{side}", "Sphere", [x, eye_y, eye_z], eye_scale, "EyeWhite"))
        parts.append(mesh(f"Pupil{side}", "Sphere", [x, round(eye_y - 0.01, 4),
                                                     round(eye_z + 0.025, 4)],
                          pupil_scale, "EyePupil"))
        parts.append(mesh(f"Glint{side}", "Sphere", [round(x + 0.015, 4), round(eye_y + 0.02, 4),
                                                     round(eye_z + 0.04, 4)],
                          [0.022, 0.022, 0.01], "EyeShine"))
        parts.append(mesh(f"Blush{side}", "Sphere", [round(sx * (eye_x + 0.08), 4),
                                                     round(eye_y - 0.08, 4),
                                                     round(eye_z - 0.02, 4)],
                          [0.07, 0.035, 0.02], "Blush"))
    return parts


def character(name, description, skin, torso, head, head_pivot_y, hat_y, eye, arm_x, extras,
              collider):
    torso_primitive, torso_pos, torso_scale = torso
    head_pos, head_scale = head
    head_children = [mesh("HeadMesh", "Sphere", head_pos, head_scale, skin, skin=True)]
    head_children += face(*eye)
    head_children += extras
    head_children.append({"name": "HatMount", "position": [0, hat_y, 0]})
    arm = [mesh("ArmMesh", "Capsule", [0, -0.17, 0], [0.14, 0.2, 0.14], skin, skin=True)]
    leg = [mesh("LegMesh", "Capsule", [0, -0.22, 0.02], [0.19, 0.23, 0.21], skin, skin=True)]
    body = [
        mesh("Torso", torso_primitive, torso_pos, torso_scale, skin, skin=True),
        pivot("Head", [0, head_pivot_y, 0], head_children),
        pivot("ArmL", [-arm_x, 0.48, 0], arm),
        pivot("ArmR", [arm_x, 0.48, 0], [dict(arm[0])]),
    ]
    hips = pivot("Hips", [0, 0.45, 0], [
        pivot("Body", [0, 0, 0], body),
        pivot("LegL", [-0.14, 0, 0], leg),
        pivot("LegR", [0.14, 0, 0], [dict(leg[0])]),
    ])
    center, radius, height = collider
    root = {
        "name": name,
        "components": [
            {"type": "Character", "hatContainer": "Hips/Body/Head/HatMount",
             "homeSelectOffset": [0, 0, 0]},
            {"type": "Animator", "controller": "Contestant", "drawnOnly": True},
            {"type": "CapsuleCollider", "center": center, "radius": radius, "height": height},
        ],
        "children": [hips],
    }
    return {"description": description, "root": root}


def main():
    for name, (color, smoothness) in MATERIALS.items():
        write(f"materials/{name}.json", {"color": color, "smoothness": smoothness})
    # Head tops: Bean 0.45 + 0.62 + 0.2 + 0.27 = 1.54; Buddy 0.45 + 0.56 + 0.2 + 0.27 = 1.48.
    write("prefabs/Character_Bean.json", character(
        "Character_Bean",
        "Bean, the player's figure (character 0): a sunny bean with a round head, big eyes and "
        "stubby limbs. Six coloured parts, hat mount on the head, 1.54 m tall.",
        "SkinSunny",
        ("Capsule", [0, 0.3, 0], [0.62, 0.32, 0.52]),
        ([0, 0.2, 0], [0.56, 0.54, 0.54]),
        0.62, 0.4,
        (0.1, 0.24, 0.245, [0.12, 0.15, 0.06], [0.065, 0.085, 0.03]),
        0.32,
        [],
        ([0, 0.78, 0], 0.34, 1.56)))
    write("prefabs/Character_Buddy.json", character(
        "Character_Buddy",
        "Buddy, the bots' figure (character 1): a round, chubby pal with a tuft of hair and "
        "wide-set eyes. Six coloured parts, hat mount on the head, 1.48 m tall.",
        "SkinTeal",
        ("Sphere", [0, 0.26, 0], [0.72, 0.66, 0.62]),
        ([0, 0.2, 0], [0.58, 0.54, 0.54]),
        0.56, 0.4,
        (0.12, 0.22, 0.245, [0.13, 0.13, 0.06], [0.07, 0.07, 0.03]),
        0.36,
        [mesh("Tuft", "Sphere", [0.03, 0.47, 0.02], [0.1, 0.14, 0.1], "EyePupil", rot=[0, 0, -25]),
         mesh("Tuft2", "Sphere", [-0.04, 0.46, 0.0], [0.08, 0.11, 0.08], "EyePupil", rot=[0, 0, 30])],
        ([0, 0.75, 0], 0.38, 1.5)))


if __name__ == "__main__":
    main()
