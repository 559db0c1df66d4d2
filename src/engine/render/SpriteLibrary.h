#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

/// A named set of sprites, those of the atlases it includes among them. It keeps only its own, and looks into the
/// atlases it includes, since every stage includes the same shared ones.
class SpriteAtlas {
public:
    using Sprites = std::map<std::string, Sprite, std::less<>>;

    SpriteAtlas(std::string atlasName, Sprites members);

    const std::string& Name() const { return name; }
    /// Empty when the atlas has no such sprite.
    Sprite GetSprite(std::string_view spriteName) const;
    /// Its own sprites and those it includes, in one list: a copy, for tools that show an atlas whole.
    Sprites All() const;

private:
    friend class SpriteLibrary;

    std::string name;
    Sprites own;
    /// Those it includes, and those they include, each once, in the order in which they are searched after its own.
    std::vector<const SpriteAtlas*> included;
};

/// Every sprite that the content's sprite lists name. The lists are read at first use; no art is rasterised here.
class SpriteLibrary {
public:
    using Atlases = std::map<std::string, SpriteAtlas, std::less<>>;

    /// The library of the running app's content.
    static const SpriteLibrary& Get();

    /// Mistakes in the lists are logged as errors with their file and line, and the rest still loads.
    explicit SpriteLibrary(const std::filesystem::path& contentDir);
    /// Its atlases point at one another.
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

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
    struct Definition {
        /// The key of its atlas's own list.
        std::string_view name;
        const Sprite* sprite;
    };
    /// The definitions of that name, in the order of their atlases' names.
    std::span<const Definition> DefinitionsOf(std::string_view name) const;

    Atlases atlases;
    /// Every atlas's own sprites, sorted by name.
    std::vector<Definition> definitions;
};
