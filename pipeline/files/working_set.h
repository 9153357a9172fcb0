#pragma once
// The working files through which the conversion steps hand on their results, and the kind of
// the loaded source. The files are opened by bare name in the current directory.

#include <memory>
#include <string>

namespace korvani {

namespace working_file {
inline const std::string coordinate_copy = "00.akt";  // the coordinate list as loaded
inline const std::string intermediate = "00v.txt";    // numbered points, then reversed lines
inline const std::string backup = "00.bak";           // the point list, a space before each line
inline const std::string point_list = "00.txt";       // the point list, finally normalised
inline const std::string idx = "01.idx";              // the IDX text
// Held while a program's working files are in the folder; no working file itself, and gone with
// them after a save.
inline const std::string lock = "00.lck";
// What «Упорядочить» and «Подготовить» say before the program ends when 00.txt is gone.
inline const std::string point_list_missing = "В каталоге нет файла 00.txt";
}  // namespace working_file

// What the source view holds: nothing loaded yet, a point list or a coordinate list.
// Compared exactly, case counts.
class SourceKind {
 public:
  static inline const std::string none;
  static inline const std::string point_list = "txt";
  static inline const std::string coordinate_list = "akt";

  const std::string& value() const { return value_; }
  void set(const std::string& value) { value_ = value.substr(0, 3); }
  bool is(const std::string& kind) const { return value_ == kind; }

 private:
  std::string value_;
};

// The lock of the working folder: a program holds it from its first command that writes a working
// file until a save has removed them, so a second program started in the same folder cannot
// overwrite them. Copies of a state share it; the last one lets it go, and the system lets it go
// when the program ends however it ends.
class FolderLock {
 public:
  // True when this program holds the lock of the current directory, taking it now if need be;
  // false when another program holds it. Throws FileError for any other failure.
  bool hold();
  // Lets it go and removes the lock file; nothing when it is not held. Throws FileError.
  void release();
  bool held() const;

 private:
  struct Held;
  std::shared_ptr<Held> held_;
};

// True when the name, relative or absolute, is one of the working files of the current
// directory as the file system tells files apart. Such a file is no source: the commands
// overwrite it and a save deletes it.
bool is_working_file(const std::string& name);

// True when the name, relative or absolute, stands for the entry of one of the working files in
// the current directory, whether a file is there yet or not: a file written under it would be
// overwritten by the commands and deleted by a save.
bool is_working_file_name(const std::string& name);

// True when an entry of that name exists and is not a folder.
bool file_exists(const std::string& name);

// Deletes the file by name; throws FileError when the system refuses.
void remove_file(const std::string& name);

}  // namespace korvani
