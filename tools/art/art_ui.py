"""The pieces every scene shares: the candy buttons of the menus and panels, the hints and
particles, the progress bars and the panel with its dimming sheet."""

from art_lib.palette import (
    BUTTER, BUTTER_D, BUTTER_L, CHOC, CREAM, MINT, MINT_D, MINT_L, PINK, SKY, SKY_D, SKY_L, STRAWBERRY,
    STRAWBERRY_D, STRAWBERRY_L, WHITE, WOOD)
from art_lib.pieces import BH, BW, bar_fill, bar_track, candy_button
from art_lib.registry import Pictures
from art_lib.shapes import (
    fill_icon, highlight, outlined, poly_path, rounded_poly_path, star_points, stroke_icon)
from art_lib.svg import fmt, linear, path, radial, shape, svg

PICTURES = Pictures()
art = PICTURES.art


# ------------------------------------------------------------------ buttons

BUTTONS = {
    # name: (size px, face, rim, light)
    "play": (220, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L),
    "more": (160, SKY, SKY_D, SKY_L),
    "rate": (160, BUTTER, BUTTER_D, BUTTER_L),
    "privacy": (160, MINT, MINT_D, MINT_L),
    "exit": (160, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L),
    "home": (160, SKY, SKY_D, SKY_L),
    "ok": (160, BUTTER, BUTTER_D, BUTTER_L),
    "yes": (160, MINT, MINT_D, MINT_L),
    "no": (160, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L),
    "close": (100, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L),
    "share": (160, SKY, SKY_D, SKY_L),
}


def icon_play(cx, cy, r, o):
    k = r * 0.5
    p = [(cx - k * 0.7, cy - k), (cx + k * 1.0, cy), (cx - k * 0.7, cy + k)]
    return fill_icon(rounded_poly_path(p, k * 0.25), o * 1.2)


def icon_more(cx, cy, r, o):
    k = r * 0.22
    out = ""
    for dx in (-1, 1):
        for dy in (-1, 1):
            out += shape("rect", x=cx + dx * k * 1.25 - k, y=cy + dy * k * 1.25 - k,
                         width=2 * k, height=2 * k, rx=k * 0.45, fill=WHITE,
                         stroke=CHOC, stroke_width=o)
    return out


def icon_rate(cx, cy, r, o):
    p = star_points(cx, cy + r * 0.05, r * 0.6, r * 0.27)
    return fill_icon(rounded_poly_path(p, r * 0.06), o)


def icon_privacy(cx, cy, r, o):
    w, h = r * 0.5, r * 0.62
    d = (f"M{fmt(cx)},{fmt(cy - h)} "
         f"C{fmt(cx + w * 0.5)},{fmt(cy - h * 0.8)} {fmt(cx + w * 0.8)},{fmt(cy - h * 0.78)} {fmt(cx + w)},{fmt(cy - h * 0.7)} "
         f"C{fmt(cx + w)},{fmt(cy + h * 0.1)} {fmt(cx + w * 0.6)},{fmt(cy + h * 0.65)} {fmt(cx)},{fmt(cy + h)} "
         f"C{fmt(cx - w * 0.6)},{fmt(cy + h * 0.65)} {fmt(cx - w)},{fmt(cy + h * 0.1)} {fmt(cx - w)},{fmt(cy - h * 0.7)} "
         f"C{fmt(cx - w * 0.8)},{fmt(cy - h * 0.78)} {fmt(cx - w * 0.5)},{fmt(cy - h * 0.8)} {fmt(cx)},{fmt(cy - h)} Z")
    tick = (f"M{fmt(cx - w * 0.45)},{fmt(cy)} L{fmt(cx - w * 0.1)},{fmt(cy + h * 0.32)} "
            f"L{fmt(cx + w * 0.5)},{fmt(cy - h * 0.3)}")
    return fill_icon(d, o) + path(tick, fill="none", stroke=MINT_D, stroke_width=r * 0.13,
                                  stroke_linecap="round", stroke_linejoin="round")


def icon_exit(cx, cy, r, o):
    # A door standing ajar with an arrow going out of it.
    w, h = r * 0.36, r * 0.58
    x0 = cx - r * 0.5
    door = shape("rect", x=x0, y=cy - h, width=2 * w, height=2 * h, rx=r * 0.06,
                 fill=WHITE, stroke=CHOC, stroke_width=o)
    panel = path(f"M{fmt(x0 + 2 * w)},{fmt(cy - h)} L{fmt(x0 + w * 0.9)},{fmt(cy - h * 0.78)} "
                 f"L{fmt(x0 + w * 0.9)},{fmt(cy + h * 1.0)} L{fmt(x0 + 2 * w)},{fmt(cy + h)} Z",
                 fill=SKY_L, stroke=CHOC, stroke_width=o, stroke_linejoin="round")
    knob = shape("circle", cx=x0 + w * 1.15, cy=cy + h * 0.1, r=r * 0.05, fill=CHOC)
    ax = cx + r * 0.05
    arrow = stroke_icon(f"M{fmt(ax)},{fmt(cy)} L{fmt(cx + r * 0.62)},{fmt(cy)} "
                        f"M{fmt(cx + r * 0.42)},{fmt(cy - r * 0.2)} L{fmt(cx + r * 0.62)},{fmt(cy)} "
                        f"L{fmt(cx + r * 0.42)},{fmt(cy + r * 0.2)}", r * 0.13, WHITE, o)
    return door + panel + knob + arrow


