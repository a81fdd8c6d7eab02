#!/usr/bin/env python3
"""Writes the look of world 8, the river road works at dusk: the sprites of data/sprites/world8.json,
the props' prefabs (data/prefabs/World8*.json) and the scene World8Base that every world-8 level
includes (the level base under a dusk sky, deep orange and rose at the horizon going up to dark
violet-blue with the first stars; across the wide river a steel truss bridge and the lit windows of
the town; behind the level the embankment of the new road with its gravel heaps and street lamps).

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world8_look
The drawing helpers come from common.py.

A world-8 level includes "World8Base" instead of "level-base", stands on a World8Ground (the
Ground prefab in grey gravel over clay under a dark tarmac top; the new road) and dresses its site
with World8Barrier (a road barrier with its lamp), World8TrafficLight, World8CableDrum,
World8Roller (the tarmac roller, scenery only), World8StreetLamp and World8Gravel (a heap).
The river is the world's hazard: levels put the Water prefab in their gaps.
"""
import random

from common import box, circle, ellipse, poly, line, sprite, mix, prop, write_look
from common import base_scene as base_scene_of


# Palette: an evening on the river road works ------------------------------------------------------
SKY_TOP, SKY_HORIZON = "#2b2a5c", "#f0894a"
ROSE, GLOW = "#d9667a", "#ffb866"
STAR = "#fff6e0"
BANK_FAR, BANK_NEAR = "#3b3253", "#2f2942"
TOWN, TOWN_DARK = "#3a3150", "#2a2340"
WINDOW, WINDOW_DIM = "#ffd27a", "#e8a35a"
RIVER, RIVER_LIGHT = "#4d4a78", "#c97a6a"
TRUSS, TRUSS_DARK = "#5a5f78", "#3d4058"
TARMAC, GRAVEL, CLAY = "#2e2e33", "#7d7a78", "#8a6246"
EDGE_LINE = "#f2c230"
EMBANK, EMBANK_TOP = "#5b4d55", "#6e6468"
STEEL, STEEL_DARK = "#8b8f98", "#4a4d55"
BARRIER_RED, BARRIER_WHITE = "#d23a2e", "#f1ece4"
LAMP_AMBER = "#ffb43a"
DRUM_WOOD, DRUM_DARK = "#a8743f", "#6f4a27"
ROLLER_YELLOW, ROLLER_DARK = "#e6b422", "#8f6d12"


# The far bank: a child of the camera ---------------------------------------------------------------
def town(x0, x1, base, rng):
    """Houses and blocks along the far bank, their windows lit for the evening."""
    s = []
    x = x0
    while x < x1:
        w, h = rng.uniform(1.0, 2.6), rng.uniform(0.9, 2.8)
        fill = TOWN if rng.random() < 0.6 else TOWN_DARK
        if rng.random() < 0.4:  # a pitched roof
            s.append(poly([(x, base + h), (x + w / 2, base + h + 0.5), (x + w, base + h)], fill))
        s.append(box(x + w / 2, base + h / 2, w, h, fill))
        for row in range(int(h / 0.45)):
            for col in range(int(w / 0.4)):
                if rng.random() < 0.45:
                    s.append(box(x + 0.25 + col * 0.4, base + 0.3 + row * 0.45, 0.16, 0.2,
                                 WINDOW if rng.random() < 0.7 else WINDOW_DIM))
        x += w + rng.uniform(0.1, 1.2)
    return s


def truss_bridge(x0, x1, deck, h):
    """A steel truss bridge over the river from x0 to x1, its deck at `deck`, its truss h high."""
    s = [box((x0 + x1) / 2, deck - 0.1, x1 - x0, 0.22, TRUSS_DARK)]
    for px in (x0 + (x1 - x0) / 3, x0 + 2 * (x1 - x0) / 3):  # the piers
        s.append(box(px, deck - 1.2, 0.5, 2.2, TRUSS_DARK))
    n = 10
    step = (x1 - x0) / n
    s.append(line([(x0, deck), (x0 + step, deck + h), (x1 - step, deck + h), (x1, deck)], TRUSS, 0.12))
    for k in range(1, n):
        xa = x0 + k * step
        s.append(line([(xa, deck), (xa, deck + h)], TRUSS, 0.06))
        if k < n - 1:
            s.append(line([(xa, deck), (xa + step, deck + h)] if k < n / 2 else [(xa, deck + h), (xa + step, deck)],
                          TRUSS, 0.05))
    for k in range(n):  # the bridge's lamps
        s.append(circle(x0 + (k + 0.5) * step, deck + 0.35, 0.07, WINDOW))
    return s


