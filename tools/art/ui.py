"""Interface pictures: candy buttons with a darker lip, tabs, panels, tray, arrows, pointers, logo."""

import math

from svg import *  # noqa: F401,F403

VIOLET = "#8E5BD6"


# --- icons: white shapes with an ink outline, centred on (cx, cy), s = 1 for a 100-unit icon --------

def stroke_icon(d, p, w, s=1.0):
    d.path(p, stroke=INK, sw=(w + 12) * s)
    d.path(p, stroke=WHITE, sw=w * s)


def fill_icon(d, p, s=1.0, fill=WHITE):
    d.path(p, fill=fill, sw=6 * s)


def icon(d, kind, cx, cy, s=1.0):
    def P(*xy):
        return [(cx + x * s, cy + y * s) for x, y in zip(xy[::2], xy[1::2])]
    if kind == "play":
        fill_icon(d, rounded_poly(P(-22, -34, 36, 0, -22, 34), 8 * s), s)
    elif kind == "pause":
        for x in (-18, 18):
            fill_icon(d, rrect(cx + (x - 10) * s, cy - 30 * s, 20 * s, 60 * s, 6 * s), s)
    elif kind == "close":
        stroke_icon(d, pts(P(-24, -24, 24, 24), close=False) + " " + pts(P(24, -24, -24, 24), close=False), 18, s)
    elif kind == "left":
        stroke_icon(d, pts(P(14, -28, -16, 0, 14, 28), close=False), 20, s)
    elif kind == "right":
        stroke_icon(d, pts(P(-14, -28, 16, 0, -14, 28), close=False), 20, s)
    elif kind == "up":
        fill_icon(d, rounded_poly(P(0, -36, 32, 0, 12, 0, 12, 32, -12, 32, -12, 0, -32, 0), 5 * s), s)
    elif kind == "tick":
        stroke_icon(d, pts(P(-26, 2, -8, 22, 28, -20), close=False), 18, s)
    elif kind == "trophy":
        cup = "M%s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(cx - 26 * s), f(cy - 30 * s), f(cx + 26 * s), f(cy - 30 * s), f(cx + 26 * s), f(cy + 4 * s),
            f(cx + 12 * s), f(cy + 14 * s), f(cx), f(cy + 14 * s), f(cx - 12 * s), f(cy + 14 * s), f(cx - 26 * s),
            f(cy + 4 * s), f(cx - 26 * s), f(cy - 30 * s))
        for sx in (-1, 1):
            h = "M%s %s C%s %s %s %s %s %s" % (f(cx + sx * 24 * s), f(cy - 22 * s), f(cx + sx * 44 * s), f(cy - 24 * s),
                                            f(cx + sx * 40 * s), f(cy + 2 * s), f(cx + sx * 18 * s), f(cy + 4 * s))
            d.path(h, stroke=INK, sw=16 * s)
            d.path(h, stroke=WHITE, sw=6 * s)
        fill_icon(d, rrect(cx - 6 * s, cy + 10 * s, 12 * s, 16 * s, 2 * s), s)
        fill_icon(d, rrect(cx - 22 * s, cy + 24 * s, 44 * s, 12 * s, 5 * s), s)
        fill_icon(d, cup, s)
        d.sparkle(cx - 8 * s, cy - 14 * s, 8 * s, fill=GOLD)
    elif kind == "chart":
        for x, h in ((-24, 26), (0, 44), (24, 62)):
            fill_icon(d, rrect(cx + (x - 9) * s, cy + (30 - h) * s, 18 * s, h * s, 5 * s), s)
    elif kind == "people":
        for x, y, r in ((16, -4, 0.8), (-10, 0, 1.0)):
            d.circle(cx + x * s, cy + (y - 16) * s, 14 * r * s, fill=WHITE, sw=6 * s)
            d.path("M%s %s C%s %s %s %s %s %s Z" % (f(cx + (x - 24 * r) * s), f(cy + (y + 30 * r) * s),
                                                  f(cx + (x - 24 * r) * s), f(cy + (y + 2) * s), f(cx + (x + 24 * r) * s),
                                                  f(cy + (y + 2) * s), f(cx + (x + 24 * r) * s), f(cy + (y + 30 * r) * s)),
                   fill=WHITE, sw=6 * s)
    elif kind == "calendar":
        fill_icon(d, rrect(cx - 32 * s, cy - 26 * s, 64 * s, 60 * s, 9 * s), s)
        d.path(rrect(cx - 32 * s, cy - 26 * s, 64 * s, 18 * s, 8 * s), fill="#F0604A", sw=6 * s)
        for x in (-16, 16):
            fill_icon(d, rrect(cx + (x - 4) * s, cy - 36 * s, 8 * s, 20 * s, 4 * s), s)
        for x in (-16, 0, 16):
            for y in (4, 20):
                d.circle(cx + x * s, cy + y * s, 4 * s, fill=INK, stroke=None)
    elif kind == "speaker":
        fill_icon(d, rounded_poly(P(-34, -12, -18, -12, 4, -30, 4, 30, -18, 12, -34, 12), 4 * s), s)
    elif kind == "waves":
        for r in (16, 30):
            a = "M%s %s A%s %s 0 0 1 %s %s" % (f(cx + 8 * s + r * 0.7 * s), f(cy - r * 0.7 * s), f(r * s), f(r * s),
                                             f(cx + 8 * s + r * 0.7 * s), f(cy + r * 0.7 * s))
            stroke_icon(d, a, 8, s)
    elif kind == "note":
        d.path("M%s %s L%s %s L%s %s" % (f(cx - 8 * s), f(cy + 20 * s), f(cx - 8 * s), f(cy - 30 * s), f(cx + 22 * s),
                                        f(cy - 38 * s)), stroke=INK, sw=20 * s)
        d.path("M%s %s L%s %s" % (f(cx + 22 * s), f(cy - 38 * s), f(cx + 22 * s), f(cy + 12 * s)), stroke=INK, sw=20 * s)
        d.path("M%s %s L%s %s L%s %s L%s %s" % (f(cx - 8 * s), f(cy + 20 * s), f(cx - 8 * s), f(cy - 30 * s), f(cx + 22 * s),
                                               f(cy - 38 * s), f(cx + 22 * s), f(cy + 12 * s)), stroke=WHITE, sw=8 * s)
        d.ellipse(cx - 18 * s, cy + 22 * s, 14 * s, 11 * s, fill=WHITE, sw=6 * s, rot=-20)
        d.ellipse(cx + 12 * s, cy + 14 * s, 14 * s, 11 * s, fill=WHITE, sw=6 * s, rot=-20)
    elif kind == "slash":
        p = pts(P(-36, -36, 36, 36), close=False)
        d.path(p, stroke=INK, sw=22 * s)
        d.path(p, stroke="#F0604A", sw=10 * s)
    elif kind == "padlock":
        sh = "M%s %s L%s %s C%s %s %s %s %s %s L%s %s" % (f(cx - 16 * s), f(cy - 2 * s), f(cx - 16 * s), f(cy - 18 * s),
                                                        f(cx - 16 * s), f(cy - 44 * s), f(cx + 16 * s), f(cy - 44 * s),
                                                        f(cx + 16 * s), f(cy - 22 * s), f(cx + 16 * s), f(cy - 16 * s))
        d.path(sh, stroke=INK, sw=18 * s, transform="translate(%s 0)" % f(14 * s))
        d.path(sh, stroke=WHITE, sw=7 * s, transform="translate(%s 0)" % f(14 * s))
        fill_icon(d, rrect(cx - 28 * s, cy - 8 * s, 56 * s, 44 * s, 10 * s), s)
        d.circle(cx, cy + 12 * s, 6 * s, fill=INK, stroke=None)
    elif kind == "video":
        fill_icon(d, rrect(cx - 36 * s, cy - 24 * s, 54 * s, 48 * s, 10 * s), s)
        fill_icon(d, rounded_poly(P(20, -6, 38, -18, 38, 18, 20, 6), 3 * s), s)
        d.path(rounded_poly(P(-16, -12, 4, 0, -16, 12), 3 * s), fill=VIOLET, stroke=None)
    elif kind == "coin":
        d.circle(cx, cy, 22 * s, fill=GOLD, sw=6 * s)
        d.path(rrect(cx - 7 * s, cy - 7 * s, 14 * s, 14 * s, 2 * s), fill=GOLD_DARK, stroke=INK, sw=3 * s)


