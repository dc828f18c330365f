"""Small helpers for writing the game's SVG pictures in the subset SDL2_image's rasteriser reads.

Only inline attributes, hex colours, userSpaceOnUse gradients; no text, use, filters or masks.
"""

import math

# --- palette (docs/art.md lists the same values) -------------------------------------------
INK = "#4A2C23"        # every outline
INK_SOFT = "#7A4A32"   # inner detail lines, card rims
CREAM = "#FFF7E6"      # card face, bun
PAPER = "#F6E3C0"      # card face bottom, liners
BAMBOO = "#E3B870"
BAMBOO_DARK = "#B9823F"
WOOD = "#A8643A"
WOOD_DARK = "#7A4426"
RED = "#D8432F"
RED_DARK = "#A02A22"
JADE = "#3FA37A"
JADE_DARK = "#2A7556"
GOLD = "#F5B83D"
GOLD_DARK = "#C98A1E"
GOLD_LIGHT = "#FFE08A"
TEA = "#8A5A3B"
PEACH = "#F7A07A"
BLUSH = "#F4897A"
PLUM = "#7B4A8C"
BLUE = "#3E6FB0"
TEAL = "#3A8FA3"
WHITE = "#FFFFFF"

OUT = 7      # outline width in a 240-unit picture box
DETAIL = 4   # inner detail line width


def _hex(c):
    c = c.lstrip("#")
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)]


def mix(a, b, t):
    """Colour between a and b (t=0 gives a)."""
    ca, cb = _hex(a), _hex(b)
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def light(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def dark(c, t=0.25):
    return mix(c, INK, t)


def f(v):
    """Number formatting: short and exact enough."""
    if isinstance(v, float):
        s = "%.2f" % v
        s = s.rstrip("0").rstrip(".")
        return s if s != "-0" else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v) if isinstance(v, (int, float)) else v))
    return " ".join(out)


class Doc:
    """One picture: defs (gradients) and body elements."""

    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._n = 0

    # -- gradients --
    def _id(self, p):
        self._n += 1
        return "%s%d" % (p, self._n)

    def linear(self, x1, y1, x2, y2, stops):
        gid = self._id("l")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None and a != 1 else "")
            for o, c, a in (st if len(st) == 3 else (st[0], st[1], None) for st in stops))
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, f(x1), f(y1), f(x2), f(y2), s))
        return "url(#%s)" % gid

    def vgrad(self, y1, y2, top, bottom, mid=None):
        stops = [(0, top)] + ([(0.5, mid)] if mid else []) + [(1, bottom)]
        return self.linear(0, y1, 0, y2, stops)

    def radial(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id("r")
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None and a != 1 else "")
            for o, c, a in (st if len(st) == 3 else (st[0], st[1], None) for st in stops))
        extra = ""
        if fx is not None:
            extra = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(r), extra, s))
        return "url(#%s)" % gid

    # -- elements --
    def add(self, s):
        self.body.append(s)
        return self

    def path(self, d, fill="none", stroke=INK, sw=OUT, **kw):
        kw.setdefault("stroke_linejoin", "round")
        kw.setdefault("stroke_linecap", "round")
        if stroke is None or sw == 0:
            stroke, sw = None, None
            kw.pop("stroke_linejoin")
            kw.pop("stroke_linecap")
        self.body.append('<path d="%s" %s/>' % (d, attrs(fill=fill, stroke=stroke, stroke_width=sw, **kw)))
        return self

    def circle(self, cx, cy, r, fill="none", stroke=INK, sw=OUT, **kw):
        if stroke is None or sw == 0:
            stroke, sw = None, None
        self.body.append('<circle %s/>' % attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **kw))
        return self

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=INK, sw=OUT, rot=None, **kw):
        if stroke is None or sw == 0:
            stroke, sw = None, None
        t = None if rot is None else "rotate(%s %s %s)" % (f(rot), f(cx), f(cy))
        self.body.append('<ellipse %s/>' % attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke,
                                                  stroke_width=sw, transform=t, **kw))
        return self

    def rect(self, x, y, w, h, rx=0, fill="none", stroke=INK, sw=OUT, **kw):
        if stroke is None or sw == 0:
            stroke, sw = None, None
        kw.setdefault("stroke_linejoin", "round") if stroke else None
        self.body.append('<rect %s/>' % attrs(x=x, y=y, width=w, height=h, rx=rx if rx else None,
                                               ry=rx if rx else None, fill=fill, stroke=stroke,
                                               stroke_width=sw, **kw))
        return self

    def group(self, transform=None, opacity=None):
        self.body.append('<g %s>' % attrs(transform=transform, opacity=opacity))
        return self

    def end(self):
        self.body.append('</g>')
        return self

    # -- recurring touches --
    def ground(self, cx, cy, rx, ry=None, a=0.16):
        """Soft contact shadow under an object."""
        self.ellipse(cx, cy, rx, ry if ry else rx * 0.22, fill=INK, stroke=None, opacity=a)
        return self

    def shine(self, cx, cy, rx, ry, rot=-30, a=0.75):
        """White highlight, upper left of a form."""
        self.ellipse(cx, cy, rx, ry, fill=WHITE, stroke=None, rot=rot, opacity=a)
        return self

    def sparkle(self, cx, cy, r, fill=WHITE, a=1.0, edge=GOLD):
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(cx), f(cy - r), f(cx + r * 0.15), f(cy - r * 0.15), f(cx + r), f(cy),
            f(cx + r * 0.15), f(cy + r * 0.15), f(cx), f(cy + r),
            f(cx - r * 0.15), f(cy + r * 0.15), f(cx - r), f(cy),
            f(cx - r * 0.15), f(cy - r * 0.15), f(cx), f(cy - r))
        self.path(d, fill=fill, stroke=edge, sw=max(1.5, r * 0.14) if edge else 0, opacity=a if a != 1 else None)
        return self

    def svg(self):
        vb = " ".join(f(v) for v in self.vb)
        defs = ("<defs>%s</defs>\n" % "\n".join(self.defs)) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">\n%s%s\n</svg>\n'
                % (f(self.w), f(self.h), vb, defs, "\n".join(self.body)))


