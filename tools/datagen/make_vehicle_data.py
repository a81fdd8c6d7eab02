#!/usr/bin/env python3
"""Writes the vehicle and item data: prefabs (data/prefabs/) and vector sprites
(data/sprites/vehicles.json, data/sprites/items.json).

The flipped twins are the same vehicles mirrored in x, so they are generated, never
edited by hand. Run from anywhere:  python3 tools/datagen make_vehicle_data
Scale and tuning notes: game/vehicles/README.md.
"""
import math
import os

from common import (
    DATA, P, box, circle, ellipse, poly, line, shadow, sprite, fix_pie, mx, renderer, box_collider,
    poly_collider, write_json)

# Palette --------------------------------------------------------------------------------
YELLOW, YELLOW_DARK, YELLOW_EDGE = "#f5b812", "#d99a06", "#a87406"
ORANGE, ORANGE_DARK, ORANGE_EDGE = "#f08a1c", "#cf6c0c", "#9c4e06"
WHITE, WHITE_EDGE = "#f4f1ea", "#b9b3a6"
STEEL, STEEL_DARK, STEEL_EDGE = "#a3acb4", "#7c868f", "#5b636b"
FRAME, FRAME_EDGE = "#474b50", "#2c2f33"
TYRE, TYRE_TREAD, TYRE_EDGE, TYRE_WALL = "#2e3033", "#3e4145", "#18191b", "#404449"
GLASS, GLASS_EDGE, GLASS_SHINE = "#9fd4ef", "#5b8fae", "#e8f7ff"
LAMP, TAIL, BEACON = "#fff3b8", "#d8362b", "#ff9d1a"
WOOD, WOOD_DARK, WOOD_EDGE = "#d8a866", "#b98546", "#8a5a2b"
DARKWOOD, DARKWOOD_DARK, DARKWOOD_EDGE = "#9a6436", "#7c4c25", "#55321a"
BLUE, BLUE_DARK, BLUE_EDGE = "#2f74c8", "#235aa0", "#163c6e"
RED, RED_DARK, RED_EDGE = "#cf3a30", "#a82b23", "#731c16"
STONE, STONE_DARK, STONE_EDGE = "#9a9c9a", "#7d807e", "#5a5d5b"
BARK, BARK_DARK, LOG_END, LOG_RING = "#7b5230", "#5c3b20", "#e2b982", "#c49461"

# Common vehicle parts -------------------------------------------------------------------
def mudguard(x, y, radius):
    """A dark arch over a wheel, drawn behind the tyre."""
    return circle(x, y, radius + 0.12, FRAME, from_=0, to=180)


def cab(x0, x1, y0, roof, hood_y, slope, color, dark, edge, window_shade=True):
    """A cab facing +x from x0 (rear) to x1 (front), floor y0, roof height `roof`; the
    windshield slopes `slope` metres in x from the roof down to the hood line."""
    shapes = [poly([(x0, y0), (x1, y0), (x1, hood_y), (x1 - slope, roof), (x0, roof)], color, edge)]
    # Window: follows the windshield slope.
    wy0, wy1 = hood_y + 0.1, roof - 0.14
    t0 = (wy0 - hood_y) / (roof - hood_y)
    t1 = (wy1 - hood_y) / (roof - hood_y)
    fx0 = x1 - 0.13 - slope * t0
    fx1 = x1 - 0.13 - slope * t1
    wx0 = x0 + 0.38
    shapes.append(poly([(wx0, wy0), (fx0, wy0), (fx1, wy1), (wx0, wy1)], GLASS, GLASS_EDGE, width=0.04))
    shapes.append(poly([(wx0 + 0.12, wy1 - 0.06), (wx0 + 0.32, wy1 - 0.06), (wx0 + 0.12, wy0 + 0.18)],
                       GLASS_SHINE + "aa"))
    # Door seam and handle.
    shapes.append(line([(wx0 - 0.12, y0 + 0.1), (wx0 - 0.12, roof - 0.08)], edge + "99", 0.03))
    shapes.append(box(wx0 + 0.12, hood_y - 0.12, 0.22, 0.06, dark, radius=0.03))
    # Lower band, grille and headlight, mirror and step.
    shapes.append(box((x0 + x1) / 2, y0 + 0.12, x1 - x0 - 0.04, 0.16, dark))
    for i in range(3):
        gx = x1 - 0.1 - 0.075 * i
        shapes.append(line([(gx, y0 + 0.26), (gx, hood_y - 0.36)], edge + "cc", 0.03))
    shapes.append(box(x1 - 0.04, hood_y - 0.22, 0.1, 0.2, LAMP, "#c9b46a", radius=0.03, width=0.025))
    shapes.append(box(fx0 + 0.02, wy0 + 0.12, 0.07, 0.22, FRAME, radius=0.02))
    shapes.append(box(wx0 - 0.02, y0 + 0.02, 0.34, 0.07, FRAME, radius=0.02))
    # Beacon on the roof.
    shapes.append(box(x0 + 0.35, roof + 0.07, 0.26, 0.14, BEACON, "#b86a06", radius=0.05, width=0.03))
    return shapes


def hazard_stripes(x0, x1, y0, y1, step=0.32):
    """Diagonal dark stripes across a band from x0 to x1 (drawn over a yellow frame)."""
    shapes = []
    h = y1 - y0
    x = x0 - h
    while x < x1:
        quad = [(x, y0), (x + step / 2, y0), (x + step / 2 + h, y1), (x + h, y1)]
        clipped = [(min(max(px, x0), x1), py) for px, py in quad]
        if clipped[1][0] - clipped[0][0] > 1e-3 and clipped[2][0] - clipped[3][0] > 1e-3:
            shapes.append(poly(clipped, "#2a2a2a"))
        x += step
    return shapes


