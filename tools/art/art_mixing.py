"""Pictures of the all-ingredients kitchen: the big mixing bowl, the eggs,
the shakers, the bottles with their caps, what lands in the bowl and the
hand mixer."""

import math

from art_lib.palette import (
    BISCUIT, BISCUIT_D, BISCUIT_L, BUTTER, BUTTER_D, BUTTER_L, CHOC, CHOC_L, CREAM, CREAM_D, MINT,
    MINT_D, MINT_L, PINK, PINK_D, SKY, SKY_D, SKY_L, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L, WHITE)
from art_lib.pieces import bar_track
from art_lib.registry import Pictures
from art_lib.shapes import (
    ellipse, highlight, outline_for, outlined, rounded_poly_path, shadow, smooth_closed_path,
    star_points)
from art_lib.svg import fmt, linear, path, radial, shape, svg

PICTURES = Pictures()
art = PICTURES.art

ORANGE = "#FFA94D"
ORANGE_D = "#F08A24"
ORANGE_L = "#FFD29E"
VANILLA = "#B07A4A"
VANILLA_D = "#8A5A33"
VANILLA_L = "#D9A877"

# The big bowl is two pictures: its inside (drawn behind what lands in it)
# and its front wall (drawn over it). Both are BOWL_W x BOWL_H and share the
# rim ellipse, centred RIM_Y px from the top.
BOWL_W, BOWL_H = 440, 260
RIM_Y = 70
RIM_RX, RIM_RY = 206, 56


def bowl_wall():
    cx = BOWL_W / 2
    return (f"M{fmt(cx - RIM_RX)},{RIM_Y} C{fmt(cx - RIM_RX)},{RIM_Y + 130} {fmt(cx - 120)},{BOWL_H - 24} "
            f"{fmt(cx - 70)},{BOWL_H - 22} L{fmt(cx + 70)},{BOWL_H - 22} C{fmt(cx + 120)},{BOWL_H - 24} "
            f"{fmt(cx + RIM_RX)},{RIM_Y + 130} {fmt(cx + RIM_RX)},{RIM_Y} "
            f"A{RIM_RX},{RIM_RY} 0 0 1 {fmt(cx - RIM_RX)},{RIM_Y} Z")


@art("mixing_bowl_back")
def mixing_bowl_back():
    w, h = BOWL_W, BOWL_H
    o = outline_for(w, h) * 0.8
    cx = w / 2
    defs = radial("in", cx, RIM_Y - 30, RIM_RX * 1.1, [(0, WHITE), (0.7, SKY_L), (1, SKY)])
    body = shadow(cx, h - 16, 170, 14)
    body += ellipse(cx, RIM_Y, RIM_RX, RIM_RY, "url(#in)", o)
    return svg(w, h, body, defs)


@art("mixing_bowl_front")
def mixing_bowl_front():
    w, h = BOWL_W, BOWL_H
    o = outline_for(w, h) * 0.8
    cx = w / 2
    defs = linear("g", 0, 0, w, 0, [(0, SKY_L), (0.4, SKY), (1, SKY_D)])
    body = outlined(f"M{fmt(cx - 64)},{h - 24} L{fmt(cx - 56)},{h - 6} L{fmt(cx + 56)},{h - 6} "
                    f"L{fmt(cx + 64)},{h - 24} Z", SKY_D, o)
    body += outlined(bowl_wall(), "url(#g)", o)
    # The rim's thick lip, front half.
    body += path(f"M{fmt(cx - RIM_RX)},{RIM_Y} A{RIM_RX},{RIM_RY} 0 0 0 {fmt(cx + RIM_RX)},{RIM_Y}",
                 fill="none", stroke=WHITE, stroke_width=12, stroke_opacity=0.9)
    body += path(f"M{fmt(cx - RIM_RX)},{RIM_Y} A{RIM_RX},{RIM_RY} 0 0 0 {fmt(cx + RIM_RX)},{RIM_Y}",
                 fill="none", stroke=CHOC, stroke_width=o)
    # A row of hearts around the belly.
    for i, x in enumerate(range(-140, 141, 70)):
        y = RIM_Y + 96 + abs(x) * 0.12
        hx, hy, k = cx + x, y, 15
        d = (f"M{fmt(hx)},{fmt(hy + k)} C{fmt(hx - k * 1.6)},{fmt(hy)} {fmt(hx - k)},{fmt(hy - k)} "
             f"{fmt(hx)},{fmt(hy - k * 0.4)} C{fmt(hx + k)},{fmt(hy - k)} {fmt(hx + k * 1.6)},{fmt(hy)} "
             f"{fmt(hx)},{fmt(hy + k)} Z")
        body += path(d, fill=(STRAWBERRY_L, WHITE)[i % 2], stroke=CHOC, stroke_width=3, stroke_linejoin="round")
    body += highlight(f"M{fmt(cx - 170)},{RIM_Y + 40} Q{fmt(cx - 160)},{RIM_Y + 120} {fmt(cx - 100)},{h - 50}", 12, 0.6)
    return svg(w, h, body, defs)


