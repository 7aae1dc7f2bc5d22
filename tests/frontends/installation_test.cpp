// SPDX-License-Identifier: GPL-3.0-or-later
// The installed program's surroundings: the examples folder it names and the
// user's settings folder that --user-settings fills from them.
#include "frontends/installation/installation.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/fatal_error.h"

namespace saturnchart {

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// HOME and XDG_CONFIG_HOME of a fresh folder of the test, put back after it.
class UserSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
      const char* value = getenv(name);
      saved_.push_back({name, value ? value : "", value != nullptr});
    }
    std::string pattern = ::testing::TempDir() + "saturnchart-home-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    home_ = fs::canonical(pattern);
    setenv("HOME", home_.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    for (const Saved& s : saved_) s.set ? setenv(s.name, s.value.c_str(), 1) : unsetenv(s.name);
    fs::remove_all(home_);
  }
  const fs::path& home() const { return home_; }
  static std::string examples() { return std::string(SATURNCHART_SOURCE_DIR) + "/examples"; }

 private:
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  };
  std::vector<Saved> saved_;
  fs::path home_;
};

TEST_F(UserSettings, FolderIsMadeAndFilledFromTheExamples) {
  const std::string folder = prepareUserSettings(examples());
  EXPECT_EQ(folder, (home() / ".config/saturnchart").string());
  for (const char* name : {"EYEPIECE.TXT", "OBJFL.TXT"}) {
    EXPECT_EQ(readFile(fs::path(folder) / name), readFile(fs::path(examples()) / name)) << name;
    const fs::perms perms = fs::status(fs::path(folder) / name).permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none) << name << " can be edited";
  }
}

TEST_F(UserSettings, FilesThereAreKeptAndOnlyMissingOnesCopied) {
  const fs::path folder = home() / ".config/saturnchart";
  fs::create_directories(folder);
  std::ofstream(folder / "EYEPIECE.TXT", std::ios::binary) << "1\nMine,60,20\n";
  prepareUserSettings(examples());
  EXPECT_EQ(readFile(folder / "EYEPIECE.TXT"), "1\nMine,60,20\n");
  EXPECT_EQ(readFile(folder / "OBJFL.TXT"), readFile(fs::path(examples()) / "OBJFL.TXT"));
}

// XDG_CONFIG_HOME when it is an absolute path; a relative or empty one is
// passed over, as the XDG base directories say.
TEST_F(UserSettings, ConfigHomeIsTakenWhenAbsolute) {
  struct Case {
    std::string configHome;
    fs::path folder;
  };
  const Case cases[] = {
      {(home() / "xdg").string(), home() / "xdg/saturnchart"},
      {"relative/xdg", home() / ".config/saturnchart"},
      {"", home() / ".config/saturnchart"},
  };
  for (const Case& c : cases) {
    setenv("XDG_CONFIG_HOME", c.configHome.c_str(), 1);
    EXPECT_EQ(prepareUserSettings(examples()), c.folder.string()) << c.configHome;
    EXPECT_TRUE(fs::is_regular_file(c.folder / "EYEPIECE.TXT")) << c.configHome;
  }
}

TEST_F(UserSettings, FolderThatCannotBeMadeIsNamed) {
  std::ofstream(home() / "plain-file") << "x";
  setenv("XDG_CONFIG_HOME", (home() / "plain-file").c_str(), 1);
  try {
    prepareUserSettings(examples());
    ADD_FAILURE() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.message.rfind("cannot make the settings folder " +
                                  (home() / "plain-file/saturnchart").string() + ": ",
                              0),
              0u)
        << e.message;
  }
}

// A copy that cannot be written whole (a file size limit, as a full disk)
// leaves no file, so the next start copies again; and no temporary file.
TEST_F(UserSettings, ACopyThatFailsLeavesNothing) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    try {
      prepareUserSettings(examples());
    } catch (const FatalError& e) {
      _exit(e.message.find(": File too large") != std::string::npos ? 3 : 4);
    }
    _exit(5);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the failure said as 'File too large'";
  const fs::path folder = home() / ".config/saturnchart";
  EXPECT_TRUE(fs::is_empty(folder)) << "no empty or partial copy, no temporary file";
  prepareUserSettings(examples());
  EXPECT_EQ(readFile(folder / "EYEPIECE.TXT"), readFile(fs::path(examples()) / "EYEPIECE.TXT"));
}

// Starts at the same moment all succeed, and the files are whole.
TEST_F(UserSettings, SimultaneousFirstStartsAllSucceed) {
  for (int round = 0; round < 20; ++round) {
    fs::remove_all(home() / ".config");
    std::vector<pid_t> children;
    for (int i = 0; i < 4; ++i) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        try {
          prepareUserSettings(examples());
        } catch (const FatalError&) {
          _exit(1);
        }
        _exit(0);
      }
      children.push_back(child);
    }
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    const fs::path folder = home() / ".config/saturnchart";
    EXPECT_EQ(readFile(folder / "OBJFL.TXT"), readFile(fs::path(examples()) / "OBJFL.TXT"));
    EXPECT_EQ(size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator())), 2u);
  }
}

// Missing examples copy nothing: reading the settings then says what is missing.
TEST_F(UserSettings, MissingExamplesLeaveTheFolderEmpty) {
  const std::string folder = prepareUserSettings((home() / "no-examples").string());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
}

// A program outside an installation (this test) names the configured one.
TEST(Installation, ExamplesOfTheConfiguredInstallationOutsideOne) {
  const std::string folder = examplesFolder();
  EXPECT_TRUE(fs::path(folder).is_absolute()) << folder;
  const std::string tail = "/share/saturnchart/examples";
  ASSERT_GE(folder.size(), tail.size());
  EXPECT_EQ(folder.substr(folder.size() - tail.size()), tail);
  EXPECT_TRUE(
      std::regex_match(std::string(programVersion()), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")));
}

}  // namespace

}  // namespace saturnchart
