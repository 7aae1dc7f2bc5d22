// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "overlay/label_placer.h"
#include "overlay/pace_text.h"

namespace saturnchart {

int overlayTextScale(int zoom) { return zoom < 4 ? 1 : zoom / 2; }

namespace {

// The empty text rows the overlay may use below the field box: row 26 under
// the box's bottom line, row 29 under the key help (emulated pixels y).
constexpr int kRow26Top = 401, kRow26Bottom = 415;
constexpr int kRow29Top = 448, kRow29Bottom = 463;

struct Geometry {
  int z = 2;  // zoom
  int t = 1;  // font pixel, output pixels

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

OutRect textBox(const OverlayText& text) {
  return OutRect{text.x - text.scale, text.y - text.scale, text.width() + 2 * text.scale,
                 text.height() + 2 * text.scale};
}

// The pixels the ring's circle can touch (those within radius + 0.5).
OutRect ringBox(const MarkerRing& ring) {
  const double reach = ring.radius + 0.5;
  const int x0 = int(std::ceil(ring.centre.x - reach)), x1 = int(std::floor(ring.centre.x + reach));
  const int y0 = int(std::ceil(ring.centre.y - reach)), y1 = int(std::floor(ring.centre.y + reach));
  return OutRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

OutRect triangleBox(const EdgeArrow& a) {
  const double x0 = std::min({a.tip.x, a.baseLeft.x, a.baseRight.x});
  const double x1 = std::max({a.tip.x, a.baseLeft.x, a.baseRight.x});
  const double y0 = std::min({a.tip.y, a.baseLeft.y, a.baseRight.y});
  const double y1 = std::max({a.tip.y, a.baseLeft.y, a.baseRight.y});
  return OutRect{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)) + 1,
                 int(std::ceil(y1) - std::floor(y0)) + 1};
}

// The arrow at the label area's edge on the line from Saturn's centre toward
// the moon, its tip a little inside the edge.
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
  const double along = 10 * g.t + g.z, across = 5 * g.t + g.z / 2;
  const OutPoint base{tip.x - dx * along, tip.y - dy * along};
  arrow.tip = whole(tip.x, tip.y);
  arrow.baseLeft = whole(base.x - dy * across, base.y + dx * across);
  arrow.baseRight = whole(base.x + dy * across, base.y - dx * across);
  arrow.directionX = dx;
  arrow.directionY = dy;
  return arrow;
}

// N and E in the top-right corner of the label area. With north up the
// chart has north at the top and east on the left (as the sky shows it);
// south up turns both round; the mirror swaps east and west.
Compass compassIn(const Geometry& g, const OutRect& area, bool southUp, bool mirrored) {
  Compass c;
  const int t = g.t;
  const int length = 14 * t;
  const int half = length + 2 * t + 16 * t;
  c.origin = OutPoint{double(area.right() - 3 * t - half), double(area.y + 3 * t + half)};
  const double north = southUp ? 1 : -1;  // output y grows downward
  const double east = (southUp ? 1 : -1) * (mirrored ? -1 : 1);
  c.northTip = OutPoint{c.origin.x, c.origin.y + north * length};
  c.eastTip = OutPoint{c.origin.x + east * length, c.origin.y};
  const double nCentreY = c.origin.y + north * (length + 2 * t + 8 * t);
  const double eCentreX = c.origin.x + east * (length + 2 * t + 4 * t);
  c.north = OverlayText{"N",
                        int(std::lround(c.origin.x)) - 4 * t,
                        int(std::lround(nCentreY)) - 8 * t,
                        kOverlayAmber,
                        t,
                        true};
  c.east = OverlayText{"E",
                       int(std::lround(eCentreX)) - 4 * t,
                       int(std::lround(c.origin.y)) - 8 * t,
                       kOverlayAmber,
                       t,
                       true};
  c.box = OutRect{int(c.origin.x) - half, int(c.origin.y) - half, 2 * half + 1, 2 * half + 1};
  c.rgb = kOverlayAmber;
  return c;
}

std::string hiddenText(const SceneMoon& moon) {
  return moon.name + (moon.place == MoonPlace::Behind ? " behind Saturn" : " in Saturn's shadow");
}

std::string edgeText(const SceneMoon& moon) {
  return moon.name + " " + std::to_string(long(std::lround(moon.distanceArcsec))) + "\"";
}

// The hidden moons along the bottom edge inside the box, left to right,
// further lines above when one is full.
std::vector<OverlayText> hiddenList(const Geometry& g, const OutRect& area,
                                    const OverlayScene& scene) {
  std::vector<OverlayText> out;
  const int t = g.t;
  const int lineStep = 16 * t + 3 * t;
  int x = area.x + 3 * t;
  int y = area.bottom() - 2 * t - 16 * t + 1;
  for (const SceneMoon& moon : scene.moons) {
    if (moon.place != MoonPlace::Behind && moon.place != MoonPlace::InShadow) continue;
    OverlayText text{hiddenText(moon), 0, 0, moon.rgb, t, true};
    if (x + text.width() > area.right() - 3 * t && x > area.x + 3 * t) {
      x = area.x + 3 * t;
      y -= lineStep;
    }
    text.x = x;
    text.y = y;
    x += text.width() + 3 * 8 * t;
    out.push_back(text);
  }
  return out;
}

// A line of text centred vertically in an emulated strip.
int stripTextY(const Geometry& g, int top, int bottom) {
  return top * g.z + ((bottom - top + 1) * g.z - 16 * g.t) / 2;
}

// "Saturn alt 35.2 deg, Sun alt -20.1 deg": the altitudes above the site's
// horizon.
std::string altitudeText(double saturnDeg, double sunDeg) {
  char text[64];
  std::snprintf(text, sizeof text, "Saturn alt %.1f deg, Sun alt %.1f deg", saturnDeg, sunDeg);
  return text;
}

void addStateTexts(const Geometry& g, const OverlayScene& scene, OverlayLayout& layout) {
  const int t = g.t;
  const int left = scene.field.left * g.z + 2 * t;
  const int right = (scene.field.right + 1) * g.z - 2 * t;
  const int y = stripTextY(g, kRow26Top, kRow26Bottom);
  OverlayText pace{scene.realTime ? "the chart follows the system clock"
                                  : paceText(scene.stepSeconds, scene.stepsPerSecond),
                   left,
                   y,
                   kOverlayGrey,
                   t,
                   true};
  layout.pieces.push_back(pace);
  int x = left + pace.width() + 3 * 8 * t;
  if (scene.stepSeconds < 0 && !scene.realTime) {
    layout.pieces.push_back(OverlayText{"time runs backwards", x, y, kOverlayAmber, t, true});
  }
  int textRight = right;
  if (scene.realTime) {
    OverlayText text{"REAL TIME", 0, y, kOverlayAmber, t, true};
    text.x = right - text.width();
    layout.pieces.push_back(text);
    textRight = text.x - 2 * 8 * t;
  }
  if (scene.altitudesShown) {
    OverlayText text{
        altitudeText(scene.saturnAltitudeDeg, scene.sunAltitudeDeg), 0, y, kOverlayGrey, t, true};
    text.x = textRight - text.width();
    layout.pieces.push_back(text);
  }
}

void addFrontEndTexts(const Geometry& g, const OverlayScene& scene, OverlayLayout& layout) {
  const int t = g.t;
  const int left = scene.field.left * g.z + 2 * t;
  const int right = (scene.field.right + 1) * g.z - 2 * t;
  const int y = stripTextY(g, kRow29Top, kRow29Bottom);
  if (!scene.message.empty())
    layout.pieces.push_back(OverlayText{scene.message, left, y, kOverlayAmber, t, true});
  if (scene.labels && scene.chartShown && !scene.keyHint.empty()) {
    OverlayText hint{scene.keyHint, 0, y, kOverlayGrey, t, true};
    hint.x = right - hint.width();
    layout.pieces.push_back(hint);
  }
}

HelpCardLayout helpCard(const Geometry& g, const OutRect& area,
                        const std::vector<std::string>& lines) {
  HelpCardLayout card;
  const int t = g.t;
  const int pad = 8 * t;
  const int lineStep = 16 * t + 2 * t;
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const int fit = std::max(0, (area.height - 2 * pad) / lineStep);
  const int count = std::min(int(lines.size()), fit);
  const int width = std::min(area.width, int(longest) * 8 * t + 2 * pad);
  const int height = count * lineStep + 2 * pad;
  card.box = OutRect{area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width,
                     height};
  for (int i = 0; i < count; ++i)
    card.lines.push_back(OverlayText{lines[size_t(i)], card.box.x + pad,
                                     card.box.y + pad + i * lineStep + t,
                                     i == 0 ? kOverlayAmber : kCardText, t, false});
  return card;
}

void layOutChart(const Geometry& g, const OverlayScene& scene, LabelPlacer& placer,
                 OverlayLayout& layout) {
  const int t = g.t;
  const OutRect& area = layout.labelArea;
  LabelSurroundings around;
  around.area = area;

  const Compass compass = compassIn(g, area, scene.southUp, scene.mirrored);
  around.blocked.push_back(compass.box);

  std::vector<OverlayText> texts;
  if (scene.paused) {
    OverlayText text{
        "PAUSED - any key goes on", area.x + 3 * t, area.y + 3 * t, kOverlayAmber, 2 * t, true};
    texts.push_back(text);
    around.blocked.push_back(textBox(text));
  }
  for (const OverlayText& text : hiddenList(g, area, scene)) {
    texts.push_back(text);
    around.blocked.push_back(textBox(text));
  }
  if (!scene.saturnFigure.empty()) {
    const ScreenRect& f = scene.saturnFigure;
    around.avoided.push_back(g.rect(f.left, f.top, f.right, f.bottom));
  }

  const OutPoint centre = g.point(scene.centreX, scene.centreY);
  std::vector<MarkerRing> rings;
  std::vector<EdgeArrow> arrows;
  std::vector<LabelRequest> edges, moons, shadows;
  for (int m = 0; m < kSceneMoons; ++m) {
    const SceneMoon& moon = scene.moons[size_t(m)];
    if (moon.place == MoonPlace::Shown) {
      MarkerRing ring{g.point(moon.markerX, moon.markerY), g.ringRadius(), moon.rgb};
      rings.push_back(ring);
      around.blocked.push_back(ringBox(ring));
      moons.push_back({m, LabelKind::Moon, moon.name, moon.rgb, ring.centre, double(ring.radius)});
    } else if (moon.place == MoonPlace::Outside) {
      EdgeArrow arrow = edgeArrow(g, area, centre, g.point(moon.x, moon.y));
      arrow.moon = m;
      arrow.rgb = moon.rgb;
      arrows.push_back(arrow);
      around.blocked.push_back(triangleBox(arrow));
      const OutPoint middle{(arrow.tip.x + arrow.baseLeft.x + arrow.baseRight.x) / 3,
                            (arrow.tip.y + arrow.baseLeft.y + arrow.baseRight.y) / 3};
      edges.push_back({m, LabelKind::Edge, edgeText(moon), moon.rgb, middle, 8.0 * t + g.z});
    }
    if (moon.shadowShown) {
      MarkerRing ring{g.point(moon.shadowX, moon.shadowY), g.ringRadius(), moon.rgb};
      rings.push_back(ring);
      around.blocked.push_back(ringBox(ring));
      shadows.push_back({m, LabelKind::Shadow, moon.name + "'s shadow", moon.rgb, ring.centre,
                         double(ring.radius)});
    }
  }
  std::vector<LabelRequest> requests = edges;
  requests.insert(requests.end(), moons.begin(), moons.end());
  requests.insert(requests.end(), shadows.begin(), shadows.end());
  const std::vector<MoonLabel>& labels = placer.place(requests, around, t);

  std::vector<OverlayPiece>& pieces = layout.pieces;
  pieces.insert(pieces.end(), rings.begin(), rings.end());
  pieces.insert(pieces.end(), arrows.begin(), arrows.end());
  for (const MoonLabel& label : labels)
    if (label.leader)
      pieces.push_back(LeaderLine{label.leaderFrom, label.leaderTo, label.text.rgb});
  pieces.insert(pieces.end(), labels.begin(), labels.end());
  pieces.push_back(compass);
  pieces.insert(pieces.end(), texts.begin(), texts.end());
  addStateTexts(g, scene, layout);
}

}  // namespace

OverlayLayout layOutOverlay(const OverlayScene& scene, int zoom) {
  LabelPlacer placer;
  return layOutOverlay(scene, zoom, placer);
}

OverlayLayout layOutOverlay(const OverlayScene& scene, int zoom, LabelPlacer& placer) {
  OverlayLayout layout;
  Geometry g;
  g.z = std::clamp(zoom, 1, 16);
  g.t = overlayTextScale(g.z);
  layout.zoom = g.z;
  layout.textScale = g.t;
  const ScreenRect& f = scene.field;
  layout.allowed = {g.rect(f.left, f.top, f.right, f.bottom),
                    g.rect(f.left, kRow26Top, f.right, kRow26Bottom),
                    g.rect(f.left, kRow29Top, f.right, kRow29Bottom)};
  layout.labelArea = g.rect(f.left + 1, f.top + 1, f.right - 1, f.bottom - 1);
  if (scene.chartShown && scene.labels) layOutChart(g, scene, placer, layout);
  addFrontEndTexts(g, scene, layout);
  if (!scene.helpCard.empty())
    layout.pieces.push_back(helpCard(g, layout.labelArea, scene.helpCard));
  return layout;
}

}  // namespace saturnchart
