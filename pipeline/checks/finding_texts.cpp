/*
 * Turns the findings about a point list into Russian text at three lengths: a full sentence for
 * each finding, a short note for each kind, and one box that groups findings by kind and cuts long
 * lists and names. A finding refers to points by their index in the PointList, so the list and the
 * findings passed together must come from the same reading. Some kinds are told from a line alone
 * and may have no point, so both the full sentence and the box line deal with those before they
 * touch the first point. The small helpers at the top are shared by both forms, and a Style sets
 * how much they print.
 */
#include "pipeline/checks/finding_texts.h"

#include <algorithm>

#include "pipeline/numbers/format_fixed.h"
#include "pipeline/numbers/parse_number.h"
#include "pipeline/pane_text.h"
#include "pipeline/text/blanks.h"
#include "pipeline/text/name_field.h"
#include "pipeline/text/utf8.h"

namespace korvani {

namespace {

constexpr std::size_t names_in_a_line = 10;  // of one group, on the command line and in the plan
// The box shows a few of each kind and the plan the whole list, so that the box always fits
// a small screen.
constexpr std::size_t box_findings = 3;  // of each kind
constexpr std::size_t box_names = 3;     // of one group
constexpr std::size_t box_name_letters = 16;

std::string quoted(const std::string& name) { return "«" + name + "»"; }

// A long name in the box: its first letters and "…".
std::string shortened(const std::string& name, std::size_t letters) {
  // The offset is in bytes while the limit counts code points, so a Cyrillic letter of two bytes
  // is never cut in half. The "…" is added only when something was left out.
  const std::size_t cut = utf8::code_point_offset(name, letters);
  return cut < name.size() ? name.substr(0, cut) + "…" : name;
}

// Takes an index into the list, not a line number. Where a finding carries a line number of its
// own, finding.line is printed directly instead.
std::string line_of(const PointList& points, std::uint32_t i) {
  return "строка " + std::to_string(points[i].line);
}

// The five bytes the instrument gets, with a letter the cut split shown as "?".
std::string cut_name(const PointList& points, std::uint32_t i) {
  // Trailing spaces are stripped from the field, so the quoted name ends at its last other
  // character; a field of spaces alone becomes empty.
  std::string field = points.name_field(i);
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return pane_text_from_bytes(field);
}

// With 12 names of which 10 are shown this gives " и ещё 2", and nothing when all are shown. The
// comparison must come before the subtraction: both numbers are unsigned, and a negative
// difference would wrap to a huge one.
std::string and_more(std::size_t shown, std::size_t all) {
  return all > shown ? " и ещё " + std::to_string(all - shown) : "";
}

// The limits travel together, so the same helpers serve the full sentence and the box.
struct Style {
  std::size_t names;        // of one group
  std::size_t name_letters;  // 0: whole names
};
constexpr Style full_style{names_in_a_line, 0};
constexpr Style box_style{box_names, box_name_letters};

// The zero must be tested here: shortened() with a limit of 0 would leave only "…" of a name.
std::string name_of(const PointList& points, std::uint32_t i, const Style& style) {
  const std::string name = points.source_name(i);
  return quoted(style.name_letters ? shortened(name, style.name_letters) : name);
}

// «a» (строка 5), «b» (строка 9) …
std::string names_with_lines(const PointList& points, const Finding& finding, const Style& style) {
  std::string text;
  // Bounds the loop by both the finding and the style: 2 points under the box style give two
  // names, 5 give three names and " и ещё 2".
  const std::size_t n = std::min(finding.points.size(), style.names);
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) text += ", ";
    const std::uint32_t i = finding.points[k];
    text += name_of(points, i, style) + " (" + line_of(points, i) + ")";
  }
  return text + and_more(n, finding.points.size());
}

// строки 3, 7 …
std::string lines_of(const PointList& points, const Finding& finding, const Style& style) {
  // Prints lines without names, since its callers put the shared name in front; of the style only
  // the number of entries matters here, not the letters.
  std::string text = "строки ";
  const std::size_t n = std::min(finding.points.size(), style.names);
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) text += ", ";
    text += std::to_string(points[finding.points[k]].line);
  }
  return text + and_more(n, finding.points.size());
}

std::string metres(double value) { return format_fixed(value, 0, 3); }

