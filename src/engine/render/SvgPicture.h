#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Picture.h"

/// One element of a sprite list's `<defs>`, with the ids by which inline art can refer to it.
struct SvgDefinition {
    std::vector<std::string> ids;
    std::string text;
};

/// Vector art. It is parsed anew for each rasterising, which is rare, so that it costs only its text in between.
class SvgPicture final : public Picture {
public:
    /// From "#RRGGBB", in capitals, to the colour that replaces it.
    using Palette = std::map<std::string, std::string, std::less<>>;

    struct Source {
        /// The file and line to name in errors.
        std::string origin;
        Vec2 size{0, 0};
        std::string document;
        std::shared_ptr<const std::vector<SvgDefinition>> definitions;
        /// Applied one after the other; within one, all colours are swapped at once.
        std::vector<Palette> palettes;
    };

    explicit SvgPicture(Source art) : source(std::move(art)) {}

    /// A copy in other colours, from a list such as "#7CCB5B=#5DB8EC #5BA83C=#3F97CC". Throws on a malformed list.
    std::shared_ptr<const SvgPicture> Recolored(const std::string& swaps) const;

    void Rasterise(Bitmap& bitmap) const override;
    /// Each rasterising parses its own document.
    bool RasterisesOnAnyThread() const override { return true; }
    bool SlowToRasterise() const override { return true; }

    /// The document as it is drawn: with the definitions that it reaches, in its palettes.
    std::string Composed() const;

private:
    Source source;
};
