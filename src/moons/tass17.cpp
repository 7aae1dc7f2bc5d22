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
// Laid out for the processor, four doubles side by side (a 32-byte vector
// with AVX2, two 16-byte halves on any processor; see Lanes). All
// exponentials lie in one table, each slot its real and imaginary parts
// together, so that one 16-byte load reads it. The products of the frequency
// tables are formed level by level (a product of depth d only of slots of
// smaller depth), two side by side. The exponential of each distinct argument
// (frequency and multipliers) is formed once and read by every term of it
// (832 terms with multipliers, 508 arguments). The terms of each range (one
// moon, one element, one sign of frequency, with or without multipliers) lie
// in the order they are summed, and two ranges of one kind are summed side by
// side: lanes 0 and 1 are the first range's two partial sums of alternate
// terms, lanes 2 and 3 the second's. The base sines and cosines, those of
// dlambda, the Kepler equations and the states go four at a time. Every lane
// takes the operations a double alone would take, in the same order, so the
// results are those of the plain scalar evaluation bit for bit
// (tests/moons/tass17_test.cpp compares them with recorded results). The
// whole evaluation is compiled twice, for any processor and for those with
// AVX2, and chosen at the first call; neither contracts a multiply and an add
// into one.

namespace {

constexpr double kTwoPiFull = 2 * kPiFull;
constexpr double kTassEpoch = 2444240.0;           // t = 0 of moons 1-6 and 8, JD TT
constexpr double kJulianYear = 365.25;             // days
constexpr double kFrequencyToleranceYear = 2e-12;  // rad per year
constexpr int kMaxPower = 16;                      // largest |m_j| the tables allow
constexpr int kPowerRow = 2 * kMaxPower + 1;

// Everything one evaluation runs is inlined into it, so that it can be
// compiled twice (evaluateTass below): for any processor and with AVX2.
// Nothing with 32-byte vectors is called as a function, so their passing
// (which differs with and without AVX) does not matter.
#define TASS_INLINE inline __attribute__((always_inline))
#if defined(__x86_64__) && defined(__GNUC__)
#define TASS_WITH_AVX2 1
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunknown-warning-option"
#endif
#pragma GCC diagnostic ignored "-Wpsabi"
#else
#define TASS_WITH_AVX2 0
#endif

// Two doubles side by side: lane by lane the very operations of a double.
typedef double V2 __attribute__((vector_size(16)));
typedef uint64_t U2 __attribute__((vector_size(16)));

// sin x and cos x to within 2e-16: the argument is reduced by pi/2 in three
// parts (exact for |x| < 1.6e6), then the fdlibm kernels on [-pi/4, pi/4].
// Branch free, so that arguments of any quadrant cost the same. Written once
// for a double and for two or four side by side (T double, V2 or Native4,
// Bits uint64_t, U2 or NativeBits4); every lane takes the very operations of
// the scalar form.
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

// Four doubles side by side, in one of two forms with the same lanes: a
// 32-byte vector (Native4, for AVX2) or two 16-byte halves (Halves, lanes
// 0-1 and 2-3, for any processor, whose registers hold two). Lane by lane
// the very operations of a double; the only shuffles are within a half,
// which both forms do alike (Lanes below). Two complex numbers side by side
// are {re, im, re, im}.
struct Halves {
  V2 lo, hi;
};
#define TASS_HALVES_OPERATOR(op)                                                              \
  TASS_INLINE Halves operator op(Halves a, Halves b) { return {a.lo op b.lo, a.hi op b.hi}; } \
  TASS_INLINE Halves operator op(double a, Halves b) { return {a op b.lo, a op b.hi}; }
TASS_HALVES_OPERATOR(+)
TASS_HALVES_OPERATOR(-)
TASS_HALVES_OPERATOR(*)
TASS_HALVES_OPERATOR(/)
#undef TASS_HALVES_OPERATOR
TASS_INLINE Halves operator-(Halves a) { return {-a.lo, -a.hi}; }
TASS_INLINE Halves& operator+=(Halves& a, Halves b) { return a = a + b; }

template <class W>
struct Lanes;

template <>
struct Lanes<Halves> {
  static TASS_INLINE Halves make(double a, double b, double c, double d) {
    return {V2{a, b}, V2{c, d}};
  }
  static TASS_INLINE Halves join(Z a, Z b) { return {a, b}; }
  static TASS_INLINE double lane(Halves v, int i) { return i < 2 ? v.lo[i] : v.hi[i - 2]; }
  static TASS_INLINE Halves dupEven(Halves v) {
    return {V2{v.lo[0], v.lo[0]}, V2{v.hi[0], v.hi[0]}};
  }
  static TASS_INLINE Halves dupOdd(Halves v) {
    return {V2{v.lo[1], v.lo[1]}, V2{v.hi[1], v.hi[1]}};
  }
  static TASS_INLINE Halves swapPairs(Halves v) {
    return {V2{v.lo[1], v.lo[0]}, V2{v.hi[1], v.hi[0]}};
  }
  static TASS_INLINE Halves evens(Halves a, Halves b) {
    return {V2{a.lo[0], b.lo[0]}, V2{a.hi[0], b.hi[0]}};
  }
  static TASS_INLINE Halves odds(Halves a, Halves b) {
    return {V2{a.lo[1], b.lo[1]}, V2{a.hi[1], b.hi[1]}};
  }
  static TASS_INLINE Halves negateEven(Halves v) {
    const U2 sign = {uint64_t(1) << 63, 0};
    return {V2(U2(v.lo) ^ sign), V2(U2(v.hi) ^ sign)};
  }
};

#if TASS_WITH_AVX2
typedef double Native4 __attribute__((vector_size(32)));
typedef uint64_t NativeBits4 __attribute__((vector_size(32)));

template <>
struct Lanes<Native4> {
  static TASS_INLINE Native4 make(double a, double b, double c, double d) {
    return Native4{a, b, c, d};
  }
  static TASS_INLINE Native4 join(Z a, Z b) { return __builtin_shufflevector(a, b, 0, 1, 2, 3); }
  static TASS_INLINE double lane(Native4 v, int i) { return v[i]; }
  // {v0, v0, v2, v2}, {v1, v1, v3, v3}, {v1, v0, v3, v2}
  static TASS_INLINE Native4 dupEven(Native4 v) {
    return __builtin_shufflevector(v, v, 0, 0, 2, 2);
  }
  static TASS_INLINE Native4 dupOdd(Native4 v) { return __builtin_shufflevector(v, v, 1, 1, 3, 3); }
  static TASS_INLINE Native4 swapPairs(Native4 v) {
    return __builtin_shufflevector(v, v, 1, 0, 3, 2);
  }
  // {a0, b0, a2, b2} and {a1, b1, a3, b3}
  static TASS_INLINE Native4 evens(Native4 a, Native4 b) {
    return __builtin_shufflevector(a, b, 0, 4, 2, 6);
  }
  static TASS_INLINE Native4 odds(Native4 a, Native4 b) {
    return __builtin_shufflevector(a, b, 1, 5, 3, 7);
  }
  // -v0, v1, -v2, v3
  static TASS_INLINE Native4 negateEven(Native4 v) {
    const NativeBits4 sign = {uint64_t(1) << 63, 0, uint64_t(1) << 63, 0};
    return Native4(NativeBits4(v) ^ sign);
  }
};
#endif

// The complex number at byte offset bytes from table: the tables' indices
// are kept as byte offsets (slot * sizeof(Z)), which address a slot as they
// are.
TASS_INLINE Z at(const Z* table, int bytes) {
  Z z;
  std::memcpy(&z, reinterpret_cast<const char*>(table) + bytes, sizeof z);
  return z;
}

// Four doubles from memory, and to memory (both forms keep lane 0 first).
template <class W>
TASS_INLINE W load4(const double* p) {
  W v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class W>
TASS_INLINE void store4(void* p, W v) {
  std::memcpy(p, &v, sizeof v);
}

// a * b of each of two complex numbers side by side,
// {a.re b.re - a.im b.im, a.im b.re + a.re b.im}: the real part's
// difference as the sum with the negated product.
template <class W>
TASS_INLINE W mulPair(W a, W b) {
  typedef Lanes<W> L;
  return a * L::dupEven(b) + L::negateEven(L::swapPairs(a) * L::dupOdd(b));
}

// Sines and cosines of four: two at a time, or in one vector.
TASS_INLINE void sinCos4(Halves x, Halves& s, Halves& c) {
  sinCos2(x.lo, s.lo, c.lo);
  sinCos2(x.hi, s.hi, c.hi);
}
#if TASS_WITH_AVX2
TASS_INLINE void sinCos4(Native4 x, Native4& s, Native4& c) {
  sinCosOf<Native4, NativeBits4>(x, s, c);
}
#endif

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
  // Slot bases + i is a * b, a and b as byte offsets from slot 0 (at).
  std::vector<Operands> products;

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
    for (Operands& p : products) p = {p.a * int(sizeof(Z)), p.b * int(sizeof(Z))};
  }

