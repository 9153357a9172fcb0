/*
 * Finds a column's role by comparing whole lower-cased words of its header label with fixed lists.
 * A label is trimmed, lowered byte by byte as UTF-8 and cut into words. role_of_label looks first
 * for a mark of running numbers, then takes the role of the leading word, and lastly turns a
 * numbering role into a name when a point's noun follows. header_labels puts both rows of a header
 * through that same test to pick one label per column. Text that matches nothing gives
 * ColumnRole::other, not an error, and no state is kept between calls.
 */
#include "pipeline/table/table_labels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pipeline/table/table_fields.h"

namespace korvani::table {

namespace {

// Lower-case Latin and Russian letters, for matching the header's words.
std::string lowered(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c + 32);
    } else if (c == 0xD0 && i + 1 < s.size()) {
      const auto d = static_cast<unsigned char>(s[i + 1]);
      // The capitals sit under lead byte D0, but their small letters are split between D0 and D1:
      // А (D0 90) becomes D0 B0, while Р (D0 A0) becomes D1 80, so the second half changes its
      // lead byte too.
      if (d >= 0x90 && d <= 0x9F) {  // А…П to а…п
        out += '\xD0';
        out += static_cast<char>(d + 0x20);
      } else if (d >= 0xA0 && d <= 0xAF) {  // Р…Я to р…я
        out += '\xD1';
        out += static_cast<char>(d - 0x20);
      } else if (d == 0x81) {  // Ё
        out += "\xD1\x91";
      } else {
        out += '\xD0';
        out += static_cast<char>(d);
      }
      // The second byte went out with the first; without this step it would be written twice.
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The words of a header label, lower-cased: "X, м" and "Высота (м)" give "x", "м" and "высота",
// "м".
std::vector<std::string> label_words(std::string_view label) {
  const std::string low = lowered(trim(label));
  std::vector<std::string> words;
  std::string word;
  // Every separator is ASCII, so going byte by byte cannot cut a UTF-8 letter in two. "/" is not
  // among them, which keeps "п/п" one word for counts_rows.
  for (const char c : low) {
    if (c == ' ' || c == ',' || c == '(' || c == ')' || c == '[' || c == ']' || c == ':' || c == '.' || c == '_' ||
        c == '-' || c == '\t') {
      // Runs of separators, as in "X, м", add no empty words.
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

ColumnRole role_of_word(std::string_view word) {
  struct Word {
    std::string_view word;
    ColumnRole role;
  };
  // Entries must be lower case, since the comparison is exact. Latin and Cyrillic look-alikes are
  // separate entries: "x" and "х" are both X, "y" and "у" both Y, but Cyrillic "н" is H while
  // Latin "n" is X.
  static constexpr Word words[] = {
      {"имя", ColumnRole::name},        {"название", ColumnRole::name},  {"наименование", ColumnRole::name},
      {"точка", ColumnRole::name},      {"пункт", ColumnRole::name},     {"name", ColumnRole::name},
      {"point", ColumnRole::name},      {"pt", ColumnRole::name},        {"id", ColumnRole::name},
      {"station", ColumnRole::name},    {"№", ColumnRole::numbering},    {"#", ColumnRole::numbering},
      {"no", ColumnRole::numbering},    {"nr", ColumnRole::numbering},   {"номер", ColumnRole::numbering},
      {"x", ColumnRole::x},             {"х", ColumnRole::x},            {"n", ColumnRole::x},
      {"north", ColumnRole::x},         {"northing", ColumnRole::x},     {"север", ColumnRole::x},
      {"y", ColumnRole::y},             {"у", ColumnRole::y},            {"e", ColumnRole::y},
      {"east", ColumnRole::y},          {"easting", ColumnRole::y},      {"восток", ColumnRole::y},
      {"h", ColumnRole::h},             {"z", ColumnRole::h},            {"н", ColumnRole::h},
      {"height", ColumnRole::h},        {"elevation", ColumnRole::h},    {"высота", ColumnRole::h},
      {"отметка", ColumnRole::h},       {"elev", ColumnRole::h},         {"alt", ColumnRole::h},
      {"altitude", ColumnRole::h},      {"код", ColumnRole::remark},     {"code", ColumnRole::remark},
      {"примечание", ColumnRole::remark}, {"примечания", ColumnRole::remark}, {"комментарий", ColumnRole::remark},
      {"описание", ColumnRole::remark}, {"note", ColumnRole::remark},    {"notes", ColumnRole::remark},
      {"comment", ColumnRole::remark},  {"remark", ColumnRole::remark},  {"description", ColumnRole::remark},
  };
  for (const Word& w : words) {
    if (w.word == word) return w.role;
  }
  return ColumnRole::other;
}

// The nouns after a numbering word that make it a point's own number: «№ точки», "No of point".
bool names_a_point(std::string_view word) {
  static constexpr std::string_view nouns[] = {"точки", "точка", "пункта", "пункт", "пунктов", "станции",
                                               "point", "pt", "station", "name"};
  for (const std::string_view noun : nouns) {
    if (noun == word) return true;
  }
  return false;
}

// "п/п", by itself or run on («№п/п», "Nп/п"): the order of the rows, a running number.
bool counts_rows(std::string_view word) { return word.ends_with("п/п") || word == "пп"; }

}  // namespace

ColumnRole role_of_label(std::string_view label) {
  const std::vector<std::string> words = label_words(label);
  if (words.empty()) return ColumnRole::other;
  // This goes before the leading word is looked up: "N п/п" would otherwise give X for its "n".
  for (const std::string& word : words) {
    if (counts_rows(word)) return ColumnRole::numbering;
  }
  std::size_t first = 0;
  // The size check keeps words[first] in range; "Координата" alone stays the leading word and
  // gives other.
  if (words.size() > 1 && (words[0] == "координата" || words[0] == "координаты" || words[0] == "coordinate")) {
    first = 1;
  }
  const ColumnRole role = role_of_word(words[first]);
  if (role == ColumnRole::numbering) {
    // The noun may stand anywhere after the numbering word, not only next to it.
    for (std::size_t i = first + 1; i < words.size(); ++i) {
      if (names_a_point(words[i])) return ColumnRole::name;
    }
  }
  return role;
}

std::vector<std::string> header_labels(const std::vector<std::string>& lower, const std::vector<std::string>& upper) {
  // The longer row sets the size, and a column missing from the other row counts as empty there.
  std::vector<std::string> labels(std::max(lower.size(), upper.size()));
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string below = i < lower.size() ? lower[i] : std::string();
    const std::string above = i < upper.size() ? upper[i] : std::string();
    if (role_of_label(below) != ColumnRole::other) {
      labels[i] = below;
    } else if (role_of_label(above) != ColumnRole::other) {
      labels[i] = above;
    } else {
      labels[i] = !below.empty() ? below : above;
    }
  }
  return labels;
}

}  // namespace korvani::table
