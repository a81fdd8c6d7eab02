#!/usr/bin/env python3
"""Writes the look of world 4, the forest sawmill: the sprites of data/sprites/world4.json, the
props' prefabs (data/prefabs/World4*.json) and the scene World4Base that every world-4 level
includes (the level base under a soft overcast sky, with a misty blue-green hillside of
conifers far off and the dark edge of the forest behind the level).

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world4_look
The drawing helpers come from common.py.

A world-4 level includes "World4Base" instead of "level-base", stands on a World4Ground (the
Ground prefab in dark loam under a moss-green top), and dresses its ground with World4Conifer,
World4Stump, World4LogPile, World4Roots, World4Sawmill and World4WaterTower.
"""
import random

import make_vehicle_data as V
from common import box, circle, ellipse, poly, line, sprite, mix, prop, write_look
from common import base_scene as base_scene_of


# Palette: an overcast day in a conifer forest -------------------------------------------------
SKY_TOP, SKY_HORIZON = "#8797a8", "#d5dcdb"
MIST, MIST_LIGHT = "#b9c8c6", "#cfd9d6"
HILL_FAR, HILL_MID = "#8fa8a2", "#6f8f86"
PINE_FAR, PINE_MID, PINE_NEAR = "#6a8a80", "#4a6b5e", "#2f4a3c"
LOAM, MOSS = "#3a2a1f", "#5e7f3a"
ROOT, ROOT_DARK = "#5a3f2a", "#3f2b1c"
BARK, BARK_DARK, LOG_END, LOG_RING = V.BARK, V.BARK_DARK, V.LOG_END, V.LOG_RING
CLOUD, CLOUD_BOTTOM = "#e6eaeae0", "#c9d1d3c0"
SHED, SHED_DARK, SHED_ROOF = "#8a5a3a", "#5e3b24", "#4d5459"
TANK, TANK_DARK = "#7c5a3c", "#4e3724"


def conifer_points(x, y, h):
    """The outline of a spruce standing at x, y, h metres high: four stacked tiers, one polygon."""
    w = h * 0.34
    pts = [(x - h * 0.03, y)] + [(x - w * 0.45, y + h * 0.12)]
    for k in range(4):  # up the left side, tier by tier
        base = y + h * (0.12 + 0.2 * k)
        half = w * (1.0 - 0.2 * k)
        pts += [(x - half, base), (x - half * 0.35, base + h * 0.09)]
    pts.append((x, y + h))
    for k in reversed(range(4)):
        base = y + h * (0.12 + 0.2 * k)
        half = w * (1.0 - 0.2 * k)
        pts += [(x + half * 0.35, base + h * 0.09), (x + half, base)]
    pts += [(x + w * 0.45, y + h * 0.12), (x + h * 0.03, y)]
    return pts


def conifer(x, y, h, fill, trunk=None):
    """A spruce at x, y, h metres high: one polygon (and a trunk under it when given)."""
    out = []
    if trunk:
        out.append(box(x, y + h * 0.07, h * 0.05, h * 0.14, trunk))
    out.append(poly(conifer_points(x, y, h), fill))
    return out


# The far hillside: a child of the camera ---------------------------------------------------------
def far_hills():
    """Two misty ridges, the far one pale, the near one covered in a fringe of spruce tops."""
    hz = 1.2
    s = [box(0, hz - 15, 90, 30, MIST_LIGHT)]
    far = [(-45, hz)]
    for k in range(19):
        x = -45 + 5 * k
        far.append((x, hz + 3.2 + 1.8 * ((k * 7) % 5) / 4))
    far.append((45, hz))
    s.append(poly(far, HILL_FAR))
    rng = random.Random(4)
    x = -44.0
    while x < 44:  # the spruce fringe of the far ridge
        s += conifer(x, hz + 2.6 + rng.uniform(-0.4, 0.9), rng.uniform(1.4, 2.2), mix(HILL_FAR, PINE_FAR, 0.4))
        x += rng.uniform(0.6, 1.2)
    mid = [(-45, hz - 1)]
    for k in range(31):
        x = -45 + 3 * k
        mid.append((x, hz + 1.3 + 0.9 * ((k * 5) % 4) / 3))
    mid.append((45, hz - 1))
    s.append(poly(mid, HILL_MID))
    x = -44.5
    while x < 44:
        s += conifer(x, hz + 0.9 + rng.uniform(-0.2, 0.6), rng.uniform(1.8, 2.8), PINE_MID if rng.random() < 0.6 else mix(PINE_MID, HILL_MID, 0.4))
        x += rng.uniform(0.5, 1.0)
    # the mist lying in the valley
    s.append(box(0, hz + 0.5, 90, 1.4, MIST + "a0", soft=0.7))
    return sprite("world4-hills-far", s)