# --- button faces --------------------------------------------------------------------------

def round_button(kind, color, extra=None):
    d = Doc(160, 160)
    d.ellipse(80, 150, 58, 8, fill=INK, stroke=None, opacity=0.2)
    d.circle(80, 84, 66, fill=dark(color, 0.3), sw=OUT)
    d.circle(80, 76, 66, fill=d.vgrad(10, 142, light(color, 0.3), dark(color, 0.05), color), sw=OUT)
    d.path("M32 58 C40 34 60 22 84 20", stroke=WHITE, sw=8, opacity=0.55)
    icon(d, kind, 80, 76, 0.95)
    if extra:
        icon(d, extra, 80, 76, 0.95)
    return d


# Faces of pills that carry a white label: deep enough that the label reads at 4.5:1 or more
# (WCAG AA) all over the face, the light top of the gradient included.
LABEL_FACES = {JADE: "#1F7A56", RED: "#B03228", VIOLET: "#7444C0", GOLD: "#A35A12"}


def pill(d, x, y, w, h, color, lip=10, top=0.3):
    r = h / 2
    d.path(rrect(x, y + lip, w, h, r), fill=dark(color, 0.3), sw=OUT)
    d.path(rrect(x, y, w, h, r), fill=d.vgrad(y, y + h, light(color, top), dark(color, 0.05), color), sw=OUT)
    d.path("M%s %s L%s %s" % (f(x + r * 0.8), f(y + h * 0.2), f(x + w - r * 0.8), f(y + h * 0.2)), stroke=WHITE, sw=h * 0.08,
           opacity=0.45)


