#include <algorithm>
#include <memory>
#include <utility>

#include "game/ads/InterstitialAds.h"
#include "game/collection/CostumeTryouts.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/events/ui/EventNotices.h"
#include "game/events/ui/PageContinuePackage.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/Renovation.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/StagePopups.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/PlayGuard.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/PagePlayGuide.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/screens/Loading.h"

namespace {

/// The cleared stage's first guests come this long after its first entry begins.
constexpr float kFirstGuestsDelay = 3.5f;

constexpr int kOneTimeGuests = 2;

/// A guest is owned and a one-time event's guest was ever recorded, after the special guests' introduction.
bool UniqueCustomerUpgradeTutorialDue() {
    const TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (!tutorials.IsClearTuto(TutorialSystem::Tuto_UniqueCustomer) ||
        tutorials.IsClearTuto(TutorialSystem::Tuto_UniqueCustomerUpgrade)) {
        return false;
    }
    const auto& guests = GameRoot::UserData().UniqueCustomerData.CustomerData;
    const bool owns = std::ranges::any_of(guests, [](const auto& entry) { return entry.second; });
    const bool oneTime = std::ranges::any_of(guests, [](const auto& entry) {
        const auto row = Morvasta::Customer_Info::GetData(entry.first);
        return row && row->category == kOneTimeGuests;
    });
    return owns && oneTime;
}

/// The main stage just reached is where the seasonal events open, and the live event is not a quest week.
bool EventsOpenHere() {
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::eventopen));
    const Morvasta::EventSystem& events = GameRoot::EventSystem();
    return row && row->open_stage == GameRoot::UserData().mainData->StageData.StageIdx &&
           !(events.CurOpenedEventIdx.Value() >= 1 && events.GetEventType() == Config::EventType::Quest);
}

}  // namespace

void InGameSystem::InitPopups() {
    entering = false;
    std::vector<std::function<void(Callback<>)>> held = std::exchange(waiting, {});
    if (GameRoot::CurGameType() == GameType::DailyAdventure) {
        // The run has an opening of its own, and no queue: what came up while it loaded waits for its end.
        for (auto& open : held) HoldForPlay(std::move(open));
        InitDailyAdventurePopup();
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
    if (!firstInit) CheckReturningPlayer();
    AddEntries(*entries, n);
    if (isAdventureShortCut || isOpenAdventureLobby) EmptyQueue();
    // What came up while the stage loaded goes first, as the cover lifts.
    for (auto& open : held) QueueEntry(std::move(open));
    // On an event stage the booster offer waits for the first machine's level.
    PopupEventContinue::WatchMachines(continueBoostDisposable);
    if (isOpenAdventureLobby) {
        entries->ActionQueue.emplace_back(entries.get(), [this] { OpenAdventureLobby(); });
    }
    isAdventureShortCut = false;
    isOpenAdventureLobby = false;
    StartQueue();
    nextStage = false;
    if (!firstInit) firstInit = true;
}

/// The flow's own entries, and those of the features that came with it. Their places are in StageEntries.cpp, with
/// the entries still to come; a feature's own is in its files (the offline reward's in OfflineReward.cpp).
bool InGameSystem::AddOwnEntries() {
    using StageEntries::Add;
    Add("stage opened", {.joins = [](const InGameSystem& flow, int) { return flow.firstInit; },
                         .run = [](InGameSystem& flow) { flow.RunStageOpened(); }});
    Add("play guide", {.joins =
                           [](const InGameSystem&, int n) {
                               return GameRoot::CurGameType() == GameType::Main && (n == 1 || n == 2) &&
                                      PagePlayGuide::IsOn();
                           },
                       .run = [](InGameSystem& flow) { flow.OpenPlayGuide(); }});
    // The abilities, when the upgrades popup did not introduce them.
    Add("abilities tutorial", {.joins =
                                   [](const InGameSystem&, int) {
                                       return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::ability,
                                                                                true) &&
                                              !GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Ability);
                                   },
                               .run = [](InGameSystem& flow) { flow.StartAbilityTutorial(); }});
    // The treats, on a visit to the stage where they opened, when the upgrades popup did not introduce them.
    Add("treats tutorial",
        {.joins =
             [](const InGameSystem&, int n) {
                 const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::treat));
                 return GameRoot::CurGameType() == GameType::Main && row && n == row->open_stage &&
                        ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::treat, true) &&
                        !GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Treat);
             },
         .run = [](InGameSystem& flow) { flow.StartTreatTutorial(); }});
    // What the player earned on the offerwall while away becomes gems.
    Add("offerwall", {.joins = [](const InGameSystem& flow, int) { return !flow.firstInit; },
                      .run =
                          [](InGameSystem& flow) {
                              GameRoot::PluginSystem().TapjoyProp.UpdateReward();
                              flow.NextEntry()();
                          }});
    // A one-time event's guest, once the special guests were introduced: how its levels grow.
    Add("unique customers tutorial",
        {.joins = [](const InGameSystem&, int) { return UniqueCustomerUpgradeTutorialDue(); },
         .run = [](InGameSystem& flow) { flow.StartTutorialThenGoOn(TutorialSystem::Tuto_UniqueCustomerUpgrade); }});
    Add("next region", {.joins = [](const InGameSystem&, int n) { return Renovation::IsLastOfRegion(n); },
                        .run = [](InGameSystem& flow) { flow.FetchNextRegion(); }});
    Add("try-out costumes", {.joins = [](const InGameSystem&, int) { return true; },
                             .run = [](InGameSystem& flow) { flow.WatchTryOutCostumes(); }});
    return true;
}

