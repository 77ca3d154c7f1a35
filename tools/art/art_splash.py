"""Pictures of the splash and the loading screen: their backdrops, the maker's badge and the
cupcake that decorates the loading screen."""

import math

from art_lib.palette import (
    BISCUIT_D, BISCUIT_L, BUTTER, CHOC, CREAM, MINT, PINK, SKY, SKY_L, STRAWBERRY_L, WHITE)
from art_lib.pieces import BH, BW, cherry, scallop_edge, scattered_sprinkles, sprinkles
from art_lib.registry import Pictures
from art_lib.shapes import highlight, outline_for, outlined, rounded_poly_path, shadow, star_points
from art_lib.svg import fmt, linear, path, radial, shape, svg

PICTURES = Pictures()
art = PICTURES.art


@art("splash_backdrop")
def splash_backdrop():
    c = (BW / 2, BH / 2)
    defs = radial("g", c[0], c[1], 900, [(0, CREAM), (0.55, "#FDE3E4"), (1, PINK)])
    body = shape("rect", x=0, y=0, width=BW, height=BH, fill="url(#g)")
    # Soft sun rays turning around the logo.
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11.25)
        R = 1200
        body += path(f"M{fmt(c[0])},{fmt(c[1])} L{fmt(c[0] + R * math.cos(a0))},{fmt(c[1] + R * math.sin(a0))} "
                     f"L{fmt(c[0] + R * math.cos(a1))},{fmt(c[1] + R * math.sin(a1))} Z",
                     fill=WHITE, fill_opacity=0.22)
    body += scattered_sprinkles(7, 90, 20, 20, BW - 20, BH - 20, 9,
                                avoid=lambda x, y: math.hypot(x - c[0], y - c[1]) < 300)
    return svg(BW, BH, body, defs)


@art("logo")
def logo():
    # The maker's badge for the splash screen: a scalloped candy badge with
    # a cupcake.
    w = 420
    c = w / 2
    o = 10
    n = 16
    d = ""
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        am = (a0 + a1) / 2
        p0 = (c + 176 * math.cos(a0), c + 176 * math.sin(a0))
        pm = (c + 214 * math.cos(am), c + 214 * math.sin(am))
        p1 = (c + 176 * math.cos(a1), c + 176 * math.sin(a1))
        if i == 0:
            d += f"M{fmt(p0[0])},{fmt(p0[1])} "
        d += f"Q{fmt(pm[0])},{fmt(pm[1])} {fmt(p1[0])},{fmt(p1[1])} "
    defs = radial("g", c - 40, c - 60, 220, [(0, PINK), (1, STRAWBERRY_L)])
    body = outlined(d + "Z", "url(#g)", o)
    body += shape("circle", cx=c, cy=c, r=150, fill=CREAM, stroke=CHOC, stroke_width=o * 0.7)
    body += shape("circle", cx=c, cy=c, r=132, fill="none", stroke=PINK, stroke_width=6,
                  stroke_dasharray="12 10", stroke_linecap="round")
    body += cupcake_at(c, c + 110, 0.95, 7)
    for x, y, r in ((c - 100, c - 60, 18), (c + 104, c - 20, 14), (c + 80, c + 96, 10)):
        body += outlined(rounded_poly_path(star_points(x, y, r, r * 0.42), 2), BUTTER, 3.5)
    body += highlight(f"M{fmt(c - 150)},{fmt(c - 70)} Q{fmt(c - 120)},{fmt(c - 150)} {fmt(c - 50)},{fmt(c - 174)}",
                      10, 0.6)
    return svg(w, w, body, defs)


@art("cupcake")
def cupcake():
    w, h = 200, 260
    o = outline_for(w, h)
    return svg(w, h, cupcake_at(100, 244, 1.0, o))


def cupcake_at(cx, base, k, o):
    """A cupcake with a pink swirl; base is the bottom of its paper case."""
    def X(v):
        return fmt(cx + v * k)

    def Y(v):
        return fmt(base + v * k)
    out = shadow(cx, base + 2 * k, 70 * k, 8 * k)
    case = f"M{X(-62)},{Y(-86)} L{X(62)},{Y(-86)} L{X(46)},{Y(0)} L{X(-46)},{Y(0)} Z"
    out += outlined(case, BISCUIT_L, o)
    for i in range(-4, 5):
        out += path(f"M{X(i * 13)},{Y(-84)} L{X(i * 10)},{Y(-2)}", fill="none", stroke=BISCUIT_D,
                    stroke_width=o * 0.6, stroke_linecap="round")
    tiers = [(-86, 74, 28), (-122, 58, 24), (-152, 40, 20)]
    for y, rx, ry in tiers:
        out += outlined(f"M{X(-rx)},{Y(y)} Q{X(-rx - 8)},{Y(y - ry * 1.6)} {X(0)},{Y(y - ry * 1.7)} "
                        f"Q{X(rx + 8)},{Y(y - ry * 1.6)} {X(rx)},{Y(y)} Q{X(0)},{Y(y + ry * 0.5)} {X(-rx)},{Y(y)} Z",
                        STRAWBERRY_L, o)
    out += highlight(f"M{X(-48)},{Y(-100)} Q{X(-40)},{Y(-118)} {X(-20)},{Y(-124)}", o * 1.6, 0.7)
    out += sprinkles([(cx - 30 * k, base - 104 * k, 20, BUTTER), (cx + 26 * k, base - 110 * k, -40, MINT),
                      (cx + 4 * k, base - 140 * k, 70, SKY), (cx - 14 * k, base - 160 * k, -10, BUTTER),
                      (cx + 40 * k, base - 96 * k, 50, SKY)], 5 * k)
    out += cherry(cx + 2 * k, base - 188 * k, 16 * k)
    return out


@art("loading_backdrop")
def loading_backdrop():
    defs = linear("g", 0, 0, 0, BH, [(0, SKY_L), (1, "#E7F4FC")])
    body = shape("rect", x=0, y=0, width=BW, height=BH, fill="url(#g)")
    # Gentle diagonal candy stripes.
    for i in range(-10, 30):
        x = i * 120
        body += path(f"M{x},0 L{x + 60},0 L{x + 60 - 600},{BH} L{x - 600},{BH} Z", fill=WHITE,
                     fill_opacity=0.28)
    body += scallop_edge(70, 100, 50, STRAWBERRY_L, 8, top=True)
    body += path(" ".join(f"M{50 + i * 100},{fmt(104)} L{50 + i * 100},{fmt(104)}" for i in range(15)),
                 fill="none", stroke=WHITE, stroke_width=12, stroke_linecap="round", stroke_opacity=0.9)
    body += scallop_edge(930, 100, 40, MINT, 8, top=False)
    body += scattered_sprinkles(11, 60, 30, 160, BW - 30, 880, 8,
                                avoid=lambda x, y: abs(x - BW / 2) < 460 and 200 < y < 900)
    return svg(BW, BH, body, defs)
