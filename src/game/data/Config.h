#pragma once

#include <string>
#include <string_view>

#include "core/BigInt.h"
#include "core/Geometry.h"
#include "game/data/ConfigEnums.h"

class Routine;

/// Where every screen takes its look from: the font and the named colours. The sprites are in ConfigSprites.h.
namespace Config {

inline constexpr int Slot_MAX = 3;
inline constexpr int ShopSuitcaseAdPriceType = 2;
inline constexpr int DailyAdventureStageIdx = 1000001;
inline constexpr int story_name_code = 2000;

/// The preference that holds the last app version seen, and the constants it is compared with.
inline constexpr char VriskLastVersion[] = "VriskLastVersion";
inline constexpr char InduceUpdateVersionKey[] = "induce_update_version";
inline constexpr char ForceUpdateVersionKey[] = "force_update_version";

// Customers, skins and pets with rules of their own
inline constexpr int halloween_2024_customer = 7991004;
inline constexpr int halloween_2024_customer2 = 7991005;
inline constexpr int friend_invite_skin = 2;
inline constexpr int aniv_1st_skin_1 = 22;
inline constexpr int aniv_1st_skin_2 = 23;
inline constexpr int halloween_2024_skin_1 = 37;
inline constexpr int halloween_2024_skin_2 = 38;
inline constexpr int petPirateIdx = 3;
inline constexpr int petWitchIdx = 2;
inline constexpr int petCloudIdx = 21;
inline constexpr int petPigIdx = 5;

struct RewardItemData {
    int rewardType = 0;
    int rewardIdx = 0;
    BigInt rewardValue;
};

/// A dish as it leaves its machine.
struct FoodInfo {
    int itemIdx = 0;
    BigInt itemValue;
    bool isCritical = false;
};

/// The step of start-up that runs `Load`. A mistake in the lists ends the app.
Routine Create();
/// Reads the colour lists, which otherwise happens at their first use.
void Load();

/// Puts every text on screen into the language's font, and translates those that have a key.
void UpdateFallbackOrder(Language language);
/// The address of the survey form, which is a setting; empty when there is none.
std::string SurveyUrl(Language language);

// Colours, from `config/TextColors` and `config/ImageColors`. Whatever is unknown or unreadable is white.
Color GetTextColor(std::string_view key);
Color GetImageColor(std::string_view key);
Color GetColorFromHex(std::string_view hexCode);
/// The six upper-case hexadecimal digits of a colour's red, green and blue, as rich-text tags write them.
std::string GetHexFromColor(Color color);

// Grade colours, whose key is the prefix, "_" and the grade's name. A costume's sub-grade counts as its main grade, and
// a pet's grade as the costume grade of the same rank, except in the two `Pet` forms.
CostumeGrade ParseCostumeGrade(PetShowGrade grade);
std::string GetGradeImageColorKey(CostumeGrade grade, std::string_view prefix);
std::string GetGradeTextColorKey(CostumeGrade grade, std::string_view prefix);
std::string GetGradeTextColorKey(PetShowGrade grade, std::string_view prefix);
std::string GetGradePetTextColorKey(PetShowGrade grade, std::string_view prefix);
Color GetGradeImageColor(CostumeGrade grade, std::string_view prefix);
Color GetGradeImageColor(PetShowGrade grade, std::string_view prefix);
Color GetGradePetImageColor(PetShowGrade grade, std::string_view prefix);
Color GetGradeTextColor(CostumeGrade grade, std::string_view prefix);
Color GetGradeTextColor(PetShowGrade grade, std::string_view prefix);

}  // namespace Config