def tyre_sprite(name, radius):
    shapes = [circle(0, 0, radius, TYRE, TYRE_EDGE, width=0.04)]
    # Tread blocks around the edge make the spin visible.
    n = 14
    for i in range(n):
        a = 360.0 * i / n
        c = (math.cos(math.radians(a)) * (radius - 0.05), math.sin(math.radians(a)) * (radius - 0.05))
        shapes.append(box(c[0], c[1], 0.07, radius * 0.2, TYRE_TREAD, angle=a, radius=0.015))
    shapes.append(circle(0, 0, radius * 0.72, TYRE_WALL))
    # Sidewall marks (under the rim's edge only partly): rotate with the wheel.
    for i in range(3):
        a = math.radians(120 * i + 30)
        shapes.append(box(math.cos(a) * radius * 0.62, math.sin(a) * radius * 0.62, 0.05, 0.12, "#55595e",
                          angle=math.degrees(a), radius=0.02))
    return sprite(name, shapes, radius, radius)


def rim_sprite(name, radius):
    rr = radius * 0.56
    shapes = [circle(0, 0, rr, STEEL, STEEL_EDGE, width=0.035),
              circle(0, 0, rr * 0.72, STEEL_DARK),
              circle(0, 0, rr * 0.6, STEEL),
              circle(0, 0, rr * 0.28, STEEL_DARK, STEEL_EDGE, width=0.025)]
    for i in range(5):
        a = math.radians(90 + 72 * i)
        shapes.append(circle(math.cos(a) * rr * 0.45, math.sin(a) * rr * 0.45, rr * 0.07, "#5e666d"))
    shapes.append(ellipse(-rr * 0.3, rr * 0.35, rr * 0.25, rr * 0.12, "#ffffff44"))
    return sprite(name, shapes, rr, rr)


# Vehicle layouts (unflipped: facing +x) -----------------------------------------------------
# Height over flat ground of every tow hitch and of the trailer's drawbar eye, so that a
# hitched trailer stands level behind whatever tows it.
HITCH_HEIGHT = 0.41


def hitch_point(v):
    """Where a towing road vehicle's "Hitch" marker sits, in Body space (unflipped)."""
    lift = -min(y - rad for _, y, rad in v["wheels"])
    return (-v["length"] / 2 - v["hitch"], HITCH_HEIGHT - lift)


# Every length is in metres in the Body's local space; the Body origin is the middle of the
# chassis frame. `wheels` are (x, y, radius) of the wheel centres in Body space, front first.
TRUCK = {
    "prefab": "Truck", "script": "TruckScript", "sprite": "truck",
    "length": 5.0, "frame_h": 0.3, "mass": 40.0, "wheel_mass": 10.0,
    "wheels": [(1.6, -0.55, 0.5), (-1.45, -0.55, 0.5)], "wheel_sprite": "wheel",
    "com": (0.25, -0.35),
    "cab": (1.05, 2.5, 1.78),
    "bed": (-2.5, 0.95),           # x from, x to
    "bed_walls": (0.62, 1.25),     # tailgate height, headboard height (above the frame top)
    "hitch": 0.22,                 # tow hitch: this far behind the rear end, at HITCH_HEIGHT
}
VAN = {
    "prefab": "Van", "script": "VanScript", "sprite": "van",
    "length": 4.4, "frame_h": 0.28, "mass": 36.0, "wheel_mass": 8.0,
    "wheels": [(1.42, -0.5, 0.45), (-1.3, -0.5, 0.45)], "wheel_sprite": "wheel-small",
    "com": (0.2, -0.3),
    "cab": (0.1, 2.2, 1.55),
    "bed": (-2.2, 0.05),
    "bed_walls": (0.58, 0.58),
}
BIGTRUCK = {
    "prefab": "BigTruck", "script": "BigTruckScript", "sprite": "bigtruck",
    "length": 6.2, "frame_h": 0.4, "mass": 130.0, "wheel_mass": 30.0,
    "wheels": [(2.15, -0.72, 0.65), (-1.85, -0.72, 0.65)], "wheel_sprite": "wheel-big",
    "com": (0.35, -0.45),
    "cab": (1.55, 3.1, 2.05),
    "hinge": (-2.95, 0.32),        # loader bed pivot, Body space
    "bed_len": 4.35, "bed_wall": 1.5, "bed_mass": 24.0,
    "loader_limit": 52.0, "loader_torque": 6000.0,
    "hitch": 0.22,
}
LONGTRUCK = {
    "prefab": "LongTruck", "script": "LongTruckScript", "sprite": "longtruck",
    "length": 7.6, "frame_h": 0.32, "mass": 55.0, "wheel_mass": 13.0,
    "wheels": [(2.95, -0.56, 0.5), (-1.9, -0.56, 0.5), (-3.0, -0.56, 0.5)], "wheel_sprite": "wheel",
    "com": (0.3, -0.36),
    "cab": (2.3, 3.8, 1.8),
    "bed": (-3.8, 2.2),
    "bed_walls": (0.5, 1.2),
    "hitch": 0.22,
}


