/*
 * Shows one treat, the one filed under UnitiedTreatIdx, as a cell in a popup and as a sliding HUD
 * button, with a second popup that explains its bonus. The cell keeps its table row from Init and
 * looks the treat itself up anew each time, then derives its look from three numbers: the recorded
 * uses, the position in the bonus cycle and the seconds left. Changes of the item count, the cool
 * time and the countdown lead back to RefreshBtn, which rebuilds that look. The HUD slot lives by
 * its subscriptions, taken on activation and dropped on deactivation, and the helper's button runs
 * beside it on the same pattern.
 */
#include "game/progression/ui/UnifiedTreat.h"

#include <cmath>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/progression/TreatSystem.h"
#include "game/progression/ui/HitMenu.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(UnifiedTreatComponent);
REGISTER_COMPONENT(PopupTreatHelicopter);
REGISTER_COMPONENT(SlotTreat);
REGISTER_COMPONENT(PopupUnifiedTreatBonusInfo);
REGISTER_COMPONENT(UnifiedTreatAnimScript);

namespace {

/// How long the cell waits before it comes to rest, and before an area state is played again.
constexpr float kRestDelay = 0.1f;
/// The activation object's width while it is folded away.
constexpr float kHiddenScale = 0.01f;
/// Where the HUD button rests, shown and hidden.
constexpr float kShownX = 20;
// Both HUD buttons use this pair for x alone; y is read back from the object, so the layout
// decides the height.
constexpr float kHiddenX = 240;

// Compared with bonus_count wherever a bonus run is recognised, since a cycle position of 0 is not
// enough by itself: that many uses must have been recorded as well.
int Uses() {
    return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::UnifiedTreatCount);
}

// May be null, which the callers test before they use it.
TreatSystem::TreatPtr Unified() {
    return GameRoot::TreatSystem().Find(TreatSystem::UnitiedTreatIdx);
}

}  // namespace

// The array fixes the order in which the text lists its colours. Colours are written as they are
// read, so after a false result some may already hold new values.
bool ParseField(std::string_view text, UnifiedTreatComponent::ColorSet& value) {
    const std::vector<std::string_view> items = SplitFieldList(text);
    Color* const colors[] = {&value.Bg_Color_01, &value.Bg_Tile_Color_02, &value.Bg_Color_03,
                             &value.Bg_Color_04, &value.Bg_Color_05,      &value.Bg_Default_Color};
    // Exactly six entries are accepted; five or seven are refused before anything is written.
    if (items.size() != std::size(colors)) return false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!ParseField(items[i], *colors[i])) return false;
    }
    return true;
}

void UnifiedTreatAnimScript::Describe(Fields& fields) {
    // Events look the methods up by these strings, so a changed name here needs the same change in
    // the animation data.
    fields.Method("TimeRefresh", [this] { TimeRefresh(); });
    fields.Method("BonusIconOn", [this] { BonusIconOn(); });
}

void UnifiedTreatAnimScript::TimeRefresh() {
    // Empty until the cell's OnCreate fills it in; an event that comes earlier is ignored.
    if (refreshAction) refreshAction();
}

void UnifiedTreatAnimScript::BonusIconOn() {
    if (bonusIconOn) bonusIconOn();
}

