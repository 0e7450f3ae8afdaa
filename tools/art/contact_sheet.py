#!/usr/bin/env python3
"""Lays SVG sprites out on one sheet, each at its own size with its name under it, to look them over.

Run by hand:  python3 tools/art/contact_sheet.py OUT.svg [--bg '#5a7a9a'] [--zoom 2] FILE.svg ...
then e.g.  rsvg-convert OUT.svg -o OUT.png
"""
import argparse
import pathlib
import re


def read_svg(path):
    text = pathlib.Path(path).read_text()
    w = float(re.search(r'width="([\d.]+)"', text).group(1))
    h = float(re.search(r'height="([\d.]+)"', text).group(1))
    # keep each sprite's ids apart, so two gradients named alike do not collide on the sheet
    tag = re.sub(r"\W", "_", pathlib.Path(path).stem)
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{tag}_{m.group(1)}"', text)
    text = re.sub(r'url\(#([^)]+)\)', lambda m: f"url(#{tag}_{m.group(1)})", text)
    text = re.sub(r"<\?xml[^>]*>", "", text)
    return w, h, text


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("files", nargs="+")
    ap.add_argument("--bg", default="#5a7a9a")
    ap.add_argument("--zoom", type=float, default=1.0)
    ap.add_argument("--width", type=float, default=1400)
    args = ap.parse_args()
    x, y, row_h, pad = 10.0, 10.0, 0.0, 14.0
    items = []
    for f in args.files:
        w, h, text = read_svg(f)
        if x + w > args.width and x > 10:
            x, y, row_h = 10.0, y + row_h + pad + 16, 0.0
        body = re.sub(r"<svg\b", f'<svg x="{x}" y="{y}"', text, count=1)
        items.append(body)
        items.append(f'<text x="{x}" y="{y + h + 12}" font-size="11" font-family="sans-serif" fill="#ffffff">'
                     f"{pathlib.Path(f).stem}</text>")
        x += w + pad
        row_h = max(row_h, h)
    total_h = y + row_h + 30
    z = args.zoom
    out = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{args.width * z}" height="{total_h * z}" '
           f'viewBox="0 0 {args.width} {total_h}"><rect width="100%" height="100%" fill="{args.bg}"/>'
           + "".join(items) + "</svg>\n")
    pathlib.Path(args.out).write_text(out)


if __name__ == "__main__":
    main()
