// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/number_text.h"
#include "display/font8x16.h"
#include "display/line_raster.h"

namespace saturnchart {

namespace {

// Pixels written directly (with the revision raised afterwards, as the
// screen asks) leave the revision ahead of glyphRevision: then no text cell
// is taken as intact.
inline void noticeDirectWrites(Screen& screen) {
  if (screen.revision != screen.glyphRevision) {
    screen.glyphIntact.fill(0);
    screen.glyphRevision = screen.revision;
  }
}

// Every change made here raises the revision by one, and the revision these
// functions left with it: a difference from direct writes stays until
// writeText looks at it.
// The rows a change wrote into carry its revision (stampRows after
// changed).
inline void changed(Screen& screen) {
  ++screen.revision;
  ++screen.glyphRevision;
  ++screen.stampedRevision;
}

// Pixel rows y0..y1 (cut to the screen) as written by the last change.
void stampRows(Screen& screen, int64_t y0, int64_t y1) {
  y0 = std::max(y0, int64_t{0});
  y1 = std::min(y1, int64_t(kScreenHeight - 1));
  for (int64_t y = y0; y <= y1; ++y) screen.rowRevision[size_t(y)] = screen.revision;
}
constexpr int64_t kAllRows = kScreenHeight - 1;

inline size_t cellIndex(int64_t x, int64_t y) {
  return size_t(y / kCellHeight) * kTextColumns + size_t(x / kCellWidth);
}

// The cells under the on-screen pixel rectangle [x0, x1] x [y0, y1] (any
// corner order) lose their intact mark.
void forgetGlyphs(Screen& screen, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, int64_t{0});
  y0 = std::max(y0, int64_t{0});
  x1 = std::min(x1, int64_t(kScreenWidth - 1));
  y1 = std::min(y1, int64_t(kScreenHeight - 1));
  if (x0 > x1 || y0 > y1) return;
  const size_t columns = size_t(x1 / kCellWidth - x0 / kCellWidth + 1);
  for (int64_t row = y0 / kCellHeight; row <= y1 / kCellHeight; ++row)
    std::memset(screen.glyphIntact.data() + size_t(row) * kTextColumns + size_t(x0 / kCellWidth), 0,
                columns);
}

void clearAll(Screen& screen) {
  screen.pixels.fill(0);
  screen.text = blankTextGrid();
  screen.glyphIntact.fill(0);
  screen.cursorRow = 1;
  screen.cursorColumn = 1;
  changed(screen);
  stampRows(screen, 0, kAllRows);
  screen.glyphRevision = screen.revision;  // nothing drawn before counts any more
}

// Each font row byte as eight pixels, bit 7 first: 0 or the text colour.
struct GlyphRowPixels {
  uint8_t row[256][kCellWidth];
};
constexpr GlyphRowPixels makeGlyphRowPixels() {
  GlyphRowPixels t{};
  for (int bits = 0; bits < 256; ++bits)
    for (int gx = 0; gx < kCellWidth; ++gx)
      t.row[bits][gx] = (bits & (0x80 >> gx)) ? kDefaultTextColour : 0;
  return t;
}
constexpr GlyphRowPixels kGlyphRowPixels = makeGlyphRowPixels();

inline bool onScreen(int64_t x, int64_t y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

inline void plot(Screen& screen, int64_t x, int64_t y, uint8_t colour) {
  if (onScreen(x, y))
    screen.pixels[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] = colour;
}

// Cuts the segment to the square |x|, |y| <= kLineExactCoordinate / 2 (only for
// endpoints beyond any real drawing; the pixels then follow the cut segment).
// Returns false when nothing of it is left.
bool cutToExactRange(int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) {
  using Real = long double;  // holds every int64_t exactly
  const Real limit = Real(kLineExactCoordinate / 2);
  const Real px = x0, py = y0, dx = Real(x1) - Real(x0), dy = Real(y1) - Real(y0);
  Real t0 = 0, t1 = 1;
  auto edge = [&](Real p, Real q) {  // keep p*t <= q
    if (p == 0) return q >= 0;
    const Real t = q / p;
    if (p < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    return t0 <= t1;
  };
  if (!edge(-dx, px + limit) || !edge(dx, limit - px) || !edge(-dy, py + limit) ||
      !edge(dy, limit - py))
    return false;
  x0 = std::llround(px + dx * t0);
  y0 = std::llround(py + dy * t0);
  x1 = std::llround(px + dx * t1);
  y1 = std::llround(py + dy * t1);
  return true;
}

bool isControlCharacter(char c) {
  const unsigned char code = static_cast<unsigned char>(c);
  return code < 32 || (code >= 127 && code < 160);
}

// True when the screen scrolled (every pixel row may have changed).
bool newRow(Screen& screen) {
  screen.cursorColumn = 1;
  if (screen.cursorRow < kTextRows) {
    ++screen.cursorRow;
    return false;
  }
  // Scroll: pixels and text up by one text row, the bottom row blank.
  constexpr size_t rowBytes = size_t(kScreenWidth) * kCellHeight;
  std::memmove(screen.pixels.data(), screen.pixels.data() + rowBytes,
               screen.pixels.size() - rowBytes);
  std::fill(screen.pixels.end() - rowBytes, screen.pixels.end(), uint8_t(0));
  std::memmove(screen.text.data(), screen.text.data() + kTextColumns,
               screen.text.size() - kTextColumns);
  std::fill(screen.text.end() - kTextColumns, screen.text.end(), ' ');
  // The marks move with their cells; the new bottom row was never drawn.
  std::memmove(screen.glyphIntact.data(), screen.glyphIntact.data() + kTextColumns,
               screen.glyphIntact.size() - kTextColumns);
  std::fill(screen.glyphIntact.end() - kTextColumns, screen.glyphIntact.end(), uint8_t(0));
  screen.cursorRow = kTextRows;
  return true;
}

// Characters into the cells of one row from the given column on: each
// cell's pixels become the glyph of its character. A cell that shows that
// character intact already is left alone (its pixels would be the same).
// True when a cell was drawn.
bool putCharacters(Screen& screen, int row, int column, std::string_view run) {
  const size_t first = size_t(row - 1) * kTextColumns + size_t(column - 1);
  char* text = screen.text.data() + first;
  uint8_t* intact = screen.glyphIntact.data() + first;
  uint8_t* cell = screen.pixels.data() + size_t(row - 1) * kCellHeight * kScreenWidth +
                  size_t(column - 1) * kCellWidth;
  bool drawn = false;
  for (size_t i = 0; i < run.size(); ++i, cell += kCellWidth) {
    const char c = run[i];
    if (intact[i] && text[i] == c) continue;
    drawn = true;
    text[i] = c;
    intact[i] = 1;
    const uint8_t* glyph = kFont8x16[static_cast<unsigned char>(c)];
    for (int gy = 0; gy < kCellHeight; ++gy)
      std::memcpy(cell + size_t(gy) * kScreenWidth, kGlyphRowPixels.row[glyph[gy]], kCellWidth);
  }
  return drawn;
}

}  // namespace

void setScreenMode(Screen& screen) { clearAll(screen); }

void clearScreen(Screen& screen) { clearAll(screen); }

void setPixel(Screen& screen, int x, int y, int colour) {
  if (!onScreen(x, y)) return;
  plot(screen, x, y, static_cast<uint8_t>(colour & 15));
  screen.glyphIntact[cellIndex(x, y)] = 0;
  changed(screen);
  screen.rowRevision[size_t(y)] = screen.revision;
}

int readPixel(const Screen& screen, int x, int y) {
  if (!onScreen(x, y)) return 0;
  return screen.pixels[size_t(y) * kScreenWidth + size_t(x)];
}

void drawLine(Screen& screen, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int colour) {
  const uint8_t c = static_cast<uint8_t>(colour & 15);
  auto far = [](int64_t v) { return v > kLineExactCoordinate || v < -kLineExactCoordinate; };
  if ((far(x0) || far(y0) || far(x1) || far(y1)) && !cutToExactRange(x0, y0, x1, y1)) return;
  LineWalk walk;
  PixelBounds bounds{0, 0, -1, -1};
  if (clipLine(x0, y0, x1, y1, walk)) {
    bounds = walkBounds(walk);
    forgetGlyphs(screen, bounds.left, bounds.top, bounds.right, bounds.bottom);
    paintWalk(screen, walk, c);
  }
  changed(screen);
  stampRows(screen, bounds.top, bounds.bottom);
}

namespace {

// Largest t with t*t <= n.
unsigned __int128 isqrt(unsigned __int128 n) {
  unsigned __int128 t = static_cast<unsigned __int128>(std::sqrt(static_cast<long double>(n)));
  while (t * t > n) --t;
  while ((t + 1) * (t + 1) <= n) ++t;
  return t;
}

// Midpoint circle: in the octant from (r, 0) the other coordinate after k
// steps is the largest y with k^2 + (y - 1/2)^2 < r^2, the choice the
// midpoint test makes step by step.
int64_t circleY(int64_t r, int64_t k) {
  const unsigned __int128 s = 4 * ((unsigned __int128)(r)*r - (unsigned __int128)(k)*k);
  if (s == 0) return 0;
  return static_cast<int64_t>((isqrt(s - 1) + 1) / 2);
}

}  // namespace

void drawCircle(Screen& screen, int cx, int cy, double radius, int colour) {
  if (!(radius >= 0)) return;
  const double rounded = std::nearbyint(radius);
  // Around a centre of int coordinates a circle this large cannot reach the
  // screen (and r*r stays well inside 128 bits).
  if (rounded > double(int64_t{1} << 40)) return;
  const int64_t r = int64_t(rounded);
  const uint8_t c = static_cast<uint8_t>(colour & 15);
  changed(screen);
  stampRows(screen, int64_t(cy) - r, int64_t(cy) + r);
  forgetGlyphs(screen, int64_t(cx) - r, int64_t(cy) - r, int64_t(cx) + r, int64_t(cy) + r);
  if (r == 0) {
    plot(screen, cx, cy, c);
    return;
  }
  // Last step of the octant: the largest k with k <= y(k).
  int64_t kLo = 0, kHi = r;
  while (kLo < kHi) {
    const int64_t mid = kLo + (kHi - kLo + 1) / 2;
    if (mid <= circleY(r, mid))
      kLo = mid;
    else
      kHi = mid - 1;
  }
  const int64_t kMax = kLo;
  // Only steps k that put one of the eight points' k coordinate on screen
  // can give a visible pixel.
  const int64_t ranges[4][2] = {{-int64_t(cx), kScreenWidth - 1 - int64_t(cx)},
                                {int64_t(cx) - (kScreenWidth - 1), int64_t(cx)},
                                {-int64_t(cy), kScreenHeight - 1 - int64_t(cy)},
                                {int64_t(cy) - (kScreenHeight - 1), int64_t(cy)}};
  for (const auto& range : ranges) {
    const int64_t from = std::max(int64_t{0}, range[0]), to = std::min(kMax, range[1]);
    for (int64_t k = from; k <= to; ++k) {
      const int64_t y = circleY(r, k);
      plot(screen, cx + y, cy + k, c);
      plot(screen, cx + y, cy - k, c);
      plot(screen, cx - y, cy + k, c);
      plot(screen, cx - y, cy - k, c);
      plot(screen, cx + k, cy + y, c);
      plot(screen, cx + k, cy - y, c);
      plot(screen, cx - k, cy + y, c);
      plot(screen, cx - k, cy - y, c);
    }
  }
}

void placeCursor(Screen& screen, int row, int column) {
  screen.cursorRow = std::clamp(row, 1, kTextRows);
  screen.cursorColumn = std::clamp(column, 1, kTextColumns);
  changed(screen);
}

void writeText(Screen& screen, std::string_view text) {
  if (text.empty()) return;
  std::string shown;
  if (std::any_of(text.begin(), text.end(), isControlCharacter)) {
    shown.assign(text);
    std::replace_if(shown.begin(), shown.end(), isControlCharacter, '?');
    text = shown;
  }
  noticeDirectWrites(screen);
  // A text that fits in a row but not in the rest of this one starts the
  // next row; a longer one simply runs on from the cursor.
  // The pixel rows drawn (all of them once the screen scrolled).
  int64_t top = kScreenHeight, bottom = -1;
  auto scroll = [&] {
    if (newRow(screen)) top = 0, bottom = kAllRows;
  };
  if (text.size() <= size_t(kTextColumns) && screen.cursorColumn > 1 &&
      size_t(screen.cursorColumn - 1) + text.size() > size_t(kTextColumns)) {
    scroll();
  }
  // Character by character, a full row going on in the next: in runs of
  // what fits in the rest of the row.
  while (!text.empty()) {
    if (screen.cursorColumn > kTextColumns) scroll();
    const size_t room = size_t(kTextColumns - screen.cursorColumn + 1);
    const std::string_view run = text.substr(0, room);
    if (putCharacters(screen, screen.cursorRow, screen.cursorColumn, run)) {
      top = std::min(top, int64_t(screen.cursorRow - 1) * kCellHeight);
      bottom = std::max(bottom, int64_t(screen.cursorRow) * kCellHeight - 1);
    }
    screen.cursorColumn += static_cast<int>(run.size());
    text.remove_prefix(run.size());
  }
  changed(screen);
  stampRows(screen, top, bottom);
}

void writeLine(Screen& screen, std::string_view text) {
  writeText(screen, text);
  noticeDirectWrites(screen);
  const bool scrolled = newRow(screen);
  changed(screen);
  if (scrolled) stampRows(screen, 0, kAllRows);
}

void writePlainNumber(Screen& screen, double x) { writeText(screen, plainNumberText(x)); }

void writePictureNumber(Screen& screen, double x, std::string_view picture) {
  writeText(screen, pictureNumberText(x, picture));
}

std::string screenText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= kTextRows; ++row) {
    for (const char c : textRow(screen, row)) {
      const unsigned char code = static_cast<unsigned char>(c);
      if (code < 0x80) {
        text += c;
      } else {  // the Latin-1 character in UTF-8
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
      }
    }
    text += '\n';
  }
  return text;
}

std::string_view textRow(const Screen& screen, int row) {
  if (row < 1 || row > kTextRows) return {};
  std::string_view line(screen.text.data() + size_t(row - 1) * kTextColumns, kTextColumns);
  const size_t end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

}  // namespace saturnchart
