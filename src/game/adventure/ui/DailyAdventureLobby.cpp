/*
 * Shows the day's dungeon with its difficulties, mission, rewards, revenue check and tickets, and
 * sends the player into a run. Init reads the day through SetInfo, which picks a difficulty and
 * has the stage part drawn; a tab click or the noon turn leads back to the same drawing. The
 * fields selectWeek, adventure_Idx and selectDiff are the shared selection that drawing and
 * entering read. Pages opened from here come back through Refresh, which redraws what they may
 * have changed. A starter offer and the first-clear toast take turns through isPackageOpen.
 */
#include "game/adventure/ui/DailyAdventureLobby.h"

#include <array>
#include <cmath>
#include <utility>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/adventure/ui/DailyAdventurePopups.h"
#include "game/adventure/ui/PageContentMap.h"
#include "game/adventure/ui/PopupDailyAdventureQuest.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/PetPopups.h"
#include "game/collection/ui/PopupCostumeAbility.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/TimeSystem.h"
#include "game/frame/TimerSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/PlayGuard.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/HudPackage.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(DailyAdventure_LobbyToggleInfo);
REGISTER_COMPONENT(DailyAdventure_ToastMessage);
REGISTER_COMPONENT(DailyAdventure_Lobby);

namespace {

using MissionType = Config::E_DAILYADVENTURE_MISSION_TYPE;

/// The dungeon turns at noon.
constexpr int kTurnHour = 12;
/// The shop's log places of the lobby's shop button and gem plus.
constexpr int kShopButtonPlace = 0;
constexpr int kGemPlusPlace = 2;
// The highest difficulty that can be selected: SetInfo caps its choice here, and the first-clear
// toast names it.
constexpr int kHardDifficulty = 2;
// A tab with this id is shown locked whatever the player has cleared, and it takes no clicks.
constexpr int kNeverDifficulty = 3;

std::string DifficultyName(int difficulty) {
    return LocalizeExtention::GetString(Format("str_daily_dungeon_popup_difficulty_{0}", difficulty));
}

std::string Percent(int value) {
    return ProjectUtility::GetThousandCommaText(value) + "%";
}

int Tickets() {
    return GameRoot::UserData().GetItemData(Config::ItemIdx::DailyAdventureTicket)->ItemCount();
}

/// Which mission picture a mission shows.
int MissionPicture(int mission) {
    // The result is an index into missionImages, so the order of that list in the scene must
    // match. Every mission type but these two shares picture 0.
    if (mission == static_cast<int>(MissionType::CUSTOMER_COUNTDOWN)) return 1;
    if (mission == static_cast<int>(MissionType::CUSTOMER_ALONE)) return 2;
    return 0;
}

}  // namespace

// A difficulty tab

void DailyAdventure_LobbyToggleInfo::Describe(Fields& fields) {
    // The id comes from the scene, and the lobby reads it before Init to decide on the lock.
    fields.Value("difficulty", id);
    fields.Link("toggle", toggle);
    fields.Link("animator", animator);
    fields.Link("lockObj", lockObj);
}

void DailyAdventure_LobbyToggleInfo::Init(int diff, bool isLock, Callback<int> cb) {
    id = diff;
    activeCB = std::move(cb);
    // Init runs again at every SetInfo. Without this, the handlers would pile up and one click
    // would report several times.
    binding.Clear();
    // A tab that goes off reports nothing, so a switch from one tab to another arrives as one call
    // with the new id.
    toggle->onValueChanged.Add(binding, [this](bool on) {
        if (on) activeCB(id);
    });
    // A locked hard tab stays clickable on purpose of the flow: the click reaches OnClick_Toggle,
    // which tells the player what to clear first.
    toggle->SetInteractable(id != kNeverDifficulty);
    lockObj->SetActive(isLock);
    if (isLock) {
        if (Animator* lockAnimator = lockObj->Get<Animator>()) lockAnimator->Play("Locked");
    }
}

void DailyAdventure_LobbyToggleInfo::SetState(bool isOn) {
    animator->Play(isOn ? "Selected" : "Normal");
}

