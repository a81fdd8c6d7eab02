#!/usr/bin/env python3
"""Writes the data of the tower crane with hook, the older gantry crane and the drone:
their prefabs (data/prefabs/CraneWithHook*.json, CraneOld.json, Drone.json), vector sprites
(data/sprites/crane_drone.json) and the test scenes that show them at work
(data/scenes/TestCrane.json, TestDrone.json).

The flipped crane is the same crane mirrored in x, so it is generated, never edited by
hand. Shapes, palette and the JSON layout come from make_vehicle_data.py. Run from
anywhere:  python3 tools/datagen make_crane_drone_data

Joint conventions (see platform/physics/physics.h): the trolley's slider sits on the
trolley and connects it to the mast, axis +x for both cranes, so a positive motor speed
moves the trolley to the left on screen ("left" ramps the speed up). Its translation is
the mast's offset from the trolley, so the limits run opposite to the trolley's travel.
The wires are ropes (distance joints) from the trolley or drone to the top of the hook.
"""
import os

import make_vehicle_data as mv
from common import (
    P, box, circle, ellipse, poly, line, shadow, mx, renderer, box_collider, write_json, DATA, sprite,
    ground, goal, scene, arc)
from common import band as common_band
from make_vehicle_data import (
    YELLOW, YELLOW_DARK, YELLOW_EDGE, ORANGE, ORANGE_DARK, ORANGE_EDGE, STEEL, STEEL_DARK, STEEL_EDGE,
    FRAME, FRAME_EDGE, GLASS, GLASS_EDGE, GLASS_SHINE, LAMP)


CONCRETE, CONCRETE_DARK, CONCRETE_EDGE = "#b4b1aa", "#9a968e", "#75726b"
HAZARD = "#2a2a2a"
WIRE = "#2b2d30"


def band(p0, p1, width, fill, outline=None, w=0.03):
    """A straight bar from p0 to p1, with the crane's thinner edge and smaller rounding."""
    return common_band(p0, p1, width, fill, outline, w, max_radius=0.05)


# Tower crane (unflipped: jib to the right) ---------------------------------------------------
# Lengths in metres in the root's space: the root stands on the ground under the mast.
CRANE = {
    "found": (3.4, 0.7),            # foundation block: width, height
    "mast_w": 1.3,
    "jib_y": 14.0,                  # underside of the jib
    "jib_root_h": 0.9,              # truss height at the mast
    "jib_tip": 17.2, "jib_tip_h": 0.45,
    "counter": -6.0, "counter_h": 0.55,
    "weights": (-5.8, -3.7, 1.15),  # counterweight slabs: x from, x to, height (hang under the counter jib)
    "apex": 17.1,
    "cab": (0.65, 2.15, 12.35),     # x from, x to, floor (up to the jib)
    "trolley": (7.0, 1.0, 0.36),    # start x, width, height
    "travel": (2.9, 16.4),          # trolley x range
    "trolley_mass": 40.0, "trolley_force": 20000.0,
    "wire": 5.5,                    # wire length at start
    "hook_mass": 20.0,
    # The hook block hangs low: its weight sits in the hook, 0.6 m under the wire's end,
    # so a swinging hook rights itself and a lifted item hangs plumb.
    "hook_com": (0.0, -0.6),
}
HOOK_TIP = 1.15      # the crane hook grab's anchor is (0, -1.15) on Grab
DRONE_HOOK_TIP = 0.7  # the drone's is (0, -0.7)


def trolley_y(c):
    return c["jib_y"] - 0.06 - c["trolley"][2] / 2


def jib_top(c, x):
    """Height of the jib's top chord at x (it tapers from the mast to the tip)."""
    x0, h0 = c["mast_w"] / 2, c["jib_root_h"]
    t = (x - x0) / (c["jib_tip"] - x0)
    return c["jib_y"] + h0 + (c["jib_tip_h"] - h0) * max(0.0, min(1.0, t))


