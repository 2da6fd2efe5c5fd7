// The headless back end the dialog tests drive.
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

namespace {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { SetPlatform(&backend); }
  void TearDown() override {
    EXPECT_TRUE(backend.Failures().empty()) << backend.Failures().front();
    SetPlatform(nullptr);
  }
  HeadlessBackend backend;
};

TEST_F(HeadlessTest, MessageBoxesAreRecordedAndAnsweredFromTheQueueThenAsClosed) {
  backend.QueueAnswer(kIdYes);
  EXPECT_EQ(
      ShowMessage(7, "Save changes?", "FT-10 Tavrix", MsgButtons::YesNoCancel, MsgIcon::Question),
      kIdYes);
  struct Case {
    MsgButtons buttons;
    int answer;
  };
  const Case closed[] = {{MsgButtons::Ok, kIdOk},
                         {MsgButtons::OkCancel, kIdCancel},
                         {MsgButtons::YesNo, kIdNo},
                         {MsgButtons::YesNoCancel, kIdCancel},
                         {MsgButtons::RetryCancel, kIdCancel}};
  for (const Case& c : closed) EXPECT_EQ(ShowMessage(0, "text", "caption", c.buttons), c.answer);

  ASSERT_EQ(backend.Boxes().size(), 6u);
  const auto& first = backend.Boxes().front();
  EXPECT_EQ(first.owner, 7);
  EXPECT_EQ(first.text, "Save changes?");
  EXPECT_EQ(first.caption, "FT-10 Tavrix");
  EXPECT_EQ(first.buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(first.icon, MsgIcon::Question);
  EXPECT_EQ(backend.Boxes().back().icon, MsgIcon::Stop);

  backend.Reset();
  EXPECT_TRUE(backend.Boxes().empty());
}

}  // namespace
