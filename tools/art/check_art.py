#!/usr/bin/env python3
"""Checks every picture in assets/art before it goes into the game.

- Only elements and attributes that SDL2_image's SVG loader draws: shapes,
  paths, groups, linear and radial gradients; no filters, masks, clip paths,
  text, <use>, <image>, patterns, CSS or external references.
- Every url(#id) names a gradient of the same file.
- A view box starting at 0 0 whose size matches width and height, in whole
  pixels (1 world unit = 100 px).
- The file renders: with rsvg-convert, and with SDL2_image itself (the
  little svg_to_png.c next to this script is compiled for that when a C
  compiler and the SDL2_image development files are there).

    tools/art/check_art.py [ART_FOLDER] [--png OUT_FOLDER]

With --png the renders are kept in OUT_FOLDER to be looked at.
Exit status 1 if any file fails.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"
ALLOWED_TAGS = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline",
                "polygon", "linearGradient", "radialGradient", "stop"}
FORBIDDEN_ATTRS = {"style", "class", "filter", "mask", "clip-path", "href",
                   "{http://www.w3.org/1999/xlink}href"}


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def build_sdl_renderer(workdir):
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg_to_png.c")
    cc = shutil.which("cc") or shutil.which("gcc")
    if not cc or not shutil.which("pkg-config"):
        return None
    try:
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_image", "sdl2"],
                               check=True, capture_output=True, text=True).stdout.split()
        exe = os.path.join(workdir, "svg_to_png")
        subprocess.run([cc, "-O2", "-o", exe, src] + flags, check=True, capture_output=True)
        return exe
    except (subprocess.CalledProcessError, OSError):
        return None


def check_structure(path):
    problems = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return [f"not well-formed XML: {e}"]
    if root.tag != SVG_NS + "svg":
        return ["the root element is not <svg> in the SVG namespace"]
    gradients = set()
    refs = set()
    for el in root.iter():
        tag = el.tag.replace(SVG_NS, "")
        if tag not in ALLOWED_TAGS:
            problems.append(f"element <{tag}> is not drawn by the game's loader")
        for k, v in el.attrib.items():
            if k in FORBIDDEN_ATTRS:
                problems.append(f"attribute {k} on <{tag}> is not supported")
            for ref in re.findall(r"url\(#([^)]+)\)", v):
                refs.add(ref)
        if tag in ("linearGradient", "radialGradient") and "id" in el.attrib:
            gradients.add(el.attrib["id"])
    for ref in sorted(refs - gradients):
        problems.append(f"url(#{ref}) names no gradient of this file")
    vb = root.attrib.get("viewBox", "").split()
    w, h = root.attrib.get("width"), root.attrib.get("height")
    if len(vb) != 4 or vb[0] != "0" or vb[1] != "0":
        problems.append("the view box must be '0 0 W H'")
    elif w != vb[2] or h != vb[3]:
        problems.append(f"width/height {w}x{h} differ from the view box {vb[2]}x{vb[3]}")
    elif not (w.isdigit() and h.isdigit()):
        problems.append("width and height must be whole pixels")
    return problems


def main():
    args = sys.argv[1:]
    keep = None
    if "--png" in args:
        i = args.index("--png")
        keep = args[i + 1]
        del args[i:i + 2]
    art = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                            "assets", "art")
    files = sorted(f for f in os.listdir(art) if f.endswith(".svg"))
    if not files:
        print(f"check_art: no SVG files in {art}", file=sys.stderr)
        return 1
    work = tempfile.mkdtemp()
    out = keep or work
    os.makedirs(out, exist_ok=True)
    sdl = build_sdl_renderer(work)
    rsvg = shutil.which("rsvg-convert")
    if not sdl:
        print("check_art: no C compiler or SDL2_image dev files: skipping the loader render",
              file=sys.stderr)
    if not rsvg:
        print("check_art: rsvg-convert missing: skipping that render", file=sys.stderr)
    failed = 0
    try:
        for name in files:
            path = os.path.join(art, name)
            problems = check_structure(path)
            root = None if problems else ET.parse(path).getroot()
            want = (int(root.attrib["width"]), int(root.attrib["height"])) if root is not None else None
            stem = name[:-4]
            renders = []
            if rsvg:
                renders.append(("rsvg-convert", [rsvg, path, "-o"], f"{stem}.rsvg.png"))
            if sdl:
                renders.append(("SDL2_image", [sdl, path], f"{stem}.png"))
            for label, cmd, png in renders:
                target = os.path.join(out, png)
                r = subprocess.run(cmd + [target], capture_output=True, text=True)
                if r.returncode != 0:
                    problems.append(f"{label} cannot draw it: {r.stderr.strip()}")
                    continue
                got = png_size(target)
                if want and got != want:
                    problems.append(f"{label} drew {got}, expected {want}")
            if problems:
                failed += 1
                for p in problems:
                    print(f"{name}: {p}")
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)
    print(f"check_art: {len(files) - failed} of {len(files)} files pass", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