  int size() const { return int(baseFrequency.size() + products.size()); }

  // Fills z[slot] with exp(i |w| x); z[-1] must hold exp(0) = 1 + 0i.
  template <class W>
  TASS_INLINE void evaluate(double x, Z* z) const {
    const int bases = int(baseFrequency.size());
    typedef Lanes<W> L;
    int i = 0;
    for (; i + 3 < bases; i += 4) {
      W sn, cs;
      sinCos4(x * load4<W>(&baseFrequency[i]), sn, cs);
      for (int lane = 0; lane < 4; ++lane) z[i + lane] = Z{L::lane(cs, lane), L::lane(sn, lane)};
    }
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
    // Two products side by side, each {a.re b.re - a.im b.im, a.im b.re + a.re b.im}.
    Z* out = z + bases;
    const Operands* const end = products.data() + products.size();
    for (const Operands* pq = products.data(); pq != end; pq += 2, out += 2) {
      store4(out, mulPair(L::join(at(z, pq[0].a), at(z, pq[1].a)),
                          L::join(at(z, pq[0].b), at(z, pq[1].b))));
    }
  }
};

// One prepared term. For a positive frequency its value is
// amplitude * E[frequency] * M[multipliers], for a negative one the conjugate
// of that, with amplitude and multipliers conjugated in advance.
struct PreparedTerm {
  Complex amplitude;  // A exp(i phase), or its conjugate
  int frequency;      // slot (-1 for frequency 0), at last the place in the table (TableLayout)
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

// Where the terms read their exponentials: one table for the whole
// evaluation, {exp(0)} {year slots} {exp(0)} {day slots} {arguments}, so
// that slot -1 of either frequency table is exp(0) = 1 + 0i.
constexpr int kMaxTable = 2048;  // places
constexpr int kMaxRanges = 256;  // of a series
struct TableLayout {
  int yearBase = 1, dayBase = 0, argumentBase = 0, size = 0;
};

// Two successive terms of each of two ranges side by side, as they are
// summed: lanes 0 and 1 take the first range's two partial sums of
// alternate terms, lanes 2 and 3 the second's. A range of an odd count, or
// shorter than the other, ends with terms of amplitude 0 at exp(0), whose
// value is +0 exactly (a partial sum starts at +0 and so is never -0: adding
// +0 leaves it as it is).
struct TermQuad {
  alignas(32) double amplitudeRe[4];
  double amplitudeIm[4];
};
struct TermPlaces {
  int bytes[4];  // places in the table of the four terms, lane by lane, as byte offsets (at)
};

// Two ranges of one kind summed side by side: quads [begin, end); the sums
// of each go to results[result[0]] and results[result[1]] (a range's index
// in the list of ranges; the list's size for none).
struct RangePair {
  int begin, end;
  SumKind kind;
  int result[2];
};

// The terms of a list of ranges as quads of two ranges at a time. The
// ranges of one kind go in pairs of about the same length (the longest two,
// the next two, ...); the results are added up in the order of the list.
struct PairedSeries {
  std::vector<TermQuad> quads;
  std::vector<TermPlaces> places;
  std::vector<RangePair> pairs;
  std::vector<TermRange> ranges;

