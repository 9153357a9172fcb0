#pragma once

#include <memory>

#include "pipeline/host.h"
#include "app/win32/host.h"

namespace korvani::win32 {

// The host given, or else boxes of the window's own, kept in own.
inline Host& given_or_own_host(Host* given, std::unique_ptr<Host>& own, HWND owner) {
  if (given) return *given;
  own = std::make_unique<Win32Host>(owner);
  return *own;
}

}  // namespace korvani::win32
