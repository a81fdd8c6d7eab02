#!/usr/bin/env python3
"""Writes the look of world 6, the city building site: the sprites of data/sprites/world6.json,
the props' prefabs (data/prefabs/World6*.json) and the scene World6Base that every world-6 level
includes (the level base under a bright midday sky, a hazy skyline of towers with tower cranes
far off, and a half-built high-rise in its scaffolding behind the site).

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world6_look
The drawing helpers come from common.py.

A world-6 level includes "World6Base" instead of "level-base", stands on a World6Ground (the
Ground prefab as dark asphalt with a light kerb line over grey concrete and rubble), and dresses
its site with World6Fence, World6Cabin, World6Cone, World6Beams and World6Skip. The landmarks of
levels 6-1 to 6-6 are in data/sprites/world6-levels-1to6.json.
"""
import random

import make_vehicle_data as V
from common import box, circle, ellipse, poly, line, sprite, mix, prop, write_look
from common import base_scene as base_scene_of


# Palette: a clear midday over the city --------------------------------------------------------
SKY_TOP, SKY_HORIZON = "#1f78d6", "#e4eef5"
HAZE = "#cfdde8"
TOWER_FAR, TOWER_MID, TOWER_GLASS = "#a9bccd", "#8ea5ba", "#b7cde0"
CRANE_FAR = "#7f95aa"
CONCRETE, CONCRETE_DARK, CONCRETE_EDGE = "#b9b7b0", "#9a9891", "#6f6e69"
ASPHALT, GROUND_FILL = "#34373c", "#8c8b86"
SCAFFOLD, NET = "#5f6a73", "#3f8f5a90"
GLASS, GLASS_DARK = "#7fb3d8", "#4f7fa6"
FENCE, FENCE_POST = "#d7dadc", "#6d747a"
BANNER, BANNER_TEXT = "#1d5fa8", "#f4f1ea"
CABIN, CABIN_DARK = "#f0f0ea", "#9aa1a7"
CONE, CONE_WHITE = "#f26a1b", "#f7f5ef"
BEAM, BEAM_DARK, BEAM_EDGE = "#b54a2a", "#8a3519", "#5c220f"
SKIP, SKIP_DARK = "#f2b21c", "#b67e08"
CLOUD, CLOUD_BOTTOM = "#ffffffd8", "#eef4f9b0"


def windows(x0, y0, w, h, cols, rows, fill, pad=0.18):
    """A grid of window panes over the face x0..x0+w, y0..y0+h."""
    s = []
    cw, rh = w / cols, h / rows
    for i in range(cols):
        for j in range(rows):
            s.append(box(x0 + cw * (i + 0.5), y0 + rh * (j + 0.5), cw - 2 * pad * cw, rh - 2 * pad * rh, fill))
    return s


def tower_crane(x, y, h, jib, colour, flip=False, width=0.12):
    """A tower crane's silhouette: a mast of h metres, a jib reaching `jib` metres, a counter-jib."""
    d = -1 if flip else 1
    top = y + h
    s = [line([(x, y), (x, top + 0.8)], colour, width * 2.2),
         line([(x - d * jib * 0.3, top), (x + d * jib, top)], colour, width * 1.6),
         line([(x, top + 0.8), (x + d * jib * 0.7, top)], colour, width * 0.7),
         line([(x, top + 0.8), (x - d * jib * 0.3, top)], colour, width * 0.7),
         box(x - d * jib * 0.26, top - 0.25, jib * 0.08, 0.5, colour),
         line([(x + d * jib * 0.55, top), (x + d * jib * 0.55, top - h * 0.35)], colour, width * 0.4)]
    for k in range(int(h / 1.2)):  # the mast's lattice
        yy = y + k * 1.2
        s.append(line([(x - 0.25, yy), (x + 0.25, yy + 1.2)], colour, width * 0.5))
    return s


