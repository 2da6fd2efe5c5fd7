// SPDX-License-Identifier: GPL-3.0-or-later
// The paging and autodial commands: paging options, page code memories, autodial memories. Each
// command edits the scratch copy of the document in its dialog and commits it after OK.
#pragma once

#include <string>
#include <string_view>

#include "image/radio_document.h"
#include "paging/paging_controls.h"
#include "platform/platform.h"

// The menu commands; each answers its dialog's result (0 = OK, -1 = Cancel or closed).
int ShowPagingOptions();
int ShowPageCodes();
int ShowAutodial();

// ---------------------------------------------------------------------------------------------
// "FT-10 Paging Options" (both editions), template "DlgPageOptions".

bool DLGPROCPAGEOPTIONS(Dialog& dlg, const Message& msg);

// ---------------------------------------------------------------------------------------------
// "DTMF Page Codes", template "DlgPageCodes". Ten 2-byte slots: slot 0 is the channel records'
// "C" code and is never edited here, slot 1 the personal code "P", slots 2..9 page codes 1..8.

inline constexpr int kPersonalCodeSlot = 1;
inline constexpr int kPageCodeMemories = 8;  // in slots 2..9

// The slot's three digits as text; a nibble of 10-15 shows as 0.
std::string FormatPageCode(const RadioImage& image, int slot);

// Stores text as the slot's code with its Decode flag; bits 4, 6 and 7 of the first byte keep
// their values. Accepts exactly three decimal digits, or blank text (stored as 000); answers false
// and changes nothing for any other text.
bool StorePageCode(RadioImage& image, int slot, std::string_view text, bool decode);

bool DLGPROCPAGECODES(Dialog& dlg, const Message& msg);

// ---------------------------------------------------------------------------------------------
// "Auto Dial Memories", template "DlgAutoDial": ten DTMF numbers of up to 15 digits.

inline constexpr int kAutodialMaxDigits = 15;

// The display option of the autodial dialog. It lives for the whole run of the program (it is in
// neither the document nor the profile) and keeps its state from one opening to the next.
struct AutodialState {
  bool useSymbols = true;  // show the keys 0xE and 0xF as * and #, not E and F
};
inline AutodialState gAutodial;

// A digit string as shown: 7 digits as 555-0123, 11 digits as 1-234-567-8901, others unchanged.
std::string FormatAutodialNumber(std::string_view digits);

// The text without its spaces and '-' characters.
std::string StripNumberSeparators(std::string_view text);

// Checks number field memory (0..9) of the open autodial dialog and stores it in the scratch
// document's image. On bad input it shows why, puts the focus in the field and answers false.
bool ReadAutodialField(Dialog& dlg, int memory);

bool DLGPROCAUTODIAL(Dialog& dlg, const Message& msg);