def crane_body_shapes(c):
    fw, fh = c["found"]
    mw = c["mast_w"]
    jy = c["jib_y"]
    s = []
    s += shadow(0, 0.02, fw / 2 + 0.2)
    # Foundation block with bolts.
    s.append(box(0, fh / 2, fw, fh, CONCRETE, CONCRETE_EDGE, radius=0.06))
    s.append(box(0, fh - 0.06, fw - 0.1, 0.1, CONCRETE_DARK))
    for x in (-fw / 2 + 0.35, fw / 2 - 0.35):
        s.append(circle(x, fh - 0.2, 0.06, STEEL_DARK, STEEL_EDGE, width=0.02))
    # Mast: two chords, struts and braces (an open lattice).
    y0, y1 = fh, jy
    cx = mw / 2 - 0.07
    step = 1.3
    n = int((y1 - y0) / step)
    s.append(box(0, (y0 + y1) / 2, mw - 0.2, y1 - y0, "#00000010"))  # a hint of the far side
    for i in range(n):
        ya, yb = y0 + i * step, y0 + (i + 1) * step
        s.append(line([(-cx, ya), (cx, yb)], YELLOW_DARK, 0.07))
        s.append(line([(cx, ya + 0.05), (-cx, yb - 0.05)], YELLOW_DARK + "80", 0.05))
    for i in range(n + 1):
        y = y0 + i * step
        s.append(box(0, y, mw - 0.1, 0.09, YELLOW, YELLOW_EDGE, width=0.025))
    for sx in (-1, 1):
        s.append(box(sx * cx, (y0 + y1) / 2, 0.15, y1 - y0, YELLOW, YELLOW_EDGE, radius=0.03, width=0.03))
    # Ladder inside the mast.
    s.append(line([(-0.16, y0 + 0.2), (-0.16, y1 - 1.5)], STEEL_EDGE + "aa", 0.03))
    s.append(line([(0.16, y0 + 0.2), (0.16, y1 - 1.5)], STEEL_EDGE + "aa", 0.03))
    for i in range(int((y1 - 1.7 - y0) / 0.45)):
        y = y0 + 0.4 + i * 0.45
        s.append(line([(-0.16, y), (0.16, y)], STEEL_EDGE + "88", 0.025))
    # Counter jib with its railing and the counterweight slabs.
    cj, ch = c["counter"], c["counter_h"]
    w0, w1, wh = c["weights"]
    slab = wh / 3
    for i in range(3):
        s.append(box((w0 + w1) / 2, jy - slab * (i + 0.5), w1 - w0, slab - 0.03, CONCRETE, CONCRETE_EDGE,
                     radius=0.04, width=0.035))
    s.append(line([(cj + 0.1, jy + ch), (-mw / 2, jy + ch)], YELLOW_DARK, 0.05))
    for i in range(int((-mw / 2 - cj) / 0.8) + 1):
        x = cj + 0.1 + i * 0.8
        s.append(line([(x, jy + 0.1), (min(x, -mw / 2), jy + ch)], YELLOW_DARK, 0.04))
    s.append(box((cj - mw / 2) / 2, jy + 0.07, -mw / 2 - cj, 0.16, YELLOW, YELLOW_EDGE, width=0.03))
    # Jib: bottom chord, tapering top chord and zigzag braces.
    tip = c["jib_tip"]
    x = mw / 2
    k = 0
    while x < tip - 0.05:
        xn = min(x + 0.9, tip)
        if k % 2 == 0:
            s.append(line([(x, jy + 0.08), (xn, jib_top(c, xn) - 0.04)], YELLOW_DARK, 0.06))
        else:
            s.append(line([(x, jib_top(c, x) - 0.04), (xn, jy + 0.08)], YELLOW_DARK, 0.06))
        x, k = xn, k + 1
    s.append(band((mw / 2 - 0.05, jib_top(c, mw / 2)), (tip, jib_top(c, tip)), 0.12, YELLOW, YELLOW_EDGE))
    s.append(box((mw / 2 + tip) / 2, jy + 0.07, tip - mw / 2, 0.15, YELLOW, YELLOW_EDGE, width=0.03))
    s.append(box(tip - 0.05, (jy + jib_top(c, tip)) / 2, 0.12, jib_top(c, tip) - jy, YELLOW, YELLOW_EDGE,
                 width=0.03))
    s.append(circle(tip - 0.1, jy + 0.05, 0.07, "#d8362b"))  # warning lamp on the tip
    # Tower head: A-frame above the mast, pendant lines to both jibs.
    ap = c["apex"]
    top = jy + c["jib_root_h"]
    s.append(line([(0, ap), (tip * 0.62, jib_top(c, tip * 0.62))], WIRE, 0.04))
    s.append(line([(0, ap), (cj + 0.3, jy + ch)], WIRE, 0.04))
    for sx in (-1, 1):
        s.append(band((sx * (mw / 2 - 0.08), top - 0.1), (0, ap), 0.14, YELLOW, YELLOW_EDGE))
    s.append(box(0, (top + ap) / 2 - 0.3, 0.5, 0.08, YELLOW_DARK))
    s.append(circle(0, ap, 0.13, STEEL, STEEL_EDGE, width=0.03))
    s.append(circle(0, ap + 0.2, 0.08, "#d8362b"))
    # Slewing ring under the jib.
    s.append(box(0, jy - 0.12, mw + 0.3, 0.28, FRAME, FRAME_EDGE, radius=0.05))
    # Operator cab under the jib, facing it.
    x0, x1, floor = c["cab"]
    roof = jy - 0.28
    s.append(box((x0 + x1) / 2, (floor + roof) / 2, x1 - x0, roof - floor, YELLOW, YELLOW_EDGE, radius=0.08))
    s.append(poly([(x0 + 0.18, floor + 0.35), (x1 - 0.12, floor + 0.2), (x1 - 0.12, roof - 0.15),
                   (x0 + 0.18, roof - 0.15)], GLASS, GLASS_EDGE, width=0.04))
    s.append(poly([(x0 + 0.3, roof - 0.22), (x0 + 0.55, roof - 0.22), (x0 + 0.3, floor + 0.55)], GLASS_SHINE + "aa"))
    s.append(box((x0 + x1) / 2, floor + 0.08, x1 - x0 - 0.05, 0.12, YELLOW_DARK))
    # Hazard band on the foundation's top edge of the mast.
    s += mv.hazard_stripes(-mw / 2, mw / 2, fh + 0.05, fh + 0.45, 0.3)
    return s