def clouds():
    """An overcast sky: long, soft grey bands (a child of the camera)."""
    s = []
    for cx, cy, w, h in ((-14, 1.2, 26, 1.4), (10, 0.5, 30, 1.1), (-2, 2.4, 40, 0.9), (22, 1.9, 18, 1.0)):
        s.append(ellipse(cx, cy, w / 2, h / 2, CLOUD, fillBottom=CLOUD_BOTTOM, soft=0.6))
    return sprite("world4-clouds", s)


# The forest edge behind the level: world-fixed, in place of the near hills -------------------------
def forest_back():
    """The back row of the forest edge: tall, paler spruces. Its object stands at y = -1 like the
    near hills' and draws just behind the front row."""
    rng = random.Random(11)
    s = [box(100, -6.5, 500, 11, mix(LOAM, HILL_MID, 0.55))]
    x = -150.0
    while x < 348:
        s += conifer(x, -1.0, rng.uniform(11, 16), mix(PINE_MID, MIST, 0.35))
        x += rng.uniform(2.2, 3.6)
    return sprite("world4-forest-back", s)


def forest():
    """The front row of the forest edge behind the logging site: dark spruces, now and then a
    clearing with a stack of logs. Its object stands at y = -1; the trees' feet start below
    ground level."""
    rng = random.Random(12)
    s = []
    x = -149.0
    while x < 348:
        if rng.random() < 0.08:  # a clearing with a stack of logs
            for row in range(3):
                for k in range(4 - row):
                    s.append(circle(x + 0.9 * k + 0.45 * row, 0.45 + 0.78 * row, 0.42, mix(LOG_END, MIST, 0.35),
                                    outline=mix(BARK_DARK, MIST, 0.35), width=0.08))
            x += rng.uniform(7, 10)
            continue
        s += conifer(x, -1.0, rng.uniform(7, 11), mix(PINE_NEAR, MIST, 0.2))
        x += rng.uniform(1.8, 3.2)
    return sprite("world4-forest", s)


# Props on the ground ----------------------------------------------------------------------------
def near_conifer():
    """A spruce at the front of the site, 9 m high, origin at its foot."""
    s = [ellipse(0, 0.02, 1.3, 0.12, "#00000030", soft=0.2), box(0, 0.8, 0.4, 1.6, BARK_DARK)]
    for k in range(5):
        base = 1.0 + 1.5 * k
        half = 2.2 * (1.0 - 0.17 * k)
        s.append(poly([(-half, base), (0, base + 2.6), (half, base)], mix(PINE_NEAR, "#000000", 0.05 * (k % 2)),
                      outline=mix(PINE_NEAR, "#000000", 0.3), width=0.06))
    return sprite("world4-conifer", s)


def stump():
    return sprite("world4-stump", [
        ellipse(0, 0.02, 0.6, 0.1, "#00000030", soft=0.12),
        poly([(-0.55, 0), (-0.38, 0.15), (-0.35, 0.6), (0.35, 0.6), (0.38, 0.15), (0.6, 0)], BARK, outline=BARK_DARK, width=0.05),
        ellipse(0, 0.6, 0.36, 0.11, LOG_END, outline=LOG_RING, outlineWidth=0.04),
        ellipse(0, 0.6, 0.18, 0.05, LOG_RING)])


def log_pile():
    """A stack of six logs seen end on, 3 m wide, origin at its foot."""
    s = [ellipse(0, 0.03, 1.7, 0.15, "#00000030", soft=0.2)]
    for row, n in enumerate((3, 2, 1)):
        for k in range(n):
            x = (k - (n - 1) / 2) * 0.98
            y = 0.48 + 0.84 * row
            s += [circle(x, y, 0.48, BARK, outline=BARK_DARK, width=0.06),
                  circle(x, y, 0.38, LOG_END), circle(x, y, 0.22, LOG_RING), circle(x, y, 0.06, BARK_DARK)]
    return sprite("world4-log-pile", s)


