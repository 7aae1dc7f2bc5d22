// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "base/model_choice.h"
#include "calendar/system_clock.h"
#include "chart/real_time.h"
#include "display/night_colours.h"
#include "frontends/window/window_canvas.h"
#include "frontends/window/window_overlay.h"

namespace saturnchart {

namespace {

// The clock the pacing sleeps on (steady_clock), seconds.
double nowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sleeps for at least seconds of nowSeconds' clock (rounded up to the
// nanosecond), not spinning.
void sleepSeconds(double seconds) {
  std::this_thread::sleep_for(std::chrono::nanoseconds(int64_t(std::ceil(seconds * 1e9))));
}

// Modifier and lock keys give no key of their own.
bool isModifierKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_MODE:
      return true;
    default:
      return false;
  }
}

// Keypad keys give their characters through text input (with Num Lock on).
bool isKeypadKey(SDL_Scancode code) {
  return (code >= SDL_SCANCODE_KP_DIVIDE && code <= SDL_SCANCODE_KP_PERIOD) ||
         code == SDL_SCANCODE_KP_EQUALS || code == SDL_SCANCODE_KP_COMMA ||
         code == SDL_SCANCODE_KP_EQUALSAS400 ||
         (code >= SDL_SCANCODE_KP_00 && code <= SDL_SCANCODE_KP_HEXADECIMAL);
}

// The keys the window takes for itself.
std::optional<WindowKey> windowKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_F1:
      return WindowKey::Help;
    case SDLK_F2:
      return WindowKey::Overlay;
    case SDLK_F3:
      return WindowKey::Model;
    case SDLK_F5:
      return WindowKey::Night;
    case SDLK_F6:
      return WindowKey::LabelSize;
    case SDLK_F4:
      return WindowKey::Stars;
    case SDLK_F12:
    case SDLK_PRINTSCREEN:
      return WindowKey::Screenshot;
    default:
      return std::nullopt;
  }
}

// Code points of a UTF-8 text; a malformed byte counts as one code point
// that is not Latin-1.
std::vector<uint32_t> decodeUtf8(const char* text) {
  std::vector<uint32_t> out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t cp = *p;
    int extra = 0;
    if (cp >= 0xF0) {
      cp &= 0x07;
      extra = 3;
    } else if (cp >= 0xE0) {
      cp &= 0x0F;
      extra = 2;
    } else if (cp >= 0xC0) {
      cp &= 0x1F;
      extra = 1;
    } else if (cp >= 0x80) {
      out.push_back(0xFFFD);
      ++p;
      continue;
    }
    ++p;
    for (int i = 0; i < extra; ++i) {
      if ((*p & 0xC0) != 0x80) {
        cp = 0xFFFD;
        break;
      }
      cp = (cp << 6) | (*p & 0x3F);
      ++p;
    }
    out.push_back(cp);
  }
  return out;
}

}  // namespace

