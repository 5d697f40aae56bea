"""Draws the notification bar's icons: a taped cardboard box (boxes waiting at the bay) and a
delivery van seen from the side (deliveries on the way)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from png_writer import png  # noqa: E402

HERE = os.path.dirname(__file__)


def box(x, y):
    s = 64
    if not (6 <= x < s - 6 and 12 <= y < s - 6):
        return (0, 0, 0, 0)
    if 29 <= x < 35 or 26 <= y < 30:
        return (214, 190, 140, 255)  # tape
    edge = x < 8 or x >= s - 8 or y < 14 or y >= s - 8
    return (120, 80, 40, 255) if edge else (176, 122, 66, 255)


def van(x, y):
    for cx in (17, 47):  # wheels
        if (x - cx) ** 2 + (y - 50) ** 2 <= 36:
            return (30, 30, 34, 255)
    if 40 <= x < 52 and 24 <= y < 32:
        return (150, 200, 230, 255)  # windscreen
    if 4 <= x < 40 and 16 <= y < 48 or 40 <= x < 60 and 24 <= y < 48:
        return (235, 235, 230, 255) if y < 38 else (40, 90, 170, 255)
    return (0, 0, 0, 0)


png(os.path.join(HERE, "BoxesAwaiting.png"), 64, 64, box)
png(os.path.join(HERE, "DeliveriesOnTheWay.png"), 64, 64, van)
