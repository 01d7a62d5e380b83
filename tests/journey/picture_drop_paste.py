#!/usr/bin/python3
"""Pictures through the real window: a picture copied by another program (an X client that owns
the clipboard with a PNG) is pasted with Ctrl+V into the entry; the program saves it as a PNG in
its data folder's pictures folder and the editor shows its <img> with that file's address.
Then Format > Image, Browse... picks a picture on the disk in the file dialog, and the editor
shows its <img> too. Last, two picture files are dragged from another program (an X client that
drags as a file manager does, over the X server's drag and drop protocol) and dropped between
"Look: " and the pasted picture: the editor holds one <img> per file there, in the order dragged.
A dropped picture larger than the limit brings the question whether to scale it; Yes puts in the
scaled copy the program makes in its pictures folder."""

import os
import sys
import urllib.parse

import pyatspi

from clipboard import ClipboardPicture, png_bytes, png_size
from desktop import wait_for
from dragsource import FileDrag
from programfolder import ProgramFolder
import steps
from steps import check


def file_address(path):
    return "file://" + urllib.parse.quote(path)


def paste_and_browse(d, scratch, args):
    folder = ProgramFolder(args.program, scratch)
    folder.write_configuration([{"name": "Somewhere", "host": "127.0.0.1", "port": 9, "path": "/RPC2",
                                 "username": "nobody"}])
    p = folder.launch(d)
    window = steps.main_window(d, p)
    steps.write_entry(d, p, window, title="Pictures", body="Look: ")
    editor = d.find(window, "text", "Blog")

    pictures = folder.path("pictures")
    with ClipboardPicture(d.display, png_bytes(120, 80, (30, 120, 200))) as clipboard:
        d.key(p, "ctrl+v")
        wait_for(lambda: os.path.isdir(pictures) and os.listdir(pictures), d.timeout,
                 "the pasted picture to be saved")
        check("image/png" in clipboard.requests, f"the program asked the clipboard for {clipboard.requests}")
    saved = os.listdir(pictures)
    check(len(saved) == 1 and saved[0].startswith("pasted-") and saved[0].endswith(".png"),
          f"the pictures folder holds {saved}")
    saved_path = os.path.join(pictures, saved[0])
    with open(saved_path, "rb") as f:
        check(png_size(f.read()) == (120, 80), "the saved picture is not the 120 x 80 PNG pasted")
    pasted_tag = f'<img src="{file_address(saved_path)}" alt="">'
    wait_for(lambda: d.text(editor) == "Look: " + pasted_tag, d.timeout, "the editor to show the pasted <img>")

    # Format > Image, Browse...: the file dialog takes the picture's name, the address goes in.
    photo = os.path.join(scratch, "my photo.png")
    with open(photo, "wb") as f:
        f.write(png_bytes(64, 48, (200, 60, 20)))
    d.menu(p, "Format", "Image")
    dialog = d.window(p, "Insert Image", role="dialog", timeout=30)
    d.click(d.find(dialog, "push button", "Browse..."))
    chooser = d.window(p, "Select Picture", role="dialog", timeout=30, what="the file dialog")
    d.type(p, photo)
    d.key(p, "Return")
    d.wait_gone(chooser, what="the file dialog to close")
    url_field = d.find(dialog, "text", "Image URL:")
    wait_for(lambda: d.text(url_field) == file_address(photo), d.timeout, "the picture's address in the dialog")
    d.click(d.find(dialog, "push button", "Insert"))
    d.wait_gone(dialog, what="the Image dialog to close")
    wait_for(lambda: d.text(editor) == "Look: " + pasted_tag + f'<img src="{file_address(photo)}" alt="">',
             d.timeout, "the editor to show the chosen picture's <img>")

    # Two picture files dragged from another program and dropped before the pasted picture.
    dropped = [os.path.join(scratch, "a.png"), os.path.join(scratch, "b b.png")]
    for path in dropped:
        with open(path, "wb") as f:
            f.write(png_bytes(40, 30, (20, 160, 60)))
    before = d.text(editor)
    point = len("Look: ")
    # The editor tells the box of its first character only (any offset answers that one); its
    # font is of fixed width, so the drop point is the boundary `point` widths to the right.
    x, y, width, height = editor.queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    check(width > 0 and height > 0, f"the editor's first character has the box {x, y, width, height}")
    with FileDrag(d.display, d.timeout) as drag:
        taken = drag.drop(dropped, x + point * width, y + height // 2)
        check(taken, "the editor did not say it took the dropped files")
        # Qt reads the data more than once, but only as the one type offered.
        check(drag.requests and set(drag.requests) == {"text/uri-list"},
              f"the editor asked the drag for {drag.requests}")
    dropped_tags = "".join(f'<img src="{file_address(path)}" alt="">' for path in dropped)
    wait_for(lambda: d.text(editor) == before[:point] + dropped_tags + before[point:], d.timeout,
             "the editor to show the dropped pictures' <img> at the drop point")
    check(os.listdir(pictures) == saved, f"the pictures folder holds {os.listdir(pictures)}")

    # A picture larger than the limit, dropped at the start: the program asks whether to scale
    # it; Yes makes a scaled JPEG copy in the pictures folder, which the <img> refers to.
    big = os.path.join(scratch, "big.png")
    with open(big, "wb") as f:
        f.write(png_bytes(3000, 1000, (90, 90, 90)))
    before = d.text(editor)
    with FileDrag(d.display, d.timeout) as drag:
        check(drag.drop([big], x, y + height // 2), "the editor did not say it took the big picture")
    steps.answer_box(d, p, 'The picture "big.png" is 3000 x 1000 pixels. Scale it down to 2048 pixels on its '
                     "longest side? A scaled copy is made; the picture itself stays as it is.", "Yes", timeout=30)
    copy = os.path.join(pictures, "big-2048.jpg")
    wait_for(lambda: d.text(editor) == f'<img src="{file_address(copy)}" alt="">' + before, d.timeout,
             "the editor to show the scaled copy's <img> at the start")
    check(sorted(os.listdir(pictures)) == sorted(saved + ["big-2048.jpg"]),
          f"the pictures folder holds {os.listdir(pictures)}")
    with open(copy, "rb") as f:
        check(f.read(3) == b"\xff\xd8\xff", "the scaled copy is no JPEG")

    steps.menu_exit(d, p)
    steps.answer_box(d, p, steps.CHANGED_QUESTION, "No", timeout=30)
    code = p.wait_exit(30)
    check(code == 0, f"the program ended with {code}")


if __name__ == "__main__":
    sys.exit(steps.main(__doc__, paste_and_browse))
