#!/usr/bin/env python3
"""Writes the look of world 2, the docks: the sprites of data/sprites/world2.json, the props'
prefabs (data/prefabs/World2*.json) and the scene World2Base that every world-2 level includes
(the level base with the docks' sky, far harbour, clouds and container yard behind the level).

Edit this script and run it, do not edit the output:  python3 tools/datagen make_world2_look
The drawing helpers come from common.py.

A world-2 level includes "World2Base" instead of "level-base", stands on a World2Quay (the
Ground prefab in the quay's concrete), puts World2Sea where the quay ends at the water, and
dresses its quay with World2Bollard, World2Lamp, World2Containers and World2Gull.
"""
import random

import make_vehicle_data as V
from common import box, circle, ellipse, poly, line, sprite, mix, prop, write_look
from common import base_scene as base_scene_of


# Palette: a warm late afternoon over a harbour ----------------------------------------------
SKY_TOP, SKY_HORIZON = "#78a9db", "#f5c67e"
SUN, SUN_GLOW = "#fff4cf", "#ffe7a8"
SEA_FAR, SEA_NEAR, SEA_GLINT = "#8fb3c9", "#6f98b8", "#fff0c8"
HAZE_FAR, HAZE_MID = "#a9a7b4", "#9a98a8"
QUAY_TOP, QUAY_FILL = "#c9c7c0", "#5d554d"
CONTAINER_COLOURS = ["#b8574a", "#4f79a8", "#5f8f63", "#d08a3e", "#8a5a8f", "#c9b04a"]
BOLLARD, BOLLARD_DARK, BOLLARD_EDGE = "#3b3f45", "#2b2e33", "#1d1f22"
LAMP, LAMP_LIGHT = "#4a4f57", "#ffe9a8"
GULL = "#4a4d56"
CLOUD, CLOUD_BOTTOM = "#fff3e0e0", "#f2d1a8d0"


# The far harbour: a child of the camera, so it stays put as the camera moves -----------------
def far_harbour():
    """Sea to the horizon, the sun low in the west, a headland with the lighthouse, gantry
    cranes and container stacks of the far terminal, a ship at anchor: all in the haze."""
    hz = 1.8  # the horizon, local to the sprite (its object sits 3.5 m below the camera)
    s = [circle(-14, 7.2, 3.2, SUN_GLOW, soft=3.0, alpha=0.55),
         circle(-14, 7.2, 1.25, SUN, soft=0.25),
         box(0, (hz - 40) / 2, 400, hz + 40, SEA_FAR, fillBottom=SEA_NEAR)]
    # the terminal on the far shore, right: stacks and gantries
    rng = random.Random(2)
    x = 4.0
    while x < 26:
        w = rng.uniform(2.0, 3.4)
        hgt = rng.choice([0.7, 1.05, 1.4, 1.75])
        s.append(box(x + w / 2, hz + hgt / 2, w, hgt, mix(rng.choice(CONTAINER_COLOURS), HAZE_FAR, 0.72)))
        x += w + rng.uniform(0.0, 0.5)
    for gx in (8.0, 15.5):  # ship-to-shore gantries: legs, boom, machinery house
        g = mix(HAZE_MID, "#7d8796", 0.3)
        s += [line([(gx - 1.2, hz), (gx - 1.2, hz + 5.2)], g, 0.22), line([(gx + 1.2, hz), (gx + 1.2, hz + 5.2)], g, 0.22),
              line([(gx - 1.2, hz + 2.4), (gx + 1.2, hz + 2.4)], g, 0.16),
              line([(gx - 4.5, hz + 5.0), (gx + 3.0, hz + 5.0)], g, 0.2),
              line([(gx - 1.2, hz + 5.2), (gx - 0.2, hz + 6.6), (gx + 1.2, hz + 5.2)], g, 0.12),
              box(gx + 0.2, hz + 5.45, 1.3, 0.55, g)]
    # the headland with the lighthouse, far right
    s += [poly([(24, hz), (27, hz + 1.0), (31, hz + 1.6), (36, hz + 1.9), (45, hz + 2.0), (45, hz)], mix(HAZE_MID, "#8d8a84", 0.4)),
          poly([(32.6, hz + 1.75), (33.0, hz + 5.6), (34.0, hz + 5.6), (34.4, hz + 1.8)], "#ded8d0"),
          box(33.5, hz + 3.0, 0.62, 0.45, mix("#c0504a", HAZE_FAR, 0.35)),
          box(33.5, hz + 4.5, 0.84, 0.45, mix("#c0504a", HAZE_FAR, 0.35)),
          box(33.5, hz + 5.85, 0.9, 0.5, "#6b6f78"), circle(33.5, hz + 5.85, 0.3, SUN, soft=0.4),
          poly([(32.9, hz + 6.1), (33.5, hz + 6.7), (34.1, hz + 6.1)], "#6b6f78")]
    # a ship at anchor, left of the sun's path
    sh = mix("#7a6f73", HAZE_FAR, 0.45)
    s += [poly([(-34, hz + 0.05), (-33.2, hz + 0.9), (-24.5, hz + 0.9), (-23.8, hz + 1.4), (-23.5, hz + 0.05)], sh),
          box(-25.8, hz + 1.35, 1.8, 0.9, sh), box(-25.5, hz + 2.1, 0.5, 0.8, sh)]
    for k in range(5):
        s.append(box(-32.3 + 1.55 * k, hz + 1.2, 1.4, 0.6, mix(CONTAINER_COLOURS[k % 6], HAZE_FAR, 0.6)))
    # the sun's glitter on the water
    for k in range(5):
        y = hz - 0.3 - 0.7 * k
        w = 1.0 + 0.5 * k
        dx = 0.6 * (k % 2) - 0.3
        s.append(line([(-14 + dx - w / 2, y), (-14 + dx + w / 2, y)], SEA_GLINT + "50", 0.06))
    return sprite("world2-harbour-far", s)


