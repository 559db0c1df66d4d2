/*
 * Reads the material list into a map and answers lookups with pointers into it. Mistakes are
 * gathered over the whole list and thrown together at the end.
 */
#include "game/data/Materials.h"

#include <optional>

#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "game/data/Sheet.h"

void Materials::Load() {
    // Without this, a second load would report the keys it already holds as duplicates.
    materialDataDic.clear();
    ContentProblems problems;
    const std::filesystem::path list = Engine::Get().ContentDir() / "config/Materials";
    for (const Sheet& sheet : Sheet::LoadList(list, {"materialKey", "sprite", "grey"})) {
        for (const Csv::Row& row : sheet.rows) {
            const auto report = [&](const std::string& problem) {
                problems.push_back(sheet.Where(row).Describe(problem));
            };
            const std::string& key = row.cells[0];
            const std::string& spriteName = row.cells[1];
            const Sprite sprite = SpriteLibrary::Get().Find(spriteName);
            const std::optional<bool> grey = Text::ParseBool(row.cells[2]);
            // An empty sprite name is allowed, for a material that names no picture.
            if (!sprite && !spriteName.empty()) report("there is no sprite \"" + spriteName + '"');
            if (!grey) report("grey must be true or false");
            // The first row of a repeated key stays. An unreadable `grey` counts as false here,
            // but the load still throws.
            if (!materialDataDic.emplace(key, Material{sprite, grey == true}).second)
                report("duplicate key \"" + key + '"');
        }
    }
    ThrowIfAny(problems);
}

const Material* Materials::GetMaterial(std::string_view key) {
    if (!IsCreate()) return nullptr;
    const auto& materials = Instance()->materialDataDic;
    const auto found = materials.find(key);
    // The pointer is good until the next `Load` clears the map.
    return found == materials.end() ? nullptr : &found->second;
}
