#!/usr/bin/env python3
"""Draws the game's pictures as SVG files in assets/art.

Only what SDL2_image's SVG loader draws is used: paths, basic shapes,
strokes, linear and radial gradients (user-space units, no xlink:href) and
plain presentation attributes; no filters, masks, clip paths, text, <use> or
CSS. 1 world unit = 100 px of the view box.

    tools/art/make_art.py [OUTPUT_FOLDER]

The files are committed; an artist may replace any of them by hand.
"""

import math
import os
import sys

# The palette every scene shares.
CREAM = "#FFF4E3"
WOOD = "#E8B27D"
STRAWBERRY = "#F06C8A"
PINK = "#F9C6D3"
MINT = "#9ED9C8"
SKY = "#A9D8F5"
BUTTER = "#FFE08A"
BISCUIT = "#D9A066"
CHOC = "#6B4430"
WHITE = "#FFFFFF"

# Darker and lighter steps of the palette for shading.
WOOD_D = "#C98D58"
WOOD_L = "#F3CB9F"
STRAWBERRY_D = "#D24E6E"
STRAWBERRY_L = "#F796AB"
PINK_D = "#EE9FB5"
MINT_D = "#6DBFA8"
MINT_L = "#C6EBDF"
SKY_D = "#79BDE8"
SKY_L = "#D3ECFB"
BUTTER_D = "#F5C451"
BUTTER_L = "#FFF0BE"
BISCUIT_D = "#B9803F"
BISCUIT_L = "#EBC08C"
CHOC_L = "#8E5D43"
CREAM_D = "#F3DFC2"

ART = {}


def art(name):
    """Registers a drawing function under the file name it writes."""
    def wrap(fn):
        ART[name] = fn
        return fn
    return wrap


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = fmt(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def svg(w, h, body, defs=""):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n')
    if defs:
        head += f"<defs>\n{defs}</defs>\n"
    return head + body + "</svg>\n"


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def poly_path(points, close=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + (" Z" if close else "")


def rounded_poly_path(points, radius):
    """A closed polygon with every corner rounded by a quadratic curve."""
    n = len(points)
    d = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        def toward(a, b, r):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            r = min(r, ln / 2.2)
            return (a[0] + dx / ln * r, a[1] + dy / ln * r)
        a = toward(p1, p0, radius)
        b = toward(p1, p2, radius)
        d.append(("M" if i == 0 else "L") + f"{fmt(a[0])},{fmt(a[1])}")
        d.append(f"Q{fmt(p1[0])},{fmt(p1[1])} {fmt(b[0])},{fmt(b[1])}")
    return " ".join(d) + " Z"


def smooth_closed_path(points):
    """A smooth closed curve through the points (Catmull-Rom as cubics)."""
    n = len(points)
    d = f"M{fmt(points[0][0])},{fmt(points[0][1])} "
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += (f"C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} "
              f"{fmt(p2[0])},{fmt(p2[1])} ")
    return d + "Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0, sy=1.0):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a) * sy))
    return out


def shape(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>\n"


def path(d, **kw):
    return shape("path", d=d, **kw)


def outlined(d, fill, width, **kw):
    """A filled path with the chocolate outline, joins rounded."""
    return path(d, fill=fill, stroke=CHOC, stroke_width=width,
                stroke_linejoin="round", stroke_linecap="round", **kw)


def shadow(cx, cy, rx, ry, opacity=0.18):
    """The soft darker ellipse under things that stand on a surface."""
    return shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=CHOC,
                 fill_opacity=opacity)


def highlight(d, width, opacity=0.55):
    """A lighter curved stripe."""
    return path(d, fill="none", stroke=WHITE, stroke_opacity=opacity,
                stroke_width=width, stroke_linecap="round")


def linear(gid, x1, y1, x2, y2, stops):
    s = "".join(
        f'  <stop offset="{fmt(o)}" stop-color="{c}"'
        + (f' stop-opacity="{fmt(a)}"' if a != 1 else "") + "/>\n"
        for o, c, a in norm_stops(stops))
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f'x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">\n'
            f"{s}</linearGradient>\n")


def radial(gid, cx, cy, r, stops):
    s = "".join(
        f'  <stop offset="{fmt(o)}" stop-color="{c}"'
        + (f' stop-opacity="{fmt(a)}"' if a != 1 else "") + "/>\n"
        for o, c, a in norm_stops(stops))
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f'cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">\n{s}</radialGradient>\n')


def norm_stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


def stroke_icon(d, width, colour=WHITE, outline=None):
    """An icon drawn as a thick white stroke with a chocolate rim."""
    o = outline if outline is not None else max(3.0, width * 0.3)
    return (path(d, fill="none", stroke=CHOC, stroke_width=width + 2 * o,
                 stroke_linecap="round", stroke_linejoin="round")
            + path(d, fill="none", stroke=colour, stroke_width=width,
                   stroke_linecap="round", stroke_linejoin="round"))


def fill_icon(d, o, colour=WHITE):
    return outlined(d, colour, o)


# ------------------------------------------------------------------ buttons

BUTTONS = {
    # name: (size px, face, rim, light)
    "play": (220, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L),
    "more": (160, SKY, SKY_D, SKY_L),
    "rate": (160, BUTTER, BUTTER_D, BUTTER_L),
    "privacy": (160, MINT, MINT_D, MINT_L),
    "exit": (160, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L),
    "home": (160, SKY, SKY_D, SKY_L),
    "ok": (160, BUTTER, BUTTER_D, BUTTER_L),
    "yes": (160, MINT, MINT_D, MINT_L),
    "no": (160, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L),
    "close": (100, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L),
    "share": (160, SKY, SKY_D, SKY_L),
}


def candy_button(name, icon):
    size, face, rim, light = BUTTONS[name]
    s = size
    o = s * 0.03
    cx = s / 2
    r = s * 0.43
    cy = s * 0.47
    drop = s * 0.05
    gid = f"face_{name}"
    defs = radial(gid, cx - r * 0.3, cy - r * 0.4, r * 1.5,
                  [(0, light), (0.55, face), (1, face)])
    body = shape("ellipse", cx=cx, cy=cy + drop + s * 0.035, rx=r * 0.9,
                 ry=s * 0.05, fill=CHOC, fill_opacity=0.18)
    body += shape("circle", cx=cx, cy=cy + drop, r=r, fill=rim, stroke=CHOC,
                  stroke_width=o)
    body += shape("circle", cx=cx, cy=cy, r=r, fill=f"url(#{gid})", stroke=CHOC,
                  stroke_width=o)
    # Highlight: a curved stripe along the upper left of the face.
    hr = r * 0.72
    a0, a1 = math.radians(200), math.radians(250)
    body += highlight(
        f"M{fmt(cx + hr * math.cos(a0))},{fmt(cy + hr * math.sin(a0))} "
        f"A{fmt(hr)},{fmt(hr)} 0 0 1 {fmt(cx + hr * math.cos(a1))},"
        f"{fmt(cy + hr * math.sin(a1))}", s * 0.05, 0.7)
    body += icon(cx, cy, r, o)
    return svg(s, s, body, defs)


def icon_play(cx, cy, r, o):
    k = r * 0.5
    p = [(cx - k * 0.7, cy - k), (cx + k * 1.0, cy), (cx - k * 0.7, cy + k)]
    return fill_icon(rounded_poly_path(p, k * 0.25), o * 1.2)


def icon_more(cx, cy, r, o):
    k = r * 0.22
    out = ""
    for dx in (-1, 1):
        for dy in (-1, 1):
            out += shape("rect", x=cx + dx * k * 1.25 - k, y=cy + dy * k * 1.25 - k,
                         width=2 * k, height=2 * k, rx=k * 0.45, fill=WHITE,
                         stroke=CHOC, stroke_width=o)
    return out


def icon_rate(cx, cy, r, o):
    p = star_points(cx, cy + r * 0.05, r * 0.6, r * 0.27)
    return fill_icon(rounded_poly_path(p, r * 0.06), o)


def icon_privacy(cx, cy, r, o):
    w, h = r * 0.5, r * 0.62
    d = (f"M{fmt(cx)},{fmt(cy - h)} "
         f"C{fmt(cx + w * 0.5)},{fmt(cy - h * 0.8)} {fmt(cx + w * 0.8)},{fmt(cy - h * 0.78)} {fmt(cx + w)},{fmt(cy - h * 0.7)} "
         f"C{fmt(cx + w)},{fmt(cy + h * 0.1)} {fmt(cx + w * 0.6)},{fmt(cy + h * 0.65)} {fmt(cx)},{fmt(cy + h)} "
         f"C{fmt(cx - w * 0.6)},{fmt(cy + h * 0.65)} {fmt(cx - w)},{fmt(cy + h * 0.1)} {fmt(cx - w)},{fmt(cy - h * 0.7)} "
         f"C{fmt(cx - w * 0.8)},{fmt(cy - h * 0.78)} {fmt(cx - w * 0.5)},{fmt(cy - h * 0.8)} {fmt(cx)},{fmt(cy - h)} Z")
    tick = (f"M{fmt(cx - w * 0.45)},{fmt(cy)} L{fmt(cx - w * 0.1)},{fmt(cy + h * 0.32)} "
            f"L{fmt(cx + w * 0.5)},{fmt(cy - h * 0.3)}")
    return fill_icon(d, o) + path(tick, fill="none", stroke=MINT_D, stroke_width=r * 0.13,
                                  stroke_linecap="round", stroke_linejoin="round")


