#pragma once
// The program's text is UTF-8; the wide Windows API takes UTF-16. Built on Windows only.

#include <string>
#include <string_view>

namespace korvani::win32 {

// An ill-formed sequence becomes U+FFFD.
std::wstring widen(std::string_view utf8);
// A lone surrogate (a Windows name may hold one) becomes U+FFFD.
std::string narrow(std::wstring_view utf16);
// For a name that must not be guessed at: false, and nothing, when the bytes are not UTF-8.
bool widen_exactly(std::string_view utf8, std::wstring& wide);

}  // namespace korvani::win32
