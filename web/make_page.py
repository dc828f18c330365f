#!/usr/bin/env python3
"""Puts the page beside the built program: make_page.py WEB_SOURCES PAGE_DIR.

Copies the page's files, and writes the service worker with the list of files it keeps for
offline play and a version that changes whenever any of them changes.
"""
import hashlib
import json
import shutil
import sys
from pathlib import Path

COPIED = ["index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"]
BUILT = ["tobberly.js", "tobberly.wasm", "tobberly.data"]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_page.py WEB_SOURCES PAGE_DIR")
    sources, page = Path(sys.argv[1]), Path(sys.argv[2])
    for name in COPIED:
        shutil.copyfile(sources / name, page / name)
    missing = [name for name in BUILT if not (page / name).is_file()]
    if missing:
        sys.exit(f"make_page.py: {', '.join(missing)} missing in {page}")
    files = COPIED + BUILT
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (page / name).read_bytes())
    worker = (sources / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    (page / "sw.js").write_text(worker)


if __name__ == "__main__":
    main()
