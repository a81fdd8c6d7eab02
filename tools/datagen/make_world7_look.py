#!/usr/bin/env python3
"""Writes the look of world 7, the winter works: the sprites of data/sprites/world7.json, the
props' prefabs (data/prefabs/World7*.json) and the scene World7Base that every world-7 level
includes (the level base under a cold winter sky with a low sun, a frozen lake and white hills
far off, birch and snow-laden fir woods behind the site).

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world7_look
The drawing helpers come from common.py.

A world-7 level includes "World7Base" instead of "level-base", stands on a World7Snow (the
Ground prefab in frozen dark earth under a snow band) and dresses its site with World7Fir,
World7Birch, World7SnowPole, World7Cabin, World7Drums, World7Plough and World7Shed. The
landmarks of levels 7-1 to 7-6 are in data/sprites/world7-levels-1to6.json.
"""
import math
import random

import make_vehicle_data as V
from common import box, circle, ellipse, poly, line, sprite, mix, prop, write_look
from common import base_scene as base_scene_of


# Palette: a cold clear afternoon in deep winter -----------------------------------------------
SKY_TOP, SKY_HORIZON = "#4f6f99", "#e9cfd6"
SUN, SUN_GLOW = "#fff1d6", "#ffd9b8"
HILL_FAR, HILL_MID, HILL_SHADE = "#e4e3ee", "#d3d9ea", "#b3bfd8"
ICE, ICE_DARK, ICE_GLINT = "#b9cfe0", "#93adc6", "#eef5fb"
FIR_FAR, FIR_MID, FIR_NEAR = "#7d8ea6", "#4f6677", "#2c4450"
SNOW, SNOW_SHADE, SNOW_BLUE = "#f7f9fc", "#d8e2f0", "#b8c8e2"
BIRCH, BIRCH_MARK, TWIG = "#eeeae3", "#3a3a3e", "#6e6470"
EARTH, SNOW_TOP = "#3c3843", "#dde6f2"
CLOUD, CLOUD_BOTTOM = "#fbeef0d8", "#d9c9dcb0"
CABIN, CABIN_DARK, CABIN_ROOF = "#b2452f", "#6e2a1d", "#40464f"
WINDOW_WARM = "#ffd27a"
DRUM, DRUM_DARK, DRUM_BAND = "#2f6fb0", "#1f4a78", "#d9dde3"
PLOUGH, PLOUGH_DARK = "#f0a81c", "#8a5a0c"
SHED, SHED_DARK = "#7b6552", "#4e3f33"
POLE_RED, POLE_WHITE = "#d2352b", "#f4f2ee"
STEEL, STEEL_DARK = V.STEEL, V.STEEL_DARK


def fir_points(x, y, h, w=None):
    """The outline of a fir at x, y, h metres high: three drooping tiers, one polygon."""
    w = w or h * 0.36
    pts = [(x - h * 0.03, y), (x - w * 0.5, y + h * 0.08)]
    tiers = ((0.08, 1.0), (0.38, 0.72), (0.64, 0.46))
    for base, frac in tiers:
        pts += [(x - w * frac, y + h * base), (x - w * frac * 0.3, y + h * (base + 0.16))]
    pts.append((x, y + h))
    for base, frac in reversed(tiers):
        pts += [(x + w * frac * 0.3, y + h * (base + 0.16)), (x + w * frac, y + h * base)]
    pts += [(x + w * 0.5, y + h * 0.08), (x + h * 0.03, y)]
    return pts


def snowy_fir(x, y, h, fill, snow=SNOW, shade=SNOW_SHADE, tiers=3):
    """A fir with snow lying on its tiers: the tree, then a white cap on the upper face of the
    top `tiers` tiers (shaded on the right, where the low sun does not reach; far trees carry
    their snow unshaded)."""
    w = h * 0.36
    s = [poly(fir_points(x, y, h), fill)]
    for base, frac in ((0.08, 1.0), (0.38, 0.72), (0.64, 0.46))[3 - tiers:]:
        top = y + h * (base + 0.16) if base < 0.6 else y + h
        half = w * frac
        yb = y + h * base
        s.append(poly([(x - half, yb), (x - half * 0.55, yb + h * 0.05), (x, top - h * 0.04), (x, top)], snow))
        if shade:
            s.append(poly([(x, top), (x, top - h * 0.04), (x + half * 0.55, yb + h * 0.05), (x + half, yb)], shade))
    return s


