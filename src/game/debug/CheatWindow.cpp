/*
 * Drives a developer panel whose buttons change the running game directly: currencies,
 * collections, badges, events, stages, tutorials and the clock. OnCreate ties scene buttons to
 * handlers by object name, and most handlers take their argument from one shared text field, parse
 * it, and then write to the user data or call a game system. Input that does not parse usually
 * ends the handler with no change to the game. Event dates take a longer way: they are stored
 * first, and the player's answer to a restart popup then applies them and reloads the game. A
 * separate gesture component opens the window after a two-part drag.
 */
#include "game/debug/CheatWindow.h"

#include <algorithm>
#include <climits>
#include "game/collection/ui/StaffSkinPopups.h"

#include "core/BigInt.h"
#include "core/BuildInfo.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "game/ads/Billboards.h"
#include "game/data/Localization.h"
#include "game/data/studio/GoogleSheetManager.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/StageTables.h"
#include "game/debug/CheatEventDate.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/AttendanceSystem.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/minigames/merge/MergeGame.h"
#include "game/minigames/stepbystep/StepByStepGame.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/progression/StageMachineExtention.h"
#include "game/progression/StageUpgrades.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/MiniGameRecords.h"
#include "game/save/records/OneTimeEventSaveData.h"
#include "game/services/MvPlatformLoginProp.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/story/StoryManager.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/screens/PopupMessage.h"
#include "kits/AdsKit.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(CheatWindow);
REGISTER_COMPONENT(GestureDetector);

namespace {

const Setting<std::string> kDeviceIdMail{"debug.device-id-mail", "",
                                         "Where the cheat window mails the device's advertising id"};

constexpr const char* kNoAndroid = "no Android runtime";
constexpr const char* kDateFormat = "{0:D4}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}";
constexpr int kTopCostumeGrade = 11;
// Tutorial keys run from "1" up to and including this number; TutorialAllClear turns each into
// text.
constexpr int kTutorialsToClear = 19;
constexpr int kEventMagicStep = 50;
constexpr int kAllQuestsCount = 99999;
// Has to stay within the range of an int, because SetEventPoint puts it into the field and parses
// it back with ParseInt.
constexpr const char* kManyPoints = "999999999";
constexpr int kOnetimeTopLevel = 15;
constexpr int kEventDateDays = 5;

// OnClick_GameDateDetail reads this text back with DateTime::Parse, so the format and the parser
// have to agree. Parts are zero-padded: hour 7, minute 5, second 9 gives 07:05:09.
std::string DateText(DateTime date) {
    return Format(kDateFormat, date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(), date.Second());
}

// Reads the "a,b" arguments of the cheats that need two numbers. Blanks around each part are
// dropped, so " 12 , 5 " gives (12, 5), while "12", "1,2,3" and "x,5" give nothing.
std::optional<std::pair<int, int>> Pair(const std::string& text) {
    const std::vector<std::string> parts = Text::Split(text, ',');
    if (parts.size() != 2) return std::nullopt;
    const auto first = Text::ParseInt(Text::Trim(parts[0]));
    const auto second = Text::ParseInt(Text::Trim(parts[1]));
    if (!first || !second) return std::nullopt;
    return std::pair(*first, *second);
}

/// Percent-encoding for a mail link, with spaces as %20.
std::string EscapeMailUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because isalnum is undefined for negative values and the shift below must yield an
    // index from 0 to 15. Bytes are taken one at a time, so a multi-byte character becomes several
    // escapes.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low half: a line break is byte 10, so 10 >> 4 is 0 and 10 & 15
            // is 10, which gives %0A.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

// The panels, the item label and the text fields are used elsewhere without a null check, so they
// have to be linked before the window is activated. Only the list of pages is allowed to be empty.
void CheatWindow::Describe(Fields& fields) {
    fields.Link("inputField", inputField);
    fields.Link("ItemInfos", ItemInfos);
    fields.Link("cGroup_Main", cGroup_Main);
    fields.Link("cGroup_Event", cGroup_Event);
    fields.Link("cGroup_Date", cGroup_Date);
    fields.Link("inputField_EventStart", inputField_EventStart);
    fields.Link("inputField_EventEnd", inputField_EventEnd);
    fields.Link("inputField_GameDate", inputField_GameDate);
    fields.Links("page", pages);
}

void CheatWindow::OnCreate() {
    // A name that is not in the scene, or an object without a Button, is passed over silently. A
    // layout may therefore leave buttons out, but a renamed object loses its command with no
    // message.
    const auto bind = [this](const char* name, void (CheatWindow::*command)()) {
        if (SceneObject* object = Object().FindDescendant(name)) {
            if (auto* button = object->Get<Button>()) button->onClick.Add(this, command);
        }
    };
    bind("SetMoney", &CheatWindow::SetMoney);
    bind("SetCash", &CheatWindow::SetCash);
    bind("SetFriend", &CheatWindow::SetFriend);
    bind("GetItem", &CheatWindow::GetItem);
    bind("DailyAdventurePoint", &CheatWindow::DailyAdventurePoint);
    bind("PiggyBankGem", &CheatWindow::PiggyBankGem);
    bind("ShowPackage", &CheatWindow::ShowPackage);
    bind("GetCostume", &CheatWindow::GetCostume);
    bind("GetAllCostume", &CheatWindow::GetAllCostume);
    bind("AllCostumeGradeUp", &CheatWindow::AllCostumeGradeUp);
    bind("StaffSkin", &CheatWindow::OnClick_StaffSkin);
    bind("Pet", &CheatWindow::Pet);
    bind("UniqueCustomer", &CheatWindow::OnClick_UniqueCustomer);
    bind("Mileage", &CheatWindow::Mileage);
    bind("Critic", &CheatWindow::Critic);
    bind("AllBadge", &CheatWindow::AllBadge);
    bind("UpdateAtt", &CheatWindow::UpdateAtt);
    bind("UpdateAll", &CheatWindow::UpdateAll);
    bind("SlotLevelUp", &CheatWindow::SlotLevelUp);
    bind("StageMachineLevel", &CheatWindow::OnClick_StageMachine_Level);
    bind("EventStageMagic", &CheatWindow::EventStageMagic);
    bind("GotoStage", &CheatWindow::GotoStage);
    bind("IterateStage", &CheatWindow::IterateStage);
    bind("GameSpeed", &CheatWindow::GameSpeed);
    bind("StartTutorial", &CheatWindow::StartTutorial);
    bind("TutorialAllClear", &CheatWindow::TutorialAllClear);
    bind("FlipPage", &CheatWindow::FlipPage);
    bind("GameDate", &CheatWindow::OnClick_GameDate);
    bind("Hide", &CheatWindow::OnClick_Hide);
    // The close buttons of all three panels share one handler, which decides by the active panel
    // whether to go back or to close.
    bind("DateHide", &CheatWindow::OnClick_Hide);
    bind("GetSaveDate", &CheatWindow::GetSaveDate);
    bind("Revenue", &CheatWindow::OnClick_Revenue);
    bind("TestMaxProp", &CheatWindow::TestMaxProp);
    bind("BillboardStats", &CheatWindow::ToggleBillboardStats);
    bind("Story1", &CheatWindow::OnClick_Story1);
    bind("Story2", &CheatWindow::OnClick_Story2);
    bind("Story3", &CheatWindow::OnClick_Story3);
    bind("SendDeviceIdMail", &CheatWindow::SendDeviceIdMail);
    bind("MiniGameTreasureClearCount", &CheatWindow::MiniGameTreasureClearCount);
    bind("MiniGameStepByStepScore", &CheatWindow::MiniGameStepByStepScore);
    bind("CS_Halloween24", &CheatWindow::CS_Halloween24);
    // The scene object carries a prefix that the handler never sees: "Date_10Min" calls
    // OnClick_GameDateDetail("10Min"). These keys must match the strings compared there.
    for (const char* key : {"Init", "Day", "Hour", "10Min", "Min", "Set", "Origin"}) {
        if (SceneObject* object = Object().FindDescendant(std::string("Date_") + key)) {
            if (auto* button = object->Get<Button>()) {
                // The key is copied into a string owned by the callback, so it does not depend on
                // the loop variable.
                button->onClick.Add(this, [this, key = std::string(key)] { OnClick_GameDateDetail(key); });
            }
        }
    }
    bind("SetEventPoint", &CheatWindow::SetEventPoint);
    bind("SetEventQuestAllClear", &CheatWindow::SetEventQuestAllClear);
    bind("SetEventContinuity", &CheatWindow::SetEventContinuity);
    bind("ResetEvent", &CheatWindow::ResetEvent);
    bind("GotoSeasonal", &CheatWindow::GotoSeasonal);
    bind("RemoveEventUserData", &CheatWindow::OnClick_RemoveEventUserData);
    bind("OnetimeLevel", &CheatWindow::OnClick_OnetimeLevel);
    bind("OnetimeAttendance", &CheatWindow::OnClick_Onetime_Attendance);
    bind("EventSetting", &CheatWindow::OnClick_EventSetting);
    bind("RemoveEventDate", &CheatWindow::OnClick_RemoveEventDate);
    bind("EventHide", &CheatWindow::OnClick_Hide);
    // Here the object's whole name is the key, so the names must match the comparisons in
    // OnClick_SetEventDetail.
    for (const char* key : {"Detail_Time", "Detail_Stage", "Detail_Sewing", "Detail_Quest"}) {
        if (SceneObject* object = Object().FindDescendant(key)) {
            if (auto* button = object->Get<Button>()) {
                button->onClick.Add(this, [this, key = std::string(key)] { OnClick_SetEventDetail(key); });
            }
        }
    }
}

// Each activation starts again at the first page of the main panel. The item list is rebuilt as
// well, since it depends on the running treasure hunt and the current one-time event.
void CheatWindow::OnActivate() {
    page = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i]->SetActive(i == 0);
    ShowPanel(cGroup_Main);
    SetItemList();
}

