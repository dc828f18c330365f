"""The six chefs. Each is drawn once in a 240x300 figure space (head near the top, hat above it):

    Chefs/<Name>/Board     240x240, the bust on the chef's board card
    Chefs/<Name>/BoardHurt 240x240, the same bust wincing (a hit) with a sweat drop
    Chefs/<Name>/BoardSad  240x240, the same bust sad (the run is over) with a tear
    Chefs/<Name>/Portrait  480x600, the figure to the waist with arms and a tool, for the carousel
    Chefs/Locked           480x600, a dark silhouette with a padlock, drawn over a locked portrait
"""

import math

from svg import *  # noqa: F401,F403

JACKET = "#FFFFFF"
JACKET_SHADE = "#E4DCD2"

# The face being drawn: "happy" (the chefs as designed), "hurt" or "sad". eyes() and the mouths
# follow it; eyes() notes where the eyes went for the mood marks.
MOOD = "happy"
_EYES = {"y": 124, "spread": 20, "cx": 120}


def torso_path(portrait, width=1.0, top=174):
    l, r = 120 - 84 * width, 120 + 84 * width
    if portrait:
        return ("M%s 296 L%s %s C%s %s %s %s 120 %s C%s %s %s %s %s %s L%s 296 Z" % (
            f(l - 6), f(l), f(top + 40), f(l), f(top + 12), f(l + 30), f(top - 2), f(top - 2),
            f(r - 30), f(top - 2), f(r), f(top + 12), f(r), f(top + 40), f(r + 6)))
    return ("M%s 226 C%s %s %s %s 120 %s C%s %s %s %s %s 226 C%s 234 %s 238 %s 238 L%s 238 C%s 238 %s 234 %s 226 Z" % (
        f(l), f(l), f(top + 22), f(l + 36), f(top), f(top), f(r - 36), f(top), f(r), f(top + 22), f(r),
        f(r), f(r - 6), f(r - 14), f(l + 14), f(l + 6), f(l), f(l)))


def jacket(d, portrait, color=JACKET, shade=JACKET_SHADE, width=1.0, buttons=GOLD, double=True):
    t = torso_path(portrait, width)
    d.path(t, fill=d.vgrad(170, 296 if portrait else 238, color, shade), stroke=None)
    bottom = 296 if portrait else 238
    if double:
        # double-breasted front: a placket and two rows of buttons
        d.path("M120 180 L152 196 L152 %s" % bottom, stroke=dark(shade, 0.15), sw=4)
        for y in range(204, bottom - 6, 24):
            d.circle(134, y, 5, fill=buttons, stroke=INK, sw=2.5)
            d.circle(160, y, 5, fill=buttons, stroke=INK, sw=2.5)
    return t


def arm(d, sx, sy, ex, ey, hx, hy, sleeve, skin, w=34):
    """Shoulder -> elbow -> hand, as a thick sleeve with a round hand."""
    p = "M%s %s Q%s %s %s %s" % (f(sx), f(sy), f(ex), f(ey), f(hx), f(hy))
    d.path(p, stroke=INK, sw=w + 2 * OUT - 2)
    d.path(p, stroke=sleeve, sw=w)
    d.circle(hx, hy, w * 0.5, fill=skin, sw=OUT - 1)
    d.path("M%s %s a%s %s 0 0 1 %s %s" % (f(hx - w * 0.3), f(hy - w * 0.1), f(w * 0.3), f(w * 0.3), f(w * 0.45), f(-w * 0.12)),
           stroke=light(skin, 0.4), sw=3)


def head(d, skin, cx=120, cy=124, rx=52, ry=52, ears=True):
    if ears:
        for ex in (cx - rx + 2, cx + rx - 2):
            d.ellipse(ex, cy + 8, 10, 13, fill=skin, sw=6)
            d.ellipse(ex, cy + 8, 4.5, 6.5, fill=dark(skin, 0.15), stroke=None)
    d.ellipse(cx, cy, rx, ry, fill=d.radial(cx - 16, cy - 20, max(rx, ry) * 1.5,
                                             [(0, light(skin, 0.25)), (0.6, skin), (1, dark(skin, 0.12))]), stroke=None)


def head_outline(d, cx=120, cy=124, rx=52, ry=52):
    d.ellipse(cx, cy, rx, ry, sw=OUT)


