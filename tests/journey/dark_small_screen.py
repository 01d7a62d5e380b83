#!/usr/bin/python3
"""A laptop at twice the size: a 1280x800 screen with QT_SCALE_FACTOR=2 (640x400 pixels for the
program) and a dark colour scheme (the Fusion style, light text on dark grey given by a style
sheet). The entry's text and tags are light on the dark paper; the options dialog fits the screen
with OK and Cancel on it, and Cancel closes it. Screenshots of both are kept in the evidence
folder.

Cases: bare (no window manager), window-manager (one that adds a title bar after the window is
mapped: the windows are fitted again with it counted)."""

import os
import subprocess
import sys

from programfolder import ProgramFolder
import steps
from steps import check

CASES = ("bare", "window-manager")
SCALE = 2
# What the program has of the screen, in its own pixels: the accessibility tree reports places in
# them, the screenshot has twice as many.
SCREEN = (1280 // SCALE, 800 // SCALE)
PAPER = (42, 42, 42)
DARK_SCHEME = """
* { color: #e6e6e6; background-color: #353535; selection-color: #ffffff;
    selection-background-color: #2a82da; }
QAbstractScrollArea, QLineEdit, QAbstractSpinBox, QComboBox { background-color: #2a2a2a; }
"""


def average_colour(d, shot, box):
    """The mean colour of a part of a screenshot given in the program's pixels, as (red, green, blue)."""
    x, y, w, h = (v * SCALE for v in box)
    out = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-resize", "1x1!",
                          "-depth", "8", "txt:-"], env=d.env, capture_output=True, text=True, check=True,
                         timeout=60).stdout
    # "0,0: (42,42,42)  #2A2A2A  srgb(42,42,42)"
    values = out.splitlines()[-1].split("(")[1].split(")")[0].split(",")
    return tuple(round(float(v)) for v in values[:3])


def on_screen(box, slack=0):
    """Whether box lies on the screen; slack: how far a window's outline may reach past it."""
    x, y, w, h = box
    return x >= -slack and y >= -slack and x + w <= SCREEN[0] + slack and y + h <= SCREEN[1] + slack


def dark_small_screen(d, scratch, args):
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([{"name": "Somewhere", "host": "127.0.0.1", "port": 9, "path": "/RPC2",
                                 "username": "nobody"}])
    scheme = os.path.join(scratch, "dark.qss")
    with open(scheme, "w") as f:
        f.write(DARK_SCHEME)
    if args.case == "window-manager":
        window_manager = d.spawn("openbox", ["openbox", "--sm-disable"])
        d.wait_for_window_manager(window_manager)
    d.program_scale = SCALE
    p = d.launch([folder.program, "-style", "Fusion", "-stylesheet", scheme], cwd=folder.work,
                 env={"QTWEBENGINE_DISABLE_SANDBOX": "1", "QT_SCALE_FACTOR": str(SCALE)})
    window = steps.main_window(d, p)
    # The outline of a window without a frame may stand a pixel past the edge.
    check(on_screen(d.extents(window), slack=1), f"the main window at {d.extents(window)} is off the screen")
    steps.write_entry(d, p, window, title="Dark", body='<p class="note">Light text &amp; tags</p>')

    editor = d.find(window, "text", "Blog")
    shot = d.screenshot(os.path.join(d.evidence_dir, "entry.png"))
    x, y, w, h = d.extents(editor)
    # The paper below the text line is the scheme's dark grey; the line itself is lighter.
    paper = average_colour(d, shot, (x + 8, y + h // 2, max(w // 2, 1), max(h // 4, 1)))
    check(all(abs(a - b) <= 12 for a, b in zip(paper, PAPER)), f"the editor's paper is {paper}")
    line = average_colour(d, shot, (x + 4, y + 2, max(w // 2, 1), 12))
    check(sum(line) > sum(paper) + 30, f"the entry's first line ({line}) is not lighter than the paper")

    d.menu(p, "Tools", "Options")
    dialog = steps.options_dialog(d, p)
    d.screenshot(os.path.join(d.evidence_dir, "options.png"))
    check(on_screen(d.extents(dialog)), f"the options dialog at {d.extents(dialog)} is off the screen")
    for name in ("OK", "Cancel"):
        box = d.extents(d.find(dialog, "push button", name))
        check(on_screen(box) and box[2] > 0 and box[3] > 0, f"{name} at {box} is off the screen")
    steps.close_options(d, p, dialog, button="Cancel")

    steps.menu_exit(d, p)
    steps.answer_box(d, p, steps.CHANGED_QUESTION, "No", timeout=30)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, dark_small_screen, CASES))