def icon_home(cx, cy, r, o):
    w = r * 0.55
    roof = [(cx - w * 1.1, cy - r * 0.02), (cx, cy - r * 0.62), (cx + w * 1.1, cy - r * 0.02)]
    body = [(cx - w * 0.78, cy - r * 0.15), (cx + w * 0.78, cy - r * 0.15),
            (cx + w * 0.78, cy + r * 0.55), (cx - w * 0.78, cy + r * 0.55)]
    out = fill_icon(rounded_poly_path(body, r * 0.06), o)
    out += shape("rect", x=cx - r * 0.14, y=cy + r * 0.17, width=r * 0.28, height=r * 0.38,
                 rx=r * 0.08, fill=STRAWBERRY, stroke=CHOC, stroke_width=o * 0.8)
    out += stroke_icon(poly_path(roof, close=False), r * 0.16, WHITE, o)
    return out


def icon_check(cx, cy, r, o):
    d = (f"M{fmt(cx - r * 0.42)},{fmt(cy + r * 0.02)} L{fmt(cx - r * 0.12)},{fmt(cy + r * 0.32)} "
         f"L{fmt(cx + r * 0.45)},{fmt(cy - r * 0.3)}")
    return stroke_icon(d, r * 0.22, WHITE, o)


def icon_cross(cx, cy, r, o):
    k = r * 0.33
    d = (f"M{fmt(cx - k)},{fmt(cy - k)} L{fmt(cx + k)},{fmt(cy + k)} "
         f"M{fmt(cx + k)},{fmt(cy - k)} L{fmt(cx - k)},{fmt(cy + k)}")
    return stroke_icon(d, r * 0.22, WHITE, o)


def icon_share(cx, cy, r, o):
    a = (cx + r * 0.33, cy - r * 0.36)
    b = (cx - r * 0.36, cy)
    c = (cx + r * 0.33, cy + r * 0.36)
    lines = stroke_icon(f"M{fmt(a[0])},{fmt(a[1])} L{fmt(b[0])},{fmt(b[1])} L{fmt(c[0])},{fmt(c[1])}",
                        r * 0.1, WHITE, o)
    dots = "".join(shape("circle", cx=p[0], cy=p[1], r=r * 0.17, fill=WHITE, stroke=CHOC,
                         stroke_width=o) for p in (a, b, c))
    return lines + dots


for _name, _icon in [("play", icon_play), ("more", icon_more), ("rate", icon_rate),
                     ("privacy", icon_privacy), ("exit", icon_exit), ("home", icon_home),
                     ("ok", icon_check), ("yes", icon_check), ("no", icon_cross),
                     ("close", icon_cross), ("share", icon_share)]:
    art(f"btn_{_name}")(lambda n=_name, i=_icon: candy_button(n, BUTTONS[n], i))


# -------------------------------------------------------------- hint pieces

@art("star")
def star():
    s = 160
    o = s * 0.03
    p = star_points(80, 86, 74, 34)
    defs = radial("g", 64, 60, 90, [(0, BUTTER_L), (0.6, BUTTER), (1, BUTTER_D)])
    body = outlined(rounded_poly_path(p, 9), "url(#g)", o)
    body += highlight("M52,58 Q62,44 74,40", 7, 0.75)
    return svg(s, s, body, defs)


@art("glow")
def glow():
    s = 300
    defs = radial("g", 150, 150, 150, [(0, "#FFF7CF", 0.95), (0.35, BUTTER, 0.8),
                                       (0.7, BUTTER, 0.35), (1, BUTTER, 0)])
    return svg(s, s, shape("circle", cx=150, cy=150, r=150, fill="url(#g)"), defs)


@art("sparkle")
def sparkle():
    s = 60
    c = 30
    d = (f"M{c},2 Q{c + 4},{c - 4} {s - 2},{c} Q{c + 4},{c + 4} {c},{s - 2} "
         f"Q{c - 4},{c + 4} 2,{c} Q{c - 4},{c - 4} {c},2 Z")
    defs = radial("g", c, c, 28, [(0, WHITE), (0.45, BUTTER_L), (1, BUTTER)])
    body = shape("circle", cx=c, cy=c, r=14, fill=BUTTER, fill_opacity=0.35)
    body += path(d, fill="url(#g)")
    return svg(s, s, body, defs)


