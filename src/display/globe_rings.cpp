// SPDX-License-Identifier: GPL-3.0-or-later
// Saturn's globe and the three ring bands, filled with many short lines: the
// far half of the rings first, then the globe, then the near half.
//
// At large scales nearly all of these lines fall off the screen, and those
// that cross it overlap many times. The drawing below gives the same pixels
// as drawing every line with the screen's drawLine, at a cost bounded by what
// is on the screen:
// - The loop variables are still formed by repeated addition, but runs of
//   values whose lines cannot reach the screen are passed over with
//   addRepeatedly (display/repeated_sum.h), which gives the same doubles
//   without the additions.
// - Each line that may reach the screen gets its end pixels exactly as
//   toPixel(projectRingPoint(...)) gives them (a rotation whose rounding is
//   checked, the full formula where the check cannot decide), and its
//   on-screen pixels are written a run at a time by the screen's own line
//   raster (display/line_raster.h), which drawLine uses too.
// - Chords across the whole screen that lie within a pixel of the one before
//   are painted as the union of the run (display/line_union.h), one span a
//   column or row, instead of line by line.
// - Globe lines on one pixel row are merged into one span; far-half chords
//   whose pixels the globe covers afterwards are not drawn.
#include "display/globe_rings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#include "display/frame.h"
#include "display/line_raster.h"
#include "display/line_union.h"
#include "display/repeated_sum.h"
#include "display/screen.h"

namespace saturnchart {

namespace {

constexpr double kTrimFactor = double(1.01f);       // globe drawn for |y| <= R / (1.01 k)
constexpr double kGlobeLineSpacing = double(0.6f);  // pixels between globe lines
constexpr int kGlobeColour = 7;

// Smallest chord step along the ring plane, pixels. The step formula falls
// to it only for |B| near 0.54 rad and beyond, which the Earth's position
// never gives; without it the chord loops would not end.
constexpr double kMinChordPixels = 0.05;

// Pixels of a line lie within 1.5 pixels of the unrounded segment between
// its end points (0.5 from rounding the ends, at most 1 from the line
// drawing). Lines whose unrounded segment stays farther than this from the
// screen are passed over.
constexpr double kScreenMargin = 4;  // pixels

// Screen columns left..right of each row that the globe covers (empty when
// left > right), and globe lines kept apart from them.
struct GlobeRows {
  int left[kScreenHeight];
  int right[kScreenHeight];
  struct Line {
    int64_t x1, x2, row;
  };
  std::vector<Line> unmerged;
  int fullTop = kScreenHeight, fullBottom = -1;  // rows covered from edge to edge
  // Sets fullTop and fullBottom once the rows are filled in.
  void findFullRows() {
    fullTop = kScreenHeight;
    fullBottom = -1;
    for (int row = 0; row < kScreenHeight; ++row)
      if (left[row] <= 0 && right[row] >= kScreenWidth - 1) {
        fullTop = std::min(fullTop, row);
        fullBottom = row;
      }
    // Only a run of full rows without gaps counts.
    for (int row = fullTop; row <= fullBottom; ++row)
      if (!(left[row] <= 0 && right[row] >= kScreenWidth - 1)) fullBottom = -1;
  }
  GlobeRows() {
    std::fill(left, left + kScreenHeight, kScreenWidth);
    std::fill(right, right + kScreenHeight, -1);
  }
};

// Lines and spans written straight into the screen (the revision is raised
// once at the end, as the screen asks).
class Painter {
 public:
  explicit Painter(Screen& screen, const GlobeRows* cover = nullptr)
      : screen_(screen), cover_(cover) {}
  ~Painter() {
    if (wrote_) ++screen_.revision;
  }

  // End pixels come from toPixel or the projector's rounding, within 2^52,
  // inside what clipLine handles exactly.
  void line(const ChartPixel& a, const ChartPixel& b, int colour) {
    LineWalk walk;
    if (!clipLine(a.x, a.y, b.x, b.y, walk)) return;
    if (cover_ && covered(walkBounds(walk))) return;
    paintWalk(screen_, walk, static_cast<uint8_t>(colour & 15));
    wrote_ = true;
  }

