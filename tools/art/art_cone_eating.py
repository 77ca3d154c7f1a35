"""Pictures of the cream cone and of eating the cake: the piped cream of each
colour, the masks of its spots and of the cake tops, the white finish, the
cones and their colour buttons, and the bite mark. The frosting colours are the
decorating kitchen's.
"""

import math

import art_topping
import cake_tops
from art_lib.palette import CHOC, PINK, SKY, WHITE
from art_lib.registry import Pictures
from art_lib.shapes import ellipse, highlight, outlined, smooth_closed_path
from art_lib.svg import fmt, linear, path, shape, svg

PICTURES = Pictures()
art = PICTURES.art

FROSTINGS = art_topping.FROSTINGS
CREAMS = ["white", "pink", "chocolate", "mint", "lemon"]
W, H = cake_tops.CANVAS_W, cake_tops.CANVAS_H


# ------------------------------------------------------------ piped cream

def dollop(x, y, k, face, shade, light):
    """One piped dollop seen from a little above: a swirl that rises to a soft point."""
    out = ellipse(x, y + 5 * k, 30 * k, 15 * k, shade)
    out += path(f"M{fmt(x - 29 * k)},{fmt(y + 3 * k)} Q{fmt(x - 30 * k)},{fmt(y - 14 * k)} {fmt(x - 8 * k)},{fmt(y - 18 * k)} "
                f"Q{fmt(x)},{fmt(y - 34 * k)} {fmt(x + 10 * k)},{fmt(y - 18 * k)} Q{fmt(x + 30 * k)},{fmt(y - 12 * k)} "
                f"{fmt(x + 29 * k)},{fmt(y + 3 * k)} Q{fmt(x)},{fmt(y + 16 * k)} {fmt(x - 29 * k)},{fmt(y + 3 * k)} Z",
                fill=face)
    out += path(f"M{fmt(x - 20 * k)},{fmt(y - 2 * k)} Q{fmt(x)},{fmt(y - 12 * k)} {fmt(x + 20 * k)},{fmt(y - 2 * k)}",
                fill="none", stroke=shade, stroke_width=3 * k, stroke_linecap="round")
    out += path(f"M{fmt(x - 8 * k)},{fmt(y - 16 * k)} Q{fmt(x + 2 * k)},{fmt(y - 22 * k)} {fmt(x + 8 * k)},{fmt(y - 16 * k)}",
                fill="none", stroke=shade, stroke_width=2.5 * k, stroke_linecap="round")
    out += highlight(f"M{fmt(x - 18 * k)},{fmt(y - 7 * k)} Q{fmt(x - 14 * k)},{fmt(y - 15 * k)} {fmt(x - 6 * k)},{fmt(y - 18 * k)}",
                     4 * k, 0.8)
    return out


def cream_field(name):
    # Rows of dollops over the whole top of any cake, back to front; spots and trims cut it
    # to shape.
    face, shade, light = FROSTINGS[name]
    if name == "white":
        shade = "#E9D8C0"
    body = shape("rect", x=10, y=30, width=W - 20, height=230, rx=30, fill=face)
    row = 0
    y = 42.0
    while y < 262:
        k = 0.8 + 0.3 * (y - 42) / 220  # nearer rows are bigger
        x = 14.0 + (row % 2) * 27 * k
        while x < W - 4:
            body += dollop(x, y, k, face, shade, light)
            x += 54 * k
        y += 22 * k
        row += 1
    return svg(W, H, body)


for _c in CREAMS:
    art(f"cream_field_{_c}")(lambda n=_c: cream_field(n))


@art("cream_finish")
def cream_finish():
    # What a finished layer gets on top: a gloss and a scatter of sugar pearls.
    body = ""
    for i in range(9):
        x = 40 + i * 52
        body += highlight(f"M{x},{96 + (i % 3) * 30} q22,-14 44,0", 6, 0.5)
    pearls = [PINK, "#9FD8F2", "#FFE27A", "#B8E6C9", "#D9B8F0", WHITE]
    seed = 7
    for i in range(46):
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        x = 30 + seed % 460
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        y = 60 + seed % 170
        r = 5 + (i % 3)
        body += shape("circle", cx=x, cy=y + 2, r=r, fill=CHOC, fill_opacity=0.25)
        body += shape("circle", cx=x, cy=y, r=r, fill=pearls[i % len(pearls)], stroke=CHOC, stroke_width=1.2,
                      stroke_opacity=0.5)
        body += shape("circle", cx=x - r * 0.35, cy=y - r * 0.35, r=r * 0.35, fill=WHITE, fill_opacity=0.9)
    return svg(W, H, body)


