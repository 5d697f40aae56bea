"""Avatar and company-logo pictures: a face on a coloured disc, a shape on a coloured badge."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from png_writer import png  # noqa: E402

HERE = os.path.dirname(__file__)
SIZE = 96
AVATAR_COLOURS = [(70, 130, 200), (200, 90, 80), (90, 170, 100), (200, 160, 60)]
LOGO_COLOURS = [(40, 60, 90), (120, 50, 120), (30, 110, 110), (140, 80, 30)]


def avatar(colour):
    def pixel(x, y):
        dx, dy = x - SIZE / 2, y - SIZE / 2
        r = math.hypot(dx, dy)
        if r > SIZE / 2 - 1:
            return (0, 0, 0, 0)
        head = math.hypot(dx, dy + 10) < 20
        body = math.hypot(dx, dy - 38) < 30
        if head or body:
            return (245, 225, 200, 255)
        return colour + (255,)
    return pixel


def logo(colour, kind):
    def pixel(x, y):
        dx, dy = x - SIZE / 2, y - SIZE / 2
        if max(abs(dx), abs(dy)) > SIZE / 2 - 4:
            return (0, 0, 0, 0)
        inside = [math.hypot(dx, dy) < 26, max(abs(dx), abs(dy)) < 22, abs(dx) + abs(dy) < 30,
                  abs(dy) < 8 or abs(dx) < 8][kind]
        return (250, 250, 250, 255) if inside else colour + (255,)
    return pixel


for i, c in enumerate(AVATAR_COLOURS):
    png(os.path.join(HERE, f"Avatar{i}.png"), SIZE, SIZE, avatar(c))
for i, c in enumerate(LOGO_COLOURS):
    png(os.path.join(HERE, f"Logo{i}.png"), SIZE, SIZE, logo(c, i))
