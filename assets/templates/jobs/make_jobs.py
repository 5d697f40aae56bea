#!/usr/bin/env python3
"""Writes the cargo-job content: two job trailers derived from trucks/CargoTrailer.json (a box
trailer with crates, a flatbed with cars), the cargo models, the end and parking markers, the job
list's page, page button and row templates, and the job catalogue (../../DataLoad/JobsData).
Run from this folder."""
import copy
import json


def color(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


def box(name, pos, scale, c, collider=False):
    comps = [{"type": "MeshRenderer", "shape": "Box", "color": c}]
    if collider:
        comps.insert(0, {"type": "BoxCollider"})
    return {"name": name, "position": list(pos), "scale": list(scale), "components": comps}


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- cargo models: a small car and a crate, each a few boxes ----
write("CargoCar.json", {"name": "CargoCar", "children": [
    box("Body", (0, 0.45, 0), (1.6, 0.6, 3.6), color(0.2, 0.4, 0.8)),
    box("Roof", (0, 0.95, -0.2), (1.4, 0.45, 1.8), color(0.25, 0.3, 0.4))]})
write("CargoCrate.json", {"name": "CargoCrate", "children": [
    box("Crate", (0, 0.6, 0), (2.0, 1.2, 1.8), color(0.65, 0.45, 0.25))]})

# ---- trailers: the kit's cargo trailer with a load area per job size ----
base = json.load(open("../trucks/CargoTrailer.json"))


def trailer(name, size, points, hide_box):
    t = copy.deepcopy(base)
    t["name"] = name
    for c in t["components"]:
        if c["type"] == "CargoTrailer":
            c["cargoLoadAreas"] = ["LoadArea"]
    children = [ch for ch in t["children"] if ch["name"] != "CargoArea"]
    if hide_box:
        for ch in children:
            if ch["name"] == "Looks":
                ch["children"] = [l for l in ch["children"] if l["name"] not in ("Box", "Stripe")]
                ch["children"].append(box("Deck", (0, 1.0, 0), (2.5, 0.2, 9.0), color(0.35, 0.35, 0.38)))
    children.append({"name": "LoadArea", "position": [0, 1.1, 0],
                     "components": [{"type": "CargoLoadArea", "cargoSize": size}],
                     "children": [{"name": "Point%d" % i, "position": [0, y, z]} for i, (y, z) in enumerate(points)]})
    t["children"] = children
    return t


write("CarCarrierTrailer.json", trailer("CarCarrierTrailer", 0, [(0, 2.4), (0, -2.4)], True))
write("BoxTrailer.json", trailer("BoxTrailer", 1, [(-0.3, 3), (-0.3, 0), (-0.3, -3)], False))

# ---- markers: a glowing pad where the job ends, and the parking bay that completes it ----
write("JobEndMarker.json", {"name": "JobEndMarker", "children": [
    {"name": "Beacon", "position": [0, 3, 0], "scale": [1, 6, 1],
     "components": [{"type": "MeshRenderer", "shape": "Box", "color": color(0.1, 0.8, 0.3), "emission": color(0.05, 0.5, 0.15)}]}]})
write("TrailerParking.json", {"name": "TrailerParking", "components": [
    {"type": "BoxCollider", "isTrigger": True, "size": {"x": 10, "y": 4, "z": 14}, "center": {"x": 0, "y": 2, "z": 0}},
    {"type": "TrailerParkingTrigger"}], "children": [
    box("Pad", (0, 0.03, 0), (8, 0.04, 14), color(0.1, 0.6, 0.9)),
    box("Frame", (0, 0.05, 0), (9, 0.02, 15), color(0.95, 0.95, 0.95))]})

# ---- the job list's widgets ----
def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": {"x": amin[0], "y": amin[1]}, "anchorMax": {"x": amax[0], "y": amax[1]},
            "pivot": {"x": pivot[0], "y": pivot[1]}, "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}


def text(name, r, t, size, align="MiddleLeft"):
    return {"name": name, "components": [r, {"type": "Text", "text": t, "fontSize": size, "alignment": align, "raycastTarget": False}]}


write("JobPage.json", {"name": "JobPage", "components": [rect((0, 0), (1, 1))], "children": [
    {"name": "Viewport", "components": [rect((0, 0), (1, 1))], "children": [
        {"name": "Rows", "components": [rect((0, 1), (1, 1), size=(0, 690), pivot=(0.5, 1)),
                                        {"type": "VerticalLayoutGroup", "spacing": 10}]}]}]})
write("JobPageButton.json", {"name": "JobPageButton", "components": [
    rect((0, 0), (0, 0), size=(70, 60)), {"type": "Image", "color": color(0.15, 0.35, 0.6, 0.9)}, {"type": "Button"}],
    "children": [text("Label", rect((0, 0), (1, 1)), "1", 28, "MiddleCenter")]})
write("JobRow.json", {"name": "JobRow", "components": [
    rect((0, 1), (1, 1), size=(0, 165), pivot=(0.5, 1)), {"type": "Image", "color": color(0.12, 0.15, 0.2, 0.95)}, {"type": "Button"},
    {"type": "JobButton", "jobNameText": "Name", "jobPaymentText": "Payment", "jobRouteText": "Route",
     "jobCargoWeight": "Cargo", "jobTimeText": "Time", "jobTrailerImageRef": "Trailer"}], "children": [
    {"name": "Selection", "components": [rect((0, 0), (0, 1), pos=(0, 0), size=(12, 0), pivot=(0, 0.5)),
                                         {"type": "Image", "sprite": "sprites/driving/JobUnselected.png", "raycastTarget": False}]},
    {"name": "Trailer", "components": [rect((0, 0.5), (0, 0.5), pos=(30, 0), size=(180, 108), pivot=(0, 0.5)),
                                       {"type": "Image", "raycastTarget": False}]},
    text("Name", rect((0, 1), (1, 1), pos=(230, -12), size=(-260, 46), pivot=(0, 1)), "", 32),
    text("Route", rect((0, 1), (1, 1), pos=(230, -64), size=(-260, 40), pivot=(0, 1)), "", 26),
    text("Cargo", rect((0, 1), (1, 1), pos=(230, -110), size=(-260, 40), pivot=(0, 1)), "", 26),
    text("Time", rect((1, 1), (1, 1), pos=(-30, -110), size=(200, 40), pivot=(1, 1)), "", 26, "MiddleRight"),
    text("Payment", rect((1, 1), (1, 1), pos=(-30, -12), size=(200, 50), pivot=(1, 1)), "", 34, "MiddleRight")]})

# ---- the catalogue: three jobs in each city, to the other ----
FRANKFURT, NANCY = 1, 2
# Where a trailer is parked in each city (the first job listed there carries it) and where the
# job's route ends: Nancy's main street and Frankfurt's, each past its toll.
PARKING = {NANCY: ([10, 0, -790], [0, 0, 0]), FRANKFURT: ([10, 0, -120], [0, 180, 0])}
END = {NANCY: [10, 0, -790], FRANKFURT: [10, 0, -120]}
START = {FRANKFURT: [10, 0, -110], NANCY: [25, 0, -770]}
JOBS = [
    (FRANKFURT, 1, "Cars For Nancy", "templates/jobs/CarCarrierTrailer.json", 1, 0, 1800, 250, "12 min"),
    (FRANKFURT, 2, "Tools Delivery", "templates/jobs/BoxTrailer.json", 4, 1, 1200, 180, "10 min"),
    (FRANKFURT, 3, "Spare Parts", "templates/jobs/BoxTrailer.json", 3, 1, 1400, 200, "11 min"),
    (FRANKFURT, 4, "Trucks To Order", "templates/jobs/CarCarrierTrailer.json", 2, 0, 2000, 300, "14 min"),
    (NANCY, 1, "Cars For Frankfurt", "templates/jobs/CarCarrierTrailer.json", 1, 0, 1800, 250, "12 min"),
    (NANCY, 2, "Fluids North", "templates/jobs/BoxTrailer.json", 5, 1, 1300, 190, "10 min"),
    (NANCY, 3, "Machine Parts", "templates/jobs/BoxTrailer.json", 3, 1, 1500, 210, "11 min"),
]
for city, jid, name, trailer_path, cargo, size, pay, xp, time in JOBS:
    other = NANCY if city == FRANKFURT else FRANKFURT
    pos, rot = PARKING[city]
    job = {"jobName": name, "jobID": jid, "jobDescription": name, "requiredTruckIndex": 0, "requiredTrailerIndex": 0,
           "jobLevel": 1, "jobPayment": pay, "jobXp": xp, "jobTime": time, "jobDistance": 0.7, "jobMaxCargo": 3,
           "jobRelatedTo": city, "jobCompletedImg": "", "jobStartLoaction": city, "jobEndLocation": other,
           "jobStartPosition": dict(zip("xyz", START[city])), "jobEndPosition": dict(zip("xyz", END[other])),
           "cargoType": cargo, "cargoSize": size, "jobMapPreview": "",
           "jobTrailerTemplate": trailer_path,
           "trailerParkingPostion": dict(zip("xyz", pos)), "trailerParkingRotation": dict(zip("xyz", rot)),
           "trailerImageRef": "sprites/driving/Trailer%d.png" % size}
    write("../../DataLoad/JobsData/%d_%02d_%s.json" % (city, jid, name.replace(" ", "")), job)
