#!/usr/bin/env python3
"""Writes the look of world 3, the mountain works: the sprites of data/sprites/world3.json, the
props' prefabs (data/prefabs/World3*.json) and the scene World3Base that every world-3 level
includes (the level base under a cool clear morning sky, snowy peaks far off, pine ridges and
rock faces behind the level).

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world3_look
The drawing helpers come from common.py.

A world-3 level includes "World3Base" instead of "level-base", stands on a World3Rock (the
Ground prefab in the mountain's rock: a grey-brown rock band over reddish-brown earth), and
dresses its site with World3Pine, World3Boulder, World3Sign, World3Barrier, World3Hut and
World3Gravel. The landmarks of levels 3-1 to 3-6 are in data/sprites/world3-levels-1to6.json.
"""
import math
import random

import make_vehicle_data as V
from common import box, circle, ellipse, poly, line, sprite, mix, prop, write_look
from common import base_scene as base_scene_of


# Palette: a cool clear morning in the mountains -----------------------------------------------
SKY_TOP, SKY_HORIZON = "#5f9fd8", "#f3f7fa"
PEAK_FAR, PEAK_MID, SNOW, SNOW_SHADE = "#a9b8cc", "#8d9db3", "#fbfdff", "#d9e3ee"
FOREST_FAR, FOREST_NEAR = "#6f8d86", "#4f6f5e"
PINE, PINE_DARK, PINE_TRUNK = "#3f6b4a", "#2f5239", "#5a3d26"
ROCK_TOP, ROCK_FILL = "#8f877b", "#8a4e34"
ROCK, ROCK_DARK, ROCK_EDGE = "#9a9288", "#7b746b", "#59534c"
SIGN_YELLOW, SIGN_EDGE, POST = "#f2c230", "#3b3326", "#7d8389"
BARRIER_RED, BARRIER_WHITE = "#c8382e", "#f4f1ea"
HUT_WALL, HUT_ROOF, HUT_DOOR = "#d08a3e", "#5b5f66", "#6b4a2e"
GRAVEL, GRAVEL_DARK = "#a29a8e", "#7f776c"
CLOUD, CLOUD_BOTTOM = "#ffffffe8", "#e4edf5d8"


def pine_shapes(x, y, h, colour=PINE, dark=PINE_DARK, trunk=PINE_TRUNK, far=False):
    """A pine tree standing at (x, y), h metres tall: three tiers of needles on a trunk (a far
    one: two tiers, no trunk)."""
    w = 0.42 * h
    s = [] if far else [box(x, y + 0.08 * h, 0.07 * h, 0.18 * h, trunk)]
    tiers = ((0.0, 0.62, 1.0), (0.45, 1.0, 0.66)) if far else ((0.12, 0.55, 1.0), (0.38, 0.8, 0.78), (0.62, 1.0, 0.55))
    for k, (b, t, ww) in enumerate(tiers):
        c = colour if k % 2 == 0 else mix(colour, dark, 0.5)
        s.append(poly([(x - w * ww / 2, y + b * h), (x, y + t * h), (x + w * ww / 2, y + b * h)], c))
    return s


