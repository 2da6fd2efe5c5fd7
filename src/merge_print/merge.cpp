// SPDX-License-Identifier: GPL-3.0-or-later
// The merge command: loading the source file, the qualifying tests, the proposed start channel,
// the placement of the merged channels and the "Merge Memories" dialog.
#include "merge_print/merge.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "channels/channel_ops.h"
#include "image/program_state.h"
#include "image/rdf_file.h"
#include "merge_print/merge_print.h"
#include "platform/center_dialog.h"

namespace {
using Ids = MergeIds;

// Beyond 65535 bytes the header's sizes and offsets could not describe the file.
constexpr std::uint32_t kMaxSourceSize = 65536;

// 144.000-148.000 MHz and 430.000-450.000 MHz in 10 Hz units, whatever the edition.
constexpr std::int32_t kHamBands[][2] = {{14400000, 14800000}, {43000000, 45000000}};

bool IsHamFrequency(std::int32_t r) {
  return std::any_of(std::begin(kHamBands), std::end(kHamBands),
                     [r](const auto& band) { return band[0] <= r && r <= band[1]; });
}

// Only a-z: the text is Latin-1 and the key test has always ignored other letters' case.
std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::optional<MergeSource> LoadFailed(const std::string& text) {
  ShowMessage(gProgram.mainWindow, text, gProgram.title, MsgButtons::Ok, MsgIcon::Stop);
  return std::nullopt;
}

// A number typed into a field: leading and trailing spaces allowed, anything else reads as 0.
unsigned ReadUnsigned(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  unsigned long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    if (value > 0xFFFFFFFFul) return 0;
  }
  if (text.find_first_not_of(' ', i) != std::string::npos) return 0;
  return static_cast<unsigned>(value);
}

// The first min(entry size, slot size) bytes of the entry go into the slot, the last of them made
// the text's end. An entry that cannot be read leaves an empty text, so that nothing of a
// channel that was overwritten stays behind.
void CopyTextEntry(std::span<const std::uint8_t> entry, std::uint8_t* slot, std::size_t slotSize) {
  const std::size_t count = std::min(entry.size(), slotSize);
  if (count == 0) {
    slot[0] = 0;
    return;
  }
  std::memcpy(slot, entry.data(), count);
  slot[count - 1] = 0;
}

const MergeSource& Source() {
  return *gMerge.source;
}

// Channel k's summary when the channel is eligible: decoded once for every test of the channel.
std::optional<SummaryEntry> EligibleSummary(const MergeSource& source, int k) {
  std::optional<SummaryEntry> entry = source.Summary(k);
  if (!entry || !entry->inUse) return std::nullopt;
  if (entry->rx < gProgram.lowLimit / 10 || entry->rx > gProgram.highLimit / 10) {
    return std::nullopt;
  }
  return entry;
}

// The band and key filters, for an eligible channel k receiving on rx.
bool PassesFilters(const MergeSource& source, const MergeSettings& settings, int k,
                   std::int32_t rx) {
  if (settings.onlyHam && !IsHamFrequency(rx)) return false;
  if (settings.useKey && !settings.upperKey.empty() &&
      UpperAscii(source.Comment(k)).find(settings.upperKey) == std::string::npos) {
    return false;
  }
  return true;
}

// Writes the channels of these slots into doc from the 1-based channel start on.
int PlaceSlots(DocumentData& doc, int start, const MergeSource& source,
               const std::vector<int>& slots, Edition edition) {
  int j = start - 1;
  for (int k : slots) {
    if (j >= ChannelCount(doc)) break;
    if (source.SameLayout()) {
      // A channel the source's own radio does not have takes no place.
      const std::optional<ConstChannelRecord> record = source.Record(k);
      if (!record) continue;
      ChannelRecordAt(doc, j)->Assign(record->ToBytes());
      SetChannelProgrammed(doc, j, true);
    } else {
      StoreSummaryChannel(doc, j, *source.Summary(k), edition);
    }
    CopyTextEntry(source.Entry(MergeSource::Table::AlphaText, k),
                  doc.alphaText.data() + kAlphaTextEntrySize * j, kAlphaTextEntrySize);
    CopyTextEntry(source.Entry(MergeSource::Table::Comment, k),
                  doc.comments.data() + kCommentEntrySize * j, kCommentEntrySize);
    if (!source.SameLayout()) ApplyAlphaText(doc, j);
    ++j;
  }
  return j - (start - 1);
}

// While the dialog is open: the source's eligible channels, found once when it opens rather than
// for every count (a file may declare 65,535 slots), and the slots the settings last counted
// select, which OK merges unless a filter changed since.
struct EligibleChannel {
  int slot;
  std::int32_t rx;
};
struct DialogSlots {
  std::vector<EligibleChannel> eligible;
  std::vector<int> selected;
  bool counted = false;
  bool useKey = false, onlyHam = false;
  std::string upperKey;
};
DialogSlots* gSlots = nullptr;  // while the dialog is open
DialogSlots& Slots() {
  return *gSlots;
}

