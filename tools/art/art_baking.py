"""Pictures of the baking kitchen: the oven with its door, button, lamps and
heat glow, the tin of batter, the three baked cakes, the kitchen timer and its
display, the juicer and the backdrop."""

import math

from art_lib.palette import (
    BISCUIT, BUTTER, BUTTER_D, BUTTER_L, CHOC, CHOC_L, CREAM, CREAM_D, MINT, MINT_D, MINT_L, PINK,
    PINK_D, SKY_L, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L, WHITE, WOOD, WOOD_D, WOOD_L)
from art_lib.pieces import BH, BW, candy_button
from art_lib.registry import Pictures
from art_lib.shapes import (
    cylinder_side, ellipse, highlight, outline_for, outlined, poly_path, rounded_poly_path, shadow,
    star_points)
from art_lib.svg import fmt, linear, path, radial, shape, svg

PICTURES = Pictures()
art = PICTURES.art

OVEN_W, OVEN_H = 520, 740        # the oven standing on the floor, 5.2 x 7.4
CAVITY = (100, 140, 420, 390)    # x0, y0, x1, y1 of the opening inside the oven body
DOOR_W, DOOR_H = 440, 270        # the door, hinged along its bottom edge
GLASS_D = "#4A2E22"
ENAMEL = "#FFFDF8"
HEAT = "#FF9A3C"


def rrect(x, y, w, h, r, **kw):
    return shape("rect", x=x, y=y, width=w, height=h, rx=r, **kw)


# ------------------------------------------------------------------ backdrop