# The far skyline: a child of the camera ---------------------------------------------------------
def far_city():
    """Two rows of towers in the midday haze, the farther paler, and two tower cranes at work."""
    hz = 1.2
    rng = random.Random(6)
    s = [box(0, hz - 15, 90, 30, HAZE)]
    x = -46.0
    while x < 46:  # the farthest row: pale, tall and slim
        w, h = rng.uniform(2.0, 4.2), rng.uniform(4, 11)
        s.append(box(x + w / 2, hz + h / 2, w, h, mix(TOWER_FAR, HAZE, 0.35)))
        if rng.random() < 0.3:
            s.append(poly([(x + w * 0.3, hz + h), (x + w / 2, hz + h + 1.4), (x + w * 0.7, hz + h)], mix(TOWER_FAR, HAZE, 0.35)))
        x += w + rng.uniform(0.1, 1.2)
    s += tower_crane(-24, hz, 12.5, 9, CRANE_FAR)
    s += tower_crane(19, hz, 10.5, 8, CRANE_FAR, flip=True)
    x = -45.0
    while x < 45:  # the nearer row: glass towers with bands of windows
        w, h = rng.uniform(3.0, 5.5), rng.uniform(3, 8)
        c = rng.choice([TOWER_MID, mix(TOWER_MID, TOWER_GLASS, 0.5), mix(TOWER_MID, "#c9b9a2", 0.4)])
        s.append(box(x + w / 2, hz + h / 2, w, h, c))
        for k in range(int(h / 0.9)):
            s.append(box(x + w / 2, hz + 0.5 + 0.9 * k, w * 0.84, 0.3, mix(c, "#ffffff", 0.25)))
        x += w + rng.uniform(0.6, 2.5)
    s.append(box(0, hz + 0.4, 90, 1.2, HAZE + "c0", soft=0.8))
    return sprite("world6-city-far", s)


def clouds():
    """A clear sky: a few small fair-weather clouds (a child of the camera)."""
    s = []
    for cx, cy, w, h in ((-20, 2.6, 7, 1.0), (-6, 3.4, 5, 0.8), (13, 2.2, 8, 1.1), (28, 3.1, 5, 0.7)):
        s.append(ellipse(cx, cy, w / 2, h / 2, CLOUD, fillBottom=CLOUD_BOTTOM, soft=0.4))
        s.append(ellipse(cx - w * 0.18, cy + h * 0.35, w * 0.22, h * 0.45, CLOUD, soft=0.3))
    return sprite("world6-clouds", s)


# The buildings behind the site: world-fixed, in place of the near hills ---------------------------
def high_rise(x, w, floors, built):
    """A high-rise of `floors` storeys, 3.2 m each, standing at x (left edge) on y = 0: the lower
    `built` floors clad in glass, the rest a bare concrete frame in scaffolding under a net."""
    fh = 3.2
    s = [box(x + w / 2, floors * fh / 2, w, floors * fh, "#6f767c")]  # the core seen through
    s.append(box(x + w / 2, built * fh / 2, w, built * fh, GLASS_DARK))
    s += windows(x, 0, w, built * fh, int(w / 1.6), built * 2, GLASS, pad=0.08)
    for k in range(floors + 1):  # the floor slabs
        s.append(box(x + w / 2, k * fh, w + 0.4, 0.35, CONCRETE, outline=CONCRETE_EDGE, width=0.05))
    for k in range(int(w / 4) + 1):  # the columns of the bare floors
        cx = x + 0.2 + k * (w - 0.4) / int(w / 4)
        s.append(box(cx, (built + floors) * fh / 2, 0.45, (floors - built) * fh, CONCRETE_DARK))
    # the scaffolding over the bare floors: standards, ledgers, a net, diagonal braces
    sx0, sx1 = x - 1.0, x + w + 1.0
    ytop = (floors + 1) * fh
    s.append(box((sx0 + sx1) / 2, (built * fh + ytop) / 2, sx1 - sx0, ytop - built * fh, NET))
    n = int((sx1 - sx0) / 2.2)
    for k in range(n + 1):
        xx = sx0 + k * (sx1 - sx0) / n
        s.append(line([(xx, built * fh - 1.5), (xx, ytop)], SCAFFOLD, 0.1))
    for k in range(int((ytop - built * fh) / 1.6) + 1):
        yy = built * fh + k * 1.6
        s.append(line([(sx0, yy), (sx1, yy)], SCAFFOLD, 0.08))
    for k in range(n):
        x0 = sx0 + k * (sx1 - sx0) / n
        s.append(line([(x0, built * fh), (x0 + (sx1 - sx0) / n, ytop)], SCAFFOLD + "a0", 0.05))
    return s


def office(x, w, h, colour):
    """A finished office block at x (left edge), w wide and h high, with its window bands."""
    s = [box(x + w / 2, h / 2, w, h, colour, outline=mix(colour, "#000000", 0.3), width=0.08)]
    for k in range(int(h / 1.6)):
        s.append(box(x + w / 2, 0.9 + 1.6 * k, w - 0.6, 0.75, mix(GLASS, colour, 0.3)))
    s.append(box(x + w / 2, h + 0.35, w * 0.4, 0.7, mix(colour, "#000000", 0.2)))
    return s


