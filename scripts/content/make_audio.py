#!/usr/bin/env python3
"""Writes the audio's content:

  resources/Audio.json          the sound catalogue (one entry per sound of assets/sounds/) and
                                the settings of the two global players
  prefabs/AudioStartup.json     the AudioInitiator, for every scene the game can start on
  prefabs/HomeMusic.json        the cheerful loop, for the home and match-making screens
  prefabs/LevelMusic.json       the livelier loop, for the levels
  prefabs/AudioSwitches.json    the home screen's sound and music switches (top right)

The music itself comes from make_music.py, the sounds from assets/sounds/make_sounds.py.

Run from the repository root: python3 scripts/content/make_audio.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402
from make_home import button, label, rect  # noqa: E402

# The catalogue's keys, in the order of the game's AudioList.
SOUNDS = ["EggCrack", "Success", "Btn", "Money", "Splat", "Counting", "Move"]


def audio_asset():
    return {
        "audioList": [{"key": k, "clip": {"asset": f"sounds/{k}.wav"}} for k in SOUNDS],
        # Effects through the "Sound" group, music through "Music" (quieter, never dropped).
        "soundSetting": {"output": {"asset": "Sound"}, "playOnAwake": False, "volume": 0.9},
        "musicSetting": {"output": {"asset": "Music"}, "playOnAwake": False, "loop": True,
                         "priority": 0, "volume": 0.45},
    }


def startup():
    return {"description": "Brings up the audio: the first one makes the two global players "
                           "(sound effects, music) that live for the run; a copy in a later "
                           "scene goes.",
            "root": {"name": "AudioStartup", "components": [{"type": "AudioInitiator"}]}}


def music(name, clip, what):
    return {"description": f"The music of {what}: loops on the global music player and follows "
                           "the music switch. A scene with the same music lets it play on.",
            "root": {"name": "Music", "components": [
                {"type": "SceneMusic", "clip": {"asset": clip}}, {"type": "MusicState"}]}}


def switch(name, caption, action, category, x):
    b = button(name, "", "#ffffff", "#1f5fa8", anchor=(1, 1), pos=(x, -96), size=(136, 136),
               calls=[("", action, "")], children=[
                   label("Caption", caption, 25, color="#1f5fa8", outline=None,
                         anchor=(0.5, 0.5), pos=(0, 18), size=(160, 40)),
                   label("State", "ON", 38, color="#1f5fa8", outline=None, anchor=(0.5, 0.5),
                         pos=(0, -22), size=(160, 48))])
    # Button calls without a target: the switch operations act on the Audio asset.
    del b["components"][3]["onClick"][0]["target"]
    b["components"].append({"type": "AudioSwitch", "category": category, "state": "State",
                            "plate": ".", "onColor": "#ffffff", "offColor": "#9aa3b5"})
    return b


def switches():
    return {"description": "The sound and music switches of the home screen, two round "
                           "buttons at the top right: each reads ON or OFF and greys out while "
                           "off; the setting is kept across runs.",
            "root": {"name": "AudioSwitches",
                     "components": [rect(stretch=True)],
                     "children": [switch("Sound", "SOUND", "Audio.ToggleSound", 0, -250),
                                  switch("Music", "MUSIC", "Audio.ToggleMusic", 1, -100)]}}


def main():
    write("resources/Audio.json", audio_asset())
    write("prefabs/AudioStartup.json", startup())
    write("prefabs/HomeMusic.json", music("HomeMusic", "music/Home.wav",
                                          "the home and match-making screens"))
    write("prefabs/LevelMusic.json", music("LevelMusic", "music/Level.wav", "the levels"))
    write("prefabs/AudioSwitches.json", switches())


if __name__ == "__main__":
    main()