def crane_body_colliders(c, f):
    fw, fh = c["found"]
    mw = c["mast_w"]
    jy = c["jib_y"]
    cj, ch = c["counter"], c["counter_h"]
    w0, w1, wh = c["weights"]
    x0, x1, floor = c["cab"]
    tip = c["jib_tip"]
    jh = c["jib_root_h"]
    return [
        box_collider((0, fh / 2), (fw, fh), f, friction=0.7),
        box_collider((0, (fh + jy) / 2), (mw, jy - fh), f, friction=0.5),
        box_collider(((mw / 2 + tip) / 2, jy + jh / 2), (tip - mw / 2, jh), f, friction=0.5),
        box_collider(((cj - mw / 2) / 2, jy + ch / 2), (-mw / 2 - cj, ch), f, friction=0.5),
        box_collider(((w0 + w1) / 2, jy - wh / 2), (w1 - w0, wh), f, friction=0.6),
        box_collider(((x0 + x1) / 2, (floor + jy) / 2), (x1 - x0, jy - floor), f, friction=0.5),
    ]


def trolley_shapes(c):
    _, w, h = c["trolley"]
    s = [box(0, 0, w, h, FRAME, FRAME_EDGE, radius=0.05, width=0.035),
         box(0, h / 2 - 0.05, w - 0.1, 0.08, STEEL_DARK)]
    for sx in (-1, 1):
        s.append(circle(sx * (w / 2 - 0.2), h / 2 + 0.08, 0.1, STEEL, STEEL_EDGE, width=0.03))
    s.append(circle(0, -0.02, 0.12, STEEL, STEEL_EDGE, width=0.03))  # the wire's sheave
    s += mv.hazard_stripes(-w / 2 + 0.05, w / 2 - 0.05, -h / 2 + 0.04, -h / 2 + 0.14, 0.2)
    return s


