#pragma once
// Подготовить: the normalised "00.txt" becomes the IDX text "01.idx", shown in the result view.

#include "pipeline/commands/main_state.h"
#include "pipeline/host.h"

namespace korvani {

// Ends the program (through the host) when "00.txt" is missing, when the user will not have
// "01.idx" replaced, or when the source view is empty. Throws FileError for the failure that
// stopped the writing, after the clean-up has shown what "01.idx" holds.
void prepare_idx(MainState& state, Host& host);

}  // namespace korvani
