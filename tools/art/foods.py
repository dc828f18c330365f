"""Dim sum, 240x240: one dish each, centred, on a soft contact shadow, light from the upper left."""

import math

from svg import *  # noqa: F401,F403


def steam(d, x, y, s=1.0):
    """Two little curls of steam rising from (x, y)."""
    for dx, h in ((-14, 34), (12, 42)):
        x0 = x + dx * s
        p = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
            f(x0), f(y), f(x0 - 9 * s), f(y - h * 0.25 * s), f(x0 + 9 * s), f(y - h * 0.5 * s), f(x0), f(y - h * 0.62 * s),
            f(x0 - 8 * s), f(y - h * 0.78 * s), f(x0 + 4 * s), f(y - h * 0.92 * s), f(x0 + 2 * s), f(y - h * s))
        d.path(p, stroke="#D9C3A0", sw=9 * s)
        d.path(p, stroke=WHITE, sw=5 * s)


def char_siew_bao():
    d = Doc(240, 240)
    d.ground(120, 208, 96, 16)
    # square paper liner peeking out under the bun
    d.path("M30 190 L62 216 L178 216 L210 190 L176 172 L64 172 Z", fill="#F3DDA8", sw=6)
    bun = "M30 176 C26 112 68 58 120 58 C172 58 214 112 210 176 C204 200 36 200 30 176 Z"
    d.path(bun, fill=d.vgrad(58, 200, "#FFFFFF", "#F0DCC0", "#FFF6EA"), stroke=None)
    # shade on the right and bottom
    d.path("M150 66 C188 84 212 126 210 176 C206 192 150 198 96 197 C150 186 186 150 150 66 Z", fill="#EBD3B2", stroke=None)
    d.shine(78, 108, 20, 11, rot=-48, a=0.95)
    d.path(bun, sw=OUT)
    # the top has burst open: a torn rim of dough around red pork
    rim = []
    n = 14
    for i in range(n):
        t = 2 * math.pi * i / n
        rr = 1.0 if i % 2 == 0 else 0.78
        rim.append((120 + 42 * rr * math.cos(t), 84 + 20 * rr * math.sin(t)))
    d.path(pts(rim), fill="#B23020", sw=5)
    for x, y, s in ((102, 80, 9), (124, 76, 10), (142, 84, 8), (114, 92, 8), (134, 94, 7)):
        d.path(rrect(x - s, y - s * 0.7, 2 * s, 1.4 * s, 3), fill="#D9503A", stroke="#8E2418", sw=2.5)
        d.ellipse(x - s * 0.35, y - s * 0.3, s * 0.35, s * 0.2, fill="#F59A7A", stroke=None)
    # the dough lips curl back around the tear
    d.path(smooth(wavy_ellipse(120, 87, 48, 24, 7, 0.08, a0=0.15, a1=math.pi - 0.15, close=False), close=False),
           stroke=WHITE, sw=6, opacity=0.95)
    return d


