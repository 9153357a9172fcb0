#pragma once
// Сохранить: the result view is saved under the output name and the working files removed.

#include "pipeline/commands/main_state.h"
#include "pipeline/host.h"

namespace korvani {

void save_result(MainState& state, Host& host);

}  // namespace korvani
