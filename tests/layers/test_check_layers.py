#!/usr/bin/env python3
"""Runs scripts/check-layers on small source trees and checks which ones it refuses."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")


def check(files):
    """Writes `files` (path under src/ -> text) into a fresh tree and runs the checker on it."""
    with tempfile.TemporaryDirectory() as top:
        for path, text in files.items():
            full = os.path.join(top, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECKER, top], capture_output=True, text=True)
        return run.returncode, run.stdout


class CheckLayers(unittest.TestCase):
    def test_includes_pointing_down_pass(self):
        code, out = check({
            "app/main.cpp": '#include "gui/main/MainWindow.h"\n',
            "gui/main/MainWindow.h": '#include "gui/options/OptionsDialog.h"\n#include <QMainWindow>\n',
            "gui/options/OptionsDialog.h": '#include "gui/widgets/SpinEdit.h"\n#include "core/store/A.h"\n',
            "gui/widgets/SpinEdit.h": '#include "core/publish/P.h"\n',
            "core/publish/P.h": '#include "core/store/A.h"\n#include "core/edit/E.h"\n',
            "core/store/A.h": '#include "core/store/B.h"\n#include "core/xmlrpc/X.h"\n#include <QString>\n',
            "core/store/B.h": "",
            "core/edit/E.h": '#include "core/common/C.h"\n',
            "core/xmlrpc/X.h": '#include "core/common/C.h"\n',
            "core/common/C.h": "",
        })
        self.assertEqual(code, 0, out)

    def test_faults_are_refused(self):
        cases = {
            "upward": {"core/store/A.cpp": '#include "core/publish/P.h"\n', "core/publish/P.h": ""},
            "same rank": {"core/edit/E.cpp": '#include "core/store/A.h"\n', "core/store/A.h": ""},
            "gui sibling": {"gui/edit/E.cpp": '#include "gui/options/O.h"\n', "gui/options/O.h": ""},
            "core includes gui": {"core/publish/P.cpp": '#include "gui/widgets/W.h"\n', "gui/widgets/W.h": ""},
            "widget header": {"core/store/A.cpp": "#include <QWidget>\n"},
            "QScintilla header": {"core/edit/E.cpp": "#include <Qsci/qsciscintilla.h>\n"},
            "circle": {
                "gui/main/A.cpp": '#include "gui/main/B.h"\n', "gui/main/A.h": "",
                "gui/main/B.cpp": '#include "gui/main/A.h"\n', "gui/main/B.h": "",
            },
            "outside the layers": {"shell/Old.cpp": ""},
        }
        for name, files in cases.items():
            with self.subTest(name):
                code, out = check(files)
                self.assertEqual(code, 1, out)
                self.assertIn("include fault", out)


if __name__ == "__main__":
    unittest.main()
