"""Draws the notification bar's icons: a taped cardboard box (boxes waiting at the bay)."""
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


png(os.path.join(HERE, "BoxesAwaiting.png"), 64, 64, box)
