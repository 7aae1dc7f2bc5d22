// SPDX-License-Identifier: GPL-3.0-or-later
// The installation as a user gets it: `cmake --install` of the build into a
// temporary DESTDIR, every file in its place, the desktop entry and the
// manual page checked by Debian's tools, the installed program started from
// an empty folder; and the Debian package that CPack makes of it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kVersion = SATURNCHART_VERSION;

std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

struct Outcome {
  int status = -1;  // exit status, -1 when the command did not exit
  std::string out, err;
};

// Runs a shell command with its standard output and error caught.
Outcome run(const std::string& command) {
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("saturnchart-run-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path out = folder / "out", err = folder / "err";
  const int raw = std::system(
      ("(" + command + ") >" + quote(out.string()) + " 2>" + quote(err.string()) + " </dev/null")
          .c_str());
  Outcome result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = readFile(out);
  result.err = readFile(err);
  fs::remove_all(folder);
  return result;
}

// A fresh temporary folder, removed with everything in it at the end.
struct TempFolder {
  fs::path path;
  explicit TempFolder(const std::string& what) {
    std::string pattern = ::testing::TempDir() + "saturnchart-" + what + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = fs::canonical(pattern);
  }
  ~TempFolder() { fs::remove_all(path); }
};

// A build with the window has a menu entry and an icon for it.
constexpr bool kWindow = SATURNCHART_WINDOW_BUILT;

// Every file of the installation, relative to the prefix: the program, its
// manual page and examples, and in a build with the window its menu entry
// and icon.
const std::vector<std::string> kProgramFiles = {
    "bin/saturnchart",
    "share/man/man1/saturnchart.1.gz",
    "share/saturnchart/examples/EYEPIECE.TXT",
    "share/saturnchart/examples/OBJFL.TXT",
    "share/doc/saturnchart/copyright",
};
const std::vector<std::string> kWindowFiles = {
    "share/applications/saturnchart.desktop",
    "share/icons/hicolor/scalable/apps/saturnchart.svg",
    "share/icons/hicolor/16x16/apps/saturnchart.png",
    "share/icons/hicolor/24x24/apps/saturnchart.png",
    "share/icons/hicolor/32x32/apps/saturnchart.png",
    "share/icons/hicolor/48x48/apps/saturnchart.png",
    "share/icons/hicolor/64x64/apps/saturnchart.png",
    "share/icons/hicolor/128x128/apps/saturnchart.png",
    "share/icons/hicolor/256x256/apps/saturnchart.png",
};

std::set<std::string> installedFiles() {
  std::set<std::string> files(kProgramFiles.begin(), kProgramFiles.end());
  if (kWindow) files.insert(kWindowFiles.begin(), kWindowFiles.end());
  return files;
}

std::set<std::string> filesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
  return files;
}

// One `cmake --install` of the build tree with prefix /usr/local into a
// DESTDIR of the test.
class InstalledTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    destdir_ = new TempFolder("destdir");
    const Outcome install =
        run("DESTDIR=" + quote(destdir_->path.string()) + " " + quote(CMAKE_COMMAND) +
            " --install " + quote(SATURNCHART_BUILD_DIR) + " --prefix /usr/local");
    ASSERT_EQ(install.status, 0) << install.out << install.err;
  }
  static void TearDownTestSuite() {
    delete destdir_;
    destdir_ = nullptr;
  }
  static fs::path prefix() { return destdir_->path / "usr/local"; }
  static std::string program() { return quote((prefix() / "bin/saturnchart").string()); }
  static std::string manPage() {
    const Outcome page =
        run("gzip -dc " + quote((prefix() / "share/man/man1/saturnchart.1.gz").string()));
    EXPECT_EQ(page.status, 0) << page.err;
    return page.out;
  }

 private:
  static TempFolder* destdir_;
};
TempFolder* InstalledTree::destdir_ = nullptr;

