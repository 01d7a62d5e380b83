"""The misbehaving server of the tests (tests/peers/faultserver.py) for journey tests: started on a
free port of 127.0.0.1 below 10000 in one of its modes."""

import os

from blogpeer import spawn_on_low_port


class FaultPeer:
    def __init__(self, desktop, peers_dir, mode, options=()):
        """mode and options as faultserver.py takes them, e.g. "silent", ["--only-post"]."""
        self.process, self.port = spawn_on_low_port(
            desktop, "faultserver",
            ["/usr/bin/python3", os.path.join(peers_dir, "faultserver.py"), "--mode", mode, *options])
        self.path = "/RPC2"