constexpr const char* skipped_line_advice =
    "первые две строки списка координат не читаются, точки нумеруются с третьей строки; если это точка, "
    "добавьте в начало списка две пустые строки";
constexpr const char* heights_advice =
    "если первое число — номер точки, удалите номера; высоты список координат не переносит: для высот "
    "загрузите список точек (имя X Y H)";
constexpr const char* thousands_advice = "уберите пробелы внутри чисел";

// What follows Y starts with a number: a third number (a Z, or X and Y after a point number).
bool starts_with_number(const std::string& words) {
  // Only the first word decides: "12.5 abc" counts as a number, "abc 12.5" does not, and a text of
  // blanks alone gives false. The parts are views into words, so they must not outlive it.
  const std::vector<std::string_view> parts = blank_separated_words(words);
  return !parts.empty() && is_number_token(parts.front());
}

constexpr const char* count_line_advice = "добавьте в начало списка строку с числом точек";
// The advice for names whose bytes were not UTF-8: in a finding's line after "; ", and as the
// box's sentence of its own.
constexpr std::string_view encoding_advice_after_first_word =
    ", вероятно, сохранён в кодировке Windows-1251 (ANSI): сохраните его в UTF-8 или дайте точкам латинские имена";
const std::string encoding_advice = "файл" + std::string(encoding_advice_after_first_word);
// Must stay above warning_kinds, which copies this string when it is initialised. Objects of one
// source file are initialised in the order they are defined, so below the table it would be copied
// before it was built.
const std::string encoding_advice_sentence = "Файл" + std::string(encoding_advice_after_first_word) + ".";

// One row of the box's table. The advice is a std::string, unlike the heading, because one row
// takes a text joined at start-up.
struct KindText {
  FindingKind kind;
  const char* heading;  // in the box, before the count
  std::string advice;   // in the box, after the findings; none when empty
};

// The order of the rows is the order of the groups in the box. The box walks this table and not
// the findings, so a new kind without a row here would be missing from the box even when it has a
// full sentence.
const KindText warning_kinds[] = {
    {FindingKind::count_line_is_entry, "Первая строка похожа на точку, но прочитана как строка с числом точек", ""},
    {FindingKind::skipped_coordinates, "Пропущенные строки, похожие на координаты (первые две строки списка координат не читаются)",
     "Добавьте в начало списка две пустые строки."},
    {FindingKind::thousands_apart, "Строки, где тысячи, похоже, отделены пробелом", "Уберите пробелы внутри чисел."},
    {FindingKind::words_after_y, "Строки, где после X и Y есть ещё числа или слова (они не учтены, высоты не переносятся)",
     "Для высот загрузите список точек (имя X Y H)."},
    {FindingKind::missing_y, "Строки с одним числом, без Y", ""},
    {FindingKind::names_equal_after_cut, "Имена, которые совпадают после обрезки до пяти знаков", ""},
    {FindingKind::repeated_name, "Имена, которые повторяются в списке", ""},
    {FindingKind::unreadable_name, "Имена с байтами не в кодировке UTF-8, показанными как «?»", encoding_advice_sentence},
    {FindingKind::unshowable_name, "Имена со знаками, которых нет на приборе (например, с кириллицей)", ""},
    {FindingKind::far_point, "Точки далеко от остальных (проверьте, нет ли опечатки в координатах)", ""},
    {FindingKind::count_differs, "Число точек в первой строке не совпадает с прочитанным", ""},
    {FindingKind::text_after_end_mark, "Текст после знака конца текста (Ctrl-Z) не прочитан", ""},
    {FindingKind::tab_between_fields, "Строки с табуляцией между полями: числа прочитаны не на своих местах",
     "Замените табуляции пробелами."},
    {FindingKind::too_few_numbers, "Строки, в которых меньше трёх чисел", ""},
    {FindingKind::nameless_entry, "Строки из трёх чисел без имени", ""},
    {FindingKind::number_in_name, "Имена из нескольких слов, одно из которых число", ""},
    {FindingKind::several_word_name, "Имена из нескольких слов, записанные в обратном порядке", ""},
    {FindingKind::quote_in_name, "Имена с двойной кавычкой, которая ломает поле имени в файле IDX", ""},
};