def siew_mai():
    d = Doc(240, 240)
    d.ground(120, 206, 82, 15)
    # yellow wrapper cup, slightly waisted, wider at the top
    wrap = "M50 100 C50 134 56 170 62 192 C90 208 150 208 178 192 C184 170 190 134 190 100 Z"
    d.path(wrap, fill=d.linear(50, 0, 190, 0, [(0, "#FFDF72"), (0.45, "#F7C843"), (1, "#DE9F22")]), stroke=None)
    # pleats
    for x0, x1 in ((78, 84), (102, 104), (126, 126), (150, 146), (170, 164)):
        d.path("M%s 110 C%s 140 %s 170 %s 194" % (x0, x0 + 2, x1 - 1, x1), stroke="#C98A1A", sw=3.5, opacity=0.8)
    d.path("M62 118 C60 146 66 170 74 184", stroke="#FFF0B0", sw=8, opacity=0.9)
    d.path(wrap, sw=OUT)
    # pork filling, domed and speckled
    top = "M54 100 C56 80 88 70 120 70 C152 70 184 80 186 100 C168 114 72 114 54 100 Z"
    d.path(top, fill=d.vgrad(58, 112, "#F4C6A4", "#D9936E"), stroke=None)
    for x, y, r in ((78, 94, 4), (98, 84, 3.5), (150, 88, 4), (166, 98, 3), (92, 104, 3), (142, 104, 3.5), (132, 78, 3)):
        d.circle(x, y, r, fill="#C8704F", stroke=None)
    d.path("M70 90 C80 80 96 76 108 75", stroke="#FFE2D0", sw=6, opacity=0.9)
    d.path(top, sw=OUT)
    # frilled wrapper rim over the filling edge
    rim = []
    for i in range(15):
        t = i / 14
        x = 50 + 140 * t
        y = 100 + math.sin(t * math.pi) * 11 + (3 if i % 2 else -2)
        rim.append((x, y))
    d.path(smooth(rim, close=False), stroke=INK, sw=15)
    d.path(smooth(rim, close=False), stroke="#F7C843", sw=8)
    # orange dot on top (roe)
    d.circle(120, 84, 15, fill="#F47A1F", sw=6)
    d.circle(114, 79, 5, fill="#FFC793", stroke=None)
    steam(d, 120, 60, 0.7)
    return d


def ha_gow():
    d = Doc(240, 240)
    d.ground(120, 206, 98, 15)
    # a plump crescent; the top edge is a fan of pleats
    cx, cy, rx, ry = 120, 182, 98, 108
    n = 9
    arc = []
    for i in range(n + 1):
        t = math.pi * (1.06 + 0.88 * i / n)
        arc.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    body = "M22 186 L%s %s" % (f(arc[0][0]), f(arc[0][1]))
    for i in range(n):
        (x0, y0), (x1, y1) = arc[i], arc[i + 1]
        tm = math.pi * (1.06 + 0.88 * (i + 0.5) / n)
        mx, my = cx + rx * 1.09 * math.cos(tm), cy + ry * 1.09 * math.sin(tm)
        body += " Q%s %s %s %s" % (f(2 * mx - (x0 + x1) / 2), f(2 * my - (y0 + y1) / 2), f(x1), f(y1))
    body += " L218 186 C214 204 190 206 120 206 C50 206 26 204 22 186 Z"
    d.path(body, fill="#F4F3EC", stroke=None)
    # the pink shrimp showing through
    shrimp = "M52 178 C50 142 84 122 122 122 C158 122 188 140 190 170 C176 160 160 156 146 158 C152 170 148 184 134 190 C108 198 70 196 52 178 Z"
    d.path(shrimp, fill="#F58E70", stroke=None, opacity=0.85)
    for x in (80, 104, 128, 152):
        d.path("M%s 128 C%s 146 %s 166 %s 190" % (x, x - 8, x - 8, x - 4), stroke="#E0654A", sw=4, opacity=0.7)
    d.path(body, fill=d.vgrad(70, 206, "#FFFFFF", "#E8EEE4", "#F7F8F2"), stroke=None, opacity=0.5)
    # pleat folds running down from the valleys of the ridge
    for i in range(1, n):
        x0, y0 = arc[i]
        vx, vy = 120 - x0, 250 - y0
        ln = math.hypot(vx, vy)
        ux, uy = vx / ln, vy / ln
        x1, y1 = x0 + ux * 44, y0 + uy * 44
        d.path("M%s %s Q%s %s %s %s" % (f(x0), f(y0), f(x0 + ux * 20 + 5), f(y0 + uy * 20), f(x1), f(y1)),
               stroke="#A9B3A6", sw=4)
    # a band of doubled-over dough along the ridge
    ridge = []
    for i in range(n + 1):
        t = math.pi * (1.06 + 0.88 * i / n)
        ridge.append((cx + (rx - 16) * math.cos(t), cy + (ry - 16) * math.sin(t)))
    d.path(smooth(ridge, close=False), stroke=WHITE, sw=9, opacity=0.85)
    d.shine(62, 150, 14, 7, rot=-50, a=0.95)
    d.shine(176, 172, 6, 4, rot=-40, a=0.8)
    d.path(body, sw=OUT)
    steam(d, 120, 60, 0.7)
    return d


