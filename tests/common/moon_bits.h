// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of a MoonState compared bit for bit, field by field (the
// record has padding, which a comparison of the whole would read).
#pragma once
#include <array>
#include <cstring>

#include "moons/projection.h"

namespace saturnchart {

// The ten offsets and coordinates, in the order of the record.
inline std::array<double, 10> moonNumbers(const MoonState& m) {
  return {m.moonU,    m.moonV, m.depth, m.equatorOffset, m.poleOffset,
          m.sunDepth, m.sunX,  m.sunY,  m.shadowU,       m.shadowV};
}

inline bool sameNumberBits(const MoonState& a, const MoonState& b) {
  const std::array<double, 10> x = moonNumbers(a), y = moonNumbers(b);
  return std::memcmp(x.data(), y.data(), sizeof(double) * x.size()) == 0;
}

// The numbers and the three flags.
inline bool sameMoonBits(const MoonState& a, const MoonState& b) {
  return sameNumberBits(a, b) && a.occulted == b.occulted && a.eclipsed == b.eclipsed &&
         a.shadowOnGlobe == b.shadowOnGlobe;
}

}  // namespace saturnchart
