// SPDX-License-Identifier: GPL-3.0-or-later
// The contents of a new document.
#include "image/new_document.h"

#include "image/image_layout.h"
#include "image/rdf_file.h"

void MakeNewDocumentContents(DocumentData& document, Edition edition, bool keypad99) {
  document.Clear();
  WriteRdfHeaderConstants(document);
  LoadDefaultImage(document.image, edition);
  SetKeypadType(document.image, keypad99);
}
