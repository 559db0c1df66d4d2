/*
 * Loads the style files into two maps, one of elements and one of colours, and answers lookups by
 * name. Entries are added in the order they are read, and a colour may be defined by the name of
 * one already added.
 */
#include "engine/scene/Styles.h"

#include <charconv>

#include "engine/ContentFiles.h"
#include "engine/Engine.h"

namespace {

std::optional<Color> ParseHexColor(std::string_view text) {
    // Counts the characters of the pattern: 9 with alpha, 7 without.
    const bool hasAlpha = text.size() == std::string_view("#RRGGBBAA").size();
    if (!text.starts_with('#') || (!hasAlpha && text.size() != std::string_view("#RRGGBB").size())) return {};
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Stopping before the end means a character that is no hex digit. Eight digits just fit the 32
    // bits.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return {};
    // "#FF800080" gives the colour 0xFF8000 and an alpha of 128/255, about 0.5.
    return hasAlpha ? Color::Hex(bits >> 8, float(bits & 0xFF) / 255) : Color::Hex(bits);
}

}  // namespace

const Styles& Styles::Get() {
    return PerApp<Styles>();
}

Styles::Styles() {
    for (const auto& path : ContentFiles::List("styles", ".xml")) {
        for (const XmlElement& element : XmlElement::Load(path).children) Add(element);
    }
}

const XmlElement* Styles::Find(std::string_view name) const {
    const auto found = styles.find(name);
    return found == styles.end() ? nullptr : &found->second;
}

std::optional<Color> Styles::FindColor(std::string_view text) const {
    const auto found = colors.find(text);
    // Defined names come first; only a text that is none of them is read as hex.
    return found == colors.end() ? ParseHexColor(text) : found->second;
}

void Styles::Add(const XmlElement& element) {
    const std::string& name = element.Require("name");
    bool isNew = false;
    if (element.name == "style") {
        isNew = styles.emplace(name, element).second;
    } else if (element.name == "color") {
        const std::optional<Color> color = FindColor(element.Require("value"));
        if (!color) element.Fail("not a colour");
        isNew = colors.emplace(name, *color).second;
    } else {
        element.Fail("expected <style> or <color>");
    }
    // emplace keeps the first entry and reports the second. Styles and colours have separate maps,
    // so one of each may share a name.
    if (!isNew) element.Fail("\"" + name + "\" is defined twice");
}