def clouds():
    """Warm evening clouds and a few gulls far off (a child of the camera)."""
    s = []
    for cx, cy, k in ((-12, 0.8, 1.0), (6, 1.4, 0.8), (19, 0.4, 1.15)):
        for dx, dy, rx, ry in ((-1.6, 0, 1.5, 0.7), (0, 0.35, 1.9, 1.0), (1.7, 0.05, 1.4, 0.65)):
            s.append(ellipse(cx + dx * k, cy + dy * k, rx * k, ry * k, CLOUD, fillBottom=CLOUD_BOTTOM))
    for gx, gy, k in ((-3, -1.4, 0.3), (-1.8, -0.9, 0.22), (10, -2.0, 0.26)):
        s.append(gull_line(gx, gy, k))
    return sprite("world2-clouds", s)


def gull_line(x, y, k):
    return line([(x - k, y + 0.35 * k), (x - 0.45 * k, y + 0.5 * k), (x, y), (x + 0.45 * k, y + 0.5 * k),
                 (x + k, y + 0.35 * k)], GULL, 0.06 + 0.12 * k)


# The container yard behind the quay: world-fixed, in place of the near hills ---------------
def container(x, y, w, h, fill, haze):
    c = mix(fill, HAZE_MID, haze)
    d = mix(mix(fill, "#000000", 0.3), HAZE_MID, haze)
    out = [box(x + w / 2, y + h / 2, w, h, c, outline=d, width=0.08)]
    for k in range(1, 4):
        xx = x + w * k / 4
        out.append(line([(xx, y + 0.15), (xx, y + h - 0.15)], d, 0.08))
    return out


