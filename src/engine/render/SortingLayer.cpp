/*
 * Turns layer names into ranks, which are positions in the app's list from layers.xml. A layer
 * holds just its rank and goes back to the list for its name; where a name is listed twice, the
 * first place counts.
 */
#include "engine/render/SortingLayer.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Xml.h"

namespace {

constexpr std::string_view kDefaultLayer = "Default";

struct LayerList {
    LayerList() {
        const std::filesystem::path file = Engine::Get().ContentDir() / "layers.xml";
        if (std::filesystem::exists(file)) {
            const XmlElement list = XmlElement::Load(file);
            for (const XmlElement& layer : list.children) names.push_back(layer.Require("name"));
        }
        // A list without Default gets it at the very back, at rank 0, and the others move up by
        // one, so defaultRank is taken after this. With no file, Default is the one layer.
        if (!RankOf(kDefaultLayer)) names.emplace(names.begin(), kDefaultLayer);
        defaultRank = *RankOf(kDefaultLayer);
    }

    std::optional<int> RankOf(std::string_view name) const {
        const auto found = std::ranges::find(names, name);
        if (found == names.end()) return std::nullopt;
        return static_cast<int>(found - names.begin());
    }

    std::vector<std::string> names;
    int defaultRank = 0;
};

}  // namespace

SortingLayer::SortingLayer(std::string_view name) : rank(PerApp<LayerList>().RankOf(name).value_or(kBlank)) {
    if (IsBlank()) throw std::invalid_argument(fmt::format("layers.xml has no layer \"{}\"", name));
}

int SortingLayer::Rank() const {
    return IsBlank() ? PerApp<LayerList>().defaultRank : rank;
}

const std::string& SortingLayer::Name() const {
    return PerApp<LayerList>().names[Rank()];
}

// Looks the name up first because the constructor throws; an unknown name leaves the value as it
// was.
bool ParseField(std::string_view text, SortingLayer& value) {
    if (!PerApp<LayerList>().RankOf(text)) return false;
    value = SortingLayer(text);
    return true;
}
