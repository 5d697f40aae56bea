#!/usr/bin/env python3
"""Writes one item template per catalogue item (assets/DataLoad/ItemData/<Category>/<file>.json
-> assets/templates/items/<Category>/<file>.json), and docs/items_lineup.json, a scene that
stands every item in rows for a picture. Each item is built from a few shapes in its own
colours, so that a player knows it at a glance: a chair has a seat, legs and a back, a bed a
frame, a mattress and a pillow. Run it again after the catalogue or a look changes, then
redraw the picture:
    build/motel-sim --screenshot docs/items.png --scene "$PWD/docs/items_lineup.json" --size 1280x720

Coordinates are the item's own, in metres: x across, y up from the floor, z front to back; the
front (doors, seats, screens) faces -z, towards a player who walks in through the building.
Every shape stays inside the item's collider."""
import json
import pathlib
import struct

ASSETS = pathlib.Path(__file__).resolve().parents[2]
CATALOGUE = ASSETS / "DataLoad" / "ItemData"
OUT = ASSETS / "templates" / "items"
LINEUP = ASSETS.parent / "docs" / "items_lineup.json"

# Where an unpacked item appears: the unpacking spot by the delivery door, standing on the floor.
UNPACK_POSITION = [20, 0, -8]
ITEM_LAYER = 9  # the layer the crosshair sees items on
# The hover outline: warm and wide enough to stand out against the pale floor and walls (boxes
# use the same, in templates/Box.json).
OUTLINE_COLOUR = {"r": 1, "g": 0.78, "b": 0.1, "a": 1}
OUTLINE_WIDTH = 4

# Collider sizes (width, height, depth) by (category, sub-category); small goods are carried,
# the rest are put down with the placement preview.
SIZES = {
    ("Furniture", 0): (1.4, 0.6, 2.0), ("Furniture", 1): (0.6, 0.9, 0.6),
    ("Furniture", 2): (1.8, 0.9, 0.9), ("Furniture", 3): (1.2, 2.0, 0.6),
    ("Accessories", 0): (0.4, 1.2, 0.4), ("Accessories", 1): (0.6, 0.6, 0.3),
    ("Accessories", 2): (0.6, 0.4, 0.4),
    ("Cafe", 0): (0.3, 0.3, 0.3), ("Cafe", 1): (0.3, 0.3, 0.3), ("Cafe", 2): (0.8, 1.0, 0.8),
    ("Gym", 0): (0.3, 0.3, 0.3), ("Gym", 1): (0.9, 1.3, 1.8),
    ("Laundary", 0): (0.7, 0.9, 0.7), ("Laundary", 1): (0.7, 0.9, 0.7), ("Laundary", 2): (0.3, 0.4, 0.3),
    ("Paint", 0): (0.3, 0.35, 0.3), ("Paint", 1): (0.3, 0.35, 0.3), ("Paint", 2): (0.3, 0.35, 0.3),
    ("Pool", 0): (0.3, 0.3, 0.3), ("Pool", 1): (0.3, 1.2, 0.3), ("Pool", 2): (0.8, 0.6, 1.8),
    ("Products", 0): (0.3, 0.25, 0.2), ("Products", 1): (0.3, 0.25, 0.2), ("Products", 2): (0.3, 0.25, 0.2),
    ("Racks", 0): (1.2, 1.8, 0.5), ("Racks", 1): (0.8, 1.9, 0.7), ("Racks", 2): (0.8, 1.4, 0.5),
}
# Items whose shape does not fit their sub-category's size (a lamp for a desk is not as tall as
# one for the floor; a rug lies flat; an umbrella opens wide).
SIZE_OVERRIDES = {
    "Desk Lamp": (0.3, 0.55, 0.3), "Chandelier": (0.8, 0.9, 0.8), "Rug": (1.2, 0.04, 0.8),
    "Shower Curtain": (0.8, 1.6, 0.3), "Mirror": (0.5, 1.3, 0.3), "Pool Umbrella": (1.6, 2.2, 1.6),
    "Dumbbell Rack": (1.5, 0.95, 0.6),
}
CARRIED = {("Cafe", 0), ("Cafe", 1), ("Gym", 0), ("Laundary", 2), ("Paint", 0), ("Paint", 1), ("Paint", 2),
           ("Pool", 0), ("Pool", 1), ("Products", 0), ("Products", 1), ("Products", 2)}

# Shared colours.
WOOD = (0.55, 0.35, 0.2)
DARK_WOOD = (0.35, 0.22, 0.13)
LIGHT_WOOD = (0.76, 0.58, 0.38)
WHITE = (0.93, 0.93, 0.92)
BLACK = (0.12, 0.12, 0.13)
STEEL = (0.62, 0.64, 0.67)
DARK_STEEL = (0.3, 0.31, 0.34)
GLASS = (0.55, 0.75, 0.85)
GREEN = (0.25, 0.6, 0.25)


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def sell_price(price):
    # 15 % in single precision, truncated, as ItemPickandPlace::UpdateSellPrice computes it.
    return int(f32(f32(float(price)) * f32(0.15)))


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def r3(values):
    return [round(v, 4) for v in values]


def colour(c, a=1):
    return {"r": c[0], "g": c[1], "b": c[2], "a": a}


class Look:
    """The shapes of one item, each a child object with a MeshRenderer."""

    def __init__(self):
        self.parts = []

    def _add(self, name, shape, centre, scale, col, rotation=None, glow=None, alpha=1):
        part = {"name": name, "position": r3(centre), "scale": r3(scale)}
        if rotation:
            part["rotation"] = r3(rotation)
        renderer = {"type": "MeshRenderer", "shape": shape, "color": colour(col, alpha)}
        if glow:
            renderer["emission"] = colour(glow)
        part["components"] = [renderer]
        # Names are paths inside the template: keep them unique.
        taken = {p["name"] for p in self.parts}
        n = 2
        while part["name"] in taken:
            part["name"] = f"{name}{n}"
            n += 1
        self.parts.append(part)

    def box(self, name, centre, size, col, rotation=None, glow=None, alpha=1):
        self._add(name, "Box", centre, size, col, rotation, glow, alpha)

    def cyl(self, name, centre, diameter, height, col, rotation=None, glow=None):
        # The unit cylinder is 2 high.
        self._add(name, "Cylinder", centre, (diameter, height / 2, diameter), col, rotation, glow)

    def ball(self, name, centre, size, col, glow=None):
        if not isinstance(size, tuple):
            size = (size, size, size)
        self._add(name, "Sphere", centre, size, col, glow=glow)

    def legs(self, name, w, d, height, thick, col, inset=0.03):
        for sx in (-1, 1):
            for sz in (-1, 1):
                self.box(name, (sx * (w / 2 - inset - thick / 2), height / 2, sz * (d / 2 - inset - thick / 2)),
                         (thick, height, thick), col)


# --- Furniture -----------------------------------------------------------------------------

BLANKETS = {"Single Bed": (0.3, 0.45, 0.75), "Double Bed": (0.7, 0.25, 0.25),
            "Queen Bed": (0.45, 0.3, 0.6), "King Bed": (0.85, 0.65, 0.2)}
PILLOWS = {"Single Bed": 1, "Double Bed": 2, "Queen Bed": 2, "King Bed": 3}


def bed(look, name, w, h, d):
    look.box("Frame", (0, 0.15, 0), (w, 0.22, d), DARK_WOOD)
    look.legs("Leg", w, d, 0.06, 0.08, DARK_WOOD, inset=0.02)
    look.box("Headboard", (0, 0.36, d / 2 - 0.04), (w, 0.48, 0.08), WOOD)
    look.box("Mattress", (0, 0.32, -0.04), (w - 0.08, 0.14, d - 0.16), WHITE)
    look.box("Blanket", (0, 0.4, -0.3), (w - 0.04, 0.04, d - 0.7), BLANKETS[name])
    count = PILLOWS[name]
    pw = (w - 0.2) / count
    for i in range(count):
        x = -w / 2 + 0.1 + pw * (i + 0.5)
        look.box("Pillow", (x, 0.44, d / 2 - 0.3), (pw - 0.06, 0.1, 0.32), (0.97, 0.97, 0.95))


