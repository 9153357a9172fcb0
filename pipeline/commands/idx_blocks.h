#pragma once
// The fixed lines of an IDX file around the point lines. Nothing in them depends on the input.

#include <array>
#include <string_view>

namespace korvani::idx {

inline constexpr auto header = std::to_array<std::string_view>({
    "HEADER",
    "        VERSION 1.20",
    "        SYSTEM  \"0\"",
    "        UNITS",
    "                ANGULAR DMS",
    "                LINEAR  METRE",
    "                TEMP    CELSIUS",
    "                PRESS   MMHG",
    "                TIME    DMY",
    "        END UNITS",
    "        PROJECT",
    "                NAME    \"01Proj\"",
    "                OPERATOR        \"QMT\"",
    "                CREATION_DATE   12-04-2019/12:00:00.0",
    "        END PROJECT",
    "END HEADER",
    "DATABASE",
    " POINTS(PointNo, PointID,   East,        North, Elevation, Code, Date, CLASS)",
});
static_assert(header.size() == 18, "the header block has 18 lines");

inline constexpr auto trailer = std::to_array<std::string_view>({
    " END POINTS",
    "END DATABASE",
    "THEODOLITE",
    "        INSTRUMENTS(Name, TheoNo, EDMNo, V_TYPE)",
    "                \"TCR405powerAK\",        635246, 0,      ZENITH;",
    "        END INSTRUMENTS",
    "END THEODOLITE",
});
static_assert(trailer.size() == 7, "the trailer block has 7 lines");

// The pieces of a point line between the name and the numbers.
inline constexpr std::string_view before_name = "200000, \"  ";
inline constexpr std::string_view after_name = "  \",  ";
inline constexpr std::string_view between_east_and_north = ",  ";
inline constexpr std::string_view before_elevation = ",";
inline constexpr std::string_view line_end = ", \"\",  , FIX;";

}  // namespace korvani::idx
