"""Rewards, 240x240: fortune cookies, coin, heart, points."""

import math

from svg import *  # noqa: F401,F403

COOKIE = "#F2B14C"
COOKIE_DARK = "#C98328"


def fortune_cookie():
    d = Doc(240, 240)
    d.ground(120, 204, 96, 13)
    # a shell folded in half: two drooping wings pinched up at the middle
    body = ("M18 150 C14 100 60 60 120 60 C180 60 226 100 222 150 C220 178 200 190 182 180 C164 168 146 142 120 130 "
            "C94 142 76 168 58 180 C40 190 20 178 18 150 Z")
    # the slip of paper, pinched in the fold
    d.group(transform="rotate(8 120 150)")
    d.path(rrect(106, 120, 28, 82, 3), fill=WHITE, sw=5)
    d.path("M120 160 L120 172 M120 180 L120 192", stroke=RED, sw=4)
    d.end()
    d.path(body, fill=d.linear(30, 60, 210, 190, [(0, "#FFD88A"), (0.5, COOKIE), (1, COOKIE_DARK)]), stroke=None)
    # the inside of the fold showing along the notch
    d.path("M58 180 C76 168 94 142 120 130 C146 142 164 168 182 180 C168 160 148 138 120 122 C92 138 72 160 58 180 Z",
           fill="#FBD58A", stroke=None)
    crease = "M120 130 C102 112 100 92 110 72 C116 78 124 78 130 72 C140 92 138 112 120 130 Z"
    d.path(crease, fill="#CF8A2C", stroke=None)
    d.path("M120 130 C102 112 100 92 110 72", stroke=INK, sw=5)
    d.path("M120 130 C138 112 140 92 130 72", stroke=INK, sw=5)
    d.path("M40 118 C46 92 66 76 92 68", stroke="#FFF0C4", sw=8, opacity=0.9)
    d.path("M164 72 C184 80 198 96 204 114", stroke="#FFE6A8", sw=5, opacity=0.7)
    for x, y in ((62, 132), (174, 124), (192, 150), (44, 156)):
        d.circle(x, y, 2.5, fill=COOKIE_DARK, stroke=None, opacity=0.8)
    d.path(body, sw=OUT)
    d.sparkle(200, 42, 14, fill=WHITE)
    d.sparkle(40, 56, 8, fill=WHITE)
    return d


def half(d, mirror):
    """The left half of the folded cookie (mirrored for the right), broken along a jagged line."""
    d.group(transform="translate(240 0) scale(-1 1)" if mirror else None)
    shell = ("M120 60 C60 60 14 100 18 150 C20 178 40 190 58 180 C76 168 94 142 120 130 "
             "L110 118 L124 106 L110 92 L122 80 L112 68 Z")
    d.path(shell, fill=d.linear(20, 60, 130, 190, [(0, "#FFD88A"), (0.6, COOKIE), (1, COOKIE_DARK)]), stroke=None)
    d.path("M58 180 C76 168 94 142 120 130 L112 124 C92 138 72 160 58 180 Z", fill="#FBD58A", stroke=None)
    d.path("M110 118 L124 106 L110 92 L122 80 L112 68 L104 76 C100 92 102 108 110 118 Z", fill="#E8B060", stroke=None)
    d.path("M40 118 C46 92 66 76 92 68", stroke="#FFF0C4", sw=8, opacity=0.9)
    d.circle(62, 132, 2.5, fill=COOKIE_DARK, stroke=None, opacity=0.8)
    d.circle(44, 156, 2.5, fill=COOKIE_DARK, stroke=None, opacity=0.8)
    d.path(shell, sw=OUT)
    d.end()


def fortune_cookie_broken():
    d = Doc(240, 240)
    d.ground(120, 200, 96, 14)
    # light burst behind
    d.circle(120, 112, 100, fill=d.radial(120, 112, 100, [(0, "#FFF3C0", 0.95), (1, "#FFF3C0", 0)]), stroke=None)
    d.group(transform="translate(120 128) scale(0.84) translate(-120 -128)")
    d.group(transform="translate(-14 10) rotate(-12 90 150)")
    half(d, False)
    d.end()
    d.group(transform="translate(14 10) rotate(12 150 150)")
    half(d, True)
    d.end()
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
