#!/usr/bin/env python3
"""Writes the look of world 9, the farm haul: the sprites of data/sprites/world9.json, the
props' prefabs (data/prefabs/World9*.json) and the scene World9Base that every world-9 level
includes (the level base under a warm late-summer sky, soft gold at the horizon to light blue
above, with rolling wheat fields, hedgerows, a windmill and a red barn behind the farm track).

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world9_look
The drawing helpers come from common.py.

A world-9 level includes "World9Base" instead of "level-base", stands on a World9Ground (the
Ground prefab in loamy brown earth under a grass verge), and dresses its farm track with
World9HayBale, World9Silo, World9Fence, World9Scarecrow, World9MilkChurns, World9Barn and
World9Windmill.
"""
import math
import random

from common import box, circle, ellipse, poly, line, sprite, mix, prop, write_look
from common import base_scene as base_scene_of


# Palette: a harvest afternoon on a farm --------------------------------------------------------
SKY_TOP, SKY_HORIZON = "#8cc3ea", "#f6dc9a"
SUN, SUN_GLOW = "#fff8dc", "#ffeab0"
WHEAT_FAR, WHEAT_MID, WHEAT_NEAR = "#e4c978", "#d9b55a", "#caa040"
STUBBLE = "#d8c488"
HEDGE_FAR, HEDGE, HEDGE_DARK = "#8fa865", "#5d7f3a", "#3f5e27"
LOAM, VERGE = "#7a5234", "#76a640"
TRACK = "#a57c52"
BARN, BARN_DARK, BARN_TRIM = "#b33a2e", "#7c2219", "#f1e6d2"
ROOF = "#5b4a44"
HAY, HAY_DARK, HAY_LIGHT = "#dcb657", "#a8822f", "#efd58a"
WOOD, WOOD_DARK = "#9c7448", "#6a4a2a"
STEEL, STEEL_DARK = "#c5ccd2", "#7d8892"
MILL, MILL_DARK = "#efe6d4", "#a59a86"
CLOUD, CLOUD_BOTTOM = "#ffffffe8", "#f3e5c8d0"


def rolling(x0, x1, base, amp, step, phase, rng=None):
    """A row of points along a gently rolling crest from x0 to x1 (a field's skyline)."""
    pts = []
    x = x0
    while x <= x1 + 1e-6:
        y = base + amp * math.sin(x * 0.11 + phase) + 0.5 * amp * math.sin(x * 0.27 + 2 * phase)
        if rng:
            y += rng.uniform(-0.05, 0.05)
        pts.append((x, y))
        x += step
    return pts


def hedge_row(s, x0, x1, y, h, colour, rng, trees=0.0):
    """A hedgerow along y from x0 to x1: a line of round bushes, now and then a taller tree."""
    x = x0
    while x < x1:
        r = rng.uniform(0.5, 0.8) * h
        s.append(ellipse(x, y + r * 0.6, r * 1.7, r, colour))
        if rng.random() < trees:
            t = rng.uniform(1.6, 2.4) * h
            s.append(box(x, y + t * 0.3, 0.12 * h, t * 0.6, mix(WOOD_DARK, colour, 0.4)))
            s.append(circle(x, y + t * 0.75, t * 0.35, mix(colour, "#000000", 0.08)))
        x += r * rng.uniform(2.2, 2.9)


def windmill_shapes(x, y, h, haze=0.0, sails=20.0):
    """A white tower windmill h metres high at x, y with four lattice sails."""
    def c(col):
        return mix(col, SKY_HORIZON, haze)
    w0, w1 = h * 0.2, h * 0.12
    s = [poly([(x - w0, y), (x - w1, y + h * 0.8), (x + w1, y + h * 0.8), (x + w0, y)], c(MILL), outline=c(MILL_DARK), width=h * 0.012),
         poly([(x - w1 * 1.2, y + h * 0.8), (x, y + h * 0.95), (x + w1 * 1.2, y + h * 0.8)], c(ROOF)),
         box(x, y + h * 0.12, h * 0.07, h * 0.16, c(WOOD_DARK)),
         box(x, y + h * 0.5, h * 0.06, h * 0.07, c("#5f7f9a"))]
    hub = (x, y + h * 0.83)
    L = h * 0.6
    for k in range(4):
        a = math.radians(sails + 90 * k)
        tip = (hub[0] + L * math.cos(a), hub[1] + L * math.sin(a))
        s.append(line([hub, tip], c(WOOD_DARK), h * 0.025))
        # the lattice sail along the trailing side of each arm
        n = (-math.sin(a), math.cos(a))
        q0 = (hub[0] + 0.25 * L * math.cos(a), hub[1] + 0.25 * L * math.sin(a))
        s.append(poly([q0, tip, (tip[0] + n[0] * h * 0.1, tip[1] + n[1] * h * 0.1),
                       (q0[0] + n[0] * h * 0.1, q0[1] + n[1] * h * 0.1)], c("#f4ede0") + "c0", outline=c(WOOD_DARK), width=h * 0.01))
    s.append(circle(hub[0], hub[1], h * 0.035, c(WOOD_DARK)))
    return s


