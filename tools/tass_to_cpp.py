#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns the TASS 1.7 series file redtass7.dat into a C++ source of tables
(declared in src/moons/tass17_tables.h), so the program needs no data file at
run time.

Usage: tass_to_cpp.py redtass7.dat output.cpp

Every number is written as the decimal text of the file, with the Fortran
exponent letter D changed to E, so the compiler reads exactly the value the
file holds. The reader checks the layout as it goes (block headers, the
record 0 of each lambda block, the split and end records, Hyperion's counts)
and stops with a message on anything unexpected."""
import sys

MOON_ORDER = [1, 2, 3, 4, 5, 6, 8]
EXPECTED_TERMS = 1079
EXPECTED_HYPERION = 595


class Reader:
    def __init__(self, path):
        with open(path, "r", encoding="ascii") as f:
            self.lines = f.read().split("\n")
        if self.lines and self.lines[-1] == "":
            self.lines.pop()
        self.pos = 0

    def record(self):
        if self.pos >= len(self.lines):
            raise SystemExit("redtass7.dat: unexpected end of file")
        fields = self.lines[self.pos].split()
        self.pos += 1
        if not fields:
            raise SystemExit("redtass7.dat: blank record at line %d" % self.pos)
        return fields

    def where(self):
        return "redtass7.dat line %d" % self.pos


def real(text):
    """The file's decimal text as a C++ literal (D exponent to E)."""
    out = text.replace("D", "E").replace("d", "e")
    float(out)  # must be a number
    return out


def integer(text, reader):
    try:
        return int(text)
    except ValueError:
        raise SystemExit("%s: integer expected, found %r" % (reader.where(), text))


def read(path):
    r = Reader(path)
    head = {}
    head["K"] = real(r.record()[0])
    head["S"] = real(r.record()[0])
    rec3 = r.record()
    if len(rec3) != 2:
        raise SystemExit("%s: record 3 needs 2 reals" % r.where())
    head["I"], head["O"] = real(rec3[0]), real(rec3[1])
    for key in ("W", "N"):
        rec = r.record()
        if len(rec) != 9:
            raise SystemExit("%s: header record needs 9 reals" % r.where())
        head[key] = [real(x) for x in rec]

    terms = []
    blocks = []
    mean_longitudes = []
    while True:
        rec = r.record()
        if len(rec) != 2:
            raise SystemExit("%s: block header 's e' expected" % r.where())
        s, e = integer(rec[0], r), integer(rec[1], r)
        if s == 7 and e == 0:
            break
        if s not in MOON_ORDER or e not in (1, 2, 3, 4):
            raise SystemExit("%s: bad block header %d %d" % (r.where(), s, e))
        if e == 2:
            rec = r.record()
            if len(rec) != 3 or integer(rec[0], r) != 0:
                raise SystemExit("%s: record '0 lambda0 nu' expected" % r.where())
            mean_longitudes.append((s, real(rec[1]), real(rec[2])))
        first = len(terms)
        group_l = None
        while True:
            rec = r.record()
            if len(rec) != 12:
                raise SystemExit("%s: term record needs 12 fields" % r.where())
            j = integer(rec[0], r)
            if j == 9999:
                break
            if j == 9998:
                if group_l is not None:
                    raise SystemExit("%s: second split record in a block" % r.where())
                group_l = len(terms) - first
                continue
            mult = [integer(x, r) for x in rec[4:12]]
            terms.append((real(rec[1]), real(rec[2]), real(rec[3]), mult))
        count = len(terms) - first
        blocks.append((s, e, first, count, count if group_l is None else group_l))

    seen = [(b[0], b[1]) for b in blocks]
    if sorted(seen) != sorted((s, e) for s in MOON_ORDER for e in (1, 2, 3, 4)):
        raise SystemExit("redtass7.dat: the 28 blocks (s, e) are not all there exactly once")
    if len(terms) != EXPECTED_TERMS:
        raise SystemExit("redtass7.dat: %d terms, expected %d" % (len(terms), EXPECTED_TERMS))

    hyp = {}
    hyp["T"] = real(r.record()[0])
    hyp["n"] = real(r.record()[0])
    hyp["counts"] = []
    hyp["terms"] = []
    for element in (1, 2, 3, 4):
        n = integer(r.record()[0], r)
        if element == 1:
            hyp["Crho"] = real(r.record()[0])
        if element == 2:
            hyp["Clambda"] = real(r.record()[0])
        hyp["counts"].append(n)
        for _ in range(n):
            rec = r.record()
            if len(rec) != 3:
                raise SystemExit("%s: Hyperion term needs 3 reals" % r.where())
            hyp["terms"].append(tuple(real(x) for x in rec))
    if r.pos != len(r.lines):
        raise SystemExit("%s: records after Hyperion's last term" % r.where())
    if len(hyp["terms"]) != EXPECTED_HYPERION:
        raise SystemExit("redtass7.dat: %d Hyperion terms, expected %d"
                         % (len(hyp["terms"]), EXPECTED_HYPERION))
    return head, terms, blocks, mean_longitudes, hyp


def write(out_path, head, terms, blocks, mean_longitudes, hyp):
    o = []
    o.append("// Generated by tools/tass_to_cpp.py from data/tass17/redtass7.dat")
    o.append("// (TASS 1.7, Vienne & Duriez 1995; Duriez & Vienne 1997; IMCCE). Do not edit.")
    o.append('#include "moons/tass17_tables.h"')
    o.append("")
    o.append("namespace saturnchart::tass17 {")
    o.append("")
    o.append("const double kGaussianConstant = %s;" % head["K"])
    o.append("const double kSunSaturnMassRatio = %s;" % head["S"])
    o.append("const double kEquatorInclination = %s;" % head["I"])
    o.append("const double kEquatorNode = %s;" % head["O"])
    o.append("const double kInverseMass[9] = {%s};" % ", ".join(head["W"]))
    o.append("const double kMeanMotion[9] = {%s};" % ", ".join(head["N"]))
    o.append("")
    o.append("const SeriesTerm kTerms[] = {")
    for a, phi, om, m in terms:
        o.append("    {%s, %s, %s, {%s}}," % (a, phi, om, ", ".join(str(x) for x in m)))
    o.append("};")
    o.append("static_assert(sizeof(kTerms) / sizeof(kTerms[0]) == kTermCount, \"term count\");")
    o.append("")
    o.append("const SeriesBlock kBlocks[] = {")
    for s, e, first, count, group_l in blocks:
        o.append("    {%d, %d, %d, %d, %d}," % (s, e, first, count, group_l))
    o.append("};")
    o.append("static_assert(sizeof(kBlocks) / sizeof(kBlocks[0]) == kBlockCount, \"block count\");")
    o.append("")
    o.append("const MeanLongitude kMeanLongitudes[] = {")
    for s, l0, nu in mean_longitudes:
        o.append("    {%d, %s, %s}," % (s, l0, nu))
    o.append("};")
    o.append("static_assert(sizeof(kMeanLongitudes) / sizeof(kMeanLongitudes[0]) == 7, \"lambda0\");")
    o.append("")
    o.append("const double kHyperionEpoch = %s;" % hyp["T"])
    o.append("const double kHyperionLongitudeRate = %s;" % hyp["n"])
    o.append("const double kHyperionRhoConstant = %s;" % hyp["Crho"])
    o.append("const double kHyperionLambdaConstant = %s;" % hyp["Clambda"])
    o.append("const int kHyperionCount[4] = {%s};" % ", ".join(str(n) for n in hyp["counts"]))
    o.append("const HyperionTerm kHyperionTerms[] = {")
    for a, phi, om in hyp["terms"]:
        o.append("    {%s, %s, %s}," % (a, phi, om))
    o.append("};")
    o.append("static_assert(sizeof(kHyperionTerms) / sizeof(kHyperionTerms[0]) == "
             "kHyperionTermCount, \"Hyperion term count\");")
    o.append("")
    o.append("}  // namespace saturnchart::tass17")
    o.append("")
    text = "\n".join(o)
    with open(out_path, "w", encoding="ascii") as f:
        f.write(text)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: tass_to_cpp.py redtass7.dat output.cpp")
    write(sys.argv[2], *read(sys.argv[1]))


if __name__ == "__main__":
    main()
