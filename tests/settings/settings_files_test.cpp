// SPDX-License-Identifier: GPL-3.0-or-later
// EYEPIECE.TXT and OBJFL.TXT: counts, labels, the telescope focal length and
// the messages for missing or short files.
#include "settings/settings_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/fatal_error.h"
#include "common/fresh_folder.h"

namespace saturnchart {

namespace {

constexpr double kInchSingle = double(25.4f);

EyepieceList load(const std::string& eyepieces, const std::string& inches) {
  EyepieceList list;
  TextFile e = textFileFromContent("EYEPIECE.TXT", eyepieces);
  TextFile f = textFileFromContent("OBJFL.TXT", inches);
  loadEyepieceList(list, e, f);
  return list;
}

std::string fatalMessage(const std::string& eyepieces, const std::string& inches) {
  try {
    load(eyepieces, inches);
  } catch (const FatalError& e) {
    return e.message;
  }
  return "(no error)";
}

TEST(SettingsFiles, QuotedLabelsWithCommasAndCrlfLines) {
  const EyepieceList list = load("2\r\n\"Plossl, 25mm\",50,25\r\nOrtho 9mm,42,9\r\n", "80\r\n");
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.label[0], "Plossl, 25mm");
  EXPECT_EQ(list.apparentField[0], 50);
  EXPECT_EQ(list.focalLength[0], 25);
  EXPECT_EQ(list.label[1], "Ortho 9mm");
  EXPECT_EQ(list.apparentField[1], 42);
  EXPECT_EQ(list.focalLength[1], 9);
  // The single-precision inch: 2031.99996948..., not 2032.
  EXPECT_EQ(list.telescopeFocalLength, 80 * kInchSingle);
  EXPECT_NEAR(list.telescopeFocalLength, 2031.99996948, 1e-8);
  EXPECT_NE(list.telescopeFocalLength, 2032);
}

TEST(SettingsFiles, LabelsWrittenInUtf8ShowAsTheirCharacters) {
  // A file from today's editors (UTF-8, here with its byte order mark): the
  // menu shows "Pl\xF6ssl", one cell for the o umlaut, not "Pl\xC3\xB6ssl".
  const EyepieceList list = load(
      "\xEF\xBB\xBF"
      "2\n\"Pl\xC3\xB6ssl 25 mm \xE2\x80\x93 50\xC2\xB0\",50,25\nPl\xF6ssl 9,50,9\n",
      "80");
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.label[0], "Pl\xF6ssl 25 mm - 50\xB0");
  EXPECT_EQ(list.label[1], "Pl\xF6ssl 9");  // an old Latin-1 file as it was
}