// The texts of the findings about a line alone, for the box and the lines alike.
std::string count_differs_text(const PointList& points, const Findings& findings) {
  // The count is quoted as the file writes it, only trimmed, and not as a parsed number: a first
  // line "  12" over 11 points read gives "12, а прочитано точек: 11".
  return "в первой строке число точек " + std::string(trim_blanks(findings.count_line)) +
         ", а прочитано точек: " + std::to_string(points.size()) +
         "; проверьте, не пропали ли строки и не обрезан ли файл, и исправьте число в первой строке";
}

std::string end_mark_text(const Finding& finding) {
  return "знак конца текста (Ctrl-Z, байт 26) в строке " + std::to_string(finding.line) +
         " останавливает чтение: после него не прочитано строк с текстом: " + std::to_string(finding.lines_left_out) +
         "; удалите этот знак из файла (или файл не текстовый)";
}

// One finding as a line of the box (after its heading).
std::string box_line(const PointList& points, const Findings& findings, const Finding& finding) {
  // The text and number of this line are kept in Findings and not in the finding itself, so
  // neither its points nor its line are used. Whole lines are cut at 40 letters, names at 16.
  if (finding.kind == FindingKind::count_line_is_entry) {
    return quoted(shortened(findings.count_line, 40)) + " (строка " + std::to_string(findings.count_line_number) +
           "): этой точки нет в результате; " + count_line_advice;
  }
  if (finding.kind == FindingKind::skipped_coordinates) {
    return quoted(shortened(finding.words, 40)) + " (строка " + std::to_string(finding.line) + ")";
  }
  if (finding.kind == FindingKind::count_differs) return count_differs_text(points, findings);
  if (finding.kind == FindingKind::text_after_end_mark) return end_mark_text(finding);
  // Guards front() below, which is undefined on an empty list. A finding without points can still
  // be placed by its own line.
  if (finding.points.empty()) return "строка " + std::to_string(finding.line);
  const std::uint32_t first = finding.points.front();
  switch (finding.kind) {
    case FindingKind::thousands_apart:
    case FindingKind::words_after_y:
      return quoted(shortened(finding.words, 40)) + " (" + line_of(points, first) + ")";
    case FindingKind::missing_y:
      // For this kind finding.line is not where the entry stands but the line Y was taken from; 0
      // means there was none and Y was read as 0. The entry's own line comes from its point.
      return line_of(points, first) + (finding.line == 0 ? ": Y прочитан как 0"
                                                          : ": Y взят из строки " + std::to_string(finding.line));
    // The shared five-byte name comes first, then the whole names that collapse into it, so the
    // reader sees which ones to change.
    case FindingKind::names_equal_after_cut:
      return quoted(cut_name(points, first)) + ": " + names_with_lines(points, finding, box_style);
    case FindingKind::repeated_name:
      return name_of(points, first, box_style) + ": " + lines_of(points, finding, box_style);
    // Shows both forms of one name: source_name() as it stands in the list, and name() as it was
    // recorded, with the word order reversed.
    case FindingKind::several_word_name:
      return name_of(points, first, box_style) + " (" + line_of(points, first) + ") записано как " +
             quoted(shortened(pane_text_from_bytes(std::string(points.name(first))), box_name_letters));
    // These kinds may come with a point or without one. The line of the finding is used in both
    // cases, so the text is the same as from the guard above.
    case FindingKind::tab_between_fields:
    case FindingKind::too_few_numbers:
      return "строка " + std::to_string(finding.line);
    default:
      return name_of(points, first, box_style) + " (" + line_of(points, first) + ")";
  }
}

}  // namespace

