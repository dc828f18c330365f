"""Card parts. A card is 300x375 (4:5, the shape the board draws it at); the picture sits in its top
well, the name below."""

import math

from svg import *  # noqa: F401,F403

W, H, R = 300, 375, 34
# The parts were first laid out on a 400-high card; Y maps those heights onto this one.
K = H / 400


def Y(y):
    return y * K


def cloud_row(d, y, color, a=1.0):
    """A calm row of little cloud scallops, the card's bottom ornament."""
    x = 46
    while x < 256:
        d.path("M%s %s a12 12 0 0 1 24 0 a8 8 0 0 1 16 0" % (f(x), f(y)), stroke=color, sw=4, opacity=a)
        x += 52


def card_face():
    d = Doc(W, H)
    d.path(rrect(2, 2, W - 4, H - 4, R), fill=d.vgrad(0, H, "#FFF9EE", "#F5E0BB", "#FCEEDA"), stroke=None)
    # warm pool of light behind the picture
    d.ellipse(150, Y(164), 132, 128 * K, fill=d.radial(150, Y(150), 140, [(0, WHITE, 0.9), (0.7, WHITE, 0.35), (1, WHITE, 0)]),
              stroke=None)
    # the name band
    d.path(rrect(28, Y(296), 244, 50 * K, 25 * K), fill="#F0D4A4", stroke=None)
    d.path(rrect(28, Y(296), 244, 50 * K, 25 * K), stroke="#E2BB80", sw=2.5)
    cloud_row(d, Y(376), "#E8C58E", 0.9)
    d.path(rrect(2, 2, W - 4, H - 4, R), stroke=INK, sw=4)
    return d


def card_frame():
    d = Doc(W, H)
    d.path(rrect(7, 7, W - 14, H - 14, R - 5), stroke=INK_SOFT, sw=10)
    d.path(rrect(16, 16, W - 32, H - 32, R - 14), stroke=BAMBOO, sw=3)
    d.path(rrect(2.5, 2.5, W - 5, H - 5, R), stroke=INK, sw=5)
    for x, y in ((26, 26), (W - 26, 26), (26, H - 26), (W - 26, H - 26)):
        d.circle(x, y, 4, fill=BAMBOO, stroke=None)
    return d


def card_back():
    d = Doc(W, H)
    d.path(rrect(2, 2, W - 4, H - 4, R), fill=d.vgrad(0, H, "#E2553C", "#9E2820", "#C63A2B"), stroke=None)
    # lattice of little diamonds
    for row in range(11):
        for col in range(8):
            x = 24 + col * 36 + (18 if row % 2 else 0)
            y = Y(30 + row * 36)
            if 20 < x < W - 20 and 20 < y < H - 20:
                d.path(pts([(x, y - 7), (x + 7, y), (x, y + 7), (x - 7, y)]), fill="#F07A5A", stroke=None, opacity=0.35)
    d.path(rrect(16, 16, W - 32, H - 32, R - 12), stroke=GOLD, sw=5)
    d.path(rrect(26, 26, W - 52, H - 52, R - 20), stroke=GOLD_LIGHT, sw=2, opacity=0.7)
    # emblem: a bamboo steamer basket in gold
    cx, cy = 150, Y(200)
    d.circle(cx, cy, 82, fill="#8E2219", stroke=GOLD, sw=6)
    d.circle(cx, cy, 70, stroke=GOLD_DARK, sw=2)
    d.ellipse(cx, cy + 26, 56, 16, fill=GOLD_DARK, sw=5)
    d.path("M%s %s L%s %s C%s %s %s %s %s %s L%s %s Z" % (94, cy - 4, 94, cy + 26, 110, cy + 48, 190, cy + 48, 206, cy + 26,
                                                        206, cy - 4), fill=d.vgrad(cy - 4, cy + 46, GOLD_LIGHT, GOLD_DARK),
           sw=5)
    for k in range(1, 6):
        x = 94 + k * 112 / 6
        d.path("M%s %s L%s %s" % (f(x), f(cy + 4), f(x), f(cy + 38)), stroke=GOLD_DARK, sw=2.5)
    d.ellipse(cx, cy - 4, 56, 18, fill=d.vgrad(cy - 22, cy + 14, GOLD_LIGHT, GOLD), sw=5)
    for k in range(-2, 3):
        d.path("M%s %s L%s %s" % (f(cx + k * 18 - 12), f(cy - 16 + abs(k) * 2), f(cx + k * 18 + 12), f(cy + 8 - abs(k) * 2)),
               stroke=GOLD_DARK, sw=2, opacity=0.8)
    # steam curls above the basket
    for dx in (-22, 0, 22):
        x = cx + dx
        d.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (x, cy - 30, x - 10, cy - 40, x + 10, cy - 48, x, cy - 58,
                                                               x - 8, cy - 64, x + 4, cy - 70, x + 2, cy - 76),
               stroke=GOLD_LIGHT, sw=5)
    for x, y in ((40, 40), (W - 40, 40), (40, H - 40), (W - 40, H - 40)):
        d.sparkle(x, y, 10, fill=GOLD_LIGHT)
    d.path(rrect(2, 2, W - 4, H - 4, R), stroke=INK, sw=5)
    return d