# The far mountains: a child of the camera, so they stay put as the camera moves --------------
def far_peaks():
    """Two ranges of peaks under snow, the farther paler, and a dark band of forest at their
    feet; the sun is still low behind the left range."""
    s = [circle(-18, 9.0, 3.0, "#fffbe8", soft=3.0, alpha=0.5)]
    # the farthest range: pale, wide snow caps
    far = [(-48, 0), (-40, 5.5), (-35, 3.8), (-27, 8.2), (-20, 4.6), (-12, 7.0), (-5, 3.5),
           (3, 9.0), (10, 5.2), (17, 7.6), (24, 4.0), (32, 8.4), (40, 4.8), (48, 6.5), (48, 0)]
    s.append(poly(far, PEAK_FAR))
    for (x0, y0), (x1, y1), (x2, y2) in zip(far, far[1:], far[2:]):
        if y1 > y0 and y1 > y2 and y1 > 5:  # a snow cap on every high peak
            d = 0.32 * (y1 - 2.5)
            l = (x1 + (x0 - x1) * d / (y1 - y0), y1 - d)
            r = (x1 + (x2 - x1) * d / (y1 - y2), y1 - d)
            s.append(poly([l, (x1, y1), r, ((x1 + r[0]) / 2, y1 - d * 0.75), (x1, y1 - d * 0.55),
                           ((x1 + l[0]) / 2, y1 - d * 0.8)], SNOW))
            s.append(poly([(x1, y1), r, ((x1 + r[0]) / 2, y1 - d * 0.75), (x1, y1 - d * 0.55)], SNOW_SHADE))
    # the nearer range: darker, snow only on the tops
    mid = [(-48, 0), (-42, 2.8), (-31, 4.6), (-24, 2.6), (-15, 5.2), (-8, 2.4), (0, 4.4),
           (7, 2.2), (14, 5.6), (22, 2.8), (30, 4.2), (38, 2.5), (48, 3.8), (48, 0)]
    s.append(poly(mid, PEAK_MID))
    for (x0, y0), (x1, y1), (x2, y2) in zip(mid, mid[1:], mid[2:]):
        if y1 > y0 and y1 > y2 and y1 > 4:
            d = 0.7
            s.append(poly([(x1 + (x0 - x1) * d / (y1 - y0), y1 - d), (x1, y1),
                           (x1 + (x2 - x1) * d / (y1 - y2), y1 - d)], SNOW))
    # forest at their feet, a row of small pines against the haze
    s.append(box(0, -8.0, 96, 16.4, FOREST_FAR, fillBottom=mix(FOREST_FAR, FOREST_NEAR, 0.6)))
    rng = random.Random(3)
    x = -47.0
    while x < 47:
        h = rng.uniform(0.9, 1.6)
        s += pine_shapes(x, 0.0, h, FOREST_FAR, mix(FOREST_FAR, "#000000", 0.15), far=True)
        x += rng.uniform(0.6, 1.2)
    return sprite("world3-peaks-far", s)


def clouds():
    """A few thin white morning clouds, high up (a child of the camera)."""
    s = []
    for cx, cy, k in ((-15, 1.2, 0.9), (2, 0.5, 0.6), (17, 1.5, 1.0)):
        for dx, dy, rx, ry in ((-2.0, 0, 1.8, 0.45), (0, 0.2, 2.4, 0.6), (2.1, 0.05, 1.6, 0.4)):
            s.append(ellipse(cx + dx * k, cy + dy * k, rx * k, ry * k, CLOUD, fillBottom=CLOUD_BOTTOM))
    return sprite("world3-clouds", s)


# The slopes behind the site: world-fixed, in place of the near hills -----------------------
def slopes():
    """Pine-covered ridges with grey rock faces breaking through, behind the level. Its object
    stands at y = -1; everything starts below ground level, so the ground hides its feet."""
    rng = random.Random(11)
    s = []
    # the ridge line, rising and falling, in the forest's green
    pts = [(-160, -2)]
    x = -160.0
    while x < 360:
        pts.append((x, rng.uniform(5.0, 10.0)))
        x += rng.uniform(12, 22)
    pts += [(360, -2)]
    s.append(poly(pts, mix(FOREST_NEAR, "#9fb3b8", 0.35)))
    # grey rock breaking through below the ridge tops: crags with a dark cleft
    for (x0, y0), (x1, y1) in zip(pts[1:-2], pts[2:-1]):
        if rng.random() < 0.5:
            t = rng.uniform(0.3, 0.7)
            xm, ym = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - 0.6
            w, h = rng.uniform(1.6, 3.0), rng.uniform(2.0, 3.4)
            s.append(poly([(xm - w, ym - h), (xm - w * 0.7, ym - h * 0.35), (xm - w * 0.2, ym), (xm + w * 0.35, ym - h * 0.2),
                           (xm + w, ym - h * 0.75), (xm + w * 0.8, ym - h)], mix(ROCK, "#9fb3b8", 0.3)))
            s.append(line([(xm - w * 0.1, ym - h * 0.2), (xm + w * 0.15, ym - h * 0.6), (xm, ym - h * 0.95)],
                          mix(ROCK_EDGE, "#9fb3b8", 0.3), 0.14))
    # pines in front of the ridge
    x = -160.0
    while x < 360:
        h = rng.uniform(3.0, 5.5)
        s += pine_shapes(x, rng.uniform(-1.0, 2.5), h, mix(PINE, "#9fb3b8", 0.3), mix(PINE_DARK, "#9fb3b8", 0.3),
                         far=True)
        x += rng.uniform(2.0, 4.0)
    s.append(box(100, -4.0, 520, 6, mix(FOREST_NEAR, "#9fb3b8", 0.3)))
    return sprite("world3-slopes", s)