def barn_shapes(x, y, w, haze=0.0):
    """A red barn w metres wide at x, y: gambrel roof, white trim, the big cross-braced doors."""
    def c(col):
        return mix(col, SKY_HORIZON, haze)
    h = w * 0.55
    s = [box(x, y + h / 2, w, h, c(BARN), outline=c(BARN_DARK), width=w * 0.01),
         poly([(x - w * 0.55, y + h), (x - w * 0.4, y + h + w * 0.22), (x, y + h + w * 0.38),
               (x + w * 0.4, y + h + w * 0.22), (x + w * 0.55, y + h)], c(ROOF), outline=c(BARN_TRIM), width=w * 0.015)]
    dw, dh = w * 0.36, h * 0.7
    s += [box(x, y + dh / 2, dw, dh, c(BARN_DARK), outline=c(BARN_TRIM), width=w * 0.018),
          line([(x - dw / 2, y), (x + dw / 2, y + dh)], c(BARN_TRIM), w * 0.014),
          line([(x + dw / 2, y), (x - dw / 2, y + dh)], c(BARN_TRIM), w * 0.014),
          line([(x, y), (x, y + dh)], c(BARN_TRIM), w * 0.012),
          box(x, y + h + w * 0.12, w * 0.16, w * 0.1, c(BARN_DARK), outline=c(BARN_TRIM), width=w * 0.012)]
    return s


# The far fields: a child of the camera ------------------------------------------------------------
def far_fields():
    """The sun low and warm, rolling fields to the horizon in bands of gold and green, hedgerows
    between them, a small windmill and a farmstead far off."""
    hz = 1.4
    rng = random.Random(9)
    s = [circle(16, 7.0, 3.4, SUN_GLOW, soft=3.0, alpha=0.5), circle(16, 7.0, 1.2, SUN, soft=0.25),
         box(0, hz - 15, 90, 30, mix(WHEAT_FAR, SKY_HORIZON, 0.5))]
    far = [(-45, hz - 1)] + rolling(-45, 45, hz + 1.2, 0.5, 3, 0.4) + [(45, hz - 1)]
    s.append(poly(far, mix(HEDGE_FAR, SKY_HORIZON, 0.45)))
    hedge_row(s, -44, 44, hz + 1.0, 0.55, mix(HEDGE_FAR, SKY_HORIZON, 0.35), rng, trees=0.08)
    s += windmill_shapes(-17, hz + 1.1, 3.2, haze=0.45, sails=15)
    s += barn_shapes(7, hz + 0.9, 2.2, haze=0.45)
    s.append(box(9.6, hz + 1.9, 0.7, 2.0, mix(STEEL, SKY_HORIZON, 0.45)))  # its silo
    mid = [(-45, hz - 2)] + rolling(-45, 45, hz + 0.4, 0.4, 2.5, 1.7) + [(45, hz - 2)]
    s.append(poly(mid, mix(WHEAT_FAR, SKY_HORIZON, 0.2)))
    hedge_row(s, -44, 44, hz + 0.2, 0.45, mix(HEDGE, SKY_HORIZON, 0.3), rng, trees=0.05)
    # combed rows in the mid field
    for k in range(-44, 45, 3):
        s.append(line([(k, hz - 0.6), (k + 0.8, hz + 0.2)], mix(WHEAT_MID, SKY_HORIZON, 0.3), 0.05))
    return sprite("world9-fields-far", s)


def clouds():
    """A few fair-weather cumulus, white with warm undersides (a child of the camera)."""
    s = []
    for cx, cy, w in ((-20, 1.6, 6.0), (-4, 2.6, 4.2), (12, 1.2, 7.0), (27, 2.3, 4.8)):
        for dx, dy, rr in ((-0.35, 0, 0.28), (0, 0.15, 0.36), (0.32, 0.02, 0.26), (0.1, -0.08, 0.3)):
            s.append(ellipse(cx + dx * w, cy + dy * w, rr * w, rr * w * 0.62, CLOUD, fillBottom=CLOUD_BOTTOM, soft=0.35))
    return sprite("world9-clouds", s)