void DailyAdventure_LobbyToggleInfo::SetOn(bool isOn) {
    // Set without firing onValueChanged, so the lobby can put tabs right from inside a click
    // without being called again.
    toggle->SetOnSilently(isOn);
    SetState(isOn);
}

// The toast

void DailyAdventure_ToastMessage::ShowToast(std::string_view titleKey) {
    Show(LocalizeExtention::GetString(titleKey), "");
}

void DailyAdventure_ToastMessage::ShowToast_Diff(int needDiff) {
    // Takes the difficulty that has to be cleared, not the one that was tapped.
    Show(LocalizeExtention::GetFormat("str_daily_dungeon_popup_2", DifficultyName(needDiff)), "");
}

// The lobby

void DailyAdventure_Lobby::Describe(Fields& fields) {
    fields.Link("gemText", gemText);
    fields.Link("jellyText", jellyText);
    fields.Link("titleText", titleText);
    fields.Link("remainTimeText", remainTimeText);
    fields.Link("totalBuffText", totalBuffText);
    fields.Link("requiredBuffText", requiredBuffText);
    // Order matters: marker 0 stands for a buff within the range, 1 for one below it and 2 for one
    // above it, as SetTotalBuffInfo picks them.
    fields.Links("buffMarkers", buffMarkers);
    fields.Link("objectiveText", objectiveText);
    fields.Link("ticketText", ticketText);
    fields.Link("questPointText", questPointText);
    fields.Links("tabs", tabs);
    fields.Links("rewardItems", rewardItems);
    fields.Links("missionImages", missionImages);
    fields.Link("backBtn", backBtn);
    fields.Link("enterBtn", enterBtn);
    fields.Link("infoBtn", infoBtn);
    fields.Link("questBtn", questBtn);
    fields.Link("petBtn", petBtn);
    fields.Link("questDot", questDot);
    fields.Link("shopBtn", shopBtn);
    fields.Link("shopDot", shopDot);
    fields.Link("gemPlusBtn", gemPlusBtn);
    fields.Link("totalBuffBtn", totalBuffBtn);
    fields.Link("requiredBuffBtn", requiredBuffBtn);
    // Widgets pair up by position with the package list in CheckPackage; a widget past the end of
    // that list is hidden.
    fields.Links("packageWidgets", packageWidgets);
}

void DailyAdventure_Lobby::OnCreate() {
    backBtn->onClick.Add(this, &DailyAdventure_Lobby::OnClick_Close);
    enterBtn->onClick.Add(this, &DailyAdventure_Lobby::OnClick_Enter);
    infoBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<DailyAdventure_PopupDescribeInfo>(); });
    questBtn->onClick.Add(this, [this] {
        GameRoot::UISystem().OpenUI<PopupDailyAdventureQuest>({}, {this, [this] { Refresh(); }});
    });
    shopBtn->onClick.Add(this, [this] {
        shopDot->SetActive(false);
        OpenShop(focusTab, kShopButtonPlace);
        // A preset focus tab serves one click. OpenShop has taken its value by now, and the next
        // click opens Page2 again.
        focusTab = PageShop::ShopContentsType::Page2;
    });
    gemPlusBtn->onClick.Add(this, [this] { OpenShop(PageShop::ShopContentsType::Gem, kGemPlusPlace); });
    petBtn->onClick.Add(this, [this] {
        GameRoot::UISystem().OpenUI<PageCostume>({this,
                                                  [](PageCostume& page) {
                                                      // Over the adventure's map, which the lobby is on.
                                                      GameRoot::UISystem().FrontUIbyUI<PageCostume, PageContentMap>();
                                                      page.SetOpenTab(PageCostume::Tab::Pet);
                                                  }},
                                                 {this, [this] {
                                                      GameRoot::UISystem().RecoveryUIOrder<PageCostume>();
                                                      Refresh();
                                                  }});
    });
    // Both halves of the revenue check sum up what the costumes, skins and pets give.
    for (const Ref<Button>& buff : {totalBuffBtn, requiredBuffBtn}) {
        buff->onClick.Add(this, [] {
            GameRoot::UISystem().OpenUI<PopupCostumeAbility>(
                {GameRoot::Lifetime(), [](PopupCostumeAbility& popup) { popup.SetUserCostume(); }});
        });
    }
    // Read before the ticket subscription below, because RedrawTickets formats the count against
    // it.
    clearMax = GameRoot::DailyAdventureSystem().define_charging;
    UserDataSystem& user = GameRoot::UserData();
    // Bound to the lobby itself, unlike the timer watch, so the counts go on following the save
    // while the lobby is inactive.
    user.Cash.Subscribe(this, [this](int gems) { gemText->SetText(ProjectUtility::GetThousandCommaText(gems)); });
    user.GetItemData(Config::ItemIdx::DailyAdventureReward)->CountProperty.Subscribe(this, [this](int jelly) {
        jellyText->SetText(ProjectUtility::GetThousandCommaText(jelly));
    });
    user.GetItemData(Config::ItemIdx::DailyAdventureTicket)->CountProperty.Subscribe(this, [this](int tickets) {
        RedrawTickets(tickets);
    });
}

