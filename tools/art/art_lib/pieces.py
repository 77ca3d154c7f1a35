"""Pieces more than one kitchen draws: the candy buttons, the progress bars, a plate seen from
above, sprinkles and a cherry, and the full-screen backdrops' sprinkles and scalloped edges."""

import math

from art_lib.palette import BUTTER, CHOC, CREAM_D, MINT, PINK_D, SKY, STRAWBERRY
from art_lib.shapes import capsule, ellipse, highlight, outlined, shadow
from art_lib.svg import fmt, linear, path, radial, shape, svg

BW, BH = 1500, 1000   # the camera's 15 x 10 world units


def candy_button(name, look, icon):
    """A round candy button: look is (size px, face, rim, light); icon(cx, cy, r, o) draws on it."""
    size, face, rim, light = look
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