TEST(SettingsFiles, TelescopeFocalLengthIsKeptInItsRange) {
  struct Case {
    const char* inches;
    double mm;
  } cases[] = {
      {"-5", 2032},     {"0", 2032},
      {"500", 10000},   {"393.7", 393.7 * kInchSingle},  // 9999.98 mm, just inside
      {"393.8", 10000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(load("0\n", c.inches).telescopeFocalLength, c.mm) << c.inches;
  }
}

TEST(SettingsFiles, CountAboveTwentyIsCutAndTheRestIgnored) {
  std::string text = "1000\n";
  for (int i = 1; i <= 20; ++i)
    text += "E" + std::to_string(i) + "," + std::to_string(40 + i) + ",10\n";
  text += "not read,not a number,at all\n";
  const EyepieceList list = load(text, "80");
  EXPECT_EQ(list.count, 20);
  EXPECT_EQ(list.label[19], "E20");
  EXPECT_EQ(list.apparentField[19], 60);
}

TEST(SettingsFiles, NegativeOrZeroCountReadsNoEyepiece) {
  for (const char* count : {"-3\n", "0\n"}) {
    const EyepieceList list = load(count, "80");
    EXPECT_EQ(list.count, 0) << count;
    EXPECT_EQ(list.telescopeFocalLength, 80 * kInchSingle) << count;
  }
}

TEST(SettingsFiles, MalformedFilesEndWithAMessageNamingTheFile) {
  const std::string shortList = fatalMessage("2\nA,50,25\n", "80");
  EXPECT_NE(shortList.find("Input past end of file"), std::string::npos) << shortList;
  EXPECT_NE(shortList.find("EYEPIECE.TXT"), std::string::npos) << shortList;

  const std::string noCount = fatalMessage("three\nA,50,25\n", "80");
  EXPECT_NE(noCount.find("EYEPIECE.TXT"), std::string::npos) << noCount;

  const std::string emptyFocal = fatalMessage("0\n", "");
  EXPECT_NE(emptyFocal.find("Input past end of file"), std::string::npos) << emptyFocal;
  EXPECT_NE(emptyFocal.find("OBJFL.TXT"), std::string::npos) << emptyFocal;
}

// Runs in a fresh folder of its own, which the test fills.
class SettingsFilesInFolder : public InFreshFolder {
 protected:
  std::string loadMessage(const SettingsPlace& place = {}) {
    EyepieceList list;
    try {
      loadSettingsFiles(list, place);
    } catch (const FatalError& e) {
      return e.message;
    }
    return "(no error)";
  }
  // The folder the test runs in, by its real path.
  static std::string here() { return std::filesystem::canonical(".").string(); }
};

TEST_F(SettingsFilesInFolder, MissingFilesAreNamedWithTheirFolder) {
  EXPECT_EQ(loadMessage(), "File not found: EYEPIECE.TXT (in " + here() + ")");
  write("EYEPIECE.TXT", "1\nA,50,25\n");
  EXPECT_EQ(loadMessage(), "File not found: OBJFL.TXT (in " + here() + ")");
}

// The folder by its real path however it was given; one that does not exist
// is said to be missing; then where the examples are.
TEST_F(SettingsFilesInFolder, MissingFileMessageSaysWhereTheExamplesAre) {
  const std::string folder = here();
  const std::string name = std::filesystem::path(folder).filename().string();
  struct Case {
    std::string given, shown;
  };
  const Case cases[] = {
      {"", folder},           {".", folder},
      {folder, folder},       {folder + "/", folder},
      {"../" + name, folder}, {folder + "/none", folder + "/none: no such folder"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(loadMessage({c.given, "/opt/saturnchart/share/saturnchart/examples"}),
              "File not found: EYEPIECE.TXT (in " + c.shown +
                  "); examples are in /opt/saturnchart/share/saturnchart/examples; start with "
                  "--settings DIR or copy them here")
        << "given " << c.given;
}

TEST_F(SettingsFilesInFolder, ReadsTheFolderGivenWhereverTheProgramRuns) {
  write("EYEPIECE.TXT", "1\nA,50,25\n");
  write("OBJFL.TXT", "100\n");
  const std::string folder = here();
  ASSERT_EQ(0, chdir("/"));
  EyepieceList list;
  loadSettingsFiles(list, {folder, ""});
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.label[0], "A");
  EXPECT_EQ(list.telescopeFocalLength, 100 * kInchSingle);
  // What is wrong inside a file is said as before, by the file's name.
  write("OBJFL.TXT", "wide\n");
  EXPECT_EQ(loadMessage({folder, "/examples"}),
            "OBJFL.TXT: entry 1 (telescope focal length) is not a number: \"wide\"");
}

TEST_F(SettingsFilesInFolder, EyepieceListIsReadBeforeTheFocalLengthFileIsOpened) {
  write("EYEPIECE.TXT", "2\nA,50,25\n");
  const std::string message = loadMessage();
  EXPECT_NE(message.find("Input past end of file: EYEPIECE.TXT"), std::string::npos) << message;
}

TEST_F(SettingsFilesInFolder, LoadsBothFiles) {
  write("EYEPIECE.TXT", "1\r\n\"Wide, 40\",68,40\r\n");
  write("OBJFL.TXT", "80\r\n");
  EyepieceList list;
  loadSettingsFiles(list);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.label[0], "Wide, 40");
  EXPECT_EQ(list.telescopeFocalLength, 80 * kInchSingle);
}

}  // namespace

}  // namespace saturnchart
