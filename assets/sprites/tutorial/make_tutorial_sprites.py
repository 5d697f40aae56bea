#!/usr/bin/env python3
"""Draws the tutorial's hand: a pointing hand, its finger to the left, the fingertip at the left middle.
Run from this folder: python3 make_tutorial_sprites.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_writer import png  # noqa: E402




def capsule(x, y, x0, y0, x1, y1, r):
    """Inside a rounded bar from (x0, y0) to (x1, y1) of radius r."""
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy or 1)))
    px, py = x0 + t * dx, y0 + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= r * r


# Drawn upright (finger up, 96 x 128, y down) and turned a quarter to the left when written.
W, H = 96, 128
# Parts in image rows (y down): the index finger up from the palm, three folded fingers and the thumb.
parts = [
    (48, 10, 48, 70, 10),     # index finger, its tip at the top centre
    (58, 86, 70, 86, 22),     # palm, to the right of the finger
    (62, 62, 66, 62, 8),      # the three folded fingers' knuckles
    (70, 70, 76, 70, 8),
    (76, 80, 80, 80, 7),
    (44, 92, 60, 80, 7),      # thumb folded across the palm
    (56, 112, 70, 112, 16),   # wrist
]


def inside(x, y, grow=0):
    return any(capsule(x, y, x0, y0, x1, y1, r + grow) for x0, y0, x1, y1, r in parts)


def pixel(x, y):
    if capsule(x, y, 44, 92, 60, 80, 7) and not capsule(x, y, 44, 92, 60, 80, 5):
        return (200, 150, 120, 255)
    if inside(x, y):
        return (255, 224, 189, 255)
    if inside(x, y, 3):
        return (40, 30, 20, 255)
    return (0, 0, 0, 0)


png("Hand.png", H, W, lambda x, y: pixel(W - 1 - y, x))
