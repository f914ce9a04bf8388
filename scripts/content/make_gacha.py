#!/usr/bin/env python3
"""Writes the gacha and the loot chest: their chest models, bursts, stages and screens.

assets/materials/Chest*.json          wood, trim and inner glow of each rarity's chest
assets/prefabs/Chest<Rarity>Closed.json  a closed chest (tag "Icon"), built from primitives
assets/prefabs/Chest<Rarity>Open.json    the same chest open, its light rising (tag "Icon")
assets/prefabs/ChestBurst<Rarity>.json   the burst of particles in the rarity's colour (tag "Effects")
assets/prefabs/Gacha.json             the home screen's gacha: manager, chest stage, prize studio
                                      and the full-screen panel
assets/prefabs/GachaLoot.json         the level-end loot chest: stage, prize studio, result panel
assets/textures/Gacha*.json, Loot*.json  the render targets of the stages and prize studios
assets/pictures/gacha/*.png           the result lights per rarity and the turning rays

Run from the repository root: python3 scripts/content/make_gacha.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402
from make_results import rect  # noqa: E402
from png_file import write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
NAVY = "#2b2d7a"
GOLD = "#ffe14d"
WHITE = "#ffffff"
COIN = {"asset": "pictures/demo/coin.png"}

RARITIES = ["Common", "Uncommon", "Epic", "Legendary"]


def catalogue_colours():
    """The rarity colours of the catalogue, so chests and bursts match the labels."""
    with open(os.path.join(ROOT, "assets", "resources", "GameConfig.json")) as f:
        shop = json.load(f)["data"]["shopDataBase"]
    return {r: hex_rgb(shop[k]) for r, k in zip(RARITIES, ["common", "uncommon", "epic",
                                                            "legendary"])}


def hex_rgb(h):
    h = h.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)]


def lighter(c, t):
    return [round(x + (1 - x) * t, 3) for x in c]


def darker(c, t):
    return [round(x * (1 - t), 3) for x in c]


# Wood and trim of each chest: plain wood for Common, painted and gilded higher up.
CHEST_LOOK = {
    "Common": {"wood": [0.62, 0.40, 0.22], "trim": [0.62, 0.66, 0.72], "trimShine": 0.5},
    "Uncommon": {"wood": None, "trim": [0.78, 0.80, 0.86], "trimShine": 0.7},
    "Epic": {"wood": None, "trim": [1.0, 0.78, 0.2], "trimShine": 0.85},
    "Legendary": {"wood": None, "trim": [1.0, 0.9, 0.45], "trimShine": 0.95},
}

# ---- pictures ----------------------------------------------------------------------------------


def write_picture(path, width, height, pixel):
    write_png(os.path.join(ROOT, "assets", path), width, height, pixel)


def glow_picture(colour):
    """A round light in the rarity's colour, white at the heart, fading out at the rim."""
    n = 128

    def pixel(x, y):
        d = math.hypot((x + 0.5 - n / 2) / (n / 2), (y + 0.5 - n / 2) / (n / 2))
        a = max(0.0, 1.0 - d) ** 1.6
        heart = max(0.0, 1.0 - d * 2.2)
        c = [colour[i] + (1 - colour[i]) * heart for i in range(3)]
        return c + [a]
    return pixel


def rays_picture(x, y):
    """Sixteen soft rays from the centre, white, for the light that turns behind a prize."""
    n = 256
    dx, dy = (x + 0.5 - n / 2) / (n / 2), (y + 0.5 - n / 2) / (n / 2)
    d = math.hypot(dx, dy)
    ray = 0.5 + 0.5 * math.cos(math.atan2(dy, dx) * 16)
    a = (ray ** 3) * max(0.0, 1.0 - d) ** 1.2 * 0.9
    return [1, 1, 1, a]


def pictures(colours):
    for r in RARITIES:
        write_picture(f"pictures/gacha/result_{r.lower()}.png", 128, 128, glow_picture(colours[r]))
    write_picture("pictures/gacha/rays.png", 256, 256, rays_picture)


def picture(name):
    return {"asset": f"pictures/gacha/{name}.png"}

# ---- 3D: materials, chests and bursts -------------------------------------------------------