// The window shows the screen and the overlay through its surface: the rows
// that changed are written into it, scaled, and only they are sent to the
// display (SDL_UpdateWindowSurfaceRects). A renderer would send the whole
// window every time, which under a software renderer costs a good part of a
// core at 60 steps a second.
struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the window's; fetched again after a resize
  // Pixels of 4 bytes are written straight into the window's surface;
  // other formats go through this one and a blit.
  SDL_Surface* shadow = nullptr;
  WindowCanvas canvas;
  std::vector<SDL_Rect> rects;  // sent to the display, their room kept
  std::unique_ptr<WindowOverlay> overlay;
  ChartCore* core = nullptr;  // the core being run, for F3
  RealTimeClock realTime;
  bool realTimeAsked = false;
  bool layoutDue = true;     // the surface is new or resized: clear and lay out
  bool forcePresent = true;  // the window needs painting whatever the screen did
  double frameInterval = 1.0 / 60;
  double lastPresent = -1e9;
  double stepInterval = 1.0 / 60;  // 0 when unpaced
  double stepDeadline = 0;
  double lastPump = -1e9;
  bool closed = false;  // the window was closed: the program ends

  ~Impl() {
    overlay.reset();
    if (shadow) SDL_FreeSurface(shadow);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  // Typed keys wait in a keyboard buffer of kTypedKeysHeld keys; while it
  // is full, new ones are dropped, so that held-down or hurried keys cannot
  // keep the program busy long after they stop.
  void handle(const SDL_Event& e, Platform& platform) {
    Keyboard& keyboard = platform.keyboard;
    switch (e.type) {
      case SDL_QUIT:
        closed = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) layoutDue = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED) {
          forcePresent = true;
        }
        break;
      case SDL_TEXTINPUT:
        for (uint32_t cp : decodeUtf8(e.text.text)) {
          if (cp < 32 || cp == 127) continue;
          typeKey(keyboard, cp < 256 ? int(cp) : kKeyNoCharacter);
        }
        break;
      case SDL_KEYDOWN: {
        const SDL_Keycode sym = e.key.keysym.sym;
        if (const std::optional<WindowKey> own = windowKey(sym)) {
          if (!e.key.repeat) takeWindowKey(*own);
          forcePresent = true;
          break;
        }
        if (sym == SDLK_RETURN || sym == SDLK_RETURN2 || sym == SDLK_KP_ENTER)
          typeKey(keyboard, kKeyEnter);
        else if (sym == SDLK_BACKSPACE)
          typeKey(keyboard, kKeyBackspace);
        else if (sym == SDLK_ESCAPE)
          typeKey(keyboard, kKeyEscape);
        else if (isModifierKey(sym) || isKeypadKey(e.key.keysym.scancode))
          break;
        else if ((sym & SDLK_SCANCODE_MASK) != 0 || sym == SDLK_DELETE || sym == SDLK_TAB)
          typeKey(keyboard, kKeyNoCharacter);  // as the page gives them
        // Other keys arrive as text input.
        break;
      }
      default:
        break;
    }
  }

  // A key of the window's own: F3 switches the core's model at the instant
  // shown, F5 the colours of the whole window; the rest are the overlay's.
  void takeWindowKey(WindowKey key) {
    if (key == WindowKey::Model) {
      if (!core) return;
      const ModelChoice next = otherModel(core->state().model);
      core->switchModel(next);
      SDL_SetWindowTitle(window,
                         (std::string("saturnchart (model: ") + modelName(next) + ")").c_str());
      return;
    }
    overlay->take(key);
    if (key == WindowKey::Night) canvas.setPalette(shownPalette(overlay->night()));
  }

  void pump(Platform& platform) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, platform);
    lastPump = nowSeconds();
  }

  // Waits up to seconds for an event and handles all that came.
  void waitEvents(Platform& platform, double seconds) {
    SDL_Event e;
    const int ms = std::max(1, int(seconds * 1000));
    if (SDL_WaitEventTimeout(&e, ms)) {
      handle(e, platform);
      pump(platform);
    }
  }

  // Gets the window's surface and lays the screen out in it: the largest
  // whole factor that fits, centred, the rest black. False when there is
  // no surface to draw in.
  bool layOut() {
    surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    if (shadow) SDL_FreeSurface(shadow);
    shadow = nullptr;
    SDL_Surface* target = surface;
    if (surface->format->BytesPerPixel != 4) {
      shadow =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!shadow) return false;
      target = shadow;
    }
    const SDL_PixelFormat& f = *target->format;
    canvas.setFormat(CanvasFormat{f.Rshift, f.Gshift, f.Bshift, f.Amask});
    const int zoom = std::max(1, std::min(surface->w / kScreenWidth, surface->h / kScreenHeight));
    canvas.layOut(zoom, (surface->w - kScreenWidth * zoom) / 2,
                  (surface->h - kScreenHeight * zoom) / 2);
    overlay->setOutputZoom(zoom);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    layoutDue = false;
    return true;
  }

  // The rows of the screen and the overlay that changed since they were
  // last shown; the whole window when it must be painted again.
  void present(const ChartCore& core) {
    lastPresent = nowSeconds();  // looked at, shown or not: the pacing counts from here
    if (layoutDue && !layOut()) return;
    const Screen& screen = core.state().platform->screen;
    overlay->saveScreenshotIfAsked(core, nowSeconds());
    const bool overlayChanged = overlay->update(core, nowSeconds());
    const RgbaImage* picture = overlay->picture();
    const CanvasLayer layer{picture ? picture->rgba.data() : nullptr, picture ? picture->width : 0,
                            picture ? picture->height : 0};
    const bool whole = forcePresent;
    SDL_Surface* target = shadow ? shadow : surface;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    // The overlay's changes are known pixel for pixel: they are written as
    // they are.
    LayerChanges changes;
    if (overlayChanged) {
      changes.spans = overlay->changedSpans().data();
      changes.rows = overlay->changedRows();
    }
    const std::vector<CanvasBand>& bands =
        canvas.update(screen, CanvasTarget{target->pixels, target->pitch, target->w, target->h},
                      picture ? &layer : nullptr, changes);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    forcePresent = false;
    if (bands.empty() && !whole) return;
    rects.clear();
    if (whole) {
      rects.push_back(SDL_Rect{0, 0, surface->w, surface->h});
    } else {
      // Only the columns written go to the display.
      for (const CanvasBand& band : bands)
        rects.push_back(
            SDL_Rect{band.left, band.first, band.right - band.left, band.last - band.first});
    }
    if (shadow)
      for (SDL_Rect r : rects) SDL_BlitSurface(shadow, &r, surface, &r);
    SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
  }

  // A frame is due an eighth of a frame early, so that a present after
  // each step of a pace at the frame rate stays due when the wake-ups of
  // the steps come a little sooner or later (and so only one each).
  void presentIfDue(const ChartCore& core) {
    if (nowSeconds() - lastPresent >= frameInterval * 7 / 8) present(core);
  }
};

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlWindow::~SdlWindow() = default;

int zoomThatFits(int width, int height) {
  return std::max(1, std::min(width / kScreenWidth, (height - 32) / kScreenHeight));
}