def content_blob(w, h, rx, ry, seed):
    pts_ = []
    for i in range(14):
        a = 2 * math.pi * i / 14
        r = 1.0 + 0.05 * math.sin(i * 2.3 + seed)
        pts_.append((w / 2 + rx * r * math.cos(a), h / 2 + ry * r * math.sin(a)))
    return smooth_closed_path(pts_)


@art("butter_crumb_mix")
def butter_crumb_mix():
    # Butter and biscuit crumbs lying in the big bowl, seen from above.
    w, h = 340, 90
    o = outline_for(w, h)
    defs = radial("g", 150, 30, 180, [(0, BISCUIT_L), (0.7, BISCUIT), (1, BISCUIT_D)])
    body = path(content_blob(w, h, 160, 38, 1), fill="url(#g)", stroke=CHOC, stroke_width=o * 0.6,
                stroke_opacity=0.5)
    for x, y in [(90, 40), (150, 30), (210, 48), (260, 36), (120, 58), (190, 22)]:
        body += path(smooth_closed_path([(x - 18, y), (x - 6, y - 10), (x + 14, y - 8), (x + 18, y + 4),
                                         (x, y + 10)]), fill=BUTTER, stroke=CHOC, stroke_width=2.5)
    for x, y, c in [(70, 54, BISCUIT_D), (110, 26, BISCUIT_D), (240, 60, BISCUIT_D), (280, 50, BISCUIT_L),
                    (170, 62, BISCUIT_L), (230, 24, BISCUIT_L)]:
        body += ellipse(x, y, 6, 4, c)
    return svg(w, h, body, defs)


@art("butter_bowl")
def butter_bowl():
    # The small bowl of butter and crumbs the child brings over.
    w, h = 200, 130
    o = outline_for(w, h)
    defs = linear("g", 0, 0, w, 0, [(0, PINK), (0.5, STRAWBERRY_L), (1, STRAWBERRY)])
    body = shadow(100, 122, 70, 8)
    body += ellipse(100, 38, 90, 22, BISCUIT, o)
    for x, y in [(70, 32), (110, 28), (140, 38), (92, 44)]:
        body += ellipse(x, y, 14, 7, BUTTER, 2.5)
    body += ellipse(60, 42, 4, 3, BISCUIT_D) + ellipse(126, 46, 4, 3, BISCUIT_D)
    body += outlined("M10,38 C12,90 44,116 76,118 L124,118 C156,116 188,90 190,38 A90,22 0 0 1 10,38 Z",
                     "url(#g)", o)
    body += highlight("M30,60 Q40,92 66,104", 8, 0.6)
    for x in (70, 100, 130):
        body += shape("circle", cx=x, cy=84, r=7, fill=WHITE, fill_opacity=0.85)
    return svg(w, h, body, defs)


@art("egg")
def egg():
    w, h = 60, 76
    o = 2.8
    defs = radial("g", 22, 22, 50, [(0, WHITE), (0.6, CREAM), (1, CREAM_D)])
    d = "M30,3 C48,3 57,32 57,48 C57,64 45,73 30,73 C15,73 3,64 3,48 C3,32 12,3 30,3 Z"
    body = outlined(d, "url(#g)", o)
    body += highlight("M16,24 Q20,14 27,11", 4, 0.8)
    return svg(w, h, body, defs)


@art("egg_plate")
def egg_plate():
    w, h = 260, 90
    o = outline_for(w, h)
    body = shadow(130, 78, 120, 10)
    body += ellipse(130, 52, 122, 30, BUTTER, o)
    body += ellipse(130, 56, 92, 20, BUTTER_L)
    body += highlight("M30,44 Q60,26 110,24", 6, 0.7)
    return svg(w, h, body)