def materials(colours):
    for r in RARITIES:
        look = CHEST_LOOK[r]
        wood = look["wood"] or darker(colours[r], 0.15)
        write(f"materials/Chest{r}Wood.json", {
            "description": f"Wood of the {r} chest.", "color": wood + [1], "smoothness": 0.35})
        write(f"materials/Chest{r}Trim.json", {
            "description": f"Metal bands, lock and feet of the {r} chest.",
            "color": look["trim"] + [1], "smoothness": look["trimShine"]})
        write(f"materials/Chest{r}Glow.json", {
            "description": f"The light inside the open {r} chest.", "shader": "Unlit",
            "color": lighter(colours[r], 0.45) + [1]})
        write(f"materials/Chest{r}Beam.json", {
            "description": f"The beam of light rising from the open {r} chest.",
            "shader": "Unlit", "transparent": True, "color": lighter(colours[r], 0.3) + [0.32]})


def part(name, mesh, mat, pos, scale, rot=(0, 0, 0), shadows=True):
    o = {"name": name, "position": list(pos), "scale": list(scale), "components": [
        {"type": "MeshFilter", "mesh": {"primitive": mesh}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": mat}}]}
    if any(rot):
        o["rotation"] = list(rot)
    if not shadows:
        o["components"][1]["castShadows"] = False
    return o


def chest_body(r):
    wood, trim = f"Chest{r}Wood", f"Chest{r}Trim"
    parts = [
        part("Body", "Cube", wood, (0, 0.36, 0), (1.3, 0.62, 0.86)),
        part("BandLeft", "Cube", trim, (-0.42, 0.36, 0), (0.12, 0.64, 0.9)),
        part("BandRight", "Cube", trim, (0.42, 0.36, 0), (0.12, 0.64, 0.9)),
        part("Rim", "Cube", trim, (0, 0.67, 0), (1.34, 0.06, 0.9)),
    ]
    for i, (x, z) in enumerate([(-0.56, 0.34), (0.56, 0.34), (-0.56, -0.34), (0.56, -0.34)]):
        parts.append(part(f"Foot{i}", "Cube", trim, (x, 0.03, z), (0.16, 0.08, 0.16)))
    return parts


def lid(r, y, z):
    """The rounded lid, its bands and its lock, centred over the chest's depth."""
    wood, trim = f"Chest{r}Wood", f"Chest{r}Trim"
    parts = [
        part("Lid", "Cylinder", wood, (0, y, z), (0.86, 0.65, 0.62), rot=(0, 0, 90)),
        part("LidBandLeft", "Cylinder", trim, (-0.42, y, z), (0.9, 0.06, 0.66), rot=(0, 0, 90)),
        part("LidBandRight", "Cylinder", trim, (0.42, y, z), (0.9, 0.06, 0.66), rot=(0, 0, 90)),
    ]
    if r in ("Epic", "Legendary"):
        parts.append(part("Gem", "Sphere", f"Chest{r}Glow", (0, y + 0.3, z + 0.05),
                          (0.16, 0.16, 0.16)))
    return parts


def lock(r):
    return [part("Lock", "Cube", f"Chest{r}Trim", (0, 0.62, 0.45), (0.24, 0.28, 0.08)),
            part("Keyhole", "Cube", "Eye", (0, 0.6, 0.49), (0.05, 0.1, 0.02))]


def chest_closed(r):
    return {
        "description": f"The closed {r} chest: a wooden box with metal bands and a round lid "
                       "with its lock.",
        "root": {"name": f"Chest{r}Closed", "tag": "Icon",
                 "children": chest_body(r) + lid(r, 0.7, 0) + lock(r)}}


def chest_open(r):
    hinge = {"name": "Hinge", "position": [0, 0.7, -0.43], "rotation": [-75, 0, 0],
             "children": lid(r, 0, 0.43)}
    light = [
        part("Glow", "Cube", f"Chest{r}Glow", (0, 0.64, 0), (1.14, 0.04, 0.72), shadows=False),
        part("Beam", "Cylinder", f"Chest{r}Beam", (0, 1.55, 0), (1.0, 0.9, 0.7), shadows=False),
        part("BeamCore", "Cylinder", f"Chest{r}Beam", (0, 1.3, 0), (0.55, 0.65, 0.4),
             shadows=False),
    ]
    return {
        "description": f"The open {r} chest: the lid thrown back and a beam of the rarity's "
                       "light rising out of it.",
        "root": {"name": f"Chest{r}Open", "tag": "Icon",
                 "children": chest_body(r) + [hinge] + lock(r) + light}}


def burst(r, colour):
    big = {"Common": 50, "Uncommon": 70, "Epic": 90, "Legendary": 130}[r]
    palette = [colour + [1], lighter(colour, 0.5) + [1], [1, 1, 1, 1]]
    return {
        "description": f"The burst of a {r} chest opening: a fountain of sparks and confetti in "
                       "the rarity's colours, then glitter that rises while the prize shows.",
        "root": {"name": f"ChestBurst{r}", "tag": "Effects", "children": [
            {"name": "Sparks", "position": [0, 0.7, 0], "components": [{
                "type": "ParticleSystem", "looping": False, "duration": 1, "burstCount": big,
                "rateOverTime": 0, "startLifetime": 1.1, "startSpeed": 5.5, "startSize": 0.16,
                "endSize": 0.02, "spreadAngle": 50, "gravityModifier": 0.55, "drag": 0.6,
                "colors": palette, "maxParticles": 400}]},
            {"name": "Confetti", "position": [0, 0.75, 0], "components": [{
                "type": "ParticleSystem", "looping": False, "duration": 1,
                "burstCount": big // 2, "rateOverTime": 0, "startLifetime": 2.2,
                "startSpeed": 4.5, "startSize": 0.13, "endSize": 0.13, "spreadAngle": 40,
                "gravityModifier": 0.35, "drag": 1.2, "colors": palette + [[1, 0.88, 0.3, 1]],
                "style": 1, "maxParticles": 200}]},
            {"name": "Glitter", "position": [0, 0.6, 0], "components": [{
                "type": "ParticleSystem", "looping": True, "duration": 1, "rateOverTime": 18,
                "startLifetime": 1.6, "startSpeed": 1.3, "startSize": 0.09, "endSize": 0.0,
                "spreadAngle": 22, "colors": palette, "maxParticles": 100}]},
        ]}}


def chests(colours):
    for r in RARITIES:
        write(f"prefabs/Chest{r}Closed.json", chest_closed(r))
        write(f"prefabs/Chest{r}Open.json", chest_open(r))
        write(f"prefabs/ChestBurst{r}.json", burst(r, colours[r]))


def stage(name, place, texture):
    """The chest stage, far from the scene: a round dais, the four chests on it (switched off
    until one plays), the idle sparkles over a waiting chest, and the camera filming it."""
    chest_objects = []
    for r in RARITIES:
        chest_objects.append({"name": f"Chest{r}", "active": False, "position": [0, 0.12, 0],
                              "rotation": [0, 0, 0], "components": [{
                                  "type": "LootBoxController", "idEffect": 1,
                                  "IconTemplates": [None, {"prefab": f"Chest{r}Closed"},
                                                    {"prefab": f"Chest{r}Open"}],
                                  "EffectTemplates": [None, {"prefab": f"ChestBurst{r}"}]}]})
    waiting = {"prefab": "ChestCommonClosed", "name": "WaitingChest", "tag": "Untagged",
               "position": [0, -0.38, 0], "components": [
                   {"type": "TweenAnimation", "animationType": 1, "endValue": [0, -0.3, 0],
                    "duration": 1.1, "ease": 3, "loops": -1, "loopType": 1, "realTime": True}]}
    sample = {"name": "Sample", "active": False, "position": [0, 0.5, 0], "components": [{
        "type": "ParticleSystem", "looping": True, "duration": 1, "rateOverTime": 14,
        "startLifetime": 1.8, "startSpeed": 0.7, "startSize": 0.1, "endSize": 0.0,
        "spreadAngle": 70, "colors": [[1, 0.9, 0.4, 1], [1, 1, 1, 1]], "maxParticles": 80}],
        "children": [waiting]}
    return {"name": name, "position": list(place), "children": [
        part("Dais", "Cylinder", "PracticeYellow", (0, 0.02, 0), (3.2, 0.1, 3.2)),
        part("DaisRim", "Cylinder", "PracticeOrange", (0, -0.06, 0), (3.6, 0.1, 3.6)),
        # Off until the panel opens: the stage costs nothing while it is not shown.
        {"name": "Camera", "active": False, "position": [0, 2.3, 6.6], "rotation": [13, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": 34, "clearFlags": 1,
                         "backgroundColor": [0, 0, 0, 0], "nearClipPlane": 0.1,
                         "farClipPlane": 30, "targetTexture": {"texture": texture}}]},
        sample] + chest_objects}


def prize_studio(name, place, texture):
    return {"prefab": "ShopPairRender", "name": name, "position": list(place),
            "overrides": {"Camera": {"Camera": {"targetTexture": {"texture": texture}}}}}


def textures():
    write("textures/GachaStage.json", {"description": "The gacha's chest stage, filmed for "
                                       "its panel.", "width": 768, "height": 768})
    write("textures/GachaPrize.json", {"description": "The gacha's prize hat, turning.",
                                       "width": 512, "height": 512})
    write("textures/LootStage.json", {"description": "The loot chest's stage, filmed for the "
                                      "level's result screen.", "width": 768, "height": 768})
    write("textures/LootPrize.json", {"description": "The loot chest's prize hat, turning.",
                                      "width": 512, "height": 512})

# ---- user interface --------------------------------------------------------------------------


def node(name, components, children=(), active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(color, radius=0, raycast=False, sprite=None):
    c = {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def text(name, value, font, color=WHITE, edge=NAVY, width=5, **layout):
    comps = [rect(**layout), {"type": "Label", "text": value, "fontSize": font, "color": color}]
    if edge:
        comps.append({"type": "Outline", "effectColor": edge, "effectDistance": [width, -width]})
    return node(name, comps)


def button(name, color, edge, children, active=True, **layout):
    size = layout.get("size", (100, 100))
    return node(name, [rect(**layout), image(color, size[1] / 2, raycast=True),
                       {"type": "Outline", "effectColor": edge, "effectDistance": [8, -8]},
                       {"type": "Button"}], children, active)


def spinning(period):
    return {"type": "TweenAnimation", "animationType": 3, "endValue": [0, 0, -360],
            "isRelative": True, "duration": period, "ease": 0, "loops": -1, "realTime": True}


def heartbeat():
    return {"type": "TweenAnimation", "animationType": 4, "endValue": [1.06, 1.06, 1],
            "duration": 0.7, "ease": 6, "loops": -1, "loopType": 1, "realTime": True}


def prize_view(texture, title, y=150):
    """The prize in its light: the rarity's glow, turning rays, the hat turning in its studio,
    and the rarity's name under it."""
    return [
        node("RarityLight", [rect(pos=(0, y), size=(980, 980)),
                             image(WHITE, sprite=picture("result_common"))]),
        node("Rays", [rect(pos=(0, y), size=(1000, 1000)),
                      image([1, 1, 1, 0.8], sprite=picture("rays")), spinning(9)]),
        node("Prize", [rect(pos=(0, y), size=(560, 560)),
                       {"type": "RawImage", "texture": {"texture": texture},
                        "raycastTarget": False}]),
        text("Title", title, 96, GOLD, width=7, pos=(0, y + 340), size=(1000, 130)),
        text("Rarity", "Common", 84, width=6, pos=(0, y - 330), size=(900, 120)),
    ]


def gacha_panel():
    spin_faces = [
        node("Enough", [rect(stretch=True), image("#3ddc6a", 95)]),
        node("NotEnough", [rect(stretch=True), image("#a7aec0", 95)], active=False),
        node("Free", [rect(stretch=True)], [text("Label", "FREE SPIN", 84, edge="#1f8f3f",
                                                 stretch=True)]),
        node("Paid", [rect(stretch=True)], [
            text("Label", "SPIN", 84, edge="#1f8f3f", anchor=(0, 0.5), pivot=(0, 0.5),
                 pos=(70, 0), size=(260, 150)),
            node("Coin", [rect(anchor=(1, 0.5), pos=(-250, 0), size=(86, 86)),
                          image(WHITE, sprite=COIN)]),
            text("Cost", "1000", 72, edge="#1f8f3f", anchor=(1, 0.5), pivot=(1, 0.5),
                 pos=(-40, 0), size=(190, 120)),
        ], active=False),
    ]
    spin = button("Spin", [1, 1, 1, 0], [0, 0, 0, 0], spin_faces, anchor=(0.5, 0),
                  pos=(0, 230), size=(640, 190))
    spin["components"][2]["enabled"] = False
    spin["components"].append(heartbeat())
    result = node("Result", [rect(stretch=True)], prize_view("GachaPrize", "NEW HAT!") + [
        button("Equip", "#3d8bff", "#1f55b8", [text("Label", "EQUIP", 66, edge="#1f55b8",
                                                    stretch=True)],
               pos=(-200, -350), size=(360, 140)),
        button("Ok", "#ffffff", NAVY, [text("Label", "OK", 66, NAVY, edge=None, stretch=True)],
               pos=(200, -350), size=(360, 140)),
    ], active=False)
    header = [
        text("Title", "LUCKY CHEST", 110, GOLD, width=7, anchor=(0.5, 1), pos=(0, -240),
             size=(1000, 150)),
        text("Hint", "win a hat you don't have yet!", 48, anchor=(0.5, 1), pos=(0, -340),
             size=(1000, 80)),
        node("Coins", [rect(anchor=(0, 1), pivot=(0, 1), pos=(40, -40), size=(330, 100)),
                       image([0.09, 0.2, 0.42, 0.55], 50)], [
            node("Icon", [rect(anchor=(0, 0.5), pos=(52, 0), size=(110, 110)),
                          image(WHITE, sprite=COIN)]),
            text("Amount", "0", 58, edge=None, anchor=(0, 0.5), pivot=(0, 0.5), pos=(112, 0),
                 size=(200, 90)),
        ]),
        button("Close", WHITE, NAVY, [text("Label", "X", 64, NAVY, edge=None, stretch=True)],
               anchor=(1, 1), pos=(-96, -90), size=(112, 112)),
    ]
    glow = node("Glow", [rect(pos=(0, 200), size=(1500, 1500)),
                         image([1, 1, 1, 0.22], sprite=picture("result_legendary"))])
    stage_view = node("Stage", [rect(pos=(0, -10), size=(1080, 1080)),
                                {"type": "RawImage", "texture": {"texture": "GachaStage"},
                                 "raycastTarget": False}])
    return node("Panel", [rect(stretch=True), image("#4b2fb8", raycast=True)],
                [glow, stage_view, result, spin] + header, active=False)


def gacha():
    p = "Canvas/Panel"
    return {
        "description": "The home screen's gacha: its manager, the chest stage and the prize "
                       "studio far from the scene, and the full-screen panel: the stage's "
                       "picture, the spin button (free once a day, otherwise its price), the "
                       "prize in its light with EQUIP and OK, and the close button.",
        "root": node("Gacha", [{
            "type": "GachaManager", "rarityText": f"{p}/Result/Rarity",
            "commonResult": picture("result_common"),
            "uncommonResult": picture("result_uncommon"),
            "epicResult": picture("result_epic"), "legendResult": picture("result_legendary"),
            "enough": f"{p}/Spin/Enough", "notEnough": f"{p}/Spin/NotEnough",
            "shopPairRender": "GachaPrizeStudio", "common": "GachaStage/ChestCommon",
            "uncommon": "GachaStage/ChestUncommon", "epic": "GachaStage/ChestEpic",
            "legendary": "GachaStage/ChestLegendary", "renderCamera": "GachaStage/Camera",
            "sample": "GachaStage/Sample", "gachaPanel": p, "spin": f"{p}/Spin",
            "close": f"{p}/Close", "closeResult": f"{p}/Result/Ok",
            "equiptResult": f"{p}/Result/Equip", "free": f"{p}/Spin/Free",
            "paid": f"{p}/Spin/Paid", "result": f"{p}/Result",
            "rarityResult": f"{p}/Result/RarityLight", "spinResult": f"{p}/Result/Prize",
            "costDisplay": f"{p}/Spin/Paid/Cost", "coins": f"{p}/Coins/Amount"}], [
            stage("GachaStage", (-600, 100, 100), "GachaStage"),
            prize_studio("GachaPrizeStudio", (-700, 100, 100), "GachaPrize"),
            node("Canvas", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 25}],
                 [gacha_panel()]),
        ])}


def loot_panel():
    result = node("Result", [rect(stretch=True)], prize_view("LootPrize", "YOU WON!") + [
        button("Claim", "#3ddc6a", "#1f8f3f", [text("Label", "CLAIM", 84, edge="#1f8f3f",
                                                    stretch=True)],
               anchor=(0.5, 0), pos=(0, 260), size=(620, 190)),
    ], active=False)
    result["children"][-1]["components"].append(heartbeat())
    header = [
        text("Title", "CHAMPION'S CHEST", 96, GOLD, width=7, anchor=(0.5, 1), pos=(0, -200),
             size=(1060, 140)),
        text("Hint", "a free hat for the winner!", 50, anchor=(0.5, 1), pos=(0, -300),
             size=(1000, 80)),
    ]
    glow = node("Glow", [rect(pos=(0, 200), size=(1500, 1500)),
                         image([1, 1, 1, 0.25], sprite=picture("result_legendary"))])
    stage_view = node("Stage", [rect(pos=(0, -10), size=(1080, 1080)),
                                {"type": "RawImage", "texture": {"texture": "LootStage"},
                                 "raycastTarget": False}])
    return node("Panel", [rect(stretch=True), image([0.2, 0.12, 0.5, 0.96], raycast=True)],
                [glow, stage_view] + header + [result], active=False)


def gacha_loot():
    p = "Canvas/Panel"
    return {
        "description": "The loot chest of a final victory won in first place, placed in the "
                       "level's result screen: its chest stage and prize studio far from every "
                       "course, and the full-screen panel that shows the chest opening, then "
                       "the prize in its light with CLAIM (on to the final panel).",
        "root": node("GachaLoot", [{
            "type": "GachaLoot", "result": f"{p}/Result", "claimBtn": f"{p}/Result/Claim",
            "rarityText": f"{p}/Result/Rarity", "commonResult": picture("result_common"),
            "uncommonResult": picture("result_uncommon"),
            "epicResult": picture("result_epic"), "legendResult": picture("result_legendary"),
            "shopPairRender": "LootPrizeStudio", "common": "LootStage/ChestCommon",
            "uncommon": "LootStage/ChestUncommon", "epic": "LootStage/ChestEpic",
            "legendary": "LootStage/ChestLegendary", "renderCamera": "LootStage/Camera",
            "sample": "LootStage/Sample", "rarityResult": f"{p}/Result/RarityLight",
            "spinResult": f"{p}/Result/Prize", "lootPanel": p}], [
            dict(stage("LootStage", (-3000, 3000, 3000), "LootStage"), active=True),
            dict(prize_studio("LootPrizeStudio", (-3100, 3000, 3000), "LootPrize"),
                 active=False),
            node("Canvas", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 15}],
                 [loot_panel()]),
        ])}


