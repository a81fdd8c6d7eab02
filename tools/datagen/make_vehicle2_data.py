#!/usr/bin/env python3
"""Writes the data of the forklift, tractor, trailer, bulldozer and caterpillar loader:
their prefabs (data/prefabs/), vector sprites (data/sprites/vehicles2.json) and the test
scenes that show them at work (data/scenes/Test*.json).

The flipped twins are the same vehicles mirrored in x, so they are generated, never edited
by hand. Shapes, palette and the JSON layout come from make_vehicle_data.py (the road
vehicles' generator). Run from anywhere:  python3 tools/datagen make_vehicle2_data

Conventions of the joints (see platform/physics): a joint sits on the part and connects it
to the body; a hinge's angle is the body's turn relative to the part, so a positive motor
speed turns the part clockwise. Hence "up" is a negative speed for a part that reaches
forward (arms, blade) and a positive one for a part that reaches back (the ripper hook).
The fork's slider axis points up in the fork's space, so a negative speed raises the fork.
"""
import math
import os

import make_vehicle_data as mv
from common import (
    P, box, circle, ellipse, poly, line, shadow, fix_pie, mx, renderer, box_collider, poly_collider,
    write_json, DATA, sprite, ground, goal, scene, FLAT, band, bar_collider)
from make_vehicle_data import (
    tyre_sprite, rim_sprite, YELLOW, YELLOW_DARK, YELLOW_EDGE, ORANGE, ORANGE_DARK, ORANGE_EDGE, STEEL,
    STEEL_DARK, STEEL_EDGE, FRAME, FRAME_EDGE, TYRE, TYRE_TREAD, TYRE_EDGE, GLASS, GLASS_EDGE,
    GLASS_SHINE, LAMP, TAIL, BEACON)

SEAT = "#3b3f45"
COUNTERWEIGHT, COUNTERWEIGHT_EDGE = "#55595f", "#33363a"
HAZARD = "#2a2a2a"


# Small drawing helpers ----------------------------------------------------------------------
def pin(x, y, rr=0.07):
    return circle(x, y, rr, STEEL_DARK, STEEL_EDGE, width=0.025)


