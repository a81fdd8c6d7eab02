"""The include-layer check (tools/include_graph.py) on small trees of its own."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import include_graph  # noqa: E402


def tree(files):
    """A temporary source tree: {path: text}."""
    root = tempfile.TemporaryDirectory()
    for path, text in files.items():
        full = os.path.join(root.name, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return root


def problems(files):
    with tree(files) as root:
        return include_graph.check(include_graph.edges(root))


class IncludeLayers(unittest.TestCase):
    def test_downward_includes_pass_and_are_counted(self):
        files = {
            "platform/core/object.h": "#pragma once\n",
            "platform/app/app.cpp": '#include "platform/app/app.h"\n#include "platform/core/object.h"\n',
            "game/vehicles/truck.cpp": '#include "game/controls/controls.h"\n#include "platform/core/object.h"\n'
                                       '#include <vector>\n#include "truck.h"\n',
            "game/hud/hud.cpp": '#include "game/vehicles/truck.h"\n#include "game/vehicles/van.h"\n',
        }
        self.assertEqual(problems(files), [])
        with tree(files) as root:
            graph = include_graph.edges(root)
        self.assertEqual(len(graph[("game/hud", "game/vehicles")]), 2)
        self.assertNotIn(("game/vehicles", "game/vehicles"), graph)  # own folder, also by a relative name

    def test_upward_and_sideways_includes_fail_naming_file_and_line(self):
        found = problems({
            "platform/core/scene.cpp": '#include "platform/core/scene.h"\n#include "platform/physics/physics.h"\n',
            "game/vehicles/truck.cpp": '\n\n#include "game/hud/touch_manager.h"\n',
            "game/scenery/camera.cpp": '#include "game/vehicles/base_car.h"\n',
        })
        self.assertIn("platform/core/scene.cpp:2: platform/core includes platform/physics/physics.h "
                      "from a layer above it (platform/physics)", found)
        self.assertIn("game/vehicles/truck.cpp:3: game/vehicles includes game/hud/touch_manager.h "
                      "from a layer above it (game/hud)", found)
        self.assertIn("game/scenery/camera.cpp:1: game/scenery includes game/vehicles/base_car.h "
                      "from its own layer (game/vehicles)", found)

    def test_a_cycle_is_named(self):
        found = problems({
            "game/hud/a.cpp": '#include "game/menus/b.h"\n',
            "game/menus/b.cpp": '#include "game/hud/a.h"\n',
        })
        self.assertIn("cycle: game/hud <-> game/menus", found)

    def test_a_folder_in_no_layer_fails(self):
        found = problems({"game/newthing/x.cpp": '#include "platform/core/object.h"\n'})
        self.assertEqual(len(found), 1)
        self.assertIn("game/newthing is in no layer", found[0])


if __name__ == "__main__":
    unittest.main()
