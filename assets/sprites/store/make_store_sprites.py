#!/usr/bin/env python3
"""Draws the PC panel's sprites: tab looks and icons, the store's badges, one picture per item
sub-category and one per paint colour, the truck buttons' looks and a picture per delivery truck.
Run from this folder: python3 make_store_sprites.py (writes here and into ../trucks/)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_writer import png  # noqa: E402




def rounded(w, h, r, x, y):
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), h - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def shape(kind, u, v):
    """u, v in -1..1; True inside the shape."""
    if kind == "circle":
        return u * u + v * v <= 0.55
    if kind == "square":
        return abs(u) <= 0.62 and abs(v) <= 0.62
    if kind == "triangle":
        return v >= -0.65 and v <= 0.6 and abs(u) <= (v + 0.65) * 0.55
    if kind == "diamond":
        return abs(u) + abs(v) <= 0.8
    if kind == "ring":
        return 0.25 <= u * u + v * v <= 0.6
    return False


def icon(path, size, back, front, kind):
    def pixel(x, y):
        if not rounded(size, size, size // 6, x, y):
            return (0, 0, 0, 0)
        u, v = 2 * x / (size - 1) - 1, 2 * y / (size - 1) - 1
        return front + (255,) if shape(kind, u, v) else back + (255,)
    png(path, size, size, pixel)


def flat(path, w, h, colour, r=12):
    png(path, w, h, lambda x, y: colour + (255,) if rounded(w, h, r, x, y) else (0, 0, 0, 0))


# Tab buttons: not selected, selected.
flat("TabOff.png", 96, 32, (40, 52, 70))
flat("TabOn.png", 96, 32, (235, 170, 40))

# Tab icons (not selected / selected), each a simple pictogram.
def pictogram(kind, u, v):
    if kind == "home":
        return (v >= -0.7 and v < -0.05 and abs(u) <= (v + 0.75) * 1.1) or (abs(u) <= 0.5 and -0.05 <= v <= 0.7)
    if kind == "store":
        return (abs(u) <= 0.7 and -0.4 <= v <= 0.3) or ((u + 0.35) ** 2 + (v - 0.55) ** 2 < 0.03) or ((u - 0.35) ** 2 + (v - 0.55) ** 2 < 0.03)
    if kind == "shop":
        return (abs(u) <= 0.6 and -0.3 <= v <= 0.75) or (0.09 <= u * u + (v + 0.35) ** 2 <= 0.16 and v < -0.3)
    if kind == "staff":
        return (u * u + (v + 0.4) ** 2 <= 0.1) or (u * u + (v - 0.75) ** 2 <= 0.4 and v <= 0.75 and v > 0)
    if kind == "trucks":
        return (-0.8 <= u <= 0.3 and -0.5 <= v <= 0.35) or (0.3 < u <= 0.8 and -0.15 <= v <= 0.35) or \
               ((u + 0.45) ** 2 + (v - 0.5) ** 2 < 0.05) or ((u - 0.5) ** 2 + (v - 0.5) ** 2 < 0.05)
    return False

for kind in ["home", "store", "shop", "staff", "trucks"]:
    for state, colour in [("Off", (190, 200, 215)), ("On", (40, 30, 10))]:
        size = 64
        png(f"Tab{kind.capitalize()}{state}.png", size, size,
            lambda x, y, k=kind, c=colour: c + (255,) if pictogram(k, 2 * x / (size - 1) - 1, 2 * y / (size - 1) - 1) else (0, 0, 0, 0))

# Badges: the lock of a locked sub-category or item, the must-have star, the cash mark.
def lock(x, y, s=64):
    u, v = 2 * x / (s - 1) - 1, 2 * y / (s - 1) - 1
    body = abs(u) <= 0.6 and -0.05 <= v <= 0.8
    shackle = 0.12 <= u * u + (v + 0.15) ** 2 <= 0.25 and v < -0.05
    return (250, 210, 60, 255) if body or shackle else (0, 0, 0, 0)
png("Lock.png", 64, 64, lock)

def star(x, y, s=64):
    u, v = 2 * x / (s - 1) - 1, 2 * y / (s - 1) - 1
    a = math.atan2(v, u)
    r = math.hypot(u, v)
    edge = 0.45 + 0.45 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
    return (255, 120, 60, 255) if r <= edge * 0.95 else (0, 0, 0, 0)
png("MustHave.png", 64, 64, star)

def cash(x, y, s=64):
    u, v = 2 * x / (s - 1) - 1, 2 * y / (s - 1) - 1
    if u * u + v * v > 0.9:
        return (0, 0, 0, 0)
    dollar = (abs(u) < 0.08) or (0.12 <= (u) ** 2 + (v + 0.28) ** 2 <= 0.2 and u < 0.25) or (0.12 <= u ** 2 + (v - 0.28) ** 2 <= 0.2 and u > -0.25)
    return (30, 90, 30, 255) if dollar else (90, 220, 90, 255)
png("Cash.png", 64, 64, cash)

# The truck button's looks: can be bought, owned (select), active (selected).
flat("TruckPurchase.png", 96, 32, (230, 140, 30))
flat("TruckSelect.png", 96, 32, (40, 110, 200))
flat("TruckSelected.png", 96, 32, (50, 160, 70))

# One picture per item sub-category: the category's colour, a shape per sub-category.
categories = {
    "Furniture": ((120, 80, 50), (240, 215, 180)), "Accessories": ((90, 60, 130), (230, 200, 250)),
    "Paint": ((170, 50, 60), (250, 220, 120)), "Products": ((40, 110, 60), (250, 240, 150)),
    "Racks": ((70, 80, 95), (200, 210, 225)), "Pool": ((30, 110, 170), (200, 240, 255)),
    "Laundary": ((50, 120, 150), (240, 250, 255)), "Gym": ((160, 60, 40), (255, 210, 170)),
    "Cafe": ((110, 70, 40), (250, 230, 200)),
}
kinds = ["square", "circle", "triangle", "diamond", "ring"]
for name, (back, front) in categories.items():
    for sub in range(4):
        icon(f"{name}_{sub}.png", 96, back, front, kinds[sub])

# Each paint its own picture: its sub-category's shape in the paint's colour, so the tiles tell
# the colours apart. The colours are the item looks' own (templates/items/make_items.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "templates", "items"))
from make_items import PAINTS  # noqa: E402

PAINT_SUBS = {"Wall Paint": 0, "Floor Paint": 1, "Ceiling Paint": 2}
os.makedirs("Paint", exist_ok=True)
for paint, colour in PAINTS.items():
    sub = next(i for suffix, i in PAINT_SUBS.items() if paint.endswith(suffix))
    rgb = tuple(round(c * 255) for c in colour)
    icon(f"Paint/{paint.replace(' ', '_')}.png", 96, categories["Paint"][0], rgb, kinds[sub])

# Delivery trucks seen from the side.
def truck(box_len, cab_colour, box_colour, w=240, h=120):
    def pixel(x, y):
        u, v = x / w, y / h
        if (u - 0.22) ** 2 * 4 + (v - 0.82) ** 2 * 16 <= 0.04 or (u - 0.78) ** 2 * 4 + (v - 0.82) ** 2 * 16 <= 0.04:
            return (30, 30, 30, 255)
        if 0.04 <= u <= 0.04 + box_len and 0.15 <= v <= 0.78:
            return box_colour + (255,)
        if 0.06 + box_len <= u <= 0.96 and 0.38 <= v <= 0.78:
            if 0.1 + box_len <= u <= 0.9 and 0.44 <= v <= 0.58:
                return (170, 215, 240, 255)
            return cab_colour + (255,)
        return (0, 0, 0, 0)
    return pixel
png("../trucks/SmallVan.png", 240, 120, truck(0.55, (220, 220, 225), (235, 235, 240)))
png("../trucks/BoxTruck.png", 240, 120, truck(0.66, (200, 60, 50), (240, 200, 60)))
png("../trucks/CargoTruck.png", 240, 120, truck(0.66, (40, 90, 170), (210, 215, 225)))
