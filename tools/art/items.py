"""Rewards, 240x240: fortune cookies, coin, heart, points."""

import math

from svg import *  # noqa: F401,F403

COOKIE = "#F2B14C"
COOKIE_DARK = "#C98328"


def fortune_cookie():
    d = Doc(240, 240)
    d.ground(120, 200, 92, 14)
    # the paper slip hanging from the pinch
    d.group(transform="rotate(12 124 160)")
    d.path(rrect(110, 146, 28, 64, 3), fill=WHITE, sw=5)
    d.path("M124 164 L124 176 M124 184 L124 196", stroke=RED, sw=4)
    d.end()
    # a dome folded in half: two lobes either side of a central crease
    body = ("M26 142 C24 92 68 60 120 60 C172 60 216 92 214 142 C214 166 196 176 178 170 C158 164 140 152 120 152 "
            "C100 152 82 164 62 170 C44 176 26 166 26 142 Z")
    d.path(body, fill=d.linear(30, 60, 210, 180, [(0, "#FFD88A"), (0.5, COOKIE), (1, COOKIE_DARK)]), stroke=None)
    crease = "M120 152 C102 134 98 110 110 84 C116 92 124 92 130 84 C142 110 138 134 120 152 Z"
    d.path(crease, fill="#CF8A2C", stroke=None)
    d.path("M120 152 C102 134 98 110 110 84", stroke=INK, sw=5)
    d.path("M120 152 C138 134 142 110 130 84", stroke=INK, sw=5)
    d.path("M48 112 C56 88 76 74 96 70", stroke="#FFF0C4", sw=8, opacity=0.9)
    d.path("M162 74 C180 82 192 96 196 110", stroke="#FFE6A8", sw=5, opacity=0.7)
    for x, y in ((70, 128), (168, 118), (182, 146), (58, 150)):
        d.circle(x, y, 2.5, fill=COOKIE_DARK, stroke=None, opacity=0.8)
    d.path(body, sw=OUT)
    d.sparkle(196, 48, 14, fill=WHITE)
    d.sparkle(40, 64, 8, fill=WHITE)
    return d


def half(d, mirror):
    t = "translate(240 0) scale(-1 1)" if mirror else None
    d.group(transform=t)
    shell = "M30 132 C28 90 62 60 104 60 C116 60 124 66 120 80 L112 100 L124 114 L110 132 L118 152 C96 168 60 170 42 160 C34 152 30 144 30 132 Z"
    d.path(shell, fill=d.linear(30, 60, 120, 170, [(0, "#FFD88A"), (0.6, COOKIE), (1, COOKIE_DARK)]), stroke=None)
    d.path("M52 88 C64 74 82 68 98 68", stroke="#FFF0C4", sw=7, opacity=0.9)
    d.path("M120 80 L112 100 L124 114 L110 132 L118 152 C110 140 100 130 98 112 C96 96 104 86 120 80 Z", fill="#D9902E", stroke=None)
    d.path(shell, sw=OUT)
    d.end()


def fortune_cookie_broken():
    d = Doc(240, 240)
    d.ground(120, 200, 96, 14)
    # light burst behind
    d.circle(120, 112, 100, fill=d.radial(120, 112, 100, [(0, "#FFF3C0", 0.95), (1, "#FFF3C0", 0)]), stroke=None)
    d.group(transform="rotate(-16 70 120) translate(-14 16)")
    half(d, False)
    d.end()
    d.group(transform="rotate(16 170 120) translate(14 16)")
    half(d, True)
    d.end()
    # the fortune flying out
    d.group(transform="rotate(-8 120 74)")
    d.path("M70 62 L170 62 L166 90 L74 90 Z", fill=WHITE, sw=5)
    d.path("M86 76 L104 76 M112 76 L124 76 M132 76 L154 76", stroke=RED, sw=4.5)
    d.end()
    for x, y, r in ((104, 178, 5), (126, 186, 4), (140, 172, 3.5), (92, 190, 3)):
        d.circle(x, y, r, fill=COOKIE, sw=3)
    for x, y, r in ((50, 42, 12), (196, 40, 10), (210, 112, 8), (28, 108, 7)):
        d.sparkle(x, y, r, fill=WHITE)
    return d


