// SPDX-License-Identifier: GPL-3.0-or-later
// The eyepiece menu, its ways out, the readout and the field circle.
#include "chart/eyepiece_command.h"

#include <cmath>
#include <string>

#include "chart/state_fixture.h"
#include "display/status_lines.h"

namespace saturnchart {

namespace {

constexpr double kTelescope80Inches = 80 * double(25.4f);  // 2031.99996948... mm

class EyepieceViewTest : public StateTest {
 protected:
  EyepieceViewTest() {
    state.eyepieces.telescopeFocalLength = kTelescope80Inches;
    add("25mm Plossl", 50, 25);
    add("9mm Ortho", 42, 9);
    add("40mm Wide", 68, 40);
    state.date = CivilDate{3, 15, 2024, 13.45, ""};
  }
  void add(const std::string& label, double field, double focalLength) {
    EyepieceList& list = state.eyepieces;
    list.label[list.count] = label;
    list.apparentField[list.count] = field;
    list.focalLength[list.count] = focalLength;
    ++list.count;
  }
  // Runs the view until it returns, or until it waits with no key left.
  bool run() {
    EyepieceMenu menu;
    menu.open(state);
    return feedKeys([&](int key) { return menu.feed(state, key); });
  }
  void expectMenuHeader(int top = 7) {
    EXPECT_EQ(row(top), "Press key in < > to");
    EXPECT_EQ(row(top + 1), "select eyepiece. Press");
    EXPECT_EQ(row(top + 2), "<ESC> to skip.");
  }
};

TEST_F(EyepieceViewTest, MenuListsTheEyepiecesUnderTheirLetters) {
  EXPECT_FALSE(run());
  expectMenuHeader();
  EXPECT_EQ(row(10), "<A> 25mm Plossl");
  EXPECT_EQ(row(11), "<B> 9mm Ortho");
  EXPECT_EQ(row(12), "<C> 40mm Wide");
  EXPECT_EQ(row(13), "");
}

TEST_F(EyepieceViewTest, NoEyepiecesShowsOnlyTheHeaderAndOnlyEscLeaves) {
  state.eyepieces.count = 0;
  keys({'A', 'a', '@', kKeyNoCharacter});
  EXPECT_FALSE(run());
  EXPECT_EQ(frontend.waits, 1);  // every key kept the menu up
  expectMenuHeader();
  EXPECT_EQ(row(10), "");
  EXPECT_EQ(state.view.scale, kInitialScale);
  keys({kKeyEscape});
  EXPECT_TRUE(run());
}

TEST_F(EyepieceViewTest, TwentyEyepiecesEndAtT) {
  state.eyepieces.count = 0;
  for (int i = 0; i < kMaxEyepieces; ++i) add("E" + std::to_string(i + 1), 50, 10 + i);
  EXPECT_FALSE(run());
  EXPECT_EQ(row(10), "<A> E1");
  EXPECT_EQ(row(29), "<T> E20");
  EXPECT_EQ(row(30), "");
  expectMenuHeader();  // nothing scrolled
}

TEST_F(EyepieceViewTest, InvalidKeyWritesTheMenuAgain) {
  // At the first wait the side column is blanked and 'D' (no fourth
  // eyepiece) pressed; at the second the menu must stand again.
  std::string second;
  frontend.onWait = [&](Platform&) {
    if (frontend.waits == 1) {
      clearSideColumn(state);
      keys({'D'});
    } else {
      second = row(7) + "|" + row(12);
    }
  };
  EXPECT_FALSE(run());
  EXPECT_EQ(frontend.waits, 2);
  EXPECT_EQ(second, "Press key in < > to|<C> 40mm Wide");
  EXPECT_EQ(state.view.scale, kInitialScale);
}

TEST_F(EyepieceViewTest, EscLeavesScaleAndPictureAndRestoresTheText) {
  state.view.grid = 1;
  state.view.scale = 0.5;
  setPixel(screen(), 300, 300, 5);
  keys({kKeyEscape});
  EXPECT_TRUE(run());
  EXPECT_EQ(state.view.scale, 0.5);
  EXPECT_EQ(state.view.grid, 1);
  EXPECT_EQ(pixel(300, 300), 5);
  EXPECT_EQ(row(7), "<ESC> New Date");
  EXPECT_EQ(row(18), "Any other key stops");
  EXPECT_EQ(row(19), "");
  EXPECT_EQ(row(2).substr(0, 14), " 3 / 15 / 2024");
  EXPECT_EQ(row(3).substr(0, 12), "Mimas    ( )");
}

TEST_F(EyepieceViewTest, WorkedExampleReadoutScaleAndCircle) {
  state.view.grid = 1;
  state.markers.moon[4].moonPrev = PixelPosition{300, 300};
  state.markers.moon[4].underMoon = 7;
  keys({'A'});
  EXPECT_TRUE(run());
  // power 81.28, true field 180000 / 81.28 = 2214.6 arc seconds.
  const double power = kTelescope80Inches / 25;
  const double trueFieldArcsec = 50 * 3600 / power;
  EXPECT_NEAR(power, 81.28, 0.005);
  EXPECT_NEAR(trueFieldArcsec, 2214.6, 0.05);
  EXPECT_DOUBLE_EQ(state.view.scale, 300 / (trueFieldArcsec * 9));
  EXPECT_NEAR(state.view.scale, 0.01505, 5e-6);
  EXPECT_EQ(state.view.grid, 0);
  EXPECT_EQ(state.markers.moon[4].moonPrev.x, 0);
  EXPECT_EQ(state.markers.moon[4].underMoon, 0);

  EXPECT_EQ(row(18), "Any other key stops");
  EXPECT_EQ(row(19), "25mm Plossl");
  EXPECT_EQ(row(20), "Power:   81");
  EXPECT_EQ(row(21), "FOV: 2215 Arc Sec");
  EXPECT_EQ(row(2),
            " 3 / 15 / 2024   UT: 13.45  NORTH IS UP   GRID SIZE: 369.1 ARC SEC");  // 2214.6 / 6

  // Circle of radius 150 in light blue around (416, 240); the globe shrank to
  // a few pixels (82.73 units, about 2.5 pixels across).
  for (auto [x, y] : {std::pair{566, 240}, {266, 240}, {416, 90}, {416, 390}})
    EXPECT_EQ(pixel(x, y), 9) << x << "," << y;
  int onCircle = 0, offCircle = 0;
  for (int y = 80; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (pixel(x, y) == 9) {
        const double r = std::hypot(x - 416, y - 240);
        (r > 149 && r < 151 ? onCircle : offCircle)++;
      }
  EXPECT_GT(onCircle, 800);
  EXPECT_EQ(offCircle, 0);
  // Inside the box, globe and rings (outer edge 188.59 * 0.01505 = 2.8 pixels) stay within
  // a few pixels of the centre.
  for (int colour : {7, 8, 15}) {
    EXPECT_GT(count(colour, 410, 234, 422, 246), 0) << colour;
    EXPECT_EQ(count(colour, 193, 82, 637, 398), count(colour, 410, 234, 422, 246)) << colour;
  }
}

TEST_F(EyepieceViewTest, LowerCaseSelectsLikeUpperCase) {
  keys({'b'});
  EXPECT_TRUE(run());
  const double lower = state.view.scale;
  EXPECT_EQ(row(19), "9mm Ortho");
  state.view.scale = kInitialScale;
  keys({'B'});
  EXPECT_TRUE(run());
  EXPECT_EQ(state.view.scale, lower);
  EXPECT_DOUBLE_EQ(lower, 300 / (42 * 3600 / (kTelescope80Inches / 9) * 9));
}

TEST_F(EyepieceViewTest, ReadoutTooWideForItsPicture) {
  state.eyepieces.telescopeFocalLength = 10000;
  add("Tiny", 50, 1);  // power 10000, true field 18 arc seconds
  keys({'D'});
  EXPECT_TRUE(run());
  EXPECT_EQ(row(20), "Power: %10000");
  EXPECT_EQ(row(21), "FOV:   18 Arc Sec");
}

TEST_F(EyepieceViewTest, UnusableEyepieceIsRefusedAndTheMenuStaysUsable) {
  add("Broken", 50, 0);  // D: focal length 0
  add("Blind", 0, 10);   // E: field 0
  state.view.grid = 1;
  state.view.scale = 0.5;
  setPixel(screen(), 300, 300, 5);
  keys({'D'});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(7), "Eyepiece D cannot be");
  EXPECT_EQ(row(8), "used: its focal length");
  EXPECT_EQ(row(9), "or field is 0.");
  expectMenuHeader(10);
  EXPECT_EQ(row(13), "<A> 25mm Plossl");
  EXPECT_EQ(row(17), "<E> Blind");
  EXPECT_EQ(state.view.scale, 0.5);
  EXPECT_EQ(state.view.grid, 1);
  EXPECT_EQ(pixel(300, 300), 5);
  for (int r = 7; r <= 30; ++r) EXPECT_LE(row(r).size(), 22u) << r;

  // An unlisted key keeps the message; ESC then leaves as usual.
  keys({'e', 'Z', kKeyEscape});
  EXPECT_TRUE(run());
  EXPECT_EQ(row(7), "<ESC> New Date");
  EXPECT_EQ(state.view.scale, 0.5);
  EXPECT_EQ(state.view.grid, 1);

  // A usable letter after a refusal is taken.
  keys({'E', 'A'});
  EXPECT_TRUE(run());
  EXPECT_EQ(row(19), "25mm Plossl");
  EXPECT_EQ(state.view.grid, 0);
}

TEST_F(EyepieceViewTest, RefusalWithALongListLeavesTheHeaderOut) {
  state.eyepieces.count = 0;
  for (int i = 0; i < kMaxEyepieces; ++i) add("E" + std::to_string(i + 1), 50, i == 19 ? 0 : 10);
  keys({'T'});
  EXPECT_FALSE(run());
  EXPECT_EQ(row(7), "Eyepiece T cannot be");
  EXPECT_EQ(row(10), "<A> E1");
  EXPECT_EQ(row(29), "<T> E20");
  EXPECT_EQ(row(30), "");
}

}  // namespace

}  // namespace saturnchart