const bool InGameSystem::kOwnEntriesAdded = InGameSystem::AddOwnEntries();

Callback<> InGameSystem::NextEntry() {
    if (!entries) return {};
    return {&entries->turn, [this] { NextAction(); }};
}

bool InGameSystem::QueueEntry(std::function<void(Callback<> done)> open) {
    if (entering) {
        waiting.push_back(std::move(open));
        return true;
    }
    if (!entries || !inInitPopups) {
        if (heldByPlay.empty() && !PlayGuard::Holds()) return false;
        HoldForPlay(std::move(open));
        return true;
    }
    const auto at = entries->ActionQueue.begin() +
                    static_cast<std::ptrdiff_t>(std::min(entries->queuedThisTurn, entries->ActionQueue.size()));
    entries->ActionQueue.emplace(at, entries.get(), [this, open = std::move(open)] {
        open(NextEntry());
        if (entries && PagePackage::ShowLock()) entries->offered = true;
    });
    ++entries->queuedThisTurn;
    return true;
}

void InGameSystem::HoldForPlay(std::function<void(Callback<>)> open) {
    heldByPlay.push_back(std::move(open));
    if (heldWaits) return;
    heldWaits = true;
    PlayGuard::WhenFree({this, &InGameSystem::OpenHeldByPlay});
}

void InGameSystem::OpenHeldByPlay() {
    heldWaits = false;
    while (!heldByPlay.empty()) {
        std::function<void(Callback<>)> open = std::move(heldByPlay.front());
        heldByPlay.pop_front();
        // A stage entered meanwhile takes the rest into its queue, in their order.
        if (entering || (entries && inInitPopups)) {
            QueueEntry(std::move(open));
            continue;
        }
        // The next waits for this one's close, and then for the guard again.
        open({this, [this] {
                  if (heldByPlay.empty() || heldWaits) return;
                  heldWaits = true;
                  PlayGuard::WhenFree({this, &InGameSystem::OpenHeldByPlay});
              }});
        return;
    }
}

void InGameSystem::AddEntries(EntryQueue& queue, int n) {
    for (const StageEntries::Entry& entry : StageEntries::Joining(*this, n)) {
        if (entry.firstOfAll) EmptyQueue();
        queue.ActionQueue.emplace_back(&queue, [this, run = entry.run] { run(*this); });
        // What came up while the stage loaded waits behind an entry that comes first of all (the welcome back).
        if (entry.firstOfAll) queue.queuedThisTurn = queue.ActionQueue.size();
    }
    // The package offer is the last to look at these.
    isNextStage = false;
    isEventChange = false;
}