def egg_tart():
    d = Doc(240, 240)
    d.ground(120, 208, 88, 15)
    # fluted pastry cup (3/4 view): rim ellipse on top, narrower base
    side = "M26 112 L56 194 C90 210 150 210 184 194 L214 112 Z"
    d.path(side, fill=d.linear(26, 0, 214, 0, [(0, "#F6C274"), (0.5, "#E49E48"), (1, "#BE7430")]), stroke=None)
    for i in range(9):
        t = (i + 0.5) / 9
        xt = 30 + 180 * t
        xb = 60 + 120 * t
        d.path("M%s 120 L%s 198" % (f(xt), f(xb)), stroke="#B36A28", sw=4, opacity=0.75)
    d.path(side, sw=OUT)
    # scalloped rim
    rim = scallop_path(120, 112, 96, 36, 18, 0.07)
    d.path(rim, fill="#F0B566", sw=OUT)
    # custard
    d.ellipse(120, 110, 76, 26, fill=d.radial(100, 100, 90, [(0, "#FFE68A"), (0.6, "#FFCB2E"), (1, "#F2A818")]), sw=5)
    d.ellipse(96, 102, 26, 7, fill=WHITE, stroke=None, opacity=0.75, rot=-6)
    d.ellipse(150, 116, 9, 4, fill="#E9962A", stroke=None, opacity=0.7)
    d.ellipse(130, 104, 5, 3, fill="#E9962A", stroke=None, opacity=0.6)
    d.ellipse(76, 116, 5, 2.5, fill="#E9962A", stroke=None, opacity=0.55)
    return d


def spring_roll():
    d = Doc(240, 240)
    d.ground(120, 206, 96, 15)
    # a lettuce leaf underneath
    leaf = "M28 180 C40 150 80 146 120 156 C160 146 204 152 214 182 C190 200 60 204 28 180 Z"
    d.path(leaf, fill="#8CC56A", sw=6)
    d.path("M48 178 C80 170 160 170 196 180", stroke="#5E9B45", sw=4)

    def roll(x0, y0, x1, y1, r):
        ang = math.atan2(y1 - y0, x1 - x0)
        nx, ny = -math.sin(ang) * r, math.cos(ang) * r
        body = "M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (
            f(x0 - nx), f(y0 - ny), f(x1 - nx), f(y1 - ny), f(r), f(r), f(x1 + nx), f(y1 + ny), f(x0 + nx), f(y0 + ny))
        g = d.linear(x0 - nx, y0 - ny, x0 + nx, y0 + ny, [(0, "#FFD27A"), (0.45, "#F2A83C"), (1, "#C77A22")])
        d.path(body, fill=g, stroke=None)
        # blistered skin
        L = math.hypot(x1 - x0, y1 - y0)
        for k, (u, v, s) in enumerate(((0.2, -0.3, 4), (0.35, 0.35, 3), (0.5, -0.1, 3.5), (0.66, 0.4, 3), (0.8, -0.35, 4),
                                        (0.9, 0.15, 3))):
            cx = x0 + (x1 - x0) * u + nx * v
            cy = y0 + (y1 - y0) * u + ny * v
            d.circle(cx, cy, s, fill="#FFE3A0", stroke=None, opacity=0.9)
        # shine along the top
        d.path("M%s %s L%s %s" % (f(x0 - nx * 0.55 + (x1 - x0) * 0.12), f(y0 - ny * 0.55 + (y1 - y0) * 0.12),
                                f(x0 - nx * 0.55 + (x1 - x0) * 0.7), f(y0 - ny * 0.55 + (y1 - y0) * 0.7)),
               stroke=WHITE, sw=r * 0.3, opacity=0.6)
        # wrapped seam spiral near the round end
        d.path("M%s %s Q%s %s %s %s" % (f(x1 - (x1 - x0) / L * r * 1.2 - nx), f(y1 - (y1 - y0) / L * r * 1.2 - ny),
                                      f(x1 - (x1 - x0) / L * r * 0.4), f(y1 - (y1 - y0) / L * r * 0.4),
                                      f(x1 - (x1 - x0) / L * r * 1.4 + nx), f(y1 - (y1 - y0) / L * r * 1.4 + ny)),
               stroke="#B36A1E", sw=3.5)
        d.path(body, sw=OUT)
        # cut end showing the filling
        d.ellipse(x0, y0, r * 0.5, r, fill="#E9A24A", rot=math.degrees(ang), sw=6)
        d.ellipse(x0, y0, r * 0.3, r * 0.68, fill="#F6E3B0", stroke=None, rot=math.degrees(ang))
        d.circle(x0 - 1, y0 - r * 0.25, r * 0.16, fill="#F28A3A", stroke=None)
        d.circle(x0 + 1, y0 + r * 0.2, r * 0.14, fill="#6FB04E", stroke=None)

    roll(44, 168, 198, 140, 24)
    roll(36, 128, 190, 104, 24)
    roll(66, 88, 204, 66, 22)
    return d


