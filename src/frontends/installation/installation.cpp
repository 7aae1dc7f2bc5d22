// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/installation/installation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/fatal_error.h"

namespace saturnchart {

namespace fs = std::filesystem;

namespace {

// The build defines these from its install layout (cmake/install.cmake).
constexpr const char* kBinDir = SATURNCHART_BINDIR;                   // relative to the prefix
constexpr const char* kExamplesSubdir = SATURNCHART_EXAMPLES_SUBDIR;  // relative to the prefix
constexpr const char* kInstallPrefix = SATURNCHART_INSTALL_PREFIX;

const char* kSettingsFileNames[] = {"EYEPIECE.TXT", "OBJFL.TXT"};

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (home.empty()) {
    const passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir) home = entry->pw_dir;
  }
  return home;
}

}  // namespace

std::string examplesFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // PREFIX/BINDIR/saturnchart: up one folder for each part of BINDIR.
    fs::path prefix = program.parent_path();
    bool inBinDir = true;
    const fs::path binDir(kBinDir);
    for (auto part = binDir.end(); part != binDir.begin();) {
      --part;
      if (prefix.filename() != *part) inBinDir = false;
      prefix = prefix.parent_path();
    }
    const fs::path examples = prefix / kExamplesSubdir;
    if (inBinDir && fs::is_directory(examples, error)) return examples.string();
  }
  return (fs::path(kInstallPrefix) / kExamplesSubdir).string();
}

std::string prepareUserSettings(const std::string& examples) {
  fs::path base(environment("XDG_CONFIG_HOME"));
  if (!base.is_absolute()) {
    const std::string home = homeFolder();
    if (home.empty())
      throw FatalError{"--user-settings: no home folder (HOME is not set) for .config/saturnchart"};
    base = fs::path(home) / ".config";
  }
  const fs::path folder = base / "saturnchart";
  std::error_code error;
  fs::create_directories(folder, error);
  if (error)
    throw FatalError{"cannot make the settings folder " + folder.string() + ": " + error.message()};
  for (const char* name : kSettingsFileNames) {
    const fs::path mine = folder / name, example = fs::path(examples) / name;
    if (fs::exists(fs::symlink_status(mine, error)) || !fs::is_regular_file(example, error))
      continue;  // kept; a missing example is reported when the file is read
    fs::copy_file(example, mine, error);
    if (!error)  // the user's own copy, to be edited
      fs::permissions(mine, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                      error);
    if (error)
      throw FatalError{"cannot copy " + example.string() + " to " + mine.string() + ": " +
                       error.message()};
  }
  return folder.string();
}

const char* programVersion() { return SATURNCHART_VERSION; }

}  // namespace saturnchart
