// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer progress display: its rounding, when it asks for a repaint, and what it paints
// (black frame, white inside with blue digits, blue fill with white digits).
#include <gtest/gtest.h>

#include "link_fixture.h"

namespace {

// Stands in for a real dialog's procedure: only a DrawItem message that carries a surface reaches
// ProgressDraw, and false is returned for the rest. It ignores which control is drawn, so the same
// procedure serves 101 and the tiny 102.
bool ProgressProbe(Dialog&, const Message& msg) {
  if (msg.kind != Message::DrawItem || msg.surface == nullptr) return false;
  ProgressDraw(*msg.surface);
  return true;
}

// 100 x 14 dialog units: 150 x 28 pixels on the headless back end, 148 x 26 inside the frame.
const DialogTemplate kProbe{"LinkProgressProbe",
                            "Probe",
                            120,
                            40,
                            "MS Sans Serif",
                            8,
                            kDialogModal,
                            {{101, ControlKind::OwnerDrawButton, "", 10, 10, 100, 14, kDisabled},
                             {102, ControlKind::OwnerDrawButton, "", 10, 26, 1, 1, kDisabled}}};
// Declared after kProbe because objects in one file are initialised in order. WithProbe later
// finds the template by name.
TemplateRegistrar regProbe(&kProbe);

// Runs a test body while the probe dialog is up, since the progress functions work on a control of
// a live dialog.
class ProgressTest : public LinkFixture {
 protected:
  // The script is registered before DialogBoxParam because that call runs it. End(0) closes the
  // modal dialog once the body is done, and ProgressRelease follows only after the dialog is gone,
  // so each test starts with its own ProgressInit.
  void WithProbe(std::function<void(HeadlessDialog&)> body) {
    backend.OnDialog("LinkProgressProbe", [body](HeadlessDialog& dlg) {
      body(dlg);
      dlg.End(0);
    });
    Platform().DialogBoxParam(kNoWindow, "LinkProgressProbe", ProgressProbe, 0);
    ProgressRelease();
  }
};

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kBlue{0, 0, 255};

TEST(ProgressPercent, RoundsToTheNearestPercentAndStopsAtAHundred) {
  struct Case {
    int position, range, percent;
  };
  // 7 of 1439 is 0.49 percent and rounds to 0, while 8 is 0.56 and rounds to 1. 1453 of 503 is
  // held at 100, and a range of 0 gives 100 instead of a division by zero.
  const Case cases[] = {{0, 1439, 0},      {7, 1439, 0},     {8, 1439, 1},      {719, 1439, 50},
                        {1438, 1439, 100}, {498, 499, 100},  {497, 499, 100},   {251, 503, 50},
                        {503, 503, 100},   {1453, 503, 100}, {1453, 1453, 100}, {0, 0, 100}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressPercent(c.position, c.range), c.percent) << c.position << "/" << c.range;
  }
}

TEST_F(ProgressTest, AtZeroItReadsZeroPercentInBlueOnWhiteInsideTheBlackFrame) {
  WithProbe([](HeadlessDialog& dlg) {
    ProgressInit(dlg, 101, 1439);
    EXPECT_EQ(dlg.InvalidateCount(101), 0);  // init paints nothing
    const Drawing d = dlg.Draw(101);
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.lines[0].pen, kBlack);
    const std::vector<Point> frame = d.lines[0].points;
    ASSERT_EQ(frame.size(), 5u);
    // The last point repeats the first to close the frame. These are pixels that get drawn, so the
    // far corner is 149, 27; the fill's right and bottom below are exclusive, which makes 1 to 149
    // the 148 pixels inside.
    const int expected[5][2] = {{0, 0}, {149, 0}, {149, 27}, {0, 27}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(frame[i].x, expected[i][0]);
      EXPECT_EQ(frame[i].y, expected[i][1]);
    }
    ASSERT_EQ(d.fills.size(), 1u);
    EXPECT_EQ(d.fills[0].colour, kWhite);
    EXPECT_EQ(d.fills[0].rect.left, 1);
    EXPECT_EQ(d.fills[0].rect.right, 149);
    EXPECT_EQ(d.fills[0].rect.top, 1);
    EXPECT_EQ(d.fills[0].rect.bottom, 27);
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, "0%");
    EXPECT_EQ(d.texts[0].colour, kBlue);
    // Centred inside: (148 - 2 * 7) / 2 and (26 - 16) / 2, one pixel in from the frame.
    EXPECT_EQ(d.texts[0].x, 1 + 67);
    EXPECT_EQ(d.texts[0].y, 1 + 5);
  });
}