@art("egg_cracking")
def egg_cracking():
    # An egg broken open over the bowl, its yolk sliding out.
    w, h = 120, 130
    o = 3
    defs = radial("g", 40, 30, 70, [(0, WHITE), (0.6, CREAM), (1, CREAM_D)])
    left = "M56,60 C50,30 30,12 26,36 C20,52 22,66 30,70 L40,58 L46,70 Z"
    right = "M64,60 C70,30 90,12 94,36 C100,52 98,66 90,70 L80,60 L74,70 Z"
    body = path("M50,70 Q60,64 70,70 Q74,96 60,118 Q46,96 50,70 Z", fill=WHITE, fill_opacity=0.85,
                stroke=CHOC, stroke_width=2, stroke_opacity=0.4)
    body += ellipse(60, 100, 13, 12, BUTTER_D, 2.5)
    body += ellipse(56, 96, 4, 3, WHITE, fill_opacity=0.8)
    body += outlined(left, "url(#g)", o, transform="rotate(-18 40 60)")
    body += outlined(right, "url(#g)", o, transform="rotate(18 80 60)")
    return svg(w, h, body, defs)


@art("egg_in_bowl")
def egg_in_bowl():
    w, h = 110, 60
    body = path(content_blob(w, h, 50, 24, 3), fill=WHITE, stroke=CHOC, stroke_width=2.5, stroke_opacity=0.6)
    body += ellipse(56, 30, 17, 12, BUTTER_D, 2.5)
    body += ellipse(51, 26, 5, 3, BUTTER_L)
    return svg(w, h, body)


def shaker(face, face_d, face_l, cap, cap_d, band):
    w, h = 90, 150
    o = outline_for(w, h)
    defs = linear("g", 0, 0, w, 0, [(0, face_l), (0.5, face), (1, face_d)])
    body = shadow(45, 142, 36, 6)
    body += outlined("M14,50 Q12,140 22,142 L68,142 Q78,140 76,50 Z", "url(#g)", o)
    body += outlined("M18,80 L72,80 L72,112 L18,112 Z", band, o * 0.7)
    body += outlined(rounded_poly_path(star_points(45, 96, 12, 5.5), 2), WHITE, 2.5)
    body += outlined("M10,50 Q10,16 45,12 Q80,16 80,50 Z", cap, o)
    body += outlined("M8,46 L82,46 L82,56 L8,56 Z", cap_d, o * 0.8)
    for x, y in ((34, 26), (45, 22), (56, 26), (40, 36), (50, 36)):
        body += shape("circle", cx=x, cy=y, r=3, fill=CHOC)
    body += highlight("M24,64 L24,128", 6, 0.7)
    return svg(w, h, body, defs)


art("salt_shaker")(lambda: shaker(WHITE, SKY_L, WHITE, SKY, SKY_D, SKY_L))
art("sugar_shaker")(lambda: shaker(WHITE, PINK, WHITE, STRAWBERRY_L, STRAWBERRY, PINK))


def mound(w, h, colour, shade, specks, seed, peak=0.8):
    # A soft heap lying in the bowl: a low dome with a wavy top, darker at its foot.
    o = outline_for(w, h) * 0.6
    defs = linear("g", 0, 0, 0, h, [(0, WHITE), (0.45, colour), (1, shade)])
    top = []
    for i in range(9):
        t = i / 8
        x = 8 + (w - 16) * t
        y = h - 8 - (h - 18) * math.sin(math.pi * t) ** peak + 4 * math.sin(i * 2.1 + seed)
        top.append((x, y))
    body = path(smooth_closed_path(top + [(w - 10, h - 4), (w / 2, h - 1), (10, h - 4)]), fill="url(#g)",
                stroke=CHOC, stroke_width=o, stroke_opacity=0.55)
    for i in range(specks):
        x = w * (0.22 + 0.56 * ((i * 0.618 + seed) % 1))
        y = h * (0.5 + 0.32 * ((i * 0.382 + seed * 0.7) % 1))
        body += shape("rect", x=x - 3, y=y - 3, width=6, height=6, rx=2, fill=shade,
                      transform=f"rotate({(i * 37) % 90} {fmt(x)} {fmt(y)})")
    body += highlight(f"M{fmt(w * 0.3)},{fmt(h * 0.45)} Q{fmt(w * 0.4)},{fmt(h * 0.22)} {fmt(w * 0.52)},{fmt(h * 0.2)}",
                      max(4, h * 0.08), 0.8)
    return svg(w, h, body, defs)


