#!/usr/bin/env python3
"""Writes the city templates (Frankfurt.json, Nancy.json): a ground plate, streets, blocks of
buildings off the streets, a sign, a job board in a lay-by and rails round the edge. The origin is the city's centre. Run from this folder."""
import json

ASPHALT = (0.18, 0.18, 0.2)
MARK = (0.9, 0.9, 0.85)
FENCE = (0.75, 0.75, 0.72)
JOBS = (0.95, 0.55, 0.1)


def color(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": 1}


def part(name, pos, scale, c, collider=False, emission=None):
    comps = [{"type": "MeshRenderer", "shape": "Box", "color": color(c)}]
    if emission:
        comps[0]["emission"] = color(emission)
    if collider:
        comps.insert(0, {"type": "BoxCollider"})
    return {"name": name, "position": list(pos), "scale": list(scale), "components": comps}


def fences(road_ends):
    """Rails round the ground plate so that a truck cannot drive off the edge; an end where the
    road between the cities joins the main street stays open as wide as the road's rails."""
    rails = [part("FenceWest", (-99.75, 0.6, 0), (0.5, 1.2, 200), FENCE, collider=True),
             part("FenceEast", (99.75, 0.6, 0), (0.5, 1.2, 200), FENCE, collider=True)]
    for end, z in (("North", 99.75), ("South", -99.75)):
        if end in road_ends:
            rails.append(part("Fence%sWest" % end, (-56, 0.6, z), (88, 1.2, 0.5), FENCE, collider=True))
            rails.append(part("Fence%sEast" % end, (56, 0.6, z), (88, 1.2, 0.5), FENCE, collider=True))
        else:
            rails.append(part("Fence%s" % end, (0, 0.6, z), (200, 1.2, 0.5), FENCE, collider=True))
    return rails


def job_board(city_id):
    """A lay-by off the main street's east side where the city's jobs are offered: a painted pad
    (the trigger that stops the truck and lists the jobs) and a board facing the oncoming traffic. The
    truck only comes in by leaving the street, so driving by never stops it."""
    return {"name": "JobBoard", "position": [13, 0, -50], "children": [
        {"name": "Bay", "components": [{"type": "BoxCollider", "isTrigger": True, "size": {"x": 6, "y": 4, "z": 14},
                                        "center": {"x": 0, "y": 2, "z": 0}},
                                       {"type": "JobsTrigger", "triggerRelatedTo": city_id}]},
        part("Frame", (0, 0.02, 0), (6, 0.02, 14), MARK),
        part("Pad", (0, 0.03, 0), (5.4, 0.02, 13.4), JOBS),
        part("Post", (4.5, 2.5, 0), (0.3, 5, 0.3), FENCE),
        {"name": "Board", "position": [4.5, 5.2, 0], "rotation": [0, 180, 0],
         "children": [part("Panel", (0, 0, 0), (6, 1.8, 0.2), JOBS, emission=(0.45, 0.25, 0.04)),
                      # A truck with its trailer drawn on the board's face, read at any distance.
                      part("IconTrailer", (0.7, 0.1, -0.12), (3.2, 0.8, 0.02), MARK, emission=(0.5, 0.5, 0.48)),
                      part("IconCab", (-1.6, 0.0, -0.12), (1.0, 1.0, 0.02), MARK, emission=(0.5, 0.5, 0.48)),
                      part("IconWheelFront", (-1.6, -0.55, -0.13), (0.35, 0.35, 0.02), ASPHALT),
                      part("IconWheelRear", (1.6, -0.5, -0.13), (0.35, 0.35, 0.02), ASPHALT),
                      {"name": "Label", "position": [0, 0, -0.15],
                       "components": [{"type": "Text", "text": "GET A JOB"}, {"type": "LocalizeText"},
                                      {"type": "ArabicFix"}]}]}]}


def city(name, city_id, ground, building_colors, road_ends):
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
    children.append(job_board(city_id))
    children += fences(road_ends)
    return {"name": name, "children": children}


# Frankfurt's road leaves by its south end, towards Nancy; Nancy's comes in at its north end.
CITIES = {
    "Frankfurt": (1, (0.32, 0.45, 0.28), [(0.7, 0.62, 0.5), (0.55, 0.55, 0.6), (0.75, 0.45, 0.35)], ("South",)),
    "Nancy": (2, (0.45, 0.5, 0.3), [(0.85, 0.78, 0.6), (0.6, 0.4, 0.35), (0.5, 0.6, 0.7)], ("North",)),
}
for name, (city_id, ground, colors, road_ends) in CITIES.items():
    with open(name + ".json", "w") as f:
        json.dump(city(name, city_id, ground, colors, road_ends), f, indent=1)
        f.write("\n")
