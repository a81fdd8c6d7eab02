#!/usr/bin/env python3
"""Prints the folder-to-folder include graph of game/ and platform/, and checks it.

Every source file's quoted includes are read (`#include "game/hud/hud.h"`); an edge
game/vehicles -> game/hud counts the include lines from files in game/vehicles/ to headers
in game/hud/. Files straight in game/ or platform/ belong to the folder `game` or
`platform` itself.

  include_graph.py [--root DIR]            the graph, one edge a line with its count
  include_graph.py --check [--root DIR]    exit 1 on an include against LAYERS or a cycle
  include_graph.py --detail FROM TO        the include lines behind one edge

LAYERS is the one place the allowed order is written: a folder may include its own files
and those of the folders in the layers below its own, never those of its own layer's other
folders or of a layer above.
"""
import argparse
import os
import re
import sys

# Bottom first. One list a layer; folders of one layer do not include each other.
LAYERS = [
    ["platform/core"],
    ["platform/physics", "platform/input", "platform/prefs", "platform/audio"],
    ["platform/ui"],
    ["platform/render"],
    ["platform/app"],
    ["game/controls"],
    ["game/consent"],
    ["game/level"],
    ["game/vehicles", "game/scenery"],
    ["game/hud"],
    ["game/menus"],
    ["game"],
]

SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """game/hud/hud.h -> game/hud; game/register.h -> game."""
    parts = path.split("/")
    if len(parts) <= 2:
        return parts[0]
    return parts[0] + "/" + parts[1]


def edges(root):
    """{(from, to): [(file, line, header)]} over game/ and platform/."""
    found = {}
    for top in ("game", "platform"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCE_EXT):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                src = folder_of(rel)
                with open(full, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        header = m.group(1)
                        if not header.startswith(("game/", "platform/")):
                            header = os.path.normpath(
                                os.path.join(os.path.dirname(rel), header)).replace(os.sep, "/")
                        dst = folder_of(header)
                        if dst == src:
                            continue
                        found.setdefault((src, dst), []).append((rel, number, header))
    return found


def layer_index():
    return {folder: i for i, layer in enumerate(LAYERS) for folder in layer}


def cycles(graph):
    """Strongly connected components of more than one folder."""
    nodes = sorted({a for a, _ in graph} | {b for _, b in graph})
    succ = {n: sorted(b for a, b in graph if a == n) for n in nodes}
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in succ[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for n in nodes:
        if n not in index:
            visit(n)
    return out


def check(graph):
    layers = layer_index()
    problems = []
    for (src, dst), lines in sorted(graph.items()):
        if src not in layers or dst not in layers:
            unknown = src if src not in layers else dst
            problems.append(f"{unknown} is in no layer (add it to LAYERS in tools/include_graph.py)")
            continue
        if layers[dst] >= layers[src]:
            how = "its own layer" if layers[dst] == layers[src] else "a layer above it"
            for rel, number, header in lines:
                problems.append(f"{rel}:{number}: {src} includes {header} from {how} ({dst})")
    for comp in cycles(graph):
        problems.append("cycle: " + " <-> ".join(comp))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--detail", nargs=2, metavar=("FROM", "TO"))
    args = ap.parse_args()
    graph = edges(args.root)
    if args.detail:
        for rel, number, header in graph.get(tuple(args.detail), []):
            print(f"{rel}:{number}: {header}")
        return 0
    if args.check:
        problems = check(graph)
        for p in sorted(set(problems), key=problems.index):
            print(p)
        if problems:
            print(f"{len(problems)} problem(s) with the include layers; the order is LAYERS in tools/include_graph.py")
            return 1
        print("includes follow the layers, no cycle")
        return 0
    for (src, dst), lines in sorted(graph.items()):
        print(f"{src} -> {dst} {len(lines)}")
    for comp in cycles(graph):
        print("cycle: " + " <-> ".join(comp))
    return 0


if __name__ == "__main__":
    sys.exit(main())
