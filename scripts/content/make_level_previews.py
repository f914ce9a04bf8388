#!/usr/bin/env python3
"""Takes the loading screen's preview picture of every level from the level itself: the game
plays each level scene in its window (offscreen) with a full field of 31 bots and the pilot
steering the player, its interface and the bots' name tags switched off, and writes the frame
it shows a few seconds after "GO" to assets/pictures/levels/Level_<n>.png through its own
--screenshot path.

The scenes and prefabs are read as they are; copies with their canvases inactive are played,
from a temporary assets directory whose other files are links to the real ones.
Run from the repository root after a Release build: python3 scripts/content/make_level_previews.py
(followed by level numbers to take only those pictures).
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
PROGRAM = os.path.join(ROOT, "build", "release", "hatrush")
LEVELS = 5
# Seconds of play before the picture: the count-down takes five, then the pack is under way.
SECONDS = {0: 9.5, 1: 10.0, 2: 7.0, 3: 9.0, 4: 14.0}
BOTS = 31
# Prefabs whose canvases (the bots' name tags) are switched off for the picture.
TAGGED_PREFABS = ["Enemy", "EnemyHexFloor"]


def has_canvas(obj):
    return any(c.get("type") == "Canvas" for c in obj.get("components", []))


def switch_off_canvases(obj):
    """Makes obj, or every descendant holding a Canvas, inactive (kept, so that references into
    it still resolve)."""
    if has_canvas(obj):
        obj["active"] = False
        return
    for child in obj.get("children", []):
        switch_off_canvases(child)


def linked_copy(source, target, replaced):
    """target: a folder of links to the files of source, except the names in replaced."""
    os.mkdir(target)
    for entry in os.listdir(source):
        if entry not in replaced:
            os.symlink(os.path.join(source, entry), os.path.join(target, entry))


def write_without_canvases(source, target, key):
    with open(source) as f:
        data = json.load(f)
    for obj in data[key] if key == "objects" else [data[key]]:
        switch_off_canvases(obj)
    with open(target, "w") as f:
        json.dump(data, f)


def stage(tmp):
    """A temporary assets directory: links to the real folders, prefabs with the name tags off,
    and the scenes folder of links (each level is replaced while it is played)."""
    for entry in os.listdir(ASSETS):
        if entry not in ("scenes", "prefabs"):
            os.symlink(os.path.join(ASSETS, entry), os.path.join(tmp, entry))
    tagged = [name + ".json" for name in TAGGED_PREFABS]
    linked_copy(os.path.join(ASSETS, "prefabs"), os.path.join(tmp, "prefabs"), tagged)
    for name in tagged:
        write_without_canvases(os.path.join(ASSETS, "prefabs", name),
                               os.path.join(tmp, "prefabs", name), "root")
    scenes = os.path.join(tmp, "scenes")
    linked_copy(os.path.join(ASSETS, "scenes"), scenes, [])
    return scenes


def main():
    if not os.path.exists(PROGRAM):
        sys.exit(f"no program at {PROGRAM}: run scripts/build Release first")
    out_dir = os.path.join(ASSETS, "pictures", "levels")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        scenes = stage(tmp)
        # Level numbers on the command line take only those pictures.
        for n in [int(a) for a in sys.argv[1:]] or range(LEVELS):
            name = f"Level_{n}"
            os.unlink(os.path.join(scenes, name + ".json"))
            write_without_canvases(os.path.join(ASSETS, "scenes", name + ".json"),
                                   os.path.join(scenes, name + ".json"), "objects")
            data = os.path.join(tmp, "data")
            picture = os.path.join(out_dir, name + ".png")
            subprocess.run([PROGRAM, "--scene", name, "--bots", str(BOTS), "--autoplay", "--frames",
                            str(round(SECONDS[n] * 60)), "--assets", tmp, "--data-dir", data,
                            "--log-level", "warning", "--screenshot", picture],
                           check=True, env=dict(os.environ, SDL_VIDEODRIVER="offscreen"))
            print("wrote", os.path.relpath(picture, ROOT))


if __name__ == "__main__":
    main()