void DailyAdventure_Lobby::Init() {
    TimerSystem& timer = GameRoot::TimerSystem();
    // Init runs at each opening, so the earlier tick is dropped first and the clock is drawn once
    // a second.
    timerWatch.Clear();
    timer.OneSecondCall.Add(timerWatch, [this] { RedrawRemainingTime(); });
    // Goes before the clock is drawn, as it sets nextTime. With the old value, a lobby opened
    // after noon would announce a turn at once.
    SetInfo();
    RedrawRemainingTime();
    Refresh();
    // CheckPackage sets this when it schedules the starter offer. Otherwise the toast is shown
    // right below, without waiting for a page.
    isPackageOpen = false;
    CheckPackage();
    questBtn->Object().SetActive(GameRoot::UserData().dailyAdventureData->enterCount > 0);
    if (!isPackageOpen) ShowToast();
    RedrawTickets(Tickets());
}

void DailyAdventure_Lobby::OnDeactivate() {
    // The tick stops with the lobby, and Init starts it again.
    timerWatch.Clear();
}

void DailyAdventure_Lobby::OnDestroy() {
    timerWatch.Clear();
    watches.Clear();
    packageWatch.Clear();
}

void DailyAdventure_Lobby::CheckPackage() {
    using Manager = Morvasta::InAppPurchaseManager;
    constexpr auto kLobby = ShopSystem::InAppPurchaseLocation::dungeonlobby;
    // The widgets' packages: the world starter, then each pet's own while the player has not got that pet.
    constexpr std::array<std::pair<int, int>, 3> kPackages{{
        {Manager::World_StarterPackage, -1},
        {Manager::World_PiratePackage, 3},
        {Manager::World_WitchPackage, 2},
    }};
    constexpr int kOfferOnEnter = 2;
    UserDataSystem& user = GameRoot::UserData();
    // Dropped on each pass, so that repeated openings leave a single listener on purchases.
    packageWatch.Clear();
    const int enters = user.dailyAdventureData->enterCount;
    for (size_t i = 0; i < packageWidgets.size(); ++i) {
        HudWorldPackageComponent& widget = *packageWidgets[i];
        // Widget 1, for example, gets the pirate package and pet 3. A pet of -1 skips the
        // ownership test, and a package of -1 hides the widget.
        const auto [package, pet] = i < kPackages.size() ? kPackages[i] : std::pair{-1, -1};
        // Before the first entry no package is shown at all; afterwards a pet's package goes away
        // once the player has that pet.
        if (enters < 1 || package < 0 || (pet > 0 && user.FindPet(pet))) {
            widget.Hide();
            continue;
        }
        widget.SetPackage(package, kLobby);
    }
    // A pet bought here leaves the restaurant's showcase, which may have shown it.
    user.BuyInappIds.added.Add(packageWatch, [](const std::string& product) {
        for (const int package : {Manager::World_PiratePackage, Manager::World_WitchPackage}) {
            const auto row = Morvasta::ShopPackage::GetData(package);
            if (row && row->product_id == product) ProjectUtility::RefreshMannequin();
        }
    });
    // The offer comes while the enter count is exactly 2, and not when it has been shown before or
    // the package is already among the purchases.
    if (enters != kOfferOnEnter || user.GetRecordValue(Config::RecordKeys::World_StarterPackage) >= 1 ||
        GameRoot::ShopSystem().IsPurchasePackagesContains(Manager::World_StarterPackage)) {
        return;
    }
    // The lobby that a run's end opens may start the pets' tutorial as it shows: the page waits for that to end, and
    // the first-clear toast for the page.
    isPackageOpen = true;
    GameRoot::WaitEndFrameCallback({this, [this] { PlayGuard::WhenFree({this, [this] { OpenStarterPackage(); }}); }});
}