void UnifiedTreatComponent::Describe(Fields& fields) {
    ItemTreat::Describe(fields);
    fields.Link("mainIcon", mainIcon);
    fields.Link("bonusObj", bonusObj);
    fields.Link("defaultTime", defaultTime);
    fields.Link("defaultTimeBG", defaultTimeBG);
    fields.Link("icon2", icon2);
    fields.Link("icon3", icon3);
    fields.Link("desc2", desc2);
    fields.Link("desc3", desc3);
    fields.Link("infinityIcon", infinityIcon);
    fields.Link("useCount", useCount);
    fields.Link("bonusSlider", bonusSlider);
    fields.Link("bonusBtn", bonusBtn);
    fields.Link("bonusInfoBtn", bonusInfoBtn);
    fields.Link("areaAnim", areaAnim);
    fields.Link("animScript", animScript);
    fields.Link("activeTimeObj", activeTimeObj);
    fields.Link("Img_Bg_Color_01", Img_Bg_Color_01);
    fields.Link("Img_Bg_Tile_Color_02", Img_Bg_Tile_Color_02);
    fields.Link("Img_Bg_Color_03", Img_Bg_Color_03);
    fields.Link("Img_Bg_Color_04", Img_Bg_Color_04);
    fields.Link("Img_Bg_Color_05", Img_Bg_Color_05);
    fields.Value("defaultSet", defaultSet);
    fields.Value("bonusSet", bonusSet);
    // Inherited from the base cell. Offering it by name lets the animation call it, which
    // ActiveAnim relies on after it has dropped the countdown.
    fields.Method("AnimSetRemainTime", [this] { AnimSetRemainTime(); });
}

void UnifiedTreatComponent::OnCreate() {
    ItemTreat::OnCreate();
    // The free button shares the ad button's handler; RefreshBtn decides which of the two can be
    // seen.
    bonusBtn->onClick.Add(this, &ItemTreat::OnClickAd);
    bonusInfoBtn->onClick.Add(this, &UnifiedTreatComponent::OnClickBonusInfo);
    animScript->refreshAction = {this, &UnifiedTreatComponent::RefreshAnimText};
    animScript->bonusIconOn = {this, &UnifiedTreatComponent::BonusIconOn};
}

void UnifiedTreatComponent::OnClickBonusInfo() {
    // The callback captures nothing of the cell and the popup reads its own row, so the cell may
    // be gone by the time the popup is ready.
    GameRoot::UISystem().OpenUI<PopupUnifiedTreatBonusInfo>(
        {GameRoot::Lifetime(), [](PopupUnifiedTreatBonusInfo& popup) { popup.Init(); }});
}

// Runs again each time the popup is shown, so every step has to bear repeating. The row's address
// is kept, not a copy, so the row must outlive the cell's use of it.
void UnifiedTreatComponent::Init(const Morvasta::TreatListData& row) {
    data = &row;
    const TreatSystem::TreatPtr treat = Unified();
    if (!treat) return;
    ReadPayments(row);
    mainIcon->SetSprite(Config::GetDynamicImg(row.icon));
    title->SetKey(row.name);
    // With the define missing, the fallback of -1 keeps cells with an ordinary item index from
    // being marked for the tutorial.
    if (row.item_idx == Morvasta::Define::ValueOr("treat_give_item", -1)) {
        itemBtn->Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::TreatItem);
    }
    // Without this, each further Init would add another set of subscriptions, and one change would
    // refresh the cell several times.
    disposables.Clear();
    UserDataSystem& user = GameRoot::UserData();
    for (const auto& item : user.ItemData) {
        if (item->ItemIdx == row.item_idx) item->CountProperty.OnChange(disposables, [this] { RefreshBtn(); });
    }
    treat->treatData->isCoolTime.OnChange(disposables, [this] { RefreshBtn(); });
    // Sets the first look outright, so that it does not wait for one of the watched values to
    // change.
    RefreshBtn();
    disableDim->SetActive(false);
    SetRemainTime(true);
    SetAutoTreatIcon();
    // A cell that is not shown in its own popup rests as the treat stands, too.
    OnShowAfter();
}

void UnifiedTreatComponent::SetAutoTreatIcon() {
    infinityIcon->SetActive(GameRoot::TreatSystem().AutoTreat);
}

void UnifiedTreatComponent::SetRemainTime(bool isInit) {
    // The base goes first; the watcher below then joins the scope that the base class owns.
    ItemTreat::SetRemainTime(isInit);
    const TreatSystem::TreatPtr treat = Unified();
    if (!treat) return;
    treat->remainTimeProperty.OnChange(remainTimeDisposables, [this](int seconds) {
        // Every count from 1 up is passed over, so the steps below wait for the countdown to reach
        // 0.
        if (seconds >= 1) return;
        // The treat has run out: the cell comes to rest once the last second has shown.
        Tweens::DelayedCall(kRestDelay, {this, [this] { PlayCell("Init"); }});
        RefreshBtn();
        // The watcher ends itself here, so a zero reported again does not replay the rest. A new
        // run is watched only after another SetRemainTime.
        remainTimeDisposables.Clear();
    });
}

