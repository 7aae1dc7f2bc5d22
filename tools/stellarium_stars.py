#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the star catalogue files of Debian's stellarium-data 0.22
(usr/share/stellarium/stars/default/stars_*.cat) and writes the stars of the
band Saturn can reach, within MAX_BETA degrees of the J2000 ecliptic, as
data/stars/stars.txt: one star a line, sorted by right ascension.

Usage: stellarium_stars.py [STARS_FOLDER] OUTPUT.txt
  STARS_FOLDER  default /usr/share/stellarium/stars/default

The files' layout: a 32-byte header, a table of star counts per zone of a
geodesic grid built on an icosahedron (level L: 20 * 4^L zones), then the
records, zone after zone. A star's J2000 place is a gnomonic offset from its
zone's centre along the zone's east and north axes; its proper motion is
stored as the gnomonic rate, which is turned back into the star's own
east and north components. V is the lower edge of a 0.05 mag bin: half a
bin is added. Needs only Python 3."""
import hashlib
import math
import os
import struct
import sys

MAX_BETA = 3.4  # degrees from the J2000 ecliptic
OBLIQUITY_J2000 = math.radians(84381.406 / 3600)  # IAU 2006
MAGIC = 0x835F040A
FILES = ["stars_0_0v0_8.cat", "stars_1_0v0_8.cat", "stars_2_0v0_8.cat", "stars_3_1v0_4.cat"]


def unit(v):
    n = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / n, v[1] / n, v[2] / n)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def icosahedron():
    g = (1 + math.sqrt(5)) / 2
    b = 1 / math.sqrt(1 + g * g)
    a = g * b
    v = [(a, -b, 0), (a, b, 0), (-a, b, 0), (-a, -b, 0), (0, a, -b), (0, a, b), (0, -a, b),
         (0, -a, -b), (-b, 0, a), (b, 0, a), (b, 0, -a), (-b, 0, -a)]
    faces = [(1, 0, 10), (0, 1, 9), (0, 9, 6), (9, 8, 6), (0, 7, 10), (6, 7, 0), (7, 6, 3),
             (6, 8, 3), (11, 10, 7), (7, 3, 11), (3, 2, 11), (2, 3, 8), (10, 11, 4), (2, 4, 11),
             (5, 4, 2), (2, 8, 5), (4, 1, 10), (4, 5, 1), (5, 9, 1), (8, 9, 5)]
    return [(v[p], v[q], v[r]) for p, q, r in faces]


def zones(level):
    """The corner triples of the zones of a level, in zone order."""
    tri = icosahedron()
    for _ in range(level):
        nxt = []
        for c0, c1, c2 in tri:
            m0, m1, m2 = unit(add(c1, c2)), unit(add(c2, c0)), unit(add(c0, c1))
            nxt += [(c0, m2, m1), (m2, c1, m0), (m1, m0, c2), (m0, m1, m2)]
        tri = nxt
    return tri


def zone_frames(level):
    frames = []
    for c0, c1, c2 in zones(level):
        c = unit(add(add(c0, c1), c2))
        a0 = unit(cross((0, 0, 1), c))
        a1 = cross(c, a0)
        frames.append((c, a0, a1, (c0, c1, c2)))
    return frames


def scale_of(frames):
    g = 0
    for c, a0, a1, corners in frames:
        for p in corners:
            g = max(g, max(abs(dot(p, a0)), abs(dot(p, a1))) / dot(p, c))
    return g


def signed(value, bits):
    return value - (1 << bits) if value & (1 << (bits - 1)) else value


def read_file(path):
    """Yields (hip, component, ra_deg, dec_deg, pmra_cosdec, pmdec, v) for
    every record; proper motions in mas/yr along the star's east and north."""
    with open(path, "rb") as f:
        data = f.read()
    magic, rtype, major, minor, level, mag_min, mag_range, mag_steps = struct.unpack_from(
        "<IiiiiiiI", data, 0)
    if magic != MAGIC:
        raise SystemExit("%s: not a star catalogue file (magic %08x)" % (path, magic))
    if rtype not in (0, 1):
        raise SystemExit("%s: record type %d not read here" % (path, rtype))
    nzones = 20 * 4 ** level
    counts = struct.unpack_from("<%dI" % nzones, data, 32)
    size = 28 if rtype == 0 else 10
    if len(data) != 32 + 4 * nzones + size * sum(counts):
        raise SystemExit("%s: %d bytes, the header and counts call for %d"
                         % (path, len(data), 32 + 4 * nzones + size * sum(counts)))
    frames = zone_frames(level)
    s = scale_of(frames) / ((1 << (31 if rtype == 0 else 19)) - 1)
    step = mag_range / 1000.0 / mag_steps
    pos = 32 + 4 * nzones
    for z in range(nzones):
        c, a0, a1, _ = frames[z]
        for _ in range(counts[z]):
            if rtype == 0:
                word, x0, x1, bv, mag, sp, d0, d1, plx = struct.unpack_from(
                    "<IiiBBHiii", data, pos)
                hip, comp = word & 0xFFFFFF, word >> 24
            else:
                bits = int.from_bytes(data[pos:pos + 10], "little")
                x0 = signed(bits & 0xFFFFF, 20)
                x1 = signed((bits >> 20) & 0xFFFFF, 20)
                d0 = signed((bits >> 40) & 0x3FFF, 14)
                d1 = signed((bits >> 54) & 0x3FFF, 14)
                mag = (bits >> 75) & 0x1F
                hip, comp = 0, 0
            pos += size
            xi, eta = x0 * s, x1 * s
            p = unit((c[0] + xi * a0[0] + eta * a1[0], c[1] + xi * a0[1] + eta * a1[1],
                      c[2] + xi * a0[2] + eta * a1[2]))
            q = 1 + xi * xi + eta * eta
            k = q ** -1.5 / 10
            pm_east = k * ((1 + eta * eta) * d0 - xi * eta * d1)
            pm_north = k * ((1 + xi * xi) * d1 - xi * eta * d0)
            ra = math.degrees(math.atan2(p[1], p[0])) % 360
            dec = math.degrees(math.asin(max(-1.0, min(1.0, p[2]))))
            v = mag_min / 1000.0 + mag * step + step / 2
            yield hip, comp, ra, dec, pm_east, pm_north, v, p