# Props on the site --------------------------------------------------------------------------
def pine():
    return sprite("world3-pine", [ellipse(0, 0.02, 0.7, 0.1, "#00000030", soft=0.12)] + pine_shapes(0, 0, 5.0))


def boulder():
    return sprite("world3-boulder", [
        ellipse(0, 0.02, 1.0, 0.12, "#00000030", soft=0.15),
        poly([(-0.95, 0), (-0.8, 0.55), (-0.3, 0.95), (0.35, 0.9), (0.85, 0.5), (1.0, 0)], ROCK,
             outline=ROCK_EDGE, width=0.06),
        poly([(-0.3, 0.95), (0.35, 0.9), (0.1, 0.55), (-0.35, 0.6)], mix(ROCK, "#ffffff", 0.2)),
        line([(0.2, 0.5), (0.5, 0.15)], ROCK_DARK, 0.06)])


def sign():
    """A yellow diamond road sign on a post: a steep grade ahead."""
    return sprite("world3-sign", [
        box(0, 0.8, 0.1, 1.6, POST),
        box(0, 1.9, 0.8, 0.8, SIGN_YELLOW, outline=SIGN_EDGE, width=0.06, angle=45, radius=0.05),
        poly([(-0.28, 1.7), (0.28, 1.7), (0.28, 2.0)], SIGN_EDGE)])


def barrier():
    """A red and white road barrier on two feet, 2 m wide."""
    s = [box(-0.8, 0.35, 0.12, 0.7, POST), box(0.8, 0.35, 0.12, 0.7, POST),
         box(-0.8, 0.04, 0.5, 0.08, POST), box(0.8, 0.04, 0.5, 0.08, POST),
         box(0, 0.6, 2.0, 0.3, BARRIER_WHITE, outline="#5a5550", width=0.04)]
    for k in range(5):
        x = -0.8 + 0.4 * k
        s.append(poly([(x - 0.1, 0.46), (x + 0.1, 0.46), (x + 0.2, 0.74), (x, 0.74)], BARRIER_RED))
    return sprite("world3-barrier", s)


def hut():
    """The site hut: an orange cabin with a window and a door, on blocks."""
    return sprite("world3-hut", [
        box(-1.5, 0.1, 0.4, 0.2, ROCK_DARK), box(1.5, 0.1, 0.4, 0.2, ROCK_DARK),
        box(0, 1.3, 4.0, 2.2, HUT_WALL, outline=mix(HUT_WALL, "#000000", 0.4), width=0.06),
        poly([(-2.2, 2.4), (2.2, 2.4), (2.0, 2.7), (-2.0, 2.7)], HUT_ROOF),
        box(-0.9, 1.5, 1.2, 0.8, "#a9c8de", outline="#f4f1ea", width=0.08),
        box(1.0, 1.05, 0.8, 1.6, HUT_DOOR, outline="#3f2c1a", width=0.05),
        circle(1.25, 1.05, 0.05, "#d9d6cc"),
        line([(-1.8, 2.0), (-1.8, 0.3)], mix(HUT_WALL, "#000000", 0.2), 0.04)])


def gravel():
    rng = random.Random(5)
    s = [poly([(-2.2, 0), (-1.2, 0.7), (-0.2, 1.15), (0.6, 1.05), (1.5, 0.6), (2.3, 0)], GRAVEL)]
    for _ in range(40):
        x = rng.uniform(-1.8, 1.9)
        top = 1.1 * (1 - (abs(x - 0.2) / 2.1) ** 2)
        y = rng.uniform(0.05, max(0.1, top - 0.1))
        s.append(circle(x, y, rng.uniform(0.04, 0.09), rng.choice([GRAVEL_DARK, mix(GRAVEL, "#ffffff", 0.25)])))
    return sprite("world3-gravel", s)


