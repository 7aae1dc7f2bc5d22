// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/angle_units.h"
#include "display/font8x16.h"
#include "display/night_colours.h"
#include "display/screen.h"
#include "overlay/label_placer.h"
#include "overlay/pace_text.h"
#include "overlay/text_colours.h"

namespace saturnchart {

int overlayTextScale(int zoom) { return zoom < 4 ? 1 : zoom / 2; }

namespace {

// The empty text rows the overlay may use below the field box: row 26 under
// the box's bottom line, row 29 under the key help (emulated pixels y).
constexpr int kRow26Top = 401, kRow26Bottom = 415;
constexpr int kRow29Top = 448, kRow29Bottom = 463;

struct Geometry {
  int z = 2;   // zoom
  int t = 1;   // font pixel, output pixels
  int lt = 1;  // the labels' font pixel: t times the label size

  // Emulated pixels (edges included) to output pixels.
  OutRect rect(int left, int top, int right, int bottom) const {
    return OutRect{left * z, top * z, (right - left + 1) * z, (bottom - top + 1) * z};
  }
  // An emulated position (pixel centres at whole numbers) to output pixels.
  OutPoint point(double x, double y) const {
    return OutPoint{x * z + (z - 1) / 2.0, y * z + (z - 1) / 2.0};
  }
  int ringRadius() const { return z / 2 + 2 + 2 * t; }
};

// The text with its halo (a font pixel and one output pixel).
OutRect textBox(const OverlayText& text) {
  const int h = text.scale + 1;
  return OutRect{text.x - h, text.y - h, text.width() + 2 * h, text.height() + 2 * h};
}

// The pixels the ring's circle can touch (those within radius + 0.5).
OutRect ringBox(const MarkerRing& ring) {
  const double reach = ring.radius + 0.5;
  const int x0 = int(std::ceil(ring.centre.x - reach)), x1 = int(std::floor(ring.centre.x + reach));
  const int y0 = int(std::ceil(ring.centre.y - reach)), y1 = int(std::floor(ring.centre.y + reach));
  return OutRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The head and the shaft.
OutRect arrowBox(const EdgeArrow& a) {
  const double x0 = std::min({a.tip.x, a.baseLeft.x, a.baseRight.x, a.tail.x});
  const double x1 = std::max({a.tip.x, a.baseLeft.x, a.baseRight.x, a.tail.x});
  const double y0 = std::min({a.tip.y, a.baseLeft.y, a.baseRight.y, a.tail.y});
  const double y1 = std::max({a.tip.y, a.baseLeft.y, a.baseRight.y, a.tail.y});
  return OutRect{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)) + 1,
                 int(std::ceil(y1) - std::floor(y0)) + 1};
}

// The arrow at the label area's edge on the line from Saturn's centre toward
// the moon, its tip a little inside the edge: a head three times as long as
// it is wide, and a shaft behind it, so that it points along that line.
EdgeArrow edgeArrow(const Geometry& g, const OutRect& area, const OutPoint& centre,
                    const OutPoint& moon) {
  EdgeArrow arrow;
  double dx = moon.x - centre.x, dy = moon.y - centre.y;
  const double length = std::hypot(dx, dy);
  dx /= length;
  dy /= length;
  const double inset = 2 * g.t + 1;
  const double left = area.x + inset, right = area.right() - inset;
  const double top = area.y + inset, bottom = area.bottom() - inset;
  double s = std::numeric_limits<double>::infinity();
  if (dx > 0) s = std::min(s, (right - centre.x) / dx);
  if (dx < 0) s = std::min(s, (left - centre.x) / dx);
  if (dy > 0) s = std::min(s, (bottom - centre.y) / dy);
  if (dy < 0) s = std::min(s, (top - centre.y) / dy);
  // Corners on whole pixels: the arrow's pixels change only when it moves
  // by a pixel.
  auto whole = [](double x, double y) { return OutPoint{std::round(x), std::round(y)}; };
  const OutPoint tip{centre.x + s * dx, centre.y + s * dy};
  const double along = 14 * g.t + g.z, across = 4 * g.t + g.z / 4, shaft = 10 * g.t + g.z;
  const OutPoint base{tip.x - dx * along, tip.y - dy * along};
  arrow.tip = whole(tip.x, tip.y);
  arrow.baseLeft = whole(base.x - dy * across, base.y + dx * across);
  arrow.baseRight = whole(base.x + dy * across, base.y - dx * across);
  arrow.tail = whole(base.x - dx * shaft, base.y - dy * shaft);
  arrow.directionX = dx;
  arrow.directionY = dy;
  return arrow;
}

// N and E in the top-right corner of the label area. With north up the
// chart has north at the top and east on the left (as the sky shows it);
// south up turns both round; the mirror swaps east and west.
// The letters have the labels' font pixel, the arrows the overlay's; the box
// holds both.
Compass compassIn(const Geometry& g, const OutRect& area, bool southUp, bool mirrored) {
  Compass c;
  const int t = g.t, lt = g.lt;
  const int length = 14 * t;
  const int half = length + 2 * t + 16 * lt;
  c.origin = OutPoint{double(area.right() - 3 * t - half), double(area.y + 3 * t + half)};
  const double north = southUp ? 1 : -1;  // output y grows downward
  const double east = (southUp ? 1 : -1) * (mirrored ? -1 : 1);
  c.northTip = OutPoint{c.origin.x, c.origin.y + north * length};
  c.eastTip = OutPoint{c.origin.x + east * length, c.origin.y};
  const double nCentreY = c.origin.y + north * (length + 2 * t + 8 * lt);
  const double eCentreX = c.origin.x + east * (length + 2 * t + 4 * lt);
  c.north = OverlayText{"N",
                        int(std::lround(c.origin.x)) - 4 * lt,
                        int(std::lround(nCentreY)) - 8 * lt,
                        kOverlayAmber,
                        lt,
                        true};
  c.east = OverlayText{"E",
                       int(std::lround(eCentreX)) - 4 * lt,
                       int(std::lround(c.origin.y)) - 8 * lt,
                       kOverlayAmber,
                       lt,
                       true};
  c.box = OutRect{int(c.origin.x) - half, int(c.origin.y) - half, 2 * half + 1, 2 * half + 1};
  c.rgb = kOverlayAmber;
  return c;
}

// The zenith arrow left of the compass's box, its origin level with the
// compass's: the direction on the chart of the position angle q (degrees
// from north through east) under the chart's orientation, "Zenith" under
// it in the labels' font pixel.
ZenithArrow zenithArrowBeside(const Geometry& g, const Compass& compass, double q, bool southUp,
                              bool mirrored) {
  ZenithArrow z;
  const int t = g.t;
  const int length = 14 * t;
  const int half = length + 2 * t;
  const OverlayText label{"Zenith", 0, 0, kOverlayAmber, g.lt, true};
  const int halfWidth = std::max(half, label.width() / 2 + t);
  z.origin = OutPoint{double(compass.box.x - 2 * t - halfWidth), compass.origin.y};
  const double north = southUp ? 1 : -1;  // output y grows downward
  const double east = (southUp ? 1 : -1) * (mirrored ? -1 : 1);
  const double radians = q * kRadiansPerDegree;
  z.tip = OutPoint{z.origin.x + east * length * std::sin(radians),
                   z.origin.y + north * length * std::cos(radians)};
  z.label = label;
  z.label.x = int(std::lround(z.origin.x)) - label.width() / 2;
  z.label.y = int(z.origin.y) + half + t;
  z.box = OutRect{int(z.origin.x) - halfWidth, int(z.origin.y) - half, 2 * halfWidth + 1,
                  2 * half + 2 * t + label.height() + 2};
  z.rgb = kOverlayAmber;
  return z;
}

// Star labels at most: the brightest of those that could be taken for moons.
constexpr size_t kMaxStarLabels = 8;

// A field star's cross: arms of 2 to 5 font pixels (and a zoom's worth more
// at large zooms), the longest for stars of V 7 and brighter.
StarMark starMark(const Geometry& g, const SceneStar& star) {
  StarMark mark;
  const OutPoint p = g.point(star.x, star.y);
  mark.x = int(std::lround(p.x));
  mark.y = int(std::lround(p.y));
  const int steps = star.v <= 7 ? 5 : star.v <= 8.5 ? 4 : star.v <= 10 ? 3 : 2;
  mark.arm = steps * g.t + g.z / 4;
  mark.width = g.t;
  return mark;
}

OutRect starBox(const StarMark& mark) {
  return OutRect{mark.x - mark.arm, mark.y - mark.arm, 2 * mark.arm + 1, 2 * mark.arm + 1};
}

// Could a star be taken for a moon: brighter than the faintest moon shown in
// the box, or close to one (within four rings' radii of its marker).
bool mistakable(const Geometry& g, const OverlayScene& scene, const SceneStar& star,
                const StarMark& mark) {
  double faintest = -100;
  bool anyShown = false;
  for (const SceneMoon& moon : scene.moons) {
    if (moon.place != MoonPlace::Shown) continue;
    anyShown = true;
    faintest = std::max(faintest, moon.magnitude);
    // The offsets are whole and half pixels, their squares and sum exact:
    // the same as comparing their hypot.
    const OutPoint m = g.point(moon.markerX, moon.markerY);
    const double dx = m.x - mark.x, dy = m.y - mark.y, reach = 4.0 * g.ringRadius();
    if (dx * dx + dy * dy <= reach * reach) return true;
  }
  return anyShown && star.v < faintest;
}

}  // namespace

