#!/usr/bin/env python3
"""Writes the hat catalogue and the game configuration from the tables below.

Each hat becomes two prefabs built from the engine's primitives: the worn model
(assets/prefabs/Hat_<Id>.json, its origin at the character's hat mount, y up, facing +Z) and
the display model (assets/prefabs/HatShow_<Id>.json, the same parts centred on the origin and
enlarged for the shop's thumbnail camera), plus the hat's thumbnail render target
(assets/textures/HatThumb_<Id>.json). assets/resources/GameConfig.json lists them in catalogue
order with their prices and gacha flags, beside the character and bullet templates and the bot
names. Run from the repository root: python3 scripts/content/make_hats.py
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

# Colours of the hat materials (assets/materials/Hat<Name>.json): rgba, smoothness.
MATERIALS = {
    "Red": ([0.90, 0.16, 0.20, 1], 0.35),
    "White": ([0.97, 0.97, 0.95, 1], 0.25),
    "Black": ([0.10, 0.10, 0.13, 1], 0.45),
    "Gold": ([1.00, 0.78, 0.20, 1], 0.85),
    "Silver": ([0.78, 0.80, 0.85, 1], 0.85),
    "Orange": ([1.00, 0.50, 0.10, 1], 0.30),
    "Yellow": ([1.00, 0.88, 0.22, 1], 0.30),
    "Blue": ([0.20, 0.45, 0.95, 1], 0.30),
    "Navy": ([0.14, 0.18, 0.45, 1], 0.30),
    "Green": ([0.20, 0.70, 0.30, 1], 0.30),
    "Lime": ([0.60, 0.95, 0.25, 1], 0.40),
    "Purple": ([0.58, 0.30, 0.85, 1], 0.30),
    "Pink": ([1.00, 0.55, 0.75, 1], 0.30),
    "Brown": ([0.55, 0.34, 0.18, 1], 0.20),
    "Khaki": ([0.78, 0.70, 0.48, 1], 0.15),
    "Ivory": ([0.98, 0.94, 0.82, 1], 0.40),
    "Cyan": ([0.30, 0.85, 0.95, 1], 0.50),
    "Glass": ([0.75, 0.92, 1.00, 0.28], 0.95),
}
TRANSPARENT = {"Glass"}


def part(name, mesh, pos, scale, mat, rot=(0, 0, 0)):
    return {"name": name, "mesh": mesh, "pos": pos, "scale": scale, "mat": mat, "rot": rot}


def ring(name, radius, y, tube_scale_y, mat):
    """A torus whose ring (the tube's centre line) has this radius."""
    s = radius / 0.35
    return part(name, "Torus", [0, y, 0], [s, s * tube_scale_y, s], mat)


def around(prefix, count, radius, y, mesh, scale, mat, start=0.0):
    import math
    parts = []
    for i in range(count):
        a = math.radians(start + 360.0 * i / count)
        parts.append(part(f"{prefix}{i + 1}", mesh,
                          [round(radius * math.sin(a), 4), y, round(radius * math.cos(a), 4)],
                          scale, mat, (0, round(math.degrees(a), 2), 0)))
    return parts


# id, display name, price, gacha only, parts, spinning parts (turned by the ActionSpin animator)
HATS = [
    ("Cap", "Baseball Cap", 0, False, [
        part("Crown", "Sphere", [0, 0.02, 0], [0.44, 0.3, 0.44], "Red"),
        part("Brim", "Cylinder", [0, 0.0, 0.2], [0.3, 0.012, 0.28], "Red"),
        part("Button", "Sphere", [0, 0.17, 0], [0.06, 0.04, 0.06], "White"),
    ], []),
    ("PartyCone", "Party Cone", 250, False, [
        part("Cone", "Cone", [0, 0.225, 0], [0.3, 0.45, 0.3], "Purple"),
        ring("Stripe1", 0.11, 0.12, 1.0, "Yellow"),
        ring("Stripe2", 0.06, 0.28, 1.0, "Yellow"),
        part("PomPom", "Sphere", [0, 0.46, 0], [0.1, 0.1, 0.1], "Yellow"),
    ], []),
    ("Headband", "Sweatband", 300, False, [
        ring("Band", 0.215, -0.04, 0.9, "Red"),
        ring("Stripe", 0.225, -0.04, 0.35, "White"),
    ], []),
    ("TrafficCone", "Traffic Cone", 450, False, [
        part("Base", "Cube", [0, 0.02, 0], [0.42, 0.04, 0.42], "Orange"),
        part("Cone", "Cone", [0, 0.315, 0], [0.3, 0.55, 0.3], "Orange"),
        ring("Band1", 0.1, 0.22, 0.8, "White"),
        ring("Band2", 0.065, 0.36, 0.8, "White"),
    ], []),
    ("BucketHat", "Bucket Hat", 600, False, [
        part("Brim", "Cone", [0, 0.03, 0], [0.62, 0.08, 0.62], "Khaki"),
        part("Crown", "Cylinder", [0, 0.1, 0], [0.42, 0.08, 0.42], "Khaki"),
        part("Top", "Sphere", [0, 0.17, 0], [0.42, 0.08, 0.42], "Khaki"),
        ring("Band", 0.21, 0.05, 0.4, "Brown"),
    ], []),
    ("Beanie", "Pom-Pom Beanie", 700, False, [
        part("Dome", "Sphere", [0, 0.0, 0], [0.46, 0.36, 0.46], "Blue"),
        ring("Cuff", 0.215, -0.02, 0.6, "Navy"),
        part("PomPom", "Sphere", [0, 0.19, 0], [0.15, 0.15, 0.15], "White"),
    ], []),
    ("CatEars", "Cat Ears", 800, False, [
        ring("Band", 0.2, -0.02, 0.4, "Black"),
        part("EarL", "Cone", [-0.13, 0.06, 0], [0.15, 0.17, 0.08], "Black", (0, 0, 22)),
        part("EarR", "Cone", [0.13, 0.06, 0], [0.15, 0.17, 0.08], "Black", (0, 0, -22)),
        part("InnerL", "Cone", [-0.128, 0.05, 0.025], [0.08, 0.11, 0.04], "Pink", (0, 0, 22)),
        part("InnerR", "Cone", [0.128, 0.05, 0.025], [0.08, 0.11, 0.04], "Pink", (0, 0, -22)),
    ], []),
    ("BunnyEars", "Bunny Ears", 900, False, [
        ring("Band", 0.2, -0.02, 0.4, "White"),
        part("EarL", "Capsule", [-0.09, 0.2, 0], [0.08, 0.17, 0.05], "White", (0, 0, 12)),
        part("EarR", "Capsule", [0.09, 0.2, 0], [0.08, 0.17, 0.05], "White", (0, 0, -12)),
        part("InnerL", "Capsule", [-0.088, 0.2, 0.02], [0.045, 0.13, 0.03], "Pink", (0, 0, 12)),
        part("InnerR", "Capsule", [0.088, 0.2, 0.02], [0.045, 0.13, 0.03], "Pink", (0, 0, -12)),
    ], []),
    ("FrogEyes", "Frog Eyes", 1000, True, [
        part("LidL", "Sphere", [-0.1, 0.05, 0.04], [0.17, 0.16, 0.17], "Green"),
        part("LidR", "Sphere", [0.1, 0.05, 0.04], [0.17, 0.16, 0.17], "Green"),
        part("EyeL", "Sphere", [-0.1, 0.07, 0.1], [0.11, 0.11, 0.08], "White"),
        part("EyeR", "Sphere", [0.1, 0.07, 0.1], [0.11, 0.11, 0.08], "White"),
        part("PupilL", "Sphere", [-0.1, 0.07, 0.14], [0.055, 0.06, 0.03], "Black"),
        part("PupilR", "Sphere", [0.1, 0.07, 0.14], [0.055, 0.06, 0.03], "Black"),
    ], []),
    ("GraduationCap", "Graduation Cap", 1100, False, [
        part("Skull", "Cylinder", [0, 0.06, 0], [0.4, 0.07, 0.4], "Black"),
        part("Board", "Cube", [0, 0.14, 0], [0.5, 0.03, 0.5], "Black", (0, 45, 0)),
        part("Button", "Sphere", [0, 0.16, 0], [0.05, 0.03, 0.05], "Yellow"),
        part("Cord", "Cube", [0.12, 0.155, 0.12], [0.012, 0.01, 0.34], "Yellow", (0, 45, 0)),
        part("Tassel", "Cylinder", [0.24, 0.08, 0.24], [0.03, 0.07, 0.03], "Yellow"),
    ], []),
    ("ChefHat", "Chef Hat", 1200, False, [
        part("Band", "Cylinder", [0, 0.1, 0], [0.36, 0.1, 0.36], "White"),
        part("Puff", "Sphere", [0, 0.28, 0], [0.3, 0.22, 0.3], "White"),
        part("PuffL", "Sphere", [-0.09, 0.25, 0], [0.22, 0.2, 0.22], "White"),
        part("PuffR", "Sphere", [0.09, 0.25, 0], [0.22, 0.2, 0.22], "White"),
        part("PuffF", "Sphere", [0, 0.25, 0.08], [0.22, 0.2, 0.22], "White"),
        part("PuffB", "Sphere", [0, 0.25, -0.08], [0.22, 0.2, 0.22], "White"),
    ], []),
    ("Antenna", "Alien Antennae", 1300, False, [
        ring("Band", 0.2, -0.02, 0.4, "Lime"),
        part("StalkL", "Cylinder", [-0.1, 0.12, 0], [0.018, 0.12, 0.018], "Lime", (0, 0, 18)),
        part("StalkR", "Cylinder", [0.1, 0.12, 0], [0.018, 0.12, 0.018], "Lime", (0, 0, -18)),
        part("BobbleL", "Sphere", [-0.175, 0.24, 0], [0.09, 0.09, 0.09], "Pink"),
        part("BobbleR", "Sphere", [0.175, 0.24, 0], [0.09, 0.09, 0.09], "Pink"),
    ], []),
    ("PirateHat", "Pirate Hat", 1400, False, [
        part("Body", "Sphere", [0, 0.08, 0], [0.66, 0.24, 0.32], "Black"),
        part("Crest", "Sphere", [0, 0.13, 0], [0.5, 0.2, 0.2], "Black"),
        part("Skull", "Sphere", [0, 0.12, 0.15], [0.07, 0.07, 0.03], "White"),
        part("Trim", "Cube", [0, 0.03, 0.13], [0.52, 0.02, 0.02], "Gold"),
    ], []),
    ("TopHat", "Top Hat", 1500, False, [
        part("Brim", "Cylinder", [0, 0.012, 0], [0.54, 0.012, 0.54], "Black"),
        part("Crown", "Cylinder", [0, 0.19, 0], [0.35, 0.17, 0.35], "Black"),
        part("Band", "Cylinder", [0, 0.06, 0], [0.36, 0.035, 0.36], "Red"),
    ], []),
    ("PropellerCap", "Propeller Cap", 1600, False, [
        part("Dome", "Sphere", [0, 0.0, 0], [0.44, 0.34, 0.44], "Blue"),
        part("Stripe", "Sphere", [0, 0.0, 0], [0.12, 0.345, 0.445], "Yellow"),
        part("Stem", "Cylinder", [0, 0.19, 0], [0.025, 0.04, 0.025], "Silver"),
    ], [
        part("Hub", "Sphere", [0, 0.24, 0], [0.06, 0.05, 0.06], "Red"),
        part("BladeA", "Cube", [0.13, 0.24, 0], [0.26, 0.012, 0.075], "Red", (8, 0, 0)),
        part("BladeB", "Cube", [-0.13, 0.24, 0], [0.26, 0.012, 0.075], "Yellow", (-8, 0, 0)),
    ]),
    ("Sombrero", "Sombrero", 1700, False, [
        part("Brim", "Cylinder", [0, 0.02, 0], [0.92, 0.012, 0.92], "Yellow"),
        ring("Rim", 0.45, 0.03, 0.25, "Red"),
        part("Crown", "Cone", [0, 0.17, 0], [0.34, 0.3, 0.34], "Yellow"),
        ring("Band", 0.14, 0.08, 0.5, "Green"),
    ], []),
    ("CowboyHat", "Cowboy Hat", 1800, False, [
        part("Brim", "Sphere", [0, 0.02, 0], [0.72, 0.03, 0.6], "Brown"),
        part("SideL", "Cube", [-0.3, 0.06, 0], [0.14, 0.012, 0.36], "Brown", (0, 0, -35)),
        part("SideR", "Cube", [0.3, 0.06, 0], [0.14, 0.012, 0.36], "Brown", (0, 0, 35)),
        part("Crown", "Cylinder", [0, 0.12, 0], [0.34, 0.1, 0.3], "Brown"),
        part("Top", "Sphere", [0, 0.22, 0], [0.34, 0.08, 0.3], "Brown"),
        part("Band", "Cylinder", [0, 0.055, 0], [0.35, 0.025, 0.31], "Black"),
    ], []),
    ("VikingHelmet", "Viking Helmet", 2000, False, [
        part("Dome", "Sphere", [0, 0.0, 0], [0.48, 0.38, 0.48], "Silver"),
        ring("Band", 0.215, -0.02, 0.5, "Gold"),
        part("Ridge", "Cube", [0, 0.1, 0], [0.04, 0.2, 0.44], "Gold"),
        part("HornL", "Cone", [-0.25, 0.1, 0], [0.1, 0.28, 0.1], "Ivory", (0, 0, 55)),
        part("HornR", "Cone", [0.25, 0.1, 0], [0.1, 0.28, 0.1], "Ivory", (0, 0, -55)),
    ], []),
    ("JesterHat", "Jester Hat", 2200, False, [
        part("Cap", "Sphere", [0, 0.0, 0], [0.46, 0.32, 0.46], "Purple"),
        part("TailL", "Cone", [-0.19, 0.17, 0], [0.14, 0.34, 0.14], "Purple", (0, 0, 58)),
        part("TailM", "Cone", [0, 0.22, -0.05], [0.14, 0.3, 0.14], "Green", (-20, 0, 0)),
        part("TailR", "Cone", [0.19, 0.17, 0], [0.14, 0.34, 0.14], "Green", (0, 0, -58)),
        part("BellL", "Sphere", [-0.34, 0.27, 0], [0.07, 0.07, 0.07], "Gold"),
        part("BellM", "Sphere", [0, 0.37, -0.11], [0.07, 0.07, 0.07], "Gold"),
        part("BellR", "Sphere", [0.34, 0.27, 0], [0.07, 0.07, 0.07], "Gold"),
    ], []),
    ("MushroomCap", "Mushroom Cap", 2500, True, [
        part("Cap", "Sphere", [0, 0.06, 0], [0.64, 0.38, 0.64], "Red"),
        part("Spot1", "Sphere", [0, 0.24, 0], [0.1, 0.03, 0.1], "White"),
        part("Spot2", "Sphere", [0.17, 0.15, 0.12], [0.09, 0.05, 0.09], "White", (35, 0, -40)),
        part("Spot3", "Sphere", [-0.18, 0.14, 0.1], [0.08, 0.05, 0.08], "White", (30, 0, 45)),
        part("Spot4", "Sphere", [0.02, 0.15, -0.2], [0.09, 0.05, 0.09], "White", (-45, 0, 0)),
        part("Spot5", "Sphere", [0.04, 0.12, 0.24], [0.07, 0.04, 0.07], "White", (60, 0, 0)),
    ], []),
    ("KnightHelmet", "Knight Helmet", 2800, False, [
        part("Helm", "Sphere", [0, -0.14, 0], [0.6, 0.62, 0.6], "Silver"),
        part("Visor", "Cube", [0, -0.14, 0.29], [0.34, 0.04, 0.03], "Black"),
        part("Crest", "Cube", [0, 0.16, 0], [0.03, 0.05, 0.36], "Gold"),
        part("Plume", "Capsule", [0, 0.24, -0.06], [0.07, 0.1, 0.2], "Red", (-20, 0, 0)),
    ], []),
    ("Halo", "Halo", 3000, False, [
        ring("Ring", 0.2, 0.2, 0.8, "Gold"),
    ], []),
    ("UnicornHorn", "Unicorn Horn", 3200, True, [
        ring("Band", 0.2, -0.02, 0.4, "Pink"),
        part("Horn", "Cone", [0, 0.14, 0.1], [0.1, 0.32, 0.1], "Gold", (22, 0, 0)),
        ring("Twist1", 0.038, 0.1, 1.0, "White"),
        part("EarL", "Cone", [-0.15, 0.04, -0.02], [0.09, 0.13, 0.05], "White", (0, 0, 30)),
        part("EarR", "Cone", [0.15, 0.04, -0.02], [0.09, 0.13, 0.05], "White", (0, 0, -30)),
    ], []),
    ("WizardHat", "Wizard Hat", 3500, False, [
        part("Brim", "Cylinder", [0, 0.015, 0], [0.62, 0.012, 0.62], "Navy"),
        part("Cone", "Cone", [0, 0.22, 0], [0.38, 0.42, 0.38], "Navy"),
        part("Tip", "Cone", [0, 0.47, -0.04], [0.16, 0.16, 0.16], "Navy", (-30, 0, 0)),
        part("Star1", "Sphere", [0.08, 0.2, 0.14], [0.05, 0.05, 0.02], "Yellow", (0, 30, 0)),
        part("Star2", "Sphere", [-0.06, 0.3, 0.09], [0.04, 0.04, 0.02], "Yellow", (0, -30, 0)),
        ring("Band", 0.175, 0.07, 0.5, "Purple"),
    ], []),
    ("AstronautHelmet", "Astronaut Helmet", 4000, False, [
        part("Glass", "Sphere", [0, -0.2, 0], [0.74, 0.74, 0.74], "Glass"),
        ring("Collar", 0.3, -0.52, 0.6, "White"),
        part("Antenna", "Cylinder", [0.16, 0.18, -0.05], [0.015, 0.08, 0.015], "Silver"),
        part("Light", "Sphere", [0.16, 0.27, -0.05], [0.04, 0.04, 0.04], "Red"),
    ], []),
    ("Crown", "Crown", 4500, False, [
        part("Ring", "Cylinder", [0, 0.06, 0], [0.44, 0.06, 0.44], "Gold"),
    ] + around("Spike", 5, 0.2, 0.17, "Cone", [0.09, 0.12, 0.09], "Gold") + [
        part("Gem", "Sphere", [0, 0.06, 0.22], [0.06, 0.06, 0.03], "Red"),
    ], []),
    ("BirthdayCake", "Birthday Cake", 5500, False, [
        part("Tier1", "Cylinder", [0, 0.06, 0], [0.48, 0.06, 0.48], "Pink"),
        ring("Icing1", 0.24, 0.12, 0.35, "White"),
        part("Tier2", "Cylinder", [0, 0.17, 0], [0.34, 0.05, 0.34], "Pink"),
        ring("Icing2", 0.17, 0.22, 0.35, "White"),
        part("Candle", "Cylinder", [0, 0.27, 0], [0.035, 0.05, 0.035], "Blue"),
        part("Flame", "Cone", [0, 0.345, 0], [0.04, 0.06, 0.04], "Orange"),
        part("Cherry", "Sphere", [0.1, 0.23, 0.08], [0.05, 0.05, 0.05], "Red"),
    ], []),
    ("DevilHorns", "Devil Horns", 6000, False, [
        ring("Band", 0.2, -0.02, 0.4, "Black"),
        part("HornL", "Cone", [-0.12, 0.1, 0.02], [0.09, 0.2, 0.09], "Red", (0, 0, 25)),
        part("HornR", "Cone", [0.12, 0.1, 0.02], [0.09, 0.2, 0.09], "Red", (0, 0, -25)),
        part("TipL", "Cone", [-0.185, 0.22, 0.02], [0.045, 0.09, 0.045], "Red", (0, 0, 50)),
        part("TipR", "Cone", [0.185, 0.22, 0.02], [0.045, 0.09, 0.045], "Red", (0, 0, -50)),
    ], []),
    ("UFO", "Flying Saucer", 7500, True, [], [
        part("Saucer", "Sphere", [0, 0.24, 0], [0.72, 0.14, 0.72], "Silver"),
        part("Dome", "Sphere", [0, 0.3, 0], [0.28, 0.2, 0.28], "Glass"),
        part("Pilot", "Sphere", [0, 0.3, 0], [0.1, 0.1, 0.1], "Lime"),
    ] + around("Light", 6, 0.3, 0.24, "Sphere", [0.05, 0.05, 0.05], "Yellow")),
    ("RainbowHalo", "Rainbow Halo", 8000, True, [], [
        ring("Red", 0.24, 0.2, 0.45, "Red"),
        ring("Yellow", 0.2, 0.23, 0.45, "Yellow"),
        ring("Green", 0.16, 0.26, 0.45, "Green"),
        ring("Blue", 0.12, 0.29, 0.45, "Blue"),
    ]),
    ("RoyalCrown", "Royal Crown", 9999, True, [
        part("Velvet", "Sphere", [0, 0.08, 0], [0.42, 0.34, 0.42], "Red"),
        part("Ring", "Cylinder", [0, 0.06, 0], [0.46, 0.07, 0.46], "Gold"),
        ring("Fur", 0.23, 0.0, 0.55, "White"),
    ] + around("Arch", 4, 0.1, 0.2, "Cube", [0.03, 0.24, 0.03], "Gold", 45) + [
        part("Orb", "Sphere", [0, 0.3, 0], [0.08, 0.08, 0.08], "Gold"),
        part("CrossV", "Cube", [0, 0.38, 0], [0.025, 0.1, 0.025], "Gold"),
        part("CrossH", "Cube", [0, 0.39, 0], [0.07, 0.025, 0.025], "Gold"),
        part("GemF", "Sphere", [0, 0.06, 0.235], [0.07, 0.07, 0.03], "Blue"),
        part("GemL", "Sphere", [-0.235, 0.06, 0], [0.03, 0.07, 0.07], "Green"),
        part("GemR", "Sphere", [0.235, 0.06, 0], [0.03, 0.07, 0.07], "Green"),
    ], []),
]

# Bot names: invented, friendly, at most 14 characters so they fit above a head.
BOT_NAMES = [
    "Bumblo", "Pipsqueak", "Noodle", "Waffles", "Captain Jelly", "Zippy", "Marshmallow",
    "Tofu Tim", "Sprocket", "Bean Queen", "Wobblebot", "Pickles", "Dizzy Dot", "Gumdrop",
    "Turbo Toast", "Muffin Max", "Kiwi Kid", "Bubbles", "Ziggy", "Doodle", "Pudding", "Snorkel",
    "Yuzu", "Fizzwick", "Clumsy Cleo", "Pogo", "Blip", "Biscuit", "Tumble Tess", "Sir Bounce",
    "Honk", "Jellybean", "Mochi", "Roly Poly", "Scoot", "Quokka", "Tricky Trixie", "Pebble",
    "Nacho", "Wiggles", "Lumpy", "Flapjack", "Bonbon", "Sprinkles", "Cosmo", "Taffy",
    "Hopscotch", "Wombat Walt", "Glitter", "Banjo", "Squish", "Peanut", "Paprika", "Zuzu",
    "Rascal", "Dumpling", "Froyo", "Mango Mo", "Skipper", "Butterscotch", "Puddle", "Fuzzball",
    "Cupcake Carl", "Ollie Oops", "Nibbles", "Tater", "Wasabi", "Blobby", "Sunny Side", "Ruckus",
    "Gizmo Gus", "Pretzel", "Boing Boing", "Lady Wobble",
]

CHARACTERS = ["Character_Bean", "Character_Buddy"]
BULLETS = ["Bullet_CannonBall", "Bullet_BeachBall"]


def write(path, data):
    """Writes JSON indented by 2, with arrays of numbers and one-member objects on one line."""
    text = json.dumps(data, indent=2)
    text = re.sub(r"\[\s+([-0-9.e, \n]+?)\s+\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    text = re.sub(r"\{\s+(\"[^\"]+\": \"[^\"]*\")\s+\}", r"{\1}", text)
    text = re.sub(r"\{\s+(\"type\": \"ItemEquipt\")\s+\}", r"{\1}", text)
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text + "\n")


def node(p):
    o = {"name": p["name"], "position": p["pos"], "scale": p["scale"]}
    if any(p["rot"]):
        o["rotation"] = list(p["rot"])
    o["components"] = [
        {"type": "MeshFilter", "mesh": {"primitive": p["mesh"]}},
        {"type": "MeshRenderer", "sharedMaterial": {"material": "Hat" + p["mat"]},
         "castShadows": p["mat"] not in TRANSPARENT},
    ]
    return o


def model(root_name, parts, spinning, description):
    children = [node(p) for p in parts]
    components = [{"type": "ItemEquipt"}]
    if spinning:
        children.append({"name": "Pivot", "children": [node(p) for p in spinning]})
        components.append({"type": "Animator", "controller": "ActionSpin", "drawnOnly": True})
    return {"description": description,
            "root": {"name": root_name, "components": components, "children": children}}


def extent(parts):
    ys = []
    for p in parts:
        half = p["scale"][1] * (1.0 if p["mesh"] in ("Capsule", "Cylinder") else 0.5)
        ys += [p["pos"][1] - half, p["pos"][1] + half]
    return min(ys), max(ys)


def display(root_name, parts, spinning, description):
    """The worn parts raised so that the hat's middle sits at the origin, enlarged 1.6 times
    and turned a little towards the camera."""
    low, high = extent(parts + spinning)
    centre = round((low + high) / 2, 4)
    worn = model("Model", parts, spinning, "")["root"]
    worn["position"] = [0, round(-centre * 1.6, 4), 0]
    worn["scale"] = [1.6, 1.6, 1.6]
    worn["rotation"] = [12, -25, 0]
    worn["components"] = [c for c in worn["components"] if c["type"] != "ItemEquipt"]
    return {"description": description,
            "root": {"name": root_name, "components": [{"type": "ItemEquipt"}],
                     "children": [worn]}}


def main():
    for name, (color, smoothness) in MATERIALS.items():
        m = {"color": color, "smoothness": smoothness}
        if name in TRANSPARENT:
            m["transparent"] = True
        write(f"materials/Hat{name}.json", m)
    items, worn, costs, textures, gachas = [], [], [], [], []
    for hat_id, title, price, gacha, parts, spinning in HATS:
        write(f"prefabs/Hat_{hat_id}.json",
              model(f"Hat_{hat_id}", parts, spinning,
                    f"{title}, worn: its origin sits on the character's hat mount."))
        write(f"prefabs/HatShow_{hat_id}.json",
              display(f"HatShow_{hat_id}", parts, spinning,
                      f"{title}, for display: centred on the origin for thumbnails and previews."))
        write(f"textures/HatThumb_{hat_id}.json",
              {"description": f"Shop thumbnail of the {title}.", "width": 256, "height": 256})
        items.append({"prefab": f"HatShow_{hat_id}"})
        worn.append({"prefab": f"Hat_{hat_id}"})
        costs.append(price)
        textures.append({"texture": f"HatThumb_{hat_id}"})
        gachas.append(gacha)
    config = {
        "data": {
            "maxLevel": 9,
            "bullets": [{"prefab": b} for b in BULLETS],
            "characters": [{"prefab": c} for c in CHARACTERS],
            "characterNames": BOT_NAMES,
            "shopDataBase": {
                "common": "#B8C2CC",
                "uncommon": "#4CD964",
                "epic": "#B45CFF",
                "legendary": "#FFB020",
                "items": items,
                "itemsEquipt": worn,
                "costs": costs,
                "textures": textures,
                "gachas": gachas,
            },
        }
    }
    write("resources/GameConfig.json", config)
    print(f"{len(HATS)} hats, {len(BOT_NAMES)} bot names")


if __name__ == "__main__":
    main()
