#!/usr/bin/env python3
"""Draws the walking joystick: a dark ring with a soft light inside for its base and a light knob
with a dark edge, seen on the light floor and the dark yard alike; the HUD sets their alpha. Run from this folder: python3 make_control_sprites.py."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png_writer import png  # noqa: E402


def base(x, y, size):
    r = math.hypot(2 * x / (size - 1) - 1, 2 * y / (size - 1) - 1)
    if 0.88 <= r <= 0.98:
        return (40, 42, 48, 255)
    if r < 0.88:
        return (255, 255, 255, 90)
    return (0, 0, 0, 0)


def knob(x, y, size):
    r = math.hypot(2 * x / (size - 1) - 1, 2 * y / (size - 1) - 1)
    if r <= 0.82:
        return (255, 255, 255, 255)
    if r <= 0.97:
        return (60, 62, 70, 255)
    return (0, 0, 0, 0)


png("JoystickBase.png", 128, 128, lambda x, y: base(x, y, 128))
png("JoystickKnob.png", 64, 64, lambda x, y: knob(x, y, 64))
