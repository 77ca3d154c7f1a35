"""Pictures of the fruit-catching game: the orchard backdrop with its tree, the
apple, the pear and the plum, the wicker basket (back and front), and the
pause button and its card that every kitchen shares."""

import math

from art_lib.palette import (
    BISCUIT, BISCUIT_D, BISCUIT_L, BUTTER, CHOC, CREAM, CREAM_D, MINT, MINT_D, MINT_L, PINK, SKY,
    SKY_L, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L, WHITE, WOOD, WOOD_D)
from art_lib.pieces import BH, BW, candy_button
from art_lib.registry import Pictures
from art_lib.shapes import fill_icon, highlight, outlined, shadow
from art_lib.svg import fmt, linear, path, radial, shape, svg

PICTURES = Pictures()
art = PICTURES.art

LEAF = "#8FCF8A"
LEAF_D = "#5FAE6A"
LEAF_L = "#BFE6B4"
GRASS = "#B8E09A"
GRASS_D = "#93C977"
PLUM = "#9B6FC4"
PLUM_D = "#74499E"
PLUM_L = "#C9A9E6"
PEAR = "#D8E36A"
PEAR_D = "#AFC14A"
PEAR_L = "#F0F5B4"


# ------------------------------------------------------------------ backdrop

@art("orchard_backdrop")
def orchard_backdrop():
    horizon = 610
    defs = linear("sky", 0, 0, 0, horizon, [(0, SKY), (1, SKY_L)])
    defs += linear("grass", 0, horizon, 0, BH, [(0, GRASS), (1, GRASS_D)])
    body = shape("rect", x=0, y=0, width=BW, height=horizon + 20, fill="url(#sky)")
    # Far hills, soft and pale.
    body += path(f"M0,{horizon} C250,470 520,500 760,{horizon - 40} C1000,470 1250,480 {BW},{horizon - 20} "
                 f"L{BW},{horizon + 40} L0,{horizon + 40} Z", fill=MINT_L)
    # The meadow the baskets stand on.
    body += path(f"M0,{horizon} C400,{horizon - 30} 1100,{horizon - 30} {BW},{horizon} L{BW},{BH} L0,{BH} Z",
                 fill="url(#grass)", stroke=CHOC, stroke_width=6, stroke_opacity=0.25)
    for i in range(26):
        x = 30 + i * 57 + (i % 3) * 9
        y = horizon + 60 + (i * 37) % 300
        body += path(f"M{x},{y} q6,-22 12,0 q6,-18 12,0", fill="none", stroke=GRASS_D,
                     stroke_width=5, stroke_linecap="round")
    # Two trunks under one wide crown that holds the fruit.
    for tx in (330, 1170):
        body += outlined(f"M{tx - 34},{horizon + 10} C{tx - 26},520 {tx - 40},470 {tx - 20},420 "
                         f"L{tx + 20},420 C{tx + 40},470 {tx + 26},520 {tx + 34},{horizon + 10} Z",
                         WOOD_D, 7)
        body += shadow(tx, horizon + 14, 80, 14, 0.16)
    blobs = [(120, 260, 150), (300, 170, 170), (520, 120, 170), (750, 100, 180), (980, 120, 170),
             (1200, 170, 170), (1380, 260, 150), (220, 380, 130), (470, 330, 160), (750, 320, 170),
             (1030, 330, 160), (1280, 380, 130)]
    for cx, cy, r in blobs:
        body += shape("circle", cx=cx, cy=cy, r=r + 8, fill=CHOC, fill_opacity=0.55)
    for cx, cy, r in blobs:
        body += shape("circle", cx=cx, cy=cy, r=r, fill=LEAF)
    for cx, cy, r in blobs:
        body += shape("circle", cx=cx - r * 0.25, cy=cy - r * 0.3, r=r * 0.45, fill=LEAF_L, fill_opacity=0.55)
    # A little sun peeping in at the top right, and one cloud.
    body += shape("circle", cx=1460, cy=40, r=90, fill=BUTTER, stroke=CHOC, stroke_width=6)
    cloud = "M40,520 a40,40 0 0 1 70,-30 a50,50 0 0 1 90,10 a35,35 0 0 1 20,60 L50,560 a30,30 0 0 1 -10,-40 Z"
    body += path(cloud, fill=WHITE, fill_opacity=0.85)
    return svg(BW, BH, body, defs)


# ------------------------------------------------------------------ fruit

def leaf(x, y, angle, size):
    a = math.radians(angle)
    tip = (x + size * math.cos(a), y + size * math.sin(a))
    n = (-math.sin(a) * size * 0.35, math.cos(a) * size * 0.35)
    mid = ((x + tip[0]) / 2, (y + tip[1]) / 2)
    d = (f"M{fmt(x)},{fmt(y)} Q{fmt(mid[0] + n[0])},{fmt(mid[1] + n[1])} {fmt(tip[0])},{fmt(tip[1])} "
         f"Q{fmt(mid[0] - n[0])},{fmt(mid[1] - n[1])} {fmt(x)},{fmt(y)} Z")
    return outlined(d, LEAF, 3.5) + path(f"M{fmt(x)},{fmt(y)} L{fmt(tip[0])},{fmt(tip[1])}", stroke=LEAF_D,
                                          stroke_width=2.5, fill="none")


