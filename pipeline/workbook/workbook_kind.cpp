/*
 * Tells from a file's bytes what kind of workbook it is, and words the refusal of those that
 * cannot be used. A cheap test of the first bytes comes first; recognise_workbook then opens the
 * archive and looks at its parts. The kind it returns selects the message in workbook_refusal,
 * while workbook_unreadable serves a workbook that was recognised but failed in reading.
 */
#include "pipeline/workbook/workbook_kind.h"

#include "pipeline/workbook/zip_archive.h"

namespace korvani {

namespace {

constexpr std::string_view zip_signature{"PK\x03\x04", 4};
constexpr std::string_view empty_zip_signature{"PK\x05\x06", 4};
constexpr std::string_view compound_signature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

constexpr std::string_view ods_mimetype = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::string_view what_to_do = "сохраните книгу как .xlsx, .ods или CSV";

// Fewer bytes than the signature compare unequal, so short and empty input is simply no match.
bool starts_with(std::string_view bytes, std::string_view start) { return bytes.substr(0, start.size()) == start; }

}  // namespace

bool starts_as_archive(std::string_view start) {
  return starts_with(start, zip_signature) || starts_with(start, empty_zip_signature) ||
         starts_with(start, compound_signature);
}

// The compound signature is tested first, as such a file is no ZIP and would end as other_archive.
// An archive that throws WorkbookError on the way gets that kind too, so damage to the file does
// not reach the caller as an exception of this type.
WorkbookKind recognise_workbook(std::string_view bytes) {
  if (starts_with(bytes, compound_signature)) return WorkbookKind::compound;
  try {
    const ZipArchive archive(bytes);
    const bool xlsx = archive.has_part("xl/workbook.xml");
    // The type must match to the last character: a spreadsheet template, whose type goes on with
    // "-template", is no .ods here. The 64 spare bytes leave room to read such a longer type.
    const bool ods = !xlsx && archive.has_part("mimetype") &&
                     archive.read_part("mimetype", ods_mimetype.size() + 64) == ods_mimetype;
    // Encryption is looked at only after this, so an encrypted archive without a workbook is still
    // other_archive.
    if (!xlsx && !ods) return WorkbookKind::other_archive;
    if (archive.any_part_encrypted()) return WorkbookKind::encrypted;
    // A password-protected OpenDocument file keeps its parts deflated after encryption; its
    // manifest says so.
    if (ods && archive.has_part("META-INF/manifest.xml") &&
        archive.read_part("META-INF/manifest.xml", ZipArchive::small_part_limit).find("encryption-data") !=
            std::string::npos) {
      return WorkbookKind::encrypted;
    }
    return xlsx ? WorkbookKind::xlsx : WorkbookKind::ods;
  } catch (const WorkbookError&) {
    return WorkbookKind::other_archive;
  }
}

std::string workbook_refusal(const std::string& name, WorkbookKind kind) {
  const std::string file = "Файл \"" + name + "\" — ";
  switch (kind) {
    case WorkbookKind::compound:
      return file + "книга Excel 97–2003 (.xls) или книга, зашифрованная паролем: Korvani такие не читает; " +
             std::string(what_to_do) + " (без пароля).";
    case WorkbookKind::encrypted:
      return file + "книга, зашифрованная паролем: Korvani её не читает; снимите пароль, " + std::string(what_to_do) +
             ".";
    case WorkbookKind::other_archive:
      return file + "архив ZIP, но не книга .xlsx или .ods (или книга повреждена), и не список точек; " +
             std::string(what_to_do) + ".";
    // These kinds are readable, so they leave the switch for the message about the wrong field.
    case WorkbookKind::xlsx:
    case WorkbookKind::ods:
      break;
  }
  // A workbook in the coordinate list's field: it is read as a table, from the point list's.
  return file + "книга " + (kind == WorkbookKind::xlsx ? ".xlsx" : ".ods") +
         ", а не список координат: загрузите её как список точек (LeicaIdx.txt), и она откроется в «Импорт таблицы».";
}

std::string workbook_unreadable(const std::string& name, const std::string& reason) {
  return "Книга \"" + name + "\" не читается: " + reason + "; " + std::string(what_to_do) + ".";
}

}  // namespace korvani
