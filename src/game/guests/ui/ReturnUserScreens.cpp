/*
 * Shows a returning player the current comeback quest on the HUD, and greets them with a popup
 * that grants its rewards as it is filled. HudReturnUser draws from ReturnUserSystem and the saved
 * quest index and count: Refresh rebuilds the panel and its subscriptions, after which a new count
 * goes to DrawProgress and a new index leads back to Refresh. A claim grants the reward, plays a
 * burst and refreshes. When the popup has closed in the main game, an icon flies to the HUD part,
 * and its landing calls Init on the panel.
 */
#include "game/guests/ui/ReturnUserScreens.h"

#include <charconv>
#include <string>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/QuestSystem.h"
#include "game/guests/ReturnUserSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(HudReturnUser);
REGISTER_COMPONENT(PopupReturnReward);
// PopupReturnReward::OnHideAfter looks the panel up by this name, for the icon's target and again
// at the landing, so the strings there must change along with it.
REGISTER_HUD_PART("returning player", .place = HudPlace::Middle, .path = "UI/HUD/HudReturnUser");

namespace {

constexpr std::string_view kRewardTypeKey = "return_user_reward_type_";
constexpr int kMoney = 1;
// Item indexes that the welcome popup may use up at once instead of handing over; a TreatList row
// with the same item_idx is needed as well.
constexpr int kTreatItems[] = {8, 9};

// The cap comes before the cast, since a 64-bit number of seconds above INT32_MAX would not fit
// the int that the formatter is given.
std::string TimeLeft() {
    const std::int64_t seconds = GameRoot::ReturnUserSystem().RemainSeconds();
    return MvUtility::GetTimeStringFormattingShort(static_cast<int>(std::min<std::int64_t>(seconds, INT32_MAX)));
}

int QuestRows() {
    return static_cast<int>(Morvasta::ReturnUserQuestList::DataList().size());
}

Vec2 ScreenCentre() {
    return Screen::Size() * 0.5f;
}

}  // namespace

// The HUD panel

void HudReturnUser::Describe(Fields& fields) {
    fields.Link("panel", panel);
    fields.Link("questCount", questCount);
    fields.Link("returnUserEndTime", returnUserEndTime);
    fields.Link("questDesc", questDesc);
    fields.Link("questProgressText", questProgressText);
    fields.Link("questProgressSlider", questProgressSlider);
    fields.Link("completeObj", completeObj);
    fields.Link("rewardBtn", rewardBtn);
    fields.Link("rewardArticle", rewardArticle);
}

void HudReturnUser::OnCreate() {
    rewardBtn->onClick.Add(this, &HudReturnUser::OnClickReward);
}

void HudReturnUser::OnActivate() {
    Init();
}

// Drops the subscriptions while the panel is inactive. OnActivate builds them again through Init,
// which also catches up on changes missed in between.
void HudReturnUser::OnDeactivate() {
    disposable.Clear();
}

void HudReturnUser::Init() {
    Refresh();
}

// Drops the old subscriptions first, so that repeated calls don't leave two sets drawing the same
// panel.
void HudReturnUser::Refresh() {
    disposable.Clear();
    ReturnUserSystem& returns = GameRoot::ReturnUserSystem();
    UserDataSystem& user = GameRoot::UserData();
    const auto quest = returns.CurQuest();
    // The index counts from one: with 5 rows, 5 is still drawn as 5/5, and 6 hides the panel.
    // Nothing is subscribed on this path, so the panel stays hidden until Init or Refresh runs
    // again.
    if (!quest || user.ReturnUserQuestIdx.Value() > QuestRows()) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(GameRoot::CurGameType() == GameType::Main && returns.IsReturnUser());
    curIdx = user.ReturnUserQuestIdx.Value();
    questCount->SetText(Format("{0}/{1}", curIdx, QuestRows()));
    const auto type = Morvasta::EventQuestType::GetData(quest->quest_type);
    questDesc->SetText(type ? LocalizeExtention::GetCountFormat(type->title, quest->quest_count, quest->quest_count)
                            : std::string());
    // Reset before subscribing: -1 differs from any count of zero or more, so the first
    // DrawProgress sets the done mark and the button even if the new quest starts at the count
    // drawn last.
    curCnt = -1;
    user.ReturnUserQuestCount.Subscribe(disposable, [this](int count) { DrawProgress(count); });
    rewardArticle->Set(quest->reward_type, quest->reward_idx, -1, BigInt(quest->reward_count));
    user.ReturnUserQuestIdx.OnChange(disposable, [this](int idx) {
        if (idx != curIdx) Refresh();
    });
    DrawEndTime();
}

void HudReturnUser::DrawProgress(int count) {
    const auto quest = GameRoot::ReturnUserSystem().CurQuest();
    if (!quest) return;
    const int target = quest->quest_count;
    if (quest->quest_type == static_cast<int>(QuestSystem::QuestType::PlayTime)) {
        questProgressText->SetText(MvUtility::GetTimeStringFormattingShort(count) + "/" +
                                   MvUtility::GetTimeStringFormattingShort(target));
    } else {
        questProgressText->SetText(Format("{0}/{1}", count, target));
    }
    // A count of 3 with a target of 4 gives 0.75; a target of zero or less gives 0 instead of a
    // division by zero.
    questProgressSlider->SetValue(target > 0 ? static_cast<float>(count) / static_cast<float>(target) : 0.0f);
    // CanClaimQuest is asked only when the count has moved. Anything else that changes the answer
    // needs a Refresh, which resets curCnt.
    if (count != curCnt) {
        const bool done = GameRoot::ReturnUserSystem().CanClaimQuest();
        completeObj->SetActive(done);
        rewardBtn->SetInteractable(done);
    }
    curCnt = count;
}

