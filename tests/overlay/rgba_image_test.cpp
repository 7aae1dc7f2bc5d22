// SPDX-License-Identifier: GPL-3.0-or-later
// The painter's rings, drawn from the runs it keeps for the last rings, are
// the pixels the ring's definition gives, wherever and in whatever order
// they are drawn, clipped, and in a buffer that holds part of the picture.
#include "overlay/rgba_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace saturnchart {
namespace {

struct Ring {
  OutPoint centre;
  int radius, thickness;
};

// Rings about centres at many fractions of a pixel (more than the painter
// keeps), near and beyond the picture's edges.
std::vector<Ring> rings() {
  std::vector<Ring> all;
  const double fractions[] = {0, 0.5, 0.25, 0.3, 0.7, 1e-9, 0.999999, 0.1};
  int n = 0;
  for (double fx : fractions)
    for (double fy : fractions)
      for (int radius : {0, 1, 3, 7, 20}) {
        const int thickness = 1 + n % 3;
        const double x = 5 + (n * 37) % 90 + fx, y = 3 + (n * 53) % 70 + fy;
        all.push_back(Ring{OutPoint{x, y}, radius, thickness});
        ++n;
      }
  all.push_back(Ring{OutPoint{-0.3, 40.6}, 6, 2});  // left of the picture
  all.push_back(Ring{OutPoint{50.5, -3.25}, 9, 1});
  all.push_back(Ring{OutPoint{99.9, 79.5}, 12, 3});  // at its far corner
  return all;
}

TEST(ClippedPainter, RingsAreThePixelsOfTheirDefinition) {
  constexpr int kWidth = 100, kHeight = 80;
  const std::vector<OutRect> clip = {{10, 0, 50, 60}, {30, 20, 70, 60}};
  const OutRect area{7, 5, 80, 70};  // a buffer holding part of the picture
  const std::vector<Ring> all = rings();
  for (int pass = 0; pass < 2; ++pass)
    for (size_t k = 0; k < all.size(); ++k) {
      const Ring& ring = all[pass == 0 ? k : all.size() - 1 - k];
      std::vector<uint8_t> whole(size_t(kWidth) * kHeight * 4, 0);
      std::vector<uint8_t> part(size_t(area.width) * size_t(area.height) * 4, 0);
      ClippedPainter(whole.data(), kWidth, kHeight, clip)
          .circle(ring.centre, ring.radius, ring.thickness, 0x123456);
      ClippedPainter(part.data(), area, clip)
          .circle(ring.centre, ring.radius, ring.thickness, 0x123456);
      const double outer = ring.radius + 0.5, inner = outer - ring.thickness;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const double d = std::hypot(x - ring.centre.x, y - ring.centre.y);
          bool clipped = false;
          for (const OutRect& c : clip)
            clipped = clipped || (x >= c.x && x <= c.right() && y >= c.y && y <= c.bottom());
          const bool want = clipped && d <= outer && d > inner;
          ASSERT_EQ(whole[(size_t(y) * kWidth + size_t(x)) * 4 + 3], want ? 255 : 0)
              << "ring " << k << " pass " << pass << " at " << x << "," << y;
          const bool inArea = x >= area.x && x <= area.right() && y >= area.y && y <= area.bottom();
          if (!inArea) continue;
          const size_t at = (size_t(y - area.y) * size_t(area.width) + size_t(x - area.x)) * 4;
          ASSERT_EQ(part[at + 3], want ? 255 : 0)
              << "ring " << k << " pass " << pass << " in the part at " << x << "," << y;
          if (want) {
            ASSERT_EQ(part[at] << 16 | part[at + 1] << 8 | part[at + 2], 0x123456);
          }
        }
    }
}

}  // namespace
}  // namespace saturnchart