def hook_shapes(block_w, block_h, tip, ring, bar):
    """A hook block (origin at the top, where the wire holds it) with a hook whose lowest
    point is at -tip."""
    s = [box(0, -block_h / 2 - 0.02, block_w, block_h, YELLOW, YELLOW_EDGE, radius=0.07, width=0.035)]
    s += mv.hazard_stripes(-block_w / 2 + 0.05, block_w / 2 - 0.05, -block_h + 0.06, -block_h + 0.16,
                           max(0.12, block_w / 4))
    s.append(circle(0, -block_h * 0.42, block_h * 0.28, STEEL, STEEL_EDGE, width=0.03))
    s.append(circle(0, -block_h * 0.42, block_h * 0.09, STEEL_DARK))
    cy = -tip + bar / 2 + ring
    s.append(box(0, (-block_h - 0.02 + cy + ring * 0.4) / 2, bar * 0.9, -block_h - cy - ring * 0.4 + 0.02,
                 STEEL_DARK, STEEL_EDGE, radius=0.03, width=0.025))
    # The hook: an arc open to the upper left, its barb pointing up.
    pts = arc(0, cy, ring, 100, -180 - 30, 14)
    s.append(line(pts, STEEL_EDGE, bar + 0.03))
    s.append(line(pts, STEEL_DARK, bar))
    s.append(circle(pts[-1][0], pts[-1][1], bar * 0.55, STEEL_DARK))
    return s


def hook_object(name, pos, mass, block_w, block_h, tip, ring, script, sprite_name, f, com=None):
    bar = 0.1 if tip > 1 else 0.07
    body = {"type": "Rigidbody", "mass": mass, "useAutoMass": False, "angularDrag": 3.0, "linearDrag": 2.0}
    if com is not None:
        body["centerOfMass"] = P(com[0] + 0.0, com[1])  # no "-0.0" in the mirrored prefab
    return {
        "name": name, "layer": "hook", "tag": "hook", "position": P(*pos),
        "components": [
            body,
            box_collider((0, -block_h / 2 - 0.02), (block_w, block_h), f, friction=0.6),
            {"type": "CircleCollider", "radius": round(ring + bar / 2, 4),
             "offset": P(0, -tip + ring + bar / 2), "friction": 0.6},
            renderer(sprite_name, 22, f),
            {"type": script}],
        "children": [{"name": "WireEnd", "position": [0, 0]}]}


def crane_prefab(c, f):
    name = "CraneWithHook" + ("Flipped" if f else "")
    script = "CraneWithHookFlippedScript" if f else "CraneWithHookScript"
    grab_script = "CraneWithHookGrabFlippedScript" if f else "CraneWithHookGrabScript"
    tx, tw, th = c["trolley"]
    ty = trolley_y(c)
    lo, hi = c["travel"]
    if f:
        tx, lo, hi = -tx, -hi, -lo
    wire_top = ty - th / 2
    hook_top = wire_top - c["wire"]
    body = {"name": "Body", "layer": "Vehicle", "components": [
        {"type": "Rigidbody", "bodyType": "static"}] + crane_body_colliders(c, f) + [renderer("crane-body", 2, f)]}
    trolley = {
        "name": "Arm3", "layer": "Vehicle", "position": P(tx, ty),
        "components": [
            {"type": "Rigidbody", "mass": c["trolley_mass"], "useAutoMass": False, "angularDrag": 0.5},
            {"type": "BoxCollider", "size": P(tw, th), "friction": 0.4},
            renderer("crane-trolley", 4, f),
            # Translation = the mast's offset from the trolley along +x.
            {"type": "SliderJoint", "connectedBody": "Body", "anchor": [0, 0], "angle": 0,
             "useMotor": True, "motorSpeed": 0, "maxMotorForce": c["trolley_force"],
             "useLimits": True, "lowerTranslation": round(tx - hi, 4), "upperTranslation": round(tx - lo, 4)},
            {"type": "DistanceJoint", "connectedBody": "Grab", "anchor": P(0, -th / 2),
             "connectedAnchor": [0, 0], "autoConfigureConnectedAnchor": False,
             "autoConfigureDistance": False, "distance": c["wire"], "maxDistanceOnly": True}],
        "children": [{"name": "WireStart", "position": P(0, -th / 2)}]}
    hook = hook_object("Grab", (tx, hook_top), c["hook_mass"], 0.7, 0.56, HOOK_TIP, 0.2, grab_script,
                       "crane-hook", f, com=mx(c["hook_com"], f))
    wire = {"name": "Wire", "components": [
        {"type": "LineStrip", "points": [P(tx, wire_top), P(tx, hook_top)], "width": 0.06, "color": WIRE,
         "sortingOrder": 3}]}
    fields = {"type": script, "Car": "Body", "Arm3": "Arm3", "Grab": "Grab", "LRWire": "Wire",
              "WireStartPosition": "Arm3/WireStart", "WireEndPosition": "Grab/WireEnd", "DJ2D": "Arm3"}
    return {"name": name, "components": [fields], "children": [body, trolley, wire, hook]}


