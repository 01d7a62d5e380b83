"""The misbehaving server of the tests (tests/peers/faultserver.py) for journey tests: started on a
free port of 127.0.0.1 below 10000 in one of its modes."""

import os
import random
import select
import subprocess

from blogpeer import port_is_free


class FaultPeer:
    def __init__(self, desktop, peers_dir, mode, options=()):
        """mode and options as faultserver.py takes them, e.g. "silent", ["--only-post"]."""
        # The options dialog takes ports up to 10000 only, as for the blog server; a port taken
        # meanwhile makes the server end, and another is tried.
        for attempt in range(40):
            port = random.randrange(2000, 10000)
            if not port_is_free(port):
                continue
            process = desktop.spawn(
                f"faultserver-{attempt}",
                ["/usr/bin/python3", os.path.join(peers_dir, "faultserver.py"), "--mode", mode, *options,
                 "--port", str(port)],
                stdout=subprocess.PIPE)
            ready = select.select([process.stdout], [], [], 30)[0]
            line = process.stdout.readline().decode().strip() if ready else ""
            if line == str(port):
                self.process = process
                self.port = port
                break
            process.wait(10)
        else:
            raise AssertionError("the fault server could not start (see faultserver-*.log)")
        self.path = "/RPC2"