def roots():
    """Roots hanging out of a cut bank of loam, 3 m wide, origin at the top band's middle."""
    s = []
    for x0, pts in ((-1.2, [(0, 0), (-0.2, -0.5), (0.1, -1.0), (-0.1, -1.5)]),
                    (-0.2, [(0, 0), (0.25, -0.6), (0.1, -1.2)]),
                    (0.9, [(0, 0), (-0.15, -0.4), (0.2, -0.9), (0.1, -1.6), (0.3, -2.0)]),
                    (0.4, [(0, 0), (0.3, -0.3), (0.5, -0.55)])):
        s.append(line([(x0 + dx, dy) for dx, dy in pts], ROOT, 0.09))
        s.append(line([(x0 + dx + 0.03, dy) for dx, dy in pts[:2]], ROOT_DARK, 0.05))
    return sprite("world4-roots", s)


def sawmill():
    """The sawmill shed, 12 m wide and 6.5 m high, open at the front with the saw bench inside;
    origin at its foot, middle. Scenery only: it stands behind the level."""
    s = [box(0, 2.8, 12, 5.6, SHED, outline=SHED_DARK, width=0.1),
         poly([(-6.6, 5.4), (0, 7.6), (6.6, 5.4)], SHED_ROOF, outline="#33383c", width=0.08),
         box(-1.0, 1.9, 7.0, 3.8, "#2c221a"),  # the open front
         box(-1.0, 0.9, 5.5, 0.5, STEEL_DARK_SAW), circle(-1.0, 1.5, 0.9, "#c7ccd1", outline="#7c868f", width=0.06)]
    for k in range(1, 12):
        s.append(line([(-6 + k, 0.15), (-6 + k, 5.4)], "#00000020", 0.07))
    s += [box(4.3, 3.2, 1.6, 1.1, "#9fb6bd", outline=SHED_DARK, width=0.06),
          box(0.5, 6.1, 4.5, 0.9, "#e3d6b4", outline=SHED_DARK, width=0.05),
          line([(-1.3, 6.1), (2.3, 6.1)], SHED_DARK, 0.12),
          box(-4.8, 7.2, 0.7, 2.6, "#5a5f63")]  # the chimney of the boiler
    return sprite("world4-sawmill", s)


STEEL_DARK_SAW = "#6b7178"


def water_tower():
    """A wooden water tower on four legs, 8 m high, origin at its foot."""
    s = []
    for x in (-1.3, 1.3):
        s.append(line([(x * 1.15, 0), (x * 0.85, 5.0)], TANK_DARK, 0.22))
    s += [line([(-1.45, 1.5), (1.2, 3.6)], TANK_DARK, 0.1), line([(1.45, 1.5), (-1.2, 3.6)], TANK_DARK, 0.1),
          box(0, 5.0, 3.0, 0.25, TANK_DARK),
          box(0, 6.3, 2.8, 2.5, TANK, outline=TANK_DARK, width=0.08),
          poly([(-1.6, 7.55), (0, 8.4), (1.6, 7.55)], SHED_ROOF)]
    for k in range(3):
        s.append(line([(-1.4, 5.4 + 0.8 * k), (1.4, 5.4 + 0.8 * k)], "#2f2116", 0.07))
    s.append(line([(1.4, 6.0), (2.0, 5.6), (2.0, 4.6)], "#5a5f63", 0.12))  # the spout
    return sprite("world4-water-tower", s)


# The landmarks of levels 4-1 to 4-6 ---------------------------------------------------------------
PLANK, PLANK_DARK, PLANK_EDGE = "#a8763f", "#7f5529", "#5a3a1b"


def flume():
    """4-1: the sawmill's wooden flume, a trough 5 m long; origin at its middle, the sliding
    surface at y = 0 (the side board reaches 0.45 m above it)."""
    s = [box(0, -0.15, 5.0, 0.3, PLANK_DARK, outline=PLANK_EDGE, width=0.05),
         box(0, 0.1, 5.0, 0.7, PLANK + "b0", outline=PLANK_EDGE, width=0.05)]
    for k in range(6):
        s.append(line([(-2.3 + 0.92 * k, -0.28), (-2.3 + 0.92 * k, 0.43)], PLANK_EDGE, 0.06))
    return sprite("world4-flume", s)


