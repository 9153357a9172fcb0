#include "pipeline/checks/findings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "pipeline/checks/median.h"
#include "pipeline/checks/name_order.h"
#include "pipeline/files/large_pages.h"
#include "pipeline/numbers/parse_number.h"
#include "pipeline/text/name_field.h"

namespace korvani {

namespace {

// One five-byte name's points (in source order): equal source names are repeated names, and
// more than one source name is a clash made by the cut.
void check_one_name_field(const PointList& points, std::vector<std::uint32_t> group,
                          std::vector<Finding>& clashes, std::vector<Finding>& repeats) {
  // Most often one name repeated (short names are cut to nothing): no sorting needed for that.
  const std::string_view first = points.name(group.front());
  if (std::all_of(group.begin() + 1, group.end(), [&](std::uint32_t i) { return points.name(i) == first; })) {
    repeats.push_back({FindingKind::repeated_name, std::move(group)});
    return;
  }
  std::vector<std::uint32_t> by_name = group;
  std::stable_sort(by_name.begin(), by_name.end(), [&](std::uint32_t a, std::uint32_t b) {
    return points.name(a) < points.name(b);
  });
  std::size_t distinct = 0;
  for (std::size_t i = 0; i < by_name.size();) {
    std::size_t j = i + 1;
    while (j < by_name.size() && points.name(by_name[j]) == points.name(by_name[i])) ++j;
    if (j - i > 1) repeats.push_back({FindingKind::repeated_name, {by_name.begin() + i, by_name.begin() + j}});
    ++distinct;
    i = j;
  }
  if (distinct > 1) clashes.push_back({FindingKind::names_equal_after_cut, std::move(group)});
}

// Each five-byte name that more than one point has.
template <typename NameKey>
void check_name_fields(const PointList& points, const std::vector<NameKey>& order, std::vector<Finding>& clashes,
                       std::vector<Finding>& repeats) {
  for (std::size_t i = 0; i < order.size();) {
    std::size_t j = i + 1;
    while (j < order.size() && order[j].key() == order[i].key()) ++j;
    if (j - i > 1) {
      std::vector<std::uint32_t> group(j - i);
      bool all_whole = true;
      for (std::size_t k = i; k < j; ++k) {
        group[k - i] = order[k].point();
        all_whole = all_whole && order[k].whole_name();
      }
      // Names held whole by the same five bytes are one name: it repeats (no need to read them).
      if (all_whole) {
        repeats.push_back({FindingKind::repeated_name, std::move(group)});
      } else {
        check_one_name_field(points, std::move(group), clashes, repeats);
      }
    }
    i = j;
  }
}

// A name whose line had bytes that were not UTF-8 holds them as "?": the numbers after it
// could not have held one and still be read.
std::vector<Finding> unreadable_names(const PointList& points, std::span<const std::uint32_t> replaced_lines) {
  std::vector<Finding> found;
  if (replaced_lines.empty()) return found;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points.name(i).find('?') != std::string_view::npos &&
        std::binary_search(replaced_lines.begin(), replaced_lines.end(), points[i].line)) {
      found.push_back({FindingKind::unreadable_name, {static_cast<std::uint32_t>(i)}});
    }
  }
  return found;
}

// A double quote is printable but ends the quoted name field of the IDX.
bool shows_on_instrument(std::string_view name) {
  for (char c : name.substr(0, name_field_width)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 33 || byte > 126 || byte == '"') return false;
  }
  return true;
}

// The number the count line holds, when it holds one number of digits alone.
std::optional<std::uint64_t> count_of(std::string_view count_line) {
  const std::string_view text = trim_blanks(count_line);
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// What a name of several words (reversed, as the normalisation keeps it) is: a name with a
// number among its words is mostly a number split by a space or a column too many.
std::optional<FindingKind> several_words(std::string_view name) {
  if (name.find(' ') == std::string_view::npos) return std::nullopt;
  for (std::size_t start = 0; start < name.size();) {
    std::size_t end = name.find(' ', start);
    if (end == std::string_view::npos) end = name.size();
    if (end > start && is_number_token(name.substr(start, end - start))) {
      return FindingKind::number_in_name;
    }
    start = end + 1;
  }
  return FindingKind::several_word_name;
}

// The findings about the names' words and bytes, one point each, in source order.
std::vector<Finding> name_shapes(const PointList& points) {
  std::vector<Finding> found;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string_view name = points.name(i);
    const auto point = static_cast<std::uint32_t>(i);
    if (name.empty()) {
      found.push_back({FindingKind::nameless_entry, {point}});
      continue;
    }
    if (const std::optional<FindingKind> kind = several_words(name)) found.push_back({*kind, {point}});
    if (name.substr(0, name_field_width).find('"') != std::string_view::npos) {
      found.push_back({FindingKind::quote_in_name, {point}});
    }
  }
  return found;
}