art("salt_heap")(lambda: mound(110, 56, SKY_L, SKY, 8, 0.1))
art("sugar_heap")(lambda: mound(110, 56, PINK, PINK_D, 8, 0.5))
art("flour_layer")(lambda: mound(240, 70, CREAM, CREAM_D, 0, 0.3, peak=0.35))


def pool(w, h, colour, colour_l, colour_d, seed):
    # A poured liquid lying flat in the bowl, seen from above.
    body = path(content_blob(w, h, w / 2 - 6, h / 2 - 5, seed), fill=colour, stroke=colour_d, stroke_width=4)
    body += path(f"M{fmt(w * 0.22)},{fmt(h * 0.52)} Q{fmt(w * 0.5)},{fmt(h * 0.2)} {fmt(w * 0.78)},{fmt(h * 0.5)}",
                 fill="none", stroke=colour_l, stroke_width=6, stroke_linecap="round")
    body += ellipse(w * 0.36, h * 0.4, w * 0.08, h * 0.12, WHITE, fill_opacity=0.6)
    return svg(w, h, body)


art("vanilla_layer")(lambda: pool(170, 52, VANILLA_L, BUTTER_L, VANILLA, 2))
art("juice_layer")(lambda: pool(190, 56, ORANGE, ORANGE_L, ORANGE_D, 4))


@art("batter")
def batter():
    # Everything mixed: a smooth, swirled batter filling the bowl.
    w, h = 400, 110
    defs = radial("g", 160, 40, 240, [(0, BUTTER_L), (0.6, BUTTER), (1, BUTTER_D)])
    body = path(content_blob(w, h, 194, 50, 5), fill="url(#g)", stroke=CHOC, stroke_width=4, stroke_opacity=0.5)
    body += path("M110,58 C130,30 200,26 240,42 C280,58 250,80 200,76 C160,72 170,50 210,52", fill="none",
                 stroke=WHITE, stroke_width=9, stroke_linecap="round", stroke_opacity=0.8)
    body += path("M290,40 Q320,50 300,70", fill="none", stroke=BUTTER_D, stroke_width=6, stroke_linecap="round")
    body += path("M80,70 Q70,52 96,40", fill="none", stroke=BUTTER_D, stroke_width=6, stroke_linecap="round")
    return svg(w, h, body, defs)


def bottle(glass, glass_d, glass_l, label, label_icon):
    # A bottle standing upright; its cap is a picture of its own.
    w, h = 90, 180
    o = outline_for(w, h)
    defs = linear("g", 0, 0, w, 0, [(0, glass_l), (0.5, glass), (1, glass_d)])
    body = shadow(45, 172, 38, 6)
    d = "M33,20 L57,20 L57,52 Q82,66 82,96 L82,160 Q82,172 70,172 L20,172 Q8,172 8,160 L8,96 Q8,66 33,52 Z"
    body += outlined(d, "url(#g)", o)
    body += outlined("M8,104 L82,104 L82,148 L8,148 Z", label, o * 0.7)
    body += label_icon
    body += highlight("M18,92 Q18,120 18,150", 6, 0.7)
    body += highlight("M40,26 L40,48", 4, 0.6)
    return svg(w, h, body, defs)


def vanilla_flower(cx, cy):
    out = ""
    for i in range(5):
        a = math.radians(-90 + i * 72)
        x, y = cx + 9 * math.cos(a), cy + 9 * math.sin(a)
        out += ellipse(x, y, 6, 6, WHITE, 2)
    return out + ellipse(cx, cy, 4.5, 4.5, BUTTER_D, 2)


def orange_slice(cx, cy):
    out = ellipse(cx, cy, 15, 15, ORANGE, 2.5) + ellipse(cx, cy, 11, 11, ORANGE_L)
    for i in range(6):
        a = math.radians(i * 60)
        out += path(f"M{cx},{cy} L{fmt(cx + 11 * math.cos(a))},{fmt(cy + 11 * math.sin(a))}", stroke=ORANGE_D,
                    stroke_width=2, fill="none")
    return out


art("vanilla_bottle")(lambda: bottle(VANILLA, VANILLA_D, VANILLA_L, CREAM, vanilla_flower(45, 126)))
art("juice_bottle")(lambda: bottle(ORANGE, ORANGE_D, ORANGE_L, WHITE, orange_slice(45, 126)))