def body_sprite_shapes(v):
    """The drawing of a road vehicle's body in Body space."""
    L, fh = v["length"], v["frame_h"]
    top = fh / 2
    shapes = []
    wheels = v["wheels"]
    ground = min(y - rad for _, y, rad in wheels)
    shapes += shadow(0, ground + 0.02, L / 2 + 0.25)
    for x, y, rad in wheels:
        shapes.append(fix_pie(mudguard(x, y, rad)))
    color, dark, edge = (ORANGE, ORANGE_DARK, ORANGE_EDGE) if v["sprite"] in ("van", "longtruck") else (
        YELLOW, YELLOW_DARK, YELLOW_EDGE)
    x0c, x1c, roof = v["cab"]
    if "bed" in v:
        b0, b1 = v["bed"]
        tail_h, head_h = v["bed_walls"]
        bed_color, bed_dark, bed_edge = (YELLOW, YELLOW_DARK, YELLOW_EDGE)
        if v["sprite"] == "van":
            bed_color, bed_dark, bed_edge = (WHITE, WHITE_EDGE, "#8f897c")
        # Far side wall of the bed, then the walls at both ends.
        side_h = min(tail_h, head_h) * 0.55
        shapes.append(box((b0 + b1) / 2, top + side_h / 2, b1 - b0 - 0.1, side_h, bed_dark, bed_edge))
        for i in range(1, int((b1 - b0) / 0.55)):
            x = b0 + i * 0.55
            shapes.append(line([(x, top + 0.05), (x, top + side_h - 0.05)], bed_edge + "88", 0.03))
        shapes.append(box(b0 + 0.07, top + tail_h / 2, 0.14, tail_h, bed_color, bed_edge, radius=0.03))
        shapes.append(box(b1 - 0.08, top + head_h / 2, 0.16, head_h, bed_color, bed_edge, radius=0.03))
        if v["sprite"] == "van":
            # Van: a white box body over the cab and a white load tray.
            pass
        # Bed floor.
        shapes.append(box((b0 + b1) / 2, top + 0.05, b1 - b0, 0.1, bed_color, bed_edge))
        shapes.append(box(b0 + 0.04, top + tail_h * 0.55, 0.08, 0.16, TAIL))
    # Chassis frame.
    shapes.append(box(0, 0, L, fh, FRAME, FRAME_EDGE, radius=0.05))
    shapes.append(box(L / 2 - 0.05, -0.02, 0.26, fh + 0.08, FRAME, FRAME_EDGE, radius=0.05))  # bumper
    # Cab.
    hood = top + (roof - top) * 0.48
    slope = (x1c - x0c) * 0.28
    if v["sprite"] == "van":
        shapes += cab(x0c, x1c, top, roof, hood, (x1c - x0c) * 0.42, WHITE, WHITE_EDGE, "#8f897c")
        shapes.append(box((x0c + x1c) / 2, top + 0.34, x1c - x0c - 0.05, 0.14, ORANGE, ORANGE_EDGE,
                          width=0.03))
    else:
        shapes += cab(x0c, x1c, top, roof, hood, slope, color, dark, edge)
    # Exhaust stack behind the cab.
    if v["sprite"] != "van":
        shapes.append(box(x0c - 0.08, (top + roof) / 2 + 0.2, 0.09, roof - top + 0.1, STEEL, STEEL_EDGE,
                          radius=0.03, width=0.03))
    if v["sprite"] == "bigtruck":
        shapes += hazard_stripes(-L / 2 + 0.05, L / 2 - 0.2, -fh / 2 + 0.04, fh / 2 - 0.04)
    if "hitch" in v:
        # Tow bracket under the rear end, with the hitch pin.
        hx, hy = hitch_point(v)
        shapes.append(poly([(-L / 2 + 0.3, -fh / 2 + 0.02), (-L / 2 + 0.05, -fh / 2 + 0.02), (hx, hy + 0.06),
                            (hx, hy - 0.06), (-L / 2 + 0.3, -fh / 2 - 0.12)], FRAME, FRAME_EDGE, width=0.03))
        shapes.append(circle(hx, hy, 0.08, STEEL_DARK, FRAME_EDGE, width=0.025))
    return shapes


def loader_sprite_shapes(v):
    """The big truck's tipping bed in the Loader's space (origin at the hinge)."""
    Lb, H = v["bed_len"], v["bed_wall"]
    shapes = [
        # Side panel (trapezoid), ribs, floor, front wall, rear lip.
        poly([(0.0, 0.0), (Lb, 0.0), (Lb, H), (0.25, H * 0.72)], YELLOW_DARK, YELLOW_EDGE),
    ]
    for i in range(1, 5):
        x = Lb * i / 5
        shapes.append(line([(x, 0.12), (x, H * 0.72 + (H - H * 0.72) * (x - 0.25) / (Lb - 0.25) - 0.1)],
                           YELLOW_EDGE + "aa", 0.05))
    shapes.append(line([(0.3, H * 0.72 - 0.12), (Lb - 0.08, H - 0.12)], YELLOW, 0.06))
    shapes.append(box(Lb / 2, 0.07, Lb, 0.14, YELLOW, YELLOW_EDGE))
    shapes.append(box(Lb - 0.1, H / 2, 0.2, H, YELLOW, YELLOW_EDGE, radius=0.03))
    shapes.append(box(0.08, 0.13, 0.16, 0.26, YELLOW, YELLOW_EDGE, radius=0.03))  # low rear lip
    shapes.append(circle(0.0, 0.0, 0.11, STEEL, STEEL_EDGE, width=0.03))
    return shapes


# Vehicle sprites --------------------------------------------------------------------------
def vehicle_sprites():
    out = [tyre_sprite("wheel", 0.5), tyre_sprite("wheel-small", 0.45), tyre_sprite("wheel-big", 0.65),
           rim_sprite("rim", 0.5), rim_sprite("rim-small", 0.45), rim_sprite("rim-big", 0.65)]
    for v in (TRUCK, VAN, BIGTRUCK, LONGTRUCK):
        out.append(sprite(v["sprite"], body_sprite_shapes(v)))
    out.append(sprite("bigtruck-bed", loader_sprite_shapes(BIGTRUCK)))
    out += icon_sprites()
    return out