def chair(look, name, w, h, d):
    look.legs("Leg", w - 0.1, d - 0.1, 0.45, 0.05, WOOD)
    look.box("Seat", (0, 0.47, 0), (w - 0.08, 0.05, d - 0.1), LIGHT_WOOD)
    look.box("Back", (0, 0.7, d / 2 - 0.09), (w - 0.1, 0.4, 0.05), WOOD)
    look.box("BackRail", (0, 0.88, d / 2 - 0.09), (w - 0.08, 0.04, 0.06), DARK_WOOD)


def side_table(look, name, w, h, d):
    # A bedside cabinet: a block with two drawers and a lamp-sized top.
    look.box("Cabinet", (0, 0.32, 0), (0.44, 0.56, 0.4), (0.85, 0.82, 0.75))
    look.box("Top", (0, 0.62, 0), (0.5, 0.04, 0.46), DARK_WOOD)
    for i, y in enumerate((0.2, 0.44)):
        look.box("Drawer", (0, y, -0.2), (0.38, 0.18, 0.02), (0.75, 0.7, 0.6))
        look.ball("Knob", (0, y, -0.215), 0.04, (0.8, 0.65, 0.2))
    look.box("Plinth", (0, 0.02, 0), (0.4, 0.04, 0.36), DARK_WOOD)


def dining_table(look, name, w, h, d):
    look.cyl("Top", (0, 0.74, 0), w, 0.04, LIGHT_WOOD)
    look.cyl("Pedestal", (0, 0.37, 0), 0.08, 0.7, DARK_WOOD)
    look.box("FootX", (0, 0.03, 0), (w - 0.1, 0.05, 0.08), DARK_WOOD)
    look.box("FootZ", (0, 0.03, 0), (0.08, 0.05, d - 0.1), DARK_WOOD)
    look.cyl("Plate", (0.1, 0.77, -0.1), 0.16, 0.02, WHITE)


def office_desk(look, name, w, h, d):
    look.box("Top", (0, 0.66, 0), (w, 0.04, d), (0.3, 0.3, 0.32))
    look.box("Drawers", (w / 2 - 0.12, 0.32, 0), (0.2, 0.64, d - 0.06), (0.5, 0.52, 0.55))
    look.box("Leg", (-w / 2 + 0.03, 0.32, 0), (0.04, 0.64, d - 0.06), (0.5, 0.52, 0.55))
    look.box("Monitor", (-0.05, 0.79, 0.12), (0.34, 0.2, 0.03), BLACK)
    look.box("Screen", (-0.05, 0.79, 0.105), (0.3, 0.16, 0.005), (0.2, 0.4, 0.7), glow=(0.1, 0.2, 0.4))
    look.box("Stand", (-0.05, 0.69, 0.14), (0.04, 0.04, 0.04), BLACK)
    look.box("Keyboard", (-0.05, 0.685, -0.1), (0.28, 0.01, 0.09), DARK_STEEL)


SOFAS = {"Two-Seat Sofa": (0.3, 0.45, 0.6), "Corner Sofa": (0.55, 0.55, 0.5), "Leather Sofa": (0.35, 0.2, 0.12)}


def sofa(look, name, w, h, d):
    col = SOFAS[name]
    cushion = tuple(min(1, c * 1.2 + 0.05) for c in col)
    look.box("Base", (0, 0.2, 0.02), (w, 0.3, d - 0.04), col)
    look.box("Back", (0, 0.55, d / 2 - 0.12), (w, 0.7, 0.2), col)
    look.legs("Foot", w, d - 0.04, 0.05, 0.06, DARK_WOOD, inset=0.04)
    if name == "Corner Sofa":
        # The back wraps round the right end: the seat turns the corner.
        look.box("SideBack", (w / 2 - 0.1, 0.55, 0), (0.2, 0.7, d), col)
        look.box("ArmLeft", (-w / 2 + 0.08, 0.45, -0.02), (0.16, 0.5, d - 0.1), col)
        seats = 2
        left, right = -w / 2 + 0.16, w / 2 - 0.2
    else:
        for side in (-1, 1):
            look.box("Arm", (side * (w / 2 - 0.08), 0.45, -0.02), (0.16, 0.5, d - 0.1), col)
        seats = 3 if name == "Leather Sofa" else 2
        left, right = -w / 2 + 0.16, w / 2 - 0.16
    sw = (right - left) / seats
    for i in range(seats):
        look.box("Cushion", (left + sw * (i + 0.5), 0.4, -0.08), (sw - 0.03, 0.12, d - 0.3), cushion)


def wardrobe(look, name, w, h, d):
    body = (0.62, 0.42, 0.26) if name == "Small Wardrobe" else (0.88, 0.86, 0.8)
    door = tuple(min(1, c + 0.08) for c in body)
    width = 0.7 if name == "Small Wardrobe" else w
    look.box("Body", (0, 0.98, 0.01), (width, 1.9, d - 0.02), body)
    look.box("Cornice", (0, 1.97, 0), (width, 0.06, d), DARK_WOOD)
    look.box("Plinth", (0, 0.02, 0), (width - 0.04, 0.04, d - 0.06), DARK_WOOD)
    doors = 1 if name == "Small Wardrobe" else 2
    dw = (width - 0.06) / doors
    for i in range(doors):
        x = -width / 2 + 0.03 + dw * (i + 0.5)
        look.box("Door", (x, 1.0, -d / 2 + 0.01), (dw - 0.03, 1.75, 0.02), door)
        hx = x + (dw / 2 - 0.08) * (1 if i == 0 else -1)
        look.box("Handle", (hx, 1.0, -d / 2 - 0.005), (0.03, 0.25, 0.02), (0.8, 0.65, 0.2))


# --- Accessories ---------------------------------------------------------------------------

def desk_lamp(look, name, w, h, d):
    look.cyl("Base", (0, 0.015, 0), 0.2, 0.03, BLACK)
    look.cyl("Stem", (0, 0.22, 0), 0.03, 0.4, (0.8, 0.65, 0.2))
    look.cyl("Shade", (0, 0.45, 0), 0.28, 0.18, (0.95, 0.85, 0.55), glow=(0.45, 0.38, 0.15))


def floor_lamp(look, name, w, h, d):
    look.cyl("Base", (0, 0.02, 0), 0.34, 0.04, BLACK)
    look.cyl("Pole", (0, 0.55, 0), 0.04, 1.02, DARK_STEEL)
    look.cyl("Shade", (0, 1.06, 0), 0.38, 0.28, (0.98, 0.92, 0.75), glow=(0.5, 0.45, 0.3))


def chandelier(look, name, w, h, d):
    look.cyl("Chain", (0, 0.78, 0), 0.03, 0.24, (0.8, 0.65, 0.2))
    look.cyl("Canopy", (0, 0.88, 0), 0.16, 0.04, (0.8, 0.65, 0.2))
    look.ball("Hub", (0, 0.6, 0), 0.16, (0.85, 0.7, 0.25))
    look.cyl("Ring", (0, 0.5, 0), 0.6, 0.03, (0.8, 0.65, 0.2))
    look.cyl("Drop", (0, 0.42, 0), 0.04, 0.2, (0.8, 0.65, 0.2))
    for x, z in ((0.3, 0), (-0.3, 0), (0, 0.3), (0, -0.3), (0.21, 0.21), (-0.21, -0.21), (0.21, -0.21), (-0.21, 0.21)):
        look.ball("Bulb", (x * 1.15, 0.58, z * 1.15), 0.1, (1, 0.95, 0.7), glow=(0.8, 0.7, 0.3))
    look.ball("Crystal", (0, 0.3, 0), 0.08, (0.85, 0.92, 1.0), glow=(0.2, 0.25, 0.3))
    look.cyl("Foot", (0, 0.01, 0), 0.3, 0.02, (0.8, 0.65, 0.2))
    look.cyl("Post", (0, 0.16, 0), 0.03, 0.3, (0.8, 0.65, 0.2))


