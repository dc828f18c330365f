"""Guests, 240x240 busts: seven looks, each Happy / Waiting / Angry; bubbles and marks."""

import math

from svg import *  # noqa: F401,F403

MOODS = ("Happy", "Waiting", "Angry")

HEAD = (120, 104, 56)  # centre x, centre y, radius


def torso(d, color, shade=None, y=166):
    p = "M40 226 C40 %s 76 %s 120 %s C164 %s 200 %s 200 226 C200 234 194 238 186 238 L54 238 C46 238 40 234 40 226 Z" % (
        y + 22, y, y, y, y + 22)
    d.path(p, fill=d.vgrad(y, 238, light(color, 0.15), shade or dark(color, 0.2)), stroke=None)
    return p


def head(d, skin, r=56, cy=104):
    cx = 120
    # ears
    for ex in (cx - r + 2, cx + r - 2):
        d.ellipse(ex, cy + 8, 11, 14, fill=skin, sw=6)
        d.ellipse(ex, cy + 8, 5, 7, fill=dark(skin, 0.15), stroke=None)
    d.circle(cx, cy, r, fill=d.radial(cx - 18, cy - 22, r * 1.5, [(0, light(skin, 0.25)), (0.6, skin), (1, dark(skin, 0.12))]),
             stroke=None)


def head_outline(d, r=56, cy=104):
    d.circle(120, cy, r, sw=OUT)


def face(d, mood, skin, brow="#4A2C23", eye_y=106, spread=22, big_eyes=False, cy=104, mouth=True):
    cx = 120
    lx, rx = cx - spread, cx + spread
    blush_a = 0.7 if mood == "Happy" else 0.4
    if mood == "Angry":
        d.ellipse(cx, eye_y + 22, 44, 26, fill="#E8553F", stroke=None, opacity=0.2)
    d.ellipse(lx - 12, eye_y + 18, 11, 7, fill=BLUSH, stroke=None, opacity=blush_a)
    d.ellipse(rx + 12, eye_y + 18, 11, 7, fill=BLUSH, stroke=None, opacity=blush_a)
    er = 8 if big_eyes else 6.5
    if mood == "Happy":
        for x in (lx, rx):
            d.path("M%s %s Q%s %s %s %s" % (f(x - 9), f(eye_y + 3), f(x), f(eye_y - 9), f(x + 9), f(eye_y + 3)), sw=6)
        for x, s in ((lx, 1), (rx, -1)):
            d.path("M%s %s Q%s %s %s %s" % (f(x - 10), f(eye_y - 17), f(x), f(eye_y - 25), f(x + 10), f(eye_y - 17)),
                   stroke=brow, sw=5.5)
        if mouth:
            d.path("M%s %s Q%s %s %s %s Z" % (f(cx - 17), f(eye_y + 20), f(cx), f(eye_y + 46), f(cx + 17), f(eye_y + 20)),
                   fill="#8E3A2E", sw=5)
            d.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - 9), f(eye_y + 34), f(cx), f(eye_y + 29), f(cx + 9), f(eye_y + 34),
                                                         f(cx), f(eye_y + 40), f(cx - 9), f(eye_y + 34)),
                   fill="#F07B7B", stroke=None)
    elif mood == "Waiting":
        for x in (lx, rx):
            d.ellipse(x + 2, eye_y, er * 0.85, er * 1.15, fill=INK, stroke=None)
            d.circle(x + 4, eye_y - 3, er * 0.35, fill=WHITE, stroke=None)
        # brows lifted in the middle: patient, a little anxious
        d.path("M%s %s L%s %s" % (f(lx - 10), f(eye_y - 16), f(lx + 9), f(eye_y - 20)), stroke=brow, sw=5.5)
        d.path("M%s %s L%s %s" % (f(rx - 9), f(eye_y - 20), f(rx + 10), f(eye_y - 16)), stroke=brow, sw=5.5)
        if mouth:
            d.path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (f(cx - 12), f(eye_y + 30), f(cx - 6), f(eye_y + 26), f(cx), f(eye_y + 30),
                                                       f(cx + 6), f(eye_y + 34), f(cx + 12), f(eye_y + 30)), sw=5)
    else:  # Angry
        for x in (lx, rx):
            d.ellipse(x, eye_y + 2, er * 0.85, er * 1.0, fill=INK, stroke=None)
            d.circle(x + 2, eye_y - 1, er * 0.3, fill=WHITE, stroke=None)
        d.path("M%s %s L%s %s" % (f(lx - 12), f(eye_y - 20), f(lx + 10), f(eye_y - 10)), stroke=brow, sw=7)
        d.path("M%s %s L%s %s" % (f(rx - 10), f(eye_y - 10), f(rx + 12), f(eye_y - 20)), stroke=brow, sw=7)
        if mouth:
            d.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - 16), f(eye_y + 36), f(cx), f(eye_y + 22), f(cx + 16), f(eye_y + 36),
                                                         f(cx), f(eye_y + 32), f(cx - 16), f(eye_y + 36)),
                   fill="#8E3A2E", sw=5)


