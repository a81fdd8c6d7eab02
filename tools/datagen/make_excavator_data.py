#!/usr/bin/env python3
"""Writes the data of the excavators (with grab, hook, telescopic arm and wrecking ball):
their prefabs (data/prefabs/ExcavatorWith*.json), vector sprites (data/sprites/excavators.json)
and the test scenes that show them at work (data/scenes/TestExcavatorGrab.json,
TestExcavatorHook.json, TestTelescope.json, TestWreckingBall.json).

The flipped twins are the same vehicles mirrored in x, so they are generated, never edited by
hand; the one exception is the flipped telescope's hook holder, which is turned over (its hook
hangs at +y in its own space, the anchor its hook grab uses). Shapes, palette and the JSON
layout come from make_vehicle_data.py. Run from anywhere:  python3 tools/datagen make_excavator_data

Joint conventions (platform/physics): each joint sits on the part and connects it to the part
it hangs from; a hinge's angle is the body's turn relative to the part, so a positive motor
speed turns the part clockwise. Unflipped, the boom rises with a negative speed, the stick
reaches out with a negative speed and the bucket (opening forward, like a loader's) curls up
with a negative one. The telescope's
slider sits on the inner tube with its axis along the boom, pointing out, so a negative speed
slides the tube out and its translation runs from -travel (out) to 0 (in).

Scale: the excavators weigh about 170 kg (body, wheels, arm), the wrecking-ball machine 260 kg
with its 40 kg ball; the motors are strong enough to hold a 16 kg stone at full reach, and
pressing the arm on the ground lifts the machine a little, as real ones do. The wrecking ball's
stick whips at 140 deg/s: whipped while driving at top speed, the ball hits at about 9 m/s, a
medium hit on a concrete block.
"""
import math
import os

import make_vehicle_data as mv
from common import (
    P, box, circle, ellipse, poly, line, shadow, fix_pie, mx, renderer, box_collider, poly_collider,
    write_json, DATA, sprite, flat, ground, goal, scene, FLAT, band, bar_collider)
from make_vehicle_data import (
    YELLOW, YELLOW_DARK, YELLOW_EDGE, ORANGE, ORANGE_EDGE, STEEL, STEEL_DARK, STEEL_EDGE,
    FRAME, FRAME_EDGE, GLASS, GLASS_EDGE, GLASS_SHINE, LAMP, TAIL, BEACON)

SEAT = "#3b3f45"
CYL, CYL_EDGE, ROD = "#6f7880", "#4a5157", "#d9dde1"
BALL, BALL_EDGE, BALL_SHINE = "#3a3d42", "#1d1f22", "#6b7078"


def pin(x, y, rr=0.07):
    return circle(x, y, rr, STEEL_DARK, STEEL_EDGE, width=0.025)


def cylinder(p0, p1, width=0.13, split=0.55):
    """A hydraulic ram from p0 (barrel end) to p1 (rod end)."""
    (x0, y0), (x1, y1) = p0, p1
    xm, ym = x0 + (x1 - x0) * split, y0 + (y1 - y0) * split
    return [band((xm, ym), (x1, y1), width * 0.45, ROD, STEEL_EDGE, 0.02),
            band((x0, y0), (xm, ym), width, CYL, CYL_EDGE, 0.025),
            pin(x0, y0, width * 0.35), pin(x1, y1, width * 0.3)]


def rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


# Layout (unflipped, facing +x; metres in the Body's space, origin in the chassis frame) ------
WHEELS = [(1.3, -0.5, 0.56), (-1.3, -0.5, 0.56)]
LIFT = 0.5 + 0.56                 # Body origin over the ground at rest
WHEEL_MASS = 14.0
BOOM_PIVOT = (0.62, 0.98)
BOOM_KNEE = (1.55, 1.6)           # boom space
BOOM_TIP = (3.15, 1.85)           # boom space: the stick's pivot
STICK_TIP = (0.45, -2.35)         # stick space: the end piece's pivot
STICK_HEEL = (-0.3, 0.42)         # stick space: where the stick ram pulls
HOOK_EXCAVATOR = 1.35             # hook point below the hook holder's pivot (its hook grab's anchor)
TELESCOPE_ANGLE = 24.0            # the telescope boom at rest, degrees
TELESCOPE_OUTER = 3.5             # outer tube length from the pivot
TELESCOPE_INNER = 3.2             # inner tube length
TELESCOPE_TRAVEL = 2.3            # how far the inner tube slides out
HOOK_TELESCOPE, HOOK_TELESCOPE_FLIPPED = 1.1, 1.35
WRECKING_BOOM_REST = 30.0         # wrecking ball: the boom at rest, turned up from the drawn pose
WRECKING_STICK_TIP = (0.45, -2.2) # wrecking ball: stick space, the rope's sheave
ROPE = 1.4                        # wrecking ball: rope length at rest
BALL_R = 0.55