def sponge_cake():
    d = Doc(240, 240)
    d.ground(120, 212, 84, 14)
    # paper liner
    d.path("M42 196 L60 216 L180 216 L198 196 Z", fill="#F3DDA8", sw=6)
    # a tall steamed block, front face and top face
    front = "M56 86 L160 86 L160 198 C160 204 156 206 150 206 L66 206 C60 206 56 204 56 198 Z"
    side = "M160 86 L188 64 L188 178 C188 184 186 186 182 189 L160 204 Z"
    top = "M56 86 L84 62 C90 58 94 56 100 56 L180 56 C186 56 190 60 188 64 L160 86 Z"
    d.path(front, fill=d.vgrad(86, 206, "#E9B577", "#C98A4B"), stroke=None)
    d.path(side, fill=d.vgrad(64, 200, "#C48142", "#A2662F"), stroke=None)
    d.path(top, fill=d.linear(60, 60, 190, 80, [(0, "#C98A4B"), (1, "#A96C34")]), stroke=None)
    # airy pores
    pores = [(72, 108, 5, 3), (96, 100, 4, 2.5), (124, 110, 6, 3.5), (146, 102, 4, 2.5), (84, 130, 6, 3.5),
             (112, 136, 4, 2.5), (138, 132, 5, 3), (70, 156, 4, 2.5), (98, 160, 6, 3.5), (128, 164, 4, 2.5),
             (150, 158, 5, 3), (82, 184, 5, 3), (112, 188, 4, 2.5), (140, 186, 6, 3.5)]
    for x, y, rx, ry in pores:
        d.ellipse(x, y, rx, ry, fill="#A56A32", stroke=None, opacity=0.85)
    for x, y in ((174, 96), (170, 124), (178, 150), (172, 172)):
        d.ellipse(x, y, 3, 4.5, fill="#84501F", stroke=None, opacity=0.8)
    d.path("M64 96 L64 180", stroke="#F7D3A2", sw=7, opacity=0.9)
    d.path("M92 64 L176 64", stroke="#DDA66A", sw=4, opacity=0.8)
    for p in (front, side, top):
        d.path(p, sw=6)
    d.path("M56 86 L84 62 C90 58 94 56 100 56 L180 56 C186 56 190 60 188 64 L188 178 C188 184 186 186 182 189 L160 204 "
           "C160 204 156 206 150 206 L66 206 C60 206 56 204 56 198 Z", sw=OUT)
    steam(d, 122, 48, 0.6)
    return d