  // A line of a band's run: joined to the run when it can be, else the run
  // is painted and a new one started with it. Only lines across the whole
  // screen (in their major direction) go to runs: shorter ones seldom share
  // their range with the next, and are drawn by themselves, as are lines the
  // run cannot take.
  void chord(LineUnion& run, const ChartPixel& a, const ChartPixel& b, int colour) {
    const int64_t dx = a.x > b.x ? a.x - b.x : b.x - a.x, dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    const bool across = dx >= dy
                            ? std::min(a.x, b.x) <= 0 && std::max(a.x, b.x) >= kScreenWidth - 1
                            : std::min(a.y, b.y) <= 0 && std::max(a.y, b.y) >= kScreenHeight - 1;
    DigitalLine d;
    if (!across || !digitalLine(a.x, a.y, b.x, b.y, d)) {
      line(a, b, colour);
      return;
    }
    if (run.join(d)) return;
    flush(run, colour);
    run.start(d);
  }

  // Paints the run's lines (one by itself, several as their union).
  void flush(LineUnion& run, int colour) {
    if (run.empty()) return;
    if (run.count() < LineUnion::kFewLines) {
      for (int i = 0; i < run.count(); ++i) {
        const LineUnion::EndPixels& e = run.endPixels(i);
        ChartPixel a, b;
        a.x = e.x0;
        a.y = e.y0;
        b.x = e.x1;
        b.y = e.y1;
        line(a, b, colour);
      }
      run.clear();
      return;
    }
    if (cover_) {
      PixelBounds box;
      run.bounds(box.left, box.top, box.right, box.bottom);
      box.left = std::max<int64_t>(box.left, 0);
      box.top = std::max<int64_t>(box.top, 0);
      box.right = std::min<int64_t>(box.right, kScreenWidth - 1);
      box.bottom = std::min<int64_t>(box.bottom, kScreenHeight - 1);
      if (box.left > box.right || box.top > box.bottom || covered(box)) {
        run.clear();
        return;
      }
    }
    if (run.paint(screen_, static_cast<uint8_t>(colour & 15))) wrote_ = true;
  }

  // Columns x0..x1 of a row, both already on the screen.
  void span(int64_t row, int64_t x0, int64_t x1, uint8_t colour) {
    if (row < 0 || row >= kScreenHeight || x0 < 0 || x1 >= kScreenWidth || x0 > x1) return;
    fillRowSpan(screen_, row, x0, x1, colour);
    wrote_ = true;
  }

 private:
  // Whether every pixel of the box (on the screen) lies in the globe's span
  // of its row.
  bool covered(const PixelBounds& b) const {
    if (b.top >= cover_->fullTop && b.bottom <= cover_->fullBottom) return true;
    for (int64_t row = b.top; row <= b.bottom; ++row)
      if (cover_->left[row] > b.left || cover_->right[row] < b.right) return false;
    return true;
  }

  Screen& screen_;
  const GlobeRows* cover_;
  bool wrote_ = false;
};

// ---------------------------------------------------------------------------
// Ring points to pixels.

// Q(x, y) = toPixel(projectRingPoint(x, y)) for the current step and view.
// projectRingPoint turns the Earth-view point (a, b) = (y, -x sin B) through
// its polar angle: atan(b/a), plus kPi when a < 0 or 2 kPi when a > 0 > b,
// plus P and, south up, kPi. For a, b both non-zero that is (a, b), or
// (-a, -b) when a < 0, turned by one of three fixed angles; the rotation
// agrees with the polar form to within a few 1e-15 of the radius. Its pixel
// coordinates are used when they lie farther than a wide bound on that
// difference from a rounding boundary (half-way between two pixels); other
// points, and points on the axes, take the full formula.
class RingProjector {
 public:
  explicit RingProjector(const RingDrawing& rings)
      : rings_(rings),
        sinB_(std::sin(rings.saturn.earthLatitude)),
        scale_(rings.view.scale),
        cx_(rings.view.centreX),
        cy_(rings.view.centreY),
        f_(rings.view.verticalFactor) {
    const double pole = rings.saturn.poleAngle;
    const bool south = rings.view.southUp != 0;
    const double quadrantTurn[3] = {0, kPi, kTwoPi};
    for (int q = 0; q < 3; ++q) {
      double phi = quadrantTurn[q] + pole;
      if (south) phi = phi + kPi;
      cos_[q] = std::cos(phi);
      sin_[q] = std::sin(phi);
    }
    theta_ = south ? pole + kPi : pole;
  }

