"""Pictures of the two butter kitchens: slicing the butter block on its board,
and mixing the butter with the biscuit crumbs.

The butter block and its pieces share one frame so that they line up when the
scene swaps one for another: the block's top face is 200 px deep with a
30 px front face under it, and the picture's centre is the scene's origin of
the butter. Seen from there, the cut lines lie at x = -60 and +60 px and at
y = -48 and +18 px (upwards positive, as in the scene).
"""

import math

from art_lib.palette import (
    BISCUIT, BISCUIT_D, BISCUIT_L, BUTTER, BUTTER_D, BUTTER_L, CHOC, MINT, MINT_D, PINK, STRAWBERRY,
    STRAWBERRY_D, STRAWBERRY_L, WHITE)
from art_lib.pieces import flat_plate
from art_lib.registry import Pictures
from art_lib.shapes import ellipse, highlight, outline_for, outlined, rounded_poly_path, shadow
from art_lib.svg import fmt, linear, path, radial, shape, svg

PICTURES = Pictures()
art = PICTURES.art

# The block: 360 x 200 top face, 30 px front face.
BLOCK_W, FACE_H, FRONT_H = 360, 200, 30
SLICE_W = BLOCK_W // 3
ROW_H = FACE_H / 3
BUTTER_SIDE = "#F2BE4A"
# A pale birch board, so that it stands out from the worktop.
BOARD_L, BOARD, BOARD_D = "#FCEBD0", "#F4D6AA", "#DDB07A"


def butter_piece(x0, y0, w, h, o, front=FRONT_H, r=10):
    """One piece of butter: top face at (x0, y0) of w x h, a darker front face under it."""
    out = outlined(rounded_poly_path([(x0, y0 + h * 0.5), (x0, y0 + h + front), (x0 + w, y0 + h + front),
                                      (x0 + w, y0 + h * 0.5)], r), BUTTER_SIDE, o)
    out += outlined(rounded_poly_path([(x0, y0), (x0 + w, y0), (x0 + w, y0 + h), (x0, y0 + h)], r),
                    "url(#top)", o)
    inset = min(w, h) * 0.16
    out += highlight(f"M{fmt(x0 + inset)},{fmt(y0 + min(h * 0.6, inset + 60))} "
                     f"Q{fmt(x0 + inset)},{fmt(y0 + inset)} {fmt(x0 + min(w * 0.5, inset + 60))},{fmt(y0 + inset)}",
                     max(4.0, o * 1.2), 0.7)
    return out


def butter_defs(y0, y1):
    return linear("top", 0, y0, 0, y1, [(0, BUTTER_L), (0.55, BUTTER), (1, BUTTER_D)])


@art("butter_block")
def butter_block():
    # "Full_Butter_Piece": the uncut block on its board.
    w, h = BLOCK_W + 20, FACE_H + FRONT_H + 20
    o = outline_for(BLOCK_W, FACE_H)
    body = shadow(w / 2, h - 14, BLOCK_W / 2 + 4, 12, 0.2)
    body += butter_piece(10, 10, BLOCK_W, FACE_H, o, r=18)
    # A soft dent and a curl on the face, so it reads as butter and not cheese.
    body += path("M120,90 Q170,60 230,84 Q200,110 150,104 Z", fill=BUTTER_L, fill_opacity=0.8)
    body += path("M250,150 Q280,136 306,152", fill="none", stroke=BUTTER_D, stroke_width=6,
                 stroke_linecap="round")
    return svg(w, h, body, butter_defs(10, 10 + FACE_H))


@art("butter_slice")
def butter_slice():
    # "Piece_Right_Full", "Piece_Center_Full", "Piece_Left_Full": one upright third of the block.
    w, h = SLICE_W + 20, FACE_H + FRONT_H + 20
    o = outline_for(BLOCK_W, FACE_H)
    body = shadow(w / 2, h - 14, SLICE_W / 2 + 2, 10, 0.2)
    body += butter_piece(10, 10, SLICE_W, FACE_H, o, r=12)
    return svg(w, h, body, butter_defs(10, 10 + FACE_H))


