// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/installation/installation.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/fatal_error.h"
#include "base/file_writing.h"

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

// Makes folder and the folders above it that are missing; one made at the
// same moment by another start is as good. Gives "" or the reason.
std::string makeFolders(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (mkdir(made.c_str(), 0777) == 0) continue;
    const int error = errno;
    struct stat st;
    if (stat(made.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;  // there already
    return error == EEXIST ? made.string() + " is not a folder" : std::strerror(error);
  }
  return "";
}

// The bytes of an example file: 0, or the errno of the failure.
int readExample(const fs::path& example, std::string& content) {
  std::ifstream in(example, std::ios::binary);
  if (!in) return errno != 0 ? errno : EIO;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return EIO;
  content = bytes.str();
  return 0;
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
  const std::string madeProblem = makeFolders(folder);
  if (!madeProblem.empty())
    throw FatalError{"cannot make the settings folder " + folder.string() + ": " + madeProblem};
  for (const char* name : kSettingsFileNames) {
    std::error_code error;
    const fs::path mine = folder / name, example = fs::path(examples) / name;
    if (fs::exists(fs::symlink_status(mine, error)) || !fs::is_regular_file(example, error))
      continue;  // kept; a missing example is reported when the file is read
    std::string content;
    int failure = readExample(example, content);
    // Whole or not at all, never over a file there (made by a start at the
    // same moment, which then counts as the copy).
    if (failure == 0 && writeNewFile(mine.string(), content, 0666, failure) != NewFile::Failed)
      continue;
    throw FatalError{"cannot copy " + example.string() + " to " + mine.string() + ": " +
                     std::strerror(failure)};
  }
  return folder.string();
}

const char* programVersion() { return SATURNCHART_VERSION; }

}  // namespace saturnchart
