#!/usr/bin/python3
"""Format > Entry Fields shows the band of categories, tags and excerpt; what is typed there is
saved with the draft (Save As), cleared by New and back with Open. The draft file holds the
documented lines first, then the fields."""

import os
import sys

from desktop import wait_for
from programfolder import ProgramFolder
import steps
from steps import check

TITLE = "Summer notes"
BODY = "Sand everywhere"
CATEGORIES = "Travel, Food"
TAGS = "beach, summer"
EXCERPT = "A week by the sea"


def entry_fields_in_a_draft(d, scratch, args):
    folder = ProgramFolder(args.program, scratch)
    # An account, so that the first start goes straight to the entry; it is never called.
    folder.write_configuration([{"name": "Somewhere", "host": "127.0.0.1", "port": 9, "path": "/RPC2",
                                 "username": "nobody"}])
    p = folder.launch(d)
    window = steps.main_window(d, p)
    check(not d.find_all(window, "text", "Categories"), "the band of entry fields shows at the first start")
    steps.write_entry(d, p, window, title=TITLE, body=BODY)

    d.menu(p, "Format", "Entry Fields")
    d.type_into(p, d.find(window, "text", "Categories"), CATEGORIES)
    d.type_into(p, d.find(window, "text", "Tags"), TAGS)
    d.type_into(p, d.find(window, "text", "Excerpt"), EXCERPT)

    # Save As: the dialog offers draft.blog in the work folder; Return takes it.
    d.menu(p, "Blog", "Save As...")
    dialog = d.window(p, role="dialog", timeout=30, what="the save dialog")
    d.key(p, "Return")
    d.wait_gone(dialog, what="the save dialog to close")
    draft = os.path.join(folder.work, "draft.blog")
    wait_for(lambda: os.path.exists(draft), d.timeout, "the draft to be written")
    with open(draft, "rb") as f:
        written = f.read()
    expected = (f"{TITLE}\r\n\r\n\r\n{BODY}\r\n<!-- quillstep entry fields\r\ncategories: {CATEGORIES}\r\n"
                f"tags: {TAGS}\r\nexcerpt: {EXCERPT}\r\n-->\r\n").encode()
    check(written == expected, f"the draft holds {written!r}")

    # New (nothing to ask: the entry is saved) empties the fields too.
    d.menu(p, "Blog", "New")
    wait_for(lambda: d.text(d.find(window, "text", "Tags")) == "", d.timeout, "the tags to be cleared")
    check(d.text(d.find(window, "text", "Categories")) == "", "New left the categories")

    d.menu(p, "Blog", "Open...")
    dialog = d.window(p, role="dialog", timeout=30, what="the open dialog")
    d.key(p, "Return")
    d.wait_gone(dialog, what="the open dialog to close")
    wait_for(lambda: d.text(d.find(window, "text", "Tags")) == TAGS, d.timeout, "the tags to come back")
    check(d.text(d.find(window, "text", "Categories")) == CATEGORIES, "Open lost the categories")
    check(d.text(d.find(window, "text", "Excerpt")) == EXCERPT, "Open lost the excerpt")
    check(d.text(d.find(window, "text", "Title")) == TITLE, "Open lost the title")
    check(d.text(d.find(window, "text", "Blog")) == BODY, "Open lost the body")

    steps.menu_exit(d, p)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")
    check(b'<fieldsbar shown="-1"/>' in folder.read("quillstep.xml"), "the band's state was not kept")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, entry_fields_in_a_draft))
