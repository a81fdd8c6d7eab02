#!/usr/bin/env python3
"""Writes the landmarks of the world-2 levels 7 to 12 (data/sprites/world2-levels-7to12.json):
the fish market and its hopper (2-7), the harbour office at the pier head (2-8), the customs
house and the barge's deckhouse (2-9), the coal tower on the coal quay (2-10), the terminal
office (2-11) and the coaster's funnel, mast and wheelhouse (2-12). The world's own look
(sky, quay, sea, props) is written by make_world2_look.py.

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world2_levels_7to12
"""
import os

from common import box, circle, ellipse, poly, line, sprite, write_json, DATA

BRICK, BRICK_DARK = "#9c5b43", "#6e3c2b"
PLASTER, PLASTER_EDGE = "#e6dfcf", "#a69f8f"
ROOF, ROOF_EDGE = "#4e5a66", "#2f3840"
STEEL, STEEL_DARK, STEEL_EDGE = "#7c868f", "#5b636b", "#3b4148"
WINDOW, WINDOW_LIT = "#6b8fb2", "#ffe3a0"
HULL, HULL_RED, DECK_WHITE = "#2f3d57", "#a8433a", "#eeeae2"
YELLOW, YELLOW_DARK = "#e0b22e", "#8a6a12"


def windows(x0, y0, cols, rows, dx, dy, w, h, lit=()):
    out = []
    for i in range(cols):
        for j in range(rows):
            fill = WINDOW_LIT if (i, j) in lit else WINDOW
            out.append(box(x0 + i * dx, y0 + j * dy, w, h, fill, PLASTER_EDGE, width=0.04))
    return out


def fish_market():
    """A brick market hall, 9 m wide, its floor on the object's position."""
    s = [box(0, 2.4, 9, 4.8, BRICK, BRICK_DARK, width=0.1),
         poly([(-4.9, 4.8), (0, 7.0), (4.9, 4.8)], ROOF, ROOF_EDGE, width=0.1)]
    for x in (-2.6, 0, 2.6):
        s.append(box(x, 1.3, 1.8, 2.6, "#3a2f2a", BRICK_DARK, radius=0.3, width=0.06))
        s.append(line([(x - 0.9, 2.0), (x + 0.9, 2.0)], "#5a4a40", 0.05))
    s += windows(-3.0, 3.7, 4, 1, 2.0, 0, 1.0, 0.8, lit={(1, 0)})
    # the fish on the gable
    s.append(ellipse(0, 5.5, 0.9, 0.38, "#9fb7c7"))
    s.append(poly([(0.8, 5.5), (1.35, 5.85), (1.35, 5.15)], "#9fb7c7"))
    s.append(circle(-0.55, 5.58, 0.07, HULL))
    return sprite("world2-fish-market", s)


def hopper_bin():
    """The hopper's steel bin between its walls (x -1.1..1.1), from 2.8 to 4.6 m up."""
    s = [box(0, 3.7, 2.2, 1.8, "#8d969e", STEEL_EDGE, width=0.06)]
    for y in (3.2, 3.7, 4.2):
        s.append(line([(-1.1, y), (1.1, y)], STEEL_DARK, 0.05))
    s.append(box(0, 4.75, 2.6, 0.2, YELLOW, YELLOW_DARK, width=0.04))
    return sprite("world2-hopper-bin", s)


def market_gate():
    """Two brick gate posts 7 m apart with a wrought arch; the goal stands between them."""
    s = []
    for x in (-3.6, 3.6):
        s.append(box(x, 1.6, 0.6, 3.2, BRICK, BRICK_DARK, width=0.06))
        s.append(box(x, 3.3, 0.8, 0.25, PLASTER, PLASTER_EDGE, width=0.04))
    s.append(line([(-3.6, 3.4), (-2.4, 4.3), (0, 4.7), (2.4, 4.3), (3.6, 3.4)], "#2b2e33", 0.1))
    s.append(line([(-3.0, 3.5), (3.0, 3.5)], "#2b2e33", 0.06))
    return sprite("world2-market-gate", s)


def harbour_office():
    """The harbour master's office at the pier head, with its look-out and flag."""
    s = [box(0, 1.6, 4.2, 3.2, PLASTER, PLASTER_EDGE, width=0.08),
         poly([(-2.4, 3.2), (0, 4.2), (2.4, 3.2)], ROOF, ROOF_EDGE, width=0.08),
         box(1.1, 5.0, 1.4, 1.6, PLASTER, PLASTER_EDGE, width=0.06),
         box(1.1, 5.3, 1.2, 0.6, WINDOW_LIT, PLASTER_EDGE, width=0.04),
         poly([(0.3, 5.8), (1.1, 6.4), (1.9, 5.8)], ROOF, ROOF_EDGE, width=0.05),
         box(-0.9, 1.1, 1.0, 2.2, "#4a5a6b", PLASTER_EDGE, width=0.05),
         line([(-1.6, 4.0), (-1.6, 6.6)], STEEL_DARK, 0.06),
         poly([(-1.6, 6.6), (-0.7, 6.35), (-1.6, 6.1)], "#c8402c")]
    s += windows(0.9, 1.9, 2, 1, 0.9, 0, 0.6, 0.7)
    return sprite("world2-harbour-office", s)


