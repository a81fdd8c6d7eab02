#!/usr/bin/env python3
"""Writes the landmarks of the world-3 levels 9 to 12 (data/sprites/world3-levels-9to12.json):
the washed-out culvert and its road-closed board (3-9) the powder magazine cut into the
rock (3-11) and the stone crusher on the upper bench (3-12). The world's own look (sky, rock,
props) is written by make_world3_look.py.

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world3_levels_9to12
"""
import os

from common import box, circle, ellipse, poly, line, sprite, mix, write_json, DATA

CONCRETE, CONCRETE_EDGE = "#b9b5aa", "#7b776d"
WATER, WATER_LIGHT = "#5b8fb8", "#a9cde6"
BOARD_RED, BOARD_WHITE, POST = "#c8382e", "#f4f1ea", "#7d8389"
SIGN_YELLOW, SIGN_EDGE = "#f2c230", "#3b3326"
EARTH_DARK = "#5e3524"


def washout():
    """3-9: the culvert the storm washed out: the broken end of its concrete pipe in the
    washout's far wall, a trickle of water over the washout's floor, and the striped
    road-closed board on two posts on the road before it (origin: the middle of the washout's
    floor; the floor 1 m wide, the lips 1.05 m up and 0.4 m to each side of it)."""
    s = [ellipse(-0.9, 0.55, 0.62, 0.6, CONCRETE, outline=CONCRETE_EDGE, outlineWidth=0.07),
         ellipse(-0.9, 0.55, 0.45, 0.44, mix(EARTH_DARK, "#000000", 0.45)),
         poly([(-1.45, 0.2), (-1.25, -0.02), (-0.95, 0.12), (-0.7, -0.04), (-0.4, 0.2)], EARTH_DARK),
         poly([(-0.9, 0.2), (-0.6, 0.02), (0.5, 0.0), (0.8, 0.06), (0.3, 0.09), (-0.6, 0.12)], WATER),
         line([(-0.3, 0.06), (0.2, 0.05)], WATER_LIGHT, 0.03)]
    for x in (-3.4, -2.0):  # the board's posts on the road before the washout
        s.append(box(x, 1.85, 0.1, 1.6, POST))
    s.append(box(-2.7, 2.3, 1.8, 0.45, BOARD_WHITE, outline=SIGN_EDGE, width=0.04))
    for k in range(4):
        x = -3.5 + 0.45 * k
        s.append(poly([(x, 2.08), (x + 0.22, 2.08), (x + 0.4, 2.52), (x + 0.18, 2.52)], BOARD_RED))
    s += [poly([(-2.7, 3.45), (-2.25, 2.75), (-3.15, 2.75)], SIGN_YELLOW, outline=SIGN_EDGE, width=0.05),
          poly([(-2.95, 2.85), (-2.75, 3.05), (-2.6, 2.95), (-2.45, 2.85)], SIGN_EDGE)]
    return sprite("world3-washout", s)


def magazine():
    """3-11: the powder magazine: a door of riveted steel in a dressed-stone portal cut into the
    rock face, the red explosives diamond over it and a lamp (origin: the middle of the
    doorway's sill on the road; the portal 3.2 m wide and 3.6 m high)."""
    stone, stone_edge = "#a39a8c", "#6d665c"
    s = [poly([(-2.2, 0), (-2.2, 3.9), (-1.2, 4.6), (1.4, 4.4), (2.4, 3.6), (2.4, 0)], "#8a8276"),
         box(0, 1.6, 3.2, 3.2, stone, outline=stone_edge, width=0.06),
         ellipse(0, 3.2, 1.6, 0.5, stone),
         box(0, 1.3, 2.2, 2.6, "#4a4f55", outline="#2f3338", width=0.06)]
    for k in range(4):  # the door's steel ribs and rivets
        y = 0.35 + 0.65 * k
        s.append(line([(-1.05, y), (1.05, y)], "#3b4046", 0.05))
        for x in (-0.9, -0.3, 0.3, 0.9):
            s.append(circle(x, y + 0.1, 0.035, "#8c939a"))
    s += [box(0, 2.75, 2.4, 0.15, stone_edge),
          poly([(0, 4.2), (0.42, 3.78), (0, 3.36), (-0.42, 3.78)], BOARD_RED, outline=BOARD_WHITE, width=0.06),
          circle(0, 3.78, 0.1, BOARD_WHITE),
          box(1.35, 3.2, 0.12, 0.3, "#2f3338"), circle(1.35, 3.0, 0.1, "#ffe3a0")]
    return sprite("world3-magazine", s)


def crusher():
    """3-12: the stone crusher on the upper bench: a steel frame on legs with the hopper on
    top, the crusher drum and the conveyor rising from it (origin: the middle of the frame's
    foot on the bench; 5 m wide, 6 m high)."""
    steel, dark, edge = "#7c868f", "#5b636b", "#3b4148"
    s = [box(-1.6, 1.3, 0.25, 2.6, dark), box(1.6, 1.3, 0.25, 2.6, dark),
         line([(-1.6, 0.2), (1.6, 2.4)], dark, 0.1), line([(1.6, 0.2), (-1.6, 2.4)], dark, 0.1),
         box(0, 3.0, 3.8, 0.9, SIGN_YELLOW, outline=SIGN_EDGE, width=0.06),
         poly([(-2.0, 3.45), (2.0, 3.45), (1.2, 5.2), (-1.2, 5.2)], steel, outline=edge, width=0.06),
         poly([(-1.0, 5.2), (1.0, 5.2), (1.5, 5.9), (-1.5, 5.9)], dark, outline=edge, width=0.05),
         circle(0, 3.0, 0.32, edge), circle(0, 3.0, 0.12, steel),
         line([(2.0, 2.9), (4.6, 5.2)], edge, 0.22), line([(2.0, 2.9), (4.6, 5.2)], "#2a2b2e", 0.12),
         line([(4.4, 5.0), (4.4, 0.0)], dark, 0.1)]
    for k in range(5):  # stones on the conveyor
        t = 0.15 + 0.17 * k
        s.append(ellipse(2.0 + 2.6 * t, 3.05 + 2.3 * t, 0.12, 0.09, "#9a9288"))
    return sprite("world3-crusher", s)


def main():
    sprites = [washout(), magazine(), crusher()]
    write_json(os.path.join(DATA, "sprites", "world3-levels-9to12.json"), {"sprites": sprites})


if __name__ == "__main__":
    main()
