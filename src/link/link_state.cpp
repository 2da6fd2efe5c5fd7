// SPDX-License-Identifier: GPL-3.0-or-later
// The link's state and the names its parts are reached by.
#include "link/link_state.h"

LinkState gLink;

CommPort& gCommPort = gLink.port;
ProgressBar& gProgressBar = gLink.progress;
ReadState& gReadState = gLink.read;
WriteState& gWriteState = gLink.write;
