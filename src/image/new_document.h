// SPDX-License-Identifier: GPL-3.0-or-later
// The contents of a new document: the radio data file header, the edition's factory-default
// image and the keypad type the user's profile asks for.
#pragma once

#include "image/edition.h"
#include "image/radio_document.h"

// Replaces every byte of the document: zero, then the header constants, the default image of the
// edition, and the keypad type (keypad99: the 99-channel keypad "A16D/S: 99ch", else 30 channels).
void MakeNewDocumentContents(DocumentData& document, Edition edition, bool keypad99);
