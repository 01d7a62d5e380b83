#!/usr/bin/python3
"""Tools > Preview Beside the Editor shows the preview beside the editor, in the real web view.
Typing into the entry writes the preview's page once the typing pauses, with what was typed.
The switch is kept: at the next start the preview is beside the editor again and shows the
entry without any typing."""

import os
import sys

from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

TITLE = "Beside the editor"
BODY = "Words that show up on the right"
MORE = " and then some more"


def page(folder):
    try:
        return folder.read("preview.html").decode("utf-8")
    except FileNotFoundError:
        return ""


def preview_beside(d, scratch, args):
    folder = ProgramFolder(args.program, scratch)
    # An account, so that the first start goes straight to the entry; it is never called.
    folder.write_configuration([{"name": "Somewhere", "host": "127.0.0.1", "port": 9, "path": "/RPC2",
                                 "username": "nobody"}])
    p = folder.launch(d)
    window = steps.main_window(d, p)
    d.menu(p, "Tools", "Preview Beside the Editor")
    steps.write_entry(d, p, window, title=TITLE, body=BODY)
    wait_for(lambda: BODY in page(folder), d.timeout, "the preview's page to hold the entry")
    check(TITLE in page(folder), f"the preview's page is {page(folder)!r}")
    d.type(p, MORE)
    wait_for(lambda: BODY + MORE in page(folder), d.timeout, "the preview's page to follow the typing")
    d.screenshot(os.path.join(args.evidence, "preview-beside.png"))

    steps.menu_exit(d, p)
    steps.answer_box(d, p, steps.CHANGED_QUESTION, "No", timeout=30)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")
    config = folder.read("quillstep.xml")
    check(b'<previewbeside shown="true"' in config, "the switch was not kept")

    # The next start shows the preview beside the editor at once: its page is written without typing.
    os.remove(folder.path("preview.html"))
    p = folder.launch(d, name="again")
    steps.main_window(d, p)
    wait_for(lambda: "<h1>" in page(folder), d.timeout, "the preview beside the editor to show at start")
    steps.menu_exit(d, p)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, preview_beside))
