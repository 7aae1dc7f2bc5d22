#include "frontends/window/window_overlay.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

#include "overlay/chart_scene.h"
#include "overlay/help_card.h"
#include "overlay/layout_key.h"
#include "overlay/overlay_drawing.h"
#include "overlay/overlay_layout.h"
#include "overlay/overlay_picture.h"
#include "overlay/rgb_png.h"

namespace saturnchart {

namespace {

constexpr double kMessageSeconds = 4;

// The smallest rectangle holding all of them.
OutRect boundsOf(const std::vector<OutRect>& rects) {
  int x0 = rects.front().x, y0 = rects.front().y;
  int x1 = rects.front().right(), y1 = rects.front().bottom();
  for (const OutRect& r : rects) {
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.right());
    y1 = std::max(y1, r.bottom());
  }
  return OutRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// saturnchart-YYYYMMDD-HHMMSS.png of the local time; -2, -3, ... after it
// when a shot of the same second is there already.
std::string screenshotName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("saturnchart-") + stamp;
  std::string name = base + ".png";
  for (int n = 2; fileExists(name) && n < 100; ++n) name = base + "-" + std::to_string(n) + ".png";
  return name;
}

}  // namespace

WindowOverlay::WindowOverlay(SDL_Renderer* renderer, bool labels, double stepsPerSecond)
    : renderer_(renderer) {
  state_.labels = labels;
  state_.stepsPerSecond = stepsPerSecond;
}

WindowOverlay::~WindowOverlay() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void WindowOverlay::take(WindowKey key) {
  switch (key) {
    case WindowKey::Help:
      state_.helpCard = !state_.helpCard;
      break;
    case WindowKey::Overlay:
      state_.labels = !state_.labels;
      break;
    case WindowKey::Screenshot:
      screenshotAsked_ = true;
      break;
  }
}

OverlayScene WindowOverlay::scene(const ChartCore& core, double nowSeconds) const {
  OverlayScene scene = chartScene(core.state(), core.chartShown());
  scene.paused = core.paused();
  scene.realTime = state_.realTime;
  scene.stepsPerSecond = state_.stepsPerSecond;
  scene.labels = state_.labels;
  if (nowSeconds < messageUntil_) scene.message = message_;
  scene.keyHint = "F1 help";
  if (state_.helpCard) scene.helpCard = windowHelpCard();
  return scene;
}

// The whole factor by which the renderer scales the logical 640x480 screen.
int WindowOverlay::outputZoom() const {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return 1;
  return std::clamp(std::min(width / kScreenWidth, height / kScreenHeight), 1, 16);
}

bool WindowOverlay::update(const ChartCore& core, double nowSeconds) {
  const int zoom = outputZoom();
  const OverlayLayout layout = layOutOverlay(scene(core, nowSeconds), zoom);
  std::string key = layoutKey(layout);
  if (zoom != textureZoom_) {
    if (texture_) SDL_DestroyTexture(texture_);
    region_ = boundsOf(layout.allowed);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 region_.width, region_.height);
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    picture_ = RgbaImage(kScreenWidth * zoom, kScreenHeight * zoom);
    textureZoom_ = zoom;
    shownKey_.clear();
    empty_ = true;
  }
  if (key == shownKey_) return false;
  const bool nothing = layout.rings.empty() && layout.arrows.empty() && layout.labels.empty() &&
                       !layout.compassShown && layout.texts.empty() && !layout.cardShown;
  if (!(nothing && empty_)) {
    // The overlay draws only inside the allowed rectangles: clearing them
    // clears the picture.
    for (const OutRect& r : layout.allowed)
      for (int y = r.y; y <= r.bottom(); ++y)
        std::memset(&picture_.rgba[(size_t(y) * size_t(picture_.width) + size_t(r.x)) * 4], 0,
                    size_t(r.width) * 4);
    drawOverlayLayout(layout, picture_);
    const uint8_t* corner =
        &picture_.rgba[(size_t(region_.y) * size_t(picture_.width) + size_t(region_.x)) * 4];
    SDL_UpdateTexture(texture_, nullptr, corner, picture_.width * 4);
  }
  empty_ = nothing;
  shownKey_ = std::move(key);
  return true;
}

void WindowOverlay::draw() {
  if (!texture_ || empty_) return;
  // In the renderer's logical 640x480 coordinates.
  const int z = textureZoom_;
  const SDL_Rect target{region_.x / z, region_.y / z, region_.width / z, region_.height / z};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void WindowOverlay::saveScreenshotIfAsked(const ChartCore& core, double nowSeconds) {
  if (!screenshotAsked_) return;
  screenshotAsked_ = false;
  const int zoom = outputZoom();
  const RgbaImage picture =
      screenWithOverlay(core.state().platform->screen, scene(core, nowSeconds), zoom);
  const std::string name = screenshotName();
  message_ = writeRgbPng(picture, name) ? "Saved " + name : "Cannot save " + name;
  messageUntil_ = nowSeconds + kMessageSeconds;
}

}  // namespace saturnchart