def eyes(d, style, y=124, spread=20, cx=120, brow=INK):
    lx, rx = cx - spread, cx + spread
    _EYES.update(y=y, spread=spread, cx=cx)
    if MOOD == "hurt":         # squeezed shut: > <
        d.path("M%s %s L%s %s L%s %s" % (f(lx - 8), f(y - 8), f(lx + 7), f(y), f(lx - 8), f(y + 8)), sw=6)
        d.path("M%s %s L%s %s L%s %s" % (f(rx + 8), f(y - 8), f(rx - 7), f(y), f(rx + 8), f(y + 8)), sw=6)
        return
    if MOOD == "sad":          # looking down under worried brows
        for x in (lx, rx):
            d.ellipse(x, y + 3, 6, 6.5, fill=INK, stroke=None)
            d.circle(x + 2, y + 1, 2, fill=WHITE, stroke=None)
        d.path("M%s %s L%s %s" % (f(lx - 12), f(y - 10), f(lx + 9), f(y - 17)), stroke=brow, sw=5)
        d.path("M%s %s L%s %s" % (f(rx - 9), f(y - 17), f(rx + 12), f(y - 10)), stroke=brow, sw=5)
        return
    if style == "smile":       # closed, content
        for x in (lx, rx):
            d.path("M%s %s Q%s %s %s %s" % (f(x - 9), f(y + 3), f(x), f(y - 8), f(x + 9), f(y + 3)), sw=6)
    elif style == "big":       # wide and eager
        for x in (lx, rx):
            d.ellipse(x, y, 8, 10, fill=INK, stroke=None)
            d.circle(x + 3, y - 4, 3.5, fill=WHITE, stroke=None)
            d.circle(x - 3, y + 3, 1.5, fill=WHITE, stroke=None)
    elif style == "bold":      # determined
        for x in (lx, rx):
            d.ellipse(x, y, 6.5, 7.5, fill=INK, stroke=None)
            d.circle(x + 2, y - 3, 2.5, fill=WHITE, stroke=None)
        d.path("M%s %s L%s %s" % (f(lx - 14), f(y - 18), f(lx + 10), f(y - 12)), stroke=brow, sw=9)
        d.path("M%s %s L%s %s" % (f(rx - 10), f(y - 12), f(rx + 14), f(y - 18)), stroke=brow, sw=9)
    else:                      # "dot": friendly
        for x in (lx, rx):
            d.ellipse(x, y, 6, 7.5, fill=INK, stroke=None)
            d.circle(x + 2, y - 3, 2.4, fill=WHITE, stroke=None)


def cheeks(d, y=140, spread=34, a=0.55):
    d.ellipse(120 - spread, y, 11, 7, fill=BLUSH, stroke=None, opacity=a)
    d.ellipse(120 + spread, y, 11, 7, fill=BLUSH, stroke=None, opacity=a)


def mood_mouth(d, y, w):
    """The hurt and sad mouths, in place of any chef's own."""
    if MOOD == "hurt":         # a clenched wobble
        d.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s" % (
            f(120 - w), f(y + 4), f(120 - w / 2), f(y - 4), f(120), f(y + 4), f(120 + w / 2), f(y + 12), f(120 + w),
            f(y + 4), f(120 + w * 0.6), f(y - 2), f(120 + w), f(y + 4)), sw=5)
    else:                      # a frown
        d.path("M%s %s Q120 %s %s %s" % (f(120 - w), f(y + 8), f(y - 4), f(120 + w), f(y + 8)), sw=5.5)


def mood_marks(d):
    """A sweat drop by the temple when hurt, a tear under an eye when sad."""
    y, spread, cx = _EYES["y"], _EYES["spread"], _EYES["cx"]
    if MOOD == "hurt":
        x0, y0 = cx + spread + 26, y - 26
        d.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(x0), f(y0), f(x0 + 4), f(y0 + 8), f(x0 + 10), f(y0 + 14), f(x0 + 10), f(y0 + 20), f(x0 + 10), f(y0 + 28),
            f(x0 - 10), f(y0 + 28), f(x0 - 10), f(y0 + 20)), fill=d.vgrad(y0, y0 + 28, "#D8F1FF", "#7FC3EA"), sw=4)
        d.ellipse(x0 - 3, y0 + 18, 2.5, 4, fill=WHITE, stroke=None, opacity=0.9)
    elif MOOD == "sad":
        x0, y0 = cx - spread - 2, y + 10
        d.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(x0), f(y0), f(x0 + 3), f(y0 + 6), f(x0 + 8), f(y0 + 11), f(x0 + 8), f(y0 + 16), f(x0 + 8), f(y0 + 23),
            f(x0 - 8), f(y0 + 23), f(x0 - 8), f(y0 + 16)), fill=d.vgrad(y0, y0 + 23, "#D8F1FF", "#7FC3EA"), sw=3.5)