  // Each term's frequency is its place in the table (TableLayout).
  PairedSeries(const std::vector<PreparedTerm>& terms, const std::vector<TermRange>& termRanges)
      : ranges(termRanges) {
    const int none = int(ranges.size());
    for (SumKind kind : {kCosOnly, kSinOnly, kBoth}) {
      std::vector<int> order;
      for (int r = 0; r < none; ++r)
        if (ranges[r].kind == kind) order.push_back(r);
      std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return ranges[a].end - ranges[a].begin > ranges[b].end - ranges[b].begin;
      });
      for (size_t k = 0; k < order.size(); k += 2) {
        const int first = order[k], second = k + 1 < order.size() ? order[k + 1] : none;
        RangePair pair{int(quads.size()), 0, kind, {first, second}};
        const TermRange* side[2] = {&ranges[first], second < none ? &ranges[second] : nullptr};
        const int count = side[0]->end - side[0]->begin;  // the longer
        for (int i = 0; i < count; i += 2) {
          TermQuad quad;
          TermPlaces place;
          for (int lane = 0; lane < 4; ++lane) {
            const TermRange* range = side[lane / 2];
            const int n = range ? range->begin + i + lane % 2 : 0;
            const bool term = range && n < range->end;
            const PreparedTerm& t = term ? terms[n] : PreparedTerm{{0, 0}, -1, 0};
            quad.amplitudeRe[lane] = t.amplitude.re;
            quad.amplitudeIm[lane] = t.amplitude.im;
            place.bytes[lane] = term ? t.frequency * int(sizeof(Z)) : 0;
          }
          quads.push_back(quad);
          places.push_back(place);
        }
        pair.end = int(quads.size());
        pairs.push_back(pair);
      }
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
  // Padded to an even count with exp(0) times exp(0). Once prepared, both
  // are byte offsets (at) from slot 0 of their tables.
  struct Argument {
    int frequency, multipliers;
  };
  std::vector<Argument> arguments;
  TableLayout table;
  // The same as quads, which the evaluation sums: dlambda (before the
  // arguments), then the elements of all eight moons.
  PairedSeries dlSeries{{}, {}}, elementSeries{{}, {}};
  // Multiplier combinations: group g has these integers (group 0 is all zero).
  // Index g of the evaluated table is its exponential, groups + g the conjugate.
  std::vector<std::array<int, 8>> groups;
  int maxPower[8] = {};  // largest |m_j| of moon j
  // The same as lists of factors: group g (from 1) multiplies the powers
  // factors[factorStart[g - 1] .. factorStart[g] - 1], each an index into
  // the table of powers (j * kPowerRow + kMaxPower + m_j).
  std::vector<int> factors, factorStart;
  // The groups of exactly two factors (an even number of them), formed two at
  // a time: groups group[0] and group[1], the first factor of each at
  // first[0] and first[1] in the table of powers, the second at second[0]
  // and second[1]. The others one by one.
  struct TwoFactorPair {
    int group[2], first[2], second[2];
  };
  std::vector<TwoFactorPair> twoFactorPairs;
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
    for (size_t i = 0; i < r.twoFactorGroups.size(); i += 2) {
      const int g = r.twoFactorGroups[i], h = r.twoFactorGroups[i + 1];
      const int* fg = r.factors.data() + r.factorStart[g - 1];
      const int* fh = r.factors.data() + r.factorStart[h - 1];
      r.twoFactorPairs.push_back({{g, h}, {fg[0], fh[0]}, {fg[1], fh[1]}});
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
    TableLayout& layout = r.table;
    layout.dayBase = layout.yearBase + r.yearFrequencies.size() + 1;
    layout.argumentBase = layout.dayBase + r.dayFrequencies.size();
    layout.size = layout.argumentBase + int(r.arguments.size());
    // Every term's slot or argument becomes its place in the table.
    for (PreparedTerm& t : r.dlTerms) t.frequency += layout.yearBase;
    for (const TermRange& range : r.ranges)
      for (int i = range.begin; i < range.end; ++i)
        r.terms[i].frequency += range.withMultipliers ? layout.argumentBase : layout.yearBase;
    for (PreparedTerm& t : r.hyperionTerms) t.frequency += layout.dayBase;
    r.dlSeries = PairedSeries(r.dlTerms, r.dlRanges);
    // Hyperion's ranges after the others.
    std::vector<PreparedTerm> elementTerms = r.terms;
    std::vector<TermRange> elementRanges = r.ranges;
    for (TermRange range : r.hyperionRanges) {
      range.begin += int(r.terms.size());
      range.end += int(r.terms.size());
      elementRanges.push_back(range);
    }
    elementTerms.insert(elementTerms.end(), r.hyperionTerms.begin(), r.hyperionTerms.end());
    r.elementSeries = PairedSeries(elementTerms, elementRanges);
    for (Prepared::Argument& a : r.arguments)
      a = {a.frequency * int(sizeof(Z)), a.multipliers * int(sizeof(Z))};
    if (layout.size > kMaxTable) fail("frequency tables too large");
    if (elementRanges.size() > kMaxRanges || r.dlRanges.size() > kMaxRanges)
      fail("too many ranges");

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

// The sums of two ranges side by side: cos += Re, sin += Im of
// amplitude * table[place] for each term, lanes as TermQuad says; results[r]
// of each range r gets {cos, sin}, each the sum of its two partial sums.
template <class W, SumKind kind>
TASS_INLINE void sumRangePair(const TermQuad* q, const TermQuad* end, const TermPlaces* place,
                              const Z* table, const int result[2], double results[][2]) {
  typedef Lanes<W> L;
  W c = L::make(0, 0, 0, 0), s = c;
  for (; q != end; ++q, ++place) {
    const W even = L::join(at(table, place->bytes[0]), at(table, place->bytes[2]));
    const W odd = L::join(at(table, place->bytes[1]), at(table, place->bytes[3]));
    const W zRe = L::evens(even, odd), zIm = L::odds(even, odd);
    const W aRe = load4<W>(q->amplitudeRe), aIm = load4<W>(q->amplitudeIm);
    if (kind != kSinOnly) c += aRe * zRe - aIm * zIm;
    if (kind != kCosOnly) s += aRe * zIm + aIm * zRe;
  }
  results[result[0]][0] = L::lane(c, 0) + L::lane(c, 1);
  results[result[0]][1] = L::lane(s, 0) + L::lane(s, 1);
  results[result[1]][0] = L::lane(c, 2) + L::lane(c, 3);
  results[result[1]][1] = L::lane(s, 2) + L::lane(s, 3);
}

// Adds the sums of every range of a series to sums[moon][element][0] (cos)
// and [1] (sin), range after range in the order of the series' list.
template <class W>
TASS_INLINE void sumSeries(const PairedSeries& series, const Z* table,
                           double sums[kTassMoonCount][5][2]) {
  double results[kMaxRanges + 1][2];  // the last for no range
  const TermQuad* quads = series.quads.data();
  const TermPlaces* places = series.places.data();
  for (const RangePair& pair : series.pairs) {
    const TermQuad* q = quads + pair.begin;
    const TermQuad* end = quads + pair.end;
    const TermPlaces* place = places + pair.begin;
    switch (pair.kind) {
      case kCosOnly:
        sumRangePair<W, kCosOnly>(q, end, place, table, pair.result, results);
        break;
      case kSinOnly:
        sumRangePair<W, kSinOnly>(q, end, place, table, pair.result, results);
        break;
      case kBoth:
        sumRangePair<W, kBoth>(q, end, place, table, pair.result, results);
        break;
    }
  }
  for (size_t r = 0; r < series.ranges.size(); ++r) {
    const TermRange& range = series.ranges[r];
    sums[range.moon][range.element][0] += results[r][0];
    sums[range.moon][range.element][1] += range.conjugate ? -results[r][1] : results[r][1];
  }
}

TASS_INLINE bool anyLane(U2 v) { return (v[0] | v[1]) != 0; }
#if TASS_WITH_AVX2
TASS_INLINE bool anyLane(NativeBits4 v) { return (v[0] | v[1] | v[2] | v[3]) != 0; }
#endif

// Kepler's equation of moons side by side (T V2 or Native4, Bits U2 or
// NativeBits4), each lane by the very operations a moon alone takes: the
// eccentric longitude F of lambda = F - k sin F + h cos F, given as its sine
// sf and cosine cf. Newton's steps from F = lambda - k sin lambda +
// h cos lambda, up to 30, until a step is below 1e-14 rad; a lane that is
// done keeps its values while the others go on.
template <class T, class Bits>
TASS_INLINE void solveKeplerOf(T lambda, T k, T h, T& sf, T& cf) {
  sinCosOf<T, Bits>(lambda, sf, cf);
  T f = lambda - k * sf + h * cf;
  Bits open = ~Bits{};  // all bits set while a lane iterates
  for (int i = 0; i < 30 && anyLane(open); ++i) {
    T s, c;
    sinCosOf<T, Bits>(f, s, c);
    const T step = (lambda - f + k * s - h * c) / (1 - k * c - h * s);
    const T f1 = f + step;
    // The sine and cosine follow the last step to first order (its square
    // is below 1e-28).
    const T s1 = s + c * step;
    const T c1 = c - s * step;
    auto keep = [&open](T now, T next) {
      Bits a, b;
      std::memcpy(&a, &now, sizeof a);
      std::memcpy(&b, &next, sizeof b);
      const Bits r = (b & open) | (a & ~open);
      T v;
      std::memcpy(&v, &r, sizeof v);
      return v;
    };
    f = keep(f, f1);
    sf = keep(sf, s1);
    cf = keep(cf, c1);
    Bits size;  // the bits of |step|
    std::memcpy(&size, &step, sizeof size);
    size &= ~uint64_t(0) >> 1;
    T magnitude;
    std::memcpy(&magnitude, &size, sizeof magnitude);
    open &= ~Bits(magnitude < 1e-14);
  }
}

// Four moons: two at a time, or in one vector.
TASS_INLINE void solveKepler(Halves lambda, Halves k, Halves h, Halves& sf, Halves& cf) {
  solveKeplerOf<V2, U2>(lambda.lo, k.lo, h.lo, sf.lo, cf.lo);
  solveKeplerOf<V2, U2>(lambda.hi, k.hi, h.hi, sf.hi, cf.hi);
}
#if TASS_WITH_AVX2
TASS_INLINE void solveKepler(Native4 lambda, Native4 k, Native4 h, Native4& sf, Native4& cf) {
  solveKeplerOf<Native4, NativeBits4>(lambda, k, h, sf, cf);
}
#endif

// std::sqrt and std::cbrt of each lane.
template <class W>
TASS_INLINE W sqrtOf(W v) {
  typedef Lanes<W> L;
  return L::make(std::sqrt(L::lane(v, 0)), std::sqrt(L::lane(v, 1)), std::sqrt(L::lane(v, 2)),
                 std::sqrt(L::lane(v, 3)));
}
template <class W>
TASS_INLINE W cbrtOf(W v) {
  typedef Lanes<W> L;
  return L::make(std::cbrt(L::lane(v, 0)), std::cbrt(L::lane(v, 1)), std::cbrt(L::lane(v, 2)),
                 std::cbrt(L::lane(v, 3)));
}

// Moons first .. first + 3 side by side, a lane each: the elements to the
// semi-major axis, and position and velocity in the theory's frame and in
// J2000 mean equatorial axes; sf and cf are the sine and cosine of the
// eccentric longitude (solveKepler), meanMotion (rad/day) and mu (AU^3/day^2)
// those of the four moons.
template <class W>
TASS_INLINE void elementsToState(W sf, W cf, const double meanMotion[4], const double mu[4],
                                 const Mat3& toEquatorial, int first, TassResult& result) {
  typedef Lanes<W> L;
  const TassElements* el = result.elements + first;
  const W rho = L::make(el[0].rho, el[1].rho, el[2].rho, el[3].rho);
  const W k = L::make(el[0].k, el[1].k, el[2].k, el[3].k);
  const W h = L::make(el[0].h, el[1].h, el[2].h, el[3].h);
  const W q = L::make(el[0].q, el[1].q, el[2].q, el[3].q);
  const W p = L::make(el[0].p, el[1].p, el[2].p, el[3].p);
  const W n = load4<W>(meanMotion) * (1 + rho);  // rad/day
  const W a = cbrtOf(load4<W>(mu) / (n * n));
  const W beta = 1 / (1 + sqrtOf(1 - k * k - h * h));
  const W c = k * cf + h * sf;
  const W r = a * (1 - c);
  const W x = a * ((1 - beta * h * h) * cf + beta * h * k * sf - k);
  const W y = a * ((1 - beta * k * k) * sf + beta * h * k * cf - h);
  const W g = n * a * a / r;
  const W vx = g * (-sf + beta * h * c);
  const W vy = g * (cf - beta * k * c);
  const W w = 2 * sqrtOf(1 - p * p - q * q);
  const W pos[3] = {(1 - 2 * p * p) * x + 2 * p * q * y, 2 * p * q * x + (1 - 2 * q * q) * y,
                    w * (q * y - p * x)};
  const W vel[3] = {(1 - 2 * p * p) * vx + 2 * p * q * vy, 2 * p * q * vx + (1 - 2 * q * q) * vy,
                    w * (q * vy - p * vx)};
  // The rows of toEquatorial times pos and vel, as multiplyRows takes them.
  W equatorialPos[3], equatorialVel[3];
  for (int i = 0; i < 3; ++i) {
    const double* m = toEquatorial.m[i];
    equatorialPos[i] = m[0] * pos[0] + m[1] * pos[1] + m[2] * pos[2];
    equatorialVel[i] = m[0] * vel[0] + m[1] * vel[1] + m[2] * vel[2];
  }
  for (int lane = 0; lane < 4; ++lane) {
    const int s = first + lane;
    result.semiMajorAxis[s] = L::lane(a, lane);
    result.positionTass[s] = {L::lane(pos[0], lane), L::lane(pos[1], lane), L::lane(pos[2], lane)};
    result.velocityTass[s] = {L::lane(vel[0], lane), L::lane(vel[1], lane), L::lane(vel[2], lane)};
    result.position[s] = {L::lane(equatorialPos[0], lane), L::lane(equatorialPos[1], lane),
                          L::lane(equatorialPos[2], lane)};
    result.velocity[s] = {L::lane(equatorialVel[0], lane), L::lane(equatorialVel[1], lane),
                          L::lane(equatorialVel[2], lane)};
  }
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

// One evaluation of the series at jdTT (JD TT), with the prepared tables P,
// four lanes at a time in the form W.
template <class W>
TASS_INLINE void evaluateWith(const Prepared& P, double jdTT, TassResult& result) {
  using namespace tass17;
  result.jdTT = jdTT;
  const double t = (jdTT - kTassEpoch) / kJulianYear;  // Julian years
  const double tau = jdTT - kHyperionEpoch;            // days

  // Frequency exponentials of both time arguments, each after an exp(0);
  // the arguments' follow below.
  Z table[kMaxTable];
  table[P.table.yearBase - 1] = table[P.table.dayBase - 1] = Z{1.0, 0.0};
  Z* const yearTable = table + P.table.yearBase;
  P.yearFrequencies.evaluate<W>(t, yearTable);
  P.dayFrequencies.evaluate<W>(tau, table + P.table.dayBase);

  // Step 1: the long-period longitudes.
  double dlSums[kTassMoonCount][5][2] = {};  // [moon][2][1]: dlambda
  sumSeries<W>(P.dlSeries, table, dlSums);
  double dl[8];
  for (int j = 0; j < 8; ++j) dl[j] = dlSums[j][2][1];

  // exp(i sum m_j dlambda_j) of every multiplier combination, and conjugates.
  constexpr int kMaxGroups = 256;
  Complex powers[8 * kPowerRow];
  double dlSin[8], dlCos[8];
  for (int j = 0; j < 8; j += 4) {
    W s, c;
    sinCos4(load4<W>(dl + j), s, c);
    store4(dlSin + j, s);
    store4(dlCos + j, c);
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
  for (const Prepared::TwoFactorPair& pair : P.twoFactorPairs) {
    const int g = pair.group[0], h = pair.group[1];
    const Complex& a0 = powers[pair.first[0]];
    const Complex& a1 = powers[pair.first[1]];
    const Complex& b0 = powers[pair.second[0]];
    const Complex& b1 = powers[pair.second[1]];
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
  for (size_t i = 0; i < P.arguments.size(); i += 2) {
    const Prepared::Argument& a = P.arguments[i];
    const Prepared::Argument& b = P.arguments[i + 1];
    typedef Lanes<W> L;
    store4(table + P.table.argumentBase + i,
           mulPair(L::join(at(yearTable, a.frequency), at(yearTable, b.frequency)),
                   L::join(at(multTable, a.multipliers), at(multTable, b.multipliers))));
  }

  // Step 3: the elements.
  double sums[kTassMoonCount][5][2] = {};  // [moon][element][cos, sin]
  sumSeries<W>(P.elementSeries, table, sums);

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
  // The eight Kepler equations and states, four moons side by side.
  typedef Lanes<W> L;
  for (int s = 0; s < kTassMoonCount; s += 4) {
    const TassElements* el = result.elements + s;
    W sf, cf;
    solveKepler(L::make(el[0].lambda, el[1].lambda, el[2].lambda, el[3].lambda),
                L::make(el[0].k, el[1].k, el[2].k, el[3].k),
                L::make(el[0].h, el[1].h, el[2].h, el[3].h), sf, cf);
    elementsToState(sf, cf, kMeanMotion + s, P.mu + s, P.toEquatorial, s, result);
  }
}

// The evaluation compiled for any processor (SSE2 on x86-64, plain doubles
// in the browser) and, on x86-64, for processors with AVX2: the same
// operations in the same order (neither contracts a multiply and an add into
// one), so the same bits; the AVX2 encoding takes fewer instructions.
void evaluateAnyProcessor(const Prepared& P, double jdTT, TassResult& result) {
  evaluateWith<Halves>(P, jdTT, result);
}

#if TASS_WITH_AVX2
__attribute__((target("avx2"))) void evaluateAvx2(const Prepared& P, double jdTT,
                                                  TassResult& result) {
  evaluateWith<Native4>(P, jdTT, result);
}

using Evaluation = void (*)(const Prepared&, double, TassResult&);
Evaluation evaluationForThisProcessor() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? evaluateAvx2 : evaluateAnyProcessor;
}
#endif

}  // namespace

void evaluateTass(double jdTT, TassResult& result) {
#if TASS_WITH_AVX2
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
