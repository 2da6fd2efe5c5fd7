// SPDX-License-Identifier: GPL-3.0-or-later
// The radio link's process-wide state: the one serial port, the progress display of the open
// transfer dialog and the state machines of the read and the write.
#pragma once

#include "link/clone_read.h"
#include "link/clone_write.h"
#include "link/comm_port.h"
#include "link/progress_bar.h"

struct LinkState {
  CommPort port;
  ProgressBar progress;
  ReadState read;
  WriteState write;
};
inline LinkState gLink;

inline CommPort& gCommPort = gLink.port;
inline ProgressBar& gProgressBar = gLink.progress;
inline ReadState& gReadState = gLink.read;
inline WriteState& gWriteState = gLink.write;
