"""What the data generators share: the vector shapes and sprites, the prefab pieces, the
test scenes' ground and goal, the world looks' colour mixing, props and base scene, and
writing the files (python3 tools/datagen; tools/README.md).

Every file is written through write_json / write_text, under data/ or, for a check, under
another folder (set_output).
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(ROOT, "data")

SHADOW = "#00000038"
OUTLINE = 0.05  # outline width of vehicle shapes, metres


# Shapes ---------------------------------------------------------------------------------
def r(v):
    return round(v, 4)


def P(x, y):
    return [r(x), r(y)]


def box(cx, cy, w, h, fill, outline=None, radius=0.0, angle=0.0, width=OUTLINE, **extra):
    s = {"type": "box", "center": P(cx, cy), "size": P(w, h), "fill": fill}
    if radius:
        s["radius"] = r(radius)
    if angle:
        s["angle"] = r(angle)
    if outline:
        s["outline"], s["outlineWidth"] = outline, width
    s.update(extra)
    return s


def circle(cx, cy, radius, fill, outline=None, width=OUTLINE, **extra):
    s = {"type": "circle", "center": P(cx, cy), "radius": r(radius), "fill": fill}
    if outline:
        s["outline"], s["outlineWidth"] = outline, width
    s.update(extra)
    return s


def ellipse(cx, cy, rx, ry, fill, **extra):
    s = {"type": "ellipse", "center": P(cx, cy), "radius": P(rx, ry), "fill": fill}
    s.update(extra)
    return s


def poly(points, fill, outline=None, width=OUTLINE, **extra):
    s = {"type": "polygon", "points": [P(x, y) for x, y in points], "fill": fill}
    if outline:
        s["outline"], s["outlineWidth"] = outline, width
    s.update(extra)
    return s


def line(points, color, width=0.04, closed=False):
    s = {"type": "line", "points": [P(x, y) for x, y in points], "color": color, "width": r(width)}
    if closed:
        s["closed"] = True
    return s


def shadow(cx, cy, rx, ry=0.22):
    """A soft contact shadow on the ground (a list of shapes): a stadium whose soft edge
    stays inside its round ends, so the fade never folds over."""
    return [box(cx, cy, 2 * rx + 0.3, 2 * ry, SHADOW, radius=ry, soft=1.6 * ry),
            box(cx, cy, 2 * rx - 0.4, ry, SHADOW, radius=ry / 2, soft=0.8 * ry)]


def sprite(name, shapes, half_w=None, half_h=None):
    """A sprite whose drawing units are the object's local metres (box centred on 0, 0);
    nested lists of shapes are flattened."""
    shapes = flat(shapes)
    s = {"name": name, "center": [0, 0], "shapes": shapes}
    if half_w is None:
        xs, ys = [], []
        for sh in shapes:
            pts = sh.get("points") or [sh["center"]]
            ext = sh.get("size", [0, 0])
            rad = sh.get("radius", 0)
            rad = rad if isinstance(rad, list) else [rad, rad]
            for x, y in pts:
                xs += [abs(x) + ext[0] / 2 + rad[0]]
                ys += [abs(y) + ext[1] / 2 + rad[1]]
        half_w, half_h = max(xs), max(ys)
    s["size"] = P(2 * half_w, 2 * half_h)
    return s


def flat(shapes):
    """Nested lists of shapes (a shadow is two) made one list."""
    out = []
    for sh in shapes:
        out += flat(sh) if isinstance(sh, list) else [sh]
    return out


def band(p0, p1, width, fill, outline=None, w=0.04, max_radius=0.06):
    """A straight bar of `width` from p0 to p1 (a rotated box)."""
    (x0, y0), (x1, y1) = p0, p1
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    return box((x0 + x1) / 2, (y0 + y1) / 2, length, width, fill, outline, radius=min(width / 2, max_radius),
               angle=angle, width=w)


def arc(cx, cy, rad, a0, a1, n=10):
    return [(cx + rad * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + rad * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def fix_pie(shape):
    if "from_" in shape:
        shape["from"] = shape.pop("from_")
    return shape


# Prefab pieces ----------------------------------------------------------------------------------
def mx(p, f):
    return P(-p[0], p[1]) if f else P(p[0], p[1])


def renderer(sprite_name, order, flipped):
    c = {"type": "SpriteRenderer", "sprite": sprite_name, "sortingOrder": order}
    if flipped:
        c["flipX"] = True
    return c


def box_collider(center, size, f, **extra):
    c = {"type": "BoxCollider", "size": P(*size)}
    if center != (0, 0):
        c["offset"] = mx(center, f)
    c.update(extra)
    return c


def bar_collider(a, b, width, f, **extra):
    """A box collider along the bar from a to b (mirrored when `f`)."""
    (x0, y0), (x1, y1) = a, b
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    c = {"type": "BoxCollider", "size": P(length, width), "offset": mx(((x0 + x1) / 2, (y0 + y1) / 2), f),
         "angle": round(-angle if f else angle, 4)}
    c.update(extra)
    return c


def poly_collider(points, f, **extra):
    c = {"type": "PolygonCollider", "points": [mx(p, f) for p in points]}
    c.update(extra)
    return c


# Test scenes ------------------------------------------------------------------------------------
def ground(points):
    return {"name": "Ground", "layer": "Ground", "components": [
        {"type": "Rigidbody", "bodyType": "static"},
        {"type": "ChainCollider", "friction": 0.8, "points": [P(x, y) for x, y in points]},
        {"type": "Terrain", "fill": "#8b6239", "top": "#5f9e3c", "topWidth": 0.35, "sortingOrder": -10}]}


def goal(x, y, w, h=5.0):
    return {"name": "Goal", "position": P(x, y), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": P(w, h), "offset": P(0, h / 2)},
        {"type": "GoalScript"}],
        "children": [
            {"name": "GoalZone", "position": [0, 0.1],
             "components": [{"type": "SpriteRenderer", "sprite": "goal-zone", "sortingOrder": -5}]},
            {"name": "GoalFlag", "position": P(w / 2 + 0.2, 0),
             "components": [{"type": "SpriteRenderer", "sprite": "goal-flag", "sortingOrder": -4}]}]}


FLAT = [(80, 10), (66, 3), (56, 0), (-40, 0), (-50, 5), (-58, 12)]


def scene(note, objects, lap, goal_fields=None):
    """A test scene over the level base: its objects, the level controller's fields and the
    goal's (none: the base's goal as it is)."""
    doc = {"//": note, "include": ["level-base"], "objects": objects,
           "set": {"LapTimeManager/LapTimeManagerScript": lap}}
    if goal_fields is not None:
        doc["set"]["Goal/GoalScript"] = goal_fields
    return doc


# World looks ------------------------------------------------------------------------------------
def mix(a, b, t):
    """Colour a moved towards b by t (0..1), both "#rrggbb"."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def prop(name, sprite_name, order, extra=None):
    """A prop's prefab: one sprite at a sorting order, and any further components."""
    comps = [{"type": "SpriteRenderer", "sprite": sprite_name, "sortingOrder": order}]
    return {"name": name, "components": comps + (extra or [])}


