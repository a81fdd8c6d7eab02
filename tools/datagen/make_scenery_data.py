#!/usr/bin/env python3
"""Writes the scenery data: the vector sprites of data/sprites/scenery.json and the prefabs
of the outlines, explosive crates, concrete block, debris, bridge pieces and level mechanisms
(data/prefabs/Outline*.json, ExplosiveCrate*.json, ConcreteBlock.json, Debris*.json, BridgePart*.json,
MovableBridge.json, LevelBarrier.json, Seesaw.json, BumpyRoad.json, SlidingRoad.json,
LevelButton.json, Water.json, Cloud.json, HintArrow*.json).

Edit this script and run it, do not edit the output:  python3 tools/datagen make_scenery_data
The drawing helpers come from common.py, the item shapes from make_vehicle_data.py.
"""
import math
import os

import make_outline_sprites
import make_vehicle_data as V
from common import P, box, circle, poly, line, sprite, shadow, write_json, DATA


# Palette ----------------------------------------------------------------------------------
OUTLINE_FILL, OUTLINE_EDGE = "#f6f3ea80", "#ffffff"
GREEN_FILL, GREEN_EDGE = "#52d66acc", "#1f9e3a"
CONCRETE, CONCRETE_DARK, CONCRETE_EDGE, CONCRETE_LIGHT = "#b9b8b2", "#9c9b95", "#6f6e69", "#d1d0ca"
TNT, TNT_DARK, TNT_EDGE = "#c8402c", "#a3301f", "#6e1d12"
HAZARD, BLACK = "#f3c316", "#25272a"
STEEL, STEEL_DARK, STEEL_EDGE = V.STEEL, V.STEEL_DARK, V.STEEL_EDGE
ORANGE, ORANGE_DARK, ORANGE_EDGE = V.ORANGE, V.ORANGE_DARK, V.ORANGE_EDGE
WOOD, WOOD_DARK, WOOD_EDGE = V.WOOD, V.WOOD_DARK, V.WOOD_EDGE


# Helpers --------------------------------------------------------------------------------------
def dashed(points, color, width=0.05, dash=0.16, gap=0.09, closed=True):
    """A dashed line along a polyline, as separate short lines (dashes turn corners)."""
    pts = list(points) + ([points[0]] if closed else [])
    acc = [0.0]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.hypot(x1 - x0, y1 - y0))
    total = acc[-1]

    def at(d):
        for i in range(len(pts) - 1):
            if d <= acc[i + 1] or i == len(pts) - 2:
                seg = acc[i + 1] - acc[i]
                t = 0.0 if seg == 0 else (d - acc[i]) / seg
                return (pts[i][0] + (pts[i + 1][0] - pts[i][0]) * t, pts[i][1] + (pts[i + 1][1] - pts[i][1]) * t)
        return pts[-1]

    out = []
    period = dash + gap
    n = max(1, int(round(total / period)))
    period = total / n  # whole dashes all round
    d = dash * period / (dash + gap)
    for k in range(n):
        a, b = k * period, k * period + d
        run = [at(a)] + [pts[i] for i in range(1, len(pts) - 1) if a < acc[i] < b] + [at(b)]
        out.append(line(run, color, width))
    return out


def rect_points(w, h, cx=0.0, cy=0.0):
    return [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]


def hazard_band(x0, x1, y0, y1, step=0.28):
    """Yellow and black stripes in a box (slanted, clipped to the box)."""
    s = [box((x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, HAZARD)]
    h = y1 - y0
    x = x0 - h
    while x < x1:
        pts = [(x, y0), (x + step / 2, y0), (x + step / 2 + h, y1), (x + h, y1)]
        clipped = [(min(max(px, x0), x1), py) for px, py in pts]
        if clipped[1][0] - clipped[0][0] > 0.01 or clipped[2][0] - clipped[3][0] > 0.01:
            s.append(poly(clipped, BLACK))
        x += step
    return s


def starburst(n, r0, r1, fill, cx=0.0, cy=0.0, phase=0.0, **extra):
    pts = []
    for i in range(2 * n):
        rr = r1 if i % 2 == 0 else r0
        a = phase + math.pi * i / n
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, **extra)


# Outline drawings ------------------------------------------------------------------------------
def grown(points, margin):
    """A convex polygon moved out by `margin` on every side."""
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    sign = 1.0 if area > 0 else -1.0
    n = len(points)
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        nx, ny = sign * dy / length, -sign * dx / length  # outward normal
        lines.append(((x0 + nx * margin, y0 + ny * margin), (dx, dy)))
    out = []
    for i in range(n):
        (p0, d0), (p1, d1) = lines[i - 1], lines[i]
        den = d0[0] * d1[1] - d0[1] * d1[0]
        t = ((p1[0] - p0[0]) * d1[1] - (p1[1] - p0[1]) * d1[0]) / den
        out.append((p0[0] + d0[0] * t, p0[1] + d0[1] * t))
    return out


