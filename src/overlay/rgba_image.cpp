// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/rgba_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "display/font8x16.h"

namespace saturnchart {

namespace {

// Pixels p .. p + n - 1 (4 bytes each) set to the 4 bytes of rgba (R, G,
// B, A in memory order).
void setPixels(uint8_t* p, int n, const uint8_t* rgba) {
  uint32_t value;
  std::memcpy(&value, rgba, 4);
  for (int i = 0; i < n; ++i) std::memcpy(p + size_t(i) * 4, &value, 4);
}

}  // namespace

uint32_t RgbaImage::rgbAt(int x, int y) const {
  const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
  return uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2]);
}

uint8_t RgbaImage::alphaAt(int x, int y) const {
  return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3];
}

ClippedPainter::ClippedPainter(uint8_t* rgba, int width, int height,
                               const std::vector<OutRect>& clip)
    : ClippedPainter(rgba, OutRect{0, 0, width, height}, clip) {}

ClippedPainter::ClippedPainter(uint8_t* rgba, const OutRect& area, const std::vector<OutRect>& clip)
    : rgba_(rgba),
      left_(area.x),
      top_(area.y),
      width_(area.width),
      right_(area.right()),
      bottom_(area.bottom()),
      clip_(clip) {}

void ClippedPainter::pixel(int x, int y, uint32_t rgb) {
  if (x < left_ || y < top_ || x > right_ || y > bottom_) return;
  bool inside = false;
  for (const OutRect& r : clip_)
    if (x >= r.x && x <= r.right() && y >= r.y && y <= r.bottom()) {
      inside = true;
      break;
    }
  if (!inside) return;
  uint8_t* p = at(x, y);
  p[0] = uint8_t(rgb >> 16);
  p[1] = uint8_t(rgb >> 8);
  p[2] = uint8_t(rgb);
  p[3] = 255;
}

// The pixels pixel() would set one by one: the rectangle's part in each clip
// rectangle and in the picture, a row at a time (where clip rectangles
// overlap, the same pixels are set twice).
void ClippedPainter::fill(const OutRect& r, uint32_t rgb) {
  const uint8_t bytes[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
  for (const OutRect& c : clip_) {
    const int x0 = std::max({r.x, c.x, left_}), x1 = std::min({r.right(), c.right(), right_});
    const int y0 = std::max({r.y, c.y, top_}), y1 = std::min({r.bottom(), c.bottom(), bottom_});
    for (int y = y0; y <= y1; ++y) {
      if (x0 <= x1) setPixels(at(x0, y), x1 - x0 + 1, bytes);
    }
  }
}

void ClippedPainter::frame(const OutRect& r, int thickness, uint32_t rgb) {
  fill(OutRect{r.x, r.y, r.width, thickness}, rgb);
  fill(OutRect{r.x, r.bottom() - thickness + 1, r.width, thickness}, rgb);
  fill(OutRect{r.x, r.y, thickness, r.height}, rgb);
  fill(OutRect{r.right() - thickness + 1, r.y, thickness, r.height}, rgb);
}

void ClippedPainter::line(const OutPoint& a, const OutPoint& b, uint32_t rgb) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const int steps = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
  if (steps == 0) {
    pixel(int(std::lround(a.x)), int(std::lround(a.y)), rgb);
    return;
  }
  for (int i = 0; i <= steps; ++i) {
    const double s = double(i) / steps;
    pixel(int(std::lround(a.x + dx * s)), int(std::lround(a.y + dy * s)), rgb);
  }
}

namespace {

// The last masks made (of texts, rings), up to kKept of them, the oldest
// made again when one more is needed.
template <class Mask, size_t kKept>
class KeptMasks {
 public:
  // The kept mask for which same is true, else one built by build.
  template <class Same, class Build>
  const Mask& find(Same same, Build build) {
    for (const Mask& m : masks_)
      if (same(m)) return m;
    if (masks_.size() < kKept) {
      masks_.emplace_back();
      build(masks_.back());
      return masks_.back();
    }
    Mask& m = masks_[next_];
    next_ = (next_ + 1) % kKept;
    build(m);
    return m;
  }

