/*
 * Builds the one list that names the game's design tables, drawing on the table headers included
 * here. AllTableTypes appends group after group to a single vector, so the result keeps the order
 * written below. The grouping is for readers only; callers see a flat list. A table declared in a
 * header joins the list only when its name is added to a group here.
 */
#include "game/data/Tables.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/LocalizeTable.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"

namespace Morvasta {
namespace {

// Expands the pack into one TableType per type argument and appends them in argument order:
// Add<Define, Define_Remote, Localize> on an empty vector leaves three entries, Define first.
template <class... Each>
void Add(std::vector<TableType>& types) {
    types.insert(types.end(), {TableType::Of<Each>()...});
}

}  // namespace

std::vector<TableType> AllTableTypes() {
    std::vector<TableType> types;
    // Define and Define_Remote share the row type DefineData but have separate table ids, so each
    // needs its own entry.
    Add<Define, Define_Remote, Localize>(types);
    Add<Currency, ItemInfo, ItemExplanation, LoadingTip, LocalPush, ContentsOpen, InhouseReservation, SampleTable>(
        types);
    Add<StageSet, Region, StageMachine, StageUpgrade, EventStageUpgrade, StageMannequin, Food, AbilityInfo, AdsWorker,
        TreatList, ShopBoost>(types);
    Add<Customer_Info, BadgeCritic, BadgeCriticReward, BadgeList, BadgeRank, Helper, SellerGroup, SellerList, SellerOff,
        StageQuest, Attendance, ReturnUserAttendance, ReturnUserQuestList, InviteBigReward, InviteSmallReward,
        FollowerReward>(types);
    // Spelling follows the declarations, capitals included: SuitcaseUpgrade, but SuitCaseReward.
    Add<CostumeInfo, CostumeMerge, CostumeUpgrade, Suitcase, SuitcaseUpgrade, SuitCaseReward, PetInfo, PetRatio,
        PetFishRatio, PetSkill, PetUpgrade, StaffSkin, StaffSkinImg>(types);
    Add<ShopPackage, ShopEtc, ShopCurrency, ShopSuitCase, ShopPetCloche, ShopWorld, Piggybank, PiggybankReward,
        ChapterPass, SpecialSaleInfo, SpecialSaleList, EcpmAdsInfo, EcpmAds>(types);
    Add<EventInfo, EventMap, EventMission, EventQuestList, EventQuestReward, EventQuestType, RapidCat, ClothInfo,
        OneTimeEvent, OneTimeEventAttendance, OneTimeEventGoodsShop, OneTimeEventReward, OneTimeEventShop,
        SpecialEvent_Info, FestivalAttendance>(types);
    Add<MiniGameList, MiniGameReward, MiniGameMapReward, MiniGameOrnament, MiniGameShop, MiniGameGoodsShop,
        MinigameCurrency, MinigameCharacter, MinigameMergeBoard, MinigameMergeFood, MinigameMergeOrder,
        StepByStepScore>(types);
    Add<DailyAdventure_Info, DailyAdventure_StageType, DailyAdventure_MissionType, DailyAdventure_Buff,
        DailyAdventure_Upgrade, DailyAdventure_SlotOpen, DailyAdventureQuestList, DailyAdventureQuestReward,
        DailyAdventureQuestType, DailyAdventure_Bonus>(types);
    return types;
}

}  // namespace Morvasta