def icon_exit(cx, cy, r, o):
    # A door standing ajar with an arrow going out of it.
    w, h = r * 0.36, r * 0.58
    x0 = cx - r * 0.5
    door = shape("rect", x=x0, y=cy - h, width=2 * w, height=2 * h, rx=r * 0.06,
                 fill=WHITE, stroke=CHOC, stroke_width=o)
    panel = path(f"M{fmt(x0 + 2 * w)},{fmt(cy - h)} L{fmt(x0 + w * 0.9)},{fmt(cy - h * 0.78)} "
                 f"L{fmt(x0 + w * 0.9)},{fmt(cy + h * 1.0)} L{fmt(x0 + 2 * w)},{fmt(cy + h)} Z",
                 fill=SKY_L, stroke=CHOC, stroke_width=o, stroke_linejoin="round")
    knob = shape("circle", cx=x0 + w * 1.15, cy=cy + h * 0.1, r=r * 0.05, fill=CHOC)
    ax = cx + r * 0.05
    arrow = stroke_icon(f"M{fmt(ax)},{fmt(cy)} L{fmt(cx + r * 0.62)},{fmt(cy)} "
                        f"M{fmt(cx + r * 0.42)},{fmt(cy - r * 0.2)} L{fmt(cx + r * 0.62)},{fmt(cy)} "
                        f"L{fmt(cx + r * 0.42)},{fmt(cy + r * 0.2)}", r * 0.13, WHITE, o)
    return door + panel + knob + arrow


def icon_home(cx, cy, r, o):
    w = r * 0.55
    roof = [(cx - w * 1.1, cy - r * 0.02), (cx, cy - r * 0.62), (cx + w * 1.1, cy - r * 0.02)]
    body = [(cx - w * 0.78, cy - r * 0.15), (cx + w * 0.78, cy - r * 0.15),
            (cx + w * 0.78, cy + r * 0.55), (cx - w * 0.78, cy + r * 0.55)]
    out = fill_icon(rounded_poly_path(body, r * 0.06), o)
    out += shape("rect", x=cx - r * 0.14, y=cy + r * 0.17, width=r * 0.28, height=r * 0.38,
                 rx=r * 0.08, fill=STRAWBERRY, stroke=CHOC, stroke_width=o * 0.8)
    out += stroke_icon(poly_path(roof, close=False), r * 0.16, WHITE, o)
    return out


def icon_check(cx, cy, r, o):
    d = (f"M{fmt(cx - r * 0.42)},{fmt(cy + r * 0.02)} L{fmt(cx - r * 0.12)},{fmt(cy + r * 0.32)} "
         f"L{fmt(cx + r * 0.45)},{fmt(cy - r * 0.3)}")
    return stroke_icon(d, r * 0.22, WHITE, o)


def icon_cross(cx, cy, r, o):
    k = r * 0.33
    d = (f"M{fmt(cx - k)},{fmt(cy - k)} L{fmt(cx + k)},{fmt(cy + k)} "
         f"M{fmt(cx + k)},{fmt(cy - k)} L{fmt(cx - k)},{fmt(cy + k)}")
    return stroke_icon(d, r * 0.22, WHITE, o)


def icon_share(cx, cy, r, o):
    a = (cx + r * 0.33, cy - r * 0.36)
    b = (cx - r * 0.36, cy)
    c = (cx + r * 0.33, cy + r * 0.36)
    lines = stroke_icon(f"M{fmt(a[0])},{fmt(a[1])} L{fmt(b[0])},{fmt(b[1])} L{fmt(c[0])},{fmt(c[1])}",
                        r * 0.1, WHITE, o)
    dots = "".join(shape("circle", cx=p[0], cy=p[1], r=r * 0.17, fill=WHITE, stroke=CHOC,
                         stroke_width=o) for p in (a, b, c))
    return lines + dots


for _name, _icon in [("play", icon_play), ("more", icon_more), ("rate", icon_rate),
                     ("privacy", icon_privacy), ("exit", icon_exit), ("home", icon_home),
                     ("ok", icon_check), ("yes", icon_check), ("no", icon_cross),
                     ("close", icon_cross), ("share", icon_share)]:
    ART[f"btn_{_name}"] = (lambda n=_name, i=_icon: candy_button(n, i))


# -------------------------------------------------------------- hint pieces

@art("star")
def star():
    s = 160
    o = s * 0.03
    p = star_points(80, 86, 74, 34)
    defs = radial("g", 64, 60, 90, [(0, BUTTER_L), (0.6, BUTTER), (1, BUTTER_D)])
    body = outlined(rounded_poly_path(p, 9), "url(#g)", o)
    body += highlight("M52,58 Q62,44 74,40", 7, 0.75)
    return svg(s, s, body, defs)


@art("sunburst")
def sunburst():
    s = 340
    c = s / 2
    o = s * 0.02
    p = star_points(c, c, 160, 128, n=12)
    defs = radial("g", c, c, 160, [(0, BUTTER_L), (0.7, BUTTER), (1, BUTTER_D)])
    body = outlined(rounded_poly_path(p, 14), "url(#g)", o)
    rays = ""
    for i in range(12):
        a = math.radians(-90 + i * 30)
        rays += path(f"M{fmt(c + 40 * math.cos(a))},{fmt(c + 40 * math.sin(a))} "
                     f"L{fmt(c + 120 * math.cos(a))},{fmt(c + 120 * math.sin(a))}",
                     stroke=WHITE, stroke_opacity=0.45, stroke_width=16,
                     stroke_linecap="round", fill="none")
    body += rays
    return svg(s, s, body, defs)


@art("glow")
def glow():
    s = 300
    defs = radial("g", 150, 150, 150, [(0, "#FFF7CF", 0.95), (0.35, BUTTER, 0.8),
                                       (0.7, BUTTER, 0.35), (1, BUTTER, 0)])
    return svg(s, s, shape("circle", cx=150, cy=150, r=150, fill="url(#g)"), defs)


@art("sparkle")
def sparkle():
    s = 60
    c = 30
    d = (f"M{c},2 Q{c + 4},{c - 4} {s - 2},{c} Q{c + 4},{c + 4} {c},{s - 2} "
         f"Q{c - 4},{c + 4} 2,{c} Q{c - 4},{c - 4} {c},2 Z")
    defs = radial("g", c, c, 28, [(0, WHITE), (0.45, BUTTER_L), (1, BUTTER)])
    body = shape("circle", cx=c, cy=c, r=14, fill=BUTTER, fill_opacity=0.35)
    body += path(d, fill="url(#g)")
    return svg(s, s, body, defs)


@art("hand_pointer")
def hand_pointer():
    # A white cartoon hand pointing up, cuff at the bottom.
    w, h = 120, 160
    o = 4.5
    parts = [
        shape("rect", x=42, y=6, width=26, height=84, rx=13),             # index finger
        shape("rect", x=64, y=46, width=22, height=50, rx=11),            # middle
        shape("rect", x=82, y=54, width=20, height=46, rx=10),            # ring
        shape("rect", x=24, y=62, width=80, height=66, rx=26),            # palm
        path("M30,92 Q6,78 12,62 Q20,52 34,66 L44,80 Z"),                # thumb
        shape("rect", x=30, y=118, width=70, height=34, rx=10),           # cuff
    ]
    under = "".join(p.replace("/>", f' fill="{CHOC}" stroke="{CHOC}" stroke-width="{2 * o}" stroke-linejoin="round"/>') for p in parts)
    over = "".join(p.replace("/>", f' fill="{WHITE}"/>') for p in parts[:-1])
    cuff = parts[-1].replace("/>", f' fill="{SKY_L}" stroke="{CHOC}" stroke-width="{o * 0.8}"/>')
    creases = path("M64,64 L64,88 M84,72 L84,92", fill="none", stroke=CHOC,
                   stroke_width=3, stroke_linecap="round", stroke_opacity=0.5)
    creases += path("M34,98 Q44,104 52,98", fill="none", stroke=CHOC, stroke_width=3,
                    stroke_linecap="round", stroke_opacity=0.45)
    nail = shape("ellipse", cx=55, cy=18, rx=6, ry=7, fill=PINK, fill_opacity=0.7)
    return svg(w, h, under + over + cuff + creases + nail)


