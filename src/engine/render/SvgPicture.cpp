/*
 * Turns SVG text held in memory into pixels, with colours swapped on the way. Each rasterising
 * composes the text afresh: the definitions it reaches go in first, then the palettes run over the
 * whole, and the result is parsed and drawn. Recolouring only copies the source and adds a
 * palette, so a malformed swap fails there, but broken art fails only when rasterised.
 */
#include "engine/render/SvgPicture.h"

#include <cairo.h>
#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/render/SvgDocument.h"

namespace {

constexpr std::size_t kColorLength = std::string_view("#RRGGBB").size();

std::string Capitalised(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return text;
}

std::string WithPalette(std::string document, const SvgPicture::Palette& palette) {
    // The search goes on just past the '#' handled last, so a colour put in is not looked up
    // again: #111111=#222222 with #222222=#111111 exchanges the two.
    for (std::size_t at = document.find('#'); at != std::string::npos; at = document.find('#', at + 1)) {
        const auto swap = palette.find(Capitalised(document.substr(at, kColorLength)));
        if (swap != palette.end()) document.replace(at, kColorLength, swap->second);
    }
    return document;
}

bool RefersTo(const std::string& text, const SvgDefinition& definition) {
    // One without an id, a style sheet for instance, applies without being named.
    return definition.ids.empty() ||
           std::ranges::any_of(definition.ids, [&](const std::string& id) { return text.find('#' + id) != text.npos; });
}

/// A list's definitions can be far longer than one sprite, so only those that it reaches are parsed with it.
std::string DefinitionsUsedBy(const std::string& document, const std::vector<SvgDefinition>& definitions) {
    std::string used;
    std::vector<bool> taken(definitions.size());
    // Passes repeat until one takes nothing, since a definition may be named only by one further
    // down the list. If the art names #a, and a names #b that stands before it, the first pass
    // takes a and the second b. `taken` ends circular references.
    for (bool grew = true; std::exchange(grew, false);) {
        for (std::size_t index = 0; index < definitions.size(); ++index) {
            const SvgDefinition& definition = definitions[index];
            if (taken[index] || !(RefersTo(document, definition) || RefersTo(used, definition))) continue;
            used += definition.text;
            taken[index] = grew = true;
        }
    }
    return used;
}

}  // namespace

std::shared_ptr<const SvgPicture> SvgPicture::Recolored(const std::string& swaps) const {
    Source copy = source;
    // The new palette comes last, so its keys are matched against colours that earlier palettes
    // have already changed.
    Palette& palette = copy.palettes.emplace_back();
    std::istringstream words(swaps);
    for (std::string swap; words >> swap;) {
        if (!swap.starts_with('#') || swap.find('=') != kColorLength || swap.ends_with('=')) {
            throw std::runtime_error(fmt::format("\"{}\" is not of the form #RRGGBB=#RRGGBB", swap));
        }
        palette[Capitalised(swap.substr(0, kColorLength))] = swap.substr(kColorLength + 1);
    }
    return std::make_shared<SvgPicture>(std::move(copy));
}

std::string SvgPicture::Composed() const {
    std::string document = source.document;
    if (source.definitions) {
        // Inserted before the palettes run, so that shared definitions are recoloured with the
        // art.
        document.insert(document.rfind("</svg>"),
                        fmt::format("<defs>{}</defs>", DefinitionsUsedBy(document, *source.definitions)));
    }
    for (const Palette& palette : source.palettes) document = WithPalette(std::move(document), palette);
    return document;
}

void SvgPicture::Rasterise(Bitmap& bitmap) const {
    std::optional<Svg::Document> art;
    try {
        art.emplace(Composed());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("{}: {}", source.origin, error.what()));
    }
    bitmap.Paint([&](cairo_t* context) {
        // Stretched to the bitmap, whatever its shape.
        cairo_scale(context, static_cast<double>(bitmap.width) / source.size.x,
                    static_cast<double>(bitmap.height) / source.size.y);
        // Parsing does not find every mistake: a `use` that leads back into itself throws only
        // here.
        try {
            art->Draw(context, source.size.x, source.size.y);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(fmt::format("{}: {}", source.origin, error.what()));
        }
    });
}
