#!/usr/bin/env python3
"""HTTP servers that misbehave, for transport fault tests; standard library only.

Usage: faultserver.py --mode MODE [--size BYTES] [--garbage KIND] [--chunked] [--only-post] [--port N]

Binds a free port on 127.0.0.1 (or port N with --port) and prints it on stdout once it is ready.

Modes (what every POST gets):
  silent      reads the request and never answers; the connection stays open
  stall       answers a status line, headers and the start of an XML body, then falls silent
  cut         answers a status line, headers announcing a longer body and the start of it,
              then closes the connection
  garbage     answers 200 with --size bytes (default 50 MB) of --garbage KIND:
                binary  seeded random bytes (without the letters "xml" in a row)
                xml     an XML declaration and "<methodResponse>", then random bytes
  redirect    answers every POST with 302 to the other of /loop/a and /loop/b, for ever
  big-header  answers 200 with a header line of --size bytes, then a proper XML-RPC answer
  no-accept   never accepts a connection: the listen queue is filled by the server itself,
              so a client's connection attempt is never completed
  endless     answers 200 and an XML-RPC answer that never ends: a string value that grows until
              the client hangs up; with a Content-Length of a terabyte, or chunked with --chunked
  drip        answers 200 and the start of an XML body one byte every 0.9 s, so the transfer
              never looks stalled and never ends; chunked with --chunked
  large       answers blogger.getUsersBlogs properly with a body of exactly --size bytes: one blog,
              blogid "1", whose name is "x" repeated and then "END"; chunked with --chunked

--only-post answers blogger.getUsersBlogs properly (one blog, blogid "1", named "Faulty") and
misbehaves only for the other calls, so that a blog can be discovered and then fail its post.
"""

import argparse
import http.server
import random
import select
import socket
import sys
import threading
import time

from localserver import QuietRequests, serve

DISCOVERY_ANSWER = (
    b'<?xml version="1.0"?>\r\n<methodResponse><params><param><value><array><data>'
    b"<value><struct>"
    b"<member><name>blogid</name><value><string>1</string></value></member>"
    b"<member><name>blogName</name><value><string>Faulty</string></value></member>"
    b"<member><name>url</name><value><string>http://faulty.example/</string></value></member>"
    b"</struct></value>"
    b"</data></array></value></param></params></methodResponse>\r\n"
)

XML_START = b'<?xml version="1.0"?>\r\n<methodResponse>\r\n<params>\r\n<param>\r\n<value><string>post-'

LARGE_HEAD = (
    b'<?xml version="1.0"?>\r\n<methodResponse><params><param><value><array><data>'
    b"<value><struct>"
    b"<member><name>blogid</name><value><string>1</string></value></member>"
    b"<member><name>blogName</name><value><string>"
)
LARGE_TAIL = (
    b"END</string></value></member>"
    b"</struct></value>"
    b"</data></array></value></param></params></methodResponse>\r\n"
)


def large_answer(size):
    filler = size - len(LARGE_HEAD) - len(LARGE_TAIL)
    if filler < 0:
        raise ValueError("--size is too small for an answer")
    return LARGE_HEAD + b"x" * filler + LARGE_TAIL