std::string zoomNote(int zoom, int width, int height) {
  if (zoom <= zoomThatFits(width, height)) return "";
  char note[160];
  std::snprintf(
      note, sizeof note,
      "--zoom %d makes a window of %dx%d, larger than the display's %dx%d: --zoom %d fits", zoom,
      kScreenWidth * zoom, kScreenHeight * zoom, width, height, zoomThatFits(width, height));
  return note;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const SdlWindowOptions& options, std::string& message) {
  // SDL falls back to an invisible "offscreen" driver when there is no
  // display; that only counts when asked for by name (SDL_VIDEODRIVER).
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const bool driverRequested = requested && *requested;
  auto isSet = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!driverRequested && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    message = "DISPLAY and WAYLAND_DISPLAY are not set";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    message = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driverRequested && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    message = std::string("no video driver but \"") + driver + "\" could start";
    SDL_Quit();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();

  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  int zoom = options.zoom;
  if (zoom <= 0) zoom = zoomThatFits(usable.w, usable.h);
  // The zoom asked for stands, but a window mostly off the display is said.
  const std::string note = zoomNote(zoom, usable.w, usable.h);
  if (!note.empty()) std::fprintf(stderr, "saturnchart: %s\n", note.c_str());
  // Under X11 the surface in the display server's shared memory, not a
  // texture of a renderer that would redraw the whole window on every
  // update (drivers without a surface of their own, such as Wayland's, keep
  // the texture).
  if (driver && std::strcmp(driver, "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  impl->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kScreenWidth * zoom, kScreenHeight * zoom, SDL_WINDOW_RESIZABLE);
  if (!impl->window) {
    message = SDL_GetError();
    return nullptr;
  }
  impl->overlay = std::make_unique<WindowOverlay>(options.overlay, options.stepsPerSecond,
                                                  options.night, options.labelSize);
  impl->canvas.setPalette(shownPalette(options.night));
  impl->overlay->setStars(options.stars, options.starLimit);
  if (!impl->layOut()) {
    message = SDL_GetError();
    return nullptr;
  }
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(impl->window);
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate >= 24 &&
      mode.refresh_rate <= 500) {
    impl->frameInterval = 1.0 / mode.refresh_rate;
  }
  impl->stepInterval = options.stepsPerSecond > 0 ? 1.0 / options.stepsPerSecond : 0.0;
  impl->realTimeAsked = options.realTime;
  SDL_StartTextInput();
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

namespace {

// Unpaced, a run takes this many steps before the events are looked at and
// the screen is shown again (a few milliseconds).
constexpr int64_t kUnpacedStepsPerRun = 512;

}  // namespace

int SdlWindow::run(ChartCore& core) {
  Impl& w = *impl_;
  w.core = &core;
  Platform& platform = *core.state().platform;
  const bool paced = w.stepInterval > 0;
  // Real time: one step a run, each landing on the clock; F, S and B leave
  // it with twice, half or minus the step of one frame of the pace.
  if (w.realTimeAsked && core.chartShown())
    w.realTime.begin(core, systemClockJulianDay(), paced ? w.stepInterval : 1.0 / 60);
  for (;;) {
    w.pump(platform);
    if (w.closed) return 0;
    if (w.realTime.on()) w.realTime.beforeRun(core, systemClockJulianDay());
    w.overlay->setRealTime(w.realTime.on());
    RunLimits limits;
    limits.maxSteps = paced || w.realTime.on() ? 1 : kUnpacedStepsPerRun;
    const RunResult result = core.run(limits);
    switch (result.stop) {
      case RunStop::Quit:
        return result.exitStatus;
      case RunStop::NeedKey:
        // Waiting for a key: shown once, then asleep until an event comes.
        while (platform.keyboard.queue.empty() && !w.closed) {
          w.present(core);
          w.waitEvents(platform, 0.1);
        }
        break;
      case RunStop::Delay: {
        w.present(core);
        const double end = nowSeconds() + result.delaySeconds;
        for (double now = nowSeconds(); now < end && !w.closed; now = nowSeconds()) {
          w.waitEvents(platform, end - now);
          w.present(core);
        }
        break;
      }
      case RunStop::StepsTaken:
      case RunStop::StatusLine:
      case RunStop::KeysHandled:
        if (paced) {
          // At most `rate` steps per second on a fixed schedule; after a
          // stall (a slow step, or time spent outside the animation) the
          // schedule starts again from now rather than catching up in a burst.
          // The wait (a frame at most) is slept through to the microsecond,
          // and the events that came are taken after it: a wait for events
          // counts in whole milliseconds and wakes once more for the rest.
          double now = nowSeconds();
          if (now - w.stepDeadline > 0.1) w.stepDeadline = now;
          while (now < w.stepDeadline && !w.closed) {
            w.presentIfDue(core);
            const double untilFrame = w.lastPresent + w.frameInterval - now;
            const double wait = std::min(w.stepDeadline - now, untilFrame);
            if (wait > 0) sleepSeconds(wait);
            now = nowSeconds();
            // The events of the step's own wait are taken before the step.
            if (now < w.stepDeadline) w.pump(platform);
          }
          w.stepDeadline += w.stepInterval;
        }
        w.presentIfDue(core);
        break;
    }
  }
}

}  // namespace saturnchart