def smile(d, y=146, w=16, open_=True):
    if MOOD != "happy":
        mood_mouth(d, y, w)
        return
    if open_:
        d.path("M%s %s Q120 %s %s %s Z" % (f(120 - w), f(y), f(y + w * 1.4), f(120 + w), f(y)), fill="#8E3A2E", sw=5)
        d.path("M%s %s Q120 %s %s %s Q120 %s %s %s Z" % (f(120 - w * 0.55), f(y + w * 0.8), f(y + w * 0.5), f(120 + w * 0.55),
                                                       f(y + w * 0.8), f(y + w * 1.15), f(120 - w * 0.55), f(y + w * 0.8)),
               fill="#F07B7B", stroke=None)
    else:
        d.path("M%s %s Q120 %s %s %s" % (f(120 - w), f(y), f(y + w * 0.9), f(120 + w), f(y)), sw=5.5)


def toque(d, cx=120, band_y=76, band_h=26, width=104, puff_h=70, lobes=3, tilt=0, pleats=0):
    d.group(transform="rotate(%s %s %s)" % (f(tilt), f(cx), f(band_y + band_h)) if tilt else None)
    top = band_y - puff_h
    if lobes:
        # a cloud of lobes resting on the band
        xs = [cx - width * 0.5 + width * (i + 0.5) / lobes for i in range(lobes)]
        rr = width / lobes * 0.78
        for pass_ in (0, 1):
            for i, x in enumerate(xs):
                y = top + rr + (8 if i in (0, lobes - 1) else 0)
                if pass_ == 0:
                    d.circle(x, y, rr, fill=JACKET, sw=OUT * 2)
                else:
                    d.circle(x, y, rr, fill=d.radial(x - rr * 0.4, y - rr * 0.5, rr * 1.6, [(0, WHITE), (1, "#E6E0D8")]),
                             stroke=None)
        body = "M%s %s L%s %s L%s %s L%s %s Z" % (f(cx - width * 0.44), f(band_y + 2), f(cx - width * 0.5), f(top + rr),
                                                  f(cx + width * 0.5), f(top + rr), f(cx + width * 0.44), f(band_y + 2))
        d.path(body, fill="#F2EEE8", stroke=None)
        for i in range(1, lobes):
            x = cx - width * 0.5 + width * i / lobes
            d.path("M%s %s Q%s %s %s %s" % (f(x), f(top + rr * 1.2), f(x + 3), f(band_y - 14), f(x), f(band_y)),
                   stroke="#CFC6BA", sw=3)
        d.path("M%s %s L%s %s M%s %s L%s %s" % (f(cx - width * 0.5), f(top + rr + 6), f(cx - width * 0.44), f(band_y + 2),
                                             f(cx + width * 0.5), f(top + rr + 6), f(cx + width * 0.44), f(band_y + 2)),
               sw=OUT)
    else:
        # a tall straight pleated toque
        body = "M%s %s L%s %s C%s %s %s %s %s %s L%s %s Z" % (
            f(cx - width * 0.42), f(band_y + 2), f(cx - width * 0.5), f(top + 10), f(cx - width * 0.5), f(top - 8),
            f(cx + width * 0.5), f(top - 8), f(cx + width * 0.5), f(top + 10), f(cx + width * 0.42), f(band_y + 2))
        d.path(body, fill=d.linear(cx - width / 2, 0, cx + width / 2, 0, [(0, WHITE), (0.6, "#F4F0EA"), (1, "#D8D0C4")]),
               stroke=None)
        for i in range(1, pleats + 1):
            x = cx - width * 0.45 + width * 0.9 * i / (pleats + 1)
            d.path("M%s %s L%s %s" % (f(x), f(top + 4), f(x + (x - cx) * -0.05), f(band_y - 2)), stroke="#CFC6BA", sw=3)
        d.path(body, sw=OUT)
    band = rrect(cx - width * 0.46, band_y, width * 0.92, band_h, 9)
    d.path(band, fill=d.vgrad(band_y, band_y + band_h, WHITE, "#DCD4C8"), sw=OUT)
    d.end()


