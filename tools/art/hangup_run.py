#!/usr/bin/env python3
"""Draws the hang-up tab's flip-book: a banner on the march along a footprinted path.

Run by hand from the repo root:  python3 tools/art/hangup_run.py
It rewrites data/art/UI/hangup_run_0.svg ... hangup_run_3.svg.
"""
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "data" / "art" / "UI"
FRAMES = 4
STEP = 40  # footprint pair spacing; the prints scroll one quarter of it per frame so the loop is seamless
INK = "#2b1b17"


def path_y(x):
    # gentle rise and fall of the road across the picture
    return 92 + 6 * math.sin(x / 200 * math.pi * 2)


def footprint(x, y, opacity):
    return (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="5" ry="3" fill="#6b3a22" fill-opacity="{opacity:.2f}"/>'
            f'<circle cx="{x + 5.5:.1f}" cy="{y:.1f}" r="1.6" fill="#6b3a22" fill-opacity="{opacity:.2f}"/>')


def frame(k):
    bob = [0, -4, -1, 3][k]
    lean = [2, 0, -2, 0][k]
    wave = [0, 1, 0, -1][k]
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120" viewBox="0 0 200 120">']
    # the road
    top = " ".join(f"L{x} {path_y(x) - 9:.1f}" for x in range(0, 201, 20))
    bottom = " ".join(f"L{x} {path_y(x) + 9:.1f}" for x in range(200, -1, -20))
    parts.append(f'<path d="M0 {path_y(0) - 9:.1f} {top[top.index("L", 1):]} {bottom} Z" fill="#d9b47a" '
                 f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    shine = " L".join(f"{x} {path_y(x) - 4.5:.1f}" for x in range(8, 129, 10))
    parts.append(f'<path d="M{shine}" fill="none" stroke="#f6e2b8" stroke-width="2.5" stroke-linecap="round" '
                 f'stroke-linejoin="round"/>')
    # footprints behind the marcher, fading towards the left edge
    x = 92 - (k * STEP // FRAMES)
    side = 0
    while x > -10:
        y = path_y(x) + (-3.5 if side % 2 == 0 else 3.5)
        parts.append(footprint(x, y, 0.25 + 0.55 * max(0.0, x) / 92))
        x -= STEP / 2
        side += 1
    # the pole, bobbing with each step
    base_x, base_y = 104, path_y(104) + bob * 0.3
    tip_x, tip_y = base_x + lean, 14 + bob
    parts.append(f'<path d="M{base_x} {base_y:.1f} L{tip_x} {tip_y:.1f}" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    parts.append(f'<path d="M{base_x} {base_y:.1f} L{tip_x} {tip_y:.1f}" stroke="#8a5530" stroke-width="4" stroke-linecap="round"/>')
    # the banner flying back from the pole, its tail waving
    fx, fy = tip_x - 2, tip_y + 6
    w1, w2 = 8 * wave, -8 * wave
    flag = (f"M{fx} {fy} Q{fx - 24} {fy - 6 + w1} {fx - 52} {fy + 2} L{fx - 42} {fy + 17 + w1 * 0.5} "
            f"L{fx - 54} {fy + 34} Q{fx - 26} {fy + 30 + w2} {fx} {fy + 36} Z")
    parts.append(f'<path d="{flag}" fill="#d8452b" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    parts.append(f'<path d="M{fx - 6} {fy + 8} Q{fx - 24} {fy + 4 + w1} {fx - 42} {fy + 9}" fill="none" '
                 f'stroke="#ff9a6a" stroke-width="3" stroke-linecap="round"/>')
    parts.append(f'<circle cx="{fx - 22}" cy="{fy + 19 + wave:.1f}" r="7" fill="#f2c94a" stroke="{INK}" stroke-width="2.5"/>')
    parts.append(f'<circle cx="{tip_x}" cy="{tip_y - 3:.1f}" r="5" fill="#f2c94a" stroke="{INK}" stroke-width="2.5"/>')
    # a puff of dust kicked up at the foot of the pole
    puff = [(96, 0.55), (88, 0.4), (80, 0.25), (72, 0.12)]
    px, po = puff[k]
    parts.append(f'<circle cx="{px}" cy="{path_y(px) - 4:.1f}" r="{4 + k}" fill="#fff1d0" fill-opacity="{po}"/>')
    parts.append("</svg>")
    return "".join(parts) + "\n"


def main():
    for k in range(FRAMES):
        (OUT / f"hangup_run_{k}.svg").write_text(frame(k))


if __name__ == "__main__":
    main()