# HUD icons: small side views, about 1.6 x 0.9 units, facing right --------------------------
def icon_wheels(xs, y, rad):
    shapes = []
    for x in xs:
        shapes.append(circle(x, y, rad, TYRE, TYRE_EDGE, width=0.035))
        shapes.append(circle(x, y, rad * 0.45, STEEL))
    return shapes


def icon_cab(x0, x1, y0, roof, color=YELLOW, edge=YELLOW_EDGE):
    s = (x1 - x0) * 0.3
    return [poly([(x0, y0), (x1, y0), (x1, (y0 + roof) / 2), (x1 - s, roof), (x0, roof)], color, edge, width=0.04),
            poly([(x0 + 0.08, (y0 + roof) / 2 + 0.02), (x1 - 0.06 - s * 0.4, (y0 + roof) / 2 + 0.02),
                  (x1 - s - 0.02, roof - 0.07), (x0 + 0.08, roof - 0.07)], GLASS)]


def icon_track(x0, x1, y, h):
    return [box((x0 + x1) / 2, y, x1 - x0, h, TYRE, TYRE_EDGE, radius=h / 2, width=0.035)] + [
        circle(x0 + h / 2 + i * (x1 - x0 - h) / 3, y, h * 0.28, STEEL_DARK) for i in range(4)]


def icon_sprites():
    ic = {}
    ic["truck"] = [box(-0.2, -0.1, 1.3, 0.14, FRAME), box(-0.35, 0.05, 0.9, 0.16, YELLOW_DARK, YELLOW_EDGE, width=0.035),
                   box(-0.78, 0.12, 0.06, 0.3, YELLOW), box(0.08, 0.2, 0.07, 0.45, YELLOW)] + \
        icon_cab(0.15, 0.65, -0.12, 0.42) + icon_wheels([0.42, -0.5], -0.25, 0.17)
    ic["van"] = [box(-0.1, -0.1, 1.3, 0.14, FRAME)] + icon_cab(0.0, 0.62, -0.12, 0.38, WHITE, WHITE_EDGE) + \
        [box(-0.33, 0.03, 0.65, 0.2, WHITE, WHITE_EDGE, width=0.035), box(0.3, -0.02, 0.6, 0.06, ORANGE)] + \
        icon_wheels([0.38, -0.4], -0.25, 0.15)
    ic["bigtruck"] = [box(-0.1, -0.1, 1.45, 0.16, FRAME)] + \
        [poly([(-0.82, -0.02), (0.2, -0.02), (0.2, 0.45), (-0.75, 0.3)], YELLOW_DARK, YELLOW_EDGE, width=0.035)] + \
        icon_cab(0.25, 0.68, -0.12, 0.45) + icon_wheels([0.45, -0.45], -0.28, 0.2)
    ic["longtruck"] = [box(-0.15, -0.1, 1.55, 0.12, FRAME), box(-0.35, 0.0, 1.1, 0.1, YELLOW, YELLOW_EDGE, width=0.03),
                       box(0.16, 0.15, 0.06, 0.35, YELLOW)] + icon_cab(0.25, 0.65, -0.12, 0.38, ORANGE, ORANGE_EDGE) + \
        icon_wheels([0.45, -0.5, -0.78], -0.23, 0.13)
    ic["trailer"] = [box(0.0, -0.05, 1.3, 0.12, FRAME), box(0.0, 0.12, 1.2, 0.25, YELLOW_DARK, YELLOW_EDGE, width=0.035),
                     line([(0.65, -0.05), (0.85, -0.12)], FRAME, 0.06)] + icon_wheels([-0.15, 0.2], -0.22, 0.16)
    ic["forklift"] = [box(-0.15, -0.05, 0.8, 0.32, YELLOW, YELLOW_EDGE, width=0.035),
                      line([(-0.4, 0.12), (-0.35, 0.5), (0.15, 0.5), (0.2, 0.12)], FRAME, 0.05),
                      box(-0.5, 0.02, 0.22, 0.3, STEEL_DARK),
                      box(0.38, 0.1, 0.07, 0.78, STEEL, STEEL_EDGE, width=0.03),
                      box(0.62, -0.26, 0.45, 0.05, STEEL_DARK)] + icon_wheels([0.12, -0.38], -0.28, 0.15)
    ic["tractor"] = [box(-0.05, -0.02, 0.9, 0.28, ORANGE, ORANGE_EDGE, width=0.035),
                     box(-0.3, 0.28, 0.4, 0.32, GLASS, ORANGE_EDGE, width=0.035), box(-0.3, 0.46, 0.5, 0.06, ORANGE),
                     line([(0.2, 0.1), (0.55, 0.05), (0.7, -0.25)], STEEL_DARK, 0.06),
                     box(0.74, -0.25, 0.16, 0.14, STEEL, STEEL_EDGE, width=0.03)] + \
        [circle(-0.35, -0.22, 0.26, TYRE, TYRE_EDGE, width=0.035), circle(-0.35, -0.22, 0.11, ORANGE),
         circle(0.28, -0.3, 0.16, TYRE, TYRE_EDGE, width=0.035), circle(0.28, -0.3, 0.07, ORANGE)]
    ic["bulldozer"] = icon_track(-0.55, 0.35, -0.3, 0.2) + \
        [box(-0.15, -0.07, 0.8, 0.24, YELLOW, YELLOW_EDGE, width=0.035),
         box(-0.25, 0.22, 0.36, 0.34, GLASS, YELLOW_EDGE, width=0.035), box(-0.25, 0.4, 0.44, 0.06, YELLOW),
         poly([(0.5, -0.42), (0.62, -0.42), (0.68, 0.12), (0.5, 0.1)], STEEL, STEEL_EDGE, width=0.035),
         line([(0.2, -0.05), (0.52, -0.05)], STEEL_DARK, 0.06)]
    ic["caterpillar"] = icon_track(-0.55, 0.25, -0.3, 0.2) + \
        [box(-0.2, -0.07, 0.7, 0.24, YELLOW, YELLOW_EDGE, width=0.035),
         box(-0.3, 0.22, 0.34, 0.34, GLASS, YELLOW_EDGE, width=0.035), box(-0.3, 0.4, 0.42, 0.06, YELLOW),
         line([(0.05, 0.1), (0.45, 0.25), (0.6, 0.0)], YELLOW_DARK, 0.08),
         poly([(0.5, -0.12), (0.78, -0.12), (0.78, 0.12), (0.6, 0.1)], STEEL, STEEL_EDGE, width=0.035)]

    def excavator(tool):
        base = icon_track(-0.6, 0.2, -0.32, 0.18) + \
            [box(-0.25, -0.1, 0.7, 0.2, YELLOW, YELLOW_EDGE, width=0.035),
             box(-0.05, 0.12, 0.3, 0.3, GLASS, YELLOW_EDGE, width=0.035),
             line([(0.05, 0.0), (0.35, 0.45), (0.62, 0.25)], YELLOW_DARK, 0.08)]
        return base + tool
    ic["excavator-grab"] = excavator([line([(0.62, 0.25), (0.62, 0.0)], STEEL_DARK, 0.05),
                                      poly([(0.5, 0.0), (0.74, 0.0), (0.7, -0.22), (0.62, -0.1), (0.54, -0.22)],
                                           STEEL, STEEL_EDGE, width=0.03)])
    ic["excavator-hook"] = excavator([line([(0.62, 0.25), (0.62, -0.1)], FRAME, 0.03),
                                      line([(0.62, -0.1), (0.62, -0.2), (0.56, -0.26), (0.52, -0.2)], STEEL_DARK, 0.05)])
    ic["excavator-telescope"] = excavator([box(0.72, 0.2, 0.3, 0.06, STEEL, STEEL_EDGE, width=0.025, angle=-30),
                                           line([(0.82, 0.12), (0.82, -0.12)], FRAME, 0.03),
                                           circle(0.82, -0.15, 0.05, STEEL_DARK)])
    ic["excavator-wreckingball"] = excavator([line([(0.62, 0.25), (0.62, -0.05)], FRAME, 0.03),
                                              circle(0.62, -0.17, 0.13, FRAME, "#111111", width=0.03)])
    ic["crane"] = [box(-0.1, -0.2, 1.1, 0.2, YELLOW, YELLOW_EDGE, width=0.035),
                   line([(-0.3, -0.1), (-0.3, 0.5)], YELLOW_DARK, 0.07),
                   line([(-0.55, 0.45), (0.7, 0.45)], YELLOW_DARK, 0.06),
                   line([(0.55, 0.45), (0.55, 0.05)], FRAME, 0.025),
                   line([(0.55, 0.05), (0.55, -0.02), (0.5, -0.06), (0.46, -0.02)], STEEL_DARK, 0.04),
                   box(-0.55, 0.38, 0.14, 0.12, STEEL_DARK)] + icon_wheels([0.25, -0.45], -0.32, 0.12)
    ic["drone"] = [box(0.0, 0.0, 0.55, 0.2, ORANGE, ORANGE_EDGE, radius=0.08, width=0.035),
                   line([(-0.45, 0.15), (0.45, 0.15)], FRAME, 0.05),
                   line([(-0.45, 0.15), (-0.25, 0.05)], FRAME, 0.04), line([(0.45, 0.15), (0.25, 0.05)], FRAME, 0.04),
                   ellipse(-0.45, 0.2, 0.25, 0.04, STEEL), ellipse(0.45, 0.2, 0.25, 0.04, STEEL),
                   line([(0.0, -0.1), (0.0, -0.3)], FRAME, 0.025), circle(0.0, -0.33, 0.05, STEEL_DARK)]
    return [sprite("icon-" + name, shapes, 0.9, 0.6) for name, shapes in ic.items()]


