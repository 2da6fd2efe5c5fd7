// SPDX-License-Identifier: GPL-3.0-or-later
// Merging from any file into a document with any programmed channels, through File > Merge and
// the "Merge Memories" dialog with any settings and start channel. A merge changes channel slots
// only: records, empty maps, alpha text and comment slots of existing channels, and the
// current-channel bytes the repair afterwards may point elsewhere. Every other byte of the
// document stays. Channels are written only in the run from the start channel on, never more
// than were selected; without overwrite no programmed channel is touched; and a merge that does
// not happen changes nothing at all.
#include <cstring>

#include "channels/channel_ops.h"
#include "fuzz_document.h"
#include "fuzz_program.h"
#include "fuzz_target.h"
#include "image/image_layout.h"
#include "image/new_document.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "merge_print/merge.h"
#include "merge_print/merge_print.h"

namespace {
using Ids = MergeIds;

struct Choices {
  bool useKey, onlyHam, overwrite;
  bool typeKey;
  std::string key;
  int startMode;  // 0 the proposed channel, 1 a number, 2 any text
  std::string start;
};

Choices ReadChoices(FuzzReader& in) {
  Choices c{};
  c.useKey = in.Bool();
  c.onlyHam = in.Bool();
  c.overwrite = in.Bool();
  c.typeKey = in.Bool();
  if (c.typeKey) c.key = in.Text(40);
  c.startMode = in.Pick(0, 2);
  if (c.startMode == 1) c.start = std::to_string(in.Byte() % 110);
  if (c.startMode == 2) c.start = in.Text(8);
  return c;
}

struct Seen {
  bool opened = false;
  int available = 0, selected = 0, start = 0;
  bool stayedOpen = false;
};

void Run(FuzzInput input) {
  FuzzReader in(input);
  HeadlessBackend& backend = FreshProgramWithChannels(in);
  const Choices choices = ReadChoices(in);
  const FuzzBytes file = in.Rest();
  MemoryFile source(file);

  const DocumentData before = gDocument.contents;
  const int count = ChannelCount(before);
  Seen seen;
  backend.OnDialog("DlgMergeMem", [&](HeadlessDialog& dlg) {
    seen.opened = true;
    if (choices.useKey) dlg.Click(Ids::kUseKey);
    if (choices.onlyHam) dlg.Click(Ids::kOnlyHam);
    if (choices.overwrite) dlg.Click(Ids::kOverwrite);
    if (choices.typeKey) dlg.Type(Ids::kKey, choices.key);
    if (choices.startMode != 0) dlg.Type(Ids::kStart, choices.start);
    seen.available = std::stoi(dlg.Text(Ids::kAvailable));
    seen.selected = std::stoi(dlg.Text(Ids::kSelected));
    seen.start = std::atoi(dlg.Text(Ids::kStart).c_str());
    dlg.Click(1);
    if (dlg.Ended()) return;
    seen.stayedOpen = true;
    dlg.Click(2);
  });
  backend.QueueFileAnswer(source.Path());
  ShowMergeMemories();

  if (!seen.opened) {
    // The file was refused: one stop box, no dialog, nothing changed.
    FUZZ_EXPECT(backend.UnusedScripts().size() == 1);
    FUZZ_EXPECT(backend.Boxes().size() == 1);
    FUZZ_EXPECT(backend.Boxes().front().icon == MsgIcon::Stop);
    FUZZ_EXPECT(gDocument.contents == before && !gDocument.changed);
    const bool header = file.size() >= 180 && std::memcmp(file.data(), "RDF\0", 4) == 0 &&
                        ReadLe32(file.data() + 12) < 65536;
    if (!header)
      FUZZ_EXPECT(backend.Boxes().front().text == "Not a radio data file:\n" + source.Path());
    backend.Reset();
    return;
  }
  ExpectBackendClean(backend);
  FUZZ_EXPECT(seen.selected >= 0 && seen.selected <= seen.available);

  if (!gDocument.changed) {
    FUZZ_EXPECT(gDocument.contents == before);
    FUZZ_EXPECT(backend.Boxes().size() == 1);  // why nothing was merged
    return;
  }
  // A merge happened: from a start inside the channels, with something selected.
  FUZZ_EXPECT(!seen.stayedOpen);
  FUZZ_EXPECT(backend.Boxes().empty());
  const int s = seen.start;
  FUZZ_EXPECT(s >= 1 && s <= count && seen.selected >= 1);
  const DocumentData& after = gDocument.contents;
  ExpectOnlyChannelsPlaced(before, after, s - 1, seen.selected);
  if (!gMerge.settings.overwrite) {
    for (int n = 0; n < count; ++n) {
      if (IsChannelProgrammed(before, n)) FUZZ_EXPECT(SameChannel(before, after, n));
    }
  }
}

// Documents the program writes: new ones of both editions and keypads (from tavrix-cli), and
// ones with programmed channels, alpha texts and comments, saved as a save writes them.
std::vector<FuzzSeed> Seeds(const SeedSources& sources) {
  std::vector<FuzzBytes> files;
  for (const FuzzSeed& file : sources.programFiles) files.push_back(file.bytes);
  for (bool keypad99 : {false, true}) {
    DocumentData doc;
    MakeNewDocumentContents(doc, Edition::Ft10, keypad99);
    const char* comments[] = {"RPT club", "simplex", "rpt north", "weather", "Rpt"};
    for (int n = 1; n < ChannelCount(doc); n += 3) {
      ChannelRecord rec = *ChannelRecordAt(doc, n);
      rec.Assign(ChannelRecordAt(std::as_const(doc), 0)->ToBytes());
      rec.setRxUnits(29000 + 20 * n);  // 145.000 MHz on
      rec.setShiftMode(n % 4);
      rec.setToneMode(n % 3);
      rec.setCtcssIndex(n % 40);
      SetChannelProgrammed(doc, n, true);
      SetChannelAlphaText(doc, n, "C" + std::to_string(n));
      SetChannelComment(doc, n, comments[n % 5]);
    }
    BuildChannelSummary(doc, Edition::Ft10);
    files.emplace_back(doc.data(), doc.data() + kDocumentSize);
    // The same channels as another radio's file would carry them: only the header says so.
    FuzzBytes foreign = files.back();
    std::memcpy(foreign.data() + 4, "XR77", 4);
    foreign[8] = 2;
    files.push_back(foreign);
  }
  std::vector<FuzzSeed> seeds;
  int n = 0;
  for (const FuzzBytes& file : files) {
    for (int variant = 0; variant < 3; ++variant) {
      FuzzWriter w;
      WriteProgramWithChannels(w, variant == 1, variant != 2, variant == 2 ? 0x0F : 0x00);
      w.Bool(variant == 1).Bool(variant == 2).Bool(variant == 2);  // key, ham, overwrite
      w.Bool(variant == 1);
      if (variant == 1) w.Text("rpt");
      w.Pick(0, variant == 2 ? 1 : 0);
      if (variant == 2) w.Byte(1);
      w.Bytes(file);
      seeds.push_back({"file-" + std::to_string(n) + "-" + std::to_string(variant), w.Take()});
    }
    ++n;
  }
  return seeds;
}

}  // namespace

const FuzzTarget kMergeTarget{"merge", Run, Seeds};
