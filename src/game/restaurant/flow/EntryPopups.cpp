#include <array>

#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/OfflineReward.h"
#include "game/progression/ui/StagePopups.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Loading.h"

namespace {

/// The cleared stage's first guests come this long after its first entry begins.
constexpr float kFirstGuestsDelay = 3.5f;

}  // namespace

void InGameSystem::InitPopups() {
    if (GameRoot::CurGameType() == GameType::DailyAdventure) {
        // TODO(adventure): InitDailyAdventurePopup().
        return;
    }
    const int n = GameRoot::UserData().CurMode->StageData.StageIdx;
    entries = std::make_shared<EntryQueue>();
    entries->holdsGuests = nextStage;
    IsActiveEventTuto = false;
    inInitPopups = true;
    NextActionClear = {entries.get(), [this] {
                           inInitPopups = false;
                           if (entries) entries->ActionQueue.clear();
                       }};
    AddEntries(*entries, n);
    if (isAdventureShortCut || isOpenAdventureLobby) EmptyQueue();
    if (isOpenAdventureLobby) {
        // TODO(adventure): add the entry that opens PageContentMap (Clear on load; tutorial "29" unless pet 1 is
        // owned).
    }
    isAdventureShortCut = false;
    isOpenAdventureLobby = false;
    StartQueue();
    nextStage = false;
    if (!firstInit) firstInit = true;
}

void InGameSystem::AddEntries(EntryQueue& queue, int n) {
    const auto add = [&queue](auto step) { queue.ActionQueue.emplace_back(&queue, step); };
    if (firstInit) add([this] { RunStageOpened(); });
    // TODO(ui): with firstInit, HUDTotal::CheckInviteOpen(true), advancing at once.
    // TODO(tutorial): on stage 2 PagePlayGuide with StartGuide(StageSecond), advancing at close; on stage 1 with
    // StartGuide(StageFirst) and no close callback.
    static_cast<void>(n);
    // TODO(tutorial): the tutorials "2", "3", "10", "18", "13" and "6" of entries 4 to 9, each when its content opens.
    // TODO(guests): without firstInit, ReturnUserSystem::CheckReturnUser with the time away; hide the suitcase button.
    if (!firstInit) {
        // TODO(adventure): not while the adventure lobby or an adventure shortcut is being opened.
        add([this] {
            const DateTime last = GameRoot::UserData().CurMode->LastLoginTime;
            OfflineReward::Show((TimeSystem::GetCurTime() - last).TotalSeconds(), {this, [this] { NextAction(); }});
        });
    }
    // TODO(ads): without firstInit, MvTapjoyProp::UpdateReward(), advancing at once.
    // TODO(tutorial): tutorial "23" once the staff skins open.
    // TODO(events): PopupEventQuestEnd, PopupEventRemaining and the quest-event notice (entries 13 to 15).
    // TODO(shop): the package offer (entry 16), once per build, unless isNextStage or isEventChange.
    isNextStage = false;
    isEventChange = false;
    // TODO(services): PopupReservation for the first active InhouseReservation row of content 33 (entry 17).
    // TODO(minigames): the festival's Popup1stAnniversaryOpen and merge notices (entries 18 to 20); with tutorial "33"
    // cleared, entry 19 advances after queueing its notice.
    // TODO(tutorial): tutorial "32" once a unique customer of category 2 has come (entry 21).
    // TODO(events): PageSeasonPass, PopupEventStageOpen or the event stage introduction, tutorial "16", the event-open
    // toast, PopupContinueEventEnter and the continue-booster watch (entries 22 to 26).
    // TODO(services): PopupUpdateReward for a new build (entry 27); store the build number when it is given.
    // TODO(ui): on the last stage of a region, DownloadResource(region + 1) with the HUD's spinner (entry 28).
    // TODO(guests): PopupReturnReward first for a returning player (entry 29, through EmptyQueue), and the returning
    // player's PageAttendance (entry 30).
    // TODO(guests): PopupBadgeOpen with the badge's flight and tutorial "31" (entry 31), advancing once.
    // TODO(guests): HudSellerCat::StartWaitAlarm() once the seller is open (entry 32).
    // TODO(adventure): the adventure button and its unlock flight (entry 33).
    add([this] {
        // TODO(collection): ProjectUtility::InitExpireCostume().
        NextAction();
    });
}

void InGameSystem::StartQueue() {
    const std::array<Ref<Loading>, 4> screens{GameRoot::Loading(), GameRoot::SeasonalLoading(),
                                              GameRoot::RenovateLoading(), GameRoot::ChapterLoading()};
    for (const Ref<Loading>& screen : screens) {
        if (!screen || !screen->Object().IsActive()) continue;
        // TODO(ads): once the basic or the event screen has hidden, GameRoot::PluginSystem().HideBanner(false) first.
        screen->Hide(false, {entries.get(), [this] { NextAction(); }});
        return;
    }
    NextAction();
}

void InGameSystem::NextAction() {
    if (!entries) return;
    if (entries->ActionQueue.empty()) {
        inInitPopups = false;
        // TODO(ui): HUDTotal::ShowSuitcaseBtn(true).
        return;
    }
    const Callback<> entry = std::move(entries->ActionQueue.front());
    entries->ActionQueue.pop_front();
    entry();
}

void InGameSystem::EmptyQueue() {
    if (!entries) return;
    entries->ActionQueue.clear();
    if (entries->holdsGuests) ReleaseFirstGuests();
}

void InGameSystem::RunStageOpened() {
    // TODO(ui): HUDTotal::ShowSuitcaseBtn(false).
    // The wait belongs to this stage: a mode switch in the meantime drops it.
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (restaurant && restaurant->CurInGameStage) {
        GameRoot::WaitTimeAndCallback(kFirstGuestsDelay,
                                      {restaurant->CurInGameStage, [this] { ReleaseFirstGuests(); }});
    }
    // TODO(shop): the one-day package and the next-stage interstitial with its package (steps 3 to 7).
    // A stage reached by a renovation is greeted before the queue goes on.
    if (entries && entries->holdsGuests) {
        GameRoot::UISystem().OpenUI<PopupStageOpen>({}, {entries.get(), [this] {
                                                             // TODO(events): PopupEventSeasonOpen when the events open
                                                             // on this stage.
                                                             NextAction();
                                                             ReleaseFirstGuests();
                                                         }});
        return;
    }
    NextAction();
    ReleaseFirstGuests();
}

void InGameSystem::ReleaseFirstGuests() {
    if (entries) entries->holdsGuests = false;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (restaurant && restaurant->CurInGameStage) restaurant->CurInGameStage->CreateFirstCustomer();
}
