#pragma once

#include "pipeline/host.h"
#include "pipeline/main_state.h"

namespace korvani {

enum class LoadResult { loaded, field_empty, working_file };

// Loads the point list named by file_name1 into the source view (Читать из файла LeicaIdx.txt).
// field_empty: the message was shown and the caller moves the focus to the field.
// working_file: the field names one of the working files (working_set.h); the refusal was
// shown and nothing else changed.
LoadResult load_point_list(MainState& state, Host& host);

// The same for the coordinate list named by file_name2.
LoadResult load_coordinate_list(MainState& state, Host& host);

}  // namespace korvani
