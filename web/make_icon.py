#!/usr/bin/env python3
"""Draws the page's home-screen icon: a steamed bun on a card, on the game's warm orange.

Writes web/icon-192.png and web/icon-512.png (plain Python, no imaging library). The shapes are
sampled 4x4 per pixel for smooth edges. Run it again after changing the drawing.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

ORANGE = (232, 163, 61)
BROWN = (58, 36, 24)
CREAM = (255, 243, 223)
BUN = (252, 249, 240)
BUN_SHADE = (228, 214, 190)
BLUSH = (240, 150, 120)


def rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def colour_at(x, y):
    """The colour at a point of the unit square (0..1, y down); the icon fills it edge to edge
    so that a maskable crop keeps the middle."""
    colour = ORANGE
    # The card, tilted a little.
    angle = math.radians(-6)
    dx, dy = x - 0.5, y - 0.52
    rx = dx * math.cos(angle) - dy * math.sin(angle) + 0.5
    ry = dx * math.sin(angle) + dy * math.cos(angle) + 0.52
    if rounded_rect(rx, ry, 0.20, 0.16, 0.80, 0.88, 0.07):
        colour = BROWN
    if rounded_rect(rx, ry, 0.225, 0.185, 0.775, 0.855, 0.055):
        colour = CREAM
    # The bun: a dome with a flat base and pleats gathered at the top.
    if ellipse(x, y, 0.5, 0.60, 0.22, 0.17) and y <= 0.70:
        colour = BUN
        pleat = math.atan2(y - 0.43, x - 0.5)
        if y < 0.62 and math.sin(pleat * 9) > 0.86:
            colour = BUN_SHADE
    if 0.70 < y <= 0.725 and abs(x - 0.5) < 0.2:
        colour = BUN_SHADE
    if ellipse(x, y, 0.5, 0.43, 0.035, 0.025):
        colour = BUN_SHADE
    # A smile and two cheeks.
    if ellipse(x, y, 0.43, 0.60, 0.018, 0.022) or ellipse(x, y, 0.57, 0.60, 0.018, 0.022):
        colour = BROWN
    if ellipse(x, y, 0.39, 0.645, 0.03, 0.016) or ellipse(x, y, 0.61, 0.645, 0.03, 0.016):
        colour = BLUSH
    r = math.hypot(x - 0.5, y - 0.63)
    if 0.035 < r < 0.05 and y > 0.64:
        colour = BROWN
    return colour


def render(size, samples=4):
    rows = []
    step = 1.0 / (size * samples)
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px * samples + sx + 0.5) * step, (py * samples + sy + 0.5) * step)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            n = samples * samples
            row += bytes((acc[0] // n, acc[1] // n, acc[2] // n))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    for size in (192, 512):
        (folder / f"icon-{size}.png").write_bytes(png(size, render(size)))


if __name__ == "__main__":
    main()
