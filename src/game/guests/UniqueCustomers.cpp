/*
 * Answers questions about unique customers from the customer table, the event system and the saved
 * records. It keeps no state of its own.
 */
#include "game/guests/UniqueCustomers.h"

#include <algorithm>

#include "game/data/tables/GuestTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"

namespace ProjectUtility {

std::pair<int, int> GetUniqueCustomerAbility(int customerIdx, int level) {
    // A row holds four pairs of columns, one for each level; an unknown customer gives (0, 0).
    const auto row = Morvasta::Customer_Info::GetData(customerIdx);
    if (!row) return {0, 0};
    switch (level) {
        case 1: return {row->ability_type, row->ability_value};
        case 2: return {row->ability_type_2, row->ability_value_2};
        case 3: return {row->ability_type_3, row->ability_value_3};
        case 4: return {row->ability_type_4, row->ability_value_4};
        default: return {0, 0};
    }
}

std::string GetUniqueCustomerTileNum(int uniqueIdx) {
    // Customer 3 gets tile 2. Customer 1 would get tile 0, so it takes the cat day tile below
    // instead.
    int tile = uniqueIdx - 1;  // a seasonal customer's event theme
    if (uniqueIdx >= UNIQUE_CUSTOMER_FOLLOWER && uniqueIdx < UNIQUE_CUSTOMER_CATDAY) {
        tile = UNIQUE_CUSTOMER_INVITE;
    } else if (uniqueIdx >= UNIQUE_CUSTOMER_CATDAY || uniqueIdx == 1) {
        tile = UNIQUE_CUSTOMER_CATDAY;
    }
    return "UI/Tile/Tile_EventEnter_" + std::to_string(tile);
}

bool IsSeasonCleared(int theme) {
    const Morvasta::EventSystem& events = GameRoot::EventSystem();
    if (theme == Morvasta::EventSystem::TutorialEventTheme && events.AllClearEventCount > 0) return true;
    // A negative record counts as no missions cleared.
    const int cleared =
        std::max(GameRoot::UserData().GetRecordValue(Config::RecordKeys::SeasonalMissionClear, theme), 0);
    return cleared >= Morvasta::EventSystem::MissionCount(theme);
}

bool IsSeasonalCustomerReached(int customerIdx) {
    return customerIdx / 10000 < GameRoot::EventSystem().AllClearEventCount + 1;
}

bool IsSeasonalCustomerInvitable(int customerIdx) {
    // The range is checked first, so the theme asked for is never negative: customer 1 asks for
    // theme 0.
    return customerIdx > 0 && customerIdx < UNIQUE_CUSTOMER_FOLLOWER && IsSeasonCleared(customerIdx - 1);
}

}  // namespace ProjectUtility
