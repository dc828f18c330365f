"""Kitchen hazards, 240x240: things in a busy kitchen that hurt."""

import math

from svg import *  # noqa: F401,F403

IRON = "#3C3A42"
IRON_DARK = "#232127"
STEEL = "#C9D1DA"
FLAME_OUT = "#F0562E"
FLAME_MID = "#F99A2C"
FLAME_IN = "#FFE06A"


def flame(d, cx, base, w, h, lean=0.0):
    """A three-layered flame, base centre (cx, base)."""
    def tongue(s, col, stroke):
        ww, hh = w * s, h * s
        p = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(cx - ww / 2), f(base),
            f(cx - ww * 0.62), f(base - hh * 0.4), f(cx - ww * 0.2 + lean * hh * 0.3), f(base - hh * 0.55),
            f(cx - ww * 0.12 + lean * hh * 0.5), f(base - hh * 0.78),
            f(cx + ww * 0.05 + lean * hh * 0.6), f(base - hh * 0.9), f(cx + lean * hh * 0.7), f(base - hh),
            f(cx + lean * hh * 0.72), f(base - hh),
            f(cx + ww * 0.35 + lean * hh * 0.5), f(base - hh * 0.75), f(cx + ww * 0.62), f(base - hh * 0.5),
            f(cx + ww / 2), f(base),
            f(cx + ww * 0.3), f(base + hh * 0.08), f(cx - ww * 0.3), f(base + hh * 0.08), f(cx - ww / 2), f(base)))
        d.path(p, fill=col, stroke=INK if stroke else None, sw=6 if stroke else 0)
    tongue(1.0, FLAME_OUT, True)
    tongue(0.68, FLAME_MID, False)
    tongue(0.38, FLAME_IN, False)


def hot_wok():
    d = Doc(240, 240)
    d.ground(120, 214, 88, 12)
    # gas flames under the wok
    for x, h in ((84, 40), (104, 52), (124, 56), (144, 50), (162, 38)):
        flame(d, x, 210, 20, h)
    # long wooden handle to the left
    d.path("M46 112 L8 84", stroke=INK, sw=22)
    d.path("M46 112 L8 84", stroke=WOOD, sw=10)
    d.path("M46 112 L30 100", stroke=IRON, sw=14)
    # the bowl
    d.path("M22 116 C26 168 70 196 120 196 C170 196 214 168 218 116 Z", fill=d.vgrad(116, 196, "#57545E", IRON_DARK), sw=OUT)
    d.path("M44 140 C58 166 84 180 110 184", stroke="#77737F", sw=6, opacity=0.8)
    # ear handle on the right
    d.path("M212 120 C230 116 234 136 214 140", stroke=INK, sw=14)
    d.path("M212 120 C230 116 234 136 214 140", stroke=IRON, sw=6)
    # red-hot inside
    d.ellipse(120, 116, 98, 26, fill=d.radial(120, 120, 96, [(0, "#FFE07A"), (0.35, "#FF8A2A"), (0.8, "#D8341E"), (1, "#8E1E14")]),
              sw=OUT)
    d.ellipse(120, 116, 80, 18, stroke="#FFB45A", sw=3, opacity=0.7)
    # heat shimmer
    for x in (82, 120, 158):
        p = "M%s 86 C%s 74 %s 66 %s 56 C%s 46 %s 38 %s 28" % (x, x - 10, x + 10, x, x - 10, x + 10, x)
        d.path(p, stroke=INK, sw=12)
        d.path(p, stroke="#FF7A3A", sw=6)
    return d


def kitchen_fire():
    d = Doc(240, 240)
    d.ground(110, 214, 90, 12)
    # frying pan with a handle to the right
    d.path("M176 186 L224 166", stroke=INK, sw=20)
    d.path("M176 186 L224 166", stroke="#2A2A30", sw=8)
    d.path("M24 180 C26 200 60 212 108 212 C156 212 190 200 192 180 Z", fill=d.vgrad(180, 212, "#55525C", IRON_DARK), sw=OUT)
    d.ellipse(108, 180, 84, 18, fill=IRON_DARK, sw=OUT)
    # the fire itself
    flame(d, 70, 184, 70, 110, lean=-0.1)
    flame(d, 148, 184, 66, 104, lean=0.12)
    flame(d, 108, 186, 96, 170)
    for x, y, r in ((40, 70, 5), (190, 60, 4), (176, 96, 6), (56, 38, 4), (150, 24, 3.5)):
        d.circle(x, y, r, fill=FLAME_MID, stroke=INK, sw=2.5)
    return d