def window(points):
    """A glass pane with a highlight streak."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    return [poly(points, GLASS, GLASS_EDGE, width=0.04),
            poly([(x0 + 0.1, y1 - 0.08), (x0 + 0.28, y1 - 0.08), (x0 + 0.1, y0 + (y1 - y0) * 0.45)],
                 GLASS_SHINE + "aa")]


def hazard(x0, x1, y0, y1, step=0.3):
    return mv.hazard_stripes(x0, x1, y0, y1, step)


def convex_hull(points):
    pts = sorted(set((round(x, 4), round(y, 4)) for x, y in points))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def circles_hull(circles, grow=0.0, n=28):
    pts = []
    for cx, cy, rad in circles:
        for i in range(n):
            a = 2 * math.pi * i / n
            pts.append((cx + (rad + grow) * math.cos(a), cy + (rad + grow) * math.sin(a)))
    return convex_hull(pts)


def tractor_tyre_sprite(name, radius):
    """A big rear tractor tyre with chevron lugs."""
    shapes = [circle(0, 0, radius, TYRE, TYRE_EDGE, width=0.045)]
    n = 16
    for i in range(n):
        a = 360.0 * i / n
        ra = math.radians(a)
        c = (math.cos(ra) * (radius - 0.06), math.sin(ra) * (radius - 0.06))
        shapes.append(box(c[0], c[1], 0.1, radius * 0.24, TYRE_TREAD, angle=a + 25, radius=0.02))
    shapes.append(circle(0, 0, radius * 0.74, "#404449"))
    return sprite(name, shapes, radius, radius)


def colored_rim_sprite(name, radius, fill, dark, edge):
    rr = radius * 0.58
    shapes = [circle(0, 0, rr, fill, edge, width=0.04), circle(0, 0, rr * 0.74, dark),
              circle(0, 0, rr * 0.62, fill), circle(0, 0, rr * 0.25, STEEL_DARK, STEEL_EDGE, width=0.025)]
    for i in range(6):
        a = math.radians(90 + 60 * i)
        shapes.append(circle(math.cos(a) * rr * 0.44, math.sin(a) * rr * 0.44, rr * 0.07, STEEL_EDGE))
    shapes.append(ellipse(-rr * 0.3, rr * 0.35, rr * 0.25, rr * 0.12, "#ffffff44"))
    return sprite(name, shapes, rr, rr)


def gear_sprite(name, radius, teeth):
    """A toothed track gear (sprocket or idler); its teeth make the spin visible."""
    shapes = []
    for i in range(teeth):
        a = 360.0 * i / teeth
        ra = math.radians(a)
        c = (math.cos(ra) * radius * 0.93, math.sin(ra) * radius * 0.93)
        shapes.append(box(c[0], c[1], radius * 0.2, radius * 0.24, STEEL_DARK, STEEL_EDGE, angle=a,
                          radius=0.02, width=0.02))
    shapes += [circle(0, 0, radius * 0.86, STEEL, STEEL_EDGE, width=0.035),
               circle(0, 0, radius * 0.62, STEEL_DARK),
               circle(0, 0, radius * 0.5, STEEL)]
    for i in range(5):
        a = math.radians(90 + 72 * i)
        shapes.append(circle(math.cos(a) * radius * 0.34, math.sin(a) * radius * 0.34, radius * 0.08, STEEL_EDGE))
    shapes.append(circle(0, 0, radius * 0.18, YELLOW_DARK, YELLOW_EDGE, width=0.025))
    return sprite(name, shapes, radius * 1.05, radius * 1.05)


def roller_sprite(name, radius):
    """A road wheel inside a track."""
    shapes = [circle(0, 0, radius, STEEL_DARK, STEEL_EDGE, width=0.035), circle(0, 0, radius * 0.7, STEEL),
              circle(0, 0, radius * 0.25, STEEL_EDGE)]
    for i in range(3):
        a = math.radians(90 + 120 * i)
        shapes.append(circle(math.cos(a) * radius * 0.48, math.sin(a) * radius * 0.48, radius * 0.09, STEEL_EDGE))
    return sprite(name, shapes, radius, radius)


# Layouts (unflipped: facing +x, lengths in metres in the Body's space) -------------------------
FORKLIFT = {
    "prefab": "Forklift", "script": "ForkliftScript",
    "mass": 75.0, "com": (-0.4, -0.25),
    # (x, y, radius, mass, tyre sprite), front first
    "wheels": [(0.95, -0.33, 0.44, 6.0, "tyre-forklift-front"), (-0.95, -0.41, 0.36, 5.0, "tyre-forklift-rear")],
    "lift_origin": (1.6, -0.62),    # fork carriage at rest (tine centre line), Body space
    "tine_len": 1.45, "lift_mass": 8.0, "lift_travel": 2.05, "lift_force": 3000.0,
}
TRACTOR = {
    "prefab": "Tractor", "script": "TractorScript",
    "mass": 80.0, "com": (-0.35, -0.15),
    "wheels": [(1.25, -0.38, 0.45, 5.0, "tyre-tractor-front"), (-0.85, -0.05, 0.78, 10.0, "tyre-tractor-rear")],
    "arm_pivot": (0.05, 1.25), "arm_tip": (2.55, -0.35), "arm_mass": 10.0, "arm_torque": 4000.0,
    "bucket_mass": 6.0, "bucket_torque": 1500.0,
    "hitch": (-1.72, -0.4),
}
TRAILER = {
    "prefab": "Trailer", "script": "TrailerScript",
    "mass": 34.0, "com": (0.25, -0.1),
    "wheels": [(-0.3, -0.55, 0.48, 5.0, "tyre-trailer")],
    "bed": (-1.9, 1.9), "wall": 0.9, "eye": (3.15, -0.62),
    "door_hinge": (-1.98, 0.9), "door_len": 0.86, "door_open": 60.0,
    # The rear hitch, for a second trailer: at the eye's height, behind the back door.
    "rear_hitch": (-2.25, -0.62),
}
TRACK = {
    # idlers front and rear, the raised drive sprocket, and the road wheels (physics)
    "front": (1.45, -0.42, 0.3), "rear": (-1.45, -0.42, 0.3), "up": (-0.9, 0.18, 0.36),
    "rollers": [(-1.08, -0.48, 0.34), (-0.36, -0.48, 0.34), (0.36, -0.48, 0.34), (1.08, -0.48, 0.34)],
    "belt": 0.1,
}
BULLDOZER = {
    "prefab": "Bulldozer", "script": "BulldozerScript",
    "mass": 130.0, "com": (-0.1, -0.25), "roller_mass": 5.0,
    "blade_pivot": (0.35, -0.2), "blade_x": 1.95, "blade_mass": 14.0, "blade_torque": 6000.0,
    "hook_pivot": (-1.98, 0.05), "hook_mass": 6.0, "hook_torque": 2500.0,
}
CATERPILLAR = {
    "prefab": "Caterpillar", "script": "CaterpillarScript",
    "mass": 110.0, "com": (-0.35, -0.2), "roller_mass": 5.0,
    "arm_pivot": (-0.55, 1.35), "arm_tip": (2.3, -0.3), "arm_mass": 12.0, "arm_torque": 6000.0,
    "bucket_mass": 8.0, "bucket_torque": 2500.0,
}


def ground_lift(v):
    return -min(y - r for x, y, r, *_ in v["wheels"])


# Forklift -------------------------------------------------------------------------------------
def forklift_body_shapes(v):
    shapes = [shadow(0, -0.75, 1.7)]
    for x, y, rad, *_ in v["wheels"]:
        shapes.append(fix_pie(mv.mudguard(x, y, rad)))
    # Overhead guard: rear posts, front post, roof.
    shapes.append(band((-0.78, 0.3), (-0.62, 2.02), 0.09, FRAME, FRAME_EDGE))
    shapes.append(band((0.72, 0.3), (0.86, 2.02), 0.09, FRAME, FRAME_EDGE))
    shapes.append(box(0.08, 2.04, 1.75, 0.1, FRAME, FRAME_EDGE, radius=0.04))
    for i in range(1, 5):
        shapes.append(line([(-0.6 + i * 0.3, 2.0), (-0.6 + i * 0.3, 2.09)], FRAME_EDGE, 0.03))
    # Seat and steering wheel.
    shapes.append(box(-0.38, 0.62, 0.5, 0.16, SEAT, "#22252a", radius=0.05))
    shapes.append(box(-0.58, 0.88, 0.14, 0.5, SEAT, "#22252a", radius=0.05, angle=-8))
    shapes.append(band((0.25, 0.4), (0.42, 0.95), 0.06, FRAME))
    shapes.append(band((0.26, 1.0), (0.58, 0.9), 0.06, "#1c1e21"))
    # Chassis with the counterweight at the rear.
    shapes.append(poly([(-1.12, -0.32), (1.25, -0.32), (1.25, 0.18), (0.95, 0.42), (-1.12, 0.42)],
                       YELLOW, YELLOW_EDGE))
    shapes.append(box(0.1, -0.2, 2.25, 0.12, YELLOW_DARK))
    shapes.append(line([(-0.95, 0.42), (-0.95, -0.1), (0.7, -0.1), (0.95, 0.35)], YELLOW_EDGE + "88", 0.03))
    for i in range(4):
        shapes.append(line([(0.05 + i * 0.14, 0.05), (0.1 + i * 0.14, 0.3)], YELLOW_EDGE + "aa", 0.035))
    shapes.append(poly([(-1.58, -0.3), (-1.05, -0.3), (-1.05, 0.78), (-1.42, 0.78), (-1.6, 0.55)],
                       COUNTERWEIGHT, COUNTERWEIGHT_EDGE))
    shapes += hazard(-1.56, -1.08, 0.05, 0.25, 0.2)
    shapes.append(box(-1.55, 0.62, 0.07, 0.12, TAIL))
    shapes.append(box(1.2, 0.05, 0.08, 0.14, LAMP, "#c9b46a", width=0.02))
    shapes.append(box(-0.55, 2.14, 0.2, 0.1, BEACON, "#b86a06", radius=0.04, width=0.025))
    # Mast: outer channels, the inner mast, cross ties, the lift cylinder and chain.
    shapes.append(box(1.38, 0.93, 0.3, 2.75, STEEL_DARK, STEEL_EDGE, radius=0.03, width=0.035))
    shapes.append(box(1.38, 0.93, 0.14, 2.6, STEEL, STEEL_EDGE, radius=0.02, width=0.025))
    for y in (-0.3, 0.95, 2.22):
        shapes.append(box(1.38, y, 0.34, 0.09, STEEL_DARK, STEEL_EDGE, radius=0.02, width=0.025))
    shapes.append(box(1.38, 0.55, 0.07, 1.4, "#c9ced3", STEEL_EDGE, radius=0.02, width=0.02))
    shapes.append(line([(1.5, -0.3), (1.5, 2.25)], "#2e3033", 0.035))
    shapes.append(band((1.1, 0.2), (1.3, 0.55), 0.08, STEEL_DARK, STEEL_EDGE, 0.02))  # tilt cylinder
    return shapes


def fork_shapes(v):
    L = v["tine_len"]
    shapes = [
        # Carriage plate with its rollers, backrest grille above it.
        box(0.03, 0.3, 0.16, 0.62, STEEL, STEEL_EDGE, radius=0.02, width=0.03),
        box(0.03, 0.45, 0.18, 0.08, STEEL_DARK),
        box(0.03, 0.15, 0.18, 0.08, STEEL_DARK),
        circle(-0.04, 0.5, 0.04, STEEL_EDGE), circle(-0.04, 0.1, 0.04, STEEL_EDGE),
        line([(0.0, 0.6), (0.0, 1.2), (0.1, 1.2), (0.1, 0.6)], STEEL_DARK, 0.05),
        line([(0.05, 0.6), (0.05, 1.2)], STEEL_DARK, 0.035),
    ]
    # The tine, tapered at its tip, and its heel up the carriage.
    shapes.append(poly([(0.0, -0.05), (L - 0.25, -0.05), (L, -0.015), (L, 0.04), (0.0, 0.04)], FRAME, FRAME_EDGE,
                       width=0.03))
    shapes.append(poly([(0.02, -0.05), (0.12, -0.05), (0.12, 0.42), (0.02, 0.42)], FRAME, FRAME_EDGE, width=0.03))
    return shapes


def forklift_prefab(v, f):
    lift = ground_lift(v)
    ox, oy = v["lift_origin"]
    L = v["tine_len"]
    body = [
        {"type": "Rigidbody", "mass": v["mass"], "useAutoMass": False, "angularDrag": 0.2, "linearDrag": 0.02},
        poly_collider([(-1.12, -0.32), (1.25, -0.32), (1.25, 0.18), (0.95, 0.42), (-1.12, 0.42)], f, friction=0.5),
        box_collider((-1.32, 0.24), (0.54, 1.08), f, friction=0.5),
        box_collider((0.08, 2.04), (1.75, 0.1), f, friction=0.5),
        box_collider((-0.7, 1.16), (0.1, 1.72), f, friction=0.5),
        box_collider((1.38, 0.93), (0.28, 2.75), f, friction=0.5),
        renderer("forklift-body", 10, f),
    ]
    children = [{"name": "CenterOfMass", "position": mx(v["com"], f)}]
    # The checking collider over the fork; it follows the fork's height.
    children.append({
        "name": "LoadArea", "layer": "Trigger", "position": mx((ox + 0.1 + (L - 0.1) / 2, oy + 0.62), f),
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": P(L - 0.1, 1.12)},
                       {"type": "LoadAreaScript"},
                       {"type": "ColliderForCheckingForkliftScript", "Lift": "Lift"}]})
    objects = [{"name": "Body", "layer": "Vehicle", "position": P(0, lift), "components": body + wheel_joints(v, f),
                "children": children}]
    objects.append({
        "name": "Lift", "layer": "Vehicle", "position": mx((ox, oy + lift), f),
        "components": [
            part_body(v["lift_mass"], (0.5, 0.2), f),
            box_collider((0.03, 0.55), (0.14, 1.1), f, friction=0.6),
            {"type": "SliderJoint", "connectedBody": "Body", "angle": 90, "useLimits": True,
             "lowerTranslation": -v["lift_travel"], "upperTranslation": 0.0, "useMotor": True, "motorSpeed": 0,
             "maxMotorForce": v["lift_force"]},
            renderer("forklift-fork", 11, f)],
        # The tines pass between a pallet's blocks (both on the Fork layer) and lift its deck.
        "children": [{"name": "Tines", "layer": "Fork", "components": [
            poly_collider([(0.0, -0.05), (L - 0.25, -0.05), (L, -0.015), (L, 0.04), (0.0, 0.04)], f,
                          friction=0.8)]}]})
    objects += wheel_objects(v, f, lift, rims=("rim-forklift", "rim-forklift-small"))
    fields = {"type": script_name(v, f), "Car": "Body", "CenterOfMass": "Body/CenterOfMass",
              "Wheels": ["Wheel0", "Wheel1"], "RimFrontWheel": "Rim0", "RimRearWheel": "Rim1", "Lift": "Lift"}
    return {"name": prefab_name(v, f), "components": [fields], "children": objects}


# Tractor --------------------------------------------------------------------------------------
def tractor_body_shapes(v):
    shapes = [shadow(0.1, -0.82, 2.0)]
    (fx, fy, fr, *_), (rx, ry, rr, *_) = v["wheels"]
    # Hitch plate and drawbar.
    hx, hy = v["hitch"]
    shapes.append(box(hx + 0.25, hy + 0.02, 0.55, 0.14, FRAME, FRAME_EDGE, radius=0.03))
    shapes.append(circle(hx, hy, 0.07, STEEL_DARK, FRAME_EDGE, width=0.025))
    # Frame under the engine.
    shapes.append(box(0.35, -0.22, 2.7, 0.24, FRAME, FRAME_EDGE, radius=0.05))
    # Engine hood with grille, exhaust and air intake.
    shapes.append(poly([(-0.3, -0.12), (1.9, -0.12), (1.9, 0.5), (1.72, 0.62), (-0.3, 0.66)], ORANGE, ORANGE_EDGE))
    shapes.append(box(0.8, 0.05, 2.1, 0.1, ORANGE_DARK))
    shapes.append(box(1.84, 0.22, 0.12, 0.56, FRAME, FRAME_EDGE, radius=0.03, width=0.03))
    for i in range(4):
        shapes.append(line([(1.8, 0.02 + i * 0.13), (1.88, 0.02 + i * 0.13)], STEEL, 0.03))
    shapes.append(box(1.87, 0.52, 0.08, 0.1, LAMP, "#c9b46a", width=0.02))
    for i in range(3):
        shapes.append(line([(0.3 + i * 0.25, 0.22), (0.3 + i * 0.25, 0.48)], ORANGE_EDGE + "aa", 0.035))
    shapes.append(box(0.95, 0.8, 0.09, 0.5, STEEL, STEEL_EDGE, radius=0.03, width=0.03))
    shapes.append(box(0.95, 1.06, 0.13, 0.07, FRAME))
    # Cab: frame, glass, roof.
    shapes.append(poly([(-1.5, 0.4), (-0.25, 0.4), (-0.22, 2.0), (-1.42, 2.0)], ORANGE, ORANGE_EDGE))
    shapes += window([(-1.3, 1.0), (-0.4, 1.0), (-0.38, 1.86), (-1.25, 1.86)])
    shapes.append(box(-0.86, 2.05, 1.5, 0.14, ORANGE_DARK, ORANGE_EDGE, radius=0.05))
    shapes.append(box(-1.3, 2.18, 0.24, 0.12, BEACON, "#b86a06", radius=0.04, width=0.025))
    shapes.append(line([(-0.85, 0.55), (-0.85, 0.95)], ORANGE_EDGE + "aa", 0.03))
    shapes.append(box(-1.6, 0.5, 0.08, 0.14, TAIL))
    # Loader mount (tower) at the arm's pivot.
    px, py = v["arm_pivot"]
    shapes.append(poly([(px - 0.3, -0.1), (px + 0.3, -0.1), (px + 0.14, py + 0.12), (px - 0.16, py + 0.12)],
                       STEEL_DARK, STEEL_EDGE))
    shapes.append(pin(px, py - 0.6))
    return shapes


def fender_shapes(rr):
    """The rear wheel's fender: an arch over the tyre, drawn in front of it."""
    shapes = []
    n = 14
    outer, inner = rr + 0.16, rr + 0.05
    pts = [(math.cos(math.radians(a)) * outer, math.sin(math.radians(a)) * outer)
           for a in [10 + 160 * i / n for i in range(n + 1)]]
    pts += [(math.cos(math.radians(a)) * inner, math.sin(math.radians(a)) * inner)
            for a in [170 - 160 * i / n for i in range(n + 1)]]
    # The polygon is concave: draw it as strips of quads.
    for i in range(n):
        quad = [pts[i], pts[i + 1], pts[2 * n + 1 - (i + 1)], pts[2 * n + 1 - i]]
        shapes.append(poly(quad, ORANGE))
    shapes.append(line(pts[:n + 1], ORANGE_EDGE, 0.05))
    shapes.append(line(pts[n + 1:], ORANGE_EDGE, 0.04))
    return shapes


