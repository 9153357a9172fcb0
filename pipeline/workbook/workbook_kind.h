#pragma once
// Files that are not text: a spreadsheet's workbook, told by its bytes whatever its name. An
// Office Open XML workbook (.xlsx) and an OpenDocument spreadsheet (.ods) are ZIP archives; an
// Excel 97–2003 workbook (.xls) and a workbook encrypted with a password are OLE compound files.

#include <string>
#include <string_view>

namespace korvani {

enum class WorkbookKind {
  xlsx,
  ods,
  compound,       // an OLE compound file: an .xls, or an encrypted workbook
  encrypted,      // a ZIP whose parts are encrypted
  other_archive,  // a ZIP that holds no workbook, or that cannot be read as one
};

// True when the file's first bytes are those of a ZIP archive or an OLE compound file: such a
// file is never a list of text and is read whole and told by recognise_workbook.
bool starts_as_archive(std::string_view start);
// The bytes starts_as_archive needs.
inline constexpr std::size_t archive_signature_size = 8;

// What the whole file, which starts_as_archive took, is.
WorkbookKind recognise_workbook(std::string_view bytes);

// Why a file of that kind, which is no workbook Korvani reads, is refused: the text of the box
// and of the command line's message, with what to do instead. For an .xlsx or an .ods: why it is
// refused as a coordinate list.
std::string workbook_refusal(const std::string& name, WorkbookKind kind);

// Why a workbook that cannot be read (workbook.h's reason) is refused, with what to do instead.
std::string workbook_unreadable(const std::string& name, const std::string& reason);

}  // namespace korvani