@art("apple")
def apple():
    s = 110
    defs = radial("apple_face", 40, 45, 70, [(0, STRAWBERRY_L), (0.6, STRAWBERRY), (1, STRAWBERRY_D)])
    d = ("M55,30 C70,14 104,22 102,58 C100,90 78,104 62,98 C58,96 52,96 48,98 "
         "C32,104 10,90 8,58 C6,22 40,14 55,30 Z")
    body = outlined(d, "url(#apple_face)", 4)
    body += path("M55,30 C54,20 56,12 60,6", stroke=CHOC, stroke_width=6, fill="none", stroke_linecap="round")
    body += leaf(60, 14, -20, 30)
    body += highlight("M24,48 C24,38 30,32 38,30", 7, 0.7)
    return svg(s, s, body, defs)


@art("pear")
def pear():
    w, h = 100, 124
    defs = radial("pear_face", 40, 70, 70, [(0, PEAR_L), (0.6, PEAR), (1, PEAR_D)])
    d = ("M50,22 C62,22 66,36 66,46 C66,56 92,70 90,92 C88,114 70,120 50,120 "
         "C30,120 12,114 10,92 C8,70 34,56 34,46 C34,36 38,22 50,22 Z")
    body = outlined(d, "url(#pear_face)", 4)
    body += path("M50,24 C50,16 52,10 56,4", stroke=CHOC, stroke_width=6, fill="none", stroke_linecap="round")
    body += leaf(54, 12, -15, 28)
    body += highlight("M26,84 C26,74 30,68 36,64", 7, 0.7)
    return svg(w, h, body, defs)


@art("plum")
def plum():
    s = 104
    defs = radial("plum_face", 38, 40, 70, [(0, PLUM_L), (0.55, PLUM), (1, PLUM_D)])
    body = outlined("M52,18 C84,18 98,44 96,64 C94,88 74,100 52,100 C30,100 8,88 8,62 C8,40 22,18 52,18 Z",
                    "url(#plum_face)", 4)
    body += path("M54,24 C60,44 60,70 54,96", stroke=PLUM_D, stroke_width=3.5, fill="none", stroke_opacity=0.7)
    body += path("M52,20 C52,14 54,8 58,4", stroke=CHOC, stroke_width=5, fill="none", stroke_linecap="round")
    body += leaf(56, 10, -30, 24)
    body += highlight("M22,56 C22,46 28,38 36,35", 7, 0.7)
    return svg(s, s, body, defs)


# ------------------------------------------------------------------ basket

@art("basket_back")
def basket_back():
    w, h = 300, 90
    body = shape("ellipse", cx=150, cy=48, rx=140, ry=36, fill=BISCUIT_D, stroke=CHOC, stroke_width=7)
    body += shape("ellipse", cx=150, cy=54, rx=120, ry=24, fill=CHOC, fill_opacity=0.45)
    return svg(w, h, body)


@art("basket_front")
def basket_front():
    w, h = 300, 200
    defs = linear("wicker", 0, 30, 0, 190, [(0, BISCUIT_L), (1, BISCUIT)])
    shell = "M12,40 L288,40 C282,110 262,176 232,188 L68,188 C38,176 18,110 12,40 Z"
    body = shadow(150, 192, 120, 10)
    body += outlined(shell, "url(#wicker)", 7)
    # The weave: rows of soft stitches, and a few uprights.
    for row, y in enumerate((70, 100, 130, 160)):
        inset = 16 + row * 10
        for x in range(inset + 10, w - inset - 10, 36):
            dx = 0 if row % 2 == 0 else 18
            body += path(f"M{x + dx - 12},{y} q12,-10 24,0", stroke=BISCUIT_D, stroke_width=5, fill="none",
                         stroke_linecap="round")
    # The rim, a thick rolled edge.
    body += shape("rect", x=4, y=28, width=292, height=28, rx=14, fill=WOOD, stroke=CHOC, stroke_width=7)
    body += highlight("M24,36 L276,36", 5, 0.6)
    # A white plate for the picture of the fruit that goes in.
    body += shape("circle", cx=150, cy=118, r=50, fill=WHITE, stroke=CHOC, stroke_width=6)
    return svg(w, h, body, defs)


# ------------------------------------------------------------------ pause

PAUSE_BUTTON = (160, MINT, MINT_D, MINT_L)  # size px, face, rim, light


def icon_pause(cx, cy, r, o):
    out = ""
    for dx in (-0.22, 0.22):
        out += fill_icon(f"M{fmt(cx + r * (dx - 0.11))},{fmt(cy - r * 0.38)} h{fmt(r * 0.22)} "
                         f"v{fmt(r * 0.76)} h{fmt(-r * 0.22)} Z", o)
    return out


@art("btn_pause")
def btn_pause():
    return candy_button("pause", PAUSE_BUTTON, icon_pause)


@art("pause_card")
def pause_card():
    w, h = 720, 480
    defs = linear("card", 0, 0, 0, h, [(0, CREAM), (1, CREAM_D)])
    body = shadow(w / 2, h - 14, w * 0.42, 16)
    body += shape("rect", x=12, y=12, width=w - 24, height=h - 40, rx=60, fill="url(#card)", stroke=CHOC,
                  stroke_width=10)
    body += shape("rect", x=40, y=40, width=w - 80, height=h - 96, rx=44, fill="none", stroke=PINK,
                  stroke_width=10, stroke_dasharray="2 26", stroke_linecap="round")
    return svg(w, h, body, defs)
