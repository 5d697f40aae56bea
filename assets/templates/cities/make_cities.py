#!/usr/bin/env python3
"""Writes the city templates (Frankfurt.json, Nancy.json): a ground plate, streets, blocks of
buildings off the streets and a sign. The origin is the city's centre. Run from this folder."""
import json

ASPHALT = (0.18, 0.18, 0.2)
MARK = (0.9, 0.9, 0.85)


def color(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": 1}


def part(name, pos, scale, c, collider=False, emission=None):
    comps = [{"type": "MeshRenderer", "shape": "Box", "color": color(c)}]
    if emission:
        comps[0]["emission"] = color(emission)
    if collider:
        comps.insert(0, {"type": "BoxCollider"})
    return {"name": name, "position": list(pos), "scale": list(scale), "components": comps}


def city(name, ground, building_colors, road_axis_z=True):
    children = [
        part("Ground", (0, -0.5, 0), (200, 1, 200), ground, collider=True),
        part("MainStreet", (0, 0.01, 0), (14, 0.02, 200), ASPHALT),
        part("CrossStreet", (0, 0.012, 0), (200, 0.02, 12), ASPHALT),
    ]
    for i, z in enumerate(range(-90, 100, 12)):
        children.append(part("Mark%d" % i, (0, 0.03, z), (0.3, 0.02, 4), MARK))
    n = 0
    for x in (-60, -30, 30, 60):
        for z in (-70, -35, 35, 70):
            h = 6 + ((n * 7) % 5) * 4
            c = building_colors[n % len(building_colors)]
            children.append(part("Building%d" % n, (x, h / 2, z), (18, h, 18), c, collider=True))
            n += 1
    children.append({"name": "Sign", "position": [12, 4, 20], "rotation": [0, 180, 0],
                     "children": [part("Board", (0, 0, 0), (8, 2.5, 0.2), (0.1, 0.35, 0.15)),
                                  {"name": "Label", "position": [0, 0, -0.15],
                                   "components": [{"type": "Text", "text": name.upper()}]}]})
    return {"name": name, "children": children}


CITIES = {
    "Frankfurt": ((0.32, 0.45, 0.28), [(0.7, 0.62, 0.5), (0.55, 0.55, 0.6), (0.75, 0.45, 0.35)]),
    "Nancy": ((0.45, 0.5, 0.3), [(0.85, 0.78, 0.6), (0.6, 0.4, 0.35), (0.5, 0.6, 0.7)]),
}
for name, (ground, colors) in CITIES.items():
    with open(name + ".json", "w") as f:
        json.dump(city(name, ground, colors), f, indent=1)
        f.write("\n")