void FindEligible() {
  DialogSlots& slots = Slots();
  slots.eligible.clear();
  slots.counted = false;
  const MergeSource& source = Source();
  for (int k = 1; k <= source.SlotCount(); ++k) {
    if (const std::optional<SummaryEntry> entry = EligibleSummary(source, k)) {
      slots.eligible.push_back({k, entry->rx});
    }
  }
}

// The slots the settings select, counted again only when a setting that filters has changed.
const std::vector<int>& SelectedSlots() {
  DialogSlots& slots = Slots();
  const MergeSettings& settings = gMerge.settings;
  if (slots.counted && slots.useKey == settings.useKey && slots.onlyHam == settings.onlyHam &&
      slots.upperKey == settings.upperKey) {
    return slots.selected;
  }
  slots.selected.clear();
  for (const EligibleChannel& channel : slots.eligible) {
    if (PassesFilters(Source(), settings, channel.slot, channel.rx)) {
      slots.selected.push_back(channel.slot);
    }
  }
  slots.counted = true;
  slots.useKey = settings.useKey;
  slots.onlyHam = settings.onlyHam;
  slots.upperKey = settings.upperKey;
  return slots.selected;
}

void ShowSelectedCount(Dialog& dlg) {
  dlg.SetInt(Ids::kSelected, static_cast<int>(SelectedSlots().size()));
}

void StoreKey(const std::string& text) {
  gMerge.settings.key = text.substr(0, Ids::kKeyLength);
  gMerge.settings.upperKey = UpperAscii(gMerge.settings.key);
}

void LoadMergeFields(Dialog& dlg) {
  const MergeSettings& settings = gMerge.settings;
  CenterDialog(dlg);
  dlg.LimitText(Ids::kKey, Ids::kKeyFieldLimit);
  StoreKey(settings.key);
  dlg.SetText(Ids::kRadioType, "Radio Type: " + Source().RadioType());
  dlg.SetText(Ids::kKey, settings.key);
  dlg.SetChecked(Ids::kUseKey, settings.useKey);
  dlg.SetChecked(Ids::kOnlyHam, settings.onlyHam);
  dlg.SetChecked(Ids::kOverwrite, settings.overwrite);
  FindEligible();
  dlg.SetInt(Ids::kAvailable, static_cast<int>(Slots().eligible.size()));
  ShowSelectedCount(dlg);
  dlg.SetInt(Ids::kStart, DefaultStartChannel(gDocument.contents));
}

void MergeRefused(const char* text, MsgIcon icon) {
  ShowMessage(gProgram.mainWindow, text, gProgram.title, MsgButtons::Ok, icon);
}

// OK: the start channel, something to merge, and room for it; then the live document changes.
void OnMergeOk(Dialog& dlg) {
  DocumentData& doc = gDocument.contents;
  const int count = ChannelCount(doc);
  const unsigned start = ReadUnsigned(dlg.Text(Ids::kStart));
  if (start < 1 || start > static_cast<unsigned>(count)) {
    MergeRefused("Illegal Start Channel", MsgIcon::Stop);
    dlg.SetFocus(Ids::kStart);
    return;
  }
  const int s = static_cast<int>(start);
  const std::vector<int>& slots = SelectedSlots();
  const int selected = static_cast<int>(slots.size());
  if (selected == 0) {
    MergeRefused("No memories selected for merge", MsgIcon::Information);
    dlg.End(-1);
    return;
  }
  gMerge.settings.overwrite = dlg.IsChecked(Ids::kOverwrite);
  const int room = gMerge.settings.overwrite ? count - s + 1 : EmptyRunLength(doc, s - 1);
  if (selected > room) {
    MergeRefused("Cannot fit selected memories.\nUse lower start channel, and/or select overwrite.",
                 MsgIcon::Stop);
    return;
  }
  PlaceSlots(doc, s, Source(), slots, gProgram.edition);
  ValidateCurrentChannels(doc);
  gDocument.changed = true;
  dlg.End(0);
}

bool OnMergeCommand(Dialog& dlg, int id, int notify) {
  switch (id) {
    case Ids::kKey:
      if (notify != kEditChange) return false;
      StoreKey(dlg.Text(Ids::kKey));
      if (gMerge.settings.useKey) ShowSelectedCount(dlg);
      return true;
    case Ids::kUseKey:
      gMerge.settings.useKey = dlg.IsChecked(Ids::kUseKey);
      ShowSelectedCount(dlg);
      return true;
    case Ids::kOnlyHam:
      gMerge.settings.onlyHam = dlg.IsChecked(Ids::kOnlyHam);
      ShowSelectedCount(dlg);
      return true;
    case kIdOk: OnMergeOk(dlg); return true;
    case kIdCancel: dlg.End(-1); return true;
    case Ids::kHelp:
      Platform().Help(dlg.Window(), gProgram.helpPath, HelpCommand::Context, Ids::kHelpContext);
      return true;
    default: return false;
  }
}

}  // namespace