  ChartPixel pixel(double x, double y) const {
    const double a = y;
    const double b = -x * sinB_;
    if (a != 0 && b != 0 && std::isfinite(a) && std::isfinite(b)) {
      int q = 0;
      double pa = a, pb = b;
      if (a < 0) {
        q = 1;
        pa = -a;
        pb = -b;
      } else if (b < 0) {
        q = 2;
      }
      const double u = pa * cos_[q] - pb * sin_[q];
      const double v = pa * sin_[q] + pb * cos_[q];
      const double px = cx_ + u * scale_;
      const double py = cy_ - v * scale_ * f_;
      const double radius = std::fabs(a) + std::fabs(b);
      ChartPixel p;
      if (roundClearOfHalf(px, scale_ * radius, p.x) &&
          roundClearOfHalf(py, std::fabs(scale_ * f_) * radius, p.y)) {
        p.inRange = p.x >= -32768 && p.x <= 32767 && p.y >= -32768 && p.y <= 32767;
        return p;
      }
    }
    const SkyOffset sky = projectRingPoint(rings_, x, y);
    return toPixel(rings_.view, sky.u, sky.v);
  }

  double sinB() const { return sinB_; }
  double theta() const { return theta_; }

 private:
  // Rounds p, a pixel coordinate off by at most a few 1e-15 of span, when
  // it lies far enough from half-way between two pixels that the exact value
  // rounds the same; false otherwise.
  // Coordinates from 2^24 on (scales beyond 10^5) take the full formula.
  static bool roundClearOfHalf(double p, double span, int64_t& rounded) {
    if (!(std::fabs(p) < double(int64_t{1} << 24))) return false;
    int64_t whole = static_cast<int64_t>(p);  // toward zero
    if (static_cast<double>(whole) > p) --whole;
    const double fraction = p - static_cast<double>(whole);  // exact, 0 <= fraction < 1
    const double tolerance = 1e-12 * (span + std::fabs(p)) + 1e-12;
    if (!(std::fabs(fraction - 0.5) > tolerance)) return false;
    rounded = fraction > 0.5 ? whole + 1 : whole;
    return true;
  }

