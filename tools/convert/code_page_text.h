#pragma once
// The program's UTF-8 text in the code page a Windows console reads, for a standard stream that is
// a file or a pipe. Built on Windows only.

#include <optional>
#include <string>
#include <string_view>

namespace korvani::win32 {

constexpr unsigned utf8_code_page = 65001;

// The text in the code page, byte for byte; nothing when the code page lacks one of its
// characters (never a look-alike or a default character in its place), and then `missing` is the
// first such character. An ill-formed UTF-8 sequence counts as U+FFFD.
std::optional<std::string> in_code_page(std::string_view utf8, unsigned code_page, char32_t& missing);

// The messages' quotation marks, dashes and ellipses that the code page lacks written as ASCII
// (« and » as ", — as -, … as ...), for text a person reads; every other character as it is.
std::string plain_marks_where_missing(std::string_view utf8, unsigned code_page);

// Said on standard error in place of a line the code page cannot hold: which character and the
// way out. Russian where the code page holds it, else in ASCII.
std::string unwritten_line_notice(unsigned code_page, char32_t missing);

}  // namespace korvani::win32
