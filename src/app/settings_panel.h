// SPDX-License-Identifier: GPL-3.0-or-later
// The radio settings panel "DlgMain": the radio-wide settings and the document comment, moved
// between the panel's controls and the document only on demand.
#pragma once

#include "platform/platform.h"

// The panel's procedure; the panel is a modeless child of the main window, created at start-up.
bool DLGPROCMAIN(Dialog& dlg, const Message& msg);

// Loads every control from the live document. Nothing happens while no panel exists.
void ImageToPanel();
// Stores every control into the live document through the scratch copy; the document becomes
// changed only when some byte really differs.
void PanelToImage();

// Whether the panel's controls hold a value the document does not (what PanelToImage would
// store); false while no panel exists.
bool PanelHoldsEdits();
// Called after each edit the user makes in the panel (a box ticked, a list choice, a key in the
// comment), so the Edit menu can follow the pending change.
void SetPanelEditedHook(void (*hook)());

// Gives the keyboard focus to the panel (the main window does this whenever it gets the focus).
void FocusPanel();