 private:
  std::vector<Mask> masks_;
  size_t next_ = 0;
};

// Runs of a ring's pixels in the rows of its box: columns from..to (from
// the box's left edge) of row `row` (from its top).
struct RingRun {
  int row = 0, from = 0, to = 0;
};

// The pixels of a ring of radius and thickness about a centre (x0 + fx, y0
// + fy) with whole x0, y0 and 0 <= fx, fy < 1: those whose distance d
// from the centre has inner < d <= outer; the same for every whole x0, y0
// (x - (x0 + fx) is (x - x0) - fx, to the last bit, where x0 + fx >= 0),
// so kept for the last rings drawn. The box starts at the corner (-radius - 2, -radius - 2)
// from (x0, y0), a pixel more than any such pixel reaches.
struct RingMask {
  double fx = -1, fy = -1;
  int radius = 0, thickness = 0;
  std::vector<RingRun> runs;
};

void buildRingMask(double fx, double fy, int radius, int thickness, RingMask& mask) {
  mask.fx = fx;
  mask.fy = fy;
  mask.radius = radius;
  mask.thickness = thickness;
  mask.runs.clear();
  const double outer = radius + 0.5, inner = radius + 0.5 - thickness;
  const int reach = radius + 2;
  for (int dy = -reach; dy <= reach + 1; ++dy)
    for (int dx = -reach; dx <= reach + 1; ++dx) {
      const double d = std::hypot(dx - fx, dy - fy);
      if (!(d <= outer && d > inner)) continue;
      RingRun* last = mask.runs.empty() ? nullptr : &mask.runs.back();
      if (last && last->row == dy + reach && last->to == dx + reach - 1)
        ++last->to;
      else
        mask.runs.push_back(RingRun{dy + reach, dx + reach, dx + reach});
    }
}

const RingMask& ringMaskOf(double fx, double fy, int radius, int thickness) {
  thread_local KeptMasks<RingMask, 32> kept;
  return kept.find(
      [&](const RingMask& m) {
        return m.fx == fx && m.fy == fy && m.radius == radius && m.thickness == thickness;
      },
      [&](RingMask& m) { buildRingMask(fx, fy, radius, thickness, m); });
}

}  // namespace

// The pixels within radius + 0.5 of the centre and farther than radius +
// 0.5 - thickness, each as pixel() sets it, from the ring's kept runs.
void ClippedPainter::circle(const OutPoint& centre, int radius, int thickness, uint32_t rgb) {
  // (Left of or above the picture's corner, centre.x - floor(centre.x) may
  // be rounded: drawn pixel by pixel there.)
  const bool kept = centre.x >= 0 && centre.y >= 0 && centre.x < 1e9 && centre.y < 1e9 &&
                    radius >= 0 && radius <= 4096;
  if (!kept) {
    const double outer = radius + 0.5, inner = radius + 0.5 - thickness;
    const int xa = int(std::floor(centre.x - outer)), xb = int(std::ceil(centre.x + outer));
    const int ya = int(std::floor(centre.y - outer)), yb = int(std::ceil(centre.y + outer));
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x) {
        const double d = std::hypot(x - centre.x, y - centre.y);
        if (d <= outer && d > inner) pixel(x, y, rgb);
      }
    return;
  }
  const double x0 = std::floor(centre.x), y0 = std::floor(centre.y);
  const RingMask& mask = ringMaskOf(centre.x - x0, centre.y - y0, radius, thickness);
  const int left = int(x0) - radius - 2, top = int(y0) - radius - 2;
  const uint8_t bytes[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255};
  for (const OutRect& c : clip_) {
    const int cx0 = std::max(c.x, left_), cx1 = std::min(c.right(), right_);
    const int cy0 = std::max(c.y, top_), cy1 = std::min(c.bottom(), bottom_);
    if (cx0 > cx1 || cy0 > cy1 || top > cy1 || top + 2 * radius + 5 < cy0) continue;
    for (const RingRun& run : mask.runs) {
      const int y = top + run.row;
      if (y < cy0 || y > cy1) continue;
      const int from = std::max(left + run.from, cx0), to = std::min(left + run.to, cx1);
      if (from > to) continue;
      setPixels(at(from, y), to - from + 1, bytes);
    }
  }
}

void ClippedPainter::triangle(const OutPoint& a, const OutPoint& b, const OutPoint& c,
                              uint32_t rgb) {
  const int x0 = int(std::floor(std::min({a.x, b.x, c.x})));
  const int x1 = int(std::ceil(std::max({a.x, b.x, c.x})));
  const int y0 = int(std::floor(std::min({a.y, b.y, c.y})));
  const int y1 = int(std::ceil(std::max({a.y, b.y, c.y})));
  auto side = [](const OutPoint& p, const OutPoint& q, double x, double y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double s1 = side(a, b, x, y), s2 = side(b, c, x, y), s3 = side(c, a, x, y);
      const bool negative = s1 < 0 || s2 < 0 || s3 < 0;
      const bool positive = s1 > 0 || s2 > 0 || s3 > 0;
      if (!(negative && positive)) pixel(x, y, rgb);
    }
}

