"""Runs the data generators (see __init__.py)."""
import argparse
import filecmp
import importlib
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
if HERE not in sys.path:
    sys.path.insert(0, HERE)

import common  # noqa: E402


def generators():
    """Every make_*.py module of the package, by name, in name order."""
    return sorted(f[:-3] for f in os.listdir(HERE) if f.startswith("make_") and f.endswith(".py"))


def run(names):
    """Runs the generators; returns {file relative to data/: generator}. A file written by two
    generators is an error (which one wins would depend on the order)."""
    owner = {}
    for name in names:
        before = len(common.written())
        importlib.import_module(name).main()
        for rel in common.written()[before:]:
            if rel in owner and owner[rel] != name:
                raise SystemExit("data/%s is written by both %s and %s" % (rel, owner[rel], name))
            owner[rel] = name
    return owner


def main():
    ap = argparse.ArgumentParser(prog="python3 tools/datagen", description="Writes the generated data files.")
    ap.add_argument("names", nargs="*", help="generators to run (default: all): " + ", ".join(generators()))
    ap.add_argument("--check", action="store_true",
                    help="write into a scratch folder and compare with data/; exit 1 on a difference")
    args = ap.parse_args()
    known = generators()
    names = [n[:-3] if n.endswith(".py") else n for n in args.names] or known
    unknown = [n for n in names if n not in known]
    if unknown:
        ap.error("no generator " + ", ".join(unknown) + " (there are: " + ", ".join(known) + ")")
    if not args.check:
        common.set_output(None)
        owner = run(names)
        print("wrote %d files under data/" % len(owner))
        return 0
    with tempfile.TemporaryDirectory() as scratch:
        common.set_output(scratch)
        owner = run(names)
        differ = []
        for rel, name in sorted(owner.items()):
            shipped = os.path.join(common.DATA, rel)
            if not os.path.exists(shipped):
                differ.append("data/%s: not checked in (written by %s)" % (rel, name))
            elif not filecmp.cmp(os.path.join(scratch, rel), shipped, shallow=False):
                differ.append("data/%s differs from what %s writes" % (rel, name))
    for line in differ:
        print(line)
    if differ:
        print("%d of %d generated files differ; run python3 tools/datagen (make prefabs) and commit the output,"
              " or edit the generator instead of its output" % (len(differ), len(owner)))
        return 1
    print("the %d generated files match their generators" % len(owner))
    return 0


if __name__ == "__main__":
    sys.exit(main())
