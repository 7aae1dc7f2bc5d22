// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line/key_script.h"

#include "base/key_codes.h"

namespace saturnchart {

namespace {

// Translates typed key scripts into key codes in one pass from left to right. parseStepKeys checks
// and cuts off the step number, then gives the rest to parseKeyScript, whose error it passes on.
// Parsing stops at the first error, and a KeyScript then still holds the keys read before it, so
// test ok() before using them.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

KeyScript parseKeyScript(std::string_view text) {
  KeyScript script;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\\') {
      // Through unsigned char, a byte above 127 gives a code of 128 to 255 and not a negative one.
      script.keys.push_back(static_cast<unsigned char>(c));
      continue;
    }
    if (i + 1 >= text.size()) {
      script.error = "key script ends with a lone backslash";
      return script;
    }
    const char e = text[++i];
    switch (e) {
      case 'r':
        script.keys.push_back(kKeyEnter);
        break;
      case 'e':
        script.keys.push_back(kKeyEscape);
        break;
      case 'b':
        script.keys.push_back(kKeyBackspace);
        break;
      case 't':
        script.keys.push_back(9);
        break;
      case 'k':
        script.keys.push_back(kKeyNoCharacter);
        break;
      case '\\':
        script.keys.push_back('\\');
        break;
      case 'x': {
        // A digit past the end of the text counts as -1, like a character that is not hex, so
        // "\x4" is refused without reading beyond it.
        const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          script.error = "\\x in a key script needs two hex digits";
          return script;
        }
        // For "\x1B" this is 1 * 16 + 11 = 27.
        script.keys.push_back(high * 16 + low);
        i += 2;
        break;
      }
      default:
        script.error = std::string("unknown escape \\") + e + " in a key script";
        return script;
    }
  }
  return script;
}

StepKeysParse parseStepKeys(std::string_view text) {
  StepKeysParse result;
  const size_t colon = text.find(':');
  const std::string_view number = text.substr(0, colon);
  // With 1 to 15 plain digits, stod cannot throw and the double holds the number exactly.
  if (colon == std::string_view::npos || number.empty() || number.size() > 15 ||
      number.find_first_not_of("0123456789") != std::string_view::npos) {
    result.error = "N:KEYS needs a whole step number N, got \"" + std::string(text) + "\"";
    result.badStep = true;
    return result;
  }
  result.stepKeys.step = std::stod(std::string(number));
  // Only the first colon separates, so "5:a:b" types a, colon and b at step 5.
  KeyScript script = parseKeyScript(text.substr(colon + 1));
  if (!script.ok()) {
    result.error = script.error;
    return result;
  }
  result.stepKeys.keys = std::move(script.keys);
  return result;
}

}  // namespace saturnchart
