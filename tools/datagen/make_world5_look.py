#!/usr/bin/env python3
"""Writes the look of world 5, the desert quarry: the sprites of data/sprites/world5.json, the
props' prefabs (data/prefabs/World5*.json) and the scene World5Base that every world-5 level
includes (the level base under a hot pale sky, white-yellow at the horizon, with mesas and buttes
far off in the heat haze and the quarry's cut sandstone steps behind the level).

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world5_look
The drawing helpers come from common.py.

A world-5 level includes "World5Base" instead of "level-base", stands on a World5Ground (the
Ground prefab in layered orange-red sandstone under a pale sand top), and dresses its site with
World5Shrub, World5Blocks, World5Strata (the layers of a cut face), World5Office (the site office
on stilts), World5WaterTank and World5Conveyor (the conveyor tower).
"""
import random

import make_scenery_data as S
import make_vehicle_data as V
from common import box, circle, ellipse, poly, line, sprite, mix, prop, write_look
from common import base_scene as base_scene_of


# Palette: noon in a sandstone quarry in a dry land ----------------------------------------------
SKY_TOP, SKY_HORIZON = "#a9d3ee", "#fbf4d6"
HAZE, HAZE_LIGHT = "#f3e3bd", "#f8eed2"
MESA_FAR, MESA_FAR_TOP = "#dcb896", "#e6c8a8"
MESA_MID, MESA_MID_SHADE = "#cf9a6f", "#bb845c"
SAND, SANDSTONE = "#ead29c", "#c4683c"
STRATA = ["#b75d33", "#d07a47", "#a9532f", "#d98c55", "#bf6a3d"]
FACE, FACE_DARK, FACE_TOP = "#cd8052", "#a85a34", "#e4bb85"
SHRUB, SHRUB_DARK, TWIG = "#9a9b5c", "#737544", "#7a5c3c"
BLOCK, BLOCK_DARK, BLOCK_LIGHT = "#dca46d", "#a8703f", "#ecc08c"
STEEL, STEEL_DARK, RUST = "#8d8f8c", "#5b5e5f", "#a9643a"
OFFICE, OFFICE_DARK, OFFICE_ROOF = "#eee6d2", "#a89f8c", "#8a8f92"
TANK, TANK_DARK = "#dfe2df", "#8f9693"
BELT = "#3c3a38"
CLOUD = "#ffffffb0"


# The far land: a child of the camera -------------------------------------------------------------
def mesa(x, y, w, h, fill, top=None, shade=None):
    """A flat-topped mesa standing at x, y (middle of its foot): steep sides over a talus slope."""
    s = [poly([(x - w / 2 - h * 0.5, y), (x - w / 2, y + h * 0.45), (x - w / 2 + h * 0.1, y + h),
               (x + w / 2 - h * 0.1, y + h), (x + w / 2, y + h * 0.45), (x + w / 2 + h * 0.5, y)], fill)]
    if shade:  # the shaded side, away from the high sun
        s.append(poly([(x + w / 2 - h * 0.1, y + h), (x + w / 2, y + h * 0.45), (x + w / 2 + h * 0.5, y),
                       (x + w / 2 - h * 0.05, y)], shade))
    if top:
        s.append(box(x, y + h - 0.06, w - h * 0.2, 0.12, top))
    return s


def far_land():
    """Mesas and buttes far off across the desert floor, pale in the heat haze."""
    hz = 1.2
    floor = mix(SAND, MESA_MID, 0.3)
    s = [box(0, hz - 27, 200, 30, floor),  # the desert floor, paling into the haze towards the horizon
         box(0, hz - 5, 200, 10, mix(HAZE_LIGHT, SAND, 0.15), fillBottom=floor)]
    rng = random.Random(5)
    x = -46.0
    while x < 46:  # the far row: broad, pale mesas
        w, h = rng.uniform(4, 10), rng.uniform(1.4, 2.6)
        s += mesa(x, hz, w, h, MESA_FAR, top=MESA_FAR_TOP)
        x += w + rng.uniform(3, 8)
    x = -43.0
    while x < 46:  # the nearer row: buttes and a few mesas, warmer
        if rng.random() < 0.45:
            w, h = rng.uniform(0.8, 1.6), rng.uniform(2.2, 3.4)  # a butte
        else:
            w, h = rng.uniform(3, 6), rng.uniform(1.2, 2.0)
        s += mesa(x, hz - 0.3, w, h, MESA_MID, shade=MESA_MID_SHADE)
        x += w + rng.uniform(5, 11)
    s.append(box(0, hz - 0.4, 90, 0.9, mix(SAND, MESA_MID, 0.35)))  # the desert floor
    # the heat haze lying over the floor
    s.append(box(0, hz + 0.3, 90, 1.3, HAZE + "b0", soft=0.8))
    s.append(box(0, hz - 0.1, 90, 0.5, HAZE_LIGHT + "90", soft=0.3))
    return sprite("world5-land-far", s)


