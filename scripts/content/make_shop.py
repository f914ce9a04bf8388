#!/usr/bin/env python3
"""Writes the shop screen and the dye row as prefabs, and the scene that shows them alone.

assets/prefabs/Shop.json         the persistent shop: its manager, the studios' parent and the
                                 full-screen panel with the coins, the owned count, the "owned
                                 only" switch and the scrolling grid of cards
assets/prefabs/ShopItem.json     one card (thumbnail, rarity, worn mark, buy / equip / gacha)
assets/prefabs/ShopPairRender.json  one thumbnail studio (camera and turning mount)
assets/prefabs/DyePanel.json     the row of dye swatches that recolours the player's clothing
assets/prefabs/DyeItem.json      one swatch
assets/scenes/Demo_Shop.json     the player's figure on a stage with a shop button, the dye row
                                 and the shop, for tests and screenshots

The layout is made for the 1080 x 1920 portrait canvas. Run from the repository root:
python3 scripts/content/make_shop.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hats import write  # noqa: E402

NAVY = "#2b2d7a"
WHITE = "#ffffff"
GREEN = "#3ddc6a"
GREEN_DARK = "#1f8f3f"
BLUE = "#3d8bff"
BLUE_DARK = "#1f55b8"
PURPLE = "#b45cff"
PURPLE_DARK = "#6f2fb0"
GREY = "#a7aec0"
GREY_DARK = "#6c7389"
COIN = {"asset": "pictures/demo/coin.png"}

CARD = [310, 450]
COLUMNS = 3

# The dyes of the player's clothing, in the row's order; the first is the figure's own colour.
DYES = [
    ("Sunny", [1.00, 0.72, 0.20, 1]),
    ("Coral", [1.00, 0.42, 0.38, 1]),
    ("Bubblegum", [1.00, 0.52, 0.78, 1]),
    ("Grape", [0.62, 0.40, 0.95, 1]),
    ("Sky", [0.34, 0.66, 1.00, 1]),
    ("Mint", [0.36, 0.88, 0.70, 1]),
    ("Lime", [0.62, 0.90, 0.26, 1]),
    ("Tangerine", [1.00, 0.56, 0.16, 1]),
    ("Snow", [0.95, 0.95, 0.97, 1]),
    ("Charcoal", [0.28, 0.30, 0.36, 1]),
]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def image(color, radius=0, raycast=True, sprite=None, aspect=False):
    c = {"type": "Image", "color": color, "cornerRadius": radius}
    if not raycast:
        c["raycastTarget"] = False
    if sprite:
        c["sprite"] = sprite
    if aspect:
        c["preserveAspect"] = True
    return c


def label(text, size, color=WHITE, alignment=4, best_fit=False):
    c = {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": alignment}
    if best_fit:
        c.update({"bestFit": True, "minFontSize": size * 0.5})
    return c


def outline(color, thickness):
    return {"type": "Outline", "effectColor": color, "effectDistance": [thickness, -thickness]}


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text_node(name, text, size, color=WHITE, r=None, alignment=4, edge=None, best_fit=False):
    comps = [r or fill(), label(text, size, color, alignment, best_fit)]
    if edge:
        comps.append(outline(edge, 3))
    return node(name, comps)


def pill_button(name, r, color, edge, children, active=True):
    return node(name, [r, image(color, 45), outline(edge, 5), {"type": "Button"}], children,
                active)


def card():
    face = rect((0, 0), (1, 1), size=(0, 0))
    buy = pill_button("Buy", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(270, 84)),
                      [1, 1, 1, 0], [0, 0, 0, 0], [
                          node("Enough", [face, image(GREEN, 44), outline(GREEN_DARK, 5)]),
                          node("NotEnough", [face, image(GREY, 44), outline(GREY_DARK, 5)],
                               active=False),
                          node("Coin", [rect((0, 0.5), pos=(52, 2), size=(58, 58)),
                                        image(WHITE, raycast=False, sprite=COIN, aspect=True)]),
                          text_node("Cost", "0", 46, r=rect((0, 0), (1, 1), pos=(34, 0),
                                                             size=(-100, 0))),
                      ])
    buy["components"][2] = {"type": "Outline", "enabled": False}
    equip = pill_button("Equip", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(270, 84)),
                        BLUE, BLUE_DARK, [text_node("Label", "EQUIP", 46)], active=False)
    gacha = pill_button("Gacha", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(270, 84)),
                        PURPLE, PURPLE_DARK, [
                            text_node("Label", "GACHA ONLY", 30,
                                      r=rect((0, 0.5), (1, 1), size=(0, 0), pos=(0, -6))),
                            node("Coin", [rect((0.5, 0.3), pos=(-44, 0), size=(36, 36)),
                                          image(WHITE, raycast=False, sprite=COIN, aspect=True)]),
                            text_node("Cost", "0", 32,
                                      r=rect((0.5, 0.3), pos=(20, 0), size=(110, 40))),
                        ], active=False)
    render = node("Render", [
        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -18), size=(262, 256)),
        {"type": "RawImage", "color": WHITE, "cornerRadius": 30},
        {"type": "Button", "pressedScale": 0.96},
    ], [
        node("Loading", [fill(), image([1, 1, 1, 0.85], 30, raycast=False)], [
            text_node("Label", "...", 70, "#9aa3c8"),
        ]),
    ])
    # The worn hat's mark: a tag on the corner and, where the action would be, what it says.
    worn = node("Worn", [fill()], [
        node("Tag", [rect((0, 1), pivot=(0, 1), pos=(-8, 10), size=(150, 58)),
                     image(GREEN, 29, raycast=False), outline(WHITE, 4)],
             [text_node("Label", "WORN", 32)]),
        node("Wearing", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(270, 84)),
                         image([1, 1, 1, 0.9], 42, raycast=False), outline(GREEN, 5)],
             [text_node("Label", "WEARING", 40, GREEN_DARK)]),
    ], active=False)
    rarity = node("RarityTag", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -284), size=(230, 54)),
                                image([0.09, 0.2, 0.42, 0.82], 27, raycast=False)],
                  [text_node("Rarity", "Common", 36)])
    return {
        "description": "One card of the shop: the hat's live thumbnail (tap to try it on), its "
                       "rarity in the rarity's colour, the mark of the worn hat and the one "
                       "action that applies (buy with its price, equip, or the gacha).",
        "root": node("ShopItem", [
            rect(size=CARD), image(WHITE, 40), outline(WHITE, 6),
            {"type": "ShopItem", "render": "Render", "buyBtn": "Buy", "equipBtn": "Equip",
             "gachaBtn": "Gacha", "enough": "Buy/Enough", "notEnough": "Buy/NotEnough",
             "equipt": "Worn", "loading": "Render/Loading", "itemCost": "Buy/Cost",
             "gachaCost": "Gacha/Cost", "rarityText": "RarityTag/Rarity", "background": "."},
        ], [render, rarity, buy, equip, gacha, worn]),
    }


def studio():
    return {
        "description": "A thumbnail studio: a camera looking at a mount on which one hat's "
                       "display model turns; it renders the hat into the shop card's picture.",
        "root": {
            "name": "ShopPairRender",
            "components": [{"type": "ShopPairRender", "holder": "Holder", "Cam": "Camera"}],
            "children": [
                {"name": "Holder", "rotation": [0, 20, 0]},
                {"name": "Camera", "position": [0, 0.62, 2.1], "rotation": [16, 180, 0],
                 "components": [{"type": "Camera", "fieldOfView": 30, "clearFlags": 1,
                                 "backgroundColor": [1, 1, 1, 0], "shadows": False,
                                 "nearClipPlane": 0.1, "farClipPlane": 10}]},
            ],
        },
    }


def shop():
    header = node("Header", [rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 230))], [
        text_node("Title", "HAT SHOP", 84, "#ffe14d", r=rect((0.5, 0.5), pos=(10, -10),
                                                           size=(500, 120)), edge=NAVY),
        node("Coins", [rect((0, 0.5), pivot=(0, 0.5), pos=(34, -10), size=(250, 92)),
                       image([0.09, 0.2, 0.42, 0.55], 48)], [
            node("Icon", [rect((0, 0.5), pos=(48, 0), size=(104, 104)),
                          image(WHITE, raycast=False, sprite=COIN, aspect=True)]),
            text_node("Amount", "0", 56, r=rect((0, 0), (1, 1), pos=(50, 0), size=(-120, 0)),
                      alignment=3, best_fit=True),
        ]),
        pill_button("Close", rect((1, 0.5), pos=(-96, -10), size=(112, 112)), WHITE, NAVY,
                    [text_node("Label", "X", 64, NAVY)]),
    ])
    header["children"][2]["components"][1]["cornerRadius"] = 56
    bar = node("Bar", [rect((0, 1), (1, 1), pivot=(0.5, 1), pos=(0, -236), size=(-68, 110))], [
        node("Owned", [rect((0, 0.5), pivot=(0, 0.5), size=(390, 96)),
                       image([1, 1, 1, 0.92], 48), outline(NAVY, 4)], [
            text_node("Caption", "OWNED", 40, NAVY, r=rect((0, 0), (0.55, 1), size=(0, 0))),
            text_node("Count", "1/1", 52, PURPLE_DARK, r=rect((0.5, 0), (1, 1), size=(-16, 0))),
        ]),
        node("Sort", [rect((1, 0.5), pivot=(1, 0.5), size=(470, 96)),
                      image([1, 1, 1, 0.92], 48), outline(NAVY, 4),
                      {"type": "Toggle", "isOn": False, "graphic": "Switch/Knob/On"}], [
            text_node("Label", "OWNED ONLY", 40, NAVY, r=rect((0, 0), (1, 1), pos=(-60, 0),
                                                          size=(-150, 0))),
            node("Switch", [rect((1, 0.5), pivot=(1, 0.5), pos=(-20, 0), size=(120, 64)),
                            image("#d8dcea", 32, raycast=False)], [
                node("Knob", [rect((0, 0.5), pos=(32, 0), size=(52, 52)),
                              image(WHITE, 26, raycast=False), outline(GREY_DARK, 2)], [
                    node("On", [rect((0, 0.5), pos=(30, 0), size=(64, 64)),
                                image(GREEN, 32, raycast=False), outline(WHITE, 5)]),
                ]),
            ]),
        ]),
    ])
    grid = node("List", [
        rect((0, 0), (1, 1), pos=(0, -200), size=(-40, -440 - 40)),
        image([1, 1, 1, 0.16], 48), {"type": "RectMask"},
        {"type": "ScrollRect", "content": "Content", "vertical": True, "horizontal": False,
         "movementType": 1, "scrollSensitivity": 90, "decelerationRate": 0.2},
    ], [
        node("Content", [
            rect((0, 1), (1, 1), pivot=(0.5, 1), size=(0, 0)),
            {"type": "LayoutGroup", "direction": 2, "cellSize": CARD, "spacing": [34, 36],
             "constraintCount": COLUMNS, "padding": [20, 20, 30, 40], "childAlignment": 1,
             "fitContent": True},
        ]),
        # The band whose cards render their thumbnails: the list's window and half a card
        # beyond each edge, so a card entering the window already shows its hat.
        node("BandTop", [rect((0.5, 1), pos=(0, CARD[1] / 2), size=(10, 10))]),
        node("BandBottom", [rect((0.5, 0), pos=(0, -CARD[1] / 2), size=(10, 10))]),
    ])
    panel = node("Panel", [fill(), image("#7b6cff")], [
        node("Glow", [rect((0.5, 1), pos=(0, -200), size=(1700, 900)),
                      image([1, 1, 1, 0.10], 450, raycast=False)]),
        header, bar, grid,
    ], active=False)
    return {
        "description": "The hat shop, one for the whole run: its manager, the parent of the "
                       "thumbnail studios, and the full-screen panel with the coins, the owned "
                       "count, the owned-only switch and the scrolling grid of cards.",
        "root": node("Shop", [
            {"type": "ShopManager", "root": "Studios", "min": "Canvas/Panel/List/BandBottom",
             "max": "Canvas/Panel/List/BandTop", "itemOwned": "Canvas/Panel/Bar/Owned/Count",
             "coins": "Canvas/Panel/Header/Coins/Amount", "sort": "Canvas/Panel/Bar/Sort",
             "shopPanel": "Canvas/Panel", "shopItem": {"prefab": "ShopItem"},
             "shopPairRender": {"prefab": "ShopPairRender"},
             "holder": "Canvas/Panel/List/Content", "closeShop": "Canvas/Panel/Header/Close"},
        ], [
            {"name": "Studios", "active": False},
            node("Canvas", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 20}],
                 [panel]),
        ]),
    }


def dye_item():
    return {
        "description": "One dye swatch: a round button in the dye's colour, outlined while it "
                       "is the chosen dye.",
        "root": node("DyeItem", [
            rect(size=(84, 84)), image(WHITE, 42), {"type": "Outline", "effectColor": WHITE,
                                                   "effectDistance": [8, -8], "enabled": False},
            {"type": "Button", "pressedScale": 0.9}, {"type": "DyeItem"},
        ], [
            node("Shine", [rect((0.5, 0.5), pos=(-14, 16), size=(26, 19)),
                           image([1, 1, 1, 0.45], 9, raycast=False)]),
        ]),
    }


def dye_panel():
    colors = [{"color": c} for _, c in DYES]
    return {
        "description": "The dye row, a column at the right edge: one swatch per dye; tapping one recolours the player's "
                       "clothing and is remembered.",
        "root": node("DyePanel", [
            {"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
             "pivot": [1, 0.5], "anchoredPosition": [-26, 130], "sizeDelta": [128, 1000]},
            image([0.09, 0.2, 0.42, 0.45], 64),
            {"type": "DyeManager", "cloth": {"material": "SkinSunny"},
             "dyeItem": {"prefab": "DyeItem"}, "holder": "Row", "dyeDatas": colors},
        ], [
            node("Row", [fill(), {"type": "LayoutGroup", "direction": 1, "cellSize": [0, 84],
                                  "spacing": [0, 12], "padding": [0, 0, 26, 26],
                                  "childAlignment": 4, "stretchChildren": False}]),
        ]),
    }


def demo_scene():
    home_canvas = node("HomeUI", [{"type": "RectTransform"}, {"type": "Canvas"}], [
        text_node("Title", "HATRUSH", 140, "#ffe14d", r=rect((0.5, 1), pos=(0, -200),
                                                           size=(1000, 180)), edge=NAVY),
        {"prefab": "DyePanel"},
        pill_button("ShopButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 110), size=(520, 160)),
                    "#ffb020", "#c27a00", [text_node("Label", "SHOP", 90)]),
    ])
    shop_button = home_canvas["children"][2]
    shop_button["components"][3]["onClick"] = [{"target": "/Shop", "action": "ShopManager.OpenShop"}]
    return {
        "description": "The shop on its own: the player's figure on a stage under the sky with "
                       "the dye row and a SHOP button that opens the hat shop (cards with "
                       "turning thumbnails in a scrolling grid). Tests and screenshots of the "
                       "shop and the dyes load it.",
        "objects": [
            {"name": "Sky", "components": [{"type": "RenderSettings", "fog": False}]},
            {"name": "Sun", "rotation": [40, 160, 0], "components": [{"type": "Light"}]},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.75, 4.2],
             "rotation": [8, 180, 0],
             "components": [{"type": "Camera", "fieldOfView": 45, "clearFlags": 1,
                             "backgroundColor": [0.37, 0.78, 1.0, 1]}]},
            {"name": "Stage", "position": [0, -0.25, 0], "scale": [2.6, 0.5, 2.6],
             "components": [{"type": "MeshFilter", "mesh": {"primitive": "Cylinder"}},
                            {"type": "MeshRenderer", "sharedMaterial": {"material": "PracticeYellow"}}]},
            {"name": "Figure",
             "components": [{"type": "Player", "dontLoadCharacter": True}],
             "children": [{"prefab": "Character_Bean", "name": "Model"}]},
            home_canvas,
            {"prefab": "Shop"},
        ],
    }


def screenshot_scene(name, description, steps):
    scene = demo_scene()
    scene["description"] = description
    scene["objects"].append({"name": "Taps", "components": [{"type": "DemoTaps", "steps": steps}]})
    write(f"scenes/{name}.json", scene)


def main():
    write("prefabs/ShopItem.json", card())
    write("prefabs/ShopPairRender.json", studio())
    write("prefabs/Shop.json", shop())
    write("prefabs/DyeItem.json", dye_item())
    write("prefabs/DyePanel.json", dye_panel())
    write("scenes/Demo_Shop.json", demo_scene())
    screenshot_scene(
        "Demo_ShopOpen", "The shop opened from the SHOP button, once every thumbnail studio "
        "exists, its list scrolled to the middle (the shop screenshot).",
        [{"at": 0.5, "press": "HomeUI/ShopButton"},
         {"at": 4.0, "scroll": "Shop/Canvas/Panel/List", "position": [0, 0.5]}])
    screenshot_scene(
        "Demo_Dyes", "The dye column with the fifth dye chosen: its swatch outlined and the "
        "figure's clothing painted with it (the dye screenshot).",
        [{"at": 0.5, "press": "HomeUI/DyePanel/Row/Dye4"}])


if __name__ == "__main__":
    main()
