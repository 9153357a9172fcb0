#pragma once
// The XML parts of a workbook read as a stream through expat: the parts of a big sheet are never
// held whole. Untrusted: a part with a DOCTYPE (where entities are declared) is refused before any
// of it is used, so no entity is ever expanded; only the five predefined ones and character
// references are read.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace korvani {

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // Element names without their namespace prefix ("table:table-row" is "table-row");
  // attributes: name, value, name, value … ending with nullptr, names as they stand.
  virtual void start(std::string_view name, const char** attributes) = 0;
  virtual void end(std::string_view name) = 0;
  // Character data, in pieces of any size.
  virtual void text(std::string_view) {}
};

// The value of the attribute whose name, without its prefix, is local; nullptr when absent.
const char* attribute(const char** attributes, std::string_view local);

// The part's bytes, handed to the sink a block at a time.
using PartSource = std::function<void(const std::function<void(std::string_view)>& sink)>;

// Parses the part named part (for the messages). Throws WorkbookError for XML that is not well
// formed or has a DOCTYPE, naming the part and its line; what the handler throws goes through.
void parse_xml(const std::string& part, const PartSource& source, XmlHandler& handler);

}  // namespace korvani