# Outlines are drawn a little larger than their item, so that the green rim shows
# around an item that lies in place (the item is drawn in front of its outline).
OUTLINE_MARGIN = 0.09


def outline_sprites(name, points):
    """The original (white, dashed edge) and the green drawing of one item shape."""
    out = []
    points = grown(points, OUTLINE_MARGIN)
    for suffix, fill, edge in (("", OUTLINE_FILL, OUTLINE_EDGE), ("-green", GREEN_FILL, GREEN_EDGE)):
        shapes = [poly(points, fill)] + dashed(points, edge, 0.055)
        # Corner ticks show where the corners of the item go.
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        if len(points) == 4:
            for x, y in points:
                dx, dy = (1 if x < cx else -1) * 0.14, (1 if y < cy else -1) * 0.14
                shapes.append(line([(x + dx, y), (x, y), (x, y + dy)], edge, 0.07))
        out.append(sprite(name + suffix, shapes))
    return out


# Item shapes the outlines copy: name, script, sprite, collider points, collider kind
def pallet_points():
    w, h = 1.4, 0.3
    return rect_points(w, h + 0.56, 0, 0.28)


OUTLINE_SHAPES = {
    "outline-crate": rect_points(1.0, 1.0),
    "outline-crate-small": rect_points(0.8, 0.8),
    "outline-barrel": rect_points(0.7, 1.0),
    "outline-barrel-lying": rect_points(1.0, 0.7),
    "outline-container": rect_points(2.4, 1.1),
    "outline-stone": V.STONE_POINTS,
    "outline-pallet": pallet_points(),
    "outline-log": rect_points(1.6, 0.36),
    "outline-log-level": rect_points(3.4, 0.46),
    "outline-crate-tnt": rect_points(0.9, 0.9),
    "outline-bridge": rect_points(2.6, 0.3),
}

# prefab name, script, drawing, collider (box size and offset, or "stone")
OUTLINES = [
    ("OutlineCrate", "BaseOutlineScript", "outline-crate", ((1.0, 1.0), (0, 0))),
    ("OutlineCrateSmall", "BaseOutlineScript", "outline-crate-small", ((0.8, 0.8), (0, 0))),
    ("OutlineBarrel", "BaseOutlineScript", "outline-barrel", ((0.7, 1.0), (0, 0))),
    ("OutlineBarrelLying", "BaseOutlineScript", "outline-barrel-lying", ((1.0, 0.7), (0, 0))),
    ("OutlineContainer", "BaseOutlineScript", "outline-container", ((2.4, 1.1), (0, 0))),
    ("OutlineContainerBlue", "ContainerBlue1OutlineScript", "outline-container-blue", ((2.4, 1.1), (0, 0))),
    ("OutlineContainerRed", "ContainerRed1OutlineScript", "outline-container-red", ((2.4, 1.1), (0, 0))),
    ("OutlineStone", "BaseOutlineScript", "outline-stone", "stone"),
    ("OutlinePallet", "BaseOutlineScript", "outline-pallet", ((1.4, 0.86), (0, 0.28))),
    ("OutlineLog", "BaseOutlineScript", "outline-log", ((1.6, 0.36), (0, 0))),
    ("OutlineLevelLog", "BaseOutlineScript", "outline-log-level", ((3.4, 0.46), (0, 0))),
    ("OutlineExplosiveCrate", "CrateTNTOutlineScript", "outline-crate-tnt", ((0.9, 0.9), (0, 0))),
    ("OutlineBridgePart1", "BridgePart1OutlineScript", "outline-bridge", ((2.6, 0.3), (0, 0))),
    ("OutlineBridgePart2", "BridgePart2OutlineScript", "outline-bridge", ((2.6, 0.3), (0, 0))),
]


def outline_prefab(name, script, drawing, collider):
    if collider == "stone":
        col = {"type": "PolygonCollider", "isTrigger": True, "points": [P(*p) for p in V.STONE_POINTS]}
    else:
        (w, h), off = collider
        col = {"type": "BoxCollider", "isTrigger": True, "size": P(w, h)}
        if off != (0, 0):
            col["offset"] = P(*off)
    fields = {"type": script, "SpriteGreen": drawing + "-green", "SpriteOriginal": drawing}
    if script.startswith("Bridge"):
        fields["SpriteRendererForOutlineItem"] = name
    # The base outline moves its drawing itself (-10 outside, 1 inside); the variants keep theirs.
    order = -10 if script == "BaseOutlineScript" else -4
    return {"name": name, "layer": "Trigger", "components": [
        col, {"type": "SpriteRenderer", "sprite": drawing, "color": [1, 1, 1, 0.5], "sortingOrder": order}, fields]}


