"""Pictures of the main menu: the kitchen backdrop with its window, the title ribbons, the
shelf of jars, the sunburst behind the play button, and the mixer with its bowl and rod,
the flour bag and the juice box."""

import math

from art_lib.palette import (
    BISCUIT, BISCUIT_D, BUTTER, BUTTER_D, BUTTER_L, CHOC, CREAM, CREAM_D, MINT, MINT_D, MINT_L, PINK,
    SKY, SKY_L, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L, WHITE, WOOD, WOOD_D, WOOD_L)
from art_lib.pieces import BH, BW, sprinkles
from art_lib.registry import Pictures
from art_lib.shapes import (
    capsule, ellipse, highlight, outline_for, outlined, poly_path, rounded_poly_path, shadow,
    star_points)
from art_lib.svg import fmt, linear, path, radial, shape, svg

PICTURES = Pictures()
art = PICTURES.art


# The mixing machine, its bowl and its rod are separate pictures so that the
# bowl and rod can be animated; placed at these offsets from the machine's
# centre (world units) they assemble into one mixer.
MIXER_W, MIXER_H = 340, 380
BOWL_AT = (135, 262)     # bowl centre in the machine's frame, px
ROD_AT = (135, 196)      # rod centre in the machine's frame, px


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
