/*
 * Reads a whole workbook from its bytes into one text per sheet, and words the sheets' captions
 * and row errors for the user. An .ods goes straight to read_ods_content; an .xlsx is put together
 * here from several parts: the sheet list, the relationships that locate the parts, then strings
 * and styles, and last the sheets that refer to them. The text bound runs across all sheets of the
 * workbook. The archive lives as long as the reading, and the sheets returned own their text.
 */
#include "pipeline/workbook/workbook.h"

#include <map>

namespace korvani {

namespace {

using namespace workbook_parts;

// The source keeps a reference to the archive and its own copy of the name, so it must not outlive
// the archive, while the name may be a temporary.
PartSource part_of(const ZipArchive& archive, const std::string& name) {
  return [&archive, name](const std::function<void(std::string_view)>& sink) { archive.stream_part(name, sink); };
}

struct SheetEntry {
  std::string name;
  std::string relationship;
};

// xl/workbook.xml: the sheets in order, and the date system.
class WorkbookPart : public XmlHandler {
 public:
  void start(std::string_view name, const char** attributes) override {
    if (name == "sheet") {
      const char* sheet = attribute(attributes, "name");
      const char* id = attribute(attributes, "id");
      // Checked before the push, so a workbook of exactly 4096 sheets still reads.
      if (sheets.size() >= max_sheets) throw WorkbookError("в книге больше " + std::to_string(max_sheets) + " листов");
      sheets.push_back({sheet != nullptr ? sheet : "", id != nullptr ? id : ""});
    } else if (name == "workbookPr") {
      const char* d = attribute(attributes, "date1904");
      // An absent attribute means the 1900 date system, also when the element itself is missing.
      date1904 = d != nullptr && (std::string_view(d) == "1" || std::string_view(d) == "true");
    }
  }
  void end(std::string_view) override {}

  static constexpr std::size_t max_sheets = 4096;
  std::vector<SheetEntry> sheets;
  bool date1904 = false;
};

// xl/_rels/workbook.xml.rels: the part of each relationship, and of the shared strings and styles.
class Relationships : public XmlHandler {
 public:
  void start(std::string_view name, const char** attributes) override {
    if (name != "Relationship") return;
    const char* id = attribute(attributes, "Id");
    const char* target = attribute(attributes, "Target");
    const char* type = attribute(attributes, "Type");
    if (id == nullptr || target == nullptr) return;
    const std::string part = part_name(target);
    targets[id] = part;
    const std::string_view t = type != nullptr ? type : "";
    // Only the end of the type is compared, as its leading URI differs between the transitional
    // and the strict form of the format. Without such an entry the usual part name set below
    // stays.
    if (t.ends_with("/sharedStrings")) shared_strings = part;
    if (t.ends_with("/styles")) styles = part;
  }
  void end(std::string_view) override {}

  // A target relative to xl/, or from the archive's top when it starts with "/".
  static std::string part_name(std::string_view target) {
    if (target.starts_with("/")) return std::string(target.substr(1));
    std::string base = "xl/";
    while (target.starts_with("../")) {
      target.remove_prefix(3);
      base.clear();
    }
    return base + std::string(target);
  }

  std::map<std::string, std::string> targets;
  std::string shared_strings = "xl/sharedStrings.xml";
  std::string styles = "xl/styles.xml";
};

// The order matters: a sheet's cells hold indexes into the strings and styles, and its dates need
// the date system, so all three must be in shared before the first sheet is read.
std::vector<WorkbookSheet> read_xlsx(const ZipArchive& archive, SheetLimits limits) {
  WorkbookPart workbook;
  parse_xml("xl/workbook.xml", part_of(archive, "xl/workbook.xml"), workbook);
  Relationships relationships;
  if (archive.has_part("xl/_rels/workbook.xml.rels")) {
    parse_xml("xl/_rels/workbook.xml.rels", part_of(archive, "xl/_rels/workbook.xml.rels"), relationships);
  }
  XlsxShared shared;
  shared.date1904 = workbook.date1904;
  // A workbook without text cells may lack this part. If a cell refers to a string all the same,
  // the sheet's reader throws.
  if (archive.has_part(relationships.shared_strings)) {
    read_shared_strings(part_of(archive, relationships.shared_strings), shared);
  }
  if (archive.has_part(relationships.styles)) read_styles(part_of(archive, relationships.styles), shared);
  std::vector<WorkbookSheet> sheets;
  for (const SheetEntry& entry : workbook.sheets) {
    const auto target = relationships.targets.find(entry.relationship);
    // A listed sheet that cannot be found stops the whole reading; it is not skipped, so the
    // result matches the workbook's own list in number and order.
    if (target == relationships.targets.end() || !archive.has_part(target->second)) {
      throw WorkbookError("в книге нет листа «" + entry.name + "», который она называет");
    }
    sheets.push_back(read_xlsx_sheet(entry.name, target->second, part_of(archive, target->second), shared, limits));
    limits.text_before += sheets.back().text.size();  // the bound is the workbook's
  }
  return sheets;
}

}  // namespace

// Each kind other than xlsx is read as an .ods, so the caller must first have ruled out the rest,
// as recognise_workbook does.
std::vector<WorkbookSheet> read_workbook(std::string_view bytes, WorkbookKind kind, InflateLimits inflate,
                                         SheetLimits sheet) {
  const ZipArchive archive(bytes, inflate);
  std::vector<WorkbookSheet> sheets =
      kind == WorkbookKind::xlsx ? read_xlsx(archive, sheet) : read_ods_content(part_of(archive, "content.xml"), sheet);
  // A result thus has at least one sheet, which makes index 0 from first_sheet_with_data valid for
  // it.
  if (sheets.empty()) throw WorkbookError("в книге нет ни одного листа");
  return sheets;
}

std::size_t first_sheet_with_data(const std::vector<WorkbookSheet>& sheets) {
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i].rows > 0) return i;
  }
  return 0;
}

// These three are fixed because SheetTextBuilder writes its text in just this form, whatever the
// user chose for another file.
TableChoices sheet_choices(TableChoices given) {
  given.encoding = TextEncoding::utf8;
  given.separator = Separator::tab;
  given.decimal = DecimalMark::point;
  return given;
}

std::string sheet_row_reason(const TableRowError& error) {
  if (error.column < 0) return error.reason;
  return "ячейка " + cell_reference(static_cast<std::uint32_t>(error.column), error.line) + ": " + error.reason;
}

std::string sheet_caption(const WorkbookSheet& sheet) { return sheet.rows > 0 ? sheet.name : sheet.name + " (пустой)"; }

}  // namespace korvani