# Explosives and concrete ----------------------------------------------------------------------
def tnt_crate_shapes(w, h, fill, dark, edge, special):
    s = V.crate_shapes(w, h, fill, dark, edge)
    # A hazard label: an orange diamond with a black burst.
    d = 0.27
    s.append(poly([(0, -d), (d, 0), (0, d), (-d, 0)], HAZARD, BLACK, width=0.035))
    s.append(starburst(7, 0.06, 0.15, BLACK, phase=0.2))
    s.append(circle(0, 0, 0.04, HAZARD))
    if special:
        s += hazard_band(-w / 2 + 0.11, w / 2 - 0.11, h / 2 - 0.2, h / 2 - 0.11, 0.16)
        s += hazard_band(-w / 2 + 0.11, w / 2 - 0.11, -h / 2 + 0.11, -h / 2 + 0.2, 0.16)
    return s


def explosion_shapes():
    return [circle(0, 0, 1.05, "#ff9a2a55", soft=0.6),
            starburst(11, 0.45, 0.95, "#ff7a1a", phase=0.1),
            starburst(9, 0.32, 0.68, "#ffc23a", phase=0.4),
            circle(0, 0, 0.3, "#fff3c0", soft=0.15)]


def dust_shapes():
    s = []
    for x, y, r in ((-0.35, -0.1, 0.32), (0.3, -0.12, 0.3), (0.0, 0.18, 0.36), (-0.55, 0.2, 0.2),
                    (0.55, 0.22, 0.22)):
        s.append(circle(x, y, r, "#b7b3a8cc", soft=0.18))
    return s


# Debris: the pieces thrown by an explosion or a breaking block (game/scenery/debris.h).
# The burst and dust drawings carry no fragments of their own: these fall and settle.
DEBRIS = {"DebrisWood": ((0.34, 0.11), 0.25), "DebrisConcrete": ((0.2, 0.15), 0.5)}


def debris_wood_shapes():
    w, h = DEBRIS["DebrisWood"][0]
    return [poly([(-w / 2, -h / 2), (w / 2, -h / 2 + 0.02), (w / 2 - 0.03, h / 2), (-w / 2 + 0.02, h / 2 - 0.01)],
                 WOOD, WOOD_EDGE, width=0.02),
            line([(-w / 2 + 0.03, 0.0), (w / 2 - 0.04, 0.01)], WOOD_DARK, 0.015)]


def debris_concrete_shapes():
    w, h = DEBRIS["DebrisConcrete"][0]
    return [poly([(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2 - 0.02, h / 2), (-w / 2 + 0.04, h / 2 - 0.02)],
                  CONCRETE, CONCRETE_EDGE, width=0.02),
            circle(0.02, -0.01, 0.015, CONCRETE_DARK)]


def debris_prefab(name, drawing):
    (w, h), mass = DEBRIS[name]
    return {"name": name, "layer": "Debris", "components": [
        {"type": "Rigidbody", "mass": mass, "useAutoMass": False, "angularDrag": 0.8, "linearDrag": 0.1},
        {"type": "BoxCollider", "size": P(w, h), "friction": 0.9},
        {"type": "SpriteRenderer", "sprite": drawing, "sortingOrder": 9},
        {"type": "DebrisScript"}]}


BLOCK_W, BLOCK_H = 1.0, 0.5


def concrete_shapes(cracked):
    w, h = BLOCK_W, BLOCK_H
    s = [box(0, 0, w, h, CONCRETE, CONCRETE_EDGE, radius=0.04, width=0.04),
         box(0, h / 2 - 0.06, w - 0.08, 0.05, CONCRETE_LIGHT, radius=0.02),
         box(0, -h / 2 + 0.05, w - 0.08, 0.05, CONCRETE_DARK, radius=0.02)]
    for x, y, r in ((-0.32, 0.05, 0.025), (-0.1, -0.1, 0.02), (0.18, 0.08, 0.03), (0.36, -0.08, 0.02),
                    (0.02, 0.12, 0.018), (-0.4, -0.12, 0.02)):
        s.append(circle(x, y, r, CONCRETE_DARK))
    if cracked:
        c = "#3f3e3a"
        s += [poly([(-0.16, h / 2), (0.02, h / 2), (-0.05, 0.12)], "#8a8984"),  # a chipped corner of the top
              line([(-0.08, h / 2 - 0.02), (-0.02, 0.1), (-0.14, 0.0), (-0.02, -0.1), (0.06, -h / 2 + 0.02)], c, 0.05),
              line([(-0.02, 0.1), (0.16, 0.14), (0.32, 0.05), (0.44, 0.1)], c, 0.04),
              line([(-0.14, 0.0), (-0.3, -0.07), (-0.44, 0.03)], c, 0.04),
              line([(0.16, 0.14), (0.22, h / 2 - 0.02)], c, 0.03),
              line([(-0.02, -0.1), (0.2, -0.16)], c, 0.03)]
    return s


