#!/usr/bin/env python3
"""A content server written apart from the client's code: serves the files of a folder over
loopback HTTP/1.0 and answers the paths given with --fault SUFFIX=KIND wrongly:
  wrong       the file with its first byte changed
  cut         half the file without a Content-Length, then the connection closes
  longer      the file and one byte more, with a Content-Length that says so
  stall-head  reads the request and never answers
  stall-body  the headers and half the file, then nothing
  error500    a 500 answer
Prints "listening on 127.0.0.1:PORT" once it accepts connections."""

import argparse
import http.server
import os
import sys
import threading

parser = argparse.ArgumentParser()
parser.add_argument("root")
parser.add_argument("--fault", action="append", default=[])
args = parser.parse_args()
faults = dict(fault.split("=", 1) for fault in args.fault)
forever = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *_):
        pass

    def do_GET(self):
        path = os.path.normpath(os.path.join(args.root, self.path.lstrip("/")))
        kind = next((k for suffix, k in faults.items() if self.path.endswith(suffix)), None)
        if kind == "stall-head":
            forever.wait()
        if kind == "error500":
            self.send_error(500)
            return
        if not path.startswith(os.path.abspath(args.root)) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        if kind == "wrong":
            body = bytes([body[0] ^ 0xFF]) + body[1:]
        if kind == "longer":
            body += b"!"
        self.send_response(200)
        if kind != "cut":
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if kind in ("cut", "stall-body"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            if kind == "stall-body":
                forever.wait()
            return
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(f"listening on 127.0.0.1:{server.server_address[1]}", flush=True)
server.serve_forever()