void UnifiedTreatComponent::OnShowAfter() {
    const TreatSystem::TreatPtr treat = Unified();
    // A width above 0.01 means that the activation object is already unfolded, and its animation
    // must not be cut off by a resting state.
    if (!treat || activeTimeObj->LocalScale().x > kHiddenScale) return;
    PlayCell(treat->remainTimeProperty.Value() >= 1 ? "Idle" : "Init");
}

void UnifiedTreatComponent::ActiveAnim(int remainTime) {
    // With no PopupTreat open nothing plays, and the countdown subscription is left as it is.
    if (!GameRoot::UISystem().GetUI<PopupTreat>()) return;
    if (remainTime > 0) {
        PlayCell("ActiveAfter");
        // The animation takes the remaining time up again at its end.
        remainTimeDisposables.Clear();
    } else {
        // Unlike the branch above, this one keeps the countdown subscription.
        PlayCell("Active");
    }
}

void UnifiedTreatComponent::PlayCell(std::string_view state) {
    // A cell without an Animator simply keeps its pose.
    if (Animator* animator = Object().Get<Animator>()) animator->PlayFromStart(state);
}

void UnifiedTreatComponent::PlayAreaTwice(std::string_view state) {
    areaAnim->PlayFromStart(state);
    // The delayed call runs after this method has returned, when the text behind the view may be
    // gone, so it needs a string of its own.
    const std::string name(state);
    Tweens::DelayedCall(kRestDelay, {this, [this, name] { areaAnim->PlayFromStart(name); }});
}

// Sorts the cell into due, running or ordinary. With bonus_count 5, position 3 is ordinary.
// Position 5 with no time left is due, and position 0 with 300 seconds left is running, given at
// least 5 uses. Position 5 with time still left stays ordinary until that use has run out.
void UnifiedTreatComponent::RefreshBtn() {
    const TreatSystem::TreatPtr treat = Unified();
    if (!treat || !data) return;
    // Off at the start of each refresh; just one branch below turns it on again, so the others
    // need not hide it.
    bonusBtn->Object().SetActive(false);
    ItemTreat::RefreshBtn();
    const int pos = ProjectUtility::GetUnifiedTreatCount();
    const int bonusCount = data->bonus_count;
    // Position 3 of 5 fills the bar to 0.6. A bonus_count of 0 would divide by zero, so it gives
    // an empty bar.
    useCount->SetValue(bonusCount > 0 ? static_cast<float>(pos) / static_cast<float>(bonusCount) : 0.0f);
    const int uses = Uses();
    const int left = treat->remainTimeProperty.Value();
    const bool due = uses >= bonusCount && pos == bonusCount && left < 1;
    const bool running = uses >= bonusCount && pos == 0 && left >= 1;
    bonusObj->SetActive(due || running);
    // The cycle position is 0 while the bonus runs, so the use counter would only show empty; the
    // draining bonus slider stands in for it.
    useCount->Object().SetActive(!running);
    bonusSlider->Object().SetActive(due || running);
    // Full while the bonus use is due; while it runs, the frame step drains it.
    if (due) bonusSlider->SetValue(1);
    if (due && !IsCooling()) {
        PlayAreaTwice("Idle");
        // Has to come after the base refresh, which works on the ad button too; otherwise both
        // buttons could show at once.
        adBtn->Object().SetActive(false);
        bonusBtn->Object().SetActive(true);
        // The pulse below loops without end, so each refresh would lay another one over it if the
        // old one were not stopped first.
        Tweens::Kill(bonusBtn);
        Tweens::Scale(bonusBtn, 1.08f, 0.4f).SetLoops(-1, LoopType::Yoyo);
        // Arms the one-time "Active" for the next cool time. The running and the ordinary branch
        // arm it too, so only a due look under cool time uses it up.
        bonusRefresh = true;
        SetDuration(true, false);
    } else if (due) {
        // While the ad cools, the look changes only until the cool time is over.
        if (TimeSystem::GetCurTime() <= AvailableTime) {
            bonusSlider->SetValue(1);
            // The first refresh under cool time plays "Active" and leaves the duration to that
            // animation's event, which ends in RefreshAnimText. Later refreshes find the flag
            // down, rest in "Idle" and write the duration themselves.
            if (bonusRefresh) {
                bonusRefresh = false;
                areaAnim->PlayFromStart("Active");
            } else {
                areaAnim->PlayFromStart("Idle");
                SetDuration(true, false);
            }
        }
    } else if (running) {
        PlayAreaTwice("Idle");
        // A running bonus writes its duration in the long form; a due one uses the short form.
        SetDuration(true, true);
        bonusRefresh = true;
    } else {
        PlayAreaTwice("None");
        SetDuration(false, false);
        bonusRefresh = true;
    }
    RefreshInfoText(due || running);
    // Comes last so that AutoTreat overrides whatever the base refresh chose for the button.
    adBtn->SetInteractable(!GameRoot::TreatSystem().AutoTreat);
}