def anger_mark(d, x=192, y=74, s=1.0):
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        px, py = x + math.cos(r) * 10 * s, y + math.sin(r) * 10 * s
        ox, oy = math.cos(r + math.pi / 2) * 7 * s, math.sin(r + math.pi / 2) * 7 * s
        qx, qy = x + math.cos(r) * 3 * s, y + math.sin(r) * 3 * s
        d.path("M%s %s Q%s %s %s %s" % (f(px - ox), f(py - oy), f(qx), f(qy), f(px + ox), f(py + oy)), stroke="#E23B2E", sw=5 * s)


def waiting_mark(d, x=200, y=78):
    """Three dots in a little cloud: 'still waiting'."""
    d.path(rrect(x - 22, y - 12, 44, 24, 12), fill=WHITE, sw=4)
    for k in (-1, 0, 1):
        d.circle(x + k * 11, y, 3.5, fill=INK_SOFT, stroke=None)


def happy_mark(d, x=194, y=70):
    d.sparkle(x, y, 14, fill=GOLD_LIGHT)
    d.sparkle(x + 14, y + 24, 8, fill=GOLD_LIGHT)


def moodmark(d, mood):
    if mood == "Angry":
        anger_mark(d)
    elif mood == "Waiting":
        waiting_mark(d)
    else:
        happy_mark(d)


# --- the looks ----------------------------------------------------------------------------

def granny(mood):
    d = Doc(240, 240)
    skin, hair, hair_d = "#F2CBA6", "#CFCAD3", "#A8A1AE"
    t = torso(d, "#C2577A")
    d.path("M92 170 L120 196 L148 170 Z", fill="#FFF1E6", sw=5)  # blouse collar
    for k in range(7):
        a = math.radians(200 + k * 20)
        d.circle(120 + math.cos(a) * -40, 158 + 40 + math.sin(a) * -18, 4.5, fill="#FFFDF6", stroke=INK_SOFT, sw=2)
    d.path(t, sw=OUT)
    # cardigan buttons
    for y in (206, 224):
        d.circle(120, y, 4.5, fill=GOLD, stroke=INK, sw=2.5)
    # hair mass behind, bun on top
    d.circle(120, 40, 24, fill=hair, sw=OUT)
    d.path("M120 28 Q132 34 134 46", stroke=WHITE, sw=4, opacity=0.7)
    d.circle(120, 96, 64, fill=hair, sw=OUT)
    head(d, skin)
    # swept fringe
    d.path("M66 96 C66 60 94 44 124 46 C152 48 172 64 174 92 C160 76 142 68 124 70 C106 72 88 80 66 96 Z", fill=hair, stroke=None)
    d.path("M88 62 C100 54 116 52 130 54", stroke=WHITE, sw=4, opacity=0.7)
    d.path("M124 70 C132 62 140 58 152 58", stroke=hair_d, sw=3)
    head_outline(d)
    face(d, mood, skin, brow="#8C8580")
    # round glasses
    for x in (98, 142):
        d.circle(x, 106, 17, fill=WHITE, sw=4.5, opacity=None, fill_opacity=0.25)
    d.path("M115 104 Q120 100 125 104", sw=4)
    moodmark(d, mood)
    return d


