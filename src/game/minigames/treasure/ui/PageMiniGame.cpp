/*
 * Draws the treasure hunt's page and the stage picture that goes with its board.
 * PageMiniGame::Init instantiates the board layout of the bound event, keeps it while the same
 * event is shown, and passes requests for ornaments, box and animations on to the stage it reaches
 * through that board. The stage derives what it draws from the game's clear count. On the page a
 * change of the count redraws only the text; the slots turn later, in LockFree, which also
 * releases the shared Treasure::openLock, so a completed set stays visible until its animation
 * gets there.
 */
#include "game/minigames/treasure/ui/PageMiniGame.h"

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/minigames/treasure/ui/TreasureBoard.h"
#include "game/minigames/ui/MiniGamePopups.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(MiniGameStageOrnament);
REGISTER_COMPONENT(MiniGameStage);
REGISTER_COMPONENT(PageMiniGame);

namespace {

using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;
// In seconds, 48 hours: with 172799 left the hurry label shows, with 172800 the plain one.
constexpr int kHurrySeconds = 172800;
constexpr int kTutorialCell = 102;

// Callers test the result for null, and curTreasureHunt too, before they read the game.
TreasureHuntGame* Game() {
    return GameRoot::MiniGameSystem().GetMiniGame<TreasureHuntGame>();
}

// Pads to the two-digit suffix of the layout addresses: 7 gives "07" and 12 gives "12"; a negative
// value stays unpadded.
std::string TwoDigits(int value) {
    return value >= 0 && value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// ---- an ornament's slot

void MiniGameStageOrnament::Describe(Fields& fields) {
    fields.Link("shadowObj", shadowObj);
    fields.Link("ornamentImg", ornamentImg);
}

// `idx` is the ornament's number in the table, counted from 1, unlike the slot's position in
// ornamentList. Without a row the sprite is looked up with an empty icon name. The silhouette gets
// the same sprite, so both states of the slot have one outline.
void MiniGameStageOrnament::Init(int minigameIdx, int idx) {
    const auto row = Morvasta::MiniGameOrnament::GetData(minigameIdx, idx);
    const Sprite sprite = Config::GetMiniGameImage(minigameIdx, row ? row->icon : std::string());
    ornamentImg->SetSprite(sprite);
    if (auto* shadow = shadowObj->Get<Image>()) shadow->SetSprite(sprite);
}

// Exactly one of the two pictures is active after the call.
void MiniGameStageOrnament::SetImageActive(bool found) {
    ornamentImg->Object().SetActive(found);
    shadowObj->SetActive(!found);
}

// ---- the stage picture

void MiniGameStage::Describe(Fields& fields) {
    fields.Link("anim", anim);
    fields.Link("charObj", charObj);
    fields.Link("customerParent", customerParent);
    fields.Link("normalImg", normalImg);
    fields.Link("loopText", loopText);
    fields.Link("normalTail", normalTail);
    fields.Link("loopTail", loopTail);
    fields.Link("boxObj", boxObj);
    fields.Link("boxNormalObj", boxNormalObj);
    fields.Link("boxCompleteObj", boxCompleteObj);
    fields.Links("ornamentList", ornamentList);
    // The animations reach these two by name, so a renamed string no longer matches their key
    // frames.
    fields.Method("LockFree", [this] { LockFree(); });
    fields.Method("CompleteBox", [this] { CompleteBox(); });
}

void MiniGameStage::OnDeactivate() {
    disposables.Clear();
}

// `page` picks between the two uses: the page's stage follows the clear count, the popup's is
// drawn once for the board just cleared. The old subscription goes first, so a repeated Init
// doesn't leave two handlers on the count.
void MiniGameStage::Init(bool page) {
    isPage = page;
    disposables.Clear();
    TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return;
    // Slots are all switched off before the event's own are switched on, since the layout may hold
    // more slots than the event has ornaments; with 5 ornaments and 8 slots the last 3 stay
    // hidden.
    for (const auto& slot : ornamentList) slot->Object().SetActive(false);
    for (int n = 1; n <= game->max_ornament && n <= static_cast<int>(ornamentList.size()); ++n) {
        MiniGameStageOrnament& slot = *ornamentList[static_cast<size_t>(n - 1)];
        slot.Init(game->curTreasureHunt->idx, n);
        slot.Object().SetActive(true);
    }
    boxNormalObj->SetActive(true);
    Refresh();
    if (isPage) {
        // Passes true so that the handler can tell a board cleared just now from a plain redraw.
        game->curTreasureHunt->clearCount.OnChange(disposables, [this](int) { RefreshText(true); });
        RefreshText();
    } else {
        charObj->SetActive(!game->IsSeasonal() && game->IsRepeatState());
        // The popup shows what was found, not what is being looked for.
        if (SceneObject* bubble = normalImg->Object().Parent()) bubble->SetActive(false);
    }
}

void MiniGameStage::Refresh() {
    TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return;
    RefreshSlots();
    const int ornaments = MiniGameData::OrnamentCount(game->curTreasureHunt->idx);
    const int last = MiniGameData::LastRewardIdx(game->curTreasureHunt->idx);
    // Multiplied as long long, so that large table values can't overflow int. With 5 ornaments and
    // 4 cycles this holds from the 20th clear on.
    const bool cyclesDone = static_cast<long long>(game->ClearCount()) >= static_cast<long long>(ornaments) * last;
    if (isPage && !game->IsSeasonal() && cyclesDone) boxCompleteObj->SetActive(false);
    CreateCustomer(game->curTreasureHunt->idx);
}

// The place in the cycle is the number of slots found: with 5 ornaments and 7 clears it is 2, so
// slots 0 and 1 count as found.
void MiniGameStage::RefreshSlots() {
    TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return;
    const int ornaments = MiniGameData::OrnamentCount(game->curTreasureHunt->idx);
    const int last = MiniGameData::LastRewardIdx(game->curTreasureHunt->idx);
    const int cleared = game->ClearCount();
    const int place = ornaments > 0 ? cleared % ornaments : cleared;
    const bool cyclesDone = static_cast<long long>(cleared) >= static_cast<long long>(ornaments) * last;
    for (size_t i = 0; i < ornamentList.size(); ++i) {
        MiniGameStageOrnament& slot = *ornamentList[i];
        const bool inGame = static_cast<int>(i) < ornaments;
        if (isPage) {
            // Once the numbered cycles are done, a non-seasonal event keeps its whole set found on
            // the page; a seasonal one goes on filling the slots cycle by cycle.
            slot.SetImageActive(!game->IsSeasonal() && cyclesDone ? true : static_cast<int>(i) < place);
        } else if ((ornaments > 0 ? cleared / ornaments : 0) <= last && place >= 1) {
            // Within a cycle the popup hides the slots not reached yet instead of showing
            // silhouettes.
            slot.Object().SetActive(inGame && static_cast<int>(i) < place);
            slot.SetImageActive(true);
        } else {
            // Place 0 in the popup means a set was just completed, so after 10 clears with 5
            // ornaments all five slots show, not none.
            slot.Object().SetActive(inGame);
            slot.SetImageActive(true);
        }
    }
}

// The full redraw also closes the box. The count's handler calls the other overload, which leaves
// the state set by CompleteBox alone.
void MiniGameStage::RefreshText() {
    RefreshText(false);
    boxNormalObj->SetActive(true);
    boxCompleteObj->SetActive(false);
}

void MiniGameStage::RefreshText(bool isSubscribe) {
    TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return;
    charObj->SetActive(isPage);
    const int place = game->CyclePlace();
    // Place counts the ornaments already found, so the next one sought is place + 1: at place 2
    // the bubble shows ornament 3.
    const auto row = Morvasta::MiniGameOrnament::GetData(game->curTreasureHunt->idx, place + 1);
    normalImg->SetSprite(Config::GetMiniGameImage(game->curTreasureHunt->idx, row ? row->icon : std::string()));
    // Before the repeat boards the bubble holds the sought ornament, and the box and loop text
    // stay off.
    if (!game->IsRepeatBoard()) {
        normalImg->Object().SetActive(true);
        normalTail->SetActive(true);
        loopText->Object().SetActive(false);
        loopTail->SetActive(false);
        boxObj->SetActive(false);
        return;
    }
    normalImg->Object().SetActive(false);
    normalTail->SetActive(false);
    loopText->Object().SetActive(false);
    loopTail->SetActive(false);
    // Seasonal events have no box on their repeat boards and keep showing the sought ornament.
    if (game->IsSeasonal()) {
        normalImg->Object().SetActive(true);
        normalTail->SetActive(true);
        boxObj->SetActive(false);
    } else {
        boxObj->SetActive(true);
    }
    if (!isPage) return;
    loopText->Object().SetActive(!game->IsSeasonal());
    loopTail->SetActive(!game->IsSeasonal());
    loopText->SetText(Format("{0}/{1}", place, game->max_ornament));
    // The completed text needs a real change of the count, a finished round and at least one
    // repeat clear. With 5 ornaments and 4 cycles, clear 20 still shows "0/5", while clear 25
    // shows the completed text.
    if (isSubscribe && place == 0 && game->IsRepeatState()) {
        loopText->SetText(LocalizeExtention::GetString("str_minigame_repeat_complete"));
    }
}

// Keeps the customer while the event is the same, since Refresh may run often; another event's
// customer is destroyed before the new one is made.
void MiniGameStage::CreateCustomer(int eventIdx) {
    if (customerObj && customerIdx == eventIdx) return;
    if (customerObj) customerObj->Destroy();
    customerIdx = eventIdx;
    customerObj =
        &Templates::Instantiate("UI/MiniGame/MiniGameEventCustomer" + TwoDigits(eventIdx), customerParent.Get());
}

Vec2 MiniGameStage::GetOrnamentPos(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(ornamentList.size())) return {};
    return ornamentList[static_cast<size_t>(idx)]->Object().Position();
}

Vec2 MiniGameStage::GetBoxPos() const {
    return boxObj->Position();
}

// Turns a single slot on without consulting the clear count; the next RefreshSlots sets it from
// the count again. An index outside the list does nothing.
void MiniGameStage::SetOrnamentOn(int idx) {
    if (idx < 0 || idx >= static_cast<int>(ornamentList.size())) return;
    MiniGameStageOrnament& slot = *ornamentList[static_cast<size_t>(idx)];
    slot.Object().SetActive(true);
    slot.SetImageActive(true);
}

void MiniGameStage::SetAnim(std::string_view animKey) {
    if (anim) anim->Play(animKey, 0, 0);
}

// The lock is released for the page and the popup alike, but only the page has slots to turn over:
// after a completed set the place is 0, so a new round starts with silhouettes.
void MiniGameStage::LockFree() {
    Treasure::openLock = false;
    if (isPage) RefreshSlots();
}

void MiniGameStage::CompleteBox() {
    boxNormalObj->SetActive(false);
    boxCompleteObj->SetActive(true);
}

// ---- the page

void PageMiniGame::Describe(Fields& fields) {
    UIBaseAdBanner::Describe(fields);
    fields.Link("holdTrans", holdTrans);
    fields.Link("remainTimeObj", remainTimeObj);
    fields.Link("remainTime", remainTime);
    fields.Link("hurryObj", hurryObj);
    fields.Link("hurryText", hurryText);
}

// The season takes precedence over the event's index, so events of one season share a layout:
// season 2 gives the suffix "Season2", while event 7 without a season gives "07".
std::string PageMiniGame::LayoutAddress(int minigameIdx) {
    const auto row = Morvasta::MiniGameList::GetData(minigameIdx);
    if (!row || row->gametype != static_cast<int>(Config::MiniGameType::Treasure)) return {};
    if (row->season >= 1) return "UI/MiniGame/MiniGameTreasureSeason" + std::to_string(row->season);
    return "UI/MiniGame/MiniGameTreasure" + TwoDigits(minigameIdx);
}

// Both time labels start hidden and stay so until RedrawTimer picks one, so no stale time shows
// when there is no current event.
void PageMiniGame::OnShowBefore() {
    UIBaseAdBanner::OnShowBefore();
    timerScope.Clear();
    remainTimeObj->SetActive(false);
    hurryObj->SetActive(false);
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    events.OnRemindTime.Add(timerScope, [this](int seconds) { RedrawTimer(seconds); });
    // Drawn at once; the scheduler's tick keeps it going.
    if (events.CurEvent && events.CurUserData && (events.IsOpened || events.IsLockOpen)) {
        const DateTime end = events.EndOf(*events.CurEvent, events.CurUserData.get());
        RedrawTimer(static_cast<int>((end - TimeSystem::GetCurTime()).TotalSeconds()));
    }
}

void PageMiniGame::OnHideAfter() {
    UIBase::OnHideAfter();
    timerScope.Clear();
    // A page kept while hidden watches no game: the next Init binds the one it shows.
    disposables.Clear();
}

// The same event reuses its board and only initialises it again; another event destroys the old
// one first. miniGameIdx must be set before CoreInit, which hands it to the board. With an empty
// address the page stays without a board, and the accessors below return null or zero.
void PageMiniGame::Init(TreasureHuntGame& game) {
    if (!game.curTreasureHunt) return;
    if (coreGame && miniGameIdx == game.curTreasureHunt->idx) {
        CoreInit();
    } else {
        if (coreGame) coreGame->Object().Destroy();
        coreGame = nullptr;
        miniGameIdx = game.curTreasureHunt->idx;
        const std::string address = LayoutAddress(miniGameIdx);
        if (!address.empty()) {
            coreGame =
                Templates::Instantiate(address, holdTrans.Get()).GetInChildren<MiniGameCore>(Search::IncludeInactive);
            if (coreGame) CoreInit();
        }
    }
    // The full stock's dot has done its work once the page is open, on the day's first opening as on later ones.
    GameNotificationSystem& dots = GameRoot::GameNotification();
    if (const auto dot = dots.GetData(NotificationCategory::MiniGamePlayable); dot && dot->on.Value()) {
        // Recorded in the save's daily set before the dot is switched off.
        GameRoot::UserData().dailyRefreshReddot.insert(static_cast<int>(NotificationCategory::MiniGamePlayable));
        dots.ChangeOnceNotification(NotificationCategory::MiniGamePlayable, false);
    }
    curThg = &game;
    // Cleared before subscribing, because Init runs again for a page already bound and would
    // otherwise open the end popup once per binding.
    disposables.Clear();
    game.isPlayable.OnChange(disposables, [this](bool playable) {
        if (playable) return;
        GameRoot::UISystem().OpenUI<PopupMiniGameEnd>(
            {this, [this](PopupMiniGameEnd& popup) { popup.Init(miniGameIdx); }}, {this, [this] { Hide(); }});
    });
}

void PageMiniGame::CoreInit() {
    if (!coreGame) return;
    // Both fields are filled in before Init, so the board has them while it sets itself up.
    coreGame->firstInit = true;
    coreGame->minigameIdx = miniGameIdx;
    coreGame->Init();
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (!tutorials.IsClearTuto(TutorialSystem::Tuto_Minigame_Treasure)) {
        tutorials.StartTutorial(TutorialSystem::Tuto_Minigame_Treasure);
    }
}

// The two conditions complement each other for whole seconds, so exactly one label shows. The text
// is clamped at 0, as the time left can be negative once the event is past its end.
void PageMiniGame::RedrawTimer(int time) {
    hurryObj->SetActive(time < kHurrySeconds);
    remainTimeObj->SetActive(time > kHurrySeconds - 1);
    const std::string text = LocalizeExtention::GetFormat(
        "str_event_remaining_time", Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(time, 0)));
    remainTime->SetText(text);
    hurryText->SetText(text);
}