// Reads data without a test, so callers check it first. The duration comes from the table row, not
// from the countdown: it is the whole length of a use.
void UnifiedTreatComponent::SetDuration(bool bonusLook, bool longForm) {
    const int seconds = bonusLook ? data->bonus_time : data->active_time;
    defaultTime->SetText(longForm ? Morvasta::MvUtility::GetTimeStringFormattingLong(seconds)
                                  : Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
    defaultTime->color = Config::GetTextColor(bonusLook ? "Default_Green" : "Default_Brown");
    defaultTimeBG->color = (bonusLook ? bonusSet : defaultSet).Bg_Default_Color;
}

void UnifiedTreatComponent::RefreshAnimText() {
    // An animation event can arrive before Init has stored a row.
    if (data) SetDuration(true, true);
}

void UnifiedTreatComponent::BonusIconOn() {
    // Holds until the next RefreshBtn, which sets the same object from the due and running states.
    bonusObj->SetActive(true);
}

void UnifiedTreatComponent::OnFrame() {
    ItemTreat::OnFrame();
    if (!data || !isAdType || !adCoolTimeBtn->Object().IsActive()) return;
    const TreatSystem::TreatPtr treat = Unified();
    if (!treat) return;
    const int left = treat->remainTimeProperty.Value();
    // The same test as in RefreshBtn, and the two must change together, or the slider would drain
    // under another look.
    const bool running = Uses() >= data->bonus_count && ProjectUtility::GetUnifiedTreatCount() == 0 && left >= 1;
    // With 150 of 600 seconds left the slider stands at 0.25. When no bonus runs it is held at 1,
    // the full bar of a due bonus.
    bonusSlider->SetValue(
        running && data->bonus_time > 0 ? static_cast<float>(left) / static_cast<float>(data->bonus_time) : 1.0f);
}

void UnifiedTreatComponent::RefreshInfoText(bool isBonus) {
    const ColorSet& colors = isBonus ? bonusSet : defaultSet;
    const std::pair<Image*, Color> backgrounds[] = {{Img_Bg_Color_01.Get(), colors.Bg_Color_01},
                                                    {Img_Bg_Tile_Color_02.Get(), colors.Bg_Tile_Color_02},
                                                    {Img_Bg_Color_03.Get(), colors.Bg_Color_03},
                                                    {Img_Bg_Color_04.Get(), colors.Bg_Color_04},
                                                    {Img_Bg_Color_05.Get(), colors.Bg_Color_05}};
    for (const auto& [image, color] : backgrounds) image->color = color;
    // bonus_value is a percentage: 200 gives a factor of 2, and a part worth 100 then reads +200%.
    // The cast cuts off any fraction. Outside the bonus, or with a value below 1, the factor is 1.
    const int factor =
        isBonus && data->bonus_value >= 1 ? static_cast<int>(static_cast<float>(data->bonus_value) * 0.01f) : 1;
    const std::pair<Image*, Label*> slots[] = {
        {icon.Get(), desc.Get()}, {icon2.Get(), desc2.Get()}, {icon3.Get(), desc3.Get()}};
    // Counts filled slots, not list entries, so a part that is passed over leaves no gap between
    // the icons.
    std::size_t next = 0;
    for (const TreatSystem::TreatPtr& part : GameRoot::TreatSystem().treatInfoList) {
        // Only parts whose enable is 0 are listed here. After three of them the rest of the list
        // is skipped, since there are no more slots.
        if (part->treatTable.enable != 0 || next >= std::size(slots)) continue;
        slots[next].first->SetSprite(Config::GetDynamicImg(part->treatTable.icon));
        const std::string amount = Format("<color=#3E3E3D>+{0}%</color>", factor * static_cast<int>(part->value));
        slots[next].second->SetText(LocalizeExtention::GetFormat(part->treatTable.desc, amount));
        ++next;
    }
}

void UnifiedTreatComponent::ShowApplied() {
    const TreatSystem::TreatPtr treat = Unified();
    // Read now and copied into the callback, because the toast may be filled in after the treat's
    // state has moved on.
    const bool isBonus = treat && treat->isBonusProperty.Value();
    GameRoot::UISystem().OpenUI<PopupToastMarcketing>(
        {GameRoot::Lifetime(), [isBonus](PopupToastMarcketing& toast) { toast.ShowTreat(isBonus); }});
    if (autoTreatInappAction) autoTreatInappAction(true);
    PlayCell("Active");
    ItemTreat::ShowApplied();
}

void PopupTreatHelicopter::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("unifiedTreatComponent", unifiedTreatComponent);
}