KINDS = {
    "grab": {"prefab": "ExcavatorWithGrab", "script": "ExcavatorWithGrabScript", "mass": 120.0,
             "com": (-0.45, -0.2), "handbrake": True},
    "hook": {"prefab": "ExcavatorWithHook", "script": "ExcavatorWithHookScript", "mass": 120.0,
             "com": (-0.45, -0.2), "vehicle_name": ("excavatorWithHook", "vFlippedExcavatorWithHook")},
    "telescope": {"prefab": "ExcavatorWithTelescope", "script": "ExcavatorWithTelescopeScript", "mass": 125.0,
                  "com": (-0.5, -0.2),
                  "vehicle_name": ("excavatorWithTelescope", "vFlippedExcavatorWithTelescope")},
    "wreckingball": {"prefab": "ExcavatorWithWreckingBall", "script": "ExcavatorWithWreckingBallScript",
                     "mass": 200.0, "com": (-1.0, -0.3),
                     "vehicle_name": ("excavatorWithWreckingBall", "vFlippedExcavatorWithWreckingBall")},
}


# Sprites ------------------------------------------------------------------------------------
def tyre_sprite(name, radius):
    return mv.tyre_sprite(name, radius)


def body_shapes(kind):
    """The carrier and upper structure: chassis on two axles, slewing house, cab, counterweight."""
    s = [shadow(0, -0.5 - 0.56 + 0.02, 2.0)]
    for x, y, rad in WHEELS:
        s.append(fix_pie(mv.mudguard(x, y, rad)))
    heavy = kind == "wreckingball"
    # Chassis frame, axle housings and the rear stabiliser blade.
    s.append(box(0, -0.2, 3.3, 0.42, FRAME, FRAME_EDGE, radius=0.08))
    s.append(box(0, -0.08, 3.1, 0.08, "#575c62"))
    for x, y, rad in WHEELS:
        s.append(box(x, y + 0.12, 0.5, 0.2, "#3a3e43", radius=0.05))
    s.append(poly([(-1.72, -0.05), (-1.95, -0.05), (-2.1, -0.55), (-2.05, -0.68), (-1.78, -0.6)],
                  YELLOW_DARK, YELLOW_EDGE, width=0.035))
    s.append(box(1.75, -0.2, 0.22, 0.34, FRAME, FRAME_EDGE, radius=0.05))  # front bumper
    s.append(box(1.82, -0.14, 0.08, 0.12, LAMP, "#c9b46a", radius=0.02, width=0.02))
    # Slewing ring.
    s.append(box(-0.35, 0.1, 1.9, 0.16, STEEL_DARK, STEEL_EDGE, radius=0.05, width=0.03))
    # House: engine hood at the rear, the boom foot at the front.
    house = [(-2.0, 0.2), (1.0, 0.2), (1.0, 0.9), (0.72, 1.18), (-2.0, 1.18)]
    s.append(poly(house, YELLOW, YELLOW_EDGE))
    s.append(box(-0.5, 0.32, 2.95, 0.16, YELLOW_DARK))
    for i in range(5):
        x = -1.55 + i * 0.16
        s.append(line([(x, 0.55), (x + 0.06, 1.0)], YELLOW_EDGE + "aa", 0.035))
    # Counterweight (heavier and striped on the wrecking-ball machine).
    cw = [(-2.3, 0.22), (-1.85, 0.22), (-1.85, 1.22), (-2.15, 1.22), (-2.35, 0.95)] if heavy else \
        [(-2.18, 0.22), (-1.9, 0.22), (-1.9, 1.2), (-2.06, 1.2), (-2.22, 0.98)]
    s.append(poly(cw, "#55595f", "#33363a"))
    s += mv.hazard_stripes(cw[0][0] + 0.04, cw[1][0] - 0.03, 0.3, 0.5, 0.2)
    s.append(box(cw[1][0] - 0.08, 1.05, 0.07, 0.12, TAIL))
    # Exhaust and beacon.
    s.append(box(-1.25, 1.42, 0.09, 0.5, STEEL, STEEL_EDGE, radius=0.03, width=0.03))
    # Cab behind the boom foot.
    c0, c1, c_top = -0.85, 0.3, 2.45
    s.append(poly([(c0, 1.1), (c1, 1.1), (c1 + 0.12, 1.7), (c1, c_top), (c0, c_top)], YELLOW, YELLOW_EDGE))
    s.append(poly([(c0 + 0.12, 1.3), (c1 - 0.05, 1.3), (c1 + 0.05, 1.72), (c1 - 0.07, c_top - 0.13),
                   (c0 + 0.12, c_top - 0.13)], GLASS, GLASS_EDGE, width=0.04))
    s.append(poly([(c0 + 0.22, c_top - 0.2), (c0 + 0.45, c_top - 0.2), (c0 + 0.22, 1.7)], GLASS_SHINE + "aa"))
    s.append(line([(c0 + 0.5, 1.3), (c0 + 0.5, c_top - 0.13)], GLASS_EDGE, 0.035))
    s.append(box(c0 + 0.28, 1.5, 0.34, 0.3, SEAT, "#22252a", radius=0.06))       # seat back seen through glass
    s.append(box((c0 + c1) / 2, c_top + 0.03, c1 - c0 + 0.1, 0.08, YELLOW_DARK, YELLOW_EDGE, radius=0.03, width=0.03))
    s.append(box(c0 + 0.3, c_top + 0.14, 0.24, 0.13, BEACON, "#b86a06", radius=0.05, width=0.03))
    s.append(box(c1 - 0.05, 1.2, 0.16, 0.06, FRAME, radius=0.02))
    # Boom foot bracket.
    bx, by = BOOM_PIVOT
    s.append(poly([(bx - 0.35, 0.9), (bx + 0.3, 0.9), (bx + 0.18, by + 0.22), (bx - 0.2, by + 0.22)],
                  STEEL_DARK, STEEL_EDGE, width=0.035))
    return s


