#pragma once
// The working folder is one program's at a time: the commands that write or remove working files
// hold its lock first (working_set.h).

#include "pipeline/commands/main_state.h"
#include "pipeline/host.h"

namespace korvani {

// True when this program works in the current directory, taking its lock now if need be; false,
// the refusal shown, while another program works there.
bool hold_working_folder(MainState& state, Host& host);

}  // namespace korvani
