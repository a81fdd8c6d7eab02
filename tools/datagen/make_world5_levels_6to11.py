#!/usr/bin/env python3
"""Writes the landmarks of the world-5 levels from 6 on (data/sprites/world5-levels-6to11.json):
the stone crusher on the bench above the loading bay (5-6). The world's own look (sky, quarry
floor, props) is written by make_world5_look.py.

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world5_levels_6to11
"""
import os

import math

from common import box, circle, poly, line, sprite, write_json, DATA

STEEL, STEEL_DARK, STEEL_EDGE = "#7c868f", "#5b636b", "#3b4148"
GREEN, GREEN_DARK = "#6f8a5a", "#45583a"
YELLOW, YELLOW_DARK = "#e0b23a", "#8a6a12"
RUST = "#9a5a3a"


def stone_crusher():
    """5-6: the jaw crusher on its steel legs, 5 m wide and 7.5 m high: a hopper on top, the
    green crusher box with its flywheel, and the discharge chute; origin at the legs' feet."""
    s = []
    for x in (-2.0, 2.0):
        s.append(line([(x, 0), (x * 0.8, 3.2)], STEEL_DARK, 0.2))
    s.append(line([(-2.0, 0), (1.6, 3.2)], STEEL_DARK, 0.08))
    s.append(line([(2.0, 0), (-1.6, 3.2)], STEEL_DARK, 0.08))
    s.append(box(0, 3.3, 4.4, 0.25, STEEL, STEEL_EDGE, width=0.05))
    s.append(box(0, 4.6, 3.2, 2.4, GREEN, GREEN_DARK, width=0.08, radius=0.1))
    s.append(box(0, 4.6, 2.2, 0.12, GREEN_DARK))
    s.append(circle(1.9, 4.6, 0.85, STEEL, STEEL_EDGE, width=0.08))
    s.append(circle(1.9, 4.6, 0.18, STEEL_EDGE))
    for k in range(4):
        a = k * 0.785
        s.append(line([(1.9 - 0.75 * math.cos(a), 4.6 - 0.75 * math.sin(a)),
                       (1.9 + 0.75 * math.cos(a), 4.6 + 0.75 * math.sin(a))],
                      STEEL_EDGE, 0.06))
    s.append(poly([(-2.5, 7.5), (2.5, 7.5), (1.2, 5.8), (-1.2, 5.8)], RUST, "#5e3622", width=0.08))
    s.append(box(0, 7.55, 5.1, 0.18, YELLOW, YELLOW_DARK, width=0.04))
    s.append(poly([(-1.6, 3.6), (-0.6, 3.6), (-2.6, 2.2), (-3.2, 2.5)], STEEL, STEEL_EDGE, width=0.06))
    for x in (-1.5, -0.5, 0.5, 1.5):
        s.append(line([(x - 0.2, 7.1), (x + 0.2, 7.4)], YELLOW_DARK, 0.06))
    return sprite("world5-6-stone-crusher", s)


def main():
    write_json(os.path.join(DATA, "sprites", "world5-levels-6to11.json"), {"sprites": [stone_crusher()]})


if __name__ == "__main__":
    main()
