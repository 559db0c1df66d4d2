/*
 * Parses XML with pugixml and copies it into a tree of `XmlElement` values that outlives the
 * parser's document. Each element records its line, and all of a tree's elements share one file
 * name, so `Fail` can report the place of a mistake long after loading. `Find` underlies the other
 * attribute lookups.
 */
#include "engine/Xml.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "core/ContentError.h"

namespace {

/// Turns offsets into line numbers. The offsets must come in rising order, as a walk in document order gives them.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text(text) {}

    int LineAt(std::ptrdiff_t offset) {
        const std::size_t end = std::clamp<std::ptrdiff_t>(offset, position, text.size());
        line += static_cast<int>(std::count(text.begin() + position, text.begin() + end, '\n'));
        position = end;
        return line;
    }

private:
    std::string_view text;
    std::size_t position = 0;
    int line = 1;
};

XmlElement Convert(pugi::xml_node node, const std::shared_ptr<const std::string>& file, LineCounter& lines) {
    // Name, file and line are set first because `Fail` below needs them, and because the counter
    // must see a parent before its children.
    XmlElement element{.name = node.name(), .file = file, .line = lines.LineAt(node.offset_debug())};
    for (pugi::xml_attribute attribute : node.attributes()) {
        if (element.Find(attribute.name())) element.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
        element.attributes.push_back({attribute.name(), attribute.value()});
    }
    for (pugi::xml_node child : node.children()) {
        // Text, comments and other nodes that are not elements are left out.
        if (child.type() == pugi::node_element) element.children.push_back(Convert(child, file, lines));
    }
    return element;
}

}  // namespace

XmlElement XmlElement::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be read", path.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.view(), path.string());
}

XmlElement XmlElement::Parse(std::string_view text, std::string fileName) {
    pugi::xml_document document;
    LineCounter lines(text);
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    // An input without any element also fails here, so the root below exists.
    if (!result) throw ContentError(fileName, lines.LineAt(result.offset), result.description());
    // The parser reads on past the root element; what follows it would be dropped without a word.
    const pugi::xml_node root = document.document_element();
    for (pugi::xml_node after = root.next_sibling(); after; after = after.next_sibling()) {
        // Comments after the root are harmless and pass.
        if (after.type() != pugi::node_element) continue;
        // This moves the counter past the root's children, which is fine only because the throw
        // keeps `Convert` from using it afterwards.
        throw ContentError(fileName, lines.LineAt(after.offset_debug()),
                           fmt::format("<{}> comes after the root element <{}>", after.name(), root.name()));
    }
    return Convert(root, std::make_shared<const std::string>(std::move(fileName)), lines);
}

const std::string* XmlElement::Find(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &Attribute::name);
    return found == attributes.end() ? nullptr : &found->value;
}

// The fallback stands in for a missing attribute only; one given as "" returns the empty text.
std::string XmlElement::Get(std::string_view attribute, std::string_view fallback) const {
    const std::string* value = Find(attribute);
    return value ? *value : std::string(fallback);
}

const std::string& XmlElement::Require(std::string_view attribute) const {
    const std::string* value = Find(attribute);
    // `Fail` never returns, so `value` is not null past this line. An empty value satisfies the
    // requirement.
    if (!value) Fail(fmt::format("<{}> needs \"{}\"", name, attribute));
    return *value;
}

void XmlElement::AllowOnly(std::initializer_list<std::string_view> allowed) const {
    for (const Attribute& attribute : attributes) {
        if (std::ranges::find(allowed, attribute.name) == allowed.end()) {
            Fail(fmt::format("<{}> has no attribute \"{}\"", name, attribute.name));
        }
    }
}

// `file` must be set, as it is on every element that `Convert` makes.
void XmlElement::Fail(std::string_view problem) const {
    throw ContentError(*file, line, problem);
}
