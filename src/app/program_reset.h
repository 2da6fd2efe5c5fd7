// SPDX-License-Identifier: GPL-3.0-or-later
// The one reset of the program's process-wide state. Each subsystem owns one state structure,
// declared in its own folder; this is the one place that knows them all, so it sits in the
// application layer above every one of them.
#pragma once

// Connects the layers below to the application: the document's lifecycle and the debug tools
// reach the settings panel, the recent-files list and the channel summary through these hooks.
void ConnectApplicationHooks();

// Every subsystem's state back to its start-up value, the program's dialog templates registered,
// hooks connected: what the program has when start-up begins, and what every test starts from. The
// platform's services (back end, comm service) are not state of the program and stay as they are.
void ResetProgramState();