# Items -------------------------------------------------------------------------------------
def crate_shapes(w, h, fill, dark, edge):
    s = [box(0, 0, w, h, fill, edge, radius=0.03, width=0.05)]
    n = 3
    for i in range(1, n):
        y = -h / 2 + h * i / n
        s.append(line([(-w / 2 + 0.05, y), (w / 2 - 0.05, y)], edge + "99", 0.03))
    s.append(poly([(-w / 2 + 0.1, -h / 2 + 0.1), (-w / 2 + 0.2, -h / 2 + 0.1), (w / 2 - 0.1, h / 2 - 0.1),
                   (w / 2 - 0.2, h / 2 - 0.1)], dark))
    s.append(box(0, h / 2 - 0.06, w - 0.04, 0.1, dark, edge, width=0.03))
    s.append(box(0, -h / 2 + 0.06, w - 0.04, 0.1, dark, edge, width=0.03))
    s.append(box(-w / 2 + 0.06, 0, 0.1, h - 0.04, dark, edge, width=0.03))
    s.append(box(w / 2 - 0.06, 0, 0.1, h - 0.04, dark, edge, width=0.03))
    for x, y in ((-1, -1), (-1, 1), (1, -1), (1, 1)):
        s.append(circle(x * (w / 2 - 0.06), y * (h / 2 - 0.06), 0.025, edge))
    return s