# The landmarks of levels 3-1 to 3-6 -------------------------------------------------------------
def tunnel_mouth():
    """3-1: the portal of a road tunnel in a rock face: an arch of dressed stone, dark inside,
    origin at the middle of the road, 6 m wide and 5 m high."""
    s = [poly([(-5, 0), (-5, 7.5), (-2, 8.5), (3, 8.2), (5, 7.0), (5, 0)], ROCK_DARK),
         box(0, 2.1, 5.0, 4.2, mix(ROCK_EDGE, "#000000", 0.3)),
         ellipse(0, 4.2, 2.5, 1.6, mix(ROCK_EDGE, "#000000", 0.3)),
         box(0, 1.5, 4.0, 3.0, "#1c1b1a"), ellipse(0, 3.0, 2.0, 1.3, "#1c1b1a")]
    for k in range(9):  # the arch's stones
        a = math.pi * k / 8
        cx, cy = 2.75 * math.cos(a), 4.2 + 1.85 * math.sin(a)
        s.append(box(cx, cy, 0.7, 0.5, ROCK, outline=ROCK_EDGE, width=0.04, angle=math.degrees(a) - 90))
    s += [box(-2.6, 2.1, 0.5, 4.2, ROCK, outline=ROCK_EDGE, width=0.04),
          box(2.6, 2.1, 0.5, 4.2, ROCK, outline=ROCK_EDGE, width=0.04),
          box(0, 6.6, 2.6, 0.6, SIGN_YELLOW, outline=SIGN_EDGE, width=0.05)]
    return sprite("world3-tunnel", s)


def loading_bank():
    """3-1: the concrete face of the loading bank cut into the rock shelf (origin: the shelf's
    corner, the face 1.1 m high below it), with a yellow and black edge, rubber buffers and the kerb on its edge."""
    s = [box(0.6, -0.55, 1.2, 1.1, "#b9b5aa", outline="#7b776d", width=0.05),
         box(0.6, -0.06, 1.2, 0.12, "#e0b22e")]
    for k in range(4):
        s.append(poly([(0.05 + 0.3 * k, -0.12), (0.2 + 0.3 * k, -0.12), (0.3 + 0.3 * k, 0.0), (0.15 + 0.3 * k, 0.0)], "#3b3326"))
    s += [box(0.06, -0.75, 0.14, 0.35, "#2a2b2e", radius=0.04), box(0.6, -1.1, 1.2, 0.08, "#7b776d"),
          box(0.175, 0.15, 0.35, 0.3, "#e0b22e", outline="#3b3326", width=0.04), box(0.175, 0.15, 0.35, 0.1, "#3b3326")]
    return sprite("world3-loading-bank", s)


def gantry():
    """3-6: the loading gantry at the quarry bench's edge (origin: the bench's corner): a steel
    portal standing on the bench, its beam 1.1 m above the bench reaching out over the edge,
    low enough to stop a bulldozer's cab while crates pass under it."""
    steel, dark, edge = V.STEEL, V.STEEL_DARK, V.STEEL_EDGE
    s = [box(1.6, 1.05, 0.2, 2.1, dark, outline=edge, width=0.04),
         box(0.75, 1.25, 2.3, 0.3, "#e0b22e", outline="#3b3326", width=0.05)]
    for k in range(5):
        x = -0.3 + 0.45 * k
        s.append(poly([(x, 1.1), (x + 0.2, 1.1), (x + 0.35, 1.4), (x + 0.15, 1.4)], "#3b3326"))
    s += [line([(1.6, 2.1), (0.2, 1.4)], steel, 0.08), box(1.6, 0.04, 0.5, 0.08, dark)]
    return sprite("world3-gantry", s)


def landmarks():
    return [tunnel_mouth(), loading_bank(), gantry()]


# Prefabs and the base scene -----------------------------------------------------------------
def prefabs():
    return [
        {"//": "The mountain's rock: the Ground prefab with a grey-brown rock band over reddish-brown earth. "
               "Give the points with \"set\": {\"ChainCollider\": {\"points\": [...]}}.",
         "prefab": "Ground", "name": "World3Rock",
         "set": {"Terrain": {"fill": ROCK_FILL, "top": ROCK_TOP, "topWidth": 0.55}}},
        prop("World3Pine", "world3-pine", -12),
        prop("World3Boulder", "world3-boulder", -7),
        prop("World3Sign", "world3-sign", -8),
        prop("World3Barrier", "world3-barrier", -7),
        prop("World3Hut", "world3-hut", -11),
        prop("World3Gravel", "world3-gravel", -7),
    ]


def base_scene():
    return base_scene_of(
        "World 3, the mountain works: the level base under a cool clear morning sky, with snowy peaks "
        "far off and pine ridges with rock faces behind the site. Written by tools/datagen/make_world3_look.py.",
        SKY_TOP, SKY_HORIZON, "world3-peaks-far", "world3-clouds", "world3-slopes")


def main():
    sprites = [far_peaks(), clouds(), slopes(), pine(), boulder(), sign(), barrier(), hut(), gravel()]
    write_look(3, sprites, prefabs(), base_scene(), landmarks())


if __name__ == "__main__":
    main()