def garbage(kind, size):
    # A seeded megabyte repeated: the same bytes on every run, made quickly.
    generator = random.Random(20240508)
    block = generator.randbytes(1024 * 1024)
    head = b'<?xml version="1.0"?>\r\n<methodResponse>' if kind == "xml" else b""
    data = head + block * (size // len(block) + 1)
    return data[:size]


class Handler(QuietRequests, http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def wait_for_hang_up(self):
        # Holds the connection open without a word until the client gives up.
        connection = self.connection
        while True:
            ready, _, _ = select.select([connection], [], [], 1.0)
            if ready:
                try:
                    if not connection.recv(65536):
                        break
                except OSError:
                    break
        self.close_connection = True

    def send_head(self, status, reason, headers):
        lines = ["HTTP/1.1 %d %s" % (status, reason)] + ["%s: %s" % h for h in headers]
        self.wfile.write(("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))

    def send_body(self, pieces, length=None):
        # Sends the pieces with a Content-Length (the given one, or their total), or chunked when
        # --chunked is on; pieces may be endless. Ends quietly when the client hangs up.
        headers = [("Content-Type", "text/xml")]
        if self.server.chunked:
            headers.append(("Transfer-Encoding", "chunked"))
        else:
            if length is None:
                pieces = list(pieces)
                length = sum(len(piece) for piece in pieces)
            headers.append(("Content-Length", str(length)))
        try:
            self.send_head(200, "OK", headers)
            for piece in pieces:
                if self.server.chunked:
                    piece = b"%x\r\n%s\r\n" % (len(piece), piece)
                self.wfile.write(piece)
            if self.server.chunked:
                self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()
        except OSError:
            self.close_connection = True

    def do_GET(self):
        # A page asked for from a silent server gets no word either; other modes refuse a GET.
        if self.server.mode == "silent":
            self.wait_for_hang_up()
        else:
            self.send_error(405)

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        server = self.server
        if server.only_post and b"blogger.getUsersBlogs" in body:
            self.send_head(200, "OK", [("Content-Type", "text/xml"),
                                       ("Content-Length", str(len(DISCOVERY_ANSWER)))])
            self.wfile.write(DISCOVERY_ANSWER)
            return

        mode = server.mode
        if mode == "silent":
            self.wait_for_hang_up()
        elif mode == "stall":
            self.send_head(200, "OK", [("Content-Type", "text/xml"), ("Content-Length", "4000")])
            self.wfile.write(XML_START)
            self.wfile.flush()
            self.wait_for_hang_up()
        elif mode == "cut":
            self.send_head(200, "OK", [("Content-Type", "text/xml"), ("Content-Length", "4000"),
                                       ("Connection", "close")])
            self.wfile.write(XML_START)
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        elif mode == "garbage":
            data = server.garbage
            self.send_head(200, "OK", [("Content-Type", "text/xml"), ("Content-Length", str(len(data)))])
            try:
                self.wfile.write(data)
            except OSError:
                self.close_connection = True
        elif mode == "redirect":
            target = "/loop/b" if self.path.endswith("/a") else "/loop/a"
            self.send_head(302, "Found", [("Location", target), ("Content-Length", "0")])
        elif mode == "endless":
            def endless():
                yield XML_START
                block = b"x" * 65536
                while True:
                    yield block
            self.send_body(endless(), length=10**12)
        elif mode == "drip":
            def drip():
                while True:
                    for byte in XML_START + b" " * 64:
                        time.sleep(0.9)
                        yield bytes([byte])
            self.send_body(drip(), length=4000)
        elif mode == "large":
            data = large_answer(server.size)
            self.send_body(data[i:i + 65536] for i in range(0, len(data), 65536))
        elif mode == "big-header":
            try:
                self.send_head(200, "OK", [("X-Filler", "f" * server.size), ("Content-Type", "text/xml"),
                                           ("Content-Length", str(len(DISCOVERY_ANSWER)))])
                self.wfile.write(DISCOVERY_ANSWER)
            except OSError:
                self.close_connection = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", required=True,
                        choices=["silent", "stall", "cut", "garbage", "redirect", "big-header", "no-accept",
                                 "endless", "drip", "large"])
    parser.add_argument("--size", type=int, default=50 * 1024 * 1024)
    parser.add_argument("--garbage", choices=["binary", "xml"], default="binary")
    parser.add_argument("--chunked", action="store_true")
    parser.add_argument("--only-post", action="store_true")
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()

    if args.mode == "no-accept":
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", args.port))
        listener.listen(0)
        port = listener.getsockname()[1]
        # Connections that are never accepted fill the queue; once it is full the kernel drops
        # further connection attempts, which then time out.
        fillers = []
        while True:
            filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            filler.settimeout(0.5)
            fillers.append(filler)
            try:
                filler.connect(("127.0.0.1", port))
            except OSError:
                break
            if len(fillers) > 64:
                print("listen queue never filled", file=sys.stderr)
                return 1
        print(port, flush=True)
        threading.Event().wait()
        return 0

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.mode = args.mode
    server.only_post = args.only_post
    server.size = args.size
    server.chunked = args.chunked
    server.garbage = garbage(args.garbage, args.size) if args.mode == "garbage" else b""
    return serve(server)


if __name__ == "__main__":
    sys.exit(main())
