/*
 * Parses a whole XML file with expat into a tree whose elements keep their own source text. The
 * start handler pushes an open element on a stack. The end handler pops it, cuts its text out of
 * the source by byte offsets and moves it into the element below.
 */
#include "Xml.h"

#include <expat.h>

#include <memory>

namespace bf::bake {
namespace {

struct OpenElement {
    XmlElement element;
    size_t outerStart = 0;
    size_t innerStart = 0;
};

struct Reader {
    XML_Parser parser;
    std::string source;
    std::vector<OpenElement> open{1};  // the first stands for the document

    size_t TagStart() const { return XML_GetCurrentByteIndex(parser); }
    // Expat counts bytes from the start of its input, so these offsets fit `source` only because
    // the whole text is parsed in one call.
    size_t TagEnd() const { return TagStart() + XML_GetCurrentByteCount(parser); }
    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser)); }
};

void OnStartTag(void* data, const char* name, const char** attributes) {
    auto& reader = *static_cast<Reader*>(data);
    XmlElement element;
    element.name = name;
    element.line = reader.Line();
    for (; *attributes; attributes += 2) element.attributes[attributes[0]] = attributes[1];
    reader.open.push_back({std::move(element), reader.TagStart(), reader.TagEnd()});
}

void OnEndTag(void* data, const char*) {
    auto& reader = *static_cast<Reader*>(data);
    auto [element, outerStart, innerStart] = std::move(reader.open.back());
    reader.open.pop_back();
    // For `<a>hi</a>` at offset 0, `innerStart` is 3 and the end tag spans 5 to 9: inner is 2
    // bytes, outer 9. The maximum keeps the unsigned lengths from wrapping; `<a/>` gets an empty
    // inner.
    element.inner = reader.source.substr(innerStart, std::max(reader.TagStart(), innerStart) - innerStart);
    element.outer = reader.source.substr(outerStart, std::max(reader.TagEnd(), innerStart) - outerStart);
    reader.open.back().element.children.push_back(std::move(element));
}

}  // namespace

std::string XmlElement::Attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? "" : found->second;
}

XmlElement ParseXml(const fs::path& file) {
    const auto source = ReadFile(file);
    if (!source) throw SourceError(file, 1, "cannot read the file");
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    Reader reader{parser.get(), *source};
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), OnStartTag, OnEndTag);
    if (XML_Parse(parser.get(), source->data(), static_cast<int>(source->size()), true) != XML_STATUS_OK) {
        throw SourceError(file, reader.Line(), XML_ErrorString(XML_GetErrorCode(parser.get())));
    }
    // Well-formed XML has exactly one root, so a successful parse leaves one child here.
    return std::move(reader.open.front().element.children.front());
}

}  // namespace bf::bake