# Bridge pieces and mechanisms -----------------------------------------------------------------
BRIDGE_W, BRIDGE_H = 2.6, 0.3


def bridge_part_shapes(number):
    w, h = BRIDGE_W, BRIDGE_H
    s = [box(0, 0, w, h, ORANGE, ORANGE_EDGE, radius=0.03, width=0.04),
         box(0, h / 2 - 0.035, w - 0.04, 0.05, ORANGE_DARK),
         box(0, -h / 2 + 0.035, w - 0.04, 0.05, ORANGE_DARK)]
    # Truss: diagonals between the flanges.
    n = 8
    for i in range(n):
        x0 = -w / 2 + 0.08 + (w - 0.16) * i / n
        x1 = -w / 2 + 0.08 + (w - 0.16) * (i + 1) / n
        a, b = (-h / 2 + 0.06, h / 2 - 0.06) if i % 2 == 0 else (h / 2 - 0.06, -h / 2 + 0.06)
        s.append(line([(x0, a), (x1, b)], ORANGE_EDGE, 0.035))
    for x in (-w / 2 + 0.08, w / 2 - 0.08):
        s.append(box(x, 0, 0.06, h - 0.04, ORANGE_DARK))
    # Number plate: one or two dots.
    s.append(box(0, 0, 0.34, 0.2, "#f4f1ea", ORANGE_EDGE, radius=0.04, width=0.025))
    for k in range(number):
        s.append(circle((k - (number - 1) / 2) * 0.11, 0, 0.04, BLACK))
    return s


def drawbridge_deck_shapes(length):
    s = [box(length / 2, 0, length, 0.3, WOOD, WOOD_EDGE, radius=0.03, width=0.04)]
    for i in range(1, int(length / 0.4)):
        x = i * 0.4
        s.append(line([(x, -0.12), (x, 0.12)], WOOD_EDGE + "aa", 0.03))
    s.append(box(length / 2, -0.17, length, 0.08, STEEL_DARK, STEEL_EDGE, width=0.02))
    s.append(circle(0, 0, 0.12, STEEL, STEEL_EDGE, width=0.03))
    s.append(circle(length - 0.15, 0.05, 0.06, STEEL_EDGE))
    return s


def drawbridge_post_shapes():
    return [box(0, -0.9, 0.5, 1.8, CONCRETE, CONCRETE_EDGE, radius=0.04, width=0.04),
            box(0, -0.2, 0.44, 0.08, CONCRETE_DARK),
            box(-0.1, 0.9, 0.16, 2.0, STEEL, STEEL_EDGE, radius=0.03, width=0.03),
            circle(-0.1, 1.9, 0.14, STEEL_DARK, STEEL_EDGE, width=0.03)]


def pillar_shapes():
    """A concrete column 0.8 wide and 3 high standing on its origin (stretch it with "size")."""
    return [box(0, 1.5, 0.8, 3.0, CONCRETE, CONCRETE_EDGE, radius=0.03, width=0.04),
            box(-0.26, 1.5, 0.1, 2.9, CONCRETE_LIGHT), box(0.28, 1.5, 0.08, 2.9, CONCRETE_DARK),
            box(0, 2.94, 0.9, 0.12, CONCRETE_DARK, CONCRETE_EDGE, radius=0.02, width=0.02),
            box(0, 0.06, 0.9, 0.12, CONCRETE_DARK, CONCRETE_EDGE, radius=0.02, width=0.02)]


def barrier_post_shapes():
    return [box(0, 0.55, 0.34, 1.1, STEEL, STEEL_EDGE, radius=0.04, width=0.035),
            box(0, 1.0, 0.5, 0.34, "#d8362b", "#8e1f18", radius=0.05, width=0.035),
            circle(0, 1.0, 0.08, "#f4f1ea"),
            box(0, 0.03, 0.6, 0.06, STEEL_DARK, radius=0.02)] + shadow(0, 0.0, 0.35, 0.08)


def barrier_arm_shapes(length):
    s = [box(length / 2, 0, length, 0.16, "#f4f1ea", "#8e1f18", radius=0.06, width=0.03)]
    n = int(length / 0.4)
    for i in range(n):
        if i % 2 == 0:
            x0 = 0.1 + i * (length - 0.2) / n
            x1 = 0.1 + (i + 1) * (length - 0.2) / n
            s.append(box((x0 + x1) / 2, 0, x1 - x0, 0.12, "#d8362b"))
    s.append(circle(0, 0, 0.1, STEEL_DARK, STEEL_EDGE, width=0.03))
    return s