def cap(colour, colour_d):
    w, h = 44, 34
    body = outlined("M4,30 L6,8 Q6,3 12,3 L32,3 Q38,3 38,8 L40,30 Z", colour, 2.6)
    for x in (12, 18, 24, 30):
        body += path(f"M{x + 1},8 L{x + 1},27", stroke=colour_d, stroke_width=2.5, fill="none")
    return svg(w, h, body)


art("bottle_cap_vanilla")(lambda: cap(CHOC_L, CHOC))
art("bottle_cap_juice")(lambda: cap(STRAWBERRY, STRAWBERRY_D))


@art("hand_mixer")
def hand_mixer():
    # An electric hand mixer seen from the side, handle on top; the beaters
    # are a picture of their own ("mixer_beaters"), fixed under the front.
    w, h = 230, 140
    o = outline_for(w, h)
    defs = linear("g", 0, 0, 0, h, [(0, MINT_L), (0.5, MINT), (1, MINT_D)])
    body = outlined("M20,92 Q16,56 50,50 L180,46 Q214,48 214,80 L212,108 Q210,124 190,124 L40,126 "
                    "Q20,124 20,92 Z", "url(#g)", o)
    body += outlined("M96,50 Q94,10 120,8 L180,8 Q206,10 200,48 L178,48 Q180,28 168,28 L132,28 Q118,28 120,50 Z",
                     MINT, o)
    body += ellipse(150, 86, 18, 18, STRAWBERRY, o * 0.8)
    body += path("M150,76 L150,86", stroke=WHITE, stroke_width=5, stroke_linecap="round", fill="none")
    for y in (70, 84, 98):
        body += path(f"M190,{y} L204,{y}", stroke=CHOC, stroke_width=3, stroke_linecap="round",
                     stroke_opacity=0.5, fill="none")
    body += outlined("M44,124 L96,124 L92,136 L48,136 Z", SKY_L, o * 0.8)
    body += highlight("M40,70 Q60,58 120,58", 8, 0.7)
    return svg(w, h, body, defs)


@art("mixer_beaters")
def mixer_beaters():
    w, h = 90, 130
    body = ""
    for cx in (28, 62):
        loops = ""
        for rx in (16, 7):
            loops += f"M{cx},30 C{cx - rx * 1.5},70 {cx - rx},124 {cx},124 C{cx + rx},124 {cx + rx * 1.5},70 {cx},30 "
        body += shape("rect", x=cx - 5, y=0, width=10, height=40, rx=3, fill=SKY_L, stroke=CHOC, stroke_width=3)
        body += path(loops, fill="none", stroke=CHOC, stroke_width=8, stroke_linecap="round")
        body += path(loops, fill="none", stroke=WHITE, stroke_width=3.5, stroke_linecap="round")
    return svg(w, h, body)


@art("mix_bar_fill")
def mix_bar_fill():
    # The mixing bar's fill, drawn in the right half only: scaled in x about
    # the picture's middle it grows from its left end.
    w, h = 534, 44
    inset = 6
    ih = h - 2 * inset
    x0 = w / 2
    defs = linear("g", 0, inset, 0, inset + ih, [(0, BUTTER_L), (0.5, BUTTER), (1, BUTTER_D)])
    r = ih / 2
    d = (f"M{fmt(x0)},{inset} L{fmt(w - inset - r)},{inset} A{r},{r} 0 0 1 {fmt(w - inset - r)},{inset + ih} "
         f"L{fmt(x0)},{inset + ih} Z")
    body = path(d, fill="url(#g)")
    body += highlight(f"M{fmt(x0 + 10)},{inset + ih * 0.3} L{fmt(w - inset - r * 1.2)},{inset + ih * 0.3}", ih * 0.16, 0.6)
    return svg(w, h, body, defs)


art("mix_bar_track")(lambda: bar_track(300, 56))


@art("drop")
def drop():
    # A white drop, tinted by the particle colour.
    body = path("M16,2 C22,14 28,20 28,28 C28,36 22,40 16,40 C10,40 4,36 4,28 C4,20 10,14 16,2 Z", fill=WHITE)
    return svg(32, 42, body)


@art("grain")
def grain():
    return svg(20, 20, shape("rect", x=3, y=3, width=14, height=14, rx=4, fill=WHITE))


@art("puff")
def puff():
    defs = radial("g", 20, 20, 20, [(0, WHITE), (0.6, WHITE, 0.8), (1, WHITE, 0)])
    return svg(40, 40, shape("circle", cx=20, cy=20, r=20, fill="url(#g)"), defs)