def spilled_oil():
    d = Doc(240, 240)
    # the puddle, wide and flat, spreading from the bottle's mouth
    blob = [(22, 184), (40, 164), (78, 160), (104, 150), (140, 146), (176, 156), (214, 168), (226, 190), (200, 210),
            (160, 214), (126, 206), (88, 216), (46, 210)]
    d.path(smooth(blob), fill=d.vgrad(146, 216, "#FFE27A", "#E8A81C"), sw=OUT)
    d.path(smooth([(50, 184), (84, 172), (118, 166), (156, 164), (190, 174), (198, 190), (156, 200), (100, 202), (58, 198)]),
           fill="#FFD24A", stroke=None, opacity=0.7)
    d.ellipse(86, 178, 22, 6, fill=WHITE, stroke=None, opacity=0.85, rot=-6)
    d.ellipse(170, 174, 12, 4, fill=WHITE, stroke=None, opacity=0.75, rot=-6)
    d.circle(128, 194, 4, fill=WHITE, stroke=None, opacity=0.7)
    # the tipped-over bottle, its mouth pouring down to the right
    d.group(transform="translate(-4 -8) rotate(128 98 98)")
    d.path(rrect(64, 44, 68, 110, 22), fill=d.linear(64, 0, 132, 0, [(0, "#F4F2D0"), (0.5, "#DDE3A8"), (1, "#B8C47E")]), sw=OUT)
    d.path(rrect(70, 100, 56, 48, 14), fill="#F2BE36", stroke=None, opacity=0.9)
    d.path(rrect(84, 18, 28, 32, 6), fill="#DDE3A8", sw=OUT)
    d.path(rrect(72, 70, 52, 24, 6), fill=WHITE, sw=4)
    d.path("M82 82 L114 82", stroke=RED, sw=4)
    d.path("M124 56 L124 136", stroke=WHITE, sw=6, opacity=0.8)
    d.end()
    # the oil running out of the open neck, and drops
    d.path("M150 138 C160 146 164 150 170 158 C160 160 150 156 146 146 Z", fill="#F5C542", sw=4)
    for x, y, r in ((186, 132, 6), (204, 146, 4.5)):
        d.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(x), f(y - r * 1.8), f(x + r), f(y - r * 0.4), f(x + r), f(y + r), f(x), f(y + r),
            f(x - r), f(y + r), f(x - r), f(y - r * 0.4), f(x), f(y - r * 1.8)), fill="#F5C542", sw=4)
    d.path("M150 226 C168 220 188 222 206 228", stroke=INK_SOFT, sw=5)
    d.path("M36 226 C52 220 68 220 84 224", stroke=INK_SOFT, sw=5)
    return d


def broken_plate():
    d = Doc(240, 240)
    d.ground(120, 206, 100, 16)
    cx, cy, rx, ry = 120, 138, 100, 66
    cuts = [-100, -20, 55, 130, 200]
    offsets = [14, 18, 15, 19, 14]
    n = len(cuts)

    def jag(a, steps=4, amp=7):
        # points from the centre to the rim along angle a, zig-zagging
        out = []
        r = math.radians(a)
        for k in range(steps + 1):
            u = k / steps
            s = amp if k % 2 else -amp
            if k in (0, steps):
                s = 0
            x = cx + math.cos(r) * rx * u - math.sin(r) * s
            y = cy + math.sin(r) * ry * u + math.cos(r) * s * 0.7
            out.append((x, y))
        return out

    for i in range(n):
        a0, a1 = cuts[i], cuts[(i + 1) % n] + (360 if i == n - 1 else 0)
        mid = math.radians((a0 + a1) / 2)
        ox, oy = math.cos(mid) * offsets[i], math.sin(mid) * offsets[i] * 0.8
        edge0 = jag(a0)
        edge1 = list(reversed(jag(a1)))
        arc = []
        for k in range(1, 12):
            t = math.radians(a0 + (a1 - a0) * k / 12)
            arc.append((cx + math.cos(t) * rx, cy + math.sin(t) * ry))
        poly = [(x + ox, y + oy) for x, y in edge0 + arc + edge1[:-1]]
        d.path(pts(poly), fill=d.vgrad(70, 206, WHITE, "#E2E8EE"), sw=6, stroke_linejoin="round")
        # the blue rim pattern on this shard
        for rr, w in ((0.86, 6), (0.62, 3)):
            seg = []
            for k in range(0, 13):
                t = math.radians(a0 + 4 + (a1 - a0 - 8) * k / 12)
                seg.append((cx + math.cos(t) * rx * rr + ox, cy + math.sin(t) * ry * rr + oy))
            d.path(pts(seg, close=False), stroke=BLUE, sw=w)
    # little chips
    for x, y, s in ((28, 212, 8), (206, 206, 10), (118, 222, 6)):
        d.path(pts([(x - s, y), (x, y - s * 0.8), (x + s, y - s * 0.1), (x + s * 0.3, y + s * 0.6)]), fill=WHITE, sw=4)
    return d