def sky_wisps():
    """A hot, nearly cloudless sky: the sun's glare high up and two thin wisps."""
    s = [circle(-9, 4.2, 3.2, "#fffbe850", soft=2.4), circle(-9, 4.2, 0.9, "#fffdf2", soft=0.25)]
    for cx, cy, w, h in ((8, 2.6, 16, 0.35), (18, 3.3, 9, 0.22), (-22, 1.6, 12, 0.25)):
        s.append(ellipse(cx, cy, w / 2, h / 2, CLOUD, soft=0.3))
    return sprite("world5-sky", s)


# The quarry behind the level: world-fixed, in place of the near hills ------------------------------
def quarry_face():
    """The quarry's worked face behind the site: cut steps of layered sandstone, now and then a
    mesa's shoulder behind them. Its object stands at y = -1."""
    rng = random.Random(21)
    back = mix(FACE, HAZE, 0.45)
    s = [box(100, -6.5, 500, 11, mix(SANDSTONE, HAZE, 0.3)),
         box(100, 2.5, 500, 7, mix(FACE, HAZE, 0.55))]  # the worked-out floor of the old benches
    x = -150.0
    while x < 348:  # the upper benches, paler with distance
        w = rng.uniform(14, 26)
        h = rng.uniform(9, 13)
        s.append(poly([(x, -1), (x + 1.5, h), (x + w - 1.5, h), (x + w, -1)], back))
        s.append(box(x + w / 2, h - 0.15, w - 3, 0.3, mix(FACE_TOP, HAZE, 0.4)))
        x += w - rng.uniform(1, 3)
    x = -150.0
    while x < 348:  # the lower benches: cut steps, two or three, with the layers showing
        w = rng.uniform(12, 20)
        steps = rng.choice((2, 3))
        h0 = rng.uniform(2.2, 3.2)
        for k in range(steps):
            inset = 2.2 * k
            top = h0 * (k + 1)
            s.append(poly([(x + inset, -1), (x + inset + 0.3, top), (x + w - inset - 0.3, top), (x + w - inset, -1)],
                          mix(FACE, HAZE, 0.12 * k), outline=mix(FACE_DARK, HAZE, 0.2), width=0.08))
            s.append(box(x + w / 2, top - 0.1, w - 2 * inset - 0.6, 0.2, mix(FACE_TOP, HAZE, 0.1)))
            for j in range(1, 4):  # the bedding of the sandstone
                yy = top - h0 * j / 4
                s.append(line([(x + inset + 0.35, yy), (x + w - inset - 0.35, yy)], mix(FACE_DARK, HAZE, 0.25) + "90", 0.07))
        x += w + rng.uniform(4, 12)
    return sprite("world5-quarry-face", s)


# Props on the ground ----------------------------------------------------------------------------
def shrub():
    """A dry desert shrub, 1.6 m wide, origin at its foot."""
    s = [ellipse(0, 0.02, 0.8, 0.08, "#0000002a", soft=0.1)]
    for a, b in (((-0.1, 0), (-0.5, 0.55)), ((0, 0), (0.1, 0.7)), ((0.1, 0), (0.55, 0.5))):
        s.append(line([a, b], TWIG, 0.06))
    for cx, cy, rx, ry, c in ((-0.45, 0.45, 0.35, 0.25, SHRUB_DARK), (0.4, 0.42, 0.38, 0.26, SHRUB_DARK),
                              (0, 0.62, 0.42, 0.3, SHRUB), (-0.25, 0.7, 0.25, 0.18, mix(SHRUB, SAND, 0.3))):
        s.append(ellipse(cx, cy, rx, ry, c))
    return sprite("world5-shrub", s)


