/*
 * Turns the findings of the list checks into Russian text, in two forms that share one formatter.
 * For the box, warning_box_text walks a table of kinds and gathers the findings of each under a
 * heading with their count; for the command line, warning_lines keeps the order of the findings
 * and writes one sentence for each. Findings hold only indexes, so names and line numbers are read
 * from the PointList, which must be the list that was checked.
 */
#include "finding_texts.h"

#include <algorithm>

#include "pane_text.h"

namespace korvani {

namespace {

// Caps what the box lists under one heading; warning_lines has no such cap.
constexpr std::size_t shown_findings = 10;  // of each kind, in the box
constexpr std::size_t shown_names = 10;      // of one group

std::string quoted(const std::string& name) { return "«" + name + "»"; }

std::string line_of(const PointList& points, std::uint32_t i) {
  return "строка " + std::to_string(points[i].line);
}

// The five bytes the instrument gets, with a letter the cut split shown as "?".
std::string cut_name(const PointList& points, std::uint32_t i) {
  std::string field = points.name_field(i);
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return pane_text_from_bytes(field);
}

// Empty when nothing was left out; 12 names with 10 shown give " и ещё 2".
std::string and_more(std::size_t shown, std::size_t all) {
  return all > shown ? " и ещё " + std::to_string(all - shown) : "";
}

// «a» (строка 5), «b» (строка 9) …
std::string names_with_lines(const PointList& points, const Finding& finding) {
  std::string text;
  const std::size_t n = std::min(finding.points.size(), shown_names);
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) text += ", ";
    const std::uint32_t i = finding.points[k];
    text += quoted(points.source_name(i)) + " (" + line_of(points, i) + ")";
  }
  return text + and_more(n, finding.points.size());
}

// строки 3, 7 …
std::string lines_of(const PointList& points, const Finding& finding) {
  std::string text = "строки ";
  const std::size_t n = std::min(finding.points.size(), shown_names);
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) text += ", ";
    text += std::to_string(points[finding.points[k]].line);
  }
  return text + and_more(n, finding.points.size());
}

struct KindText {
  FindingKind kind;
  const char* heading;  // in the box, before the count
};

// The row order is the order of the sections in the box, and a kind without a row never appears
// there.
const KindText warning_kinds[] = {
    {FindingKind::names_equal_after_cut, "Имена, которые совпадают после обрезки до пяти знаков"},
    {FindingKind::repeated_name, "Имена, которые повторяются в списке"},
    {FindingKind::unshowable_name, "Имена со знаками, которых нет на приборе (например, с кириллицей)"},
};

// One finding as a line of the box (after its heading) or of the command line.
std::string describe(const PointList& points, const Finding& finding, bool in_box) {
  // A finding must hold at least one point, since front() on an empty vector is undefined.
  const std::uint32_t first = finding.points.front();
  switch (finding.kind) {
    case FindingKind::names_equal_after_cut:
      // The names of the group share one cut form, so the first point's stands for them all.
      return in_box ? quoted(cut_name(points, first)) + ": " + names_with_lines(points, finding)
                    : "имена " + names_with_lines(points, finding) +
                          " после обрезки до пяти знаков совпадают: " + quoted(cut_name(points, first));
    case FindingKind::repeated_name:
      return in_box ? quoted(points.source_name(first)) + ": " + lines_of(points, finding)
                    : "имя " + quoted(points.source_name(first)) + " повторяется: " + lines_of(points, finding);
    case FindingKind::unshowable_name:
      return in_box ? quoted(points.source_name(first)) + " (" + line_of(points, first) + ")"
                    : "имя " + quoted(points.source_name(first)) + " содержит знаки, которых нет на приборе";
    // Neither caller passes this kind: the table has no row for it and warning_lines skips it.
    case FindingKind::far_point: break;
  }
  return {};
}

}  // namespace

std::string warning_box_text(const PointList& points, const Findings& findings) {
  std::string text = "Список упорядочен. Проверьте его перед загрузкой в прибор:";
  for (const KindText& kind : warning_kinds) {
    const std::size_t count = findings.count(kind.kind);
    if (count == 0) continue;
    text += "\n\n" + std::string(kind.heading) + ": " + std::to_string(count);
    std::size_t shown = 0;
    for (const Finding& finding : findings.items) {
      if (finding.kind != kind.kind || shown == shown_findings) continue;
      text += "\n    " + describe(points, finding, true);
      ++shown;
    }
    // With 13 findings of a kind, ten are listed and this line accounts for the other 3.
    if (count > shown) text += "\n    … и ещё " + std::to_string(count - shown);
  }
  return text;
}

std::vector<WarningLine> warning_lines(const PointList& points, const Findings& findings) {
  std::vector<WarningLine> lines;
  for (const Finding& finding : findings.items) {
    if (finding.kind == FindingKind::far_point) continue;
    const std::uint32_t at = finding.points.size() > 1 ? finding.points[1] : finding.points[0];
    lines.push_back({points[at].line, describe(points, finding, false)});
  }
  return lines;
}

}  // namespace korvani