void PopupTreatHelicopter::OnShowBefore() {
    UIBase::OnShowBefore();
    // Paired with OnHideAfter, which takes the flag down again. It is set even when no row is
    // found.
    GameRoot::TreatSystem().isOpenPopup = true;
    if (const auto row = Morvasta::TreatList::GetData(TreatSystem::UnitiedTreatIdx)) {
        unifiedTreatComponent->Init(*row);
    }
}

void PopupTreatHelicopter::OnShowAfter() {
    UIBase::OnShowAfter();
    // Init has already chosen a resting state; this second call corrects it if the cell is still
    // folded once the popup stands.
    unifiedTreatComponent->OnShowAfter();
}

void PopupTreatHelicopter::OnHideAfter() {
    UIBase::OnHideAfter();
    // The HUD button's click makes this call as well. Repeating it on closing also covers a popup
    // that was opened by other means.
    GameRoot::TreatSystem().ResetAppearCoolTime();
    GameRoot::TreatSystem().isOpenPopup = false;
}

void SlotTreat::Describe(Fields& fields) {
    fields.Link("unifiedTreatObj", unifiedTreatObj);
    fields.Link("unifiedTreatBtn", unifiedTreatBtn);
    fields.Link("unifiedTreatProgress", unifiedTreatProgress);
    fields.Link("helperObj", helperObj);
    fields.Link("helperBtn", helperBtn);
    fields.Link("helperProgress", helperProgress);
}

void SlotTreat::OnCreate() {
    unifiedTreatBtn->onClick.Add(this, &SlotTreat::OnClick_UnifiedTreatBtn);
    helperBtn->onClick.Add(this, &SlotTreat::OnClick_HelperBtn);
    // Both buttons start out of view and inactive, whatever position the layout gave them.
    HideAtOnce();
    HideHelperAtOnce();
}

void SlotTreat::OnActivate() {
    Subscribe();
}

// Nobody would see a slide on a HUD that is being taken away, so both buttons are put out at once
// and their tweens stopped.
void SlotTreat::OnDeactivate() {
    disposables.Clear();
    unifiedTreatDisposables.Clear();
    HideAtOnce();
    HideHelperAtOnce();
}