# ---------------------------------------------------------------- masks

@art("mask_cream_spot")
def mask_cream_spot():
    # A dollop: a round shape with a soft scalloped rim, 100 px across (inner radius 44).
    pts = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        r = 50 if i % 2 == 0 else 45
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    return svg(100, 100, path(smooth_closed_path(pts), fill=WHITE))


def grown(poly, by):
    """The outline pushed out from its centre by `by` pixels (a little overhang)."""
    cx = sum(p[0] for p in poly) / len(poly)
    cy = sum(p[1] for p in poly) / len(poly)
    out = []
    for x, y in poly:
        d = math.hypot(x - cx, y - cy) or 1
        out.append((x + (x - cx) / d * by, y + (y - cy) / d * by * 0.6))
    return out


def trim(kind):
    # Opaque everywhere except the cake's top: what lies outside it is cut away.
    hole = grown(cake_tops.TOPS[kind], 10)
    d = f"M0,0 H{W} V{H} H0 Z " + "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in hole) + " Z"
    return svg(W, H, path(d, fill=WHITE, fill_rule="evenodd"))


for _k in cake_tops.TOPS:
    art(f"mask_trim_{_k}")(lambda k=_k: trim(k))


@art("mask_bite")
def mask_bite():
    # A bite: a round hole, a little wider than tall, its rim a row of small tooth marks.
    w, h = 160, 140
    cx, cy, rx, ry = 80, 70, 62, 52
    body = shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=WHITE)
    for i in range(18):
        a = 2 * math.pi * (i + 0.5) / 18
        body += shape("circle", cx=cx + rx * math.cos(a), cy=cy + ry * math.sin(a), r=8.5, fill=WHITE)
    return svg(w, h, body)


# ---------------------------------------------------------------- cones

def cream_cone(name):
    # A piping bag, tip down: the bag in the cream's colour, the cream swirling out at the top.
    face, shade, light = FROSTINGS[name]
    bag, bag_d = (SKY, "#8FB8E8") if name == "white" else (face, shade)
    w, h = 150, 240
    o = 5
    defs = linear("bag", 24, 0, 126, 0, [(0, light), (0.45, bag), (1, bag_d)])
    body = outlined("M24,78 L126,78 L83,214 Q75,226 67,214 Z", "url(#bag)", o)
    for i in range(3):
        y = 104 + i * 34
        inset = 14 + i * 11
        body += path(f"M{24 + inset},{y} L{126 - inset},{y + 5}", stroke=WHITE, stroke_width=7,
                     stroke_linecap="round", fill="none", stroke_opacity=0.7)
    body += outlined("M16,80 Q14,52 40,50 Q44,20 72,26 Q84,4 104,24 Q134,30 132,80 Z", face, o)
    body += path("M34,62 Q56,48 74,56 Q96,44 116,60", fill="none", stroke=shade, stroke_width=4,
                 stroke_linecap="round")
    body += highlight("M40,48 Q50,36 64,38", 6, 0.8)
    body += shape("rect", x=64, y=206, width=22, height=20, rx=6, fill="#D8DDE6", stroke=CHOC, stroke_width=4)
    body += ellipse(75, 234, 7, 5, face, 3)
    return svg(w, h, body, defs)


def cone_button(name):
    # The colour's button on the menu page: a round badge with a swirl of that cream.
    face, shade, light = FROSTINGS[name]
    s = 120
    o = 6
    body = shape("circle", cx=60, cy=64, r=52, fill=CHOC, fill_opacity=0.2)
    body += shape("circle", cx=60, cy=60, r=52, fill=WHITE, stroke=CHOC, stroke_width=o)
    body += shape("circle", cx=60, cy=60, r=42, fill=PINK if name == "white" else "#FFF6EC")
    body += outlined("M28,84 Q22,66 40,62 Q36,44 56,42 Q58,22 74,30 Q90,38 82,52 Q100,56 94,72 Q98,86 88,88 Z",
                     face, 4.5)
    body += path("M38,74 Q58,66 84,74 M46,58 Q62,50 78,58", fill="none", stroke=shade, stroke_width=3.5,
                 stroke_linecap="round")
    body += highlight("M46,46 Q52,38 62,38", 5, 0.85)
    return svg(s, s, body)


for _c in CREAMS:
    art(f"cream_cone_{_c}")(lambda n=_c: cream_cone(n))
    art(f"cone_btn_{_c}")(lambda n=_c: cone_button(n))
