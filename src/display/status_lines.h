// SPDX-License-Identifier: GPL-3.0-or-later
// Status line, legend with swatches, key list, key help and side column.
#pragma once
#include <string>

#include "calendar/calendar.h"
#include "display/chart_records.h"
#include "display/screen.h"
#include "ephemeris/saturn_geometry.h"
#include "moons/moon_index.h"  // moonName

namespace saturnchart {

constexpr int kSideColumnWidth = 22;  // columns 1..22 of rows 7 to 30, left of the field box

// Row 2: the date and UT of the step, the orientation and the grid size.
void printStatusLine(Screen& screen, const CivilDate& date, const ViewSettings& view,
                     const SaturnState& saturn);
// Rows 3 to 6: the nine moons with swatch and magnitude; rows 27 and 28 the
// key help.
void printLegend(Screen& screen, const MoonTable& moonTable, const SaturnState& saturn);
// The 2x2 colour swatch whose lower left pixel is (x, y).
void drawSwatch(Screen& screen, int x, int y, int colour);
// Rows 7 to 18: the key list; leaves the cursor at row 19, column 1.
void printKeyList(Screen& screen);
// Rows 7 to 30, columns 1 to 22 blanked; cursor at row 7, column 1.
void clearSideColumn(Screen& screen);

}  // namespace saturnchart
