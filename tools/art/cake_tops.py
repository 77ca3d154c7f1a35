"""The top faces of the three cakes, as outlines on the cakes' common canvas.

The cake pictures (art_topping.py) are drawn on a 520 x 420 canvas whose centre
sits on the cake object; these are the same top faces, so that the cream
pictures, their trims and the scene's cream spots (tools/scenes/topping_scene.py)
line up with them. Canvas pixels, y down; 100 px is one unit of the cake object.
"""

import math

CANVAS_W, CANVAS_H = 520, 420


def _ellipse(cx, cy, rx, ry, n=48):
    return [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def _star(cx, cy, r_out, r_in, sy):
    out = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + i * 36)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a) * sy))
    return out


TOPS = {
    "round": _ellipse(260, 140, 218, 78),
    "square": [(56, 210), (126, 80), (474, 80), (404, 210)],
    "star": _star(260, 150, 230, 118, 0.42),
}


def inside(poly, x, y):
    """Even-odd test of a point against an outline."""
    hit = False
    for i in range(len(poly)):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def samples(kind, step=6):
    poly = TOPS[kind]
    return [(x, y) for y in range(0, CANVAS_H, step) for x in range(0, CANVAS_W, step) if inside(poly, x, y)]


def spot_centres(kind, count=25, rounds=40):
    """`count` points spread evenly over the top face (a few rounds of Lloyd's relaxation from
    a fixed start), and the radius within which they cover all of it."""
    pts = samples(kind)
    centres = [pts[(i * len(pts)) // count + len(pts) // (2 * count)] for i in range(count)]
    for _ in range(rounds):
        sums = [[0.0, 0.0, 0] for _ in centres]
        for x, y in pts:
            k = min(range(count), key=lambda i: (centres[i][0] - x) ** 2 + (centres[i][1] - y) ** 2)
            sums[k][0] += x
            sums[k][1] += y
            sums[k][2] += 1
        centres = [(s[0] / s[2], s[1] / s[2]) if s[2] else c for s, c in zip(sums, centres)]
    reach = max(min(math.hypot(cx - x, cy - y) for cx, cy in centres) for x, y in pts)
    return centres, reach


def to_local(x, y):
    """Canvas pixels to the cake object's units (y up)."""
    return round((x - CANVAS_W / 2) / 100, 3), round((CANVAS_H / 2 - y) / 100, 3)