// Points further from the median point than ten times the median distance to it. When more
// than half the points share one place the spread is nil and no point is called far.
// Squared distances keep the square roots out of the loop (their median is the square of the
// distances' median for an odd count; for an even one, halfway is taken between the squares).
std::vector<Finding> far_points(const PointList& points) {
  std::vector<Finding> far;
  const std::size_t n = points.size();
  if (n < 3) return far;
  std::vector<double> values;
  reserve_large(values, n);
  for (std::size_t i = 0; i < n; ++i) values.push_back(points[i].x);
  const double mx = median_of(values);
  for (std::size_t i = 0; i < n; ++i) values[i] = points[i].y;
  const double my = median_of(values);
  const auto squared_distance = [&](std::size_t i) {
    const double dx = points[i].x - mx, dy = points[i].y - my;
    return dx * dx + dy * dy;
  };
  for (std::size_t i = 0; i < n; ++i) values[i] = squared_distance(i);
  const double median_distance = std::sqrt(median_of(values));
  const double limit = 10 * median_distance;
  if (!(limit > 0) || !std::isfinite(limit)) return far;
  const double squared_limit = limit * limit;
  for (std::size_t i = 0; i < n; ++i) {
    if (squared_distance(i) > squared_limit) far.push_back({FindingKind::far_point, {static_cast<std::uint32_t>(i)}});
  }
  return far;
}

void by_first_point(std::vector<Finding>& findings) {
  std::sort(findings.begin(), findings.end(),
            [](const Finding& a, const Finding& b) { return a.points.front() < b.points.front(); });
}

}  // namespace

bool Findings::any_warning() const { return !items.empty(); }

std::size_t Findings::count(FindingKind kind) const {
  return static_cast<std::size_t>(
      std::count_if(items.begin(), items.end(), [&](const Finding& f) { return f.kind == kind; }));
}

std::vector<bool> Findings::marked_points(std::size_t point_count) const {
  std::vector<bool> marked(point_count, false);
  for (const Finding& finding : items) {
    for (std::uint32_t i : finding.points) {
      if (i < point_count) marked[i] = true;
    }
  }
  return marked;
}

Findings check_point_list(const PointList& points, const SourceNotes& notes) {
  Findings findings;
  if (reads_as_point_entry(notes.count_line)) {
    findings.items.push_back({FindingKind::count_line_is_entry, {}});
    findings.count_line = std::string(notes.count_line);
    findings.count_line_number = notes.count_line_number;
  }
  findings.items.insert(findings.items.end(), notes.reading.begin(), notes.reading.end());
  std::vector<Finding> clashes, repeats, unshowable;
  if (points.size() <= PackedNameKey::most_points) {
    check_name_fields(points, by_name_field<PackedNameKey>(points), clashes, repeats);
  } else {
    check_name_fields(points, by_name_field<WideNameKey>(points), clashes, repeats);
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!shows_on_instrument(points.name(i))) {
      unshowable.push_back({FindingKind::unshowable_name, {static_cast<std::uint32_t>(i)}});
    }
  }
  by_first_point(clashes);
  by_first_point(repeats);
  std::vector<Finding> unreadable = unreadable_names(points, notes.replaced_lines);
  for (auto* kind : {&clashes, &repeats, &unreadable, &unshowable}) {
    std::move(kind->begin(), kind->end(), std::back_inserter(findings.items));
  }
  std::vector<Finding> far = far_points(points);
  std::move(far.begin(), far.end(), std::back_inserter(findings.items));

  // What the normalisation saw of the lines, then the names' shapes, each kind in its order.
  if (const std::optional<std::uint64_t> count = count_of(notes.count_line); count && *count != points.size()) {
    findings.items.push_back({FindingKind::count_differs, {}, notes.count_line_number});
    findings.count_line = std::string(notes.count_line);
    findings.count_line_number = notes.count_line_number;
  }
  if (notes.end_mark_line != 0) {
    findings.items.push_back({FindingKind::text_after_end_mark, {}, notes.end_mark_line, {}, notes.lines_after_end_mark});
  }
  std::vector<Finding> shapes = name_shapes(points);
  for (const FindingKind kind : {FindingKind::tab_between_fields, FindingKind::too_few_numbers,
                                 FindingKind::nameless_entry, FindingKind::number_in_name,
                                 FindingKind::several_word_name, FindingKind::quote_in_name}) {
    for (const EntryNote& note : notes.entry_notes) {
      if (note.kind != kind) continue;
      // The entry's point, when the reading made it of that line (an entry whose numbers ran on
      // into the next line made its point there).
      Finding finding{kind, {}, note.line};
      if (note.point < points.size() && points[note.point].line == note.line) finding.points.push_back(note.point);
      findings.items.push_back(std::move(finding));
    }
    for (Finding& finding : shapes) {
      if (finding.kind == kind) findings.items.push_back(std::move(finding));
    }
  }
  return findings;
}

}  // namespace korvani