# The older crane: a gantry with a hoist ----------------------------------------------------------
OLD = {"span": 7.0, "height": 7.0, "beam_h": 0.6, "wire": 3.0, "block_w": 1.6, "block_mass": 15.0,
       "wire_dx": 0.55}


def old_crane_shapes(o):
    sp, hgt, bh = o["span"], o["height"], o["beam_h"]
    s = []
    for sx in (-1, 1):
        s += shadow(sx * sp / 2, 0.02, 0.6, 0.16)
        s.append(box(sx * sp / 2, 0.15, 1.0, 0.3, CONCRETE, CONCRETE_EDGE, radius=0.05))
        s.append(band((sx * (sp / 2 + 0.2), 0.3), (sx * (sp / 2 - 0.15), hgt), 0.24, ORANGE, ORANGE_EDGE))
        s.append(band((sx * (sp / 2 - 0.2), 0.3), (sx * (sp / 2 - 0.15), hgt), 0.12, ORANGE_DARK))
    s.append(box(0, hgt + bh / 2, sp + 0.8, bh, ORANGE, ORANGE_EDGE, radius=0.05))
    for i in range(9):
        x = -sp / 2 + i * sp / 8
        s.append(line([(x, hgt + 0.08), (x + sp / 16, hgt + bh - 0.08)], ORANGE_EDGE + "aa", 0.04))
    s += mv.hazard_stripes(-sp / 2 - 0.35, sp / 2 + 0.35, hgt + 0.02, hgt + 0.14, 0.35)
    s.append(box(0, hgt - 0.15, 1.5, 0.3, FRAME, FRAME_EDGE, radius=0.05))  # hoist drum housing
    for sx in (-1, 1):
        s.append(circle(sx * o["wire_dx"], hgt - 0.15, 0.12, STEEL, STEEL_EDGE, width=0.025))
    return s


def old_block_shapes(o):
    w = o["block_w"]
    s = [box(0, -0.14, w, 0.28, STEEL_DARK, STEEL_EDGE, radius=0.05)]
    for sx in (-1, 1):
        s.append(circle(sx * o["wire_dx"], -0.08, 0.07, STEEL, STEEL_EDGE, width=0.02))
    cy = -0.28 - 0.36
    s.append(box(0, -0.32, 0.12, 0.12, STEEL_DARK))
    pts = arc(0, cy, 0.16, 100, -210, 14)
    s.append(line(pts, STEEL_EDGE, 0.11))
    s.append(line(pts, STEEL_DARK, 0.08))
    return s


