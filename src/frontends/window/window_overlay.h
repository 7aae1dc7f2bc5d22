// The overlay in the window: its own texture, drawn over the screen's at the
// window's output resolution, and the keys the window takes for itself (F1
// the help card, F2 the overlay off and on, F12 and PrintScreen a
// screenshot), which never reach the program.
#pragma once
#include <memory>
#include <string>

#include "app/chart_core.h"
#include "overlay/overlay_layout.h"
#include "overlay/overlay_scene.h"
#include "overlay/rgba_image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace saturnchart {

enum class WindowKey { Help, Overlay, Screenshot };

struct WindowOverlayState {
  bool labels = true;     // F2
  bool helpCard = false;  // F1
  bool realTime = false;
  double stepsPerSecond = 60;  // the window's pace; 0 unpaced
};

class WindowOverlay {
 public:
  WindowOverlay(SDL_Renderer* renderer, bool labels, double stepsPerSecond);
  ~WindowOverlay();
  WindowOverlay(const WindowOverlay&) = delete;
  WindowOverlay& operator=(const WindowOverlay&) = delete;

  void take(WindowKey key);
  void setRealTime(bool on) { state_.realTime = on; }

  // The overlay's scene of the chart as the core has it, with the window's
  // state; nowSeconds: the window's clock, for the message's few seconds.
  OverlayScene scene(const ChartCore& core, double nowSeconds) const;

  // Brings the texture to the scene at the renderer's output zoom; true
  // when what it shows changed.
  bool update(const ChartCore& core, double nowSeconds);
  // Copies it over the whole logical screen (after the screen's texture).
  void draw();

  // A screenshot asked for with F12 or PrintScreen: what the window shows,
  // overlay included, as saturnchart-YYYYMMDD-HHMMSS.png in the current
  // folder; the overlay says so for a few seconds.
  void saveScreenshotIfAsked(const ChartCore& core, double nowSeconds);

 private:
  int outputZoom() const;

  SDL_Renderer* renderer_;
  // The texture covers the part of the output the overlay may draw in (the
  // field box and the rows below it), drawn from a picture of the whole
  // output kept between changes.
  SDL_Texture* texture_ = nullptr;
  int textureZoom_ = 0;
  OutRect region_;     // output pixels
  RgbaImage picture_;  // 640*zoom x 480*zoom
  std::string shownKey_;
  bool empty_ = true;  // the texture holds nothing to draw
  WindowOverlayState state_;
  bool screenshotAsked_ = false;
  std::string message_;
  double messageUntil_ = 0;  // window clock, seconds
};

}  // namespace saturnchart