# The fields behind the level: world-fixed, in place of the near hills -------------------------------
def farm_back():
    """The hedgerow at the back of the wheat field with its oaks, and along it now and then a
    farmstead (a red barn and a silo) or a windmill. Its object stands at y = -1 like the near
    hills' and draws just behind the field."""
    rng = random.Random(19)
    s = [box(100, -6.5, 500, 11, mix(LOAM, WHEAT_NEAR, 0.4))]
    back = [(-150, -1.0)] + rolling(-150, 348, 3.3, 0.7, 4, 0.2, rng) + [(348, -1.0)]
    s.append(poly(back, mix(HEDGE, SKY_HORIZON, 0.25)))
    hedge_row(s, -150, 348, 3.0, 1.1, mix(HEDGE, SKY_HORIZON, 0.15), rng, trees=0.1)
    x = -140.0
    while x < 340:
        pick = rng.random()
        if pick < 0.3:
            s += barn_shapes(x, 2.6, rng.uniform(7, 9), haze=0.2)
            s += [box(x + 6.5, 6.6, 2.6, 8.0, mix(STEEL, SKY_HORIZON, 0.2), outline=mix(STEEL_DARK, SKY_HORIZON, 0.2), width=0.08),
                  ellipse(x + 6.5, 10.6, 1.3, 0.8, mix(STEEL_DARK, SKY_HORIZON, 0.2))]
            x += rng.uniform(26, 36)
        elif pick < 0.5:
            s += windmill_shapes(x, 2.8, rng.uniform(10, 12), haze=0.25, sails=rng.uniform(0, 40))
            x += rng.uniform(24, 32)
        else:
            x += rng.uniform(12, 20)
    return sprite("world9-farm-back", s)


def farm():
    """The wheat field behind the track, combed in rows, now and then a row of round bales left
    in the stubble. Its object stands at y = -1; the field's foot starts below ground level."""
    rng = random.Random(29)
    s = []
    field = [(-150, -1.0)] + rolling(-150, 348, 2.0, 0.6, 3, 1.1, rng) + [(348, -1.0)]
    s.append(poly(field, WHEAT_MID))
    # the wheat's combed rows and a scatter of ears
    for k in range(-150, 348, 2):
        s.append(line([(k, -0.5), (k + 0.5, 1.2 + 0.4 * math.sin(k * 0.2))], mix(WHEAT_NEAR, "#8a6a2a", 0.2), 0.06))
    x = -148.0
    while x < 346:
        if rng.random() < 0.06:  # a row of round bales left in the stubble
            for k in range(rng.randint(2, 4)):
                s += [circle(x + 2.0 * k, 0.9, 0.8, mix(HAY, SKY_HORIZON, 0.1), outline=mix(HAY_DARK, SKY_HORIZON, 0.1), width=0.06),
                      circle(x + 2.0 * k, 0.9, 0.45, mix(HAY_LIGHT, SKY_HORIZON, 0.1))]
            x += rng.uniform(12, 18)
        x += rng.uniform(2, 5)
    return sprite("world9-farm", s)


# Props on the ground -----------------------------------------------------------------------------
def hay_bale():
    """A round bale lying in the stubble, 1.6 m across, origin at its foot."""
    s = [ellipse(0, 0.02, 1.0, 0.12, "#00000030", soft=0.2),
         circle(0, 0.8, 0.8, HAY, outline=HAY_DARK, width=0.07)]
    for rr in (0.6, 0.4, 0.2):
        s.append(circle(0, 0.8, rr, HAY_LIGHT if rr < 0.5 else HAY, outline=HAY_DARK, width=0.04))
    return sprite("world9-hay-bale", s)


def silo():
    """A corrugated steel grain silo 10 m high with a domed top and a ladder, origin at its foot."""
    s = [ellipse(0, 0.03, 2.2, 0.2, "#00000030", soft=0.3),
         box(0, 4.5, 3.6, 9.0, STEEL, outline=STEEL_DARK, width=0.08),
         poly([(-1.8, 9.0), (-1.2, 9.8), (0, 10.2), (1.2, 9.8), (1.8, 9.0)], mix(STEEL, "#ffffff", 0.2), outline=STEEL_DARK, width=0.08)]
    for k in range(1, 9):
        s.append(line([(-1.8, k), (1.8, k)], STEEL_DARK + "90", 0.05))
    s += [line([(1.3, 0.5), (1.3, 9.6)], STEEL_DARK, 0.06), line([(1.6, 0.5), (1.6, 9.4)], STEEL_DARK, 0.06)]
    return sprite("world9-silo", s)