def grandpa(mood):
    d = Doc(240, 240)
    skin, hair = "#E5AE84", "#ECE8E2"
    t = torso(d, "#9C6B3E")
    d.path("M86 170 L120 204 L154 170 C140 166 100 166 86 170 Z", fill="#BFD6E8", sw=5)  # shirt
    d.path("M120 204 L120 238", stroke=INK_SOFT, sw=3)
    d.path(t, sw=OUT)
    for y in (214, 230):
        d.circle(112, y, 4, fill="#6E4424", stroke=None)
    head(d, skin)
    # white side tufts
    for s in (-1, 1):
        d.path("M%s 92 C%s 104 %s 122 %s 132 C%s 124 %s 108 %s 92 Z" % (
            120 + s * 52, 120 + s * 64, 120 + s * 62, 120 + s * 52, 120 + s * 44, 120 + s * 44, 120 + s * 52),
               fill=hair, sw=5)
    head_outline(d)
    face(d, mood, skin, brow="#9A928A", mouth=True)
    # flat cap
    d.path("M58 86 C56 52 86 36 120 36 C158 36 186 52 184 80 C176 86 150 86 120 86 C92 86 72 88 58 86 Z",
           fill=d.vgrad(36, 88, "#8E9A62", "#66703F"), sw=OUT)
    d.path("M52 88 C76 76 150 74 196 84 C200 92 190 98 176 96 C140 92 96 94 62 98 C52 98 48 94 52 88 Z", fill="#5E6838", sw=6)
    d.path("M74 52 C90 44 108 42 126 42", stroke="#B4BE86", sw=4)
    d.circle(120, 38, 5, fill="#5E6838", stroke=INK, sw=3)
    # moustache
    d.path("M96 134 C104 124 114 124 120 130 C126 124 136 124 144 134 C136 142 126 140 120 136 C114 140 104 142 96 134 Z",
           fill=hair, sw=4.5)
    moodmark(d, mood)
    return d


def student(mood):
    d = Doc(240, 240)
    skin, hair = "#F7D5B5", "#2E2A33"
    t = torso(d, TEAL)
    # hood behind the neck
    d.path("M70 178 C80 160 160 160 170 178 C156 186 84 186 70 178 Z", fill=dark(TEAL, 0.25), sw=5)
    d.path(t, sw=OUT)
    for x in (108, 132):
        d.path("M%s 186 L%s 218" % (x, x - 2), stroke=WHITE, sw=4)
        d.circle(x - 2, 220, 4, fill=WHITE, stroke=INK, sw=2)
    # headphones round the neck
    d.path("M74 170 C84 192 156 192 166 170", stroke=INK, sw=12)
    d.path("M74 170 C84 192 156 192 166 170", stroke="#F08A3A", sw=6)
    for x in (70, 170):
        d.ellipse(x, 170, 14, 18, fill="#F08A3A", sw=5)
        d.ellipse(x, 170, 6, 9, fill="#C86A22", stroke=None)
    head(d, skin)
    # messy spiky fringe
    spikes = [(62, 104), (62, 70), (78, 46), (98, 52), (106, 36), (126, 48), (142, 34), (150, 54), (172, 50), (176, 78),
              (180, 104), (166, 84), (150, 80), (140, 90), (126, 78), (112, 92), (98, 80), (84, 94), (74, 86)]
    d.path(smooth(spikes, k=0.25), fill=d.vgrad(34, 104, "#4A4452", hair), sw=6)
    d.path("M92 60 C102 54 112 52 122 54", stroke="#6E6880", sw=4)
    head_outline(d)
    d.path(smooth(spikes, k=0.25), fill=d.vgrad(34, 104, "#4A4452", hair), sw=6)
    face(d, mood, skin, brow=hair)
    moodmark(d, mood)
    return d


def businessman(mood):
    d = Doc(240, 240)
    skin, hair = "#D9A27A", "#2B2530"
    t = torso(d, "#2F4A7A")
    d.path("M92 168 L120 210 L148 168 Z", fill=WHITE, sw=5)  # shirt
    d.path("M112 178 L128 178 L124 186 L130 222 L120 232 L110 222 L116 186 Z", fill=RED, sw=4)  # tie
    d.path("M86 170 L104 204 L96 206 L120 236 M154 170 L136 204 L144 206 L120 236", stroke=INK, sw=4)  # lapels
    d.path(t, sw=OUT)
    d.path("M160 206 L178 206", stroke=WHITE, sw=5)  # pocket square
    head(d, skin)
    # neat hair with a side parting
    d.path("M62 100 C58 58 88 40 122 40 C156 40 182 58 178 100 C172 84 166 72 156 66 C136 70 110 70 92 62 C80 72 70 84 62 100 Z",
           fill=d.vgrad(40, 100, "#4A4252", hair), sw=6)
    d.path("M92 62 C104 52 120 48 140 50", stroke="#6E6680", sw=4)
    d.path("M92 62 C90 56 92 50 98 46", stroke=INK, sw=3)
    head_outline(d)
    d.path("M62 100 C58 58 88 40 122 40 C156 40 182 58 178 100 C172 84 166 72 156 66 C136 70 110 70 92 62 C80 72 70 84 62 100 Z",
           fill=d.vgrad(40, 100, "#4A4252", hair), sw=6)
    face(d, mood, skin, brow=hair)
    moodmark(d, mood)
    return d