def body_colliders(f):
    return [
        box_collider((0, -0.2), (3.3, 0.42), f, friction=0.5),
        poly_collider([(-2.2, 0.2), (1.0, 0.2), (1.0, 0.9), (0.72, 1.18), (-2.2, 1.18)], f, friction=0.5),
        poly_collider([(-0.85, 1.1), (0.3, 1.1), (0.42, 1.7), (0.3, 2.45), (-0.85, 2.45)], f, friction=0.5),
    ]


def boom_points():
    """Boom outline in its own space (pivot at 0, 0): a banana from the foot to the stick pivot."""
    kx, ky = BOOM_KNEE
    tx, ty = BOOM_TIP
    return [(-0.1, -0.2), (kx + 0.05, ky - 0.22), (tx + 0.12, ty - 0.12), (tx + 0.15, ty + 0.1),
            (kx - 0.05, ky + 0.22), (-0.18, 0.18)]


def boom_shapes():
    kx, ky = BOOM_KNEE
    tx, ty = BOOM_TIP
    s = cylinder((0.35 - BOOM_PIVOT[0], 0.55 - BOOM_PIVOT[1]), (kx - 0.15, ky - 0.15), 0.16, 0.5)
    s.append(poly(boom_points(), YELLOW, YELLOW_EDGE))
    s.append(line([(0.2, 0.02), (kx, ky), (tx - 0.15, ty + 0.02)], YELLOW_DARK, 0.12))
    s.append(line([(0.25, 0.05), (kx, ky + 0.04), (tx - 0.2, ty + 0.05)], "#ffd45c", 0.03))
    s += cylinder((kx + 0.05, ky + 0.2), (tx + STICK_HEEL[0], ty + STICK_HEEL[1]), 0.13, 0.55)
    s += [pin(0, 0, 0.1), pin(tx, ty, 0.09), pin(kx + 0.05, ky + 0.2, 0.05)]
    return s


def stick_points():
    hx, hy = STICK_HEEL
    ex, ey = STICK_TIP
    return [(hx - 0.1, hy + 0.08), (hx + 0.22, hy + 0.12), (0.2, 0.0), (ex + 0.14, ey + 0.05), (ex - 0.1, ey - 0.08),
            (-0.16, -0.2)]


def stick_shapes(tool_ram=True):
    ex, ey = STICK_TIP
    s = [poly(stick_points(), YELLOW, YELLOW_EDGE)]
    s.append(line([(0.0, -0.1), (ex, ey + 0.15)], YELLOW_DARK, 0.09))
    if tool_ram:
        s += cylinder((0.08, -0.35), (ex + 0.22, ey + 0.35), 0.11, 0.55)
    s += [pin(0, 0, 0.08), pin(ex, ey, 0.08), pin(*STICK_HEEL, 0.05)]
    return s


def bucket_plates():
    """The bucket hangs from its pivot (0, 0) on its back and opens forward (+x), like a
    loader's: a back plate, and a floor that rises from a sharp cutting edge towards the
    back, so that a stone the machine drives into rides up into it. Curling
    (counter-clockwise) lifts the edge; opening (clockwise) tips the load out forward."""
    back = [(-0.12, 0.12), (0.12, 0.08), (0.04, -1.04), (-0.2, -1.0)]
    floor = [(-0.2, -1.0), (0.04, -1.18), (1.22, -1.18), (0.1, -1.02)]
    return back, floor


def bucket_shapes():
    back, floor = bucket_plates()
    side = [(-0.12, 0.14), (0.3, 0.14), (0.72, -0.28), (1.22, -1.18), (0.04, -1.2), (-0.22, -1.0)]
    s = [poly(side, STEEL_DARK, STEEL_EDGE),
         poly([(0.0, 0.02), (0.26, 0.02), (0.6, -0.32), (0.98, -1.04), (0.1, -1.06), (-0.06, -0.92)], "#6b747c"),
         line([(0.3, 0.14), (0.72, -0.28), (1.22, -1.18)], STEEL, 0.06),
         poly(back, STEEL, STEEL_EDGE, width=0.03), poly(floor, STEEL, STEEL_EDGE, width=0.03)]
    for i in range(4):
        x = 0.62 + i * 0.16
        s.append(poly([(x, -1.18), (x + 0.1, -1.18), (x + 0.2, -1.13)], FRAME))
    s.append(box(0.0, 0.02, 0.3, 0.2, STEEL, STEEL_EDGE, width=0.02, radius=0.05))
    s.append(pin(0, 0, 0.09))
    return s


