"""Pictures of the biscuit crush: the plates, the biscuits whole and crushed, the crumb, the
mask that reveals a crushed region of the plate and the wooden spoon."""

import math

from art_lib.palette import BISCUIT, BISCUIT_D, BISCUIT_L, CHOC, PINK, SKY_L, WHITE, WOOD, WOOD_D, WOOD_L
from art_lib.pieces import flat_plate
from art_lib.registry import Pictures
from art_lib.shapes import (
    cylinder_side, ellipse, highlight, outline_for, outlined, rounded_poly_path, shadow,
    smooth_closed_path)
from art_lib.svg import fmt, linear, path, shape, svg

PICTURES = Pictures()
art = PICTURES.art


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