def potted_plant(look, name, w, h, d):
    look.cyl("Pot", (0, 0.12, 0), 0.26, 0.24, (0.75, 0.38, 0.2))
    look.cyl("Rim", (0, 0.245, 0), 0.28, 0.03, (0.68, 0.33, 0.17))
    look.cyl("Soil", (0, 0.255, 0), 0.24, 0.01, (0.3, 0.2, 0.12))
    look.cyl("Stem", (0, 0.33, 0), 0.03, 0.16, (0.3, 0.45, 0.15))
    look.ball("Leaves", (0, 0.44, 0), (0.3, 0.26, 0.26), (0.2, 0.55, 0.2))
    look.ball("Leaves", (-0.13, 0.38, 0.02), (0.2, 0.16, 0.18), (0.28, 0.65, 0.25))
    look.ball("Leaves", (0.13, 0.4, -0.02), (0.2, 0.18, 0.18), (0.16, 0.48, 0.18))
    look.ball("Leaves", (0.02, 0.53, 0.0), (0.16, 0.12, 0.14), (0.3, 0.7, 0.28))


def wall_clock(look, name, w, h, d):
    look.box("Foot", (0, 0.02, 0), (0.3, 0.04, 0.2), DARK_WOOD)
    look.cyl("Rim", (0, 0.32, 0), 0.54, 0.06, DARK_WOOD, rotation=(90, 0, 0))
    look.cyl("Face", (0, 0.32, -0.032), 0.46, 0.01, (0.98, 0.97, 0.92), rotation=(90, 0, 0))
    look.box("HourHand", (0.05, 0.34, -0.04), (0.12, 0.025, 0.005), BLACK, rotation=(0, 0, 20))
    look.box("MinuteHand", (0, 0.41, -0.042), (0.02, 0.18, 0.005), BLACK)
    look.ball("Pin", (0, 0.32, -0.045), 0.03, (0.8, 0.2, 0.15))
    for x, y in ((0, 0.52), (0, 0.12), (0.2, 0.32), (-0.2, 0.32)):
        look.box("Mark", (x, y, -0.04), (0.03, 0.03, 0.005), BLACK)


def wall_painting(look, name, w, h, d):
    look.box("Easel", (0, 0.2, 0.06), (0.05, 0.4, 0.05), DARK_WOOD, rotation=(-20, 0, 0))
    look.box("Frame", (0, 0.32, 0), (0.58, 0.5, 0.04), (0.8, 0.62, 0.2))
    look.box("Sky", (0, 0.38, -0.022), (0.5, 0.26, 0.005), (0.45, 0.7, 0.95))
    look.box("Hills", (0, 0.2, -0.022), (0.5, 0.16, 0.005), (0.3, 0.6, 0.3))
    look.ball("Sun", (0.14, 0.44, -0.026), (0.08, 0.08, 0.005), (1, 0.85, 0.2), glow=(0.3, 0.25, 0))


def rug(look, name, w, h, d):
    look.box("Border", (0, 0.01, 0), (w, 0.02, d), (0.55, 0.12, 0.12))
    look.box("Field", (0, 0.021, 0), (w - 0.16, 0.02, d - 0.16), (0.85, 0.7, 0.45))
    look.box("Medallion", (0, 0.031, 0), (0.4, 0.02, 0.26), (0.2, 0.3, 0.55), rotation=(0, 45, 0))
    for x in (-w / 2 + 0.2, w / 2 - 0.2):
        look.box("Stripe", (x, 0.03, 0), (0.06, 0.02, d - 0.2), (0.2, 0.3, 0.55))


def towel_set(look, name, w, h, d):
    for i, c in enumerate(((0.95, 0.95, 0.95), (0.4, 0.7, 0.85), (0.95, 0.6, 0.65), (0.95, 0.95, 0.95))):
        look.box("Towel", (0.01 * (i % 2), 0.05 + 0.09 * i, 0), (0.46, 0.085, 0.3), c)
    look.box("Ribbon", (0, 0.19, 0), (0.05, 0.38, 0.32), (0.8, 0.65, 0.2))


def shower_curtain(look, name, w, h, d):
    look.cyl("Rod", (0, 1.56, 0), 0.03, w, STEEL, rotation=(0, 0, 90))
    for side in (-1, 1):
        look.cyl("Post", (side * (w / 2 - 0.02), 0.78, 0), 0.03, 1.56, STEEL)
        look.box("Foot", (side * (w / 2 - 0.02), 0.015, 0), (0.05, 0.03, 0.28), STEEL)
    folds = 6
    fw = (w - 0.1) / folds
    for i in range(folds):
        shade = (0.35, 0.7, 0.8) if i % 2 == 0 else (0.5, 0.8, 0.88)
        look.cyl("Fold", (-w / 2 + 0.05 + fw * (i + 0.5), 0.98, 0.04 * (i % 2)), fw + 0.02, 1.12, shade)
    for i in range(folds):
        look.ball("Ring", (-w / 2 + 0.05 + fw * (i + 0.5), 1.56, 0), 0.05, STEEL)


def mirror(look, name, w, h, d):
    look.box("Foot", (0, 0.02, 0), (0.44, 0.04, 0.28), DARK_WOOD)
    look.box("Frame", (0, 0.68, 0.02), (0.46, 1.2, 0.05), (0.8, 0.62, 0.2))
    look.box("Glass", (0, 0.68, -0.007), (0.38, 1.1, 0.01), (0.75, 0.88, 0.95), glow=(0.25, 0.3, 0.35))
    look.box("Shine", (-0.08, 0.86, -0.014), (0.04, 0.4, 0.005), (1, 1, 1), rotation=(0, 0, -20), glow=(0.5, 0.5, 0.5))
    look.box("Prop", (0, 0.4, 0.06), (0.05, 0.7, 0.04), DARK_WOOD, rotation=(-12, 0, 0))


# --- Cafe ----------------------------------------------------------------------------------

def coffee_beans(look, name, w, h, d):
    look.box("Sack", (0, 0.12, 0), (0.26, 0.24, 0.2), (0.7, 0.55, 0.35))
    look.box("Fold", (0, 0.26, 0), (0.22, 0.04, 0.08), (0.62, 0.48, 0.3))
    look.box("Label", (0, 0.12, -0.101), (0.16, 0.1, 0.005), (0.35, 0.2, 0.1))
    for x in (-0.04, 0, 0.04):
        look.ball("Bean", (x, 0.12, -0.106), (0.035, 0.025, 0.01), (0.25, 0.14, 0.07))


def milk(look, name, w, h, d):
    look.box("Carton", (0, 0.1, 0), (0.14, 0.2, 0.14), WHITE)
    look.box("Gable", (0, 0.2, 0), (0.1, 0.1, 0.14), WHITE, rotation=(0, 0, 45))
    look.box("Band", (0, 0.08, -0.071), (0.14, 0.06, 0.005), (0.2, 0.45, 0.85))
    look.cyl("Cap", (0.03, 0.25, -0.03), 0.04, 0.03, (0.2, 0.45, 0.85))


def pastries(look, name, w, h, d):
    look.box("Tray", (0, 0.02, 0), (0.28, 0.04, 0.24), (0.95, 0.9, 0.8))
    for x, z, c in ((-0.07, -0.05, (0.85, 0.6, 0.25)), (0.07, -0.05, (0.8, 0.5, 0.2)),
                    (-0.07, 0.06, (0.9, 0.65, 0.3)), (0.07, 0.06, (0.75, 0.45, 0.2))):
        look.ball("Croissant", (x, 0.07, z), (0.12, 0.07, 0.09), c)
    look.ball("Cherry", (0.07, 0.115, 0.06), 0.025, (0.85, 0.1, 0.15))