def flume_gate():
    """4-1: the flume's gate, a plank 1.1 m long from its hinge (origin) along +x."""
    return sprite("world4-flume-gate", [box(0.55, 0, 1.1, 0.16, "#d9a441", outline=PLANK_EDGE, width=0.04),
                                        box(0.35, 0, 0.14, 0.16, "#3b3f45"), box(0.85, 0, 0.14, 0.16, "#3b3f45"),
                                        circle(0, 0, 0.11, "#3b3f45")])


def trestle():
    """4-1: a timber trestle under the flume, 1 m wide and 1 m high (stretched by the scene's
    scale), origin at its foot."""
    return sprite("world4-trestle", [line([(-0.45, 0), (-0.3, 1.0)], PLANK_DARK, 0.14),
                                     line([(0.45, 0), (0.3, 1.0)], PLANK_DARK, 0.14),
                                     line([(-0.42, 0.2), (0.32, 0.9)], PLANK_EDGE, 0.07),
                                     line([(0.42, 0.2), (-0.32, 0.9)], PLANK_EDGE, 0.07)])


def wheel_log():
    """A log lying across the road as a wheel stop, 0.6 m thick, origin at its foot."""
    return sprite("world4-wheel-log", [circle(0, 0.3, 0.3, BARK, outline=BARK_DARK, width=0.06),
                                       circle(0, 0.3, 0.22, LOG_END), circle(0, 0.3, 0.1, LOG_RING)])


def log_deck():
    """4-1: the timber deck of the sawmill's upper floor, 6 m wide, origin at its top's middle;
    its posts reach 8 m down."""
    s = [box(0, -4, 5.2, 8, "#4a3525")]
    for x in (-2.7, -0.9, 0.9, 2.7):
        s.append(box(x, -4, 0.35, 8, PLANK_DARK, outline=PLANK_EDGE, width=0.05))
    s += [box(0, -0.2, 6, 0.4, PLANK, outline=PLANK_EDGE, width=0.06),
          line([(-2.7, -7.5), (0.9, -0.5)], PLANK_EDGE, 0.1), line([(2.7, -7.5), (-0.9, -0.5)], PLANK_EDGE, 0.1)]
    return sprite("world4-log-deck", s)


def forest_gate():
    """4-2: the timber gate where the forest road leaves the site, 7 m wide and 6 m high, origin
    at its foot, middle: two posts, a beam with a sign."""
    s = []
    for x in (-3.4, 3.4):
        s += [box(x, 2.7, 0.5, 5.4, BARK, outline=BARK_DARK, width=0.07),
              line([(x, 4.6), (x + (0.9 if x < 0 else -0.9), 5.4)], BARK_DARK, 0.16)]
    s += [box(0, 5.55, 7.6, 0.5, BARK, outline=BARK_DARK, width=0.07),
          circle(-3.8, 5.55, 0.26, LOG_END), circle(3.8, 5.55, 0.26, LOG_END),
          box(0, 4.7, 3.6, 0.9, "#e3d6b4", outline=PLANK_EDGE, width=0.06),
          line([(-1.2, 4.7), (1.2, 4.7)], PLANK_EDGE, 0.12),
          line([(-1.1, 5.15), (-1.1, 5.3)], "#3b3f45", 0.05), line([(1.1, 5.15), (1.1, 5.3)], "#3b3f45", 0.05)]
    return sprite("world4-forest-gate", s)


def stone_heap():
    """4-2: a low heap of gravel and broken stone from the road works, 5 m wide, origin at its foot."""
    rng = random.Random(5)
    s = [ellipse(0, 0, 2.6, 0.5, "#8c8a82")]
    for k in range(14):
        x = rng.uniform(-2.2, 2.2)
        s.append(circle(x, rng.uniform(0.05, 0.35 - abs(x) * 0.1), rng.uniform(0.08, 0.18), rng.choice(["#9a9c9a", "#7d807e", "#b0b1ad"])))
    return sprite("world4-stone-heap", s)


def loading_ledge():
    """4-2: the timber ledge at the edge of the loading cutting, 1.5 m wide and 0.3 m thick,
    origin at its middle, with the two braces under it down to the cutting's wall (right)."""
    return sprite("world4-loading-ledge", [
        line([(0.75, -1.6), (-0.5, -0.15)], PLANK_DARK, 0.16), line([(0.75, -1.0), (0.1, -0.15)], PLANK_DARK, 0.12),
        box(0, 0, 1.5, 0.3, PLANK, outline=PLANK_EDGE, width=0.05),
        line([(-0.25, -0.15), (-0.25, 0.15)], PLANK_EDGE, 0.05), line([(0.25, -0.15), (0.25, 0.15)], PLANK_EDGE, 0.05)])


