"""Backgrounds, 1080x1920 portrait, and the board tray under the 3x3 cards.

Screens are cropped to other shapes (9:21 keeps x 128..952, 3:4 keeps y 240..1680), so what
matters sits in the middle and the edges are calm gradients.
"""

import math

from svg import *  # noqa: F401,F403

W, H = 1080, 1920


def vignette(d, a=0.45):
    d.rect(0, 0, W, H, fill=d.radial(540, 900, 1250, [(0, INK, 0), (0.55, INK, 0), (1, INK, a)]), stroke=None)


def lantern(d, x, y, s=1.0, string_top=0):
    d.path("M%s %s L%s %s" % (f(x), f(string_top), f(x), f(y - 70 * s)), stroke=INK, sw=5 * s)
    d.path(rrect(x - 26 * s, y - 80 * s, 52 * s, 18 * s, 5 * s), fill=GOLD_DARK, stroke=INK, sw=5 * s)
    d.ellipse(x, y, 70 * s, 64 * s, fill=d.radial(x - 20 * s, y - 20 * s, 90 * s, [(0, "#FF8A5A"), (0.7, RED), (1, RED_DARK)]),
              sw=6 * s)
    for k in (-0.6, 0, 0.6):
        d.ellipse(x, y, 70 * s * abs(k) + 0.1, 64 * s, stroke=RED_DARK, sw=4 * s) if k else d.path(
            "M%s %s L%s %s" % (f(x), f(y - 64 * s), f(x), f(y + 64 * s)), stroke=RED_DARK, sw=4 * s)
    d.ellipse(x, y, 70 * s, 64 * s, sw=6 * s)
    d.path(rrect(x - 26 * s, y + 58 * s, 52 * s, 16 * s, 5 * s), fill=GOLD_DARK, stroke=INK, sw=5 * s)
    for k in (-12, 0, 12):
        d.path("M%s %s L%s %s" % (f(x + k * s), f(y + 74 * s), f(x + k * s), f(y + 120 * s)), stroke=GOLD, sw=5 * s)
    d.ellipse(x - 26 * s, y - 24 * s, 14 * s, 24 * s, fill=WHITE, stroke=None, opacity=0.3, rot=20)


def steamer_stack(d, x, y, n=3, s=1.0):
    for i in range(n):
        yy = y - i * 70 * s
        d.path("M%s %s L%s %s C%s %s %s %s %s %s L%s %s Z" % (
            f(x - 130 * s), f(yy - 60 * s), f(x - 130 * s), f(yy), f(x - 100 * s), f(yy + 30 * s), f(x + 100 * s), f(yy + 30 * s),
            f(x + 130 * s), f(yy), f(x + 130 * s), f(yy - 60 * s)), fill=d.vgrad(yy - 60 * s, yy + 30 * s, BAMBOO, BAMBOO_DARK),
               sw=7 * s)
        for k in range(1, 8):
            xx = x - 130 * s + 260 * s * k / 8
            d.path("M%s %s L%s %s" % (f(xx), f(yy - 50 * s), f(xx), f(yy + 18 * s)), stroke=BAMBOO_DARK, sw=3 * s)
    top = y - (n - 1) * 70 * s - 60 * s
    d.ellipse(x, top, 130 * s, 36 * s, fill=d.vgrad(top - 36 * s, top + 36 * s, "#F3D28E", BAMBOO), sw=7 * s)
    for k in range(-3, 4):
        d.path("M%s %s L%s %s" % (f(x + k * 32 * s - 20 * s), f(top - 24 * s + abs(k) * 3 * s), f(x + k * 32 * s + 20 * s),
                                f(top + 22 * s - abs(k) * 3 * s)), stroke=BAMBOO_DARK, sw=3 * s, opacity=0.7)
    for k in (-1, 0, 1):
        xx = x + k * 50 * s
        p = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
            f(xx), f(top - 40 * s), f(xx - 30 * s), f(top - 80 * s), f(xx + 30 * s), f(top - 120 * s), f(xx), f(top - 160 * s),
            f(xx - 24 * s), f(top - 190 * s), f(xx + 12 * s), f(top - 220 * s), f(xx + 6 * s), f(top - 250 * s))
        d.path(p, stroke=WHITE, sw=18 * s, opacity=0.5)


