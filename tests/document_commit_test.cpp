// SPDX-License-Identifier: GPL-3.0-or-later
// The commit rule: an unchanged copy leaves the document and its flag alone; a changed one
// replaces it, repaired when asked.
#include "image/document_commit.h"

#include <gtest/gtest.h>

#include "app/program_reset.h"
#include "channels/channel_ops.h"
#include "image/program_state.h"
#include "image/radio_document.h"

namespace {

constexpr int kCurrentBank = kImageOffset + 0x00A;
constexpr int kBankCount1 = kImageOffset + 0x05C;
constexpr int kTypeByte = kImageOffset + 0x600;
constexpr int kMapA = kImageOffset + 0x006;

void FreshDocument() {
  ResetProgramState();
  gDocument.contents.Clear();
  gDocument.contents.at(kTypeByte) = 0x02;  // 99 channels
  gDocument.contents.at(kBankCount1) = 30;
  gDocument.contents.at(kMapA) = 0xFE;  // only channel 0 programmed
  for (int i = 1; i < 4; ++i) gDocument.contents.at(kMapA + i) = 0xFF;
}

TEST(DocumentCommit, UnchangedCopyKeepsTheChangedFlagAsItWas) {
  FreshDocument();
  LoadScratchDocument();
  EXPECT_FALSE(CommitScratchDocument(ValidateCurrentChannels));
  EXPECT_FALSE(gDocument.changed);
}

TEST(DocumentCommit, ChangedCopyReplacesTheDocumentAndRepairsWhenAsked) {
  FreshDocument();
  LoadScratchDocument();
  gScratchDocument.at(kCurrentBank) = 5;  // points into a bank without channels
  EXPECT_TRUE(CommitScratchDocument());
  EXPECT_TRUE(gDocument.changed);
  EXPECT_EQ(gDocument.contents.at(kCurrentBank), 5);

  FreshDocument();
  LoadScratchDocument();
  gScratchDocument.at(kCurrentBank) = 5;
  EXPECT_TRUE(CommitScratchDocument(ValidateCurrentChannels));
  EXPECT_EQ(gDocument.contents.at(kCurrentBank), 0);
}

}  // namespace