def hero_border():
    # drawn over the chef's card, 12 units larger on every side than the card
    d = Doc(W + 24, H + 24)
    d.path(rrect(6, 6, W + 12, H + 12, R + 6), stroke=GOLD_LIGHT, sw=12, opacity=0.45)
    d.path(rrect(12, 12, W, H, R), stroke=INK, sw=18)
    d.path(rrect(12, 12, W, H, R), stroke=d.linear(0, 0, W, H, [(0, "#FFE89A"), (0.5, GOLD), (1, "#E09A22")]), sw=11)
    d.path(rrect(12, 12, W, H, R), stroke=WHITE, sw=2.5, opacity=0.7)
    for x, y in ((14, 14), (W + 10, 14), (14, H + 10), (W + 10, H + 10)):
        d.sparkle(x, y, 14, fill=WHITE)
    d.sparkle(W / 2 + 12, 12, 9, fill=WHITE)
    return d


def timer_ring():
    d = Doc(128, 128)
    d.circle(64, 64, 50, stroke=WHITE, sw=16)
    d.circle(64, 64, 43.5, stroke="#DADADA", sw=3)
    return d


def timer_ring_back():
    d = Doc(128, 128)
    d.circle(64, 64, 50, fill=CREAM, stroke=INK, sw=26)
    d.circle(64, 64, 50, stroke="#6E4A3A", sw=16)
    d.circle(64, 64, 36, stroke="#F0DDBE", sw=3)
    return d


def _octagon(cx, cy, r):
    return [(cx + r * math.cos(math.radians(22.5 + 45 * k)), cy + r * math.sin(math.radians(22.5 + 45 * k)))
            for k in range(8)]


def hazard_timer():
    """The hazard's countdown: an octagon (a warning sign) instead of the guest's round ring; white,
    so the game tints it, and filled radially like the ring."""
    d = Doc(128, 128)
    d.path(rounded_poly(_octagon(64, 64, 54), 10), stroke=WHITE, sw=16)
    d.path(rounded_poly(_octagon(64, 64, 46), 8), stroke="#DADADA", sw=3)
    return d


def hazard_timer_back():
    d = Doc(128, 128)
    d.path(rounded_poly(_octagon(64, 64, 54), 10), fill=CREAM, stroke=INK, sw=26)
    d.path(rounded_poly(_octagon(64, 64, 54), 10), stroke="#6E4A3A", sw=16)
    d.path(rounded_poly(_octagon(64, 64, 39), 7), stroke="#F0DDBE", sw=3)
    return d


def number_badge():
    d = Doc(96, 96)
    d.circle(48, 50, 40, fill=INK, stroke=None, opacity=0.2)
    d.circle(48, 46, 40, fill=d.vgrad(6, 86, "#E8604A", RED_DARK), stroke=INK, sw=5)
    d.circle(48, 46, 33, stroke="#FFE0C8", sw=3, opacity=0.8)
    d.ellipse(34, 28, 11, 6, fill=WHITE, stroke=None, opacity=0.5, rot=-30)
    return d


def pictures():
    return {
        "Cards/CardFace": card_face(),
        "Cards/CardFrame": card_frame(),
        "Cards/CardBack": card_back(),
        "Cards/HeroBorder": hero_border(),
        "Cards/TimerRing": timer_ring(),
        "Cards/TimerRingBack": timer_ring_back(),
        "Cards/NumberBadge": number_badge(),
        "Cards/HazardTimer": hazard_timer(),
        "Cards/HazardTimerBack": hazard_timer_back(),
    }