def coin():
    d = Doc(240, 240)
    d.ground(120, 212, 70, 11)
    # thickness
    d.circle(120, 124, 86, fill=GOLD_DARK, sw=OUT)
    # face with a square hole (even-odd fill lets the card show through)
    face = "M34 118 A86 86 0 1 0 206 118 A86 86 0 1 0 34 118 Z M100 98 L140 98 L140 138 L100 138 Z"
    d.path(face, fill=d.linear(40, 40, 200, 200, [(0, "#FFE9A0"), (0.45, GOLD), (1, "#E39A22")]), stroke=None,
           fill_rule="evenodd")
    d.circle(120, 118, 66, stroke="#D08A1C", sw=5)
    d.circle(120, 118, 66, stroke="#FFF1B8", sw=2, opacity=0.8, transform="translate(-1.5 -1.5)")
    d.path("M100 98 L140 98 L140 138 L100 138 Z", stroke=INK, sw=6)
    d.path("M94 92 L146 92 L146 144 L94 144 Z", stroke="#D08A1C", sw=4)
    # four embossed marks around the hole
    for x, y, w, h in ((112, 62, 16, 18), (112, 156, 16, 18), (64, 110, 18, 16), (158, 110, 18, 16)):
        d.path(rrect(x, y, w, h, 4), fill="#FFD666", stroke="#C98A1E", sw=3)
    d.path("M50 96 A72 72 0 0 1 104 44", stroke=WHITE, sw=8, opacity=0.7)
    d.path("M34 118 A86 86 0 1 0 206 118 A86 86 0 1 0 34 118 Z", sw=OUT)
    d.sparkle(182, 56, 16, fill=WHITE)
    return d


def heart_path(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(cx), f(cy + 70 * s),
        f(cx - 40 * s), f(cy + 44 * s), f(cx - 92 * s), f(cy + 10 * s), f(cx - 90 * s), f(cy - 34 * s),
        f(cx - 88 * s), f(cy - 74 * s), f(cx - 30 * s), f(cy - 88 * s), f(cx), f(cy - 46 * s),
        f(cx + 30 * s), f(cy - 88 * s), f(cx + 88 * s), f(cy - 74 * s), f(cx + 90 * s), f(cy - 34 * s),
        f(cx + 92 * s), f(cy + 10 * s), f(cx + 40 * s), f(cy + 44 * s), f(cx), f(cy + 70 * s)))


def heart():
    d = Doc(240, 240)
    d.ground(120, 210, 66, 11)
    p = heart_path(120, 124, 1.0)
    d.path(p, fill=d.linear(40, 40, 200, 200, [(0, "#FF7A66"), (0.5, "#E8433A"), (1, "#B82A2A")]), stroke=None)
    d.path(heart_path(128, 134, 0.72), fill="#C8302E", stroke=None, opacity=0.35)
    d.ellipse(78, 82, 22, 13, fill=WHITE, stroke=None, opacity=0.8, rot=-40)
    d.circle(58, 108, 6, fill=WHITE, stroke=None, opacity=0.7)
    d.path(p, sw=OUT)
    d.sparkle(186, 50, 14, fill=WHITE)
    return d


def points():
    """Points: a cut violet gem."""
    d = Doc(240, 240)
    d.ground(120, 212, 70, 11)
    top, mid, bot = 56, 98, 200
    outer = [(44, mid), (82, top), (158, top), (196, mid), (120, bot)]
    d.path(pts(outer), fill="#7E4FC8", stroke=None)
    # facets
    d.path(pts([(82, top), (158, top), (140, mid), (100, mid)]), fill="#C6A6F4", stroke=None)
    d.path(pts([(44, mid), (82, top), (100, mid)]), fill="#A47CE6", stroke=None)
    d.path(pts([(196, mid), (158, top), (140, mid)]), fill="#8E5DD8", stroke=None)
    d.path(pts([(44, mid), (100, mid), (120, bot)]), fill="#9B6FE0", stroke=None)
    d.path(pts([(100, mid), (140, mid), (120, bot)]), fill="#B48CEE", stroke=None)
    d.path(pts([(140, mid), (196, mid), (120, bot)]), fill="#6A3DB4", stroke=None)
    for a, b in (((44, mid), (196, mid)), ((100, mid), (120, bot)), ((140, mid), (120, bot)), ((82, top), (100, mid)),
                 ((158, top), (140, mid))):
        d.path("M%s %s L%s %s" % (a[0], a[1], b[0], b[1]), stroke="#4E2A8A", sw=3, opacity=0.6)
    d.path("M92 68 L126 68", stroke=WHITE, sw=7, opacity=0.85)
    d.path("M62 106 L92 150", stroke=WHITE, sw=5, opacity=0.5)
    d.path(pts(outer), sw=OUT)
    d.sparkle(176, 58, 18, fill=WHITE)
    d.sparkle(58, 150, 9, fill=WHITE)
    return d


def pictures():
    return {
        "Items/FortuneCookie": fortune_cookie(),
        "Items/FortuneCookieBroken": fortune_cookie_broken(),
        "Items/Coin": coin(),
        "Items/Heart": heart(),
        "Items/Points": points(),
    }
