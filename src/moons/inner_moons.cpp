// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "ephemeris/vector_toolkit.h"
#include "moons/moon_models.h"

namespace saturnchart {

// Columns: L0, n, node0, node rate, i, perihelion0, perihelion rate, e, a.
// Epoch JD 2411093.0; rates per day (n) and per Julian year (node, perihelion).
const double kInnerMoonTable[4][9] = {
    // Mimas
    {2.248664754977, 6.6670620287622, 0.8621926504852, -6.3708881020923, 0.0274016692563,
     1.8675022996339, 6.38022996339, 0.01986, 255.89},
    // Enceladus
    {3.4933637643293, 4.5855367957776, 2.5307274153918, -2.6651177677953, 0.0006283185307,
     5.4576445709863, 2.1540853628114, 0.00532, 328.29},
    // Tethys
    {4.9741569522573, 3.3283065855568, 1.9444713196469, -1.2609574494663, 0.0194098066114,
     1.6929693744345, 1.2616985162667, 0.000212, 406.4},
    // Dione
    {4.4526543170907, 2.2957174358011, 3.979350945471, -0.5344145809729, 0.0005044001538,
     3.0298915814622, 0.538226380593, 0.001715, 520.51},
};

OrbitElements innerMoonOrbit(int k, const MoonTimeArgs& args, const RingPlaneOfDate& ring,
                             ModelTrace* trace, Kepler kepler) {
  const double* row = kInnerMoonTable[k];
  const double meanLongitude0 = row[0], meanMotion = row[1];
  const double node0 = row[2], nodeRate = row[3], inclination = row[4];
  const double perihelion0 = row[5], perihelionRate = row[6];
  const double eccentricity = row[7], semiMajorAxis = row[8];

  const double motion = reduceAngle(meanMotion * args.innerDays);
  const double meanLongitude = reduceAngle(meanLongitude0 + motion + args.longPeriod[k]);
  const double perihelion = reduceAngle(perihelion0 + perihelionRate * args.innerYears);
  const double meanAnomaly = reduceAngle(meanLongitude - perihelion);
  const double node = reduceAngle(node0 + nodeRate * args.innerYears);

  if (trace) {
    trace->meanLongitude = meanLongitude;
    trace->perihelion = perihelion;
    trace->meanAnomaly = meanAnomaly;
  }

  // The inclinations are constants of the table: their sines and cosines once.
  static const CachedSinCos inclinationTrig[4] = {
      libraryTrig(kInnerMoonTable[0][4]), libraryTrig(kInnerMoonTable[1][4]),
      libraryTrig(kInnerMoonTable[2][4]), libraryTrig(kInnerMoonTable[3][4])};

  // node and argument of pericentre not reduced
  OrbitElements el = keplerOrbit(meanAnomaly, eccentricity, semiMajorAxis, node - ring.node,
                                 inclination, perihelion - node, kepler);
  el.inclinationTrig = inclinationTrig[k];
  return el;
}

}  // namespace saturnchart