NEAR_PARTS = 4  # the street is drawn in this many sprites (a sprite holds at most 512 shapes)


def city_near():
    """The street behind the site: office blocks, and every third building a half-built
    high-rise in its scaffolding; one sprite per stretch of street, every part's object at
    y = -1, a little below the ground's top."""
    rng = random.Random(61)
    parts = [[box(100, -6.5, 500, 11, mix(ASPHALT, HAZE, 0.5))]] + [[] for _ in range(NEAR_PARTS - 1)]
    x = -150.0
    k = 0
    while x < 348:
        part = parts[min(NEAR_PARTS - 1, int((x + 150) / (500 / NEAR_PARTS)))]
        if k % 3 == 1:
            w = rng.uniform(12, 16)
            part += high_rise(x, w, rng.choice([6, 7, 8]), rng.choice([2, 3]))
            x += w + rng.uniform(3, 6)
        else:
            w, h = rng.uniform(7, 11), rng.uniform(9, 17)
            part += office(x, w, h, rng.choice(["#c9c2b4", "#b7a48c", "#9fa9b1", "#d4cbbb"]))
            x += w + rng.uniform(1, 4)
        k += 1
    return [sprite("world6-city-near" + ("-%d" % n if n else ""), p) for n, p in enumerate(parts)]


# Props on the ground ----------------------------------------------------------------------------
def fence():
    """A 6 m run of site fence: mesh panels on blocks, a blue banner across the middle panels;
    origin at its foot, middle."""
    s = [box(0, 1.0, 6.0, 2.0, FENCE + "70")]
    for k in range(4):
        x = -3 + 2 * k
        s += [line([(x, 0.1), (x, 2.0)], FENCE_POST, 0.07), box(x, 0.08, 0.6, 0.16, "#8a8d90")]
    for k in range(13):
        s.append(line([(-3 + 0.5 * k, 0.15), (-3 + 0.5 * k, 2.0)], FENCE + "b0", 0.02))
    s += [line([(-3, 2.0), (3, 2.0)], FENCE_POST, 0.06), line([(-3, 0.15), (3, 0.15)], FENCE_POST, 0.05),
          box(0, 1.2, 3.6, 0.9, BANNER, outline="#123e6e", width=0.04),
          box(-1.1, 1.2, 0.8, 0.5, SKIP), line([(-0.4, 1.3), (1.5, 1.3)], BANNER_TEXT, 0.12),
          line([(-0.4, 1.05), (1.0, 1.05)], BANNER_TEXT, 0.08)]
    return sprite("world6-fence", s)


def cabin():
    """A site office portacabin, 6 m long, on blocks, origin at its foot, middle."""
    s = [ellipse(0, 0.03, 3.3, 0.15, "#00000030", soft=0.2),
         box(-2.4, 0.15, 0.5, 0.3, "#7d7f80"), box(2.4, 0.15, 0.5, 0.3, "#7d7f80"),
         box(0, 1.6, 6.0, 2.6, CABIN, outline=CABIN_DARK, width=0.08),
         box(0, 2.95, 6.2, 0.2, CABIN_DARK),
         box(-1.9, 1.3, 0.9, 1.9, "#5c6d7a", outline=CABIN_DARK, width=0.05),
         box(0.3, 1.9, 1.6, 0.9, GLASS, outline=CABIN_DARK, width=0.05),
         box(2.1, 1.9, 1.2, 0.9, GLASS, outline=CABIN_DARK, width=0.05),
         line([(-0.5, 0.5), (2.8, 0.5)], "#c7cbce", 0.05),
         box(0.9, 2.6, 1.8, 0.3, BANNER)]
    return sprite("world6-cabin", s)


def cone():
    """A traffic cone, 0.7 m high, origin at its foot."""
    return sprite("world6-cone", [
        box(0, 0.04, 0.6, 0.08, "#2e3033", radius=0.02),
        poly([(-0.24, 0.08), (-0.05, 0.7), (0.05, 0.7), (0.24, 0.08)], CONE),
        poly([(-0.16, 0.33), (-0.11, 0.48), (0.11, 0.48), (0.16, 0.33)], CONE_WHITE)])


