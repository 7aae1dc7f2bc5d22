// SPDX-License-Identifier: GPL-3.0-or-later
// A test that runs in a fresh folder of its own in the test temporary
// folder (TEST_TMPDIR, else /tmp), filled by the test; the files written
// and the folder are removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace saturnchart {

class InFreshFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    previous_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
    std::string pattern = ::testing::TempDir() + "saturnchart-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ASSERT_EQ(0, chdir(folder_.c_str()));
  }
  void TearDown() override {
    (void)chdir(previous_.c_str());
    for (const std::string& name : written_) std::remove((folder_ + "/" + name).c_str());
    rmdir(folder_.c_str());
  }
  // A file of the folder with exactly this content.
  void write(const std::string& name, const std::string& content) {
    std::ofstream(folder_ + "/" + name, std::ios::binary) << content;
    written_.push_back(name);
  }

 private:
  std::string previous_, folder_;
  std::vector<std::string> written_;
};

}  // namespace saturnchart
