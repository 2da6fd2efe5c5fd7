// Reading the radio's memory over the clone cable ("Read FT-10" dialog).
#pragma once

#include "image/radio_document.h"
#include "platform/platform.h"

// Runs the read dialog over owner, filling target; true only when the whole image arrived.
bool ReadRadio(WindowId owner, RadioImage& target);
