// SPDX-License-Identifier: GPL-3.0-or-later
#include "overlay/overlay_picture.h"

#include <cstring>

#include "display/night_colours.h"
#include "overlay/overlay_drawing.h"
#include "overlay/overlay_layout.h"

namespace saturnchart {

// Builds whole RGBA pictures: the emulated screen enlarged through a palette, the overlay on a
// fresh image, or the overlay over the enlarged screen. Each overlay is laid out at the zoom that
// sized the image, so the pieces' output pixels are the image's own pixels.
RgbaImage scaledScreen(const Screen& screen, int zoom, const uint32_t* palette) {
  RgbaImage image(kScreenWidth * zoom, kScreenHeight * zoom);
  std::vector<uint8_t> row(size_t(image.width) * 4);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The mask keeps the index inside the 16 palette entries: a pixel of 0x1F reads entry 15.
      const uint32_t rgb = palette[screen.pixels[size_t(y) * kScreenWidth + size_t(x)] & 15];
      for (int k = 0; k < zoom; ++k) {
        uint8_t* p = &row[(size_t(x) * zoom + size_t(k)) * 4];
        p[0] = uint8_t(rgb >> 16);
        p[1] = uint8_t(rgb >> 8);
        p[2] = uint8_t(rgb);
        p[3] = 255;
      }
    }
    // Copies the one enlarged row zoom times: at zoom 2, y = 3 fills rows 6 and 7.
    for (int k = 0; k < zoom; ++k)
      std::memcpy(&image.rgba[(size_t(y) * zoom + size_t(k)) * row.size()], row.data(), row.size());
  }
  return image;
}

RgbaImage overlayOnly(const OverlayScene& scene, int zoom) {
  RgbaImage image(kScreenWidth * zoom, kScreenHeight * zoom);
  drawOverlayLayout(layOutOverlay(scene, zoom), image);
  return image;
}

RgbaImage screenWithOverlay(const Screen& screen, const OverlayScene& scene, int zoom) {
  RgbaImage image = scaledScreen(screen, zoom, shownPalette(scene.night));
  drawOverlayLayout(layOutOverlay(scene, zoom), image);
  return image;
}

}  // namespace saturnchart