void InGameSystem::FetchNextRegion() {
    // The next region's content comes down while this one is played; the queue goes on once the fetch answers.
    const int region = Morvasta::StageSet::GetData(GameRoot::UserData().CurMode->StageData.StageIdx)->region;
    const PluginSystem::DownloadResult answered{entries.get(), [next = NextEntry()](bool, Operation operation) {
                                                    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
                                                    if (hud && operation.IsValid())
                                                        hud->OpenResourceDownLoad(operation);
                                                    next();
                                                }};
    GameRoot::PluginSystem().DownloadResource(region + 1, false, answered);
}

void InGameSystem::WatchTryOutCostumes() {
    ProjectUtility::InitExpireCostume();
    NextEntry()();
}

void InGameSystem::StartQueue() {
    const Ref<Loading> screens[] = {GameRoot::Loading(), GameRoot::SeasonalLoading(), GameRoot::RenovateLoading(),
                                    GameRoot::ChapterLoading()};
    for (std::size_t i = 0; i < std::size(screens); ++i) {
        if (!screens[i] || !screens[i]->Object().IsActive()) continue;
        // The basic and the event screens leave the bottom banner behind them.
        const bool bannerBehind = i < 2;
        return screens[i]->Hide(false, {entries.get(), [bannerBehind, next = NextEntry()] {
                                            if (bannerBehind) GameRoot::PluginSystem().HideBanner(false);
                                            next();
                                        }});
    }
    NextEntry()();
}

void InGameSystem::CheckReturningPlayer() {
    const DateTime lastLogin = GameRoot::UserData().CurMode->LastLoginTime;
    if (lastLogin != DateTime()) {
        const TimeSpan away = TimeSystem::GetCurTime() - lastLogin;
        GameRoot::ReturnUserSystem().CheckReturnUser(away.Ticks() / TimeSpan::kTicksPerSecond);
    }
    // The box waits for the queue: its end shows it again.
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowSuitcaseBtn(false);
}

void InGameSystem::NextAction() {
    if (!entries) return;
    // The entry that asked has ended: whatever else it left to go on with is dropped.
    entries->turn.Clear();
    entries->queuedThisTurn = 0;
    if (entries->ActionQueue.empty()) {
        inInitPopups = false;
        if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowSuitcaseBtn(true);
        return;
    }
    // Nothing of the queue opens over a tutorial, a story, a mini game or a run: the next entry waits for its end.
    // The wait is the turn's, so a second way on taken meanwhile replaces it rather than running another entry.
    if (PlayGuard::Holds()) return PlayGuard::WhenFree({&entries->turn, [this] { NextAction(); }});
    const Callback<> entry = std::move(entries->ActionQueue.front());
    entries->ActionQueue.pop_front();
    entry();
}

void InGameSystem::EmptyQueue() {
    if (!entries) return;
    entries->ActionQueue.clear();
    if (entries->holdsGuests) ReleaseFirstGuests();
}

void InGameSystem::OpenPlayGuide() {
    const bool firstStage = GameRoot::UserData().CurMode->StageData.StageIdx == 1;
    const auto start = [firstStage](PagePlayGuide& page) {
        // The page's own routine, so that a reload that takes the page away ends it too.
        page.StartRoutine(
            page.StartGuide(firstStage ? PagePlayGuide::GuideType::StageFirst : PagePlayGuide::GuideType::StageSecond));
    };
    // The first stage's guide is the whole of its greeting: the rest of the queue does not run after it.
    Callback<> onClose;
    if (!firstStage) onClose = NextEntry();
    GameRoot::UISystem().OpenUI<PagePlayGuide>({GameRoot::Lifetime(), start}, onClose);
}

void InGameSystem::StartTreatTutorial() {
    // A player who already owns the automatic treats sees them start once the tutorial has shown the treats.
    StartTutorialThenGoOn(TutorialSystem::Tuto_Treat, [] { GameRoot::TreatSystem().CheckAutoTreat(); });
}

void InGameSystem::StartAbilityTutorial() {
    StartTutorialThenGoOn(TutorialSystem::Tuto_Ability);
}