def seesaw_plank_shapes(length):
    s = [box(0, 0, length, 0.25, WOOD, WOOD_EDGE, radius=0.05, width=0.04)]
    for x in (-length / 2 + 0.3, length / 2 - 0.3):
        s += hazard_band(x - 0.2, x + 0.2, -0.09, 0.09, 0.14)
    for i in range(1, int(length / 0.5)):
        x = -length / 2 + i * 0.5
        s.append(line([(x, -0.1), (x, 0.1)], WOOD_EDGE + "88", 0.025))
    s.append(circle(0, 0, 0.1, STEEL, STEEL_EDGE, width=0.03))
    return s


def seesaw_pivot_shapes(height):
    return shadow(0, 0.0, 0.7, 0.1) + [
        poly([(-0.75, 0), (0.75, 0), (0.12, height), (-0.12, height)], STEEL, STEEL_EDGE, width=0.04),
        poly([(-0.4, 0.15), (0.4, 0.15), (0.08, height - 0.2), (-0.08, height - 0.2)], STEEL_DARK),
        box(0, 0.06, 1.7, 0.12, CONCRETE, CONCRETE_EDGE, radius=0.03, width=0.03)]


BUMP_W, BUMP_H = 1.0, 0.5


def bumpy_plank_shapes():
    w, h = BUMP_W, BUMP_H
    return [box(0, 0, w, h, STEEL, STEEL_EDGE, radius=0.05, width=0.04),
            box(0, h / 2 - 0.05, w - 0.04, 0.08, HAZARD, radius=0.03),
            line([(-w / 2 + 0.1, 0.0), (w / 2 - 0.1, 0.0)], STEEL_DARK, 0.04),
            circle(-w / 2 + 0.12, -0.12, 0.035, STEEL_EDGE), circle(w / 2 - 0.12, -0.12, 0.035, STEEL_EDGE)]


def bumpy_pit_shapes(width, depth):
    return [box(0, -depth / 2, width + 0.2, depth, "#3a3633", "#222222", radius=0.03, width=0.04),
            box(0, -depth + 0.06, width, 0.12, "#2b2826")]


PLATFORM_W, PLATFORM_H = 5.0, 0.4


def platform_shapes():
    w, h = PLATFORM_W, PLATFORM_H
    s = [box(0, 0, w, h, STEEL, STEEL_EDGE, radius=0.04, width=0.04),
         box(0, h / 2 - 0.04, w - 0.04, 0.06, STEEL_DARK)]
    s += hazard_band(-w / 2 + 0.05, -w / 2 + 0.55, -h / 2 + 0.06, h / 2 - 0.1)
    s += hazard_band(w / 2 - 0.55, w / 2 - 0.05, -h / 2 + 0.06, h / 2 - 0.1)
    for x in (-1.2, 0, 1.2):
        s.append(circle(x, -0.05, 0.07, STEEL_EDGE))
    return s


def rail_shapes(length):
    return [box(length / 2, 0, length + 0.4, 0.1, STEEL_DARK, STEEL_EDGE, radius=0.03, width=0.02)] + [
        box(x, -0.12, 0.12, 0.24, STEEL_EDGE) for x in [i * 1.5 for i in range(int(length / 1.5) + 1)]]


def button_base_shapes():
    return [box(0, 0.04, 1.6, 0.08, "#3b3e42", "#1e2022", radius=0.03, width=0.02)]


def button_plate_shapes():
    return [box(0, 0.1, 1.3, 0.14, "#e84a2f", "#8e2414", radius=0.05, width=0.03),
            box(0, 0.15, 1.1, 0.04, "#ff8a6b", radius=0.02),
            poly([(-0.16, 0.12), (0.16, 0.12), (0.0, 0.02)], "#fff3e8")]


def cloud_shapes(puffs):
    s = []
    for x, y, rr in puffs:
        s.append(circle(x, y - 0.1, rr, "#c9d9e866", soft=0.3))
    for x, y, rr in puffs:
        s.append(circle(x, y, rr, "#ffffff"))
    s.append(box(0, min(y for _, y, _ in puffs) - 0.05, 2 * max(abs(x) for x, _, _ in puffs), 0.5, "#ffffff",
                 radius=0.25))
    return s


def arrow_shapes(direction):
    pts = [(-0.6, -0.18), (0.05, -0.18), (0.05, -0.42), (0.6, 0), (0.05, 0.42), (0.05, 0.18), (-0.6, 0.18)]
    if direction == "down":
        pts = [(-y, -x) for x, y in pts]
    return [poly(pts, HAZARD, "#a8740a", width=0.07), poly([(p[0] * 0.6, p[1] * 0.6) for p in pts], "#ffe27a")]