// Null without a board or with a board of another type; the forwarding methods below then do
// nothing or return the zero vector.
MiniGameStage* PageMiniGame::Stage() const {
    auto* board = dynamic_cast<MiniGameTreasureHunt*>(coreGame.Get());
    return board ? board->Stage() : nullptr;
}

Vec2 PageMiniGame::GetOrnamentPos(int idx) const {
    const MiniGameStage* stage = Stage();
    return stage ? stage->GetOrnamentPos(idx) : Vec2{};
}

Vec2 PageMiniGame::GetBoxPos() const {
    const MiniGameStage* stage = Stage();
    return stage ? stage->GetBoxPos() : Vec2{};
}

void PageMiniGame::SetOrnamentOn(int idx) {
    if (MiniGameStage* stage = Stage()) stage->SetOrnamentOn(idx);
}

void PageMiniGame::SetAnim(std::string_view animKey) {
    if (animKey.empty()) return;
    if (MiniGameStage* stage = Stage()) stage->SetAnim(animKey);
}

Button* PageMiniGame::GetTreasure(int idx) const {
    auto* board = dynamic_cast<MiniGameTreasureHunt*>(coreGame.Get());
    return board ? board->TreasureButton(idx) : nullptr;
}

// The position in the map is also the index of the board's button, so the first match in map order
// is the cell returned.
Button* PageMiniGame::GetTutorialTreasure() const {
    const TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return nullptr;
    const auto& map = game->curTreasureHunt->map;
    for (size_t i = 0; i < map.size(); ++i) {
        if (map[i] == kTutorialCell) return GetTreasure(static_cast<int>(i));
    }
    return nullptr;
}

// Looks for a page that is shown, not merely kept, so a tutorial can't point at a hidden board.
SceneObject* PageMiniGame::TutorialCell() {
    const PageMiniGame* page = GameRoot::UISystem().GetShownUI<PageMiniGame>();
    const Button* cell = page ? page->GetTutorialTreasure() : nullptr;
    return cell ? &cell->Object() : nullptr;
}
