#pragma once

#include <string>
#include <string_view>

#include "core/Lifetime.h"
#include "engine/render/Sprite.h"
#include "game/data/ConfigEnums.h"

/// The game's sprites, by atlas and name. A getter never fails: what is not there is an empty sprite.
namespace Config {

/// Gets the atlases ready in the next frame, so that no screen waits for them.
void ReLoad(Callback<> onLoadComp = {});
/// False until a `ReLoad` has finished.
bool IsLoadComplete();

/// The address of the atlas of a stage layout.
std::string StageAtlasAddress(int prefabIdx);
/// Makes an atlas the one that `GetStageImg` reads. `onComplete` runs in a later frame, even when the load fails.
void LoadStageAtlas(std::string addrKey, Callback<> onComplete);
Sprite GetStageImg(std::string_view key);

Sprite GetSprite(std::string_view atlas, std::string_view key);

/// The getter of one shared atlas: `Config::GetCommonImg("name")`.
struct AtlasGetter {
    Sprite operator()(std::string_view key) const { return GetSprite(atlas, key); }

    std::string_view atlas;
};
inline constexpr AtlasGetter GetDynamicImg{"Atlas_UI_Dynamic"};
inline constexpr AtlasGetter GetDynamicShop{"Atlas_UI_Shop"};
inline constexpr AtlasGetter GetCommonImg{"Atlas_UI_Common"};
inline constexpr AtlasGetter GetRenovateImg{"Atlas_UI_Ranovate"};
inline constexpr AtlasGetter GetOneLinkImg{"Atlas_UI_OneLink"};
inline constexpr AtlasGetter GetAilityImg{"Atlas_UI_Ability"};
inline constexpr AtlasGetter GetChapterPassImg{"Atlas_UI_Shop_ChpaterPass"};
inline constexpr AtlasGetter GetCostumeImg{"Atlas_UI_Costume"};
inline constexpr AtlasGetter GetCostumeStaffSkinImg{"Atlas_UI_Costume_Staff"};
inline constexpr AtlasGetter GetBoxImage{"Atlas_Box"};
inline constexpr AtlasGetter GetEventImage{"Atlas_UI_Event"};
inline constexpr AtlasGetter GetHUDImage{"Atlas_UI_HUD"};
inline constexpr AtlasGetter GetCarImg{"Atlas_DriveThruCar"};
inline constexpr AtlasGetter GetFoodImage{"Atlas_UI_Food"};
inline constexpr AtlasGetter GetPetIconImg{"Atlas_UI_Pet"};
inline constexpr AtlasGetter GetCriticImg{"Atlas_Critic"};
inline constexpr AtlasGetter GetDailyAdventure_CharacterImg{"Atlas_Character_DailyAdventure"};

Sprite GetCharacterImg(std::string_view key, bool isEvent = false);
Sprite GetCharacterStaffImg(std::string_view key, bool isEvent = false);
Sprite GetOneTimeEventImage(int atlasIdx, std::string_view imgPath);
Sprite GetMiniGameImage(int miniGameIdx, std::string_view imgPath);
/// A sprite with an address of its own.
Sprite GetEventPreviewImage(std::string_view imgPath);
/// From the dynamic atlas, or else the common one.
Sprite GetImgAll(std::string_view key);

// Icons
Sprite GetNotiCardPackImage(int cardIdx);
Sprite GetPartsImage(CostumeParts parts);
Sprite GetCurrencyImg(CurrencyID id, bool isEvent = false);
Sprite GetUniqueCustomerIcon(int uniqueIdx);

}  // namespace Config
