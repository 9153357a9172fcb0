#!/usr/bin/env python3
"""Draws Korvani's icon for the Linux desktop: the survey target of the window icon
(app/qt/resources/korvani.xpm, app/win32/korvani.ico) as an SVG and as PNGs of the hicolor
sizes. Run it after changing the drawing and commit what it writes; the build only copies.

    python3 packaging/debian/icons/draw_icon.py
"""
import math
import pathlib
import struct
import zlib

# The drawing on the 32-unit grid of the original 32x32 icon.
GRID = 32
CENTRE = 16.0
RADIUS = 15.0
RIM = 1.5  # the dark ring inside the radius
BAR = 2.0  # the width of the dark cross
DARK = (0x1F, 0x2A, 0x36)
YELLOW = (0xF2, 0xC2, 0x30)
BLUE = (0x2F, 0x6F, 0xB0)
SIZES = (16, 24, 32, 48, 64, 128, 256)
SUBSAMPLES = 8  # per pixel and axis, for smooth edges

HERE = pathlib.Path(__file__).resolve().parent


def colour_at(x, y, rim, bar):
    """The colour at a point of the grid, or None outside the target."""
    dx, dy = x - CENTRE, y - CENTRE
    distance = math.hypot(dx, dy)
    if distance > RADIUS:
        return None
    if distance > RADIUS - rim or abs(dx) < bar / 2 or abs(dy) < bar / 2:
        return DARK
    # Yellow top left and bottom right, blue in the other two quarters.
    return YELLOW if (dx < 0) == (dy < 0) else BLUE


def render(size):
    """RGBA rows of the target at size x size pixels."""
    unit = GRID / size
    # Small sizes keep the ring one pixel wide and the cross two (it straddles the centre line),
    # so they stay sharp instead of fading into grey.
    rim = max(RIM, unit)
    bar = max(BAR, 2 * unit)
    rows = []
    for row in range(size):
        pixels = bytearray()
        for column in range(size):
            total = [0.0, 0.0, 0.0]
            covered = 0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    x = (column + (sx + 0.5) / SUBSAMPLES) * unit
                    y = (row + (sy + 0.5) / SUBSAMPLES) * unit
                    colour = colour_at(x, y, rim, bar)
                    if colour is not None:
                        covered += 1
                        for channel in range(3):
                            total[channel] += colour[channel]
            if covered:
                pixels += bytes(round(total[channel] / covered) for channel in range(3))
                pixels.append(round(255 * covered / SUBSAMPLES**2))
            else:
                pixels += b"\0\0\0\0"
        rows.append(bytes(pixels))
    return rows


def png(size, rows):
    """A PNG file: 8-bit RGBA, no filtering, no time stamp, so every run writes the same bytes."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def svg():
    """The same drawing as vector paths: the dark disc, four coloured quarters, the dark cross."""
    def number(value):
        return f"{value:g}"

    def fill(colour):
        return 'fill="#%02X%02X%02X"' % colour

    inner = RADIUS - RIM
    c, r, low, high = (number(v) for v in (CENTRE, inner, CENTRE - inner, CENTRE + inner))
    quarters = [
        (YELLOW, f"M{c} {c}H{low}A{r} {r} 0 0 1 {c} {low}Z"),
        (BLUE, f"M{c} {c}V{low}A{r} {r} 0 0 1 {high} {c}Z"),
        (YELLOW, f"M{c} {c}H{high}A{r} {r} 0 0 1 {c} {high}Z"),
        (BLUE, f"M{c} {c}V{high}A{r} {r} 0 0 1 {low} {c}Z"),
    ]
    bar_start, bar, length = number(CENTRE - BAR / 2), number(BAR), number(2 * inner)
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{GRID}" height="{GRID}" '
             f'viewBox="0 0 {GRID} {GRID}">',
             f'  <circle cx="{c}" cy="{c}" r="{number(RADIUS)}" {fill(DARK)}/>']
    lines += [f'  <path d="{path}" {fill(colour)}/>' for colour, path in quarters]
    lines += [f'  <rect x="{bar_start}" y="{low}" width="{bar}" height="{length}" {fill(DARK)}/>',
              f'  <rect x="{low}" y="{bar_start}" width="{length}" height="{bar}" {fill(DARK)}/>',
              "</svg>"]
    return "\n".join(lines) + "\n"


def main():
    for size in SIZES:
        target = HERE / "hicolor" / f"{size}x{size}" / "apps" / "korvani.png"
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(png(size, render(size)))
    scalable = HERE / "hicolor" / "scalable" / "apps" / "korvani.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    scalable.write_text(svg())


if __name__ == "__main__":
    main()