# --- geometry helpers ------------------------------------------------------------------------

def pts(points, close=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if close else "")


def smooth(points, close=True, k=0.5):
    """A smooth closed (or open) curve through the points (Catmull-Rom as cubic Beziers)."""
    n = len(points)
    if n < 3:
        return pts(points, close)
    d = "M%s %s" % (f(points[0][0]), f(points[0][1]))
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if close or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if close or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + (" Z" if close else "")


def wavy_ellipse(cx, cy, rx, ry, bumps, depth, phase=0.0, n_per=6, a0=0.0, a1=2 * math.pi, close=True):
    """Points of an ellipse whose radius waves `bumps` times around."""
    out = []
    total = bumps * n_per
    for i in range(total + (0 if close else 1)):
        t = a0 + (a1 - a0) * i / total
        m = 1 + depth * math.cos(bumps * (t - a0) * (2 * math.pi / (a1 - a0)) + phase)
        out.append((cx + rx * m * math.cos(t), cy + ry * m * math.sin(t)))
    return out


def scallop_path(cx, cy, rx, ry, bumps, depth):
    """A closed scalloped outline: arcs bulging outwards between points on an ellipse."""
    pts_ = []
    for i in range(bumps):
        t = 2 * math.pi * i / bumps
        pts_.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    d = "M%s %s" % (f(pts_[0][0]), f(pts_[0][1]))
    for i in range(bumps):
        a = pts_[i]
        b = pts_[(i + 1) % bumps]
        tm = 2 * math.pi * (i + 0.5) / bumps
        mx = cx + rx * (1 + depth) * math.cos(tm)
        my = cy + ry * (1 + depth) * math.sin(tm)
        qx = 2 * mx - (a[0] + b[0]) / 2
        qy = 2 * my - (a[1] + b[1]) / 2
        d += " Q%s %s %s %s" % (f(qx), f(qy), f(b[0]), f(b[1]))
    return d + " Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_poly(points, radius):
    """A closed polygon with rounded corners (quadratic corner curves)."""
    n = len(points)
    d = ""
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        v0 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l0 = math.hypot(*v0)
        l2 = math.hypot(*v2)
        r = min(radius, l0 / 2, l2 / 2)
        a = (p1[0] + v0[0] / l0 * r, p1[1] + v0[1] / l0 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d += ("M" if i == 0 else " L") + "%s %s Q%s %s %s %s" % (f(a[0]), f(a[1]), f(p1[0]), f(p1[1]), f(b[0]), f(b[1]))
    return d + " Z"


def rrect(x, y, w, h, r):
    """Rounded rectangle as a path (so it can be combined or stroked like any path)."""
    r = min(r, w / 2, h / 2)
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z"
            % (f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
               f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
               f(x + r), f(y)))
