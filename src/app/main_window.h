// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its life (close with the save prompt, destroy, focus), the dispatch of every
// menu command, the Get data and Send data commands, and the About box.
#pragma once

#include <string>

#include "image/radio_document.h"
#include "platform/platform.h"

// The window procedure of the class "FT10MainWin". Answers true for every message it handles.
bool WNDPROCMAIN(WindowId window, const Message& msg);

// The About box "DlgAbout".
bool DLGPROCABOUT(Dialog& dlg, const Message& msg);

// A file handed over by a later start of the program (a file manager opening a second file)
// opens as File | Open would open it: the save question first, then the file.
void OpenHandedOverFile(const std::string& path);

// Radio menu: read the radio into a new document, and write the document to the radio.
void GetDataFromRadio();
void SendDataToRadio();

// After a clone read: the alpha-text table takes the tag of every programmed channel and an
// empty text for every other one.
void RefreshAlphaText(DocumentData& doc);
