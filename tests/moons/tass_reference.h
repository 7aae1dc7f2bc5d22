// SPDX-License-Identifier: GPL-3.0-or-later
// A plain evaluation of TASS 1.7 for the tests: reads data/tass17/redtass7.dat
// itself and sums every term with its own sine and cosine, in the order of
// the file, exactly as the algorithm is written. Nothing is shared with the
// program's evaluator. Positions in AU, J2000 mean equator; index s = 1..8.
#pragma once
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace saturnchart {

namespace tassref {

// Parses the series file into a Theory, then evaluates it for one moon at one date. load walks the
// records strictly in sequence, passing real values through num, which also accepts D exponents;
// position only reads the result, so load has to succeed first. position sums the series into
// orbital elements, solves Kepler's equation and rotates the orbit into the output frame. Moon 7
// has its own series and time origin, while the other moons share longitude corrections that are
// summed first.
inline double num(std::string s) {
  for (char& ch : s)
    if (ch == 'D' || ch == 'd') ch = 'E';
  return std::strtod(s.c_str(), nullptr);
}

struct Term {
  double a, phi, w;
  // Integer multipliers of the longitude corrections: m[k] goes with moon k + 1.
  int m[8];
};

struct Block {
  // Terms before the 9998 marker go to groupL, later ones to groupS. For e = 2 the split matters:
  // groupL makes the corrections themselves, so it is summed without multipliers.
  std::vector<Term> groupL, groupS;
  bool split = false;
  double lambda0 = 0, nu = 0;
};

struct Theory {
  // W and N are indexed from 0, so moon s is at s - 1, unlike block, which is indexed by s itself.
  double K = 0, S = 0, inc = 0, node = 0, W[9] = {}, N[9] = {};
  Block block[9][5];  // [s][e]
  double TH = 0, nH = 0, Crho = 0, Clambda = 0;
  std::vector<Term> hyp[5];  // e = 1..4, m unused
  int records = 0;           // records read
};

inline std::vector<std::string> fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> f;
  std::string w;
  while (in >> w) f.push_back(w);
  return f;
}

// Returns false when the file cannot be read.
inline bool load(const std::string& path, Theory& t) {
  std::ifstream in(path);
  if (!in) return false;
  std::vector<std::vector<std::string>> rec;
  std::string line;
  while (std::getline(in, line)) rec.push_back(fields(line));
  size_t i = 0;
  t.records = int(rec.size());
  t.K = num(rec[i++][0]);
  t.S = num(rec[i++][0]);
  t.inc = num(rec[i][0]);
  // Shares its record with inc, so only this second read advances i.
  t.node = num(rec[i++][1]);
  for (int j = 0; j < 9; ++j) t.W[j] = num(rec[i][j]);
  ++i;
  for (int j = 0; j < 9; ++j) t.N[j] = num(rec[i][j]);
  ++i;
  while (true) {
    const int s = std::atoi(rec[i][0].c_str()), e = std::atoi(rec[i][1].c_str());
    ++i;
    // The header with s = 7 ends the general blocks; what follows has moon 7's own layout.
    if (s == 7) break;
    Block& b = t.block[s][e];
    if (e == 2) {
      b.lambda0 = num(rec[i][1]);
      b.nu = num(rec[i][2]);
      ++i;
    }
    bool inS = false;
    while (true) {
      const auto& f = rec[i++];
      const int j = std::atoi(f[0].c_str());
      if (j == 9999) break;
      if (j == 9998) {
        inS = true;
        b.split = true;
        continue;
      }
      // Fields 4 to 11 hold the multipliers, so a term record needs at least 12 fields.
      Term term{num(f[1]), num(f[2]), num(f[3]), {}};
      for (int k = 0; k < 8; ++k) term.m[k] = std::atoi(f[4 + k].c_str());
      (inS ? b.groupS : b.groupL).push_back(term);
    }
  }
  t.TH = num(rec[i++][0]);
  t.nH = num(rec[i++][0]);
  for (int e = 1; e <= 4; ++e) {
    // Each series opens with its term count; the first two then carry a constant before their
    // terms.
    const int n = std::atoi(rec[i++][0].c_str());
    if (e == 1) t.Crho = num(rec[i++][0]);
    if (e == 2) t.Clambda = num(rec[i++][0]);
    for (int k = 0; k < n; ++k, ++i)
      t.hyp[e].push_back({num(rec[i][0]), num(rec[i][1]), num(rec[i][2]), {}});
  }
  // True only if every record was consumed, so a leftover line also fails the load.
  return i == rec.size();
}

struct V3 {
  double x, y, z;
};

// Saturn-centred position of moon s (1..8) at jd (TT), J2000 mean equator, AU.
inline V3 position(const Theory& T, int s, double jd) {
  const double pi = 3.14159265358979323846;
  const double t = (jd - 2444240.0) / 365.25;
  // These sums must be complete before arg is used, because any term may refer to any moon's
  // correction.
  double dl[9] = {};
  for (int j : {1, 2, 3, 4, 5, 6, 8})
    for (const Term& x : T.block[j][2].groupL) dl[j] += x.a * std::sin(x.phi + x.w * t);
  auto arg = [&](const Term& x) {
    double th = x.phi + x.w * t;
    for (int j = 0; j < 8; ++j) th += x.m[j] * dl[j + 1];
    return th;
  };
  double rho = 0, lambda = 0, k = 0, h = 0, q = 0, p = 0;
  if (s == 7) {
    // Counted in days from TH, whereas t above is in years of 365.25 days.
    const double tau = jd - T.TH;
    rho = T.Crho;
    lambda = T.nH * tau + T.Clambda;
    for (const Term& x : T.hyp[1]) rho += x.a * std::cos(x.phi + x.w * tau);
    for (const Term& x : T.hyp[2]) lambda += x.a * std::sin(x.phi + x.w * tau);
    for (const Term& x : T.hyp[3]) {
      k += x.a * std::cos(x.phi + x.w * tau);
      h += x.a * std::sin(x.phi + x.w * tau);
    }
    for (const Term& x : T.hyp[4]) {
      q += x.a * std::cos(x.phi + x.w * tau);
      p += x.a * std::sin(x.phi + x.w * tau);
    }
  } else {
    for (int g = 0; g < 2; ++g)
      for (const Term& x : g ? T.block[s][1].groupS : T.block[s][1].groupL)
        rho += x.a * std::cos(arg(x));
    lambda = T.block[s][2].lambda0 + T.block[s][2].nu * t + dl[s];
    for (const Term& x : T.block[s][2].groupS) lambda += x.a * std::sin(arg(x));
    for (int g = 0; g < 2; ++g)
      for (const Term& x : g ? T.block[s][3].groupS : T.block[s][3].groupL) {
        k += x.a * std::cos(arg(x));
        h += x.a * std::sin(arg(x));
      }
    for (int g = 0; g < 2; ++g)
      for (const Term& x : g ? T.block[s][4].groupS : T.block[s][4].groupL) {
        q += x.a * std::cos(arg(x));
        p += x.a * std::sin(arg(x));
      }
  }
  // Keeps F small enough for the 1e-14 stopping test: at several thousand radians neighbouring
  // doubles are about 1e-12 apart. fmod keeps the sign, which the sines and cosines below accept.
  lambda = std::fmod(lambda, 2 * pi);
  const double n = T.N[s - 1] * (1 + rho);
  const double mu = T.K * T.K / T.S * (1 + 1 / T.W[s - 1]);
  // Kepler's third law: a rho of 0.001 raises n by 0.1 percent and shrinks a by about 0.067
  // percent.
  const double a = std::cbrt(mu / (n * n));
  double F = lambda - k * std::sin(lambda) + h * std::cos(lambda);
  for (int it = 0; it < 50; ++it) {
    // Newton's step for F - k sin F + h cos F = lambda. The divisor is the derivative, which stays
    // positive while k * k + h * h is below 1.
    const double step =
        (lambda - F + k * std::sin(F) - h * std::cos(F)) / (1 - k * std::cos(F) - h * std::sin(F));
    F += step;
    if (std::fabs(step) < 1e-14) break;
  }
  const double beta = 1 / (1 + std::sqrt(1 - k * k - h * h));
  const double X = a * ((1 - beta * h * h) * std::cos(F) + beta * h * k * std::sin(F) - k);
  const double Y = a * ((1 - beta * k * k) * std::sin(F) + beta * h * k * std::cos(F) - h);
  const double w = 2 * std::sqrt(1 - p * p - q * q);
  const double x = (1 - 2 * p * p) * X + 2 * p * q * Y;
  const double y = 2 * p * q * X + (1 - 2 * q * q) * Y;
  const double z = w * (q * Y - p * X);
  const double i = T.inc * pi / 180, o = T.node * pi / 180;
  // Tilts by inc about the x axis, then turns by node about the z axis.
  const double xe = std::cos(o) * x - std::sin(o) * std::cos(i) * y + std::sin(o) * std::sin(i) * z;
  const double ye = std::sin(o) * x + std::cos(o) * std::cos(i) * y - std::cos(o) * std::sin(i) * z;
  const double ze = std::sin(i) * y + std::cos(i) * z;
  // Nearly a pure turn about the x axis from ecliptic to equator; the large factors are the cosine
  // and sine of about 23.44 degrees.
  return {xe + 0.000000440360 * ye - 0.000000190919 * ze,
          -0.000000479966 * xe + 0.917482137087 * ye - 0.397776982902 * ze,
          0.397776982902 * ye + 0.917482137087 * ze};
}

}  // namespace tassref

}  // namespace saturnchart