def teapot(d, x, y, s=1.0):
    body = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        f(x - 110 * s), f(y), f(x - 120 * s), f(y - 130 * s), f(x + 120 * s), f(y - 130 * s), f(x + 110 * s), f(y),
        f(x + 90 * s), f(y + 30 * s), f(x - 90 * s), f(y + 30 * s), f(x - 110 * s), f(y))
    spout = "M%s %s C%s %s %s %s %s %s" % (f(x - 90 * s), f(y - 30 * s), f(x - 150 * s), f(y - 40 * s), f(x - 150 * s),
                                        f(y - 100 * s), f(x - 190 * s), f(y - 120 * s))
    d.path(spout, stroke=INK, sw=44 * s)
    d.path(spout, stroke=JADE, sw=28 * s)
    handle = "M%s %s C%s %s %s %s %s %s" % (f(x + 96 * s), f(y - 80 * s), f(x + 180 * s), f(y - 90 * s), f(x + 170 * s),
                                         f(y + 10 * s), f(x + 100 * s), f(y - 10 * s))
    d.path(handle, stroke=INK, sw=30 * s)
    d.path(handle, stroke=JADE_DARK, sw=16 * s)
    d.path(body, fill=d.radial(x - 40 * s, y - 70 * s, 200 * s, [(0, "#7FD0A6"), (0.6, JADE), (1, JADE_DARK)]), sw=7 * s)
    d.ellipse(x, y - 96 * s, 60 * s, 16 * s, fill=JADE_DARK, sw=6 * s)
    d.circle(x, y - 116 * s, 16 * s, fill=JADE, sw=6 * s)
    d.path("M%s %s C%s %s %s %s %s %s" % (f(x - 70 * s), f(y - 60 * s), f(x - 50 * s), f(y - 84 * s), f(x - 20 * s),
                                        f(y - 92 * s), f(x + 10 * s), f(y - 92 * s)), stroke=WHITE, sw=10 * s, opacity=0.5)
    d.path("M%s %s L%s %s" % (f(x - 80 * s), f(y - 30 * s), f(x + 80 * s), f(y - 30 * s)), stroke=GOLD, sw=6 * s)


def cloud_motif(d, x, y, s, color, a):
    p = ("M%s %s a%s %s 0 0 1 %s 0 a%s %s 0 0 1 %s 0 a%s %s 0 0 1 %s 0" % (
        f(x - 60 * s), f(y), f(20 * s), f(20 * s), f(40 * s), f(24 * s), f(24 * s), f(48 * s), f(16 * s), f(16 * s), f(32 * s)))
    d.path(p, stroke=color, sw=8 * s, opacity=a)
    d.path("M%s %s L%s %s" % (f(x - 70 * s), f(y + 8 * s), f(x + 70 * s), f(y + 8 * s)), stroke=color, sw=8 * s, opacity=a)


def game():
    d = Doc(W, H)
    # a red tablecloth seen from above, lit from the middle
    d.rect(0, 0, W, H, fill=d.radial(540, 1000, 1200, [(0, "#E8654A"), (0.6, "#C8402E"), (1, "#8E2A22")]), stroke=None)
    # a woven check in the cloth, very faint
    for k in range(-20, 30):
        x = k * 110
        d.path("M%s 0 L%s %s" % (x, x + H * 0.6, H), stroke="#FFD2B0", sw=14, opacity=0.05)
        d.path("M%s 0 L%s %s" % (x + H * 0.6, x, H), stroke="#FFD2B0", sw=14, opacity=0.05)
    # sparse gold cloud motifs
    for x, y in ((180, 380), (900, 520), (140, 1500), (940, 1640), (540, 1820), (540, 120)):
        cloud_motif(d, x, y, 1.2, GOLD_LIGHT, 0.12)
    vignette(d, 0.35)
    return d


def board():
    # a plain wooden tray; cards 300x400 fit at x = 30 + col*320, y = 30 + row*420 (gaps 20, margin 30)
    d = Doc(1000, 1300)
    d.path(rrect(6, 20, 988, 1274, 70), fill=INK, stroke=None, opacity=0.3)
    d.path(rrect(6, 6, 988, 1274, 70), fill=d.vgrad(6, 1280, "#B8743F", WOOD_DARK), sw=8)
    d.path(rrect(18, 18, 964, 1250, 58), fill=d.vgrad(18, 1268, "#D59A62", "#B8773F"), stroke="#6A3A20", sw=5)
    # wood grain
    for k in range(14):
        y = 60 + k * 88
        d.path("M30 %s C260 %s 520 %s 760 %s C860 %s 940 %s 970 %s" % (y, y - 14, y + 18, y, y - 8, y + 6, y),
               stroke="#A8643A", sw=4, opacity=0.35)
    d.ellipse(700, 360, 30, 12, stroke="#A8643A", sw=4, opacity=0.4)
    d.ellipse(260, 900, 36, 14, stroke="#A8643A", sw=4, opacity=0.4)
    d.path("M60 30 L940 30", stroke="#F2C28A", sw=5, opacity=0.5)
    return d