def loader_arm_shapes(p0, p1, width, fill, edge):
    """A loader boom from the pivot (0, 0) to the tip, with a knee and a lift cylinder."""
    x1, y1 = p1[0] - p0[0], p1[1] - p0[1]
    knee = (x1 * 0.62, y1 * 0.08 + 0.1)
    return [
        band((0, 0), knee, width, fill, edge),
        band(knee, (x1, y1), width, fill, edge),
        circle(knee[0], knee[1], width * 0.55, fill, edge, width=0.04),
        band((0.12, -0.55), (knee[0] * 0.7, knee[1] - 0.05), 0.09, STEEL_DARK, STEEL_EDGE, 0.025),
        pin(0, 0, 0.09), pin(x1, y1, 0.08), pin(knee[0] * 0.7, knee[1] - 0.05, 0.05),
    ]


def loader_arm_collider_points(p0, p1, width):
    x1, y1 = p1[0] - p0[0], p1[1] - p0[1]
    knee = (x1 * 0.62, y1 * 0.08 + 0.1)
    return [(0.0, 0.0), knee], [knee, (x1, y1)], width


def bucket_plates(w, h):
    """A loader bucket opening forward (+x), pivot at (0, 0) on its back: the back plate,
    and the bottom plate, which ends in a cutting edge at its lowest point so that it
    slips under what it scoops."""
    back = [(0.0, h * 0.55), (0.05, -h * 0.45), (0.17, -h * 0.42), (0.13, h * 0.5)]
    bottom = [(0.05, -h * 0.5), (w, -h * 0.5), (w - 0.3, -h * 0.5 + 0.06), (0.1, -h * 0.5 + 0.06)]
    return back, bottom