def ecliptic_latitude(p):
    e = OBLIQUITY_J2000
    return math.degrees(math.asin(-math.sin(e) * p[1] + math.cos(e) * p[2]))


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main(argv):
    args = argv[1:]
    folder = "/usr/share/stellarium/stars/default"
    if args and os.path.isdir(args[0]):
        folder = args.pop(0)
    if len(args) != 1:
        raise SystemExit(__doc__)
    stars = []
    for name in FILES:
        for hip, comp, ra, dec, pme, pmn, v, p in read_file(os.path.join(folder, name)):
            if abs(ecliptic_latitude(p)) <= MAX_BETA:
                stars.append((ra, dec, hip, pme, pmn, v))
    stars.sort()
    with open(args[0], "w", encoding="ascii") as out:
        out.write("# Stars within %.1f degrees of the J2000 ecliptic, from Debian's stellarium-data\n"
                  % MAX_BETA)
        out.write("# 0.22.2-1 (made by tools/stellarium_stars.py; see PROVENANCE.md and LICENCE.md)\n")
        for name in FILES:
            out.write("# sha256 %s %s\n" % (sha256(os.path.join(folder, name)), name))
        out.write("# columns: hip (0 for a Tycho star), ra and dec (degrees, ICRS, epoch J2000.0),\n")
        out.write("# proper motion along ra (times cos dec) and dec (mas/yr), V (mag); sorted by ra\n")
        out.write("stars %d\n" % len(stars))
        for ra, dec, hip, pme, pmn, v in stars:
            out.write("%d %.7f %.7f %.1f %.1f %.3f\n" % (hip, ra, dec, pme, pmn, v))


if __name__ == "__main__":
    main(sys.argv)