def barrel_shapes(w, h, fill, dark, edge):
    s = [box(0, 0, w, h, fill, edge, radius=0.09, width=0.05)]
    for y in (-h * 0.3, h * 0.3):
        s.append(box(0, y, w + 0.02, 0.07, dark, edge, radius=0.03, width=0.025))
    s.append(box(0, h / 2 - 0.03, w - 0.06, 0.06, dark))
    s.append(box(-w * 0.22, 0, w * 0.14, h * 0.8, "#ffffff33", radius=0.04))
    return s


def container_shapes(w, h, fill, dark, edge):
    s = [box(0, 0, w, h, fill, edge, radius=0.03, width=0.06)]
    n = int(w / 0.18)
    for i in range(1, n):
        x = -w / 2 + w * i / n
        s.append(line([(x, -h / 2 + 0.12), (x, h / 2 - 0.12)], dark, 0.05))
    s.append(box(0, h / 2 - 0.05, w, 0.1, dark, edge, width=0.03))
    s.append(box(0, -h / 2 + 0.05, w, 0.1, dark, edge, width=0.03))
    for sx in (-1, 1):
        s.append(box(sx * (w / 2 - 0.05), 0, 0.1, h, dark, edge, width=0.03))
    s.append(line([(w / 2 - 0.35, -h / 2 + 0.15), (w / 2 - 0.35, h / 2 - 0.15)], STEEL_EDGE, 0.04))
    return s


def log_shapes(w, h):
    rr = h / 2
    s = [box(0, 0, w, h, BARK, BARK_DARK, radius=rr * 0.9, width=0.04)]
    for i, x in enumerate((-0.3, 0.1, 0.45)):
        xx = x * w / 1.6
        s.append(line([(xx - 0.2, -h * 0.15 + 0.03 * i), (xx + 0.15, -h * 0.1 + 0.03 * i)], BARK_DARK, 0.035))
    s.append(line([(-w / 2 + 0.25, h * 0.22), (w / 2 - 0.5, h * 0.25)], BARK_DARK, 0.03))
    s.append(ellipse(w / 2 - rr * 0.5, 0, rr * 0.5, rr * 0.95, LOG_END, outline=BARK_DARK, outlineWidth=0.035))
    s.append(ellipse(w / 2 - rr * 0.5, 0, rr * 0.28, rr * 0.55, LOG_RING))
    s.append(ellipse(w / 2 - rr * 0.5, 0, rr * 0.1, rr * 0.2, BARK_DARK))
    return s


def pallet_shapes(w, h):
    s = [box(0, h / 2 - 0.04, w, 0.08, WOOD, WOOD_EDGE, width=0.03)]
    for x in (-w / 2 + 0.1, 0, w / 2 - 0.1):
        s.append(box(x, 0, 0.18, h - 0.12, WOOD_DARK, WOOD_EDGE, width=0.03))
    s.append(box(0, -h / 2 + 0.04, w, 0.08, WOOD, WOOD_EDGE, width=0.03))
    for x in (-w / 2 + 0.1, 0, w / 2 - 0.1):
        s.append(circle(x, h / 2 - 0.04, 0.02, WOOD_EDGE))
    # The special pallet carries a strapped, blue-wrapped load.
    s.insert(0, box(0, h / 2 + 0.28, w - 0.12, 0.56, "#5b8fd6", BLUE_EDGE, radius=0.05, width=0.04))
    s.insert(1, box(0, h / 2 + 0.28, 0.06, 0.56, "#e0d34a"))
    return s


def open_pallet_shapes(w, h, deck):
    """A bare pallet: the deck board on three blocks, open below for the fork."""
    s = []
    for x in (-w / 2 + 0.1, 0, w / 2 - 0.1):
        s.append(box(x, -deck / 2, 0.2, h - deck, WOOD_DARK, WOOD_EDGE, width=0.03))
    s.append(box(0, h / 2 - deck / 2, w, deck, WOOD, WOOD_EDGE, width=0.03))
    for x in (-w / 2 + 0.1, 0, w / 2 - 0.1):
        s.append(circle(x, h / 2 - deck / 2, 0.02, WOOD_EDGE))
    return s


# Open pallet: width, height, deck board thickness. The blocks stand on the layer that the
# forklift's tines pass through, so the fork slides in under the deck from the ground.
PALLET_OPEN = (1.4, 0.34, 0.09)

STONE_POINTS = [(-0.42, -0.3), (-0.05, -0.38), (0.36, -0.31), (0.45, 0.02), (0.27, 0.3), (-0.1, 0.36),
                (-0.38, 0.2), (-0.47, -0.05)]


def stone_shapes():
    return [poly(STONE_POINTS, STONE, STONE_EDGE, width=0.05),
            poly([(-0.3, 0.05), (-0.05, 0.22), (0.2, 0.18), (0.05, 0.02)], "#b0b2af"),
            poly([(0.1, -0.25), (0.33, -0.2), (0.35, 0.0), (0.2, -0.08)], STONE_DARK),
            line([(-0.2, -0.15), (0.0, -0.05)], STONE_EDGE + "aa", 0.03)]


