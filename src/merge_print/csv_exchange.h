// SPDX-License-Identifier: GPL-3.0-or-later
// Channel lists as CSV, in the generic column format that multi-radio programmers and repeater
// directories exchange: writing a document's programmed memory channels, reading such a file
// into channel records of this radio (refusing, by line number, every row it cannot take), and
// placing the channels read into a document the way a merge from another radio type places them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_record.h"
#include "image/edition.h"
#include "image/radio_document.h"

// The columns written, in this order. Readers take them in any order, with further columns.
inline constexpr std::string_view kCsvHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
    "TStep,Skip,Comment";

// A channel list bigger than this is no channel list of a 99-channel radio.
inline constexpr std::size_t kMaxCsvFileSize = 1 << 20;

// One record of a CSV text: its fields (quotes removed) and the line it starts on (1-based). A
// quoted field may hold commas, doubled quotes and line breaks. Empty lines are no records.
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};
std::vector<CsvRow> SplitCsv(std::string_view text);
// One record's text without its line break: fields holding a comma, a quote, a line break or
// surrounding spaces are quoted, with their quotes doubled.
std::string JoinCsvFields(const std::vector<std::string>& fields);

// The header and one row per programmed memory channel, in channel order, lines ending in CR LF.
// Text is written as UTF-8 (the document holds Latin-1). Every row carries a step of the standard
// list: a record whose step index lies beyond the edition's table is written with the first step
// of its own frequency unit, a tone or code index beyond its table as the table's first entry,
// and notes gets "channel N: ..." for each of these.
std::string ChannelsToCsv(const DocumentData& doc, Edition edition);
std::string ChannelsToCsv(const DocumentData& doc, Edition edition,
                          std::vector<std::string>& notes);

// A row taken: the record this radio stores for it, and the PC-side texts of the channel.
struct CsvChannel {
  int line = 0;
  ChannelRecordBytes record{};
  std::string alphaText;  // Latin-1, at most 4 characters; empty for no alpha tag
  std::string comment;    // Latin-1, at most 31 characters
  // The row's Location as a channel number (1-based), -1 when it is no whole number; its text.
  int location = -1;
  std::string locationText;
  // A simplex row says nothing about the repeater shift: over a programmed channel that is not
  // split, the channel keeps its own.
  bool statesShift = true;
};

struct CsvMessage {
  int line = 0;
  std::string text;
};

struct CsvChannelList {
  std::vector<CsvChannel> channels;
  std::vector<CsvMessage> refused;  // rows that cannot be taken, with the reason
  std::vector<CsvMessage> notes;    // rows taken with something the radio changed
  bool hasLocation = false;         // the header names a Location column
};

// The frequencies a channel may have, hertz, both ends acceptable.
struct CsvFrequencyRange {
  std::int32_t low = 0;
  std::int32_t high = 0;
};

// Reads the rows of a CSV file's bytes (UTF-8, or Latin-1 when they are not valid UTF-8). The
// first record is the header; a header naming a column twice is refused. A row is built the way
// a merge builds a channel of another radio type (unit and step from the frequency, CTCSS tone
// from the table, visible, high power), keeping what the row says beyond that: its repeater
// offset, a step of this radio that fits its frequency, a DCS code, and its name, shown. Every
// change the radio forces on a row taken gets a note.
CsvChannelList ReadChannelsCsv(std::string_view bytes, Edition edition, CsvFrequencyRange range);

// The line "IN.csv:LINE: text", as the command line and the message boxes list them.
std::string CsvMessageLine(std::string_view fileName, const CsvMessage& message);

// The notes of the rows not refused, in their order.
std::vector<CsvMessage> NotesOfRowsTaken(const std::vector<CsvMessage>& notes,
                                         const std::vector<CsvMessage>& refused);
// Refusals and notes in line order, as a user reads the file; notes of refused rows are left out.
std::vector<CsvMessage> CsvMessagesInLineOrder(const std::vector<CsvMessage>& refused,
                                               const std::vector<CsvMessage>& notes);

enum class CsvPlacement {
  Placed,
  IllegalStart,  // start outside 1..ChannelCount
  NoRoom,        // more channels than room from the start
};
// Places the channels from the 1-based start channel on, with the room rule of a merge: without
// overwrite only the empty channels from start up to the next programmed one count; with
// overwrite every channel from start to the end. Writes nothing unless all fit; then each
// destination is stored as StoreCsvChannel stores it, and the current-channel bytes are repaired.
CsvPlacement PlaceCsvChannels(DocumentData& doc, const std::vector<CsvChannel>& channels, int start,
                              bool overwrite);

// The rows that cannot go to their Location: outside the document's channels, a programmed
// channel without overwrite, or a channel an earlier row takes already. By line.
std::vector<CsvMessage> CheckCsvLocations(const DocumentData& doc,
                                          const std::vector<CsvChannel>& channels, bool overwrite);
// Stores each channel at its Location, skipping those CheckCsvLocations refuses, then repairs
// the current-channel bytes. Answers how many were stored.
int PlaceCsvChannelsAtLocations(DocumentData& doc, const std::vector<CsvChannel>& channels,
                                bool overwrite);

// Channel n (0-based) becomes the row's channel: record, programmed mark, alpha text, comment.
// Over a programmed channel only what a CSV row carries changes (frequencies, shift, step, tone
// mode, tone, DCS code, skip, alpha tag); power, ARTS, mask, paging, clock shift and the other
// bits (byte 0 bit 6, the top bits of the tone and code bytes) stay, and so does "Show" when the
// alpha tag stays the same.
void StoreCsvChannel(DocumentData& doc, int n, const CsvChannel& channel);

// The whole file as bytes, or the reason it cannot be had ("Cannot open file:\n%s", too big).
std::optional<std::string> ReadCsvFile(const std::string& path, std::string& problem);
// Writes the text beside the target and renames it over the target, so a failed write leaves an
// existing file as it was. False with the reason in problem.
bool WriteCsvFile(const std::string& path, std::string_view text, std::string& problem);
