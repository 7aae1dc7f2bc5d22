// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/layout_key.h"

#include <cstdio>

namespace saturnchart {

namespace {

class KeyWriter {
 public:
  KeyWriter& operator<<(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%a,", x);  // exact
    key_ += text;
    return *this;
  }
  KeyWriter& operator<<(const OutPoint& p) { return *this << p.x << p.y; }
  KeyWriter& operator<<(const OutRect& r) {
    return *this << double(r.x) << double(r.y) << double(r.width) << double(r.height);
  }
  KeyWriter& operator<<(const OverlayText& t) {
    key_ += t.text;
    key_ += '\0';
    return *this << double(t.x) << double(t.y) << double(t.rgb) << double(t.scale)
                 << double(t.halo);
  }
  KeyWriter& operator<<(const char* mark) {
    key_ += mark;
    return *this;
  }
  std::string take() { return std::move(key_); }

 private:
  std::string key_;
};

}  // namespace

std::string layoutKey(const OverlayLayout& layout) {
  KeyWriter k;
  k << double(layout.zoom) << double(layout.textScale);
  for (const OutRect& r : layout.allowed) k << r;
  k << "rings:";
  for (const MarkerRing& r : layout.rings) k << r.centre << double(r.radius) << double(r.rgb);
  k << "arrows:";
  for (const EdgeArrow& a : layout.arrows) k << a.tip << a.baseLeft << a.baseRight << double(a.rgb);
  k << "labels:";
  for (const MoonLabel& l : layout.labels) {
    k << l.text << double(l.leader);
    if (l.leader) k << l.leaderFrom << l.leaderTo;
  }
  if (layout.compassShown) {
    const Compass& c = layout.compass;
    k << "compass:" << c.origin << c.northTip << c.eastTip << c.north << c.east << double(c.rgb);
  }
  k << "texts:";
  for (const OverlayText& t : layout.texts) k << t;
  if (layout.cardShown) {
    k << "card:" << layout.card.box;
    for (const OverlayText& t : layout.card.lines) k << t;
  }
  return k.take();
}

}  // namespace saturnchart