def tea_bags(look, name, w, h, d):
    look.box("Box", (0, 0.08, 0), (0.24, 0.16, 0.12), (0.3, 0.6, 0.35))
    look.box("Lid", (0, 0.165, 0), (0.25, 0.02, 0.13), (0.9, 0.85, 0.55))
    look.box("Label", (0, 0.09, -0.061), (0.14, 0.08, 0.005), (0.9, 0.85, 0.55))
    look.box("Bag", (0.12, 0.2, -0.02), (0.05, 0.06, 0.01), (0.95, 0.92, 0.85), rotation=(0, 0, 15))
    look.box("Tag", (0.14, 0.25, -0.02), (0.005, 0.05, 0.005), (0.95, 0.92, 0.85))


def hot_chocolate(look, name, w, h, d):
    look.cyl("Tin", (0, 0.1, 0), 0.16, 0.2, (0.4, 0.22, 0.12))
    look.cyl("Lid", (0, 0.21, 0), 0.17, 0.02, (0.85, 0.1, 0.15))
    look.cyl("Band", (0, 0.1, 0), 0.165, 0.06, (0.95, 0.9, 0.8))
    look.cyl("Mug", (0.11, 0.05, -0.09), 0.08, 0.1, (0.95, 0.95, 0.95))
    look.cyl("Cocoa", (0.11, 0.1, -0.09), 0.07, 0.005, (0.35, 0.2, 0.1))


def coffee_machine(look, name, w, h, d):
    look.box("Counter", (0, 0.3, 0), (w, 0.6, d), (0.45, 0.3, 0.2))
    look.box("CounterTop", (0, 0.61, 0), (w, 0.03, d), DARK_STEEL)
    look.box("Machine", (0, 0.8, 0.1), (0.5, 0.36, 0.4), (0.8, 0.1, 0.1))
    look.box("Head", (0, 0.9, -0.14), (0.4, 0.1, 0.1), STEEL)
    look.box("Spout", (0, 0.82, -0.15), (0.05, 0.06, 0.05), BLACK)
    look.cyl("Cup", (0, 0.665, -0.15), 0.08, 0.08, WHITE)
    look.box("Grinder", (0.28, 0.82, 0.15), (0.12, 0.3, 0.12), BLACK)
    look.cyl("Hopper", (0.28, 0.98, 0.15), 0.12, 0.04, (0.5, 0.35, 0.2))
    look.box("Gauge", (-0.12, 0.9, -0.101), (0.06, 0.06, 0.005), WHITE, glow=(0.3, 0.3, 0.3))


def cafe_table(look, name, w, h, d):
    look.cyl("Top", (0, 0.74, 0), 0.7, 0.03, WHITE)
    look.cyl("Edge", (0, 0.72, 0), 0.72, 0.02, DARK_STEEL)
    look.cyl("Pole", (0, 0.36, 0), 0.06, 0.7, DARK_STEEL)
    look.cyl("Foot", (0, 0.015, 0), 0.45, 0.03, DARK_STEEL)
    look.cyl("Cup", (0.12, 0.79, -0.1), 0.08, 0.08, (0.95, 0.95, 0.95))
    look.cyl("Saucer", (0.12, 0.755, -0.1), 0.14, 0.01, (0.95, 0.95, 0.95))


def cafe_chair(look, name, w, h, d):
    red = (0.85, 0.3, 0.2)
    look.cyl("Seat", (0, 0.46, 0), 0.46, 0.05, red)
    look.cyl("Pole", (0, 0.23, 0), 0.05, 0.44, DARK_STEEL)
    look.cyl("Foot", (0, 0.015, 0), 0.4, 0.03, DARK_STEEL)
    look.box("Back", (0, 0.75, 0.2), (0.42, 0.26, 0.04), red)
    for side in (-1, 1):
        look.box("BackPost", (side * 0.17, 0.6, 0.2), (0.03, 0.28, 0.03), DARK_STEEL)


def display_cooler(look, name, w, h, d):
    look.box("Base", (0, 0.3, 0.02), (w, 0.6, d - 0.04), (0.35, 0.22, 0.15))
    look.box("Glass", (0, 0.8, 0.02), (w - 0.04, 0.38, d - 0.08), (0.7, 0.88, 0.95), glow=(0.15, 0.2, 0.25), alpha=0.35)
    look.box("Roof", (0, 0.99, 0.02), (w, 0.02, d - 0.04), (0.35, 0.22, 0.15))
    look.box("Shelf", (0, 0.72, 0.02), (w - 0.08, 0.015, d - 0.12), WHITE)
    for i, c in enumerate(((0.95, 0.7, 0.75), (0.55, 0.3, 0.15), (0.98, 0.92, 0.7))):
        look.cyl("Cake", (-0.22 + 0.22 * i, 0.77, -0.05), 0.16, 0.08, c)
    look.box("Sign", (0, 0.5, -d / 2 + 0.015), (0.4, 0.1, 0.01), WHITE, glow=(0.4, 0.4, 0.4))


# --- Gym -----------------------------------------------------------------------------------

def protein_powder(look, name, w, h, d):
    look.cyl("Tub", (0, 0.11, 0), 0.2, 0.22, BLACK)
    look.cyl("Lid", (0, 0.235, 0), 0.21, 0.03, (0.95, 0.6, 0.1))
    look.box("Label", (0, 0.11, -0.1), (0.12, 0.1, 0.01), (0.95, 0.6, 0.1))
    look.box("Scoop", (0.09, 0.26, 0), (0.06, 0.02, 0.03), WHITE)


def energy_bars(look, name, w, h, d):
    look.box("Carton", (0, 0.04, 0), (0.28, 0.08, 0.16), (0.2, 0.5, 0.8))
    for i, c in enumerate(((0.95, 0.8, 0.1), (0.9, 0.3, 0.2), (0.3, 0.75, 0.3))):
        look.box("Bar", (-0.08 + 0.08 * i, 0.11, 0), (0.06, 0.06, 0.14), c)
    look.box("Front", (0, 0.12, -0.075), (0.28, 0.06, 0.01), (0.2, 0.5, 0.8))


def treadmill(look, name, w, h, d):
    look.box("Deck", (0, 0.1, 0.1), (0.75, 0.16, 1.5), DARK_STEEL)
    look.box("Belt", (0, 0.185, 0.15), (0.55, 0.01, 1.35), BLACK)
    for side in (-1, 1):
        look.box("Upright", (side * 0.33, 0.65, -0.6), (0.06, 1.0, 0.06), STEEL, rotation=(-10, 0, 0))
        look.box("Rail", (side * 0.35, 1.0, -0.4), (0.04, 0.04, 0.5), STEEL)
    look.box("Console", (0, 1.18, -0.7), (0.6, 0.22, 0.1), BLACK, rotation=(25, 0, 0))
    look.box("Display", (0, 1.19, -0.76), (0.3, 0.1, 0.01), (0.2, 0.8, 0.4), rotation=(25, 0, 0), glow=(0.1, 0.4, 0.2))


def exercise_bike(look, name, w, h, d):
    red = (0.8, 0.15, 0.15)
    look.box("Rail", (0, 0.05, 0), (0.5, 0.08, 1.1), DARK_STEEL)
    look.box("Frame", (0, 0.45, 0.1), (0.08, 0.8, 0.08), red, rotation=(20, 0, 0))
    look.box("Column", (0, 0.6, -0.35), (0.08, 1.0, 0.08), red, rotation=(-15, 0, 0))
    look.cyl("Flywheel", (0, 0.35, -0.3), 0.45, 0.06, BLACK, rotation=(0, 0, 90))
    look.box("Saddle", (0, 0.88, 0.22), (0.18, 0.06, 0.28), BLACK)
    look.box("Handlebar", (0, 1.1, -0.5), (0.5, 0.04, 0.04), BLACK)
    look.box("Pedal", (0.15, 0.3, -0.05), (0.1, 0.03, 0.06), BLACK)


