// SPDX-License-Identifier: GPL-3.0-or-later
// The radio link's process-wide state, all in one structure: the one serial port, the progress
// display of the open transfer dialog and the state machines of the read and the write. Each
// part's header names its member (gCommPort, gProgressBar, gReadState, gWriteState), so the
// code of the link reaches its own part without knowing the whole.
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
extern LinkState gLink;
