/*
 * Keeps the featured dish as a small state machine in the current mode's save, made of a start
 * time and a number. A number of 0 or more is the featured slot, -1 marks a cool time and -2 a
 * reset; a start time of MinValue means that no clock is running. UpdateOneSeconds counts the
 * running period down at each tick and hands over to EndMainFood or ResetMainFood when it runs
 * out. Until the content is unlocked the countdown rests, and CheckContentsOpen listens for the
 * purchase that unlocks it.
 */
#include "game/progression/MainFoodSystem.h"

#include <cmath>

#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/SystemBook.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

namespace {

using Config::ContentsOpenType;

MainFoodData& Data() {
    return GameRoot::UserData().CurMode->MainFoodData;
}

/// Whole seconds from `from` to now, cut toward zero.
int SecondsSince(DateTime from) {
    const double seconds = std::trunc((TimeSystem::GetCurTime() - from).TotalSeconds());
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined.
    return static_cast<int>(std::clamp(seconds, -2147483648.0, 2147483647.0));
}

bool IsSet(DateTime time) {
    return time != DateTime::MinValue();
}

constexpr SystemBook::Hooks kMainFoodSteps{
    .init = [] { GameRoot::MainFoodSystem().Init(false); },
    .tick = [] { GameRoot::MainFoodSystem().UpdateOneSeconds(); },
};

}  // namespace

REGISTER_SYSTEM(MainFoodSystem, kMainFoodSteps);

::MainFoodSystem& GameRoot::MainFoodSystem() {
    return SystemBook::Get<::MainFoodSystem>();
}

void MainFoodSystem::Init(bool) {
    hit_menu_activetime = Morvasta::Define::Value("hit_menu_activetime");
    hit_menu_cooltime = Morvasta::Define::Value("hit_menu_cooltime");
    hit_menu_rate = Morvasta::Define::Value("hit_menu_rate");
    contentsopenDisposables.Clear();
    if (ProjectUtility::ContentsOpenCheck(ContentsOpenType::hitmenu, false)) {
        isOpend = true;
        if (Data().SelectFood() > 0) CalculateOfflineTime();
    } else {
        isOpend = false;
        CheckContentsOpen();
    }
    auto& list = GameRoot::AdsContentsList();
    // Init runs again after a mode change, so the system is added only if the list lacks it.
    if (std::ranges::find(list, this) == list.end()) list.push_back(this);
}

// With 100 seconds active, 50 of cool time and 120 gone by, the feature ended 20 seconds ago: the
// start moves to that moment and 30 seconds of cool time remain. From 150 on both periods are
// over.
void MainFoodSystem::CalculateOfflineTime() {
    MainFoodData& data = Data();
    const DateTime now = TimeSystem::GetCurTime();
    const DateTime activeEnd = data.ResetTime + TimeSpan::FromSeconds(hit_menu_activetime);
    if (now >= activeEnd + TimeSpan::FromSeconds(hit_menu_cooltime)) {
        ResetMainFood(true);
        return;
    }
    if (now < activeEnd) return;
    // The feature ended while the player was away: the cool time began at its end.
    data.ResetTime = now - TimeSpan::FromSeconds(SecondsSince(activeEnd));
    data.SelectFoodProperty = -1;
    GameRoot::UserData().Save();
}

void MainFoodSystem::Create() {
    Data().SelectFoodProperty = -2;
    Data().ResetTime = DateTime::MinValue();
    isOpend = ProjectUtility::ContentsOpenCheck(ContentsOpenType::hitmenu, false);
    if (!isOpend) CheckContentsOpen();
}

// Subscribes only on the opening stage itself. The scope is cleared first, so at most one
// subscription is held.
void MainFoodSystem::CheckContentsOpen() {
    const auto row = Morvasta::ContentsOpen::GetData(ContentsOpenType::hitmenu);
    if (!row || GameRoot::UserData().CurMode->StageData.StageIdx != row->open_stage) return;
    contentsopenDisposables.Clear();
    const int order = row->open_upgrade_order;
    GameRoot::UserData().CurMode->UpdatedData.added.Add(contentsopenDisposables, [this, order](int bought) {
        if (bought != order) return;
        contentsopenDisposables.Clear();
        isOpend = ProjectUtility::ContentsOpenCheck(ContentsOpenType::hitmenu, false);
        if (!AnyOpenSlot()) Data().ResetTime = TimeSystem::GetCurTime();
        Data().SelectFoodProperty = -1;
        GameRoot::UserData().Save();
    });
}

void MainFoodSystem::UpdateOneSeconds() {
    const MainFoodData& data = Data();
    if (!isOpend || !IsSet(data.ResetTime)) return;
    const int elapsed = SecondsSince(data.ResetTime);
    if (data.SelectFood() < 0) {
        ResetTimeProperty = hit_menu_cooltime - elapsed;
        if (ResetTimeProperty.Value() < 1) ResetMainFood(true);
    } else {
        ResetTimeProperty = hit_menu_activetime - elapsed;
        if (ResetTimeProperty.Value() < 1) EndMainFood();
    }
}

bool MainFoodSystem::EnableSelectMainFood() const {
    const MainFoodData& data = GameRoot::UserData().CurMode->MainFoodData;
    return !IsSet(data.ResetTime) && data.SelectFood() < 0 && isOpend;
}

// Does not ask EnableSelectMainFood; that is left to the caller. A negative slotIdx would be
// counted as a cool time.
void MainFoodSystem::SelectMainFood(int slotIdx) {
    Data().ResetTime = TimeSystem::GetCurTime();
    Data().SelectFoodProperty = slotIdx;
    GameRoot::UserData().Save();
}

void MainFoodSystem::EndMainFood() {
    Data().ResetTime = TimeSystem::GetCurTime();
    Data().SelectFoodProperty = -1;
    UpdateOneSeconds();
    GameRoot::UserData().Save();
}

bool MainFoodSystem::AnyOpenSlot() const {
    for (const auto& [machine, slot] : GameRoot::UserData().CurMode->StageData.SlotState) {
        if (slot && slot->SlotCount() > 0) return true;
    }
    return false;
}

// With a machine open the clock is cleared and a dish may be chosen. With none open it starts from
// now, which UpdateOneSeconds counts as another cool time.
void MainFoodSystem::ResetMainFood(bool noti) {
    Data().ResetTime = AnyOpenSlot() ? DateTime::MinValue() : TimeSystem::GetCurTime();
    Data().SelectFoodProperty = -2;
    UpdateOneSeconds();
    GameRoot::UserData().Save();
    if (noti) GameRoot::GameNotification().UpdateNotification(NotificationCategory::Marcketing);
}

// Moving the start forward shortens the elapsed time: with 60 seconds active and 20 elapsed, the
// 40 left become 70.
void MainFoodSystem::AddAdTimes() {
    MainFoodData& data = Data();
    if (IsSet(data.ResetTime) && data.SelectFood() >= 0) data.ResetTime += TimeSpan::FromSeconds(30);
    UpdateOneSeconds();
    GameRoot::UserData().Save();
}