@art("baking_backdrop")
def baking_backdrop():
    counter_y = 470
    defs = linear("wall", 0, 0, 0, counter_y, [(0, CREAM), (1, "#FCEBD3")])
    body = shape("rect", x=0, y=0, width=BW, height=counter_y, fill="url(#wall)")
    for x in range(0, BW, 120):
        body += shape("rect", x=x + 30, y=0, width=60, height=counter_y, fill=PINK, fill_opacity=0.28)
    # Tiled splash-back behind the counter.
    body += shape("rect", x=0, y=350, width=BW, height=counter_y - 350, fill=MINT_L)
    for row in range(3):
        for col in range(32):
            x = col * 50 + (25 if row % 2 else 0) - 25
            body += rrect(x + 3, 354 + row * 40 + 3, 44, 34, 8, fill=WHITE, fill_opacity=0.45)
    body += path(f"M0,350 L{BW},350", stroke=CHOC, stroke_width=6, stroke_opacity=0.35, fill="none")
    # A little shelf with a rolling pin and a cookie jar, high on the wall's calm middle.
    sx, sy = 600, 112
    body += rrect(sx, sy, 300, 22, 10, fill=WOOD, stroke=CHOC, stroke_width=7)
    body += rrect(sx + 30, sy - 50, 130, 40, 20, fill=WOOD_L, stroke=CHOC, stroke_width=6)
    body += rrect(sx + 12, sy - 38, 22, 16, 8, fill=WOOD_D, stroke=CHOC, stroke_width=5)
    body += rrect(sx + 156, sy - 38, 22, 16, 8, fill=WOOD_D, stroke=CHOC, stroke_width=5)
    body += rrect(sx + 200, sy - 86, 76, 86, 18, fill=SKY_L, stroke=CHOC, stroke_width=6)
    body += rrect(sx + 194, sy - 100, 88, 22, 10, fill=STRAWBERRY, stroke=CHOC, stroke_width=6)
    for cx in (sx + 220, sx + 252):
        body += shape("circle", cx=cx, cy=sy - 38, r=13, fill=BISCUIT, stroke=CHOC, stroke_width=4)
    # Counter top and cupboards, floor below.
    body += shape("rect", x=-10, y=counter_y, width=BW + 20, height=440, fill=WOOD, stroke=CHOC,
                  stroke_width=10)
    body += rrect(-10, counter_y - 8, BW + 20, 44, 14, fill=WOOD_L, stroke=CHOC, stroke_width=10)
    body += highlight(f"M20,{counter_y + 4} L{BW - 20},{counter_y + 4}", 8, 0.55)
    for i in range(5):
        x = 24 + i * 294
        body += rrect(x, counter_y + 66, 268, 300, 22, fill=WOOD_L, fill_opacity=0.55, stroke=CHOC,
                      stroke_width=7, stroke_opacity=0.7)
        body += shape("circle", cx=x + (238 if i % 2 == 0 else 30), cy=counter_y + 120, r=13,
                      fill=BUTTER, stroke=CHOC, stroke_width=6)
    body += shape("rect", x=0, y=counter_y + 36, width=BW, height=14, fill=CHOC, fill_opacity=0.15)
    floor_y = 900
    body += shape("rect", x=-10, y=floor_y, width=BW + 20, height=BH - floor_y + 10, fill=PINK,
                  stroke=CHOC, stroke_width=8)
    for col in range(0, BW, 100):
        body += shape("rect", x=col + (0 if (col // 100) % 2 else 50), y=floor_y + 4, width=50,
                      height=BH - floor_y, fill=WHITE, fill_opacity=0.5)
    return svg(BW, BH, body, defs)


# ---------------------------------------------------------------------- oven

@art("oven_body")
def oven_body():
    w, h = OVEN_W, OVEN_H
    o = 10
    x0, y0, x1, y1 = CAVITY
    defs = linear("enamel", 0, 0, w, 0, [(0, ENAMEL), (0.7, WHITE), (1, CREAM_D)])
    defs += radial("inside", (x0 + x1) / 2, y1 - 20, (x1 - x0) * 0.75,
                   [(0, "#B8643A"), (0.55, "#7A4430"), (1, GLASS_D)])
    body = shadow(w / 2, h - 14, w * 0.5, 16, 0.22)
    # Little feet, then the body with a strawberry top trim.
    for fx in (60, w - 100):
        body += rrect(fx, h - 50, 40, 40, 10, fill=CHOC_L, stroke=CHOC, stroke_width=7)
    body += rrect(10, 10, w - 20, h - 60, 40, fill="url(#enamel)", stroke=CHOC, stroke_width=o)
    # Control panel along the top.
    body += rrect(26, 22, w - 52, 100, 26, fill=STRAWBERRY, stroke=CHOC, stroke_width=o * 0.8)
    body += highlight(f"M56,40 L{w - 60},40", 8, 0.45)
    for cx in (80, 145):   # the lamps' sockets
        body += shape("circle", cx=cx, cy=75, r=26, fill="#C9B9AE", stroke=CHOC, stroke_width=6)
    for cx in (380, 450):  # two knobs
        body += shape("circle", cx=cx, cy=75, r=30, fill=WHITE, stroke=CHOC, stroke_width=7)
        body += path(f"M{cx},{56} L{cx},{75}", stroke=CHOC, stroke_width=8, stroke_linecap="round",
                     fill="none")
    # The opening: dark, warm inside, with a shelf for the cake.
    body += rrect(x0 - 14, y0 - 14, x1 - x0 + 28, y1 - y0 + 28, 30, fill=CREAM_D, stroke=CHOC,
                  stroke_width=o * 0.8)
    body += rrect(x0, y0, x1 - x0, y1 - y0, 22, fill="url(#inside)", stroke=CHOC, stroke_width=o * 0.6)
    shelf = y1 - 52
    body += path(f"M{x0 + 8},{shelf} L{x1 - 8},{shelf}", stroke="#D9C2B0", stroke_width=8,
                 stroke_linecap="round", fill="none")
    for i in range(7):
        x = x0 + 30 + i * (x1 - x0 - 60) / 6
        body += path(f"M{fmt(x)},{shelf - 4} L{fmt(x - 14)},{shelf + 24}", stroke="#D9C2B0",
                     stroke_width=5, stroke_linecap="round", fill="none", stroke_opacity=0.8)
    body += shape("circle", cx=x1 - 34, cy=y0 + 30, r=12, fill=BUTTER_L, stroke=CHOC, stroke_width=4)
    # Heating coils glowing at the top.
    body += path(f"M{x0 + 30},{y0 + 18} " + " ".join(
        f"Q{x0 + 45 + i * 40},{y0 + 34} {x0 + 60 + i * 40},{y0 + 18}" for i in range(6)),
        stroke="#F08A4B", stroke_width=6, fill="none", stroke_linecap="round")
    # The lower front: a drawer the open door hangs over.
    body += rrect(50, 430, w - 100, 210, 26, fill=CREAM, stroke=CHOC, stroke_width=o * 0.7)
    body += rrect(w / 2 - 70, 470, 140, 24, 12, fill=STRAWBERRY_L, stroke=CHOC, stroke_width=6)
    body += highlight(f"M30,150 L30,{h - 110}", 10, 0.6)
    return svg(w, h, body, defs)


@art("oven_door")
def oven_door():
    """The closed door in the top half; flipped upside down it hangs open below the opening."""
    w, h = DOOR_W, DOOR_H * 2
    o = 9
    d = DOOR_H
    defs = linear("glass", 0, 40, 0, d - 30, [(0, GLASS_D, 0.35), (1, "#7A4430", 0.22)])
    # The frame has a hole for the window, so the cake shows through the glass.
    frame = (rounded_poly_path([(6, 6), (w - 6, 6), (w - 6, d - 6), (6, d - 6)], 30) + " "
             + rounded_poly_path([(46, 62), (46, d - 48), (w - 46, d - 48), (w - 46, 62)], 24))
    body = path(frame, fill=STRAWBERRY, fill_rule="evenodd", stroke=CHOC, stroke_width=o,
                stroke_linejoin="round")
    body += path(f"M20,{d - 30} L{w - 20},{d - 30}", stroke=STRAWBERRY_D, stroke_width=14,
                 stroke_linecap="round", fill="none")
    # A big window onto the cake.
    body += rrect(46, 62, w - 92, d - 110, 24, fill="url(#glass)", stroke=CHOC, stroke_width=o * 0.8)
    body += path(f"M80,{d - 70} L140,90 M120,{d - 70} L160,130", stroke=WHITE, stroke_width=12,
                 stroke_opacity=0.45, stroke_linecap="round", fill="none")
    # The handle bar.
    body += rrect(90, 18, w - 180, 26, 13, fill=CREAM, stroke=CHOC, stroke_width=o * 0.7)
    body += rrect(82, 14, 26, 36, 10, fill=CREAM_D, stroke=CHOC, stroke_width=6)
    body += rrect(w - 108, 14, 26, 36, 10, fill=CREAM_D, stroke=CHOC, stroke_width=6)
    body += highlight("M24,60 L24,200", 8, 0.5)
    return svg(w, h, body, defs)


def icon_oven(cx, cy, r, o):
    s = r * 0.55
    out = outlined(rounded_poly_path([(cx - s, cy - s), (cx + s, cy - s), (cx + s, cy + s),
                                      (cx - s, cy + s)], s * 0.3), WHITE, o)
    out += rrect(cx - s * 0.62, cy - s * 0.3, s * 1.24, s * 0.95, s * 0.2, fill=STRAWBERRY_D,
                 stroke=CHOC, stroke_width=o * 0.7)
    out += shape("circle", cx=cx - s * 0.5, cy=cy - s * 0.62, r=s * 0.14, fill=CHOC)
    out += shape("circle", cx=cx, cy=cy - s * 0.62, r=s * 0.14, fill=CHOC)
    return out


OVEN_BUTTON = (120, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L)  # size px, face, rim, light


@art("oven_button")
def oven_button():
    return candy_button("oven", OVEN_BUTTON, icon_oven)


def lamp(face, light, rim):
    s = 60
    defs = radial("l", 24, 22, 30, [(0, WHITE), (0.3, light), (1, face)])
    body = shape("circle", cx=30, cy=30, r=29, fill=face, fill_opacity=0.35)
    body += shape("circle", cx=30, cy=30, r=21, fill="url(#l)", stroke=rim, stroke_width=5)
    body += highlight("M20,24 Q22,18 28,16", 4, 0.8)
    return svg(s, s, body, defs)


@art("oven_light_red")
def oven_light_red():
    return lamp("#F0445C", STRAWBERRY_L, CHOC)


@art("oven_light_green")
def oven_light_green():
    return lamp("#3DBE7A", MINT_L, CHOC)


@art("oven_heat_glow")
def oven_heat_glow():
    x0, y0, x1, y1 = CAVITY
    w, h = x1 - x0, y1 - y0
    defs = radial("g", w / 2, h * 0.55, w * 0.62, [(0, "#FFD27A", 0.75), (0.5, HEAT, 0.5), (1, HEAT, 0.12)])
    return svg(w, h, rrect(0, 0, w, h, 22, fill="url(#g)"), defs)


@art("glow_mint")
def glow_mint():
    s = 300
    defs = radial("g", 150, 150, 150, [(0, "#EFFFF8", 0.95), (0.35, MINT, 0.8), (0.7, MINT, 0.35),
                                       (1, MINT, 0)])
    return svg(s, s, shape("circle", cx=150, cy=150, r=150, fill="url(#g)"), defs)


# --------------------------------------------------------------- the cake

TIN_W, TIN_H = 150, 110


@art("cake_tin")
def cake_tin():
    """A fluted candy-pink cake mould full of pale, glossy batter."""
    w, h = TIN_W, TIN_H
    o = outline_for(w, h)
    cx, top, rx, ry, side = 75, 40, 62, 19, 44
    bottom_rx = rx - 10
    defs = linear("mould", cx - rx, 0, cx + rx, 0, [(0, PINK), (0.4, "#FDE3EA"), (1, PINK_D)])
    body = shadow(cx, top + side + 10, rx * 1.0, 11, 0.2)
    # The side narrows a little towards the bottom and is fluted all round.
    side_d = (f"M{cx - rx},{top} L{cx - bottom_rx},{top + side} "
              f"A{bottom_rx},{ry - 4} 0 0 0 {cx + bottom_rx},{top + side} L{cx + rx},{top} Z")
    body += outlined(side_d, "url(#mould)", o)
    for i in range(1, 10):
        a = math.pi * i / 10
        xt = cx - rx * math.cos(a)
        xb = cx - bottom_rx * math.cos(a)
        yt = top + ry * math.sin(a)
        yb = top + side + (ry - 4) * math.sin(a)
        body += path(f"M{fmt(xt)},{fmt(yt)} L{fmt(xb)},{fmt(yb)}", fill="none", stroke=STRAWBERRY_D,
                     stroke_width=3, stroke_opacity=0.55, stroke_linecap="round")
    body += ellipse(cx, top, rx, ry, STRAWBERRY_L, o)
    body += ellipse(cx, top + 3, rx - 8, ry - 6, CREAM)
    body += ellipse(cx, top + 3, rx - 8, ry - 6, "none", None, stroke=BUTTER_D, stroke_width=3)
    # A swirl left by the spoon, and a shine.
    body += path(f"M{cx - 26},{top + 2} Q{cx - 6},{top - 8} {cx + 14},{top + 2} Q{cx + 24},{top + 9} "
                 f"{cx + 30},{top}", fill="none", stroke=BUTTER_D, stroke_width=4, stroke_linecap="round")
    body += ellipse(cx - 22, top - 1, 11, 3.5, WHITE, None, fill_opacity=0.75)
    body += highlight(f"M{cx - rx + 12},{top + 16} L{cx - rx + 16},{top + side - 6}", 6, 0.7)
    return svg(w, h, body, defs)


# The baked cakes share one frame, bigger than the tin: the scene shows them at 0.7.
BAKED_W, BAKED_H = 220, 200
SPONGE, SPONGE_L, CRUST, CRUST_D = "#F0C27A", "#FADBA0", "#DDA055", "#B8793A"
CRUST_L = "#EDB96C"


def board(cx, y, rx, o):
    out = shadow(cx, y + 22, rx * 0.95, 12, 0.22)
    out += ellipse(cx, y + 8, rx, 22, WOOD_D, o)
    out += ellipse(cx, y, rx, 22, WOOD, o)
    out += path(f"M{cx - rx * 0.6},{y - 4} Q{cx},{y + 6} {cx + rx * 0.6},{y - 4}", fill="none",
                stroke=WOOD_D, stroke_width=3, stroke_opacity=0.7)
    return out


def crust_cracks(points):
    return "".join(path(d, fill="none", stroke=CRUST_D, stroke_width=3.5, stroke_linecap="round",
                        stroke_linejoin="round") for d in points)


@art("baked_round")
def baked_round():
    w, h = BAKED_W, BAKED_H
    o = outline_for(w, h)
    cx, top, rx, ry, side = 110, 84, 84, 26, 62
    defs = linear("side", cx - rx, 0, cx + rx, 0, [(0, SPONGE_L), (0.45, SPONGE), (1, CRUST)])
    defs += radial("top", cx - 20, top - 16, rx * 1.1, [(0, CRUST_L), (0.6, CRUST), (1, CRUST_D)])
    body = board(cx, top + side + 10, rx + 16, o)
    body += outlined(cylinder_side(cx, top, rx, ry, side), "url(#side)", o)
    # The risen, golden dome.
    body += outlined(f"M{cx - rx},{top} Q{cx - rx + 4},{top - ry - 18} {cx},{top - ry - 22} "
                     f"Q{cx + rx - 4},{top - ry - 18} {cx + rx},{top} A{rx},{ry} 0 0 1 {cx - rx},{top} Z",
                     "url(#top)", o)
    body += crust_cracks([f"M{cx - 36},{top - 22} Q{cx - 14},{top - 32} {cx + 6},{top - 20}",
                          f"M{cx + 18},{top - 34} Q{cx + 34},{top - 24} {cx + 48},{top - 30}"])
    body += highlight(f"M{cx - rx + 16},{top - 10} Q{cx - rx + 26},{top - 38} {cx - 30},{top - 46}", 8, 0.45)
    body += highlight(f"M{cx - rx + 14},{top + 16} L{cx - rx + 14},{top + side - 8}", 7, 0.5)
    return svg(w, h, body, defs)


@art("baked_square")
def baked_square():
    w, h = BAKED_W, BAKED_H
    o = outline_for(w, h)
    x0, x1, ftop, fbot = 30, 164, 88, 150
    dx, dy = 30, -30
    defs = linear("front", 0, ftop, 0, fbot, [(0, SPONGE_L), (1, SPONGE)])
    defs += linear("top", x0, 0, x1 + dx, 0, [(0, CRUST_L), (1, CRUST)])
    body = board(110, fbot + 8, 100, o)
    side = [(x1, ftop), (x1 + dx, ftop + dy), (x1 + dx, fbot + dy), (x1, fbot)]
    body += outlined(poly_path(side), CRUST, o)
    body += outlined(poly_path([(x0, ftop), (x1, ftop), (x1, fbot), (x0, fbot)]), "url(#front)", o)
    # A puffed top, a little higher in the middle.
    topf = (f"M{x0},{ftop} Q{x0 + 10},{ftop - 22} {x0 + dx},{ftop + dy} L{x1 + dx},{ftop + dy} "
            f"Q{x1 + dx - 4},{ftop + dy + 12} {x1},{ftop} Q{(x0 + x1) / 2},{ftop + 8} {x0},{ftop} Z")
    body += outlined(topf, "url(#top)", o)
    body += crust_cracks([f"M{x0 + 40},{ftop - 10} Q{x0 + 60},{ftop - 20} {x0 + 84},{ftop - 12}",
                          f"M{x0 + 96},{ftop - 22} Q{x0 + 112},{ftop - 16} {x0 + 128},{ftop - 24}"])
    body += highlight(f"M{x0 + 12},{ftop + 14} L{x0 + 12},{fbot - 10}", 7, 0.5)
    return svg(w, h, body, defs)


@art("baked_star")
def baked_star():
    w, h = BAKED_W, BAKED_H
    o = outline_for(w, h)
    cx, cy, depth = 110, 98, 32
    top = star_points(cx, cy, 92, 46, sy=0.62)
    body = board(cx, cy + 58, 100, o)
    # Only the walls that face the viewer (their edge runs right to left along the front),
    # back ones first.
    walls = []
    for i in range(len(top)):
        a, b = top[i], top[(i + 1) % len(top)]
        if b[0] < a[0]:
            walls.append(((a[1] + b[1]) / 2, [a, b, (b[0], b[1] + depth), (a[0], a[1] + depth)], b[1] - a[1]))
    walls.sort(key=lambda q: q[0])
    for _, q, rise in walls:
        body += outlined(poly_path(q), "#FCE3B0" if rise < 0 else SPONGE_L, o)
    defs = radial("top", cx - 16, cy - 14, 100, [(0, CRUST), (0.6, "#CF8A40"), (1, CRUST_D)])
    body += outlined(rounded_poly_path(top, 6), "url(#top)", o)
    inner = star_points(cx, cy - 4, 56, 28, sy=0.62)
    body += path(rounded_poly_path(inner, 5), fill=CRUST_L, fill_opacity=0.6)
    body += crust_cracks([f"M{cx - 26},{cy - 2} Q{cx - 8},{cy - 10} {cx + 10},{cy - 2}"])
    body += highlight(f"M{cx - 52},{cy - 6} Q{cx - 36},{cy - 20} {cx - 14},{cy - 24}", 6, 0.5)
    return svg(w, h, body, defs)


@art("steam")
def steam():
    """Warm wisps over a freshly baked cake; same frame as the baked cakes."""
    w, h = BAKED_W, BAKED_H
    body = ""
    for x, k in ((80, 1.0), (112, 1.2), (144, 0.9)):
        d = (f"M{x},{fmt(44 * k)} Q{x - 12},{fmt(32 * k)} {x},{fmt(22 * k)} "
             f"Q{x + 12},{fmt(12 * k)} {x},{fmt(2 + 0 * k)}")
        body += path(d, fill="none", stroke=WHITE, stroke_width=9, stroke_linecap="round", stroke_opacity=0.85)
    return svg(w, h, body)


# ----------------------------------------------------------- timer, juicer

@art("kitchen_timer")
def kitchen_timer():
    w, h = 150, 170
    o = outline_for(w, h)
    cx, cy, r = 75, 96, 58
    defs = radial("face", cx - 18, cy - 20, r * 1.3, [(0, WHITE), (1, CREAM)])
    body = ""
    for sx in (-1, 1):  # bells and feet
        body += outlined(f"M{cx + sx * 24},{cy - r + 6} Q{cx + sx * 50},{cy - r - 36} "
                         f"{cx + sx * 64},{cy - r + 2} Z", BUTTER, o)
        body += path(f"M{cx + sx * 40},{cy + r - 6} L{cx + sx * 52},{cy + r + 10}", stroke=CHOC,
                     stroke_width=o * 1.6, stroke_linecap="round", fill="none")
    body += path(f"M{cx},{cy - r} L{cx},{cy - r - 16}", stroke=CHOC, stroke_width=o * 1.4,
                 stroke_linecap="round", fill="none")
    body += shape("circle", cx=cx, cy=cy - r - 18, r=7, fill=STRAWBERRY, stroke=CHOC, stroke_width=o * 0.6)
    body += shape("circle", cx=cx, cy=cy, r=r, fill=STRAWBERRY, stroke=CHOC, stroke_width=o)
    body += shape("circle", cx=cx, cy=cy, r=r - 12, fill="url(#face)", stroke=CHOC, stroke_width=o * 0.6)
    for i in range(12):
        a = math.radians(i * 30)
        r0, r1 = (r - 20, r - 28) if i % 3 else (r - 18, r - 32)
        body += path(f"M{fmt(cx + r0 * math.sin(a))},{fmt(cy - r0 * math.cos(a))} "
                     f"L{fmt(cx + r1 * math.sin(a))},{fmt(cy - r1 * math.cos(a))}", stroke=CHOC,
                     stroke_width=4 if i % 3 else 6, stroke_linecap="round", fill="none")
    body += path(f"M{cx},{cy} L{cx},{cy - 30} M{cx},{cy} L{cx + 20},{cy + 10}", stroke=CHOC,
                 stroke_width=6, stroke_linecap="round", fill="none")
    body += shape("circle", cx=cx, cy=cy, r=6, fill=STRAWBERRY)
    body += highlight(f"M{cx - 44},{cy - 10} Q{cx - 40},{cy - 38} {cx - 16},{cy - 46}", 6, 0.6)
    return svg(w, h, body, defs)


@art("timer_display")
def timer_display():
    w, h = 150, 62
    o = 5
    body = rrect(4, 4, w - 8, h - 8, 18, fill=STRAWBERRY, stroke=CHOC, stroke_width=o)
    body += rrect(16, 13, w - 32, h - 26, 10, fill=MINT_L, stroke=CHOC, stroke_width=o * 0.7)
    return svg(w, h, body)


@art("juicer_body")
def juicer_body():
    """A glass jug of orange juice under the squeezer."""
    w, h = 150, 180
    o = outline_for(w, h)
    defs = linear("juice", 0, 80, 0, 170, [(0, "#FFC35C"), (1, "#FF9F3A")])
    body = shadow(70, 172, 56, 8, 0.2)
    body += path("M112,86 Q146,92 140,124 Q134,150 108,148", fill="none", stroke=CHOC,
                 stroke_width=o * 3.2, stroke_linecap="round")
    body += path("M112,86 Q146,92 140,124 Q134,150 108,148", fill="none", stroke=SKY_L,
                 stroke_width=o * 1.6, stroke_linecap="round")
    body += outlined("M20,62 L120,62 L112,164 Q110,172 100,172 L40,172 Q30,172 28,164 Z", SKY_L, o,
                     fill_opacity=0.9)
    body += path("M27,96 L113,96 L108,160 Q106,166 98,166 L42,166 Q34,166 33,160 Z", fill="url(#juice)")
    body += ellipse(70, 96, 43, 6, BUTTER_L, None, fill_opacity=0.8)
    body += highlight("M36,74 L42,154", 6, 0.7)
    body += rrect(12, 52, 116, 18, 9, fill=WHITE, stroke=CHOC, stroke_width=o * 0.8)
    return svg(w, h, body, defs)


@art("juicer_top")
def juicer_top():
    """The squeezer's ridged cone with half an orange pressed on it."""
    w, h = 120, 90
    o = outline_for(w, h)
    body = outlined("M14,70 L106,70 Q108,84 96,84 L24,84 Q12,84 14,70 Z", WHITE, o)
    body += outlined("M22,70 Q22,26 60,24 Q98,26 98,70 Z", "#FFB347", o)
    body += path("M30,64 Q32,36 60,32 Q88,36 90,64", fill="none", stroke="#FFE0A8", stroke_width=5)
    for x in (42, 60, 78):
        body += path(f"M60,34 L{x},66", stroke="#E98A2E", stroke_width=3, fill="none", stroke_opacity=0.7)
    body += path("M56,24 Q58,12 68,8", fill="none", stroke=MINT_D, stroke_width=5, stroke_linecap="round")
    body += outlined("M66,10 Q80,4 84,14 Q74,18 66,10 Z", MINT, o * 0.6)
    body += highlight("M34,56 Q36,40 48,34", 5, 0.7)
    return svg(w, h, body)