// Trimmed on every read, so a field holding only blanks counts as empty in all the checks below.
std::string CheatWindow::Field() const {
    return std::string(Text::Trim(inputField->Text()));
}

void CheatWindow::ClearField() {
    inputField->SetText("");
}

// Separates "nothing typed" from "not a number": an empty field gives no value and the caller
// stops, while "abc" gives 0 and the caller goes on. Mileage then adds nothing, but Critic sets
// its step to 0.
std::optional<int> CheatWindow::NumberOrZero() const {
    if (Field().empty()) return std::nullopt;
    return Text::ParseInt(Field()).value_or(0);
}

// Currencies and goods

void CheatWindow::SetMoney() {
    // The default is written into the field rather than used directly, so that it takes the same
    // path through the parser as typed text.
    if (Field().empty()) inputField->SetText(std::string(92, '9'));
    const std::optional<BigInt> amount = BigInt::Parse(Field());
    // Cleared before the check, so text that does not parse is wiped too.
    ClearField();
    if (!amount) return;
    UserDataSystem& user = GameRoot::UserData();
    user.CurMode->Money = user.CurMode->Money + *amount;
    // The displayed amount is a value of its own. It is raised by the same amount instead of being
    // copied from Money, so any difference between the two stays as it was.
    user.HUDMoney = user.HUDMoney.Value() + *amount;
}

