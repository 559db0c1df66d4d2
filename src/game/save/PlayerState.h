#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/data/ConfigEnums.h"
#include "game/frame/GameType.h"
#include "game/save/UserDataMode.h"
#include "game/save/records/BadgeData.h"
#include "game/save/records/CollectionRecords.h"
#include "game/save/records/EventRecords.h"
#include "game/save/records/GuestRecords.h"
#include "game/save/records/LimitPackageData.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/save/records/RestaurantRecords.h"
#include "game/save/records/ShopRecords.h"

/// Everything that the save file holds, with a new player's values. Features change it in place, then ask for a save.
/// A load fills the members anew and replaces the records in the lists: look a record up again after a reload.
struct PlayerState {
    // Options.
    bool Bgm = true;
    bool Effect = true;
    bool Vib = true;
    bool SlowGraphic = false;
    Config::Language Language = Config::Language::ko;
    std::string Nickname;

    // The three restaurants; never null.
    std::shared_ptr<UserDataMain> mainData = std::make_shared<UserDataMain>();
    std::shared_ptr<UserDataEvent> eventData = std::make_shared<UserDataEvent>();
    std::shared_ptr<UserDataDailyAdventure> dailyAdventureData = std::make_shared<UserDataDailyAdventure>();
    GameType LastMode = GameType::Main;

    // Belongings.
    Reactive<int> Cash{0};  // gems
    ReactiveList<std::string> BuyInappIds;
    ReactiveList<std::shared_ptr<::ItemData>> ItemData;
    ReactiveList<std::shared_ptr<::CostumeData>> CostumeData;
    ReactiveList<int> EquipCostumes;  // instance numbers
    ReactiveList<std::shared_ptr<::PetData>> PetData;
    ReactiveList<int> EquipPets;
    ::StaffSkinData StaffSkinData;

    // Progress, counters and flags.
    std::vector<std::string> Tutorial;  // keys of the tutorials that have started
    OrderedMap<std::string, int> RecordCount;
    OrderedMap<std::string, int> RecordValue;
    OrderedMap<std::string, int> ReddotData;
    OrderedSet<int> dailyRefreshReddot;           // red-dot categories dismissed until the daily reset
    ReactiveList<std::string> GameNotifications;  // read from old saves, never written
    std::deque<int> RandomSeeds;
    DateTime GameStartTime;

    // Abilities and boosts.
    ReactiveList<std::shared_ptr<::AbilityData>> AbilityData;
    ReactiveList<std::shared_ptr<::BoostTokenData>> BoostTokenData;
    std::vector<std::shared_ptr<TreatData>> TreatDataList;
    DateTime BoostEndTime;
    int BoostRemainTime = 0;

    // Guests, quests and attendance.
    ::UniqueCustomerData UniqueCustomerData;
    BadgeData badgeData;
    ::HelperData HelperData;
    DateTime LastHelpedTime;
    ReactiveList<std::shared_ptr<::SellerItemData>> SellerItemData;
    DateTime SellerTime;
    StageQuestData StageQuest;
    AttendanceData AttData;
    ReturnUserAttendanceData ReturnUserAttData;
    DateTime ReturnTime;
    bool ReturnReward = false;
    Reactive<int> ReturnUserQuestIdx{0};
    Reactive<int> ReturnUserQuestCount{0};

    // Shop and ads.
    ::ShopData ShopData;
    ::LimitPackageData LimitPackageData;
    ::ChapterPassData ChapterPassData;
    ::BlackFridayData BlackFridayData;
    std::vector<std::shared_ptr<WorldShopDayLimitData>> WorldShopDayLimitDatas;
    PiggyBankData piggyBankData;
    int PiggyCash = 0;
    int PiggyCount = 0;
    DateTime PiggyResetTime;
    DateTime PiggyPopupTime;
    ::OpenSlotAdData OpenSlotAdData;
    ::ShowNoAdsPackData ShowNoAdsPackData;
    DateTime EcpmAdsTime;
    DateTime EcpmAdsNoti;

    // Live events and mini games.
    std::shared_ptr<EventData> userEventData = std::make_shared<EventData>();  // never null
    DateTime LastScheduleViewTime;
    std::vector<std::shared_ptr<OneTimeEventSaveData>> OneTimeEvents;
    std::vector<std::shared_ptr<SpecialEventSaveData>> SpecialEventDatas;
    std::vector<std::shared_ptr<FestivalSaveData>> FestivalDatas;
    std::vector<std::shared_ptr<MiniGameData>> MiniGameDatas;
    std::vector<std::shared_ptr<MiniGameStepByStepData>> MiniGameStepByStepDatas;

    // Outside services.
    BigInt HeartBeatCount{1};
    bool InviteFriendOpen = false;
    bool ShowFriendInfoPopup = false;
    std::vector<int> inviteFriendReward;
    DateTime GoogelAwardTime;
    std::vector<int64_t> PendingAppliedMailIds;  // granted, and not yet confirmed by the server
};
