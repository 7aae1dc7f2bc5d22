// SPDX-License-Identifier: GPL-3.0-or-later
#include "moons/tass17.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "moons/tass17_recorded.h"
#include "moons/tass17_tables.h"
#include "moons/tass_reference.h"

namespace saturnchart {

namespace {

// Kilometres in one astronomical unit. The theory's positions are in AU, so multiplying a
// difference by this lets the tolerances below be read in kilometres.
constexpr double kAuKm = 149597870.7;
// One metre, or 6.7e-12 AU. For scale, a double near 2.45e6 has steps of 4.7e-10 day (40
// microseconds), and moon 0, at about 14.5 km/s, covers 0.6 m in one such step.
constexpr double kToleranceKm = 1e-3;

// Length of the difference between a and the three numbers at b, both in AU. Given velocities in
// AU per day it returns km per day, which is how the velocity tests use it. A NaN component gives
// NaN, and EXPECT_LT then fails.
double distanceKm(const Vec3& a, const double b[3]) {
  const double dx = a.x - b[0], dy = a.y - b[1], dz = a.z - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz) * kAuKm;
}

// The path is built from the source directory that the build defines as a string, so the two tests
// that load this file need the source tree on disk. The others use the compiled tables alone.
const std::string kDataFile = std::string(SATURNCHART_SOURCE_DIR) + "/data/tass17/redtass7.dat";

// The published test vectors: Saturn-centred, J2000 mean equator, AU.
struct Vector {
  // Julian day, handed to evaluateTass unchanged.
  double jd;
  // Used directly as the index into the result arrays, so Titan, number 6 in the theory, is 5
  // here.
  int moon;  // 0..7 (theory number - 1)
  // The frame is up to the test: kPositions holds equatorial coordinates, while the Titan example
  // further down puts ecliptic ones in the same struct.
  double p[3];
};

// Five dates with eight moons each, 40 rows. The outer dates, 2415020.0 and 2488070.0, are also
// the ends of the first span in the comparison with the plain sum.
const Vector kPositions[] = {
    {2451545.0, 0, {9.332034492862717e-04, -7.883301700444318e-04, -1.196079099386353e-05}},
    {2451545.0, 1, {1.081987699270476e-03, -1.156220357649930e-03, -8.095595679144712e-06}},
    {2451545.0, 2, {1.451434754477220e-03, -1.330606148638239e-03, -6.302410936132082e-05}},
    {2451545.0, 3, {1.528447303012369e-03, -2.000988073114869e-03, 1.526212951289212e-05}},
    {2451545.0, 4, {-3.507809969290227e-03, -1.550850992750371e-04, 3.318151776999285e-04}},
    {2451545.0, 5, {-6.330209434020929e-03, 5.508162656681887e-03, 1.810642755735646e-04}},
    {2451545.0, 6, {1.152277297709412e-03, 9.574578397515746e-03, -6.497110074470925e-04}},
    {2451545.0, 7, {-1.907912456345252e-02, -1.517755343030590e-02, 1.073722365193252e-03}},
    {2460385.0729166665,
     0,
     {7.693457434057354e-04, -1.003073775484999e-03, -4.513140567492549e-06}},
    {2460385.0729166665, 1, {-1.519718069827164e-03, 4.711908700663973e-04, 9.641882363777717e-05}},
    {2460385.0729166665,
     2,
     {-1.394700810290331e-03, -1.369506177801194e-03, 2.442409453560204e-04}},
    {2460385.0729166665, 3, {6.847922321545475e-04, -2.424684524062700e-03, 1.191017741320988e-04}},
    {2460385.0729166665,
     4,
     {-2.205511837017055e-03, 2.750960158566464e-03, -3.138213298930841e-05}},
    {2460385.0729166665, 5, {1.030578163205552e-03, -8.002495539664822e-03, 4.459260967198925e-04}},
    {2460385.0729166665,
     6,
     {-6.067134013730075e-03, -6.862869314163304e-03, 8.778435952430990e-04}},
    {2460385.0729166665, 7, {2.195106864053127e-02, 6.529520093233348e-03, -3.179361324011611e-03}},
    {2444240.0, 0, {-1.045695144604153e-03, -6.178089811922473e-04, 1.439265385932025e-04}},
    {2444240.0, 1, {-1.283963161193941e-03, -9.323148681053098e-04, 1.787419596052931e-04}},
    {2444240.0, 2, {-6.546738379025794e-04, 1.856797029980234e-03, -4.444603948618146e-05}},
    {2444240.0, 3, {6.495782972661555e-04, -2.439685949036932e-03, 1.241295576816634e-04}},
    {2444240.0, 4, {-3.425268885102937e-03, 8.053729262911299e-04, 2.267398718826136e-04}},
    {2444240.0, 5, {-8.669415804568204e-04, 8.260056893744702e-03, -4.876482228851032e-04}},
    {2444240.0, 6, {1.736784140702137e-03, -9.531593661427022e-03, 4.516897008847618e-04}},
    {2444240.0, 7, {-2.374367421688469e-02, -4.489756983762129e-03, 3.936447053887581e-03}},
    {2415020.0, 0, {-1.182303473555348e-04, 1.209873121736266e-03, -7.657876690627874e-05}},
    {2415020.0, 1, {-1.550502584633575e-03, -2.824073126235524e-04, 1.539612187115000e-04}},
    {2415020.0, 2, {1.958198371325999e-03, -7.541399832734086e-05, -1.949054213618331e-04}},
    {2415020.0, 3, {-2.430239797399508e-03, -6.120052410102361e-04, 2.538503174140514e-04}},
    {2415020.0, 4, {-8.473895540134990e-04, 3.418584321010811e-03, -1.591486307338414e-04}},
    {2415020.0, 5, {5.052122254323050e-04, -7.901655659023919e-03, 4.896201246673266e-04}},
    {2415020.0, 6, {-1.006516249055172e-02, -2.681664074339756e-03, 8.971488502394344e-04}},
    {2415020.0, 7, {6.710309250152569e-03, 2.252622326891768e-02, 2.115603505593648e-03}},
    {2488070.0, 0, {2.411573367093277e-04, 1.190173193513898e-03, -1.423368275697174e-04}},
    {2488070.0, 1, {3.758693223844385e-04, 1.532337098252904e-03, -1.447164772934272e-04}},
    {2488070.0, 2, {4.153918151274692e-04, -1.924560938543431e-03, 6.859660231449782e-05}},
    {2488070.0, 3, {1.224000928692140e-03, 2.193120479674096e-03, -2.677773060339641e-04}},
    {2488070.0, 4, {-4.966448467639768e-04, -3.475550383366314e-03, 3.158847442691806e-04}},
    {2488070.0, 5, {7.919869778540556e-03, 8.314566010716385e-05, -7.233062603457818e-04}},
    {2488070.0, 6, {5.703529927458618e-03, -6.788301640085913e-03, -1.495294061123633e-05}},
    {2488070.0, 7, {2.256881239519161e-02, 3.287972065718630e-03, -3.827068995831974e-03}},
};

TEST(Tass17, PositionsMatchTheTestVectors) {
  double worst = 0;
  // Each row evaluates the whole theory and checks one moon, so a date is computed eight times
  // over and a failure names the exact date and moon.
  for (const Vector& v : kPositions) {
    TassResult r;
    evaluateTass(v.jd, r);
    const double d = distanceKm(r.position[v.moon], v.p);
    // fmax drops a NaN in favour of the other argument, so a NaN distance would not show in the
    // recorded worst value; the EXPECT_LT below is what catches it.
    worst = std::fmax(worst, d);
    EXPECT_LT(d, kToleranceKm) << "JD " << v.jd << " moon " << v.moon;
  }
  // Goes into the test report even when the test passes, so a slow loss of accuracy can be seen.
  // to_string prints six decimals, which makes the last digit one millimetre.
  RecordProperty("worst_km", std::to_string(worst));
}

TEST(Tass17, VelocitiesMatchTheTestVectors) {
  // One row per moon in index order, in AU per day, for JD 2451545.0 and the equatorial frame of
  // the positions.
  const double v[8][3] = {
      {5.470621800630e-03, 6.326284121810e-03, -7.067265916239e-04},
      {5.320222600506e-03, 4.976231280313e-03, -8.259383608776e-04},
      {4.386945000244e-03, 4.820593051055e-03, -6.965860510058e-04},
      {4.579898133902e-03, 3.503523152794e-03, -6.512489972145e-04},
      {2.503096556666e-04, -4.876311051909e-03, 3.487776828119e-04},
      {-2.056473026481e-03, -2.336376593734e-03, 3.373831512633e-04},
      {-2.896367053204e-03, 7.389517737657e-04, 2.252722660722e-04},
      {1.109200696194e-03, -1.389406024820e-03, -4.682243147930e-04},
  };
  TassResult r;
  evaluateTass(2451545.0, r);
  // Printed to 13 digits; the elements carry the rounding of arguments of
  // some 1e5 rad (a few 1e-12 relative), 1e-5 km/day here.
  for (int s = 0; s < 8; ++s)
    EXPECT_LT(distanceKm(r.velocity[s], v[s]), 1e-4) << "moon " << s << " (km/day)";
}

// The intermediate values printed for JD 2451545.0, step by step.
TEST(Tass17, IntermediateValuesAtJ2000) {
  // Index 6, Hyperion, is expected to be 0: its motion comes from a separate set of series, and
  // the block table checked below has no entry for it.
  const double dl[8] = {4.814372881192825e-01,
                        1.652147366881244e-03,
                        -2.284737491502208e-02,
                        -4.336883008591450e-05,
                        -6.074709057549564e-04,
                        -1.331655823169249e-03,
                        0,
                        1.886095799951686e-01};
  // rho, lambda, k, h, q, p
  const double el[8][6] = {
      {-5.328417587522e-03, 2.580404364835, -8.595221081978e-03, 1.970962629785e-02,
       -9.536443360798e-03, 1.050221616370e-02},
      {-3.176331726410e-03, 2.486531580578, -4.565211188497e-03, 4.530414337250e-03,
       4.390688818993e-05, -1.266403632385e-04},
      {-2.071280390558e-03, 2.567668705847, -8.750079902916e-04, 2.852149607821e-04,
       -7.252070597566e-03, -6.192795414699e-03},
      {-1.258213456136e-03, 2.390387659841, -2.815684510215e-03, 7.320642203960e-04,
       -1.506375479189e-04, -5.567937126915e-05},
      {-6.078098631180e-04, 0.213178536780, -7.947021578466e-04, 1.877160111285e-04,
       1.644573553050e-03, -2.337344818804e-03},
      {-1.217564581806e-04, 5.717562391146, -2.759533672701e-02, 7.801789886111e-03,
       -2.909285017309e-03, -1.167672917568e-03},
      {-5.203696870203e-03, 4.505699276892, -1.257095169202e-01, -1.657690527086e-02,
       -7.779467544805e-03, -4.457776077158e-03},
      {-8.466710546818e-04, 0.871386826401, -2.590802472856e-02, -1.031324773643e-02,
       -1.121660670092e-01, -7.437908186051e-02},
  };
  const double a[8] = {1.2435756802441e-03, 1.5937101700383e-03, 1.9718169881645e-03,
                       2.5244541701797e-03, 3.5242823093642e-03, 8.1681257577183e-03,
                       9.9328671108836e-03, 2.3814237135326e-02};
  // Saturn-centred positions in the theory's own frame, before a rotation is applied.
  const double tassFrame[8][3] = {
      {-1.0499739632806e-03, 6.2444207488231e-04, 1.0147257411332e-05},
      {-1.2573431816853e-03, 9.6265076961159e-04, -2.3392680137751e-07},
      {-1.6536858427817e-03, 1.0701281041972e-03, -3.6008077552382e-05},
      {-1.8355361312813e-03, 1.7237006545317e-03, -7.2371110335155e-07},
      {3.4475234691527e-03, 7.4372094408781e-04, 1.8562537251147e-05},
      {7.1563149546530e-03, -4.3851527492231e-03, 4.2228411203858e-05},
      {4.1640965740257e-04, -9.6553259336460e-03, 1.5395767753204e-04},
      {1.6308317703424e-02, 1.8076426609961e-02, -1.6749855682710e-03},
  };
  // The same positions turned to the ecliptic. The x values are close to those of kPositions but
  // not equal: for moon 0, 9.3320383e-04 against 9.3320345e-04, which is 0.06 km. With a tolerance
  // of one metre, neither table can stand in for the other.
  const double ecliptic[8][3] = {
      {9.3320382766344e-04, -7.2803616554568e-04, 3.0260560631830e-04},
      {1.0819882542162e-03, -1.0640312898401e-03, 4.5249007443842e-04},
      {1.4514353931268e-03, -1.2458762737871e-03, 4.7146072758115e-04},
      {1.5284482634247e-03, -1.8297992167048e-03, 8.0994943793448e-04},
      {-3.5078098948542e-03, -1.0300912750948e-05, 3.6612445094805e-04},
      {-6.3302120777462e-03, 5.1256612593560e-03, -2.0248958758455e-03},
      {1.1522727022436e-03, 8.5260650729743e-03, -4.4046453711121e-03},
      {-1.9079117278758e-02, -1.3498040515751e-02, 7.0224061441613e-03},
  };
  TassResult r;
  // One evaluation feeds the checks below, which run from the longitude corrections through the
  // elements and semi-major axes to the two frames. The first check to fail therefore points to
  // the step where the computation went astray.
  evaluateTass(2451545.0, r);
  for (int s = 0; s < 8; ++s) {
    SCOPED_TRACE("moon " + std::to_string(s));
    EXPECT_NEAR(r.deltaLambda[s], dl[s], 1e-14);
    const TassElements& e = r.elements[s];
    // Printed to 12 or 13 digits. A sum of terms whose arguments reach 1e5
    // rad is only good to some 1e-14 (the last bit of such an argument is
    // 1.5e-11 rad), and lambda carries the rounding of nu * t (2.4e4 rad for
    // Tethys: 4e-12 rad).
    EXPECT_NEAR(e.rho, el[s][0], 2e-13);
    // Compared without reducing the difference by whole turns. The expected values lie between
    // 0.21 and 5.72, so the evaluator has to return lambda within the same turn, from 0 to 2 pi; a
    // value off by one turn fails.
    EXPECT_NEAR(e.lambda, el[s][1], 1e-11);
    EXPECT_NEAR(e.k, el[s][2], 2e-13);
    EXPECT_NEAR(e.h, el[s][3], 2e-13);
    EXPECT_NEAR(e.q, el[s][4], 2e-13);
    EXPECT_NEAR(e.p, el[s][5], 2e-13);
    EXPECT_NEAR(r.semiMajorAxis[s], a[s], 1e-16);
    EXPECT_LT(distanceKm(r.positionTass[s], tassFrame[s]), kToleranceKm);
    // The rotation is applied to the evaluated position, not to the printed one. If the line above
    // passes and this one fails, the fault lies in tassToEcliptic.
    EXPECT_LT(distanceKm(tassToEcliptic(r.positionTass[s]), ecliptic[s]), kToleranceKm);
  }
}

// The distribution's own example for Titan, J2000 ecliptic, 12 decimals.
TEST(Tass17, TitanExampleOfTheDistribution) {
  const Vector titan[] = {
      {2440512.6, 5, {-0.008312968003, 0.000590507681, 0.000496831020}},
      {2443569.3, 5, {0.002230925308, 0.006960382659, -0.003815277704}},
      {2445061.3, 5, {0.000468338437, -0.007131027063, 0.003639972122}},
  };
  // Titan is index 5, and the expected numbers are ecliptic, so the theory-frame position has to
  // go through tassToEcliptic first; r.position is equatorial.
  for (const Vector& v : titan) {
    TassResult r;
    evaluateTass(v.jd, r);
    const Vec3 e = tassToEcliptic(r.positionTass[5]);
    // Half a unit of the last printed decimal, about 7.5 cm, and so much tighter than
    // kToleranceKm.
    EXPECT_NEAR(e.x, v.p[0], 0.5e-12) << v.jd;
    EXPECT_NEAR(e.y, v.p[1], 0.5e-12) << v.jd;
    EXPECT_NEAR(e.z, v.p[2], 0.5e-12) << v.jd;
  }
}

TEST(Tass17, PoleOfTheTheory) {
  const Vec3 z = tassPoleEquatorial();
  const double rad = 180 / 3.14159265358979323846;
  // Right ascension and declination in degrees, each to half a unit of the last printed digit. The
  // arcsine below relies on a unit vector: a z above 1 would give NaN and fail.
  EXPECT_NEAR(std::atan2(z.y, z.x) * rad, 40.58857, 0.5e-5);
  EXPECT_NEAR(std::asin(z.z) * rad, 83.53822, 0.5e-5);
  // The combined matrix printed for checking.
  const Mat3 m = tassToEquatorialMatrix();
  // Four entries serve as a sample. The third column is the pole itself: cos(83.53822) times
  // cos(40.58857) degrees is 0.1125 * 0.7594 = 0.0855, the value of m[0][2].
  EXPECT_NEAR(m.m[0][0], -0.9833472564629252, 1e-15);
  EXPECT_NEAR(m.m[1][1], -0.9832783769707776, 1e-15);
  EXPECT_NEAR(m.m[2][0], 0.0722904438573961, 1e-15);
  EXPECT_NEAR(m.m[0][2], 0.0854633309238403, 1e-15);
}

// Term counts per block (all terms, group L in brackets) and totals.
TEST(Tass17Tables, CountsOfThePublishedLayout) {
  // Here moon is the theory's own number, from 1, unlike the index from 0 used for results.
  struct Count {
    int moon, element, terms, groupL;
  };
  // Seven moons with four elements each, 28 rows, ordered by moon and then element; number 7,
  // Hyperion, is absent. The loop below indexes this table by block number, so it needs one row
  // for each of the kBlockCount blocks.
  const Count counts[] = {
      {1, 1, 8, 3},    {1, 2, 35, 29},  {1, 3, 38, 31}, {1, 4, 32, 29}, {2, 1, 3, 1},
      {2, 2, 12, 3},   {2, 3, 13, 6},   {2, 4, 5, 5},   {3, 1, 4, 1},   {3, 2, 40, 28},
      {3, 3, 23, 14},  {3, 4, 34, 33},  {4, 1, 10, 1},  {4, 2, 19, 3},  {4, 3, 21, 7},
      {4, 4, 9, 9},    {5, 1, 11, 1},   {5, 2, 27, 11}, {5, 3, 21, 5},  {5, 4, 9, 9},
      {6, 1, 7, 1},    {6, 2, 36, 18},  {6, 3, 35, 25}, {6, 4, 22, 22}, {8, 1, 100, 1},
      {8, 2, 241, 22}, {8, 3, 184, 25}, {8, 4, 80, 29},
  };
  int total = 0, next = 0;
  for (int b = 0; b < tass17::kBlockCount; ++b) {
    const tass17::SeriesBlock& block = tass17::kBlocks[b];
    EXPECT_EQ(block.moon, counts[b].moon) << b;
    EXPECT_EQ(block.element, counts[b].element) << b;
    EXPECT_EQ(block.count, counts[b].terms) << b;
    EXPECT_EQ(block.groupL, counts[b].groupL) << b;
    // Blocks must lie end to end in kTerms, without gap or overlap. Moon 1 has 8 + 35 + 38 + 32 =
    // 113 terms, so the first block of moon 2 has to start at 113.
    EXPECT_EQ(block.first, next) << b;
    next += block.count;
    total += block.count;
  }
  EXPECT_EQ(total, 1079);
  EXPECT_EQ(tass17::kHyperionCount[0], 109);
  EXPECT_EQ(tass17::kHyperionCount[1], 230);
  EXPECT_EQ(tass17::kHyperionCount[2], 195);
  EXPECT_EQ(tass17::kHyperionCount[3], 61);
  EXPECT_EQ(tass17::kHyperionCount[0] + tass17::kHyperionCount[1] + tass17::kHyperionCount[2] +
                tass17::kHyperionCount[3],
            595);
  // Element 2 is the mean longitude. Its group L counts add up as 29 + 3 + 28 + 3 + 11 + 18 + 22 =
  // 114.
  int lambdaGroupL = 0;
  for (const tass17::SeriesBlock& block : tass17::kBlocks)
    if (block.element == 2) lambdaGroupL += block.groupL;
  EXPECT_EQ(lambdaGroupL, 114);
  // A multiplier of 0 at place 6 in every term goes with the zero longitude correction expected
  // for index 6 above.
  for (const tass17::SeriesTerm& t : tass17::kTerms) EXPECT_EQ(t.multiplier[6], 0);
}

// Every number compiled in is the number of the file, read here separately.
TEST(Tass17Tables, EqualTheDataFile) {
  tassref::Theory T;
  // ASSERT, because everything after it reads T.
  ASSERT_TRUE(tassref::load(kDataFile, T)) << kDataFile;
  EXPECT_EQ(T.records, 1775);
  // EXPECT_EQ on doubles allows no tolerance: the compiled literal and the text of the file must
  // come out as the same double. Shortening a constant in the tables would show here.
  EXPECT_EQ(tass17::kGaussianConstant, T.K);
  EXPECT_EQ(tass17::kSunSaturnMassRatio, T.S);
  EXPECT_EQ(tass17::kEquatorInclination, T.inc);
  EXPECT_EQ(tass17::kEquatorNode, T.node);
  for (int j = 0; j < 9; ++j) {
    EXPECT_EQ(tass17::kInverseMass[j], T.W[j]);
    EXPECT_EQ(tass17::kMeanMotion[j], T.N[j]);
  }
  for (const tass17::SeriesBlock& block : tass17::kBlocks) {
    const tassref::Block& b = T.block[block.moon][block.element];
    // The sizes are settled with ASSERT before the loop, which uses the compiled counts to index
    // the file's vectors.
    ASSERT_EQ(int(b.groupL.size()), block.groupL);
    ASSERT_EQ(int(b.groupL.size() + b.groupS.size()), block.count);
    for (int i = 0; i < block.count; ++i) {
      // A compiled block holds group L first and the rest after it, while the file's reader keeps
      // two lists. For moon 1, element 1, with 8 terms of which 3 are in group L, i = 2 is
      // groupL[2] and i = 3 is groupS[0].
      const tassref::Term& want = i < block.groupL ? b.groupL[i] : b.groupS[i - block.groupL];
      const tass17::SeriesTerm& got = tass17::kTerms[block.first + i];
      EXPECT_EQ(got.amplitude, want.a);
      EXPECT_EQ(got.phase, want.phi);
      EXPECT_EQ(got.frequency, want.w);
      for (int j = 0; j < 8; ++j) EXPECT_EQ(got.multiplier[j], want.m[j]);
    }
  }
  for (const tass17::MeanLongitude& m : tass17::kMeanLongitudes) {
    EXPECT_EQ(m.lambda0, T.block[m.moon][2].lambda0);
    EXPECT_EQ(m.rate, T.block[m.moon][2].nu);
  }
  EXPECT_EQ(tass17::kHyperionEpoch, T.TH);
  EXPECT_EQ(tass17::kHyperionLongitudeRate, T.nH);
  EXPECT_EQ(tass17::kHyperionRhoConstant, T.Crho);
  EXPECT_EQ(tass17::kHyperionLambdaConstant, T.Clambda);
  // Hyperion's four series are stored one after the other in a single array, and this index runs
  // on across them. With the counts 109, 230, 195 and 61 they start at 0, 109, 339 and 534.
  int at = 0;
  for (int e = 1; e <= 4; ++e)
    for (const tassref::Term& want : T.hyp[e]) {
      const tass17::HyperionTerm& got = tass17::kHyperionTerms[at++];
      EXPECT_EQ(got.amplitude, want.a);
      EXPECT_EQ(got.phase, want.phi);
      EXPECT_EQ(got.frequency, want.w);
    }
  // The loop is driven by the file's lists, so this is what shows that no compiled term was left
  // uncompared.
  EXPECT_EQ(at, tass17::kHyperionTermCount);
}

// The evaluator against the plain term-by-term sum, over the span of the
// test vectors and far outside it.
TEST(Tass17, AgreesWithThePlainSumAtManyInstants) {
  tassref::Theory T;
  ASSERT_TRUE(tassref::load(kDataFile, T));
  // The count must be at least 2, since the step divides by count - 1.
  struct Span {
    double first, last;
    int count;
    double toleranceKm;
  };
  const Span spans[] = {
      {2415020.0, 2488070.0, 401, 1e-4},  // 1900 - 2100
      {2086302.5, 2094337.5, 23, 2e-3},   // around 1000
      {2816787.5, 2824822.5, 23, 2e-3},   // around 3000
  };
  for (const Span& span : spans) {
    double worst = 0;
    for (int i = 0; i < span.count; ++i) {
      // Even steps plus a growing shift of 0.137 day. In the first span the even step is 73050 /
      // 400 = 182.625 days, which alone would come back to the same eight times of day. The shift
      // also carries the last instant 54.8 days past span.last.
      const double jd = span.first + (span.last - span.first) * i / (span.count - 1) + 0.137 * i;
      TassResult r;
      evaluateTass(jd, r);
      // The reference numbers the moons from 1, the result arrays from 0, hence s - 1 below.
      for (int s = 1; s <= 8; ++s) {
        const tassref::V3 want = tassref::position(T, s, jd);
        const double w[3] = {want.x, want.y, want.z};
        const double d = distanceKm(r.position[s - 1], w);
        worst = std::fmax(worst, d);
        // ASSERT ends the test at the first miss, where EXPECT could print thousands of lines: the
        // first span alone makes 401 * 8 = 3208 comparisons.
        ASSERT_LT(d, span.toleranceKm) << "JD " << jd << " moon " << s;
      }
    }
    // The start day is part of the name because a property recorded again under the same name
    // replaces the earlier one.
    RecordProperty("worst_km_from_" + std::to_string(int(span.first)), std::to_string(worst));
  }
}

// The velocity is the two-body velocity of the elements: close to the rate of
// the position (within 0.3 m/s, Hyperion 6 m/s).
TEST(Tass17, VelocityCloseToTheRateOfThePosition) {
  // The step h is 86.4 s on either side. The central difference has a relative error near (n h)^2
  // / 6; for moon 0, with n about 6.7 rad per day, that is 7.5e-6, or 0.1 m/s of its 14.5 km/s.
  // This is part of what the 0.4 limit has to hold. A much larger h would break it, since the
  // error grows with the square.
  const double jd = 2458000.25, h = 0.001;
  TassResult a, b, c;
  evaluateTass(jd - h, a);
  evaluateTass(jd, b);
  evaluateTass(jd + h, c);
  for (int s = 0; s < 8; ++s) {
    const Vec3 rate{(c.position[s].x - a.position[s].x) / (2 * h),
                    (c.position[s].y - a.position[s].y) / (2 * h),
                    (c.position[s].z - a.position[s].z) / (2 * h)};
    const double v[3] = {rate.x, rate.y, rate.z};
    // distanceKm gives km per day here; the factor turns it into metres per second.
    const double mps = distanceKm(b.velocity[s], v) * 1000 / 86400;
    EXPECT_LT(mps, s == 6 ? 7.0 : 0.4) << "moon " << s;
  }
}

// The evaluator's every output bit for bit as recorded (the sums keep their
// order of additions whatever the layout of the terms).
// Both the code this processor runs and the code for any processor (which
// the browser and processors without AVX2 run).
TEST(Tass17, EveryBitAsRecorded) {
  // The fingerprint covers every byte of the result. Padding would have unspecified contents and
  // could change the hash while the numbers stayed the same, so a new member of TassResult should
  // be a double, and the recordings then have to be made again.
  static_assert(sizeof(TassResult) % sizeof(double) == 0, "doubles only, no padding");
  const struct {
    const char* name;
    void (*evaluate)(double, TassResult&);
  } kEvaluations[] = {{"evaluateTass", evaluateTass},
                      {"evaluateTassAnyProcessor", evaluateTassAnyProcessor}};
  for (const auto& evaluation : kEvaluations)
    for (const TassRecording& rec : kTassRecordings) {
      TassResult r;
      evaluation.evaluate(rec.jdTT, r);
      const unsigned char* byte = reinterpret_cast<const unsigned char*>(&r);
      // Xor with a byte, then multiply modulo 2^64, in the manner of FNV-1a. The start value and
      // the multiplier must stay as written, because the recorded fingerprints depend on them.
      uint64_t hash = 1469598103934665603ull;
      // Both operations can be undone, so a change in a single byte, even the last bit of one
      // double, is certain to change the final hash.
      for (size_t i = 0; i < sizeof r; ++i) hash = (hash ^ byte[i]) * 1099511628211ull;
      // A mismatch tells only that some bit differs; the tests with tolerances above show whether
      // the numbers themselves have moved.
      EXPECT_EQ(hash, rec.fingerprint) << evaluation.name << " at JD " << rec.jdTT;
    }
}

// The two codes agree byte for byte far beyond the recorded instants: every
// 41 days or so over the years 1000 to 3000 (each lane of the four-wide code
// meets moons in every phase and the Kepler equations' lanes finish at
// different steps).
TEST(Tass17, BothCodesGiveTheSameBits) {
  int differing = 0;
  // Some 17,700 instants. The rounding that builds up in jd does no harm, as both codes receive
  // the same value.
  for (double jd = 2086302.5; jd < 2816788.5; jd += 41.234567) {
    TassResult here, any;
    evaluateTass(jd, here);
    evaluateTassAnyProcessor(jd, any);
    // The right side of && runs only when the bytes differ, so differing counts every mismatch
    // while only the first five are printed. memcmp also tells -0 from +0, which a comparison of
    // doubles would not.
    if (std::memcmp(&here, &any, sizeof here) != 0 && ++differing <= 5)
      ADD_FAILURE() << "JD " << jd << ": the two codes differ";
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace

}  // namespace saturnchart
