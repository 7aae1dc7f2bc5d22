// SPDX-License-Identifier: GPL-3.0-or-later
// Iapetus's two faces: the hemisphere that leads in its orbit is dark, the
// trailing one bright, and as it turns once per orbit, keeping one face to
// Saturn, its brightness follows its place in the orbit.
#pragma once
#include "ephemeris/vector_toolkit.h"

namespace saturnchart {

// Iapetus's magnitude at unit distance from the Sun and the Earth, V(1,0),
// at an orbital longitude (rad) counted from superior conjunction (behind
// Saturn) in the direction of its motion: eastern elongation at pi/2, when
// the leading face is turned to us, western elongation at 3 pi/2, with the
// trailing face. The light curve is taken as a sinusoid through its extremes:
//   V(1,0) = 1.5 + 0.85 sin(longitude),
// 0.65 at western and 2.35 at eastern elongation, the 1.7 magnitudes between
// Iapetus's V of 10.2 and 11.9 at a mean opposition (5 log10(r Delta) = 9.55)
// and about the mean, 1.5, of the chart's fixed table. The light curve of
// the two faces: D. Morrison, T. J. Jones, D. P. Cruikshank and
// R. E. Murphy, "The two faces of Iapetus", Icarus 24, 157-171 (1975), from
// the photometry of R. L. Millis, "UBV photometry of Iapetus", Icarus 18,
// 247-252 (1973), among others: brightest near orbital longitude 270
// degrees, faintest near 90.
double iapetusMagnitudeAt(double orbitalLongitude);

// The slope of Iapetus's phase curve, magnitudes per degree of solar phase
// angle, at an orbital longitude (rad) counted as above: a sinusoid through
// the two faces' published coefficients,
//   beta = 0.045 + 0.017 sin(longitude),
// 0.028 on the bright trailing face (western elongation, 3 pi/2) and 0.062
// on the dark leading face (eastern elongation, pi/2). The bright face's
// linear coefficient beyond the opposition surge: F. A. Franklin and
// A. F. Cook, "Photometry of Saturn's satellites: the opposition effect of
// Iapetus at maximum light and the variability of Titan", Icarus 23,
// 355-362 (1974), 0.028 mag/deg over phase angles 1 to 6 degrees; the dark
// face's steeper slope, about 0.06 mag/deg: D. L. Noland, J. Veverka,
// D. Morrison, D. P. Cruikshank, A. R. Lazarewicz, N. D. Morrison,
// J. L. Elliot, J. Goguen and J. A. Burns, "Six-color photometry of Iapetus,
// Titan, Rhea, Dione and Tethys", Icarus 23, 334-354 (1974).
double iapetusPhaseCoefficient(double orbitalLongitude);

// Iapetus's magnitude at unit distance from the Sun and the Earth at a solar
// phase angle (degrees, 0 to about 6.4 for Saturn seen from the Earth), V(1,
// alpha) = V(1,0) + beta alpha, the linear phase law of the two papers
// above; the opposition surge below 1 degree is left out.
double iapetusMagnitudeAtPhase(double orbitalLongitude, double phaseDegrees);

// The solar phase angle at a moon, degrees: the angle at the moon between
// the directions to the Sun and to the Earth, from the moon to each (one set
// of axes, any one unit of length).
double phaseAngleDegrees(const Vec3& toSun, const Vec3& toEarth);

// The orbital longitude (rad, 0..2pi) of a moon seen from a direction: the
// angle in the plane of its motion from the point behind Saturn (away from
// the viewer) to the moon, in the sense of its motion. position and velocity
// are the moon's from Saturn's centre, toward is the direction from Saturn
// to the viewer; one set of axes, any units.
double orbitalLongitudeSeenFrom(const Vec3& position, const Vec3& velocity, const Vec3& toward);

}  // namespace saturnchart
