#!/usr/bin/env python3
"""Serves the built page: serve.py --directory DIR [--host ADDR] [--port N].

A plain static server with the types the page needs and no caching by the browser's HTTP cache
(the service worker keeps the files for offline play). Loopback unless another address is asked for.
"""
import argparse
import functools
import http.server


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--directory", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    options = parser.parse_args()
    handler = functools.partial(PageHandler, directory=options.directory)
    with http.server.ThreadingHTTPServer((options.host, options.port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