# The cut butter spreads over the three columns where the slices slid to:
# -167, 0 and +160 px from the middle, drawn here at -165, 0, +165.
COLUMNS = (-165, 0, 165)
SPREAD_W = 2 * 165 + SLICE_W + 20


def rows_picture(rows, front, gap_px=12):
    """Pieces of the given rows (0 top .. 2 bottom) of every column, in one frame whose
    top is the first row's top face."""
    o = outline_for(BLOCK_W, FACE_H)
    n = len(rows)
    h = int(n * ROW_H + (FRONT_H if front else 0) + 24)
    body = ""
    if front:
        for cx in COLUMNS:
            body += shadow(SPREAD_W / 2 + cx, h - 12, SLICE_W / 2 + 2, 9, 0.2)
    for k, row in enumerate(rows):
        y = 10 + k * ROW_H + (gap_px / 2 if k else 0)
        for cx in COLUMNS:
            x0 = SPREAD_W / 2 + cx - SLICE_W / 2
            last = k == n - 1
            body += butter_piece(x0, y, SLICE_W, ROW_H - (gap_px / 2 if k else 0),
                                 o, front=(FRONT_H if (front and last) else 12), r=10)
    return svg(SPREAD_W, h, body, butter_defs(0, h))


@art("butter_rows_lower")
def butter_rows_lower():
    # "All_Cutting_Piece": the middle and bottom rows of the cut butter, cut apart.
    return rows_picture([1, 2], front=True)


@art("butter_rows_top")
def butter_rows_top():
    # "Up_Move": the top row, which moves up a little at the last cut.
    return rows_picture([0], front=False)


def dashed_line(x0, y0, x1, y1, width):
    d = f"M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}"
    return (path(d, fill="none", stroke=WHITE, stroke_width=width * 1.9, stroke_linecap="round",
                 stroke_opacity=0.85)
            + path(d, fill="none", stroke=STRAWBERRY, stroke_width=width, stroke_linecap="round",
                   stroke_dasharray=f"{fmt(width * 1.6)},{fmt(width * 1.5)}"))


def lit_line(x0, y0, x1, y1, width):
    d = f"M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}"
    return (path(d, fill="none", stroke=BUTTER_L, stroke_width=width * 2.6, stroke_linecap="round",
                 stroke_opacity=0.55)
            + path(d, fill="none", stroke=WHITE, stroke_width=width * 1.3, stroke_linecap="round"))


@art("cut_line_v")
def cut_line_v():
    # "Line_Right", "Line_Left": where to cut, a strawberry dashed line.
    w, h = 30, 250
    return svg(w, h, dashed_line(15, 12, 15, h - 12, 10))


@art("cut_line_h")
def cut_line_h():
    # "Line_Bottom", "Line_Top": across all three slices.
    w, h = 500, 30
    return svg(w, h, dashed_line(12, 15, w - 12, 15, 10))


@art("cut_line_v_lit")
def cut_line_v_lit():
    # The highlighted twins flash along the cut.
    w, h = 60, 270
    return svg(w, h, lit_line(30, 22, 30, h - 22, 14))


@art("cut_line_h_lit")
def cut_line_h_lit():
    w, h = 520, 60
    return svg(w, h, lit_line(22, 30, w - 22, 30, 14))


