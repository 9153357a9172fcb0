#include "pipeline/table/table_labels.h"

#include <string>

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
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The first word of a header label, lower-cased: "X, м" and "Высота (м)" give "x" and "высота".
std::string label_word(std::string_view label) {
  const std::string low = lowered(trim(label));
  std::size_t end = 0;
  while (end < low.size()) {
    const auto c = static_cast<unsigned char>(low[end]);
    if (c == ' ' || c == ',' || c == '(' || c == '[' || c == ':' || c == '.' || c == '_' || c == '-') break;
    ++end;
  }
  return low.substr(0, end);
}

}  // namespace

ColumnRole role_of_label(std::string_view label) {
  struct Word {
    std::string_view word;
    ColumnRole role;
  };
  static constexpr Word words[] = {
      {"имя", ColumnRole::name},      {"название", ColumnRole::name},  {"номер", ColumnRole::name},   {"точка", ColumnRole::name},
      {"пункт", ColumnRole::name},    {"name", ColumnRole::name},      {"point", ColumnRole::name},   {"pt", ColumnRole::name},
      {"id", ColumnRole::name},       {"no", ColumnRole::name},        {"№", ColumnRole::name},       {"код", ColumnRole::other},
      {"x", ColumnRole::x},           {"х", ColumnRole::x},            {"n", ColumnRole::x},          {"north", ColumnRole::x},
      {"northing", ColumnRole::x},    {"север", ColumnRole::x},        {"y", ColumnRole::y},          {"у", ColumnRole::y},
      {"e", ColumnRole::y},           {"east", ColumnRole::y},         {"easting", ColumnRole::y},    {"восток", ColumnRole::y},
      {"h", ColumnRole::h},           {"z", ColumnRole::h},            {"н", ColumnRole::h},          {"height", ColumnRole::h},
      {"elevation", ColumnRole::h},   {"высота", ColumnRole::h},       {"отметка", ColumnRole::h},    {"elev", ColumnRole::h},
      {"alt", ColumnRole::h},         {"altitude", ColumnRole::h},
  };
  const std::string word = label_word(label);
  for (const Word& w : words) {
    if (w.word == word) return w.role;
  }
  return ColumnRole::other;
}

}  // namespace korvani::table