def weight_bench(look, name, w, h, d):
    look.box("Pad", (0, 0.45, 0.2), (0.3, 0.08, 1.1), (0.15, 0.15, 0.45))
    look.box("Frame", (0, 0.2, 0.2), (0.08, 0.4, 0.9), DARK_STEEL)
    look.box("FootRail", (0, 0.03, 0.65), (0.5, 0.05, 0.06), DARK_STEEL)
    for side in (-1, 1):
        look.box("Upright", (side * 0.3, 0.55, -0.45), (0.05, 1.1, 0.05), DARK_STEEL)
        look.cyl("Plate", (side * 0.38, 1.0, -0.45), 0.36, 0.06, BLACK, rotation=(0, 0, 90))
    look.cyl("Bar", (0, 1.0, -0.45), 0.03, 0.86, STEEL, rotation=(0, 0, 90))
    look.box("Base", (0, 0.03, -0.45), (0.7, 0.05, 0.3), DARK_STEEL)


def dumbbell_rack(look, name, w, h, d):
    # Two sloping trays along the front, the dumbbells pointing at the player.
    for side in (-1, 1):
        look.box("End", (side * (w / 2 - 0.03), 0.45, 0), (0.05, 0.9, d - 0.04), DARK_STEEL)
    look.box("Foot", (0, 0.03, 0), (w - 0.1, 0.05, d - 0.1), DARK_STEEL)
    colours = ((0.8, 0.15, 0.15), (0.2, 0.4, 0.8), (0.95, 0.75, 0.1), (0.2, 0.6, 0.3), (0.6, 0.6, 0.65))
    for row, (y, z) in enumerate(((0.45, -0.12), (0.75, 0.14))):
        look.box("Tray", (0, y - 0.07, z), (w - 0.1, 0.03, 0.28), STEEL, rotation=(12, 0, 0))
        for i in range(5):
            x = -w / 2 + 0.2 + i * (w - 0.4) / 4
            size = 0.1 + 0.015 * i
            c = colours[(i + row * 2) % len(colours)]
            look.cyl("Grip", (x, y, z), 0.03, 0.2, BLACK, rotation=(90, 0, 0))
            for end in (-1, 1):
                look.cyl("Bell", (x, y, z + end * 0.1), size, 0.05, c, rotation=(90, 0, 0))


# --- Laundry -------------------------------------------------------------------------------

WASHERS = {"Basic Washer": (0.95, 0.95, 0.95), "Front-Load Washer": (0.9, 0.92, 0.97),
           "Industrial Washer": (0.62, 0.64, 0.67)}
DRYERS = {"Basic Dryer": (0.96, 0.93, 0.82), "Heat-Pump Dryer": (0.3, 0.32, 0.36)}


def washer(look, name, w, h, d):
    body = WASHERS[name]
    look.box("Body", (0, 0.45, 0), (w - 0.04, 0.88, d - 0.04), body)
    look.box("Panel", (0, 0.82, -d / 2 + 0.05), (w - 0.06, 0.1, 0.1), DARK_STEEL)
    look.box("Display", (0.18, 0.82, -d / 2 + 0.0), (0.12, 0.05, 0.01), (0.2, 0.8, 0.95), glow=(0.1, 0.4, 0.5))
    look.cyl("Dial", (-0.2, 0.82, -d / 2 + 0.0), 0.07, 0.02, STEEL, rotation=(90, 0, 0))
    if name == "Basic Washer":
        # A top loader: the lid is on top, the front is plain.
        look.box("Lid", (0, 0.895, 0.06), (w - 0.12, 0.01, d - 0.22), (0.8, 0.82, 0.85))
        look.box("LidHandle", (0, 0.9, -0.06), (0.2, 0.02, 0.03), DARK_STEEL)
        look.box("Kick", (0, 0.06, -d / 2 + 0.015), (w - 0.1, 0.08, 0.01), DARK_STEEL)
    else:
        size = 0.5 if name == "Industrial Washer" else 0.42
        look.cyl("DoorRing", (0, 0.4, -d / 2 + 0.01), size, 0.03, STEEL, rotation=(90, 0, 0))
        look.cyl("Window", (0, 0.4, -d / 2 + 0.0), size - 0.1, 0.01, (0.25, 0.4, 0.55), rotation=(90, 0, 0))
        look.ball("Suds", (0, 0.36, -d / 2 + 0.025), (size - 0.2, 0.12, 0.01), (0.85, 0.92, 1.0))
        if name == "Industrial Washer":
            look.box("Warning", (0, 0.7, -d / 2 + 0.0), (0.3, 0.06, 0.01), (0.95, 0.75, 0.1))


def dryer(look, name, w, h, d):
    body = DRYERS[name]
    look.box("Body", (0, 0.45, 0), (w - 0.04, 0.88, d - 0.04), body)
    look.box("Panel", (0, 0.82, -d / 2 + 0.05), (w - 0.06, 0.1, 0.1), (0.85, 0.45, 0.15))
    # A dryer's door is square, with the lint filter below it.
    look.box("Door", (0, 0.45, -d / 2 + 0.015), (0.44, 0.44, 0.02), STEEL)
    look.box("Window", (0, 0.45, -d / 2 + 0.0), (0.34, 0.34, 0.01), (0.2, 0.2, 0.22))
    look.box("Lint", (0, 0.14, -d / 2 + 0.015), (0.4, 0.06, 0.02), (0.85, 0.45, 0.15))
    look.cyl("Vent", (0, 0.895, 0.12), 0.14, 0.02, DARK_STEEL)
    if name == "Heat-Pump Dryer":
        look.box("Leaf", (0.2, 0.82, -d / 2 + 0.0), (0.06, 0.05, 0.01), (0.3, 0.85, 0.3), glow=(0.1, 0.4, 0.1))


def detergent(look, name, w, h, d):
    look.box("Jug", (0, 0.14, 0), (0.22, 0.28, 0.14), (0.95, 0.45, 0.1))
    look.box("Handle", (0.07, 0.31, 0), (0.06, 0.06, 0.08), (0.95, 0.45, 0.1))
    look.cyl("Cap", (-0.06, 0.31, 0), 0.07, 0.05, (0.15, 0.35, 0.85))
    look.box("Label", (0, 0.13, -0.071), (0.16, 0.12, 0.005), (0.15, 0.35, 0.85))


def laundry_basket(look, name, w, h, d):
    look.cyl("Basket", (0, 0.12, 0), 0.28, 0.24, (0.8, 0.68, 0.45))
    look.cyl("Band", (0, 0.2, 0), 0.285, 0.03, (0.65, 0.52, 0.32))
    look.ball("Shirt", (-0.05, 0.25, 0), (0.14, 0.08, 0.16), (0.3, 0.5, 0.85))
    look.ball("Towel", (0.06, 0.26, 0.03), (0.12, 0.07, 0.12), (0.95, 0.4, 0.45))
    look.ball("Sock", (0.02, 0.28, -0.06), (0.07, 0.04, 0.05), (0.95, 0.95, 0.95))


def fabric_softener(look, name, w, h, d):
    look.cyl("Bottle", (0, 0.13, 0), 0.16, 0.26, (0.85, 0.55, 0.85))
    look.cyl("Neck", (0, 0.29, 0), 0.08, 0.06, (0.85, 0.55, 0.85))
    look.cyl("Cap", (0, 0.34, 0), 0.1, 0.05, (0.45, 0.25, 0.6))
    look.box("Label", (0, 0.12, -0.08), (0.1, 0.1, 0.01), WHITE)
    look.ball("Flower", (0, 0.12, -0.087), (0.05, 0.05, 0.005), (0.95, 0.4, 0.6))


# --- Paint ---------------------------------------------------------------------------------

