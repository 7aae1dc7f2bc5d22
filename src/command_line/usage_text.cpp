// SPDX-License-Identifier: GPL-3.0-or-later
// The usage text, made from the table of options: one synopsis for each
// mode, listing the options it takes in table order; under the synopsis of
// the last mode that takes an option without listing it, that option's note;
// then the key script escapes and where the settings files are read.
#include <algorithm>

#include "command_line/command_line.h"
#include "command_line/option_table.h"

namespace saturnchart {

namespace {

constexpr size_t kSynopsisColumns = 84;      // a synopsis line ends before an item would pass it
const std::string kSynopsisIndent(19, ' ');  // under the first item after "usage: saturnchart "
const std::string kNoteIndent(9, ' ');

const char kFooter[] =
    "KEYS: characters typed; \\r Enter, \\e ESC, \\b Backspace, \\\\ backslash, \\xHH any code.\n"
    "Settings files EYEPIECE.TXT and OBJFL.TXT are read from the current directory\n"
    "unless SETTINGS are given.\n";

// The window, then the modes the mode options name, in table order.
std::vector<RunMode> usageModes() {
  std::vector<RunMode> modes{RunMode::Window};
  for (const OptionRow& row : optionTable())
    if (row.namesMode) modes.push_back(row.mode);
  return modes;
}

bool takes(const OptionRow& row, RunMode mode) {
  return !row.namesMode && (row.modes & modeBit(mode));
}
bool lists(const OptionRow& row, RunMode mode) {
  return takes(row, mode) && (row.listed & modeBit(mode));
}

// " PHOTO" after a mode option that takes a word, else empty.
std::string modeWord(RunMode mode) {
  for (const OptionRow& row : optionTable())
    if (row.namesMode && row.mode == mode && row.argument) return std::string(" ") + row.argument;
  return "";
}

// "--zoom K", "--now".
std::string nameAndWord(const OptionRow& row, RunMode mode) {
  std::string text = row.name;
  if (row.argument)
    text += std::string(" ") + (row.argumentIn ? row.argumentIn(mode) : row.argument);
  return text;
}

// "--jd JD | --utc YYYY-MM-DDTHH:MM[:SS] | --now": the group's options the mode takes.
std::string alternatives(const OptionGroup& group, RunMode mode) {
  std::string text;
  for (const OptionRow& row : optionTable())
    if (row.group == &group && (row.modes & modeBit(mode)))
      text += (text.empty() ? "" : " | ") + nameAndWord(row, mode);
  return text;
}

std::vector<std::string> synopsisItems(RunMode mode) {
  std::vector<std::string> items;
  if (mode != RunMode::Window) items.push_back(modeName(mode) + modeWord(mode));
  std::vector<const OptionGroup*> shown, labelled;
  for (const OptionRow& row : optionTable()) {
    const OptionGroup* group = row.group;
    if (lists(row, mode)) {
      if (!group) {
        std::string item = nameAndWord(row, mode);
        if (!(row.required & modeBit(mode))) item = "[" + item + "]";
        items.push_back(row.repeats ? item + "..." : item);
      } else if (std::count(shown.begin(), shown.end(), group) == 0) {
        shown.push_back(group);
        items.push_back("[" + alternatives(*group, mode) + "]");
      }
    } else if (group && takes(row, mode) &&
               std::count(labelled.begin(), labelled.end(), group) == 0) {
      labelled.push_back(group);
    }
  }
  for (const OptionGroup* group : labelled) items.push_back(std::string("[") + group->label + "]");
  return items;
}

// The mode under whose synopsis an option's note goes: the last that takes
// it without listing it, else the last that takes it.
RunMode noteMode(const OptionRow& row) {
  std::vector<RunMode> taking, unlisted;
  for (RunMode mode : usageModes()) {
    if (takes(row, mode)) taking.push_back(mode);
    if (takes(row, mode) && !lists(row, mode)) unlisted.push_back(mode);
  }
  if (!unlisted.empty()) return unlisted.back();
  return taking.empty() ? RunMode::Window : taking.back();
}

// "         LABEL: TEXT", its further lines under the first word of TEXT.
std::string note(const std::string& label, const std::string& text) {
  const std::string indent = kNoteIndent + std::string(label.size() + 2, ' ');
  std::string lines = kNoteIndent + label + ": ";
  for (char c : text) lines += c == '\n' ? "\n" + indent : std::string(1, c);
  return lines + "\n";
}

std::string notesUnder(RunMode mode) {
  std::string text;
  std::vector<const OptionGroup*> noted;
  for (const OptionRow& row : optionTable()) {
    if (row.namesMode || noteMode(row) != mode) continue;
    if (row.group && std::count(noted.begin(), noted.end(), row.group) == 0) {
      noted.push_back(row.group);
      text += note(row.group->label, alternatives(*row.group, mode) + ", " + row.group->help);
    }
    if (*row.help) text += note(row.name, row.help);
  }
  return text;
}

}  // namespace

std::string usageText() {
  std::string text;
  for (RunMode mode : usageModes()) {
    std::string line = text.empty() ? "usage: saturnchart" : "       saturnchart";
    bool first = true;
    for (const std::string& item : synopsisItems(mode)) {
      if (!first && line.size() + 1 + item.size() > kSynopsisColumns) {
        text += line + "\n";
        line = kSynopsisIndent + item;
      } else {
        line += " " + item;
      }
      first = false;
    }
    text += line + "\n" + notesUnder(mode);
  }
  return text + kFooter;
}

}  // namespace saturnchart
