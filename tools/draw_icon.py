#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon: Saturn's globe and rings with two moons in the
colours of the chart's screen, on a black rounded square.

    draw_icon.py OUTDIR SIZE...

writes OUTDIR/saturnchart.svg and OUTDIR/saturnchart-SIZE.png (RGBA,
antialiased) for each SIZE in pixels. The SVG and the PNGs are drawn from the
one description below: coordinates in units of the icon's side, y down."""
import math
import os
import struct
import sys
import zlib

# --- the picture --------------------------------------------------------------
CENTRE = (0.5, 0.5)        # Saturn's centre
TILT = math.radians(-16)   # the ring plane's turn on the page, counterclockwise
OPENING = math.radians(24) # ring opening B: the rings' minor/major axis is sin B
SQUARE_INSET = 0.02        # the black square's margin
SQUARE_RADIUS = 0.13       # its corners' radius
KM = 0.40 / 136775         # icon units per km: the A ring's outer edge at 0.40

BLACK = (0x00, 0x00, 0x00)
GLOBE = (0xAA, 0xAA, 0xAA)      # colour 7, as the chart draws the globe
RING = (0xFF, 0xFF, 0xFF)       # colour 15
INNER_RING = (0x55, 0x55, 0x55) # colour 8

# Ring bands: inner and outer radius in km, colour (the Cassini division left open).
BANDS = [
    (74658, 92000, INNER_RING),   # C ring
    (92000, 117580, RING),        # B ring
    (122170, 136775, RING),       # A ring
]
EQUATOR_KM, POLE_KM = 60268, 54364
# Moons on orbits in the ring plane: orbit radius (icon units), angle from
# the rings' major axis (degrees, towards the near side), dot radius, colour.
MOONS = [
    (0.46, -28, 0.030, (0xFF, 0xFF, 0x55)),  # colour 14
    (0.45, 165, 0.024, (0x55, 0xFF, 0xFF)),  # colour 11
]


def globe_axes():
    """Semi-axes of the globe's outline (icon units): equator, apparent pole."""
    a = EQUATOR_KM * KM
    c = POLE_KM * KM
    b = math.sqrt((c * math.cos(OPENING)) ** 2 + (a * math.sin(OPENING)) ** 2)
    return a, b


def moon_centres():
    """Page positions of the moons (icon units)."""
    out = []
    for radius, angle, dot, colour in MOONS:
        u = radius * math.cos(math.radians(angle))
        v = radius * math.sin(OPENING) * math.sin(math.radians(angle))
        x = CENTRE[0] + u * math.cos(TILT) - v * math.sin(TILT)
        y = CENTRE[1] + u * math.sin(TILT) + v * math.cos(TILT)
        out.append((x, y, dot, colour))
    return out


# --- raster -------------------------------------------------------------------
def colour_at(x, y, moons, globe):
    """RGBA of the point (x, y) of the page, icon units; None outside the square."""
    lo, hi, r = SQUARE_INSET, 1 - SQUARE_INSET, SQUARE_RADIUS
    if not (lo <= x <= hi and lo <= y <= hi):
        return None
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return None
    dx, dy = x - CENTRE[0], y - CENTRE[1]
    # Ring frame: u along the major axis, v along the minor, positive on the near side.
    u = dx * math.cos(TILT) + dy * math.sin(TILT)
    v = -dx * math.sin(TILT) + dy * math.cos(TILT)
    rho = math.hypot(u, v / math.sin(OPENING)) / KM  # km in the ring plane
    band = None
    for inner, outer, colour in BANDS:
        if inner <= rho < outer:
            band = colour
    ga, gb = globe
    if band is not None and v > 0:
        return band  # near side of the rings, over the globe
    if (u / ga) ** 2 + (v / gb) ** 2 <= 1:
        return GLOBE
    if band is not None:
        return band
    for mx, my, dot, colour in moons:
        if (x - mx) ** 2 + (y - my) ** 2 <= dot * dot:
            return colour
    return BLACK


def render(size):
    """Rows of RGBA bytes, size by size pixels, 4x4 samples per pixel."""
    n = 4
    moons = moon_centres()
    globe = globe_axes()
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size,
                                  moons, globe)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


# --- SVG ----------------------------------------------------------------------
def svg_text():
    side = 256.0

    def f(value):
        return "%.3f" % (value * side)

    def hexcolour(c):
        return "#%02X%02X%02X" % c

    def annulus(inner, outer):
        s = math.sin(OPENING)
        d = ""
        for radius in (outer * KM, inner * KM):
            d += "M %s,%s a %s,%s 0 1 0 %s,0 a %s,%s 0 1 0 %s,0 Z " % (
                f(CENTRE[0] - radius), f(CENTRE[1]), f(radius), f(radius * s), f(2 * radius),
                f(radius), f(radius * s), f(-2 * radius))
        return d.strip()

    bands = "".join('    <path fill-rule="evenodd" fill="%s" d="%s"/>\n' %
                    (hexcolour(c), annulus(i, o)) for i, o, c in BANDS)
    ga, gb = globe_axes()
    moons = "".join('  <circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' %
                    (f(x), f(y), f(dot), hexcolour(c)) for x, y, dot, c in moon_centres())
    tilt = "rotate(%.3f %s %s)" % (math.degrees(TILT), f(CENTRE[0]), f(CENTRE[1]))
    inset, width = SQUARE_INSET, 1 - 2 * SQUARE_INSET
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
        '  <title>saturnchart</title>\n'
        '  <defs>\n'
        '    <clipPath id="near" clipPathUnits="userSpaceOnUse">\n'
        '      <rect x="0" y="%s" width="%s" height="%s"/>\n'
        '    </clipPath>\n'
        '  </defs>\n'
        '  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#000000"/>\n'
        '%s'
        '  <g transform="%s">\n'
        '%s'
        '    <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>\n'
        '    <g clip-path="url(#near)">\n'
        '%s'
        '    </g>\n'
        '  </g>\n'
        '</svg>\n') % (
            f(CENTRE[1]), f(1), f(1), f(inset), f(inset), f(width), f(width), f(SQUARE_RADIUS),
            moons, tilt, bands, f(CENTRE[0]), f(CENTRE[1]), f(ga), f(gb), hexcolour(GLOBE),
            bands.replace("    <path", "      <path"))


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: draw_icon.py OUTDIR SIZE...\n")
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    with open(os.path.join(outdir, "saturnchart.svg"), "w") as out:
        out.write(svg_text())
    for text in argv[2:]:
        size = int(text)
        write_png(os.path.join(outdir, "saturnchart-%d.png" % size), size, render(size))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