def birch(x, y, h, bark=BIRCH, mark=BIRCH_MARK, twig=TWIG, rng=None, far=False):
    """A bare birch at x, y, h metres high: a white trunk with dark marks and a few thin
    branches reaching up (a far one: the trunk and one forked crown)."""
    rng = rng or random.Random(int(x * 10) + 7)
    s = [line([(x, y), (x + h * 0.02, y + h)], bark, 0.05 * h ** 0.8)]
    if far:
        t = (x + h * 0.01, y + h * 0.5)
        s.append(line([(t[0] - h * 0.2, y + h * 0.85), t, (t[0] + h * 0.2, y + h * 0.8)], twig, 0.012 * h))
        return s
    for k in range(3):
        yy = y + h * (0.15 + 0.22 * k)
        s.append(line([(x - 0.03 * h, yy), (x + 0.03 * h, yy + 0.01 * h)], mark, 0.03 * h))
    for k in range(5):
        yy = y + h * (0.45 + 0.1 * k)
        side = -1 if k % 2 else 1
        s.append(line([(x + h * 0.01, yy), (x + side * h * rng.uniform(0.14, 0.24), yy + h * rng.uniform(0.14, 0.24))],
                      twig, 0.012 * h))
    return s


# The far view: a child of the camera --------------------------------------------------------------
def far_hills():
    """The low winter sun over white hills, a frozen lake at their feet with a dark fringe of
    far firs along its far shore."""
    hz = 1.0
    s = [circle(-16, hz + 3.6, 5.0, SUN_GLOW, soft=4.5, alpha=0.55),
         circle(-16, hz + 3.6, 1.3, SUN, soft=0.25)]
    far = [(-48, hz)] + [(x, hz + 3.2 + 1.6 * math.sin(x * 0.21 + 1.0) + 0.9 * math.sin(x * 0.53))
                         for x in range(-48, 49, 2)] + [(48, hz)]
    s.append(poly(far, HILL_FAR))
    # blue shade on the hills' sides away from the sun
    s.append(poly([(-48, hz)] + [(x, y - 0.9) for x, y in far[1:-1]] + [(48, hz)], HILL_SHADE, alpha=0.45))
    mid = [(-48, hz)] + [(x, hz + 1.6 + 0.8 * math.sin(x * 0.33 + 2.0) + 0.4 * math.sin(x * 0.9))
                         for x in range(-48, 49, 2)] + [(48, hz)]
    s.append(poly(mid, HILL_MID))
    rng = random.Random(7)
    x = -47.5
    while x < 47.5:  # the far shore's firs
        h = rng.uniform(0.9, 1.7)
        s.append(poly(fir_points(x, hz - 0.1, h), FIR_FAR))
        x += rng.uniform(0.35, 0.9)
    # the frozen lake, with the sun's glint on the ice
    s.append(box(0, hz - 8.0, 96, 16, ICE, fillBottom=ICE_DARK))
    s.append(ellipse(-16, hz - 0.6, 4.0, 0.18, ICE_GLINT, soft=0.3, alpha=0.8))
    for k in range(6):  # cracks and wind-swept streaks on the ice
        xx, yy = -40 + 15 * k + rng.uniform(-3, 3), hz - 0.6 - rng.uniform(0, 1.5)
        s.append(line([(xx, yy), (xx + rng.uniform(2, 4), yy + 0.05)], ICE_DARK, 0.04))
    return sprite("world7-hills-far", s)


def clouds():
    """Thin streaks of high cloud, pink from the low sun underneath (a child of the camera)."""
    s = []
    for cx, cy, w, h in ((-20, 2.2, 22, 0.5), (-4, 1.4, 30, 0.35), (14, 2.6, 24, 0.45), (26, 1.0, 14, 0.3)):
        s.append(ellipse(cx, cy, w / 2, h / 2, CLOUD, fillBottom=CLOUD_BOTTOM, soft=0.35))
    return sprite("world7-clouds", s)


# The woods behind the site: world-fixed, in place of the near hills --------------------------------
def woods_back():
    """The back row of the woods: a snow bank, then pale firs and birches. Its object stands at
    y = -1 and draws behind the front row."""
    rng = random.Random(21)
    s = [box(100, -6.5, 500, 11, mix(SNOW_SHADE, FIR_MID, 0.25))]
    x = -150.0
    while x < 348:
        if rng.random() < 0.35:
            s += birch(x, -1.0, rng.uniform(8, 11), mix(BIRCH, SNOW_BLUE, 0.5), mix(BIRCH_MARK, SNOW_BLUE, 0.5),
                       mix(TWIG, SNOW_BLUE, 0.5), rng, far=True)
        else:
            s += snowy_fir(x, -1.0, rng.uniform(10, 14), mix(FIR_MID, SNOW_BLUE, 0.45), mix(SNOW, SNOW_BLUE, 0.3),
                           None, tiers=1)
        x += rng.uniform(2.0, 3.6)
    return sprite("world7-woods-back", s)