# name, script, sprite, (w, h) collider box, mass, drawing, shape kind, rotation
ITEMS = [
    ("Crate1Light", "Crate1LightScript", "crate-light", (1.0, 1.0), 12.0,
     crate_shapes(1.0, 1.0, WOOD, WOOD_DARK, WOOD_EDGE), "box", 0),
    ("Crate2Light", "Crate2LightScript", "crate-light-small", (0.8, 0.8), 8.0,
     crate_shapes(0.8, 0.8, "#e3b878", WOOD, WOOD_EDGE), "box", 0),
    ("Crate3Dark", "Crate3DarkScript", "crate-dark", (1.0, 1.0), 16.0,
     crate_shapes(1.0, 1.0, DARKWOOD, DARKWOOD_DARK, DARKWOOD_EDGE), "box", 0),
    ("BarrelBlue", "BarrelBlueScript", "barrel-blue", (0.7, 1.0), 10.0,
     barrel_shapes(0.7, 1.0, BLUE, BLUE_DARK, BLUE_EDGE), "box", 0),
    ("BarrelRed", "BarrelRedScript", "barrel-red", (0.7, 1.0), 10.0,
     barrel_shapes(0.7, 1.0, RED, RED_DARK, RED_EDGE), "box", 0),
    # The flipped barrels lie on their side.
    ("BarrelBlueFlipped", "BarrelBlueFlippedScript", "barrel-blue", (0.7, 1.0), 10.0, None, "box", 90),
    ("BarrelRedFlipped", "BarrelRedFlippedScript", "barrel-red", (0.7, 1.0), 10.0, None, "box", 90),
    ("ContainerBlue", "ContainerBlueScript", "container-blue", (2.4, 1.1), 30.0,
     container_shapes(2.4, 1.1, BLUE, BLUE_DARK, BLUE_EDGE), "box", 0),
    ("ContainerRed", "ContainerRedScript", "container-red", (2.4, 1.1), 30.0,
     container_shapes(2.4, 1.1, RED, RED_DARK, RED_EDGE), "box", 0),
    ("LogSmall", "LogSmallScript", "log-small", (1.6, 0.36), 8.0, log_shapes(1.6, 0.36), "box", 0),
    ("LevelLog", "LevelLogScript", "log-level", (3.4, 0.46), 22.0, log_shapes(3.4, 0.46), "box", 0),
    ("PalletSpecial", "PalletSpecialScript", "pallet-special", (1.4, 0.3), 14.0, pallet_shapes(1.4, 0.3),
     "pallet", 0),
    ("Stone", "StoneScript", "stone", (0.9, 0.74), 16.0, stone_shapes(), "stone", 0),
    ("Pallet", "PalletScript", "pallet", PALLET_OPEN[:2], 10.0, open_pallet_shapes(*PALLET_OPEN), "pallet-open", 0),
]


def item_sprites():
    out = []
    for name, script, spr, size, mass, shapes, kind, rot in ITEMS:
        if shapes is None:
            continue
        out.append(sprite(spr, shapes))
    return out


# Prefabs -------------------------------------------------------------------------------------
def road_vehicle_prefab(v, flipped):
    f = flipped
    L, fh = v["length"], v["frame_h"]
    top = fh / 2
    wheels = v["wheels"]
    lift = -min(y - rad for _, y, rad in wheels)  # Body height over the ground at rest
    body_pos = (0.0, lift)
    name = v["prefab"] + ("Flipped" if f else "")
    script = v["script"].replace("Script", "FlippedScript") if f else v["script"]
    x0c, x1c, roof = v["cab"]

    colliders = [box_collider((0, 0), (L, fh), f, friction=0.5)]
    slope = (x1c - x0c) * (0.42 if v["sprite"] == "van" else 0.28)
    hood = top + (roof - top) * 0.48
    colliders.append(poly_collider([(x0c, top), (x1c, top), (x1c, hood), (x1c - slope, roof), (x0c, roof)], f,
                                   friction=0.5))
    children = [{"name": "CenterOfMass", "position": mx(v["com"], f)}]
    if "hitch" in v:
        # A trailer's drawbar eye attaches here (TrailerScript.TowedBy).
        children.append({"name": "Hitch", "position": mx(hitch_point(v), f)})
    if "bed" in v:
        b0, b1 = v["bed"]
        tail_h, head_h = v["bed_walls"]
        colliders.append(box_collider((b0 + 0.07, top + tail_h / 2), (0.14, tail_h), f, friction=0.6))
        colliders.append(box_collider((b1 - 0.08, top + head_h / 2), (0.16, head_h), f, friction=0.6))
        area_h = max(tail_h, head_h) + 0.3
        children.append({
            "name": "LoadArea", "layer": "Trigger",
            "position": mx(((b0 + b1) / 2, top + area_h / 2 + 0.02), f),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": P(b1 - b0 - 0.3, area_h)},
                           {"type": "LoadAreaScript"}]})
    body_components = [{"type": "Rigidbody", "mass": v["mass"], "useAutoMass": False,
                        "angularDrag": 0.2, "linearDrag": 0.2}] + colliders + [
        renderer(v["sprite"], 10, f)]
    for i, (x, y, rad) in enumerate(wheels):
        body_components.append({"type": "WheelJoint", "connectedBody": "Wheel%d" % i, "anchor": mx((x, y), f),
                                "connectedAnchor": [0, 0], "autoConfigureConnectedAnchor": False,
                                "suspensionFrequency": 5.0, "suspensionDamping": 0.8, "suspensionAngle": 90})
    objects = [{"name": "Body", "layer": "Vehicle", "position": P(*body_pos), "components": body_components,
                "children": children}]
    if "hinge" in v:
        objects.append(loader_object(v, f, body_pos))
    wheel_names, rim_names = [], []
    for i, (x, y, rad) in enumerate(wheels):
        wp = (x + body_pos[0], y + body_pos[1])
        objects.append({"name": "Wheel%d" % i, "layer": "Wheel", "position": mx(wp, f), "components": [
            {"type": "Rigidbody", "mass": v["wheel_mass"], "useAutoMass": False, "angularDrag": 0.05},
            {"type": "CircleCollider", "radius": rad, "friction": 1.2},
            renderer(v["wheel_sprite"], 12, f)]})
        objects.append({"name": "Rim%d" % i, "position": mx(wp, f) + [-0.01],
                        "components": [renderer(v["wheel_sprite"].replace("wheel", "rim"), 13, f)]})
        wheel_names.append("Wheel%d" % i)
        rim_names.append("Rim%d" % i)
    fields = {"type": script, "Car": "Body", "CenterOfMass": "Body/CenterOfMass", "Wheels": wheel_names,
              "RimFrontWheel": rim_names[0], "RimRearWheel": rim_names[-1]}
    if len(rim_names) == 3:
        fields["RimMiddleWheel"] = rim_names[1]
    if "hinge" in v:
        fields["Loader"] = "Loader"
    return {"name": name, "components": [fields], "children": objects}


