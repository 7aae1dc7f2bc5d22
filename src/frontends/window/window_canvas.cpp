// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/window/window_canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace saturnchart {

namespace {

// The columns of a row whose pixels (RGBA, from column 0) are not
// transparent lie in used; after columns first..last of it changed, the
// columns they lie in: the old ones and the changed ones, or, when those
// hold all of the old, the changed columns from the first pixel with some
// alpha to the last.
RowSpan usedAfter(RowSpan used, const uint8_t* row, int first, int last) {
  if (!used.empty() && (first > used.first || last < used.last)) {
    used.add(first, last);
    return used;
  }
  while (first <= last && row[size_t(first) * 4 + 3] == 0) ++first;
  while (last >= first && row[size_t(last) * 4 + 3] == 0) --last;
  return RowSpan{first, last};
}

}  // namespace

WindowCanvas::WindowCanvas() { layOut(1, 0, 0); }

uint32_t WindowCanvas::pack(uint32_t r, uint32_t g, uint32_t b) const {
  return format_.opaque | r << format_.redShift | g << format_.greenShift | b << format_.blueShift;
}

void WindowCanvas::setFormat(const CanvasFormat& format) {
  format_ = format;
  setPalette(palette_);
}

void WindowCanvas::setPalette(const uint32_t* palette) {
  palette_ = palette;
  for (int i = 0; i < 16; ++i)
    colours_[size_t(i)] = pack(palette[i] >> 16 & 255, palette[i] >> 8 & 255, palette[i] & 255);
  shownValid_ = false;
  lineSource_ = -1;
}

void WindowCanvas::layOut(int zoom, int left, int top) {
  zoom_ = zoom < 1 ? 1 : zoom;
  left_ = left;
  top_ = top;
  const size_t rows = size_t(kScreenHeight) * size_t(zoom_);
  layerUsed_.assign(rows, RowSpan{});
  dirty_.assign(rows, RowSpan{});
  dirtyRows_ = RowSpan{};
  line_.resize(size_t(kScreenWidth) * size_t(zoom_));
  shownValid_ = false;
}

// Columns of output row `row` (0 .. 480 zoom - 1) from the shown screen and
// layer: the screen's row scaled (kept for the zoom rows of a screen row),
// then the layer's pixels over it.
void WindowCanvas::writeRow(const Screen& screen, int row, RowSpan columns,
                            const CanvasTarget& target, const uint8_t* layerPixels) {
  const int z = zoom_;
  const int width = kScreenWidth * z;
  const int targetRow = top_ + row;
  if (targetRow < 0 || targetRow >= target.height) return;
  columns.first = std::max({columns.first, 0, -left_});
  columns.last = std::min({columns.last, width - 1, target.width - left_ - 1});
  if (columns.empty()) return;
  const int source = row / z;
  if (lineSource_ != source || columns.first < lineColumns_.first ||
      columns.last > lineColumns_.last) {
    const uint8_t* pixels = screen.pixels.data() + size_t(source) * kScreenWidth;
    // Each screen pixel's colour over its z columns.
    for (int sx = columns.first / z, x = columns.first; x <= columns.last; ++sx) {
      const uint32_t colour = colours_[pixels[sx] & 15];
      for (const int end = std::min((sx + 1) * z - 1, columns.last); x <= end; ++x)
        line_[size_t(x)] = colour;
    }
    lineSource_ = source;
    lineColumns_ = columns;
  }
  uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) +
                                              static_cast<ptrdiff_t>(targetRow) * target.pitch) +
                  left_;
  std::memcpy(dst + columns.first, line_.data() + columns.first,
              size_t(columns.last - columns.first + 1) * sizeof(uint32_t));
  RowSpan used = layerUsed_[size_t(row)];
  used.first = std::max(used.first, columns.first);
  used.last = std::min(used.last, columns.last);
  if (used.empty() || !layerPixels) return;
  const uint8_t* p = layerPixels + (size_t(row) * size_t(width) + size_t(used.first)) * 4;
  for (int x = used.first; x <= used.last; ++x, p += 4) {
    const uint32_t a = p[3];
    if (a == 0) continue;
    if (a == 255) {
      dst[x] = pack(p[0], p[1], p[2]);
      continue;
    }
    const uint32_t under =
        palette_[screen.pixels[size_t(source) * kScreenWidth + size_t(x / z)] & 15];
    auto mix = [a](uint32_t over, uint32_t below) {
      return (over * a + below * (255 - a) + 127) / 255;
    };
    dst[x] =
        pack(mix(p[0], under >> 16 & 255), mix(p[1], under >> 8 & 255), mix(p[2], under & 255));
  }
}

