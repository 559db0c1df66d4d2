/*
 * Turns table rows and live save data into answers about unlocks, idle income, affordability and
 * reward art, and passes grants and gem logs on to the user data and the analytics. Nothing is
 * cached here, so an answer holds for the moment of the call. ContentsOpenCheck and
 * GetOfflineValue can be asked about the main restaurant while another mode is being played;
 * ModeData makes that choice for both.
 */
#include "game/progression/Economy.h"

#include <charconv>
#include <cmath>

#include "core/BigInt.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/StageMachineExtention.h"
#include "game/save/PreferenceManager.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/services/PluginSystem.h"

namespace ProjectUtility {

namespace {

using Config::ContentsOpenType;

/// Added to every machine's production time when time away is priced.
constexpr float kIdleSecondsPerDish = 10.0f;
/// The one item whose icon changes with the grade.
constexpr int kGradedIconItem = 24;
/// The costume that stands for "any costume" in reward lists.
constexpr int kPlaceholderCostume = 99999;

const IUserDataMode& ModeData(bool main) {
    const UserDataSystem& user = GameRoot::UserData();
    return main ? static_cast<const IUserDataMode&>(*user.mainData) : *user.CurMode;
}

}  // namespace

// Stage and upgrade order are checked together, and -1 switches either condition off. With
// open_stage 3 and open_upgrade_order 5, stage 2 is closed, stage 4 is open whatever was bought,
// and stage 3 opens once UpdatedData holds 5.
bool ContentsOpenCheck(ContentsOpenType opentype, bool checkMain) {
    const IUserDataMode& mode = ModeData(checkMain);
    const int stage = mode.StageData.StageIdx;
    const auto row = Morvasta::ContentsOpen::GetData(opentype);
    if (!row) return false;
    const bool alwaysEvaluated =
        opentype == ContentsOpenType::daily_adventure_lock_open || opentype == ContentsOpenType::badge_lock_open;
    // The two types above are judged by stage and order even when marked as coming soon; other
    // marked rows stay closed.
    if (row->coming_soon && !alwaysEvaluated) return false;
    if (row->open_stage != -1) {
        if (stage > row->open_stage) return true;
        if (stage < row->open_stage) return false;
    } else if (row->open_upgrade_order == -1) {
        // A row with neither condition stays closed; without this exit the last line would take
        // the order of -1 as open.
        return false;
    }
    return row->open_upgrade_order == -1 || mode.UpdatedData.Contains(row->open_upgrade_order);
}

// Works in integers, with fractions carried as hundredths. A machine worth 50 with a value buff of
// 1 and 2 slots gives 50 * 1 * 2 * 60 * 100 = 600000 over 60 seconds; a production time of 5 makes
// perDish (5 + 10) * 100 = 1500, so 400 remain, and a staff buff of 1.5 turns that into 400 * 150
// / 100 = 600.
BigInt GetOfflineValue(int timeSeconds, bool isMainBackUp) {
    const StageData& stage = ModeData(isMainBackUp).StageData;
    const float staff = GameRoot::BuffSystem().GetValueForAllStaff(false, false);
    const auto multiplier = static_cast<std::int64_t>(staff * 100.0f);
    BigInt total = 0;
    for (const auto& [machine, slot] : stage.SlotState) {
        if (!slot || slot->SlotCount() < 1) continue;
        const auto row = Morvasta::StageMachineExtention::GetUpgradeData(slot->SlotGroup, slot->Level(), isMainBackUp);
        if (!row) continue;
        BigInt value = row->ObjectValue * slot->ValueBuff_Big() * slot->SlotCount() * timeSeconds * 100;
        const auto perDish = static_cast<std::int64_t>((slot->ProductionTime + kIdleSecondsPerDish) * 100.0f);
        // A machine that takes no time at all would divide by zero: it earns nothing rather than everything.
        if (perDish <= 0) continue;
        // Dividing comes after the multiplying above, so that a short time or a cheap dish is not
        // cut to zero early.
        value = value / perDish;
        value = value * multiplier / 100;
        total += value;
    }
    return total;
}

// Staff buff and boost multiply: 1.25 with a boost of 2 gives 250. The product is rounded, not
// cut.
int GetRealTotalValue() {
    const float staff = GameRoot::BuffSystem().GetValueForAllStaff(false, false);
    const float percent = staff * 100.0f * GameRoot::BoostSystem().BoostIncreamentValueTopUI.Value();
    return static_cast<int>(std::nearbyint(static_cast<double>(percent)));
}

// Deducts nothing. Holding exactly the cost is enough, and a type or currency without a case is
// refused even at a cost of zero.
bool CheckCost(int type, int idx, const BigInt& cost) {
    UserDataSystem& user = GameRoot::UserData();
    switch (static_cast<Config::RewardType>(type)) {
        case Config::RewardType::Badge: {
            const auto badge = user.badgeData.FindBadge(idx);
            return badge && BigInt(badge->count) >= cost;
        }
        case Config::RewardType::Item: return BigInt(user.GetItemData(idx)->ItemCount()) >= cost;
        case Config::RewardType::Currency:
            switch (static_cast<Config::CurrencyID>(idx)) {
                case Config::CurrencyID::Money: return user.CurMode->Money.Value() >= cost;
                case Config::CurrencyID::Cash: return BigInt(user.Cash.Value()) >= cost;
                case Config::CurrencyID::EventQuestPoint: return BigInt(user.userEventData->QuestPoint.Value()) >= cost;
                default: return false;
            }
        default: return false;
    }
}

Sprite GetRewardIconImg(Config::RewardType type, int idx, int grade) {
    switch (type) {
        case Config::RewardType::Currency:
            return Config::GetCurrencyImg(static_cast<Config::CurrencyID>(idx),
                                          GameRoot::CurGameType() == GameType::Event);
        case Config::RewardType::Item: {
            const auto row = Morvasta::ItemInfo::GetData(idx);
            if (!row) return {};
            return Config::GetDynamicImg(idx == kGradedIconItem ? row->icon + std::to_string(grade) : row->icon);
        }
        case Config::RewardType::UniqueCoustomer: {
            const auto row = Morvasta::Customer_Info::GetData(idx);
            return row ? Config::GetDynamicImg(row->icon_basic) : Sprite{};
        }
        case Config::RewardType::Skin: {
            const auto row = Morvasta::StaffSkin::GetData(idx);
            return row ? Config::GetCostumeStaffSkinImg(row->icon) : Sprite{};
        }
        case Config::RewardType::TreasureHuntOrnament: {
            // An ornament is looked up by the running hunt and its own index together, so without
            // a hunt there is no icon.
            const auto* hunt = GameRoot::MiniGameSystem().GetMiniGame<MiniGameSystem::TreasureHuntGame>();
            if (!hunt || !hunt->curTreasureHunt) return {};
            const auto row = Morvasta::MiniGameOrnament::GetData(hunt->curTreasureHunt->idx, idx);
            return row ? Config::GetMiniGameImage(hunt->curTreasureHunt->idx, row->icon) : Sprite{};
        }
        case Config::RewardType::Pet: {
            const auto row = Morvasta::PetInfo::GetData(idx);
            return row ? Config::GetPetIconImg(row->pet_icon_before) : Sprite{};
        }
        case Config::RewardType::Badge: return GetBadgeImg(idx, 1);
        default: return {};
    }
}

// Five ranks share three pictures: 1 and 2 use suffix 1, 3 and 4 suffix 2, and 5 suffix 3. Other
// ranks fall back to suffix 1.
Sprite GetBadgeImg(int idx, int rank) {
    const auto row = Morvasta::BadgeList::GetData(idx);
    if (!row) return {};
    const char* suffix = rank == 3 || rank == 4 ? "2" : rank == 5 ? "3" : "1";
    return Config::GetDynamicImg(row->icon + suffix);
}

Sprite GetItemImg(int idx) {
    const auto row = Morvasta::ItemInfo::GetData(idx);
    if (!row) return {};
    const Sprite dynamic = Config::GetDynamicImg(row->icon);
    return dynamic ? dynamic : Config::GetDynamicShop(row->icon);
}

std::string GetItemName(int idx) {
    const auto row = Morvasta::ItemInfo::GetData(idx);
    return row ? Morvasta::LocalizeExtention::GetString(row->name) : std::string();
}

std::string GetRewardString(int type, int idx) {
    if (type != static_cast<int>(Config::RewardType::Currency)) return {};
    const auto row = Morvasta::Currency::GetData(idx);
    return row ? Morvasta::LocalizeExtention::GetString(row->name) : std::string();
}

// A costume is added at level 1, one per call, without reading count. The other types use count
// and ignore grade and logPlace. A negative type means no reward.
void SetRewardWithCostume(int type, int idx, int grade, const BigInt& count, int logPlace) {
    if (type < 0) return;
    if (type == static_cast<int>(Config::RewardType::Costume)) {
        if (idx == kPlaceholderCostume) return;
        auto costume = std::make_shared<CostumeData>();
        costume->CostumeIdx = idx;
        costume->CostumeGrade = grade;
        costume->CostumeLevel = 1;
        GameRoot::UserData().AddCostume(costume, logPlace, true);
        return;
    }
    GameRoot::UserData().SetReward(type, idx, count, true, false);
}

// Only records the spending; the gem balance is not touched here. In main mode the mission is
// logged as -1.
void ConsumeCashLog(int consumeCash, LogCostCashType idx) {
    UserDataSystem& user = GameRoot::UserData();
    const bool isMain = GameRoot::CurGameType() == GameType::Main;
    GameRoot::PluginSystem().AnalyticsProp.AllEvent(
        IngameEventType::None, "m_use_gem",
        {{"lv", user.CurMode->StageData.StageIdx},
         {"usegem", consumeCash},
         {"usetype", static_cast<int>(idx)},
         {"mission", isMain ? -1 : user.userEventData->MissionOrderProperty.Value()},
         {"main_stage", user.mainData->StageData.StageIdx}});
    user.badgeData.lastMileagePlace = idx;
}

// In an event the event's index stands in for the stage; with no mode running, -1 is returned
// before CurMode is read.
int GetRunStage() {
    switch (GameRoot::CurGameType()) {
        case GameType::Event: return GameRoot::UserData().userEventData->EventIdx;
        case GameType::None: return -1;
        default: return GameRoot::UserData().CurMode->StageData.StageIdx;
    }
}

// The start is stored as a tick count in text; text that is empty or not wholly a number gives 0.
std::int64_t GetDiffTimeByStageStartTime() {
    const std::string text = Vantreole::PreferenceManager::LoadString(SAVE_STAGE_CLEAR_TIME_KEY);
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(TimeSystem::GetCurTime().Ticks(), ticks, &elapsed)) {
        // Saturates instead of wrapping: a negative start can only overflow upward, a positive one
        // only downward.
        elapsed = ticks < 0 ? INT64_MAX : INT64_MIN;
    }
    return elapsed / TimeSpan::kTicksPerSecond;
}

// Goes by prefab_idx, not by the stage number, seven to a region: 7 gives region 1, and 8 gives (8
// - 1) / 7 + 1 = 2.
int ConvertStageToPrefabRegion(int stage) {
    const auto row = Morvasta::StageSet::GetData(stage);
    // A stage the tables lack draws with the first region's art.
    if (!row) return 1;
    return (row->prefab_idx - 1) / 7 + 1;
}

// Machines without a food row are skipped, so positions in the list need not match the stage's
// machines. A food without a renovated icon keeps its ordinary one.
std::vector<std::string> GetStageFoodIconList(int stage, bool isRenovate) {
    std::vector<std::string> icons;
    for (const auto& machine : Morvasta::StageMachine::DataList()) {
        if (machine.stage != stage) continue;
        const auto food = Morvasta::Food::GetData(machine.menu_idx);
        if (!food) continue;
        icons.push_back(isRenovate && !food->renovate_icon.empty() ? food->renovate_icon : food->icon);
    }
    return icons;
}

}  // namespace ProjectUtility
