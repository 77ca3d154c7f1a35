"""Pictures of the decorating kitchen: the three cakes seen from a little
above, the round cake's colour layers, the side menu with
its toppings, the edit bar's buttons, the lock and the video popup's badge.
"""

import math

from art_lib.palette import (
    BISCUIT, BISCUIT_L, BUTTER, BUTTER_D, BUTTER_L, CHOC, CHOC_L, CREAM, CREAM_D, MINT, MINT_D, MINT_L,
    PINK, PINK_D, SKY, SKY_D, SKY_L, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L, WHITE, WOOD, WOOD_D)
from art_lib.pieces import BH, BW, candy_button, scattered_sprinkles, sprinkles
from art_lib.registry import Pictures
from art_lib.shapes import (
    capsule, drips_path, ellipse, fill_icon, highlight, outlined, poly_path, rounded_poly_path, shadow,
    smooth_closed_path, star_points, stroke_icon)
from art_lib.svg import fmt, linear, path, radial, shape, svg

PICTURES = Pictures()
art = PICTURES.art

SPONGE, SPONGE_D = "#F2C98F", "#DDA665"
LEMON, LEMON_D = "#FFF08A", "#F2D94E"
KIWI, KIWI_D = "#9CD46A", "#6FAE45"
ORANGE, ORANGE_D = "#FFB347", "#F08A24"
BLUE, BLUE_D = "#6C8FE0", "#4A68B8"
CHOC_D = "#4E3022"
GRAPE = "#A77BD8"

# Frosting colours: (face, shade, light).
FROSTINGS = {
    "vanilla": (CREAM, CREAM_D, WHITE),
    "strawberry": (STRAWBERRY_L, STRAWBERRY, "#FFD3DD"),
    "chocolate": (CHOC_L, CHOC, "#B07F62"),
    "mint": (MINT, MINT_D, MINT_L),
    "white": (WHITE, CREAM_D, WHITE),
    "pink": (PINK, PINK_D, "#FFE3EA"),
    "lemon": (LEMON, LEMON_D, "#FFF9CC"),
}

# ------------------------------------------------------------------- cakes
# One canvas for every cake, 520 x 420, its centre on the cake object. The top
# face lies between canvas y 60 and 220 (world y -0.3 to -1.9), which is where
# toppings go; the plate is at the bottom, a picture of its own under the cake, so that
# eating the cake leaves the plate.
CW, CH = 520, 420
CX, TOP_Y, RX, RY, SIDE_H = 260, 140, 218, 78, 150
O = 7
SQUARE_TOP_Y, SQUARE_H = 210, 150
STAR_CY, STAR_H = 150, 130


def plate(cx, y, rx, colour):
    out = shadow(cx, y + 22, rx * 1.02, 20, 0.2)
    out += ellipse(cx, y + 8, rx, 24, colour, O)
    out += ellipse(cx, y, rx * 0.97, 20, WHITE, O)
    out += highlight(f"M{fmt(cx - rx * 0.7)},{fmt(y - 4)} Q{fmt(cx)},{fmt(y - 16)} {fmt(cx + rx * 0.5)},{fmt(y - 8)}",
                     6, 0.7)
    return out


# Each cake's plate: centre x, y, half width and rim colour.
PLATES = {
    "round": (CX, TOP_Y + SIDE_H + RY + 6, RX + 34, SKY),
    "square": (CX + 20, SQUARE_TOP_Y + SQUARE_H + 6, 250, MINT),
    "star": (CX, STAR_CY + STAR_H + 84, 250, STRAWBERRY_L),
}

for _kind, _plate in PLATES.items():
    art(f"cake_plate_{_kind}")(lambda p=_plate: svg(CW, CH, plate(*p)))


def round_side():
    d = (f"M{fmt(CX - RX)},{TOP_Y} L{fmt(CX - RX)},{TOP_Y + SIDE_H} "
         f"A{RX},{RY} 0 0 0 {fmt(CX + RX)},{TOP_Y + SIDE_H} L{fmt(CX + RX)},{TOP_Y} Z")
    return d


def front_stripe(y, thick, colour):
    d = (f"M{fmt(CX - RX)},{y} A{RX},{RY} 0 0 0 {fmt(CX + RX)},{y} L{fmt(CX + RX)},{y + thick} "
         f"A{RX},{RY} 0 0 1 {fmt(CX - RX)},{y + thick} Z")
    return path(d, fill=colour)