std::string starLabelText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "star %.1f", v);
  return text;
}

namespace {

using Lists = OverlayLayouter::Lists;

// The moon's name and what hides it, into text (its room kept).
void writeHiddenText(const SceneMoon& moon, std::string& text) {
  text.assign(moon.name);
  text.append(moon.place == MoonPlace::Behind ? " behind Saturn" : " in Saturn's shadow");
}

// "Titan 211\"": the name and the distance from Saturn's centre in whole
// true arc seconds, into text.
void writeEdgeText(const SceneMoon& moon, std::string& text) {
  text.assign(moon.name);
  text += ' ';
  char digits[24];
  const char* end =
      std::to_chars(digits, digits + sizeof digits, long(std::lround(moon.distanceArcsec))).ptr;
  text.append(digits, size_t(end - digits));
  text += '"';
}

// The night colours of the last few colours asked for (each takes four
// powers to make).
uint32_t keptColour(uint32_t rgb, uint32_t (*make)(uint32_t), std::array<uint32_t, 32>& kept,
                    size_t& count) {
  for (size_t i = 0; i < count; i += 2)
    if (kept[i] == rgb) return kept[i + 1];
  const uint32_t made = make(rgb);
  if (count == kept.size()) count = 0;
  kept[count] = rgb;
  kept[count + 1] = made;
  count += 2;
  return made;
}
uint32_t keptNightRgb(uint32_t rgb) {
  thread_local std::array<uint32_t, 32> kept{};
  thread_local size_t count = 0;
  return keptColour(rgb, nightRgb, kept, count);
}
uint32_t keptNightTextRgb(uint32_t rgb) {
  thread_local std::array<uint32_t, 32> kept{};
  thread_local size_t count = 0;
  return keptColour(rgb, nightTextRgb, kept, count);
}

template <class Piece, size_t I = 0>
constexpr size_t alternativeOf() {
  if constexpr (std::is_same_v<std::variant_alternative_t<I, OverlayPiece>, Piece>) {
    return I;
  } else {
    return alternativeOf<Piece, I + 1>();
  }
}

// Whether two pieces that differ still draw the same pixels: an edge arrow
// whose direction moved less than its corners show (they lie on whole
// pixels).
template <class Piece>
bool sameDrawing(const Piece&, const Piece&) {
  return false;
}
bool sameDrawing(const EdgeArrow& a, const EdgeArrow& b) {
  return a.tip == b.tip && a.baseLeft == b.baseLeft && a.baseRight == b.baseRight &&
         a.tail == b.tail && a.rgb == b.rgb;
}

// Writes a layout's pieces over those of the last layout, in order: each is
// compared with the piece at its place and copied only when it differs (its
// texts keep their room), and counts as changed only when it draws
// differently. At night each is recoloured on its way in.
class PieceWriter {
 public:
  PieceWriter(std::vector<OverlayPiece>& pieces, bool night,
              std::array<OverlayPiece, std::variant_size_v<OverlayPiece>>& scratch)
      : pieces_(pieces), night_(night), scratch_(scratch) {}

