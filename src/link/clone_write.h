// Writing the image to the radio over the clone cable ("Write FT-10" dialog).
#pragma once

#include "image/radio_document.h"
#include "platform/platform.h"

// Runs the write dialog over owner sending source (which may take template bytes); true only
// when the radio acknowledged the last block.
bool WriteRadio(WindowId owner, RadioImage& source);