void DailyAdventure_Lobby::OpenStarterPackage() {
    using Manager = Morvasta::InAppPurchaseManager;
    // The wait may end after the lobby has gone. The offer is then neither shown nor recorded, and
    // firstClear stays set.
    if (!Object().IsActiveInHierarchy()) return;
    // Over the adventure's map, which the lobby is on.
    const bool opened = ProjectUtility::ShowPagePackage(
        ShopSystem::InAppPurchaseLocation::popup, Manager::World_StarterPackage, {this, [this] { ShowToast(); }}, true,
        PagePackage::Place::hud, Ref<Morvasta::UIBase>(GameRoot::UISystem().GetUI<PageContentMap>()));
    // The toast waits for the page to close, so a page that did not open must hand over to it
    // here.
    if (!opened) return ShowToast();
    // Recorded after the page has opened, so an attempt that failed does not use up the offer.
    GameRoot::UserData().SetRecordValue(Config::RecordKeys::World_StarterPackage, 1);
}

void DailyAdventure_Lobby::SetInfo() {
    // Before noon the day before still counts: at 11:00 on a Tuesday this gives 1, and from noon
    // on 2.
    selectWeek = DailyAdventureSystem::GetCurWeek();
    // Set before the table lookup, so that the deadline moves on even when the day has no row.
    // Otherwise RedrawRemainingTime would find it passed on each tick and open its toast again.
    nextTime = ProjectUtility::GetNextResetTime(TimeSystem::GetCurTime(), kTurnHour);
    const auto info = Morvasta::DailyAdventure_Info::GetData(selectWeek);
    if (!info) return;
    titleText->SetKey(info->title_desc);
    adventure_Idx = info->dungeon_idx;
    const UserDataDailyAdventure& data = *GameRoot::UserData().dailyAdventureData;
    const int best = data.GetClearDifficulty(adventure_Idx);
    const int last = data.GetLastClearDifficulty(adventure_Idx);
    // Proposes the step after the last clear, capped at hard: 0 gives 1, 1 gives 2, and 2 stays 2.
    // The lock below goes by the best clear instead.
    selectDiff = std::min(last + 1, kHardDifficulty);
    for (const Ref<DailyAdventure_LobbyToggleInfo>& tab : tabs) {
        if (!tab) continue;
        // Hard opens once difficulty 1 of this dungeon has been cleared.
        const bool locked = tab->id == kNeverDifficulty || (tab->id == kHardDifficulty && best < 1);
        tab->Init(tab->id, locked, {this, [this](int diff) { OnClick_Toggle(diff); }});
        tab->SetOn(false);
    }
    for (const Ref<DailyAdventure_LobbyToggleInfo>& tab : tabs) {
        if (tab && tab->id == selectDiff) tab->SetOn(true);
    }
    Redraw_StageInfo();
}

