// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a test in the folder of the fixture settings files.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace saturnchart {

class InSettingsDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    previous_ = getcwd(buffer, sizeof buffer) ? buffer : ".";
    ASSERT_EQ(0, chdir((std::string(SATURNCHART_SOURCE_DIR) + "/tests/fixtures/settings").c_str()));
  }
  void TearDown() override { (void)chdir(previous_.c_str()); }

 private:
  std::string previous_;
};

}  // namespace saturnchart
