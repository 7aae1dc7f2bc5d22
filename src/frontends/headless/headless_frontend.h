// The headless runner: keys come from scripts given on the command line, the
// screen goes to a PNG and/or a text dump, and nothing ever waits.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/key_script.h"

namespace saturnchart {

struct HeadlessOptions {
  std::vector<int> typedKeys;        // --type: queued at start
  std::vector<StepKeys> stepKeys;    // --at N:KEYS, in the order given
  std::optional<double> stopAtStep;  // --steps N: end after the key handling of step N
  std::string pngPath;               // --png FILE; empty for none
  std::string screenTextPath;        // --screen-text FILE, "-" for stdout; empty for none
};

class HeadlessFrontend : public Frontend {
 public:
  explicit HeadlessFrontend(HeadlessOptions options);

  // Makes this the platform's front end and queues the --type keys.
  void attach(Platform& platform);

  // Writes the PNG and the screen text that were asked for; false when one
  // of them could not be written (said on stderr).
  bool writeOutputs(const Screen& screen) const;

  // No keys left: writes the outputs, says so on stderr and throws ProgramExit.
  void waitForKey(Platform& platform) override;
  void afterStatusLine(Platform& platform, double stepCount) override;
  void afterKeyHandling(Platform& platform, double stepCount) override;
  // pause() and beforePoll() do nothing: the runner never sleeps.

 private:
  HeadlessOptions options_;
  std::vector<bool> fired_;  // per stepKeys entry
};

// The 30 text rows, trailing blanks removed, one per line.
void writeScreenText(const Screen& screen, std::ostream& out);

}  // namespace saturnchart
