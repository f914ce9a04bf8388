#!/usr/bin/env python3
"""Writes the boot scene (assets/scenes/Boot.json) and the home scene (assets/scenes/Home.json).

The boot scene is the splash the game opens on: the logo over a sky of bubbles, a loading bar
that fills while the boot component waits its two seconds, a privacy-policy link, and the
privacy-policy popup (hidden). It also brings up the ad networks.

The home scene is where every match starts: the player's contestant dances centre stage on a
podium in the worn hat, with the coin balance and its coin panel at the top, the name field
under the logo, and the big PLAY button, the shop and the free-coins video at the bottom.

Other screens that live on the home scene (the shop, the gacha) add their objects through
HOME_EXTRAS, their buttons to the home screen's root through HOME_ROOT_EXTRAS, or edit the
objects returned by home_scene() before it is written.

Run from the repository root: python3 scripts/content/make_home.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402
from make_gacha import gacha_entry  # noqa: E402

POLICY_URL = "https://www.hatrush.com/privacy"

INK = "#2b2d7a"          # outlines and dark text
SKY = "#5ec8ff"
GOLD = "#ffe14d"

# Objects (scene roots) and root children other screens add to the home scene.
HOME_EXTRAS = [
    # The hat shop (make_shop.py): the first one loaded stays for the whole run.
    {"prefab": "Shop"},
    # The gacha (make_gacha.py), opened from its chest button on the home screen.
    {"prefab": "Gacha", "overrides": {".": {"GachaManager": {
        "open": "/Canvas/Root/Gacha", "freeGacha": "/Canvas/Root/Gacha/FreeBadge"}}}},
    # The audio (make_audio.py): its start-up and the home screen's music.
    {"prefab": "AudioStartup"},
    {"prefab": "HomeMusic"},
]
HOME_ROOT_EXTRAS = [
    # The dye row (make_shop.py), a column of swatches beside the figure.
    {"prefab": "DyePanel"},
    # The way into the gacha (make_gacha.py), at the left edge, badged while a free spin waits.
    gacha_entry(),
    # The sound and music switches (make_audio.py), top right.
    {"prefab": "AudioSwitches"},
]

# ---- user-interface building blocks ------------------------------------------------------------


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False, inset=0):
    """A RectTransform: fixed size at an anchor point, or stretched over the parent."""
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-inset, -inset]})
        return r
    r.update({"anchorMin": list(anchor), "anchorMax": list(anchor),
              "anchoredPosition": list(pos), "sizeDelta": list(size)})
    if pivot:
        r["pivot"] = list(pivot)
    return r


def label(name, text, font_size, color="#ffffff", outline=INK, width=4, **layout):
    comps = [rect(**layout), {"type": "Label", "text": text, "fontSize": font_size,
                              "color": color}]
    if outline:
        comps.append({"type": "Outline", "effectColor": outline,
                      "effectDistance": [width, -width]})
    return {"name": name, "components": comps}


def box(name, color, radius, children=(), active=True, outline=None, raycast=True, **layout):
    comps = [rect(**layout), {"type": "Image", "color": color, "cornerRadius": radius,
                              "raycastTarget": raycast}]
    if outline:
        comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [6, -6]})
    o = {"name": name, "components": comps, "children": list(children)}
    if not active:
        o["active"] = False
    return o


def button(name, text, color, edge, font_size=None, calls=(), children=(), pulse=False,
           **layout):
    """A rounded button with its caption; calls are (target, action, argument) bound to onClick."""
    size = layout.get("size", (100, 100))
    b = {"type": "Button"}
    if calls:
        b["onClick"] = [{"target": t, "action": a, "argument": arg} for t, a, arg in calls]
    comps = [rect(**layout), {"type": "Image", "color": color, "cornerRadius": size[1] / 2},
             {"type": "Outline", "effectColor": edge, "effectDistance": [8, -8]}, b]
    if pulse:  # a slow heartbeat draws the thumb to the main button
        comps.append({"type": "TweenAnimation", "animationType": 4, "endValue": [1.06, 1.06, 1],
                      "duration": 0.7, "ease": 6, "loops": -1, "loopType": 1, "realTime": True})
    caption = []
    if text:
        fs = font_size or round(min(size[1] * 0.5, size[0] * 0.26))
        caption = [label("Label", text, fs, outline=edge, stretch=True)]
    return {"name": name, "components": comps, "children": caption + list(children)}


def coin_icon(name, size, **layout):
    return {"name": name, "components": [
        rect(size=(size, size), **layout),
        {"type": "Image", "sprite": {"asset": "pictures/demo/coin.png"}, "preserveAspect": True,
         "raycastTarget": False}]}


def spinning_coin(name, size, **layout):
    """A coin that turns round and round (the frames are drawn by make_frames.py)."""
    frames = [{"asset": f"pictures/frames/coin_{k}.png"} for k in range(8)]
    return {"name": name, "components": [
        rect(size=(size, size), **layout),
        {"type": "Image", "sprite": frames[0], "preserveAspect": True, "raycastTarget": False},
        {"type": "ImageAnimation", "frameRate": 12, "Loop": True, "Frames": frames}]}


def sky_backdrop():
    """A full-screen sky with soft bubbles."""
    bubbles = [(-420, 820, 240, 0.18), (430, 560, 340, 0.14), (-460, 180, 180, 0.2),
               (470, -60, 220, 0.16), (-380, -520, 300, 0.12), (400, -800, 260, 0.15)]
    parts = [box("Sky", SKY, 0, stretch=True, raycast=False),
             box("Hill", [0.62, 0.5, 1, 0.35], 625, anchor=(0.5, 0), pivot=(0.5, 0),
                 pos=(0, -300), size=(2000, 1250), raycast=False)]
    for i, (x, y, d, a) in enumerate(bubbles):
        parts.append(box(f"Bubble{i}", [1, 1, 1, a], d / 2, pos=(x, y), size=(d, d),
                         raycast=False))
    return parts


def canvas(name, children, sorting=0):
    c = {"type": "Canvas"}
    if sorting:
        c["sortingOrder"] = sorting
    return {"name": name, "components": [{"type": "RectTransform"}, c], "children": children}


def dim(name, children, active=False, covering_button=False):
    """A full-screen shade that catches taps, for popups."""
    comps = [rect(stretch=True), {"type": "Image", "color": [0.05, 0.06, 0.2, 0.6]}]
    if covering_button:
        comps.append({"type": "Button", "pressedScale": 1})
    o = {"name": name, "components": comps, "children": children}
    if not active:
        o["active"] = False
    return o


def logo(y, size=160):
    return [label("Title", "HATRUSH", size, color=GOLD, width=7, anchor=(0.5, 1), pos=(0, y),
                  size=(1000, size * 1.2)),
            label("Tagline", f"race. dodge. <color={GOLD}>win the crown!</color>", 52,
                  anchor=(0.5, 1), pos=(0, y - size * 0.7), size=(900, 80))]

# ---- boot scene ------------------------------------------------------------------------------


def boot_scene():
    c = "/Canvas"
    bar = box("LoadingBar", [0.09, 0.2, 0.42, 0.45], 30, anchor=(0.5, 0), pos=(0, 420),
              size=(640, 60), children=[
                  {"name": "Fill", "scale": [0.02, 1, 1], "components": [
                      rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(624, 44)),
                      {"type": "Image", "color": GOLD, "cornerRadius": 22,
                       "raycastTarget": False},
                      {"type": "TweenAnimation", "animationType": 4, "endValue": [1, 1, 1],
                       "duration": 1.9, "ease": 0, "loops": 1, "realTime": True}]}])
    popup = dim("PolicyPopup", [
        box("Card", "#6c63ff", 70, outline=INK, size=(920, 900), children=[
            label("Title", "YOUR PRIVACY", 84, color=GOLD, anchor=(0.5, 1), pos=(0, -110),
                  size=(820, 120)),
            label("Text", "We use your device's data to show ads and to make the game "
                          "better. Read our privacy policy to see how.", 50,
                  anchor=(0.5, 1), pos=(0, -330), size=(780, 300)),
            button("Accept", "ACCEPT", "#3ddc6a", "#1f8f3f", anchor=(0.5, 0), pos=(0, 150),
                   size=(560, 150)),
        ])])
    link = button("PolicyLink", "Privacy Policy", [0.09, 0.2, 0.42, 0.35], [1, 1, 1, 0.5],
                  font_size=42, anchor=(0.5, 0), pos=(0, 130), size=(440, 90))
    ui = canvas("Canvas", sky_backdrop() + logo(-520, 190) + [
        coin_icon("Coin", 300, pos=(0, 120)),
        label("Loading", "LOADING...", 56, anchor=(0.5, 0), pos=(0, 520), size=(700, 90)),
        bar, link, popup])
    loader = {"name": "Loader", "components": [{
        "type": "Loader", "policyPopup": f"{c}/PolicyPopup", "policyBtn": f"{c}/PolicyLink",
        "acceptPolicyBtn": f"{c}/PolicyPopup/Card/Accept", "policyUrl": POLICY_URL,
        "delay": 2, "sceneToLoad": "Home"}]}
    return {
        "description": "The boot screen: the logo over a sky of bubbles and a loading bar that "
                       "fills for two seconds, then the home scene loads. The privacy-policy "
                       "link opens the policy page; the popup to accept it starts hidden.",
        "objects": [loader, ui] + boot_extras()}


def boot_extras():
    """The ad networks start with the game."""
    prefab = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "prefabs",
                          "AdsStartup.json")
    ads = [{"prefab": "AdsStartup"}] if os.path.exists(prefab) else []
    return ads + [{"prefab": "AudioStartup"}]  # the audio too (make_audio.py)

# ---- home scene ------------------------------------------------------------------------------


def stage():
    """The 3D part: sky, light, camera and the podium the figure dances on."""
    return [
        {"name": "Sky", "components": [{"type": "RenderSettings", "skyColor": "#4fb8ff",
                                        "horizonColor": "#bfe8ff", "groundColor": "#a58cff",
                                        "fog": False}]},
        {"name": "Sun", "rotation": [50, 150, 0], "components": [{"type": "Light"}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.75, 7.4],
         "rotation": [7, 180, 0], "components": [{"type": "Camera", "fieldOfView": 38}]},
        {"name": "Podium", "position": [0, -0.15, 0], "scale": [2.4, 0.3, 2.4], "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": "PracticeYellow"}}]},
        {"name": "PodiumRim", "position": [0, -0.35, 0], "scale": [2.9, 0.3, 2.9], "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": "PracticeOrange"}}]},
        {"name": "Ground", "position": [0, -0.5, -10], "scale": [80, 1, 40], "components": [
            {"type": "MeshFilter", "mesh": {"primitive": "Cube"}},
            {"type": "MeshRenderer", "sharedMaterial": {"material": "PracticeGrass"}}]},
    ] + clouds() + [
        # The display figure: its model, hat and dance come from PlayerSelectManager.
        {"name": "Figure", "rotation": [0, 0, 0],
         "components": [{"type": "Player", "dontLoadCharacter": True}]},
    ]


def clouds():
    """Puffy clouds behind the stage."""
    out = []
    for i, (x, y, z, k) in enumerate([(-6.5, 2.6, -22, 1.6), (5.5, 3.4, -24, 1.9),
                                       (-0.5, 4.6, -30, 1.4), (9.5, 1.6, -18, 1.1)]):
        for j, (dx, dy, d) in enumerate([(0, 0, 1.6), (1.1, -0.2, 1.2), (-1.1, -0.25, 1.1)]):
            out.append({"name": f"Cloud{i}_{j}", "position": [round(x + dx * k, 2),
                                                               round(y + dy * k, 2), z],
                        "scale": [round(d * k, 2)] * 3, "components": [
                            {"type": "MeshFilter", "mesh": {"primitive": "Sphere"}},
                            {"type": "MeshRenderer", "sharedMaterial": {"material": "Cloud"},
                             "castShadows": False}]})
    return out


def coin_pill():
    return box("Coins", [0.09, 0.2, 0.42, 0.55], 56, anchor=(0, 1), pivot=(0, 1),
               pos=(40, -40), size=(420, 112), children=[
                   coin_icon("Icon", 130, anchor=(0, 0.5), pos=(56, 0)),
                   label("Amount", "0", 64, outline=None, anchor=(0, 0.5), pivot=(0, 0.5),
                         pos=(128, 0), size=(210, 100)),
                   button("Add", "+", "#3ddc6a", "#1f8f3f", font_size=80, anchor=(1, 0.5),
                          pos=(-52, 0), size=(84, 84)),
               ])


def name_field():
    return {"name": "NameField", "components": [
        rect(anchor=(0.5, 1), pos=(0, -470), size=(620, 110)),
        {"type": "Image", "color": "#ffffff", "cornerRadius": 55},
        {"type": "Outline", "effectColor": [0.09, 0.2, 0.42, 0.55], "effectDistance": [6, -6]},
        {"type": "InputField", "text": "Player", "characterLimit": 14, "textComponent": "Text",
         "placeholder": "Placeholder"}], "children": [
        {"name": "Text", "components": [
            rect(stretch=True, inset=60), {"type": "Label", "text": "", "fontSize": 56,
                                           "color": INK}]},
        {"name": "Placeholder", "components": [
            rect(stretch=True, inset=60),
            {"type": "Label", "text": "Your name", "fontSize": 56,
             "color": [0.17, 0.18, 0.48, 0.4]}]}]}


def coin_panel(home):
    """The coin panel: a rewarded video for coins."""
    return dim("CurrencyShop", [
        box("Card", "#6c63ff", 70, outline=INK, size=(900, 1000), children=[
            label("Title", "GET COINS", 96, color=GOLD, anchor=(0.5, 1), pos=(0, -110),
                  size=(820, 130)),
            spinning_coin("Coin", 260, anchor=(0.5, 1), pos=(0, -340)),
            label("Text", "Watch a short video and get 300 coins!", 52, anchor=(0.5, 1),
                  pos=(0, -560), size=(760, 160)),
            button("Watch", "WATCH +300", "#ff9f1c", "#b35c00", font_size=72,
                   anchor=(0.5, 0), pos=(0, 140), size=(620, 150),
                   calls=[(home, "UIHome.WatchAds", "")]),
            button("Close", "X", "#ff5d73", "#b0203a", font_size=64, anchor=(1, 1),
                   pos=(-30, -30), size=(110, 110)),
        ])])


def alert_panel():
    return dim("AlertPanel", [
        box("Card", "#ffffff", 60, outline=INK, size=(860, 380), raycast=False, children=[
            label("Alert", "", 64, color="#ff5d73", outline=None, stretch=True, inset=80),
            label("Hint", "tap to close", 36, color=[0.17, 0.18, 0.48, 0.5], outline=None,
                  anchor=(0.5, 0), pos=(0, 50), size=(600, 60)),
        ])], covering_button=True)


def home_root(home):
    play = button("Play", "PLAY", "#3ddc6a", "#1f8f3f", font_size=130, anchor=(0.5, 0),
                  pos=(0, 430), size=(760, 220), pulse=True,
                  calls=[(home, "UIHome.Load", "FindMatch")])
    shop = button("Shop", "SHOP", "#ff9f1c", "#b35c00", font_size=72, anchor=(0.5, 0),
                  pos=(-195, 210), size=(370, 150))
    video = button("FreeCoins", "+300", "#a06cff", "#5b32b0", font_size=60, anchor=(0.5, 0),
                   pos=(195, 210), size=(370, 150),
                   calls=[(home, "UIHome.WatchAds", "")],
                   children=[coin_icon("Coin", 96, anchor=(1, 0.5), pos=(-70, 0))])
    video["children"][0]["components"][0] = rect(stretch=False, anchor=(0.5, 0.5),
                                                  pos=(-40, 0), size=(220, 150))
    return {"name": "Root", "components": [rect(stretch=True)], "children": [
        coin_pill()] + logo(-250, 130) + [name_field(), play, shop, video] + HOME_ROOT_EXTRAS}


def home_scene():
    home = "/Home"
    c = "/Canvas"
    ui = canvas("Canvas", [home_root(home), coin_panel(home), alert_panel()])
    managers = [
        {"name": "Home", "components": [{
            "type": "UIHome", "currencyBtn": f"{c}/Root/Coins/Add",
            "closeCurrencyBtn": f"{c}/CurrencyShop/Card/Close", "shopBtn": f"{c}/Root/Shop",
            "currencyShop": f"{c}/CurrencyShop", "root": f"{c}/Root",
            "currency": f"{c}/Root/Coins/Amount"}]},
        {"name": "PlayerSelect", "components": [{
            "type": "PlayerSelectManager", "player": "/Figure",
            "playerName": f"{c}/Root/NameField"}]},
        {"name": "Alerter", "components": [{
            "type": "Alerter", "alert": f"{c}/AlertPanel/Card/Alert",
            "alertPanel": f"{c}/AlertPanel"}]},
    ]
    return {
        "description": "The home screen: the player's contestant dances on a podium in the worn "
                       "hat; the coin balance (its '+' opens the coin panel and its video) and "
                       "the name field at the top; PLAY (to match making), SHOP and the "
                       "free-coins video at the bottom; the gacha's chest button at the left. Entering it abandons any match in "
                       "progress.",
        "objects": stage() + [ui] + managers + HOME_EXTRAS}


def main():
    write("scenes/Boot.json", boot_scene())
    write("scenes/Home.json", home_scene())


if __name__ == "__main__":
    main()
