// SPDX-License-Identifier: GPL-3.0-or-later
// The union of a run of Bresenham lines of one colour, painted without
// walking each line.
//
// On the screen a line from (x0, y0) to (x1, y1) has, at each major
// coordinate A of its extent, the one pixel of minor coordinate
//   Y(A) = floor(N(A) / D) (minor step +1) or ceil(N(A) / D) (minor step -1),
//   N(A) = 2 dA b0 + sB (2 sA (A - a0) dB + dA - 1),  D = 2 dA
// (the raster's minor offset of display/line_raster.h written as a function
// of A; N is affine in A). Two such lines with the same major axis, minor
// step and on-screen major range whose N/D differ by at most 1 at both ends
// of the range differ so everywhere between, so their Y differ by at most 1
// at every A. A run of lines each so close to the one before covers at each
// A every minor coordinate between the least and the greatest Y of its
// lines, and no other: the union is painted as one span a step. The least
// (greatest) Y at A is the floor or ceiling of the least (greatest) N/D,
// which is that of a line not above (below) every other at both ends of the
// range; the run keeps those lines only.
#pragma once
#include <cstdint>

#include "display/screen.h"

namespace saturnchart {

// End points are taken into a run up to this magnitude in each coordinate;
// beyond, the caller draws the line by itself.
constexpr int64_t kLineUnionCoordinate = int64_t{1} << 28;

// One line's rounding function on its on-screen major range (every field
// set by digitalLine).
struct DigitalLine {
  bool xMajor;
  int64_t sB;              // minor step, +1 or -1
  int64_t first, last;     // on-screen major range, first <= last when any
  int64_t c, slope;        // N(A) = c + slope * A
  int64_t d;               // D = 2 dA
  int64_t x0, y0, x1, y1;  // end pixels
  int64_t n0, n1;          // N(first), N(last)
};

// False when the line cannot be described so (a single pixel, or an end
// point beyond kLineUnionCoordinate); line.first > line.last when no step of
// it lies on the screen's major range.
bool digitalLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, DigitalLine& line);

// The run of lines joined so far.
class LineUnion {
 public:
  // Lines kept as candidates for the least and the greatest minor value.
  static constexpr int kMaxCandidates = 12;

  bool empty() const { return count_ == 0; }
  int count() const { return count_; }
  // Runs of fewer lines than this are better drawn line by line: painting a
  // union walks every step of the major range.
  static constexpr int kFewLines = 8;
  struct EndPixels {
    int64_t x0, y0, x1, y1;
  };
  // The end pixels of the run's lines while it has fewer than kFewLines.
  const EndPixels& endPixels(int i) const { return ends_[i]; }
  // Starts a new run with one line (with a non-empty major range).
  void start(const DigitalLine& line);
  // Adds the line to the run when the run's rule allows it; false otherwise.
  bool join(const DigitalLine& line);
  // Columns and rows the union can touch (inclusive, on the screen or not).
  void bounds(int64_t& left, int64_t& top, int64_t& right, int64_t& bottom) const;
  // Writes the union's on-screen pixels in colour straight into
  // screen.pixels (the caller raises the revision); true when any was
  // written. Then the run is empty.
  bool paint(Screen& screen, uint8_t colour);
  void clear() { count_ = 0; }

 private:
  EndPixels ends_[kFewLines];
  DigitalLine last_;
  // Lines not above (low_) or not below (high_) every other line of the run
  // at both ends of the major range: the least and greatest N/D at each
  // step is among them.
  DigitalLine low_[kMaxCandidates], high_[kMaxCandidates];
  int lows_ = 0, highs_ = 0;
  int count_ = 0;
};

}  // namespace saturnchart
