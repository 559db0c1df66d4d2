#include "drive/Autoplay.h"

#include <fmt/core.h>

#include <algorithm>
#include <ostream>

#include "core/Lifetime.h"
#include "core/Text.h"
#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UIProbe.h"
#include "engine/ui/UIStack.h"
#include "game/adventure/ui/DailyAdventureUpgrades.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/minigames/stepbystep/ui/PageMiniGame_StepByStep.h"
#include "game/progression/Renovation.h"
#include "game/progression/ui/TooltipUpgrade.h"
#include "game/restaurant/facilities/InGameRestaurantDesk.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/facilities/Tip.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/GameNotificationRegister.h"

namespace {

/// A person's pause between two taps.
constexpr double kPause = 0.25;
/// A page that comes up this soon after a tap on a tutorial's hole is where the tutorial leads.
constexpr double kLedWithin = 3;
/// How long a tutorial may show nothing to follow before a page that it did not lead into is left.
constexpr double kTutorialQuiet = 2;
/// The longest a buy button is held in one go.
constexpr double kLongestHold = 10;
/// How often the upgrades are looked at, while the HUD's button shows its red dot and while it does not.
constexpr double kUpgradesDotEvery = 3;
constexpr double kUpgradesEvery = 60;
constexpr const char* kName = "Mitten";
/// Where on the screen a look around drags, in parts of its height from the top, the first of them that no control
/// covers, and how far, in parts of its width.
constexpr float kDragHeights[] = {0.78f, 0.7f, 0.62f, 0.5f};
constexpr float kDragReach = 0.6f;

/// The buttons that take a popup away without spending anything, in the order a player would choose them. A question
/// that the player did not ask, such as whether to quit or to delete the account, is declined; an offer that stands
/// before the way on (the pass after a finished theme) is left by its own button rather than closed.
constexpr const char* kDismissals[] = {"okBtn",      "confirmBtn", "NoBtn",       "YesBtn",       "checkConfirmBtn",
                                       "m_BtnExit",  "leaveBtn",   "closeBtn",    "btn_Close",    "CancelBtn",
                                       "ConfirmBtn", "SkipBtn",    "continueBtn", "continuityBtn"};

std::string UIClassOf(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (dynamic_cast<const Morvasta::UIBase*>(component.get())) return component->ClassName();
        }
    }
    return "";
}

bool IsPopup(const std::string& ui) {
    return (ui.starts_with("Popup") || ui.starts_with("Page") || ui.starts_with("DailyAdventure_")) &&
           ui != "PagePlayGuide";
}

bool StageShown() {
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
}

bool InAdventure() {
    return GameRoot::CurGameType() == GameType::DailyAdventure;
}

/// A daily adventure run is played in the time of the main stage it was entered from.
int StageNumber() {
    return StageShown() && !InAdventure() ? GameRoot::UserData().CurMode->StageData.StageIdx : 0;
}

}  // namespace

Autoplay::Autoplay(Driver& driver, std::ostream& log) : driver(driver), log(log) {}

