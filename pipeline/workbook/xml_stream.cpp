/*
 * Bytes are pushed from the source into expat, and expat's C callbacks turn them into calls on the
 * caller's handler. One Parsing object on parse_xml's stack is the user data of each callback and
 * carries back why a parse was halted. Callbacks never throw: they record the cause and stop the
 * parser, XML_Parse then returns an error, and parse_xml throws once expat's frames are gone.
 */
#include "pipeline/workbook/xml_stream.h"

#include <expat.h>

#include <exception>
#include <memory>

#include "pipeline/workbook/zip_archive.h"

namespace korvani {

namespace {

// Cuts at the first colon only, so "a:b:c" gives "b:c"; the view points into expat's string and is
// not to be kept after the callback.
std::string_view local_name(const char* name) {
  const std::string_view whole(name);
  const std::size_t colon = whole.find(':');
  return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

struct ParserFreer {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// What the callbacks share; a C++ exception must not cross expat's C frames, so it is kept and
// the parser stopped.
struct Parsing {
  XML_Parser parser;
  XmlHandler& handler;
  bool doctype = false;
  std::exception_ptr failure;

  template <typename F>
  void guarded(F&& f) {
    try {
      f();
    } catch (...) {
      failure = std::current_exception();
      XML_StopParser(parser, XML_FALSE);
    }
  }
};

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& p = *static_cast<Parsing*>(data);
  p.guarded([&] { p.handler.start(local_name(name), attributes); });
}

void XMLCALL on_end(void* data, const XML_Char* name) {
  auto& p = *static_cast<Parsing*>(data);
  p.guarded([&] { p.handler.end(local_name(name)); });
}

void XMLCALL on_text(void* data, const XML_Char* text, int length) {
  auto& p = *static_cast<Parsing*>(data);
  p.guarded([&] { p.handler.text(std::string_view(text, static_cast<std::size_t>(length))); });
}

// The flag is needed because expat itself would report only that parsing was aborted.
void XMLCALL on_doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto& p = *static_cast<Parsing*>(data);
  p.doctype = true;
  XML_StopParser(p.parser, XML_FALSE);
}

void XMLCALL on_entity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                       const XML_Char*, const XML_Char*) {
  auto& p = *static_cast<Parsing*>(data);
  p.doctype = true;
  XML_StopParser(p.parser, XML_FALSE);
}

}  // namespace

// Prefixes are ignored, so with both r:id and id present, asking for "id" returns whichever comes
// first.
const char* attribute(const char** attributes, std::string_view local) {
  for (const char** a = attributes; a[0] != nullptr; a += 2) {
    if (local_name(a[0]) == local) return a[1];
  }
  return nullptr;
}

void parse_xml(const std::string& part, const PartSource& source, XmlHandler& handler) {
  const std::unique_ptr<XML_ParserStruct, ParserFreer> owner(XML_ParserCreate("UTF-8"));
  if (!owner) throw std::bad_alloc();
  XML_Parser parser = owner.get();
  Parsing parsing{parser, handler, false, {}};
  XML_SetUserData(parser, &parsing);
  XML_SetElementHandler(parser, on_start, on_end);
  XML_SetCharacterDataHandler(parser, on_text);
  XML_SetStartDoctypeDeclHandler(parser, on_doctype);
  XML_SetEntityDeclHandler(parser, on_entity);
  // Tells the causes of a failed XML_Parse apart: the recorded ones go first, since a deliberate
  // stop also leaves an expat error code.
  const auto stopped = [&] {
    if (parsing.failure) std::rethrow_exception(parsing.failure);
    if (parsing.doctype) {
      throw WorkbookError("часть " + part + " объявляет DOCTYPE или сущности XML, которых в книге не бывает");
    }
    throw WorkbookError("часть " + part + " — не XML: " + XML_ErrorString(XML_GetErrorCode(parser)) + " в строке " +
                        std::to_string(XML_GetCurrentLineNumber(parser)));
  };
  source([&](std::string_view block) {
    while (!block.empty()) {
      // expat takes an int's worth at a time.
      const std::size_t piece = std::min<std::size_t>(block.size(), 1 << 20);
      if (XML_Parse(parser, block.data(), static_cast<int>(piece), XML_FALSE) != XML_STATUS_OK) stopped();
      block.remove_prefix(piece);
    }
  });
  // The closing call lets expat report what only the end reveals, such as an unclosed element or a
  // part with no bytes.
  if (XML_Parse(parser, "", 0, XML_TRUE) != XML_STATUS_OK) stopped();
}

}  // namespace korvani