TEST_F(InstalledTree, LaysOutEveryFileAndNoOther) {
  EXPECT_EQ(filesUnder(prefix()), installedFiles());
  struct stat info {};
  ASSERT_EQ(stat((prefix() / "bin/saturnchart").c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXOTH) << "the program is executable by everyone";
}

TEST_F(InstalledTree, ExamplesAreTheRepositorysSettingsFiles) {
  for (const char* name : {"EYEPIECE.TXT", "OBJFL.TXT"})
    EXPECT_EQ(readFile(prefix() / "share/saturnchart/examples" / name),
              readFile(fs::path(SATURNCHART_SOURCE_DIR) / "examples" / name))
        << name;
}

// The copyright file is packaging/copyright in Debian's machine-readable
// format: every Files pattern names something in the source tree, every
// folder of data/ has its stanza, and every licence named has its text.
TEST_F(InstalledTree, CopyrightNamesEveryShippedDataFolderAndItsLicence) {
  const fs::path source(SATURNCHART_SOURCE_DIR);
  const std::string text = readFile(prefix() / "share/doc/saturnchart/copyright");
  ASSERT_EQ(text, readFile(source / "packaging/copyright"));
  EXPECT_EQ(
      text.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
      0u);
  std::set<std::string> patterns, named, given;
  std::istringstream lines(text);
  std::string line, licence;
  bool inFiles = false;
  for (std::string previous; std::getline(lines, line); previous = line) {
    if (line.rfind("Files:", 0) == 0) {
      inFiles = true;
      std::istringstream words(line.substr(6));
      for (std::string w; words >> w;) patterns.insert(w);
    } else if (line.rfind("License:", 0) == 0) {
      std::istringstream words(line.substr(8));
      words >> licence;
      // A licence with its text: the next line is indented.
      const std::streampos here = lines.tellg();
      std::string next;
      const bool hasText = std::getline(lines, next) && !next.empty() && next[0] == ' ';
      lines.seekg(here);
      if (inFiles) named.insert(licence);
      if (hasText) given.insert(licence);
    } else if (line.empty()) {
      inFiles = false;
    }
  }
  for (const std::string& p : patterns) {
    const std::string plain = p.substr(0, p.find('*'));
    EXPECT_TRUE(p == "*" || fs::exists(source / plain)) << "Files: " << p;
  }
  for (const fs::directory_entry& folder : fs::directory_iterator(source / "data")) {
    if (!folder.is_directory()) continue;
    EXPECT_EQ(patterns.count("data/" + folder.path().filename().string() + "/*"), 1u)
        << folder.path() << " has no stanza";
  }
  for (const std::string& l : named) EXPECT_EQ(given.count(l), 1u) << "License: " << l;
  EXPECT_EQ(named.count("GPL-3.0-or-later"), 1u);
}

TEST_F(InstalledTree, DesktopEntryIsValidAndOpensTheWindowWithTheUsersSettings) {
  if (!kWindow) GTEST_SKIP() << "a build without the window has no menu entry";
  const fs::path entry = prefix() / "share/applications/saturnchart.desktop";
  const Outcome check = run("desktop-file-validate " + quote(entry.string()));
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out + check.err, "") << "no error, warning or hint";
  const std::string text = readFile(entry);
  EXPECT_NE(text.find("\nExec=saturnchart --user-settings --model tass\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nIcon=saturnchart\n"), std::string::npos) << text;
}

// The PNG of each size directory is an image of that size.
TEST_F(InstalledTree, IconsHaveTheSizesOfTheirFolders) {
  if (!kWindow) GTEST_SKIP() << "a build without the window has no icon";
  for (const std::string& file : kWindowFiles) {
    std::smatch size;
    if (!std::regex_search(file, size, std::regex("/([0-9]+)x\\1/apps/saturnchart\\.png$")))
      continue;
    const std::string png = readFile(prefix() / file);
    ASSERT_GE(png.size(), 24u) << file;
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << file;
    auto big = [&](size_t at) {
      return (unsigned(uint8_t(png[at])) << 24) | (unsigned(uint8_t(png[at + 1])) << 16) |
             (unsigned(uint8_t(png[at + 2])) << 8) | unsigned(uint8_t(png[at + 3]));
    };
    const unsigned expected = std::stoul(size[1]);
    EXPECT_EQ(big(16), expected) << file << " width";
    EXPECT_EQ(big(20), expected) << file << " height";
  }
  EXPECT_NE(readFile(prefix() / "share/icons/hicolor/scalable/apps/saturnchart.svg").find("<svg"),
            std::string::npos);
}

TEST_F(InstalledTree, ManPageFormatsWithoutWarnings) {
  const fs::path page = prefix() / "share/man/man1/saturnchart.1.gz";
  const Outcome groff = run("gzip -dc " + quote(page.string()) + " | groff -man -ww -z");
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.err, "") << "groff's warnings";
  const Outcome man = run("MANWIDTH=80 man -l " + quote(page.string()));
  EXPECT_EQ(man.status, 0) << man.err;
  EXPECT_NE(man.out.find("saturnchart - animated chart of Saturn"), std::string::npos);
}

// Every option that --help names, and every key of the chart, is in the
// manual page.
TEST_F(InstalledTree, ManPageDocumentsEveryOptionOfTheHelp) {
  const Outcome help = run(program() + " --help");
  ASSERT_EQ(help.status, 0) << help.err;
  const std::string page = manPage();
  std::set<std::string> options;
  const std::regex option("--[a-z][a-z-]*[a-z]");
  for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option);
       it != std::sregex_iterator(); ++it)
    options.insert(it->str());
  EXPECT_GE(options.size(), 25u) << help.out;
  for (const std::string& name : options) {
    const std::regex asWord("\\\\fB" + name + "\\\\fR");
    EXPECT_TRUE(std::regex_search(page, asWord)) << name << " is not in the manual page";
  }
  for (const char* name : {"--help", "--version", "--settings", "--user-settings"})
    EXPECT_TRUE(options.count(name)) << name << " is not in --help";
  for (const char* key : {"ESC", "B", "F", "S", "Z", "M", "R", "T", "G", "E"})
    EXPECT_NE(page.find(std::string("\n\\fB") + key + "\\fR\n"), std::string::npos) << key;
  for (const char* file : {"EYEPIECE.\\&TXT", "OBJFL.\\&TXT", "config/saturnchart"})
    EXPECT_NE(page.find(file), std::string::npos) << file;
}