def wide_button():
    # label area: x 40..440, y 20..130
    d = Doc(480, 160)
    d.ellipse(240, 152, 200, 7, fill=INK, stroke=None, opacity=0.2)
    pill(d, 6, 6, 468, 134, LABEL_FACES[JADE], top=0.05)
    return d


def icon_pill(kind, color):
    # icon in the left circle (centre 75, 73); label area x 140..340, y 20..126
    color = LABEL_FACES.get(color, color)
    d = Doc(360, 160)
    d.ellipse(180, 152, 150, 7, fill=INK, stroke=None, opacity=0.2)
    pill(d, 6, 6, 348, 134, color, top=0.05)
    d.circle(75, 73, 50, fill=dark(color, 0.18), stroke=None, opacity=0.9)
    icon(d, kind, 75, 73, 0.8)
    return d


# --- tabs ----------------------------------------------------------------------------------

def tab(kind, color=GOLD):
    # icon at the left (centre 62, 64); label area x 110..284, y 18..110
    d = Doc(300, 120)
    p = "M6 118 L6 40 C6 18 18 6 40 6 L260 6 C282 6 294 18 294 40 L294 118 Z"
    d.path(p, fill=d.vgrad(6, 118, light(color, 0.3), dark(color, 0.1), color), sw=OUT)
    d.path("M40 22 L260 22", stroke=WHITE, sw=6, opacity=0.5)
    icon(d, kind, 64, 64, 0.9)
    return d


# --- frames and panels ---------------------------------------------------------------------

