// The window front end: shows the screen in an SDL2 window scaled by a whole
// factor, feeds key presses to the keyboard queue and paces the animation.
// (SDL itself stays inside sdl_window.cpp.)
#pragma once
#include <memory>
#include <string>

#include "app/host.h"

namespace saturnchart {

struct SdlWindowOptions {
  std::string title = "saturnchart";
  int zoom = 0;   // whole scale factor; 0 picks the largest that fits the display
  int rate = 60;  // animation steps per second at most; 0 runs unpaced
};

class SdlWindowFrontend : public Frontend {
 public:
  // Opens the window, or returns nullptr with the reason in message when no
  // display can be opened.
  static std::unique_ptr<SdlWindowFrontend> open(const SdlWindowOptions& options,
                                                 std::string& message);
  ~SdlWindowFrontend() override;

  // Closing the window throws ProgramExit{0} from any of these.
  void waitForKey(Platform& platform) override;
  void beforePoll(Platform& platform) override;
  void pause(Platform& platform, double seconds) override;
  void afterKeyHandling(Platform& platform, double stepCount) override;

  struct Impl;

 private:
  explicit SdlWindowFrontend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace saturnchart