namespace {

// Floor and ceiling of a / b for b > 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int ceilDiv(int a, int b) { return -floorDiv(-a, b); }

// The text's box: its glyph cells, with the halo a font pixel and one
// output pixel more on every side.
OutRect textBox(const OverlayText& text) {
  const int s = text.scale, n = int(text.text.size());
  return text.halo ? OutRect{text.x - s - 1, text.y - s - 1, 8 * n * s + 2 * s + 2, 18 * s + 2}
                   : OutRect{text.x, text.y, 8 * n * s, 16 * s};
}

// Columns from..to of a row of a text's box (from its left edge) in the
// halo's black or in the text's colour.
struct TextRun {
  int from = 0, to = 0;
  bool glyph = false;
};

// What a text draws, row by row of its box, wherever it stands: runs of
// halo and glyph pixels.
struct TextMask {
  std::string text;
  int scale = 0;
  bool halo = false;
  std::vector<TextRun> runs;
  std::vector<size_t> rowStart;  // per row of the box its first run; one more at the end
};

// Each glyph pixel (font pixel gx, gy of character i, at x = (8 i + gx) s,
// y = gy s from the glyph cells' corner) is an s x s block of the text's
// colour; with the halo, first a black block from (x - s - 1, y - s - 1) to
// (x + 2s, y + 2s) under every one of them. Row by row: a column is the
// text's colour where a glyph pixel's block covers it, else black where a
// halo block does, as the blocks drawn one by one would leave it.
void buildTextMask(const OverlayText& text, TextMask& mask) {
  const int s = text.scale, n = int(text.text.size());
  const OutRect box = textBox(OverlayText{text.text, 0, 0, 0, s, text.halo});
  mask.text = text.text;
  mask.scale = s;
  mask.halo = text.halo;
  mask.runs.clear();
  mask.rowStart.clear();
  std::vector<uint8_t> row(size_t(box.width));  // 0 nothing, 1 halo, 2 glyph
  // Columns from..to of the glyph cells (box.x further left) set to value.
  auto mark = [&](int from, int to, uint8_t value) {
    std::memset(row.data() + (from - box.x), value, size_t(to - from + 1));
  };
  for (int dy = box.y; dy <= box.bottom(); ++dy) {
    std::fill(row.begin(), row.end(), uint8_t(0));
    if (text.halo) {
      // The glyph rows whose halo blocks cover row dy.
      const int g0 = std::max(0, ceilDiv(dy - 2 * s, s));
      const int g1 = std::min(15, floorDiv(dy + s + 1, s));
      for (int i = 0; i < n && g0 <= g1; ++i) {
        const auto ch = static_cast<unsigned char>(text.text[size_t(i)]);
        unsigned bits = 0;
        for (int gy = g0; gy <= g1; ++gy) bits |= kFont8x16[ch][gy];
        for (int gx = 0; gx < 8; ++gx)
          if (bits & (0x80u >> gx)) {
            const int column = (8 * i + gx) * s;
            mark(column - s - 1, column + 2 * s, 1);
          }
      }
    }
    if (dy >= 0 && dy < 16 * s) {
      const int gy = dy / s;
      for (int i = 0; i < n; ++i) {
        const unsigned bits = kFont8x16[static_cast<unsigned char>(text.text[size_t(i)])][gy];
        for (int gx = 0; gx < 8; ++gx)
          if (bits & (0x80u >> gx)) {
            const int column = (8 * i + gx) * s;
            mark(column, column + s - 1, 2);
          }
      }
    }
    mask.rowStart.push_back(mask.runs.size());
    for (int x = 0; x < box.width;) {
      const uint8_t value = row[size_t(x)];
      int end = x + 1;
      while (end < box.width && row[size_t(end)] == value) ++end;
      if (value != 0) mask.runs.push_back(TextRun{x, end - 1, value == 2});
      x = end;
    }
  }
  mask.rowStart.push_back(mask.runs.size());
}

// The masks of the last texts drawn: the same labels are drawn frame after
// frame, only their places change.
const TextMask& textMaskOf(const OverlayText& text) {
  thread_local KeptMasks<TextMask, 64> kept;
  return kept.find(
      [&](const TextMask& m) {
        return m.scale == text.scale && m.halo == text.halo && m.text == text.text;
      },
      [&](TextMask& m) { buildTextMask(text, m); });
}

}  // namespace

void ClippedPainter::text(const OverlayText& text) {
  if (text.scale < 1 || text.text.empty()) return;
  const OutRect box = textBox(text);
  const TextMask& mask = textMaskOf(text);
  const uint8_t ink[2][4] = {
      {0, 0, 0, 255}, {uint8_t(text.rgb >> 16), uint8_t(text.rgb >> 8), uint8_t(text.rgb), 255}};
  for (const OutRect& c : clip_) {
    const int x0 = std::max({box.x, c.x, left_}), x1 = std::min({box.right(), c.right(), right_});
    const int y0 = std::max({box.y, c.y, top_});
    const int y1 = std::min({box.bottom(), c.bottom(), bottom_});
    if (x0 > x1 || y0 > y1) continue;
    for (int y = y0; y <= y1; ++y) {
      const size_t r = size_t(y - box.y);
      for (size_t k = mask.rowStart[r]; k < mask.rowStart[r + 1]; ++k) {
        const TextRun& run = mask.runs[k];
        const int from = std::max(box.x + run.from, x0), to = std::min(box.x + run.to, x1);
        const uint8_t* colour = ink[run.glyph ? 1 : 0];
        if (from > to) continue;
        setPixels(at(from, y), to - from + 1, colour);
      }
    }
  }
}

}  // namespace saturnchart