PAINTS = {
    "White Wall Paint": (0.97, 0.97, 0.97), "Cream Wall Paint": (0.96, 0.9, 0.72),
    "Sky Blue Wall Paint": (0.45, 0.7, 0.95), "Mint Green Wall Paint": (0.55, 0.9, 0.7),
    "Sunset Orange Wall Paint": (0.98, 0.5, 0.2), "Grey Floor Paint": (0.55, 0.56, 0.58),
    "Oak Brown Floor Paint": (0.55, 0.36, 0.18), "Slate Floor Paint": (0.3, 0.34, 0.4),
    "Bright White Ceiling Paint": (1.0, 1.0, 1.0), "Ivory Ceiling Paint": (0.98, 0.95, 0.85),
}
# The can tells what the paint is for: silver for walls, dark for floors, a blue band for ceilings.
CANS = {0: STEEL, 1: DARK_STEEL, 2: (0.3, 0.45, 0.8)}


def paint_can(look, name, w, h, d, sub):
    paint = PAINTS[name]
    look.cyl("Can", (0, 0.14, 0), 0.26, 0.28, CANS[sub])
    look.cyl("Label", (0, 0.13, 0), 0.265, 0.14, paint)
    look.cyl("Lid", (0, 0.29, 0), 0.24, 0.02, paint)
    look.cyl("Rim", (0, 0.285, 0), 0.27, 0.015, STEEL)
    look.box("Drip", (0.09, 0.22, -0.11), (0.04, 0.1, 0.01), paint)
    look.box("Handle", (0, 0.33, 0), (0.22, 0.015, 0.015), DARK_STEEL)
    for side in (-1, 1):
        look.box("Ear", (side * 0.115, 0.31, 0), (0.015, 0.05, 0.015), DARK_STEEL)


# --- Pool ----------------------------------------------------------------------------------

def chlorine_tablets(look, name, w, h, d):
    look.cyl("Bucket", (0, 0.12, 0), 0.24, 0.24, WHITE)
    look.cyl("Lid", (0, 0.25, 0), 0.25, 0.03, (0.15, 0.45, 0.85))
    look.box("Label", (0, 0.11, -0.12), (0.14, 0.1, 0.01), (0.15, 0.45, 0.85))
    for x in (-0.04, 0.04):
        look.cyl("Tablet", (x, 0.275, 0), 0.06, 0.02, WHITE)


def ph_balancer(look, name, w, h, d):
    look.box("Bottle", (0, 0.11, 0), (0.14, 0.22, 0.1), (0.95, 0.85, 0.15))
    look.cyl("Cap", (0, 0.24, 0), 0.06, 0.04, (0.8, 0.15, 0.15))
    for i, c in enumerate(((0.9, 0.2, 0.2), (0.95, 0.6, 0.1), (0.3, 0.7, 0.3), (0.2, 0.4, 0.85))):
        look.box("Scale", (-0.045 + 0.03 * i, 0.09, -0.051), (0.028, 0.06, 0.005), c)


def pool_net(look, name, w, h, d):
    look.cyl("Pole", (0, 0.5, 0), 0.03, 1.0, (0.2, 0.45, 0.85))
    look.cyl("Hoop", (0, 1.08, 0), 0.28, 0.02, STEEL, rotation=(90, 0, 0))
    look.cyl("Net", (0, 1.08, 0.005), 0.25, 0.01, (0.9, 0.95, 1.0), rotation=(90, 0, 0))
    look.cyl("Grip", (0, 0.1, 0), 0.04, 0.2, BLACK)


def pool_vacuum(look, name, w, h, d):
    look.box("Head", (0, 0.03, 0), (0.28, 0.06, 0.16), (0.15, 0.4, 0.75))
    look.box("Brush", (0, 0.005, 0), (0.26, 0.01, 0.14), BLACK)
    look.cyl("Pole", (0, 0.62, 0), 0.03, 1.1, STEEL)
    look.cyl("Hose", (0.1, 0.12, 0.02), 0.05, 0.12, (0.2, 0.2, 0.25), rotation=(0, 0, 30))
    look.cyl("Grip", (0, 1.12, 0), 0.04, 0.14, BLACK)


def sun_lounger(look, name, w, h, d):
    look.box("Frame", (0, 0.18, 0.0), (0.7, 0.06, 1.7), WHITE)
    look.legs("Leg", 0.7, 1.7, 0.16, 0.05, WHITE)
    look.box("Cushion", (0, 0.23, -0.25), (0.64, 0.05, 1.15), (0.2, 0.6, 0.85))
    look.box("Back", (0, 0.38, 0.58), (0.64, 0.06, 0.62), (0.2, 0.6, 0.85), rotation=(-40, 0, 0))
    look.box("Towel", (0, 0.265, -0.5), (0.5, 0.02, 0.4), (0.95, 0.75, 0.2))


def pool_umbrella(look, name, w, h, d):
    look.cyl("Base", (0, 0.04, 0), 0.45, 0.08, DARK_STEEL)
    look.cyl("Pole", (0, 1.05, 0), 0.05, 2.0, WHITE)
    look.cyl("Canopy", (0, 1.95, 0), w, 0.12, (0.95, 0.3, 0.25))
    look.cyl("Stripe", (0, 2.03, 0), w * 0.66, 0.06, WHITE)
    look.cyl("Crown", (0, 2.09, 0), w * 0.33, 0.06, (0.95, 0.3, 0.25))
    look.ball("Finial", (0, 2.15, 0), 0.08, WHITE)


def diving_board(look, name, w, h, d):
    look.box("Stand", (0, 0.2, 0.6), (0.5, 0.4, 0.5), (0.85, 0.85, 0.8))
    look.box("Board", (0, 0.44, -0.1), (0.5, 0.05, 1.6), (0.15, 0.45, 0.8))
    look.box("Grip", (0, 0.47, -0.1), (0.46, 0.01, 1.4), (0.9, 0.9, 0.9))
    look.cyl("Roller", (0, 0.35, 0.1), 0.12, 0.5, STEEL, rotation=(0, 0, 90))
    for side in (-1, 1):
        look.box("Rail", (side * 0.27, 0.42, 0.6), (0.04, 0.04, 0.5), STEEL)


# --- Products ------------------------------------------------------------------------------

def potato_chips(look, name, w, h, d):
    for x in (-0.075, 0.075):
        look.ball("Bag", (x, 0.11, 0), (0.14, 0.22, 0.1), (0.98, 0.82, 0.15))
        look.box("Crimp", (x, 0.215, 0), (0.12, 0.02, 0.04), (0.9, 0.15, 0.1))
        look.box("Band", (x, 0.11, -0.048), (0.1, 0.04, 0.005), (0.9, 0.15, 0.1))


def chocolate_bars(look, name, w, h, d):
    for i in range(4):
        look.box("Bar", (0.005 * (i % 2), 0.025 + 0.045 * i, 0), (0.26, 0.04, 0.12),
                 (0.35, 0.18, 0.08) if i % 2 == 0 else (0.55, 0.1, 0.45))
    look.box("Foil", (0.1, 0.19, 0), (0.06, 0.01, 0.1), (0.8, 0.8, 0.82))


def cookies(look, name, w, h, d):
    look.cyl("Jar", (0, 0.09, 0), 0.18, 0.18, (0.8, 0.9, 0.95))
    look.cyl("Lid", (0, 0.19, 0), 0.19, 0.02, (0.85, 0.2, 0.2))
    for y in (0.04, 0.08, 0.12):
        look.cyl("Cookie", (0, y, -0.02), 0.13, 0.03, (0.8, 0.6, 0.35))
    look.ball("Chip", (0.02, 0.135, -0.06), 0.02, (0.3, 0.15, 0.08))
    look.cyl("Loose", (0.11, 0.012, -0.05), 0.08, 0.02, (0.8, 0.6, 0.35))