def stone_blocks():
    """Sawn sandstone blocks stacked for shipping, 3.4 m wide, origin at the foot's middle."""
    s = [ellipse(0, 0.03, 1.9, 0.14, "#0000002a", soft=0.15)]
    for row, xs in enumerate(((-1.1, 0, 1.1), (-0.55, 0.55), (0,))):
        for x in xs:
            y = 0.45 + 0.9 * row
            s += [box(x, y, 1.05, 0.88, BLOCK, outline=BLOCK_DARK, width=0.05),
                  box(x - 0.05, y + 0.32, 0.85, 0.12, BLOCK_LIGHT),
                  line([(x - 0.45, y - 0.1), (x + 0.45, y - 0.1)], BLOCK_DARK + "80", 0.04)]
    return sprite("world5-blocks", s)


def strata():
    """The layers of a cut sandstone face, 4 m wide and 4 m high, origin at its top's middle;
    laid over a vertical cut of the ground (scaled by the scene to its size)."""
    s = []
    y = 0.0
    k = 0
    while y > -4:
        h = 0.35 + 0.25 * ((k * 7) % 3)
        s.append(box(0, y - h / 2, 4, h, STRATA[k % len(STRATA)]))
        y -= h
        k += 1
    s.append(box(0, -0.08, 4, 0.16, SAND))
    return sprite("world5-strata", s)


def site_office():
    """The site office, a cabin on steel stilts with steps up to its door, 5 m wide and 5.5 m
    high, origin at its foot's middle. Scenery only."""
    s = []
    for x in (-2.1, -0.7, 0.7, 2.1):
        s.append(line([(x, 0), (x, 2.4)], STEEL_DARK, 0.16))
    s += [line([(-2.1, 0.3), (-0.7, 2.2)], STEEL, 0.07), line([(0.7, 0.3), (2.1, 2.2)], STEEL, 0.07),
          box(0, 3.7, 5.0, 2.6, OFFICE, outline=OFFICE_DARK, width=0.08),
          box(0, 5.1, 5.4, 0.3, OFFICE_ROOF),
          box(-1.2, 3.9, 1.3, 0.9, "#8fb8c9", outline=OFFICE_DARK, width=0.06),
          box(0.4, 3.9, 1.3, 0.9, "#8fb8c9", outline=OFFICE_DARK, width=0.06),
          box(1.9, 3.4, 0.8, 1.8, "#b07a4a", outline=OFFICE_DARK, width=0.05),
          box(2.9, 2.45, 1.2, 0.12, STEEL_DARK)]  # the landing
    for k in range(6):  # the steps down from the landing
        s.append(box(3.4 + 0.22 * k, 2.1 - 0.38 * k, 0.45, 0.08, STEEL_DARK))
    s += [line([(3.3, 2.45), (4.7, 0.0)], STEEL, 0.06), line([(3.3, 3.2), (4.7, 0.75)], STEEL, 0.05),
          box(-2.2, 5.5, 0.5, 0.5, "#d9dcdc", outline=OFFICE_DARK, width=0.04)]  # the air conditioner
    return sprite("world5-office", s)


def water_tank():
    """A steel water tank on a low frame, 3 m wide and 6 m high, origin at its foot's middle."""
    s = [line([(-1.2, 0), (-1.0, 2.0)], STEEL_DARK, 0.18), line([(1.2, 0), (1.0, 2.0)], STEEL_DARK, 0.18),
         line([(-1.15, 0.3), (1.0, 1.9)], STEEL, 0.07), line([(1.15, 0.3), (-1.0, 1.9)], STEEL, 0.07),
         box(0, 2.05, 2.6, 0.2, STEEL_DARK),
         box(0, 3.8, 2.6, 3.3, TANK, outline=TANK_DARK, width=0.08, fillBottom=mix(TANK, TANK_DARK, 0.35)),
         ellipse(0, 5.45, 1.3, 0.25, mix(TANK, "#ffffff", 0.3), outline=TANK_DARK, outlineWidth=0.05)]
    for k in range(3):
        s.append(line([(-1.3, 2.7 + k), (1.3, 2.7 + k)], TANK_DARK + "90", 0.05))
    s += [line([(1.5, 5.3), (1.5, 0.6)], STEEL_DARK, 0.06)]  # the ladder's rail
    for k in range(8):
        s.append(line([(1.35, 0.8 + 0.6 * k), (1.65, 0.8 + 0.6 * k)], STEEL_DARK, 0.04))
    s.append(box(0, 3.8, 1.4, 0.5, "#c9d2cf", outline=TANK_DARK, width=0.03))
    return sprite("world5-water-tank", s)


