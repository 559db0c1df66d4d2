#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "game/frame/SingletonScriptableObject.h"

/// A look that can be swapped onto whatever draws: another picture, or the same one in grey.
struct Material {
    Sprite sprite;
    bool grey = false;
};

/// The shared materials of `config/Materials.csv`.
class Materials : public Morvasta::SingletonScriptableObject<Materials>, public Morvasta::ILoader {
public:
    void Load() override;

    /// Null for an unknown key, and before start-up has loaded the list.
    static const Material* GetMaterial(std::string_view key);

private:
    std::map<std::string, Material, std::less<>> materialDataDic;
};