def far_bank():
    """Across the wide river: the far bank with the town and the truss bridge, the sunset's glow
    behind them and its light on the water."""
    hz = 1.2
    rng = random.Random(8)
    s = [box(0, hz + 2.5, 200, 5, ROSE + "70", soft=2.2),  # the rose band over the glow
         box(0, hz + 0.6, 200, 1.6, GLOW + "90", soft=0.9),
         circle(14, hz + 0.2, 1.1, "#ffd08a", soft=0.4),  # the sun, just going down
         box(0, hz - 15, 200, 30, RIVER, fillBottom=mix(RIVER, "#1c1a30", 0.5))]
    s.append(box(0, hz + 0.25, 200, 0.5, BANK_FAR))
    s += town(-46, 46, hz + 0.4, rng)
    s += truss_bridge(-20, 4, hz + 0.6, 1.3)
    s.append(box(0, hz + 0.15, 200, 0.3, BANK_NEAR))
    for k in range(40):  # the glow on the water
        y = hz - 0.2 - rng.uniform(0, 2.5)
        s.append(box(14 + rng.uniform(-4, 4) * (1 + (hz - y)), y, rng.uniform(0.6, 2.2), 0.06, RIVER_LIGHT + "a0"))
    for k in range(30):  # the town's lights on the water
        x = rng.uniform(-44, 44)
        s.append(box(x, hz - 0.15 - rng.uniform(0, 0.9), 0.12, rng.uniform(0.1, 0.4), WINDOW + "70"))
    return sprite("world8-far-bank", s)


def stars():
    """The first stars over the evening sky, and a young moon."""
    rng = random.Random(88)
    s = [circle(-18, 6.2, 0.45, "#fff4d8"), circle(-17.8, 6.3, 0.4, SKY_TOP)]
    for k in range(70):
        x, y = rng.uniform(-48, 48), rng.uniform(3.4, 9.0)
        s.append(circle(x, y, rng.uniform(0.03, 0.08), STAR + ("ff" if rng.random() < 0.4 else "a0")))
    for cx, cy, w in ((6, 2.9, 14), (-26, 3.3, 10)):  # thin clouds lit from below
        s.append(ellipse(cx, cy, w / 2, 0.15, ROSE + "c0", soft=0.2))
    return sprite("world8-sky", s)


# The road embankment behind the level: world-fixed, in place of the near hills ------------------------
def embankment():
    """The new road's embankment behind the site: a long bank of clay and gravel with heaps, a line
    of unlit street lamp posts and the orange blink of the works' lamps. Its object stands at y = -1."""
    rng = random.Random(81)
    s = [box(100, -6.0, 500, 10, mix(CLAY, "#2a2340", 0.55))]
    x = -150.0
    pts = [(-150.0, -1)]
    while x < 350:
        pts.append((x, rng.uniform(2.2, 3.2)))
        x += rng.uniform(8, 16)
    pts.append((350.0, -1))
    s.append(poly(pts, mix(EMBANK, "#2a2340", 0.2)))
    s.append(box(100, 2.3, 500, 0.25, mix(TARMAC, "#2a2340", 0.2)))  # the upper road, already laid
    x = -148.0
    while x < 348:
        if rng.random() < 0.5:  # a heap of gravel
            w, h = rng.uniform(4, 8), rng.uniform(1.2, 2.4)
            s.append(poly([(x - w / 2, -1), (x - w * 0.15, h), (x + w * 0.15, h), (x + w / 2, -1)],
                          mix(GRAVEL, "#2a2340", 0.45)))
        else:  # a street lamp post on the upper road
            s.append(line([(x, 2.3), (x, 6.5), (x + 0.8, 6.8)], mix(STEEL_DARK, "#2a2340", 0.3), 0.12))
            s.append(circle(x + 0.85, 6.7, 0.18, WINDOW))
            s.append(circle(x + 0.85, 6.6, 0.9, WINDOW + "30", soft=0.7))
        x += rng.uniform(9, 18)
    return sprite("world8-embankment", s)


