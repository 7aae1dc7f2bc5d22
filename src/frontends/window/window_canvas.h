// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated screen as the window shows it: 32-bit pixels, scaled by a
// whole factor, in a pixel buffer of the window (its surface), with a
// picture laid over it at that resolution (the overlay). Only the rows that
// changed since they were last written are written again, and in them only
// the columns that changed.
// (No SDL here: the window hands in the buffer and its pixel format.)
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "display/screen.h"
#include "overlay/overlay_spans.h"

namespace saturnchart {

// A buffer of 32-bit pixels: width x height, pitch bytes from row to row.
struct CanvasTarget {
  void* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
};

// Where the red, green and blue bytes go in a target pixel, and the bits
// always set (an opaque alpha).
struct CanvasFormat {
  int redShift = 16, greenShift = 8, blueShift = 0;
  uint32_t opaque = 0;
};

// A picture over the screen, 640 zoom x 480 zoom pixels of 4 bytes (R, G,
// B, A; row major); alpha 0 leaves the screen showing, 255 covers it.
struct CanvasLayer {
  const uint8_t* rgba = nullptr;
  int width = 0, height = 0;
};

// Rows first..last - 1 of the target, written in columns left..right - 1
// (of some rows; the others in fewer).
struct CanvasBand {
  int first = 0, last = 0;
  int left = 0, right = 0;
};

// What changed in a layer since the last update, known exactly: per output
// row (480 zoom of them) the columns from its first changed pixel to its
// last, none where nothing changed; rows outside `rows` changed nothing.
struct LayerChanges {
  const RowSpan* spans = nullptr;
  RowSpan rows;
};

class WindowCanvas {
 public:
  WindowCanvas();
  void setFormat(const CanvasFormat& format);
  // The screen's 16 colours as shown (0xRRGGBB; kPalette, or the night
  // mode's); everything is written again at the next update.
  void setPalette(const uint32_t* palette);

  // The screen at target pixel (left, top), each pixel zoom x zoom; and
  // nothing taken as shown, so that the next update writes every row.
  void layOut(int zoom, int left, int top);
  void forget() { shownValid_ = false; }

  // Writes into target (which must hold the laid-out picture) the rows where
  // the screen, or the layer, differs from what this canvas last wrote; all
  // of them after layOut or forget. The layer's changes since the last
  // update are known exactly (changes): they are written as they are, and
  // the layer (which changes nowhere else, and stays in place until the next
  // update) is not compared or kept; nothing changed in it when changes has
  // no spans. A layer of another size than 640 zoom x 480 zoom counts as
  // none. Gives the target rows written, in bands of adjacent rows, top to
  // bottom; the bands stay until the next update.
  const std::vector<CanvasBand>& update(const Screen& screen, const CanvasTarget& target,
                                        const CanvasLayer* layer = nullptr,
                                        const LayerChanges& changes = LayerChanges{});

  int zoom() const { return zoom_; }
  int left() const { return left_; }
  int top() const { return top_; }

 private:
  uint32_t pack(uint32_t r, uint32_t g, uint32_t b) const;
  // layerPixels: the layer as shown (640 zoom x 480 zoom RGBA), or null.
  void writeRow(const Screen& screen, int row, RowSpan columns, const CanvasTarget& target,
                const uint8_t* layerPixels);
  void markDirty(int row, int first, int last);

  CanvasFormat format_;
  const uint32_t* palette_ = kPalette;  // 16 colours, 0xRRGGBB
  std::array<uint32_t, 16> colours_{};  // palette_ in the target's format
  int zoom_ = 1, left_ = 0, top_ = 0;
  bool shownValid_ = false;
  uint64_t shownRevision_ = 0;
  uint64_t shownStampedRevision_ = 0;                          // the screen's stampedRevision then
  std::array<uint8_t, kScreenWidth * kScreenHeight> shown_{};  // screen as last written
  std::vector<RowSpan> layerUsed_;  // per output row: the shown layer's pixels lie in it
  std::vector<RowSpan> dirty_;      // per output row, in update: the columns to write
  RowSpan dirtyRows_;               // the rows of dirty_ not empty (none between updates)
  std::vector<CanvasBand> bands_;
  std::vector<uint32_t> line_;  // one output row
  int lineSource_ = -1;         // screen row line_ holds scaled (in lineColumns_), -1 none
  RowSpan lineColumns_;
};

}  // namespace saturnchart