// Adds to the gems held rather than replacing them.
void CheatWindow::SetCash() {
    const std::optional<BigInt> amount = BigInt::Parse(Field());
    ClearField();
    if (!amount) return;
    UserDataSystem& user = GameRoot::UserData();
    // Added as big integers because the typed amount may be larger than an int, and the sum of two
    // ints could overflow.
    const BigInt sum = BigInt(user.Cash.Value()) + *amount;
    // With 100 gems held and 2147483647 typed, the sum 2147483747 is above INT_MAX and is cut to
    // 2147483647. The comparison comes before the conversion, so a huge amount is never narrowed
    // on the upper side.
    const int gems = sum > BigInt(INT_MAX) ? INT_MAX : static_cast<int>(sum.ToInt64());
    user.Cash = gems;
    user.HUDCash = gems;
}

// Replaces the record instead of adding to it, and leaves the field filled for another press.
void CheatWindow::SetFriend() {
    const auto n = Text::ParseInt(Field());
    if (!n) return;
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::FriendCount, *n);
}

// The mini games

int CheatWindow::CountOrMost() {
    if (Field().empty()) inputField->SetText("999999999");
    const auto n = Text::ParseInt(Field());
    ClearField();
    return n.value_or(-1);
}

void CheatWindow::MiniGameTreasureClearCount() {
    // Read before the game is looked up, so the field is cleared even when no hunt is running.
    const int n = CountOrMost();
    auto* hunt = GameRoot::MiniGameSystem().GetMiniGame<MiniGameSystem::TreasureHuntGame>();
    if (n < 0 || !hunt || !hunt->curTreasureHunt) return;
    hunt->curTreasureHunt->clearCount = n;
    GameRoot::UserData().Save();
}

void CheatWindow::MiniGameStepByStepScore() {
    const int n = CountOrMost();
    const auto* game = GameRoot::MiniGameSystem().GetMiniGame<MiniGameSystem::StepByStepGame>();
    if (n < 0 || !game || !game->Record()) return;
    // Replaces the total score, so pressing again with the same number changes nothing further.
    game->Record()->totalScore = n;
    GameRoot::UserData().Save();
}

void CheatWindow::CS_Halloween24() {
    const auto* game = GameRoot::MiniGameSystem().GetMiniGame<MiniGameSystem::MergeGame>();
    MiniGameData* record = game ? game->Record() : nullptr;
    if (!record) return;
    // Three consecutive values starting at the clear count: a count of 4 gives 4, 5, 6. A negative
    // count is treated as 0 and gives 0, 1, 2.
    const int c = std::max(record->clearCount.Value(), 0);
    record->progressOrder = {c, c + 1, c + 2};
    GameRoot::UserData().Save();
}

void CheatWindow::PiggyBankGem() {
    if (Field().empty()) return;
    const int gems = Text::ParseInt(Field()).value_or(0);
    ClearField();
    UserDataSystem& user = GameRoot::UserData();
    // Adds to the amount already there. Text that is not a number counts as 0, so the amount stays
    // the same and only the save takes place.
    user.PiggyCash += gems;
    user.Save();
}

void CheatWindow::ShowPackage() {
    if (Field().empty()) return;
    const int package = Text::ParseInt(Field()).value_or(0);
    ClearField();
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::hud, package, {}, true, PagePackage::Place::hud);
}

// Expects "item,count".
void CheatWindow::GetItem() {
    const auto pair = Pair(Field());
    if (!pair) return;
    // Cleared only once the pair has parsed, so a mistyped pair stays in the field to be
    // corrected.
    ClearField();
    const auto [item, count] = *pair;
    // Both ends belong to the range, and the test works on the enum's numeric values: an item
    // numbered between the two cloths is granted as an event reward as well. All others go through
    // the ordinary reward path.
    if (item >= static_cast<int>(Config::ItemIdx::MagicCloth) && item <= static_cast<int>(Config::ItemIdx::EpicCloth)) {
        GameRoot::UserData().SetEventReward(static_cast<int>(Config::RewardType::Item), item, BigInt(count));
        return;
    }
    GameRoot::UserData().SetReward(static_cast<int>(Config::RewardType::Item), item, BigInt(count), true);
}

// The sign picks the mode. Typing 5 adds 5 quest points; any negative number, whatever its size,
// pushes the progress of the quests instead.
void CheatWindow::DailyAdventurePoint() {
    const auto n = Text::ParseInt(Field());
    ClearField();
    if (!n) return;
    UserDataSystem& user = GameRoot::UserData();
    UserDataDailyAdventure& adventure = *user.dailyAdventureData;
    if (*n >= 0) {
        adventure.clearTotalQuestPoint += *n;
    } else {
        // Every quest far past its goals, the points left as they are.
        constexpr int kProgress = 10000;
        for (const Morvasta::DailyAdventureQuestListData& row : Morvasta::DailyAdventureQuestList::DataList()) {
            // quest_type comes from the table and is used as an index, so a row outside the saved
            // list is skipped. Rows that share a quest_type add to the same entry one after the
            // other.
            if (row.quest_type < 0 || row.quest_type >= static_cast<int>(adventure.questDatas.size())) continue;
            adventure.questDatas[static_cast<std::size_t>(row.quest_type)]->questProgress += kProgress;
        }
    }
    user.Save();
}

// Expects "costume,grade" and hands one level 1 costume to AddCostume, whereas GetAllCostume fills
// the collection itself.
void CheatWindow::GetCostume() {
    const auto pair = Pair(Field());
    if (!pair) return;
    auto costume = std::make_shared<CostumeData>();
    costume->CostumeIdx = pair->first;
    costume->CostumeGrade = pair->second;
    costume->CostumeLevel = 1;
    GameRoot::UserData().AddCostume(costume, 0, true);
}