def neckerchief(d, color, y=176):
    d.path("M88 %s C100 %s 140 %s 152 %s L134 %s L120 %s L106 %s Z" % (y - 6, y + 8, y + 8, y - 6, y + 14, y + 34, y + 14),
           fill=color, sw=5)
    d.circle(120, y + 10, 7, fill=dark(color, 0.25), stroke=INK, sw=3)


# --- the chefs ----------------------------------------------------------------------------

def pavok(d, portrait):
    """Jolly and round: tall puffed toque, black handlebar moustache, red neckerchief, a ladle."""
    skin = "#F0BC94"
    t = jacket(d, portrait, width=1.08, buttons=RED)
    d.path(t, sw=OUT)
    neckerchief(d, RED)
    if portrait:
        arm(d, 46, 204, 24, 250, 60, 262, JACKET, skin)
        # ladle raised in the right hand
        d.path("M196 250 L214 120", stroke=INK, sw=14)
        d.path("M196 250 L214 120", stroke="#C9D1DA", sw=6)
        d.path("M190 118 C190 96 236 96 238 118 C236 134 194 134 190 118 Z", fill="#C9D1DA", sw=OUT)
        d.ellipse(214, 116, 18, 6, fill="#8E98A6", stroke=None)
        arm(d, 194, 204, 224, 236, 198, 250, JACKET, skin)
    head(d, skin, rx=56, ry=54)
    head_outline(d, rx=56, ry=54)
    eyes(d, "smile", y=118)
    d.path("M92 100 Q100 94 110 98 M130 98 Q140 94 148 100", stroke="#2A2226", sw=6)
    cheeks(d, y=136, spread=36, a=0.7)
    smile(d, y=150, w=14)
    # handlebar moustache
    d.path("M120 140 C110 130 92 130 82 140 C76 146 72 140 70 134 C70 150 88 154 100 148 C108 146 116 144 120 142 "
           "C124 144 132 146 140 148 C152 154 170 150 170 134 C168 140 164 146 158 140 C148 130 130 130 120 140 Z",
           fill="#2A2226", sw=4)
    d.ellipse(120, 128, 9, 7, fill=dark(skin, 0.1), stroke=INK, sw=4)  # nose
    toque(d, band_y=58, band_h=24, width=112, puff_h=58, lobes=3)


def dravi(d, portrait):
    """Young and quick: jade bandana with knot tails, swinging black ponytail, jade apron, a steamer."""
    skin = "#E8B48C"
    hair = "#2B2430"
    # ponytail behind, swinging to the right
    d.path("M150 86 C196 70 226 100 214 150 C206 178 184 190 176 214 C170 186 198 166 190 130 C186 112 170 104 156 110 Z",
           fill=d.vgrad(70, 214, "#4A4252", hair), sw=OUT)
    d.path("M194 104 C206 120 204 140 196 156", stroke="#6E6680", sw=4)
    t = jacket(d, portrait, double=False)
    # jade apron bib with straps
    bottom = 296 if portrait else 238
    d.path("M84 176 L96 178 L100 196 L140 196 L144 178 L156 176", stroke=JADE_DARK, sw=7)
    d.path("M96 196 L144 196 L150 %s L90 %s Z" % (bottom, bottom), fill=d.vgrad(196, bottom, "#55B98C", JADE_DARK), sw=5)
    d.path("M108 214 L132 214", stroke="#9FE0C0", sw=4)
    d.path(t, sw=OUT)
    if portrait:
        # a bamboo steamer held in both hands
        arm(d, 46, 204, 36, 250, 64, 256, JACKET, skin)
        arm(d, 194, 204, 204, 250, 176, 256, JACKET, skin)
        d.path("M60 236 L60 262 C60 276 90 282 120 282 C150 282 180 276 180 262 L180 236 Z", fill=d.vgrad(236, 282, BAMBOO, BAMBOO_DARK),
               sw=OUT)
        for x in (80, 100, 120, 140, 160):
            d.path("M%s 244 L%s 278" % (x, x), stroke=BAMBOO_DARK, sw=3)
        d.ellipse(120, 236, 60, 14, fill=d.vgrad(222, 250, "#F3D28E", BAMBOO), sw=OUT)
        for k in (-1, 0, 1):
            d.path("M%s 230 C%s 216 %s 206 %s 194" % (120 + k * 22, 110 + k * 22, 130 + k * 22, 120 + k * 22), stroke="#F6EEE2",
                   sw=7, opacity=0.9)
        d.circle(64, 256, 16, fill=skin, sw=OUT - 1)
        d.circle(176, 256, 16, fill=skin, sw=OUT - 1)
    head(d, skin, rx=50, ry=52)
    # fringe peeking under the bandana
    d.path("M72 112 C74 94 90 88 104 92 C100 104 90 110 72 112 Z", fill=hair, sw=5)
    d.path("M168 112 C166 94 150 88 136 92 C140 104 150 110 168 112 Z", fill=hair, sw=5)
    head_outline(d, rx=50, ry=52)
    eyes(d, "dot", y=126, spread=19)
    d.path("M90 108 Q100 102 110 106 M130 106 Q140 102 150 108", stroke=hair, sw=5)
    cheeks(d, y=142, spread=32)
    smile(d, y=148, w=12)
    # bandana: jade cloth over the crown, knot and tails at the side
    d.path("M66 106 C62 62 92 52 120 52 C150 52 180 64 174 106 C160 94 140 88 120 88 C100 88 80 94 66 106 Z",
           fill=d.vgrad(52, 106, "#5CC096", JADE_DARK), sw=OUT)
    for x, y in ((96, 68), (124, 62), (150, 72), (110, 80), (140, 84)):
        d.circle(x, y, 4, fill="#B8EAD2", stroke=None)
    d.path("M168 86 C186 74 196 80 194 92 C184 96 176 94 168 86 Z", fill="#4FB386", sw=5)
    d.path("M172 92 C190 104 196 118 190 126 C180 120 172 108 168 96 Z", fill="#3F9F74", sw=5)
    d.circle(170, 88, 7, fill=JADE_DARK, stroke=INK, sw=4)
    # a small earring
    d.circle(70, 140, 4.5, fill=GOLD, stroke=INK, sw=2.5)


