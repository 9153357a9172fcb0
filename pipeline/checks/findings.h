#pragma once
// The checks of a normalised list that catch field mistakes before the upload: lines of the
// source that the reading changed or left out, names the cut to five bytes makes equal, names
// used twice, names the instrument cannot show, and points far from all the others. They never
// change a byte of what the commands write.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/point_list.h"

namespace korvani {

enum class FindingKind {
  count_line_is_entry,    // the first line, taken as the count line, reads as a point entry
  skipped_coordinates,    // a line a coordinate list skips (its first two) reads as coordinates
  thousands_apart,        // a coordinate line whose numbers look like one number in groups
  words_after_y,          // a coordinate line with more than X and Y: the rest is not used
  missing_y,              // a coordinate line with one number: Y from the next line, or 0 at the end
  names_equal_after_cut,  // different source names, one five-byte name
  repeated_name,          // one source name on two or more entries
  unreadable_name,        // bytes that are not UTF-8 in the name, shown and sent as "?"
  unshowable_name,        // a byte outside 33..126 in what the instrument gets
  far_point,              // beyond ten times the median distance from the median point
  count_differs,          // the count line's number is not the number of points read
  text_after_end_mark,    // the end mark (byte 26) stops the reading before lines that hold text
  tab_between_fields,     // a tab or another control byte between the words of an entry
  too_few_numbers,        // an entry with fewer than three numbers: the reading takes the next line's
  nameless_entry,         // three numbers and no name
  number_in_name,         // a name of several words, one of them a number
  several_word_name,      // a name of several words, which the reversal writes last word first
  quote_in_name,          // a double quote in what the instrument gets, which ends the IDX's name field
};
inline constexpr int finding_kind_count = 18;

struct Finding {
  FindingKind kind;
  // Indexes into the PointList, in source order: a group for names equal after the cut and
  // repeated names, one point for the others but those about a line alone (the count line,
  // the end mark), which name none.
  std::vector<std::uint32_t> points;
  // The loaded file's line of a finding about no point (a skipped line, the count line, the end
  // mark, an entry whose numbers ran on into the next line), or the line a coordinate line's Y
  // was taken from (0: Y read as 0 at the end of the list).
  std::uint32_t line = 0;
  // The words of the source the finding is about, as they stand: a skipped line, what follows
  // Y, a line whose thousands stand apart.
  std::string words = {};
  // For text after the end mark: the lines holding text that were not read.
  std::uint64_t lines_left_out = 0;
};

// A finding the normalisation met on an entry's line as it read it.
struct EntryNote {
  FindingKind kind;
  std::uint32_t line;   // in the loaded file
  std::uint32_t point;  // the entry's index among the points
};

struct Findings {
  std::vector<Finding> items;  // kinds in the order above; each kind in source order
  // The count line as the loaded file has it, with its line, when a finding is about it.
  std::string count_line;
  std::uint32_t count_line_number = 0;

  // True when there is any finding: each one warns.
  bool any_warning() const;
  std::size_t count(FindingKind kind) const;
  // For the plan: true for every point that takes part in any finding.
  std::vector<bool> marked_points(std::size_t point_count) const;
};

// What the normalisation saw of the loaded file beside its entries.
struct SourceNotes {
  // The first line (the count line), as it stands, and its line in the loaded file.
  std::string_view count_line;
  std::uint32_t count_line_number = 1;
  // The loaded file's lines where bytes that are not UTF-8 show as "?", in order.
  std::span<const std::uint32_t> replaced_lines;
  // What the reading of a coordinate list found, kinds in the order above, each in source order.
  std::span<const Finding> reading = {};
  // What the normalisation found on the entries' lines, in order.
  std::span<const EntryNote> entry_notes = {};
  // The loaded file's line of an end mark after which lines hold text, and how many; 0: none.
  std::uint32_t end_mark_line = 0;
  std::uint64_t lines_after_end_mark = 0;
};

Findings check_point_list(const PointList& points, const SourceNotes& notes = {});

}  // namespace korvani
