#pragma once
// The text of a pane: one text whose lines are separated by CR LF, changed only through its
// members below: clearing it, appending lines, loading and saving a file, showing a file's lines
// without holding them, and replacing the whole text. The windows display it; the commands work
// on it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvani {

// Whose file a pane loads: one of the program's working files, held as they all are, or a list
// the user chose, read whatever other programs hold it with (file_system.h).
enum class FileOrigin { working_file, chosen_by_user };

class PaneText {
 public:
  void clear();
  // Adds the line and CR LF; a text that lacks a final line end gets one first. Each
  // ill-formed UTF-8 sequence in the line shows as "?", so the text is always valid UTF-8.
  void append_line(std::string_view line);
  // For a pane that no window shows (a conversion run from the command line): from now on the
  // lines appended are not kept, only that there are some. What a load or set_text gives is
  // kept as always, as it is saved; a pane that dropped lines cannot be saved.
  void stop_keeping_appended_lines() { keeps_appended_lines_ = false; }
  bool keeps_appended_lines() const { return keeps_appended_lines_; }
  // For such a pane: the lines of the file, as appending each would show them, follow its text.
  // They are read when the pane is saved, so they are not held meanwhile; the file must not
  // change before then.
  void show_lines_of(std::string file_name);
  // No text, no line appended and dropped and no file's lines shown since the last clear.
  bool empty() const { return text_.empty() && !dropped_lines_ && shown_file_.empty(); }
  // The whole file replaces the text: UTF-8 decoded (each ill-formed sequence shows as "?"),
  // every line end (CR LF, CR, LF) made CR LF. Throws "Unable to open file "name"" when it cannot.
  void load_from_file(const std::string& name, FileOrigin origin = FileOrigin::working_file);
  // The same, unless read_otherwise, given the file's start (its first start_size bytes, or all
  // of a shorter file), says the file is to be read some other way: then bytes gets all of the
  // file's bytes, the view is unchanged, and the result is false. follow, if given, is then
  // handed the bytes read so far after each block, the file's size as it was opened (0 when
  // unknown), and at the end last: a reader of its own can work on them while they are fresh.
  using Follower = std::function<void(std::string_view so_far, std::uint64_t size, bool last)>;
  bool load_unless(const std::string& name, FileOrigin origin, std::size_t start_size,
                   const std::function<bool(std::string_view)>& read_otherwise, std::string& bytes,
                   const Follower& follow = {});
  // The view holds what a load of a file of these bytes would show.
  void set_from_file_bytes(std::string_view bytes);
  // The lines (counted from 1) in which the last load_from_file showed bytes that are not
  // UTF-8 as "?", in order: a list saved in another encoding loses its letters there.
  const std::vector<std::uint32_t>& replaced_lines() const { return replaced_lines_; }
  // Writes the bytes of the text and nothing else. Throws "Unable to create file "name"".
  void save_to_file(const std::string& name) const;
  // The same, whole or not at all: the bytes go to a new file beside name, reach the disk, and
  // then that file takes name's place. On a failure the file that was under name stays as it
  // was and the new one is removed; a program ended part-way leaves no part of the text under
  // name. Throws "Unable to create file "name"" when the new file cannot be made or cannot take
  // the place.
  void save_replacing(const std::string& name) const;
  const std::string& whole_text() const { return text_; }
  // Room for a text of that many bytes, so a big text is built without being moved as it grows.
  void reserve(std::size_t bytes);

  // Counts every change, so a window can tell whether its widget needs refreshing.
  std::uint64_t revision() const { return revision_; }

  // Sets the text as it stands (fixed texts of the program).
  void set_text(std::string text);

 private:
  // The whole text replaced: nothing dropped or shown from a file any more.
  void take_text(std::string text);

  std::string text_;
  bool keeps_appended_lines_ = true;
  bool dropped_lines_ = false;
  std::string shown_file_;
  std::vector<std::uint32_t> replaced_lines_;
  std::uint64_t revision_ = 0;
};

// The decoding of a loaded file: valid UTF-8 kept, each ill-formed sequence "?" (by the rule
// of maximal subparts), line ends CR LF.
std::string pane_text_from_bytes(std::string_view bytes);

// The message of a file the panes cannot create ("Unable to create file "name""); where the
// system refused it (code 5), it names the folder and says what keeps it from being written.
std::string create_failure(const std::string& name, int code);

}  // namespace korvani
