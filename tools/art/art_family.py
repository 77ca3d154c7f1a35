"""Pictures meant for grown-ups, drawn plain on purpose so that a child does not take them
for a toy of the game: the grown-ups' gate (card and number keys), the settings card with its
switches and language key and the small gear that opens it, and the simulated test ads, which look unlike the
game (a flat grey frame, no candy colours)."""

import math

from art_lib.palette import WHITE
from art_lib.pieces import BH, BW
from art_lib.registry import Pictures
from art_lib.svg import fmt, path, shape, svg

PICTURES = Pictures()
art = PICTURES.art

PAPER = "#F4F5F7"
SLATE = "#5B6470"
SLATE_D = "#3A414B"
SLATE_L = "#C9CED6"
AD_GREY = "#2E3238"
AD_GREY_L = "#474C54"
SWITCH_ON = "#4C8C6A"


def plain_card(w, h):
    body = shape("rect", x=8, y=14, width=w - 16, height=h - 20, rx=28, fill=SLATE_D, fill_opacity=0.25)
    body += shape("rect", x=6, y=6, width=w - 12, height=h - 16, rx=28, fill=PAPER, stroke=SLATE, stroke_width=6)
    body += shape("rect", x=6, y=6, width=w - 12, height=86, rx=28, fill=SLATE_L)
    body += shape("rect", x=6, y=60, width=w - 12, height=32, fill=SLATE_L)
    return svg(w, h, body)


@art("gate_card")
def gate_card():
    # 9.6 x 6.6 units: the title band, the question, the answer's two boxes and ten keys.
    return plain_card(960, 660)


@art("settings_card")
def settings_card():
    return plain_card(900, 640)


@art("gate_key")
def gate_key():
    # A flat number key, 1.6 x 1.45: big enough for a grown-up's thumb, dull enough for a child.
    w, h = 160, 145
    body = shape("rect", x=6, y=12, width=w - 12, height=h - 16, rx=22, fill=SLATE_D, fill_opacity=0.3)
    body += shape("rect", x=6, y=6, width=w - 12, height=h - 18, rx=22, fill=WHITE, stroke=SLATE, stroke_width=6)
    return svg(w, h, body)


@art("gate_entry")
def gate_entry():
    # One box of the answer, 0.9 x 0.95: sunk into the card, filled as the digits are tapped.
    w, h = 90, 95
    body = shape("rect", x=5, y=5, width=w - 10, height=h - 10, rx=12, fill=SLATE_L, fill_opacity=0.45,
                 stroke=SLATE, stroke_width=4)
    body += shape("rect", x=18, y=h - 22, width=w - 36, height=5, rx=2.5, fill=SLATE)
    return svg(w, h, body)


def switch(on):
    w, h = 200, 100
    track = SWITCH_ON if on else SLATE_L
    knob_x = 150 if on else 50
    body = shape("rect", x=4, y=4, width=w - 8, height=h - 8, rx=(h - 8) / 2, fill=track, stroke=SLATE, stroke_width=6)
    body += shape("circle", cx=knob_x, cy=h / 2, r=36, fill=WHITE, stroke=SLATE, stroke_width=6)
    return svg(w, h, body)


@art("switch_on")
def switch_on():
    return switch(True)


@art("switch_off")
def switch_off():
    return switch(False)


@art("language_button")
def language_button():
    # 3.2 x 1: the language's own name on a plain key, with an arrow for "the next one".
    w, h = 320, 100
    body = shape("rect", x=6, y=10, width=w - 12, height=h - 14, rx=24, fill=SLATE_D, fill_opacity=0.3)
    body += shape("rect", x=6, y=6, width=w - 12, height=h - 16, rx=24, fill=WHITE, stroke=SLATE, stroke_width=6)
    body += path("M262,30 L284,47 L262,64", fill="none", stroke=SLATE, stroke_width=8, stroke_linecap="round",
                 stroke_linejoin="round")
    return svg(w, h, body)


@art("btn_grown_ups")
def btn_grown_ups():
    # A small grey gear, 0.8 x 0.8, nothing like the menu's candy buttons.
    c, r_out, r_in = 40, 34, 25
    pts = []
    for i in range(32):
        a = i * math.pi / 16
        r = r_out if (i // 2) % 2 == 0 else r_in
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts) + " Z"
    body = path(d, fill=SLATE_L, stroke=SLATE, stroke_width=4, stroke_linejoin="round")
    body += shape("circle", cx=c, cy=c, r=10, fill=PAPER, stroke=SLATE, stroke_width=4)
    return svg(80, 80, body)


# ------------------------------------------------------------------ the simulated test ads

@art("ad_screen")
def ad_screen():
    # Full screen: flat grey with a thin light frame; the texts say the rest.
    body = shape("rect", x=0, y=0, width=BW, height=BH, fill=AD_GREY)
    body += shape("rect", x=40, y=40, width=BW - 80, height=BH - 80, fill="none", stroke=AD_GREY_L, stroke_width=6)
    body += shape("rect", x=60, y=60, width=BW - 120, height=BH - 120, fill="none", stroke="#8A9099",
                  stroke_width=3, stroke_dasharray="24 16")
    return svg(BW, BH, body)


def banner(w, h):
    body = shape("rect", x=0, y=0, width=w, height=h, fill=AD_GREY)
    body += shape("rect", x=3, y=3, width=w - 6, height=h - 6, fill="none", stroke="#8A9099", stroke_width=3)
    return svg(w, h, body)


@art("ad_banner")
def ad_banner():
    return banner(640, 100)


@art("ad_banner_smart")
def ad_banner_smart():
    return banner(BW, 90)


@art("ad_skip")
def ad_skip():
    w, h = 220, 90
    body = shape("rect", x=3, y=3, width=w - 6, height=h - 6, rx=10, fill=AD_GREY_L, stroke="#C9CED6", stroke_width=4)
    body += path("M160,28 L186,45 L160,62 Z M186,26 L194,26 L194,64 L186,64 Z", fill="#E6E8EB")
    return svg(w, h, body)


@art("ad_close")
def ad_close():
    # The ad's own close cross: plain, high contrast, 1 x 1.
    body = shape("circle", cx=50, cy=50, r=44, fill="#E6E8EB", stroke=AD_GREY, stroke_width=6)
    body += path("M32,32 L68,68 M68,32 L32,68", fill="none", stroke=AD_GREY, stroke_width=10, stroke_linecap="round")
    return svg(100, 100, body)