def fenwa(d, portrait):
    """The old master: plum jacket with frog buttons, black cap, long white beard and whiskers, chopsticks."""
    skin = "#E6B68E"
    white = "#F4F1EC"
    t = torso_path(portrait, 1.0)
    bottom = 296 if portrait else 238
    d.path(t, fill=d.vgrad(170, bottom, "#9A62AE", "#5E3470"), stroke=None)
    # mandarin collar and frog fastenings
    d.path("M96 174 C104 182 136 182 144 174 L144 186 C136 192 104 192 96 186 Z", fill="#5E3470", sw=4)
    for y in range(206, bottom - 8, 22):
        d.path("M110 %s C104 %s 104 %s 110 %s M130 %s C136 %s 136 %s 130 %s M110 %s L130 %s" % (
            y - 5, y - 5, y + 5, y + 5, y - 5, y - 5, y + 5, y + 5, y, y), stroke=GOLD, sw=3.5)
    d.path(t, sw=OUT)
    if portrait:
        arm(d, 46, 204, 28, 250, 70, 250, "#8A529E", skin)
        # chopsticks holding a dumpling, in the right hand
        d.path("M176 246 L214 156 M186 250 L226 164", stroke=INK, sw=9)
        d.path("M176 246 L214 156 M186 250 L226 164", stroke="#B9823F", sw=4)
        d.path("M204 150 C204 132 240 132 240 150 C240 162 204 162 204 150 Z", fill="#FBF4EC", sw=5)
        d.path("M208 144 Q214 134 220 144 Q226 134 232 144", stroke="#CFC6BA", sw=3)
        arm(d, 194, 204, 222, 236, 182, 250, "#8A529E", skin)
    head(d, skin, rx=50, ry=54)
    head_outline(d, rx=50, ry=54)
    # long beard over the chest
    beard = "M84 140 C80 170 96 204 120 226 C144 204 160 170 156 140 C146 154 132 160 120 160 C108 160 94 154 84 140 Z"
    d.path(beard, fill=d.vgrad(140, 226, WHITE, "#D8D2CA"), sw=6)
    d.path("M104 170 C108 186 114 198 120 208 M136 170 C132 186 126 198 120 208", stroke="#C8C0B6", sw=3)
    eyes(d, "smile", y=122, spread=19)
    # great white eyebrows hanging down
    d.path("M82 108 C90 96 106 98 112 106 C104 108 96 114 84 122 Z", fill=white, sw=4)
    d.path("M158 108 C150 96 134 98 128 106 C136 108 144 114 156 122 Z", fill=white, sw=4)
    cheeks(d, y=136, spread=32, a=0.5)
    # drooping whiskers
    d.path("M118 144 C104 140 92 150 86 176 C84 188 90 196 94 200", stroke=INK, sw=11)
    d.path("M122 144 C136 140 148 150 154 176 C156 188 150 196 146 200", stroke=INK, sw=11)
    d.path("M118 144 C104 140 92 150 86 176 C84 188 90 196 94 200", stroke=white, sw=5)
    d.path("M122 144 C136 140 148 150 154 176 C156 188 150 196 146 200", stroke=white, sw=5)
    d.ellipse(120, 134, 9, 7, fill=dark(skin, 0.1), stroke=INK, sw=4)
    # round black cap with a red knot
    d.path("M70 102 C70 68 94 56 120 56 C146 56 170 68 170 102 C150 94 90 94 70 102 Z", fill=d.vgrad(56, 102, "#4A4252", "#1E1A22"),
           sw=OUT)
    d.path("M86 78 C96 68 108 64 120 64", stroke="#6E6680", sw=4)
    d.circle(120, 54, 9, fill=RED, stroke=INK, sw=4)