def hook_shape(hx, hy, scale=1.0):
    """A crane hook whose eye is at (hx, hy + 0.18) and whose bowl is around (hx, hy)."""
    k = scale
    return [line([(hx, hy + 0.3 * k), (hx, hy + 0.05 * k), (hx - 0.02 * k, hy - 0.1 * k), (hx - 0.12 * k, hy - 0.17 * k),
                  (hx - 0.23 * k, hy - 0.12 * k), (hx - 0.26 * k, hy - 0.02 * k), (hx - 0.22 * k, hy + 0.04 * k)],
                 STEEL_DARK, 0.075 * k),
            line([(hx, hy + 0.3 * k), (hx, hy + 0.05 * k), (hx - 0.02 * k, hy - 0.1 * k), (hx - 0.12 * k, hy - 0.17 * k),
                  (hx - 0.23 * k, hy - 0.12 * k)], STEEL, 0.03 * k),
            circle(hx, hy + 0.33 * k, 0.06 * k, STEEL_DARK, STEEL_EDGE, width=0.02)]


def hook_holder_shapes(length, lamp=False):
    """A hook holder hanging from its pivot (0, 0): a link plate, a pulley block and the hook,
    whose bowl (where items are taken) is at (0, -length)."""
    block_y = -length + 0.52
    s = [band((0, 0), (0, block_y + 0.15), 0.18, STEEL_DARK, STEEL_EDGE, 0.03),
         line([(-0.03, -0.05), (-0.03, block_y + 0.15)], STEEL, 0.03),
         box(0, block_y, 0.38, 0.32, ORANGE, ORANGE_EDGE, radius=0.07, width=0.035),
         circle(0, block_y + 0.02, 0.11, STEEL, STEEL_EDGE, width=0.025),
         box(0, block_y - 0.12, 0.3, 0.06, "#2a2a2a")]
    if lamp:
        s.append(circle(0.12, block_y + 0.09, 0.045, FRAME))
    s += hook_shape(0.09, -length + 0.02)
    s.append(pin(0, 0, 0.08))
    return s


def lamp_shapes():
    """The telescope hook's ready lamp: white, so that the renderer's colour shows."""
    return [circle(0, 0, 0.05, "#ffffff"), circle(-0.012, 0.014, 0.016, "#ffffffcc")]


def hook_holder_colliders(length, f, flip_y=False):
    sy = -1.0 if flip_y else 1.0
    block_y = -length + 0.52
    pts = lambda ps: [(x, sy * y) for x, y in ps]  # noqa: E731
    return [
        poly_collider(pts([(-0.19, block_y - 0.16), (0.19, block_y - 0.16), (0.19, block_y + 0.16),
                           (-0.19, block_y + 0.16)]), f, friction=0.6),
        # The hook: a small solid around the bowl; its contact with an item is where the item hangs.
        poly_collider(pts([(-0.24, -length - 0.16), (0.14, -length - 0.16), (0.16, -length + 0.3),
                           (-0.2, -length + 0.06)]), f, friction=0.8),
    ]


def telescope_outer_shapes():
    L = TELESCOPE_OUTER
    s = cylinder((0.35 - BOOM_PIVOT[0], 0.55 - BOOM_PIVOT[1]), (1.3, -0.02), 0.16, 0.5)
    s.append(box(L / 2 - 0.1, 0.0, L + 0.2, 0.44, YELLOW, YELLOW_EDGE, radius=0.1))
    s.append(box(L / 2, -0.13, L - 0.3, 0.06, YELLOW_DARK))
    s.append(line([(0.1, 0.12), (L - 0.1, 0.12)], "#ffd45c", 0.03))
    s.append(box(L - 0.06, 0.0, 0.14, 0.5, YELLOW_DARK, YELLOW_EDGE, radius=0.04, width=0.03))
    for i in range(3):
        s.append(box(0.9 + i * 0.9, 0.06, 0.28, 0.08, YELLOW_EDGE + "88", radius=0.03))
    s.append(pin(0, 0, 0.1))
    return s


def telescope_inner_shapes():
    """The inner tube in its own space: the tip (and the hook holder's pivot) at (0, 0)."""
    Li = TELESCOPE_INNER
    return [box(-Li / 2, 0.0, Li, 0.3, STEEL, STEEL_EDGE, radius=0.05, width=0.035),
            line([(-Li + 0.1, 0.07), (-0.15, 0.07)], "#c9ced3", 0.035),
            box(-0.12, 0.0, 0.3, 0.38, STEEL_DARK, STEEL_EDGE, radius=0.05, width=0.03),
            pin(0, 0, 0.08)]


def wrecking_stick_shapes():
    """The wrecking ball's short stick from its pivot (0, 0) to the rope sheave."""
    ex, ey = WRECKING_STICK_TIP
    hx, hy = STICK_HEEL
    s = [poly([(hx - 0.1, hy + 0.08), (hx + 0.22, hy + 0.12), (0.2, 0.0), (ex + 0.16, ey + 0.1), (ex - 0.12, ey - 0.05),
               (-0.16, -0.2)], YELLOW, YELLOW_EDGE),
         line([(0.0, -0.1), (ex, ey + 0.15)], YELLOW_DARK, 0.09),
         circle(ex, ey, 0.17, STEEL, STEEL_EDGE, width=0.03), circle(ex, ey, 0.06, STEEL_DARK),
         pin(0, 0, 0.08), pin(hx, hy, 0.05)]
    return s