@art("arrow_hint")
def arrow_hint():
    w, h = 120, 150
    o = 4.5
    p = [(38, 8), (82, 8), (82, 70), (108, 70), (60, 138), (12, 70), (38, 70)]
    defs = linear("g", 0, 0, 0, 140, [(0, WHITE), (1, PINK)])
    body = outlined(rounded_poly_path(p, 8), "url(#g)", o)
    body += highlight("M48,20 L48,66", 7, 0.8)
    return svg(w, h, body, defs)


# -------------------------------------------------------------- bars, panel

def capsule(x, y, w, h):
    r = h / 2
    return (f"M{fmt(x + r)},{fmt(y)} L{fmt(x + w - r)},{fmt(y)} "
            f"A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w - r)},{fmt(y + h)} "
            f"L{fmt(x + r)},{fmt(y + h)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + r)},{fmt(y)} Z")


def bar_track(w, h):
    o = h * 0.08
    body = outlined(capsule(o / 2, o / 2, w - o, h - o), CREAM_D, o)
    body += path(capsule(o * 1.6, o * 1.6, w - o * 3.2, (h - o * 3.2) * 0.45), fill=CHOC,
                 fill_opacity=0.08)
    return svg(w, h, body)


def bar_fill(w, h, face, rim, light):
    o = h * 0.08
    inset = o * 1.6
    ih = h - 2 * inset
    defs = linear("g", 0, inset, 0, inset + ih, [(0, light), (0.5, face), (1, rim)])
    body = path(capsule(inset, inset, w - 2 * inset, ih), fill="url(#g)")
    body += highlight(f"M{fmt(inset + ih * 0.6)},{fmt(inset + ih * 0.3)} "
                      f"L{fmt(w - inset - ih * 0.6)},{fmt(inset + ih * 0.3)}", ih * 0.16, 0.6)
    return svg(w, h, body, defs)


art("loading_bar_frame")(lambda: bar_track(800, 100))
art("loading_bar_fill")(lambda: bar_fill(800, 100, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L))
art("bar_bg")(lambda: bar_track(600, 80))
art("bar_fill")(lambda: bar_fill(600, 80, MINT, MINT_D, MINT_L))


@art("panel")
def panel():
    w, h = 800, 560
    o = 12
    body = shape("rect", x=o, y=o + 14, width=w - 2 * o, height=h - 2 * o - 8, rx=56,
                 fill=CHOC, fill_opacity=0.18)
    body += shape("rect", x=o / 2, y=o / 2, width=w - o, height=h - o - 14, rx=56, fill=CREAM,
                  stroke=CHOC, stroke_width=o)
    # Header band with a scalloped lower edge, where the panel's title goes.
    top = o / 2
    band_h = 100
    n = 12
    step = (w - o) / n
    d = f"M{fmt(o / 2)},{fmt(top + 56)} Q{fmt(o / 2)},{fmt(top)} {fmt(o / 2 + 56)},{fmt(top)} "
    d += f"L{fmt(w - o / 2 - 56)},{fmt(top)} Q{fmt(w - o / 2)},{fmt(top)} {fmt(w - o / 2)},{fmt(top + 56)} "
    d += f"L{fmt(w - o / 2)},{fmt(top + band_h)} "
    for i in range(n):
        x1 = w - o / 2 - step * i
        x2 = x1 - step
        d += f"Q{fmt((x1 + x2) / 2)},{fmt(top + band_h + 34)} {fmt(x2)},{fmt(top + band_h)} "
    d += "Z"
    body += path(d, fill=PINK, stroke=CHOC, stroke_width=o * 0.6, stroke_linejoin="round")
    body += highlight(f"M70,{fmt(top + 30)} L{w - 70},{fmt(top + 30)}", 12, 0.6)
    # A faint inner stitch line around the body.
    body += shape("rect", x=40, y=top + band_h + 44, width=w - 80, height=h - band_h - 110,
                  rx=34, fill="none", stroke=WOOD, stroke_width=5, stroke_dasharray="16 12",
                  stroke_linecap="round")
    return svg(w, h, body)



# ------------------------------------------------------------- solid shapes

def outline_for(w, h):
    """About 3 % of the object's size."""
    return round(0.03 * math.sqrt(w * h), 1)


def ellipse(cx, cy, rx, ry, fill, o=None, **kw):
    if o:
        return shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=CHOC,
                     stroke_width=o, **kw)
    return shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)


def cylinder_side(cx, top, rx, ry, h):
    """The side of an upright cylinder seen from a little above."""
    return (f"M{fmt(cx - rx)},{fmt(top)} L{fmt(cx - rx)},{fmt(top + h)} "
            f"A{fmt(rx)},{fmt(ry)} 0 0 0 {fmt(cx + rx)},{fmt(top + h)} "
            f"L{fmt(cx + rx)},{fmt(top)} Z")


def front_band(cx, y, rx, ry, thick):
    """A band wrapping the front of a cylinder, from y down by thick."""
    return (f"M{fmt(cx - rx)},{fmt(y)} A{fmt(rx)},{fmt(ry)} 0 0 0 {fmt(cx + rx)},{fmt(y)} "
            f"L{fmt(cx + rx)},{fmt(y + thick)} A{fmt(rx)},{fmt(ry)} 0 0 1 {fmt(cx - rx)},{fmt(y + thick)} Z")


def drips_path(points_top, depth_fn):
    """Frosting that runs down from an edge given left to right: the edge
    points, then a wavy lower border of rounded drips, back to the start."""
    d = f"M{fmt(points_top[0][0])},{fmt(points_top[0][1])} "
    for x, y in points_top[1:]:
        d += f"L{fmt(x)},{fmt(y)} "
    # Back along the lower border, from right to left.
    n = len(points_top)
    prev = None
    for i in range(n - 1, -1, -1):
        x, y = points_top[i]
        yy = y + depth_fn(i, n)
        if prev is None:
            d += f"L{fmt(x)},{fmt(yy)} "
        else:
            px, py = prev
            d += f"Q{fmt((px + x) / 2)},{fmt(max(py, yy) + 6)} {fmt(x)},{fmt(yy)} "
        prev = (x, yy)
    return d + "Z"


def sprinkles(items, width=5):
    out = ""
    for x, y, ang, colour in items:
        a = math.radians(ang)
        dx, dy = 6 * math.cos(a), 6 * math.sin(a)
        out += path(f"M{fmt(x - dx)},{fmt(y - dy)} L{fmt(x + dx)},{fmt(y + dy)}", fill="none",
                    stroke=colour, stroke_width=width, stroke_linecap="round")
    return out


def cherry(cx, cy, r):
    o = max(2.5, r * 0.16)
    out = path(f"M{fmt(cx)},{fmt(cy - r * 0.6)} Q{fmt(cx + r * 0.3)},{fmt(cy - r * 1.8)} "
               f"{fmt(cx + r * 1.1)},{fmt(cy - r * 2.1)}", fill="none", stroke=CHOC,
               stroke_width=o * 1.4, stroke_linecap="round")
    out += shape("circle", cx=cx, cy=cy, r=r, fill=STRAWBERRY, stroke=CHOC, stroke_width=o)
    out += highlight(f"M{fmt(cx - r * 0.5)},{fmt(cy - r * 0.15)} Q{fmt(cx - r * 0.45)},"
                     f"{fmt(cy - r * 0.5)} {fmt(cx - r * 0.1)},{fmt(cy - r * 0.6)}", r * 0.28, 0.8)
    return out


def cake_stand(cx, y, rx, rim_colour, o):
    """A cake plate on a short foot; y is the plate's top centre."""
    out = shadow(cx, y + 52, rx * 0.62, 10)
    out += path(f"M{fmt(cx - rx * 0.22)},{fmt(y + 10)} L{fmt(cx - rx * 0.34)},{fmt(y + 46)} "
                f"Q{fmt(cx)},{fmt(y + 56)} {fmt(cx + rx * 0.34)},{fmt(y + 46)} "
                f"L{fmt(cx + rx * 0.22)},{fmt(y + 10)} Z", fill=WHITE, stroke=CHOC,
                stroke_width=o, stroke_linejoin="round")
    out += ellipse(cx, y + 6, rx, 24, rim_colour, o)
    out += ellipse(cx, y, rx * 0.86, 17, WHITE)
    return out


# The three display cakes share one frame with their lids (300 x 320 px, the
# plate's top at y 262), so a lid placed at its cake's position covers it.
CAKE_W, CAKE_H, PLATE_Y = 300, 320, 262


