#!/usr/bin/env python3
"""Writes the player's truck templates (PlayerTruck0..3.json): boxes and cylinders for looks, a
raycast-vehicle chassis, the game's Vehicle parts. Run from this folder after changing a truck."""
import json

TRUCKS = [
    # name, cab colour, cargo colour, length, mass, torque, top speed, tank, consumption, key
    ("Hauler100", (0.85, 0.2, 0.15), (0.9, 0.9, 0.88), 6.0, 3500, 500, 85, 60, 1.0, "hauler100_loadout"),
    ("Roadster260", (0.15, 0.4, 0.8), (0.85, 0.85, 0.85), 6.6, 4200, 700, 95, 80, 1.2, "roadster260_loadout"),
    ("Titan420", (0.2, 0.55, 0.25), (0.75, 0.72, 0.6), 7.4, 5200, 950, 100, 110, 1.5, "titan420_loadout"),
    ("Atlas560", (0.95, 0.7, 0.1), (0.3, 0.3, 0.32), 8.0, 6000, 1200, 110, 140, 1.8, "atlas560_loadout"),
]

DARK = (0.12, 0.12, 0.13)
GLASS = (0.25, 0.35, 0.45)


def color(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": 1}


def box(name, pos, scale, c, shape="Box", rot=None, emission=None):
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "shape": shape, "color": color(c)}]}
    if rot:
        o["rotation"] = list(rot)
    if emission:
        o["components"][0]["emission"] = color(emission)
    return o


def truck(name, cab, cargo, length, mass, torque, top, tank, rate, key):
    half = length / 2
    front = half - 0.9       # cab centre
    cargo_len = length - 2.0
    cargo_z = -half + cargo_len / 2
    wheels = []
    wheel_specs = []
    for wname, x, z, steer, drive in (("FL", -1.1, half - 1.2, True, False), ("FR", 1.1, half - 1.2, True, False),
                                      ("RL", -1.1, -half + 1.3, False, True), ("RR", 1.1, -half + 1.3, False, True)):
        wheels.append({"name": wname, "position": [x, 0.5, z], "children": [
            box("Tyre", (0, 0, 0), (0.9, 0.16, 0.9), DARK, "Cylinder", (0, 0, 90)),
            box("Hub", (0.17 if x > 0 else -0.17, 0, 0), (0.4, 0.02, 0.4), (0.7, 0.7, 0.72), "Cylinder", (0, 0, 90))]})
        wheel_specs.append({"model": "Wheels/" + wname, "position": {"x": x, "y": 0.9, "z": z}, "radius": 0.45,
                            "steer": steer, "drive": drive, "handbrake": drive})
    outer = [
        box("Cab", (0, 1.7, front), (2.4, 2.0, 1.8), cab),
        box("Bumper", (0, 0.65, half - 0.05), (2.4, 0.3, 0.16), DARK),
        box("Grille", (0, 1.2, half + 0.01), (1.6, 0.6, 0.04), DARK),
        box("Windshield", (0, 2.15, front + 0.91), (2.1, 0.8, 0.04), GLASS),
        box("WindowLeft", (-1.21, 2.15, front), (0.04, 0.7, 1.0), GLASS),
        box("WindowRight", (1.21, 2.15, front), (0.04, 0.7, 1.0), GLASS),
        box("HeadlightLeft", (-0.85, 1.0, half + 0.01), (0.4, 0.2, 0.04), (1, 0.95, 0.7), emission=(0.8, 0.75, 0.5)),
        box("HeadlightRight", (0.85, 1.0, half + 0.01), (0.4, 0.2, 0.04), (1, 0.95, 0.7), emission=(0.8, 0.75, 0.5)),
        box("Chassis", (0, 0.75, 0), (1.6, 0.3, length - 0.2), DARK),
        box("Cargo", (0, 2.0, cargo_z), (2.5, 2.6, cargo_len), cargo),
        box("Stripe", (0, 1.5, cargo_z), (2.53, 0.3, cargo_len - 0.4), cab),
        box("TaillightLeft", (-1.05, 1.0, -half - 0.01), (0.25, 0.25, 0.04), (0.8, 0.1, 0.1), emission=(0.5, 0, 0)),
        box("TaillightRight", (1.05, 1.0, -half - 0.01), (0.25, 0.25, 0.04), (0.8, 0.1, 0.1), emission=(0.5, 0, 0)),
    ]
    inner = [
        box("Dashboard", (0, 1.85, front + 0.8), (2.2, 0.3, 0.3), (0.2, 0.2, 0.22)),
        box("SteeringWheel", (-0.5, 1.95, front + 0.55), (0.45, 0.04, 0.45), DARK, "Cylinder", (60, 0, 0)),
        box("Bonnet", (0, 1.75, front + 1.5), (2.3, 0.1, 1.2), cab),
        box("PillarLeft", (-1.15, 2.3, front + 0.9), (0.12, 0.9, 0.12), cab),
        box("PillarRight", (1.15, 2.3, front + 0.9), (0.12, 0.9, 0.12), cab),
        box("Roof", (0, 2.72, front + 0.5), (2.4, 0.06, 1.0), cab),
    ]
    return {
        "name": name,
        "components": [
            {"type": "Rigidbody", "mass": mass, "angularDrag": 0.5},
            {"type": "CarController", "wheels": wheel_specs, "maxspeed": top, "maxEngineTorque": torque,
             "gearRatio": 8, "fuelTank": tank, "fuelTankCapacity": tank, "fuelConsumptionRate": rate,
             "useFuelConsumption": True, "hasHoodCamera": True,
             "hoodCameraPosition": {"x": -0.5, "y": 2.25, "z": front + 0.3}},
            {"type": "TruckFuelTank"},
            {"type": "Vehicle", "indicator": "Indicator", "cameraStartPosition": "CameraStart",
             "trailerAttchPoint": "HitchPoint", "tpsCameraDistance": 10 + length, "tpsCameraHeight": 4,
             "sideMirror": "SideMirror", "vehicleInnerBody": "Inner", "vehicleOuterBody": "Outer",
             "vehicleMapObject": "MapPoint", "hornAudioSource": "Horn"},
            {"type": "VehicleCustomizer"},
            {"type": "VehicleLoadoutStore", "saveFileName": key},
        ],
        "children": [
            {"name": "Colliders", "children": [
                # The one collider tagged "Player": what the road's streaming triggers see.
                {"name": "Cab", "tag": "Player", "position": [0, 1.7, front],
                 "components": [{"type": "BoxCollider", "size": {"x": 2.4, "y": 2.0, "z": 1.8}}]},
                {"name": "Cargo", "position": [0, 2.0, cargo_z],
                 "components": [{"type": "BoxCollider", "size": {"x": 2.5, "y": 2.6, "z": cargo_len}}]}]},
            {"name": "Outer", "children": outer},
            {"name": "Inner", "active": False, "children": inner},
            {"name": "SideMirror", "active": False, "children": [
                box("Mirror", (-1.35, 2.2, front + 0.5), (0.08, 0.4, 0.25), GLASS)]},
            {"name": "Wheels", "children": wheels},
            {"name": "CameraStart", "position": [0, 3.5, -half - 6], "rotation": [15, 0, 0]},
            {"name": "HitchPoint", "position": [0, 1.1, -half - 0.2],
             "components": [{"type": "SphereCollider", "radius": 0.2}, {"type": "HitchPoint"}]},
            {"name": "MapPoint", "position": [0, 0, 0]},
            {"name": "Indicator", "active": False, "position": [0, 5, 0], "children": [
                box("Arrow", (0, 0, 0), (0.6, 0.6, 0.6), (1, 0.85, 0.1), "Sphere", emission=(0.6, 0.5, 0.05))]},
            {"name": "Horn", "components": [{"type": "AudioSource", "clip": "sounds/Horn.wav", "loop": False}]},
        ],
    }