void SlotTreat::HideHelperAtOnce() {
    helperDisposables.Clear();
    // A slide still under way would go on moving the button after it had been placed, so it is
    // stopped first.
    Tweens::Kill(helperObj);
    helperObj->SetAnchoredPosition({kHiddenX, helperObj->AnchoredPosition().y});
    helperObj->SetActive(false);
}

// No countdown is followed here: the slider stays at 0, because this offer does not run on the
// holding time that SetHelperTween shows.
void SlotTreat::ShowHelperAtOnce() {
    helperDisposables.Clear();
    Tweens::Kill(helperObj);
    helperProgress->SetValue(0);
    helperObj->SetActive(true);
    helperObj->SetAnchoredPosition({kShownX, helperObj->AnchoredPosition().y});
}

void SlotTreat::SetHelperTween(bool show) {
    // Each change of direction starts by dropping the old countdown and slide, so a quick show and
    // hide cannot pull the button both ways.
    helperDisposables.Clear();
    Tweens::Kill(helperObj);
    const float y = helperObj->AnchoredPosition().y;
    if (show) {
        const float hold = static_cast<float>(Morvasta::Define::ValueOr("ad_helper_appear_holdtime", 0));
        GameRoot::HelperSystem().RemainTimeProperty.Subscribe(helperDisposables, [this, hold](int r) {
            // A hold of 0, also the fallback for a missing define, would divide by zero, so the
            // slider is then left alone.
            if (r < 0 || hold <= 0) return;
            // Rounded to hundredths: 7 of 30 seconds is 0.2333 and shows as 0.23.
            helperProgress->SetValue(static_cast<float>(std::nearbyint(r / hold * 100.0f) / 100.0));
        });
        helperObj->SetActive(true);
        // Every show starts from the hidden place, even if the button was still halfway out.
        helperObj->SetAnchoredPosition({kHiddenX, y});
        Tweens::AnchorPosX(helperObj, kShownX, 0.3f).SetEase(Ease::OutQuart);
    } else {
        helperProgress->SetValue(0);
        // An inactive button is already away and needs no slide.
        if (!helperObj->IsActive()) return;
        Tweens::AnchorPosX(helperObj, kHiddenX, 0.3f).SetEase(Ease::InQuart).OnComplete({this, [this] {
                                                                                             HideHelperAtOnce();
                                                                                         }});
    }
}

void SlotTreat::OnClick_HelperBtn() {
    PopupHelperInfo::OpenCurrent();
    GameRoot::HelperSystem().ResetAppearCoolTime();
}

void SlotTreat::HideAtOnce() {
    unifiedTreatDisposables.Clear();
    Tweens::Kill(unifiedTreatObj);
    unifiedTreatObj->SetAnchoredPosition({kHiddenX, unifiedTreatObj->AnchoredPosition().y});
    unifiedTreatObj->SetActive(false);
}

void SlotTreat::Subscribe() {
    disposables.Clear();
    ::HelperSystem& helpers = GameRoot::HelperSystem();
    helpers.HelperProperty.Subscribe(
        disposables, [this](HelperSystem::Status status) { SetHelperTween(status == HelperSystem::Status::Show); });
    // The two tests leave cases in which nothing changes, such as a count below 1 with no
    // extension to offer.
    helpers.ResetTimeProperty.Subscribe(disposables, [this](int left) {
        ::HelperSystem& system = GameRoot::HelperSystem();
        // The end of a visit brings the button back to offer the extension.
        if (left < 1 && system.IsAdsWaitContinue() && system.IsCheckContinue()) {
            ShowHelperAtOnce();
        } else if (left >= 1 && !system.IsAdsWaitContinue()) {
            HideHelperAtOnce();
        }
    });
    ::TreatSystem& treats = GameRoot::TreatSystem();
    treats.UnifiedTreatProperty.Subscribe(
        disposables, [this](TreatSystem::Status status) { SetUnifiedTreatTween(status == TreatSystem::Status::Show); });
    if (const TreatSystem::TreatPtr unified = Unified()) {
        const auto busy = [this](bool value) {
            // Only a true value acts. When the treat is free again the button does not return by
            // itself; that is left to the status above.
            if (value) HideAtOnce();
        };
        unified->isActive.Subscribe(disposables, busy);
        unified->treatData->isCoolTime.Subscribe(disposables, busy);
    }
}

