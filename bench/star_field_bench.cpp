// SPDX-License-Identifier: GPL-3.0-or-later
// The field stars: the lookup by right ascension, and the whole field
// (lookup, apparent places, offsets, sorting) around Saturn.
#include <benchmark/benchmark.h>

#include <vector>

#include "stars/star_field.h"
#include "stars/star_index.h"

namespace saturnchart {

namespace {

constexpr double kChristmas2026 = 2461400.2916666667 + 69.184 / 86400;  // JD TT

// The candidates of a 30' field (the index's part alone), in a sparse and in
// a dense stretch of the band (Saturn in Pisces 2026, Sagittarius 2018).
void BM_StarsNear(benchmark::State& state, const Vec3& centre) {
  indexedStars();  // built
  std::vector<int> out;
  for (auto _ : state) {
    out.clear();
    starsNear(centre, 0.5, 27, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["candidates"] = double(out.size());
}
void BM_StarsNear_Pisces(benchmark::State& state) {
  BM_StarsNear(state, unit(Vec3{0.99, 0.14, 0.016}));
}
void BM_StarsNear_Sagittarius(benchmark::State& state) {
  BM_StarsNear(state, unit(Vec3{0.0, -0.917, -0.398}));
}

// A full step's field: Saturn through the cache, then the stars within 30'.
void BM_FieldStars_30arcmin(benchmark::State& state) {
  EphemerisCache cache;
  double jd = kChristmas2026;
  size_t n = 0;
  for (auto _ : state) {
    jd += 60 / 86400.0;
    const std::vector<FieldStar> field = fieldStars(jd, 1800, kNoMagnitudeLimit, &cache);
    n = field.size();
    benchmark::DoNotOptimize(field.data());
  }
  state.counters["stars"] = double(n);
}

}  // namespace

BENCHMARK(BM_StarsNear_Pisces);
BENCHMARK(BM_StarsNear_Sagittarius);
BENCHMARK(BM_FieldStars_30arcmin);

}  // namespace saturnchart