def rusko(d, portrait):
    """Big and strong: flat-top ginger hair, red sweatband, square jaw, charcoal apron, a rolling pin."""
    skin = "#D99A6C"
    hair = "#D9642A"
    t = torso_path(portrait, 1.2, top=172)
    bottom = 296 if portrait else 238
    d.path(t, fill=d.vgrad(170, bottom, "#FFFFFF", "#DCD4CA"), stroke=None)
    # charcoal apron
    d.path("M70 %s L78 188 C100 196 140 196 162 188 L170 %s Z" % (bottom, bottom), fill=d.vgrad(188, bottom, "#4E4C56", "#2E2C34"),
           stroke=INK, sw=5)
    d.path("M78 188 L66 176 M162 188 L174 176", stroke="#2E2C34", sw=7)
    d.path("M104 214 L136 214 L136 230 L104 230 Z", fill="#3C3A44", stroke="#F08A3A", sw=3)
    d.path(t, sw=OUT)
    if portrait:
        # rolling pin across the chest, both hands
        d.path("M22 250 L218 236", stroke=INK, sw=30)
        d.path("M22 250 L218 236", stroke=d.linear(0, 230, 0, 256, [(0, "#F0C888"), (1, "#C98A52")]), sw=18)
        d.path("M6 252 L26 250 M214 236 L236 234", stroke=INK, sw=16)
        d.path("M6 252 L26 250 M214 236 L236 234", stroke="#A8643A", sw=8)
        arm(d, 36, 206, 30, 240, 62, 247, "#FFFFFF", skin, w=40)
        arm(d, 204, 206, 214, 236, 178, 239, "#FFFFFF", skin, w=40)
    # square-jawed head
    d.path(rrect(70, 70, 100, 108, 40), fill=d.radial(104, 100, 90, [(0, light(skin, 0.25)), (0.6, skin), (1, dark(skin, 0.12))]),
           stroke=None)
    for ex in (70, 170):
        d.ellipse(ex, 130, 10, 13, fill=skin, sw=6)
    d.path(rrect(70, 70, 100, 108, 40), fill=skin, stroke=None, opacity=0.0)
    d.path(rrect(70, 70, 100, 108, 40), sw=OUT)
    # stubble
    for x, y in ((96, 160), (106, 166), (120, 168), (134, 166), (144, 160), (88, 150), (152, 150)):
        d.circle(x, y, 2, fill=dark(skin, 0.35), stroke=None)
    eyes(d, "bold", y=128, spread=22, brow="#A8481E")
    cheeks(d, y=144, spread=34, a=0.4)
    if MOOD == "happy":
        d.path("M102 150 Q120 162 138 150", sw=6)  # confident grin
        d.path("M106 151 Q120 158 134 151", stroke=WHITE, sw=3)
    else:
        mood_mouth(d, 150, 16)
    d.ellipse(120, 138, 10, 7, fill=dark(skin, 0.1), stroke=INK, sw=4)
    # flat-top hair and sweatband
    d.path("M70 100 L70 60 L84 52 L96 58 L108 50 L120 56 L132 48 L144 56 L156 50 L170 60 L170 100 Z",
           fill=d.vgrad(48, 100, "#F08A4A", "#B84E1E"), sw=OUT)
    d.path(rrect(66, 88, 108, 20, 8), fill=RED, sw=OUT)
    d.path("M76 94 L164 94", stroke="#F07A6A", sw=3)