def beams():
    """A stack of steel I-beams on timber bearers, 5 m long, origin at its foot, middle."""
    s = [ellipse(0, 0.03, 2.7, 0.12, "#00000030", soft=0.2),
         box(-1.7, 0.1, 0.3, 0.2, V.WOOD_DARK), box(1.7, 0.1, 0.3, 0.2, V.WOOD_DARK)]
    for row in range(3):
        y = 0.2 + 0.34 * row
        s += [box(0, y + 0.17, 5.0, 0.34, BEAM, outline=BEAM_EDGE, width=0.04),
              box(0, y + 0.17, 4.9, 0.1, BEAM_DARK)]
    return sprite("world6-beams", s)


def skip_bin():
    """A yellow skip full of rubble, 3.6 m long, origin at its foot, middle."""
    rng = random.Random(7)
    s = [ellipse(0, 0.03, 2.0, 0.14, "#00000030", soft=0.2)]
    for k in range(9):
        s.append(circle(rng.uniform(-1.4, 1.4), rng.uniform(1.25, 1.5), rng.uniform(0.15, 0.3),
                        rng.choice([CONCRETE, CONCRETE_DARK, "#a3673f"])))
    s += [poly([(-1.8, 1.4), (-1.35, 0.1), (1.35, 0.1), (1.8, 1.4)], SKIP, outline=SKIP_DARK, width=0.08),
          line([(-1.5, 0.9), (1.5, 0.9)], SKIP_DARK, 0.06),
          box(-1.0, 0.06, 0.3, 0.12, "#3a3c3f"), box(1.0, 0.06, 0.3, 0.12, "#3a3c3f")]
    return sprite("world6-skip", s)


# The landmarks of levels 6-1 to 6-6 ---------------------------------------------------------------
def rubble_chute():
    """6-1: the steel rubble chute from the high-rise's second floor, 7.4 m long; origin at its
    mouth, the sliding surface along y = 0 towards -x (the scene turns it), its side walls
    0.5 m above it and a stop plate at the upper end."""
    s = [box(-3.7, -0.17, 7.4, 0.34, STEEL_CHUTE, outline=STEEL_CHUTE_DARK, width=0.06),
         box(-3.7, 0.28, 7.4, 0.55, STEEL_CHUTE + "90", outline=STEEL_CHUTE_DARK, width=0.05),
         box(-7.25, 0.7, 0.3, 1.4, STEEL_CHUTE_DARK)]
    for k in range(7):
        s.append(line([(-0.5 - 1.05 * k, -0.34), (-0.5 - 1.05 * k, 0.55)], STEEL_CHUTE_DARK, 0.06))
    s += [line([(-6.5, -0.34), (-6.5, -3.5)], SCAFFOLD, 0.12), line([(-3.6, -0.34), (-3.6, -2.2)], SCAFFOLD, 0.12)]
    return sprite("world6-1-chute", s)


def chute_gate():
    """6-1: the chute's flap, a steel plate 1.3 m long hanging from its hinge (origin) along -y."""
    return sprite("world6-1-gate", [box(0.08, -0.65, 0.16, 1.3, CONE, outline=BEAM_EDGE, width=0.04),
                                    line([(0.08, -0.2), (0.08, -1.1)], CONE_WHITE, 0.06),
                                    circle(0, 0, 0.11, "#3b3f45")])


def tip_switch():
    """6-1: the yellow and black switch box under the chute that the tipped bed's headboard
    knocks up, 1 m wide; origin at its middle."""
    s = [box(0, 0, 1.0, 0.5, SKIP, outline="#2e3033", width=0.06)]
    for k in range(4):
        s.append(poly([(-0.5 + 0.25 * k, -0.25), (-0.38 + 0.25 * k, -0.25), (-0.25 + 0.25 * k, 0.25), (-0.37 + 0.25 * k, 0.25)], "#2e3033"))
    s.append(line([(0, 0.25), (0, 1.2)], SCAFFOLD, 0.08))
    return sprite("world6-1-switch", s)


def loading_bay():
    """6-1: the ground floor of the high-rise, open as a loading bay with its concrete columns;
    14 m wide, origin at its foot, right end."""
    s = [box(-7, 1.6, 14, 3.2, "#4b5258"), box(-7, 3.3, 14.4, 0.4, CONCRETE, outline=CONCRETE_EDGE, width=0.05)]
    for x in (-13.6, -9.4, -5.2, -0.4):
        s.append(box(x, 1.6, 0.6, 3.2, CONCRETE_DARK, outline=CONCRETE_EDGE, width=0.05))
    s += [box(-7, 6.5, 14, 6.0, "#6f767c"), box(-7, 6.5, 14.4, 0.4, CONCRETE, outline=CONCRETE_EDGE, width=0.05),
          box(-7, 9.7, 14.4, 0.4, CONCRETE, outline=CONCRETE_EDGE, width=0.05)]
    for x in (-13.6, -9.4, -5.2, -0.4):
        s.append(box(x, 6.5, 0.5, 6.4, CONCRETE_DARK))
    s += [box(-3.0, 2.5, 3.4, 0.6, BANNER), line([(-4.2, 2.5), (-1.8, 2.5)], BANNER_TEXT, 0.12)]
    return sprite("world6-1-loading-bay", s)


