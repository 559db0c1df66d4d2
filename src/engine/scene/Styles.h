#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Geometry.h"
#include "engine/Xml.h"

/// The named colours and attribute sets of `content/styles`, read at first use.
class Styles {
public:
    static const Styles& Get();
    Styles();

    /// The style's element, or null.
    const XmlElement* Find(std::string_view name) const;
    /// Reads "#RRGGBB", "#RRGGBBAA" or a colour's name.
    std::optional<Color> FindColor(std::string_view text) const;

private:
    void Add(const XmlElement& element);

    std::map<std::string, XmlElement, std::less<>> styles;
    std::map<std::string, Color, std::less<>> colors;
};