@art("cake_round")
def cake_round():
    o = outline_for(240, 240)
    cx, top, rx, ry, h = 150, 132, 108, 32, 112
    body = cake_stand(cx, PLATE_Y, 136, SKY, o)
    defs = linear("side", cx - rx, 0, cx + rx, 0, [(0, BISCUIT_L), (0.45, "#F4D2A6"), (1, BISCUIT)])
    body += outlined(cylinder_side(cx, top, rx, ry, h), "url(#side)", o)
    body += path(front_band(cx, top + 62, rx, ry, 16), fill=PINK)
    body += path(front_band(cx, top + 62, rx, ry, 16), fill="none", stroke=CHOC,
                 stroke_width=o * 0.5, stroke_opacity=0.5)
    # Frosting: the top and the front half of its edge, dripping down.
    edge = [(cx - rx * math.cos(math.radians(a)), top + ry * math.sin(math.radians(a)))
            for a in range(0, 181, 10)]
    drip = lambda i, n: [10, 26, 12, 34, 14, 22, 40, 14, 26, 12, 36, 16, 24, 10, 32, 14, 26, 12, 8][i % 19]
    body += outlined(drips_path(edge, drip), STRAWBERRY_L, o)
    body += ellipse(cx, top, rx, ry, STRAWBERRY_L, o)
    body += ellipse(cx - 10, top - 4, rx * 0.7, ry * 0.55, WHITE, None, fill_opacity=0.25)
    body += sprinkles([(100, 128, 20, BUTTER), (120, 146, -40, MINT), (178, 146, 60, SKY),
                       (200, 126, -10, WHITE), (86, 144, 80, SKY), (214, 142, 30, BUTTER),
                       (150, 152, 0, MINT), (130, 112, 70, WHITE)])
    body += cherry(cx + 4, top - 12, 18)
    body += highlight(f"M{fmt(cx - rx + 16)},{fmt(top + 50)} L{fmt(cx - rx + 16)},{fmt(top + 96)}",
                      9, 0.6)
    return svg(CAKE_W, CAKE_H, body, defs)


@art("cake_square")
def cake_square():
    o = outline_for(240, 240)
    x0, x1, ftop, fbot = 48, 222, 152, 252
    dx, dy = 38, -34
    body = cake_stand(150, PLATE_Y, 136, MINT, o)
    sponge, sponge_d = "#B77E59", "#9A6446"
    front = [(x0, ftop), (x1, ftop), (x1, fbot), (x0, fbot)]
    side = [(x1, ftop), (x1 + dx, ftop + dy), (x1 + dx, fbot + dy), (x1, fbot)]
    topf = [(x0, ftop), (x0 + dx, ftop + dy), (x1 + dx, ftop + dy), (x1, ftop)]
    body += outlined(poly_path(side), sponge_d, o)
    body += outlined(poly_path(front), sponge, o)
    # Cream layers across both faces.
    for y in (196,):
        body += path(poly_path([(x0, y), (x1, y), (x1, y + 14), (x0, y + 14)]), fill=CREAM)
        body += path(poly_path([(x1, y), (x1 + dx, y + dy), (x1 + dx, y + dy + 14), (x1, y + 14)]),
                     fill=CREAM_D)
    # Mint frosting over the top with drips down the front and the side.
    edge = [(x0 + (x1 - x0) * i / 12, ftop) for i in range(13)]
    drip = lambda i, n: [8, 24, 12, 30, 14, 20, 34, 12, 24, 10, 28, 14, 10][i]
    body += outlined(drips_path(edge, drip), MINT, o)
    sedge = [(x1 + dx * i / 4, ftop + dy * i / 4) for i in range(5)]
    sdrip = lambda i, n: [10, 22, 12, 26, 10][i]
    body += outlined(drips_path(sedge, sdrip), MINT_D, o)
    body += outlined(poly_path(topf), MINT, o)
    body += path(poly_path([(x0 + 20, ftop - 6), (x0 + dx - 4, ftop + dy + 8), (x1 - 30, ftop + dy + 8),
                            (x1 - 60, ftop - 6)]), fill=WHITE, fill_opacity=0.25)
    # Strawberries on top and cream dots along the front.
    for sx, sy in ((110, 136), (168, 136), (196, 128)):
        body += outlined(f"M{sx - 11},{sy - 4} Q{sx},{sy + 22} {sx + 11},{sy - 4} Q{sx},{sy - 12} {sx - 11},{sy - 4} Z",
                         STRAWBERRY, o * 0.6)
        body += path(f"M{sx - 7},{sy - 7} L{sx},{sy - 3} L{sx + 7},{sy - 7}", fill="none", stroke=MINT_D,
                     stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    for i in range(6):
        body += ellipse(x0 + 16 + i * 28.5, fbot - 12, 9, 7, CREAM, o * 0.5)
    body += highlight(f"M{x0 + 12},{ftop + 44} L{x0 + 12},{fbot - 30}", 9, 0.5)
    return svg(CAKE_W, CAKE_H, body)


@art("cake_star")
def cake_star():
    o = outline_for(240, 240)
    cx, cy, h = 150, 156, 70
    top = star_points(cx, cy, 112, 54, sy=0.5)
    body = cake_stand(150, PLATE_Y, 136, PINK, o)
    # Side walls: each front-facing edge dropped by h, drawn back to front.
    quads = []
    n = len(top)
    for i in range(n):
        a, b = top[i], top[(i + 1) % n]
        quads.append(((a[1] + b[1]) / 2, [a, b, (b[0], b[1] + h), (a[0], a[1] + h)], b[0] - a[0]))
    quads.sort(key=lambda q: q[0])
    for _, q, run in quads:
        shade = BISCUIT_L if run > 0 else BISCUIT
        body += outlined(poly_path(q), shade, o)
        band_y = 0.5
        band = [(q[0][0], q[0][1] + h * band_y), (q[1][0], q[1][1] + h * band_y),
                (q[1][0], q[1][1] + h * band_y + 12), (q[0][0], q[0][1] + h * band_y + 12)]
        body += path(poly_path(band), fill=PINK)
    body += outlined(rounded_poly_path(top, 6), BUTTER, o)
    inner = star_points(cx, cy, 80, 38, sy=0.5)
    body += path(rounded_poly_path(inner, 5), fill=BUTTER_L)
    body += sprinkles([(116, 152, 20, STRAWBERRY), (134, 166, -40, MINT), (172, 166, 60, SKY),
                       (188, 150, -10, STRAWBERRY), (150, 140, 80, SKY), (126, 140, 70, MINT),
                       (176, 140, 20, STRAWBERRY)])
    sp = star_points(cx, cy - 26, 26, 12)
    body += outlined(rounded_poly_path(sp, 3), STRAWBERRY_L, o * 0.8)
    body += highlight("M104,154 Q120,142 140,138", 8, 0.6)
    return svg(CAKE_W, CAKE_H, body)


def glass_lid(d, tint, knob, hl):
    o = outline_for(240, 240)
    body = path(d, fill=tint, fill_opacity=0.3, stroke=CHOC, stroke_width=o,
                stroke_linejoin="round")
    # Rim along the bottom, where the lid meets the plate.
    body += path(f"M24,{PLATE_Y - 2} A126,20 0 0 0 276,{PLATE_Y - 2}", fill="none", stroke=CHOC,
                 stroke_width=o, stroke_linecap="round")
    body += path(f"M30,{PLATE_Y - 6} A120,16 0 0 0 270,{PLATE_Y - 6}", fill="none", stroke=WHITE,
                 stroke_width=5, stroke_opacity=0.6, stroke_linecap="round")
    body += highlight(hl, 12, 0.7)
    body += knob
    return svg(CAKE_W, CAKE_H, body)


@art("lid_round")
def lid_round():
    d = (f"M24,{PLATE_Y - 2} C24,120 70,52 150,52 C230,52 276,120 276,{PLATE_Y - 2} "
         f"A126,20 0 0 1 24,{PLATE_Y - 2} Z")
    knob = ellipse(150, 54, 30, 9, SKY_D, 6) + outlined("M136,50 Q134,22 150,22 Q166,22 164,50 Z", SKY_D, 6) \
        + shape("circle", cx=150, cy=22, r=13, fill=STRAWBERRY, stroke=CHOC, stroke_width=6)
    return glass_lid(d, SKY, knob, "M60,200 Q58,118 112,84")


@art("lid_square")
def lid_square():
    d = (f"M24,{PLATE_Y - 2} L24,96 Q24,66 54,66 L246,66 Q276,66 276,96 L276,{PLATE_Y - 2} "
         f"A126,20 0 0 1 24,{PLATE_Y - 2} Z")
    knob = shape("rect", x=118, y=44, width=64, height=24, rx=10, fill=MINT_D, stroke=CHOC, stroke_width=6) \
        + shape("rect", x=134, y=24, width=32, height=24, rx=12, fill=STRAWBERRY, stroke=CHOC, stroke_width=6)
    return glass_lid(d, MINT, knob, "M52,214 L52,100 Q52,92 64,90")


@art("lid_star")
def lid_star():
    d = (f"M24,{PLATE_Y - 2} C20,140 54,66 150,62 C246,66 280,140 276,{PLATE_Y - 2} "
         f"A126,20 0 0 1 24,{PLATE_Y - 2} Z")
    sp = star_points(150, 42, 30, 14)
    knob = ellipse(150, 64, 28, 8, PINK_D, 6) + outlined(rounded_poly_path(sp, 4), BUTTER, 6)
    return glass_lid(d, PINK, knob, "M58,206 Q60,130 108,96")


# -------------------------------------------------------- biscuit crushing

def biscuit_top(cx, cy, r, sy, o, colour=BISCUIT, face=BISCUIT_L):
    """A round, scalloped butter biscuit seen from above (sy squashes it)."""
    n = 14
    d = ""
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        am = (a0 + a1) / 2
        p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0) * sy)
        pm = (cx + r * 1.16 * math.cos(am), cy + r * 1.16 * math.sin(am) * sy)
        p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1) * sy)
        if i == 0:
            d += f"M{fmt(p0[0])},{fmt(p0[1])} "
        d += f"Q{fmt(pm[0])},{fmt(pm[1])} {fmt(p1[0])},{fmt(p1[1])} "
    out = outlined(d + "Z", colour, o)
    out += ellipse(cx, cy, r * 0.78, r * 0.78 * sy, face)
    for k in range(6):
        a = 2 * math.pi * k / 6 + 0.3
        out += ellipse(cx + r * 0.45 * math.cos(a), cy + r * 0.45 * math.sin(a) * sy,
                       r * 0.07, r * 0.07 * sy, BISCUIT_D)
    out += ellipse(cx, cy, r * 0.07, r * 0.07 * sy, BISCUIT_D)
    return out