def menu():
    d = Doc(W, H)
    d.rect(0, 0, W, H, fill=d.radial(540, 700, 1300, [(0, "#FFD98A"), (0.35, "#F6A852"), (0.75, "#E0603A"), (1, "#B8402C")]),
           stroke=None)
    # sunburst behind the logo
    for k in range(24):
        a = math.radians(k * 15)
        b = math.radians(k * 15 + 7)
        d.path("M540 700 L%s %s L%s %s Z" % (f(540 + math.cos(a) * 1500), f(700 + math.sin(a) * 1500),
                                            f(540 + math.cos(b) * 1500), f(700 + math.sin(b) * 1500)),
               fill=d.radial(540, 700, 1100, [(0, "#FFF4D0", 0.5), (1, "#FFF4D0", 0)]), stroke=None)
    # a round moon-gate window with lattice
    d.circle(540, 700, 330, fill=d.radial(540, 660, 330, [(0, "#FFF8E0"), (1, "#FFD98A")]), stroke=None, opacity=0.75)
    for k in range(-4, 5):
        x = 540 + k * 66
        hh = math.sqrt(max(0, 330 ** 2 - (k * 66) ** 2))
        d.path("M%s %s L%s %s" % (f(x), f(700 - hh), f(x), f(700 + hh)), stroke="#E8A85A", sw=8, opacity=0.45)
        y = 700 + k * 66
        d.path("M%s %s L%s %s" % (f(540 - hh), f(y), f(540 + hh), f(y)), stroke="#E8A85A", sw=8, opacity=0.45)
    d.circle(540, 700, 330, stroke="#B8532C", sw=26, opacity=0.6)
    d.circle(540, 700, 350, stroke=GOLD, sw=6, opacity=0.5)
    # lanterns hanging from the top
    lantern(d, 170, 330, 1.3)
    lantern(d, 910, 260, 1.15)
    lantern(d, 60, 640, 0.8)
    lantern(d, 1030, 600, 0.85)
    # the table at the bottom with steamers and a teapot
    d.rect(0, 1560, W, 360, fill=d.vgrad(1560, 1920, "#A8643A", "#6A3A20"), stroke=None)
    d.rect(0, 1548, W, 24, fill="#C98A52", stroke=None)
    d.path("M0 1572 L1080 1572", stroke=INK, sw=6, opacity=0.4)
    for y in (1650, 1750, 1850):
        d.path("M0 %s C300 %s 700 %s 1080 %s" % (y, y - 10, y + 10, y), stroke="#8A4E2C", sw=5, opacity=0.5)
    steamer_stack(d, 170, 1600, n=3, s=0.95)
    teapot(d, 900, 1610, 1.0)
    vignette(d, 0.3)
    return d


def hub():
    d = Doc(W, H)
    # a warm kitchen: cream tiles above, a wooden counter below
    d.rect(0, 0, W, H, fill=d.vgrad(0, 1300, "#F8E6C6", "#EDCB98"), stroke=None)
    for y in range(0, 1300, 90):
        d.path("M0 %s L1080 %s" % (y, y), stroke="#D9B27E", sw=4, opacity=0.5)
        off = 45 if (y // 90) % 2 else 0
        for x in range(off, 1080 + 90, 90):
            d.path("M%s %s L%s %s" % (x, y, x, y + 90), stroke="#D9B27E", sw=4, opacity=0.5)
    # a red lacquer band with a gold wave line
    d.rect(0, 170, W, 60, fill=RED, stroke=None, opacity=0.9)
    d.path("M0 200 " + " ".join("Q%s %s %s 200" % (x + 30, 180 if (x // 60) % 2 else 220, x + 60) for x in range(0, 1080, 60)),
           stroke=GOLD, sw=5, opacity=0.8)
    # shelf with steamers and jars, high and small
    d.rect(0, 380, W, 26, fill=WOOD, stroke=INK, sw=5, opacity=0.85)
    for x, h, c in ((70, 90, JADE), (150, 120, "#E9DDCB"), (930, 110, BLUE), (1010, 80, "#E9DDCB")):
        d.path(rrect(x - 34, 380 - h, 68, h, 16), fill=c, stroke=INK, sw=5, opacity=0.8)
        d.path(rrect(x - 24, 380 - h - 14, 48, 18, 6), fill=dark(c, 0.2), stroke=INK, sw=4, opacity=0.8)
    steamer_stack(d, 260, 362, n=2, s=0.45)
    steamer_stack(d, 820, 362, n=2, s=0.45)
    # spotlight where the chef stands
    d.ellipse(540, 860, 520, 560, fill=d.radial(540, 860, 540, [(0, "#FFFFFF", 0.75), (0.6, "#FFF6E0", 0.35), (1, "#FFF6E0", 0)]),
              stroke=None)
    # counter
    d.rect(0, 1240, W, 680, fill=d.vgrad(1240, 1920, "#B8743F", "#6A3A20"), stroke=None)
    d.rect(0, 1220, W, 36, fill=d.vgrad(1220, 1256, "#E6EBF0", "#9AA4B2"), stroke=None)
    d.path("M0 1256 L1080 1256", stroke=INK, sw=6, opacity=0.5)
    for y in (1360, 1500, 1660, 1820):
        d.path("M0 %s C300 %s 700 %s 1080 %s" % (y, y - 12, y + 12, y), stroke="#8A4E2C", sw=5, opacity=0.5)
    d.ellipse(540, 1236, 300, 26, fill=INK, stroke=None, opacity=0.18)
    vignette(d, 0.3)
    return d


def pictures():
    return {
        "Backgrounds/Game": game(),
        "Backgrounds/Board": board(),
        "Backgrounds/Menu": menu(),
        "Backgrounds/Hub": hub(),
    }