def kid(mood):
    d = Doc(240, 240)
    skin, hair = "#FAD7B8", "#5A3A28"
    t = torso(d, "#F5C33B", y=176)
    d.path("M90 180 C100 196 140 196 150 180", fill="#FFFFFF", sw=5)  # round collar
    d.path(t, sw=OUT)
    d.circle(100, 214, 6, fill="#E8553F", stroke=INK, sw=2.5)
    d.circle(140, 214, 6, fill="#3FA37A", stroke=INK, sw=2.5)
    # hair buns with ribbons
    for x in (64, 176):
        d.circle(x, 60, 24, fill=hair, sw=OUT)
        d.path("M%s 60 C%s 52 %s 52 %s 60" % (x - 14, x - 6, x + 6, x + 14), stroke="#8A5E44", sw=4)
    for x, s in ((80, -1), (160, 1)):
        d.path("M%s 72 L%s 60 L%s 84 Z M%s 72 L%s 60 L%s 84 Z" % (x, x - 16, x - 16, x, x + 16, x + 16), fill=RED, sw=4)
        d.circle(x, 72, 5, fill=RED_DARK, stroke=INK, sw=3)
    head(d, skin, r=58, cy=110)
    d.path("M62 112 C58 70 88 50 120 50 C152 50 182 70 178 112 C170 96 160 86 148 82 C142 90 130 94 120 88 C110 94 98 90 92 82 "
           "C80 86 70 96 62 112 Z", fill=hair, sw=6)
    d.path("M86 66 C98 58 110 56 122 56", stroke="#8A5E44", sw=4)
    head_outline(d, r=58, cy=110)
    face(d, mood, skin, brow=hair, eye_y=114, spread=22, big_eyes=True, cy=110)
    for x, y in ((84, 128), (90, 134), (78, 134), (156, 128), (150, 134), (162, 134)):
        d.circle(x, y, 2, fill="#C8825A", stroke=None)
    moodmark(d, mood)
    return d


def tourist(mood):
    d = Doc(240, 240)
    skin = "#C68B5E"
    t = torso(d, "#2FA8A0")
    d.path(t, fill="#2FA8A0", stroke=None)
    # flowers on the shirt
    for x, y, c in ((68, 206, "#F7A23B"), (104, 222, "#FFFFFF"), (150, 200, "#F7A23B"), (178, 226, "#FFFFFF"),
                    (128, 190, "#F26C5A")):
        for k in range(5):
            a = math.radians(k * 72)
            d.circle(x + math.cos(a) * 6, y + math.sin(a) * 6, 5, fill=c, stroke=None)
        d.circle(x, y, 3.5, fill=GOLD, stroke=None)
    d.path("M96 168 L120 190 L144 168", stroke=INK, sw=5)
    d.path(t, sw=OUT)
    # camera on its strap
    d.path("M84 172 C92 200 148 200 156 172", stroke=INK, sw=5)
    d.path(rrect(98, 194, 46, 32, 6), fill="#3B3A40", sw=5)
    d.circle(121, 210, 10, fill="#8AB4D6", stroke=WHITE, sw=3)
    d.path(rrect(128, 188, 12, 7, 2), fill="#3B3A40", sw=3)
    head(d, skin)
    head_outline(d)
    face(d, mood, skin, brow="#3A2A20")
    # wide straw sun hat with a red band, sunglasses on the brim
    d.ellipse(120, 66, 104, 24, fill=d.vgrad(42, 90, "#F6DC8E", "#D9AE52"), sw=OUT)
    d.path("M70 66 C68 30 92 18 120 18 C148 18 172 30 170 66 C150 74 90 74 70 66 Z", fill=d.vgrad(18, 70, "#FBE7A6", "#E4BC62"),
           sw=OUT)
    d.path("M72 56 C100 64 140 64 168 56 L170 66 C150 74 90 74 70 66 Z", fill=RED, sw=5)
    for k in range(4):
        d.path("M%s 28 C%s 40 %s 50 %s 58" % (92 + k * 18, 90 + k * 18, 90 + k * 18, 90 + k * 18), stroke="#CFA24A", sw=2.5)
    for x in (100, 140):
        d.ellipse(x, 74, 16, 10, fill="#3B3A40", sw=4)
        d.ellipse(x - 5, 71, 5, 3, fill=WHITE, stroke=None, opacity=0.6)
    d.path("M116 74 L124 74", sw=4)
    moodmark(d, mood)
    return d