def conveyor_tower():
    """The quarry's conveyor: a lattice tower with a belt rising to its top and a chute down,
    9 m high and 11 m long, origin at the tower's foot. Scenery only."""
    s = []
    for x in (-1.0, 1.0):
        s.append(line([(x, 0), (x * 0.7, 8.0)], RUST, 0.2))
    for k in range(5):
        y = 0.5 + 1.6 * k
        s.append(line([(-1.0 + 0.04 * k, y), (0.75 - 0.04 * k, y + 1.5)], RUST, 0.07))
        s.append(line([(1.0 - 0.04 * k, y), (-0.75 + 0.04 * k, y + 1.5)], RUST, 0.07))
    s += [box(0, 8.4, 2.2, 1.2, mix(RUST, "#ffffff", 0.15), outline=mix(RUST, "#000000", 0.3), width=0.06),
          poly([(-0.6, 7.8), (0.6, 7.8), (0.25, 6.8), (-0.25, 6.8)], STEEL_DARK)]  # the head house and its chute
    # the belt from the ground at the left up to the head house, on two trestles
    s.append(line([(-10.5, 0.6), (-0.9, 8.3)], BELT, 0.22))
    s.append(line([(-10.5, 0.9), (-0.9, 8.6)], STEEL, 0.08))
    for tx in (-7.5, -4.2):
        ty = 0.6 + (tx + 10.5) * 7.7 / 9.6
        s.append(line([(tx - 0.5, 0), (tx, ty - 0.1)], RUST, 0.12))
        s.append(line([(tx + 0.5, 0), (tx, ty - 0.1)], RUST, 0.12))
    s.append(poly([(-11.4, 0), (-10.8, 1.3), (-9.8, 1.3), (-9.6, 0)], mix(SAND, SANDSTONE, 0.4)))  # the heap it feeds from
    return sprite("world5-conveyor", s)


# The landmarks of levels 5-1 to 5-6 ---------------------------------------------------------------
def bin_chute():
    """5-1: the steel chute of the loading bin, 6 m long, origin at its middle, the sliding
    surface at y = 0; the side plate reaches 0.6 m above it."""
    s = [box(0, -0.15, 6.0, 0.3, STEEL_DARK, outline="#3e4142", width=0.05),
         box(0, 0.2, 6.0, 0.8, STEEL + "b0", outline="#3e4142", width=0.05),
         box(-2.9, 0.6, 0.2, 1.5, STEEL_DARK)]
    for k in range(7):
        s.append(line([(-2.7 + 0.9 * k, -0.28), (-2.7 + 0.9 * k, 0.58)], "#3e4142", 0.06))
    s.append(box(1.2, 0.25, 1.6, 0.3, "#e0b23a", outline="#3e4142", width=0.04))  # the yellow warning band
    return sprite("world5-bin-chute", s)


def bin_gate():
    """5-1: the chute's gate, a steel plate 1.1 m long from its hinge (origin) along +x."""
    return sprite("world5-bin-gate", [box(0.55, 0, 1.1, 0.16, "#e0b23a", outline="#3e4142", width=0.04),
                                      box(0.35, 0, 0.12, 0.16, "#3e4142"), box(0.85, 0, 0.12, 0.16, "#3e4142"),
                                      circle(0, 0, 0.12, "#3e4142")])