def loader_object(v, f, body_pos):
    hx, hy = v["hinge"]
    Lb, H = v["bed_len"], v["bed_wall"]
    lim = v["loader_limit"]
    # Tipping raises the front of the bed: counter-clockwise for the truck facing right,
    # clockwise for the flipped one.
    # (The hinge sits on the bed; its angle is the body's relative to the bed.)
    lower, upper = (-lim, 0.0) if not f else (0.0, lim)
    return {
        "name": "Loader", "layer": "Vehicle", "position": mx((hx + body_pos[0], hy + body_pos[1]), f),
        "components": [
            {"type": "Rigidbody", "mass": v["bed_mass"], "useAutoMass": False, "angularDrag": 0.5},
            box_collider((Lb / 2, 0.07), (Lb, 0.14), f, friction=0.6),
            box_collider((Lb - 0.1, H / 2), (0.2, H), f, friction=0.6),
            box_collider((0.08, 0.13), (0.16, 0.26), f, friction=0.6),
            {"type": "HingeJoint", "connectedBody": "Body", "anchor": [0, 0], "useMotor": True,
             "useLimits": True, "lowerAngle": lower, "upperAngle": upper, "motorSpeed": 0, "maxMotorTorque": v["loader_torque"]},
            renderer("bigtruck-bed", 11, f)],
        "children": [{
            "name": "LoadArea", "layer": "Trigger", "position": mx((Lb / 2 + 0.05, 0.14 + (H + 0.2) / 2), f),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": P(Lb - 0.45, H + 0.2)},
                           {"type": "LoadAreaScript", "Vehicle": ""}]}]}


def item_prefab(item):
    name, script, spr, (w, h), mass, shapes, kind, rot = item
    if kind == "stone":
        collider = {"type": "PolygonCollider", "points": [P(*p) for p in STONE_POINTS], "friction": 0.7}
        corners = [(-0.3, -0.22), (0.28, -0.22), (0.2, 0.22), (-0.26, 0.14)]
    elif kind == "pallet-open":
        deck = PALLET_OPEN[2]
        collider = {"type": "BoxCollider", "size": P(w, deck), "offset": P(0, h / 2 - deck / 2), "friction": 0.9}
        # The corners mark the deck, which is what a fork or a bed carries.
        low = h / 2 - deck + 0.02
        corners = [(-w / 2 + 0.1, low), (w / 2 - 0.1, low), (w / 2 - 0.1, h / 2 - 0.02), (-w / 2 + 0.1, h / 2 - 0.02)]
    elif kind == "pallet":
        collider = {"type": "BoxCollider", "size": P(w, h + 0.56), "offset": P(0, 0.28), "friction": 0.6}
        corners = [(-w / 2 + 0.1, -h / 2 + 0.06), (w / 2 - 0.1, -h / 2 + 0.06),
                   (w / 2 - 0.1, h / 2 + 0.46), (-w / 2 + 0.1, h / 2 + 0.46)]
    else:
        collider = {"type": "BoxCollider", "size": P(w, h), "friction": 0.6}
        i = 0.08
        corners = [(-w / 2 + i, -h / 2 + i), (w / 2 - i, -h / 2 + i), (w / 2 - i, h / 2 - i), (-w / 2 + i, h / 2 - i)]
    children = [{"name": "Corner%d" % (k + 1), "layer": "Item", "position": P(*c),
                 "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.1, 0.1]}]}
                for k, c in enumerate(corners)]
    if kind == "pallet-open":
        children.append({"name": "Blocks", "layer": "Fork", "components": [
            {"type": "BoxCollider", "size": P(0.2, h - PALLET_OPEN[2]), "offset": P(x, -PALLET_OPEN[2] / 2),
             "friction": 0.8} for x in (-w / 2 + 0.1, 0, w / 2 - 0.1)]})
    fields = {"type": script}
    for k in range(4):
        fields["Collider%d" % (k + 1)] = "Corner%d" % (k + 1)
    obj = {"name": name, "layer": "Item", "components": [
        {"type": "Rigidbody", "mass": mass, "useAutoMass": False, "angularDrag": 0.2, "linearDrag": 0.02},
        collider, {"type": "SpriteRenderer", "sprite": spr, "sortingOrder": 20}, fields],
        "children": children}
    if rot:
        obj["rotation"] = rot
    return obj


def main():
    write_json(os.path.join(DATA, "sprites", "vehicles.json"), {"sprites": vehicle_sprites()})
    write_json(os.path.join(DATA, "sprites", "items.json"), {"sprites": item_sprites()})
    for v in (TRUCK, VAN, BIGTRUCK, LONGTRUCK):
        for flipped in (False, True):
            doc = road_vehicle_prefab(v, flipped)
            write_json(os.path.join(DATA, "prefabs", doc["name"] + ".json"), doc)
    for item in ITEMS:
        write_json(os.path.join(DATA, "prefabs", item[0] + ".json"), item_prefab(item))


if __name__ == "__main__":
    main()