def auntie(mood):
    d = Doc(240, 240)
    skin, hair = "#EDB98E", "#6B3326"
    # curly permed hair behind
    curls = []
    for i in range(16):
        a = math.radians(180 + 12 * i - 6)
        curls.append((120 + math.cos(a) * 78, 108 + math.sin(a) * 76))
    d.path(scallop_path(120, 100, 72, 70, 16, 0.12), fill=hair, sw=OUT)
    t = torso(d, JADE)
    d.path("M96 168 C104 186 136 186 144 168", fill="#E9F6EE", sw=5)
    d.path(t, sw=OUT)
    d.path("M104 176 C110 190 130 190 136 176", stroke=GOLD, sw=3)
    d.circle(120, 192, 7, fill="#7FD0A6", stroke=GOLD_DARK, sw=3)  # jade pendant
    head(d, skin)
    # curly fringe on top
    fringe = ((80, 66, 18), (100, 54, 20), (124, 50, 20), (146, 56, 19), (164, 70, 17))
    for x, y, r in fringe:
        d.circle(x, y, r, fill=hair, sw=OUT * 2 - 1)
    for x, y, r in fringe:
        d.circle(x, y, r, fill=hair, stroke=None)
    for x, y, r in fringe:
        d.path("M%s %s a%s %s 0 0 1 %s %s" % (f(x - r * 0.5), f(y - r * 0.1), f(r * 0.5), f(r * 0.5), f(r * 0.8), f(-r * 0.2)),
               stroke="#9A5A44", sw=3)
    head_outline(d)
    face(d, mood, skin, brow=hair)
    # gold hoop earrings
    for x in (64, 176):
        d.circle(x, 128, 9, stroke=INK, sw=8)
        d.circle(x, 128, 9, stroke=GOLD, sw=4)
    moodmark(d, mood)
    return d


LOOKS = {
    "Granny": granny,
    "Grandpa": grandpa,
    "Student": student,
    "Businessman": businessman,
    "Kid": kid,
    "Tourist": tourist,
    "Auntie": auntie,
}


# --- bubbles and marks ----------------------------------------------------------------------

def order_bubble():
    # the ordered food is drawn into the circle centred at (100, 92), about 120 units across
    d = Doc(200, 200)
    p = "M100 12 C150 12 188 46 188 92 C188 138 150 172 100 172 C92 172 84 171 77 169 L44 192 L52 160 C28 146 12 122 12 92 C12 46 50 12 100 12 Z"
    d.path(p, fill=INK, stroke=None, opacity=0.18, transform="translate(0 5)")
    d.path(p, fill=d.vgrad(12, 190, WHITE, "#F4E8D4"), sw=OUT)
    d.path("M40 58 C52 38 72 28 92 26", stroke=WHITE, sw=6, opacity=0.9)
    return d


def speech_bubble():
    # text area: x 36..364, y 26..170
    d = Doc(400, 240)
    p = ("M60 12 L340 12 C372 12 388 28 388 60 L388 140 C388 172 372 188 340 188 L120 188 L64 228 L76 188 L60 188 "
         "C28 188 12 172 12 140 L12 60 C12 28 28 12 60 12 Z")
    d.path(p, fill=INK, stroke=None, opacity=0.18, transform="translate(0 5)")
    d.path(p, fill=d.vgrad(12, 228, WHITE, "#F6ECDB"), sw=OUT)
    return d


def mark_success():
    d = Doc(160, 160)
    d.circle(80, 86, 66, fill=INK, stroke=None, opacity=0.2)
    d.circle(80, 80, 66, fill=d.vgrad(14, 146, "#6CCB8E", JADE_DARK), sw=OUT)
    d.ellipse(58, 46, 20, 10, fill=WHITE, stroke=None, opacity=0.45, rot=-30)
    tick = "M44 82 L70 108 L118 54"
    d.path(tick, stroke=INK, sw=28)
    d.path(tick, stroke=WHITE, sw=16)
    return d


def mark_fail():
    d = Doc(160, 160)
    d.circle(80, 86, 66, fill=INK, stroke=None, opacity=0.2)
    d.circle(80, 80, 66, fill=d.vgrad(14, 146, "#F0705A", RED_DARK), sw=OUT)
    d.ellipse(58, 46, 20, 10, fill=WHITE, stroke=None, opacity=0.45, rot=-30)
    cross = "M54 54 L106 106 M106 54 L54 106"
    d.path(cross, stroke=INK, sw=28)
    d.path(cross, stroke=WHITE, sw=16)
    return d


def pictures():
    out = {}
    for name, fn in LOOKS.items():
        for mood in MOODS:
            out["Guests/%s/%s" % (name, mood)] = fn(mood)
    out["Guests/OrderBubble"] = order_bubble()
    out["Guests/SpeechBubble"] = speech_bubble()
    out["Guests/MarkSuccess"] = mark_success()
    out["Guests/MarkFail"] = mark_fail()
    return out