// Gives the sentence without the number of the line it is about, except where another line
// matters; warning_lines() pairs it with finding_line(). The early returns must stay ahead of the
// first use of finding.points, because the kinds they handle may have no point.
std::string describe_finding(const PointList& points, const Findings& findings, const Finding& finding) {
  if (finding.kind == FindingKind::count_differs) return count_differs_text(points, findings);
  if (finding.kind == FindingKind::text_after_end_mark) return end_mark_text(finding);
  if (finding.kind == FindingKind::count_line_is_entry) {
    return "первая строка " + quoted(findings.count_line) +
           " похожа на точку, но прочитана как строка с числом точек: этой точки нет в результате; " +
           count_line_advice;
  }
  if (finding.kind == FindingKind::skipped_coordinates) {
    return "пропущенная строка " + quoted(finding.words) + " похожа на координаты: " + skipped_line_advice;
  }
  // Findings about an entry's line, which may have made no point of its own.
  if (finding.kind == FindingKind::tab_between_fields) {
    return "между полями строки табуляция: слова разделяются только пробелами, поэтому числа прочитаны не на "
           "своих местах; замените табуляции пробелами";
  }
  if (finding.kind == FindingKind::too_few_numbers) {
    return "в строке меньше трёх чисел после имени: недостающие числа взяты из следующей строки (или прочитаны "
           "как 0 в конце списка); допишите X, Y и H";
  }
  // From here on the finding must hold at least one point, since front() on an empty vector is
  // undefined. A new kind that can lack points belongs among the returns above.
  const std::uint32_t first = finding.points.front();
  const ListedPoint& point = points[first];
  switch (finding.kind) {
    case FindingKind::thousands_apart:
      return "похоже, в строке " + quoted(finding.words) + " тысячи отделены пробелом: прочитано X = " +
             metres(point.x) + ", Y = " + metres(point.y) + ", остальное не учтено; " + thousands_advice;
    case FindingKind::words_after_y:
      // Words such as "152.30" after Y look like a height or shifted columns and get the advice on
      // heights; words such as "угол" only get the remark that they were not taken into account.
      if (starts_with_number(finding.words)) {
        return "в строке больше двух чисел: взяты X = " + metres(point.x) + " и Y = " + metres(point.y) + ", " +
               quoted(finding.words) + " не учтено; " + heights_advice;
      }
      return "после X и Y в строке стоит " + quoted(finding.words) +
             ", это не учтено; в строке списка координат только X и Y";
    case FindingKind::missing_y:
      // A zero line means no line followed to supply Y. Otherwise the sentence gives the Y that
      // was borrowed and the line it came from, so that the wrong value can be recognised.
      if (finding.line == 0) return "в последней строке одно число: Y прочитан как 0; допишите Y";
      return "в строке одно число: Y = " + metres(point.y) + " взят из строки " + std::to_string(finding.line) +
             ", остальное в той строке не учтено; допишите Y";
    case FindingKind::names_equal_after_cut:
      return "имена " + names_with_lines(points, finding, full_style) +
             " после обрезки до пяти знаков совпадают: " + quoted(cut_name(points, first));
    case FindingKind::repeated_name:
      return "имя " + quoted(points.source_name(first)) + " повторяется: " + lines_of(points, finding, full_style);
    case FindingKind::unreadable_name:
      return "в имени " + quoted(points.source_name(first)) +
             " байты не в кодировке UTF-8, они показаны и переданы как «?»; " + encoding_advice;
    case FindingKind::unshowable_name:
      return "имя " + quoted(points.source_name(first)) + " содержит знаки, которых нет на приборе";
    case FindingKind::far_point:
      return "точка " + quoted(points.source_name(first)) +
             " далеко от остальных точек: проверьте её координаты, нет ли в них лишней или пропущенной цифры";
    case FindingKind::nameless_entry:
      return "в строке три числа и нет имени: они прочитаны как X, Y и H, имя точки пустое; если первое число — "
             "имя точки, допишите высоту, иначе допишите имя перед числами";
    case FindingKind::number_in_name:
      return "имя " + quoted(points.source_name(first)) +
             " из нескольких слов, и одно из них — число: похоже, число разделено пробелом на тысячи или после "
             "высоты стоит ещё столбец, а прочитаны три последних числа строки; уберите пробелы внутри чисел и "
             "лишние столбцы";
    case FindingKind::several_word_name:
      return "имя " + quoted(points.source_name(first)) + " из нескольких слов записано в обратном порядке: " +
             quoted(pane_text_from_bytes(std::string(points.name(first)))) + "; уберите пробелы из имени";
    case FindingKind::quote_in_name:
      return "в имени " + quoted(points.source_name(first)) +
             " двойная кавычка: она ломает поле имени в файле IDX; уберите её из имени";
    // Named one by one instead of under a default, so a compiler that checks switches over enums
    // can report a new kind that has no text. These cases returned before the switch and do not
    // get here.
    case FindingKind::count_differs:
    case FindingKind::text_after_end_mark:
    case FindingKind::count_line_is_entry:
    case FindingKind::skipped_coordinates:
    case FindingKind::tab_between_fields:
    case FindingKind::too_few_numbers: break;  // described above, from their line alone
  }
  return {};
}