def chicken_feet():
    d = Doc(240, 240)
    d.ground(120, 206, 98, 16)
    # the dish: porcelain with a blue rim
    d.ellipse(120, 160, 102, 42, fill=d.vgrad(118, 202, "#FFFFFF", "#DCE3EA"), sw=OUT)
    d.ellipse(120, 152, 88, 30, fill="#F2F5F8", stroke=BLUE, sw=5)
    d.ellipse(120, 154, 70, 20, fill="#A9482A", stroke=None, opacity=0.9)  # sauce

    def foot(cx, cy, ang, s):
        d.group(transform="rotate(%s %s %s)" % (f(ang), f(cx), f(cy)))
        fill = "#D6693A"
        toes = []
        for a, ln in ((-36, 62), (0, 72), (34, 60)):
            r = math.radians(a - 90)
            toes.append((cx + math.cos(r) * ln * s, cy + math.sin(r) * ln * s, r))

        def toe(tx, ty, r, w):
            # tapered: wide at the pad, narrow at the tip
            nx, ny = -math.sin(r), math.cos(r)
            wb, wt = w * 0.62, w * 0.36
            return "M%s %s L%s %s A%s %s 0 0 0 %s %s L%s %s Z" % (
                f(cx + nx * wb), f(cy + ny * wb), f(tx + nx * wt), f(ty + ny * wt), f(wt), f(wt),
                f(tx - nx * wt), f(ty - ny * wt), f(cx - nx * wb), f(cy - ny * wb))

        for tx, ty, r in toes:
            # claw first, so the toe covers its root
            ex, ey = tx + math.cos(r) * 16 * s, ty + math.sin(r) * 16 * s
            nx, ny = -math.sin(r) * 6 * s, math.cos(r) * 6 * s
            d.path("M%s %s L%s %s L%s %s Z" % (f(tx + nx), f(ty + ny), f(ex), f(ey), f(tx - nx), f(ty - ny)),
                   fill="#5A2E1A", sw=3)
        for tx, ty, r in toes:
            d.path(toe(tx, ty, r, 30 * s), fill=fill, sw=6)
        for tx, ty, r in toes:
            a = r + math.pi / 2
            for u in (0.42, 0.68):
                kx, ky = cx + (tx - cx) * u, cy + (ty - cy) * u
                ox, oy = math.cos(a) * 6 * s, math.sin(a) * 6 * s
                d.path("M%s %s L%s %s" % (f(kx - ox), f(ky - oy), f(kx + ox), f(ky + oy)), stroke="#8E3418", sw=3)
            d.path("M%s %s L%s %s" % (f(cx + (tx - cx) * 0.25 - 4), f(cy + (ty - cy) * 0.25),
                                    f(cx + (tx - cx) * 0.8 - 3), f(cy + (ty - cy) * 0.8)),
                   stroke="#FFC9A0", sw=3.5, opacity=0.8)
        d.ellipse(cx, cy + 4 * s, 28 * s, 20 * s, fill="#C65A2A", sw=OUT)
        d.shine(cx - 9 * s, cy - 1 * s, 9 * s, 4 * s, a=0.6)
        d.end()

    foot(90, 152, -22, 0.95)
    foot(150, 154, 20, 0.95)
    # red chilli rings and a sliver of spring onion
    for x, y in ((66, 164), (176, 166), (120, 172)):
        d.circle(x, y, 7, fill=RED, sw=4)
        d.circle(x, y, 2.5, fill="#FCE3B0", stroke=None)
    d.path("M100 176 L112 172", stroke="#6FB04E", sw=6)
    # front lip of the dish over the feet
    d.path("M18 160 C22 186 66 202 120 202 C174 202 218 186 222 160 C214 178 170 190 120 190 C70 190 26 178 18 160 Z",
           fill="#E7ECF1", stroke=None)
    d.path("M32 172 C60 190 180 190 208 172", stroke=BLUE, sw=4)
    d.ellipse(120, 160, 102, 42, sw=OUT)
    d.path("M40 150 C60 136 90 130 110 128", stroke=WHITE, sw=5, opacity=0.9)
    return d


def pictures():
    return {
        "Foods/CharSiewBao": char_siew_bao(),
        "Foods/SiewMai": siew_mai(),
        "Foods/HaGow": ha_gow(),
        "Foods/EggTart": egg_tart(),
        "Foods/SpringRoll": spring_roll(),
        "Foods/SpongeCake": sponge_cake(),
        "Foods/ChickenFeet": chicken_feet(),
    }