def wheel_stop():
    """A concrete wheel stop, 0.5 m long and 0.6 m high, striped; origin at its foot."""
    return sprite("world6-wheel-stop", [box(0, 0.3, 0.5, 0.6, CONCRETE, outline=CONCRETE_EDGE, width=0.05, radius=0.05),
                                        box(0, 0.38, 0.5, 0.14, SKIP)])


STEEL_CHUTE, STEEL_CHUTE_DARK = "#8f9aa3", "#5b636b"


def sheet_piles():
    """6-2: a wall of steel sheet piles lining the foundation trench, 0.5 m thick and 3.2 m high
    (from 0.5 m above the ground down into the pit); origin at the ground's edge, the wall
    standing on the pit side (+x)."""
    s = [box(0.25, -1.1, 0.5, 3.2, "#5d6670", outline="#3c434a", width=0.05)]
    for k in range(8):
        s.append(line([(0.08 + 0.34 * (k % 2), 0.45 - 0.4 * k), (0.42 - 0.34 * (k % 2), 0.05 - 0.4 * k)], "#7a848e", 0.06))
    s += [box(0.25, 0.42, 0.6, 0.16, SKIP), box(0.25, 0.42, 0.2, 0.16, "#2e3033")]
    return sprite("world6-2-sheet-piles", s)


def pit_sign():
    """6-2: the site board at the trench on its two posts, 2.4 m wide; origin at its foot, middle."""
    return sprite("world6-2-pit-sign", [
        line([(-0.9, 0), (-0.9, 2.2)], FENCE_POST, 0.1), line([(0.9, 0), (0.9, 2.2)], FENCE_POST, 0.1),
        box(0, 1.8, 2.4, 0.9, "#f4f1ea", outline=BANNER, width=0.08),
        box(-0.75, 1.8, 0.5, 0.5, CONE), line([(-0.3, 1.95), (0.95, 1.95)], BANNER, 0.12),
        line([(-0.3, 1.65), (0.7, 1.65)], BANNER, 0.08)])


def landmarks():
    return [rubble_chute(), chute_gate(), tip_switch(), loading_bay(), wheel_stop(), sheet_piles(), pit_sign()]


# Prefabs and the base scene ---------------------------------------------------------------------
def prefabs():
    return [
        {"//": "The site's ground: the Ground prefab as dark asphalt with a light kerb line over grey "
               "concrete and rubble. Give the points with \"set\": {\"ChainCollider\": {\"points\": [...]}}.",
         "prefab": "Ground", "name": "World6Ground",
         "set": {"Terrain": {"fill": GROUND_FILL, "top": ASPHALT, "topWidth": 0.5}}},
        prop("World6Fence", "world6-fence", -12),
        prop("World6Cabin", "world6-cabin", -13),
        prop("World6Cone", "world6-cone", -5),
        prop("World6Beams", "world6-beams", -9),
        prop("World6Skip", "world6-skip", -9),
    ]


def base_scene():
    return base_scene_of(
        "World 6, the city building site: the level base under a bright midday sky, with a hazy "
        "skyline of towers and tower cranes far off and a street of office blocks and half-built "
        "high-rises behind the site. Written by tools/datagen/make_world6_look.py.",
        SKY_TOP, SKY_HORIZON, "world6-city-far", "world6-clouds", "world6-city-near",
        objects=[{"name": "CityNear%d" % n, "position": [0, -1, 30],
                  "components": [{"type": "SpriteRenderer", "sprite": "world6-city-near-%d" % n, "renderQueue": 1000,
                                  "sortingOrder": -20}]} for n in range(1, NEAR_PARTS)])


def main():
    sprites = [far_city(), clouds()] + city_near() + [fence(), cabin(), cone(), beams(), skip_bin()]
    write_look(6, sprites, prefabs(), base_scene(), landmarks())


if __name__ == "__main__":
    main()