def scenery_sprites():
    out = []
    for name, pts in OUTLINE_SHAPES.items():
        if name not in make_outline_sprites.NAMES:  # drawn after their items there
            out += outline_sprites(name, pts)
    out.append(sprite("crate-tnt", tnt_crate_shapes(0.9, 0.9, TNT, TNT_DARK, TNT_EDGE, False)))
    out.append(sprite("crate-tnt-special", tnt_crate_shapes(0.9, 0.9, "#8d3b9a", "#6d2a78", "#451a4c", True)))
    out.append(sprite("explosion-burst", explosion_shapes()))
    out.append(sprite("dust-burst", dust_shapes()))
    out.append(sprite("debris-wood", debris_wood_shapes()))
    out.append(sprite("debris-concrete", debris_concrete_shapes()))
    out.append(sprite("BetoniHarkko1", concrete_shapes(False)))
    out.append(sprite("BetoniHarkko2B", concrete_shapes(True)))
    out.append(sprite("bridge-part-1", bridge_part_shapes(1)))
    out.append(sprite("bridge-part-2", bridge_part_shapes(2)))
    out.append(sprite("drawbridge-deck", drawbridge_deck_shapes(DECK_LEN), DECK_LEN + 0.2, 0.3))
    out.append(sprite("drawbridge-post", drawbridge_post_shapes(), 0.4, 2.1))
    out.append(sprite("barrier-post", barrier_post_shapes(), 0.45, 1.2))
    pillar = sprite("concrete-pillar", pillar_shapes())
    pillar["center"], pillar["size"] = [0, 1.5], [0.9, 3.0]
    out.append(pillar)
    out.append(sprite("barrier-arm", barrier_arm_shapes(ARM_LEN), ARM_LEN + 0.2, 0.2))
    out.append(sprite("seesaw-plank", seesaw_plank_shapes(PLANK_LEN)))
    out.append(sprite("seesaw-pivot", seesaw_pivot_shapes(PIVOT_H), 0.9, PIVOT_H + 0.1))
    out.append(sprite("bumpy-plank", bumpy_plank_shapes()))
    out.append(sprite("bumpy-pit", bumpy_pit_shapes(BUMPS * (BUMP_W + BUMP_GAP), PIT_DEPTH)))
    out.append(sprite("sliding-platform", platform_shapes()))
    out.append(sprite("sliding-rail", rail_shapes(8.0), 4.5, 0.3))
    out.append(sprite("button-base", button_base_shapes()))
    out.append(sprite("button-plate", button_plate_shapes()))
    out.append(sprite("cloud-1", cloud_shapes([(-0.9, 0.0, 0.55), (-0.1, 0.35, 0.75), (0.8, 0.05, 0.6)])))
    out.append(sprite("cloud-2", cloud_shapes([(-1.3, 0.0, 0.45), (-0.5, 0.3, 0.65), (0.4, 0.4, 0.7),
                                               (1.3, 0.05, 0.5)])))
    out.append(sprite("hint-arrow-right", arrow_shapes("right")))
    out.append(sprite("hint-arrow-down", arrow_shapes("down")))
    return out


# Prefabs ----------------------------------------------------------------------------------------
def corners_of(w, h, inset=0.08):
    i = inset
    pts = [(-w / 2 + i, -h / 2 + i), (w / 2 - i, -h / 2 + i), (w / 2 - i, h / 2 - i), (-w / 2 + i, h / 2 - i)]
    return [{"name": "Corner%d" % (k + 1), "layer": "Item", "position": P(*c),
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.1, 0.1]}]}
            for k, c in enumerate(pts)]


def corner_fields():
    return {"Collider%d" % (k + 1): "Corner%d" % (k + 1) for k in range(4)}


def flash_child(name, drawing, duration, start, end, order=40):
    return {"name": name, "active": False, "components": [
        {"type": "SpriteRenderer", "sprite": drawing, "sortingOrder": order},
        {"type": "ExplosionFlashScript", "Duration": duration, "StartScale": start, "EndScale": end}]}


def explosive_crate_prefab(name, script, drawing, mass):
    w = h = 0.9
    fields = {"type": script, **corner_fields(), "ExplosionSoundAudioSource": name, "ExplosionEffect": "Explosion",
              "Debris": "DebrisWood"}
    return {"name": name, "layer": "Item", "components": [
        {"type": "Rigidbody", "mass": mass, "useAutoMass": False, "angularDrag": 0.2, "linearDrag": 0.02},
        {"type": "BoxCollider", "size": P(w, h), "friction": 0.6},
        {"type": "SpriteRenderer", "sprite": drawing, "sortingOrder": 20},
        {"type": "AudioSource", "clip": "explosion", "volume": 0.9},
        fields],
        "children": corners_of(w, h) + [flash_child("Explosion", "explosion-burst", 0.6, 0.5, 2.2)]}


def bridge_part_prefab(number):
    name = "BridgePart%d" % number
    return {"name": name, "layer": "Item", "components": [
        {"type": "Rigidbody", "mass": 24.0, "useAutoMass": False, "angularDrag": 0.3, "linearDrag": 0.02},
        {"type": "BoxCollider", "size": P(BRIDGE_W, BRIDGE_H), "friction": 0.8},
        {"type": "SpriteRenderer", "sprite": "bridge-part-%d" % number, "sortingOrder": 20},
        {"type": "BridgePart%dScript" % number, **corner_fields()}],
        "children": corners_of(BRIDGE_W, BRIDGE_H, 0.1)}