def bucket_shapes(w, h):
    back, bottom = bucket_plates(w, h)
    side = [(0.0, h * 0.55), (-0.07, h * 0.15), (0.0, -h * 0.32), (0.14, -h * 0.5), (w, -h * 0.5),
            (w * 0.6, h * 0.08), (0.22, h * 0.5)]
    shapes = [poly(side, STEEL_DARK, STEEL_EDGE),
              poly([(0.06, h * 0.4), (0.02, h * 0.1), (0.08, -h * 0.25), (0.2, -h * 0.36), (w * 0.72, -h * 0.36),
                    (w * 0.5, h * 0.02), (0.22, h * 0.36)], "#6b747c"),
              line([(0.22, h * 0.5), (w * 0.6, h * 0.08), (w, -h * 0.5)], STEEL, 0.06),
              poly(back, STEEL, STEEL_EDGE),
              poly(bottom, STEEL, STEEL_EDGE)]
    for i in range(4):
        x = w * (0.62 + i * 0.1)
        shapes.append(poly([(x, -h * 0.5), (x + 0.07, -h * 0.5), (x + 0.17, -h * 0.45)], FRAME))
    shapes.append(box(0.1, h * 0.22, 0.22, 0.12, STEEL, STEEL_EDGE, width=0.02, radius=0.03))
    shapes.append(pin(0, 0, 0.08))
    return shapes


def bucket_colliders(w, h, f):
    back, bottom = bucket_plates(w, h)
    return [poly_collider(back, f, friction=0.7), poly_collider(bottom, f, friction=0.4)]


TRACTOR_BUCKET = (1.15, 0.8)
CAT_BUCKET = (1.35, 0.95)


def tractor_prefab(v, f):
    lift = ground_lift(v)
    px, py = v["arm_pivot"]
    tx, ty = v["arm_tip"]
    bw, bh = TRACTOR_BUCKET
    body = [
        {"type": "Rigidbody", "mass": v["mass"], "useAutoMass": False, "angularDrag": 0.2, "linearDrag": 0.02},
        box_collider((0.35, -0.22), (2.7, 0.24), f, friction=0.5),
        poly_collider([(-0.3, -0.12), (1.9, -0.12), (1.9, 0.5), (1.72, 0.62), (-0.3, 0.66)], f, friction=0.5),
        poly_collider([(-1.5, 0.4), (-0.25, 0.4), (-0.22, 2.1), (-1.42, 2.1)], f, friction=0.5),
        box_collider((v["hitch"][0] + 0.25, v["hitch"][1]), (0.55, 0.14), f, friction=0.5),
        renderer("tractor-body", 10, f),
    ]
    rx, ry, rr = v["wheels"][1][:3]
    children = [{"name": "CenterOfMass", "position": mx(v["com"], f)},
                {"name": "Fender", "position": mx((rx, ry), f), "components": [renderer("tractor-fender", 14, f)]},
                # A trailer's drawbar eye attaches here (TrailerScript.TowedBy).
                {"name": "Hitch", "position": mx(v["hitch"], f)}]
    objects = [{"name": "Body", "layer": "Vehicle", "position": P(0, lift), "components": body + wheel_joints(v, f),
                "children": children}]
    (a0, a1), (b0, b1), aw = loader_arm_collider_points((px, py), (tx, ty), 0.2)
    objects.append({
        "name": "Arm", "layer": "Vehicle", "position": mx((px, py + lift), f),
        "components": [
            part_body(v["arm_mass"], ((tx - px) / 2, (ty - py) / 2 + 0.2), f),
            bar_collider(a0, a1, aw, f, friction=0.5), bar_collider(b0, b1, aw, f, friction=0.5),
            hinge("Body", -58.0, 2.0, v["arm_torque"], f),
            renderer("tractor-arm", 14, f)]})
    objects.append({
        "name": "Grab", "layer": "Vehicle", "position": mx((tx, ty + lift), f),
        "components": [
            part_body(v["bucket_mass"], (bw * 0.4, -bh * 0.2), f)]
        + bucket_colliders(bw, bh, f) + [
            hinge("Arm", -75.0, 100.0, v["bucket_torque"], f),
            renderer("tractor-bucket", 15, f)]})
    objects += wheel_objects(v, f, lift, rims=("rim-tractor-front", "rim-tractor-rear"))
    fields = {"type": script_name(v, f), "Car": "Body", "CenterOfMass": "Body/CenterOfMass",
              "Wheels": ["Wheel0", "Wheel1"], "RimFrontWheel": "Rim0", "RimRearWheel": "Rim1",
              "Arm": "Arm", "Grab": "Grab"}
    return {"name": prefab_name(v, f), "components": [fields], "children": objects}


# Trailer --------------------------------------------------------------------------------------
def trailer_body_shapes(v):
    b0, b1 = v["bed"]
    H = v["wall"]
    ex, ey = v["eye"]
    (wx, wy, wr, *_), = v["wheels"]
    shapes = [shadow(0.4, wy - wr + 0.02, 2.5)]
    # Drawbar (an A-frame seen from the side), eye and support leg.
    shapes.append(poly([(b1 - 0.3, -0.12), (b1, -0.12), (ex, ey + 0.05), (ex, ey - 0.05), (b1 - 0.3, -0.26)],
                       FRAME, FRAME_EDGE))
    shapes.append(circle(ex, ey, 0.09, STEEL, STEEL_EDGE, width=0.03))
    shapes.append(circle(ex, ey, 0.04, FRAME))
    shapes.append(box(2.55, -0.72, 0.08, 0.34, STEEL_DARK, STEEL_EDGE, width=0.02))
    shapes.append(box(2.55, -0.9, 0.22, 0.05, STEEL_DARK, STEEL_EDGE, width=0.02))
    # Chassis beam, axle mount, mudguard.
    shapes.append(box((b0 + b1) / 2, -0.17, b1 - b0 - 0.1, 0.2, FRAME, FRAME_EDGE, radius=0.04))
    shapes.append(circle(wx, wy, wr + 0.12, FRAME, **{"from": 0, "to": 180}))
    shapes.append(box(wx, -0.32, 0.5, 0.14, STEEL_DARK))
    # Far side boards, then the front wall, bed floor and the near stakes.
    shapes.append(box((b0 + b1) / 2, H * 0.3, b1 - b0 - 0.1, H * 0.6, YELLOW_DARK, YELLOW_EDGE))
    for i in range(1, 7):
        x = b0 + (b1 - b0) * i / 7
        shapes.append(line([(x, 0.1), (x, H * 0.58)], YELLOW_EDGE + "88", 0.03))
    shapes.append(line([(b0 + 0.1, H * 0.3), (b1 - 0.1, H * 0.3)], YELLOW_EDGE + "66", 0.03))
    shapes.append(box(b1 - 0.07, H / 2, 0.14, H, YELLOW, YELLOW_EDGE, radius=0.03))
    shapes.append(box((b0 + b1) / 2, 0.0, b1 - b0, 0.14, YELLOW, YELLOW_EDGE))
    for x in (b0 + 0.05, b1 - 0.07):
        shapes.append(box(x, 0.0, 0.1, 0.16, YELLOW_DARK))
    shapes.append(box(b0 + 0.05, -0.12, 0.12, 0.08, TAIL))
    shapes += hazard(b0 + 0.02, b0 + 0.7, -0.25, -0.09, 0.2)
    # Rear tow bracket and hitch pin.
    rx, ry = v["rear_hitch"]
    shapes.append(poly([(b0 + 0.25, -0.2), (b0 + 0.02, -0.2), (rx, ry + 0.05), (rx, ry - 0.05), (b0 + 0.25, -0.3)],
                       FRAME, FRAME_EDGE))
    shapes.append(circle(rx, ry, 0.07, STEEL_DARK, FRAME_EDGE, width=0.025))
    return shapes


