#!/usr/bin/env python3
"""Writes one item template per catalogue item (assets/DataLoad/ItemData/<Category>/<file>.json
-> assets/templates/items/<Category>/<file>.json). Boxes stand in for the art: each
sub-category has a size and each category a colour. Run it again after the catalogue changes."""
import json
import pathlib
import struct

ASSETS = pathlib.Path(__file__).resolve().parents[2]
CATALOGUE = ASSETS / "DataLoad" / "ItemData"
OUT = ASSETS / "templates" / "items"

# Where an unpacked item appears: the unpacking spot by the delivery door, standing on the floor.
UNPACK_POSITION = [20, 0, -8]
ITEM_LAYER = 9  # the layer the crosshair sees items on

# Sizes (width, height, depth) by (category, sub-category); small goods are carried, the rest
# are put down with the placement preview.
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
CARRIED = {("Cafe", 0), ("Cafe", 1), ("Gym", 0), ("Laundary", 2), ("Paint", 0), ("Paint", 1), ("Paint", 2),
           ("Pool", 0), ("Pool", 1), ("Products", 0), ("Products", 1), ("Products", 2)}
COLOURS = {
    "Furniture": (0.55, 0.35, 0.2), "Accessories": (0.85, 0.75, 0.4), "Cafe": (0.45, 0.3, 0.2),
    "Gym": (0.3, 0.3, 0.35), "Laundary": (0.85, 0.88, 0.9), "Paint": (0.9, 0.5, 0.3),
    "Pool": (0.3, 0.6, 0.85), "Products": (0.8, 0.3, 0.3), "Racks": (0.6, 0.6, 0.62),
}


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def sell_price(price):
    # 15 % in single precision, truncated, as ItemPickandPlace::UpdateSellPrice computes it.
    return int(f32(f32(float(price)) * f32(0.15)))


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def template(category, item):
    key = (category, item["subCatID"])
    w, h, d = SIZES[key]
    r, g, b = COLOURS[category]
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
            {"type": "Outline", "enabled": False},
            {"type": "TestInteractable"},
        ],
        "children": [
            {"name": "Body", "position": [0, round(h / 2, 3), 0], "scale": [w, h, d],
             "components": [{"type": "MeshRenderer", "shape": "Box", "color": {"r": r, "g": g, "b": b, "a": 1}}]},
        ],
    }


def main():
    for path in sorted(CATALOGUE.glob("*/*.json")):
        category = path.parent.name
        item = json.loads(path.read_text())
        out = OUT / category / path.name
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(json.dumps(template(category, item), indent=1) + "\n")


if __name__ == "__main__":
    main()