@art("biscuit")
def biscuit():
    w = 100
    o = outline_for(w, w)
    body = biscuit_top(50, 50, 40, 1.0, o)
    body += highlight("M24,40 Q30,24 46,20", 6, 0.6)
    return svg(w, w, body)


def flat_plate(cx, cy, rx, ry, rim, well, o):
    out = shadow(cx, cy + ry * 0.2, rx * 1.0, ry * 1.0)
    out += ellipse(cx, cy, rx, ry, rim, o)
    out += ellipse(cx, cy + ry * 0.06, rx * 0.72, ry * 0.68, well)
    out += path(f"M{fmt(cx - rx * 0.72)},{fmt(cy + ry * 0.06)} A{fmt(rx * 0.72)},{fmt(ry * 0.68)} 0 0 1 "
                f"{fmt(cx + rx * 0.72)},{fmt(cy + ry * 0.06)}", fill="none", stroke=CHOC,
                stroke_width=o * 0.5, stroke_opacity=0.35)
    out += highlight(f"M{fmt(cx - rx * 0.82)},{fmt(cy - ry * 0.3)} Q{fmt(cx - rx * 0.6)},"
                     f"{fmt(cy - ry * 0.86)} {fmt(cx - rx * 0.15)},{fmt(cy - ry * 0.9)}", o * 1.3, 0.8)
    return out


@art("plate_center")
def plate_center():
    w, h = 420, 210
    o = outline_for(w, h)
    body = flat_plate(210, 98, 200, 92, WHITE, SKY_L, o)
    # Dots around the rim.
    for i in range(16):
        a = 2 * math.pi * i / 16
        body += ellipse(210 + 172 * math.cos(a), 98 + 79 * math.sin(a), 6, 4, PINK)
    return svg(w, h, body)


@art("biscuit_plate")
def biscuit_plate():
    w, h = 260, 170
    o = outline_for(w, h)
    body = flat_plate(130, 124, 120, 38, PINK, WHITE, o)
    for i, (x, y) in enumerate([(128, 116), (124, 96), (134, 76), (128, 56)]):
        body += outlined(cylinder_side(x, y, 70, 22, 14), BISCUIT, o * 0.8)
        body += biscuit_top(x, y, 62, 0.32, o * 0.8)
    body += highlight("M74,52 Q90,40 112,38", 6, 0.6)
    return svg(w, h, body)


@art("biscuits_on_plate")
def biscuits_on_plate():
    # The whole biscuits lying in the centre plate's well, ready to crush;
    # drawn to sit over plate_center at the same position.
    w, h = 420, 210
    o = outline_for(300, 140)
    body = ""
    for x, y in [(150, 88), (262, 86), (206, 106), (146, 122), (268, 122)]:
        body += outlined(cylinder_side(x, y, 56, 24, 10), BISCUIT, o * 0.7)
        body += biscuit_top(x, y, 50, 0.44, o * 0.7)
    return svg(w, h, body)


@art("powder_heap")
def powder_heap():
    # A heap of crushed biscuit; the scene grows it by scaling.
    w, h = 320, 160
    o = outline_for(w, h)
    defs = linear("g", 0, 20, 0, 150, [(0, BISCUIT_L), (0.6, BISCUIT), (1, BISCUIT_D)])
    d = ("M14,140 C20,96 60,62 98,54 C118,30 150,20 176,34 C214,30 262,60 284,98 "
         "C300,112 308,128 306,140 Q160,160 14,140 Z")
    body = shadow(160, 142, 150, 14)
    body += outlined(d, "url(#g)", o)
    specks = [(60, 110, BISCUIT_D), (92, 86, BISCUIT_L), (130, 104, BISCUIT_D), (150, 60, BISCUIT_D),
              (178, 90, BISCUIT_L), (208, 74, BISCUIT_D), (236, 104, BISCUIT_D), (262, 118, BISCUIT_L),
              (110, 126, BISCUIT_L), (196, 124, BISCUIT_D), (170, 46, BISCUIT_L), (84, 128, BISCUIT_D),
              (246, 84, BISCUIT_L), (126, 72, BISCUIT_L)]
    for x, y, c in specks:
        body += ellipse(x, y, 6, 4.5, c)
    body += highlight("M70,92 Q100,62 140,48", 10, 0.5)
    return svg(w, h, body, defs)


@art("crumb")
def crumb():
    w, h = 36, 30
    p = [(4, 16), (10, 5), (22, 3), (32, 11), (30, 24), (16, 27), (6, 24)]
    body = outlined(rounded_poly_path(p, 4), BISCUIT, 2.2)
    body += ellipse(15, 13, 3, 2.5, BISCUIT_L)
    body += ellipse(23, 19, 2, 2, BISCUIT_D)
    return svg(w, h, body)


@art("mask_blob")
def mask_blob():
    # A soft round blob: the shape that reveals a crushed region of the plate.
    w = 200
    pts_ = []
    for i in range(10):
        a = 2 * math.pi * i / 10
        r = 94 if i % 2 == 0 else 89
        pts_.append((100 + r * math.cos(a), 100 + r * math.sin(a)))
    return svg(w, w, path(smooth_closed_path(pts_), fill=WHITE))


@art("spoon")
def spoon():
    w, h = 100, 280
    o = outline_for(w, h)
    defs = linear("g", 10, 0, 90, 0, [(0, WOOD_L), (0.5, WOOD), (1, WOOD_D)])
    handle = ("M40,160 L42,22 Q42,8 50,8 Q58,8 58,22 L60,160 Z")
    body = outlined(handle, "url(#g)", o)
    body += outlined("M50,150 C90,150 94,204 90,226 C86,256 68,272 50,272 "
                     "C32,272 14,256 10,226 C6,204 10,150 50,150 Z", "url(#g)", o)
    body += ellipse(50, 218, 28, 40, WOOD_D, None, fill_opacity=0.5)
    body += highlight("M47,30 L47,140", 5, 0.6)
    body += highlight("M26,196 Q30,178 42,172", 6, 0.6)
    body += shape("circle", cx=50, cy=30, r=5, fill=CHOC)
    return svg(w, h, body, defs)



# ------------------------------------------------------------ menu objects

# The mixing machine, its bowl and its rod are separate pictures so that the
# bowl and rod can be animated; placed at these offsets from the machine's
# centre (world units) they assemble into one mixer.
MIXER_W, MIXER_H = 340, 380
BOWL_AT = (135, 262)     # bowl centre in the machine's frame, px
ROD_AT = (135, 196)      # rod centre in the machine's frame, px