def trailer_door_shapes(v):
    L = v["door_len"]
    shapes = [box(0.0, -L / 2, 0.12, L, YELLOW, YELLOW_EDGE, radius=0.03, width=0.04)]
    for i in range(1, 4):
        shapes.append(line([(-0.04, -L * i / 4), (0.04, -L * i / 4)], YELLOW_EDGE, 0.03))
    shapes.append(box(0.0, -L + 0.08, 0.14, 0.08, YELLOW_DARK))
    shapes.append(pin(0, 0, 0.06))
    return shapes


def trailer_prefab(v, f):
    lift = ground_lift(v)
    b0, b1 = v["bed"]
    H = v["wall"]
    ex, ey = v["eye"]
    body = [
        {"type": "Rigidbody", "mass": v["mass"], "useAutoMass": False, "angularDrag": 0.2, "linearDrag": 0.02},
        box_collider(((b0 + b1) / 2, 0.0), (b1 - b0, 0.14), f, friction=0.7),
        box_collider((b1 - 0.07, H / 2), (0.14, H), f, friction=0.6),
        box_collider(((b0 + b1) / 2, -0.17), (b1 - b0 - 0.1, 0.2), f, friction=0.5),
        poly_collider([(b1 - 0.3, -0.12), (b1, -0.12), (ex, ey + 0.05), (ex, ey - 0.05), (b1 - 0.3, -0.26)], f,
                      friction=0.5),
        box_collider((2.55, -0.8), (0.22, 0.22), f, friction=0.8),
        renderer("trailer-body", 10, f),
        # The drawbar eye: switched on when the trailer hitches to the vehicle it is TowedBy.
        {"type": "HingeJoint", "enabled": False, "anchor": mx((ex, ey), f)},
    ] + wheel_joints(v, f)
    assert abs(lift + ey - mv.HITCH_HEIGHT) < 1e-6, "the drawbar eye must meet the trucks' hitches"
    children = [
        {"name": "CenterOfMass", "position": mx(v["com"], f)},
        # A second trailer's drawbar eye attaches here.
        {"name": "Hitch", "position": mx(v["rear_hitch"], f)},
        {"name": "LoadArea", "layer": "Trigger", "position": mx(((b0 + b1) / 2 - 0.02, 0.07 + 0.58), f),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": P(b1 - b0 - 0.35, 1.16)},
                        {"type": "LoadAreaScript"}]},
    ]
    objects = [{"name": "Body", "layer": "Vehicle", "position": P(0, lift), "components": body,
                "children": children}]
    dx, dy = v["door_hinge"]
    L = v["door_len"]
    a = v["door_open"]
    # The door starts swung open backwards and falls shut under its own weight. Closing
    # turns it counter-clockwise (the hinge angle falls to its upper limit): type 1; the
    # mirrored door closes the other way: type 0.
    objects.append({
        "name": "BackDoor", "layer": "Vehicle", "position": mx((dx, dy + lift), f), "rotation": a if f else -a,
        "components": [
            part_body(3.0, (0.0, -L / 2), f),
            box_collider((0.0, -L / 2), (0.12, L), f, friction=0.6),
            {"type": "HingeJoint", "connectedBody": "Body", "useLimits": True,
             "lowerAngle": -20.0 if f else 20.0, "upperAngle": a if f else -a,
             "useMotor": False, "motorSpeed": 30.0 if f else -30.0, "maxMotorTorque": 400.0},
            {"type": "TrailerBackDoorScript", "backDoorType": 0 if f else 1},
            renderer("trailer-door", 11, f)]})
    objects += wheel_objects(v, f, lift, rims=("rim-trailer",))
    fields = {"type": "TrailerScript", "Car": "Body", "CenterOfMass": "Body/CenterOfMass",
              "Wheels": ["Wheel0"], "RimFrontWheel": "Rim0"}
    return {"name": prefab_name(v, f), "components": [fields], "children": objects}


# Tracked vehicles -----------------------------------------------------------------------------
def track_shapes(t):
    """The belt around the idlers and the raised sprocket, with its tread plates."""
    circles = [t["front"], t["rear"], t["up"]]
    outer = circles_hull(circles, t["belt"])
    inner = circles_hull(circles, -0.02)
    shapes = [poly(outer, TYRE, TYRE_EDGE, width=0.05), poly(inner, "#3a3d41")]
    # Tread plates along the ground run and over the idlers.
    fx, fy, fr = t["front"]
    rx, ry, rr = t["rear"]
    bottom = fy - fr - t["belt"] / 2
    x = rx
    while x <= fx:
        shapes.append(box(x, bottom - 0.01, 0.12, t["belt"] * 0.9, TYRE_TREAD, radius=0.02))
        x += 0.2
    # Track frame between the idlers, with the bogie rail.
    shapes.append(box((rx + fx) / 2, fy - 0.02, fx - rx - 0.3, 0.26, FRAME, FRAME_EDGE, radius=0.06))
    return shapes


def tracked_common_objects(v, f, body_components, children, body_sprite):
    t = TRACK
    lift = -min(y - r for x, y, r in t["rollers"])
    joints = []
    for i, (x, y, rad) in enumerate(t["rollers"]):
        joints.append({"type": "WheelJoint", "connectedBody": "Wheel%d" % i, "anchor": mx((x, y), f),
                       "connectedAnchor": [0, 0], "autoConfigureConnectedAnchor": False,
                       "suspensionFrequency": 7.0, "suspensionDamping": 0.9, "suspensionAngle": 90})
    gears = []
    for name, key, spr in (("GearFront", "front", "track-idler"), ("GearRear", "rear", "track-idler"),
                           ("GearUp", "up", "track-sprocket")):
        x, y, rad = t[key]
        gears.append({"name": name, "position": mx((x, y), f), "components": [renderer(spr, 13, f)]})
    # The belt is drawn over the body (the tracks are outside it), under the wheels and gears.
    gears.insert(0, {"name": "Track", "components": [renderer("track", 11, f)]})
    body = [{"type": "Rigidbody", "mass": v["mass"], "useAutoMass": False, "angularDrag": 0.2, "linearDrag": 0.02}]
    body += body_components + [renderer(body_sprite, 9, f)] + joints
    objects = [{"name": "Body", "layer": "Vehicle", "position": P(0, lift), "components": body,
                "children": [{"name": "CenterOfMass", "position": mx(v["com"], f)}] + children + gears}]
    wheels = []
    for i, (x, y, rad) in enumerate(t["rollers"]):
        objects.append({"name": "Wheel%d" % i, "layer": "Wheel", "position": mx((x, y + lift), f), "components": [
            {"type": "Rigidbody", "mass": v["roller_mass"], "useAutoMass": False, "angularDrag": 0.05},
            {"type": "CircleCollider", "radius": rad, "friction": 1.3},
            renderer("track-roller", 12, f)]})
        wheels.append("Wheel%d" % i)
    return objects, wheels, lift


