#!/usr/bin/env python3
"""Serves the built page: serve.py --directory DIR [--host ADDR] [--port N] [--board URL].

A plain static server with the types the page needs and no caching by the browser's HTTP cache
(the service worker keeps the files for offline play). Loopback unless another address is asked for.
Requests for /lb/... go on to the board server at URL (http://127.0.0.1:8090 by default), so the
page reaches its leaderboards on its own origin, from a phone on the network too.
"""
import argparse
import functools
import http.client
import http.server
import urllib.parse

# What passes through to the board server and back.
REQUEST_HEADERS = ("Accept-Encoding", "Content-Type")
ANSWER_HEADERS = ("Content-Type", "Content-Encoding", "Cache-Control", "Vary")
BOARD_TIMEOUT_S = 15


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    board = None  # (host, port) of the board server

    def end_headers(self):
        if not self._proxied:
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    _proxied = False

    def for_board(self):
        path = self.path.split("?", 1)[0]
        return path == "/lb" or path.startswith("/lb/")

    def do_GET(self):
        return self.to_board() if self.for_board() else super().do_GET()

    def do_HEAD(self):
        return self.to_board() if self.for_board() else super().do_HEAD()

    def do_POST(self):
        if self.for_board():
            return self.to_board()
        self.send_error(405, "only the leaderboards take a POST")

    def to_board(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else None
        headers = {name: self.headers[name] for name in REQUEST_HEADERS if self.headers.get(name)}
        connection = http.client.HTTPConnection(*self.board, timeout=BOARD_TIMEOUT_S)
        try:
            connection.request(self.command, self.path, body=body, headers=headers)
            answer = connection.getresponse()
            data = answer.read()
        except OSError as error:
            # The page's client sees an answer, not a network error: the proxy is there.
            message = f"no board server at {self.board[0]}:{self.board[1]} ({error})\n".encode()
            self.send_response(502)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(message)))
            self.end_headers()
            self.wfile.write(message)
            return
        finally:
            connection.close()
        self._proxied = True
        self.send_response(answer.status)
        for name in ANSWER_HEADERS:
            if answer.getheader(name):
                self.send_header(name, answer.getheader(name))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--directory", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--board", default="http://127.0.0.1:8090",
                        help="the board server that /lb/ goes to (http://HOST:PORT)")
    options = parser.parse_args()
    board = urllib.parse.urlsplit(options.board)
    if board.scheme != "http" or not board.hostname or board.path not in ("", "/"):
        parser.error(f"--board {options.board}: expected http://HOST:PORT")
    PageHandler.board = (board.hostname, board.port or 80)
    handler = functools.partial(PageHandler, directory=options.directory)
    with http.server.ThreadingHTTPServer((options.host, options.port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