@art("mixing_machine")
def mixing_machine():
    w, h = MIXER_W, MIXER_H
    o = outline_for(w, h) * 0.8
    defs = linear("body", 0, 40, 0, 360, [(0, STRAWBERRY_L), (0.5, STRAWBERRY), (1, STRAWBERRY_D)])
    defs += linear("metal", 0, 0, 60, 0, [(0, WHITE), (1, SKY_L)])
    body = shadow(175, 362, 150, 12)
    # Base.
    body += outlined("M26,348 Q26,328 50,328 L300,328 Q322,328 322,348 L322,352 Q322,362 310,362 "
                     "L38,362 Q26,362 26,352 Z", "url(#body)", o)
    body += ellipse(135, 330, 84, 10, CREAM_D, o * 0.7)
    # Column at the back, rising into the head.
    body += outlined("M238,332 L246,150 L312,150 L304,332 Z", "url(#body)", o)
    body += highlight("M258,170 L254,310", 8, 0.5)
    # Head, leaning over the bowl.
    head = ("M66,62 Q78,40 120,38 L276,38 Q324,38 326,92 L326,120 Q326,168 276,170 "
            "L106,170 Q52,168 44,128 Q38,92 66,62 Z")
    body += outlined(head, "url(#body)", o)
    body += path("M284,44 Q300,48 304,62 L304,150 Q300,162 284,164 Z", fill=CREAM, fill_opacity=0.9)
    for y in (70, 96, 122, 148):
        body += path(f"M290,{y} L298,{y}", stroke=CHOC, stroke_width=3, stroke_linecap="round",
                     stroke_opacity=0.5, fill="none")
    body += highlight("M84,74 Q110,56 160,54 L240,54", 10, 0.6)
    # Speed knob and the beater hub.
    body += shape("circle", cx=252, cy=120, r=16, fill=BUTTER, stroke=CHOC, stroke_width=o * 0.8)
    body += path("M252,110 L252,120", stroke=CHOC, stroke_width=4, stroke_linecap="round", fill="none")
    body += outlined("M120,168 L150,168 L146,186 L124,186 Z", "url(#metal)", o * 0.8)
    return svg(w, h, body, defs)


@art("bowl")
def bowl():
    w, h = 220, 150
    o = outline_for(w, h)
    defs = linear("g", 0, 0, 220, 0, [(0, MINT_L), (0.45, MINT), (1, MINT_D)])
    body = outlined("M8,32 C10,100 48,134 80,138 L140,138 C172,134 210,100 212,32 Z", "url(#g)", o)
    body += outlined("M76,136 L72,148 L148,148 L144,136 Z", MINT_D, o * 0.8)
    body += ellipse(110, 32, 102, 22, MINT_L, o)
    # Batter inside.
    body += ellipse(110, 36, 88, 15, BUTTER_L)
    body += path("M30,38 Q60,50 110,51 Q160,50 190,38", fill="none", stroke=BUTTER_D,
                 stroke_width=3, stroke_opacity=0.6)
    body += ellipse(84, 34, 14, 4, WHITE, None, fill_opacity=0.7)
    body += highlight("M30,60 Q40,100 70,120", 9, 0.6)
    return svg(w, h, body, defs)


@art("rod")
def rod():
    # The mixer's whisk: shaft on top, wire loops below.
    w, h = 80, 170
    o = 3.5
    body = shape("rect", x=34, y=0, width=12, height=70, rx=4, fill=SKY_L, stroke=CHOC, stroke_width=o)
    loops = ""
    for rx in (34, 22, 9):
        loops += (f"M40,64 C{40 - rx * 1.4},{90} {40 - rx},{166} 40,{166} "
                  f"C{40 + rx},{166} {40 + rx * 1.4},{90} 40,64 ")
    body += path(loops, fill="none", stroke=CHOC, stroke_width=8, stroke_linecap="round")
    body += path(loops, fill="none", stroke=WHITE, stroke_width=3.5, stroke_linecap="round")
    body += shape("rect", x=30, y=56, width=20, height=16, rx=6, fill=SKY, stroke=CHOC, stroke_width=o)
    body += highlight("M38,6 L38,50", 3, 0.8)
    return svg(w, h, body)


def wheat(cx, cy, k):
    out = path(f"M{fmt(cx)},{fmt(cy + 34 * k)} L{fmt(cx)},{fmt(cy - 30 * k)}", fill="none",
               stroke=BISCUIT_D, stroke_width=4 * k, stroke_linecap="round")
    for i in range(4):
        y = cy - 22 * k + i * 13 * k
        for side in (-1, 1):
            out += shape("ellipse", cx=cx + side * 8 * k, cy=y, rx=5 * k, ry=9 * k, fill=BUTTER_D,
                         stroke=CHOC, stroke_width=2 * k,
                         transform=f"rotate({side * 28} {fmt(cx + side * 8 * k)} {fmt(y)})")
    out += shape("ellipse", cx=cx, cy=cy - 34 * k, rx=5 * k, ry=9 * k, fill=BUTTER_D, stroke=CHOC,
                 stroke_width=2 * k)
    return out


@art("flour_box")
def flour_box():
    # A paper bag of flour, folded shut at the top.
    w, h = 150, 210
    o = outline_for(w, h)
    defs = linear("g", 0, 0, 150, 0, [(0, WHITE), (0.6, CREAM), (1, CREAM_D)])
    body = shadow(75, 200, 62, 8)
    bag = ("M22,44 L128,44 Q136,120 132,192 Q75,200 18,192 Q14,120 22,44 Z")
    body += outlined(bag, "url(#g)", o)
    top = "M22,46 L26,18 L40,28 L54,14 L68,28 L82,14 L96,28 L110,14 L124,28 L128,46 Z"
    body += outlined(top, CREAM_D, o)
    body += outlined("M18,98 Q75,106 132,98 L132,154 Q75,162 18,154 Z", SKY, o * 0.8)
    body += wheat(75, 128, 0.62)
    body += highlight("M32,60 Q28,120 32,180", 7, 0.8)
    return svg(w, h, body, defs)


@art("juice_box")
def juice_box():
    w, h = 140, 210
    o = outline_for(w, h)
    defs = linear("g", 0, 0, 110, 0, [(0, BUTTER_L), (1, BUTTER)])
    body = shadow(70, 200, 60, 8)
    # Straw.
    body += outlined("M84,58 L92,16 L112,6", "none", 12)
    body += path("M84,58 L92,16 L112,6", fill="none", stroke=SKY, stroke_width=6,
                 stroke_linecap="round", stroke_linejoin="round")
    body += outlined("M14,64 L40,40 L126,40 L100,64 Z", BUTTER_L, o)          # top
    body += outlined("M100,64 L126,40 L126,172 L100,196 Z", BUTTER_D, o)      # side
    body += outlined("M14,64 L100,64 L100,196 L14,196 Z", "url(#g)", o)       # front
    # A strawberry on the front.
    body += outlined("M34,114 Q34,98 57,100 Q80,98 80,114 Q80,150 57,166 Q34,150 34,114 Z",
                     STRAWBERRY, o * 0.8)
    for x, y in ((48, 118), (64, 116), (56, 132), (46, 140), (68, 138), (57, 150)):
        body += ellipse(x, y, 2.5, 3.5, BUTTER_L)
    body += outlined("M42,102 L50,92 L57,100 L64,90 L72,102 Q57,108 42,102 Z", MINT, o * 0.7)
    body += highlight("M24,80 L24,180", 7, 0.7)
    return svg(w, h, body, defs)


@art("title")
def title():
    # A ribbon banner; the game's name is written over it with the font.
    w, h = 820, 260
    o = 8
    defs = linear("g", 0, 40, 0, 200, [(0, STRAWBERRY_L), (0.55, STRAWBERRY), (1, STRAWBERRY_D)])
    body = ""
    for side in (-1, 1):
        def X(x):
            return w / 2 + side * (x - w / 2)
        tail = [(X(28), 126), (X(150), 126), (X(150), 222), (X(28), 222), (X(70), 174)]
        body += outlined(poly_path(tail), STRAWBERRY_D, o)
        fold = [(X(110), 196), (X(150), 222), (X(150), 170)]
        body += outlined(poly_path(fold), "#A83A56", o)
    band = ("M110,72 Q410,8 710,72 L710,196 Q410,132 110,196 Z")
    body += outlined(band, "url(#g)", o)
    body += path("M134,92 Q410,34 686,92", fill="none", stroke=WHITE, stroke_width=4,
                 stroke_dasharray="14 12", stroke_linecap="round", stroke_opacity=0.8)
    body += path("M134,176 Q410,118 686,176", fill="none", stroke=WHITE, stroke_width=4,
                 stroke_dasharray="14 12", stroke_linecap="round", stroke_opacity=0.8)
    body += highlight("M150,84 Q410,28 670,84", 10, 0.35)
    for x, y in ((80, 60), (742, 60)):
        body += outlined(rounded_poly_path(star_points(x, y, 26, 11), 3), BUTTER, 4)
    return svg(w, h, body, defs)


@art("subtitle")
def subtitle():
    w, h = 560, 130
    o = 6
    defs = linear("g", 0, 10, 0, 120, [(0, BUTTER_L), (1, BUTTER)])
    body = shape("rect", x=8, y=18, width=w - 16, height=h - 24, rx=(h - 24) / 2, fill=CHOC,
                 fill_opacity=0.18)
    body += outlined(capsule(6, 6, w - 12, h - 22), "url(#g)", o)
    body += highlight(f"M60,30 L{w - 60},30", 9, 0.7)
    for x in (44, w - 44):
        body += shape("circle", cx=x, cy=(h - 16) / 2 + 3, r=11, fill=STRAWBERRY, stroke=CHOC, stroke_width=4)
    return svg(w, h, body, defs)