def track_hull_collider(f):
    t = TRACK
    # Only the upper part of the track is solid (the road wheels carry the vehicle).
    fx, fy, fr = t["front"]
    rx, ry, rr = t["rear"]
    ux, uy, ur = t["up"]
    return poly_collider([(rx - rr - 0.05, ry + 0.05), (fx + fr + 0.05, fy + 0.05), (ux + ur, uy + ur * 0.6),
                          (ux - ur * 0.6, uy + ur + 0.05)], f, friction=0.5)


def bulldozer_body_shapes(v):
    shapes = [shadow(0.0, -0.8, 2.1)]
    # Main frame, engine hood with louvres, radiator grille.
    shapes.append(poly([(-1.25, 0.05), (1.55, 0.05), (1.6, 0.35), (1.45, 0.95), (-0.35, 1.02), (-1.25, 0.9)],
                       YELLOW, YELLOW_EDGE))
    shapes.append(box(0.15, 0.18, 2.7, 0.16, YELLOW_DARK))
    for i in range(5):
        x = 0.05 + i * 0.22
        shapes.append(line([(x, 0.45), (x + 0.1, 0.85)], YELLOW_EDGE + "aa", 0.04))
    shapes.append(box(1.5, 0.55, 0.16, 0.7, FRAME, FRAME_EDGE, radius=0.03, width=0.03))
    shapes.append(box(0.75, 1.3, 0.1, 0.6, FRAME, FRAME_EDGE, radius=0.03, width=0.03))   # exhaust
    shapes.append(box(0.75, 1.62, 0.16, 0.06, "#1c1e21"))
    # Cab with a roll-over frame.
    shapes.append(poly([(-1.45, 0.85), (-0.3, 0.85), (-0.25, 2.15), (-1.4, 2.15)], YELLOW, YELLOW_EDGE))
    shapes += window([(-1.28, 1.2), (-0.42, 1.2), (-0.4, 2.0), (-1.25, 2.0)])
    shapes.append(box(-0.85, 2.22, 1.35, 0.14, YELLOW_DARK, YELLOW_EDGE, radius=0.05))
    shapes.append(box(-1.25, 2.34, 0.24, 0.11, BEACON, "#b86a06", radius=0.04, width=0.025))
    shapes.append(box(1.58, 0.82, 0.08, 0.12, LAMP, "#c9b46a", width=0.02))
    shapes += hazard(-1.23, -0.4, 0.08, 0.26, 0.22)
    # Ripper mount at the rear.
    hx, hy = v["hook_pivot"]
    shapes.append(poly([(hx - 0.05, hy - 0.2), (hx + 0.5, hy - 0.3), (hx + 0.5, hy + 0.45), (hx - 0.05, hy + 0.4)],
                       FRAME, FRAME_EDGE))
    shapes.append(pin(hx, hy + 0.3, 0.05))
    return shapes


def blade_points(v):
    x = v["blade_x"] - v["blade_pivot"][0]
    # Moldboard, seen from the side: curved face forward, cutting edge at the bottom.
    return [(x - 0.06, -0.56), (x + 0.3, -0.6), (x + 0.38, -0.46), (x + 0.24, 0.25), (x + 0.36, 1.02),
            (x + 0.16, 1.12), (x - 0.12, 0.62)]


def blade_shapes(v):
    x = v["blade_x"] - v["blade_pivot"][0]
    pts = blade_points(v)
    return [
        band((0.0, 0.0), (x + 0.05, -0.3), 0.2, YELLOW_DARK, YELLOW_EDGE),       # push arm
        band((0.45, 0.62), (x, 0.5), 0.1, STEEL, STEEL_EDGE),                 # lift and tilt cylinder
        band((0.45, 0.62), (0.95, 0.57), 0.14, STEEL_DARK, STEEL_EDGE, 0.03),
        circle(0.45, 0.62, 0.06, STEEL_EDGE),
        poly(pts, YELLOW, YELLOW_EDGE),
        # the curved face, shaded, and its ribs
        poly([(x + 0.05, -0.42), (x + 0.26, -0.4), (x + 0.16, 0.25), (x + 0.26, 0.95), (x + 0.12, 1.0),
              (x - 0.02, 0.6)], YELLOW_DARK),
        line([(x - 0.04, 0.1), (x + 0.2, 0.12)], YELLOW_EDGE + "aa", 0.04),
        line([(x - 0.06, 0.45), (x + 0.2, 0.5)], YELLOW_EDGE + "aa", 0.04),
        poly([(x - 0.06, -0.56), (x + 0.3, -0.6), (x + 0.38, -0.46), (x + 0.02, -0.42)], STEEL, STEEL_EDGE,
             width=0.03),
        pin(0, 0, 0.09), pin(x, 0.5, 0.05),
    ]


def ripper_points():
    # The shank, from the hinge down and back to the tooth.
    return [(-0.05, 0.1), (-0.55, 0.02), (-0.74, -0.56), (-0.62, -0.64), (-0.38, -0.16), (0.05, -0.1)]


def ripper_shapes():
    return [
        band((0.0, 0.25), (-0.5, 0.3), 0.1, STEEL_DARK, STEEL_EDGE, 0.025),   # upper link
        poly(ripper_points(), STEEL, STEEL_EDGE),
        poly([(-0.52, -0.05), (-0.42, -0.22), (-0.66, -0.56), (-0.72, -0.48)], STEEL_DARK),
        poly([(-0.74, -0.56), (-0.62, -0.64), (-0.57, -0.78), (-0.78, -0.72)], FRAME, FRAME_EDGE, width=0.025),
        pin(0, 0, 0.07), pin(-0.5, 0.3, 0.05),
    ]


def bulldozer_prefab(v, f):
    px, py = v["blade_pivot"]
    hx, hy = v["hook_pivot"]
    body = [track_hull_collider(f),
            poly_collider([(-1.25, 0.05), (1.55, 0.05), (1.6, 0.35), (1.45, 0.95), (-0.35, 1.02), (-1.25, 0.9)], f,
                          friction=0.5),
            poly_collider([(-1.45, 0.85), (-0.3, 0.85), (-0.25, 2.28), (-1.4, 2.28)], f, friction=0.5)]
    objects, wheels, lift = tracked_common_objects(v, f, body, [], "bulldozer-body")
    bx = v["blade_x"] - px
    objects.append({
        "name": "Grab", "layer": "Vehicle", "position": mx((px, py + lift), f),
        "components": [
            part_body(v["blade_mass"], (bx * 0.8, 0.0), f),
            poly_collider(blade_points(v), f, friction=0.3),
            bar_collider((bx - 0.5, -0.2), (bx, -0.22), 0.18, f, friction=0.5),
            hinge("Body", -25.0, 25.0, v["blade_torque"], f),
            renderer("bulldozer-blade", 14, f)]})
    objects.append({
        "name": "Hook", "layer": "Vehicle", "position": mx((hx, hy + lift), f),
        "components": [
            part_body(v["hook_mass"], (-0.5, -0.35), f),
            poly_collider(ripper_points(), f, friction=0.6),
            hinge("Body", -12.0, 40.0, v["hook_torque"], f),
            renderer("bulldozer-ripper", 14, f)]})
    fields = {"type": script_name(v, f), "Car": "Body", "CenterOfMass": "Body/CenterOfMass", "Wheels": wheels,
              "Grab": "Grab", "Hook": "Hook",
              "GearFront": "Body/GearFront", "GearRear": "Body/GearRear", "GearUp": "Body/GearUp"}
    return {"name": prefab_name(v, f), "components": [fields], "children": objects}