void HudReturnUser::DrawEndTime() {
    returnUserEndTime->SetText(TimeLeft());
}

void HudReturnUser::OnFrame() {
    if (!GameRoot::ReturnUserSystem().CurQuest()) return;
    // Unscaled time keeps the countdown running when game time is slowed or paused. The sum
    // restarts from 0, so frames of 0.4 s redraw every 1.2 s; the text itself comes from
    // RemainSeconds and does not drift.
    deltaTime += Time::UnscaledDelta();
    if (deltaTime < 1) return;
    deltaTime = 0;
    DrawEndTime();
}

void HudReturnUser::OnClickReward() {
    ReturnUserSystem& returns = GameRoot::ReturnUserSystem();
    const auto quest = returns.CurQuest();
    if (!quest || !returns.CanClaimQuest()) return;
    // Read before the claim, so the burst shows the reward of the claimed quest whatever CurQuest
    // answers afterwards.
    const int type = quest->reward_type;
    const int idx = quest->reward_idx;
    const BigInt count(quest->reward_count);
    disposable.Clear();
    if (!returns.ClaimQuest()) return;
    // Granted by the claim: the burst only shows it.
    ProjectUtility::PlayRewardEffect(ScreenCentre(), type, idx, -1, count, {}, 0, false, false);
    Refresh();
}

// The welcome popup

void PopupReturnReward::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("itemArticles", itemArticles);
    fields.Link("periodText", periodText);
    fields.Link("okBtn", okBtn);
}

void PopupReturnReward::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, [this] { Hide(); });
}

// Each call grants the rewards again, so it must run once per welcome. Define rows belong together
// by their last number: return_user_reward_type_3 takes its index from return_user_reward_idx_3
// and its amount from return_user_reward_count_3. k moves on only after a reward has been placed,
// so skipped rows leave no gap between the slots.
void PopupReturnReward::Init() {
    for (const Ref<ItemArticle>& slot : itemArticles) slot->Object().SetActive(false);
    std::size_t k = 0;
    for (const Morvasta::DefineData& row : Morvasta::Define::DataList()) {
        const std::string& key = row.idx;
        if (key.find(kRewardTypeKey) == std::string::npos) continue;
        const std::string suffix = key.substr(key.rfind('_') + 1);
        int n = 0;
        const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), n);
        if (error != std::errc() || end != suffix.data() + suffix.size()) break;
        const int type = Morvasta::Define::Value(key);
        // A negative type switches this reward off without touching the others.
        if (type < 0) continue;
        const int idx = Morvasta::Define::ValueOr(Format("return_user_reward_idx_{0}", n), 0);
        const int countValue = Morvasta::Define::ValueOr(Format("return_user_reward_count_{0}", n), 0);
        BigInt amount(countValue);
        // For money the table's count is only the input to GetOfflineValue, whose result is shown
        // and granted. If that comes to zero, the fixed minimum takes its place.
        if (type == static_cast<int>(Config::RewardType::Currency) && idx == kMoney) {
            amount = ProjectUtility::GetOfflineValue(countValue, false);
            if (amount == BigInt(0)) amount = BigInt(Morvasta::Define::ValueOr("return_user_reward_minimum", 0));
        }
        if (k >= itemArticles.size()) {
            Log::Error(Format("The welcome popup has no slot for reward {0}", n));
            continue;
        }
        ItemArticle& slot = *itemArticles[k];
        slot.Object().SetActive(true);
        slot.Set(type, idx, -1, amount);
        const bool treat = type == static_cast<int>(Config::RewardType::Item) &&
                           std::ranges::find(kTreatItems, idx) != std::end(kTreatItems);
        const auto treatRow = treat
                                  ? Morvasta::TreatList::Find([idx](const auto& each) { return each.item_idx == idx; })
                                  : Morvasta::RowRef<Morvasta::TreatListData>();
        // A treat is used right away, once per piece, and its slot shows the total time: 3 pieces
        // with an active_time of 600 are formatted as 1800. An item without a treat row goes
        // through SetReward like other rewards.
        if (treatRow) {
            const int times = amount.ToInt();
            for (int i = 0; i < times; ++i) GameRoot::TreatSystem().UseTreat(treatRow->idx, false, false);
            slot.SetCountText(MvUtility::GetTimeStringFormattingShort(treatRow->active_time * times));
        } else {
            GameRoot::UserData().SetReward(type, idx, amount, true, false);
        }
        ++k;
    }
    periodText->SetText(TimeLeft());
}

void PopupReturnReward::OnFrame() {
    // With no current quest, the last text drawn stays.
    if (!GameRoot::ReturnUserSystem().CurQuest()) return;
    deltaTime += Time::UnscaledDelta();
    if (deltaTime < 1) return;
    deltaTime = 0;
    periodText->SetText(TimeLeft());
}

void PopupReturnReward::OnHideAfter() {
    UIBase::OnHideAfter();
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    if (!hud || GameRoot::CurGameType() != GameType::Main) return;
    // The landing callback hangs on GameRoot's lifetime rather than the popup's, because the popup
    // has already closed when the icon takes off.
    ProjectUtility::IconGetEffect(Object().Position(), hud->GetPartPos("returning player"), "HUD_Icon_ReturnQuest",
                                  {GameRoot::Lifetime(),
                                   [] {
                                       // Looked up afresh, since the HUD seen at take-off may be
                                       // gone by the landing.
                                       HUDTotal* landed = GameRoot::UISystem().GetUI<HUDTotal>();
                                       if (!landed) return;
                                       if (const Ref<SceneObject> part = landed->FindPart("returning player")) {
                                           if (HudReturnUser* panel = part->Get<HudReturnUser>()) panel->Init();
                                       }
                                   }},
                                  true);
}
