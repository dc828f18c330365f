#!/usr/bin/env python3
"""Prints what a phone downloads for the page: page_size.py PAGE_DIR.

Each file as stored and gzip-compressed (level 9, as a server or CDN would send it), and the
totals for the program and its data and for the whole page.
"""
import gzip
import sys
from pathlib import Path


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    page = Path(sys.argv[1])
    files = sorted(p for p in page.iterdir() if p.is_file())
    if not files:
        sys.exit(f"page_size.py: no files in {page}")
    rows = []
    for path in files:
        data = path.read_bytes()
        rows.append((path.name, len(data), len(gzip.compress(data, 9, mtime=0))))
    width = max(len(name) for name, _, _ in rows)
    for name, raw, packed in rows:
        print(f"{name:<{width}}  {raw / 1e6:7.3f} MB  {packed / 1e6:7.3f} MB gzip")
    core = [r for r in rows if r[0] in ("tobberly.wasm", "tobberly.data")]
    for label, chosen in (("wasm + data", core), ("whole page", rows)):
        print(f"{label:<{width}}  {sum(r[1] for r in chosen) / 1e6:7.3f} MB  "
              f"{sum(r[2] for r in chosen) / 1e6:7.3f} MB gzip")


if __name__ == "__main__":
    main()