def bottle_pack(look, col, cap, height, diameter, count, label=None, tall_cap=True):
    columns = min(count, 3)
    rows = (count + columns - 1) // columns
    for i in range(count):
        x = (i % columns - (columns - 1) / 2) * (diameter + 0.005)
        z = ((i // columns) - (rows - 1) / 2) * (diameter + 0.005)
        look.cyl("Bottle", (x, height / 2, z), diameter, height, col)
        if label:
            look.cyl("Label", (x, height * 0.45, z), diameter + 0.004, height * 0.3, label)
        if tall_cap:
            look.cyl("Cap", (x, height + 0.015, z), diameter * 0.4, 0.03, cap)
        else:
            look.cyl("Top", (x, height + 0.004, z), diameter * 0.8, 0.008, cap)


def water_bottles(look, name, w, h, d):
    bottle_pack(look, (0.65, 0.85, 0.98), (0.15, 0.4, 0.85), 0.2, 0.08, 6, label=(0.15, 0.4, 0.85))


def soda_cans(look, name, w, h, d):
    bottle_pack(look, (0.85, 0.12, 0.12), STEEL, 0.12, 0.07, 6, label=WHITE, tall_cap=False)
    look.box("Wrap", (0, 0.06, 0), (0.24, 0.03, 0.16), (0.9, 0.9, 0.9))


def orange_juice(look, name, w, h, d):
    look.box("Carton", (0, 0.1, 0), (0.12, 0.2, 0.12), (0.98, 0.6, 0.1))
    look.box("Gable", (0, 0.2, 0), (0.085, 0.085, 0.12), (0.98, 0.6, 0.1), rotation=(0, 0, 45))
    look.ball("Orange", (0, 0.1, -0.062), (0.07, 0.07, 0.005), (1.0, 0.45, 0.05))
    look.ball("Fruit", (0.1, 0.04, -0.02), 0.08, (1.0, 0.5, 0.05))
    look.ball("Leaf", (0.1, 0.085, -0.02), (0.03, 0.01, 0.02), GREEN)


def energy_drinks(look, name, w, h, d):
    bottle_pack(look, (0.1, 0.12, 0.12), STEEL, 0.17, 0.06, 4, label=(0.4, 0.95, 0.2), tall_cap=False)


def toilet_paper(look, name, w, h, d):
    for x in (-0.07, 0.07):
        for y in (0.055, 0.165):
            look.cyl("Roll", (x, y, 0), 0.12, 0.105, WHITE)
    look.box("Wrap", (0, 0.11, -0.061), (0.24, 0.05, 0.005), (0.3, 0.55, 0.9))


def soap_bars(look, name, w, h, d):
    for i, c in enumerate(((0.95, 0.75, 0.8), (0.75, 0.9, 0.75), (0.95, 0.92, 0.7))):
        look.box("Soap", (-0.085 + 0.085 * i, 0.025, 0), (0.08, 0.05, 0.12), c)
        look.ball("Dome", (-0.085 + 0.085 * i, 0.05, 0), (0.07, 0.02, 0.1), c)
    look.ball("Bubble", (0.02, 0.1, -0.02), 0.04, (0.85, 0.95, 1.0), glow=(0.2, 0.25, 0.3))


def shampoo(look, name, w, h, d):
    look.box("Bottle", (0, 0.1, 0), (0.11, 0.2, 0.06), (0.55, 0.25, 0.7))
    look.cyl("Cap", (0, 0.22, 0), 0.07, 0.04, WHITE)
    look.box("Label", (0, 0.09, -0.031), (0.08, 0.08, 0.005), WHITE)
    look.box("Bottle", (0.1, 0.08, 0.0), (0.08, 0.16, 0.05), (0.3, 0.7, 0.75))
    look.cyl("Cap", (0.1, 0.17, 0.0), 0.05, 0.03, WHITE)


def cleaning_spray(look, name, w, h, d):
    look.cyl("Bottle", (0, 0.08, 0), 0.09, 0.16, (0.3, 0.75, 0.9))
    look.cyl("Neck", (0, 0.175, 0), 0.04, 0.03, WHITE)
    look.box("Trigger", (0, 0.2, -0.02), (0.04, 0.05, 0.08), (0.95, 0.35, 0.1))
    look.box("Nozzle", (0, 0.215, -0.07), (0.03, 0.03, 0.03), (0.95, 0.35, 0.1))
    look.box("Label", (0, 0.07, -0.046), (0.06, 0.06, 0.005), WHITE)


# --- Racks ---------------------------------------------------------------------------------

SHELVES = {"Wooden Shelf": (WOOD, 4, 1.8), "Metal Shelf": (STEEL, 4, 1.8), "Tall Shelf": ((0.9, 0.9, 0.88), 6, 1.8)}
GOODS = ((0.9, 0.25, 0.2), (0.2, 0.5, 0.85), (0.95, 0.8, 0.15), (0.3, 0.7, 0.3), (0.8, 0.45, 0.8))


def shelf(look, name, w, h, d):
    col, boards, height = SHELVES[name]
    post = 0.05
    if name == "Metal Shelf":
        for sx in (-1, 1):
            for sz in (-1, 1):
                look.box("Post", (sx * (w / 2 - post / 2), height / 2, sz * (d / 2 - post / 2)), (post, height, post), DARK_STEEL)
    else:
        for side in (-1, 1):
            look.box("Side", (side * (w / 2 - 0.02), height / 2, 0), (0.04, height, d), col)
        look.box("BackPanel", (0, height / 2, d / 2 - 0.01), (w - 0.08, height, 0.02), tuple(c * 0.85 for c in col))
    for i in range(boards):
        y = 0.08 + i * (height - 0.12) / (boards - 1)
        look.box("Board", (0, y, 0), (w - 0.04, 0.03, d - 0.02), col)
        if i < boards - 1:
            for k in range(3):
                gh = 0.14 if name == "Tall Shelf" else 0.2
                look.box("Goods", (-w / 3 + k * w / 3, y + 0.015 + gh / 2, -0.02), (0.22, gh, d - 0.15),
                         GOODS[(i + k) % len(GOODS)])


def fridge(look, name, w, h, d):
    doors = 1 if name == "Drinks Fridge" else 2
    width = 0.6 if doors == 1 else w
    red = (0.8, 0.1, 0.12) if doors == 1 else (0.15, 0.35, 0.75)
    look.box("Body", (0, 0.9, 0.01), (width, 1.8, d - 0.02), red)
    look.box("Sign", (0, 1.85, -0.02), (width, 0.1, d - 0.06), WHITE, glow=(0.7, 0.7, 0.7))
    dw = (width - 0.06) / doors
    for i in range(doors):
        x = -width / 2 + 0.03 + dw * (i + 0.5)
        look.box("Glass", (x, 0.95, -d / 2 + 0.0), (dw - 0.04, 1.5, 0.01), (0.6, 0.8, 0.9), glow=(0.12, 0.16, 0.2),
                 alpha=0.35)
        look.box("Inside", (x, 0.95, 0.1), (dw - 0.06, 1.5, 0.02), (0.85, 0.9, 0.95), glow=(0.35, 0.38, 0.4))
        look.box("Handle", (x + (dw / 2 - 0.06) * (1 if i == 0 else -1), 0.95, -d / 2 + 0.005), (0.03, 0.4, 0.03), STEEL)
        for row in range(4):
            y = 0.35 + row * 0.38
            for k in range(3 if doors == 1 else 2):
                col = GOODS[(row + k + i) % len(GOODS)]
                kx = x + (k - (1 if doors == 1 else 0.5)) * 0.15
                look.cyl("Drink", (kx, y + 0.1, -d / 2 + 0.12), 0.08, 0.2, col)


def magazine_stand(look, name, w, h, d):
    look.box("Back", (0, 0.7, 0.2), (w, 1.4, 0.04), DARK_WOOD)
    look.box("Foot", (0, 0.03, 0), (w, 0.06, d), DARK_WOOD)
    covers = ((0.9, 0.2, 0.3), (0.2, 0.6, 0.9), (0.95, 0.85, 0.2), (0.3, 0.75, 0.4), (0.95, 0.5, 0.15), (0.6, 0.3, 0.8))
    for row in range(3):
        y = 0.3 + row * 0.4
        z = -0.05 + row * 0.04
        look.box("Ledge", (0, y - 0.12, z - 0.08), (w - 0.04, 0.03, 0.12), WOOD)
        for k in range(3):
            look.box("Magazine", (-0.26 + 0.26 * k, y, z), (0.22, 0.28, 0.02), covers[(row * 3 + k) % len(covers)],
                     rotation=(-15, 0, 0))


def snack_stand(look, name, w, h, d):
    look.box("Pole", (0, 0.7, 0.15), (0.06, 1.4, 0.06), STEEL)
    look.box("Foot", (0, 0.03, 0.05), (w, 0.06, 0.4), DARK_STEEL)
    look.box("Topper", (0, 1.3, 0.15), (w - 0.1, 0.18, 0.03), (0.95, 0.3, 0.1), glow=(0.3, 0.08, 0.02))
    for row in range(3):
        y = 0.25 + row * 0.35
        wide = w - 0.1 * row
        look.box("Basket", (0, y, 0), (wide, 0.08, d - 0.1), STEEL)
        for k in range(3):
            look.ball("Snack", (-wide / 3 + k * wide / 3, y + 0.1, 0), (0.18, 0.14, 0.12), GOODS[(row + k * 2) % len(GOODS)])


BUILDERS = {
    ("Furniture", 0): bed, ("Furniture", 2): sofa, ("Furniture", 3): wardrobe,
    ("Laundary", 0): washer, ("Laundary", 1): dryer, ("Racks", 0): shelf, ("Racks", 1): fridge,
}
BY_NAME = {
    "Wooden Chair": chair, "Side Table": side_table, "Dining Table": dining_table, "Office Desk": office_desk,
    "Desk Lamp": desk_lamp, "Floor Lamp": floor_lamp, "Chandelier": chandelier,
    "Potted Plant": potted_plant, "Wall Clock": wall_clock, "Wall Painting": wall_painting, "Rug": rug,
    "Towel Set": towel_set, "Shower Curtain": shower_curtain, "Mirror": mirror,
    "Coffee Beans": coffee_beans, "Milk": milk, "Pastries": pastries, "Tea Bags": tea_bags,
    "Hot Chocolate": hot_chocolate, "Coffee Machine": coffee_machine, "Cafe Table": cafe_table,
    "Cafe Chair": cafe_chair, "Display Cooler": display_cooler,
    "Protein Powder": protein_powder, "Energy Bars": energy_bars, "Treadmill": treadmill,
    "Exercise Bike": exercise_bike, "Weight Bench": weight_bench, "Dumbbell Rack": dumbbell_rack,
    "Detergent": detergent, "Laundry Basket": laundry_basket, "Fabric Softener": fabric_softener,
    "Chlorine Tablets": chlorine_tablets, "pH Balancer": ph_balancer, "Pool Net": pool_net,
    "Pool Vacuum": pool_vacuum, "Sun Lounger": sun_lounger, "Pool Umbrella": pool_umbrella,
    "Diving Board": diving_board,
    "Potato Chips": potato_chips, "Chocolate Bars": chocolate_bars, "Cookies": cookies,
    "Water Bottles": water_bottles, "Soda Cans": soda_cans, "Orange Juice": orange_juice,
    "Energy Drinks": energy_drinks, "Toilet Paper": toilet_paper, "Soap Bars": soap_bars,
    "Shampoo": shampoo, "Cleaning Spray": cleaning_spray,
    "Magazine Stand": magazine_stand, "Snack Stand": snack_stand,
}


def build_look(category, item, w, h, d):
    look = Look()
    name = item["itemName"]
    if category == "Paint":
        paint_can(look, name, w, h, d, item["subCatID"])
    elif name in BY_NAME:
        BY_NAME[name](look, name, w, h, d)
    else:
        BUILDERS[(category, item["subCatID"])](look, name, w, h, d)
    return look.parts


def template(category, item):
    key = (category, item["subCatID"])
    w, h, d = SIZE_OVERRIDES.get(item["itemName"], SIZES[key])
    dynamic = key not in CARRIED
    return {
        "name": item["itemName"], "layer": ITEM_LAYER, "position": UNPACK_POSITION,
        "components": [
            {"type": "BoxCollider", "size": vec(w, h, d), "center": vec(0, round(h / 2, 3), 0)},
            {"type": "Rigidbody", "mass": 1, "isKinematic": True},
            {"type": "ItemPickandPlace", "mainCat": item["mainCatID"], "SubCatId": item["subCatID"],
             "itemId": item["itemID"], "itemName": item["itemName"], "itemSellPrice": sell_price(item["itemPrice"]),
             "canPlaceDynamically": dynamic, "pickedPosition": vec(0, 0, 0), "pickedAngle": vec(0, 0, 0),
             "camChildScale": 1, "throwForceMul": 2, "normalScale": 1, "initialplayerDistance": 4,
             "validTags": ["Wall"], "placableTags": ["Floor"], "ignoredTags": ["Player", "AreaTrigger"],
             "itemPickSound": "sounds/Pick.wav", "itemThrowSound": "sounds/Throw.wav"},
            {"type": "Outline", "enabled": False, "outlineColor": OUTLINE_COLOUR, "outlineWidth": OUTLINE_WIDTH},
            # The crosshair's handle; "" is the template's own root, so it stands for the item itself.
            {"type": "PlacedItem", "placingItem": ""},
        ],
        "children": build_look(category, item, w, h, d),
    }


def lineup_scene(entries):
    """Every item in rows, the small goods in front and the tall pieces at the back, before a
    camera, for docs/items.png."""
    objects = [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 7.2, -3.1], "rotation": [42, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60,
                         "backgroundColor": {"r": 0.55, "g": 0.7, "b": 0.85, "a": 1}}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 0.9}]},
        {"name": "Floor", "position": [0, -0.05, 4], "scale": [24, 0.1, 14],
         "components": [{"type": "MeshRenderer", "shape": "Box", "color": colour((0.78, 0.76, 0.72))}]},
    ]
    sized = []
    for category, path, item in entries:
        size = SIZE_OVERRIDES.get(item["itemName"], SIZES[(category, item["subCatID"])])
        sized.append((size, path, item))
    sized.sort(key=lambda e: (e[0][1] > 0.45, e[0][1] > 1.05, e[0][1] if e[0][1] > 1.05 else 0, e[2]["mainCatID"],
                              e[2]["subCatID"], e[2]["itemID"]))
    rows, row, width = [], [], 0.0
    for entry in sized:
        w = entry[0][0]
        limit = 7.0 if entry[0][1] <= 0.45 else 11.0
        if row and (width + w > limit or (entry[0][1] > 0.45) != (row[-1][0][1] > 0.45)
                    or (entry[0][1] > 1.05) != (row[-1][0][1] > 1.05)):
            rows.append(row)
            row, width = [], 0.0
        row.append(entry)
        width += w + 0.25
    rows.append(row)
    z = 0.0
    for row in rows:
        gap = 0.18 if row[0][0][1] <= 0.45 else 0.3
        total = sum(e[0][0] for e in row) + gap * (len(row) - 1)
        depth = max(e[0][2] for e in row)
        x = -total / 2
        for size, path, item in row:
            objects.append({"name": item["itemName"], "template": path,
                            "position": r3((x + size[0] / 2, 0, z + depth / 2)), "rotation": [0, 0, 0]})
            x += size[0] + gap
        z += depth + (0.25 if row[0][0][1] <= 0.45 else 0.5)
    return {"objects": objects}


def main():
    entries = []
    for path in sorted(CATALOGUE.glob("*/*.json")):
        category = path.parent.name
        item = json.loads(path.read_text())
        out = OUT / category / path.name
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(json.dumps(template(category, item), indent=1) + "\n")
        entries.append((category, f"templates/items/{category}/{path.name}", item))
    LINEUP.parent.mkdir(parents=True, exist_ok=True)
    LINEUP.write_text(json.dumps(lineup_scene(entries), indent=1) + "\n")


if __name__ == "__main__":
    main()