def concrete_block_prefab():
    # Blocks stand in a wall as static bodies; the stone-wall manager lets them fall.
    return {"name": "ConcreteBlock", "components": [
        {"type": "Rigidbody", "bodyType": "static", "mass": 60.0, "useAutoMass": False, "angularDrag": 0.3},
        {"type": "BoxCollider", "size": P(BLOCK_W - 0.01, BLOCK_H - 0.01), "friction": 0.7},
        {"type": "SpriteRenderer", "sprite": "BetoniHarkko1", "sortingOrder": 15},
        {"type": "BetoniHarkkoExplodingScript", "BreakEffect": "Dust", "Debris": "DebrisConcrete"}],
        "children": [flash_child("Dust", "dust-burst", 0.7, 0.6, 1.6)]}


DECK_LEN = 4.4
RAISED = 72.0


def movable_bridge_prefab():
    # The deck stands raised in the prefab (turned RAISED degrees about its hinge, the
    # deck's origin); opening lowers it clockwise to lie flat to the right of the post.
    return {"name": "MovableBridge", "components": [
        {"type": "MovableBridgePartScript", "Part": "Deck", "ClosedAngle": 0, "OpenAngle": -RAISED, "Speed": 25}],
        "children": [
            {"name": "Post", "components": [
                {"type": "Rigidbody", "bodyType": "static"},
                {"type": "BoxCollider", "size": [0.5, 1.8], "offset": [0, -0.9]},
                {"type": "SpriteRenderer", "sprite": "drawbridge-post", "sortingOrder": 6}]},
            {"name": "Deck", "layer": "Ground", "rotation": RAISED, "components": [
                {"type": "Rigidbody", "bodyType": "kinematic"},
                {"type": "BoxCollider", "size": P(DECK_LEN, 0.3), "offset": P(DECK_LEN / 2, 0), "friction": 0.9},
                {"type": "SpriteRenderer", "sprite": "drawbridge-deck", "sortingOrder": 5}]}]}


ARM_LEN = 3.8


def level_barrier_prefab():
    return {"name": "LevelBarrier", "components": [
        {"type": "LevelBarrierScript", "Part": "Arm", "ClosedAngle": 0, "OpenAngle": 80, "Speed": 60}],
        "children": [
            {"name": "Post", "components": [{"type": "SpriteRenderer", "sprite": "barrier-post", "sortingOrder": 8}]},
            {"name": "Arm", "position": [0, 1.0], "components": [
                {"type": "Rigidbody", "bodyType": "kinematic"},
                {"type": "BoxCollider", "size": P(ARM_LEN, 0.16), "offset": P(ARM_LEN / 2 + 0.1, 0)},
                {"type": "SpriteRenderer", "sprite": "barrier-arm", "sortingOrder": 9}]}]}


PLANK_LEN, PIVOT_H = 7.0, 0.9


def seesaw_prefab():
    return {"name": "Seesaw", "components": [
        {"type": "SeesawScript", "Hinge": "Pivot", "MaxAngle": 14, "ReturnRate": 1.5}],
        "children": [
            {"name": "Pivot", "components": [
                {"type": "Rigidbody", "bodyType": "static"},
                {"type": "PolygonCollider", "points": [[-0.75, 0], [0.75, 0], [0.12, PIVOT_H - 0.15],
                                                       [-0.12, PIVOT_H - 0.15]]},
                {"type": "SpriteRenderer", "sprite": "seesaw-pivot", "sortingOrder": 4},
                {"type": "HingeJoint", "connectedBody": "Plank", "anchor": [0, PIVOT_H], "useMotor": True,
                 "maxMotorTorque": 350}]},
            {"name": "Plank", "layer": "Ground", "position": [0, PIVOT_H], "components": [
                {"type": "Rigidbody", "mass": 40.0, "useAutoMass": False, "angularDrag": 0.5},
                {"type": "BoxCollider", "size": P(PLANK_LEN, 0.25), "friction": 0.9},
                {"type": "SpriteRenderer", "sprite": "seesaw-plank", "sortingOrder": 5}]}]}


BUMPS, BUMP_GAP, PIT_DEPTH = 6, 0.02, 0.9


