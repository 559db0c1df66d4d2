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
    /// These three throw `ContentError`.
    static Blueprint Expand(const XmlElement& file, std::string rootName);
    /// Expands a template ahead of its use, and keeps it for that use.
    static void Preload(std::string_view address);
    /// A template's blueprint for one use. The app keeps the blueprints of the templates that it makes again and
    /// again (cells, guests, effects); one made once so far, as most screens are, is let go after its use.
    static std::shared_ptr<const Blueprint> ForUse(std::string_view address);

    std::string name;
    std::vector<Attribute> ids;
    std::vector<Attribute> attributes;
    std::vector<Part> parts;
    std::vector<Blueprint> children;
};
