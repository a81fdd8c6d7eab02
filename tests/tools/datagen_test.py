"""The data generators' runner (tools/datagen): the check it makes in make test must fail
on a checked-in file that differs from its generator's output, and writes stay in data/."""
import contextlib
import io
import os
import runpy
import shutil
import sys
import tempfile
import types
import unittest

DATAGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "datagen")
sys.path.insert(0, DATAGEN)

import common  # noqa: E402


def runner():
    names = runpy.run_path(os.path.join(DATAGEN, "__main__.py"), run_name="datagen_runner")
    return types.SimpleNamespace(**names)


class DatagenCheck(unittest.TestCase):
    def setUp(self):
        # A copy of the one file make_outline_sprites writes, as the data folder.
        self.real = common.DATA
        self.scratch = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.scratch.name, "sprites"))
        self.copy = os.path.join(self.scratch.name, "sprites", "outlines.json")
        shutil.copy(os.path.join(self.real, "sprites", "outlines.json"), self.copy)
        common.DATA = self.scratch.name
        sys.modules.pop("make_outline_sprites", None)  # takes DATA when imported

    def tearDown(self):
        common.DATA = self.real
        common.set_output(None)
        sys.modules.pop("make_outline_sprites", None)
        self.scratch.cleanup()

    def check(self):
        out = io.StringIO()
        old = sys.argv
        sys.argv = ["datagen", "--check", "make_outline_sprites"]
        try:
            with contextlib.redirect_stdout(out):
                code = runner().main()
        finally:
            sys.argv = old
        return code, out.getvalue()

    def test_matching_file_passes_and_an_edited_one_fails(self):
        code, text = self.check()
        self.assertEqual(code, 0, text)
        with open(self.copy, "a") as f:
            f.write(" ")
        code, text = self.check()
        self.assertEqual(code, 1)
        self.assertIn("data/sprites/outlines.json differs from what make_outline_sprites writes", text)
        with open(self.copy) as f:
            self.assertTrue(f.read().endswith(" "), "a check never writes into data/")

    def test_a_missing_file_fails(self):
        os.remove(self.copy)
        code, text = self.check()
        self.assertEqual(code, 1)
        self.assertIn("not checked in", text)

    def test_writes_stay_under_data(self):
        with self.assertRaises(ValueError):
            common.write_text(os.path.join(self.scratch.name, "..", "elsewhere.json"), "{}")


if __name__ == "__main__":
    unittest.main()
