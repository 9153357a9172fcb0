#pragma once
// The program's text is UTF-8; the wide API takes UTF-16.

#include <string>
#include <string_view>

namespace korvani::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace korvani::win32