std::optional<MergeSource> ReadMergeSource(const std::string& path) {
  FileHandle file(OpenForReading(path));
  if (!file.Valid()) return LoadFailed("Cannot open file:\n" + path);

  std::uint8_t header[kHeaderSize];
  if (ReadFully(file.Get(), header, kHeaderSize) < static_cast<std::size_t>(kHeaderSize) ||
      std::memcmp(header + kRdfMagicOffset, kRdfMagic, sizeof kRdfMagic) != 0 ||
      ReadLe32(header + kRdfSizeOffset) >= kMaxSourceSize) {
    return LoadFailed("Not a radio data file:\n" + path);
  }
  // A stated size below the header's is refused before any buffer is made for it, so the header
  // never lands in a buffer too small to hold it.
  const std::size_t size = ReadLe32(header + kRdfSizeOffset);
  if (size < static_cast<std::size_t>(kHeaderSize)) {
    return LoadFailed("Radio data file has invalid format");
  }
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    return LoadFailed("Out of Memory");
  }
  std::memcpy(bytes.data(), header, kHeaderSize);
  // A longer file is fine: what lies after its stated size is not read.
  const std::size_t rest = size - kHeaderSize;
  if (ReadFully(file.Get(), bytes.data() + kHeaderSize, rest) < rest) {
    return LoadFailed("Radio data file has invalid format");
  }
  std::optional<MergeSource> source = MergeSource::FromBytes(std::move(bytes));
  if (!source) return LoadFailed("Radio data file has invalid format");
  return source;
}

std::optional<MergeSource> LoadMergeSource() {
  FileDialogRequest request;
  request.owner = gProgram.mainWindow;
  request.title = "Radio File for Merge";
  request.filters = {{"Radio Files (*.rdf)", "*.rdf"}, {"All files (*.*)", "*.*"}};
  request.initialDir = gProfile.dataDir;
  request.defaultExt = "rdf";
  request.hideReadOnly = true;
  request.pathMustExist = true;
  request.fileMustExist = true;
  if (!Platform().GetOpenFileName(request)) return std::nullopt;
  return ReadMergeSource(request.path);
}

bool Eligible(const MergeSource& source, int k) {
  return EligibleSummary(source, k).has_value();
}

bool Selected(const MergeSource& source, const MergeSettings& settings, int k) {
  const std::optional<SummaryEntry> entry = EligibleSummary(source, k);
  return entry && PassesFilters(source, settings, k, entry->rx);
}

int CountEligible(const MergeSource& source) {
  int count = 0;
  for (int k = 1; k <= source.SlotCount(); ++k) count += Eligible(source, k) ? 1 : 0;
  return count;
}

int CountSelected(const MergeSource& source, const MergeSettings& settings) {
  int count = 0;
  for (int k = 1; k <= source.SlotCount(); ++k) count += Selected(source, settings, k) ? 1 : 0;
  return count;
}

int EmptyRunLength(const DocumentData& doc, int index) {
  if (index < 0) return 0;
  const int count = ChannelCount(doc);
  int i = index;
  while (i < count && !IsChannelProgrammed(doc, i)) ++i;
  return i - index;
}

int DefaultStartChannel(const DocumentData& doc) {
  const int count = ChannelCount(doc);
  int best = 0;
  int longest = 0;
  for (int i = 0; i < count;) {
    const int run = EmptyRunLength(doc, i);
    if (run > longest) {
      best = i;
      longest = run;
      i += run + 1;  // the channel after the run is programmed
    } else {
      ++i;
    }
  }
  return best + 1;
}

int PlaceMergedChannels(DocumentData& doc, int start, const MergeSource& source,
                        const MergeSettings& settings, Edition edition) {
  if (start < 1) return 0;
  std::vector<int> slots;
  for (int k = 1; k <= source.SlotCount(); ++k) {
    if (Selected(source, settings, k)) slots.push_back(k);
  }
  return PlaceSlots(doc, start, source, slots, edition);
}

bool DLGPROCMERGEMEM(Dialog& dlg, const Message& msg) {
  switch (msg.kind) {
    case Message::Init: LoadMergeFields(dlg); return true;
    case Message::Command: return OnMergeCommand(dlg, msg.id, msg.notify);
    case Message::Close: dlg.End(-1); return true;
    default: return false;
  }
}

void ShowMergeMemories() {
  std::optional<MergeSource> source = LoadMergeSource();
  if (!source) return;
  DialogSlots slots;
  gMerge.source = &*source;
  gSlots = &slots;
  Platform().DialogBoxParam(gProgram.mainWindow, "DlgMergeMem", DLGPROCMERGEMEM, 0);
  gMerge.source = nullptr;
  gSlots = nullptr;
}
