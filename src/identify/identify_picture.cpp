// SPDX-License-Identifier: GPL-3.0-or-later
#include "identify/identify_picture.h"

#include <algorithm>
#include <cmath>

#include "display/chart_records.h"
#include "display/screen.h"
#include "identify/photo_pixels.h"
#include "overlay/label_placer.h"
#include "overlay/overlay_drawing.h"

namespace saturnchart {

namespace {

// Draws the photograph with its objects marked and named, in the photograph's own pixel
// coordinates. The pixels are copied first, stretched beforehand where the photo needs it; then
// rings, names, leaders and the compass are gathered in a layout, which the overlay's drawing
// paints in one go. Star marks are held back and painted last, straight into the image. Nearly all
// sizes are multiples of one text scale.
constexpr uint32_t kStarRgb = 0xF0F0A0;     // field stars' marks and names
constexpr uint32_t kUnknownRgb = 0x909090;  // sources not identified

// The side is odd for a whole r, so the square is centred on the point's pixel: x = 10 and r = 6
// give left 4 and width 13, columns 4 to 16.
OutRect squareAround(const OutPoint& p, double r) {
  return OutRect{int(std::floor(p.x - r)), int(std::floor(p.y - r)), int(2 * r) + 1,
                 int(2 * r) + 1};
}

}  // namespace

RgbaImage identificationPicture(const Identification& id) {
  // A copy, because stretching works on the photo itself and id must stay as it is.
  Photo shown = id.photo;
  // The range runs from the background up by Saturn's peak, but by 1 at least, so it is never
  // empty.
  if (shown.needsStretch)
    stretchPhoto(shown, float(id.detection.background),
                 float(id.detection.background + std::max(id.detection.saturn.peak, 1.0)));
  RgbaImage image(shown.width, shown.height);
  for (size_t i = 0, n = size_t(shown.width) * size_t(shown.height); i < n; ++i) {
    image.rgba[i * 4] = shown.rgb[i * 3];
    image.rgba[i * 4 + 1] = shown.rgb[i * 3 + 1];
    image.rgba[i * 4 + 2] = shown.rgb[i * 3 + 2];
    image.rgba[i * 4 + 3] = 255;
  }
  OverlayLayout layout;
  layout.textScale = shown.width >= 2400 ? 2 : 1;
  const int t = layout.textScale;
  layout.allowed = {OutRect{0, 0, shown.width, shown.height}};
  layout.labelArea = layout.allowed.front();

  // North and east from the top-left corner.
  const PlateSolution& s = id.solution;
  const double arm = 30.0 * t;
  // northDeg counts from up, cosine and sine from the right, hence the 90 degrees. North 0 becomes
  // 90, with cosine 0 and sine 1; as y is subtracted, the tip lies straight above the origin.
  const double northRad = (s.northDeg + 90.0) * 3.14159265358979323846 / 180.0;
  // The same rule as in identifyPhoto's summary, so the arrow and the text agree.
  const double eastDeg = s.mirrored ? s.northDeg - 90.0 : s.northDeg + 90.0;
  const double eastRad = (eastDeg + 90.0) * 3.14159265358979323846 / 180.0;
  Compass c;
  // At scale 1 the arm is 30 and the origin (46, 54).
  c.origin = OutPoint{16.0 * t + arm, 16.0 * t + arm + 8.0 * t};
  c.northTip =
      OutPoint{c.origin.x + arm * std::cos(northRad), c.origin.y - arm * std::sin(northRad)};
  c.eastTip = OutPoint{c.origin.x + arm * std::cos(eastRad), c.origin.y - arm * std::sin(eastRad)};
  c.rgb = kOverlayAmber;
  auto letter = [&](const char* text, double rad) {
    OverlayText l{text, 0, 0, kOverlayAmber, t, true};
    const double r = arm + 10.0 * t;
    l.x = int(std::lround(c.origin.x + r * std::cos(rad) - 4.0 * t));
    l.y = int(std::lround(c.origin.y - r * std::sin(rad) - 8.0 * t));
    return l;
  };
  c.north = letter("N", northRad);
  c.east = letter("E", eastRad);
  c.box = squareAround(c.origin, arm + 20.0 * t);

  std::vector<LabelRequest> requests;
  LabelSurroundings around;
  around.area = layout.labelArea;
  // Keeps names off the compass. Its place is set aside even when no solution was found and the
  // compass is not drawn.
  around.blocked.push_back(c.box);
  const SaturnBlob& saturn = id.detection.saturn;
  const double half = 0.5 * saturn.extentPx;
  around.avoided.push_back(squareAround(OutPoint{saturn.x, saturn.y}, half));
  std::vector<std::pair<OutPoint, double>> starMarks;
  int index = 0;
  for (const IdentifiedRow& row : id.rows) {
    const OutPoint at{row.x, row.y};
    if (row.kind == "saturn") continue;
    uint32_t rgb = kUnknownRgb;
    // The mask keeps the index within the palette's 16 colours.
    if (row.kind == "moon") rgb = kPalette[kMoonTable.colour[row.moon] & 15];
    if (row.kind == "star") rgb = kStarRgb;
    const double radius = 6.0 * t;
    if (row.kind == "star") {
      // Only remembered here, since the star marks are painted after the layout.
      starMarks.push_back({at, radius});
    } else {
      layout.pieces.push_back(MarkerRing{at, int(radius), rgb});
    }
    // Unknown sources are blocked too: they get a ring but no name, and other names should not
    // cover them.
    around.blocked.push_back(squareAround(at, radius + t));
    if (row.kind != "unknown")
      requests.push_back({index, LabelKind::Moon, row.name, rgb, at, radius + 2.0 * t});
    ++index;
  }
  // Moons in the glare: their names where the fit puts them.
  for (const UnseenObject& u : id.unseen) {
    // Tests the very text that identifyPhoto stores as the reason.
    if (!u.placed || u.why != "in the glare") continue;
    // No ring is drawn, as nothing was detected there; the label gets a smaller radius, 2 instead
    // of 8 at scale 1.
    requests.push_back({index++, LabelKind::Moon, u.name + " (glare)",
                        kPalette[kMoonTable.colour[u.moon] & 15], OutPoint{u.x, u.y}, 2.0 * t});
  }
  // Drawn in the overlay's order: rings, leaders, labels, the compass.
  const std::vector<MoonLabel> labels = placeLabels(requests, around, t);
  // Leaders go in ahead of all labels, so that no line is drawn over a name.
  for (const MoonLabel& label : labels)
    if (label.leader)
      layout.pieces.push_back(LeaderLine{label.leaderFrom, label.leaderTo, label.text.rgb});
  layout.pieces.insert(layout.pieces.end(), labels.begin(), labels.end());
  if (id.solution.found) layout.pieces.push_back(c);
  drawOverlayLayout(layout, image);
  // Stars: a four-pointed star.
  ClippedPainter paint(image.rgba.data(), image.width, image.height, layout.allowed);
  for (const auto& [at, r] : starMarks) {
    // Each arm runs from r to r / 3 from the centre, 6 to 2 pixels at scale 1, which leaves the
    // star itself uncovered.
    paint.line(OutPoint{at.x - r, at.y}, OutPoint{at.x - r / 3, at.y}, kStarRgb);
    paint.line(OutPoint{at.x + r / 3, at.y}, OutPoint{at.x + r, at.y}, kStarRgb);
    paint.line(OutPoint{at.x, at.y - r}, OutPoint{at.x, at.y - r / 3}, kStarRgb);
    paint.line(OutPoint{at.x, at.y + r / 3}, OutPoint{at.x, at.y + r}, kStarRgb);
  }
  return image;
}

}  // namespace saturnchart
