#pragma once
// A function of a system library looked up at run time, for what is newer than Windows 7 SP1:
// null where the system has none, and the caller takes its fallback.

#include "app/win32/win32.h"

namespace korvani::win32 {

template <typename Function>
Function find_system_function(const wchar_t* library, const char* name) {
  HMODULE module = GetModuleHandleW(library);
  if (!module) module = LoadLibraryW(library);
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace korvani::win32
