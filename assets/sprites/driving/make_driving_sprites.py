#!/usr/bin/env python3
"""Draws the driving HUD's steering wheel: a rim with a marker at the top, a hub and three
spokes. Run from this folder: python3 make_driving_sprites.py."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_writer import png  # noqa: E402


RIM = (40, 42, 48, 235)
GRIP = (70, 72, 80, 235)
MARK = (235, 170, 40, 255)
HUB = (28, 30, 34, 240)


def wheel(x, y, size):
    u, v = 2 * x / (size - 1) - 1, 1 - 2 * y / (size - 1)  # v up
    r = math.hypot(u, v)
    angle = math.degrees(math.atan2(v, u))
    if 0.74 <= r <= 0.97:
        if abs(angle - 90) < 9:
            return MARK
        return GRIP if r > 0.86 else RIM
    if r <= 0.24:
        return HUB
    # Spokes: left, right and down, from the hub to the rim.
    if r < 0.8:
        if abs(v) < 0.09 or (v < 0 and abs(u) < 0.09):
            return RIM
    return (0, 0, 0, 0)


png("SteeringWheel.png", 256, 256, lambda x, y: wheel(x, y, 256))


def trailer(x, y, w, h, flatbed):
    """A trailer seen from the side: a box or a deck with cars, two wheels."""
    if (x - w * 0.3) ** 2 + (y - h * 0.78) ** 2 < (h * 0.12) ** 2 or (x - w * 0.45) ** 2 + (y - h * 0.78) ** 2 < (h * 0.12) ** 2:
        return (30, 30, 32, 255)
    if flatbed:
        if h * 0.58 <= y < h * 0.66 and w * 0.05 <= x < w * 0.95:
            return (90, 90, 96, 255)
        for cx in (0.27, 0.7):
            if h * 0.36 <= y < h * 0.58 and abs(x - w * cx) < w * 0.17:
                return (50, 100, 200, 255)
        return (0, 0, 0, 0)
    if h * 0.2 <= y < h * 0.66 and w * 0.05 <= x < w * 0.95:
        return (215, 215, 210, 255) if y > h * 0.25 else (200, 40, 30, 255)
    return (0, 0, 0, 0)


png("Trailer0.png", 200, 120, lambda x, y: trailer(x, y, 200, 120, True))
png("Trailer1.png", 200, 120, lambda x, y: trailer(x, y, 200, 120, False))
png("JobSelected.png", 12, 12, lambda x, y: (240, 170, 40, 255))
png("JobUnselected.png", 12, 12, lambda x, y: (60, 64, 72, 255))