# Props on the ground ---------------------------------------------------------------------------------
def road_barrier():
    """A road barrier, a red and white board on two feet with its amber lamp, 2 m wide, origin at
    its foot's middle."""
    s = [ellipse(0, 0.02, 1.1, 0.08, "#00000040", soft=0.1),
         line([(-0.8, 0), (-0.8, 1.0)], STEEL_DARK, 0.08), line([(0.8, 0), (0.8, 1.0)], STEEL_DARK, 0.08),
         box(-0.8, 0.03, 0.5, 0.06, STEEL_DARK), box(0.8, 0.03, 0.5, 0.06, STEEL_DARK),
         box(0, 0.85, 2.0, 0.3, BARRIER_WHITE, outline=STEEL_DARK, width=0.03)]
    for k in range(5):
        s.append(poly([(-0.9 + 0.4 * k, 0.7), (-0.75 + 0.4 * k, 0.7), (-0.6 + 0.4 * k, 1.0), (-0.75 + 0.4 * k, 1.0)],
                      BARRIER_RED))
    s += [box(0.8, 1.08, 0.08, 0.16, STEEL_DARK), circle(0.8, 1.22, 0.1, LAMP_AMBER),
          circle(0.8, 1.22, 0.4, LAMP_AMBER + "40", soft=0.3)]
    return sprite("world8-barrier", s)


def traffic_light():
    """A works traffic light on its trailer foot, 3 m high, origin at its foot; red lit."""
    s = [ellipse(0, 0.02, 0.6, 0.06, "#00000040", soft=0.1), box(0, 0.12, 1.0, 0.24, STEEL_DARK),
         line([(0, 0.2), (0, 2.2)], STEEL, 0.1), box(0, 2.6, 0.45, 1.1, "#22232a", radius=0.06),
         circle(0, 2.95, 0.13, "#ff3b2a"), circle(0, 2.95, 0.45, "#ff3b2a40", soft=0.35),
         circle(0, 2.6, 0.13, "#5a4a1a"), circle(0, 2.25, 0.13, "#1f4a2a")]
    return sprite("world8-traffic-light", s)


def cable_drum():
    """A wooden cable drum lying on its rim, 1.4 m across, origin at its foot."""
    s = [ellipse(0, 0.02, 0.75, 0.07, "#00000040", soft=0.1), circle(0, 0.7, 0.7, DRUM_WOOD, outline=DRUM_DARK, width=0.06),
         circle(0, 0.7, 0.45, "#3b3b40"), circle(0, 0.7, 0.18, DRUM_WOOD, outline=DRUM_DARK, width=0.04)]
    for k in range(4):
        s.append(line([(-0.45, 0.7 - 0.3 + 0.2 * k), (0.45, 0.7 - 0.3 + 0.2 * k)], "#55555c", 0.05))
    return sprite("world8-cable-drum", s)


def tarmac_roller():
    """The tarmac roller parked for the night, 4 m long, origin at its foot's middle. Scenery only."""
    s = [ellipse(0, 0.02, 2.1, 0.1, "#00000040", soft=0.1),
         circle(-1.3, 0.65, 0.65, STEEL, outline=STEEL_DARK, width=0.06),
         circle(1.3, 0.65, 0.65, STEEL, outline=STEEL_DARK, width=0.06),
         box(0, 1.2, 3.0, 0.6, ROLLER_YELLOW, outline=ROLLER_DARK, width=0.05),
         box(0.3, 1.9, 1.2, 0.9, "#3a3d48" + "c0", outline=ROLLER_DARK, width=0.05),
         box(0.3, 2.4, 1.5, 0.12, ROLLER_YELLOW), circle(0.9, 2.55, 0.08, LAMP_AMBER)]
    return sprite("world8-roller", s)


def street_lamp():
    """A street lamp lit for the evening, 5 m high, origin at its foot."""
    s = [line([(0, 0), (0, 4.6), (0.6, 4.9)], STEEL_DARK, 0.1), box(0.7, 4.85, 0.5, 0.14, STEEL_DARK),
         circle(0.7, 4.75, 0.1, WINDOW), poly([(0.55, 4.75), (0.85, 4.75), (1.6, 0.02), (-0.2, 0.02)], WINDOW + "18")]
    return sprite("world8-street-lamp", s)


