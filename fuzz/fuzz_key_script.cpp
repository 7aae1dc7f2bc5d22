// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the key scripts of --type and --at, escapes and all, from
// any bytes.
//
// - A script either gives key codes 0..kKeyNoCharacter or an error message.
// - The keys written back as a script (each key by its escape, or as itself
//   when printable) read again as the same keys.
// - A script without a backslash is its own bytes, one key each.
// - "N:KEYS" gives a whole step number N >= 0 and the keys of KEYS read as
//   a script, or an error; badStep only for an error in N.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/key_codes.h"
#include "command_line/key_script.h"

using namespace saturnchart;

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_key_script: %s\n", what);
    std::abort();
  }
}

// The script that types exactly these keys.
std::string scriptOf(const std::vector<int>& keys) {
  std::string script;
  for (int key : keys) {
    if (key == kKeyEnter) {
      script += "\\r";
    } else if (key == kKeyEscape) {
      script += "\\e";
    } else if (key == kKeyBackspace) {
      script += "\\b";
    } else if (key == 9) {
      script += "\\t";
    } else if (key == kKeyNoCharacter) {
      script += "\\k";
    } else if (key == '\\') {
      script += "\\\\";
    } else if (key >= 32 && key < 127) {
      script += static_cast<char>(key);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", key);
      script += hex;
    }
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const KeyScript script = parseKeyScript(text);
  if (script.ok()) {
    for (int key : script.keys) check(key >= 0 && key <= kKeyNoCharacter, "a key out of range");
    const KeyScript again = parseKeyScript(scriptOf(script.keys));
    check(again.ok() && again.keys == script.keys, "the keys written back read differently");
  } else {
    check(!script.error.empty(), "a failed script without a message");
  }
  if (text.find('\\') == std::string_view::npos) {
    check(script.ok() && script.keys.size() == size, "a plain script not taken byte for byte");
    for (size_t i = 0; i < size; ++i) check(script.keys[i] == data[i], "a plain byte changed");
  }

  const StepKeysParse at = parseStepKeys(text);
  if (at.ok()) {
    check(at.stepKeys.step >= 0 && at.stepKeys.step == double(int64_t(at.stepKeys.step)),
          "--at step not a whole number 0 or more");
    const KeyScript keys = parseKeyScript(text.substr(text.find(':') + 1));
    check(keys.ok() && keys.keys == at.stepKeys.keys, "--at keys differ from their script");
    check(!at.badStep, "badStep on a good N:KEYS");
  } else {
    check(!at.error.empty(), "a failed N:KEYS without a message");
  }
  return 0;
}