std::uint32_t finding_line(const PointList& points, const Findings& findings, const Finding& finding) {
  if (finding.kind == FindingKind::count_line_is_entry) return findings.count_line_number;
  if (finding.points.empty()) return finding.line;
  return points[finding.points.size() > 1 ? finding.points[1] : finding.points[0]].line;
}

// Depends on the kind alone, so it can name no point or number. The views point at string literals
// and stay valid for the whole run; a value outside the enum's list gives an empty view.
std::string_view finding_note(FindingKind kind) {
  switch (kind) {
    case FindingKind::count_line_is_entry: return "первая строка прочитана как строка с числом точек";
    case FindingKind::skipped_coordinates: return "пропущенная строка похожа на координаты";
    case FindingKind::thousands_apart: return "похоже, тысячи отделены пробелом: координаты прочитаны не так";
    case FindingKind::words_after_y: return "после X и Y в строке есть ещё числа или слова, они не учтены";
    case FindingKind::missing_y: return "в строке одно число: Y взят не из неё";
    case FindingKind::names_equal_after_cut: return "совпадает с другим именем после обрезки до пяти знаков";
    case FindingKind::repeated_name: return "имя повторяется";
    case FindingKind::unreadable_name: return "в имени байты не в кодировке UTF-8, показаны как «?»";
    case FindingKind::unshowable_name: return "в имени знаки, которых нет на приборе";
    case FindingKind::far_point: return "далеко от остальных точек";
    case FindingKind::count_differs: return "число точек в первой строке не совпадает с прочитанным";
    case FindingKind::text_after_end_mark: return "текст после знака конца текста не прочитан";
    case FindingKind::tab_between_fields: return "в строке табуляция между полями, числа не на своих местах";
    case FindingKind::too_few_numbers: return "в строке меньше трёх чисел, недостающие взяты из следующей строки";
    case FindingKind::nameless_entry: return "нет имени";
    case FindingKind::number_in_name: return "в имени из нескольких слов есть число";
    case FindingKind::several_word_name: return "имя из нескольких слов записано в обратном порядке";
    case FindingKind::quote_in_name: return "в имени двойная кавычка";
  }
  return {};
}

// The opening and closing sentences are added even when nothing was found, so whether there is
// anything to show has to be decided by the caller.
std::string warning_box_text(const PointList& points, const Findings& findings) {
  std::string text = "Список упорядочен. Проверьте его перед загрузкой в прибор:\n";
  for (const KindText& kind : warning_kinds) {
    const std::size_t count = findings.count(kind.kind);
    if (count == 0) continue;
    // Appended piece by piece: GCC 12 under MinGW warns of a literal put before a string.
    text.append("\n").append(kind.heading);
    // What is found once in a file is not counted.
    const bool once = kind.kind == FindingKind::count_line_is_entry || kind.kind == FindingKind::count_differs ||
                      kind.kind == FindingKind::text_after_end_mark;
    // The heading carries the full number found, not the number of lines shown below it.
    if (!once) text.append(": ").append(std::to_string(count));
    std::size_t shown = 0;
    for (const Finding& finding : findings.items) {
      // Once the limit is reached the loop runs on without adding anything. Five findings of a
      // kind give ": 5" in the heading, three lines, and then "… и ещё 2".
      if (finding.kind != kind.kind || shown == box_findings) continue;
      text.append("\n    ").append(box_line(points, findings, finding));
      ++shown;
    }
    if (count > shown) text.append("\n    … и ещё ").append(std::to_string(count - shown));
    if (!kind.advice.empty()) text.append("\n    ").append(kind.advice);
  }
  return text + "\n\nВсе замечания с номерами строк — в окне «План точек».";
}

// One line for each finding, in the order of findings.items: unlike the box, it neither groups by
// kind nor limits how many findings are listed. Only the names or lines inside a single sentence
// are cut, at ten.
std::vector<WarningLine> warning_lines(const PointList& points, const Findings& findings) {
  std::vector<WarningLine> lines;
  for (const Finding& finding : findings.items) {
    lines.push_back({finding_line(points, findings, finding), describe_finding(points, findings, finding)});
  }
  return lines;
}

}  // namespace korvani