def caterpillar_body_shapes(v):
    shapes = [shadow(0.0, -0.8, 2.1)]
    # Rear engine, counterweight, cab in the middle, loader tower.
    shapes.append(poly([(-1.75, 0.05), (1.35, 0.05), (1.35, 0.5), (0.6, 0.6), (-1.55, 1.15), (-1.8, 0.9)],
                       YELLOW, YELLOW_EDGE))
    shapes.append(box(-0.2, 0.18, 3.0, 0.16, YELLOW_DARK))
    for i in range(4):
        x = -1.55 + i * 0.2
        shapes.append(line([(x, 0.45), (x + 0.08, 0.9)], YELLOW_EDGE + "aa", 0.04))
    shapes.append(poly([(-1.85, 0.1), (-1.55, 0.1), (-1.55, 0.75), (-1.85, 0.65)], COUNTERWEIGHT,
                       COUNTERWEIGHT_EDGE))
    shapes.append(box(-1.0, 1.45, 0.1, 0.6, FRAME, FRAME_EDGE, radius=0.03, width=0.03))
    shapes.append(poly([(-0.85, 0.55), (0.6, 0.55), (0.65, 2.2), (-0.8, 2.2)], YELLOW, YELLOW_EDGE))
    shapes += window([(-0.68, 1.15), (0.48, 1.15), (0.5, 2.05), (-0.65, 2.05)])
    shapes.append(box(-0.1, 2.27, 1.6, 0.14, YELLOW_DARK, YELLOW_EDGE, radius=0.05))
    shapes.append(box(-0.6, 2.39, 0.24, 0.11, BEACON, "#b86a06", radius=0.04, width=0.025))
    shapes.append(box(1.3, 0.35, 0.08, 0.12, LAMP, "#c9b46a", width=0.02))
    px, py = v["arm_pivot"]
    shapes.append(poly([(px - 0.35, 0.3), (px + 0.3, 0.3), (px + 0.15, py + 0.14), (px - 0.15, py + 0.14)],
                       YELLOW_DARK, YELLOW_EDGE))
    shapes.append(pin(0.95, 0.35, 0.06))
    shapes += hazard(-1.5, -0.9, 0.08, 0.26, 0.22)
    return shapes


def caterpillar_prefab(v, f):
    px, py = v["arm_pivot"]
    tx, ty = v["arm_tip"]
    bw, bh = CAT_BUCKET
    body = [track_hull_collider(f),
            poly_collider([(-1.75, 0.05), (1.35, 0.05), (1.35, 0.5), (0.6, 0.6), (-1.55, 1.15), (-1.8, 0.9)], f,
                          friction=0.5),
            poly_collider([(-0.85, 0.55), (0.6, 0.55), (0.65, 2.34), (-0.8, 2.34)], f, friction=0.5)]
    objects, wheels, lift = tracked_common_objects(v, f, body, [], "caterpillar-body")
    (a0, a1), (b0, b1), aw = loader_arm_collider_points((px, py), (tx, ty), 0.24)
    objects.append({
        "name": "Arm", "layer": "Vehicle", "position": mx((px, py + lift), f),
        "components": [
            part_body(v["arm_mass"], ((tx - px) / 2, (ty - py) / 2 + 0.2), f),
            bar_collider(a0, a1, aw, f, friction=0.5), bar_collider(b0, b1, aw, f, friction=0.5),
            hinge("Body", -55.0, 3.0, v["arm_torque"], f),
            renderer("caterpillar-arm", 14, f)]})
    objects.append({
        "name": "Grab", "layer": "Vehicle", "position": mx((tx, ty + lift), f),
        "components": [
            part_body(v["bucket_mass"], (bw * 0.4, -bh * 0.2), f)]
        + bucket_colliders(bw, bh, f) + [
            hinge("Arm", -80.0, 110.0, v["bucket_torque"], f),
            renderer("caterpillar-bucket", 15, f)]})
    fields = {"type": script_name(v, f), "Car": "Body", "CenterOfMass": "Body/CenterOfMass", "Wheels": wheels,
              "Arm": "Arm", "Grab": "Grab",
              "GearFront": "Body/GearFront", "GearRear": "Body/GearRear", "GearUp": "Body/GearUp"}
    return {"name": prefab_name(v, f), "components": [fields], "children": objects}


# Shared prefab pieces -------------------------------------------------------------------------
def prefab_name(v, f):
    return v["prefab"] + ("Flipped" if f else "")


def script_name(v, f):
    return v["script"].replace("Script", "FlippedScript") if f else v["script"]


def part_body(mass, com, f):
    """The rigid body of a moving part; its centre of mass is set (not the pivot)."""
    return {"type": "Rigidbody", "mass": mass, "useAutoMass": False, "centerOfMass": mx(com, f), "angularDrag": 0.5}


def hinge(connected, lower, upper, torque, f):
    """A motorised hinge on a part; a mirrored part turns the other way, so its angles flip sign."""
    return {"type": "HingeJoint", "connectedBody": connected, "useLimits": True,
            "lowerAngle": -lower if f else lower, "upperAngle": -upper if f else upper,
            "useMotor": True, "motorSpeed": 0, "maxMotorTorque": torque}


def wheel_joints(v, f):
    joints = []
    for i, (x, y, rad, *_) in enumerate(v["wheels"]):
        joints.append({"type": "WheelJoint", "connectedBody": "Wheel%d" % i, "anchor": mx((x, y), f),
                       "connectedAnchor": [0, 0], "autoConfigureConnectedAnchor": False,
                       "suspensionFrequency": 5.0, "suspensionDamping": 0.8, "suspensionAngle": 90})
    return joints


def wheel_objects(v, f, lift, rims):
    objects = []
    for i, (x, y, rad, mass, tyre) in enumerate(v["wheels"]):
        wp = (x, y + lift)
        objects.append({"name": "Wheel%d" % i, "layer": "Wheel", "position": mx(wp, f), "components": [
            {"type": "Rigidbody", "mass": mass, "useAutoMass": False, "angularDrag": 0.05},
            {"type": "CircleCollider", "radius": rad, "friction": 1.2},
            renderer(tyre, 12, f)]})
        objects.append({"name": "Rim%d" % i, "position": mx(wp, f) + [-0.01],
                        "components": [renderer(rims[i], 13, f)]})
    return objects