void InGameSystem::StartTutorialThenGoOn(const char* key, void (*atEnd)()) {
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    tutorials.OnActiveTutoEnd.Clear();
    if (entries) {
        tutorials.OnActiveTutoEnd.Add(&entries->turn, [atEnd, next = NextEntry()] {
            if (atEnd) atEnd();
            next();
        });
    }
    tutorials.StartTutorial(key, false);
}

void InGameSystem::RunStageOpened() {
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowSuitcaseBtn(false);
    // The wait belongs to this stage: a mode switch in the meantime drops it.
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (restaurant && restaurant->CurInGameStage) {
        GameRoot::WaitTimeAndCallback(kFirstGuestsDelay,
                                      {restaurant->CurInGameStage, [this] { ReleaseFirstGuests(); }});
    }
    const int noAdsOffer = PlayNextStageInterstitial();
    // A page already up refuses the offer, and would leave the greeting waiting for a close that never comes; one
    // that has been shown on this entry stands for it.
    if (noAdsOffer < 0 || PagePackage::ShowLock() || entries->offered) return GreetStage();
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::popup, noAdsOffer,
                                    {entries.get(), [this] { GreetStage(); }}, true, PagePackage::Place::hud);
}

void InGameSystem::GreetStage() {
    // A stage reached by a renovation is greeted before the queue goes on.
    if (entries && entries->holdsGuests) {
        GameRoot::UISystem().OpenUI<PopupStageOpen>({}, {entries.get(), [this, next = NextEntry()] {
                                                             if (!EventsOpenHere()) {
                                                                 next();
                                                                 ReleaseFirstGuests();
                                                                 return;
                                                             }
                                                             // The stage where the seasonal events open says so.
                                                             GameRoot::UISystem().OpenUI<PopupEventSeasonOpen>(
                                                                 {}, {entries.get(), [this, next] {
                                                                          next();
                                                                          ReleaseFirstGuests();
                                                                      }});
                                                         }});
        return;
    }
    NextEntry()();
    ReleaseFirstGuests();
}

int InGameSystem::PlayNextStageInterstitial() {
    const int stage = GameRoot::UserData().mainData->StageData.StageIdx;
    const int adjust = Morvasta::Define::Value("launch_package_stage_adjust");
    const int discountStage = Morvasta::Define::Value("premium_discount_on_stage");
    const bool discount = GameRoot::UserData().LimitPackageData.IsFindLimitPackage(ShopSystem::PremiumDiscount, true);
    // On the launch stages the offer is the day's launch package: once a day.
    const bool oneDay = adjust >= stage && ProjectUtility::CheckOneDayPackage(discount && stage >= discountStage
                                                                                  ? ShopSystem::PremiumDiscount
                                                                                  : ShopSystem::Premium);
    const bool interstitials = Morvasta::Define::Value("noads_interstitial_appear_ad") == 1;
    const ShopSystem& shop = GameRoot::ShopSystem();
    bool shown = false;
    if (interstitials && GameRoot::CurGameType() == GameType::Main) {
        // The interstitial does not wait: what follows opens beneath it.
        const bool played = ProjectUtility::ShowInterAdPage(MvMaxProp::AdInterType::NextStage);
        shown = stage < 3 || stage > adjust ? played : !shop.NoAds && !shop.NoAdsLite;
    }
    if (!interstitials || !shown || oneDay) return -1;
    int offer = ShopSystem::NoAdsLitePackage;
    if (discount && stage >= discountStage) {
        offer = ShopSystem::PremiumDiscount;
    } else if (stage < Morvasta::Define::Value("noads_lite_on_stage") ||
               !Morvasta::ShopEtc::GetData(ShopSystem::NoAdsLitePackage) || shop.NoAds || shop.NoAdsLite) {
        offer = ShopSystem::Premium;
    }
    if (!shop.NoAds && shop.NoAdsLite) offer = ShopSystem::NoAdsLiteUpgradePackage;
    return offer;
}

void InGameSystem::ReleaseFirstGuests() {
    if (entries) entries->holdsGuests = false;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (restaurant && restaurant->CurInGameStage) restaurant->CurInGameStage->CreateFirstCustomer();
}
