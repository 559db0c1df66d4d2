#include "engine/render/SpriteLibrary.h"

#include <fmt/core.h>

#include <set>
#include <stdexcept>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteLists.h"

namespace {

struct AppLibrary {
    SpriteLibrary library{Engine::Get().ContentDir()};
};

/// An atlas's own sprites win over those that it includes, and an earlier include over a later one.
void Collect(const SpriteLists& lists, const std::string& atlas, std::set<std::string>& visited,
             SpriteAtlas::Sprites& sprites) {
    const auto found = lists.atlases.find(atlas);
    if (found == lists.atlases.end() || !visited.insert(atlas).second) return;
    sprites.insert(found->second.sprites.begin(), found->second.sprites.end());
    for (const auto& include : found->second.includes) Collect(lists, include.atlas, visited, sprites);
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string atlasName, Sprites members)
    : name(std::move(atlasName)), sprites(std::move(members)) {}

Sprite SpriteAtlas::GetSprite(std::string_view spriteName) const {
    const auto found = sprites.find(spriteName);
    return found == sprites.end() ? Sprite() : found->second;
}

const SpriteLibrary& SpriteLibrary::Get() {
    return PerApp<AppLibrary>().library;
}

SpriteLibrary::SpriteLibrary(const std::filesystem::path& contentDir) {
    const SpriteLists lists = SpriteLists::Read(contentDir);
    for (const auto& [name, atlas] : lists.atlases) {
        for (const auto& [included, origin] : atlas.includes) {
            if (!lists.atlases.contains(included))
                Log::Error(fmt::format("{}: there is no atlas {}", origin, included));
        }
        definitionsByName.insert(atlas.sprites.begin(), atlas.sprites.end());
        std::set<std::string> visited;
        SpriteAtlas::Sprites sprites;
        Collect(lists, name, visited, sprites);
        atlases.try_emplace(name, name, std::move(sprites));
    }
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
    if (slash != reference.npos) {
        if (const Sprite sprite = Find(reference.substr(0, slash), reference.substr(slash + 1))) return sprite;
        const std::size_t last = reference.rfind('/');
        return Find(reference.substr(0, last), reference.substr(last + 1));
    }
    return definitionsByName.count(reference) == 1 ? definitionsByName.find(reference)->second : Sprite();
}

Sprite SpriteLibrary::Require(std::string_view reference) const {
    if (const Sprite sprite = Find(reference)) return sprite;
    throw std::runtime_error(definitionsByName.contains(reference)
                                 ? fmt::format("several atlases have \"{0}\": write Atlas/{0}", reference)
                                 : fmt::format("there is no sprite \"{}\"", reference));
}

void SpriteLibrary::CheckArt() const {
    constexpr int kTrialSize = 16;
    Bitmap trial(kTrialSize, kTrialSize);
    for (const auto& definition : definitionsByName) {
        Guarded([&] { definition.second.Described().picture->Rasterise(trial); });
    }
}

bool ParseField(std::string_view text, Sprite& value) {
    value = text.empty() ? Sprite() : SpriteLibrary::Get().Find(text);
    return text.empty() || static_cast<bool>(value);
}