def ilvo(d, portrait):
    """Tall and precise: very tall pleated toque, slim face, round spectacles, curled moustache, a whisk."""
    skin = "#F3CFAE"
    t = jacket(d, portrait, width=0.9, buttons="#C9D1DA")
    d.path(t, sw=OUT)
    # blue scarf
    d.path("M88 172 C100 184 140 184 152 172 L152 186 C140 196 100 196 88 186 Z", fill=BLUE, sw=5)
    d.path("M132 188 L142 226 L126 230 L122 190 Z", fill=dark(BLUE, 0.1), sw=5)
    if portrait:
        arm(d, 52, 204, 34, 250, 70, 258, JACKET, skin, w=30)
        # a whisk raised in the right hand
        d.path("M190 246 L206 176", stroke=INK, sw=13)
        d.path("M190 246 L206 176", stroke="#8E98A6", sw=6)
        d.ellipse(210, 142, 20, 36, fill=WHITE, stroke=INK, sw=5, rot=12, fill_opacity=0.25)
        for rx_ in (13, 6):
            d.ellipse(210, 142, rx_, 36, stroke="#6B7482", sw=3, rot=12)
        d.ellipse(210, 142, 20, 36, stroke="#8E98A6", sw=3, rot=12)
        arm(d, 188, 204, 220, 238, 192, 248, JACKET, skin, w=30)
    head(d, skin, rx=44, ry=54)
    head_outline(d, rx=44, ry=54)
    # side hair
    d.path("M78 112 C76 98 80 90 88 86 L90 116 Z M162 112 C164 98 160 90 152 86 L150 116 Z", fill="#6B4A34", sw=4)
    eyes(d, "dot", y=126, spread=18)
    for x in (102, 138):
        d.circle(x, 126, 15, stroke=INK, sw=4.5)
        d.circle(x, 126, 15, fill=WHITE, stroke=None, opacity=0.2)
    d.path("M117 124 Q120 121 123 124", sw=4)
    d.path("M88 106 Q100 100 112 104 M128 104 Q140 100 152 106", stroke="#6B4A34", sw=4.5)
    cheeks(d, y=144, spread=28, a=0.45)
    smile(d, y=156, w=9, open_=False)
    # thin curled moustache
    d.path("M120 148 C112 142 100 144 96 150 C94 154 90 152 90 148 M120 148 C128 142 140 144 144 150 C146 154 150 152 150 148",
           stroke="#6B4A34", sw=5)
    d.ellipse(120, 138, 6, 6, fill=dark(skin, 0.1), stroke=INK, sw=4)
    toque(d, band_y=66, band_h=22, width=84, puff_h=64, lobes=0, tilt=6, pleats=5)


def enzi(d, portrait):
    """The apprentice: small orange paper cap, messy brown hair, freckles, gap-toothed grin, a spatula."""
    skin = "#F6D0AE"
    hair = "#7A4A2A"
    t = jacket(d, portrait, width=0.92, double=False)
    d.path("M120 182 L120 %s" % (296 if portrait else 238), stroke="#D8D0C4", sw=4)
    for y in (206, 230, 254, 278):
        if y < (290 if portrait else 232):
            d.circle(120, y, 4.5, fill="#F5A623", stroke=INK, sw=2.5)
    d.path(t, sw=OUT)
    neckerchief(d, "#F5A623", y=178)
    if portrait:
        arm(d, 52, 204, 30, 246, 66, 256, JACKET, skin, w=30)
        # a spatula raised high
        d.path("M186 240 L198 150", stroke=INK, sw=13)
        d.path("M186 240 L198 150", stroke="#A8643A", sw=6)
        d.path("M180 150 L218 150 L222 104 L184 100 Z", fill="#C9D1DA", sw=OUT)
        d.path("M192 112 L192 140 M202 112 L202 140 M212 112 L212 140", stroke="#8E98A6", sw=3)
        arm(d, 188, 204, 222, 232, 188, 240, JACKET, skin, w=30)
    # messy hair behind
    tufts = [(70, 132), (62, 106), (74, 82), (92, 70), (118, 64), (146, 68), (166, 82), (178, 106), (170, 132)]
    d.path(smooth(tufts + [(150, 120), (120, 112), (90, 120)], k=0.4), fill=hair, sw=OUT)
    head(d, skin, rx=50, ry=50, cy=130)
    d.path("M72 122 L80 104 L90 116 L98 98 L110 112 L120 96 L132 112 L144 100 L150 116 L160 104 L168 122 C150 110 90 110 72 122 Z",
           fill=hair, sw=5)
    head_outline(d, rx=50, ry=50, cy=130)
    eyes(d, "big", y=134, spread=20)
    d.path("M90 114 Q100 108 110 112 M130 112 Q140 108 150 114", stroke=hair, sw=5)
    for x, y in ((88, 148), (94, 154), (82, 154), (152, 148), (146, 154), (158, 154)):
        d.circle(x, y, 2.2, fill="#C8825A", stroke=None)
    # grin with a gap tooth
    if MOOD == "happy":
        d.path("M100 154 Q120 178 140 154 Z", fill="#8E3A2E", sw=5)
        d.path("M104 156 L116 156 L116 162 L104 160 Z M124 156 L136 156 L136 160 L124 162 Z", fill=WHITE, stroke=None)
    else:
        mood_mouth(d, 156, 16)
    d.ellipse(120, 144, 6, 5, fill=dark(skin, 0.1), stroke=INK, sw=4)
    # orange paper garrison cap, tilted
    d.group(transform="rotate(-10 120 84)")
    d.path("M66 96 L78 68 C100 60 140 60 162 68 L174 96 Z", fill=d.vgrad(60, 96, "#FFC45A", "#E8871E"), sw=OUT)
    d.path("M72 88 L168 88", stroke="#C96E12", sw=3)
    d.path("M82 70 L120 94 L158 70", stroke="#C96E12", sw=3)
    d.end()


