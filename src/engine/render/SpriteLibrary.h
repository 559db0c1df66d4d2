#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

/// A named set of sprites, those of the atlases it includes among them.
class SpriteAtlas {
public:
    using Sprites = std::map<std::string, Sprite, std::less<>>;

    SpriteAtlas(std::string atlasName, Sprites members);

    const std::string& Name() const { return name; }
    /// Empty when the atlas has no such sprite.
    Sprite GetSprite(std::string_view spriteName) const;
    const Sprites& All() const { return sprites; }

private:
    std::string name;
    Sprites sprites;
};

/// Every sprite that the content's sprite lists name. The lists are read at first use; no art is rasterised here.
class SpriteLibrary {
public:
    using Atlases = std::map<std::string, SpriteAtlas, std::less<>>;

    /// The library of the running app's content.
    static const SpriteLibrary& Get();

    /// Mistakes in the lists are logged as errors with their file and line, and the rest still loads.
    explicit SpriteLibrary(const std::filesystem::path& contentDir);

    /// Null when there is no such atlas.
    const SpriteAtlas* FindAtlas(std::string_view atlas) const;
    /// Empty when there is no such atlas or sprite.
    Sprite Find(std::string_view atlas, std::string_view name) const;
    /// Finds "Atlas/name", or a name that only one atlas defines. Empty otherwise.
    Sprite Find(std::string_view reference) const;
    /// As `Find`, but throws an error that says what is wrong with the reference.
    Sprite Require(std::string_view reference) const;

    const Atlases& All() const { return atlases; }
    /// Rasterises every sprite once, so that broken art is logged. For the content checker.
    void CheckArt() const;

private:
    Atlases atlases;
    std::multimap<std::string, Sprite, std::less<>> definitionsByName;
};
