// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/tass17.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/angle_units.h"
#include "moons/tass17_tables.h"

namespace saturnchart {

// How the series are evaluated
// ----------------------------
// Every term is A * exp(i theta) with theta = phase + frequency * t + sum of
// m_j * dlambda_j. Written as (A exp(i phase)) * exp(i frequency t) *
// exp(i sum m_j dlambda_j), the first factor is a constant of the term, the
// second depends on the frequency only and the third on the multipliers only.
//
// The frequencies of the theory are integer combinations of a few
// fundamental ones, so most of them are the sum of two smaller frequencies of
// the same series. At start-up the distinct frequencies are sorted; each one
// that equals the sum of two earlier ones (within 2e-12 rad per year) gets
// its exponential as the product of theirs, the others (69 of 576 per year,
// 18 of 443 per day) from a sine and cosine. The multipliers' exponentials are
// products of integer powers of exp(i dlambda_j). A step of the theory thus
// takes 94 sine-cosine pairs and about 3,000 complex products in place of
// 1,674 of each. The frequency left out of each derived term is at most
// 2e-12 rad per year; over a thousand years from 1980 the sum of A times that
// over all terms stays below 1e-6 km.
//
// Laid out for the processor: the products of the frequency table are formed
// level by level (a product of depth d only of slots of smaller depth), two
// side by side; each slot of a table keeps its real and imaginary parts
// together, so that one 16-byte load reads it. The exponential of each distinct argument (frequency
// and multipliers) is formed once and read by every term of it (832 terms with multipliers, 480
// arguments). The terms of each range (one moon, one element, one sign of
// frequency, with or without multipliers) lie in the order they are summed,
// two at a time: the two lanes of a two-wide vector are the range's two
// partial sums of alternate terms. Sines and cosines, and the eight Kepler
// equations, go two at a time too. Every lane takes the operations a double
// alone would take, in the same order, so the results are those of the plain
// scalar evaluation bit for bit (tests/moons/tass17_test.cpp compares them
// with recorded results). The whole evaluation is compiled twice, for any
// processor and for those with AVX2 (whose three-operand encoding of the
// same operations saves the copies between registers), and chosen at the
// first call.

namespace {

constexpr double kTwoPiFull = 2 * kPiFull;
constexpr double kTassEpoch = 2444240.0;           // t = 0 of moons 1-6 and 8, JD TT
constexpr double kJulianYear = 365.25;             // days
constexpr double kFrequencyToleranceYear = 2e-12;  // rad per year
constexpr int kMaxPower = 16;                      // largest |m_j| the tables allow
constexpr int kPowerRow = 2 * kMaxPower + 1;

// Everything one evaluation runs is inlined into it, so that it can be
// compiled twice (evaluateTass below): for any processor and with AVX2.
#define TASS_INLINE inline __attribute__((always_inline))

// Two doubles side by side: lane by lane the very operations of a double.
typedef double V2 __attribute__((vector_size(16)));
typedef uint64_t U2 __attribute__((vector_size(16)));

// sin x and cos x to within 2e-16: the argument is reduced by pi/2 in three
// parts (exact for |x| < 1.6e6), then the fdlibm kernels on [-pi/4, pi/4].
// Branch free, so that arguments of any quadrant cost the same. Written once
// for a double and for two side by side (T double or V2, Bits uint64_t or
// U2); every lane takes the very operations of the scalar form.
template <class T, class Bits>
TASS_INLINE void sinCosOf(T x, T& s, T& c) {
  const double kTwoOverPi = 6.36619772367581382433e-01;
  const double kRound = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
  const double kPio2a = 1.57079632673412561417e+00;
  const double kPio2b = 6.07710050630396597660e-11;
  const double kPio2c = 2.02226624879595063154e-21;
  const T shifted = x * kTwoOverPi + kRound;
  const T quadrants = shifted - kRound;
  Bits q;
  std::memcpy(&q, &shifted, sizeof q);  // low bits hold the integer
  const T r = ((x - quadrants * kPio2a) - quadrants * kPio2b) - quadrants * kPio2c;
  const T z = r * r;
  const T ps =
      r + (z * r) *
              (-1.66666666666666324348e-01 +
               z * (8.33333333332248946124e-03 +
                    z * (-1.98412698298579493134e-04 +
                         z * (2.75573137070700676789e-06 + z * (-2.50507602534068634195e-08 +
                                                                z * 1.58969099521155010221e-10)))));
  const T w =
      z * (4.16666666666666019037e-02 +
           z * (-1.38888888888741095749e-03 +
                z * (2.48015872894767294178e-05 +
                     z * (-2.75573143513906633035e-07 +
                          z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
  const T pc = 1.0 - (0.5 * z - z * w);
  Bits bs, bc;
  std::memcpy(&bs, &ps, sizeof bs);
  std::memcpy(&bc, &pc, sizeof bc);
  const Bits swap = 0 - (q & 1);
  Bits rs = (bs & ~swap) | (bc & swap);
  Bits rc = (bc & ~swap) | (bs & swap);
  rs ^= (q & 2) << 62;
  rc ^= ((q + 1) & 2) << 62;
  std::memcpy(&s, &rs, sizeof s);
  std::memcpy(&c, &rc, sizeof c);
}

TASS_INLINE void sinCos(double x, double& s, double& c) { sinCosOf<double, uint64_t>(x, s, c); }
TASS_INLINE void sinCos2(V2 x, V2& s, V2& c) { sinCosOf<V2, U2>(x, s, c); }

struct Complex {
  double re, im;
};

TASS_INLINE Complex mul(const Complex& a, const Complex& b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// A complex number as a two-wide vector {re, im}: the tables of
// exponentials are arrays of them, so that one load reads a slot.
typedef V2 Z;

// The real parts of two complex numbers, and their imaginary parts.
TASS_INLINE V2 realsOf(Z a, Z b) { return V2{a[0], b[0]}; }
TASS_INLINE V2 imagsOf(Z a, Z b) { return V2{a[1], b[1]}; }

// exp(i w x) for the distinct |w| of one series family, built as described
// above. The slots computed by sinCos come first, then the products, each
// made of two earlier slots.
struct FrequencyTable {
  std::vector<double> sorted;         // the distinct |w|, ascending
  std::vector<int> slotOfSorted;      // slot of each of them
  std::vector<double> baseFrequency;  // |w| of slots 0 .. bases - 1
  struct Operands {
    int a, b;
  };
  std::vector<Operands> products;  // slot bases + i = a * b

  int slotOf(double w) const {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), std::fabs(w));
    if (it == sorted.end() || *it != std::fabs(w)) return -1;
    return slotOfSorted[it - sorted.begin()];
  }

  void build(const std::vector<double>& all, double tolerance) {
    for (double w : all)
      if (w != 0) sorted.push_back(std::fabs(w));
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const int n = int(sorted.size());
    std::vector<double> effective(n);  // the frequency each one really carries
    std::vector<int> depth(n), from1(n, -1), from2(n, -1);
    for (int s = 0; s < n; ++s) {
      const double f = sorted[s];
      int bestDepth = 0;
      double bestResidual = 0;
      for (int a = 0; a < s && sorted[a] <= f / 2 + tolerance; ++a) {
        const double want = f - effective[a];
        auto it = std::lower_bound(sorted.begin(), sorted.begin() + s, want - 1e-9);
        for (; it != sorted.begin() + s && *it <= want + 1e-9; ++it) {
          const int b = int(it - sorted.begin());
          const double residual = std::fabs(f - (effective[a] + effective[b]));
          if (residual > tolerance) continue;
          const int d = 1 + std::max(depth[a], depth[b]);
          if (from1[s] < 0 || d < bestDepth || (d == bestDepth && residual < bestResidual)) {
            from1[s] = a;
            from2[s] = b;
            bestDepth = d;
            bestResidual = residual;
          }
        }
      }
      effective[s] = from1[s] < 0 ? f : effective[from1[s]] + effective[from2[s]];
      depth[s] = from1[s] < 0 ? 0 : bestDepth;
    }
    slotOfSorted.assign(n, -1);
    for (int s = 0; s < n; ++s)
      if (from1[s] < 0) {
        slotOfSorted[s] = int(baseFrequency.size());
        baseFrequency.push_back(sorted[s]);
      }
    // The products by depth (those of two bases, then those of a product of
    // depth 1, ...), so that successive products seldom wait on each other.
    std::vector<int> order;
    for (int s = 0; s < n; ++s)
      if (from1[s] >= 0) order.push_back(s);
    std::stable_sort(order.begin(), order.end(),
                     [&depth](int a, int b) { return depth[a] < depth[b]; });
    // They are formed two at a time; a level of odd length ends with a
    // product of exp(0) by itself into a slot no term reads, so that the two
    // of a pair never wait on each other.
    for (int i = 0; i < int(order.size()); ++i) {
      const int s = order[i];
      if (products.size() % 2 == 1 && depth[s] != depth[order[i - 1]]) products.push_back({-1, -1});
      slotOfSorted[s] = int(baseFrequency.size() + products.size());
      products.push_back({slotOfSorted[from1[s]], slotOfSorted[from2[s]]});
    }
    if (products.size() % 2 == 1) products.push_back({-1, -1});
  }

  int size() const { return int(baseFrequency.size() + products.size()); }

  // Fills z[slot] with exp(i |w| x); z[-1] must hold exp(0) = 1 + 0i.
  TASS_INLINE void evaluate(double x, Z* z) const {
    const int bases = int(baseFrequency.size());
    int i = 0;
    for (; i + 1 < bases; i += 2) {
      const V2 w = {baseFrequency[i], baseFrequency[i + 1]};
      V2 sn, cs;
      sinCos2(w * x, sn, cs);
      z[i] = Z{cs[0], sn[0]};
      z[i + 1] = Z{cs[1], sn[1]};
    }
    for (; i < bases; ++i) {
      double sn, cs;
      sinCos(baseFrequency[i] * x, sn, cs);
      z[i] = Z{cs, sn};
    }
    // Two products side by side: (a.re b.re - a.im b.im) + i (a.re b.im + a.im b.re).
    Z* out = z + bases;
    const Operands* const end = products.data() + products.size();
    for (const Operands* pq = products.data(); pq != end; pq += 2, out += 2) {
      const Operands& p = pq[0];
      const Operands& q = pq[1];
      const Z a0 = z[p.a], a1 = z[q.a], b0 = z[p.b], b1 = z[q.b];
      const V2 aRe = realsOf(a0, a1), aIm = imagsOf(a0, a1);
      const V2 bRe = realsOf(b0, b1), bIm = imagsOf(b0, b1);
      const V2 pRe = aRe * bRe - aIm * bIm;
      const V2 pIm = aRe * bIm + aIm * bRe;
      out[0] = Z{pRe[0], pIm[0]};
      out[1] = Z{pRe[1], pIm[1]};
    }
  }
};

// One prepared term. For a positive frequency its value is
// amplitude * E[frequency] * M[multipliers], for a negative one the conjugate
// of that, with amplitude and multipliers conjugated in advance.
struct PreparedTerm {
  Complex amplitude;  // A exp(i phase), or its conjugate
  int frequency;      // slot, or -1 for frequency 0
  int multipliers;    // index into the multiplier exponentials, 0 when all m are 0
};

enum SumKind { kCosOnly, kSinOnly, kBoth };

// A run of terms of one block, all of the same sign of frequency and all
// with or all without multipliers, summed into one or two accumulators.
struct TermRange {
  int begin, end;
  SumKind kind;
  bool withMultipliers;
  bool conjugate;  // negative frequencies: the sine sum changes sign
  int moon;        // 0..7
  int element;     // 1..4
};

// Two successive terms of a range, laid out as they are summed: the first
// goes to the first of the two partial sums of the range, the second to the
// second. A range of an odd count ends with a term of amplitude 0 and slot -1
// (exp(0) = 1 in every table), whose value is +0 exactly (the partial sum it
// goes to starts at +0 and so is never -0: adding +0 leaves it as it is).
struct TermPair {
  V2 amplitudeRe, amplitudeIm;
  int frequency[2];  // slots of the table the range reads
};

// The terms of a list of ranges as pairs, in the order of the ranges; each
// range's begin and end count pairs.
struct PairedSeries {
  std::vector<TermPair> pairs;
  std::vector<TermRange> ranges;

  PairedSeries(const std::vector<PreparedTerm>& terms, const std::vector<TermRange>& termRanges) {
    for (TermRange range : termRanges) {
      const int first = int(pairs.size());
      for (int i = range.begin; i < range.end; i += 2) {
        const PreparedTerm& a = terms[i];
        const PreparedTerm b = i + 1 < range.end ? terms[i + 1] : PreparedTerm{{0, 0}, -1, 0};
        TermPair pair;
        pair.amplitudeRe = V2{a.amplitude.re, b.amplitude.re};
        pair.amplitudeIm = V2{a.amplitude.im, b.amplitude.im};
        pair.frequency[0] = a.frequency;
        pair.frequency[1] = b.frequency;
        pairs.push_back(pair);
      }
      range.begin = first;
      range.end = int(pairs.size());
      ranges.push_back(range);
    }
  }
};

struct Prepared {
  FrequencyTable yearFrequencies, dayFrequencies;
  std::vector<PreparedTerm> terms;  // all terms of moons 1-6 and 8 but group L of lambda
  std::vector<TermRange> ranges;
  std::vector<PreparedTerm> dlTerms;  // group L of the lambda blocks
  std::vector<TermRange> dlRanges;
  std::vector<PreparedTerm> hyperionTerms;
  std::vector<TermRange> hyperionRanges;
  // The arguments of the terms with multipliers: the distinct pairs of a
  // frequency slot and a multiplier index (into the evaluated table of
  // multipliers), each exponential formed once and read by every term of
  // that argument (the terms of rho, lambda, z and zeta of a moon share
  // many). In such ranges PreparedTerm::frequency is an argument's index.
  // Padded to an even count with exp(0) times exp(0).
  struct Argument {
    int frequency, multipliers;
  };
  std::vector<Argument> arguments;
  // The same as pairs, which the evaluation sums.
  PairedSeries mainSeries{{}, {}}, dlSeries{{}, {}}, hyperionSeries{{}, {}};
  // Multiplier combinations: group g has these integers (group 0 is all zero).
  // Index g of the evaluated table is its exponential, groups + g the conjugate.
  std::vector<std::array<int, 8>> groups;
  int maxPower[8] = {};  // largest |m_j| of moon j
  // The same as lists of factors: group g (from 1) multiplies the powers
  // factors[factorStart[g - 1] .. factorStart[g] - 1], each an index into
  // the table of powers (j * kPowerRow + kMaxPower + m_j).
  std::vector<int> factors, factorStart;
  // The groups of exactly two factors (an even number of them, formed two at
  // a time) and the others.
  std::vector<int> twoFactorGroups, otherGroups;
  double lambda0[kTassMoonCount] = {}, lambdaRate[kTassMoonCount] = {};
  double mu[kTassMoonCount] = {};  // AU^3 / day^2
  Mat3 toEcliptic, toEquatorial;
};

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "TASS 1.7 tables: %s\n", what);
  std::abort();
}

// Appends the terms [first, first + count) of a series to list as ranges of
// one sign of frequency and one kind of multipliers each.
template <class Term, class Group>
void addRanges(const Term* series, int first, int count, const FrequencyTable& table, SumKind kind,
               int moon, int element, Group groupOf, std::vector<PreparedTerm>& list,
               std::vector<TermRange>& ranges) {
  for (int pass = 0; pass < 4; ++pass) {
    const bool withMultipliers = pass & 1, conjugate = pass & 2;
    TermRange range{int(list.size()), 0, kind, withMultipliers, conjugate, moon, element};
    for (int i = first; i < first + count; ++i) {
      const Term& t = series[i];
      const int g = groupOf(t);
      if ((g != 0) != withMultipliers || (t.frequency < 0) != conjugate) continue;
      PreparedTerm pt;
      pt.amplitude = {t.amplitude * std::cos(t.phase), t.amplitude * std::sin(t.phase)};
      pt.frequency = t.frequency == 0 ? -1 : table.slotOf(t.frequency);
      pt.multipliers = g;
      if (conjugate) {
        pt.amplitude.im = -pt.amplitude.im;
        pt.multipliers = g == 0 ? 0 : -g;  // resolved to the conjugate's index below
      }
      list.push_back(pt);
    }
    range.end = int(list.size());
    if (range.end > range.begin) ranges.push_back(range);
  }
}

const Prepared& prepared() {
  static const Prepared p = [] {
    using namespace tass17;
    Prepared r;
    std::vector<double> yearW, dayW;
    for (const SeriesTerm& t : kTerms) yearW.push_back(t.frequency);
    for (const HyperionTerm& t : kHyperionTerms) dayW.push_back(t.frequency);
    r.yearFrequencies.build(yearW, kFrequencyToleranceYear);
    r.dayFrequencies.build(dayW, kFrequencyToleranceYear / kJulianYear);

    r.groups.push_back({0, 0, 0, 0, 0, 0, 0, 0});
    auto groupOf = [&r](const SeriesTerm& t) {
      std::array<int, 8> key;
      bool any = false;
      for (int j = 0; j < 8; ++j) {
        key[j] = t.multiplier[j];
        any = any || key[j] != 0;
        r.maxPower[j] = std::max(r.maxPower[j], std::abs(key[j]));
      }
      if (!any) return 0;
      for (int g = 1; g < int(r.groups.size()); ++g)
        if (r.groups[g] == key) return g;
      r.groups.push_back(key);
      return int(r.groups.size()) - 1;
    };
    auto noGroup = [](const HyperionTerm&) { return 0; };

    for (int b = 0; b < kBlockCount; ++b) {
      const SeriesBlock& block = kBlocks[b];
      if (block.moon < 1 || block.moon > 8 || block.moon == 7 || block.element < 1 ||
          block.element > 4 || block.groupL > block.count)
        fail("bad block");
      const int moon = block.moon - 1;
      const SumKind kind = block.element == 1 ? kCosOnly : block.element == 2 ? kSinOnly : kBoth;
      // Group L of lambda gives dlambda; everything else goes to the main list.
      int mainFirst = block.first;
      if (block.element == 2) {
        for (int i = 0; i < block.groupL; ++i)
          if (groupOf(kTerms[block.first + i]) != 0)
            fail("long-period lambda term with multipliers");
        addRanges(kTerms, block.first, block.groupL, r.yearFrequencies, kSinOnly, moon, 2, groupOf,
                  r.dlTerms, r.dlRanges);
        mainFirst += block.groupL;
      }
      addRanges(kTerms, mainFirst, block.first + block.count - mainFirst, r.yearFrequencies, kind,
                moon, block.element, groupOf, r.terms, r.ranges);
    }
    const int groups = int(r.groups.size());
    for (PreparedTerm& t : r.terms)
      if (t.multipliers < 0) t.multipliers = groups - t.multipliers;
    for (int j = 0; j < 8; ++j)
      if (r.maxPower[j] > kMaxPower) fail("multiplier too large");
    r.factorStart.push_back(0);
    for (int g = 1; g < groups; ++g) {
      for (int j = 0; j < 8; ++j)
        if (r.groups[g][j] != 0) r.factors.push_back(j * kPowerRow + kMaxPower + r.groups[g][j]);
      r.factorStart.push_back(int(r.factors.size()));
      (r.factorStart[g] - r.factorStart[g - 1] == 2 ? r.twoFactorGroups : r.otherGroups)
          .push_back(g);
    }
    if (r.twoFactorGroups.size() % 2 == 1) {
      r.otherGroups.push_back(r.twoFactorGroups.back());
      r.twoFactorGroups.pop_back();
    }
    for (const MeanLongitude& m : kMeanLongitudes) {
      r.lambda0[m.moon - 1] = m.lambda0;
      r.lambdaRate[m.moon - 1] = m.rate;
    }

    int first = 0;
    for (int e = 1; e <= 4; ++e) {
      addRanges(kHyperionTerms, first, kHyperionCount[e - 1], r.dayFrequencies,
                e == 1   ? kCosOnly
                : e == 2 ? kSinOnly
                         : kBoth,
                6, e, noGroup, r.hyperionTerms, r.hyperionRanges);
      first += kHyperionCount[e - 1];
    }
    if (first != kHyperionTermCount) fail("Hyperion term count");
    for (const TermRange& range : r.ranges) {
      if (!range.withMultipliers) continue;
      for (int i = range.begin; i < range.end; ++i) {
        PreparedTerm& t = r.terms[i];
        int a = 0;
        while (a < int(r.arguments.size()) && (r.arguments[a].frequency != t.frequency ||
                                               r.arguments[a].multipliers != t.multipliers))
          ++a;
        if (a == int(r.arguments.size())) r.arguments.push_back({t.frequency, t.multipliers});
        t.frequency = a;
        t.multipliers = 0;
      }
    }
    if (r.arguments.size() % 2 == 1) r.arguments.push_back({-1, 0});
    r.mainSeries = PairedSeries(r.terms, r.ranges);
    r.dlSeries = PairedSeries(r.dlTerms, r.dlRanges);
    r.hyperionSeries = PairedSeries(r.hyperionTerms, r.hyperionRanges);

    const double gm = kGaussianConstant * kGaussianConstant / kSunSaturnMassRatio;
    for (int s = 0; s < kTassMoonCount; ++s) r.mu[s] = gm * (1 + 1 / kInverseMass[s]);

    // Rz(node) Rx(inclination): the theory's frame to the J2000 ecliptic.
    const double inc = kEquatorInclination * kPiFull / 180;
    const double node = kEquatorNode * kPiFull / 180;
    const double ci = std::cos(inc), si = std::sin(inc), co = std::cos(node), so = std::sin(node);
    Mat3 e;
    e.m[0][0] = co;
    e.m[0][1] = -so * ci;
    e.m[0][2] = so * si;
    e.m[1][0] = so;
    e.m[1][1] = co * ci;
    e.m[1][2] = -co * si;
    e.m[2][0] = 0;
    e.m[2][1] = si;
    e.m[2][2] = ci;
    r.toEcliptic = e;
    // The VSOP87 J2000 ecliptic to the FK5 J2000 mean equator.
    const double v[3][3] = {{1.000000000000, 0.000000440360, -0.000000190919},
                            {-0.000000479966, 0.917482137087, -0.397776982902},
                            {0.000000000000, 0.397776982902, 0.917482137087}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) sum += v[i][k] * e.m[k][j];
        r.toEquatorial.m[i][j] = sum;
      }
    return r;
  }();
  return p;
}

// The sums of ranges: cos += Re, sin += Im of amplitude * z, z the
// exponential of the term's frequency (ranges without multipliers) or of its
// argument (with multipliers) in the table of the range; table[-1] must be
// exp(0) = 1, for the constant terms and the padding. Each range has two
// partial sums of alternate terms, the two lanes of its c and s, each the
// sum of its terms as a double would take it.
template <SumKind kind>
TASS_INLINE void addPair(const TermPair& t, const Z* table, V2& c, V2& s) {
  const Z z0 = table[t.frequency[0]], z1 = table[t.frequency[1]];
  const V2 zRe = realsOf(z0, z1), zIm = imagsOf(z0, z1);
  if (kind != kSinOnly) c += t.amplitudeRe * zRe - t.amplitudeIm * zIm;
  if (kind != kCosOnly) s += t.amplitudeRe * zIm + t.amplitudeIm * zRe;
}

template <SumKind kind>
TASS_INLINE void sumTerms(const TermPair* t, const TermPair* end, const Z* table, double& cosSum,
                          double& sinSum) {
  V2 c = {0, 0}, s = {0, 0};
  for (; t != end; ++t) addPair<kind>(*t, table, c, s);
  cosSum = c[0] + c[1];
  sinSum = s[0] + s[1];
}

// Adds the sums of every range of a series to sums[moon][element][0] (cos)
// and [1] (sin), range after range; freq is the frequency table of the
// series, args the arguments' (for ranges with multipliers).
TASS_INLINE void sumSeries(const PairedSeries& series, const Z* freq, const Z* args,
                           double sums[kTassMoonCount][5][2]) {
  const TermPair* pairs = series.pairs.data();
  for (const TermRange& range : series.ranges) {
    const TermPair* t = pairs + range.begin;
    const TermPair* end = pairs + range.end;
    const Z* table = range.withMultipliers ? args : freq;
    double c = 0, s = 0;
    switch (range.kind) {
      case kCosOnly:
        sumTerms<kCosOnly>(t, end, table, c, s);
        break;
      case kSinOnly:
        sumTerms<kSinOnly>(t, end, table, c, s);
        break;
      case kBoth:
        sumTerms<kBoth>(t, end, table, c, s);
        break;
    }
    sums[range.moon][range.element][0] += c;
    sums[range.moon][range.element][1] += range.conjugate ? -s : s;
  }
}

// Kepler's equation of two moons side by side, each lane by the very
// operations a moon alone takes: the eccentric longitude F of
// lambda = F - k sin F + h cos F, given as its sine sf and cosine cf.
// Newton's steps from F = lambda - k sin lambda + h cos lambda, up to 30,
// until a step is below 1e-14 rad; a lane that is done keeps its values while
// the other goes on.
TASS_INLINE void solveKeplerPair(V2 lambda, V2 k, V2 h, V2& sf, V2& cf) {
  sinCos2(lambda, sf, cf);
  V2 f = lambda - k * sf + h * cf;
  U2 open = {~uint64_t(0), ~uint64_t(0)};  // all bits set while a lane iterates
  for (int i = 0; i < 30 && (open[0] | open[1]); ++i) {
    V2 s, c;
    sinCos2(f, s, c);
    const V2 step = (lambda - f + k * s - h * c) / (1 - k * c - h * s);
    const V2 f1 = f + step;
    // The sine and cosine follow the last step to first order (its square
    // is below 1e-28).
    const V2 s1 = s + c * step;
    const V2 c1 = c - s * step;
    auto keep = [&open](V2 now, V2 next) {
      U2 a, b;
      std::memcpy(&a, &now, sizeof a);
      std::memcpy(&b, &next, sizeof b);
      const U2 r = (b & open) | (a & ~open);
      V2 v;
      std::memcpy(&v, &r, sizeof v);
      return v;
    };
    f = keep(f, f1);
    sf = keep(sf, s1);
    cf = keep(cf, c1);
    U2 size;  // the bits of |step|
    std::memcpy(&size, &step, sizeof size);
    size &= ~uint64_t(0) >> 1;
    V2 magnitude;
    std::memcpy(&magnitude, &size, sizeof magnitude);
    open &= ~U2(magnitude < 1e-14);
  }
}

// Elements to position and velocity in the theory's frame; sf and cf are the
// sine and cosine of the eccentric longitude (solveKeplerPair).
TASS_INLINE void elementsToState(const TassElements& el, double sf, double cf, double meanMotion,
                                 double mu, double& a, Vec3& pos, Vec3& vel) {
  const double n = meanMotion * (1 + el.rho);  // rad/day
  a = std::cbrt(mu / (n * n));
  const double k = el.k, h = el.h;
  const double beta = 1 / (1 + std::sqrt(1 - k * k - h * h));
  const double c = k * cf + h * sf;
  const double r = a * (1 - c);
  const double x = a * ((1 - beta * h * h) * cf + beta * h * k * sf - k);
  const double y = a * ((1 - beta * k * k) * sf + beta * h * k * cf - h);
  const double g = n * a * a / r;
  const double vx = g * (-sf + beta * h * c);
  const double vy = g * (cf - beta * k * c);
  const double p = el.p, q = el.q;
  const double w = 2 * std::sqrt(1 - p * p - q * q);
  pos = {(1 - 2 * p * p) * x + 2 * p * q * y, 2 * p * q * x + (1 - 2 * q * q) * y,
         w * (q * y - p * x)};
  vel = {(1 - 2 * p * p) * vx + 2 * p * q * vy, 2 * p * q * vx + (1 - 2 * q * q) * vy,
         w * (q * vy - p * vx)};
}

// a reduced to [0, 2pi): 2pi in two parts, the first of 33 bits, so that
// n times it is exact for the n of any date of use.
TASS_INLINE double reduceTurn(double a) {
  const double kTwoPiA = 6.28318530693650245667e+00;
  const double kTwoPiB = 2.43084020260247689973e-10;
  const double n = std::floor(a / kTwoPiFull);
  double r = (a - n * kTwoPiA) - n * kTwoPiB;
  if (r < 0) r += kTwoPiFull;
  if (r >= kTwoPiFull) r -= kTwoPiFull;
  return r;
}

// One evaluation of the series at jdTT (JD TT), with the prepared tables P.
TASS_INLINE void evaluateWith(const Prepared& P, double jdTT, TassResult& result) {
  using namespace tass17;
  result.jdTT = jdTT;
  const double t = (jdTT - kTassEpoch) / kJulianYear;  // Julian years
  const double tau = jdTT - kHyperionEpoch;            // days

  // Frequency exponentials of both time arguments; index -1 is exp(0).
  constexpr int kMaxSlots = 640;
  Z yearZ[kMaxSlots + 1], dayZ[kMaxSlots + 1];
  if (P.yearFrequencies.size() > kMaxSlots || P.dayFrequencies.size() > kMaxSlots)
    fail("frequency table too large");
  yearZ[0] = dayZ[0] = Z{1.0, 0.0};
  const Z* yearTable = yearZ + 1;
  const Z* dayTable = dayZ + 1;
  P.yearFrequencies.evaluate(t, yearZ + 1);
  P.dayFrequencies.evaluate(tau, dayZ + 1);

  // Step 1: the long-period longitudes.
  double dlSums[kTassMoonCount][5][2] = {};  // [moon][2][1]: dlambda
  sumSeries(P.dlSeries, yearTable, yearTable, dlSums);
  double dl[8];
  for (int j = 0; j < 8; ++j) dl[j] = dlSums[j][2][1];

  // exp(i sum m_j dlambda_j) of every multiplier combination, and conjugates.
  constexpr int kMaxGroups = 256;
  Complex powers[8 * kPowerRow];
  double dlSin[8], dlCos[8];
  for (int j = 0; j < 8; j += 2) {
    V2 s, c;
    sinCos2(V2{dl[j], dl[j + 1]}, s, c);
    dlSin[j] = s[0];
    dlSin[j + 1] = s[1];
    dlCos[j] = c[0];
    dlCos[j + 1] = c[1];
  }
  for (int j = 0; j < 8; ++j) {
    const int m = P.maxPower[j];
    Complex* pw = powers + j * kPowerRow + kMaxPower;
    pw[0] = {1, 0};
    if (m == 0) continue;
    const double s = dlSin[j], c = dlCos[j];
    pw[1] = {c, s};
    pw[-1] = {c, -s};
    for (int k = 2; k <= m; ++k) {
      pw[k] = mul(pw[k - 1], pw[1]);
      pw[-k] = {pw[k].re, -pw[k].im};
    }
  }
  const int groups = int(P.groups.size());
  if (groups > kMaxGroups) fail("too many multiplier combinations");
  Z multTable[2 * kMaxGroups];
  multTable[0] = multTable[groups] = Z{1, 0};
  const std::vector<int>& two = P.twoFactorGroups;
  for (size_t i = 0; i < two.size(); i += 2) {
    const int g = two[i], h = two[i + 1];
    const Complex& a0 = powers[P.factors[P.factorStart[g - 1]]];
    const Complex& a1 = powers[P.factors[P.factorStart[h - 1]]];
    const Complex& b0 = powers[P.factors[P.factorStart[g - 1] + 1]];
    const Complex& b1 = powers[P.factors[P.factorStart[h - 1] + 1]];
    const V2 aRe = {a0.re, a1.re}, aIm = {a0.im, a1.im};
    const V2 bRe = {b0.re, b1.re}, bIm = {b0.im, b1.im};
    const V2 vRe = aRe * bRe - aIm * bIm;
    const V2 vIm = aRe * bIm + aIm * bRe;
    multTable[g] = Z{vRe[0], vIm[0]};
    multTable[h] = Z{vRe[1], vIm[1]};
    multTable[groups + g] = Z{vRe[0], -vIm[0]};
    multTable[groups + h] = Z{vRe[1], -vIm[1]};
  }
  for (int g : P.otherGroups) {
    const int* f = P.factors.data() + P.factorStart[g - 1];
    const int* end = P.factors.data() + P.factorStart[g];
    Complex v = powers[*f++];
    for (; f != end; ++f) v = mul(v, powers[*f]);
    multTable[g] = Z{v.re, v.im};
    multTable[groups + g] = Z{v.re, -v.im};
  }

  // The arguments' exponentials, two at a time: E[frequency] * M[multipliers].
  constexpr int kMaxArguments = 640;
  if (P.arguments.size() > kMaxArguments) fail("too many arguments");
  Z argZ[kMaxArguments + 1];
  argZ[0] = Z{1.0, 0.0};
  for (size_t i = 0; i < P.arguments.size(); i += 2) {
    const Prepared::Argument& a = P.arguments[i];
    const Prepared::Argument& b = P.arguments[i + 1];
    const Z f0 = yearTable[a.frequency], f1 = yearTable[b.frequency];
    const Z m0 = multTable[a.multipliers], m1 = multTable[b.multipliers];
    const V2 fRe = realsOf(f0, f1), fIm = imagsOf(f0, f1);
    const V2 mRe = realsOf(m0, m1), mIm = imagsOf(m0, m1);
    const V2 zRe = fRe * mRe - fIm * mIm;
    const V2 zIm = fRe * mIm + fIm * mRe;
    argZ[1 + i] = Z{zRe[0], zIm[0]};
    argZ[2 + i] = Z{zRe[1], zIm[1]};
  }
  const Z* argTable = argZ + 1;

  // Step 3: the elements.
  double sums[kTassMoonCount][5][2] = {};  // [moon][element][cos, sin]
  sumSeries(P.mainSeries, yearTable, argTable, sums);
  sumSeries(P.hyperionSeries, dayTable, dayTable, sums);

  for (int s = 0; s < kTassMoonCount; ++s) {
    TassElements& el = result.elements[s];
    el.rho = sums[s][1][0];
    el.k = sums[s][3][0];
    el.h = sums[s][3][1];
    el.q = sums[s][4][0];
    el.p = sums[s][4][1];
    double lambda;
    if (s == 6) {
      el.rho += kHyperionRhoConstant;
      lambda = kHyperionLongitudeRate * tau + kHyperionLambdaConstant + sums[s][2][1];
      result.deltaLambda[s] = 0;
    } else {
      lambda = P.lambda0[s] + P.lambdaRate[s] * t + dl[s] + sums[s][2][1];
      result.deltaLambda[s] = dl[s];
    }
    el.lambda = reduceTurn(lambda);
  }
  // The eight Kepler equations side by side, two moons to a lane pair.
  double sf[kTassMoonCount], cf[kTassMoonCount];
  for (int s = 0; s < kTassMoonCount; s += 2) {
    const TassElements& a = result.elements[s];
    const TassElements& b = result.elements[s + 1];
    V2 sp, cp;
    solveKeplerPair(V2{a.lambda, b.lambda}, V2{a.k, b.k}, V2{a.h, b.h}, sp, cp);
    sf[s] = sp[0];
    sf[s + 1] = sp[1];
    cf[s] = cp[0];
    cf[s + 1] = cp[1];
  }
  for (int s = 0; s < kTassMoonCount; ++s) {
    elementsToState(result.elements[s], sf[s], cf[s], kMeanMotion[s], P.mu[s],
                    result.semiMajorAxis[s], result.positionTass[s], result.velocityTass[s]);
    result.position[s] = multiplyRows(P.toEquatorial, result.positionTass[s]);
    result.velocity[s] = multiplyRows(P.toEquatorial, result.velocityTass[s]);
  }
}

// The evaluation compiled for any processor (SSE2 on x86-64, plain doubles
// in the browser) and, on x86-64, for processors with AVX2: the same
// operations in the same order (neither contracts a multiply and an add into
// one), so the same bits; the AVX2 encoding takes fewer instructions.
void evaluateAnyProcessor(const Prepared& P, double jdTT, TassResult& result) {
  evaluateWith(P, jdTT, result);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void evaluateAvx2(const Prepared& P, double jdTT,
                                                  TassResult& result) {
  evaluateWith(P, jdTT, result);
}

using Evaluation = void (*)(const Prepared&, double, TassResult&);
Evaluation evaluationForThisProcessor() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? evaluateAvx2 : evaluateAnyProcessor;
}
#endif

}  // namespace

void evaluateTass(double jdTT, TassResult& result) {
#if defined(__x86_64__) && defined(__GNUC__)
  static const Evaluation evaluate = evaluationForThisProcessor();
  evaluate(prepared(), jdTT, result);
#else
  evaluateAnyProcessor(prepared(), jdTT, result);
#endif
}

void evaluateTassAnyProcessor(double jdTT, TassResult& result) {
  evaluateAnyProcessor(prepared(), jdTT, result);
}

Vec3 tassToEcliptic(const Vec3& v) { return multiplyRows(prepared().toEcliptic, v); }

Mat3 tassToEquatorialMatrix() { return prepared().toEquatorial; }

Vec3 tassPoleEquatorial() {
  const Mat3& m = prepared().toEquatorial;
  const Vec3 z{m.m[0][2], m.m[1][2], m.m[2][2]};
  const double n = std::sqrt(z.x * z.x + z.y * z.y + z.z * z.z);
  return {z.x / n, z.y / n, z.z / n};
}

}  // namespace saturnchart
