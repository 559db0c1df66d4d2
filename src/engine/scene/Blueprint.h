#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ComponentClass;
struct XmlElement;

/// A template with its includes, arguments and styles worked in: what is left is objects, components and attributes.
struct Blueprint {
    /// Where something was written. Each use of a file has its own `idSpace`, which keeps its ids private.
    struct Origin {
        [[noreturn]] void Fail(std::string_view problem) const;

        std::shared_ptr<const std::string> file;
        int line = 0;
        int idSpace = 0;
    };
    struct Attribute {
        std::string name;
        std::string value;
        Origin origin;
    };
    struct Part {
        const ComponentClass* componentClass;
        Origin origin;
        /// Those of a `<with>`, which are for this component alone.
        std::vector<Attribute> attributes;
    };

    /// Whether the pack has a template at that address.
    static bool Exists(std::string_view address);
    /// Both throw `ContentError`.
    static Blueprint Expand(const XmlElement& file, std::string rootName);
    static const Blueprint& Of(std::string_view address);

    std::string name;
    std::vector<Attribute> ids;
    std::vector<Attribute> attributes;
    std::vector<Part> parts;
    std::vector<Blueprint> children;
};