def cleaver():
    d = Doc(240, 240)
    d.ground(120, 212, 100, 14)
    # round chopping board, end grain
    d.path("M18 160 L18 176 C18 196 64 212 120 212 C176 212 222 196 222 176 L222 160 Z", fill="#A8643A", sw=OUT)
    d.ellipse(120, 160, 102, 34, fill=d.vgrad(126, 194, "#E8B27A", "#C98A52"), sw=OUT)
    for rr in (0.75, 0.5, 0.25):
        d.ellipse(120, 160, 102 * rr, 34 * rr, stroke="#B9784A", sw=3)
    # the cleaver stuck in the board, tilted
    d.group(transform="translate(14 0) rotate(-16 120 150)")
    blade = "M60 58 L176 58 L176 150 C150 156 100 156 60 150 Z"
    d.path(blade, fill=d.linear(60, 0, 176, 0, [(0, "#EEF2F6"), (0.55, STEEL), (1, "#8E98A6")]), sw=OUT)
    d.path("M60 136 C100 142 150 142 176 136 L176 150 C150 156 100 156 60 150 Z", fill=WHITE, stroke=None, opacity=0.8)
    d.circle(158, 78, 9, fill="#6B7482", sw=4)
    d.path("M72 70 L72 126", stroke=WHITE, sw=7, opacity=0.8)
    # handle
    d.path(rrect(6, 70, 60, 26, 12), fill=d.vgrad(70, 96, "#8A4A2A", "#5A2E18"), sw=OUT)
    for x in (22, 44):
        d.circle(x, 83, 4.5, fill=STEEL, stroke=INK, sw=2.5)
    d.end()
    d.path("M42 174 C80 190 160 190 200 176", stroke=INK, sw=4, opacity=0.35)
    d.sparkle(196, 44, 14, fill=WHITE)
    return d


def boiling_pot():
    d = Doc(240, 240)
    d.ground(120, 214, 90, 12)
    # pot body
    body = "M42 96 L46 190 C48 204 66 210 120 210 C174 210 192 204 194 190 L198 96 Z"
    d.path(body, fill=d.linear(42, 0, 198, 0, [(0, "#E6EBF0"), (0.4, "#C2CBD5"), (1, "#7E8896")]), sw=OUT)
    d.path("M58 110 L62 186", stroke=WHITE, sw=8, opacity=0.8)
    for s in (-1, 1):
        x = 120 + s * 78
        d.path("M%s 116 C%s 114 %s 136 %s 134" % (x, x + s * 24, x + s * 24, x), stroke=INK, sw=14)
        d.path("M%s 116 C%s 114 %s 136 %s 134" % (x, x + s * 24, x + s * 24, x), stroke="#9AA4B2", sw=6)
    # rim and boiling water over the edge
    d.ellipse(120, 96, 80, 18, fill="#8FD0E6", sw=OUT)
    froth = scallop_path(120, 88, 70, 18, 12, 0.22)
    d.path(froth, fill=WHITE, sw=6)
    for x, y, r in ((90, 62, 12), (122, 52, 15), (152, 64, 11), (110, 34, 7), (146, 36, 6)):
        d.circle(x, y, r, fill=WHITE, sw=5)
        d.circle(x - r * 0.3, y - r * 0.3, r * 0.28, fill="#BFE6F2", stroke=None)
    # spill running down the side
    d.path("M160 96 C162 116 170 124 168 140 C166 150 156 150 156 140 C156 126 150 112 150 100 Z", fill="#BFE6F2", sw=5)
    d.path("M74 100 C72 112 66 118 68 128 C70 136 78 136 80 128 C82 120 82 110 84 102 Z", fill="#BFE6F2", sw=5)
    # heat flames underneath
    for x in (86, 120, 154):
        flame(d, x, 222, 18, 26)
    return d


HAZARDS = {
    "HotWok": hot_wok,
    "KitchenFire": kitchen_fire,
    "SpilledOil": spilled_oil,
    "BrokenPlate": broken_plate,
    "Cleaver": cleaver,
    "BoilingPot": boiling_pot,
}


def pictures():
    return {"Hazards/" + k: fn() for k, fn in HAZARDS.items()}
