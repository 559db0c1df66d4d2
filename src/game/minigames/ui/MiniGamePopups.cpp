/*
 * Runs the mini game popups, the reward burst and the HUD button of the running one-time event.
 * The button redraws itself when the event's open or lock flag moves, keeps the game and lock it
 * last drew, and hands both to `OpenOneTimeMiniGame` on a tap, which either tells that the event
 * is locked or starts the game. A burst is made from its template, filled by `Init`, and lives
 * until the end of its animation reaches `OnHide`, which runs the caller's callback and destroys
 * it.
 */
#include "game/minigames/ui/MiniGamePopups.h"

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/minigames/MiniGameSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(PopupMiniGameEnd);
REGISTER_COMPONENT(PopupMiniGameInfo);
REGISTER_COMPONENT(GetEffectMiniGame);
REGISTER_COMPONENT(MiniGameBtn);

namespace {

constexpr int kUniqueCustomerReward = 4;
constexpr int kOnTopOrder = 9999;

}  // namespace

void PopupMiniGameEnd::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("endText", endText);
    fields.Link("okBtn", okBtn);
}

void PopupMiniGameEnd::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupMiniGameEnd::Init(int idx) {
    // An unknown game has no row; the sentence is then formatted with an empty title instead of
    // reading through a null row.
    const auto row = Morvasta::MiniGameList::GetData(idx);
    endText->SetText(LocalizeExtention::GetFormat(
        "str_desc_minigame_end", row ? LocalizeExtention::GetString(row->minigame_popup_title) : std::string()));
}

void PopupMiniGameInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("gameName", gameName);
}

void PopupMiniGameInfo::ShowInfo(int minigameIdx) {
    const auto row = Morvasta::MiniGameList::GetData(minigameIdx);
    gameName->SetText(row ? LocalizeExtention::GetString(row->minigame_popup_title) : std::string());
}

// ---- the burst

void GetEffectMiniGame::Describe(Fields& fields) {
    fields.Link("goodsImg", goodsImg);
    fields.Link("countText", countText);
    // Exposed by name so that the animation can reach it; no direct call in this code ends the
    // burst, so the string must stay in step with the animation.
    fields.Method("OnHide", [this] { OnHide(); });
}

void GetEffectMiniGame::Init(Vec2 position, int rewardType, int rewardIdx, int rewardGrade, const BigInt& rewardCount,
                             Callback<> onEnd) {
    (void)rewardGrade;
    onEndEvent = std::move(onEnd);
    Object().SetPosition(position);
    // A costume has no amount to tell, so its count is hidden, and the icon is left as the layout
    // has it.
    const bool costume = rewardType == static_cast<int>(Config::RewardType::Costume);
    countText->Object().SetActive(!costume);
    if (!costume) {
        // Money goes through the shortening formatter, as its amounts grow very long; other
        // rewards print the full count, so 25 reads "+25".
        const bool money = rewardType == static_cast<int>(Config::RewardType::Currency) &&
                           rewardIdx == static_cast<int>(Config::CurrencyID::Money);
        countText->SetText(money ? "+" + Morvasta::MvUtility::CalculateMoneyToString(rewardCount)
                                 : "+" + rewardCount.ToString());
        goodsImg->SetSprite(
            ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(rewardType), rewardIdx, -1));
    }
    GameRoot::UserData().SyncHUDCurrency(-1);
}

// The callback runs after the burst is hidden but before it is destroyed, because `onEndEvent` is
// a member of the component being torn down.
void GetEffectMiniGame::OnHide() {
    Object().SetActive(false);
    if (onEndEvent) onEndEvent();
    Object().Destroy();
}

void ProjectUtility::RewardGetEffectMiniGame(Vec2 position, int rewardType, int rewardIdx, int rewardGrade,
                                             const BigInt& rewardCount, Callback<> onEnd, bool onTop) {
    SceneObject& made = Templates::Instantiate(GetEffectMiniGame::kPath, GameRoot::UISystem().UIRootT.Get());
    auto* burst = made.GetInChildren<GetEffectMiniGame>();
    // A template without the component is thrown away at once, and `onEnd` is then never called.
    if (!burst) return made.Destroy();
    if (onTop) {
        if (auto* canvas = made.Get<Canvas>()) canvas->SetSortingOrder(kOnTopOrder);
    }
    burst->Init(position, rewardType, rewardIdx, rewardGrade, rewardCount, std::move(onEnd));
}

// ---- the HUD button

void MiniGameBtn::Describe(Fields& fields) {
    fields.Link("miniGameItemText", miniGameItemText);
    fields.Link("miniGameBtn", miniGameBtn);
    fields.Link("miniGameNewObj", miniGameNewObj);
    fields.Link("miniGameLockObj", miniGameLockObj);
    fields.Link("miniGameIcon", miniGameIcon);
    fields.OptionalLink("remainTime", remainTime);
    fields.OptionalLink("miniGameItemIcon", miniGameItemIcon);
}

void MiniGameBtn::OnCreate() {
    miniGameBtn->onClick.Add(this, &MiniGameBtn::OnClick_MiniGame);
    Subscribe();
    SetMiniGame();
}