def old_crane_prefab(o):
    sp, hgt = o["span"], o["height"]
    top = hgt - 0.3
    block_top = top - o["wire"]
    dx = o["wire_dx"]
    body = {"name": "Body", "layer": "Vehicle", "components": [
        {"type": "Rigidbody", "bodyType": "static"},
        box_collider((0, hgt + o["beam_h"] / 2), (sp + 0.8, o["beam_h"]), False),
        box_collider((-sp / 2, hgt / 2), (0.3, hgt), False),
        box_collider((sp / 2, hgt / 2), (0.3, hgt), False),
        renderer("crane-old", 2, False),
        {"type": "DistanceJoint", "connectedBody": "Block", "anchor": P(0, top), "connectedAnchor": [0, 0],
         "autoConfigureConnectedAnchor": False, "autoConfigureDistance": False, "distance": o["wire"],
         "maxDistanceOnly": True}],
        "children": [{"name": "WireStart1", "position": P(-dx, top)}, {"name": "WireStart2", "position": P(dx, top)}]}
    block = {"name": "Block", "layer": "hook", "position": P(0, block_top), "components": [
        {"type": "Rigidbody", "mass": o["block_mass"], "useAutoMass": False, "constraints": 4, "linearDrag": 0.2},
        box_collider((0, -0.14), (o["block_w"], 0.28), False, friction=0.6),
        renderer("crane-old-block", 22, False)],
        "children": [{"name": "WireEnd1", "position": P(-dx, 0)}, {"name": "WireEnd2", "position": P(dx, 0)}]}
    wires = [{"name": "Wire%d" % i, "components": [
        {"type": "LineStrip", "points": [P(sx * dx, top), P(sx * dx, block_top)], "width": 0.05, "color": WIRE,
         "sortingOrder": 3}]} for i, sx in ((1, -1), (2, 1))]
    fields = {"type": "CraneScript_002Dold", "InputEnabled": False, "DJ2D1": "Body",
              "LRWire1": "Wire1", "LRWire2": "Wire2",
              "WireStartPosition1": "Body/WireStart1", "WireEndPosition1": "Block/WireEnd1",
              "WireStartPosition2": "Body/WireStart2", "WireEndPosition2": "Block/WireEnd2"}
    return {"name": "CraneOld", "components": [fields], "children": [body] + wires + [block]}


# Drone ---------------------------------------------------------------------------------------------
DRONE = {"scale": 1.3, "body": (1.95, 0.62), "arm": 1.75, "rotor_y": 0.58, "skid_y": -0.72, "skid_w": 2.4,
         "mass": 40.0, "drag": 3.4, "wire": 1.55, "hook_mass": 2.0, "wire_y": -0.31}


def drone_shapes(d):
    k = d["scale"]
    bw, bh = d["body"]
    a, ry = d["arm"], d["rotor_y"]
    skid_y = d["skid_y"]
    s = []
    # Arms and motor pods behind the body.
    for sx in (-1, 1):
        s.append(band((sx * 0.5 * k, 0.12 * k), (sx * a, ry - 0.17 * k), 0.14 * k, FRAME, FRAME_EDGE))
        s.append(box(sx * a, ry - 0.12 * k, 0.26 * k, 0.22 * k, STEEL_DARK, STEEL_EDGE, radius=0.06, width=0.03))
        s.append(box(sx * a, ry - 0.01 * k, 0.08 * k, 0.08 * k, STEEL, STEEL_EDGE, width=0.02))
        s.append(circle(sx * (a + 0.12 * k), ry - 0.2 * k, 0.05 * k, "#3ad15a" if sx > 0 else "#e8402f"))
        # Skids.
        s.append(band((sx * 0.35 * k, -bh / 2 + 0.05), (sx * 0.6 * k, skid_y), 0.07 * k, FRAME))
    s.append(box(0, skid_y, d["skid_w"], 0.08 * k, FRAME, FRAME_EDGE, radius=0.04, width=0.02))
    # Body shell, top cover and a stripe.
    s.append(box(0, 0, bw, bh, ORANGE, ORANGE_EDGE, radius=0.18 * k))
    s.append(box(0, bh / 2 - 0.08 * k, bw - 0.35 * k, 0.11 * k, "#f7a640", radius=0.05 * k))
    s += mv.hazard_stripes(-bw / 2 + 0.3 * k, bw / 2 - 0.3 * k, -0.1 * k, 0.02 * k, 0.26 * k)
    # Camera dome and winch under the body, a lamp in front.
    s.append(circle(0.45 * k, -bh / 2 + 0.02, 0.14 * k, FRAME, FRAME_EDGE, width=0.03))
    s.append(circle(0.47 * k, -bh / 2, 0.065 * k, "#5fb3e8"))
    s.append(box(0, -bh / 2 + 0.02, 0.36 * k, 0.15 * k, STEEL_DARK, STEEL_EDGE, radius=0.04, width=0.025))
    s.append(circle(-0.5 * k, 0.06 * k, 0.055 * k, LAMP))
    return s