def yard():
    """Stacks of containers, sheds and light masts along the back of the terminal. Its object
    stands at y = -1; the stacks start a metre below ground level, so a quay at 0 hides their feet."""
    rng = random.Random(7)
    s = [box(100, -6.5, 500, 11, mix(QUAY_FILL, HAZE_MID, 0.5))]
    x = -150.0
    while x < 348:
        kind = rng.random()
        if kind < 0.7:  # a block of stacks
            cols = rng.choice([1, 2, 2, 3])
            for c in range(cols):
                n = rng.choice([1, 2, 2, 3])
                for k in range(n):
                    s += container(x + c * 6.2, 0.0 + 2.6 * k, 6.0, 2.6, rng.choice(CONTAINER_COLOURS), 0.5)
            x += cols * 6.2 + rng.uniform(3, 8)
        elif kind < 0.85:  # a light mast
            s += [line([(x, -1), (x, 11)], mix(LAMP, HAZE_MID, 0.4), 0.2),
                  box(x, 11.2, 1.6, 0.5, mix(LAMP, HAZE_MID, 0.4)),
                  box(x, 10.9, 1.4, 0.16, LAMP_LIGHT)]
            x += rng.uniform(3, 6)
        else:  # a shed with a saw-tooth roof
            w = rng.uniform(12, 18)
            c = mix("#8f7f74", HAZE_MID, 0.55)
            pts = [(x, 0), (x, 3.4)]
            teeth = int(w // 3)
            for t in range(teeth):
                pts += [(x + w * t / teeth, 4.4), (x + w * (t + 1) / teeth, 3.4)]
            pts += [(x + w, 0)]
            s.append(poly(pts, c))
            x += w + rng.uniform(3, 7)
    return sprite("world2-yard", s)


# Props on the quay --------------------------------------------------------------------------
def bollard():
    return sprite("world2-bollard", [
        ellipse(0, 0.02, 0.42, 0.08, "#00000030", soft=0.12),
        box(0, 0.08, 0.6, 0.16, BOLLARD_DARK, outline=BOLLARD_EDGE, radius=0.04),
        box(0, 0.38, 0.34, 0.5, BOLLARD, outline=BOLLARD_EDGE, radius=0.05),
        ellipse(0, 0.68, 0.3, 0.11, BOLLARD, outline=BOLLARD_EDGE),
        box(0.06, 0.38, 0.06, 0.4, "#ffffff22")])


def lamp():
    return sprite("world2-lamp", [
        box(0, 0.1, 0.3, 0.2, LAMP),
        line([(0, 0.1), (0, 4.2)], LAMP, 0.1),
        line([(0, 4.2), (0.2, 4.5), (0.7, 4.55)], LAMP, 0.08),
        box(0.75, 4.5, 0.5, 0.16, LAMP, radius=0.05),
        circle(0.75, 4.35, 0.5, LAMP_LIGHT, soft=0.6, alpha=0.45),
        box(0.75, 4.4, 0.34, 0.06, LAMP_LIGHT)])


def container_stack():
    """Two containers on the quay, full colour: scenery in front of the yard, behind the level."""
    s = []
    for x, y, w, c in ((-1.5, 0, 3.0, CONTAINER_COLOURS[1]), (1.5, 0, 3.0, CONTAINER_COLOURS[0]),
                       (-0.1, 2.6, 6.0, CONTAINER_COLOURS[3])):  # two short ones, a long one on top
        s.append(box(x, y + 1.3, w, 2.6, c, outline=mix(c, "#000000", 0.3), width=0.08))
    for x in (-2.2, -1.4, -0.6, 0.8, 1.6, 2.4):
        s.append(line([(x, 0.2), (x, 2.4)], "#00000030", 0.08))
    for x in (-3.8, -2.4, -1.0, 0.4, 1.8, 3.2):
        s.append(line([(x + 0.1, 2.8), (x + 0.1, 5.0)], "#00000030", 0.08))
    return sprite("world2-container-stack", s)


def gull():
    return sprite("world2-gull", [gull_line(0, 0, 0.45), ellipse(0, 0.02, 0.12, 0.06, "#f3f1ec")])


def fender():
    """A tyre hung on the quay's face as a fender."""
    return sprite("world2-fender", [
        line([(0, 0.55), (0, 0.2)], "#3a3630", 0.05),
        circle(0, 0, 0.32, "#2a2b2e", outline="#17181a", width=0.06),
        circle(0, 0, 0.14, QUAY_FILL)])


# The landmarks of levels 2-1 to 2-6 -------------------------------------------------------------
HULL, HULL_DARK, HULL_EDGE, HULL_RED = "#2f3d57", "#243047", "#161e2e", "#a8433a"
STEEL, STEEL_DARK, STEEL_EDGE = V.STEEL, V.STEEL_DARK, V.STEEL_EDGE
WHITE_PAINT, WHITE_EDGE = "#eeeae2", "#9f9a90"


def ship_bow():
    """2-1: the bow of a cargo ship moored at the quay's end; its local origin is the stem's
    foot at the waterline, the deck 7.2 m above it, the hull running off to the right."""
    deck = 7.2
    hull = [(0, deck), (1.2, 0.6), (2.2, -3.5), (40, -3.5), (40, deck)]
    s = [poly(hull, HULL, outline=HULL_EDGE, width=0.1),
         poly([(1.36, 0.0), (2.2, -3.5), (40, -3.5), (40, 0.0)], HULL_RED),
         line([(0.35, deck - 1.0), (40, deck - 1.0)], WHITE_PAINT, 0.18),
         line([(0.0, deck + 0.05), (40, deck + 0.05)], HULL_DARK, 0.14)]
    for k in range(12):  # the rail along the deck
        x = 0.4 + 1.2 * k
        s.append(line([(x, deck), (x, deck + 0.9)], WHITE_EDGE, 0.06))
    s.append(line([(0.4, deck + 0.9), (14.5, deck + 0.9)], WHITE_PAINT, 0.08))
    s += [circle(3.2, deck - 2.2, 0.42, HULL_DARK, outline=STEEL_EDGE, width=0.08),  # hawse pipe, anchor
          poly([(3.0, deck - 2.5), (3.4, deck - 2.5), (3.5, deck - 3.6), (3.2, deck - 3.9), (2.9, deck - 3.6)], STEEL_DARK),
          box(9.0, deck + 2.2, 3.2, 4.4, WHITE_PAINT, outline=WHITE_EDGE, width=0.08),  # the forward mast house
          line([(9.0, deck + 4.4), (9.0, deck + 8.0)], STEEL_DARK, 0.16),
          line([(7.6, deck + 7.0), (10.4, deck + 7.0)], STEEL_DARK, 0.1)]
    for k in range(3):
        s.append(box(8.0 + 1.0 * k, deck + 2.9, 0.6, 0.5, "#6b8fb2", outline=WHITE_EDGE, width=0.05))
    s.append(box(5.8, 2.4, 2.6, 0.7, HULL_DARK))  # a mooring port
    return sprite("world2-ship-bow", s)


def cargo_chute():
    """2-1: the steel chute from the ship's deck; local origin at its middle, 6 m long."""
    s = [box(0, 0, 6.0, 0.3, STEEL_DARK, outline=STEEL_EDGE, width=0.06),
         box(0, 0.3, 6.0, 0.12, STEEL, outline=STEEL_EDGE, width=0.04)]
    for k in range(6):
        s.append(line([(-2.7 + 1.08 * k, 0.14), (-2.7 + 1.08 * k, -0.14)], STEEL_EDGE, 0.05))
    return sprite("world2-chute", s)


def kerb():
    """The quay's edge kerb (a wheel stop), 0.5 m high, origin at its foot."""
    return sprite("world2-kerb", [box(0, 0.25, 0.7, 0.5, "#d9d6cc", outline="#8a867c", width=0.06, radius=0.05)]
                  + [box(0, 0.12 + 0.25 * k, 0.7, 0.12, "#e0b22e") for k in range(2)])


def chute_gate():
    """2-1: the chute's gate, a bar standing 0.9 m off the chute from its hinge (origin)."""
    return sprite("world2-chute-gate", [box(0.45, 0, 0.9, 0.16, "#e0b22e", outline=STEEL_EDGE, width=0.04),
                                       box(0.3, 0, 0.18, 0.16, BOLLARD), box(0.7, 0, 0.18, 0.16, BOLLARD),
                                       circle(0, 0, 0.1, STEEL_DARK)])


def chute_hood():
    """2-1: the hood at the chute's foot that turns the stone down into the bed (0.2 x 1.4 m)."""
    return sprite("world2-chute-hood", [box(0, 0, 0.2, 1.4, STEEL_DARK, outline=STEEL_EDGE, width=0.05)])


def cradle_pier():
    """2-2: a concrete pier 1.3 m wide and 1.3 m high with a steel cradle on top (side walls
    1.1 m high over its floor) where cargo waits; origin at the pier's foot, middle."""
    s = [box(0, 0.65, 1.3, 1.3, "#b9b6ad", outline="#7d7a72", width=0.07),
         box(0, 0.2, 1.5, 0.4, "#a8a59c", outline="#7d7a72", width=0.06),
         line([(-0.65, 0.85), (0.65, 0.85)], "#9a978e", 0.05),
         box(0, 1.38, 1.4, 0.16, STEEL_DARK, outline=STEEL_EDGE, width=0.04),
         box(-0.625, 1.9, 0.15, 1.2, "#e0b22e", outline="#8a6a12", width=0.04),
         box(0.625, 1.9, 0.15, 1.2, "#e0b22e", outline="#8a6a12", width=0.04),
         box(-0.625, 1.9, 0.15, 0.3, BOLLARD), box(0.625, 1.9, 0.15, 0.3, BOLLARD)]
    return sprite("world2-cradle-pier", s)


def wheel_stop():
    """2-2: a concrete wheel stop 0.6 m wide and 0.8 m high, origin at its foot."""
    return sprite("world2-wheel-stop", [box(0, 0.4, 0.6, 0.8, "#d9d6cc", outline="#8a867c", width=0.06, radius=0.06)]
                  + [box(0, 0.15 + 0.25 * k, 0.6, 0.12, "#e0b22e") for k in range(3)])


def pile():
    """2-4: a timber pile 0.12 m thick and 3 m high standing on the slip's floor, the wall of
    the fish-crate pen; origin at its foot."""
    return sprite("world2-pile", [box(0, 1.5, 0.12, 3.0, "#7a5a3a", outline="#4e3822", width=0.03)]
                  + [box(0, 0.6 + 0.9 * k, 0.14, 0.06, "#4e3822") for k in range(3)])


def pen_stage():
    """2-4: the timber stage 0.94 m wide under the water in the fish-crate pen, where the crates
    rest; origin at its top, middle."""
    return sprite("world2-pen-stage", [box(0, -0.06, 0.94, 0.12, "#7a5a3a", outline="#4e3822", width=0.03)])


def bed_divider():
    """2-4: a timber divider fixed to the van's bed, 0.25 m wide at its foot and 0.3 m high;
    origin at its foot, middle."""
    return sprite("world2-bed-divider", [poly([(-0.125, 0), (0.125, 0), (0, 0.3)], "#8a6440",
                                              outline="#4e3822", width=0.03)])


def gantry_deck():
    """2-3: the loading gantry over the road, a steel deck 12 m long whose top is at the
    object's origin, on legs that stand behind the road; drawn from x = -6 to 6."""
    leg, leg_dark = "#6a7482", "#4c5460"
    s = []
    for x in (-5.4, 5.4):  # the legs, behind the road, and their cross bracing
        s += [box(x, -1.6, 0.4, 3.4, leg, outline=leg_dark, width=0.05),
              line([(x - 0.15, -3.2), (x + (0.9 if x < 0 else -0.9), -0.4)], leg_dark, 0.1)]
    s += [box(0, -0.125, 12.0, 0.25, "#e0b22e", outline="#8a6a12", width=0.05),
          box(0, -0.38, 12.0, 0.26, leg, outline=leg_dark, width=0.05)]
    for k in range(12):
        x = -6 + k
        s.append(line([(x, -0.5), (x + 0.5, -0.26), (x + 1.0, -0.5)], leg_dark, 0.05))
    return sprite("world2-gantry-deck", s)


def pier_barrier():
    """2-3: the concrete barrier across the pier's end, 0.8 m wide and 1.6 m high, origin at its foot."""
    return sprite("world2-pier-barrier", [box(0, 0.8, 0.8, 1.6, "#cfccc3", outline="#8a867c", width=0.06, radius=0.08)]
                  + [box(0, 0.25 + 0.4 * k, 0.8, 0.16, "#c8402c") for k in range(4)])


def warehouse():
    """2-5: the harbour warehouse, 16 m wide and 7 m high, its open door (3.4 m high) at the
    left end; origin at the door's foot (left), so the building runs to x = 16."""
    wall, wall_dark, roof = "#b36b4f", "#7d4634", "#5b5f66"
    s = [box(8, 3.5, 16, 7, wall, outline=wall_dark, width=0.1),
         poly([(-0.4, 7), (8, 8.6), (16.4, 7)], roof),
         box(1.6, 1.7, 3.2, 3.4, "#3b3430"),  # the dark doorway
         box(1.6, 3.55, 3.6, 0.3, "#6b6f78"),
         box(11, 5.2, 6.5, 1.0, "#e8dcc0", outline=wall_dark, width=0.05)]
    for k in range(4):
        s.append(box(6 + 2.6 * k, 4.0, 1.4, 0.9, "#6b8fb2", outline=wall_dark, width=0.05))
    for k in range(1, 8):
        s.append(line([(k * 2.0, 0.2), (k * 2.0, 3.2)], "#00000018", 0.08))
    return sprite("world2-warehouse", s)


def barge():
    """2-6: a low cargo barge moored at the quay, origin at its deck's left end; the deck
    runs 14 m to the right, the hull reaches 2.6 m below it; the hatch (5.2 m wide,
    1.6 m high) stands forward, the wheelhouse aft."""
    s = [poly([(0, 0), (0.6, -2.0), (1.4, -2.6), (14, -2.6), (14, 0)], HULL_RED, outline="#6e2a22", width=0.1),
         line([(0.2, -0.5), (14, -0.5)], WHITE_PAINT, 0.14),
         box(7, 0.1, 14, 0.2, "#4b4f57"),
         box(11.6, 1.6, 2.4, 2.8, WHITE_PAINT, outline=WHITE_EDGE, width=0.06),
         box(3.4, 0.8, 5.2, 1.6, "#4b5d73", outline="#2e3a4a", width=0.08),  # the hatch
         box(3.4, 1.55, 5.4, 0.14, "#2e3a4a"),
         box(11.6, 2.3, 1.8, 0.6, "#6b8fb2", outline=WHITE_EDGE, width=0.04),
         line([(12.4, 3.0), (12.4, 4.6)], STEEL_DARK, 0.12)]
    for k in range(6):  # the rubbing strakes / tyres along the side
        s.append(circle(1.6 + 1.6 * k, -0.9, 0.25, "#2a2b2e"))
    return sprite("world2-barge", s)


def storage_deck():
    """2-6: a concrete storage deck 5 m wide and 4.5 m high beside the crane, origin at its
    foot, middle."""
    s = [box(0, 2.25, 5.0, 4.5, "#b9b6ad", outline="#7d7a72", width=0.08),
         box(0, 4.4, 5.2, 0.2, "#a8a59c", outline="#7d7a72", width=0.05)]
    for k in range(1, 5):
        s.append(line([(-2.5 + k, 0.2), (-2.5 + k, 4.2)], "#9a978e", 0.05))
    return sprite("world2-storage-deck", s)


def landmarks():
    return [ship_bow(), cargo_chute(), kerb(), chute_gate(), chute_hood(), cradle_pier(), wheel_stop(), pile(), pen_stage(), bed_divider(), gantry_deck(), pier_barrier(), warehouse(), barge(), storage_deck()]


# Prefabs and the base scene -----------------------------------------------------------------
def prefabs():
    return [
        {"//": "The quay: the Ground prefab in the docks' concrete (light grey top over dark grey-brown fill). "
               "Give the points with \"set\": {\"ChainCollider\": {\"points\": [...]}}.",
         "prefab": "Ground", "name": "World2Quay",
         "set": {"Terrain": {"fill": QUAY_FILL, "top": QUAY_TOP, "topWidth": 0.45}}},
        {"//": "The harbour water: the Water prefab in the sea's colours. Set \"WaterScript\": {\"Width\", \"Depth\"}.",
         "prefab": "Water", "name": "World2Sea",
         "set": {"Body/LineStrip": {"color": "#2d6a8e"}, "Front/LineStrip": {"color": "#3f86b044"}}},
        prop("World2Bollard", "world2-bollard", -6),
        prop("World2Lamp", "world2-lamp", -9),
        prop("World2Containers", "world2-container-stack", -12),
        prop("World2Fender", "world2-fender", -6),
        {"name": "World2Gull", "components": [
            {"type": "SpriteRenderer", "sprite": "world2-gull", "sortingOrder": -39},
            {"type": "CloudScript"}, {"type": "BackgroundScript"}]},
    ]


def base_scene():
    return base_scene_of(
        "World 2, the docks: the level base under a warm late-afternoon sky, with the far harbour "
        "(lighthouse, gantries, a ship at anchor) and the container yard behind the quay. "
        "Written by tools/datagen/make_world2_look.py.",
        SKY_TOP, SKY_HORIZON, "world2-harbour-far", "world2-clouds", "world2-yard")


def main():
    sprites = [far_harbour(), clouds(), yard(), bollard(), lamp(), container_stack(), gull(), fender()]
    write_look(2, sprites, prefabs(), base_scene(), landmarks())


if __name__ == "__main__":
    main()