TEST_F(ProgressTest, HalfWayTheLeftHalfIsBlueWithWhiteDigitsThatChangeColourAtTheEdge) {
  WithProbe([](HeadlessDialog& dlg) {
    ProgressInit(dlg, 101, 1439);
    ProgressSetPosition(719);
    EXPECT_EQ(gProgressBar.percent, 50);
    // The fill is worked out from the rounded percent, not from the position: 7450 / 100 gives 74.
    EXPECT_EQ(gProgressBar.filled, 74);  // (50 * 148 + 50) / 100
    const Drawing d = dlg.Draw(101);
    ASSERT_EQ(d.fills.size(), 2u);
    EXPECT_EQ(d.fills[0].colour, kWhite);
    // The two fills meet at 1 + 74 = 75 without a gap or an overlap.
    EXPECT_EQ(d.fills[0].rect.left, 75);
    EXPECT_EQ(d.fills[1].colour, kBlue);
    EXPECT_EQ(d.fills[1].rect.left, 1);
    EXPECT_EQ(d.fills[1].rect.right, 75);
    // The same text is painted twice at the same place, each time clipped to one side of 75, so a
    // digit lying across the edge shows both colours.
    ASSERT_EQ(d.texts.size(), 2u);
    EXPECT_EQ(d.texts[0].text, "50%");
    EXPECT_EQ(d.texts[0].colour, kBlue);
    EXPECT_EQ(d.texts[0].clip.left, 75);
    EXPECT_EQ(d.texts[1].colour, kWhite);
    EXPECT_EQ(d.texts[1].clip.right, 75);
    EXPECT_EQ(d.texts[0].x, d.texts[1].x);
  });
}

TEST_F(ProgressTest, PastTheRangeTheBarStaysFullAtAHundred) {
  WithProbe([](HeadlessDialog& dlg) {
    ProgressInit(dlg, 101, kWriteRangeOneBlock);
    ProgressSetPosition(1453);  // a recovery write sends three blocks against the 503 range
    const Drawing d = dlg.Draw(101);
    // With all 148 pixels filled there is no white part left, so the white fill and the blue text
    // are left out, not painted empty.
    ASSERT_EQ(d.fills.size(), 1u);
    EXPECT_EQ(d.fills[0].colour, kBlue);
    EXPECT_EQ(d.fills[0].rect.right, 149);
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, "100%");
    EXPECT_EQ(d.texts[0].colour, kWhite);
  });
}

TEST_F(ProgressTest, ARepaintIsAskedOnlyWhenThePercentOrTheFillChanges) {
  WithProbe([](HeadlessDialog& dlg) {
    ProgressInit(dlg, 101, 1439);
    ProgressSetPosition(5);  // still 0%
    EXPECT_EQ(dlg.InvalidateCount(101), 0);
    // 100 of 1439 rounds to 7 percent, which is 10 pixels of fill, so one repaint is asked. The
    // second call gives the same two values and asks for none.
    ProgressSetPosition(100);
    ProgressSetPosition(100);
    EXPECT_EQ(dlg.InvalidateCount(101), 1);
    ProgressSetPosition(1438);
    EXPECT_EQ(dlg.InvalidateCount(101), 2);
    // Going backwards counts as a change too, as happens when a transfer starts again.
    ProgressSetPosition(0);
    EXPECT_EQ(dlg.InvalidateCount(101), 3);
  });
}

TEST_F(ProgressTest, AControlWithNoRoomInsideGetsItsFrameOnly) {
  WithProbe([](HeadlessDialog& dlg) {
    ProgressInit(dlg, 102, 1439);  // 1 x 1 dialog units: 1 x 2 pixels, nothing inside
    ProgressSetPosition(719);
    const Drawing d = dlg.Draw(102);
    // The frame alone uses up the control's pixels, so fills and digits must be skipped, even at
    // 50 percent.
    EXPECT_EQ(d.lines.size(), 1u);
    EXPECT_TRUE(d.fills.empty());
    EXPECT_TRUE(d.texts.empty());
  });
}

}  // namespace