def woods():
    """The front row of the woods behind the site: snow-laden firs and white birches standing in
    a snow bank. Its object stands at y = -1; the trees' feet start below ground level."""
    rng = random.Random(22)
    s = []
    x = -149.0
    while x < 348:
        if rng.random() < 0.3:
            s += birch(x, -1.0, rng.uniform(6, 9), rng=rng, far=True)
            x += rng.uniform(1.4, 2.4)
            continue
        s += snowy_fir(x, -1.0, rng.uniform(6.5, 10), mix(FIR_NEAR, SNOW_BLUE, 0.15), tiers=1)
        x += rng.uniform(2.6, 3.8)
    bank = [(-150, -2.0)]
    xx = -150.0
    while xx < 350:
        bank.append((xx, -0.3 + rng.uniform(0.0, 0.7)))
        xx += rng.uniform(4, 8)
    bank.append((350, -2.0))
    s.append(poly(bank, mix(SNOW_SHADE, SNOW_BLUE, 0.4)))
    return sprite("world7-woods", s)


# Props on the site --------------------------------------------------------------------------------
def near_fir():
    """A snow-laden fir at the front of the site, 8 m high, origin at its foot."""
    return sprite("world7-fir", [ellipse(0, 0.02, 1.4, 0.12, SNOW_BLUE + "90", soft=0.2),
                                 box(0, 0.5, 0.35, 1.0, "#4a3528")] + snowy_fir(0, 0.3, 7.7, FIR_NEAR))


def near_birch():
    """A bare birch, 7 m high, origin at its foot."""
    return sprite("world7-birch", [ellipse(0, 0.02, 0.7, 0.1, SNOW_BLUE + "90", soft=0.15)] + birch(0, 0, 7.0))


def snow_pole():
    """A red and white snow pole marking the road's edge, 2 m high, origin at its foot."""
    s = [box(0, 1.0, 0.09, 2.0, POLE_WHITE, outline="#8a8f99", width=0.02)]
    for k in range(4):
        s.append(box(0, 0.35 + 0.45 * k, 0.09, 0.2, POLE_RED))
    s.append(ellipse(0, 0.03, 0.25, 0.06, SNOW_BLUE, soft=0.05))
    return sprite("world7-snow-pole", s)


def cabin():
    """The heated site cabin: a red container cabin with a warm lit window, snow on its roof and
    smoke rising from the chimney; 5 m wide, origin at its foot, middle. Scenery only."""
    s = [box(-2.0, 0.12, 0.5, 0.24, STEEL_DARK), box(2.0, 0.12, 0.5, 0.24, STEEL_DARK),
         box(0, 1.45, 5.0, 2.5, CABIN, outline=CABIN_DARK, width=0.07)]
    for k in range(1, 10):
        s.append(line([(-2.5 + 0.5 * k, 0.25), (-2.5 + 0.5 * k, 2.65)], "#00000022", 0.05))
    s += [box(-1.0, 1.6, 1.5, 0.9, WINDOW_WARM, outline="#f4f1ea", width=0.08),
          line([(-1.0, 1.15), (-1.0, 2.05)], "#f4f1ea", 0.05),
          box(1.4, 1.2, 0.9, 1.8, CABIN_DARK, outline="#3a1710", width=0.05), circle(1.7, 1.2, 0.05, "#d9d6cc"),
          box(0, 2.75, 5.3, 0.2, CABIN_ROOF),
          poly([(-2.7, 2.85), (-2.5, 3.15), (2.5, 3.15), (2.7, 2.85)], SNOW),
          poly([(0.6, 3.15), (2.5, 3.15), (2.7, 2.85), (0.9, 2.85)], SNOW_SHADE),
          box(-1.8, 3.5, 0.3, 1.0, "#5a5f66"), box(-1.8, 4.02, 0.42, 0.1, "#3c4047")]
    for k, (dx, dy, rad) in enumerate(((0.0, 4.5, 0.28), (0.25, 5.1, 0.38), (0.7, 5.8, 0.5), (1.3, 6.5, 0.62))):
        s.append(circle(-1.8 + dx, dy, rad, "#e7e6ee", soft=rad * 0.8, alpha=0.75 - 0.14 * k))
    s.append(ellipse(-1.0, 0.05, 1.2, 0.12, WINDOW_WARM, soft=0.3, alpha=0.35))  # the window's glow on the snow
    return sprite("world7-cabin", s)