std::string Autoplay::Minutes(double seconds) {
    const int whole = static_cast<int>(seconds + 0.5);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void Autoplay::PlayTo(int target, double seconds) {
    const double end = driver.SecondsPlayed() + seconds;
    lastPurchase = driver.SecondsPlayed();
    while (StageNumber() != target) {
        // A player whose game has closed starts it again.
        if (!driver.IsRunning()) driver.Restart();
        CheckTime(end, fmt::format("not on stage {} after {}", target, Minutes(seconds)));
        CheckStage();
        ShootStage();
        if (!Move()) driver.Wait(kPause);
    }
    CheckStage();
}

void Autoplay::PlayOut(double seconds) {
    const double end = driver.SecondsPlayed() + seconds;
    lastPurchase = driver.SecondsPlayed();
    CheckStage();
    while (!StageShown() || !Renovation::IsProgressMax()) {
        if (!driver.IsRunning()) driver.Restart();
        CheckTime(end, fmt::format("stage {} is not done after {}", StageNumber(), Minutes(seconds)));
        CheckStage();
        if (!Move()) driver.Wait(kPause);
    }
    ShootStage();
    EndStage();
    current = {};
}

void Autoplay::CheckTime(double end, const std::string& goal) {
    if (driver.SecondsPlayed() > end) Fail(goal);
    if (driver.SecondsPlayed() - lastPurchase > patience) {
        Fail(fmt::format("nothing bought for {} on stage {}", Minutes(patience), StageNumber()));
    }
}

void Autoplay::CheckStage() {
    const int stage = StageNumber();
    if (stage == 0 || stage == current.stage) return;
    if (current.stage != 0) EndStage();
    current = {.stage = stage};
    stageStart = driver.SecondsPlayed();
    lastPurchase = stageStart;
    shot = false;
    nextMachine = 0;
    lastUpgradesLook = -1e9;
}

void Autoplay::EndStage() {
    const double now = driver.SecondsPlayed();
    current.seconds = now - stageStart;
    current.longestWait = std::max(current.longestWait, now - lastPurchase);
    finished.push_back(current);
    log << fmt::format("stage {:2}  {:>6}  longest wait {:>5}  purchases {}\n", current.stage, Minutes(current.seconds),
                       Minutes(current.longestWait), current.purchases)
        << std::flush;
}

std::filesystem::path Autoplay::StageShot(int stage) const {
    return stageShots.empty() ? stageShots : stageShots / fmt::format("stage-{:02}.png", stage);
}

void Autoplay::ShootStage() {
    // Once, as the stage is done and before it renovates.
    if (stageShots.empty() || current.stage == 0 || shot || !StageShown() || !Renovation::IsProgressMax()) return;
    shot = true;
    std::filesystem::create_directories(stageShots);
    driver.Shot(StageShot(current.stage));
}

void Autoplay::Step() {
    if (!Move()) driver.Wait(kPause);
}

bool Autoplay::Move() {
    NotePages();
    if (TypeName() || LeaveStory() || CloseAd()) return true;
    if (FollowGuide()) {
        lastGuided = driver.SecondsPlayed();
        return true;
    }
    // Popups stack: only the one on top answers, and the restaurant waits until they have all gone.
    bool popupOpen = false;
    for (const std::string& ui : Names::OpenUIs()) {
        if (!IsPopup(ui)) continue;
        popupOpen = true;
        if (AnswerPopup(ui)) return true;
    }
    if (popupOpen || !StageShown()) return false;
    if (InAdventure()) return BuyInRun() || OpenBox();
    return LeaveEvent() || VisitHud() || BuyInPanel() || OpenBox() || VisitMachine();
}

bool Autoplay::LeaveEvent() {
    // The tutorial leads the plain player onto the event stage, whose theme it then plays through; once its missions
    // are met, or the calendar has moved it on to a theme that waits on the map, it goes home to its own stages.
    if (GameRoot::CurGameType() != GameType::Event || GameRoot::TutorialSystem().IsActive()) return false;
    const InGameRestaurant* restaurant = InGameRestaurant::Current();
    if (!restaurant) return false;
    const bool movedOn = restaurant->StageIdx != GameRoot::UserData().CurMode->StageData.StageIdx;
    if (!movedOn && !Morvasta::EventSystem::IsThemeCleared(GameRoot::EventSystem().CurOpenedEventTheme)) return false;
    const auto home = Find(Controls(), "HUDTotal", "MainBtn");
    if (!home || !home->answers) return false;
    Tap(*home);
    return true;
}

bool Autoplay::TypeName() {
    if (!driver.IsShown("PopupInputNickname")) return false;
    const std::vector<Control> controls = Controls();
    if (const auto yes = Find(controls, "PopupInputNickname", "checkConfirmBtn"); yes && yes->answers) {
        Tap(*yes);
        return true;
    }
    const auto field = Find(controls, "PopupInputNickname", "inputField");
    const auto done = Find(controls, "PopupInputNickname", "newConfirmBtn");
    if (!field || !done) return false;
    const TextInput* input = field->object->Get<TextInput>();
    if (input && input->Text().empty()) {
        Tap(*field);
        if (Input::Get().wantsText) driver.Type(kName);
    }
    Tap(*done);
    return true;
}

bool Autoplay::LeaveStory() {
    if (!driver.IsShown("UIStoryScript/m_BtnMenu") || driver.IsShown("PopupStoryExit")) return false;
    // The story's own menu has no way out: the back key asks whether to leave it.
    driver.Back();
    return true;
}

bool Autoplay::CloseAd() {
    // The stand-in ad, the offerwall and the practice store's sheet lie over every screen; the plain player watches
    // no optional ad, takes no offer and buys nothing, so it closes each.
    for (const auto& [sheet, close] : {std::pair{"AdStandIn", "closeBtn"}, std::pair{"OfferwallStandIn", "closeBtn"},
                                       std::pair{"StoreConfirm", "storeCancelBtn"}}) {
        if (!driver.IsShown(sheet)) continue;
        for (const SceneObject* button : Names::Find(fmt::format("{}/{}", sheet, close))) {
            if (const std::optional<Vec2> point = UIProbe::TapPoint(*button)) {
                Tap(Driver::ShotPoint(*point));
                return true;
            }
        }
        driver.Wait(kPause);
        return true;
    }
    return false;
}

bool Autoplay::FollowGuide() {
    // The first stages' guide, and the short tutorials that open with a feature.
    // The spotlight on a served critic points at it the same way.
    for (const auto& [page, paw] : {std::pair{"PagePlayGuide", "clickObj"}, std::pair{"TutorialMap", "clickobj"},
                                    std::pair{"CriticMask", "clickobj"}}) {
        if (!driver.IsShown(page)) continue;
        // The paw comes once the hole has closed in on what to tap, and stands over it.
        if (driver.IsShown(fmt::format("{}/{}", page, paw))) {
            const Vec2 centre = Canvas::ScreenRect(*Names::Find(fmt::format("{}/maskTrans", page)).front()).Center();
            Tap(Driver::ShotPoint(centre));
            lastLedTap = driver.SecondsPlayed();
            return true;
        }
        // A tutorial that shows a drag: the paw glides from the start to the end, and the player follows it.
        if (driver.IsShown(fmt::format("{}/dragPaw", page))) {
            const TutorialSystem& tutorials = GameRoot::TutorialSystem();
            const TutorialRegister* from = tutorials.GetRegister(TutorialIdent::MergeItemHorizontalStartPos);
            const TutorialRegister* to = tutorials.GetRegister(TutorialIdent::MergeItemHorizontalEndPos);
            if (from && to && from->Target && to->Target) {
                driver.Drag(Driver::ShotPoint(from->Target->Position()), Driver::ShotPoint(to->Target->Position()));
                lastLedTap = driver.SecondsPlayed();
                return true;
            }
        }
        // A tutorial's talk takes every tap, and reads on at one.
        if (driver.IsShown(fmt::format("{}/TutorialEntityConversation", page))) {
            Tap(Driver::ShotPoint(Screen::Size() * 0.5f));
            lastLedTap = driver.SecondsPlayed();
            return true;
        }
        // The guide's mask takes every tap until it goes on by itself.
        if (driver.IsShown(fmt::format("{}/maskBtn", page))) {
            driver.Wait(kPause);
            return true;
        }
    }
    return false;
}

bool Autoplay::AnswerPopup(const std::string& popup) {
    const std::vector<Control> controls = Controls();
    const auto answering = [&](const char* name) {
        const auto found = Find(controls, popup, name);
        return found && found->answers ? found : std::nullopt;
    };
    std::optional<Control> buy;
    if (popup == "PopupUpgrades") {
        // Those that cost an ad have a button of their own.
        buy = answering("UpgradeBtn");
    } else if (popup == "PageContentMap") {
        // Back from a run, the lobby is left for the restaurant: one run a day is enough for the plain player. The
        // opening's tutorial leads from there into the first run, and is followed.
        if (GameRoot::TutorialSystem().IsActive()) return false;
        if (const auto back = answering("backBtn")) {
            Tap(*back);
            return true;
        }
    } else if (popup == "PagePetGacha") {
        // A pet cloche is lifted draw by draw, then left.
        for (const char* step : {"btn_Next", "btn_Confirm"}) {
            if (const auto button = answering(step)) {
                Tap(*button);
                return true;
            }
        }
        driver.Wait(kPause);
        return true;
    } else if (popup == "Popup1stAnniversaryOpen" || popup == "PopupMiniGameStepByStepResult") {
        // The festival's notice sends the player on to the run's tutorial; a run's result goes back to the run's
        // page, which the plain player then leaves.
        if (const auto go = answering("btn")) {
            Tap(*go);
            return true;
        }
    } else if (popup == "PageMiniGame_StepByStep") {
        // A run that the tutorial started is played out: the side of the food in front, step by step.
        const auto* page = GameRoot::UISystem().GetShownUI<PageMiniGame_StepByStep>();
        if (page && page->CurrentState() == PageMiniGame_StepByStep::State::Play && page->CurrentRun()) {
            if (const auto step = answering(page->CurrentRun()->Front() ? "leftBtn" : "rightBtn")) {
                Tap(*step);
                return true;
            }
            driver.Wait(kPause);
            return true;
        }
    } else if (popup == "PopupMiniGameMerge_Notice") {
        // Invited onto the festival's merge board, the plain player goes in: its tutorial leads from there.
        if (const auto go = answering("btn")) {
            Tap(*go);
            return true;
        }
    } else if (popup == "DailyAdventure_PopupGiveupMessage") {
        if (const auto stay = answering("stayBtn")) {
            Tap(*stay);
            return true;
        }
    } else if (popup == "PopupBadgeLevelUp") {
        // A badge unlocked or ranked up: its result is read and closed.
        for (const char* close : {"getCloseBtn", "rankUpCloseBtn"}) {
            if (const auto button = answering(close)) {
                Tap(*button);
                return true;
            }
        }
    } else if (popup == "PageAttendance") {
        // Every day that waits is claimed before the page is closed.
        if (const auto day = answering("claimBtn")) {
            Tap(*day);
            return true;
        }
    } else if (popup == "PageRenovate") {
        // A stage that pays a key at its clear has the yellow button.
        buy = answering("renovateFreeBtn");
        if (!buy) buy = answering("renovateBtn");
    }
    if (buy) {
        const BigInt before = Money();
        Tap(*buy);
        Count(before);
        return true;
    }
    // A tutorial leads out of the pages that it goes through by its own holes: between two of them, as it waits a
    // moment or talks, the page stays. One that it did not lead into, the player leaves once the tutorial has shown
    // nothing to follow for a moment: what the tutorial points at lies under it.
    if (popup.starts_with("Page") && GameRoot::TutorialSystem().IsActive() &&
        (LedByTutorial(popup) || driver.SecondsPlayed() - lastGuided < kTutorialQuiet)) {
        return false;
    }
    for (const char* name : kDismissals) {
        if (const auto dismissal = answering(name)) {
            Tap(*dismissal);
            return true;
        }
    }
    return false;
}

void Autoplay::NotePages() {
    std::map<std::string, std::string> now;
    const TutorialSystem& tutorials = GameRoot::TutorialSystem();
    const bool led = tutorials.IsActive() && driver.SecondsPlayed() - lastLedTap < kLedWithin;
    for (const std::string& ui : Names::OpenUIs()) {
        if (!ui.starts_with("Page") || !IsPopup(ui)) continue;
        const auto seen = pages.find(ui);
        now[ui] = seen != pages.end() ? seen->second : led ? tutorials.RunningKey() : "";
    }
    pages = std::move(now);
}

bool Autoplay::LedByTutorial(const std::string& page) const {
    const auto seen = pages.find(page);
    return seen != pages.end() && !seen->second.empty() && seen->second == GameRoot::TutorialSystem().RunningKey();
}

bool Autoplay::BuyInPanel() {
    for (const Control& control : Controls()) {
        if (!control.answers) continue;
        const SceneObject& object = *control.object;
        if (object.GetInParents<InGameUpgradeUI>()) {
            HoldToBuy(control);
            return true;
        }
        // The offer to install a machine, and the HUD's own offer of the next upgrade on the first stages.
        if (object.GetInParents<InGameOpenSlot>() || object.GetInParents<TooltipUpgrade>()) {
            const BigInt before = Money();
            Tap(control);
            Count(before);
            return true;
        }
    }
    return false;
}

bool Autoplay::BuyInRun() {
    // A run's machine is held for one level after another, and its upgrades are bought from the HUD.
    for (const Control& control : Controls()) {
        if (!control.answers) continue;
        const SceneObject& object = *control.object;
        if (object.GetInParents<ItemDailyAdventureMachineUpgrade>()) {
            HoldToBuy(control);
            return true;
        }
        if (object.GetInParents<ItemDailyAdventurePlayBtn>() && object.Get<Button>()) {
            const BigInt before = Money();
            Tap(control);
            Count(before);
            return true;
        }
    }
    return false;
}

bool Autoplay::OpenBox() {
    for (const Control& control : Controls()) {
        const SceneObject& object = *control.object;
        const InGameRestaurantSlot* slot = object.Get<InGameRestaurantSlot>();
        const InGameRestaurantDesk* desk = object.GetInParents<InGameRestaurantDesk>();
        // A cat just hired waits in its box too.
        const IStaff* staff = object.GetInParents<IStaff>();
        const bool box = (slot && slot->isWaitOpen()) || (desk && desk->isWaitOpend()) ||
                         (staff && staff->isClosed() && staff->BoxObj && control.answers);
        const Tip* tip = object.Get<Tip>();
        if (box || (tip && tip->isActive())) {
            Tap(control);
            return true;
        }
    }
    return false;
}

bool Autoplay::VisitHud() {
    const std::vector<Control> controls = Controls();
    if (Renovation::IsProgressMax()) {
        // A region's last stage renovates into the next region.
        for (const char* name : {"NextStageBtn", "NextChapterBtn"}) {
            if (const auto renovate = Find(controls, "HUDTotal", name); renovate && renovate->answers) {
                Tap(*renovate);
                return true;
            }
        }
    }
    // The stage's goal pays out when it is met.
    if (const auto claim = Find(controls, "HUDTotal", "claimBtn"); claim && claim->answers) {
        Tap(*claim);
        return true;
    }
    const auto upgrades = Find(controls, "HUDTotal", "UpgradeBtn");
    if (!upgrades || !upgrades->answers) return false;
    // The button's red dot tells that an upgrade is affordable; now and then a look is taken all the same.
    const auto& parts = upgrades->object->Children();
    const bool dot = std::ranges::any_of(parts, [](const SceneObject* part) {
        return part->Get<GameNotificationRegister>() && part->IsActiveInHierarchy();
    });
    const double since = driver.SecondsPlayed() - lastUpgradesLook;
    if (since < (dot ? kUpgradesDotEvery : kUpgradesEvery)) return false;
    lastUpgradesLook = driver.SecondsPlayed();
    Tap(*upgrades);
    return true;
}

bool Autoplay::VisitMachine() {
    // A machine is tapped by one of its slots, or by its lock while it is not installed.
    std::vector<Control> machines;
    std::vector<const InGameRestaurantSlotGroup*> seen;
    for (const Control& control : Controls()) {
        const auto* group = control.object->GetInParents<InGameRestaurantSlotGroup>();
        if (!group || std::ranges::count(seen, group) != 0) continue;
        seen.push_back(group);
        machines.push_back(control);
    }
    if (nextMachine >= static_cast<int>(machines.size())) {
        // After a round of the machines in sight, a look to the other side for those that lie beyond the edge.
        nextMachine = 0;
        LookAround();
        return true;
    }
    Tap(machines[nextMachine++]);
    return true;
}

void Autoplay::LookAround() {
    const Vec2 size = Screen::Size();
    const float reach = size.x * kDragReach;
    const float centre = size.x / 2;
    const float towards = lookLeft ? 1.0f : -1.0f;
    // From the middle, where the HUD's columns never stand, and on the floor, clear of a bar across the screen such as
    // an event stage's missions, so that the drag moves the camera.
    const UIStack stack;
    for (const float height : kDragHeights) {
        const float y = size.y * (1 - height);
        if (!stack.RayCast({centre, y}).empty()) continue;
        driver.Drag(Driver::ShotPoint({centre, y}), Driver::ShotPoint({centre + towards * reach * 0.8f, y}));
        break;
    }
    lookLeft = !lookLeft;
    driver.Wait(kPause);
}

void Autoplay::Tap(const Control& control) {
    Tap(control.point);
}

void Autoplay::Tap(Vec2 point) {
    try {
        driver.Tap(point);
    } catch (const DriverError&) {
        // A tap that cannot land leaves the screen it was aimed at behind, as a stuck player does.
        driver.Shot(stuckShot);
        throw;
    }
    driver.Wait(kPause);
}

void Autoplay::HoldToBuy(const Control& control) {
    const BigInt before = Money();
    const Ref<Pressable> button = control.object->Get<Pressable>();
    driver.HoldWhile(
        control.point, [&] { return button && button->Object().IsActiveInHierarchy() && button->AnswersTaps(); },
        kLongestHold);
    driver.Wait(kPause);
    Count(before);
}

void Autoplay::Count(const BigInt& before) {
    if (Money() >= before) return;
    const double now = driver.SecondsPlayed();
    current.longestWait = std::max(current.longestWait, now - lastPurchase);
    lastPurchase = now;
    ++current.purchases;
}

void Autoplay::Fail(const std::string& why) {
    driver.Shot(stuckShot);
    const TutorialSystem& tutorials = GameRoot::TutorialSystem();
    const std::string tutorial =
        tutorials.IsActive() ? fmt::format("; tutorial \"{}\" runs", tutorials.RunningKey()) : "";
    throw DriverError(fmt::format("autoplay is stuck: {}; the screen is in {} (open: {}){}", why, stuckShot.string(),
                                  Text::Join(Names::OpenUIs(), ", "), tutorial));
}

std::vector<Autoplay::Control> Autoplay::Controls() {
    std::vector<Control> controls;
    for (const UIProbe::Tappable& tappable : UIProbe::Tappables()) {
        controls.push_back({tappable.object, Driver::ShotPoint(tappable.point), tappable.answers});
    }
    return controls;
}

std::optional<Autoplay::Control> Autoplay::Find(const std::vector<Control>& controls, const std::string& ui,
                                                const std::string& name) {
    for (const Control& control : controls) {
        if (control.object->Name() == name && (ui.empty() || UIClassOf(*control.object) == ui)) return control;
    }
    return std::nullopt;
}

BigInt Autoplay::Money() {
    return GameRoot::UserData().CurMode->Money.Value();
}