def steel_trestle():
    """5-1: a steel trestle under the chute, 1 m wide and 1 m high (stretched by the scene's
    scale), origin at its foot."""
    return sprite("world5-steel-trestle", [line([(-0.45, 0), (-0.3, 1.0)], RUST, 0.14),
                                           line([(0.45, 0), (0.3, 1.0)], RUST, 0.14),
                                           line([(-0.42, 0.2), (0.32, 0.9)], STEEL_DARK, 0.07),
                                           line([(0.42, 0.2), (-0.32, 0.9)], STEEL_DARK, 0.07)])


PAINT = {"red": "#d8402f", "blue": "#2f6fd6"}


def paint_mark(colour, scale=1.0):
    """A spray-paint dab, the quarry's mark for where a stone goes."""
    k = scale
    return [poly([(-0.17 * k, -0.05 * k), (-0.06 * k, -0.16 * k), (0.12 * k, -0.13 * k), (0.18 * k, 0.02 * k),
                  (0.08 * k, 0.15 * k), (-0.1 * k, 0.13 * k)], colour),
            circle(0.24 * k, 0.1 * k, 0.04 * k, colour), circle(-0.22 * k, 0.12 * k, 0.03 * k, colour)]


def marked_stones():
    """5-3: the stone with a dab of red or blue paint, and its outline with the same dab (plain
    and lit green)."""
    out = []
    for name, colour in PAINT.items():
        out.append(sprite("world5-stone-" + name, V.stone_shapes() + paint_mark(colour)))
        for drawing in S.outline_sprites("world5-outline-stone-" + name, V.STONE_POINTS):
            drawing["shapes"] += paint_mark(colour, 1.2)
            out.append(drawing)
    return out


def block_kerb():
    """5-3: the kerb of sawn blocks in front of the stone yard, 0.5 m wide and 1.1 m high, origin
    at its foot's middle."""
    s = []
    for k in range(2):
        y = 0.275 + 0.55 * k
        s += [box(0, y, 0.5, 0.55, BLOCK, outline=BLOCK_DARK, width=0.04), box(-0.02, y + 0.18, 0.4, 0.08, BLOCK_LIGHT)]
    return sprite("world5-block-kerb", s)


def bay_sign():
    """5-4: the sign over the tipper's loading bay, a yellow board with a black arrow pointing
    down, on a steel post 3 m high; origin at the post's foot."""
    return sprite("world5-bay-sign", [
        line([(0, 0), (0, 2.3)], STEEL_DARK, 0.12),
        box(0, 2.75, 1.1, 0.9, "#e0b23a", outline="#3e4142", width=0.06, radius=0.06),
        poly([(-0.08, 3.05), (0.08, 3.05), (0.08, 2.75), (0.25, 2.75), (0, 2.45), (-0.25, 2.75), (-0.08, 2.75)], "#2b2d2e")])


def landmarks():
    return [bin_chute(), bin_gate(), steel_trestle(), block_kerb(), bay_sign()] + marked_stones()


# Prefabs and the base scene ---------------------------------------------------------------------
def prefabs():
    return [
        {"//": "The quarry floor: the Ground prefab in orange-red sandstone under a pale sand top. "
               "Give the points with \"set\": {\"ChainCollider\": {\"points\": [...]}}.",
         "prefab": "Ground", "name": "World5Ground",
         "set": {"Terrain": {"fill": SANDSTONE, "top": SAND, "topWidth": 0.45}}},
        prop("World5Shrub", "world5-shrub", -6),
        prop("World5Blocks", "world5-blocks", -9),
        prop("World5Strata", "world5-strata", -8),
        prop("World5Office", "world5-office", -16),
        prop("World5WaterTank", "world5-water-tank", -15),
        prop("World5Conveyor", "world5-conveyor", -17),
    ]


def base_scene():
    return base_scene_of(
        "World 5, the desert quarry: the level base under a hot pale sky, with mesas and buttes "
        "far off in the heat haze and the quarry's cut sandstone steps behind the site. "
        "Written by tools/datagen/make_world5_look.py.",
        SKY_TOP, SKY_HORIZON, "world5-land-far", "world5-sky", "world5-quarry-face")


def main():
    sprites = [far_land(), sky_wisps(), quarry_face(), shrub(), stone_blocks(), strata(), site_office(),
               water_tank(), conveyor_tower()]
    write_look(5, sprites, prefabs(), base_scene(), landmarks())


if __name__ == "__main__":
    main()