@art("hand_pointer")
def hand_pointer():
    # A white cartoon hand pointing up, cuff at the bottom.
    w, h = 120, 160
    o = 4.5
    parts = [
        shape("rect", x=42, y=6, width=26, height=84, rx=13),             # index finger
        shape("rect", x=64, y=46, width=22, height=50, rx=11),            # middle
        shape("rect", x=82, y=54, width=20, height=46, rx=10),            # ring
        shape("rect", x=24, y=62, width=80, height=66, rx=26),            # palm
        path("M30,92 Q6,78 12,62 Q20,52 34,66 L44,80 Z"),                # thumb
        shape("rect", x=30, y=118, width=70, height=34, rx=10),           # cuff
    ]
    under = "".join(p.replace("/>", f' fill="{CHOC}" stroke="{CHOC}" stroke-width="{2 * o}" stroke-linejoin="round"/>') for p in parts)
    over = "".join(p.replace("/>", f' fill="{WHITE}"/>') for p in parts[:-1])
    cuff = parts[-1].replace("/>", f' fill="{SKY_L}" stroke="{CHOC}" stroke-width="{o * 0.8}"/>')
    creases = path("M64,64 L64,88 M84,72 L84,92", fill="none", stroke=CHOC,
                   stroke_width=3, stroke_linecap="round", stroke_opacity=0.5)
    creases += path("M34,98 Q44,104 52,98", fill="none", stroke=CHOC, stroke_width=3,
                    stroke_linecap="round", stroke_opacity=0.45)
    nail = shape("ellipse", cx=55, cy=18, rx=6, ry=7, fill=PINK, fill_opacity=0.7)
    return svg(w, h, under + over + cuff + creases + nail)


@art("arrow_hint")
def arrow_hint():
    w, h = 120, 150
    o = 4.5
    p = [(38, 8), (82, 8), (82, 70), (108, 70), (60, 138), (12, 70), (38, 70)]
    defs = linear("g", 0, 0, 0, 140, [(0, WHITE), (1, PINK)])
    body = outlined(rounded_poly_path(p, 8), "url(#g)", o)
    body += highlight("M48,20 L48,66", 7, 0.8)
    return svg(w, h, body, defs)


# -------------------------------------------------------------- bars, panel

art("loading_bar_frame")(lambda: bar_track(800, 100))
art("loading_bar_fill")(lambda: bar_fill(800, 100, STRAWBERRY, STRAWBERRY_D, STRAWBERRY_L))
art("bar_bg")(lambda: bar_track(600, 80))
art("bar_fill")(lambda: bar_fill(600, 80, MINT, MINT_D, MINT_L))


@art("panel")
def panel():
    w, h = 800, 560
    o = 12
    body = shape("rect", x=o, y=o + 14, width=w - 2 * o, height=h - 2 * o - 8, rx=56,
                 fill=CHOC, fill_opacity=0.18)
    body += shape("rect", x=o / 2, y=o / 2, width=w - o, height=h - o - 14, rx=56, fill=CREAM,
                  stroke=CHOC, stroke_width=o)
    # Header band with a scalloped lower edge, where the panel's title goes.
    top = o / 2
    band_h = 100
    n = 12
    step = (w - o) / n
    d = f"M{fmt(o / 2)},{fmt(top + 56)} Q{fmt(o / 2)},{fmt(top)} {fmt(o / 2 + 56)},{fmt(top)} "
    d += f"L{fmt(w - o / 2 - 56)},{fmt(top)} Q{fmt(w - o / 2)},{fmt(top)} {fmt(w - o / 2)},{fmt(top + 56)} "
    d += f"L{fmt(w - o / 2)},{fmt(top + band_h)} "
    for i in range(n):
        x1 = w - o / 2 - step * i
        x2 = x1 - step
        d += f"Q{fmt((x1 + x2) / 2)},{fmt(top + band_h + 34)} {fmt(x2)},{fmt(top + band_h)} "
    d += "Z"
    body += path(d, fill=PINK, stroke=CHOC, stroke_width=o * 0.6, stroke_linejoin="round")
    body += highlight(f"M70,{fmt(top + 30)} L{w - 70},{fmt(top + 30)}", 12, 0.6)
    # A faint inner stitch line around the body.
    body += shape("rect", x=40, y=top + band_h + 44, width=w - 80, height=h - band_h - 110,
                  rx=34, fill="none", stroke=WOOD, stroke_width=5, stroke_dasharray="16 12",
                  stroke_linecap="round")
    return svg(w, h, body)


@art("panel_dim")
def panel_dim():
    # Dims the scene behind an open panel.
    return svg(BW, BH, shape("rect", x=0, y=0, width=BW, height=BH, fill=CHOC, fill_opacity=0.45))