  template <class Piece>
  void put(const Piece& piece) {
    if (!night_) {
      write(piece);
      return;
    }
    OverlayPiece& shaded = scratch_[alternativeOf<Piece>()];
    if (Piece* p = std::get_if<Piece>(&shaded)) {
      *p = piece;
    } else {
      shaded.template emplace<Piece>(piece);
    }
    recolour(shaded, keptNightRgb, keptNightTextRgb);
    write(std::get<Piece>(shaded));
  }

  // Whether any piece differs from the last layout's; the pieces beyond
  // those written are dropped.
  bool finish() {
    if (next_ != pieces_.size()) {
      pieces_.resize(next_);
      changed_ = true;
    }
    return changed_;
  }

 private:
  template <class Piece>
  void write(const Piece& piece) {
    if (next_ < pieces_.size()) {
      OverlayPiece& slot = pieces_[next_];
      if (Piece* p = std::get_if<Piece>(&slot)) {
        if (!(*p == piece)) {
          if (!sameDrawing(*p, piece)) changed_ = true;
          *p = piece;
        }
      } else {
        slot.template emplace<Piece>(piece);
        changed_ = true;
      }
    } else {
      pieces_.emplace_back(std::in_place_type<Piece>, piece);
      changed_ = true;
    }
    ++next_;
  }