# Sprites ----------------------------------------------------------------------------------------
def sprites():
    t = TRACK
    out = [
        tyre_sprite("tyre-forklift-front", 0.44), tyre_sprite("tyre-forklift-rear", 0.36),
        rim_sprite("rim-forklift", 0.44), rim_sprite("rim-forklift-small", 0.36),
        tractor_tyre_sprite("tyre-tractor-rear", 0.78), tyre_sprite("tyre-tractor-front", 0.45),
        colored_rim_sprite("rim-tractor-rear", 0.78, ORANGE, ORANGE_DARK, ORANGE_EDGE),
        colored_rim_sprite("rim-tractor-front", 0.45, ORANGE, ORANGE_DARK, ORANGE_EDGE),
        tyre_sprite("tyre-trailer", 0.48),
        colored_rim_sprite("rim-trailer", 0.48, YELLOW, YELLOW_DARK, YELLOW_EDGE),
        gear_sprite("track-idler", t["front"][2], 10), gear_sprite("track-sprocket", t["up"][2], 12),
        roller_sprite("track-roller", 0.22),
        sprite("track", track_shapes(TRACK)),
        sprite("forklift-body", forklift_body_shapes(FORKLIFT)),
        sprite("forklift-fork", fork_shapes(FORKLIFT)),
        sprite("tractor-body", tractor_body_shapes(TRACTOR)),
        sprite("tractor-fender", fender_shapes(TRACTOR["wheels"][1][2])),
        sprite("tractor-arm", loader_arm_shapes(TRACTOR["arm_pivot"], TRACTOR["arm_tip"], 0.2, STEEL, STEEL_EDGE)),
        sprite("tractor-bucket", bucket_shapes(*TRACTOR_BUCKET)),
        sprite("trailer-body", trailer_body_shapes(TRAILER)),
        sprite("trailer-door", trailer_door_shapes(TRAILER)),
        sprite("bulldozer-body", bulldozer_body_shapes(BULLDOZER)),
        sprite("bulldozer-blade", blade_shapes(BULLDOZER)),
        sprite("bulldozer-ripper", ripper_shapes()),
        sprite("caterpillar-body", caterpillar_body_shapes(CATERPILLAR)),
        sprite("caterpillar-arm", loader_arm_shapes(CATERPILLAR["arm_pivot"], CATERPILLAR["arm_tip"], 0.24,
                                                    STEEL, STEEL_EDGE)),
        sprite("caterpillar-bucket", bucket_shapes(*CAT_BUCKET)),
    ]
    return out


# Test scenes ------------------------------------------------------------------------------------
# Each shows one family at work in a kind-A level (the goal: a vehicle in the goal area with
# every item in the right load area); the solution replays are in data/replays/Test*.replay.
def test_forklift():
    v = FORKLIFT
    fx = -10.0
    lift = ground_lift(v)
    ox, oy = v["lift_origin"]
    tine_top = lift + oy + 0.04
    pallet = (fx + ox + 0.12 + 0.7, tine_top + 0.15 + 0.01)
    return scene("The forklift carries a pallet on its fork, lifts it over the truck's tailgate and sets it in the "
                 "bed; the truck waits in the goal area. World 1 level 7 (kind A).",
                 [ground(FLAT), {"prefab": "Forklift", "name": "forklift", "position": P(fx, 0)},
                  {"prefab": "PalletSpecial", "name": "pallet", "position": P(*pallet)},
                  {"prefab": "Truck", "name": "truck", "position": [0, 0]}, goal(-0.3, 0, 7.0)],
                 {"WorldNumber": 1, "LevelNumber": 7, "ListOfActiveCarGameObjects": ["forklift", "truck"],
                  "CurrentlyActiveAndInputEnabledCar": "forklift", "ListOfActiveItemGameObjects": ["pallet"]},
                 {"scriptForGoalTriggerGO": "truck"})


def test_tractor():
    tr = TRAILER
    tx = -12.0
    bed_top = ground_lift(tr) + 0.07
    # The trailer names its tractor; the hitch places it, so its position is only rough.
    # The crate rides in its bed as its child.
    return scene("The tractor tows its trailer, loaded with a crate, to the goal area; the trailer's back door "
                 "falls shut and latches on the way. World 9 level 1 (kind A, tractor and trailer).",
                 [ground(FLAT), {"prefab": "Tractor", "name": "tractor", "position": P(tx, 0)},
                  {"prefab": "Trailer", "name": "trailer", "position": P(tx - 5.0, 0),
                   "set": {"TrailerScript": {"TowedBy": "tractor"}},
                   "children": [{"prefab": "Crate1Light", "name": "crate", "position": P(-0.2, bed_top + 0.52)}]},
                  goal(16.0, 0, 9.0)],
                 {"WorldNumber": 9, "LevelNumber": 1, "ListOfActiveCarGameObjects": ["tractor"],
                  "CurrentlyActiveAndInputEnabledCar": "tractor", "ListOfActiveItemGameObjects": ["crate"]},
                 {"scriptForGoalTriggerGO1": "tractor", "scriptForGoalTriggerGO2": "trailer"})


def test_caterpillar():
    cx = -11.0
    return scene("The caterpillar loader scoops a stone into its bucket, carries it to the truck and tips it into "
                 "the bed; the truck waits in the goal area. World 1 level 3 (kind A).",
                 [ground(FLAT), {"prefab": "Caterpillar", "name": "caterpillar", "position": P(cx, 0)},
                  {"prefab": "Stone", "name": "stone", "position": P(cx + 5.2, 0.4)},
                  {"prefab": "Truck", "name": "truck", "position": [9.0, 0]}, goal(8.7, 0, 7.0)],
                 {"WorldNumber": 1, "LevelNumber": 3, "ListOfActiveCarGameObjects": ["caterpillar", "truck"],
                  "CurrentlyActiveAndInputEnabledCar": "caterpillar", "ListOfActiveItemGameObjects": ["stone"]},
                 {"scriptForGoalTriggerGO": "truck"})


def test_bulldozer():
    edge, height = 1.0, 2.0
    return scene("The bulldozer pushes a log along a raised yard and over its edge into the truck's bed below; "
                 "the truck waits in the goal area. World 1 level 10 (kind A).",
                 [ground([(80, 10), (66, 3), (56, 0), (edge, 0), (edge, height), (-40, height), (-50, height + 5),
                          (-58, height + 12)]),
                  {"prefab": "Bulldozer", "name": "bulldozer", "position": P(-10.0, height)},
                  {"prefab": "LogSmall", "name": "log", "position": P(-5.0, height + 0.19)},
                  {"prefab": "Truck", "name": "truck", "position": P(edge + 2.62, 0)}, goal(edge + 2.3, 0, 7.0)],
                 {"WorldNumber": 1, "LevelNumber": 10, "ListOfActiveCarGameObjects": ["bulldozer", "truck"],
                  "CurrentlyActiveAndInputEnabledCar": "bulldozer", "ListOfActiveItemGameObjects": ["log"]},
                 {"scriptForGoalTriggerGO": "truck"})


SCENES = {"TestForklift": test_forklift, "TestTractor": test_tractor, "TestCaterpillar": test_caterpillar,
          "TestBulldozer": test_bulldozer}


# Writing ----------------------------------------------------------------------------------------
PREFABS = [(FORKLIFT, forklift_prefab, True), (TRACTOR, tractor_prefab, True), (TRAILER, trailer_prefab, True),
           (BULLDOZER, bulldozer_prefab, True), (CATERPILLAR, caterpillar_prefab, True)]


def main():
    write_json(os.path.join(DATA, "sprites", "vehicles2.json"), {"sprites": sprites()})
    for v, make, twins in PREFABS:
        for flipped in ((False, True) if twins else (False,)):
            doc = make(v, flipped)
            write_json(os.path.join(DATA, "prefabs", doc["name"] + ".json"), doc)
    for name, make in SCENES.items():
        write_json(os.path.join(DATA, "scenes", name + ".json"), make())


if __name__ == "__main__":
    main()