void WindowCanvas::markDirty(int row, int first, int last) {
  dirty_[size_t(row)].add(first, last);
  dirtyRows_.add(row, row);
}

const std::vector<CanvasBand>& WindowCanvas::update(const Screen& screen,
                                                    const CanvasTarget& target,
                                                    const CanvasLayer* layer,
                                                    const LayerChanges& changes) {
  bands_.clear();
  const int z = zoom_;
  const int rows = kScreenHeight * z;
  const int width = kScreenWidth * z;
  if (layer && (layer->width != width || layer->height != rows || !layer->rgba)) layer = nullptr;
  const bool layerChanged = changes.spans != nullptr;
  const bool screenMayHaveChanged = !shownValid_ || screen.revision != shownRevision_;
  if (!screenMayHaveChanged && !layerChanged) return bands_;
  const RowSpan whole{0, width - 1};
  if (!shownValid_) {
    std::fill(dirty_.begin(), dirty_.end(), whole);
    dirtyRows_ = RowSpan{0, rows - 1};
  }
  if (screenMayHaveChanged) {
    // When every change since the last update stamped its rows, the rows
    // with no newer stamp are as shown: they are not compared.
    const bool stamped =
        shownValid_ && rowsStampedSince(screen, shownRevision_, shownStampedRevision_);
    for (int y = 0; y < kScreenHeight; ++y) {
      const uint8_t* now = screen.pixels.data() + size_t(y) * kScreenWidth;
      uint8_t* shown = shown_.data() + size_t(y) * kScreenWidth;
      if (!shownValid_) {  // every row written in full
        std::memcpy(shown, now, kScreenWidth);
        continue;
      }
      if (stamped && screen.rowRevision[size_t(y)] <= shownRevision_) continue;
      if (std::memcmp(now, shown, kScreenWidth) == 0) continue;
      // The columns from the first pixel that differs to the last.
      int first = 0, last = kScreenWidth - 1;
      while (now[first] == shown[first]) ++first;
      while (now[last] == shown[last]) --last;
      std::memcpy(shown + first, now + first, size_t(last - first + 1));
      for (int row = y * z; row < (y + 1) * z; ++row) markDirty(row, first * z, (last + 1) * z - 1);
    }
  }
  const uint8_t* layerPixels = layer ? layer->rgba : nullptr;
  if (!layer) {
    // Where the layer's pixels lay, the screen again.
    if (layerChanged || !shownValid_)
      for (int row = 0; row < rows; ++row) {
        RowSpan& used = layerUsed_[size_t(row)];
        if (!used.empty()) markDirty(row, used.first, used.last);
        used = RowSpan{};
      }
  } else if (!shownValid_) {
    for (int row = 0; row < rows; ++row)
      layerUsed_[size_t(row)] =
          usedAfter(RowSpan{}, layerPixels + size_t(row) * size_t(width) * 4, 0, width - 1);
  } else if (layerChanged) {
    const int first = std::max(changes.rows.first, 0);
    const int last = std::min(changes.rows.last, rows - 1);
    for (int row = first; row <= last; ++row) {
      RowSpan span = changes.spans[row];
      span.first = std::max(span.first, 0);
      span.last = std::min(span.last, width - 1);
      if (span.empty()) continue;
      markDirty(row, span.first, span.last);
      RowSpan& used = layerUsed_[size_t(row)];
      used = usedAfter(used, layerPixels + size_t(row) * size_t(width) * 4, span.first, span.last);
    }
  }
  lineSource_ = -1;
  std::vector<CanvasBand>& bands = bands_;
  for (int row = dirtyRows_.first; row <= dirtyRows_.last; ++row) {
    const RowSpan columns = dirty_[size_t(row)];
    if (columns.empty()) continue;
    dirty_[size_t(row)] = RowSpan{};
    writeRow(screen, row, columns, target, layerPixels);
    const int targetRow = top_ + row;
    if (targetRow < 0 || targetRow >= target.height) continue;
    // The target columns written, as writeRow cuts them.
    const int left = std::max(0, left_ + std::max(columns.first, 0));
    const int right =
        std::min(target.width, left_ + std::min(columns.last, kScreenWidth * z - 1) + 1);
    if (left >= right) continue;
    if (!bands.empty() && bands.back().last == targetRow) {
      CanvasBand& band = bands.back();
      ++band.last;
      band.left = std::min(band.left, left);
      band.right = std::max(band.right, right);
    } else {
      bands.push_back({targetRow, targetRow + 1, left, right});
    }
  }
  dirtyRows_ = RowSpan{};
  shownValid_ = true;
  shownRevision_ = screen.revision;
  shownStampedRevision_ = screen.stampedRevision;
  return bands;
}

}  // namespace saturnchart