def popup_frame():
    # title ribbon: x 150..750, y 30..130; content area: x 70..830, y 190..1120
    d = Doc(900, 1200)
    d.path(rrect(18, 76, 864, 1108, 64), fill=INK, stroke=None, opacity=0.25, transform="translate(0 12)")
    d.path(rrect(18, 76, 864, 1108, 64), fill=d.vgrad(76, 1184, "#E2553C", RED_DARK), sw=OUT + 1)
    d.path(rrect(40, 98, 820, 1064, 46), fill=d.vgrad(98, 1162, "#FFF9EE", "#F5E2C0"), stroke=None)
    d.path(rrect(40, 98, 820, 1064, 46), stroke=GOLD, sw=6)
    d.path(rrect(56, 114, 788, 1032, 34), stroke="#E8C58E", sw=3)
    # corner ornaments: little gold cloud scrolls
    for cx, cy, sx, sy in ((84, 142, 1, 1), (816, 142, -1, 1), (84, 1118, 1, -1), (816, 1118, -1, -1)):
        p = "M%s %s a16 16 0 1 1 %s %s a9 9 0 1 0 %s %s" % (f(cx), f(cy + sy * 24), f(sx * 24), f(-sy * 24), f(sx * 14), f(sy * 10))
        d.path(p, stroke=GOLD_DARK, sw=5)
    # title ribbon with folded tails
    for s in (-1, 1):
        x0 = 450 + s * 300
        d.path("M%s 54 L%s 54 L%s 90 L%s 126 L%s 126 Z" % (x0, x0 + s * 80, x0 + s * 60, x0 + s * 80, x0),
               fill=RED_DARK, sw=OUT)
    d.path(rrect(140, 24, 620, 112, 24), fill=d.vgrad(24, 136, "#F07A4A", RED), sw=OUT)
    d.path(rrect(156, 38, 588, 84, 16), stroke=GOLD_LIGHT, sw=3, opacity=0.8)
    return d


def panel():
    # calm inner panel, content anywhere inside a 36-unit margin
    d = Doc(800, 400)
    d.path(rrect(8, 14, 784, 380, 44), fill=INK, stroke=None, opacity=0.15)
    d.path(rrect(8, 8, 784, 380, 44), fill=d.vgrad(8, 388, "#FFF6E6", "#F3DDB8"), stroke=BAMBOO_DARK, sw=6)
    d.path(rrect(22, 22, 756, 352, 32), stroke="#E8C58E", sw=3)
    return d


def dialogue_box():
    # text area: x 60..900, y 50..270
    d = Doc(960, 320)
    d.path(rrect(10, 20, 940, 290, 48), fill=INK, stroke=None, opacity=0.2)
    d.path(rrect(10, 10, 940, 290, 48), fill=d.vgrad(10, 300, "#FFFBF2", "#F6E6C8"), stroke=INK, sw=OUT + 1)
    d.path(rrect(26, 26, 908, 258, 34), stroke=RED, sw=5)
    d.path(rounded_poly([(880, 250), (912, 250), (896, 272)], 4), fill=RED, stroke=INK, sw=4)
    return d


def tray_counter():
    # icon area: x 14..106, y 10..102; number pill: x 16..104, y 106..142
    d = Doc(120, 150)
    d.path(rrect(4, 8, 112, 138, 26), fill=INK, stroke=None, opacity=0.2)
    d.path(rrect(4, 4, 112, 138, 26), fill=d.vgrad(4, 142, "#F3D28E", BAMBOO_DARK), sw=5)
    d.path(rrect(12, 10, 96, 92, 20), fill=d.vgrad(10, 102, "#FFF8EA", "#F0DDBA"), stroke=INK_SOFT, sw=3)
    for x in (30, 60, 90):
        d.path("M%s 104 L%s 140" % (x, x), stroke=BAMBOO_DARK, sw=2.5, opacity=0.6)
    d.path(rrect(16, 106, 88, 34, 17), fill="#6E4028", stroke=INK, sw=4)
    return d


