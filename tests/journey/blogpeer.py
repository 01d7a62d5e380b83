"""The local blog server of the tests (tests/peers/blogserver.py) for journey tests: started on a
free port of 127.0.0.1 with its own logins and blogs, recording every request it receives."""

import json
import os
import random
import select
import socket
import subprocess
import xmlrpc.client

from desktop import wait_for


def port_is_free(port):
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        try:
            probe.bind(("127.0.0.1", port))
            return True
        except OSError:
            return False


def spawn_on_low_port(desktop, name, argv, ready_within=30):
    """Starts a test server (argv, to which "--port N" is added) on a free port of 127.0.0.1 below
    10000, the highest the options dialog takes; the server prints its port once it listens, within
    ready_within seconds. A port taken meanwhile makes the server end, and another is tried; a
    server that says nothing in time is ended before the next try. Returns (process, port)."""
    for attempt in range(40):
        port = random.randrange(2000, 10000)
        if not port_is_free(port):
            continue
        process = desktop.spawn(f"{name}-{attempt}", [*argv, "--port", str(port)], stdout=subprocess.PIPE)
        ready = select.select([process.stdout], [], [], ready_within)[0]
        line = process.stdout.readline().decode().strip() if ready else ""
        if line == str(port):
            return process, port
        if process.poll() is None:
            process.terminate()
        process.wait(30)
    raise AssertionError(f"the {name} could not start (see {name}-*.log)")


class BlogPeer:
    def __init__(self, desktop, peers_dir, work_dir, users):
        """users: {"alice": {"password": "pw", "blogs": [{"blogid": 5, "blogName": "B", "url": "u"}]}}"""
        self.record_dir = os.path.join(work_dir, "received")
        os.makedirs(self.record_dir, exist_ok=True)
        accounts_file = os.path.join(work_dir, "blog-accounts.json")
        with open(accounts_file, "w", encoding="utf-8") as f:
            json.dump({"users": users}, f)
        self.process, self.port = spawn_on_low_port(
            desktop, "blogserver",
            ["/usr/bin/python3", os.path.join(peers_dir, "blogserver.py"), "--record", self.record_dir,
             "--accounts", accounts_file])
        self.path = "/RPC2"

    def requests(self):
        """Every request received so far, in order: (method name, parameters, raw body bytes)."""
        received = []
        for name in sorted(os.listdir(self.record_dir)):
            if not name.endswith(".body"):
                continue
            with open(os.path.join(self.record_dir, name), "rb") as f:
                body = f.read()
            try:
                params, method = xmlrpc.client.loads(body)
            except Exception:
                params, method = (), None
            received.append((method, params, body))
        return received

    def held_posts(self):
        """The posts the server holds now, in the order made (its posts.json)."""
        path = os.path.join(self.record_dir, "posts.json")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8") as f:
            return json.load(f)

    def calls(self, method):
        return [r for r in self.requests() if r[0] == method]

    def wait_for_calls(self, method, count, timeout=30):
        """Waits until the server has received `count` calls of `method`; returns them all."""
        return wait_for(lambda: len(self.calls(method)) >= count and self.calls(method), timeout,
                        f"{count} {method} call(s) at the blog server")