void DailyAdventure_Lobby::Redraw_StageInfo() {
    const auto info = Morvasta::DailyAdventure_Info::GetData(selectWeek);
    const auto row = Morvasta::DailyAdventure_StageType::GetData(adventure_Idx, selectDiff);
    // Without both rows everything drawn before stays as it is, including the revenue check.
    if (!info || !row) return;
    objectiveText->SetText(
        DailyAdventureSystem::GetMissionType_Desc(row->mission_type, adventure_Idx, selectDiff, info->objective_desc));
    requiredBuffText->SetText(Percent(row->revenue));
    const int picture = MissionPicture(row->mission_type);
    for (std::size_t i = 0; i < missionImages.size(); ++i) {
        if (!missionImages[i]) continue;
        missionImages[i]->Object().SetActive(static_cast<int>(i) == picture);
        if (static_cast<int>(i) == picture) missionImages[i]->SetSprite(Config::GetDynamicImg(info->icon));
    }
    // All cells are hidden first, since another difficulty may have filled more of them.
    for (const Ref<ItemArticle>& item : rewardItems) {
        if (item) item->Object().SetActive(false);
    }
    const auto& values = row->reward_value;
    // Type, index and value are parallel lists. The loop ends at the shortest of them or at the
    // last cell, so a reward without all three parts is not shown.
    for (std::size_t i = 0; i < values.size() && i < rewardItems.size(); ++i) {
        if (i >= row->reward_type.size() || i >= row->reward_idx.size()) break;
        const int type = row->reward_type[i];
        const int idx = row->reward_idx[i];
        rewardItems[i]->Object().SetActive(true);
        // The money is a stretch of the restaurant's earnings: the cell shows the coins it comes to now, as the
        // clear pays them, since a time beside a coin reads as an amount.
        const bool money = type == static_cast<int>(Config::RewardType::Currency) &&
                           idx == static_cast<int>(Config::CurrencyID::Money);
        rewardItems[i]->Set(type, idx, 0,
                            money ? GameRoot::DailyAdventureSystem().ClearMoney(values[i]) : BigInt(values[i]));
    }
    // The required revenue belongs to the selected row, so the check has to follow every change of
    // day or difficulty.
    SetTotalBuffInfo();
}

void DailyAdventure_Lobby::SetTotalBuffInfo() {
    const auto row = Morvasta::DailyAdventure_StageType::GetData(adventure_Idx, selectDiff);
    if (!row) return;
    const int value = ProjectUtility::GetCostumeBuffValue(false);
    totalBuffText->SetText("+" + Percent(value));
    const int easy = Morvasta::Define::ValueOr("daily_dungeon_difficulty_easy", 80);
    const int hard = Morvasta::Define::ValueOr("daily_dungeon_difficulty_hard", 20);
    // The range around the required revenue. With 80 and 20 and a revenue of 200 it runs from 160
    // to 240: a buff of 150 is a challenge, 250 is above the range, and 160 itself still counts as
    // within.
    const float low = static_cast<float>(easy * row->revenue) / 100.0f;
    const float high = (static_cast<float>(hard) / 100.0f + 1.0f) * static_cast<float>(row->revenue);
    for (const Ref<SceneObject>& marker : buffMarkers) {
        if (marker) marker->SetActive(false);
    }
    // Starts false on each pass, as OnClick_Enter reads it to decide whether to ask before the
    // run.
    isChallenge = false;
    const auto v = static_cast<float>(value);
    std::size_t shown = 0;
    if (v < low) {
        shown = 1;
        isChallenge = true;
    } else if (v > high) {
        shown = 2;
    }
    if (shown < buffMarkers.size() && buffMarkers[shown]) buffMarkers[shown]->SetActive(true);
}