@art("knife")
def knife():
    # A round-tipped table knife, handle up, blade down, edge on the left.
    w, h = 90, 330
    o = outline_for(w, h) + 1
    defs = linear("blade", 20, 0, 70, 0, [(0, "#F4F7FA"), (0.5, "#C9D3DC"), (1, "#9AA8B5")])
    defs += linear("handle", 14, 0, 76, 0, [(0, STRAWBERRY_L), (0.5, STRAWBERRY), (1, STRAWBERRY_D)])
    blade = "M30,138 L30,300 Q30,322 48,322 Q64,310 64,286 L62,138 Z"
    body = outlined(blade, "url(#blade)", o)
    body += highlight("M38,150 L38,296", 5, 0.8)
    body += outlined("M24,128 L68,128 L66,146 L26,146 Z", "#B8C4CF", o * 0.8)  # bolster
    handle = "M22,128 L18,30 Q18,10 45,10 Q72,10 72,30 L68,128 Z"
    body += outlined(handle, "url(#handle)", o)
    body += highlight("M30,34 Q30,22 40,18", 6, 0.6)
    for y in (46, 82, 112):
        body += shape("circle", cx=45, cy=y, r=6, fill="#E6ECF1", stroke=CHOC, stroke_width=2.5)
    return svg(w, h, body, defs)


@art("cutting_board")
def cutting_board():
    # A wooden board seen from a little above, with a hanging hole on the right.
    w, h = 620, 380
    o = outline_for(w, h)
    defs = linear("wood", 0, 20, 0, 330, [(0, BOARD_L), (1, BOARD)])
    front = rounded_poly_path([(16, 60), (16, 350), (w - 16, 350), (w - 16, 60)], 40)
    top = rounded_poly_path([(16, 20), (16, 326), (w - 16, 326), (w - 16, 20)], 40)
    body = shadow(w / 2, 356, w / 2 - 10, 20, 0.2)
    body += outlined(front, BOARD_D, o)
    body += outlined(top, "url(#wood)", o)
    for y, x0, x1 in ((70, 60, 300), (120, 360, 520), (250, 80, 240), (290, 300, 500), (190, 150, 420)):
        body += path(f"M{x0},{y} Q{(x0 + x1) / 2},{y - 10} {x1},{y}", fill="none", stroke=BOARD_D,
                     stroke_width=4, stroke_linecap="round", stroke_opacity=0.5)
    body += ellipse(w - 52, 60, 16, 11, BOARD_D, o * 0.7)
    body += highlight("M50,44 Q60,34 140,34", 9, 0.55)
    return svg(w, h, body, defs)


def butter_cube(cx, cy, s, o):
    """A little cube of butter seen from a little above."""
    return butter_piece(cx - s / 2, cy - s * 0.45, s, s * 0.7, o, front=s * 0.3, r=s * 0.14)


CUBES = [(-52, -8, 40), (-8, -14, 42), (36, -8, 40), (-30, 14, 42), (14, 14, 42), (-8, -34, 38)]


def cube_pile(cx, cy, o, k=1.0):
    out = ""
    for dx, dy, s in sorted(CUBES, key=lambda c: c[1]):
        out += butter_cube(cx + dx * k, cy + dy * k, s * k, o)
    return out


@art("small_plate")
def small_plate():
    # "Plate": the mint plate the cut butter is carried to.
    w, h = 260, 170
    o = outline_for(w, h)
    body = flat_plate(130, 96, 120, 62, MINT, WHITE, o)
    for i in range(12):
        a = 2 * math.pi * i / 12
        body += ellipse(130 + 102 * math.cos(a), 96 + 52 * math.sin(a), 5, 3.5, MINT_D)
    return svg(w, h, body)


@art("butter_on_plate")
def butter_on_plate():
    # "Butter_Platee": the cut butter heaped on the small plate; same frame as small_plate.
    w, h = 260, 170
    o = outline_for(160, 100)
    return svg(w, h, cube_pile(130, 92, o, 1.45), butter_defs(30, 140))


@art("butter_pile")
def butter_pile():
    # "Bis_1_a": the butter lying in the centre plate before the crumbs come.
    w, h = 200, 140
    o = outline_for(160, 100)
    return svg(w, h, shadow(100, 104, 80, 16, 0.15) + cube_pile(100, 78, o, 1.3), butter_defs(20, 130))