def tray_bar():
    # the tray strip behind seven counters (1040x250): counters sit from x 40, y 22, 140 apart
    d = Doc(1040, 250)
    d.path(rrect(6, 14, 1028, 230, 50), fill=INK, stroke=None, opacity=0.22)
    d.path(rrect(6, 6, 1028, 230, 50), fill=d.vgrad(6, 236, "#B8743F", WOOD_DARK), sw=OUT)
    d.path(rrect(20, 18, 1000, 176, 38), fill=d.vgrad(18, 194, "#8A4E2C", "#6A3A20"), stroke="#5A2E18", sw=4)
    for y in (60, 110, 150):
        d.path("M40 %s C300 %s 700 %s 1000 %s" % (y, y - 6, y + 6, y), stroke="#9A5E36", sw=3, opacity=0.6)
    d.path("M60 26 L980 26", stroke="#D8995E", sw=4, opacity=0.5)
    for x in (32, 1008):
        for y in (30, 212):
            d.circle(x, y, 7, fill=GOLD, stroke=INK, sw=3)
    return d


def arrow(direction):
    d = Doc(100, 100)
    rot = {"Up": 0, "Right": 90, "Down": 180, "Left": 270}[direction]
    d.group(transform="rotate(%s 50 50)" % rot)
    p = rounded_poly([(50, 8), (90, 52), (66, 52), (66, 90), (34, 90), (34, 52), (10, 52)], 7)
    d.path(p, fill=INK, stroke=None, opacity=0.2, transform="translate(0 5)")
    d.path(p, fill=d.vgrad(8, 90, GOLD_LIGHT, "#E8961E"), sw=OUT)
    d.path("M44 24 L26 44", stroke=WHITE, sw=5, opacity=0.7)
    d.end()
    return d


def glove():
    # points up; the fingertip (the spot to place on the target) is at (76, 10)
    d = Doc(200, 200)
    hand = ("M58 96 L58 34 C58 14 94 14 94 34 L94 84 C96 70 128 70 128 88 C132 76 160 80 160 96 C166 88 190 94 188 112 "
            "L186 142 C184 168 164 186 136 186 L100 186 C78 186 62 176 52 160 L30 124 C22 110 40 96 54 108 Z")
    d.path(hand, fill=INK, stroke=None, opacity=0.2, transform="translate(6 8)")
    d.path(hand, fill=d.vgrad(10, 186, WHITE, "#DCD6E2"), sw=OUT)
    for x0, y0, y1 in ((94, 86, 120), (128, 90, 122), (160, 98, 124)):
        d.path("M%s %s L%s %s" % (x0, y0, x0, y1), stroke="#B8B0C0", sw=4)
    d.path("M66 40 L66 80", stroke=WHITE, sw=6, opacity=0.9)
    # cuff
    d.path(rrect(80, 170, 100, 26, 10), fill=d.vgrad(170, 196, light(RED, 0.2), RED_DARK), sw=OUT, transform="rotate(-8 130 183)")
    return d


def pointer():
    # a big bouncing arrow pointing down; its tip (the target spot) is at (60, 154)
    d = Doc(120, 160)
    p = rounded_poly([(40, 8), (80, 8), (80, 80), (110, 80), (60, 152), (10, 80), (40, 80)], 8)
    d.path(p, fill=INK, stroke=None, opacity=0.2, transform="translate(4 4)")
    d.path(p, fill=d.vgrad(8, 152, "#FF8A5A", RED_DARK), sw=OUT)
    d.path("M52 20 L52 72", stroke=WHITE, sw=7, opacity=0.6)
    return d


def star():
    d = Doc(120, 120)
    p = rounded_poly(star_points(60, 64, 56, 26), 6)
    d.path(p, fill=INK, stroke=None, opacity=0.2, transform="translate(0 5)")
    d.path(p, fill=d.vgrad(8, 114, GOLD_LIGHT, "#E8961E", GOLD), sw=OUT)
    d.path(rounded_poly(star_points(60, 64, 30, 14), 3), fill=WHITE, stroke=None, opacity=0.3)
    d.ellipse(46, 44, 9, 5, fill=WHITE, stroke=None, opacity=0.7, rot=-35)
    return d