def customs_house():
    """The customs house by the gate: stone, with a clock and a flag."""
    s = [box(0, 2.2, 6.0, 4.4, "#cdbf9f", "#8f8468", width=0.08),
         poly([(-3.3, 4.4), (0, 5.8), (3.3, 4.4)], BRICK, BRICK_DARK, width=0.08),
         circle(0, 4.85, 0.35, DECK_WHITE, "#5a5140", width=0.05),
         line([(0, 4.85), (0, 5.1)], "#2b2e33", 0.04), line([(0, 4.85), (0.18, 4.85)], "#2b2e33", 0.04),
         box(0, 1.2, 1.4, 2.4, "#5a4636", "#8f8468", radius=0.5, width=0.05),
         line([(2.6, 4.4), (2.6, 7.2)], STEEL_DARK, 0.06),
         poly([(2.6, 7.2), (3.6, 6.9), (2.6, 6.6)], "#2f5f9e")]
    s += windows(-2.2, 2.6, 2, 2, 0.9, 1.2, 0.6, 0.8) + windows(1.4, 2.6, 2, 2, 0.9, 1.2, 0.6, 0.8, lit={(0, 1)})
    return sprite("world2-customs-house", s)


def barge_deckhouse():
    """The barge's deckhouse and its stubby mast, standing on the barge's stern."""
    s = [box(0, 0.55, 1.0, 1.1, DECK_WHITE, "#9f9a90", width=0.05),
         box(0, 0.75, 0.7, 0.35, WINDOW, "#9f9a90", width=0.03),
         box(0, 1.18, 1.2, 0.16, HULL_RED),
         line([(0.3, 1.2), (0.3, 2.2)], STEEL_DARK, 0.05)]
    return sprite("world2-barge-deckhouse", s)


def coal_tower():
    """The coal quay's loading tower: a steel frame with its bunker and chute, 9 m high."""
    s = []
    for x in (-1.6, 1.6):
        s.append(box(x, 4.0, 0.3, 8.0, STEEL, STEEL_EDGE, width=0.05))
    for y in (1.5, 3.5, 5.5):
        s.append(line([(-1.6, y), (1.6, y + 2.0)], STEEL_DARK, 0.08))
        s.append(line([(1.6, y), (-1.6, y + 2.0)], STEEL_DARK, 0.08))
    s.append(poly([(-2.2, 9.6), (2.2, 9.6), (2.2, 8.0), (0.4, 7.0), (-0.4, 7.0), (-2.2, 8.0)], "#333a42", STEEL_EDGE, width=0.08))
    s.append(box(0, 10.0, 4.6, 0.8, YELLOW, YELLOW_DARK, width=0.05))
    s.append(poly([(-0.35, 7.0), (0.35, 7.0), (-2.0, 5.4), (-2.6, 5.6)], STEEL_DARK))
    return sprite("world2-coal-tower", s)


def terminal_office():
    """The container terminal's office on stilts, with its control cabin."""
    s = [box(-1.6, 1.6, 0.25, 3.2, STEEL_DARK), box(1.6, 1.6, 0.25, 3.2, STEEL_DARK),
         box(0, 4.2, 4.4, 2.2, "#d7dde2", "#8f98a0", width=0.08),
         box(0, 5.45, 4.8, 0.3, "#4f79a8"),
         box(0.6, 6.3, 2.0, 1.4, "#d7dde2", "#8f98a0", width=0.06),
         box(0.6, 6.4, 1.7, 0.8, WINDOW_LIT, "#8f98a0", width=0.04),
         line([(-1.4, 3.2), (-1.4, 0.0)], STEEL, 0.06)]
    s += windows(-1.5, 4.2, 4, 1, 1.0, 0, 0.7, 0.9)
    return sprite("world2-terminal-office", s)


def coaster_top():
    """The coaster's funnel, mast and wheelhouse windows, drawn over its hull (origin: the
    hull's origin; wheelhouse from x 2.3 to 3.2 up to 5.2 m, deck at 2.5 m)."""
    s = [box(2.75, 4.6, 0.75, 0.45, WINDOW_LIT, "#9f9a90", width=0.04),
         box(2.75, 5.3, 1.1, 0.18, HULL),
         box(2.6, 6.2, 0.5, 1.6, HULL_RED, "#6e2a22", width=0.05),
         box(2.6, 6.9, 0.5, 0.2, HULL),
         line([(6.2, 2.9), (6.2, 7.6)], "#9f9a90", 0.08),
         line([(6.2, 7.2), (3.2, 5.2)], "#9f9a90", 0.03),
         line([(2.35, 2.75), (7.2, 2.75)], DECK_WHITE, 0.06),
         line([(2.1, -0.2), (7.05, -0.2)], HULL_RED, 0.5)]
    return sprite("world2-coaster-top", s)


def bed_chock():
    """2-8: a timber wedge fixed to the long truck's bed, 0.34 m long and 0.45 m high, its
    slope facing the slot on its right; origin at the foot of the slope."""
    return sprite("world2-bed-chock", [poly([(0, 0), (-0.34, 0), (-0.34, 0.45)], "#8a6440",
                                            outline="#4e3822", width=0.03),
                                       line([(-0.3, 0.06), (-0.3, 0.36)], "#6e4e30", 0.03)])


def main():
    sprites = [fish_market(), hopper_bin(), market_gate(), harbour_office(), customs_house(),
               barge_deckhouse(), coal_tower(), terminal_office(), coaster_top(), bed_chock()]
    write_json(os.path.join(DATA, "sprites", "world2-levels-7to12.json"), {"sprites": sprites})


if __name__ == "__main__":
    main()