// Works as SetHelperTween does, on its own scope and its own countdown, so that one button's
// change never disturbs the other's.
void SlotTreat::SetUnifiedTreatTween(bool show) {
    unifiedTreatDisposables.Clear();
    Tweens::Kill(unifiedTreatObj);
    const float y = unifiedTreatObj->AnchoredPosition().y;
    if (show) {
        const float hold = static_cast<float>(Morvasta::Define::Value("ad_speedup_appear_holdtime"));
        GameRoot::TreatSystem().UnifiedTreatRemainTimeProperty.Subscribe(unifiedTreatDisposables, [this, hold](int r) {
            if (r < 0 || hold <= 0) return;
            // 45 of 60 seconds shows as 0.75; the bar moves in steps of a hundredth.
            unifiedTreatProgress->SetValue(static_cast<float>(std::nearbyint(r / hold * 100.0f) / 100.0));
        });
        unifiedTreatObj->SetActive(true);
        unifiedTreatObj->SetAnchoredPosition({kHiddenX, y});
        Tweens::AnchorPosX(unifiedTreatObj, kShownX, 0.3f).SetEase(Ease::OutQuart);
    } else {
        unifiedTreatProgress->SetValue(0);
        if (!unifiedTreatObj->IsActive()) return;
        Tweens::AnchorPosX(unifiedTreatObj, kHiddenX, 0.3f).SetEase(Ease::InQuart).OnComplete({this, [this] {
                                                                                                   HideAtOnce();
                                                                                               }});
    }
}

void SlotTreat::OnClick_UnifiedTreatBtn() {
    // Needs no callback to fill the popup, which fetches its own row in OnShowBefore.
    GameRoot::UISystem().OpenUI<PopupTreatHelicopter>();
    GameRoot::TreatSystem().ResetAppearCoolTime();
}

void PopupUnifiedTreatBonusInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("valueText", valueText);
    fields.Link("timeText", timeText);
    fields.Link("valueBeforeText", valueBeforeText);
    fields.Link("valueAfterText", valueAfterText);
}

// Must be called by whoever opens the popup. Without a row the labels keep the text they have.
void PopupUnifiedTreatBonusInfo::Init() {
    const auto row = Morvasta::TreatList::GetData(TreatSystem::UnitiedTreatIdx);
    if (!row) return;
    const std::string count = std::to_string(row->bonus_count);
    // The percentage becomes a multiplier, so 200 is told as 2.
    const std::string strength = Format("{0}", static_cast<float>(row->bonus_value) * 0.01f);
    // Whole minutes: 600 seconds give 10, and leftover seconds are dropped.
    const std::string minutes = std::to_string(row->bonus_time / 60);
    const bool stronger = row->bonus_value > 0;
    const bool longer = row->active_time < row->bonus_time;
    // A bonus that is both stronger and longer is one rule, said once.
    if (stronger && longer) {
        valueText->SetText(LocalizeExtention::GetFormat("str_treat_propeller_info_both", count, strength, minutes));
    } else {
        valueText->SetText(LocalizeExtention::GetFormat("str_treat_propeller_info", count, strength));
    }
    // At most one of the two sentences shows: this one whenever the bonus is stronger, the time
    // sentence when it is only longer. Neither shows if it is neither.
    valueText->Object().SetActive(stronger);
    timeText->SetText(LocalizeExtention::GetFormat("str_treat_propeller_info_2", count, minutes));
    timeText->Object().SetActive(longer && !stronger);
    // Without added strength the comparison is between the two durations; otherwise it is between
    // 100% and the bonus percentage, even if the bonus also lasts longer.
    if (row->bonus_value < 1) {
        valueBeforeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(row->active_time));
        valueAfterText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(row->bonus_time));
    } else {
        valueBeforeText->SetText("100%");
        valueAfterText->SetText(Format("{0}%", row->bonus_value));
    }
}