def gravel_heap():
    """A heap of grey road gravel, 3 m wide, origin at its foot's middle."""
    rng = random.Random(8080)
    s = [poly([(-1.5, 0), (-0.4, 1.0), (0.4, 1.05), (1.5, 0)], GRAVEL)]
    for k in range(30):
        s.append(circle(rng.uniform(-1.0, 1.0), rng.uniform(0.1, 0.8), 0.05, mix(GRAVEL, "#ffffff", 0.2)))
    return sprite("world8-gravel", s)


def edge_line():
    """The road's yellow edge line, 4 m long, origin at its middle; laid along the tarmac."""
    return sprite("world8-edge-line", [box(0, 0, 4.0, 0.08, EDGE_LINE)])


def overpass():
    """8-3: the steel truss overpass that crosses the lower road just past the inlet, 12 m long,
    origin at the middle of its bottom chord; its piers stand behind the road, 3.2 m down."""
    s = []
    for x in (-5.2, 5.2):  # the piers, behind the road
        s.append(box(x, -1.6, 0.7, 3.2, mix(TRUSS_DARK, "#2a2340", 0.35)))
    s += [box(0, 0.15, 12.0, 0.3, TRUSS_DARK, outline="#2a2c3c", width=0.04),
          box(0, 1.55, 12.0, 0.22, TRUSS_DARK)]
    for k in range(7):
        x = -6 + 2 * k
        s.append(line([(x, 0.3), (x, 1.45)], TRUSS, 0.1))
        if k < 6:
            s.append(line([(x, 0.3), (x + 2, 1.45)] if k % 2 == 0 else [(x, 1.45), (x + 2, 0.3)], TRUSS, 0.08))
    s += [box(0, 0.02, 12.0, 0.06, "#f2c230")]  # the clearance stripe on the chord's underside
    for x in (-4, 0, 4):
        s.append(circle(x, 1.85, 0.08, WINDOW))
    return sprite("world8-overpass", s)


def kerb():
    """8-2: a concrete kerb block with a yellow and black band, 0.4 m wide and 0.6 m high, origin
    at its foot's middle."""
    s = [box(0, 0.3, 0.4, 0.6, "#9a9aa0", outline="#55565c", width=0.04)]
    for k in range(3):
        s.append(box(0, 0.12 + 0.18 * k, 0.4, 0.09, EDGE_LINE if k % 2 == 0 else "#222226"))
    return sprite("world8-kerb", s)


def landmarks():
    return [edge_line(), overpass(), kerb()]


# Prefabs and the base scene ------------------------------------------------------------------------
def prefabs():
    return [
        {"//": "The new road: the Ground prefab in grey gravel over clay under a dark tarmac top. "
               "Give the points with \"set\": {\"ChainCollider\": {\"points\": [...]}}.",
         "prefab": "Ground", "name": "World8Ground",
         "set": {"Terrain": {"fill": mix(CLAY, GRAVEL, 0.45), "top": TARMAC, "topWidth": 0.4}}},
        prop("World8Barrier", "world8-barrier", -6),
        prop("World8TrafficLight", "world8-traffic-light", -7),
        prop("World8CableDrum", "world8-cable-drum", -6),
        prop("World8Roller", "world8-roller", -9),
        prop("World8StreetLamp", "world8-street-lamp", -12),
        prop("World8Gravel", "world8-gravel", -8),
        prop("World8EdgeLine", "world8-edge-line", -5),
    ]


def base_scene():
    return base_scene_of(
        "World 8, the river road works at dusk: the level base under an evening sky, orange and rose "
        "at the horizon going up to violet-blue with the first stars, the town's lit windows and a "
        "truss bridge across the river, and the new road's embankment behind the site. "
        "Written by tools/datagen/make_world8_look.py.",
        SKY_TOP, SKY_HORIZON, "world8-far-bank", "world8-sky", "world8-embankment")


def main():
    sprites = [far_bank(), stars(), embankment(), road_barrier(), traffic_light(), cable_drum(),
               tarmac_roller(), street_lamp(), gravel_heap()]
    write_look(8, sprites, prefabs(), base_scene(), landmarks())


if __name__ == "__main__":
    main()