def gacha_entry():
    """The home screen's way into the gacha: a chest button at the left edge, with a badge
    while the day's free spin waits."""
    chest = [
        node("Box", [rect(pos=(0, -10), size=(120, 70)), image("#b5793f", 14)]),
        node("LidTop", [rect(pos=(0, 40), size=(126, 50)), image("#c98a4b", 24)]),
        node("Band", [rect(pos=(0, 10), size=(22, 130)), image(GOLD, 6)]),
        node("Lock", [rect(pos=(0, 8), size=(34, 38)), image("#ffb020", 8)]),
    ]
    badge = node("FreeBadge", [rect(anchor=(1, 1), pos=(-20, -14), size=(120, 60)),
                               image("#ff3b5c", 30), {"type": "Outline", "effectColor": WHITE,
                                                       "effectDistance": [4, -4]},
                               heartbeat()],
                 [text("Label", "FREE", 38, edge=None, stretch=True)], active=False)
    entry = button("Gacha", "#b45cff", "#6f2fb0", [
        node("Chest", [rect(pos=(0, 22), size=(140, 140))], chest),
        text("Label", "GACHA", 44, edge="#6f2fb0", anchor=(0.5, 0), pos=(0, 44),
             size=(220, 60)),
        badge], anchor=(0, 0.5), pos=(150, 130), size=(230, 230))
    entry["components"][1]["cornerRadius"] = 60
    return entry


def demo_scene(name, description, steps):
    """The home scene with scripted taps, for screenshots of the gacha."""
    import make_home  # noqa: E402 (make_home takes the gacha entry from this file)
    scene = make_home.home_scene()
    scene["description"] = description
    scene["objects"].append({"name": "Taps", "components": [{"type": "DemoTaps",
                                                             "steps": steps}]})
    write(f"scenes/{name}.json", scene)


def main():
    colours = catalogue_colours()
    pictures(colours)
    materials(colours)
    chests(colours)
    textures()
    write("prefabs/Gacha.json", gacha())
    write("prefabs/GachaLoot.json", gacha_loot())
    demo_scene("Demo_Gacha", "The home screen's gacha opened from its chest button and spun "
               "once with the day's free spin: the chest shakes open and the prize shows in "
               "its light (the gacha screenshot).",
               [{"at": 1.0, "press": "Canvas/Root/Gacha"},
                {"at": 1.6, "press": "Gacha/Canvas/Panel/Spin"}])


if __name__ == "__main__":
    main()