def bark_bin():
    """4-3: the plank-lined bark bin under the log deck, 2.2 m wide and 1.5 m deep, origin at its
    floor's middle; a sign on a stake at its right rim shows a log dropping into it."""
    s = [box(0, 0.75, 2.2, 1.5, "#2b1f17")]
    for k in range(3):
        s.append(line([(-1.1, 0.25 + 0.5 * k), (1.1, 0.25 + 0.5 * k)], PLANK_EDGE, 0.06))
    s += [box(-1.05, 0.75, 0.1, 1.5, PLANK_DARK), box(1.05, 0.75, 0.1, 1.5, PLANK_DARK),
          line([(1.45, 1.4), (1.45, 2.9)], PLANK_DARK, 0.1),
          box(1.45, 3.2, 1.1, 0.7, "#e3d6b4", outline=PLANK_EDGE, width=0.05),
          line([(1.45, 3.45), (1.45, 3.05)], "#3b3f45", 0.05),
          poly([(1.3, 3.1), (1.45, 2.95), (1.6, 3.1)], "#3b3f45"),
          circle(1.45, 3.38, 0.09, BARK, outline=BARK_DARK, width=0.03)]
    return sprite("world4-bark-bin", s)


def stop_post():
    """4-3: a squared timber post, 0.3 m wide and 1 m high, origin at its foot."""
    return sprite("world4-stop-post", [box(0, 0.5, 0.3, 1.0, PLANK, outline=PLANK_EDGE, width=0.05),
                                       box(0, 0.85, 0.3, 0.12, "#d9a441"), box(0, 0.6, 0.3, 0.12, "#3b3f45")])


def log_crib():
    """4-8: the crib of logs seen end on that holds up the loading bank, 1.2 m wide and 2.9 m high,
    origin at its foot, right edge (the bank's face); the top log is the stone trap's kerb."""
    s = [box(-0.6, 1.45, 1.2, 2.9, BARK_DARK)]
    for row in range(5):
        y = 0.3 + 0.57 * row
        for k in range(2):
            x = -0.3 - 0.6 * k + (0.15 if row % 2 else 0)
            s += [circle(x, y, 0.28, BARK, outline=BARK_DARK, width=0.05), circle(x, y, 0.2, LOG_END),
                  circle(x, y, 0.09, LOG_RING)]
    return sprite("world4-log-crib", s)


def landmarks():
    return [flume(), flume_gate(), trestle(), wheel_log(), log_deck(), forest_gate(), stone_heap(), loading_ledge(),
            bark_bin(), stop_post(), log_crib()]


# Prefabs and the base scene ---------------------------------------------------------------------
def prefabs():
    return [
        {"//": "The forest floor: the Ground prefab in dark loam under a moss-green top. "
               "Give the points with \"set\": {\"ChainCollider\": {\"points\": [...]}}.",
         "prefab": "Ground", "name": "World4Ground",
         "set": {"Terrain": {"fill": LOAM, "top": MOSS, "topWidth": 0.42}}},
        prop("World4Conifer", "world4-conifer", -14),
        prop("World4Stump", "world4-stump", -6),
        prop("World4LogPile", "world4-log-pile", -9),
        prop("World4Roots", "world4-roots", -9),
        prop("World4Sawmill", "world4-sawmill", -16),
        prop("World4WaterTower", "world4-water-tower", -15),
    ]


def base_scene():
    return base_scene_of(
        "World 4, the forest sawmill: the level base under a soft overcast sky, with a misty "
        "blue-green hillside of spruces far off and the forest edge behind the logging site. "
        "Written by tools/datagen/make_world4_look.py.",
        SKY_TOP, SKY_HORIZON, "world4-hills-far", "world4-clouds", "world4-forest",
        objects=[
            {"name": "ForestBack", "position": [0, -1, 31],
             "components": [{"type": "SpriteRenderer", "sprite": "world4-forest-back", "renderQueue": 1000, "sortingOrder": -21}]},
        ])


def main():
    sprites = [far_hills(), clouds(), forest_back(), forest(), near_conifer(), stump(), log_pile(), roots(), sawmill(), water_tower()]
    write_look(4, sprites, prefabs(), base_scene(), landmarks())


if __name__ == "__main__":
    main()
