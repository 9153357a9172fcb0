/*
 * Converts between UTF-8 and UTF-16, asking the system for the length first and then filling a
 * string of that size. A failed length query yields empty text; only widen_exactly tells its
 * caller of a failure.
 */
#include "pipeline/files/windows_text.h"

#include <windows.h>

namespace korvani::win32 {

namespace {

// Both ways the same: the size first, then the characters.
bool convert(std::string_view utf8, DWORD flags, std::wstring& wide) {
  wide.clear();
  // The system call treats a length of zero as an error, so empty text is answered here as a
  // success.
  if (utf8.empty()) return true;
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  if (MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length) == length) return true;
  wide.clear();
  return false;
}

}  // namespace

std::wstring widen(std::string_view utf8) {
  std::wstring wide;
  convert(utf8, 0, wide);
  return wide;
}

// The flag makes malformed UTF-8 fail, where widen lets the system substitute characters.
bool widen_exactly(std::string_view utf8, std::wstring& wide) { return convert(utf8, MB_ERR_INVALID_CHARS, wide); }

std::string narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace korvani::win32
