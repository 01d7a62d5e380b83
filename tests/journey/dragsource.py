"""An X client that drags files onto a window as a file manager does, over the XDND protocol
(version 5): it owns the XdndSelection, moves the real pointer (XTest) to the drop point, finds
the XDND-aware window under it, sends it XdndEnter and XdndPosition, waits until the window's
XdndStatus accepts, sends XdndDrop, answers the window's request for text/uri-list with the files'
addresses and waits for its XdndFinished. Only one type is offered, so the type list fits in
XdndEnter itself."""

import select
import time
import urllib.parse

import Xlib.display
from Xlib import X, Xatom
from Xlib.ext import xtest
from Xlib.protocol import event

VERSION = 5


class DragError(AssertionError):
    pass


def file_address(path):
    return "file://" + urllib.parse.quote(path)


class FileDrag:
    def __init__(self, display_name, timeout=20.0):
        self.timeout = timeout
        self.requests = []  # the target names the drop window asked for, in order
        self._display = Xlib.display.Display(display_name)
        atom = self._display.intern_atom
        self._aware = atom("XdndAware")
        self._proxy = atom("XdndProxy")
        self._selection = atom("XdndSelection")
        self._uri_list = atom("text/uri-list")
        self._copy = atom("XdndActionCopy")
        self._messages = {name: atom(name) for name in
                          ("XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave", "XdndDrop", "XdndFinished")}
        self._root = self._display.screen().root
        self._window = self._root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                event_mask=X.PropertyChangeMask)

    def close(self):
        self._display.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _server_time(self):
        """A timestamp of the X server, read from a property change of the source's own window
        (the selection's owner and the drop window's request must agree on the time)."""
        self._window.change_property(Xatom.WM_NAME, Xatom.STRING, 8, b"drag source")
        self._display.flush()
        for e in self._events(lambda e: e.type == X.PropertyNotify and e.window == self._window):
            return e.time
        raise DragError("the X server sent no time")

    def _events(self, wanted):
        """The events `wanted` takes, as they come until the timeout; answers selection requests
        between them."""
        end = time.monotonic() + self.timeout
        while time.monotonic() < end:
            if not self._display.pending_events():
                select.select([self._display.fileno()], [], [], 0.1)
                continue
            e = self._display.next_event()
            if e.type == X.SelectionRequest:
                self._answer(e)
            if wanted(e):
                yield e

    def _answer(self, request):
        self.requests.append(self._display.get_atom_name(request.target))
        prop = request.property or request.target
        if request.selection == self._selection and request.target == self._uri_list:
            request.requestor.change_property(prop, self._uri_list, 8, self._uris)
        else:
            prop = X.NONE
        notify = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                       selection=request.selection, target=request.target, property=prop)
        request.requestor.send_event(notify)
        self._display.flush()

    def _aware_window_under(self, x, y):
        """The top-level window under the point that says it takes XDND drops, and the window
        the messages go to (its XdndProxy when it names one)."""
        window = self._root
        while True:
            found = window.get_full_property(self._aware, X.AnyPropertyType)
            if found is not None and window != self._root:
                if found.value[0] < VERSION:
                    raise DragError(f"the window speaks XDND version {found.value[0]}")
                proxy = window.get_full_property(self._proxy, Xatom.WINDOW)
                if proxy is not None:
                    return window, self._display.create_resource_object("window", proxy.value[0])
                return window, window
            child = window.query_pointer().child
            if not child:
                raise DragError(f"no window at {x}, {y} takes drops")
            window = child

    def _send(self, to, name, window, data):
        message = event.ClientMessage(window=window, client_type=self._messages[name],
                                      data=(32, [self._window.id, *data]))
        to.send_event(message, event_mask=X.NoEventMask)
        self._display.flush()

    def _message(self, name):
        kind = self._messages[name]
        for e in self._events(lambda e: e.type == X.ClientMessage and e.client_type == kind):
            return e
        raise DragError(f"the drop window sent no {name}")

    def drop(self, paths, x, y):
        """Drags the files to the point x, y of the screen and drops them there. Returns whether
        the drop window said it took them."""
        self._uris = "".join(file_address(p) + "\r\n" for p in paths).encode()
        stamp = self._server_time()
        self._window.set_selection_owner(self._selection, stamp)
        if self._display.get_selection_owner(self._selection) != self._window:
            raise DragError("the XdndSelection could not be taken")

        xtest.fake_input(self._display, X.MotionNotify, x=x, y=y)
        self._display.sync()
        target, to = self._aware_window_under(x, y)
        self._send(to, "XdndEnter", target, [VERSION << 24, self._uri_list, 0, 0])
        self._send(to, "XdndPosition", target, [0, (x << 16) | y, stamp, self._copy])
        status = self._message("XdndStatus")
        if not status.data[1][1] & 1:
            self._send(to, "XdndLeave", target, [0, 0, 0, 0])
            raise DragError("the drop window does not take the files")
        self._send(to, "XdndDrop", target, [0, stamp, 0, 0])
        finished = self._message("XdndFinished")
        return bool(finished.data[1][1] & 1)
