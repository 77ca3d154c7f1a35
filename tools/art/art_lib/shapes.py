"""Outlines as path data, and the house look drawn with them: the chocolate outline at
about 3 % of the object's size, the soft shadow under what stands, the white highlight."""

import math

from art_lib.palette import CHOC, WHITE
from art_lib.svg import fmt, path, shape


def poly_path(points, close=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + (" Z" if close else "")


def rounded_poly_path(points, radius):
    """A closed polygon with every corner rounded by a quadratic curve."""
    n = len(points)
    d = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        def toward(a, b, r):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy) or 1
            r = min(r, ln / 2.2)
            return (a[0] + dx / ln * r, a[1] + dy / ln * r)
        a = toward(p1, p0, radius)
        b = toward(p1, p2, radius)
        d.append(("M" if i == 0 else "L") + f"{fmt(a[0])},{fmt(a[1])}")
        d.append(f"Q{fmt(p1[0])},{fmt(p1[1])} {fmt(b[0])},{fmt(b[1])}")
    return " ".join(d) + " Z"


def smooth_closed_path(points):
    """A smooth closed curve through the points (Catmull-Rom as cubics)."""
    n = len(points)
    d = f"M{fmt(points[0][0])},{fmt(points[0][1])} "
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += (f"C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} "
              f"{fmt(p2[0])},{fmt(p2[1])} ")
    return d + "Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0, sy=1.0):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a) * sy))
    return out


def capsule(x, y, w, h):
    r = h / 2
    return (f"M{fmt(x + r)},{fmt(y)} L{fmt(x + w - r)},{fmt(y)} "
            f"A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w - r)},{fmt(y + h)} "
            f"L{fmt(x + r)},{fmt(y + h)} A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + r)},{fmt(y)} Z")


def cylinder_side(cx, top, rx, ry, h):
    """The side of an upright cylinder seen from a little above."""
    return (f"M{fmt(cx - rx)},{fmt(top)} L{fmt(cx - rx)},{fmt(top + h)} "
            f"A{fmt(rx)},{fmt(ry)} 0 0 0 {fmt(cx + rx)},{fmt(top + h)} "
            f"L{fmt(cx + rx)},{fmt(top)} Z")


def drips_path(points_top, depth_fn):
    """Frosting that runs down from an edge given left to right: the edge
    points, then a wavy lower border of rounded drips, back to the start."""
    d = f"M{fmt(points_top[0][0])},{fmt(points_top[0][1])} "
    for x, y in points_top[1:]:
        d += f"L{fmt(x)},{fmt(y)} "
    # Back along the lower border, from right to left.
    n = len(points_top)
    prev = None
    for i in range(n - 1, -1, -1):
        x, y = points_top[i]
        yy = y + depth_fn(i, n)
        if prev is None:
            d += f"L{fmt(x)},{fmt(yy)} "
        else:
            px, py = prev
            d += f"Q{fmt((px + x) / 2)},{fmt(max(py, yy) + 6)} {fmt(x)},{fmt(yy)} "
        prev = (x, yy)
    return d + "Z"


def outline_for(w, h):
    """About 3 % of the object's size."""
    return round(0.03 * math.sqrt(w * h), 1)


def outlined(d, fill, width, **kw):
    """A filled path with the chocolate outline, joins rounded."""
    return path(d, fill=fill, stroke=CHOC, stroke_width=width,
                stroke_linejoin="round", stroke_linecap="round", **kw)


def ellipse(cx, cy, rx, ry, fill, o=None, **kw):
    if o:
        return shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=CHOC,
                     stroke_width=o, **kw)
    return shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)


def shadow(cx, cy, rx, ry, opacity=0.18):
    """The soft darker ellipse under things that stand on a surface."""
    return shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=CHOC,
                 fill_opacity=opacity)


def highlight(d, width, opacity=0.55):
    """A lighter curved stripe."""
    return path(d, fill="none", stroke=WHITE, stroke_opacity=opacity,
                stroke_width=width, stroke_linecap="round")


def stroke_icon(d, width, colour=WHITE, outline=None):
    """An icon drawn as a thick white stroke with a chocolate rim."""
    o = outline if outline is not None else max(3.0, width * 0.3)
    return (path(d, fill="none", stroke=CHOC, stroke_width=width + 2 * o,
                 stroke_linecap="round", stroke_linejoin="round")
            + path(d, fill="none", stroke=colour, stroke_width=width,
                   stroke_linecap="round", stroke_linejoin="round"))


def fill_icon(d, o, colour=WHITE):
    return outlined(d, colour, o)