void MiniGameBtn::Subscribe() {
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    events.IsLockOpen.Subscribe(this, [this](bool lock) {
        // The lock picture follows the flag at once, while the full redraw waits for an active
        // event.
        miniGameLockObj->SetActive(lock);
        if (GameRoot::OneTimeEventSystem().ActiveData()) SetMiniGame();
    });
    // The lock's flag moves only with the event's; an event that opens or ends is followed too.
    events.IsOpened.OnChange(this, [this](bool) { SetMiniGame(); });
}

void MiniGameBtn::OnActivate() {
    OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    // Removing first keeps a single handler even if the button is activated twice with no
    // deactivation between.
    events.OnRemindTime.Remove(*this);
    events.OnRemindTime.Add(this, &MiniGameBtn::RedrawTimer);
}

void MiniGameBtn::OnDeactivate() {
    GameRoot::OneTimeEventSystem().OnRemindTime.Remove(*this);
}

bool MiniGameBtn::Shows() {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::onetimeevent, false)) return false;
    // `CurEvent` is tested before its fields are read below. A locked event counts as well as an
    // open one, since the button then shows with its lock.
    if (!events.CurEvent || !(events.IsOpened || events.IsLockOpen)) return false;
    return events.CurEvent->minigame >= 1 && Morvasta::MiniGameList::GetData(events.CurEvent->minigame);
}

void MiniGameBtn::SetMiniGame() {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    // Game 0 stands for nothing to show, and the overload answers it by hiding the button.
    SetMiniGame(Shows() ? events.CurEvent->minigame : 0, events.IsLockOpen);
}

void MiniGameBtn::SetMiniGame(int minigame, bool lock) {
    // Checked again here because this overload is public and can be called with a game number that
    // never passed through `Shows`.
    const bool open = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::onetimeevent, false);
    const auto row = Morvasta::MiniGameList::GetData(minigame);
    const bool shows = open && minigame >= 1 && row;
    // Touches the object only when its state really changes, so a redraw of a visible button does
    // not activate it again.
    if (Object().IsActive() != shows) Object().SetActive(shows);
    if (!shows) return;
    shownGame = minigame;
    locked = lock;
    miniGameLockObj->SetActive(lock);
    // Drops the watch of the previous draw. Without this each redraw would add one more
    // subscription, and the item of an earlier game would keep writing into the same label.
    itemWatch.Clear();
    if (miniGameItemIcon) miniGameItemIcon->SetSprite(ProjectUtility::GetItemImg(row->action_item));
    GameRoot::UserData().GetItemData(row->action_item)->CountProperty.Subscribe(itemWatch, [this](int count) {
        miniGameItemText->SetText(std::to_string(count));
    });
    // The face comes from a reward row of this game that gives a unique customer: a `reward_idx`
    // of 12 picks "Dynamic_Icon_Customers_Event_12". A game with no such row gets the general mini
    // game icon.
    const auto customer = Morvasta::MiniGameReward::Find([minigame](const Morvasta::MiniGameRewardData& reward) {
        return reward.minigame == minigame && reward.reward_type == kUniqueCustomerReward;
    });
    miniGameIcon->SetSprite(
        customer ? Config::GetDynamicImg("Dynamic_Icon_Customers_Event_" + std::to_string(customer->reward_idx))
                 : Config::GetHUDImage("HUD_Icon_MiniGame"));
}

void MiniGameBtn::RedrawTimer(int seconds) {
    if (remainTime) remainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
}

void MiniGameBtn::OnClick_MiniGame() {
    ProjectUtility::OpenOneTimeMiniGame(shownGame, locked);
}

void ProjectUtility::OpenOneTimeMiniGame(int minigame, bool locked) {
    const OneTimeEventSystem& events = GameRoot::OneTimeEventSystem();
    // `locked` is what the caller last drew and `IsLockOpen` is the state now; either one bars
    // entry, so an event locked since the last draw is still caught. With no current event there
    // is nothing to name, and the tap does nothing.
    if (locked || events.IsLockOpen) {
        if (!events.CurEvent) return;
        const int guest = events.CurEvent->unique_customer.empty() ? 0 : events.CurEvent->unique_customer.front();
        // Formatting is nested: the event's name takes the customer's name, and the result then
        // goes into the toast's text. An empty customer list falls back to number 0.
        const std::string name = LocalizeExtention::GetFormat(
            events.CurEvent->name, LocalizeExtention::GetString(Format("str_name_customer_{0}", guest)));
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [text = LocalizeExtention::GetFormat("str_toast_event_lock", name)](
                                       PopupToastmessage& toast) { toast.Show("", text); }});
        return;
    }
    if (!Morvasta::MiniGameList::GetData(minigame)) return;
    auto* game = GameRoot::MiniGameSystem().GetMiniGame(MiniGameSystem::InitType::OneTimeEvent);
    if (!game) return;
    game->Play();
    UserDataSystem& user = GameRoot::UserData();
    // The record works as a flag: 1 asks for the reset toast, and it is set back to 0 below so
    // that later entries stay quiet. It is read only after `Play`, so a refused entry leaves the
    // toast pending.
    if (user.GetRecordValue(Config::RecordKeys::MiniGameToastPopup) == 1) {
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [](PopupToastmessage& toast) {
                 toast.Show("", LocalizeExtention::GetString("str_toast_minigame_reset"));
             }});
        user.SetRecordValue(Config::RecordKeys::MiniGameToastPopup, 0);
    }
}
