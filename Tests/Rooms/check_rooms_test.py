#!/usr/bin/env python3
"""The include-wall check against small trees of its own: what it lets through and what it refuses."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "check-rooms")

ROOMS = """\
wall Engine -> App: the engine knows nothing of the application
wall App/Data -> App/Charts: data knows nothing of charts
Engine:
App/Data: Engine
App/Charts: App/Data
App/Charts/Internal/Deep: App/Charts
App/Top: App/Charts
App/Empty: App/Data
apart Tests: *
"""

BASE_FILES = {
    "Engine/Core.h": "",
    "App/Data/Set.h": '#include "Engine/Core.h"\n',
    "App/Charts/Bar.h": '#include "App/Data/Set.h"\n#include "Engine/Core.h"\n',
    "App/Charts/Internal/Pass.h": "",
    "App/Charts/Bar.cpp": '#include "App/Charts/Bar.h"\n#include "App/Charts/Internal/Pass.h"\n#include <vector>\n',
    "App/Top/Stage.cpp": '#include "App/Charts/Bar.h"\n#include "App/Data/Set.h"\n',
    "Tests/AllTest.cpp": '#include "App/Top/Stage.cpp"\n#include "App/Charts/Internal/Pass.h"\n',
}


def run_check(extra_files=None, rooms=ROOMS):
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "cmake"))
        with open(os.path.join(root, "cmake", "Rooms.txt"), "w", encoding="utf-8") as out:
            out.write(rooms)
        files = dict(BASE_FILES)
        files.update(extra_files or {})
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True, check=False)
        return done.returncode, done.stdout


class CheckRoomsTest(unittest.TestCase):
    def assert_refused(self, name, expected, **tree):
        with self.subTest(name):
            code, output = run_check(**tree)
            self.assertEqual(code, 1, output)
            for text in expected:
                self.assertIn(text, output)

    def test_a_tree_within_its_arrows_passes(self):
        code, output = run_check()
        self.assertEqual(code, 0, output)
        self.assertIn("no wall crossed", output)

    def test_each_crossing_is_refused_naming_file_include_and_rule(self):
        cases = [
            ("upward", {"App/Data/Up.cpp": '#include "App/Top/Stage.cpp"\n'},
             'App/Data/Up.cpp:1: #include "App/Top/Stage.cpp"', "nothing includes upward"),
            ("named wall", {"App/Data/Chart.cpp": '\n#include "App/Charts/Bar.h"\n'},
             'App/Data/Chart.cpp:2: #include "App/Charts/Bar.h"', "wall App/Data -> App/Charts"),
            ("engine wall", {"Engine/Uses.cpp": '#include "App/Data/Set.h"\n'},
             'Engine/Uses.cpp:1:', "the engine knows nothing of the application"),
            ("sideways", {"App/Empty/Side.cpp": '#include "App/Charts/Bar.h"\n'},
             'App/Empty/Side.cpp:1:', "App/Empty has no arrow to App/Charts"),
            ("internal header", {"App/Top/Peek.cpp": '#include "App/Charts/Internal/Pass.h"\n'},
             'App/Top/Peek.cpp:1:', "belong to App/Charts alone"),
            ("relative include", {"App/Data/Rel.cpp": '#include "../Top/Stage.cpp"\n'},
             'App/Data/Rel.cpp:1:', "nothing includes upward"),
            ("folder of no room", {"App/Loose/File.h": ""},
             "App/Loose/File.h: lies in no room", "cmake/Rooms.txt"),
        ]
        for name, files, where, rule in cases:
            self.assert_refused(name, (where, rule), extra_files=files)

    def test_a_list_that_loops_crosses_a_wall_or_names_no_room_is_refused(self):
        cases = [
            ("loop", ROOMS.replace("App/Data: Engine", "App/Data: Engine App/Top"), "lead back to it"),
            ("wall", ROOMS.replace("App/Empty: App/Data", "App/Empty: App/Data Engine App/Charts")
                          .replace("Engine:", "Engine: App/Empty"), "across the wall"),
            ("unknown", ROOMS + "App/New: App/Nowhere\n", "App/Nowhere, which is no room"),
            ("garbage", ROOMS + "this line says nothing\n", "not a room"),
        ]
        for name, rooms, message in cases:
            self.assert_refused(name, (message,), rooms=rooms)


if __name__ == "__main__":
    unittest.main()
