"""An X client that owns the clipboard with a PNG picture, as a picture viewer's Copy does: it
answers the pasting program's requests (the list of targets, then the picture) on a thread of
its own until it is closed. The picture is small, so it goes in one property write."""

import select
import struct
import threading
import zlib

import Xlib.display
from Xlib import X, Xatom
from Xlib.protocol import event


def png_bytes(width, height, rgb):
    """A PNG of one colour, written by hand (no imaging library needed)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    row = b"\x00" + bytes(rgb) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(row * height))
            + chunk(b"IEND", b""))


def png_size(data):
    """Width and height from a PNG's header; None when the bytes are no PNG."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n") or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


class ClipboardPicture:
    def __init__(self, display_name, png):
        self.png = png
        self.requests = []  # the target names asked for, in order
        self._display = Xlib.display.Display(display_name)
        self._atom = self._display.intern_atom
        self._clipboard = self._atom("CLIPBOARD")
        self._targets = self._atom("TARGETS")
        self._image = self._atom("image/png")
        root = self._display.screen().root
        self._window = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self._window.set_selection_owner(self._clipboard, X.CurrentTime)
        self._display.flush()
        if self._display.get_selection_owner(self._clipboard) != self._window:
            raise AssertionError("the clipboard could not be taken")
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while not self._stop.is_set():
            if not self._display.pending_events():
                select.select([self._display.fileno()], [], [], 0.1)
                if not self._display.pending_events():
                    continue
            e = self._display.next_event()
            if e.type == X.SelectionRequest:
                self._answer(e)

    def _answer(self, request):
        name = self._display.get_atom_name(request.target)
        self.requests.append(name)
        prop = request.property or request.target
        if request.target == self._targets:
            request.requestor.change_property(prop, Xatom.ATOM, 32, [self._targets, self._image])
        elif request.target == self._image:
            request.requestor.change_property(prop, self._image, 8, self.png)
        else:
            prop = X.NONE
        notify = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                       selection=request.selection, target=request.target, property=prop)
        request.requestor.send_event(notify)
        self._display.flush()

    def close(self):
        self._stop.set()
        self._thread.join(5)
        self._display.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False