def fence():
    """A wooden post-and-rail fence, 6 m long, origin at its foot, middle."""
    s = []
    for x in (-3, -1, 1, 3):
        s.append(box(x, 0.6, 0.16, 1.2, WOOD, outline=WOOD_DARK, width=0.04))
    for y in (0.55, 1.0):
        s.append(box(0, y, 6.2, 0.12, WOOD, outline=WOOD_DARK, width=0.03))
    return sprite("world9-fence", s)


def scarecrow():
    """A scarecrow on its pole, 2.4 m high, straw hat and patched coat, origin at its foot."""
    return sprite("world9-scarecrow", [
        box(0, 1.1, 0.1, 2.2, WOOD_DARK), box(0, 1.7, 1.7, 0.09, WOOD_DARK),
        poly([(-0.35, 1.05), (-0.8, 1.55), (-0.75, 1.8), (0.75, 1.8), (0.8, 1.55), (0.35, 1.05)], "#4f6d9a", outline="#2f4463", width=0.04),
        box(0.15, 1.45, 0.18, 0.18, "#b84a3a"),
        circle(0, 2.02, 0.19, "#e7d3a0", outline=HAY_DARK, width=0.03),
        ellipse(0, 2.16, 0.36, 0.05, HAY), poly([(-0.16, 2.16), (0, 2.4), (0.16, 2.16)], HAY, outline=HAY_DARK, width=0.03),
        line([(-0.85, 1.7), (-0.95, 1.55)], HAY, 0.06), line([(0.85, 1.7), (0.95, 1.55)], HAY, 0.06)])


def milk_churns():
    """Three milk churns on a little wooden stand, 1.6 m wide, origin at its foot."""
    s = [box(0, 0.2, 1.7, 0.1, WOOD, outline=WOOD_DARK, width=0.03),
         box(-0.7, 0.1, 0.1, 0.2, WOOD_DARK), box(0.7, 0.1, 0.1, 0.2, WOOD_DARK)]
    for x in (-0.5, 0, 0.5):
        s += [poly([(x - 0.2, 0.25), (x - 0.2, 0.65), (x - 0.1, 0.8), (x - 0.08, 0.9), (x + 0.08, 0.9), (x + 0.1, 0.8),
                    (x + 0.2, 0.65), (x + 0.2, 0.25)], STEEL, outline=STEEL_DARK, width=0.03),
              box(x, 0.93, 0.2, 0.05, STEEL_DARK), line([(x - 0.2, 0.45), (x + 0.2, 0.45)], STEEL_DARK, 0.03)]
    return sprite("world9-milk-churns", s)


def near_barn():
    """The farm's red barn at the front of the track, 12 m wide, origin at its foot, middle."""
    return sprite("world9-barn", [ellipse(0, 0.03, 6.5, 0.25, "#00000030", soft=0.3)] + barn_shapes(0, 0, 12))


def near_windmill():
    """A windmill 14 m high beside the track, origin at its foot."""
    return sprite("world9-windmill", windmill_shapes(0, 0, 14, sails=25))


# The landmarks of levels 9-1 to 9-6 ---------------------------------------------------------------
def loft_sill():
    """9-1: the timber sill at the edge of the barn's loading loft, 0.85 m wide and 0.7 m high,
    origin at its middle."""
    return sprite("world9-loft-sill", [box(0, 0, 0.85, 0.7, WOOD, outline=WOOD_DARK, width=0.05),
                                       line([(-0.42, -0.1), (0.42, -0.1)], WOOD_DARK, 0.04),
                                       line([(-0.42, 0.15), (0.42, 0.15)], WOOD_DARK, 0.04)])


def loft_wall():
    """9-1: the barn's loft wall under the loading floor, 2.6 m high and 22 m wide, origin at
    its top's right end: red boards, white trim, a hay door."""
    s = [box(-11, -1.3, 22, 2.6, BARN, outline=BARN_DARK, width=0.06)]
    for k in range(1, 22):
        s.append(line([(-k, -2.6), (-k, 0)], BARN_DARK + "80", 0.05))
    s += [box(-11, -0.08, 22, 0.16, BARN_TRIM), box(-0.1, -1.3, 0.2, 2.6, BARN_TRIM)]
    return sprite("world9-loft-wall", s)