CHEFS = {"Pavok": pavok, "Dravi": dravi, "Fenwa": fenwa, "Rusko": rusko, "Ilvo": ilvo, "Enzi": enzi}


def board(fn, mood="happy"):
    global MOOD
    MOOD = mood
    d = Doc(240, 240)
    # the card picture: figure scaled a little so the hat fits
    d.group(transform="translate(12 6) scale(0.9)")
    fn(d, False)
    mood_marks(d)
    d.end()
    MOOD = "happy"
    return d


def portrait(fn):
    d = Doc(480, 600)
    d.ellipse(240, 590, 200, 14, fill=INK, stroke=None, opacity=0.16)
    d.group(transform="scale(2)")
    fn(d, True)
    d.end()
    return d


def locked():
    d = Doc(480, 600)
    shade = "#2E1E1A"
    d.group(transform="scale(2)")
    # a generic chef silhouette
    d.path(torso_path(True, 1.0), fill=shade, stroke=None)
    d.ellipse(120, 124, 52, 52, fill=shade, stroke=None)
    for ex in (70, 170):
        d.ellipse(ex, 132, 10, 13, fill=shade, stroke=None)
    for x in (84, 120, 156):
        d.circle(x, 34, 28, fill=shade, stroke=None)
    d.path("M70 80 L66 40 L174 40 L170 80 Z", fill=shade, stroke=None)
    d.path(rrect(66, 62, 108, 24, 9), fill=shade, stroke=None)
    d.end()
    # padlock
    cx, cy = 240, 380
    d.path("M196 %s L196 %s C196 %s 284 %s 284 %s L284 %s" % (cy - 10, cy - 52, cy - 110, cy - 110, cy - 52, cy - 10),
           stroke=INK, sw=34)
    d.path("M196 %s L196 %s C196 %s 284 %s 284 %s L284 %s" % (cy - 10, cy - 52, cy - 110, cy - 110, cy - 52, cy - 10),
           stroke=d.linear(190, 0, 290, 0, [(0, "#E6EBF0"), (1, "#8E98A6")]), sw=18)
    d.path(rrect(cx - 74, cy - 20, 148, 120, 24), fill=d.vgrad(cy - 20, cy + 100, GOLD_LIGHT, GOLD_DARK), sw=OUT + 1)
    d.path(rrect(cx - 60, cy - 8, 120, 20, 10), fill=WHITE, stroke=None, opacity=0.35)
    d.circle(cx, cy + 36, 14, fill=INK, stroke=None)
    d.path("M%s %s L%s %s" % (cx, cy + 40, cx, cy + 70), stroke=INK, sw=12)
    return d


def pictures():
    out = {}
    for name, fn in CHEFS.items():
        out["Chefs/%s/Board" % name] = board(fn)
        out["Chefs/%s/BoardHurt" % name] = board(fn, "hurt")
        out["Chefs/%s/BoardSad" % name] = board(fn, "sad")
        out["Chefs/%s/Portrait" % name] = portrait(fn)
    out["Chefs/Locked"] = locked()
    return out
