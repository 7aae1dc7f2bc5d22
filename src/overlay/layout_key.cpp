// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/layout_key.h"

#include <cstring>

namespace saturnchart {

namespace {

// Every shape as a letter and the exact bytes of its numbers.
class KeyWriter : public ShapeSink {
 public:
  // Appends to the caller's string, which must outlive the writer.
  explicit KeyWriter(std::string& key) : key_(key) {}
  void fill(const OutRect& r, uint32_t rgb) override { mark('f') << r << rgb; }
  void frame(const OutRect& r, int thickness, uint32_t rgb) override {
    mark('F') << r << thickness << rgb;
  }
  void line(const OutPoint& a, const OutPoint& b, uint32_t rgb) override {
    mark('l') << a << b << rgb;
  }
  void circle(const OutPoint& centre, int radius, int thickness, uint32_t rgb) override {
    mark('c') << centre << radius << thickness << rgb;
  }
  void triangle(const OutPoint& a, const OutPoint& b, const OutPoint& c, uint32_t rgb) override {
    mark('t') << a << b << c << rgb;
  }
  void text(const OverlayText& t) override {
    // The length goes before the bytes, so that a text holding 'l' or 'c' cannot read as the start
    // of another shape: "N" gives x, the int 1, then N.
    mark('x') << int(t.text.size());
    key_ += t.text;
    *this << t.x << t.y << t.rgb << t.scale << int(t.halo);
  }

  KeyWriter& mark(char c) {
    key_ += c;
    return *this;
  }
  // Numbers go in as they lie in memory, so 0.0 and -0.0 give different keys though they compare
  // equal. Points and rectangles take the overloads below, which a call prefers to this template.
  template <class Number>
  KeyWriter& operator<<(Number x) {
    char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof x);
    key_.append(bytes, sizeof x);
    return *this;
  }
  KeyWriter& operator<<(const OutPoint& p) { return *this << p.x << p.y; }
  KeyWriter& operator<<(const OutRect& r) { return *this << r.x << r.y << r.width << r.height; }

 private:
  std::string& key_;
};

}  // namespace

std::string layoutKey(const OverlayLayout& layout) {
  std::string key;
  KeyWriter k(key);
  k << layout.zoom << layout.textScale;
  // Each rectangle has its own mark, so the key needs no count of them.
  for (const OutRect& r : layout.allowed) k.mark('a') << r;
  for (const OverlayPiece& piece : layout.pieces) pieceShapes(piece, layout.textScale, k);
  return key;
}

std::string pieceKey(const OverlayPiece& piece, int textScale) {
  std::string key;
  writePieceKey(piece, textScale, key);
  return key;
}

void writePieceKey(const OverlayPiece& piece, int textScale, std::string& key) {
  // The writer only appends: without this a reused key would keep its old bytes in front.
  key.clear();
  KeyWriter k(key);
  pieceShapes(piece, textScale, k);
}

}  // namespace saturnchart