// The field is the grade given to every costume of the table, from 1 to kTopCostumeGrade; anything
// else changes nothing. What is already owned is not looked at, only the instance numbers in use.
void CheatWindow::GetAllCostume() {
    const auto grade = Text::ParseInt(Field());
    if (!grade || *grade < 1 || *grade > kTopCostumeGrade) return;
    UserDataSystem& user = GameRoot::UserData();
    // New instance numbers follow the highest one held, so that none is taken twice.
    int next = 1;
    // If the highest number held is 7, the first new costume gets 8, the next 9. With no costumes
    // the numbering starts at 1.
    for (const auto& owned : user.CostumeData) next = std::max(next, owned->Idx + 1);
    for (const Morvasta::CostumeInfoData& row : Morvasta::CostumeInfo::DataList()) {
        auto costume = std::make_shared<CostumeData>();
        costume->Idx = next++;
        costume->CostumeIdx = row.idx;
        costume->CostumeGrade = *grade;
        costume->CostumeLevel = 1;
        user.CostumeData.Add(costume);
    }
    // One save after the loop covers the whole batch.
    user.Save();
}

void CheatWindow::AllCostumeGradeUp() {
    for (const auto& costume : GameRoot::UserData().CostumeData) costume->GradeUp();
    GameRoot::UserData().Save();
}

// -1 adds every skin of the table without a popup. Any other number adds that one skin and shows
// it.
void CheatWindow::OnClick_StaffSkin() {
    const auto n = Text::ParseInt(Field());
    if (!n) return;
    auto& skins = GameRoot::UserData().StaffSkinData;
    if (*n == -1) {
        for (const Morvasta::StaffSkinData& row : Morvasta::StaffSkin::DataList()) skins.AddSkin(row.idx, false);
    } else {
        skins.AddSkin(*n, false);
        // Copied so that the popup's callback holds its own number and does not refer to this
        // method's locals.
        const int skin = *n;
        GameRoot::UISystem().OpenUI<PopupGetCostumeSkin>(
            {this, [skin](PopupGetCostumeSkin& popup) { popup.Show(skin); }});
    }
    GameRoot::UserData().Save();
}

void CheatWindow::Pet() {
    UserDataSystem& user = GameRoot::UserData();
    // The whole field is compared as text, so only exactly "-1" means all pets. Otherwise a pair
    // is expected: "3,20" asks for 20 pieces of pet 3.
    if (Field() == "-1") {
        for (const Morvasta::PetInfoData& row : Morvasta::PetInfo::DataList()) user.AddPet(row.idx, 999);
        return;
    }
    // The pieces stop at what the pet needs.
    if (const auto pair = Pair(Field())) user.AddPet(pair->first, pair->second);
}

// The field picks one of three modes: empty wipes the collected customers and their red dots, 999
// registers every customer of the table, and any other number registers one customer, provided the
// table has it, and shows its message.
void CheatWindow::OnClick_UniqueCustomer() {
    UserDataSystem& user = GameRoot::UserData();
    UniqueCustomerData& customers = user.UniqueCustomerData;
    // Called after the data has changed, so that the red dot is worked out from the new state.
    const auto refresh = [] {
        GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::UniqueCustomer);
    };
    const std::string field = Field();
    if (field.empty()) {
        customers.CustomerData.clear();
        customers.CustomerReddot.clear();
        user.Save();
        return refresh();
    }
    if (field == "999") {
        for (const Morvasta::Customer_InfoData& row : Morvasta::Customer_Info::DataList()) {
            customers.SetUniqueCustomer(row.idx, true);
        }
        return;
    }
    const auto n = Text::ParseInt(field);
    // Checked before anything is written, so an unknown number leaves neither a record nor a popup
    // behind.
    if (!n || !Morvasta::Customer_Info::GetData(*n)) return;
    customers.SetUniqueCustomer(*n, true);
    user.Save();
    refresh();
    const int customer = *n;
    GameRoot::UISystem().OpenUI<PopupGetUniqueCustomerMsg>(
        {this, [customer](PopupGetUniqueCustomerMsg& popup) { popup.Init(customer); }});
}

void CheatWindow::Mileage() {
    const std::optional<int> n = NumberOrZero();
    if (!n) return;
    GameRoot::UserData().badgeData.mileage += *n;
    GameRoot::UserData().Save();
}

// Sets the step outright, unlike Mileage, which adds. The step has to be stored before the two
// Init calls, which run on the new value.
void CheatWindow::Critic() {
    const std::optional<int> n = NumberOrZero();
    if (!n) return;
    GameRoot::UserData().badgeData.step = *n;
    GameRoot::BadgeSystem().InitCritic();
    GameRoot::BadgeSystem().InitBuff();
}

void CheatWindow::AllBadge() {
    BadgeData& badges = GameRoot::UserData().badgeData;
    // A comma picks the mode: "7,3" gives badge 7 with 3, if the table has that badge, while "3"
    // alone gives 3 to every badge. A malformed pair adds none but still runs on to the save and
    // the notification.
    if (Field().find(',') != std::string::npos) {
        const auto pair = Pair(Field());
        if (pair && Morvasta::BadgeList::GetData(pair->first)) badges.AddBadge(pair->first, pair->second);
    } else {
        const std::optional<int> n = NumberOrZero();
        if (!n) return;
        for (const Morvasta::BadgeListData& row : Morvasta::BadgeList::DataList()) badges.AddBadge(row.idx, *n);
    }
    GameRoot::UserData().Save();
    GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::BadgeUpgradable);
}

void CheatWindow::UpdateAtt() {
    AttendanceData& attendance = GameRoot::UserData().AttData;
    // A day earlier makes the next day due; a track that never moved is due already.
    if (attendance.LastAttTime != DateTime()) attendance.LastAttTime = attendance.LastAttTime.AddDays(-1);
    // Runs after the stamp has been moved, so the attendance state is set up from the shifted
    // time.
    GameRoot::AttendanceSystem().Init();
}

// The one-time events