def rotor_frames(d):
    """Side views of a two-blade rotor at four angles, with the blur of the spin."""
    k = d["scale"]
    out = []
    for i, half in enumerate((0.62, 0.46, 0.26, 0.07)):
        half *= k
        s = [ellipse(0, 0.02, 0.66 * k, 0.05 * k, "#20242a30")]
        if half > 0.1:
            s.append(box(0, 0.02, 2 * half, 0.07 * k, FRAME, FRAME_EDGE, radius=0.035 * k, width=0.02))
            s.append(box(half * 0.55, 0.02, half * 0.6, 0.05 * k, "#6a7078", radius=0.025 * k))
        else:
            s.append(box(0, 0.02, 0.12 * k, 0.1 * k, FRAME, FRAME_EDGE, radius=0.03, width=0.02))
        s.append(box(0, -0.04 * k, 0.1 * k, 0.1 * k, STEEL, STEEL_EDGE, radius=0.03, width=0.02))
        out.append(sprite("drone-rotor-%d" % i, s, 0.7 * k, 0.12 * k))
    return out


def drone_prefab(d):
    bw, bh = d["body"]
    a, ry, wy = d["arm"], d["rotor_y"], d["wire_y"]
    hook_top = wy - d["wire"]
    rotors = []
    for k, sx in ((1, -1), (2, 1)):
        pics = [{"name": "Rotor%dPic%d" % (k, i), "components": [
            dict(renderer("drone-rotor-%d" % i, 12, False), **({} if i == 0 else {"enabled": False}))]}
            for i in range(4)]
        rotors.append({"name": "Propeller%d" % k, "position": P(sx * a, ry), "components": [
            {"type": "PropelScript", "propelSprites": ["Rotor%dPic%d" % (k, i) for i in range(4)]}],
            "children": pics})
    fields = {"type": "DroneScript", "Car": "Drone", "Grab": "Grab", "LRWire": "Wire",
              "WireStartPosition": "WireStart", "WireEndPosition": "Grab/WireEnd", "DJ2D": "Drone",
              "propelScript1": "Propeller1", "propelScript2": "Propeller2"}
    return {
        "name": "Drone", "layer": "Vehicle",
        "components": [
            {"type": "Rigidbody", "mass": d["mass"], "useAutoMass": False, "gravityScale": 0.0,
             "linearDrag": d["drag"], "angularDrag": 1.0, "constraints": 4},
            {"type": "BoxCollider", "size": P(bw, bh), "friction": 0.4},
            {"type": "BoxCollider", "size": P(2 * a + 0.35, 0.2), "offset": P(0, ry - 0.2), "friction": 0.4},
            {"type": "BoxCollider", "size": P(d["skid_w"], 0.1), "offset": P(0, d["skid_y"]), "friction": 0.6},
            renderer("drone-body", 11, False),
            {"type": "DistanceJoint", "connectedBody": "Grab", "anchor": P(0, wy), "connectedAnchor": [0, 0],
             "autoConfigureConnectedAnchor": False, "autoConfigureDistance": False, "distance": d["wire"],
             "maxDistanceOnly": True},
            fields],
        "children": [{"name": "WireStart", "position": P(0, wy)},
                     {"name": "Wire", "components": [
                         {"type": "LineStrip", "points": [P(0, wy), P(0, hook_top)], "width": 0.04, "color": WIRE,
                          "sortingOrder": 10}]}] + rotors +
                    [hook_object("Grab", (0, hook_top), d["hook_mass"], 0.44, 0.3, DRONE_HOOK_TIP, 0.12,
                                 "DroneWithHookScript", "drone-hook", False)]}


# Sprites --------------------------------------------------------------------------------------------
def sprites():
    return [
        sprite("crane-body", crane_body_shapes(CRANE)),
        sprite("crane-trolley", trolley_shapes(CRANE)),
        sprite("crane-hook", hook_shapes(0.7, 0.56, HOOK_TIP, 0.2, 0.1)),
        sprite("crane-old", old_crane_shapes(OLD)),
        sprite("crane-old-block", old_block_shapes(OLD)),
        sprite("drone-body", drone_shapes(DRONE)),
        sprite("drone-hook", hook_shapes(0.44, 0.3, DRONE_HOOK_TIP, 0.12, 0.07)),
    ] + rotor_frames(DRONE)