def ball_shapes():
    r = BALL_R
    return [circle(0, 0, r, BALL, BALL_EDGE, width=0.05),
            ellipse(-r * 0.32, r * 0.35, r * 0.32, r * 0.2, BALL_SHINE + "aa"),
            ellipse(r * 0.2, -r * 0.45, r * 0.45, r * 0.18, "#00000033"),
            box(0, r + 0.06, 0.2, 0.16, STEEL_DARK, STEEL_EDGE, radius=0.04, width=0.025),
            circle(0, r + 0.16, 0.06, STEEL_DARK, STEEL_EDGE, width=0.02)]


def flip_y_shapes(shapes):
    """The same drawing turned over top to bottom (for the flipped telescope's hook holder)."""
    out = []
    for sh in flat(shapes):
        sh = dict(sh)
        if "center" in sh:
            sh["center"] = [sh["center"][0], -sh["center"][1]]
        if "points" in sh:
            sh["points"] = [[x, -y] for x, y in sh["points"]]
        if "angle" in sh:
            sh["angle"] = -sh["angle"]
        if "from" in sh:
            sh["from"], sh["to"] = -sh["to"], -sh["from"]
        out.append(sh)
    return out


def sprites():
    return [
        tyre_sprite("excavator-tyre", WHEELS[0][2]),
        mv.rim_sprite("excavator-rim", WHEELS[0][2]),
        sprite("excavator-body", body_shapes("grab")),
        sprite("excavator-body-heavy", body_shapes("wreckingball")),
        sprite("excavator-boom", boom_shapes()),
        sprite("excavator-stick", stick_shapes()),
        sprite("excavator-stick-plain", stick_shapes(tool_ram=False)),
        sprite("excavator-bucket", bucket_shapes()),
        sprite("excavator-hook", hook_holder_shapes(HOOK_EXCAVATOR)),
        sprite("telescope-outer", telescope_outer_shapes()),
        sprite("telescope-inner", telescope_inner_shapes()),
        sprite("telescope-hook", hook_holder_shapes(HOOK_TELESCOPE, lamp=True)),
        sprite("telescope-hook-flipped", flip_y_shapes(hook_holder_shapes(HOOK_TELESCOPE_FLIPPED, lamp=True))),
        sprite("telescope-lamp", lamp_shapes()),
        sprite("wrecking-stick", wrecking_stick_shapes()),
        sprite("wrecking-ball", ball_shapes()),
    ]


# Prefabs ------------------------------------------------------------------------------------
def part_body(mass, com, f):
    return {"type": "Rigidbody", "mass": mass, "useAutoMass": False, "centerOfMass": mx(com, f), "angularDrag": 0.5}


def hinge(connected, lower, upper, torque, f):
    """A motorised hinge on a part; a mirrored part turns the other way, so its angles flip sign."""
    lo, hi = (-upper, -lower) if f else (lower, upper)
    return {"type": "HingeJoint", "connectedBody": connected, "useLimits": True, "lowerAngle": lo,
            "upperAngle": hi, "useMotor": True, "motorSpeed": 0, "maxMotorTorque": torque}


def root_pos(p, f, z=None):
    """A Body-space point as a position under the prefab root."""
    out = mx((p[0], p[1] + LIFT), f)
    return out + [z] if z is not None else out


def wheel_objects(f):
    objects = []
    for i, (x, y, rad) in enumerate(WHEELS):
        wp = (x, y)
        objects.append({"name": "Wheel%d" % i, "layer": "Wheel", "position": root_pos(wp, f), "components": [
            {"type": "Rigidbody", "mass": WHEEL_MASS, "useAutoMass": False, "angularDrag": 0.05},
            {"type": "CircleCollider", "radius": rad, "friction": 1.2},
            renderer("excavator-tyre", 12, f)]})
        objects.append({"name": "Rim%d" % i, "position": root_pos(wp, f, -0.01),
                        "components": [renderer("excavator-rim", 13, f)]})
    return objects


def body_object(kind, f):
    k = KINDS[kind]
    comps = [{"type": "Rigidbody", "mass": k["mass"], "useAutoMass": False, "angularDrag": 0.2, "linearDrag": 0.2}]
    comps += body_colliders(f)
    comps.append(renderer("excavator-body-heavy" if kind == "wreckingball" else "excavator-body", 10, f))
    for i, (x, y, rad) in enumerate(WHEELS):
        comps.append({"type": "WheelJoint", "connectedBody": "Wheel%d" % i, "anchor": mx((x, y), f),
                      "connectedAnchor": [0, 0], "autoConfigureConnectedAnchor": False,
                      "suspensionFrequency": 5.0, "suspensionDamping": 0.8, "suspensionAngle": 90})
    return {"name": "Body", "layer": "Vehicle", "position": P(0, LIFT), "components": comps,
            "children": [{"name": "CenterOfMass", "position": mx(k["com"], f)}]}


