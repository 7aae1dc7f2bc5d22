// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "base/fatal_error.h"

namespace saturnchart {

namespace {

// Runs f and turns a thrown FatalError into its text, so a test can compare the whole message with
// EXPECT_EQ. If f throws nothing the result is "(no error)", which then shows up as the actual
// value in the failed comparison. Other exception types pass through.
std::string fatalMessage(const std::function<void()>& f) {
  try {
    f();
  } catch (const FatalError& e) {
    return e.message;
  }
  return "(no error)";
}

TEST(TextFile, NumbersAndTextsSeparatedByCommasAndLineEnds) {
  // CRLF, LF and CR line ends, quoted labels holding commas, blanks around
  // unquoted items, an empty line.
  TextFile f = textFileFromContent(
      "EYEPIECE.TXT",
      "3\r\n\"Plossl, 25 mm\",50,25\r\n  Ortho 9 , 42.5 ,\t9\n\n\"  Kellner \" ,45,-1.5e1\r"
      "LAST\r\n");
  // The reads depend on each other: every call takes the next item, so the order below must follow
  // the content exactly.
  EXPECT_EQ(readNumberItem(f, "count"), 3);
  EXPECT_EQ(readTextItem(f), "Plossl, 25 mm");
  EXPECT_EQ(readNumberItem(f, ""), 50);
  EXPECT_EQ(readNumberItem(f, ""), 25);
  EXPECT_EQ(readTextItem(f), "Ortho 9");
  EXPECT_EQ(readNumberItem(f, ""), 42.5);
  EXPECT_EQ(readNumberItem(f, ""), 9);
  // Blanks inside quotes belong to the text, while those around "Ortho 9" above were dropped.
  EXPECT_EQ(readTextItem(f), "  Kellner ");
  EXPECT_EQ(readNumberItem(f, ""), 45);
  EXPECT_EQ(readNumberItem(f, ""), -15);
  EXPECT_EQ(readTextItem(f), "LAST");
  // Eleven items were read; the empty line after the second eyepiece did not count as one.
  EXPECT_EQ(f.itemNumber, 11);
  EXPECT_EQ(fatalMessage([&] { readTextItem(f); }), "Input past end of file: EYEPIECE.TXT");
}

TEST(TextFile, EmptyItemsAndOldEndOfFileMarks) {
  // The literal is split because a hex escape takes every hex digit after it: joined, the "a"
  // would extend \xBF and the "99" would extend \x1A.
  TextFile f = textFileFromContent("A.TXT",
                                   "\xEF\xBB\xBF"
                                   "a,,\"\",b\n80\x1A"
                                   "99\n");
  EXPECT_EQ(readTextItem(f), "a");
  // Nothing between two commas is still an item, and so is a quoted empty text.
  EXPECT_EQ(readTextItem(f), "");
  EXPECT_EQ(readTextItem(f), "");
  EXPECT_EQ(readTextItem(f), "b");
  EXPECT_EQ(readNumberItem(f, ""), 80);
  // The 0x1A byte ends the input, so the 99 behind it is never reached.
  EXPECT_EQ(fatalMessage([&] { readNumberItem(f, ""); }), "Input past end of file: A.TXT");
}

TEST(TextFile, ErrorMessagesNameTheFileAndTheEntry) {
  // Needs a name that does not exist in the folder the test runs in.
  EXPECT_EQ(fatalMessage([] { openTextFile("NO_SUCH_FILE_4711.TXT"); }),
            "File not found: NO_SUCH_FILE_4711.TXT");

  TextFile empty = textFileFromContent("OBJFL.TXT", "");
  EXPECT_EQ(fatalMessage([&] { readNumberItem(empty, "focal length"); }),
            "Input past end of file: OBJFL.TXT: entry 1 (focal length) is missing");
  // A quote its line does not close takes the rest of the line: named when
  // the file then ends too early.
  TextFile unclosed = textFileFromContent("EYEPIECE.TXT", "1\n\"Plossl 25,50,25\n");
  EXPECT_EQ(readNumberItem(unclosed, "number of eyepieces"), 1);
  // The label swallows the 50 and 25 of its line, which is why entry 3 is then missing.
  EXPECT_EQ(readTextItem(unclosed, "label of eyepiece 1"), "Plossl 25,50,25");
  EXPECT_EQ(fatalMessage([&] { readNumberItem(unclosed, "apparent field of eyepiece 1"); }),
            "Input past end of file: EYEPIECE.TXT: entry 3 (apparent field of eyepiece 1) is "
            "missing; entry 2 opens a double quote that its line does not close");
  // Lines holding only blanks yield no item at all, unlike the lone comma below, which yields an
  // empty one.
  TextFile blankLines = textFileFromContent("OBJFL.TXT", "\r\n  \r\n\t\n");
  EXPECT_EQ(fatalMessage([&] { readTextItem(blankLines); }), "Input past end of file: OBJFL.TXT");

  TextFile f = textFileFromContent("EYEPIECE.TXT", "1,Plossl,abc,25");
  // These two reads bring the entry number to 3 for the failing read.
  readNumberItem(f, "count");
  readTextItem(f);
  EXPECT_EQ(fatalMessage([&] { readNumberItem(f, "apparent field of eyepiece 1"); }),
            "EYEPIECE.TXT: entry 3 (apparent field of eyepiece 1) is not a number: \"abc\"");

  struct Case {
    const char* content;
    const char* message;
  };
  // An empty description leaves out the parentheses. Quoted input is shown without its own quotes,
  // control and non-ASCII bytes appear as \x and two hex digits, and text over 40 characters is
  // cut there and given "...".
  const Case cases[] = {
      {",", "X.TXT: entry 1 is not a number: \"\""},
      {"12 34", "X.TXT: entry 1 is not a number: \"12 34\""},
      {"\"abc\",1", "X.TXT: entry 1 is not a number: \"abc\""},
      {"1e999", "X.TXT: entry 1 is too large: \"1e999\""},
      {"a\x01\xff\"b", "X.TXT: entry 1 is not a number: \"a\\x01\\xFF\\\"b\""},
      {"0123456789012345678901234567890123456789TOO LONG",
       "X.TXT: entry 1 is not a number: \"0123456789012345678901234567890123456789...\""},
  };
  for (const Case& c : cases) {
    TextFile x = textFileFromContent("X.TXT", c.content);
    EXPECT_EQ(fatalMessage([&] { readNumberItem(x, ""); }), c.message) << c.content;
  }
}

// Valid UTF-8 is decoded: C3 B6 carries the bits 3 and 0x36, giving 0xF6. A character without a
// counterpart becomes one "?" however many bytes it took, and text that is not valid UTF-8 comes
// back unchanged.
TEST(TextFile, LabelsInUtf8ComeInTheScreensLatin1Characters) {
  struct Case {
    const char* read;
    const char* shown;
  } cases[] = {
      {"Ortho 9mm", "Ortho 9mm"},
      {"Pl\xC3\xB6ssl 25 mm", "Pl\xF6ssl 25 mm"},                  // o umlaut
      {"Pl\xC3\xB6ssl \xE2\x80\x93 wide", "Pl\xF6ssl - wide"},     // en dash
      {"\xE2\x80\x9CWA\xE2\x80\x9D 82\xC2\xB0", "\"WA\" 82\xB0"},  // quotes, degree
      {"Star \xE2\x98\x85 \xF0\x9F\x94\xAD", "Star ? ?"},          // none in Latin-1
      {"Pl\xF6ssl", "Pl\xF6ssl"},                                  // Latin-1 already
      {"Kellner \xC3", "Kellner \xC3"},                            // cut sequence
      {"\xC0\xAF \xED\xA0\x80", "\xC0\xAF \xED\xA0\x80"},          // overlong, surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(screenCharacters(c.read), c.shown) << c.read;
}

TEST(TextFile, ReadsAFileOfTheFileSystem) {
  const std::string path = ::testing::TempDir() + "saturnchart_objfl_test.txt";
  {
    // Binary mode keeps the CRLF as written on every platform; the enclosing block closes the
    // stream, so the data is on file before openTextFile reads it.
    std::ofstream out(path, std::ios::binary);
    out << "80\r\n";
  }
  TextFile f = openTextFile(path);
  EXPECT_EQ(f.name, path);
  EXPECT_EQ(readNumberItem(f, "focal length"), 80);
  std::remove(path.c_str());
}

TEST(TextFile, BinaryGarbageEndsInAnErrorNotACrash) {
  // The fixed seed gives the same 300 contents in each run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int n = 0; n < 300; ++n) {
    std::string content(size_t(random() % 200), '\0');
    for (char& c : content) c = char(random() % 256);
    // Every third content gets a quote opened in its middle, which random bytes alone would not
    // guarantee.
    if (n % 3 == 0) content.insert(content.size() / 2, "\"unterminated");
    TextFile f = textFileFromContent("EYEPIECE.TXT", content);
    int reads = 0;
    try {
      // The loop has no end condition of its own: it ends by a FatalError, at the latest when the
      // input runs out, or by the failed assertion below.
      for (;; ++reads) {
        const size_t before = f.position;
        if (reads % 2)
          readNumberItem(f, "value");
        else
          readTextItem(f);
        ASSERT_GT(f.position, before);  // every item moves on
      }
    } catch (const FatalError& e) {
      // Contents may hold zero bytes, which must not reach the message raw.
      EXPECT_EQ(e.message.find('\0'), std::string::npos);
      EXPECT_NE(e.message.find("EYEPIECE.TXT"), std::string::npos);
    }
    // As each read advances the position by at least one, the length bounds the reads; one extra
    // is allowed, so empty content may give one item at most.
    EXPECT_LE(reads, int(content.size()) + 1);
  }
}

}  // namespace

}  // namespace saturnchart
