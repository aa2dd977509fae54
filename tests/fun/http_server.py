#!/usr/bin/env python3
"""A small HTTP server on the loopback address for the download tests.

Usage: http_server.py start PORT_FILE [PICTURE]
           starts it in the background; returns once PORT_FILE holds
           "PORT PID". PICTURE is the file served as the status picture.
       http_server.py stop PORT_FILE    ends it

Paths:
  /body           200, a 3,000-byte binary body (zero bytes included)
  /empty          200, Content-Length 0
  /not-found      404 with a text body
  /slow-headers   sends nothing for a minute
  /slow-body      headers and half the body, then nothing for a minute
  /at-cap         200, exactly 1 MiB
  /over-cap       200, 2 MiB with Content-Length
  /over-cap-open  200, 2 MiB with no Content-Length, ended by closing
  /pa?p=2:123:41  200, the status picture
  /pa?p=2:124:41  200, a body that is no picture
  /pa (others)    404
"""
import http.server
import os
import signal
import socketserver
import sys
import time

MIB = 1024 * 1024


PATTERN = bytes((i * 7 + 3) % 256 for i in range(2 * 1024 * 1024))


def body_bytes(n):
    return PATTERN[:n]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    picture = b""

    def log_message(self, *args):
        pass

    def send_body(self, status, body, length=True):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        try:
            if self.path == "/pa?p=2:123:41":
                self.send_body(200, self.picture)
            elif self.path == "/pa?p=2:124:41":
                self.send_body(200, b"<html>not a picture</html>")
            elif path == "/body":
                self.send_body(200, body_bytes(3000))
            elif path == "/empty":
                self.send_body(200, b"")
            elif path == "/slow-headers":
                time.sleep(60)
            elif path == "/slow-body":
                self.send_response(200)
                self.send_header("Content-Length", "2000")
                self.end_headers()
                self.wfile.write(body_bytes(1000))
                self.wfile.flush()
                time.sleep(60)
            elif path == "/at-cap":
                self.send_body(200, body_bytes(MIB))
            elif path == "/over-cap":
                self.send_body(200, body_bytes(2 * MIB))
            elif path == "/over-cap-open":
                self.send_body(200, body_bytes(2 * MIB), length=False)
            else:
                self.send_body(404, b"not found")
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up first, as it should on the slow paths


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def start(port_file, picture=None):
    if picture:
        with open(picture, "rb") as f:
            Handler.picture = f.read()
    try:
        os.remove(port_file)
    except FileNotFoundError:
        pass
    if os.fork() == 0:
        os.setsid()
        # Let go of the caller's output so that ctest does not wait on it.
        devnull = os.open(os.devnull, os.O_RDWR)
        for fd in (0, 1, 2):
            os.dup2(devnull, fd)
        server = Server(("127.0.0.1", 0), Handler)
        tmp = port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d %d\n" % (server.server_address[1], os.getpid()))
        os.replace(tmp, port_file)
        server.serve_forever()
        os._exit(0)
    for _ in range(100):
        if os.path.exists(port_file):
            return 0
        time.sleep(0.05)
    return 1


def stop(port_file):
    try:
        with open(port_file) as f:
            pid = int(f.read().split()[1])
        os.kill(pid, signal.SIGTERM)
    except (FileNotFoundError, ProcessLookupError, IndexError, ValueError):
        pass
    return 0


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ("start", "stop"):
        sys.exit(__doc__)
    sys.exit(start(*sys.argv[2:]) if sys.argv[1] == "start" else stop(sys.argv[2]))
