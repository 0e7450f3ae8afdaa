#!/usr/bin/env python3
"""Composes the roster pictures of every hero from its battle rig, so the roster shows the battle figure.

Each rig (data/rigs/Hero<id>.json) is posed at its setup pose, its slots are drawn in rig order from the
Battle part SVGs, each placed on its bone by the pivot in data/art/Battle/pivots.json, and the result is
written as
  data/art/Icon/avatar_hero_<id>.svg  256 x 256, the full figure on a transparent ground
  data/art/Icon/icon_hero_<id>.svg    128 x 128, head and chest large on a rounded warm plate

Run by hand from the repo root after changing a rig or a part:  python3 tools/art/compose_heroes.py
"""
import json
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
RIGS = ROOT / "data" / "rigs"
BATTLE = ROOT / "data" / "art" / "Battle"
ICON = ROOT / "data" / "art" / "Icon"
HEROES = range(2001, 2011)
PX = 100.0  # reference pixels to a world unit
SKIP = {"shadow"}  # the ground shadow only makes sense on the battlefield
INK = "#2b1b17"


def mul(p, c):
    # affine as (a, b, c, d, tx, ty): x' = a x + c y + tx, y' = b x + d y + ty
    return (p[0] * c[0] + p[2] * c[1], p[1] * c[0] + p[3] * c[1],
            p[0] * c[2] + p[2] * c[3], p[1] * c[2] + p[3] * c[3],
            p[0] * c[4] + p[2] * c[5] + p[4], p[1] * c[4] + p[3] * c[5] + p[5])


def trs(x, y, degrees, sx, sy):
    r = math.radians(degrees)
    cs, sn = math.cos(r), math.sin(r)
    return (cs * sx, sn * sx, -sn * sy, cs * sy, x, y)


def bone_worlds(rig):
    worlds = {}
    for b in rig["bones"]:
        local = trs(b.get("x", 0.0), b.get("y", 0.0), b.get("rotation", 0.0),
                    b.get("scaleX", 1.0), b.get("scaleY", 1.0))
        parent = worlds.get(b.get("parent"), (1.0, 0.0, 0.0, 1.0, 0.0, 0.0))
        worlds[b["name"]] = mul(parent, local)
    return worlds


def read_part(name, serial):
    text = (BATTLE / f"{name}.svg").read_text()
    w = float(re.search(r'<svg[^>]*\bwidth="([\d.]+)"', text).group(1))
    h = float(re.search(r'<svg[^>]*\bheight="([\d.]+)"', text).group(1))
    vb = re.search(r'viewBox="([^"]+)"', text)
    inner = re.sub(r"^.*?<svg[^>]*>", "", text, count=1, flags=re.S)
    inner = re.sub(r"</svg>\s*$", "", inner.strip())
    # a part drawn twice (both legs) must not repeat an id
    tag = f"p{serial}_"
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{tag}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{tag}{m.group(1)})", inner)
    return w, h, (vb.group(1) if vb else f"0 0 {w:g} {h:g}"), inner


def compose(hero, pivots):
    """Returns (svg body in figure pixels with y down, bounding box (x0, y0, x1, y1), the neck (x, y))."""
    rig = json.loads((RIGS / f"Hero{hero}.json").read_text())
    worlds = bone_worlds(rig)
    body, box = [], [math.inf, math.inf, -math.inf, -math.inf]
    for serial, slot in enumerate(rig["slots"]):
        if slot["name"] in SKIP or not slot.get("sprite"):
            continue
        name = slot["sprite"].split("/", 1)[1]
        w, h, vb, inner = read_part(name, serial)
        pv = pivots.get(name, {})
        px, py = pv.get("pivotX", 0.5), pv.get("pivotY", 0.5)
        a, b, c, d, tx, ty = worlds[slot["bone"]]
        # part pixel (u, v), v down -> bone local (u - px w, h (1 - py) - v) -> world -> picture (x, -y)
        ox, oy = -px * w, h * (1.0 - py)
        m = (a, -b, -c, d, a * ox + c * oy + tx * PX, -(b * ox + d * oy) - ty * PX)
        for u, v in ((0, 0), (w, 0), (0, h), (w, h)):
            x, y = m[0] * u + m[2] * v + m[4], m[1] * u + m[3] * v + m[5]
            box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
        body.append(f'<g transform="matrix({m[0]:.4f} {m[1]:.4f} {m[2]:.4f} {m[3]:.4f} {m[4]:.2f} {m[5]:.2f})">'
                    f'<svg width="{w:g}" height="{h:g}" viewBox="{vb}" overflow="visible">{inner}</svg></g>')
    neck = worlds.get("head", (0, 0, 0, 0, 0, 0))
    return "".join(body), box, (neck[4] * PX, -neck[5] * PX)


def avatar(body, box, s):
    size, margin = 256.0, 12.0
    # the hero's root in the middle across, so it stands centred on a pedestal whatever it holds; feet on the
    # bottom margin; every hero at one scale so the roster lines up
    tx = size / 2
    ty = size - margin - s * box[3]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'<g transform="translate({tx:.2f} {ty:.2f}) scale({s:.4f})">{body}</g>\n</svg>\n')


def icon(body, neck):
    # head and chest fill the plate, the neck at one place for every hero; hats and legs run off the rim
    s = 1.0
    tx = 57 - s * neck[0]
    ty = 80 - s * neck[1]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'<defs><clipPath id="plate"><rect x="12" y="12" width="104" height="104" rx="18"/></clipPath></defs>\n'
            f'<rect x="4" y="4" width="120" height="120" rx="24" fill="#b4541f" stroke="{INK}" stroke-width="4" '
            f'stroke-linejoin="round"/>'
            f'<rect x="12" y="12" width="104" height="104" rx="18" fill="#f0a24e"/>'
            f'<circle cx="64" cy="58" r="40" fill="#ffd27a" fill-opacity="0.7"/>'
            f'<path d="M22 30 Q22 20 32 20 L96 20" fill="none" stroke="#ffffff" stroke-opacity="0.3" stroke-width="5" '
            f'stroke-linecap="round"/>\n'
            f'<g clip-path="url(#plate)"><g transform="translate({tx:.2f} {ty:.2f}) scale({s:.4f})">{body}</g></g>\n'
            f'<rect x="12" y="12" width="104" height="104" rx="18" fill="none" stroke="{INK}" stroke-width="3"/>\n'
            f'</svg>\n')


def main():
    pivots = json.loads((BATTLE / "pivots.json").read_text())
    figures = {hero: compose(hero, pivots) for hero in HEROES}
    size, margin = 256.0, 12.0
    scale = min((size - 2 * margin) / max(2 * max(-box[0], box[2]), box[3] - box[1])
                for _, box, _ in figures.values())
    for hero, (body, box, neck) in figures.items():
        (ICON / f"avatar_hero_{hero}.svg").write_text(avatar(body, box, scale))
        (ICON / f"icon_hero_{hero}.svg").write_text(icon(body, neck))


if __name__ == "__main__":
    main()