def glow():
    d = Doc(512, 512)
    d.circle(256, 256, 256, fill=d.radial(256, 256, 256, [(0, WHITE, 0.95), (0.35, WHITE, 0.55), (0.7, WHITE, 0.15), (1, WHITE, 0)]),
             stroke=None)
    # soft rays
    for k in range(12):
        a = math.radians(k * 30)
        b = math.radians(k * 30 + 9)
        d.path("M256 256 L%s %s L%s %s Z" % (f(256 + math.cos(a) * 250), f(256 + math.sin(a) * 250),
                                            f(256 + math.cos(b) * 250), f(256 + math.sin(b) * 250)),
               fill=d.radial(256, 256, 250, [(0, WHITE, 0.5), (1, WHITE, 0)]), stroke=None)
    return d


# --- the logo ------------------------------------------------------------------------------
# "Tobberly" as thick stroked centre lines: ink outline, a darker drop below, a warm gold body.

def logo():
    d = Doc(1200, 460)
    W = 50
    letters = []
    # T
    letters.append(("M46 118 L198 118 M122 118 L122 330", -4))
    # o (a round bun with steam)
    letters.append(("M262 268 m-62 0 a62 62 0 1 0 124 0 a62 62 0 1 0 -124 0", 3))
    # b
    letters.append(("M370 96 L370 330 M370 268 a60 60 0 1 0 120 0 a60 60 0 1 0 -120 0", -3))
    # b
    letters.append(("M548 96 L548 330 M548 268 a60 60 0 1 0 120 0 a60 60 0 1 0 -120 0", 3))
    # e
    letters.append(("M700 264 L818 264 C818 226 792 206 760 206 C726 206 700 232 700 268 C700 306 728 330 764 330 "
                    "C786 330 802 322 814 310", -3))
    # r
    letters.append(("M866 212 L866 330 M866 262 C870 226 892 206 930 210", 3))
    # l
    letters.append(("M984 96 L984 300 C984 322 996 330 1012 328", -3))
    # y
    letters.append(("M1044 212 L1090 318 M1140 212 L1086 352 C1076 378 1058 392 1030 388", 3))

    body = d.linear(0, 90, 0, 340, [(0, "#FFF0B0"), (0.45, GOLD), (1, "#EE8A22")])
    cx_guess = [122, 262, 430, 608, 760, 898, 998, 1092]
    for (p, rot), cx in zip(letters, cx_guess):
        t = "rotate(%s %s 250)" % (rot, cx)
        d.path(p, stroke=INK, sw=W + 22, transform="translate(0 14) " + t)
    for (p, rot), cx in zip(letters, cx_guess):
        t = "rotate(%s %s 250)" % (rot, cx)
        d.path(p, stroke=INK, sw=W + 22, transform=t)
        d.path(p, stroke=RED, sw=W + 6, transform=t)
    for (p, rot), cx in zip(letters, cx_guess):
        t = "rotate(%s %s 250)" % (rot, cx)
        d.path(p, stroke=body, sw=W - 8, transform=t)
        d.path(p, stroke=WHITE, sw=6, opacity=0.3, transform="translate(-4 -6) " + t)
    # steam over the o, a sparkle over the l
    for dx in (-20, 4, 28):
        x = 268 + dx
        p = "M%s 150 C%s 138 %s 124 %s 112 C%s 100 %s 90 %s 80" % (x, x - 12, x + 12, x, x - 12, x + 12, x)
        d.path(p, stroke=INK, sw=16)
        d.path(p, stroke=WHITE, sw=7)
    d.sparkle(1060, 120, 26, fill=WHITE)
    d.sparkle(36, 330, 16, fill=GOLD_LIGHT)
    return d