def base_scene(comment, sky_top, sky_horizon, far, clouds, near, objects=None):
    """The world's level base: level-base with its sky colours and its far, cloud and near
    drawings, plus any objects of its own."""
    scene = {
        "//": comment,
        "include": ["level-base"],
        "set": {
            "Main Camera/Camera": {"skyTopColor": sky_top, "backgroundColor": sky_horizon},
            "Main Camera/FarHills/SpriteRenderer": {"sprite": far},
            "Main Camera/Clouds/SpriteRenderer": {"sprite": clouds},
            "NearHills/SpriteRenderer": {"sprite": near},
        }}
    if objects:
        scene["objects"] = objects
    return scene


def write_look(world, sprites, prefabs, base, landmarks):
    """Writes data/sprites/world<N>.json, the props' prefabs, data/scenes/World<N>Base.json and
    the landmarks of levels 1 to 6 (data/sprites/world<N>-levels-1to6.json)."""
    write_json(os.path.join(DATA, "sprites", "world%d.json" % world), {"sprites": sprites})
    for p in prefabs:
        write_json(os.path.join(DATA, "prefabs", p["name"] + ".json"), p)
    write_json(os.path.join(DATA, "scenes", "World%dBase.json" % world), base)
    write_json(os.path.join(DATA, "sprites", "world%d-levels-1to6.json" % world), {"sprites": landmarks})


# Writing ---------------------------------------------------------------------------------------
def dumps(value, indent=0):
    """JSON with anything short on one line, the rest one entry a line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= 96 or not isinstance(value, (list, dict)):
        return flat
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + dumps(v, indent + 1) for v in value) + "\n" + pad + "]"
    return "{\n" + ",\n".join(inner + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()) + \
        "\n" + pad + "}"


_output = None  # the folder that stands for data/ (a check), or None
_written = []   # what was written since the last set_output, relative to data/


def set_output(folder):
    """Writes go under `folder` in place of data/ (None: data/ again); forgets what was written."""
    global _output
    _output = folder
    _written.clear()


def written():
    """The files written since set_output, relative to data/, in order."""
    return list(_written)


def write_text(path, text):
    """Writes `text` to `path`, a file under data/ (or where set_output says)."""
    rel = os.path.relpath(path, DATA)
    if rel.startswith(".."):
        raise ValueError("%s is not under %s" % (path, DATA))
    target = os.path.join(_output, rel) if _output else path
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w") as fh:
        fh.write(text)
    _written.append(rel.replace(os.sep, "/"))


def write_json(path, doc):
    write_text(path, dumps(doc) + "\n")