# Test scenes ------------------------------------------------------------------------------------------
def test_crane():
    return scene(
        "The tower crane lifts a crate into the truck's bed; the truck drives over to the mirrored crane, "
        "which lifts a second crate in beside the first, and the truck stands in the goal area. The older "
        "gantry crane on the left winds its hoist with the right panel buttons. World 1 level 4 (kind A).",
        [ground([(80, 12), (70, 4), (64, 0), (-44, 0), (-52, 5), (-60, 12)]),
         {"prefab": "CraneWithHook", "name": "crane", "position": [-12, 0]},
         {"prefab": "CraneWithHookFlipped", "name": "craneFlipped", "position": [36, 0]},
         {"prefab": "CraneOld", "name": "craneOld", "position": [-27, 0],
          "set": {"CraneScript_002Dold": {"InputEnabled": True}}},
         {"prefab": "Crate1Light", "name": "crate", "position": [-6.5, 0.5]},
         {"prefab": "Crate3Dark", "name": "crate2", "position": [30.0, 0.5]},
         {"prefab": "Truck", "name": "truck", "position": [0, 0]}, goal(25.2, 0, 7.0)],
        {"WorldNumber": 1, "LevelNumber": 4, "ListOfActiveCarGameObjects": ["crane", "truck", "craneFlipped"],
         "CurrentlyActiveAndInputEnabledCar": "crane", "ListOfActiveItemGameObjects": ["crate", "crate2"]},
        {"scriptForGoalTriggerGO": "truck"})


def test_drone():
    return scene(
        "The drone flies to a crate, hooks it, carries it over a wall, sets it down in the truck's bed and "
        "lets it go; the truck drives it to the goal area. World 7 level 5 (kind A, the drone's slower tuning).",
        [ground([(60, 12), (50, 4), (44, 0), (-44, 0), (-52, 5), (-60, 12)]),
         {"name": "Wall", "layer": "Ground", "position": [-1, 0], "components": [
             {"type": "Rigidbody", "bodyType": "static"},
             {"type": "BoxCollider", "size": [1.0, 3.0], "offset": [0, 1.5], "friction": 0.7},
             {"type": "SpriteRenderer", "sprite": "drone-wall", "sortingOrder": 1}]},
         {"prefab": "Drone", "name": "drone", "position": [-10, 4.5]},
         {"prefab": "Crate1Light", "name": "crate", "position": [-5, 0.5]},
         {"prefab": "Truck", "name": "truck", "position": [6, 0]}, goal(24.0, 0, 7.0)],
        {"WorldNumber": 7, "LevelNumber": 5, "ListOfActiveCarGameObjects": ["drone", "truck"],
         "CurrentlyActiveAndInputEnabledCar": "drone", "ListOfActiveItemGameObjects": ["crate"]},
        {"scriptForGoalTriggerGO": "truck"})


def wall_sprite():
    s = [box(0, 1.5, 1.0, 3.0, CONCRETE, CONCRETE_EDGE, radius=0.05)]
    for i in range(1, 6):
        y = i * 0.5
        s.append(line([(-0.46, y), (0.46, y)], CONCRETE_EDGE + "88", 0.03))
        x = -0.2 if i % 2 else 0.2
        s.append(line([(x, y - 0.5 + 0.03), (x, y - 0.03)], CONCRETE_EDGE + "88", 0.03))
    s += mv.hazard_stripes(-0.5, 0.5, 2.7, 2.95, 0.25)
    return sprite("drone-wall", s, 0.5, 3.0)


SCENES = {"TestCrane": test_crane, "TestDrone": test_drone}


def main():
    write_json(os.path.join(DATA, "sprites", "crane_drone.json"), {"sprites": sprites() + [wall_sprite()]})
    for f in (False, True):
        doc = crane_prefab(CRANE, f)
        write_json(os.path.join(DATA, "prefabs", doc["name"] + ".json"), doc)
    write_json(os.path.join(DATA, "prefabs", "CraneOld.json"), old_crane_prefab(OLD))
    write_json(os.path.join(DATA, "prefabs", "Drone.json"), drone_prefab(DRONE))
    for name, make in SCENES.items():
        write_json(os.path.join(DATA, "scenes", name + ".json"), make())


if __name__ == "__main__":
    main()
