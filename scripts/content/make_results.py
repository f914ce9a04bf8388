#!/usr/bin/env python3
"""Writes the result screen every level scene shows when its level is decided
(assets/prefabs/ResultScreen.json) and the render textures its figures are filmed into
(assets/textures/Result*.json).

The prefab holds a canvas with the three result panels, all inactive:
  WinPanel       "QUALIFIED!": place, coins, a double-reward button (a rewarded video), NEXT, HOME
  LosePanel      "ELIMINATED": the player's figure in its "Lose" pose with its name, place, coins,
                 PLAY AGAIN (a new match) and HOME
  FinalWinPanel  "VICTORY!": the podium of the match's three best with their names, coins and
                 CONTINUE (home)
and, far from every course, the studio that films the figures: the podium (three figures on
their steps under falling confetti, one camera) and the losing player's spot (one figure, one
camera). Each figure is a MatchPairRender whose object is switched on when it is shown, so the
cameras cost nothing during the level.

Level scenes place it under their RuleManager's object ("Rules/Results", see rules() of
make_practice.py), whose fields point into it; the lose panel's buttons call the level's
RuleManager by action name. Run from the repository root: python3 scripts/content/make_results.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402

NAME = "Results"  # the instance's name under the level's Rules object
CANVAS = "Canvas"
STUDIO = "Studio"
# Far from every course and beyond the level cameras' far plane (1000 m).
STUDIO_POSITION = [3000, 3000, 3000]

PODIUM_TEXTURE = "ResultPodium"
PLAYER_TEXTURE = "ResultPlayer"
PODIUM_SIZE = (900, 600)  # pixels of the podium picture; the panel shows it at this size
PLAYER_SIZE = (560, 560)

MATERIALS = {
    "PodiumGold": ([1.00, 0.78, 0.20, 1], 0.45),
    "PodiumSilver": ([0.78, 0.82, 0.92, 1], 0.45),
    "PodiumBronze": ([0.90, 0.55, 0.32, 1], 0.45),
    "PodiumTop": ([1.00, 1.00, 1.00, 1], 0.3),
    "SpotRing": ([0.55, 0.50, 1.00, 1], 0.3),
}

# ---- Colours ---------------------------------------------------------------------------------

INK = "#2b2d6e"            # outlines of text
BACKDROP = [0.07, 0.05, 0.24, 0.72]
CARD = "#6c63ff"
CARD_EDGE = "#4338ca"
WELL = [0.20, 0.16, 0.55, 0.55]  # the darker boxes inside a card
GOLD_TEXT = "#ffe066"


# ---- User-interface pieces -------------------------------------------------------------------


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
        return r
    r.update({"anchorMin": list(anchor), "anchorMax": list(anchor),
              "anchoredPosition": list(pos), "sizeDelta": list(size)})
    if pivot:
        r["pivot"] = list(pivot)
    return r


def label(name, text, font, color="#ffffff", outline=INK, thickness=5, **layout):
    comps = [rect(**layout), {"type": "Label", "text": text, "fontSize": font, "color": color,
                              "bestFit": True, "minFontSize": max(10, font // 2)}]
    if outline:
        comps.append({"type": "Outline", "effectColor": outline,
                      "effectDistance": [thickness, -thickness]})
    return {"name": name, "components": comps}


def box(name, color, radius, children=(), edge=None, thickness=6, **layout):
    """A rounded panel (an Image) with an optional outline ring."""
    comps = [rect(**layout), {"type": "Image", "color": color, "cornerRadius": radius}]
    if edge:
        comps.append({"type": "Outline", "effectColor": edge,
                      "effectDistance": [thickness, -thickness]})
    return {"name": name, "components": comps, "children": list(children)}


def button(name, text, color, edge, pos, size, calls=None, icon=None, row=None):
    """A pill button with a darker lip under it; calls are actions bound in data (names of
    RuleManager operations, run on the level's RuleManager). The pill's face takes the taps; the
    button's own rectangle may be a whole row of a card (row: its width), the pill centred in it."""
    b = {"type": "Button", "targetGraphic": "Face"}
    if calls:
        b["onClick"] = [{"action": calls, "argument": ""}]
    w, h = size
    children = [box("Lip", edge, h / 2, anchor=(0.5, 0.5), pos=(0, -12), size=(w, h))]
    children[0]["components"][1]["raycastTarget"] = False
    face = box("Face", color, h / 2, anchor=(0.5, 0.5), pos=(0, 0), size=(w, h))
    face["children"].append(box("Shine", [1, 1, 1, 0.22], h / 4, anchor=(0.5, 1),
                                pos=(0, -h * 0.2), size=(w - h * 0.6, h * 0.22)))
    face["children"][0]["components"][1]["raycastTarget"] = False
    text_x = 0
    if icon:
        face["children"].append(icon)
        text_x = h * 0.32
    face["children"].append(label("Label", text, round(h * 0.42), outline=edge, thickness=6,
                                  pos=(text_x, 0), size=(w - h * 0.8, h * 0.8)))
    children.append(face)
    return {"name": name, "components": [rect(pos=pos, size=(row or w, h + 12)), b],
            "children": children}


def ad_tag(h):
    """The little video badge of a rewarded-video button."""
    size = h * 0.62
    return box("AdTag", "#ffffff", size * 0.28, [
        label("Text", "AD", round(size * 0.42), color="#ff7a00", outline=None, size=(size, size)),
    ], anchor=(0, 0.5), pos=(h * 0.62, 0), size=(size, size))


def coin(size, pos):
    """A gold coin drawn from rounded images."""
    return box("Coin", "#ffcf33", size / 2, [
        box("Rim", "#ffe68a", size * 0.36, anchor=(0.5, 0.5), size=(size * 0.72, size * 0.72)),
        label("Mark", "C", round(size * 0.5), color="#d99a00", outline=None,
              size=(size * 0.7, size * 0.7)),
    ], edge="#c98a00", thickness=5, anchor=(0.5, 0.5), pos=pos, size=(size, size))


def ribbon(title, color, edge):
    """The title banner across the top of a panel, with folded ends."""
    ends = [box(f"End{side}", edge, 24, anchor=(0.5, 0.5), pos=(x, -30), size=(170, 150))
            for side, x in (("L", -440), ("R", 440))]
    return box("Ribbon", color, 40, ends + [
        box("Band", color, 40, [
            box("Shine", [1, 1, 1, 0.25], 20, anchor=(0.5, 1), pos=(0, -26), size=(760, 34)),
            label("Title", title, 118, outline=edge, thickness=9, size=(820, 170)),
        ], edge=edge, thickness=8, anchor=(0.5, 0.5), size=(860, 200)),
    ], anchor=(0.5, 0.5), pos=(0, 700), size=(860, 200))


def stat(name, caption, value_name, x, y, with_coin=False):
    """A dark well with a caption and a big number (the place or the coins)."""
    children = [label("Caption", caption, 50, color="#cfd2ff", outline=None, anchor=(0.5, 1),
                      pos=(0, -50), size=(340, 70))]
    if with_coin:
        children.append(coin(96, (-92, -40)))
        children.append(label(value_name, "0", 104, color=GOLD_TEXT, thickness=6,
                              anchor=(0.5, 0.5), pos=(62, -40), size=(230, 130)))
    else:
        children.append(label(value_name, "-", 120, color=GOLD_TEXT, thickness=6,
                              anchor=(0.5, 0.5), pos=(0, -40), size=(340, 140)))
    return box(name, WELL, 44, children, anchor=(0.5, 0.5), pos=(x, y), size=(380, 270))


def backdrop(name, children):
    return {"name": name, "active": False, "components": [
        rect(stretch=True),
        # The dark screen over the level takes every tap meant for the level's controls.
        {"type": "Image", "color": BACKDROP, "raycastTarget": True},
    ], "children": children}


def card(children, height, y):
    return box("Card", CARD, 72, children, edge=CARD_EDGE, thickness=10, anchor=(0.5, 0.5),
               pos=(0, y), size=(940, height))


def column_card(children, top):
    """A card whose rows stack from its top down and that ends below its last shown row: a row
    switched off (the double reward without a video) leaves no hole."""
    c = box("Card", CARD, 72, children, edge=CARD_EDGE, thickness=10, anchor=(0.5, 0.5),
            pos=(0, top), size=(940, 400), pivot=(0.5, 1))
    c["components"].append({"type": "LayoutGroup", "direction": 1, "padding": [0, 0, 150, 70],
                            "spacing": [0, 34], "cellSize": [0, 0], "childAlignment": 1,
                            "stretchChildren": False, "fitContent": True})
    return c


ROW = 820  # width of a card's rows


def next_button(calls=None, text="NEXT", y=-250):
    return button("Next", text, "#3ddc6a", "#1f8f3f", (0, y), (620, 170), calls=calls, row=ROW)


def home_button(calls=None, y=-445):
    return button("Home", "HOME", "#5ec8ff", "#2878b0", (0, y), (460, 130), calls=calls, row=ROW)


def win_panel():
    return backdrop("WinPanel", [
        column_card([
            label("Praise", "You made it to the next round!", 54, color="#ffffff", outline=None,
                  size=(ROW, 80)),
            {"name": "Stats", "components": [rect(size=(ROW, 270))], "children": [
                stat("Place", "PLACE", "Rank", -205, 0),
                stat("Coins", "COINS", "Reward", 205, 0, with_coin=True),
            ]},
            button("DoubleReward", "x2 COINS", "#ff9f1c", "#b35c00", (0, 0), (620, 150),
                   icon=ad_tag(150), row=ROW),
            next_button(y=0),
            home_button(y=0),
        ], 610),
        ribbon("QUALIFIED!", "#ffb020", "#b36b00"),
    ])


def lose_panel():
    figure = box("Spot", [1, 1, 1, 0.10], 260, [
        {"name": "Figure", "components": [
            rect(size=PLAYER_SIZE),
            {"type": "RawImage", "texture": {"texture": PLAYER_TEXTURE}, "raycastTarget": False},
        ]},
    ], anchor=(0.5, 1), pos=(0, -280), size=(520, 520))
    return backdrop("LosePanel", [
        card([
            figure,
            box("NameTag", [0.20, 0.16, 0.55, 0.8], 40, [
                label("PlayerName", "", 58, size=(520, 80)),
            ], anchor=(0.5, 1), pos=(0, -560), size=(560, 96)),
            stat("Place", "PLACE", "Rank", -205, -120),
            stat("Coins", "COINS", "Reward", 205, -120, with_coin=True),
            next_button("RuleManager.NextLevel", "PLAY AGAIN", y=-355),
            home_button("RuleManager.Home", y=-540),
        ], 1400, -110),
        ribbon("ELIMINATED", "#ff5d73", "#b3263f"),
    ])


# Where the studio camera shows each podium place in the picture, as fractions of its width
# from the left: the name plates stand under the steps.
PODIUM_PLACES = {1: 0.5, 2: 0.2, 3: 0.8}


def final_panel():
    w, h = PODIUM_SIZE
    plates = []
    for place, name in ((1, "Top1Name"), (2, "Top2Name"), (3, "Top3Name")):
        plate = box(f"Plate{place}", [0.13, 0.10, 0.40, 0.85], 32, [
            label(name, "", 42, color="#ffffff", outline=None, size=(236, 62)),
        ], edge="#ffe066" if place == 1 else None, thickness=5, anchor=(0, 1),
            pos=(w * PODIUM_PLACES[place], -h - 14), size=(256, 76), pivot=(0.5, 1))
        plates.append(plate)
    for place, (font, y) in ((1, (96, 100)), (2, (78, 70)), (3, (64, 50))):
        plates.append(label(f"Number{place}", str(place), font, color="#ffffff",
                            outline="#00000055", thickness=4, anchor=(0, 0),
                            pos=(w * PODIUM_PLACES[place], y), size=(160, 110)))
    podium = {"name": "Podium", "components": [
        rect(anchor=(0.5, 1), pos=(0, -36), size=PODIUM_SIZE, pivot=(0.5, 1)),
        {"type": "RawImage", "texture": {"texture": PODIUM_TEXTURE}, "raycastTarget": False},
    ], "children": plates}
    return backdrop("FinalWinPanel", [
        card([
            podium,
            label("Praise", "You made the podium!", 56, color="#ffffff", outline=None,
                  anchor=(0.5, 0.5), pos=(0, -150), size=(820, 80)),
            box("Coins", WELL, 44, [
                label("Caption", "COINS", 50, color="#cfd2ff", outline=None, anchor=(0, 0.5),
                      pos=(125, 0), size=(190, 70)),
                coin(96, (10, 0)),
                label("Reward", "0", 104, color=GOLD_TEXT, thickness=6, anchor=(0.5, 0.5),
                      pos=(170, 0), size=(220, 130)),
            ], anchor=(0.5, 0.5), pos=(0, -290), size=(620, 170)),
            button("NextChampion", "CONTINUE", "#ffb020", "#b36b00", (0, -490), (620, 170)),
        ], 1360, -90),
        ribbon("VICTORY!", "#ffb020", "#b36b00"),
    ])


def canvas():
    return {"name": CANVAS, "components": [
        {"type": "RectTransform"},
        # Above the level's own interface (counter, joystick, jump), below the ads' overlay.
        {"type": "Canvas", "sortingOrder": 10},
    ], "children": [win_panel(), lose_panel(), final_panel()]}


# ---- The studio ------------------------------------------------------------------------------


def solid(name, primitive, pos, scale, material):
    return {"name": name, "position": pos, "scale": scale, "components": [
        {"type": "MeshFilter", "mesh": {"primitive": primitive}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": material}, "castShadows": False},
    ]}


def figure(name, pos, children=(), turn=0):
    """A MatchPairRender, switched off until the result shows it; the model is loaded onto its
    Figure, which faces the studio camera (+Z)."""
    return {"name": name, "active": False, "position": pos, "components": [
        {"type": "MatchPairRender", "player": "Figure"},
    ], "children": [
        {"name": "Figure", "rotation": [0, turn, 0],
         "components": [{"type": "Player", "dontLoadCharacter": True}]},
    ] + list(children)}


def studio_camera(pos, rot, fov, texture, far=20):
    return {"name": "StudioCamera", "position": pos, "rotation": rot, "components": [{
        "type": "Camera", "fieldOfView": fov, "clearFlags": 1,
        # A clear picture: the panel shows through round the figures.
        "backgroundColor": [0, 0, 0, 0], "shadows": False, "nearClipPlane": 0.1,
        "farClipPlane": far, "targetTexture": {"texture": texture}}]}


# The podium's steps: x of the step's centre, its height, its material. The second place (+X)
# shows on the left of the picture, the third on the right.
STEPS = {1: (0.0, 1.1, "PodiumGold"), 2: (1.8, 0.72, "PodiumSilver"), 3: (-1.8, 0.46, "PodiumBronze")}
STEP_SIZE = (1.6, 1.2)  # width and depth, metres
# The podium camera: 6.15 m in front of the winner's step, 2.23 m up, looking 4 degrees down
# with a 36 degree field: the picture spans 6 m across and about 4 m from just below the steps'
# feet, so the steps stand at a fifth, a half and four fifths of its width.
PODIUM_CAMERA = ([0, 2.23, 6.15], [4, 180, 0], 36)


def podium():
    """The three steps under falling confetti, the winner's figure with the camera, and the
    second and third figures on their steps beside it."""
    w, d = STEP_SIZE
    stage = []
    for place, (x, height, material) in STEPS.items():
        stage.append(solid(f"Step{place}", "Cube", [x, height / 2, 0], [w, height, d], material))
        stage.append(solid(f"Step{place}Top", "Cube", [x, height + 0.02, 0],
                           [w + 0.04, 0.04, d + 0.04], "PodiumTop"))
    stage.append({"name": "Confetti", "position": [0, 4.8, 0.6], "rotation": [180, 0, 0],
                  "components": [{
                      "type": "ParticleSystem", "rateOverTime": 45, "startSpeed": 1.2,
                      "spreadAngle": 75, "gravityModifier": 0.12, "drag": 0.6,
                      "startLifetime": 4.5, "startSize": 0.13, "endSize": 0.13, "style": 1,
                      "colors": [[1.0, 0.45, 0.7, 1], [0.3, 0.6, 1.0, 1], [1.0, 0.85, 0.2, 1],
                                 [0.4, 0.9, 0.45, 1], [1, 1, 1, 1]]}]})

    def on_step(place):
        x, height, _ = STEPS[place]
        return [x, height + 0.04, 0]

    # The winner's object carries the stage and the camera, so that the camera films only
    # while the podium is shown.
    top = on_step(1)
    position, rotation, fov = PODIUM_CAMERA
    top1 = figure("Top1", top, [
        {"name": "Stage", "position": [-top[0], -top[1], 0], "children": stage},
        studio_camera([position[0], position[1] - top[1], position[2]], rotation, fov,
                      PODIUM_TEXTURE),
    ])
    top2 = figure("Top2", on_step(2), turn=-14)
    top3 = figure("Top3", on_step(3), turn=14)
    return {"name": "Podium", "children": [top1, top2, top3]}


def player_spot():
    """The losing player's figure on a round spot, in its own corner of the studio."""
    return figure("Player", [0, 0, -40], [
        solid("Spot", "Cylinder", [0, -0.04, 0], [1.5, 0.04, 1.5], "SpotRing"),
        studio_camera([0, 0.95, 3.5], [5, 180, 0], 34, PLAYER_TEXTURE, far=12),
    ])


def studio():
    # Turned round so that the cameras look the way the levels' suns shine: the figures and the
    # steps show their lit side.
    return {"name": STUDIO, "position": STUDIO_POSITION, "rotation": [0, 180, 0],
            "children": [podium(), player_spot()]}


# ---- What the level's RuleManager points at --------------------------------------------------


def rule_fields(rules_root="/Rules"):
    """The RuleManager fields that name parts of the result screen placed at rules_root/NAME."""
    c = f"{rules_root}/{NAME}/{CANVAS}"
    s = f"{rules_root}/{NAME}/{STUDIO}"
    return {
        "top1": f"{s}/Podium/Top1",
        "top2": f"{s}/Podium/Top2",
        "top3": f"{s}/Podium/Top3",
        "player": f"{s}/Player",
        "playerName": f"{c}/LosePanel/Card/NameTag/PlayerName",
        "top1Name": f"{c}/FinalWinPanel/Card/Podium/Plate1/Top1Name",
        "top2Name": f"{c}/FinalWinPanel/Card/Podium/Plate2/Top2Name",
        "top3Name": f"{c}/FinalWinPanel/Card/Podium/Plate3/Top3Name",
        "ranks": [f"{c}/WinPanel/Card/Stats/Place/Rank", f"{c}/LosePanel/Card/Place/Rank"],
        "rewards": [f"{c}/WinPanel/Card/Stats/Coins/Reward", f"{c}/LosePanel/Card/Coins/Reward",
                    f"{c}/FinalWinPanel/Card/Coins/Reward"],
        "rewardButtons": [f"{c}/WinPanel/Card/DoubleReward"],
        "next": f"{c}/WinPanel/Card/Next",
        "home": f"{c}/WinPanel/Card/Home",
        "nextChampion": f"{c}/FinalWinPanel/Card/NextChampion",
        "winPanel": f"{c}/WinPanel",
        "finalWinPanel": f"{c}/FinalWinPanel",
        "losePanel": f"{c}/LosePanel",
    }


def instance():
    """The result screen as a child of the level's Rules object."""
    return {"prefab": "ResultScreen", "name": NAME}


def loot():
    """The loot chest of a first place at the final victory (make_gacha.py), found by the
    RuleManager among its descendants."""
    prefab = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "prefabs",
                          "GachaLoot.json")
    return [{"prefab": "GachaLoot"}] if os.path.exists(prefab) else []


def main():
    for name, (color, smoothness) in MATERIALS.items():
        write(f"materials/{name}.json", {"color": color, "smoothness": smoothness})
    write(f"textures/{PODIUM_TEXTURE}.json", {
        "description": "the result podium: the match's three best on their steps",
        "width": PODIUM_SIZE[0], "height": PODIUM_SIZE[1]})
    write(f"textures/{PLAYER_TEXTURE}.json", {
        "description": "the lose panel's figure of the player",
        "width": PLAYER_SIZE[0], "height": PLAYER_SIZE[1]})
    write("prefabs/ResultScreen.json", {
        "description": "The result screen of every level: the win, lose and final-victory panels "
                       "(all inactive until the level controller shows one) on a canvas above the "
                       "level's interface, and far away the studio whose cameras film the podium "
                       "and the losing player's figure into the panels' pictures.",
        "root": {"name": "ResultScreen", "children": [canvas(), studio()] + loot()},
    })


if __name__ == "__main__":
    main()
