"""Pictures of the cake selection: the pastry shop backdrop, the three display cakes on their
stands and their glass lids."""

import math

from art_lib.palette import (
    BISCUIT, BISCUIT_L, BUTTER, BUTTER_L, CHOC, CREAM, CREAM_D, MINT, MINT_D, PINK, PINK_D, SKY, SKY_D,
    SKY_L, STRAWBERRY, STRAWBERRY_L, WHITE, WOOD, WOOD_L)
from art_lib.pieces import BH, BW, cherry, sprinkles
from art_lib.registry import Pictures
from art_lib.shapes import (
    cylinder_side, drips_path, ellipse, highlight, outline_for, outlined, poly_path, rounded_poly_path,
    shadow, star_points)
from art_lib.svg import fmt, linear, path, shape, svg

PICTURES = Pictures()
art = PICTURES.art


# The three display cakes share one frame with their lids (300 x 320 px, the
# plate's top at y 262), so a lid placed at its cake's position covers it.
CAKE_W, CAKE_H, PLATE_Y = 300, 320, 262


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
    d = "M0,150 "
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


def front_band(cx, y, rx, ry, thick):
    """A band wrapping the front of a cylinder, from y down by thick."""
    return (f"M{fmt(cx - rx)},{fmt(y)} A{fmt(rx)},{fmt(ry)} 0 0 0 {fmt(cx + rx)},{fmt(y)} "
            f"L{fmt(cx + rx)},{fmt(y + thick)} A{fmt(rx)},{fmt(ry)} 0 0 1 {fmt(cx - rx)},{fmt(y + thick)} Z")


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
