# Cross build for 64-bit Windows with MinGW-w64 (POSIX threads variant), e.g.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKORVANI_BUILD_APP=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORVANI_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVANI_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVANI_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVANI_MINGW_PREFIX}-windres)

# With the static libraries packaging/windows/libraries.sh builds into the build folder.
set(CMAKE_FIND_ROOT_PATH /usr/${KORVANI_MINGW_PREFIX} ${CMAKE_BINARY_DIR}/libraries)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime libraries go into each program, so it runs without any MinGW DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run on the build machine through Wine when it is there.
find_program(KORVANI_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KORVANI_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KORVANI_WINE})
endif()
