"""Writing SVG as SDL2_image's loader draws it: plain presentation attributes, basic shapes
and paths, linear and radial gradients in user-space units. 1 world unit = 100 px."""


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = fmt(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


def svg(w, h, body, defs=""):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n')
    if defs:
        head += f"<defs>\n{defs}</defs>\n"
    return head + body + "</svg>\n"


def shape(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>\n"


def path(d, **kw):
    return shape("path", d=d, **kw)


def linear(gid, x1, y1, x2, y2, stops):
    s = "".join(
        f'  <stop offset="{fmt(o)}" stop-color="{c}"'
        + (f' stop-opacity="{fmt(a)}"' if a != 1 else "") + "/>\n"
        for o, c, a in norm_stops(stops))
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f'x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">\n'
            f"{s}</linearGradient>\n")


def radial(gid, cx, cy, r, stops):
    s = "".join(
        f'  <stop offset="{fmt(o)}" stop-color="{c}"'
        + (f' stop-opacity="{fmt(a)}"' if a != 1 else "") + "/>\n"
        for o, c, a in norm_stops(stops))
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
            f'cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">\n{s}</radialGradient>\n')


def norm_stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s
