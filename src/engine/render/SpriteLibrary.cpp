/*
 * Builds the atlases from the sprite lists and answers look-ups in them. The constructor makes
 * every atlas, then links each to those it includes, then sorts an index of all definitions by
 * name. A look-up that names an atlas goes through that atlas and its includes, while a bare name
 * goes through the index.
 */
#include "engine/render/SpriteLibrary.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteLists.h"

namespace {

// Lets PerApp make the library without arguments.
struct AppLibrary {
    SpriteLibrary library{Engine::Get().ContentDir()};
};

/// An atlas's own sprites win over those that it includes, and an earlier include over a later one: the atlases in
/// the order they are searched, each once.
void Collect(const SpriteLists& lists, const SpriteLibrary::Atlases& atlases, const std::string& atlas,
             std::set<std::string>& visited, std::vector<const SpriteAtlas*>& order) {
    const auto found = lists.atlases.find(atlas);
    // The visited set also ends the walk where atlases include each other in a circle. If A
    // includes B and C, and B includes D, the order is A, B, D, C.
    if (found == lists.atlases.end() || !visited.insert(atlas).second) return;
    order.push_back(&atlases.at(atlas));
    for (const auto& include : found->second.includes) Collect(lists, atlases, include.atlas, visited, order);
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string atlasName, Sprites members)
    : name(std::move(atlasName)), own(std::move(members)) {}

Sprite SpriteAtlas::GetSprite(std::string_view spriteName) const {
    if (const auto found = own.find(spriteName); found != own.end()) return found->second;
    // The list is already flattened, so looking at each atlas's own sprites is enough.
    for (const SpriteAtlas* atlas : included) {
        if (const auto found = atlas->own.find(spriteName); found != atlas->own.end()) return found->second;
    }
    return {};
}

SpriteAtlas::Sprites SpriteAtlas::All() const {
    Sprites all = own;
    // Insert keeps a name that is already there, so the precedence is that of GetSprite.
    for (const SpriteAtlas* atlas : included) all.insert(atlas->own.begin(), atlas->own.end());
    return all;
}

const SpriteLibrary& SpriteLibrary::Get() {
    return PerApp<AppLibrary>().library;
}

SpriteLibrary::SpriteLibrary(const std::filesystem::path& contentDir) {
    SpriteLists lists = SpriteLists::Read(contentDir);
    for (auto& [name, atlas] : lists.atlases) {
        for (const auto& [included, origin] : atlas.includes) {
            if (!lists.atlases.contains(included))
                Log::Error(fmt::format("{}: there is no atlas {}", origin, included));
        }
        // Moves the sprites out of the lists but leaves the includes, which Collect still needs
        // below.
        const SpriteAtlas& made = atlases.try_emplace(name, name, std::move(atlas.sprites)).first->second;
        // The index points at keys and sprites inside the atlas's map, whose nodes stay where they
        // are.
        for (const auto& [spriteName, sprite] : made.own) definitions.push_back({spriteName, &sprite});
    }
    // A second pass, because an atlas may include one that comes later, and Collect needs them all
    // made.
    for (auto& [name, atlas] : atlases) {
        std::set<std::string> visited;
        Collect(lists, atlases, name, visited, atlas.included);
        // Collect puts the atlas itself first, and its own sprites are searched separately.
        atlas.included.erase(atlas.included.begin());
    }
    // Stable, so that definitions of one name stay in the order the atlases were visited;
    // DefinitionsOf relies on the sorting.
    std::ranges::stable_sort(definitions, {}, &Definition::name);
}

std::span<const SpriteLibrary::Definition> SpriteLibrary::DefinitionsOf(std::string_view name) const {
    const auto first = std::ranges::lower_bound(definitions, name, {}, &Definition::name);
    return {first, std::ranges::upper_bound(first, definitions.end(), name, {}, &Definition::name)};
}

const SpriteAtlas* SpriteLibrary::FindAtlas(std::string_view atlas) const {
    const auto found = atlases.find(atlas);
    return found == atlases.end() ? nullptr : &found->second;
}

Sprite SpriteLibrary::Find(std::string_view atlas, std::string_view name) const {
    const SpriteAtlas* found = FindAtlas(atlas);
    return found ? found->GetSprite(name) : Sprite();
}

Sprite SpriteLibrary::Find(std::string_view reference) const {
    // An atlas's own name may hold a slash ("UI/Tile"): the sprite's name is what follows the last one.
    const std::size_t slash = reference.find('/');
    // "UI/Tile/Star" is tried as sprite "Tile/Star" of atlas "UI", then as sprite "Star" of atlas
    // "UI/Tile".
    if (slash != reference.npos) {
        if (const Sprite sprite = Find(reference.substr(0, slash), reference.substr(slash + 1))) return sprite;
        const std::size_t last = reference.rfind('/');
        return Find(reference.substr(0, last), reference.substr(last + 1));
    }
    const std::span<const Definition> named = DefinitionsOf(reference);
    // A name that several atlases define gives an empty sprite rather than an arbitrary one;
    // Require tells the two failures apart.
    return named.size() == 1 ? *named.front().sprite : Sprite();
}

Sprite SpriteLibrary::Require(std::string_view reference) const {
    if (const Sprite sprite = Find(reference)) return sprite;
    throw std::runtime_error(!DefinitionsOf(reference).empty()
                                 ? fmt::format("several atlases have \"{0}\": write Atlas/{0}", reference)
                                 : fmt::format("there is no sprite \"{}\"", reference));
}

void SpriteLibrary::CheckArt() const {
    // The pixels are thrown away, so one small bitmap serves for every sprite.
    constexpr int kTrialSize = 16;
    Bitmap trial(kTrialSize, kTrialSize);
    for (const Definition& definition : definitions) {
        Guarded([&] { definition.sprite->Described().picture->Rasterise(trial); });
    }
}

bool ParseField(std::string_view text, Sprite& value) {
    // Empty text succeeds with an empty sprite; an unknown reference fails and empties the value
    // too.
    value = text.empty() ? Sprite() : SpriteLibrary::Get().Find(text);
    return text.empty() || static_cast<bool>(value);
}
