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

namespace {

constexpr double kPiFull = 3.141592653589793238462643;  // the theory's angles
constexpr double kTwoPiFull = 2 * kPiFull;
constexpr double kTassEpoch = 2444240.0;           // t = 0 of moons 1-6 and 8, JD TT
constexpr double kJulianYear = 365.25;             // days
constexpr double kFrequencyToleranceYear = 2e-12;  // rad per year
constexpr int kMaxPower = 16;                      // largest |m_j| the tables allow
constexpr int kPowerRow = 2 * kMaxPower + 1;

// sin x and cos x to within 2e-16: the argument is reduced by pi/2 in three
// parts (exact for |x| < 1.6e6), then the fdlibm kernels on [-pi/4, pi/4].
// Branch free, so that arguments of any quadrant cost the same.
inline void sinCos(double x, double& s, double& c) {
  const double kTwoOverPi = 6.36619772367581382433e-01;
  const double kRound = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
  const double kPio2a = 1.57079632673412561417e+00;
  const double kPio2b = 6.07710050630396597660e-11;
  const double kPio2c = 2.02226624879595063154e-21;
  const double shifted = x * kTwoOverPi + kRound;
  const double quadrants = shifted - kRound;
  uint64_t q;
  std::memcpy(&q, &shifted, sizeof q);  // low bits hold the integer
  const double r = ((x - quadrants * kPio2a) - quadrants * kPio2b) - quadrants * kPio2c;
  const double z = r * r;
  const double ps =
      r + (z * r) *
              (-1.66666666666666324348e-01 +
               z * (8.33333333332248946124e-03 +
                    z * (-1.98412698298579493134e-04 +
                         z * (2.75573137070700676789e-06 + z * (-2.50507602534068634195e-08 +
                                                                z * 1.58969099521155010221e-10)))));
  const double w =
      z * (4.16666666666666019037e-02 +
           z * (-1.38888888888741095749e-03 +
                z * (2.48015872894767294178e-05 +
                     z * (-2.75573143513906633035e-07 +
                          z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
  const double pc = 1.0 - (0.5 * z - z * w);
  uint64_t bs, bc;
  std::memcpy(&bs, &ps, sizeof bs);
  std::memcpy(&bc, &pc, sizeof bc);
  const uint64_t swap = 0 - (q & 1);
  uint64_t rs = (bs & ~swap) | (bc & swap);
  uint64_t rc = (bc & ~swap) | (bs & swap);
  rs ^= (q & 2) << 62;
  rc ^= ((q + 1) & 2) << 62;
  std::memcpy(&s, &rs, sizeof s);
  std::memcpy(&c, &rc, sizeof c);
}

struct Complex {
  double re, im;
};

inline Complex mul(const Complex& a, const Complex& b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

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
    for (int s = 0; s < n; ++s)
      if (from1[s] >= 0) {
        slotOfSorted[s] = int(baseFrequency.size() + products.size());
        products.push_back({slotOfSorted[from1[s]], slotOfSorted[from2[s]]});
      }
  }

  int size() const { return int(baseFrequency.size() + products.size()); }

  // Fills table[slot] with exp(i |w| x).
  void evaluate(double x, Complex* table) const {
    const int bases = int(baseFrequency.size());
    for (int i = 0; i < bases; ++i) {
      double sn, cs;
      sinCos(baseFrequency[i] * x, sn, cs);
      table[i] = {cs, sn};
    }
    Complex* out = table + bases;
    for (const Operands& p : products) *out++ = mul(table[p.a], table[p.b]);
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

struct Prepared {
  FrequencyTable yearFrequencies, dayFrequencies;
  std::vector<PreparedTerm> terms;  // all terms of moons 1-6 and 8 but group L of lambda
  std::vector<TermRange> ranges;
  std::vector<PreparedTerm> dlTerms;  // group L of the lambda blocks
  std::vector<TermRange> dlRanges;
  std::vector<PreparedTerm> hyperionTerms;
  std::vector<TermRange> hyperionRanges;
  // Multiplier combinations: group g has these integers (group 0 is all zero).
  // Index g of the evaluated table is its exponential, groups + g the conjugate.
  std::vector<std::array<int, 8>> groups;
  int maxPower[8] = {};  // largest |m_j| of moon j
  // The same as lists of factors: group g (from 1) multiplies the powers
  // factors[factorStart[g - 1] .. factorStart[g] - 1], each an index into
  // the table of powers (j * kPowerRow + kMaxPower + m_j).
  std::vector<int> factors, factorStart;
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

// The sums of one range: cos += Re, sin += Im of amplitude * E * M.
// freq[-1] must be exp(0) = 1, for the constant terms.
template <SumKind kind, bool withMultipliers>
inline void sumTerms(const PreparedTerm* t, const PreparedTerm* end, const Complex* freq,
                     const Complex* mult, double& cosSum, double& sinSum) {
  // Two sums of alternate terms, so that the additions do not wait on each other.
  double c[2] = {0, 0}, s[2] = {0, 0};
  int i = 0;
  for (; t != end; ++t, i ^= 1) {
    const Complex z =
        withMultipliers ? mul(freq[t->frequency], mult[t->multipliers]) : freq[t->frequency];
    if (kind != kSinOnly) c[i] += t->amplitude.re * z.re - t->amplitude.im * z.im;
    if (kind != kCosOnly) s[i] += t->amplitude.re * z.im + t->amplitude.im * z.re;
  }
  cosSum = c[0] + c[1];
  sinSum = s[0] + s[1];
}

void sumRange(const TermRange& range, const PreparedTerm* terms, const Complex* freq,
              const Complex* mult, double& cosSum, double& sinSum) {
  const PreparedTerm* t = terms + range.begin;
  const PreparedTerm* end = terms + range.end;
  double c = 0, s = 0;
  if (range.withMultipliers) {
    switch (range.kind) {
      case kCosOnly:
        sumTerms<kCosOnly, true>(t, end, freq, mult, c, s);
        break;
      case kSinOnly:
        sumTerms<kSinOnly, true>(t, end, freq, mult, c, s);
        break;
      case kBoth:
        sumTerms<kBoth, true>(t, end, freq, mult, c, s);
        break;
    }
  } else {
    switch (range.kind) {
      case kCosOnly:
        sumTerms<kCosOnly, false>(t, end, freq, mult, c, s);
        break;
      case kSinOnly:
        sumTerms<kSinOnly, false>(t, end, freq, mult, c, s);
        break;
      case kBoth:
        sumTerms<kBoth, false>(t, end, freq, mult, c, s);
        break;
    }
  }
  cosSum += c;
  sinSum += range.conjugate ? -s : s;
}

// Elements to position and velocity in the theory's frame.
void elementsToState(const TassElements& el, double meanMotion, double mu, double& a, Vec3& pos,
                     Vec3& vel) {
  const double n = meanMotion * (1 + el.rho);  // rad/day
  a = std::cbrt(mu / (n * n));
  const double k = el.k, h = el.h, lambda = el.lambda;
  double sf, cf;
  sinCos(lambda, sf, cf);
  double f = lambda - k * sf + h * cf;
  for (int i = 0; i < 30; ++i) {
    sinCos(f, sf, cf);
    const double step = (lambda - f + k * sf - h * cf) / (1 - k * cf - h * sf);
    f += step;
    // The sine and cosine follow the last step to first order (its square
    // is below 1e-28).
    const double s1 = sf + cf * step;
    cf -= sf * step;
    sf = s1;
    if (std::fabs(step) < 1e-14) break;
  }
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
double reduceTurn(double a) {
  const double kTwoPiA = 6.28318530693650245667e+00;
  const double kTwoPiB = 2.43084020260247689973e-10;
  const double n = std::floor(a / kTwoPiFull);
  double r = (a - n * kTwoPiA) - n * kTwoPiB;
  if (r < 0) r += kTwoPiFull;
  if (r >= kTwoPiFull) r -= kTwoPiFull;
  return r;
}

}  // namespace

void evaluateTass(double jdTT, TassResult& result) {
  using namespace tass17;
  const Prepared& P = prepared();
  result.jdTT = jdTT;
  const double t = (jdTT - kTassEpoch) / kJulianYear;  // Julian years
  const double tau = jdTT - kHyperionEpoch;            // days

  // Frequency exponentials of both time arguments; index -1 is exp(0).
  constexpr int kMaxSlots = 640;
  Complex yearStore[kMaxSlots + 1], dayStore[kMaxSlots + 1];
  if (P.yearFrequencies.size() > kMaxSlots || P.dayFrequencies.size() > kMaxSlots)
    fail("frequency table too large");
  Complex* yearTable = yearStore + 1;
  Complex* dayTable = dayStore + 1;
  yearTable[-1] = dayTable[-1] = {1.0, 0.0};
  P.yearFrequencies.evaluate(t, yearTable);
  P.dayFrequencies.evaluate(tau, dayTable);

  // Step 1: the long-period longitudes.
  double dl[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  for (const TermRange& range : P.dlRanges) {
    double unusedCos = 0;
    sumRange(range, P.dlTerms.data(), yearTable, nullptr, unusedCos, dl[range.moon]);
  }

  // exp(i sum m_j dlambda_j) of every multiplier combination, and conjugates.
  constexpr int kMaxGroups = 256;
  Complex powers[8 * kPowerRow];
  for (int j = 0; j < 8; ++j) {
    const int m = P.maxPower[j];
    Complex* pw = powers + j * kPowerRow + kMaxPower;
    pw[0] = {1, 0};
    if (m == 0) continue;
    double s, c;
    sinCos(dl[j], s, c);
    pw[1] = {c, s};
    pw[-1] = {c, -s};
    for (int k = 2; k <= m; ++k) {
      pw[k] = mul(pw[k - 1], pw[1]);
      pw[-k] = {pw[k].re, -pw[k].im};
    }
  }
  const int groups = int(P.groups.size());
  if (groups > kMaxGroups) fail("too many multiplier combinations");
  Complex multTable[2 * kMaxGroups];
  multTable[0] = multTable[groups] = {1, 0};
  for (int g = 1; g < groups; ++g) {
    const int* f = P.factors.data() + P.factorStart[g - 1];
    const int* end = P.factors.data() + P.factorStart[g];
    Complex v = powers[*f++];
    for (; f != end; ++f) v = mul(v, powers[*f]);
    multTable[g] = v;
    multTable[groups + g] = {v.re, -v.im};
  }

  // Step 3: the elements.
  double sums[kTassMoonCount][5][2] = {};  // [moon][element][cos, sin]
  for (const TermRange& range : P.ranges)
    sumRange(range, P.terms.data(), yearTable, multTable, sums[range.moon][range.element][0],
             sums[range.moon][range.element][1]);
  for (const TermRange& range : P.hyperionRanges)
    sumRange(range, P.hyperionTerms.data(), dayTable, multTable, sums[range.moon][range.element][0],
             sums[range.moon][range.element][1]);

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
    elementsToState(el, kMeanMotion[s], P.mu[s], result.semiMajorAxis[s], result.positionTass[s],
                    result.velocityTass[s]);
    result.position[s] = multiplyRows(P.toEquatorial, result.positionTass[s]);
    result.velocity[s] = multiplyRows(P.toEquatorial, result.velocityTass[s]);
  }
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