def terrace_wall():
    """9-2: the drystone wall holding up the upper field's terrace, 2.3 m high and 30 m long,
    origin at its top's right end."""
    rng = random.Random(92)
    s = [box(-15, -1.15, 30, 2.3, "#8a7f6c")]
    for row in range(6):
        x = -30.0 + 0.3 * row
        while x < -0.2:
            w = rng.uniform(0.5, 0.9)
            s.append(box(x + w / 2, -0.2 - 0.4 * row, w - 0.06, 0.34, rng.choice(["#b3a890", "#9f9580", "#c4b99f"]), radius=0.08))
            x += w
    s.append(box(-15, -0.04, 30, 0.1, "#6f6656"))
    return sprite("world9-terrace-wall", s)


def stop_log():
    """A log lying across the track as a wheel stop, 0.6 m thick, origin at its foot."""
    return sprite("world9-stop-log", [circle(0, 0.3, 0.3, WOOD, outline=WOOD_DARK, width=0.06),
                                      circle(0, 0.3, 0.22, "#d9b07a"), circle(0, 0.3, 0.1, "#b48a55")])


def stage():
    """9-2: the timber loading stage at the terrace's edge, 1.2 m wide and 0.2 m thick, origin
    at its middle, with its brace down to the wall (left)."""
    return sprite("world9-stage", [line([(-0.6, -1.6), (0.3, -0.1)], WOOD_DARK, 0.14),
                                   box(0, 0, 1.2, 0.2, WOOD, outline=WOOD_DARK, width=0.04),
                                   line([(-0.2, -0.1), (-0.2, 0.1)], WOOD_DARK, 0.04), line([(0.2, -0.1), (0.2, 0.1)], WOOD_DARK, 0.04)])


def parapet():
    """9-3: the drystone parapet at the terrace's edge, 0.3 m thick and 0.7 m high, origin at its
    middle, with a coping stone on top."""
    s = [box(0, 0, 0.3, 0.7, "#8a7f6c", radius=0.04)]
    for k in range(3):
        s.append(box(0.03 * (k % 2), -0.24 + 0.22 * k, 0.26, 0.18, ["#b3a890", "#9f9580", "#c4b99f"][k], radius=0.05))
    s.append(box(0, 0.33, 0.38, 0.1, "#6f6656", radius=0.03))
    return sprite("world9-parapet", s)


def landmarks():
    return [loft_sill(), loft_wall(), terrace_wall(), stop_log(), stage(), parapet()]


# Prefabs and the base scene ------------------------------------------------------------------------
def prefabs():
    return [
        {"//": "The farm track: the Ground prefab in loamy brown earth under a grass verge. "
               "Give the points with \"set\": {\"ChainCollider\": {\"points\": [...]}}.",
         "prefab": "Ground", "name": "World9Ground",
         "set": {"Terrain": {"fill": LOAM, "top": VERGE, "topWidth": 0.38}}},
        prop("World9HayBale", "world9-hay-bale", -6),
        prop("World9Silo", "world9-silo", -15),
        prop("World9Fence", "world9-fence", -7),
        prop("World9Scarecrow", "world9-scarecrow", -8),
        prop("World9MilkChurns", "world9-milk-churns", -6),
        prop("World9Barn", "world9-barn", -16),
        prop("World9Windmill", "world9-windmill", -17),
    ]


def base_scene():
    return base_scene_of(
        "World 9, the farm haul: the level base under a warm late-summer sky, with rolling wheat "
        "fields, hedgerows, a windmill and a farmstead far off and the wheat field behind the farm "
        "track. Written by tools/datagen/make_world9_look.py.",
        SKY_TOP, SKY_HORIZON, "world9-fields-far", "world9-clouds", "world9-farm",
        objects=[
            {"name": "FarmBack", "position": [0, -1, 31],
             "components": [{"type": "SpriteRenderer", "sprite": "world9-farm-back", "renderQueue": 1000, "sortingOrder": -21}]},
        ])


def main():
    sprites = [far_fields(), clouds(), farm_back(), farm(), hay_bale(), silo(), fence(), scarecrow(), milk_churns(),
               near_barn(), near_windmill()]
    write_look(9, sprites, prefabs(), base_scene(), landmarks())


if __name__ == "__main__":
    main()