def bumpy_road_prefab():
    pitch = BUMP_W + BUMP_GAP
    planks = []
    for i in range(BUMPS):
        x = (i - (BUMPS - 1) / 2) * pitch
        planks.append({"name": "Plank%d" % i, "layer": "Ground", "position": P(x, -BUMP_H / 2), "components": [
            {"type": "Rigidbody", "bodyType": "kinematic"},
            {"type": "BoxCollider", "size": P(BUMP_W, BUMP_H), "friction": 0.9},
            {"type": "SpriteRenderer", "sprite": "bumpy-plank", "sortingOrder": 5}]})
    return {"name": "BumpyRoad", "components": [
        {"type": "SpriteRenderer", "sprite": "bumpy-pit", "sortingOrder": -9},
        {"type": "BumpyRoadScript", "ListOfPlanks": ["Plank%d" % i for i in range(BUMPS)],
         "Amplitude": 0.22, "Period": 1.6, "PhaseStep": 55}],
        "children": planks}


def sliding_road_prefab():
    return {"name": "SlidingRoad", "children": [
        {"name": "Rail", "position": [-PLATFORM_W / 2 + 2.5, -0.3], "components": [
            {"type": "SpriteRenderer", "sprite": "sliding-rail", "sortingOrder": -9}]},
        {"name": "Platform", "layer": "Ground", "position": [0, -PLATFORM_H / 2], "components": [
            {"type": "Rigidbody", "bodyType": "kinematic"},
            {"type": "BoxCollider", "size": P(PLATFORM_W, PLATFORM_H), "friction": 1.0},
            {"type": "SpriteRenderer", "sprite": "sliding-platform", "sortingOrder": 5}]}],
        "components": [{"type": "SlidingRoadScript", "Platform": "Platform", "Travel": [8, 0], "Speed": 1.2,
                        "Pause": 2.0}]}


def level_button_prefab():
    return {"name": "LevelButton", "layer": "Trigger", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.4, 0.35], "offset": [0, 0.17]},
        {"type": "SpriteRenderer", "sprite": "button-base", "sortingOrder": 3},
        {"type": "LevelButtonScript", "Plate": "Plate", "MinimumMass": 10, "Latching": True}],
        "children": [{"name": "Plate", "components": [
            {"type": "SpriteRenderer", "sprite": "button-plate", "sortingOrder": 2}]}]}


def water_prefab():
    w, d = 10.0, 2.0
    return {"name": "Water", "layer": "Trigger", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": P(w, d + 0.3), "offset": P(0, -d / 2 + 0.15)},
        {"type": "WaterScript", "Width": w, "Depth": d, "Body": "Body", "Front": "Front", "Surface": "Surface"}],
        "children": [
            # Behind the ground (-10): the ground hides it outside the hollow.
            {"name": "Body", "components": [
                {"type": "LineStrip", "useWorldSpace": False, "width": d, "color": "#2f73b8", "sortingOrder": -11}]},
            {"name": "Front", "components": [
                {"type": "LineStrip", "useWorldSpace": False, "width": d, "color": "#3f8fd844", "sortingOrder": 30}]},
            {"name": "Surface", "components": [
                {"type": "LineStrip", "useWorldSpace": False, "width": 0.08, "color": "#d9f2ffd0",
                 "sortingOrder": 31}]}]}


def cloud_prefab(name, drawing):
    return {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": drawing, "sortingOrder": -40, "color": [1, 1, 1, 0.9]},
        {"type": "CloudScript"}, {"type": "BackgroundScript"}]}


def hint_arrow_prefab(name, script, drawing):
    return {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": drawing, "sortingOrder": 45},
        {"type": "Animator"}, {"type": script}]}


def prefabs():
    out = [outline_prefab(*o) for o in OUTLINES]
    out.append(explosive_crate_prefab("ExplosiveCrate", "ExplodingScript", "crate-tnt", 12.0))
    out.append(explosive_crate_prefab("ExplosiveCrateSpecial", "ExplodingScriptForCrateSpecial",
                                      "crate-tnt-special", 10.0))
    out.append(bridge_part_prefab(1))
    out.append(bridge_part_prefab(2))
    out.append(concrete_block_prefab())
    out.append(debris_prefab("DebrisWood", "debris-wood"))
    out.append(debris_prefab("DebrisConcrete", "debris-concrete"))
    out.append(movable_bridge_prefab())
    out.append(level_barrier_prefab())
    out.append(seesaw_prefab())
    out.append(bumpy_road_prefab())
    out.append(sliding_road_prefab())
    out.append(level_button_prefab())
    out.append(water_prefab())
    out.append(cloud_prefab("Cloud", "cloud-1"))
    out.append(cloud_prefab("CloudWide", "cloud-2"))
    out.append(hint_arrow_prefab("HintArrowLeftRight", "ArrowLeftRightScript", "hint-arrow-right"))
    out.append(hint_arrow_prefab("HintArrowUpDown", "ArrowUpDownScript", "hint-arrow-down"))
    return out


def main():
    write_json(os.path.join(DATA, "sprites", "scenery.json"), {"sprites": scenery_sprites()})
    for doc in prefabs():
        write_json(os.path.join(DATA, "prefabs", doc["name"] + ".json"), doc)


if __name__ == "__main__":
    main()
