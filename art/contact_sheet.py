#!/usr/bin/env python3
"""Lays every PNG under a folder out on one contact sheet: contact_sheet.py FOLDER [OUT.png]."""
import os
import subprocess
import sys

from build import xml_attr as attr

THUMB_W, THUMB_H, LABEL, COLUMNS = 320, 240, 18, 5


def main():
    folder = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(folder, "contact.png")
    shots = []
    for dirpath, _, files in sorted(os.walk(folder)):
        for f in sorted(files):
            path = os.path.join(dirpath, f)
            if f.endswith(".png") and os.path.abspath(path) != os.path.abspath(out):
                shots.append(os.path.relpath(path, folder))
    if not shots:
        print("contact sheet: no pictures under " + folder, file=sys.stderr)
        return 1
    rows = (len(shots) + COLUMNS - 1) // COLUMNS
    cell_h = THUMB_H + LABEL + 8
    width, height = COLUMNS * (THUMB_W + 8) + 8, rows * cell_h + 8
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
             f'<rect width="{width}" height="{height}" fill="#555"/>']
    for i, shot in enumerate(shots):
        x = 8 + (i % COLUMNS) * (THUMB_W + 8)
        y = 8 + (i // COLUMNS) * cell_h
        parts.append(f'<image href="{attr(shot)}" x="{x}" y="{y}" width="{THUMB_W}" height="{THUMB_H}" '
                     'preserveAspectRatio="xMidYMid meet"/>')
        parts.append(f'<text x="{x}" y="{y + THUMB_H + 14}" font-family="Liberation Sans" font-size="13" '
                     f'fill="#fff">{attr(shot)}</text>')
    parts.append("</svg>")
    sheet = os.path.join(folder, ".contact.svg")
    with open(sheet, "w", encoding="utf-8") as f:
        f.write("".join(parts))
    subprocess.run(["rsvg-convert", "-o", out, sheet], check=True, cwd=folder)
    os.unlink(sheet)
    print(f"contact sheet: {len(shots)} pictures in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