def drums():
    """Three blue fuel drums, two standing and one lying, with snow on their lids; origin at their foot."""
    s = [ellipse(0.1, 0.02, 1.5, 0.12, "#00000030", soft=0.15)]
    for x in (-0.75, 0.0):
        s += [box(x, 0.45, 0.62, 0.9, DRUM, outline=DRUM_DARK, width=0.04),
              line([(x - 0.31, 0.3), (x + 0.31, 0.3)], DRUM_BAND, 0.05),
              line([(x - 0.31, 0.62), (x + 0.31, 0.62)], DRUM_BAND, 0.05),
              ellipse(x, 0.92, 0.32, 0.07, SNOW)]
    s += [box(1.0, 0.31, 0.9, 0.62, DRUM, outline=DRUM_DARK, width=0.04),
          ellipse(1.45, 0.31, 0.08, 0.31, DRUM_DARK), ellipse(1.0, 0.64, 0.42, 0.06, SNOW)]
    return sprite("world7-drums", s)


def plough():
    """A snowplough blade left on the ground, 3 m wide, with the snow it pushed; origin at its foot."""
    return sprite("world7-plough", [
        poly([(-1.8, 0), (-1.5, 0.5), (-0.6, 0.75), (-0.2, 0)], SNOW_SHADE),
        poly([(-0.1, 0), (-0.35, 0.5), (-0.2, 1.0), (1.5, 1.0), (1.55, 0)], PLOUGH, outline=PLOUGH_DARK, width=0.06),
        poly([(-0.35, 0.5), (-0.2, 1.0), (1.5, 1.0), (1.5, 0.85), (-0.1, 0.85)], mix(PLOUGH, "#ffffff", 0.25)),
        box(0.7, 0.06, 1.7, 0.12, STEEL_DARK),
        box(1.7, 0.5, 0.2, 0.7, STEEL_DARK), line([(1.7, 0.3), (2.2, 0.4)], STEEL_DARK, 0.1),
        poly([(-0.2, 1.0), (0.3, 1.12), (1.5, 1.08), (1.5, 1.0)], SNOW)])


def shed():
    """A timber shed with a snow-loaded roof and icicles hanging from its eaves; 4 m wide,
    origin at its foot, middle. Scenery only."""
    s = [box(0, 1.2, 4.0, 2.4, SHED, outline=SHED_DARK, width=0.07)]
    for k in range(1, 8):
        s.append(line([(-2 + 0.5 * k, 0.05), (-2 + 0.5 * k, 2.35)], "#00000026", 0.05))
    s += [box(-0.6, 0.9, 1.4, 1.8, "#2f2620", outline=SHED_DARK, width=0.05),
          poly([(-2.4, 2.4), (0, 3.4), (2.4, 2.4)], "#4a4038"),
          poly([(-2.5, 2.35), (-2.4, 2.6), (0, 3.6), (0, 3.4)], SNOW),
          poly([(0, 3.4), (0, 3.6), (2.4, 2.6), (2.5, 2.35)], SNOW_SHADE)]
    rng = random.Random(9)
    for k in range(13):  # icicles along both eaves
        x = -2.35 + 0.39 * k
        y = 2.35 + 0.9 * (1 - abs(x) / 2.4) * 0 - 0.02
        length = rng.uniform(0.15, 0.55)
        s.append(poly([(x - 0.06, y), (x + 0.06, y), (x, y - length)], "#dceefbdd"))
    return sprite("world7-shed", s)


# The landmarks of levels 7-1 to 7-6 ---------------------------------------------------------------
def pond_ice():
    """7-1: the ice of the frozen pond at the end of the site, 3.5 m across its floor (origin at
    the middle of the floor), with frozen reeds standing out of it at both banks."""
    s = [poly([(-2.0, 0.02), (-1.75, -0.3), (1.75, -0.3), (2.0, 0.02)], ICE, fillBottom=ICE_DARK),
         line([(-1.95, 0.0), (1.95, 0.0)], ICE_GLINT, 0.06),
         line([(-1.4, -0.12), (-0.5, -0.18), (0.1, -0.1)], ICE_GLINT, 0.03),
         line([(0.6, -0.2), (1.4, -0.15)], ICE_DARK, 0.03)]
    for x0, lean in ((-1.9, -0.1), (-1.7, 0.05), (-1.5, -0.04), (1.6, 0.08), (1.85, -0.05)):
        s.append(line([(x0, 0), (x0 + lean, 0.8 + abs(lean) * 3)], "#8a7a5c", 0.04))
        s.append(ellipse(x0 + lean, 0.75 + abs(lean) * 3, 0.05, 0.14, "#6b5a3e"))
    return sprite("world7-pond-ice", s)