@art("butter_bit")
def butter_bit():
    # A flying bit of butter for the cut bursts.
    w = 40
    o = 2.4
    return svg(w, w, butter_cube(20, 22, 26, o), butter_defs(8, 34))


@art("crumb_clump")
def crumb_clump():
    # "Bis_2" .. "Bis_5": small heaps of crumbs around the butter.
    w, h = 110, 70
    o = outline_for(w, h) + 0.5
    defs = linear("g", 0, 10, 0, 64, [(0, BISCUIT_L), (1, BISCUIT)])
    d = "M8,60 C10,40 26,26 42,24 C52,10 74,10 84,24 C98,30 104,48 102,60 Q55,70 8,60 Z"
    body = shadow(55, 60, 48, 6, 0.15) + outlined(d, "url(#g)", o)
    for x, y, c in ((30, 46, BISCUIT_D), (52, 34, BISCUIT_L), (70, 48, BISCUIT_D), (80, 32, BISCUIT_L)):
        body += ellipse(x, y, 4, 3, c)
    return svg(w, h, body, defs)


@art("crumbs_plate")
def crumbs_plate():
    # "Plate_Biscuitee_Anim" of the mixing: a pink plate heaped with the crushed biscuits.
    w, h = 260, 170
    o = outline_for(w, h)
    defs = linear("g", 0, 40, 0, 130, [(0, BISCUIT_L), (0.6, BISCUIT), (1, BISCUIT_D)])
    body = flat_plate(130, 120, 120, 40, PINK, WHITE, o)
    d = ("M40,128 C44,98 70,76 96,70 C110,48 140,42 160,56 C188,56 214,84 222,112 "
         "C226,120 226,126 222,130 Q130,144 40,128 Z")
    body += outlined(d, "url(#g)", o)
    for x, y, c in ((70, 114, BISCUIT_D), (96, 96, BISCUIT_L), (124, 112, BISCUIT_D), (140, 70, BISCUIT_D),
                    (160, 96, BISCUIT_L), (186, 86, BISCUIT_D), (200, 114, BISCUIT_L), (112, 78, BISCUIT_L)):
        body += ellipse(x, y, 6, 4.5, c)
    body += highlight("M76,100 Q98,74 130,62", 8, 0.5)
    return svg(w, h, body, defs)


@art("mixed_crumbs")
def mixed_crumbs():
    # "Bis_2_a": butter and crumbs stirred together, golden and lumpy, in the plate's well.
    w, h = 320, 160
    o = outline_for(w, h)
    defs = radial("g", 150, 70, 170, [(0, "#F6CF7C"), (0.6, "#E7B062"), (1, BISCUIT_D)])
    d = ("M16,108 C14,72 52,40 100,34 C130,18 186,18 214,34 C262,38 304,70 304,104 "
         "C304,132 250,146 160,146 C70,146 18,136 16,108 Z")
    body = outlined(d, "url(#g)", o)
    lumps = [(70, 84, 18), (112, 62, 16), (160, 50, 18), (206, 64, 16), (246, 88, 18), (120, 104, 20),
             (176, 100, 18), (216, 118, 14), (84, 120, 14), (150, 128, 12)]
    for x, y, r in lumps:
        body += ellipse(x, y, r, r * 0.7, "#F1C46E", o * 0.5, stroke_opacity=0.5)
        body += ellipse(x - r * 0.3, y - r * 0.25, r * 0.35, r * 0.22, BUTTER_L, None, fill_opacity=0.9)
    for x, y in ((96, 90), (140, 80), (190, 82), (230, 102), (130, 126), (200, 130), (60, 104)):
        body += ellipse(x, y, 4, 3, BISCUIT_D)
    body += highlight("M60,70 Q100,40 150,36", 10, 0.5)
    return svg(w, h, body, defs)
