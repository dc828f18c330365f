#!/usr/bin/env python3
"""Compares two folders of shots (tools/shots/shots.sh) pixel by pixel.

Usage: python3 tools/shots/compare_shots.py OLD_OUT NEW_OUT [--sides DIR] [--rounding N]

Prints one line per shot that differs by more than N levels in a channel: the largest
difference, how many pixels differ by more than N and by more than 8, and the box they lie in.
The default N is 4: software frames draw a steady tint from a copy with the tint applied, which
scaled lands up to 4 levels from a tinted draw. With --sides, writes old | new | difference
(amplified) for each of them. Exit status 1 when any shot differs beyond rounding or is missing
on one side. Needs Pillow (Debian: python3-pil).
"""
import argparse
import sys
from pathlib import Path

from PIL import Image, ImageChops


def channel_max(a, b):
    r, g, b_ = ImageChops.difference(a, b).split()
    return ImageChops.lighter(ImageChops.lighter(r, g), b_)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old", type=Path)
    parser.add_argument("new", type=Path)
    parser.add_argument("--sides", type=Path)
    parser.add_argument("--rounding", type=int, default=4)
    args = parser.parse_args()
    old_shots = {p.relative_to(args.old) for p in args.old.rglob("*.png")}
    new_shots = {p.relative_to(args.new) for p in args.new.rglob("*.png")}
    bad = 0
    for missing in sorted(old_shots ^ new_shots):
        print(f"{missing}: only in {'old' if missing in old_shots else 'new'}")
        bad += 1
    same = 0
    for shot in sorted(old_shots & new_shots):
        a = Image.open(args.old / shot).convert("RGB")
        b = Image.open(args.new / shot).convert("RGB")
        if a.size != b.size:
            print(f"{shot}: {a.size[0]}x{a.size[1]} against {b.size[0]}x{b.size[1]}")
            bad += 1
            continue
        diff = channel_max(a, b)
        hist = diff.histogram()
        over = sum(hist[args.rounding + 1:])
        if over == 0:
            same += 1
            continue
        bad += 1
        largest = max(i for i, n in enumerate(hist) if n)
        box = diff.point(lambda v: 255 if v > args.rounding else 0).getbbox()
        print(f"{shot}: up to {largest}, {over} px over {args.rounding}, {sum(hist[9:])} px over 8, in {box}")
        if args.sides:
            w, h = a.size
            side = Image.new("RGB", (w * 3 + 20, h), "white")
            side.paste(a, (0, 0))
            side.paste(b, (w + 10, 0))
            side.paste(diff.point(lambda v: min(255, v * 8)).convert("RGB"), (2 * w + 20, 0))
            target = args.sides / shot
            target.parent.mkdir(parents=True, exist_ok=True)
            side.save(target)
    print(f"{same} of {len(old_shots & new_shots)} shots alike within {args.rounding} levels")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