def jar(x0, x1, ytop, ybot, lid, inside):
    o = 4.5
    out = shadow((x0 + x1) / 2, ybot + 2, (x1 - x0) * 0.55, 6)
    out += path(f"M{x0},{ytop + 18} Q{x0},{ytop + 8} {x0 + 10},{ytop + 8} L{x1 - 10},{ytop + 8} "
                f"Q{x1},{ytop + 8} {x1},{ytop + 18} L{x1},{ybot - 10} Q{x1},{ybot} {x1 - 10},{ybot} "
                f"L{x0 + 10},{ybot} Q{x0},{ybot} {x0},{ybot - 10} Z", fill=SKY_L, stroke=CHOC,
                stroke_width=o, stroke_linejoin="round")
    out += inside
    out += shape("rect", x=x0 - 4, y=ytop - 6, width=x1 - x0 + 8, height=20, rx=7, fill=lid,
                 stroke=CHOC, stroke_width=o)
    out += highlight(f"M{x0 + 10},{ytop + 30} L{x0 + 10},{ybot - 16}", 6, 0.8)
    return out


@art("shelf_jars")
def shelf_jars():
    # A wall shelf with jars and a plant, to dress the kitchen.
    w, h = 600, 260
    o = 5
    body = ""
    # Brackets and plank.
    for x in (90, 510):
        body += outlined(f"M{x - 14},226 L{x + 14},226 L{x + 14},236 Q{x + 10},254 {x - 14},256 Z", WOOD_D, o)
    # Jar of biscuits.
    inside = "".join(ellipse(x, y, 16, 8, BISCUIT, 3) for x, y in ((84, 186), (112, 190), (96, 170), (124, 172), (90, 152), (118, 154)))
    body += jar(60, 150, 100, 204, STRAWBERRY, inside)
    # Jar of candies.
    cand = "".join(shape("circle", cx=x, cy=y, r=8, fill=(STRAWBERRY, MINT, BUTTER)[i % 3],
                         stroke=CHOC, stroke_width=2.5)
                   for i, (x, y) in enumerate(((196, 188), (216, 190), (236, 186), (206, 172),
                                               (228, 172), (218, 156))))
    body += jar(182, 252, 124, 204, MINT, cand)
    # Tall jar of sprinkles.
    spr = sprinkles([(306, 188, 20, STRAWBERRY), (330, 176, -30, MINT), (318, 160, 60, BUTTER),
                     (340, 192, 80, SKY), (300, 168, -60, BUTTER), (326, 140, 10, STRAWBERRY),
                     (308, 126, 40, MINT), (342, 118, -20, STRAWBERRY)], 4)
    spr = shape("rect", x=294, y=112, width=56, height=90, rx=8, fill=WHITE, fill_opacity=0.6) + spr
    body += jar(288, 356, 74, 204, BUTTER, spr)
    # Potted plant.
    for d in ("M450,160 Q420,110 440,80 Q462,110 456,160 Z", "M462,160 Q470,90 500,70 Q504,120 472,162 Z",
              "M470,162 Q500,120 530,124 Q514,160 476,168 Z", "M444,164 Q404,140 396,112 Q430,118 452,160 Z"):
        body += outlined(d, MINT, 4)
    body += outlined("M420,160 L508,160 L498,206 Q464,212 430,206 Z", STRAWBERRY, o)
    body += shape("rect", x=414, y=154, width=100, height=16, rx=6, fill=STRAWBERRY_L, stroke=CHOC, stroke_width=o)
    body += outlined("M20,204 L580,204 Q590,204 590,214 L590,220 Q590,230 580,230 L20,230 "
                     "Q10,230 10,220 L10,214 Q10,204 20,204 Z", WOOD, o)
    body += highlight("M26,212 L574,212", 4, 0.6)
    return svg(w, h, body)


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


@art("cupcake")
def cupcake():
    w, h = 200, 260
    o = outline_for(w, h)
    return svg(w, h, cupcake_at(100, 244, 1.0, o))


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



# --------------------------------------------------------------- backdrops

BW, BH = 1500, 1000   # the camera's 15 x 10 world units


def scattered_sprinkles(seed, count, x0, y0, x1, y1, width=8, avoid=None):
    """Deterministic confetti of sprinkles and dots over a rectangle."""
    rnd = seed
    out = ""
    colours = [STRAWBERRY, MINT, SKY, BUTTER, PINK_D]
    for i in range(count):
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        x = x0 + (rnd % 10007) / 10007 * (x1 - x0)
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        y = y0 + (rnd % 10009) / 10009 * (y1 - y0)
        if avoid and avoid(x, y):
            continue
        ang = (i * 47) % 180
        c = colours[i % len(colours)]
        if i % 3 == 0:
            out += shape("circle", cx=x, cy=y, r=width * 0.7, fill=c, fill_opacity=0.8)
        else:
            a = math.radians(ang)
            dx, dy = width * 1.3 * math.cos(a), width * 1.3 * math.sin(a)
            out += path(f"M{fmt(x - dx)},{fmt(y - dy)} L{fmt(x + dx)},{fmt(y + dy)}", fill="none",
                        stroke=c, stroke_width=width, stroke_linecap="round", stroke_opacity=0.8)
    return out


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


def scallop_edge(y, step, depth, colour, o, top=True):
    """A row of half circles hanging from y (top) or rising from y (bottom)."""
    d = f"M0,{fmt(y)} "
    x = 0
    while x < BW:
        d += f"Q{fmt(x + step / 2)},{fmt(y + (depth if top else -depth))} {fmt(x + step)},{fmt(y)} "
        x += step
    if top:
        d += f"L{fmt(x)},0 L0,0 Z"
    else:
        d += f"L{fmt(x)},{BH} L0,{BH} Z"
    return path(d, fill=colour, stroke=CHOC, stroke_width=o, stroke_linejoin="round")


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


def cloud(cx, cy, k, o):
    """A puffy cloud: overlapping circles sharing one outline."""
    puffs = [(-46, 8, 26), (-16, -10, 34), (22, -16, 30), (50, 6, 24), (0, 10, 30)]
    out = ""
    for dx, dy, r in puffs:
        out += shape("circle", cx=cx + dx * k, cy=cy + dy * k, r=r * k + o, fill=CHOC)
    out += shape("rect", x=cx - 46 * k - o, y=cy + 4 * k, width=96 * k + 2 * o, height=30 * k + o,
                 rx=15 * k + o, fill=CHOC)
    for dx, dy, r in puffs:
        out += shape("circle", cx=cx + dx * k, cy=cy + dy * k, r=r * k, fill=WHITE)
    out += shape("rect", x=cx - 46 * k, y=cy + 4 * k, width=96 * k, height=30 * k, rx=15 * k, fill=WHITE)
    return out


def window(x0, y0, w, h):
    o = 10
    out = shape("rect", x=x0 - 20, y=y0 - 20, width=w + 40, height=h + 40, rx=26, fill=WOOD,
                stroke=CHOC, stroke_width=o)
    sky = linear("sky", 0, y0, 0, y0 + h, [(0, SKY), (1, SKY_L)])
    out += shape("rect", x=x0, y=y0, width=w, height=h, rx=12, fill="url(#sky)", stroke=CHOC,
                 stroke_width=o * 0.7)
    out += shape("circle", cx=x0 + w * 0.74, cy=y0 + h * 0.28, r=42, fill=BUTTER, stroke=CHOC,
                 stroke_width=6)
    for cx, cy, k in ((x0 + w * 0.28, y0 + h * 0.3, 0.9), (x0 + w * 0.68, y0 + h * 0.66, 0.75)):
        out += cloud(cx, cy, k, 5)
    out += path(f"M{x0 + w / 2},{y0} L{x0 + w / 2},{y0 + h} M{x0},{y0 + h / 2} L{x0 + w},{y0 + h / 2}",
                fill="none", stroke=WOOD, stroke_width=18)
    out += path(f"M{x0 + w / 2},{y0} L{x0 + w / 2},{y0 + h} M{x0},{y0 + h / 2} L{x0 + w},{y0 + h / 2}",
                fill="none", stroke=CHOC, stroke_width=4, stroke_opacity=0.35)
    out += highlight(f"M{x0 + 24},{y0 + 30} L{x0 + 24},{y0 + h / 2 - 30}", 10, 0.6)
    # Sill and a scalloped valance with curtains.
    out += shape("rect", x=x0 - 40, y=y0 + h + 10, width=w + 80, height=28, rx=12, fill=WOOD_L,
                 stroke=CHOC, stroke_width=8)
    for side in (0, 1):
        cx = x0 - 36 if side == 0 else x0 + w + 36
        sgn = 1 if side == 0 else -1
        out += outlined(f"M{cx - sgn * 20},{y0 - 30} L{cx + sgn * 70},{y0 - 30} "
                        f"Q{cx + sgn * 30},{y0 + h * 0.5} {cx + sgn * 50},{y0 + h * 0.92} "
                        f"L{cx - sgn * 20},{y0 + h * 0.92} Z", STRAWBERRY_L, 8)
        out += path(f"M{cx + sgn * 10},{y0} Q{cx + sgn * 4},{y0 + h * 0.5} {cx + sgn * 14},{y0 + h * 0.85}",
                    fill="none", stroke=STRAWBERRY_D, stroke_width=5, stroke_opacity=0.5,
                    stroke_linecap="round")
    n = 6
    step = (w + 120) / n
    d = f"M{x0 - 60},{y0 - 56} L{x0 + w + 60},{y0 - 56} L{x0 + w + 60},{y0 - 10} "
    for i in range(n):
        xa = x0 + w + 60 - step * i
        d += f"Q{fmt(xa - step / 2)},{y0 + 36} {fmt(xa - step)},{y0 - 10} "
    d += "Z"
    out += outlined(d, STRAWBERRY, 8)
    out += highlight(f"M{x0 - 40},{y0 - 40} L{x0 + w + 40},{y0 - 40}", 8, 0.5)
    return out, sky


