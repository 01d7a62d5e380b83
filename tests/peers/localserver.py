"""What every test server in this folder does alike: it keeps quiet about each request, tells
its port on stdout once it accepts connections, and serves until it is stopped."""


class QuietRequests:
    """Mixed into a request handler: no log line for each request on stderr."""

    def log_message(self, format, *args):
        pass


def serve(server):
    """Prints the server's port as the first line on stdout, then serves until interrupted."""
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0