void CheatWindow::OnClick_OnetimeLevel() {
    const auto n = Text::ParseInt(Field());
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (!n || !events.CurEvent || !events.CurUserData) return;
    // The field names the levels done: the event stands on the next one. The track begins at level 1; below it the
    // page would show a level -1.
    const std::int64_t level = static_cast<std::int64_t>(*n) + 1;
    // Typing 3 puts the event on level 4. Typing 20 gives 21, which is cut to 15, and -5 gives -4,
    // which is raised to 1.
    events.CurUserData->CurLv = static_cast<int>(std::clamp<std::int64_t>(level, 1, kOnetimeTopLevel));
    GameRoot::UserData().Save();
}

void CheatWindow::OnClick_Onetime_Attendance() {
    const auto n = Text::ParseInt(Field());
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (!n || !events.CurEvent || !events.CurUserData) return;
    // Replaces the count; the notification is updated afterwards so that it sees the new number.
    events.CurUserData->attendance_Count = *n;
    GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::OneTimeEventAtt);
    GameRoot::UserData().Save();
}

// The seasonal events

void CheatWindow::SetEventPoint() {
    if (Field().empty()) inputField->SetText(kManyPoints);
    const auto n = Text::ParseInt(Field());
    ClearField();
    if (!n) return;
    Reactive<int>& points = GameRoot::UserData().userEventData->QuestPoint;
    // Summed in 64 bits and then brought back into int range. Starting from 0, two presses on an
    // empty field reach 1999999998; a third would make 2999999997 and stops at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(points.Value()) + *n;
    points = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

void CheatWindow::SetEventQuestAllClear() {
    for (const auto& quest : GameRoot::UserData().userEventData->QuestEventData) {
        // The list may hold null entries, which are passed over.
        if (quest) quest->countProperty = kAllQuestsCount;
    }
}

void CheatWindow::SetEventContinuity() {
    GameRoot::UserData().userEventData->buyContinue = true;
}

// Ends the opened event and enters the event mode again under the same index. Nothing happens when
// no event is open or when the event is of the Sewing type.
void CheatWindow::ResetEvent() {
    Morvasta::EventSystem& events = GameRoot::EventSystem();
    // Kept before EndEvent runs, because the index is still needed afterwards for the saved entry.
    const int opened = events.CurOpenedEventIdx.Value();
    if (opened <= 0 || events.GetEventType() == Config::EventType::Sewing) return;
    events.EndEvent(true, false);
    UserDataSystem& user = GameRoot::UserData();
    user.userEventData->isWeekInit = true;
    user.userEventData->buyContinue = false;
    InGameSystem& flow = GameRoot::InGameSystem();
    // The callback is moved out and the member emptied before the call, so it runs once and may
    // set a new one while running without that being wiped. The test comes first because calling
    // an empty function would throw.
    if (flow.NextActionClear) std::exchange(flow.NextActionClear, {})();
    user.userEventData->LastEnterStageMapEventIdx = opened;
    user.Save(true);
    GameRoot::SetCheatWindow(false);
    flow.ChangeInGameMode(GameType::Event, true, {}, 1);
}

// The number says how many leading rows of EventMap count as finished: 3 completes the missions of
// the first three themes. With 0 or less no theme is touched, but the join count still rises and
// the event is still set up anew. On an event stage the button does nothing.
void CheatWindow::GotoSeasonal() {
    const auto n = Text::ParseInt(Field());
    if (!n || GameRoot::CurGameType() == GameType::Event) return;
    UserDataSystem& user = GameRoot::UserData();
    user.AddRecordCount(Config::RecordCountKeys::EventJoinCnt, 1);
    const auto themes = Morvasta::EventMap::DataList();
    // Limited by the table's size, so a large number simply means all rows.
    for (int i = 0; i < std::min(*n, static_cast<int>(themes.size())); ++i) {
        const int theme = themes[i].theme;
        const int missions = Morvasta::EventSystem::MissionCount(theme);
        // Records are only raised, so a theme that already has its missions, or more, keeps its
        // value.
        if (user.GetRecordValue(Config::RecordKeys::SeasonalMissionClear, theme) < missions) {
            user.SetRecordValue(Config::RecordKeys::SeasonalMissionClear, missions, theme);
        }
    }
    Morvasta::EventSystem& events = GameRoot::EventSystem();
    events.EndEvent(true, false);
    events.Init(false);
    // Written after EndEvent and Init, so these values replace whatever the two calls leave there.
    user.userEventData->continuityPageShown = true;
    user.userEventData->buyContinue = false;
}

// The counterpart of GotoSeasonal: drops the event data and sets the mission record of every theme
// in the table back to 0. It too does nothing on an event stage.
void CheatWindow::OnClick_RemoveEventUserData() {
    if (GameRoot::CurGameType() == GameType::Event) return;
    UserDataSystem& user = GameRoot::UserData();
    user.RemoveEventData();
    for (const Morvasta::EventMapData& row : Morvasta::EventMap::DataList()) {
        user.SetRecordValue(Config::RecordKeys::SeasonalMissionClear, 0, row.theme);
    }
    GameRoot::EventSystem().Init(false);
    // The HUD may not exist at this moment, in which case there is nothing to redraw.
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->RefreshParts();
}

// Restaurant and stages

void CheatWindow::UpdateAll() {
    // The rows are the mode's own: on an event stage its event upgrades, which the main table has none of.
    for (const Morvasta::StageUpgradeData* row : StageUpgrades::RowsLeft(INT_MAX)) {
        StageUpgrades::Apply(row->order, false, 0, false);
    }
}

// Opens every slot of the current stage and sets its level, as the common worker of the three
// machine buttons. eventStepsDown matters only on an event stage, where each slot then gets 50
// levels less than the one before. A stage without a row in StageSet is left untouched.
void CheatWindow::SetMachines(int level, bool eventStepsDown) {
    UserDataSystem& user = GameRoot::UserData();
    StageData& stage = user.CurMode->StageData;
    const auto row = Morvasta::StageSet::GetData(stage.StageIdx);
    if (!row) return;
    const bool onEvent = GameRoot::CurGameType() == GameType::Event;
    // An event stage's last machine at the top would end its run: it stays one below.
    int lastMachine = -1;
    // No search is made when stepping down or outside events; lastMachine then stays -1, which
    // stands for "no machine to hold back".
    if (onEvent && !eventStepsDown) {
        for (const Morvasta::StageMachineData& machine : Morvasta::StageMachine::DataList()) {
            // Each match overwrites the previous one, so the last row of this stage in table order
            // decides, not the highest number.
            if (machine.stage == stage.StageIdx) lastMachine = machine.machine_num;
        }
    }
    const int belowTop = Morvasta::StageMachineExtention::MaxLevel() - 1;
    int step = 0;
    for (const auto& [number, slot] : stage.SlotState) {
        slot->OpenSlot(row->machine_slot_max);
        // For a level of 120 the slots get 120, 70 and 20, in the order SlotState is walked. The
        // fourth comes to -30, which the lower limit below turns into 1. The counter moves on only
        // in this mode.
        int target = onEvent && eventStepsDown ? level - kEventMagicStep * step++ : level;
        // If the top were 100, a request for 100 would give this machine 99 and the others 100.
        // Lower requests pass unchanged.
        if (number == lastMachine) target = std::min(target, belowTop);
        slot->LevelProperty = std::max(1, target);
    }
    // Saved, and the red dots updated, only after all slots have their level, so both see the
    // finished state.
    user.Save();
    GameNotificationSystem& dots = GameRoot::GameNotification();
    using Category = GameNotificationSystem::NotificationCategory;
    for (const Category category : {Category::SlotGroupOpen, Category::EnableSlotUpgrade, Category::NextStageOpen}) {
        dots.UpdateNotification(category);
    }
}

void CheatWindow::SlotLevelUp() {
    SetMachines(Morvasta::StageMachineExtention::MaxLevel(), false);
}

// One level for all slots; a number below 1 ends up as 1.
void CheatWindow::OnClick_StageMachine_Level() {
    const auto n = Text::ParseInt(Field());
    if (!n) return;
    SetMachines(*n, false);
}

// A number has to be typed in every mode, although outside an event its value is not used.
void CheatWindow::EventStageMagic() {
    const auto n = Text::ParseInt(Field());
    if (!n) return;
    // In the main mode it is the top level, as SlotLevelUp.
    if (GameRoot::CurGameType() != GameType::Event)
        return SetMachines(Morvasta::StageMachineExtention::MaxLevel(), false);
    SetMachines(*n, true);
}

void CheatWindow::GotoStage() {
    const auto n = Text::ParseInt(Field());
    if (!n) return;
    GameRoot::StartRoutine(GameRoot::InGameSystem().CheatGoToGameStage(*n));
}

void CheatWindow::IterateStage() {
    GameRoot::SetCheatWindow(false);
    GameRoot::CheatIterateStage();
}

// The factor is read as an int, so the speed changes in whole steps only.
void CheatWindow::GameSpeed() {
    const auto n = Text::ParseInt(Field());
    if (!n) return;
    Time::SetScale(static_cast<float>(*n));
}

// Tutorials

void CheatWindow::StartTutorial() {
    const std::string key = Field();
    // Only a check that the text is a number. The key itself stays text, because the list of
    // finished tutorials holds strings: "07" would not match "7".
    if (!Text::ParseInt(key)) return;
    // Removes every equal entry, and does so before the start, so the tutorial is not listed as
    // done when it begins.
    std::erase(GameRoot::UserData().Tutorial, key);
    GameRoot::TutorialSystem().StartTutorial(key);
}

void CheatWindow::TutorialAllClear() {
    // Each key once, however often this is pressed.
    for (int key = 1; key <= kTutorialsToClear; ++key) GameRoot::TutorialSystem().TutoClear(std::to_string(key));
    Morvasta::UISystem& ui = GameRoot::UISystem();
    ui.ScreenAction(true, Morvasta::UISystem::HUDType::All);
    ui.SetFloatingUIActiveAll(true);
}

// Panels and tools

void CheatWindow::FlipPage() {
    // Also keeps the remainder below from dividing by zero.
    if (pages.empty()) return;
    // Wraps round: with three pages the presses lead from 0 to 1, 2 and back to 0.
    page = (page + 1) % static_cast<int>(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i]->SetActive(static_cast<int>(i) == page);
}

// Goes through all three panels, so showing one always hides the other two.
void CheatWindow::ShowPanel(const Ref<SceneObject>& panel) {
    for (const Ref<SceneObject>& each : {cGroup_Main, cGroup_Event, cGroup_Date}) each->SetActive(each == panel);
}

void CheatWindow::OnClick_EventSetting() {
    ShowPanel(cGroup_Event);
    // Acts as if the time button had been pressed, so the panel opens with both date fields
    // filled.
    OnClick_SetEventDetail("Detail_Time");
}

// Detail_Time only fills the two fields, from the current game time to five days later. The other
// keys store the dates under their event type and then ask for a restart, as the dates take effect
// there.
void CheatWindow::OnClick_SetEventDetail(const std::string& key) {
    if (key == "Detail_Time") {
        const DateTime now = TimeSystem::GetCurTime();
        inputField_EventStart->SetText(DateText(now));
        inputField_EventEnd->SetText(DateText(now.AddDays(kEventDateDays)));
        return;
    }
    // Stays empty for an unknown key; then nothing is written, though the restart is still
    // offered.
    std::optional<Config::EventType> type;
    if (key == "Detail_Stage") type = Config::EventType::StageMap;
    if (key == "Detail_Sewing") type = Config::EventType::Sewing;
    if (key == "Detail_Quest") type = Config::EventType::Quest;
    if (type) {
        // The dates are stored as the typed text, trimmed but not parsed here.
        CheatEventDate::Write({static_cast<int>(*type), std::string(Text::Trim(inputField_EventStart->Text())),
                               std::string(Text::Trim(inputField_EventEnd->Text()))});
    }
    AskRestartForEventDates();
}

void CheatWindow::OnClick_RemoveEventDate() {
    // Has to come before the question: the restart looks for stored dates and, finding none, puts
    // the clock back to the device's time.
    CheatEventDate::Remove();
    AskRestartForEventDates();
}

// Closes the window and asks; the work is done only when the popup calls restart. Both callbacks
// are tied to GameRoot's lifetime and capture nothing of this window, since it is closed by then.
void CheatWindow::AskRestartForEventDates() {
    GameRoot::SetCheatWindow(false);
    const auto restart = [] {
        // Without dates of the developer's the clock goes back to the device's.
        if (CheatEventDate::Read()) {
            CheatEventDate::Apply();
        } else {
            TimeSystem::SetCheatTime(Time::DeviceNow().AddSeconds(-Time::Real()));
        }
        Morvasta::EventSystem& events = GameRoot::EventSystem();
        // Read before EndEvent, as in ResetEvent, and stored further down. Here the restart goes
        // on even when no event is open.
        const int opened = events.CurOpenedEventIdx.Value();
        if (opened > 0) events.EndEvent(true, false);
        EventData& saved = *GameRoot::UserData().userEventData;
        saved.isWeekInit = true;
        saved.buyContinue = false;
        InGameSystem& flow = GameRoot::InGameSystem();
        if (flow.NextActionClear) std::exchange(flow.NextActionClear, {})();
        saved.LastEnterStageMapEventIdx = opened;
        // Comes last, so the clock and the saved event fields already hold their new values when
        // the game loads again.
        ProjectUtility::ReLoadGame(false, false);
    };
    GameRoot::UISystem().OpenUI<PopupMessage>(
        {GameRoot::Lifetime(), [restart](PopupMessage& popup) {
             popup.Show(LocalizeExtention::GetString("str_debug_restart_title"),
                        LocalizeExtention::GetString("str_debug_restart_event_dates"), {GameRoot::Lifetime(), restart});
         }});
}

void CheatWindow::OnClick_GameDate() {
    ShowPanel(cGroup_Date);
    OnClick_GameDateDetail("Init");
}

// The step keys only rewrite the text, so several presses add up before "Set" moves the clock:
// Day, Hour and 10Min together go 1 day, 1 hour and 10 minutes ahead.
void CheatWindow::OnClick_GameDateDetail(const std::string& key) {
    const std::optional<DateTime> field = DateTime::Parse(inputField_GameDate->Text());
    const auto write = [this](DateTime date) { inputField_GameDate->SetText(DateText(date)); };
    // Handled before the field is checked, because this is the key that fills an empty or
    // unreadable field. All the other keys, "Origin" included, need a date that parses.
    if (key == "Init") return write(TimeSystem::GetCurTime());
    if (!field) return;
    if (key == "Day") return write(field->AddDays(1));
    if (key == "Hour") return write(field->AddHours(1));
    if (key == "10Min") return write(field->AddMinutes(10));
    if (key == "Min") return write(field->AddMinutes(1));
    if (key == "Set" || key == "Origin") {
        // The clock adds the time since the start to its base; both keys leave it reading what they name.
        const DateTime target = key == "Set" ? *field : Time::DeviceNow();
        // For a target of 12:00:00 with 90 seconds run since the start, the base becomes 11:58:30;
        // the clock adds the 90 seconds and reads 12:00:00.
        TimeSystem::SetCheatTime(target.AddSeconds(-Time::Real()));
        // Shows the clock's new reading. This calls the method again with "Init", which returns at
        // once, so it goes no deeper.
        OnClick_GameDateDetail("Init");
    }
}

// Works as a back button: from the event or date panel it returns to the main one, and only from
// the main one does it close the window.
void CheatWindow::OnClick_Hide() {
    if (cGroup_Main->IsActive()) return GameRoot::SetCheatWindow(false);
    ShowPanel(cGroup_Main);
}

// Builds the "name : number" list that tells which numbers GetItem can be given, three entries to
// a line.
void CheatWindow::SetItemList() {
    std::string list;
    int count = 0;
    const auto* onetime = GameRoot::OneTimeEventSystem().CurEvent;
    for (const Morvasta::ItemInfoData& row : Morvasta::ItemInfo::DataList()) {
        const int idx = row.idx;
        // These number ranges are left out of the list altogether, with both ends included.
        if ((idx >= 4 && idx <= 6) || (idx >= 10 && idx <= 12) || (idx >= 201 && idx <= 213)) continue;
        // The mini games' items but the running treasure hunt's own, and the events' items but the current one-time
        // event's.
        const auto* hunt = GameRoot::MiniGameSystem().GetMiniGame<MiniGameSystem::TreasureHuntGame>();
        // If the running hunt's item is 305, only 305 is listed out of 301 to 399; with no hunt,
        // none of them is.
        if (idx >= 301 && idx <= 399 && !(hunt && hunt->GetItemIdx() == idx)) continue;
        if (idx >= 1001 && idx <= 19999 && !(onetime && onetime->need_item_idx == idx)) continue;
        std::string name = EnumName(static_cast<Config::ItemIdx>(idx));
        // 14 is the length of "DailyAdventure" and must change along with that text. A name such
        // as DailyAdventureKey becomes DA_Key.
        if (const std::size_t at = name.find("DailyAdventure"); at != std::string::npos) name.replace(at, 14, "DA_");
        list += name + " : " + std::to_string(idx) + ",";
        if (++count % 3 == 0) list += "\n";
    }
    ItemInfos->SetPlainText(list);
}

// Reads the field as a tick count and writes the date to the log; no game data changes.
void CheatWindow::GetSaveDate() {
    const std::optional<std::int64_t> ticks = Text::ParseInt64(Field());
    if (ticks) Log::Info("Save date: " + DateTime(*ticks).ToString());
}

void CheatWindow::OnClick_Revenue() {
    // Text that is not a number sets the test revenue to 0, so emptying the field is a way to
    // reset it.
    GameRoot::PluginSystem().ADProp.testRevenue = Text::ParseFloat(Field()).value_or(0);
}

void CheatWindow::TestMaxProp() {
    if (Kits::Get().ads) Kits::Get().ads->ShowMediationDebugger();
}

void CheatWindow::ToggleBillboardStats() {
    // Each billboard flips its own state, so with some on and some off they swap rather than
    // become equal.
    for (MvAnzuController* billboard : Scene::Get().FindAll<MvAnzuController>()) billboard->ToggleActive();
}

// Covers the screen with the loading views, reads the sheet's dump from disk, and plays it as a
// story at the end of the frame. A missing file is treated as empty text.
void CheatWindow::ReadGoogleSheet(const std::string& sheetName) {
    const Ref<LoadingBasic> loading = GameRoot::Loading();
    const Ref<PageStoryLoading> storyLoading = GameRoot::StoryLoading();
    if (loading) loading->LockScreen();
    GameRoot::UISystem().AllUIHide();
    if (storyLoading) storyLoading->Show(true, true, -1);
    GameRoot::SetCheatWindow(false);
    // The dumps of the developers' sheets lie in the data folder; nothing is fetched.
    const std::string dump = Files::Read(Engine::Get().DataDir() / "sheets" / (sheetName + ".json")).value_or("");
    // The callback holds its own copies of the loading views and the text and is tied to
    // GameRoot's lifetime, because this window has already been closed.
    GameRoot::WaitEndFrameCallback(
        {GameRoot::Lifetime(), [loading, storyLoading, dump] {
             // Unlocked whether or not a sheet came.
             if (loading) loading->Hide(true, {});
             if (storyLoading) storyLoading->Hide(true, {});
             // A missing file and a dump that yields no story both end as empty text, so they
             // share one log line. The loading views are already hidden by then.
             const std::string story = dump.empty() ? "" : Vantreole::GoogleSheetManager::ParseToJson(dump);
             if (story.empty()) return Log::Info("No story sheet came");
             StoryManager::Instance()->Play(story, {GameRoot::Lifetime(), [] { Log::Info("Story1 :: Complete"); }});
         }});
}

// Collects device and game details as plain text and hands them to the device as a mailto link,
// which opens a draft in the mail program; sending is left to the user.
void CheatWindow::SendDeviceIdMail() {
    // The advertising id is Android's: elsewhere the fetch fails, and the mail says so.
    // A report for the studio, which reads it in English whatever the tester's language.
    std::string body = "Platform: Android - AID (GAID or OAID)\n";
    body += "Advertising id: (none, or not allowed)\n";
    body += "Advertising tracking: No\n";
    body += "Error/message: " + std::string(kNoAndroid) + "\n\n";
    const std::string user = MvPlatformLoginProp::UserId();
    DeviceKit& device = *Kits::Get().device;
    // The brackets around the conditional are needed, since + binds more tightly than ?: does.
    body += "User ID: " + (user.empty() ? std::string("(not signed in)") : user) + "\n";
    body += "Device Model: " + device.Model() + "\n";
    body += "Device OS: " + device.OperatingSystem() + "\n";
    body += "Game Version: " + std::string(BuildInfo::Version());
    std::string escapedBody = EscapeMailUrl(body);
    // Subject and body are escaped separately, before joining. An unescaped & or line break in a
    // device name would otherwise cut the body short or spoil the link.
    device.OpenUrl("mailto:" + kDeviceIdMail.Get() + "?subject=" + EscapeMailUrl("Device ID") + "&body=" + escapedBody);
}

// The gesture

void GestureDetector::OnCreate() {
    firstX = Screen::Size().x * 0.5f;
    secondY = Screen::Size().y * 0.5f;
}

// Follows one drag through its two legs. On a 1000 by 2000 screen, a press at (100, 1800) passes
// the first leg once x goes above 600. If that happens at (610, 1790), the second leg ends when y
// falls below 790. Straying too far sideways from either leg drops the gesture until the next
// press.
void GestureDetector::OnFrame() {
    const Input& input = Input::Get();
    if (input.PointerPressed()) {
        fingerDownPosition = input.PointerPosition();
        state = State::First;
    } else if (input.PointerHeld()) {
        if (state == State::First) CheckFirstMove(input.PointerPosition());
        // Not an else: the frame that ends the first leg comes through here too. Its start has
        // just been set to the same position, so both distances are 0 and nothing happens yet.
        if (state == State::Second) CheckSecondMove(input.PointerPosition());
    } else if (input.PointerReleased() && state == State::First) {
        state = State::None;
    }
}

void GestureDetector::CheckFirstMove(Vec2 pos) {
    // Straying is tested before distance, so a fast move that does both in one frame fails.
    if (std::abs(pos.y - fingerDownPosition.y) > offsetY) {
        state = State::None;
    } else if (pos.x - fingerDownPosition.x > firstX) {
        // The second leg is measured from this turning point, not from the first press.
        fingerDownPosition = pos;
        state = State::Second;
    }
}

void GestureDetector::CheckSecondMove(Vec2 pos) {
    if (std::abs(pos.x - fingerDownPosition.x) > offsetX) {
        // Only sideways movement is limited here; moving towards larger y just leaves the leg
        // unfinished.
        state = State::None;
    } else if (fingerDownPosition.y - pos.y > secondY) {
        // Reset before the window opens, so that holding the pointer and moving on does not
        // complete the gesture again.
        state = State::None;
        Complete();
    }
}

void GestureDetector::Complete() {
    GameRoot::SetCheatWindow(true);
}
