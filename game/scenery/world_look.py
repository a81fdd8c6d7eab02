"""What every world's look generator (make_world<N>_look.py) shares: colour mixing, the props'
prefabs, the base scene every level of the world includes, and writing it all out.

The drawing helpers themselves come from game/vehicles/make_vehicle_data.py.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "vehicles"))
import make_vehicle_data as V  # noqa: E402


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
    V.write_json(os.path.join(V.DATA, "sprites", "world%d.json" % world), {"sprites": sprites})
    for p in prefabs:
        V.write_json(os.path.join(V.DATA, "prefabs", p["name"] + ".json"), p)
    V.write_json(os.path.join(V.DATA, "scenes", "World%dBase.json" % world), base)
    V.write_json(os.path.join(V.DATA, "sprites", "world%d-levels-1to6.json" % world), {"sprites": landmarks})