def chock():
    """7-1: a frozen log lying across the road as a wheel stop, 0.26 m thick, snow on its top;
    origin at its foot."""
    return sprite("world7-chock", [circle(0, 0.13, 0.13, V.BARK, outline=V.BARK_DARK, width=0.04),
                                   circle(0, 0.13, 0.09, V.LOG_END), circle(0, 0.13, 0.035, V.LOG_RING),
                                   ellipse(0, 0.25, 0.12, 0.04, SNOW)])


def ice_cliff():
    """7-2: the ice on the face of the cliff under the quarry shelf (origin: the shelf's corner;
    the face falls 10 m to the road, 0.9 m out over its upper 4 m and 0.6 m more below): frozen
    meltwater streaks down the rock and a fringe of icicles under the snow lip."""
    def face_x(t):  # the face at depth t (0 at the top, 1 at the road)
        return -0.9 * t / 0.4 if t < 0.4 else -0.9 - 0.6 * (t - 0.4) / 0.6

    s = []
    rng = random.Random(72)
    for k in range(6):  # the streaks, a little inside the face
        t0, t1, d = rng.uniform(0.02, 0.2), rng.uniform(0.5, 0.97), 0.12 + 0.22 * k
        pts = [(face_x(t) + d, -10 * t) for t in (t0, (t0 + t1) / 2, t1)]
        s.append(line(pts, mix(ICE, "#ffffff", 0.25) + "b0", rng.uniform(0.1, 0.22)))
    s.append(poly([(-0.45, 0.0), (1.6, 0.02), (1.6, 0.22), (0.2, 0.2), (-0.5, 0.08)], SNOW))  # the snow lip
    for k in range(6):  # icicles hanging from the lip, against the face
        x = -0.4 + 0.13 * k
        length = rng.uniform(0.4, 1.0) if k % 3 else rng.uniform(0.9, 1.4)
        s.append(poly([(x - 0.06, 0.02), (x + 0.06, 0.02), (x - 0.01, 0.02 - length)], "#e3f1fbdd"))
    return sprite("world7-ice-cliff", s)


def landmarks():
    return [pond_ice(), chock(), ice_cliff()]


# Prefabs and the base scene -----------------------------------------------------------------------
def prefabs():
    return [
        {"//": "The winter ground: the Ground prefab in frozen dark earth under a band of snow. "
               "Give the points with \"set\": {\"ChainCollider\": {\"points\": [...]}}.",
         "prefab": "Ground", "name": "World7Snow",
         "set": {"Terrain": {"fill": EARTH, "top": SNOW_TOP, "topWidth": 0.5}}},
        prop("World7Fir", "world7-fir", -14),
        prop("World7Birch", "world7-birch", -14),
        prop("World7SnowPole", "world7-snow-pole", -7),
        prop("World7Cabin", "world7-cabin", -16),
        prop("World7Drums", "world7-drums", -8),
        prop("World7Plough", "world7-plough", -8),
        prop("World7Shed", "world7-shed", -16),
    ]


def base_scene():
    return base_scene_of(
        "World 7, the winter works: the level base under a cold winter sky with a low sun, white "
        "hills and a frozen lake far off, and birch and fir woods under snow behind the site. "
        "Written by tools/datagen/make_world7_look.py.",
        SKY_TOP, SKY_HORIZON, "world7-hills-far", "world7-clouds", "world7-woods",
        objects=[
            {"name": "WoodsBack", "position": [0, -1, 31],
             "components": [{"type": "SpriteRenderer", "sprite": "world7-woods-back", "renderQueue": 1000, "sortingOrder": -21}]},
        ])


def main():
    sprites = [far_hills(), clouds(), woods_back(), woods(), near_fir(), near_birch(), snow_pole(), cabin(), drums(),
               plough(), shed()]
    write_look(7, sprites, prefabs(), base_scene(), landmarks())


if __name__ == "__main__":
    main()
