#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts Saturn's Chebyshev coefficients out of JPL's DE405 as Debian's
casacore-data-jpl-de405 ships it (a casacore table) and writes them as a
plain text file, data/de405/saturn_de405.txt, which the build turns into C++
(tools/de405_to_cpp.py). Run it by hand; the build never needs casacore.

Usage: de405_saturn.py [TABLE_FOLDER] OUTPUT.txt [CASES.txt]
  TABLE_FOLDER  default /usr/share/casacore/data/ephemerides/DE405
  CASES.txt     optional: positions evaluated here (numpy's Chebyshev sums
                straight from the table) at chosen instants, for the tests

Needs Debian's python3-casacore and python3-numpy (apt-get install
python3-casacore casacore-data-jpl-de405). Every coefficient is written as
the shortest decimal text that reads back as the same double, so the
compiled-in numbers are exactly the table's.

The table: one row per 32-day record, column MJD the start of the record
(TDB), column x the record's 1016 coefficients (the two dates of JPL's
record left out) and two zeros. Saturn (the barycentre of its system) is
JPL's body 6: 7 coefficients per component, one sub-interval, at the
record's 1-based word 366, i.e. x[363]. The layout is read from the column's
keyword Description (start words, coefficient counts, sub-interval counts)
and checked."""
import hashlib
import os
import sys

import numpy as np
from numpy.polynomial import chebyshev
from casacore.tables import table

SATURN = 5  # 0-based body number in JPL's layout (Mercury 0 ... Saturn 5)
MJD_TO_JD = 2400000.5


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def main(argv):
    args = argv[1:]
    folder = "/usr/share/casacore/data/ephemerides/DE405"
    if args and os.path.isdir(args[0]):
        folder = args.pop(0)
    if len(args) not in (1, 2):
        raise SystemExit(__doc__)
    out = args[0]
    t = table(folder, ack=False)
    kw = t.getkeywords()
    if int(kw["DENUM"]) != 405:
        raise SystemExit("%s: not DE405 (DENUM %s)" % (folder, kw["DENUM"]))
    days = float(kw["dMJD"])
    desc = np.array(t.getcoldesc("x")["keywords"]["Description"]).reshape(3, 13)
    start_word, ncoef, nsub = (int(desc[r][SATURN]) for r in range(3))
    if (start_word, ncoef, nsub) != (366, 7, 1):
        raise SystemExit("unexpected layout for Saturn: %r" % ((start_word, ncoef, nsub),))
    first = start_word - 3  # 1-based word, less the two dates
    mjd = t.getcol("MJD")
    x = t.getcol("x")
    if not np.all(np.diff(mjd) == days):
        raise SystemExit("records are not %g days apart" % days)
    au = float(kw["AU"])
    rows = []
    for i in range(len(mjd)):
        c = x[i][first:first + 3 * ncoef]
        rows.append((mjd[i] + MJD_TO_JD, c))

    files = sorted(f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f))
                   and not f.endswith(".lock"))
    with open(out, "w", encoding="ascii") as f:
        f.write("# JPL DE405: Saturn (barycentre of its system), Chebyshev coefficients\n")
        f.write("# made by tools/de405_saturn.py from %s\n" % folder)
        for name in files:
            f.write("# sha256 %s %s\n" % (sha256(os.path.join(folder, name)), name))
        f.write("# each record: JD (TDB) of its start, then x0..x%d y0..y%d z0..z%d in km,\n"
                % (ncoef - 1, ncoef - 1, ncoef - 1))
        f.write("# ICRF axes, origin the solar system barycentre; tau = 2 (t - start) / days - 1\n")
        f.write("days %r\n" % days)
        f.write("coefficients %d\n" % ncoef)
        f.write("au_km %r\n" % au)
        f.write("records %d\n" % len(rows))
        for jd, c in rows:
            f.write(repr(float(jd)) + " " + " ".join(repr(float(v)) for v in c) + "\n")

    if len(args) == 2:
        # Reference positions for the tests: straight from the table with
        # numpy's Chebyshev sums, at instants spread over the span and at
        # the two ends of a record.
        first_jd, last_jd = rows[0][0], rows[-1][0] + days
        instants = [first_jd, first_jd + 0.25, 2440000.5, 2444239.5, 2451545.0, 2455000.123,
                    2460000.5, 2461041.5, rows[600][0], rows[600][0] - 1e-6, 2465000.75,
                    2470000.5, 2475000.3, last_jd - 1e-6]
        with open(args[1], "w", encoding="ascii") as f:
            for jd in instants:
                i = int((jd - first_jd) // days)
                i = min(max(i, 0), len(rows) - 1)
                start, c = rows[i]
                tau = 2 * (jd - start) / days - 1
                p = [chebyshev.chebval(tau, c[k * ncoef:(k + 1) * ncoef]) / au for k in range(3)]
                dc = [chebyshev.chebval(tau, chebyshev.chebder(c[k * ncoef:(k + 1) * ncoef]))
                      * 2 / days / au for k in range(3)]
                f.write("{%r, {%.15e, %.15e, %.15e}, {%.15e, %.15e, %.15e}},\n"
                        % (jd, p[0], p[1], p[2], dc[0], dc[1], dc[2]))


if __name__ == "__main__":
    main(sys.argv)