def boom_object(f, torque, rest=0.0):
    """The boom; `rest` turns it up (degrees) from its drawn pose at rest."""
    kx, ky = BOOM_KNEE
    tx, ty = BOOM_TIP
    obj = {"name": "Arm1", "layer": "Vehicle", "position": root_pos(BOOM_PIVOT, f), "components": [
        part_body(14.0, (tx * 0.45, ty * 0.55), f),
        bar_collider((0, 0), (kx, ky), 0.34, f, friction=0.5),
        bar_collider((kx, ky), (tx, ty), 0.3, f, friction=0.5),
        # Boom: down (clockwise) to 28 degrees, up to 42.
        hinge("Body", -42.0 + rest, 28.0 + rest, torque, f),
        renderer("excavator-boom", 14, f)]}
    if rest:
        obj["rotation"] = -rest if f else rest
    return obj


def stick_object(f, torque, sprite_name="excavator-stick", tip=STICK_TIP, pivot=None):
    pivot = pivot or add(BOOM_PIVOT, BOOM_TIP)
    return {"name": "Arm2", "layer": "Vehicle", "position": root_pos(pivot, f), "components": [
        part_body(7.0, (tip[0] * 0.5, tip[1] * 0.45), f),
        bar_collider((0.0, 0.05), tip, 0.26, f, friction=0.5),
        # Stick: out (counter-clockwise) to 75 degrees, in to 55.
        hinge("Arm1", -75.0, 55.0, torque, f),
        renderer(sprite_name, 15, f)]}


def grab_pivot():
    return add(add(BOOM_PIVOT, BOOM_TIP), STICK_TIP)


def bucket_object(f):
    back, bottom = bucket_plates()
    return {"name": "Grab", "layer": "Vehicle", "position": root_pos(grab_pivot(), f), "components": [
        part_body(6.0, (0.3, -0.7), f),
        poly_collider(back, f, friction=0.7), poly_collider(bottom, f, friction=0.4),
        # Bucket: curled (counter-clockwise) to 85 degrees, opened to 65.
        hinge("Arm2", -85.0, 65.0, 1200.0, f),
        renderer("excavator-bucket", 16, f)]}


def hook_object(f, script, length, pivot, connected, sprite_name, rotation=0.0, flip_y=False, sensor=False,
                torque=1500.0):
    """A hook holder on a motorised hinge at `pivot` (Body space), on the "hook" layer with the
    tag "hook", carrying its hook grab. With flip_y the holder is turned over (rotation 180)
    and drawn and shaped upside down, so its hook still hangs below the pivot."""
    comps = [part_body(4.0, (0.0, (length * 0.5) * (1 if flip_y else -1)), f)]
    comps += hook_holder_colliders(length, f, flip_y)
    comps.append(hinge(connected, -60.0, 60.0, torque, f))
    comps.append({"type": "SpriteRenderer", "sprite": sprite_name, "sortingOrder": 16,
                  **({"flipX": True} if f and not flip_y else {})})
    comps.append({"type": script})
    obj = {"name": "Grab", "layer": "hook", "tag": "hook", "position": root_pos(pivot, f), "components": comps}
    if rotation:
        obj["rotation"] = rotation
    if sensor:
        sy = -1.0 if flip_y else 1.0
        block_y = -length + 0.52
        obj["children"] = [
            {"name": "HookSensor", "layer": "hook", "tag": "hook", "position": mx((0.0, sy * -length), f),
             "components": [{"type": "CircleCollider", "isTrigger": True, "radius": 0.42},
                            {"type": "SensorTelescopeHookScript", "Lamp": "HookLamp"}]},
            {"name": "HookLamp", "position": mx((0.12, sy * (block_y + 0.09)), f) + [-0.02],
             "components": [{"type": "SpriteRenderer", "sprite": "telescope-lamp", "sortingOrder": 17,
                             "color": "#594033"}]}]
    return obj


def excavator_prefab(kind, f):
    k = KINDS[kind]
    name = k["prefab"] + ("Flipped" if f else "")
    script = k["script"].replace("Script", "FlippedScript") if f else k["script"]
    objects = [body_object(kind, f)]
    fields = {"type": script, "Car": "Body", "CenterOfMass": "Body/CenterOfMass", "Wheels": ["Wheel0", "Wheel1"],
              "RimFrontWheel": "Rim0", "RimRearWheel": "Rim1", "Arm1": "Arm1", "Arm2": "Arm2", "Grab": "Grab"}
    grab_script = lambda base: base.replace("Script", "FlippedScript") if f else base  # noqa: E731
    if kind == "grab":
        objects += [boom_object(f, 3500.0), stick_object(f, 2200.0), bucket_object(f)]
    elif kind == "hook":
        objects += [boom_object(f, 3500.0), stick_object(f, 2200.0, "excavator-stick-plain"),
                    hook_object(f, grab_script("ExcavatorWithHookGrabScript"), HOOK_EXCAVATOR, grab_pivot(), "Arm2",
                                "excavator-hook")]
    elif kind == "telescope":
        objects += telescope_objects(f, grab_script("ExcavatorWithTelescopeGrabScript"))
    else:
        objects += wrecking_objects(f, grab_script("ExcavatorWithWreckingBallGrabScript"))
        fields.update({"DJ2D": "Arm2", "LRWire": "Rope", "WireStartPosition": "Arm2/RopeStart",
                       "WireEndPosition": "Grab/RopeEnd"})
    objects += wheel_objects(f)
    return {"name": name, "components": [fields], "children": objects}