TEST_F(InstalledTree, ProgramPrintsTheProjectVersion) {
  const Outcome version = run(program() + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "saturnchart " + kVersion + "\n");
}

// From an empty folder the message names the folder and the installed
// examples, wherever the installation was put.
TEST_F(InstalledTree, ProgramInAnEmptyFolderSaysWhereTheExamplesAre) {
  TempFolder empty("empty");
  const Outcome chart = run("cd " + quote(empty.path.string()) + " && " + program() +
                            " --headless --jd 2460000 --steps 1");
  EXPECT_EQ(chart.status, 1);
  EXPECT_EQ(chart.err, "saturnchart: File not found: EYEPIECE.TXT (in " + empty.path.string() +
                           "); examples are in " +
                           (prefix() / "share/saturnchart/examples").string() +
                           "; start with --settings DIR or copy them here\n");
}

TEST_F(InstalledTree, ProgramRunsFromAnyFolderWithTheExamplesAsSettings) {
  TempFolder empty("empty");
  const fs::path examples = prefix() / "share/saturnchart/examples";
  const Outcome chart = run("cd " + quote(empty.path.string()) + " && " + program() +
                            " --settings " + quote(examples.string()) +
                            " --headless --utc 2024-03-15T13:45 --steps 3 --screen-text -");
  EXPECT_EQ(chart.status, 0) << chart.err;
  EXPECT_NE(chart.out.find("3 / 15 / 2024"), std::string::npos) << chart.out;
  const Outcome table = run("cd " + quote(empty.path.string()) + " && " + program() +
                            " --ephemeris --jd 2460000 --count 2");
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 1 + 2 * 9);
  EXPECT_TRUE(fs::is_empty(empty.path)) << "nothing is written into the folder";
}

// --user-settings makes the user's folder and copies the examples into it
// once; a file the user has edited is kept.
TEST_F(InstalledTree, UserSettingsAreFilledFromTheExamplesOnce) {
  TempFolder home("home");
  const std::string env = "HOME=" + quote(home.path.string()) + " XDG_CONFIG_HOME= ";
  const std::string chart = env + program() + " --user-settings --headless --jd 2460000 --steps 1";
  const Outcome first = run("cd / && " + chart);
  EXPECT_EQ(first.status, 0) << first.err;
  const fs::path folder = home.path / ".config/saturnchart";
  for (const char* name : {"EYEPIECE.TXT", "OBJFL.TXT"})
    EXPECT_EQ(readFile(folder / name), readFile(prefix() / "share/saturnchart/examples" / name))
        << name;
  std::ofstream(folder / "OBJFL.TXT", std::ios::binary) << "120\n";
  const Outcome again = run("cd / && " + chart);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(readFile(folder / "OBJFL.TXT"), "120\n");
  // XDG_CONFIG_HOME, when set, is the folder above.
  const Outcome xdg = run("cd / && XDG_CONFIG_HOME=" + quote((home.path / "xdg").string()) + " " +
                          program() + " --user-settings --headless --jd 2460000 --steps 1");
  EXPECT_EQ(xdg.status, 0) << xdg.err;
  EXPECT_TRUE(fs::is_regular_file(home.path / "xdg/saturnchart/EYEPIECE.TXT"));
}

// The Debian package: its name, its Depends on the runtime packages of the
// libraries the program links, and the same files under /usr.
TEST(DebianPackage, HoldsTheInstallationUnderUsrWithItsRuntimeDepends) {
  TempFolder out("package");
  const Outcome cpack = run("cd " + quote(SATURNCHART_BUILD_DIR) + " && " + quote(CPACK_COMMAND) +
                            " -G DEB -B " + quote(out.path.string()));
  ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
  const Outcome arch = run("dpkg --print-architecture");
  const fs::path deb = out.path / ("saturnchart_" + kVersion + "_" +
                                   arch.out.substr(0, arch.out.find('\n')) + ".deb");
  ASSERT_TRUE(fs::is_regular_file(deb)) << cpack.out;

  const Outcome depends = run("dpkg-deb --field " + quote(deb.string()) + " Depends");
  for (const char* runtime : {"libpng16-16 ", "liberfa1 ", "libstdc++6 ", "tzdata",
                              "libjpeg62-turbo ", "libexif12 ", "libcfitsio10 "})
    EXPECT_NE(depends.out.find(runtime), std::string::npos) << runtime << " in " << depends.out;
  EXPECT_EQ(depends.out.find("libsdl2-2.0-0 ") != std::string::npos, kWindow) << depends.out;

  const Outcome contents = run("dpkg-deb --contents " + quote(deb.string()));
  std::set<std::string> files;
  std::istringstream lines(contents.out);
  for (std::string line; std::getline(lines, line);)
    if (line[0] == '-') files.insert(line.substr(line.find("./usr/") + 6));
  EXPECT_EQ(files, installedFiles()) << contents.out;
}

}  // namespace
