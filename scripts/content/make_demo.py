#!/usr/bin/env python3
"""Writes assets/scenes/Demo_Hats.json: every hat of the catalogue worn by a contestant figure,
in catalogue order from the front left, the two figures (Bean and Buddy) side by side in front.
Run from the repository root: python3 scripts/content/make_demo.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import HATS, write  # noqa: E402

MOUNT_HEIGHT = {"Character_Bean": 0.45 + 0.62 + 0.4, "Character_Buddy": 0.45 + 0.56 + 0.4}
COLUMNS = 4
SPACING = 1.3


def main():
    objects = [
        {"name": "Sky", "components": [{"type": "RenderSettings", "fog": False}]},
        {"name": "Sun", "rotation": [45, 150, 0], "components": [{"type": "Light"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, 6],
         "rotation": [42, 180, 0], "components": [{"type": "Camera", "fieldOfView": 50}]},
        {"name": "Floor", "position": [0, -0.5, -5], "scale": [8, 1, 16], "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": "PracticeTrack"}}]},
    ]
    for i, hat in enumerate(HATS):
        row, column = divmod(i, COLUMNS)
        figure = "Character_Bean" if (row + column) % 2 == 0 else "Character_Buddy"
        x = round(((COLUMNS - 1) / 2 - column) * SPACING, 3)  # the camera looks back along -Z
        z = round(-row * 1.5, 3)
        objects.append({"prefab": figure, "name": f"Figure{i:02d}", "position": [x, 0, z]})
        objects.append({"prefab": f"Hat_{hat[0]}", "name": f"Hat{i:02d}",
                        "position": [x, round(MOUNT_HEIGHT[figure], 3), z]})
    write("scenes/Demo_Hats.json", {
        "description": "Contestants and hats: every hat of the catalogue worn by a figure (Bean "
                       "and Buddy in turn), in catalogue order from the front left, seen from "
                       "the front. The figures idle under the contestant animator.",
        "objects": objects})


if __name__ == "__main__":
    main()
