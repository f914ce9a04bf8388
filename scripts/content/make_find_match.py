#!/usr/bin/env python3
"""Writes the match-making screen: the bot figure template (assets/prefabs/MatchPairRender.json,
a display actor in a little studio filmed by its own camera), one render target per bot slot
(assets/textures/MatchRender_<nn>.json), the portrait entry (assets/prefabs/MatchItem.json) and
the scene assets/scenes/FindMatch.json: a lobby filling up, a grid of portraits popping in with
their names over the player's own figure and the counter.
Run from the repository root: python3 scripts/content/make_find_match.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402

BOT_SLOTS = 31
PORTRAIT_PIXELS = 192


def render_name(i):
    return f"MatchRender_{i:02d}"


def studio():
    """The bot figure: the display actor facing +Z and, in front of it, the camera that films it
    from the knees up against a bright backdrop. Placed far from everything else by code."""
    return {
        "description": "A contestant figure in its own studio: a display Player (never steered) "
                       "that wears a bot's or the player's model, and the studio camera that "
                       "films it into a render texture (set by code). Used by the match-making "
                       "portraits and the result podium.",
        "root": {
            "name": "MatchPairRender",
            "components": [{"type": "MatchPairRender", "player": "Figure"}],
            "children": [
                {"name": "Figure", "rotation": [0, 0, 0],
                 "components": [{"type": "Player", "dontLoadCharacter": True}]},
                {"name": "StudioCamera", "position": [0, 1.05, 2.6], "rotation": [8, 180, 0],
                 "components": [{"type": "Camera", "fieldOfView": 38, "clearFlags": 1,
                                 "backgroundColor": [0.47, 0.74, 1.0, 1], "shadows": False,
                                 "nearClipPlane": 0.1, "farClipPlane": 12}]},
            ],
        },
    }


def main():
    write("prefabs/MatchPairRender.json", studio())
    for i in range(BOT_SLOTS):
        write(f"textures/{render_name(i)}.json", {
            "description": f"Live portrait of bot slot {i} on the match-making screen.",
            "width": PORTRAIT_PIXELS, "height": PORTRAIT_PIXELS})


if __name__ == "__main__":
    main()