void DailyAdventure_Lobby::Refresh() {
    // The shop's dot: the first pet cloche can be opened with a key or with jelly.
    const auto cloche = Morvasta::ShopPetCloche::GetData(1);
    shopDot->SetActive(cloche &&
                       (ProjectUtility::CheckCost(cloche->Key_type, cloche->key_idx, BigInt(cloche->key_value)) ||
                        ProjectUtility::CheckCost(cloche->price_type, cloche->price_idx, BigInt(cloche->price_value))));
    RedrawQuestPoints();
    GameNotificationSystem& dots = GameRoot::GameNotification();
    // Updated before it is read, so the dot shows the state after a page has just closed, not the
    // one before.
    dots.UpdateNotification(NotificationCategory::DailyAdventureHud);
    questDot->SetActive(dots.IsOn(NotificationCategory::DailyAdventureHud));
    questBtn->Object().SetActive(GameRoot::UserData().dailyAdventureData->enterCount > 0 &&
                                 !PopupDailyAdventureQuest::AllDone());
    // The pet button's dot shows the category's state.
    dots.UpdateNotification(NotificationCategory::PetGettable);
    // The costume and pet pages change the total buff, so the marker and isChallenge are worked
    // out again on the way back.
    SetTotalBuffInfo();
}

void DailyAdventure_Lobby::RedrawQuestPoints() {
    const auto& ladder = Morvasta::DailyAdventureQuestReward::DataList();
    // The goal is taken from the last row, which makes the table's order matter: that row has to
    // hold the highest value. An empty table shows 0.
    const int last = ladder.empty() ? 0 : ladder.back().reward_open_value;
    questPointText->SetText(
        Format("<color=#FFE46C>{0}</color>/{1}", GameRoot::UserData().dailyAdventureData->clearTotalQuestPoint, last));
}

void DailyAdventure_Lobby::ShowToast() {
    DailyAdventureSystem& run = GameRoot::DailyAdventureSystem();
    if (run.firstClear) {
        // Uses the day of the run, not the lobby's: a run begun before noon may end after the
        // turn, when the lobby already shows the next dungeon.
        const auto info = Morvasta::DailyAdventure_Info::GetData(run.playWeek);
        const std::string title = info ? LocalizeExtention::GetString(info->title_desc) : std::string();
        const std::string text =
            LocalizeExtention::GetFormat("str_toast_open_difficulty_2", title, DifficultyName(kHardDifficulty));
        // The text is built first and captured by value, and the callback is bound to the game's
        // lifetime, so the toast does not depend on the lobby.
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [text](PopupToastmessage& toast) { toast.Show(text, ""); }});
        // Cleared here so that one first clear gives one toast, however often the lobby opens.
        run.firstClear = false;
    }
    isPackageOpen = false;
}

void DailyAdventure_Lobby::RedrawRemainingTime() {
    // Rounded down, not toward zero: 0.3 seconds past the deadline gives -1 and turns the day now,
    // where plain truncation would give 0 and wait for another tick.
    const auto seconds = static_cast<std::int64_t>(std::floor((nextTime - TimeSystem::GetCurTime()).TotalSeconds()));
    if (seconds >= 0) {
        remainTimeText->SetText(LocalizeExtention::GetFormat(
            "str_remaining_time", Morvasta::MvUtility::GetTimeStringFormattingShort(static_cast<int>(seconds))));
        return;
    }
    // Moves nextTime ahead as well, so the turn is announced once. The selection is made anew for
    // the new dungeon, and the clock's text follows at the next tick.
    SetInfo();
    GameRoot::UISystem().OpenUI<DailyAdventure_ToastMessage>(
        {GameRoot::Lifetime(),
         [](DailyAdventure_ToastMessage& toast) { toast.ShowToast("str_dailyadventure_switch"); }});
}

void DailyAdventure_Lobby::RedrawTickets(int tickets) {
    const std::string enter = LocalizeExtention::GetString("str_dailyadventure_enter_btn");
    // Out of the day's tickets, or within them; bought tickets past the day's are counted alone ("Enter 5", not 5/2).
    if (tickets < 1) {
        ticketText->SetText(Format("{0} <color=red>{1}</color>/{2}", enter, tickets, clearMax));
    } else if (tickets > clearMax) {
        ticketText->SetText(Format("{0} {1}", enter, tickets));
    } else {
        ticketText->SetText(Format("{0} {1}/{2}", enter, tickets, clearMax));
    }
}