  const RingDrawing& rings_;
  double sinB_, scale_, cx_, cy_, f_;
  double cos_[3], sin_[3];
  double theta_;
};

// The screen, widened by kScreenMargin, as a box in Earth-view coordinates
// (a along the projected equator, b along the projected pole): every point
// whose pixel can lie within the margin of the screen lies in it.
struct EarthViewBox {
  bool valid = false;
  double aMin = 0, aMax = 0, bMin = 0, bMax = 0;
};

EarthViewBox screenInEarthView(const ViewSettings& view, double theta) {
  EarthViewBox box;
  const double s = view.scale, sf = view.scale * view.verticalFactor;
  if (!(s > 0) || !std::isfinite(s) || !(std::fabs(sf) > 0) || !std::isfinite(sf) ||
      !std::isfinite(theta) || !std::isfinite(view.centreX) || !std::isfinite(view.centreY))
    return box;
  const double xs[2] = {-0.5 - kScreenMargin, kScreenWidth - 0.5 + kScreenMargin};
  const double ys[2] = {-0.5 - kScreenMargin, kScreenHeight - 0.5 + kScreenMargin};
  const double c = std::cos(theta), sn = std::sin(theta);
  box.aMin = box.bMin = HUGE_VAL;
  box.aMax = box.bMax = -HUGE_VAL;
  double reach = 0;
  for (double px : xs)
    for (double py : ys) {
      const double u = (px - view.centreX) / s;
      const double v = (view.centreY - py) / sf;
      // (u, v) turned back by theta.
      const double a = u * c + v * sn;
      const double b = v * c - u * sn;
      box.aMin = std::min(box.aMin, a);
      box.aMax = std::max(box.aMax, a);
      box.bMin = std::min(box.bMin, b);
      box.bMax = std::max(box.bMax, b);
      reach = std::max(reach, std::fabs(a) + std::fabs(b));
    }
  // The three turns of RingProjector differ from theta by up to 1e-8 rad;
  // allow for that, for ring radii up to 1e3, and for rounding here.
  const double slack = 1e-7 * (reach + 1e3) + 1e-300;
  box.aMin -= slack;
  box.aMax += slack;
  box.bMin -= slack;
  box.bMax += slack;
  box.valid = std::isfinite(box.aMin) && std::isfinite(box.aMax) && std::isfinite(box.bMin) &&
              std::isfinite(box.bMax);
  return box;
}

// sqrt(max(0, z)) for a z computed with rounding error well below
// 1e-9 * size, made smaller (down) or larger (up) than the exact value.
double sqrtBelow(double z, double size) { return std::sqrt(std::max(0.0, z - 1e-9 * size)); }
double sqrtAbove(double z, double size) { return std::sqrt(std::max(0.0, z + 1e-9 * size)); }

// ---------------------------------------------------------------------------
// Chord loops.

struct BandGeometry {
  double r1, r2;
  int side;  // +1 all positive, -1 all negative
};

// Ranges of |x| for the inner and outer parts of a band whose chords may
// touch the screen. Both are everything when the view gives no box.
void chordRanges(const EarthViewBox& box, double sinB, const BandGeometry& band,
                 MagnitudeRange& inner, MagnitudeRange& outer) {
  inner = MagnitudeRange();
  outer = MagnitudeRange();
  if (!box.valid) return;
  const double t1 = std::fabs(band.r1), t2 = std::fabs(band.r2);
  // b = -x sin B = g |x|.
  const double g = -band.side * sinB;
  MagnitudeRange byB;
  if (g > 0) {
    byB.meet(box.bMin / g, box.bMax / g);
  } else if (g < 0) {
    byB.meet(box.bMax / g, box.bMin / g);
  } else if (!(box.bMin <= 0 && 0 <= box.bMax)) {
    byB.meet(1, 0);
  }
  if (!byB.empty()) {
    byB.lo -= 1e-9 * std::fabs(byB.lo) + 1e-300;
    byB.hi += 1e-9 * std::fabs(byB.hi) + 1e-300;
  }
  // Magnitudes |a| the screen box holds.
  double aLow, aHigh;
  if (box.aMin <= 0 && 0 <= box.aMax) {
    aLow = 0;
    aHigh = std::max(-box.aMin, box.aMax);
  } else {
    aLow = std::min(std::fabs(box.aMin), std::fabs(box.aMax));
    aHigh = std::max(std::fabs(box.aMin), std::fabs(box.aMax));
  }
  const double size1 = t1 * t1 + aHigh * aHigh, size2 = t2 * t2 + aLow * aLow;
  // The chord at x reaches |a| up to ho = sqrt(r2^2 - x^2): it needs
  // ho >= aLow. The inner pieces start at hi = sqrt(r1^2 - x^2): they need
  // hi <= aHigh too.
  const double z2 = t2 * t2 - aLow * aLow;
  const double hoLimit = z2 + 1e-9 * size2 < 0 ? -1 : sqrtAbove(z2, size2);
  const double hiLimit = sqrtBelow(t1 * t1 - aHigh * aHigh, size1);
  inner = byB;
  inner.meet(hiLimit, hoLimit);
  outer = byB;
  outer.meet(0, hoLimit);
}

// A line drawn unless its end pixels are those of the line before it; lines
// drawn go to a run painted as their union (LineUnion), and the last run is
// painted by finish.
struct LastLine {
  explicit LastLine(LineUnion& r) : run(r) {}
  int64_t ax = 0, ay = 0, bx = 0, by = 0;
  bool any = false;
  LineUnion& run;
  void draw(Painter& painter, const ChartPixel& a, const ChartPixel& b, int colour) {
    if (any && a.x == ax && a.y == ay && b.x == bx && b.y == by) return;
    any = true;
    ax = a.x;
    ay = a.y;
    bx = b.x;
    by = b.y;
    painter.chord(run, a, b, colour);
  }
  void finish(Painter& painter, int colour) { painter.flush(run, colour); }
};

// The runs of a band's three kinds of lines, kept from band to band (they
// are large).
struct BandRuns {
  LineUnion upper, lower, whole;
};

void drawBand(const RingProjector& project, const EarthViewBox& box, Painter& painter,
              BandRuns& runs, double r1, double r2, double step, int colour) {
  // All lines of the band have one colour, so a line with the same end
  // pixels as the last one of its kind adds nothing; at small and middle
  // scales many successive chords round to the same ends. For the same
  // reason the order in which the band's pixels are written does not
  // matter, and successive chords that lie close together are painted as
  // their union.
  LastLine upper(runs.upper), lower(runs.lower), whole(runs.whole);
  struct Finish {
    LastLine* lines[3];
    Painter& painter;
    int colour;
    ~Finish() {
      for (LastLine* l : lines) l->finish(painter, colour);
    }
  } finish{{&upper, &lower, &whole}, painter, colour};
  auto innerChord = [&](double x) {
    const double hi = std::sqrt(r1 * r1 - x * x);
    const double ho = std::sqrt(r2 * r2 - x * x);
    upper.draw(painter, project.pixel(x, hi), project.pixel(x, ho), colour);
    lower.draw(painter, project.pixel(x, -ho), project.pixel(x, -hi), colour);
  };
  auto outerChord = [&](double x) {
    const double ho = std::sqrt(r2 * r2 - x * x);
    whole.draw(painter, project.pixel(x, -ho), project.pixel(x, ho), colour);
  };
  const int side = step > 0 ? 1 : -1;
  // The ring table's shape: 0 <= |r1| <= |r2| <= 1e3 (the reach the screen
  // box allows for), all of the step's sign.
  const bool regular = std::isfinite(r1) && std::isfinite(r2) && std::isfinite(step) && step != 0 &&
                       side * r1 >= 0 && side * r2 >= side * r1 && side * r2 <= 1e3;
  if (!regular) {
    // Any other arguments: every value, as the loops give them.
    for (double x = 0; notPassed(x, r1, step);) {
      innerChord(x);
      if (!advance(x, step)) break;
    }
    for (double x = r1; notPassed(x, r2, step);) {
      outerChord(x);
      if (!advance(x, step)) break;
    }
    return;
  }
  MagnitudeRange inner, outer;
  chordRanges(box, project.sinB(), BandGeometry{r1, r2, side}, inner, outer);
  loopOverRange(0, step, r1, inner, innerChord);
  loopOverRange(r1, step, r2, outer, outerChord);
}

void drawHalf(const RingDrawing& rings, const RingProjector& project, const EarthViewBox& box,
              Painter& painter, BandRuns& runs, int side) {
  for (int band = 0; band < 3; ++band) {
    drawBand(project, box, painter, runs, side * kRingBandInner[band], side * kRingBandOuter[band],
             side * rings.ringChordStep, kRingBandColour[band]);
  }
}

// ---------------------------------------------------------------------------
// Globe.

// The globe's lines merged row by row. A line at offset y spans the pixels
// from the rounded centreX - w*s to the rounded w*s + centreX, and w does
// not grow with |y| (each operation of its formula is monotonic), so on each
// row the line with the smallest |y| covers all the others: only its span
// is kept. At a scale that is not positive the lines are kept one by one.
void globeRows(const RingDrawing& rings, GlobeRows& rows) {
  const ViewSettings& view = rings.view;
  const double R = kSaturnEquatorialSemiDiameter;
  const double k = kGlobeAxisRatio;
  const double s = view.scale;
  const double ymax = R / (kTrimFactor * k);
  const double dy = kGlobeLineSpacing / s;
  const bool merge = s > 0;
  double nearest[kScreenHeight];  // per row, the offset y of least |y|
  bool any[kScreenHeight] = {};

  // Offsets y whose row can be on the screen.
  MagnitudeRange range;
  range.lo = -HUGE_VAL;
  const double sf = s * view.verticalFactor;
  if (sf > 0 && std::isfinite(sf) && std::isfinite(view.centreY)) {
    range.lo = (view.centreY - (kScreenHeight - 0.5) - kScreenMargin) / sf;
    range.hi = (view.centreY + 0.5 + kScreenMargin) / sf;
    range.lo -= 1e-9 * std::fabs(range.lo) + 1e-300;
    range.hi += 1e-9 * std::fabs(range.hi) + 1e-300;
  } else {
    range.hi = HUGE_VAL;
  }

  double y = -ymax;
  // The offsets below the screen are passed over in bulk. A jump must stop
  // short by the rounding drift of its additions, which at a large scale is
  // many steps: jump again from where it landed (the additions go on from
  // there exactly as one by one) until few steps are left.
  while (y < range.lo && dy > 0 && std::isfinite(dy)) {
    double estimate = std::floor((range.lo - y) / dy) - 2;
    if (estimate < 64) break;
    bool moved = false;
    for (double back = 16; estimate >= 1; back *= 4) {
      const RepeatedSum sum = addRepeatedly(y, dy, static_cast<int64_t>(std::min(estimate, 4e18)));
      if (sum.value < range.lo) {
        moved = sum.value != y;
        y = sum.value;
        break;
      }
      estimate -= back;
    }
    if (!moved) break;
  }
  for (; y <= ymax;) {
    if (y > range.hi) break;
    const ChartPixel rowPixel = toPixel(view, 0, y);
    if (rowPixel.y >= 0 && rowPixel.y < kScreenHeight) {
      const int row = static_cast<int>(rowPixel.y);
      if (!merge) {
        const double w = std::sqrt(R * R - y * y * k * k);
        rows.unmerged.push_back({toPixel(view, -w, y).x, toPixel(view, w, y).x, rowPixel.y});
      } else if (!any[row] || std::fabs(y) < std::fabs(nearest[row])) {
        any[row] = true;
        nearest[row] = y;
      }
    }
    if (!advance(y, dy)) break;
  }
  for (int row = 0; row < kScreenHeight; ++row) {
    if (!any[row]) continue;
    const double y = nearest[row];
    const double w = std::sqrt(R * R - y * y * k * k);
    const int64_t l = toPixel(view, -w, y).x;  // centreX - w*s
    const int64_t r = toPixel(view, w, y).x;   // w*s + centreX
    rows.left[row] = static_cast<int>(std::clamp(l, int64_t{-1}, int64_t(kScreenWidth)));
    rows.right[row] = static_cast<int>(std::clamp(r, int64_t{-1}, int64_t(kScreenWidth)));
  }
}

void paintGlobe(Screen& screen, const GlobeRows& rows) {
  {
    Painter painter(screen);
    for (int row = 0; row < kScreenHeight; ++row) {
      const int64_t l = std::max(rows.left[row], 0),
                    r = std::min(rows.right[row], kScreenWidth - 1);
      if (l <= r) painter.span(row, l, r, kGlobeColour);
    }
  }
  for (const GlobeRows::Line& line : rows.unmerged)
    drawLine(screen, line.x1, line.row, line.x2, line.row, kGlobeColour);
}

}  // namespace

double ringChordStep(const ViewSettings& view, const SaturnState& saturn) {
  const double scale = view.scale;
  const double spread = 5.5 - 10 * std::fabs(saturn.earthLatitude);
  const double pixels = spread / 2;
  if (pixels >= kMinChordPixels) return spread / (2 * scale);
  return kMinChordPixels / scale;  // 0.05 / scale
}

SkyOffset projectRingPoint(const RingDrawing& rings, double x, double y) {
  // Earth-view coordinates of a ring-plane point: along the projected
  // equator y, along the projected pole -x sin B (depth x cos B, not kept).
  const double a = y;
  const double b = -x * std::sin(rings.saturn.earthLatitude);
  return orientToSky(a, b, rings.saturn.poleAngle, rings.view.southUp != 0);
}

void drawRingHalf(Screen& screen, const RingDrawing& rings, int side) {
  const RingProjector project(rings);
  const EarthViewBox box = screenInEarthView(rings.view, project.theta());
  Painter painter(screen);
  BandRuns runs;
  drawHalf(rings, project, box, painter, runs, side);
}

// The globe is not turned: its long axis stays horizontal.
void drawGlobe(Screen& screen, const RingDrawing& rings) {
  GlobeRows rows;
  globeRows(rings, rows);
  paintGlobe(screen, rows);
}

void drawRingsAndGlobe(Screen& screen, const RingDrawing& rings) {
  const RingProjector project(rings);
  const EarthViewBox box = screenInEarthView(rings.view, project.theta());
  GlobeRows rows;
  globeRows(rings, rows);
  rows.findFullRows();
  BandRuns runs;
  // When the globe fills the whole screen nothing of the far half shows.
  if (rows.fullTop > 0 || rows.fullBottom < kScreenHeight - 1) {
    Painter far(screen, &rows);
    drawHalf(rings, project, box, far, runs, -1);
  }
  paintGlobe(screen, rows);
  Painter near(screen);
  drawHalf(rings, project, box, near, runs, +1);
}

}  // namespace saturnchart