def telescope_objects(f, grab_script):
    a = TELESCOPE_ANGLE
    L, Li, travel = TELESCOPE_OUTER, TELESCOPE_INNER, TELESCOPE_TRAVEL
    # At rest the inner tube's tip stands 0.45 m out of the outer tube.
    tip_local = (L + 0.45, 0.0)
    tip = add(BOOM_PIVOT, rot(tip_local, a))
    angle = -a if f else a
    outer = {"name": "Arm1", "layer": "Vehicle", "position": root_pos(BOOM_PIVOT, f), "rotation": angle,
             "components": [
                 part_body(14.0, (L * 0.5, 0.0), f),
                 # The outer tube: its walls above and below the inner tube, and its foot.
                 box_collider((L / 2 + 0.2, 0.19), (L - 0.4, 0.06), f, friction=0.5),
                 box_collider((L / 2 + 0.2, -0.19), (L - 0.4, 0.06), f, friction=0.5),
                 box_collider((0.1, 0.0), (0.5, 0.44), f, friction=0.5),
                 hinge("Body", -40.0, 34.0, 4500.0, f),
                 renderer("telescope-outer", 14, f)]}
    inner = {"name": "Arm2", "layer": "Vehicle", "position": root_pos(tip, f), "rotation": angle, "components": [
        part_body(6.0, (-Li * 0.5, 0.0), f),
        box_collider((-Li / 2, 0.0), (Li, 0.3), f, friction=0.5),
        # Axis along the tube, pointing out: 0 in its own space, 180 when mirrored.
        {"type": "SliderJoint", "connectedBody": "Arm1", "angle": 180.0 if f else 0.0, "useLimits": True,
         "lowerTranslation": -travel, "upperTranslation": 0.0, "useMotor": True, "motorSpeed": 0,
         "maxMotorForce": 4000.0},
        renderer("telescope-inner", 13, f)]}
    if f:
        # The flipped holder is turned over: its hook hangs at +1.35 in its own space.
        hook = hook_object(f, grab_script, HOOK_TELESCOPE_FLIPPED, tip, "Arm2", "telescope-hook-flipped",
                           rotation=180.0, flip_y=True, sensor=True)
    else:
        hook = hook_object(f, grab_script, HOOK_TELESCOPE, tip, "Arm2", "telescope-hook", sensor=True)
    return [outer, inner, hook]


def wrecking_objects(f, grab_script):
    # The boom rests turned up, the short stick hangs from its tip and the rope from the
    # stick's sheave.
    pivot = add(BOOM_PIVOT, rot(BOOM_TIP, WRECKING_BOOM_REST))
    sheave = add(pivot, WRECKING_STICK_TIP)
    ball = (sheave[0], sheave[1] - ROPE - BALL_R - 0.16)
    stick = stick_object(f, 8000.0, "wrecking-stick", WRECKING_STICK_TIP, pivot)
    stick["components"].insert(-1, {
        "type": "DistanceJoint", "connectedBody": "Grab", "anchor": mx(WRECKING_STICK_TIP, f),
        "connectedAnchor": [0, round(BALL_R + 0.16, 4)], "autoConfigureConnectedAnchor": False,
        "autoConfigureDistance": False, "distance": ROPE, "maxDistanceOnly": True})
    stick["children"] = [{"name": "RopeStart", "position": mx(WRECKING_STICK_TIP, f)}]
    ball_obj = {"name": "Grab", "layer": "hook", "tag": "hook", "position": root_pos(ball, f), "components": [
        {"type": "Rigidbody", "mass": 40.0, "useAutoMass": False, "angularDrag": 0.3, "linearDrag": 0.01,
         "bullet": True},
        {"type": "CircleCollider", "radius": BALL_R, "friction": 0.6},
        renderer("wrecking-ball", 17, f),
        {"type": grab_script}],
        "children": [{"name": "RopeEnd", "position": [0, round(BALL_R + 0.16, 4)]}]}
    rope = {"name": "Rope", "components": [
        {"type": "LineStrip", "points": [root_pos(sheave, f), root_pos((ball[0], ball[1] + BALL_R + 0.16), f)],
         "useWorldSpace": True, "width": 0.05, "color": "#26282b", "sortingOrder": 16}]}
    return [boom_object(f, 9000.0, WRECKING_BOOM_REST), stick, rope, ball_obj]


