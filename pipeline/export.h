#pragma once
// Сохранить: the result view is saved under the output name and the working files removed.

#include "pipeline/host.h"
#include "pipeline/main_state.h"

namespace korvani {

void save_result(MainState& state, Host& host);

}  // namespace korvani
