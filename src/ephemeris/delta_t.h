// SPDX-License-Identifier: GPL-3.0-or-later
// Universal Time to Terrestrial Time.
//
// From 1960 January 1 to the end of the span that ERFA's leap-second table
// vouches for (eraDat without its "dubious year" warning: up to 2026 December
// 31 with ERFA 2.0), TT - UT is TAI - UTC from that table plus 32.184 s,
// taking the UT given as UTC (they differ by less than 0.9 s).
//
// Outside that span it is the long-term expression of Espenak & Meeus
// (NASA Five Millennium Canon of Solar Eclipses, 2006: polynomials from
// -1999 to +3000 and the parabola -20 + 32 u^2 beyond), shifted by a constant
// so that it meets the table at each end without a step: +0.024 s before
// 1960 and -6.509 s after the table's end (ERFA 2.0). The decimal year of
// that expression is 2000 + (JD - 2451545.0) / 365.25. Its published pieces
// meet each other to within 0.25 s (0.09 s at 1900); those small steps are
// kept as published, and ttToUT lands within such a step for a TT inside it.
#pragma once

namespace saturnchart {

// TT - UT, seconds, for an instant given as a Julian day on the UT scale.
double deltaTSeconds(double jdUT);

// The Julian day on the TT scale of an instant given on the UT scale, and back.
double utToTT(double jdUT);
double ttToUT(double jdTT);

// The span of the leap-second table, as UT Julian days: [start, end).
double leapSecondTableStart();
double leapSecondTableEnd();

// Whether the UTC day (Gregorian calendar) ends with a leap second,
// 23:59:60, by ERFA's leap-second table: TAI - UTC grows by one second from
// it to the next day. False outside the span the table vouches for.
bool dayEndsWithLeapSecond(int year, int month, int day);

// The Espenak-Meeus expression as published, seconds, for a decimal year.
double espenakMeeusDeltaT(double year);

}  // namespace saturnchart