# Test scenes --------------------------------------------------------------------------------
def test_grab():
    return scene("The excavator with grab scoops a stone, lifts it over the truck's tailgate and tips it into the "
                 "bed; the flipped one stands behind the truck. World 1 level 2 (kind A: the truck in the goal area "
                 "with the stone in its bed).",
                 [ground(FLAT), {"prefab": "ExcavatorWithGrab", "name": "excavator", "position": [-11, 0]},
                  {"prefab": "Stone", "name": "stone", "position": [-5.0, 0.4]},
                  {"prefab": "Truck", "name": "truck", "position": [0, 0]},
                  {"prefab": "ExcavatorWithGrabFlipped", "name": "excavatorFlipped", "position": [11, 0]},
                  goal(-0.3, 0, 7.0)],
                 {"WorldNumber": 1, "LevelNumber": 2, "ListOfActiveCarGameObjects": ["excavator", "truck",
                                                                                     "excavatorFlipped"],
                  "CurrentlyActiveAndInputEnabledCar": "excavator", "ListOfActiveItemGameObjects": ["stone"]},
                 {"scriptForGoalTriggerGO": "truck"})


def test_hook():
    return scene("The excavator with hook takes a crate on its hook, lifts it over the truck's tailgate and lets it "
                 "go in the bed; the flipped one stands behind the truck. No goal (the crate would count as loaded while it still hangs in the bed): the run ends by its time limit.",
                 [ground(FLAT), {"prefab": "ExcavatorWithHook", "name": "excavatorWithHook", "position": [-11, 0]},
                  {"prefab": "Crate1Light", "name": "crate", "position": [-6.3, 0.5]},
                  {"prefab": "Truck", "name": "truck", "position": [0, 0]},
                  {"prefab": "ExcavatorWithHookFlipped", "name": "vFlippedExcavatorWithHook", "position": [11, 0]}],
                 {"WorldNumber": 1, "LevelNumber": 2,
                  "ListOfActiveCarGameObjects": ["excavatorWithHook", "truck", "vFlippedExcavatorWithHook"],
                  "CurrentlyActiveAndInputEnabledCar": "excavatorWithHook", "ListOfActiveItemGameObjects": ["crate"]})


def test_telescope():
    return scene("The telescope excavator slides its arm out, takes a barrel on its hook and sets it in the "
                 "truck's bed; the flipped one stands behind the truck. No goal: the run ends by its time limit.",
                 [ground(FLAT),
                  {"prefab": "ExcavatorWithTelescope", "name": "excavatorWithTelescope", "position": [-12, 0]},
                  {"prefab": "BarrelBlue", "name": "barrel", "position": [-5.6, 0.5]},
                  {"prefab": "Truck", "name": "truck", "position": [0, 0]},
                  {"prefab": "ExcavatorWithTelescopeFlipped", "name": "vFlippedExcavatorWithTelescope",
                   "position": [12, 0]}],
                 {"WorldNumber": 1, "LevelNumber": 2,
                  "ListOfActiveCarGameObjects": ["excavatorWithTelescope", "truck", "vFlippedExcavatorWithTelescope"],
                  "CurrentlyActiveAndInputEnabledCar": "excavatorWithTelescope",
                  "ListOfActiveItemGameObjects": ["barrel"]})


def test_wrecking_ball():
    def block(i):
        return {"prefab": "ConcreteBlock", "name": "block%d" % (i + 1), "position": P(-1.5, 0.245 + 0.49 * i),
                "set": {"BetoniHarkkoExplodingScript": {"WreckingBall": "excavatorWithWreckingBall/Grab"}}}
    return scene("The excavator with wrecking ball swings its ball into a column of concrete blocks: a whip of the "
                 "stick while driving at top speed is a medium hit, which cracks a block, and a second one breaks it. "
                 "The flipped one waits on the far side. No goal: the run ends by its time limit.",
                 [ground(FLAT),
                  {"prefab": "ExcavatorWithWreckingBall", "name": "excavatorWithWreckingBall", "position": [-16, 0]}]
                 + [block(i) for i in range(6)] +
                 [{"prefab": "ExcavatorWithWreckingBallFlipped", "name": "vFlippedExcavatorWithWreckingBall",
                   "position": [6, 0]}],
                 {"WorldNumber": 6, "LevelNumber": 7,
                  "ListOfActiveCarGameObjects": ["excavatorWithWreckingBall", "vFlippedExcavatorWithWreckingBall"],
                  "CurrentlyActiveAndInputEnabledCar": "excavatorWithWreckingBall", "ListOfActiveItemGameObjects": []})


SCENES = {"TestExcavatorGrab": test_grab, "TestExcavatorHook": test_hook, "TestTelescope": test_telescope,
          "TestWreckingBall": test_wrecking_ball}


def main():
    write_json(os.path.join(DATA, "sprites", "excavators.json"), {"sprites": sprites()})
    for kind in KINDS:
        for flipped in (False, True):
            doc = excavator_prefab(kind, flipped)
            write_json(os.path.join(DATA, "prefabs", doc["name"] + ".json"), doc)
    for name, make in SCENES.items():
        write_json(os.path.join(DATA, "scenes", name + ".json"), make())


if __name__ == "__main__":
    main()
