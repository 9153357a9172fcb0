#include "pipeline/files/file_system.h"

namespace korvani {

namespace {
FileSystem* current = nullptr;
}

FileSystem& file_system() { return current ? *current : platform_file_system(); }

FileSystemOverride::FileSystemOverride(FileSystem& replacement) : previous_(current) {
  current = &replacement;
}

FileSystemOverride::~FileSystemOverride() { current = previous_; }

}  // namespace korvani