@art("kitchen_backdrop")
def kitchen_backdrop():
    counter_y = 650
    defs = linear("wall", 0, 0, 0, counter_y, [(0, CREAM), (1, "#FCEBD3")])
    body = shape("rect", x=0, y=0, width=BW, height=counter_y, fill="url(#wall)")
    # Wallpaper stripes.
    for x in range(0, BW, 120):
        body += shape("rect", x=x + 30, y=0, width=60, height=counter_y, fill=PINK, fill_opacity=0.28)
    # Tiled splash-back above the counter.
    body += shape("rect", x=0, y=520, width=BW, height=counter_y - 520, fill=MINT_L)
    for row in range(3):
        for col in range(32):
            x = col * 50 + (25 if row % 2 else 0) - 25
            y = 524 + row * 42
            body += shape("rect", x=x + 3, y=y + 3, width=44, height=36, rx=8, fill=WHITE,
                          fill_opacity=0.45)
    body += path(f"M0,520 L{BW},520", stroke=CHOC, stroke_width=6, stroke_opacity=0.35, fill="none")
    win, sky = window(140, 130, 360, 270)
    defs += sky
    body += win
    # A little wall clock, top right of the window.
    body += shape("circle", cx=1340, cy=150, r=64, fill=WHITE, stroke=CHOC, stroke_width=9)
    body += shape("circle", cx=1340, cy=150, r=50, fill="none", stroke=PINK, stroke_width=6,
                  stroke_dasharray="4 22", stroke_linecap="round")
    body += path("M1340,150 L1340,112 M1340,150 L1366,164", fill="none", stroke=CHOC, stroke_width=8,
                 stroke_linecap="round")
    body += shape("circle", cx=1340, cy=150, r=7, fill=STRAWBERRY)
    # Counter top and cupboards.
    body += shape("rect", x=-10, y=counter_y, width=BW + 20, height=BH - counter_y + 10, fill=WOOD,
                  stroke=CHOC, stroke_width=10)
    body += shape("rect", x=-10, y=counter_y - 8, width=BW + 20, height=48, rx=14, fill=WOOD_L,
                  stroke=CHOC, stroke_width=10)
    body += highlight(f"M20,{counter_y + 6} L{BW - 20},{counter_y + 6}", 8, 0.55)
    for i in range(5):
        x = 24 + i * 294
        body += shape("rect", x=x, y=counter_y + 70, width=268, height=BH - counter_y - 50, rx=22,
                      fill=WOOD_L, fill_opacity=0.55, stroke=CHOC, stroke_width=7, stroke_opacity=0.7)
        body += shape("circle", cx=x + (238 if i % 2 == 0 else 30), cy=counter_y + 130, r=13, fill=BUTTER,
                      stroke=CHOC, stroke_width=6)
    body += shape("rect", x=0, y=counter_y + 40, width=BW, height=14, fill=CHOC, fill_opacity=0.15)
    return svg(BW, BH, body, defs)


@art("shop_backdrop")
def shop_backdrop():
    # A pastry shop: striped awning above, a long display counter below
    # where the cakes stand (its top at y 700, 2 units under the centre).
    counter_y = 700
    defs = linear("wall", 0, 0, 0, counter_y, [(0, SKY_L), (1, "#F1F8FD")])
    body = shape("rect", x=0, y=0, width=BW, height=counter_y, fill="url(#wall)")
    # Shelves on the wall with small treats.
    for y in (320,):
        body += shape("rect", x=60, y=y, width=BW - 120, height=22, rx=10, fill=WOOD, stroke=CHOC,
                      stroke_width=6, fill_opacity=0.9)
        for i in range(9):
            x = 140 + i * 152
            if i % 2 == 0:
                body += ellipse(x, y - 16, 40, 10, WHITE, 5)
                body += outlined(f"M{x - 30},{y - 20} Q{x - 30},{y - 64} {x},{y - 66} Q{x + 30},{y - 64} {x + 30},{y - 20} Z",
                                 (PINK, MINT, BUTTER)[(i // 2) % 3], 5)
            else:
                body += outlined(f"M{x - 22},{y} L{x - 28},{y - 40} L{x + 28},{y - 40} L{x + 22},{y} Z", BISCUIT_L, 5)
                body += outlined(f"M{x - 30},{y - 40} Q{x},{y - 80} {x + 30},{y - 40} Z", STRAWBERRY_L, 5)
    # Awning with stripes and a scalloped edge.
    stripes = ""
    for i in range(0, 16):
        x = i * 100
        stripes += shape("rect", x=x, y=0, width=50, height=150, fill=WHITE)
    body += shape("rect", x=0, y=0, width=BW, height=150, fill=STRAWBERRY_L) + stripes
    n = 15
    step = BW / n
    d = f"M0,150 "
    for i in range(n):
        d += f"Q{fmt(i * step + step / 2)},{210} {fmt((i + 1) * step)},150 "
    d += f"L{BW},130 L0,130 Z"
    body += path(d, fill=STRAWBERRY, stroke=CHOC, stroke_width=8, stroke_linejoin="round")
    body += path(f"M0,150 L{BW},150", stroke=CHOC, stroke_width=6, fill="none", stroke_opacity=0.4)
    body += highlight(f"M10,20 L{BW - 10},20", 10, 0.4)
    # Display counter.
    body += shape("rect", x=-10, y=counter_y, width=BW + 20, height=BH - counter_y + 10, fill=PINK,
                  stroke=CHOC, stroke_width=10)
    body += shape("rect", x=-10, y=counter_y - 10, width=BW + 20, height=46, rx=14, fill=WOOD_L,
                  stroke=CHOC, stroke_width=10)
    body += highlight(f"M20,{counter_y + 4} L{BW - 20},{counter_y + 4}", 8, 0.55)
    for i in range(6):
        x = 20 + i * 246
        body += shape("rect", x=x, y=counter_y + 70, width=222, height=BH - counter_y - 90, rx=24,
                      fill=WHITE, fill_opacity=0.35, stroke=CHOC, stroke_width=6, stroke_opacity=0.5)
        body += outlined(rounded_poly_path(star_points(x + 111, counter_y + 170, 30, 13), 4), BUTTER, 5)
    return svg(BW, BH, body, defs)


@art("panel_dim")
def panel_dim():
    # Dims the scene behind an open panel.
    return svg(BW, BH, shape("rect", x=0, y=0, width=BW, height=BH, fill=CHOC, fill_opacity=0.45))


# The kitchens' modules import their helpers from "make_art"; run as a script this file is
# __main__, so it is registered under its own name first, or they would load a second copy.
sys.modules.setdefault("make_art", sys.modules[__name__])
import art_baking  # noqa: E402,F401  the baking kitchen's pictures
import art_butter  # noqa: E402,F401  the butter kitchens
import art_mixing  # noqa: E402,F401  the all-ingredients kitchen
import art_topping  # noqa: E402,F401  the decorating kitchen
import art_mini_game  # noqa: E402,F401  the fruit-catching game and the pause panel
import art_family  # noqa: E402,F401  pictures for grown-ups and the test ads
import art_cone_eating  # noqa: E402,F401  the cream cone and eating the cake


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
    os.makedirs(out, exist_ok=True)
    for name in sorted(ART):
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(ART[name]())
    print(f"make_art: wrote {len(ART)} files to {os.path.normpath(out)}", file=sys.stderr)


if __name__ == "__main__":
    main()
