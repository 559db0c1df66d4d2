#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One element of a content file, which knows where it stands so that a mistake can be reported there.
struct XmlElement {
    struct Attribute {
        std::string name;
        std::string value;
    };

    /// The root element of a file or a text. Both throw `ContentError`.
    static XmlElement Load(const std::filesystem::path& path);
    static XmlElement Parse(std::string_view text, std::string fileName);

    /// An attribute's value, or null.
    const std::string* Find(std::string_view attribute) const;
    std::string Get(std::string_view attribute, std::string_view fallback = {}) const;
    const std::string& Require(std::string_view attribute) const;
    /// Fails on any attribute that is not among these.
    void AllowOnly(std::initializer_list<std::string_view> attributes) const;
    /// Throws `ContentError` with this element's file and line.
    [[noreturn]] void Fail(std::string_view problem) const;

    std::string name;
    std::vector<Attribute> attributes;
    std::vector<XmlElement> children;
    std::shared_ptr<const std::string> file;
    int line = 0;
};