def trailer():
    length = 9.0
    half = length / 2
    wheels, specs = [], []
    for wname, x, z in (("L1", -1.1, -half + 1.5), ("R1", 1.1, -half + 1.5), ("L2", -1.1, -half + 2.6), ("R2", 1.1, -half + 2.6)):
        wheels.append({"name": wname, "position": [x, 0.5, z], "children": [
            box("Tyre", (0, 0, 0), (0.9, 0.16, 0.9), DARK, "Cylinder", (0, 0, 90))]})
        specs.append({"model": "Wheels/" + wname, "position": {"x": x, "y": 0.9, "z": z}, "radius": 0.45})
    return {
        "name": "CargoTrailer", "tag": "Trailer",
        "components": [
            {"type": "Rigidbody", "mass": 2500, "angularDrag": 0.5},
            # Rolls on its own wheels; no engine, no brake of its own.
            {"type": "CarController", "wheels": specs, "maxEngineTorque": 0, "rollingResistance": 0,
             "useFuelConsumption": False},
            {"type": "TruckTrailer", "trailerHitchPoint": "HitchPoint"},
            {"type": "CargoTrailer", "tpsCameraDistance": 24, "tpsCameraHeight": 6, "trailerAttachPoint": "HitchPoint",
             "cargoLoadAreas": ["CargoArea"]},
        ],
        "children": [
            {"name": "Colliders", "children": [
                {"name": "Box", "position": [0, 2.2, 0],
                 "components": [{"type": "BoxCollider", "size": {"x": 2.5, "y": 2.8, "z": length}}]}]},
            {"name": "Looks", "children": [
                box("Box", (0, 2.2, 0), (2.5, 2.8, length), (0.85, 0.85, 0.82)),
                box("Stripe", (0, 1.6, 0), (2.53, 0.3, length - 0.4), (0.2, 0.45, 0.8)),
                box("Frame", (0, 0.75, 0), (1.6, 0.2, length), DARK),
                box("Kingpin", (0, 0.95, half + 0.4), (0.3, 0.3, 0.8), DARK),
                box("TaillightLeft", (-1.05, 1.0, -half - 0.01), (0.25, 0.25, 0.04), (0.8, 0.1, 0.1), emission=(0.5, 0, 0)),
                box("TaillightRight", (1.05, 1.0, -half - 0.01), (0.25, 0.25, 0.04), (0.8, 0.1, 0.1), emission=(0.5, 0, 0))]},
            {"name": "Wheels", "children": wheels},
            {"name": "HitchPoint", "position": [0, 1.1, half + 0.8], "children": [
                {"name": "HitchTrigger", "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.7},
                                                        {"type": "TrailerHitch"}]}]},
            {"name": "CargoArea", "position": [0, 0.9, 0]},
        ],
    }


with open("CargoTrailer.json", "w") as f:
    json.dump(trailer(), f, indent=1)
    f.write("\n")

for i, t in enumerate(TRUCKS):
    with open("PlayerTruck%d.json" % i, "w") as f:
        json.dump(truck(*t), f, indent=1)
        f.write("\n")