# --- neutral, tintable pieces (white faces and grey shades, so a colour tint gives the colour) ---

def tint_button():
    # a plain pill to be tinted; label area x 30..330, y 20..126
    d = Doc(360, 160)
    d.ellipse(180, 152, 150, 7, fill=INK, stroke=None, opacity=0.2)
    d.path(rrect(6, 16, 348, 134, 67), fill="#A8A8A8", sw=OUT)
    d.path(rrect(6, 6, 348, 134, 67), fill=d.vgrad(6, 140, WHITE, "#E2E2E2", "#F4F4F4"), sw=OUT)
    d.path("M56 26 L304 26", stroke=WHITE, sw=10, opacity=0.9)
    return d


def tint_window():
    # a plain popup window to be tinted; content inside a 50-unit margin
    d = Doc(900, 1100)
    d.path(rrect(10, 22, 880, 1068, 60), fill=INK, stroke=None, opacity=0.22)
    d.path(rrect(10, 10, 880, 1068, 60), fill=d.vgrad(10, 1078, WHITE, "#ECECEC"), stroke=INK, sw=OUT + 1)
    d.path(rrect(30, 30, 840, 1028, 44), stroke="#D0D0D0", sw=4)
    return d


def small_heart():
    # the health heart on the chef's card, no shadow or sparkle
    import items
    d = Doc(120, 120)
    d.group(transform="translate(-2 -4) scale(0.52)")
    p = items.heart_path(120, 124, 1.0)
    d.path(p, fill=d.linear(40, 40, 200, 200, [(0, "#FF7A66"), (0.5, "#E8433A"), (1, "#B82A2A")]), stroke=None)
    d.ellipse(78, 82, 22, 13, fill=WHITE, stroke=None, opacity=0.8, rot=-40)
    d.path(p, sw=OUT * 1.6)
    d.end()
    return d


def pictures():
    return {
        "UI/ButtonPlay": round_button("play", JADE),
        "UI/ButtonPause": round_button("pause", GOLD),
        "UI/ButtonClose": round_button("close", RED),
        "UI/ButtonLeft": round_button("left", GOLD),
        "UI/ButtonRight": round_button("right", GOLD),
        "UI/ButtonLeaderboard": round_button("trophy", BLUE),
        "UI/SoundOn": round_button("speaker", TEAL, "waves"),
        "UI/SoundOff": round_button("speaker", "#8A8290", "slash"),
        "UI/MusicOn": round_button("note", TEAL),
        "UI/MusicOff": round_button("note", "#8A8290", "slash"),
        "UI/ButtonUpgrade": icon_pill("up", JADE),
        "UI/ButtonUnlock": icon_pill("padlock", GOLD),
        "UI/ButtonSelect": icon_pill("tick", RED),
        "UI/ButtonAdvert": icon_pill("video", VIOLET),
        "UI/ButtonWide": wide_button(),
        "UI/TabHighestScore": tab("trophy"),
        "UI/TabTotalScore": tab("chart"),
        "UI/TabGuests": tab("people"),
        "UI/TabDaily": tab("calendar"),
        "UI/PopupFrame": popup_frame(),
        "UI/Panel": panel(),
        "UI/DialogueBox": dialogue_box(),
        "UI/TrayCounter": tray_counter(),
        "UI/TrayBar": tray_bar(),
        "UI/ArrowUp": arrow("Up"),
        "UI/ArrowDown": arrow("Down"),
        "UI/ArrowLeft": arrow("Left"),
        "UI/ArrowRight": arrow("Right"),
        "UI/Glove": glove(),
        "UI/Pointer": pointer(),
        "UI/Star": star(),
        "UI/Glow": glow(),
        "UI/Logo": logo(),
        "UI/Button": tint_button(),
        "UI/PopupWindow": tint_window(),
        "UI/Heart": small_heart(),
    }
