"""The data generators: each make_*.py module here writes prefabs, sprites or scenes under
data/ with its main(). Run them all, one, or check the files they write against data/:

    python3 tools/datagen                      # every generator (make prefabs)
    python3 tools/datagen make_world2_look     # the generators named
    python3 tools/datagen --check              # exit 1 when a checked-in file differs

A new generator is a make_<what>.py module in this folder with a main() that writes
through common.write_json or common.write_text; nothing else needs to list it.
"""