void DailyAdventure_Lobby::OnClick_Toggle(int toggleID) {
    const int best = GameRoot::UserData().dailyAdventureData->GetClearDifficulty(adventure_Idx);
    // One step past the best clear is allowed. With nothing cleared, 0 + 1 < 2 refuses hard, and
    // the toast names 2 - 1 = 1 as the one to clear.
    if (best + 1 < toggleID) {
        // The click has already flipped the toggle by now, so the tabs are put back to the
        // selection that still holds.
        for (const Ref<DailyAdventure_LobbyToggleInfo>& tab : tabs) {
            if (tab) tab->SetOn(tab->id == selectDiff);
        }
        GameRoot::UISystem().OpenUI<DailyAdventure_ToastMessage>(
            {GameRoot::Lifetime(),
             [toggleID](DailyAdventure_ToastMessage& toast) { toast.ShowToast_Diff(toggleID - 1); }});
        return;
    }
    for (const Ref<DailyAdventure_LobbyToggleInfo>& tab : tabs) {
        if (tab && tab->id != toggleID) tab->SetState(false);
    }
    // Set before the redraw below, which looks up the stage row by it.
    selectDiff = toggleID;
    for (const Ref<DailyAdventure_LobbyToggleInfo>& tab : tabs) {
        if (tab && tab->id == toggleID) tab->SetOn(true);
    }
    Redraw_StageInfo();
}

void DailyAdventure_Lobby::OpenShop(PageShop::ShopContentsType focus, int place) {
    GameRoot::UISystem().OpenUI<PageShop>({this,
                                           [focus, place](PageShop& page) {
                                               // Over the adventure's map, which the lobby is on.
                                               GameRoot::UISystem().FrontUIbyUI<PageShop, PageContentMap>();
                                               page.SetFocusContents(focus);
                                               page.SetLogPlace(place);
                                           }},
                                          {this, [this] {
                                               GameRoot::UISystem().RecoveryUIOrder<PageShop>();
                                               // A purchase may have changed the dots, the quest
                                               // points or the total buff.
                                               Refresh();
                                           }});
}

void DailyAdventure_Lobby::OnClick_Enter() {
    const auto info = Morvasta::DailyAdventure_Info::GetData(selectWeek);
    if (!info) return;
    // Entering needs at least one ticket, but none is spent here.
    if (Tickets() < 1) {
        // Tickets are sold in the world shop.
        OpenShop(PageShop::ShopContentsType::WorldShop, kShopButtonPlace);
        return;
    }
    // The selection is copied, so a confirmation given after the noon turn still enters the run
    // that the player was asked about.
    const int dungeon = info->dungeon_idx;
    const int difficulty = selectDiff;
    const int week = selectWeek;
    UserDataSystem& user = GameRoot::UserData();
    const bool tutorial = GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_DailyAdventure, true);
    // The question comes up for a buff below the range, outside the tutorial, while the record is
    // under 1. In the other cases the run starts directly.
    if (!tutorial && isChallenge && user.GetRecordValue(Config::RecordKeys::DailyAdventureChallenge) < 1) {
        const auto row = Morvasta::DailyAdventure_StageType::GetData(dungeon, difficulty);
        const int revenue = row ? row->revenue : 0;
        GameRoot::UISystem().OpenUI<DailyAdventure_PopupDifficulty>(
            {GameRoot::Lifetime(), [dungeon, difficulty, week, revenue](DailyAdventure_PopupDifficulty& popup) {
                 popup.Init(difficulty, revenue, {GameRoot::Lifetime(), [dungeon, difficulty, week] {
                                                      ProjectUtility::EnterDailyAdventure(dungeon, difficulty, week);
                                                  }});
             }});
        return;
    }
    ProjectUtility::EnterDailyAdventure(dungeon, difficulty, week);
}

void DailyAdventure_Lobby::OnClick_Close() {
    // Day 0 matches none of the days 1 to 7. Init sets both fields again through SetInfo before
    // the lobby is next drawn.
    selectWeek = 0;
    selectDiff = 1;
    // The lobby does not close itself: whoever set this callback does that, after the selection
    // has been reset.
    closeCB();
}