  std::vector<OverlayPiece>& pieces_;
  bool night_;
  std::array<OverlayPiece, std::variant_size_v<OverlayPiece>>& scratch_;
  size_t next_ = 0;
  bool changed_ = false;
};

// The next item of a list kept with its room: the first `count` are in use.
template <class Item>
Item& nextItem(std::vector<Item>& items, size_t& count) {
  if (count == items.size()) items.emplace_back();
  return items[count++];
}

// Every field of a text, its words into its kept room.
void setText(OverlayText& text, std::string_view words, int x, int y, uint32_t rgb, int scale,
             bool halo) {
  text.text.assign(words);
  text.x = x;
  text.y = y;
  text.rgb = rgb;
  text.scale = scale;
  text.halo = halo;
}

// The hidden moons along the bottom edge inside the box, left to right,
// further lines above when one is full; each added to the texts and its box
// to the blocked rectangles.
void addHiddenList(const Geometry& g, const OutRect& area, const OverlayScene& scene,
                   Lists& lists) {
  const int t = g.lt;
  const int lineStep = 16 * t + 3 * t;
  int x = area.x + 3 * t;
  int y = area.bottom() - 2 * t - 16 * t + 1;
  for (const SceneMoon& moon : scene.moons) {
    if (moon.place != MoonPlace::Behind && moon.place != MoonPlace::InShadow) continue;
    OverlayText& text = nextItem(lists.texts, lists.textCount);
    writeHiddenText(moon, text.text);
    text.rgb = readableOnBlack(moon.rgb);
    text.scale = t;
    text.halo = true;
    if (x + text.width() > area.right() - 3 * t && x > area.x + 3 * t) {
      x = area.x + 3 * t;
      y -= lineStep;
    }
    text.x = x;
    text.y = y;
    x += text.width() + 3 * 8 * t;
    lists.around.blocked.push_back(textBox(text));
  }
}

// A line of text centred vertically in an emulated strip.
int stripTextY(const Geometry& g, int top, int bottom) {
  return top * g.z + ((bottom - top + 1) * g.z - 16 * g.t) / 2;
}

// "Saturn alt 35.2 deg, Sun alt -20.1 deg": the altitudes above the site's
// horizon; "Saturn below the horizon" for Saturn's when it is below, "Sun up"
// for the Sun's when it is above.
std::string altitudeText(double saturnDeg, double sunDeg) {
  char saturn[48], sun[48];
  if (saturnDeg < 0) {
    std::snprintf(saturn, sizeof saturn, "Saturn below the horizon");
  } else {
    std::snprintf(saturn, sizeof saturn, "Saturn alt %.1f deg", saturnDeg);
  }
  if (sunDeg > 0) {
    std::snprintf(sun, sizeof sun, "Sun up");
  } else {
    std::snprintf(sun, sizeof sun, "Sun alt %.1f deg", sunDeg);
  }
  return std::string(saturn) + ", " + sun;
}

// Texts along one strip: the first group (nLeft texts from `fromLeft`) from
// the left edge, the second (nRight from `fromRight`) from the right edge
// inward, each a gap of gap pixels from the one before. A text that would
// reach a text of the other group, or the other edge, is left out, the
// later ones of each group first (the lists are in order of importance).
void placeStrip(OverlayText* fromLeft, size_t nLeft, OverlayText* fromRight, size_t nRight,
                int left, int right, int gap, PieceWriter& pieces) {
  auto leftEnd = [&](size_t count) {
    int x = left;
    for (size_t i = 0; i < count; ++i) x += fromLeft[i].width() + (i + 1 < count ? gap : 0);
    return x;
  };
  auto rightStart = [&](size_t count) {
    int x = right;
    for (size_t i = 0; i < count; ++i) x -= fromRight[i].width() + (i + 1 < count ? gap : 0);
    return x;
  };
  // Too long for the strip: the groups meet, or one group alone passes the
  // other edge (the first text of a group stays).
  auto tooLong = [&] {
    if (nLeft > 0 && nRight > 0) return leftEnd(nLeft) + gap > rightStart(nRight);
    return nLeft > 1 ? leftEnd(nLeft) > right : nRight > 1 && rightStart(nRight) < left;
  };
  while (tooLong()) {
    if (nLeft >= nRight) {
      --nLeft;
    } else {
      --nRight;
    }
  }
  int x = left;
  for (size_t i = 0; i < nLeft; ++i) {
    fromLeft[i].x = x;
    x += fromLeft[i].width() + gap;
    pieces.put(fromLeft[i]);
  }
  x = right;
  for (size_t i = 0; i < nRight; ++i) {
    fromRight[i].x = x - fromRight[i].width();
    x = fromRight[i].x - gap;
    pieces.put(fromRight[i]);
  }
}

// Room for a strip's texts: six from the left, six from the right.
constexpr size_t kStripSide = 6;

// How much an observer needs a strip's text (0 the most): the larger label
// size goes to the first ones first.
enum StripRank : uint8_t {
  kRankAltitudes,
  kRankLocalTime,
  kRankWarning,  // real time, time running backwards
  kRankMessage,
  kRankPace,
  kRankModel,
  kRankHint,
  kRanks
};

// A strip's texts before they are placed: nLeft from its left edge and
// nRight from its right edge, each group in order of importance with its
// ranks; top and bottom its emulated rows. Row 26's pace (with "time runs
// backwards" after it) and model may stand in row 29 instead.
struct StripTexts {
  OverlayText* fromLeft = nullptr;
  OverlayText* fromRight = nullptr;
  size_t nLeft = 0, nRight = 0;
  std::array<StripRank, kStripSide> leftRank{}, rightRank{};
  int top = 0, bottom = 0;
  bool hasLeft(StripRank rank) const {
    return std::find(leftRank.begin(), leftRank.begin() + nLeft, rank) != leftRank.begin() + nLeft;
  }
  OverlayText& left(StripRank rank) {
    leftRank[nLeft] = rank;
    return fromLeft[nLeft++];
  }
  OverlayText& right(StripRank rank) {
    rightRank[nRight] = rank;
    return fromRight[nRight++];
  }
};

StripTexts stripOf(Lists& lists, size_t row, int top, int bottom) {
  lists.strip.resize(4 * kStripSide);
  StripTexts strip;
  strip.fromLeft = lists.strip.data() + 2 * kStripSide * row;
  strip.fromRight = strip.fromLeft + kStripSide;
  strip.top = top;
  strip.bottom = bottom;
  return strip;
}

// Whether a text made from a reads as one made from b: the same number, of
// the same sign (%.1f writes -0 as "-0.0").
bool sameNumber(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// make(a, b), made again only when a or b changed.
const std::string& keptText(Lists::NumbersText& kept, double a, double b,
                            std::string (*make)(double, double)) {
  if (!kept.made || !sameNumber(a, kept.a) || !sameNumber(b, kept.b)) {
    kept.text = make(a, b);
    kept.a = a;
    kept.b = b;
    kept.made = true;
  }
  return kept.text;
}

// Row 26: the pace, the model and "time runs backwards" from the left; real
// time and the site's altitudes from the right.
StripTexts stateTexts(const Geometry& g, const OverlayScene& scene, Lists& lists) {
  const int t = g.t;
  const int y = stripTextY(g, kRow26Top, kRow26Bottom);
  StripTexts strip = stripOf(lists, 0, kRow26Top, kRow26Bottom);
  if (scene.realTime) {
    setText(strip.left(kRankPace), "the chart follows the system clock", 0, y, kOverlayGrey, t,
            true);
  } else {
    const std::string& pace =
        keptText(lists.pace, scene.stepSeconds, scene.stepsPerSecond, paceText);
    setText(strip.left(kRankPace), pace, 0, y, kOverlayGrey, t, true);
  }
  if (!scene.modelName.empty())
    setText(strip.left(kRankModel), scene.modelName, 0, y, kOverlayGrey, t, true);
  if (scene.stepSeconds < 0 && !scene.realTime)
    setText(strip.left(kRankWarning), "time runs backwards", 0, y, kOverlayAmber, t, true);
  if (scene.realTime) setText(strip.right(kRankWarning), "REAL TIME", 0, y, kOverlayAmber, t, true);
  if (scene.altitudesShown) {
    const bool warn = scene.saturnAltitudeDeg < 0 || scene.sunAltitudeDeg > 0;
    const std::string& altitudes =
        keptText(lists.altitudes, scene.saturnAltitudeDeg, scene.sunAltitudeDeg, altitudeText);
    setText(strip.right(kRankAltitudes), altitudes, 0, y, warn ? kOverlayAmber : kOverlayGrey, t,
            true);
  }
  return strip;
}

// Row 29: the local time and the front end's message from the left, its
// key hint from the right.
StripTexts frontEndTexts(const Geometry& g, const OverlayScene& scene, Lists& lists) {
  const int t = g.t;
  const int y = stripTextY(g, kRow29Top, kRow29Bottom);
  StripTexts strip = stripOf(lists, 1, kRow29Top, kRow29Bottom);
  if (!scene.localTime.empty() && scene.chartShown)
    setText(strip.left(kRankLocalTime), scene.localTime, 0, y, kOverlayGrey, t, true);
  if (!scene.message.empty())
    setText(strip.left(kRankMessage), scene.message, 0, y, kOverlayAmber, t, true);
  if (scene.labels && scene.chartShown && !scene.keyHint.empty())
    setText(strip.right(kRankHint), scene.keyHint, 0, y, kOverlayGrey, t, true);
  return strip;
}

// The glyph rows that some printable character inks (the first and how
// many), and the baseline: the row under the capitals.
struct GlyphRows {
  int first = 0, count = kGlyphHeight, baseline = kGlyphHeight;
};
GlyphRows glyphRows() {
  static const GlyphRows rows = [] {
    int first = kGlyphHeight, last = -1, capitals = -1;
    for (int c = 32; c < 127; ++c)
      for (int r = 0; r < kGlyphHeight; ++r)
        if (kFont8x16[c][r] != 0) {
          first = std::min(first, r);
          last = std::max(last, r);
          if (c == 'H') capitals = std::max(capitals, r);
        }
    return last < first ? GlyphRows{} : GlyphRows{first, last - first + 1, capitals + 1};
  }();
  return rows;
}

// Between neighbours in a strip: three characters of the smaller one.
int stripGap(int scale, int nextScale) { return 3 * 8 * std::min(scale, nextScale); }

// One strip's texts as the sizes are worked out: characters, rank and font
// pixel of each, the left group's first (from the left edge), then the right
// group's (from the right edge).
struct StripPlan {
  std::array<int, 2 * kStripSide> chars{}, scale{};
  std::array<StripRank, 2 * kStripSide> rank{};
  size_t count = 0, left = 0;
  void add(const OverlayText& text, StripRank r, int s) {
    chars[count] = int(text.text.size());
    rank[count] = r;
    scale[count++] = s;
  }
  int largest() const {
    int s = 0;
    for (size_t i = 0; i < count; ++i) s = std::max(s, scale[i]);
    return s;
  }
  // Side by side, neighbours three characters of the smaller apart, within
  // width pixels; the printable ink of the largest within height.
  bool fits(int width, int height) const {
    if (count == 0) return true;
    int64_t needed = 0;
    for (size_t i = 0; i < count; ++i) {
      needed += int64_t(8) * chars[i] * scale[i];
      if (i + 1 < count && i + 1 != left) needed += stripGap(scale[i], scale[i + 1]);
    }
    if (left > 0 && count > left) needed += stripGap(scale[left - 1], scale[count - 1]);
    return needed <= width && glyphRows().count * largest() <= height;
  }
};

// Which of row 26's pace (with "time runs backwards" or alone) and model
// stand in row 29, at the end of its left group.
constexpr int kMoveNone = 0, kMoveModel = 1, kMovePace = 2, kMovePaceAlone = 4;

// Whether row 26's left text i moves (its left group holds the pace, the
// model and "time runs backwards" only).
bool movedHere(const StripTexts& state, int move, size_t i) {
  switch (state.leftRank[i]) {
    case kRankPace:
      return move & (kMovePace | kMovePaceAlone);
    case kRankWarning:
      return move & kMovePace;
    case kRankModel:
      return move & kMoveModel;
    default:
      return false;
  }
}

// The rows' plans for a move, all texts at the overlay's font pixel.
void planStrips(const Geometry& g, const StripTexts& state, const StripTexts& frontEnd, int move,
                StripPlan& p26, StripPlan& p29) {
  p26 = StripPlan{};
  p29 = StripPlan{};
  for (size_t i = 0; i < state.nLeft; ++i)
    if (!movedHere(state, move, i)) p26.add(state.fromLeft[i], state.leftRank[i], g.t);
  p26.left = p26.count;
  for (size_t i = 0; i < state.nRight; ++i) p26.add(state.fromRight[i], state.rightRank[i], g.t);
  for (size_t i = 0; i < frontEnd.nLeft; ++i)
    p29.add(frontEnd.fromLeft[i], frontEnd.leftRank[i], g.t);
  for (size_t i = 0; i < state.nLeft; ++i)
    if (movedHere(state, move, i)) p29.add(state.fromLeft[i], state.leftRank[i], g.t);
  p29.left = p29.count;
  for (size_t i = 0; i < frontEnd.nRight; ++i)
    p29.add(frontEnd.fromRight[i], frontEnd.rightRank[i], g.t);
}

// Each text, the most needed first, as large as it fits (from the labels'
// font pixel down) with those after it still at the overlay's.
void enlarge(const Geometry& g, StripPlan& plan, int width, int height) {
  for (int r = 0; r < kRanks; ++r)
    for (size_t i = 0; i < plan.count; ++i) {
      if (plan.rank[i] != r) continue;
      for (int s = g.lt; s > g.t; --s) {
        plan.scale[i] = s;
        if (plan.fits(width, height)) break;
        plan.scale[i] = g.t;
      }
    }
}

// Whether plan a gives the more needed texts larger sizes than b (the
// first rank where they differ decides).
bool larger(const StripPlan& a26, const StripPlan& a29, const StripPlan& b26,
            const StripPlan& b29) {
  for (int r = 0; r < kRanks; ++r) {
    int a = 0, b = 0;
    for (const auto& [plan, sum] :
         {std::pair{&a26, &a}, std::pair{&a29, &a}, std::pair{&b26, &b}, std::pair{&b29, &b}})
      for (size_t i = 0; i < plan->count; ++i)
        if (plan->rank[i] == r) *sum += plan->scale[i];
    if (a != b) return a > b;
  }
  return false;
}

// The texts of a strip whose sizes were chosen: on the baseline of the
// largest, whose printable ink is centred in the rows; each group from its
// edge, neighbours three characters of the smaller apart.
void placeSized(const Geometry& g, StripTexts& strip, const StripPlan& plan, int left, int right,
                PieceWriter& pieces) {
  const GlyphRows rows = glyphRows();
  const int s = plan.largest();
  const int y = strip.top * g.z + ((strip.bottom - strip.top + 1) * g.z - rows.count * s) / 2 -
                rows.first * s;
  int x = left;
  for (size_t i = 0; i < strip.nLeft; ++i) {
    OverlayText& text = strip.fromLeft[i];
    text.scale = plan.scale[i];
    text.y = y + rows.baseline * (s - text.scale);
    text.x = x;
    if (i + 1 < strip.nLeft) x += text.width() + stripGap(text.scale, plan.scale[i + 1]);
    pieces.put(text);
  }
  x = right;
  for (size_t i = 0; i < strip.nRight; ++i) {
    OverlayText& text = strip.fromRight[i];
    const size_t k = strip.nLeft + i;
    text.scale = plan.scale[k];
    text.y = y + rows.baseline * (s - text.scale);
    text.x = x - text.width();
    if (i + 1 < strip.nRight) x = text.x - stripGap(text.scale, plan.scale[k + 1]);
    pieces.put(text);
  }
}

// Row 29 takes row 26's texts of the move, in their order, at the end of its
// left group.
void moveTexts(const Geometry& g, StripTexts& state, StripTexts& frontEnd, int move) {
  size_t kept = 0;
  for (size_t i = 0; i < state.nLeft; ++i) {
    if (movedHere(state, move, i)) {
      OverlayText& text = frontEnd.left(state.leftRank[i]);
      text = state.fromLeft[i];
      text.y = stripTextY(g, frontEnd.top, frontEnd.bottom);
    } else {
      if (kept != i) {
        state.fromLeft[kept] = state.fromLeft[i];
        state.leftRank[kept] = state.leftRank[i];
      }
      ++kept;
    }
  }
  state.nLeft = kept;
}

// Both strips, the state's (row 26) first. With the labels' size larger
// than the overlay's, the texts an observer needs most (the altitudes, the
// local time, the warnings) get it first, then the rest, each where it
// still fits whole, the others staying at the overlay's size; row 26's pace
// (with or without "time runs backwards") and model move below the key help
// where that makes the needed texts larger. Where nothing is larger, the strips are as at the
// overlay's size.
void placeStrips(const Geometry& g, const OverlayScene& scene, StripTexts& state,
                 StripTexts& frontEnd, PieceWriter& pieces) {
  const int left = scene.field.left * g.z + 2 * g.t;
  const int right = (scene.field.right + 1) * g.z - 2 * g.t;
  const int width = right - left;
  const int h26 = (kRow26Bottom - kRow26Top + 1) * g.z, h29 = (kRow29Bottom - kRow29Top + 1) * g.z;
  StripPlan best26, best29;
  int bestMove = -1;
  if (g.lt > g.t) {
    for (int move : {kMoveNone, kMoveModel, kMovePace, kMoveModel | kMovePace, kMovePaceAlone,
                     kMoveModel | kMovePaceAlone}) {
      if (((move & kMoveModel) && !state.hasLeft(kRankModel)) ||
          ((move & (kMovePace | kMovePaceAlone)) && !state.hasLeft(kRankPace)) ||
          ((move & kMovePaceAlone) && !state.hasLeft(kRankWarning)))
        continue;
      StripPlan p26, p29;
      planStrips(g, state, frontEnd, move, p26, p29);
      if (move != kMoveNone && !(p26.fits(width, h26) && p29.fits(width, h29))) continue;
      enlarge(g, p26, width, h26);
      enlarge(g, p29, width, h29);
      if (bestMove < 0 || larger(p26, p29, best26, best29)) {
        best26 = p26;
        best29 = p29;
        bestMove = move;
      }
    }
  }
  if (bestMove > kMoveNone) moveTexts(g, state, frontEnd, bestMove);
  for (auto [strip, plan] : {std::pair{&state, &best26}, std::pair{&frontEnd, &best29}}) {
    if (bestMove >= 0 && plan->largest() > g.t) {
      placeSized(g, *strip, *plan, left, right, pieces);
    } else {
      placeStrip(strip->fromLeft, strip->nLeft, strip->fromRight, strip->nRight, left, right,
                 3 * 8 * g.t, pieces);
    }
  }
}

// The card over the box; over the whole screen where the box has room for
// fewer lines than it holds (the smallest window), so that none is cut off.
void layOutHelpCard(const Geometry& g, const OutRect& box, const std::vector<std::string>& lines,
                    HelpCardLayout& card) {
  const int t = g.t;
  const int pad = 8 * t;
  const int lineStep = 16 * t + 2 * t;
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const auto room = [&](const OutRect& r) { return std::max(0, (r.height - 2 * pad) / lineStep); };
  const OutRect area =
      room(box) >= int(lines.size()) ? box : g.rect(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  const int fit = room(area);
  const int count = std::min(int(lines.size()), fit);
  const int width = std::min(area.width, int(longest) * 8 * t + 2 * pad);
  const int height = count * lineStep + 2 * pad;
  card.box = OutRect{area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width,
                     height};
  card.background = kCardBackground;
  card.border = kOverlayAmber;
  card.lines.resize(size_t(count));
  for (int i = 0; i < count; ++i)
    setText(card.lines[size_t(i)], lines[size_t(i)], card.box.x + pad,
            card.box.y + pad + i * lineStep + t, i == 0 ? kOverlayAmber : kCardText, t, false);
}

// Moons whose markers stand so close that their rings and labels cannot be
// told apart: one label names them all.
struct MoonGroup {
  std::array<int, kSceneMoons> moons{};  // the first `count`, in the program's order
  size_t count = 0;
  int front() const { return moons[0]; }
  size_t size() const { return count; }
  const int* begin() const { return moons.data(); }
  const int* end() const { return moons.data() + count; }
};

struct MoonGroups {
  std::array<MoonGroup, kSceneMoons> groups;  // the first `count`
  size_t count = 0;
  const MoonGroup* begin() const { return groups.data(); }
  const MoonGroup* end() const { return groups.data() + count; }
};

// The shown moons in groups: two belong together when their markers are
// closer than a ring's diameter and a font pixel; a group holds every moon
// joined so. (The markers lie whole pixels of the emulated screen apart, so
// the distance is compared exactly, in whole output pixels squared.)
MoonGroups closeGroups(const Geometry& g, const OverlayScene& scene, const int* shown,
                       size_t shownCount) {
  const size_t n = std::min(shownCount, size_t(kSceneMoons));
  std::array<int, kSceneMoons> group{};
  for (size_t i = 0; i < n; ++i) group[i] = int(i);
  const int64_t reach = 2 * g.ringRadius() + g.t;
  for (size_t i = 0; i < n; ++i) {
    const SceneMoon& a = scene.moons[size_t(shown[i])];
    for (size_t j = i + 1; j < n; ++j) {
      const SceneMoon& b = scene.moons[size_t(shown[j])];
      const int64_t dx = int64_t(a.markerX - b.markerX) * g.z;
      const int64_t dy = int64_t(a.markerY - b.markerY) * g.z;
      if (dx * dx + dy * dy >= reach * reach) continue;
      const int from = group[j], to = group[i];
      for (size_t k = 0; k < n; ++k)
        if (group[k] == from) group[k] = to;
    }
  }
  MoonGroups out;
  for (size_t i = 0; i < n; ++i) {
    if (group[i] != int(i)) continue;
    MoonGroup& g2 = out.groups[out.count++];
    for (size_t j = 0; j < n; ++j)
      if (group[j] == int(i)) g2.moons[g2.count++] = shown[j];
  }
  return out;
}

void setRequest(LabelRequest& request, int moon, LabelKind kind, uint32_t rgb,
                const OutPoint& anchor, double clearance) {
  request.moon = moon;
  request.kind = kind;
  request.rgb = rgb;
  request.anchor = anchor;
  request.clearance = clearance;
}

// " 17.6\"": a pair's separation, true arc seconds, to a tenth (as %.1f
// writes it), kept for the pair while its tenths stay: away from a tie
// (within a millionth of a half tenth), the tenths rounded from the
// separation give the very digits %.1f writes.
void appendSeparation(int a, int b, double arcsec, Lists& lists, std::string& text) {
  const double tenths = arcsec * 10;
  const bool clear =
      tenths >= 0 && tenths < 1e12 && std::fabs(tenths - std::floor(tenths) - 0.5) > 1e-6;
  const long n = clear ? std::lround(tenths) : 0;
  if (clear)
    for (const Lists::KeptText& kept : lists.separations)
      if (kept.a == a && kept.b == b && kept.tenths == n) {
        text += kept.text;
        return;
      }
  char separation[32];
  std::snprintf(separation, sizeof separation, " %.1f\"", arcsec);
  text += separation;
  if (!clear) return;
  Lists::KeptText& kept = lists.separations[lists.nextSeparation];
  lists.nextSeparation = (lists.nextSeparation + 1) % lists.separations.size();
  kept.a = a;
  kept.b = b;
  kept.tenths = n;
  kept.text.assign(separation);
}

// A moon's own label, or a group's: "Enceladus-Tethys 1.3\"" with the
// separation of a pair in true arc seconds, the names alone for more;
// anchored at the middle of the markers, in the first moon's colour.
void groupLabel(const Geometry& g, const OverlayScene& scene, const MoonGroup& group, Lists& lists,
                LabelRequest& request) {
  const SceneMoon& first = scene.moons[size_t(group.front())];
  setRequest(request, group.front(), LabelKind::Moon, readableOnBlack(first.rgb),
             g.point(first.markerX, first.markerY), double(g.ringRadius()));
  request.text.assign(first.name);
  if (group.size() == 1) return;
  double x = 0, y = 0, farthest = 0;
  for (size_t i = 0; i < group.size(); ++i) {
    const SceneMoon& moon = scene.moons[size_t(group.moons[i])];
    if (i > 0) {
      request.text += '-';
      request.text += moon.name;
    }
    const OutPoint p = g.point(moon.markerX, moon.markerY);
    x += p.x;
    y += p.y;
  }
  request.anchor = OutPoint{x / double(group.size()), y / double(group.size())};
  for (int m : group) {
    const SceneMoon& moon = scene.moons[size_t(m)];
    const OutPoint p = g.point(moon.markerX, moon.markerY);
    farthest = std::max(farthest, std::hypot(p.x - request.anchor.x, p.y - request.anchor.y));
  }
  request.clearance = farthest + g.ringRadius();
  if (group.size() == 2) {
    const SceneMoon& second = scene.moons[size_t(group.moons[1])];
    appendSeparation(
        group.moons[0], group.moons[1],
        std::hypot(first.westArcsec - second.westArcsec, first.northArcsec - second.northArcsec),
        lists, request.text);
  }
}

void layOutChart(const Geometry& g, const OverlayScene& scene, const OutRect& area,
                 LabelPlacer& placer, Lists& lists, PieceWriter& pieces) {
  const int t = g.t;
  LabelSurroundings& around = lists.around;
  around.area = area;
  around.blocked.clear();
  around.avoided.clear();
  lists.textCount = 0;
  lists.requestCount = 0;

  const Compass compass = compassIn(g, area, scene.southUp, scene.mirrored);
  around.blocked.push_back(compass.box);
  ZenithArrow zenith;
  if (scene.altitudesShown) {
    zenith = zenithArrowBeside(g, compass, scene.zenithAngleDeg, scene.southUp, scene.mirrored);
    around.blocked.push_back(zenith.box);
  }

  if (scene.paused) {
    OverlayText& text = nextItem(lists.texts, lists.textCount);
    setText(text, "PAUSED - any key goes on", area.x + 3 * t, area.y + 3 * t, kOverlayAmber, 2 * t,
            true);
    around.blocked.push_back(textBox(text));
  }
  addHiddenList(g, area, scene, lists);
  if (!scene.saturnFigure.empty()) {
    const ScreenRect& f = scene.saturnFigure;
    around.avoided.push_back(g.rect(f.left, f.top, f.right, f.bottom));
  }

  // The field stars under everything; their crosses kept clear of labels
  // where there is room. Those that could be taken for moons get labels,
  // asked for after the moons'.
  std::vector<StarMark>& stars = lists.stars;
  stars.clear();
  std::array<int, kMaxStarLabels> labelledStars{};  // indices into the scene's and the marks
  std::array<size_t, kMaxStarLabels> labelledMarks{};
  size_t labelledCount = 0;
  if (scene.starsShown) {
    for (size_t i = 0; i < scene.stars.size(); ++i) {
      const SceneStar& star = scene.stars[i];
      if (star.v > scene.starLimit) continue;
      const StarMark mark = starMark(g, star);
      stars.push_back(mark);
      around.avoided.push_back(starBox(mark));
      if (labelledCount < kMaxStarLabels && mistakable(g, scene, star, mark)) {
        labelledStars[labelledCount] = int(i);
        labelledMarks[labelledCount++] = stars.size() - 1;
      }
    }
  }

  // The rings and arrows in the moons' order, the edge arrows' labels first.
  const OutPoint centre = g.point(scene.centreX, scene.centreY);
  std::vector<MarkerRing>& rings = lists.rings;
  std::vector<EdgeArrow>& arrows = lists.arrows;
  rings.clear();
  arrows.clear();
  std::array<int, kSceneMoons> shown{};  // moons whose markers are shown, in order
  size_t shownCount = 0;
  for (int m = 0; m < kSceneMoons; ++m) {
    const SceneMoon& moon = scene.moons[size_t(m)];
    if (moon.place == MoonPlace::Shown) {
      rings.push_back(MarkerRing{g.point(moon.markerX, moon.markerY), g.ringRadius(), moon.rgb});
      around.blocked.push_back(ringBox(rings.back()));
      shown[shownCount++] = m;
    } else if (moon.place == MoonPlace::Outside) {
      EdgeArrow arrow = edgeArrow(g, area, centre, g.point(moon.x, moon.y));
      arrow.moon = m;
      arrow.rgb = moon.rgb;
      arrows.push_back(arrow);
      around.blocked.push_back(arrowBox(arrow));
      const OutPoint middle{(arrow.tip.x + arrow.baseLeft.x + arrow.baseRight.x) / 3,
                            (arrow.tip.y + arrow.baseLeft.y + arrow.baseRight.y) / 3};
      LabelRequest& request = nextItem(lists.requests, lists.requestCount);
      setRequest(request, m, LabelKind::Edge, readableOnBlack(moon.rgb), middle, 8.0 * t + g.z);
      writeEdgeText(moon, request.text);
    }
    if (moon.shadowShown) {
      rings.push_back(MarkerRing{g.point(moon.shadowX, moon.shadowY), g.ringRadius(), moon.rgb});
      around.blocked.push_back(ringBox(rings.back()));
    }
  }
  for (const MoonGroup& group : closeGroups(g, scene, shown.data(), shownCount))
    groupLabel(g, scene, group, lists, nextItem(lists.requests, lists.requestCount));
  for (int m = 0; m < kSceneMoons; ++m) {
    const SceneMoon& moon = scene.moons[size_t(m)];
    if (!moon.shadowShown) continue;
    LabelRequest& request = nextItem(lists.requests, lists.requestCount);
    setRequest(request, m, LabelKind::Shadow, readableOnBlack(moon.rgb),
               g.point(moon.shadowX, moon.shadowY), double(g.ringRadius()));
    request.text.assign(moon.name);
    request.text.append("'s shadow");
  }
  // The stars' labels after the moons': one layout, no label over another.
  for (size_t k = 0; k < labelledCount; ++k) {
    const StarMark& mark = stars[labelledMarks[k]];
    LabelRequest& request = nextItem(lists.requests, lists.requestCount);
    setRequest(request, labelledStars[k], LabelKind::Star, kStarGrey,
               OutPoint{double(mark.x), double(mark.y)}, double(mark.arm));
    // The k-th star label's text kept while its star's V stays.
    Lists::KeptText& kept = lists.starTexts[k];
    const double v = scene.stars[size_t(labelledStars[k])].v;
    if (kept.a != 0 || !sameNumber(kept.v, v)) {
      kept.text = starLabelText(v);
      kept.v = v;
      kept.a = 0;
    }
    request.text.assign(kept.text);
  }
  const PlacedLabels labels = placer.place(lists.requests.data(), lists.requestCount, around, g.lt);

  for (const StarMark& star : stars) pieces.put(star);
  for (const MarkerRing& ring : rings) pieces.put(ring);
  for (const EdgeArrow& arrow : arrows) pieces.put(arrow);
  for (const MoonLabel& label : labels)
    if (label.leader) pieces.put(LeaderLine{label.leaderFrom, label.leaderTo, label.text.rgb});
  for (const MoonLabel& label : labels) pieces.put(label);
  pieces.put(compass);
  if (scene.altitudesShown) pieces.put(zenith);
  for (size_t i = 0; i < lists.textCount; ++i) pieces.put(lists.texts[i]);
}

}  // namespace

OverlayLayout layOutOverlay(const OverlayScene& scene, int zoom) {
  OverlayLayouter layouter;
  return layouter.layOut(scene, zoom);
}

OverlayLayout layOutOverlay(const OverlayScene& scene, int zoom, LabelPlacer& placer) {
  OverlayLayouter layouter;
  layouter.layOutWith(scene, zoom, placer);
  return layouter.layout_;
}

const OverlayLayout& OverlayLayouter::layOut(const OverlayScene& scene, int zoom) {
  layOutWith(scene, zoom, placer_);
  return layout_;
}

void OverlayLayouter::layOutWith(const OverlayScene& scene, int zoom, LabelPlacer& placer) {
  OverlayLayout& layout = layout_;
  Geometry g;
  g.z = std::clamp(zoom, 1, 16);
  g.t = overlayTextScale(g.z);
  g.lt = g.t * std::clamp(scene.labelSize, 1, 3);
  bool same = laidOut_ && layout.zoom == g.z && layout.textScale == g.t;
  layout.zoom = g.z;
  layout.textScale = g.t;
  const ScreenRect& f = scene.field;
  std::array<OutRect, 4> allowed = {g.rect(f.left, f.top, f.right, f.bottom),
                                    g.rect(f.left, kRow26Top, f.right, kRow26Bottom),
                                    g.rect(f.left, kRow29Top, f.right, kRow29Bottom), OutRect{}};
  size_t allowedCount = 3;
  const OutRect labelArea = g.rect(f.left + 1, f.top + 1, f.right - 1, f.bottom - 1);
  same = same && layout.labelArea == labelArea;
  layout.labelArea = labelArea;
  PieceWriter pieces(layout.pieces, scene.night, lists_.night);
  StripTexts state;
  if (scene.chartShown && scene.labels) {
    layOutChart(g, scene, labelArea, placer, lists_, pieces);
    state = stateTexts(g, scene, lists_);
  }
  StripTexts frontEnd = frontEndTexts(g, scene, lists_);
  placeStrips(g, scene, state, frontEnd, pieces);
  if (!scene.helpCard.empty()) {
    layOutHelpCard(g, labelArea, scene.helpCard, lists_.card);
    if (!contains(labelArea, lists_.card.box))
      allowed[allowedCount++] = lists_.card.box;  // over the screen
    pieces.put(lists_.card);
  }
  const bool samePieces = !pieces.finish();
  if (!std::equal(allowed.begin(), allowed.begin() + long(allowedCount), layout.allowed.begin(),
                  layout.allowed.end())) {
    layout.allowed.assign(allowed.begin(), allowed.begin() + long(allowedCount));
    same = false;
  }
  unchanged_ = same && samePieces;
  laidOut_ = true;
}

}  // namespace saturnchart
