"""Writes data/sprites/outlines.json (python3 tools/datagen make_outline_sprites).

Outline sprites marked after their items: the item's colour in the fill and the dashes,
its icon in the middle; the lit drawing (item inside) is green with the item's colour
kept in the border and a tick over the icon.
"""
import json
import math
import os

from common import DATA, write_text


def dashes(w, h, color, width=0.07, dash=0.16, gap=0.09):
    hw, hh = w / 2, h / 2
    corners = [(-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh)]
    out = []
    for i in range(4):
        (x0, y0), (x1, y1) = corners[i], corners[(i + 1) % 4]
        length = math.hypot(x1 - x0, y1 - y0)
        t = 0.0
        while t < length - 1e-6:
            e = min(t + dash, length)
            a = (round(x0 + (x1 - x0) * t / length, 4), round(y0 + (y1 - y0) * t / length, 4))
            b = (round(x0 + (x1 - x0) * e / length, 4), round(y0 + (y1 - y0) * e / length, 4))
            out.append({"type": "line", "points": [list(a), list(b)], "color": color, "width": width})
            t = e + gap
    return out

def solid_border(w, h, color, width=0.08):
    hw, hh = w / 2, h / 2
    return [{"type": "line", "points": [[-hw, -hh], [hw, -hh], [hw, hh], [-hw, hh]], "color": color,
             "width": width, "closed": True}]

def fill(w, h, color):
    hw, hh = w / 2, h / 2
    return [{"type": "polygon", "points": [[-hw, -hh], [hw, -hh], [hw, hh], [-hw, hh]], "fill": color}]

def container_icon(body, rib, s):
    w, h = 1.0 * s, 0.5 * s
    shapes = [{"type": "box", "size": [w, h], "radius": 0.03 * s, "fill": body, "outline": "#ffffff", "outlineWidth": 0.05 * s}]
    for i in range(1, 8):
        x = round(-w / 2 + i * w / 8, 4)
        shapes.append({"type": "line", "points": [[x, -h / 2 + 0.08 * s], [x, h / 2 - 0.08 * s]], "color": rib, "width": 0.035 * s})
    return shapes

def crate_icon(s):
    w = 0.5 * s
    return [
        {"type": "box", "size": [w, w], "radius": 0.02 * s, "fill": "#c8914f", "outline": "#7a4f22", "outlineWidth": 0.05 * s},
        {"type": "line", "points": [[-w / 2 + 0.05 * s, -w / 2 + 0.05 * s], [w / 2 - 0.05 * s, w / 2 - 0.05 * s]], "color": "#7a4f22", "width": 0.05 * s},
        {"type": "line", "points": [[-w / 2, 0], [w / 2, 0]], "color": "#7a4f2280", "width": 0.03 * s},
    ]

def blast_icon(s):
    # An orange burst with a yellow heart: the explosive crate's mark.
    pts_outer, pts_inner = [], []
    for i in range(16):
        r = (0.3 if i % 2 == 0 else 0.16) * s
        a = math.pi / 2 + i * math.pi / 8
        pts_outer.append([round(r * math.cos(a), 4), round(r * math.sin(a), 4)])
        r2 = r * 0.55
        pts_inner.append([round(r2 * math.cos(a), 4), round(r2 * math.sin(a), 4)])
    return [
        {"type": "box", "size": [0.62 * s, 0.62 * s], "radius": 0.03 * s, "fill": "#c62d22", "outline": "#ffffff", "outlineWidth": 0.045 * s},
        {"type": "polygon", "points": pts_outer, "fill": "#ff9a1f"},
        {"type": "polygon", "points": pts_inner, "fill": "#ffe14a"},
    ]

def tick(s, at=(0, 0)):
    x, y = at
    return [
        {"type": "circle", "radius": 0.2 * s, "center": [x, y], "fill": "#1f9e3a", "outline": "#ffffff", "outlineWidth": 0.04 * s},
        {"type": "line", "points": [[round(x - 0.1 * s, 4), round(y + 0.0 * s, 4)], [round(x - 0.025 * s, 4), round(y - 0.08 * s, 4)],
                                    [round(x + 0.11 * s, 4), round(y + 0.09 * s, 4)]], "color": "#ffffff", "width": 0.05 * s},
    ]

def sprite(name, w, h, shapes):
    return {"name": name, "size": [w, h], "center": [0, 0], "shapes": shapes}

def pair(base, w, h, colour, light, icon, icon_scale):
    # Waiting: the item's colour, its icon. Lit: green inside the item's colour, a tick.
    waiting = sprite(base, w, h, fill(w, h, colour + "cc") + dashes(w, h, light) + icon)
    # The item covers most of its outline: the light shows as a green frame around it
    # and a tick above it.
    glow = [{"type": "line", "points": [[-w / 2 - 0.1, -h / 2 - 0.1], [w / 2 + 0.1, -h / 2 - 0.1], [w / 2 + 0.1, h / 2 + 0.1],
                                        [-w / 2 - 0.1, h / 2 + 0.1]], "color": "#3dff5a", "width": 0.14, "closed": True}]
    tick_at = (0, round(h / 2 + 0.42, 4))
    lit = sprite(base + "-green", w, h, fill(w, h, "#52d66ae6") + solid_border(w, h, colour) + icon + glow + tick(1.2, tick_at))
    return [waiting, lit]

def sprites():
    out = []
    out += pair("outline-container-blue", 2.58, 1.28, "#2a64c8", "#8cc0ff", container_icon("#2a64c8", "#8cc0ff", 1.35), 1.0)
    out += pair("outline-container-red", 2.58, 1.28, "#c8322a", "#ffa08c", container_icon("#c8322a", "#ffa08c", 1.35), 1.0)
    out += pair("outline-crate", 1.18, 1.18, "#b07a3a", "#f0c890", crate_icon(1.4), 0.8)
    out += pair("outline-crate-tnt", 1.08, 1.08, "#c62d22", "#ffb020", blast_icon(1.3), 0.75)
    return out


# The outline drawings written here (each with its "-green" twin); the scenery generator
# leaves them to this file.
NAMES = tuple(s["name"] for s in sprites() if not s["name"].endswith("-green"))


def main():
    write_text(os.path.join(DATA, "sprites", "outlines.json"), json.dumps({"sprites": sprites()}, indent=1) + "\n")


if __name__ == "__main__":
    main()