def top_edge_points(n=24):
    return [(CX - RX * math.cos(math.radians(a)), TOP_Y + RY * math.sin(math.radians(a)))
            for a in range(0, 181, 180 // n)]


DRIPS = [14, 34, 18, 46, 20, 28, 52, 18, 34, 16, 44, 22, 30, 14, 40, 18, 32, 16, 12, 26, 38, 16, 24, 14, 10]


@art("cake_top_round")
def cake_top_round():
    defs = linear("side", CX - RX, 0, CX + RX, 0, [(0, SPONGE_D), (0.35, SPONGE), (0.7, "#F7D6A8"), (1, SPONGE_D)])
    body = outlined(round_side(), "url(#side)", O)
    body += front_stripe(TOP_Y + 95, 16, CREAM)
    body += front_stripe(TOP_Y + 111, 5, STRAWBERRY_L)
    body += ellipse(CX, TOP_Y, RX, RY, SPONGE, O)
    body += highlight(f"M{CX - RX + 20},{TOP_Y + 60} L{CX - RX + 20},{TOP_Y + 130}", 10, 0.5)
    return svg(CW, CH, body, defs)


def layer_round(name):
    face, shade, light = FROSTINGS[name]
    gid = f"top_{name}"
    defs = radial(gid, CX - 60, TOP_Y - 30, RX * 1.1, [(0, light), (0.5, face), (1, face)])
    body = outlined(drips_path(top_edge_points(), lambda i, n: DRIPS[i % len(DRIPS)]), shade, O)
    body += ellipse(CX, TOP_Y, RX + 2, RY + 2, f"url(#{gid})", O)
    body += ellipse(CX - 40, TOP_Y - 18, RX * 0.55, RY * 0.42, WHITE, None, fill_opacity=0.3)
    # A piped border round the back of the top.
    for i in range(13):
        a = math.radians(180 + i * 15)
        x, y = CX + (RX - 10) * math.cos(a), TOP_Y + (RY - 8) * math.sin(a)
        body += shape("circle", cx=x, cy=y, r=11, fill=light, stroke=shade, stroke_width=3)
    return svg(CW, CH, body, defs)


for _layer in ("vanilla", "strawberry", "chocolate", "mint"):
    art(f"layer_round_{_layer}")(lambda n=_layer: layer_round(n))


@art("cake_top_square")
def cake_top_square():
    # A box seen from the front and a little above: the top is a parallelogram.
    x0, x1, y_top, depth, dx, h = 56, 404, SQUARE_TOP_Y, 140, 70, SQUARE_H
    face, shade, light = FROSTINGS["mint"]
    defs = linear("front", x0, 0, x1, 0, [(0, SPONGE_D), (0.3, SPONGE), (1, SPONGE_D)])
    defs += linear("icing", 0, y_top - depth, 0, y_top, [(0, light), (1, face)])
    side = [(x1, y_top), (x1 + dx, y_top - depth + 10), (x1 + dx, y_top - depth + 10 + h), (x1, y_top + h)]
    body = outlined(poly_path(side), SPONGE_D, O)
    body += outlined(poly_path([(x0, y_top), (x1, y_top), (x1, y_top + h), (x0, y_top + h)]), "url(#front)", O)
    body += path(poly_path([(x0, y_top + 86), (x1, y_top + 86), (x1, y_top + 104), (x0, y_top + 104)]), fill=CREAM)
    body += path(poly_path([(x1, y_top + 86), (x1 + dx, y_top - depth + 96), (x1 + dx, y_top - depth + 114),
                            (x1, y_top + 104)]), fill=CREAM_D)
    top = [(x0, y_top), (x0 + dx, y_top - depth + 10), (x1 + dx, y_top - depth + 10), (x1, y_top)]
    edge = [(x0 + (x1 - x0) * t / 16, y_top) for t in range(17)]
    body += outlined(drips_path(edge, lambda i, n: DRIPS[i % len(DRIPS)] * 0.9), shade, O)
    body += outlined(rounded_poly_path(top, 14), "url(#icing)", O)
    body += path(poly_path([(x0 + 30, y_top - 20), (x0 + dx + 30, y_top - depth + 30), (x0 + dx + 130, y_top - depth + 30),
                            (x0 + 130, y_top - 20)]), fill=WHITE, fill_opacity=0.22)
    for i in range(12):
        t = i / 11
        body += shape("circle", cx=x0 + dx + 8 + (x1 - x0 - 16) * t, cy=y_top - depth + 22, r=10, fill=light,
                      stroke=shade, stroke_width=3)
    return svg(CW, CH, body, defs)


def star_outline(cx, cy, k):
    return star_points(cx, cy, 230 * k, 118 * k, 5, -90, 0.42)


@art("cake_top_star")
def cake_top_star():
    face, shade, light = FROSTINGS["strawberry"]
    cy, h = STAR_CY, STAR_H
    top = star_outline(CX, cy, 1.0)
    defs = radial("icing", CX - 50, cy - 30, 260, [(0, light), (0.5, face), (1, face)])
    body = ""
    # The sides, back to front: each edge of the star pulled down, lit from the left.
    quads = []
    for i in range(len(top)):
        a, b = top[i], top[(i + 1) % len(top)]
        nx = b[1] - a[1]  # the edge's outward normal, x part (the outline runs clockwise)
        quads.append(((a[1] + b[1]) / 2, [a, b, (b[0], b[1] + h), (a[0], a[1] + h)], nx))
    for _, quad, nx in sorted(quads, key=lambda q: q[0]):
        body += outlined(poly_path(quad), SPONGE if nx < 0 else SPONGE_D, O)
        mid = [(quad[0][0], quad[0][1] + h * 0.55), (quad[1][0], quad[1][1] + h * 0.55),
               (quad[1][0], quad[1][1] + h * 0.66), (quad[0][0], quad[0][1] + h * 0.66)]
        body += path(poly_path(mid), fill=CREAM)
    body += outlined(rounded_poly_path([(x, y + 16) for x, y in top], 16), shade, O)
    body += outlined(rounded_poly_path(top, 16), "url(#icing)", O)
    body += path(rounded_poly_path(star_outline(CX - 10, cy - 10, 0.55), 10), fill=WHITE, fill_opacity=0.25)
    return svg(CW, CH, body, defs)


# ------------------------------------------------------------ backdrops

def bunting(y, colours, sag=40):
    out = path(f"M-10,{y} Q{BW / 2},{y + sag * 2} {BW + 10},{y}", fill="none", stroke=CHOC, stroke_width=5)
    n = 14
    for i in range(n):
        t0, t1 = (i + 0.15) / n, (i + 0.85) / n
        def at(t):
            x = -10 + (BW + 20) * t
            return x, y + sag * 2 * 2 * t * (1 - t)
        a, b = at(t0), at(t1)
        tip = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 62)
        out += outlined(poly_path([a, b, tip]), colours[i % len(colours)], 5)
    return out


def table(y, cloth):
    out = shape("rect", x=-10, y=y, width=BW + 20, height=BH - y + 10, fill=cloth, stroke=CHOC, stroke_width=9)
    for i in range(0, BW, 100):
        out += shape("rect", x=i, y=y, width=50, height=BH - y, fill=WHITE, fill_opacity=0.35)
    # The cloth's hem: a row of scallops hanging over the table's front.
    d = f"M-10,{y + 60} "
    for x in range(-10, BW + 10, 75):
        d += f"Q{x + 37.5},{y + 96} {x + 75},{y + 60} "
    d += f"L{BW + 80},{y + 40} L-10,{y + 40} Z"
    out += path(d, fill=cloth, stroke=CHOC, stroke_width=7, stroke_linejoin="round")
    out += shape("rect", x=-10, y=y - 6, width=BW + 20, height=22, rx=10, fill=WHITE, fill_opacity=0.6)
    return out


@art("topping_backdrop")
def topping_backdrop():
    # A pastel kitchen wall with polka dots, bunting, and a table for the cake.
    table_y = 790
    defs = linear("wall", 0, 0, 0, table_y, [(0, "#FFF1F5"), (1, "#FDE3EC")])
    body = shape("rect", x=0, y=0, width=BW, height=BH, fill="url(#wall)")
    for row in range(9):
        for col in range(16):
            x = col * 100 + (50 if row % 2 else 0)
            body += shape("circle", cx=x, cy=40 + row * 90, r=9, fill=PINK, fill_opacity=0.55)
    body += bunting(30, [MINT, BUTTER, SKY, STRAWBERRY_L], 30)
    # A window with a sunny sky, on the left behind the next button.
    wx, wy, ww, wh = 70, 230, 300, 280
    body += shape("rect", x=wx - 16, y=wy - 16, width=ww + 32, height=wh + 32, rx=26, fill=WOOD, stroke=CHOC,
                  stroke_width=8)
    body += shape("rect", x=wx, y=wy, width=ww, height=wh, rx=14, fill=SKY_L, stroke=CHOC, stroke_width=6)
    body += shape("circle", cx=wx + 220, cy=wy + 80, r=38, fill=BUTTER, stroke=BUTTER_D, stroke_width=6)
    body += path(f"M{wx + ww / 2},{wy} L{wx + ww / 2},{wy + wh} M{wx},{wy + wh / 2} L{wx + ww},{wy + wh / 2}",
                 stroke=WOOD_D, stroke_width=12, fill="none")
    body += table(table_y, MINT_L)
    return svg(BW, BH, body, defs)


@art("party_backdrop")
def party_backdrop():
    # Time to eat: a party wall with balloons and confetti.
    table_y = 790
    defs = linear("wall", 0, 0, 0, table_y, [(0, "#E8F6FF"), (1, "#D3ECFB")])
    body = shape("rect", x=0, y=0, width=BW, height=BH, fill="url(#wall)")
    body += scattered_sprinkles(5, 90, 40, 140, BW - 40, 740, 8,
                                avoid=lambda x, y: abs(x - BW / 2) < 360 and y > 300)
    body += bunting(20, [STRAWBERRY_L, BUTTER, MINT, PINK], 34)
    for x, y, colour, shade in ((150, 300, STRAWBERRY_L, STRAWBERRY), (270, 220, BUTTER, BUTTER_D),
                                (1240, 260, MINT, MINT_D), (1360, 330, SKY, SKY_D)):
        body += path(f"M{x},{y + 80} Q{x + 20},{y + 160} {x - 10},{y + 260}", fill="none", stroke=CHOC,
                     stroke_width=4)
        body += outlined(f"M{x},{y + 80} C{x - 70},{y + 40} {x - 60},{y - 80} {x},{y - 80} "
                         f"C{x + 60},{y - 80} {x + 70},{y + 40} {x},{y + 80} Z", colour, 6)
        body += highlight(f"M{x - 30},{y - 30} Q{x - 28},{y - 56} {x - 8},{y - 62}", 10, 0.7)
        body += outlined(poly_path([(x - 10, y + 92), (x + 10, y + 92), (x, y + 78)]), shade, 4)
    body += table(table_y, PINK)
    return svg(BW, BH, body, defs)


# ------------------------------------------------------------- side menu

@art("menu_tray")
def menu_tray():
    w, h = 320, 590
    o = 9
    body = shape("rect", x=o, y=o + 10, width=w - 2 * o, height=h - 2 * o - 10, rx=40, fill=CHOC, fill_opacity=0.18)
    body += shape("rect", x=o / 2, y=o / 2, width=w - o, height=h - o - 10, rx=40, fill=CREAM, stroke=CHOC,
                  stroke_width=o)
    body += shape("rect", x=24, y=24, width=w - 48, height=h - 170, rx=28, fill=WHITE, stroke=WOOD,
                  stroke_width=5, stroke_dasharray="14 10", stroke_linecap="round")
    # Shelves under each row of the tray; the last row, the creams', on a mint one.
    for y in (115, 210, 305):
        body += ellipse(w / 2, y, 120, 11, PINK, None, fill_opacity=0.6)
    body += ellipse(w / 2, 402, 124, 12, MINT, None, fill_opacity=0.7)
    body += shape("rect", x=o / 2, y=h - 150, width=w - o, height=140 - o, rx=30, fill=PINK, stroke=CHOC,
                  stroke_width=o * 0.6)
    body += highlight(f"M40,{h - 130} L{w - 40},{h - 130}", 8, 0.6)
    return svg(w, h, body)


@art("arrow_page")
def arrow_page():
    w, h = 130, 110
    o = 5
    p = [(14, 36), (62, 36), (62, 12), (118, 55), (62, 98), (62, 74), (14, 74)]
    defs = linear("g", 0, 10, 0, 100, [(0, BUTTER_L), (0.6, BUTTER), (1, BUTTER_D)])
    body = outlined(rounded_poly_path([(x, y + 5) for x, y in p], 10), BUTTER_D, o)
    body += outlined(rounded_poly_path(p, 10), "url(#g)", o)
    body += highlight("M26,46 L60,46", 7, 0.8)
    return svg(w, h, body, defs)


def swatch(name):
    face, shade, light = FROSTINGS[name]
    s = 120
    defs = radial("g", 46, 40, 80, [(0, light), (0.6, face), (1, face)])
    body = shadow(60, 104, 44, 9)
    body += outlined(smooth_closed_path([(60, 12), (100, 30), (108, 66), (86, 98), (60, 104), (30, 100),
                                         (12, 66), (20, 30)]), "url(#g)", 5)
    body += outlined("M78,96 Q80,112 86,112 Q92,112 92,94 Z", shade, 4)
    body += highlight("M36,38 Q44,24 60,22", 8, 0.8)
    return svg(s, s, body, defs)


for _sw in ("vanilla", "strawberry", "chocolate", "mint"):
    art(f"swatch_{_sw}")(lambda n=_sw: swatch(n))


@art("lock_badge")
def lock_badge():
    # A golden padlock; its little play sign (lock_play, drawn over it) says a video opens it.
    w, h = 70, 78
    o = 4
    defs = linear("g", 0, 30, 0, 76, [(0, BUTTER_L), (0.5, BUTTER), (1, BUTTER_D)])
    body = path("M20,36 L20,24 Q20,6 35,6 Q50,6 50,24 L50,36", fill="none", stroke=CHOC, stroke_width=14,
                stroke_linecap="round")
    body += path("M20,36 L20,24 Q20,6 35,6 Q50,6 50,24 L50,36", fill="none", stroke="#D8DDE6", stroke_width=7,
                 stroke_linecap="round")
    body += shape("rect", x=6, y=32, width=58, height=42, rx=12, fill="url(#g)", stroke=CHOC, stroke_width=o)
    body += highlight("M14,40 L14,60", 4, 0.7)
    return svg(w, h, body, defs)


@art("lock_play")
def lock_play():
    # The padlock's play sign, a picture of its own so that it can pulse: lock_badge's
    # (24, 38) lies at this picture's (0, 0).
    return svg(26, 30, outlined(rounded_poly_path([(5, 4), (21, 15), (5, 26)], 3), STRAWBERRY, 3))


@art("video_badge")
def video_badge():
    # A little television with a play sign: what the popup offers.
    w, h = 160, 130
    o = 6
    body = path("M60,20 L80,36 L100,20", fill="none", stroke=CHOC, stroke_width=6, stroke_linecap="round")
    body += shape("rect", x=10, y=34, width=140, height=88, rx=20, fill=SKY, stroke=CHOC, stroke_width=o)
    body += shape("rect", x=24, y=46, width=112, height=64, rx=12, fill=SKY_L, stroke=CHOC, stroke_width=o * 0.6)
    body += outlined(rounded_poly_path([(66, 58), (100, 78), (66, 98)], 6), STRAWBERRY, 4)
    body += highlight("M32,56 L32,80", 6, 0.8)
    return svg(w, h, body)


@art("edit_bar")
def edit_bar():
    w, h = 760, 130
    o = 7
    body = path(capsule(o, o + 8, w - 2 * o, h - 2 * o - 8), fill=CHOC, fill_opacity=0.2)
    body += outlined(capsule(o / 2, o / 2, w - o, h - o - 8), CREAM, o)
    body += path(capsule(20, 16, w - 40, 30), fill=WHITE, fill_opacity=0.5)
    return svg(w, h, body)


# ---------------------------------------------------------- edit buttons

EDIT_BUTTONS = {
    # name: (size px, face, rim, light)
    "turn_left": (110, SKY, SKY_D, SKY_L),
    "turn_right": (110, SKY, SKY_D, SKY_L),
    "move_up": (110, MINT, MINT_D, MINT_L),
    "move_down": (110, MINT, MINT_D, MINT_L),
    "delete": (110, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L),
    "reload": (120, BUTTER, BUTTER_D, BUTTER_L),
    "next": (180, MINT, MINT_D, MINT_L),
}


def icon_turn(direction):
    def draw(cx, cy, r, o):
        k = r * 0.42
        sign = -1 if direction == "left" else 1
        a0, a1 = math.radians(200), math.radians(-20)
        x0, y0 = cx + k * math.cos(a0), cy + k * math.sin(a0) + r * 0.12
        x1, y1 = cx + k * math.cos(a1), cy + k * math.sin(a1) + r * 0.12
        if sign < 0:
            x0, x1 = x1, x0
        sweep = 1 if sign > 0 else 0
        arc = f"M{fmt(x0)},{fmt(y0)} A{fmt(k)},{fmt(k)} 0 0 {sweep} {fmt(x1)},{fmt(y1)}"
        head = (f"M{fmt(x1 - sign * r * 0.2)},{fmt(y1 - r * 0.02)} L{fmt(x1)},{fmt(y1)} "
                f"L{fmt(x1 + sign * r * 0.04)},{fmt(y1 - r * 0.24)}")
        return stroke_icon(arc + " " + head, r * 0.14, WHITE, o)
    return draw


def icon_move(direction):
    def draw(cx, cy, r, o):
        s = -1 if direction == "up" else 1
        d = (f"M{fmt(cx)},{fmt(cy - s * r * 0.45)} L{fmt(cx)},{fmt(cy + s * r * 0.45)} "
             f"M{fmt(cx - r * 0.3)},{fmt(cy + s * r * 0.15)} L{fmt(cx)},{fmt(cy + s * r * 0.45)} "
             f"L{fmt(cx + r * 0.3)},{fmt(cy + s * r * 0.15)}")
        return stroke_icon(d, r * 0.16, WHITE, o)
    return draw


def icon_delete(cx, cy, r, o):
    w, h = r * 0.36, r * 0.42
    out = fill_icon(rounded_poly_path([(cx - w, cy - h * 0.55), (cx + w, cy - h * 0.55), (cx + w * 0.8, cy + h),
                                       (cx - w * 0.8, cy + h)], r * 0.05), o)
    out += stroke_icon(f"M{fmt(cx - w * 1.25)},{fmt(cy - h * 0.8)} L{fmt(cx + w * 1.25)},{fmt(cy - h * 0.8)}",
                       r * 0.1, WHITE, o * 0.8)
    out += path(f"M{fmt(cx - w * 0.4)},{fmt(cy - h * 0.25)} L{fmt(cx - w * 0.35)},{fmt(cy + h * 0.75)} "
                f"M{fmt(cx + w * 0.4)},{fmt(cy - h * 0.25)} L{fmt(cx + w * 0.35)},{fmt(cy + h * 0.75)}",
                stroke=STRAWBERRY_D, stroke_width=r * 0.07, stroke_linecap="round", fill="none")
    return out


def icon_reload(cx, cy, r, o):
    # Most of a circle, clockwise from the right, with the head at its end: start again.
    k = r * 0.4
    a0, a1 = -20, 250
    x0, y0 = cx + k * math.cos(math.radians(a0)), cy + k * math.sin(math.radians(a0))
    x1, y1 = cx + k * math.cos(math.radians(a1)), cy + k * math.sin(math.radians(a1))
    out = stroke_icon(f"M{fmt(x0)},{fmt(y0)} A{fmt(k)},{fmt(k)} 0 1 1 {fmt(x1)},{fmt(y1)}", r * 0.15, WHITE, o)
    t, n = math.radians(a1 + 90), math.radians(a1)
    head = [(x1 + r * 0.3 * math.cos(t), y1 + r * 0.3 * math.sin(t)),
            (x1 + r * 0.24 * math.cos(n), y1 + r * 0.24 * math.sin(n)),
            (x1 - r * 0.24 * math.cos(n), y1 - r * 0.24 * math.sin(n))]
    return out + fill_icon(rounded_poly_path(head, r * 0.04), o)


def icon_next(cx, cy, r, o):
    p = [(cx - r * 0.42, cy - r * 0.16), (cx, cy - r * 0.16), (cx, cy - r * 0.45), (cx + r * 0.5, cy),
         (cx, cy + r * 0.45), (cx, cy + r * 0.16), (cx - r * 0.42, cy + r * 0.16)]
    return fill_icon(rounded_poly_path(p, r * 0.06), o * 1.2)


for _name, _icon in [("turn_left", icon_turn("left")), ("turn_right", icon_turn("right")),
                     ("move_up", icon_move("up")), ("move_down", icon_move("down")),
                     ("delete", icon_delete), ("reload", icon_reload), ("next", icon_next)]:
    art(f"btn_{_name}")(lambda n=_name, i=_icon: candy_button(n, EDIT_BUTTONS[n], i))


# ------------------------------------------------------------- toppings
# Each 110 x 110, drawn a little smaller than the tray's slot, with the
# chocolate outline and a white shine like the rest of the game.
TS = 110


def topping(name):
    def wrap(fn):
        art(f"topping_{name}")(lambda: svg(TS, TS, fn()))
        return fn
    return wrap


def leafy_top(cx, cy, k=1.0):
    out = ""
    for a in (-50, -10, 30):
        r = math.radians(a - 90)
        x, y = cx + 20 * k * math.cos(r), cy + 14 * k * math.sin(r)
        out += outlined(f"M{fmt(cx)},{fmt(cy)} Q{fmt((cx + x) / 2 - 8 * k)},{fmt((cy + y) / 2)} {fmt(x)},{fmt(y)} "
                        f"Q{fmt((cx + x) / 2 + 8 * k)},{fmt((cy + y) / 2 + 6 * k)} {fmt(cx)},{fmt(cy)} Z", KIWI, 3.5)
    return out


@topping("strawberry")
def strawberry():
    d = "M55,30 C85,26 98,50 88,70 C80,88 64,100 55,102 C46,100 30,88 22,70 C12,50 25,26 55,30 Z"
    defs = ""
    out = outlined(d, STRAWBERRY, 5)
    for x, y in ((40, 48), (58, 44), (74, 52), (34, 66), (52, 64), (70, 70), (46, 82), (62, 86)):
        out += shape("ellipse", cx=x, cy=y, rx=2.6, ry=4, fill=BUTTER_L)
    out += leafy_top(55, 32, 1.3)
    out += highlight("M32,52 Q34,40 44,36", 6, 0.7)
    return defs + out


@topping("cherry")
def cherry_top():
    out = path("M50,58 Q56,28 78,12", fill="none", stroke=CHOC, stroke_width=6, stroke_linecap="round")
    out += outlined("M76,14 Q92,8 96,20 Q84,26 76,14 Z", KIWI, 3.5)
    out += shape("circle", cx=50, cy=74, r=26, fill=STRAWBERRY_D, stroke=CHOC, stroke_width=5)
    out += shape("circle", cx=46, cy=70, r=18, fill=STRAWBERRY)
    out += highlight("M36,70 Q36,58 48,56", 6, 0.8)
    return out


@topping("blueberries")
def blueberries():
    out = ""
    for x, y in ((36, 66), (72, 64), (54, 42)):
        out += shape("circle", cx=x, cy=y, r=22, fill=BLUE, stroke=CHOC, stroke_width=5)
        out += outlined(poly_path(star_points(x, y - 8, 8, 4, 5)), BLUE_D, 2.5)
        out += highlight(f"M{x - 12},{y + 2} Q{x - 12},{y - 8} {x - 4},{y - 12}", 5, 0.7)
    return out


@topping("kiwi")
def kiwi():
    out = shape("circle", cx=55, cy=56, r=44, fill="#A9794F", stroke=CHOC, stroke_width=5)
    out += shape("circle", cx=55, cy=56, r=37, fill=KIWI)
    out += shape("circle", cx=55, cy=56, r=13, fill="#E8F5C8")
    for i in range(12):
        a = math.radians(i * 30)
        out += shape("ellipse", cx=55 + 22 * math.cos(a), cy=56 + 22 * math.sin(a), rx=2.5, ry=4.5, fill=CHOC,
                     transform=f"rotate({i * 30 + 90} {fmt(55 + 22 * math.cos(a))} {fmt(56 + 22 * math.sin(a))})")
    out += highlight("M28,44 Q34,26 52,20", 6, 0.6)
    return out


@topping("orange")
def orange():
    out = shape("circle", cx=55, cy=56, r=44, fill=ORANGE_D, stroke=CHOC, stroke_width=5)
    out += shape("circle", cx=55, cy=56, r=37, fill="#FFF4D6")
    for i in range(8):
        a0, a1 = math.radians(i * 45 + 5), math.radians(i * 45 + 40)
        out += path(f"M55,56 L{fmt(55 + 33 * math.cos(a0))},{fmt(56 + 33 * math.sin(a0))} "
                    f"A33,33 0 0 1 {fmt(55 + 33 * math.cos(a1))},{fmt(56 + 33 * math.sin(a1))} Z", fill=ORANGE)
    out += highlight("M28,44 Q34,26 52,20", 6, 0.6)
    return out


@topping("grapes")
def grapes():
    out = path("M56,22 Q58,10 68,6", fill="none", stroke=CHOC, stroke_width=5, stroke_linecap="round")
    out += outlined("M58,20 Q74,8 88,18 Q74,30 58,20 Z", KIWI, 3.5)
    for x, y in ((36, 34), (56, 32), (76, 36), (28, 54), (48, 52), (68, 54), (86, 56), (38, 72), (58, 72),
                 (76, 74), (48, 90), (66, 90), (57, 104)):
        out += shape("circle", cx=x, cy=y, r=12, fill=GRAPE, stroke=CHOC, stroke_width=4)
        out += shape("circle", cx=x - 4, cy=y - 4, r=3.5, fill=WHITE, fill_opacity=0.7)
    return out


def candle(stripe):
    out = shape("rect", x=42, y=36, width=26, height=66, rx=6, fill=WHITE, stroke=CHOC, stroke_width=5)
    for y in (44, 62, 80):
        out += path(f"M45,{y + 10} L65,{y}", stroke=stripe, stroke_width=8, stroke_linecap="round", fill="none")
    out += path("M55,36 L55,26", stroke=CHOC, stroke_width=4, stroke_linecap="round")
    out += outlined("M55,2 Q70,18 62,26 Q55,32 48,26 Q40,18 55,2 Z", ORANGE, 3.5)
    out += path("M55,12 Q61,20 57,24 Q55,26 53,24 Q50,20 55,12 Z", fill=BUTTER_L)
    return out


topping("candle_pink")(lambda: candle(STRAWBERRY))
topping("candle_blue")(lambda: candle(SKY_D))


@topping("heart")
def heart():
    d = "M55,96 C20,72 8,50 20,32 C32,16 50,22 55,36 C60,22 78,16 90,32 C102,50 90,72 55,96 Z"
    out = outlined(d, STRAWBERRY_L, 5)
    out += path("M55,88 C28,68 20,52 28,38 C36,28 48,32 55,44", fill=STRAWBERRY, fill_opacity=0.35)
    out += highlight("M26,42 Q30,30 42,30", 7, 0.85)
    return out


@topping("star_candy")
def star_candy():
    out = outlined(rounded_poly_path(star_points(55, 58, 48, 22), 6), BUTTER, 5)
    out += path(rounded_poly_path(star_points(55, 58, 28, 13), 4), fill=BUTTER_L)
    out += shape("circle", cx=46, cy=54, r=4, fill=CHOC)
    out += shape("circle", cx=64, cy=54, r=4, fill=CHOC)
    out += path("M48,66 Q55,72 62,66", stroke=CHOC, stroke_width=3.5, fill="none", stroke_linecap="round")
    return out


@topping("chocolate")
def chocolate():
    out = outlined(rounded_poly_path([(18, 34), (92, 22), (96, 84), (22, 94)], 8), CHOC_L, 5)
    for (x0, y0) in ((26, 40), (58, 35), (29, 66), (61, 61)):
        out += path(rounded_poly_path([(x0, y0), (x0 + 26, y0 - 4), (x0 + 28, y0 + 20), (x0 + 2, y0 + 24)], 4),
                    fill=CHOC, fill_opacity=0.45)
    out += highlight("M24,40 L84,30", 5, 0.5)
    return out


@topping("lollipop")
def lollipop():
    out = path("M55,62 L55,106", stroke=CHOC, stroke_width=10, stroke_linecap="round")
    out += path("M55,62 L55,104", stroke=WHITE, stroke_width=5, stroke_linecap="round")
    out += shape("circle", cx=55, cy=42, r=36, fill=MINT_L, stroke=CHOC, stroke_width=5)
    d = "M55,42"
    for i in range(1, 30):
        a = math.radians(i * 30)
        r = i * 1.15
        d += f" L{fmt(55 + r * math.cos(a))},{fmt(42 + r * math.sin(a))}"
    out += path(d, stroke=STRAWBERRY, stroke_width=7, fill="none", stroke_linecap="round", stroke_linejoin="round")
    out += highlight("M32,32 Q36,18 50,14", 6, 0.8)
    return out


@topping("sprinkles")
def sprinkle_pile():
    out = outlined("M12,86 Q20,44 55,40 Q90,44 98,86 Q55,98 12,86 Z", CREAM, 5)
    items = []
    colours = [STRAWBERRY, SKY_D, BUTTER_D, MINT_D, PINK_D, ORANGE]
    k = 0
    for y in range(52, 88, 9):
        for x in range(22, 92, 12):
            if (x - 55) ** 2 / 45 ** 2 + (y - 70) ** 2 / 28 ** 2 > 1:
                continue
            items.append((x + (k * 7) % 6, y, (k * 53) % 180, colours[k % len(colours)]))
            k += 1
    out += sprinkles(items, 5)
    return out


@topping("macaron")
def macaron():
    out = outlined("M16,50 Q16,26 55,26 Q94,26 94,50 Z", PINK, 5)
    out += outlined("M14,50 L96,50 L94,62 L16,62 Z", CREAM, 4)
    out += outlined("M16,62 L94,62 Q94,88 55,88 Q16,88 16,62 Z", PINK, 5)
    out += path("M20,50 Q24,56 30,50 Q36,56 42,50 Q48,56 54,50 Q60,56 66,50 Q72,56 78,50 Q84,56 90,50", fill="none",
                stroke=PINK_D, stroke_width=3)
    out += highlight("M28,40 Q40,32 56,32", 6, 0.7)
    return out


@topping("marshmallow")
def marshmallow():
    out = outlined("M22,40 L88,40 L88,84 Q55,98 22,84 Z", PINK, 5)
    out += ellipse(55, 40, 33, 12, "#FFE9EF", 5)
    out += path("M22,62 Q55,74 88,62", stroke=WHITE, stroke_width=8, fill="none", stroke_opacity=0.8)
    out += highlight("M30,50 L30,76", 6, 0.7)
    return out


@topping("gummy_bear")
def gummy_bear():
    c, s = "#FF8A5B", "#E8663A"
    parts = [("circle", dict(cx=55, cy=34, r=20)), ("circle", dict(cx=38, cy=18, r=8)),
             ("circle", dict(cx=72, cy=18, r=8)), ("ellipse", dict(cx=55, cy=72, rx=26, ry=28)),
             ("circle", dict(cx=28, cy=60, r=9)), ("circle", dict(cx=82, cy=60, r=9)),
             ("circle", dict(cx=38, cy=96, r=10)), ("circle", dict(cx=72, cy=96, r=10))]
    out = "".join(shape(t, fill=CHOC, stroke=CHOC, stroke_width=10, **kw) for t, kw in parts)
    out += "".join(shape(t, fill=c, fill_opacity=0.95, **kw) for t, kw in parts)
    out += shape("ellipse", cx=55, cy=74, rx=14, ry=16, fill=s, fill_opacity=0.5)
    out += shape("circle", cx=48, cy=32, r=3, fill=CHOC)
    out += shape("circle", cx=62, cy=32, r=3, fill=CHOC)
    out += highlight("M40,58 Q44,50 50,48", 5, 0.8)
    return out


@topping("cookie")
def cookie():
    out = outlined(smooth_closed_path([(55, 12), (86, 22), (98, 52), (88, 84), (56, 98), (24, 88), (12, 56),
                                       (22, 24)]), BISCUIT, 5)
    out += path(smooth_closed_path([(55, 20), (80, 28), (90, 52), (82, 78), (56, 88), (30, 80), (20, 56),
                                    (28, 30)]), fill=BISCUIT_L, fill_opacity=0.6)
    for x, y in ((40, 36), (66, 32), (52, 56), (30, 62), (74, 60), (48, 80), (70, 80)):
        out += path(rounded_poly_path([(x - 6, y - 3), (x + 5, y - 6), (x + 6, y + 5), (x - 4, y + 6)], 2), fill=CHOC)
    return out


@topping("donut")
def donut():
    out = shape("circle", cx=55, cy=56, r=44, fill=BISCUIT, stroke=CHOC, stroke_width=5)
    out += outlined(smooth_closed_path([(55, 18), (82, 24), (94, 50), (88, 76), (70, 90), (50, 88), (26, 84),
                                        (16, 58), (22, 30)]), STRAWBERRY_L, 4)
    out += shape("circle", cx=55, cy=56, r=14, fill=CREAM_D, stroke=CHOC, stroke_width=5)
    out += sprinkles([(34, 40, 30, BUTTER), (70, 34, -30, MINT), (80, 62, 60, SKY), (40, 74, -60, WHITE),
                      (62, 80, 10, BUTTER), (30, 58, 90, MINT)], 5)
    out += highlight("M26,44 Q32,28 48,22", 6, 0.7)
    return out
