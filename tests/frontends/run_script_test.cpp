// SPDX-License-Identifier: GPL-3.0-or-later
// scripts/run.sh on a machine without a display: tonight's chart and the
// almanac after it get the same site and zone. The script runs in a copy of
// its folder with the set-up steps stubbed and a stand-in program that
// notes the arguments of each run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace saturnchart {

namespace {

namespace fs = std::filesystem;

void writeScript(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

// The argument lines of the stand-in program's runs, one a run.
std::vector<std::string> runsOfScript(const std::string& environment, const std::string& args) {
  std::string pattern = ::testing::TempDir() + "saturnchart-runsh-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {"mkdtemp failed"};
  const fs::path root = fs::canonical(pattern);
  fs::create_directories(root / "scripts");
  fs::create_directories(root / "bin");
  fs::create_directories(root / "here");
  fs::copy_file(fs::path(SATURNCHART_SOURCE_DIR) / "scripts/run.sh", root / "scripts/run.sh");
  writeScript(root / "scripts/install-deps.sh", "exit 0\n");
  writeScript(root / "scripts/build.sh", "exit 0\n");
  writeScript(root / "bin/saturnchart", "echo \"$*\" >>\"" + (root / "runs").string() + "\"\n");
  const std::string command = "cd \"" + (root / "here").string() +
                              "\" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
                              " -u SATURNCHART_SITE -u SATURNCHART_TZ BUILD_DIR=\"" +
                              (root / "bin").string() + "\" " + environment +
                              " bash ../scripts/run.sh " + args + " >/dev/null 2>&1 </dev/null";
  std::vector<std::string> runs;
  if (std::system(command.c_str()) != 0) runs.push_back("run.sh failed");
  std::ifstream in(root / "runs");
  for (std::string line; std::getline(in, line);) runs.push_back(line + " ");
  fs::remove_all(root);
  return runs;
}

TEST(RunScript, WithoutADisplayTheChartAndTheAlmanacGetTheSameZone) {
  struct Case {
    const char* environment;
    const char* args;
    const char* zoneFlag;  // "" when neither run may get --tz
  };
  const Case cases[] = {
      {"", "--site 40.7,-74.0 --tz America/New_York", " --tz America/New_York "},
      {"SATURNCHART_SITE=35.7,139.7 SATURNCHART_TZ=Asia/Tokyo", "", " --tz Asia/Tokyo "},
      {"", "--tz local", " --tz local "},
      {"", "--site 40.7,-74.0", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + " | " + c.args);
    const std::vector<std::string> runs = runsOfScript(c.environment, c.args);
    ASSERT_EQ(runs.size(), 2u) << (runs.empty() ? "" : runs[0]);
    EXPECT_EQ(runs[0].rfind("--headless ", 0), 0u) << runs[0];
    EXPECT_EQ(runs[1].rfind("--almanac ", 0), 0u) << runs[1];
    for (const std::string& run : runs) {
      if (*c.zoneFlag != '\0')
        EXPECT_NE(run.find(c.zoneFlag), std::string::npos) << run;
      else
        EXPECT_EQ(run.find("--tz"), std::string::npos) << run;
    }
  }
}

}  // namespace

}  // namespace saturnchart
