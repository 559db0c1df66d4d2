#include "game/progression/ui/UnifiedTreat.h"

#include <cmath>

#include "core/Format.h"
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

namespace {

/// Where the HUD button rests, shown and hidden.
constexpr float kShownX = 20;
constexpr float kHiddenX = 240;

int Uses() {
    return GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::UnifiedTreatCount);
}

TreatSystem::TreatPtr Unified() {
    return GameRoot::TreatSystem().Find(TreatSystem::UnitiedTreatIdx);
}

}  // namespace

void UnifiedTreatComponent::Describe(Fields& fields) {
    ItemTreat::Describe(fields);
    fields.Link("mainIcon", mainIcon);
    fields.Link("bonusObj", bonusObj);
    fields.Link("defaultTime", defaultTime);
    fields.Link("icon2", icon2);
    fields.Link("icon3", icon3);
    fields.Link("desc2", desc2);
    fields.Link("desc3", desc3);
    fields.Link("infinityIcon", infinityIcon);
    fields.Link("useCount", useCount);
    fields.Link("bonusBtn", bonusBtn);
    fields.Link("bonusInfoBtn", bonusInfoBtn);
}

void UnifiedTreatComponent::OnCreate() {
    ItemTreat::OnCreate();
    bonusBtn->onClick.Add(this, &ItemTreat::OnClickAd);
    bonusInfoBtn->onClick.Add(this, [] {
        GameRoot::UISystem().OpenUI<PopupUnifiedTreatBonusInfo>(
            {GameRoot::Lifetime(), [](PopupUnifiedTreatBonusInfo& popup) { popup.Init(); }});
    });
}

void UnifiedTreatComponent::Init(const Morvasta::TreatListData& row) {
    data = &row;
    const TreatSystem::TreatPtr treat = Unified();
    if (!treat) return;
    ReadPayments(row);
    mainIcon->SetSprite(Config::GetDynamicImg(row.icon));
    title->SetKey(row.name);
    if (row.item_idx == Morvasta::Define::ValueOr("treat_give_item", -1)) {
        itemBtn->Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::TreatItem);
    }
    disposables.Clear();
    UserDataSystem& user = GameRoot::UserData();
    for (const auto& item : user.ItemData) {
        if (item->ItemIdx == row.item_idx) item->CountProperty.OnChange(disposables, [this] { RefreshBtn(); });
    }
    treat->treatData->isCoolTime.OnChange(disposables, [this] { RefreshBtn(); });
    RefreshBtn();
    disableDim->SetActive(false);
    SetRemainTime(true);
    infinityIcon->SetActive(GameRoot::TreatSystem().AutoTreat);
}

void UnifiedTreatComponent::RefreshBtn() {
    const TreatSystem::TreatPtr treat = Unified();
    if (!treat || !data) return;
    bonusBtn->Object().SetActive(false);
    ItemTreat::RefreshBtn();
    const int pos = ProjectUtility::GetUnifiedTreatCount();
    const int bonusCount = data->bonus_count;
    useCount->SetValue(bonusCount > 0 ? static_cast<float>(pos) / static_cast<float>(bonusCount) : 0.0f);
    const int uses = Uses();
    const int left = treat->remainTimeProperty.Value();
    const bool due = uses >= bonusCount && pos == bonusCount && left < 1;
    const bool running = uses >= bonusCount && pos == 0 && left >= 1;
    bonusObj->SetActive(due || running);
    useCount->Object().SetActive(!running);
    if (due && !IsCooling()) {
        adBtn->Object().SetActive(false);
        bonusBtn->Object().SetActive(true);
        Tweens::Kill(bonusBtn);
        Tweens::Scale(bonusBtn, 1.08f, 0.4f).SetLoops(-1, LoopType::Yoyo);
    }
    const bool bonusLook = due || running;
    const int seconds = bonusLook ? data->bonus_time : data->active_time;
    defaultTime->SetText(running ? Morvasta::MvUtility::GetTimeStringFormattingLong(seconds)
                                 : Morvasta::MvUtility::GetTimeStringFormattingShort(seconds));
    defaultTime->color = Config::GetTextColor(bonusLook ? "Default_Green" : "Default_Brown");
    RefreshInfoText(bonusLook);
    adBtn->SetInteractable(!GameRoot::TreatSystem().AutoTreat);
}

void UnifiedTreatComponent::RefreshInfoText(bool isBonus) {
    const int factor =
        isBonus && data->bonus_value >= 1 ? static_cast<int>(static_cast<float>(data->bonus_value) * 0.01f) : 1;
    const std::pair<Image*, Label*> slots[] = {
        {icon.Get(), desc.Get()}, {icon2.Get(), desc2.Get()}, {icon3.Get(), desc3.Get()}};
    std::size_t next = 0;
    for (const TreatSystem::TreatPtr& part : GameRoot::TreatSystem().treatInfoList) {
        if (part->treatTable.enable != 0 || next >= std::size(slots)) continue;
        slots[next].first->SetSprite(Config::GetDynamicImg(part->treatTable.icon));
        const std::string amount = Format("<color=#3E3E3D>+{0}%</color>", factor * static_cast<int>(part->value));
        slots[next].second->SetText(LocalizeExtention::GetFormat(part->treatTable.desc, amount));
        ++next;
    }
}

void UnifiedTreatComponent::ShowApplied() {
    const TreatSystem::TreatPtr treat = Unified();
    const bool isBonus = treat && treat->isBonusProperty.Value();
    GameRoot::UISystem().OpenUI<PopupToastMarcketing>(
        {GameRoot::Lifetime(), [isBonus](PopupToastMarcketing& toast) { toast.ShowTreat(isBonus); }});
    ItemTreat::ShowApplied();
}

void PopupTreatHelicopter::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("unifiedTreatComponent", unifiedTreatComponent);
}

void PopupTreatHelicopter::OnShowBefore() {
    UIBase::OnShowBefore();
    GameRoot::TreatSystem().isOpenPopup = true;
    if (const auto row = Morvasta::TreatList::GetData(TreatSystem::UnitiedTreatIdx)) {
        unifiedTreatComponent->Init(*row);
    }
}

void PopupTreatHelicopter::OnHideAfter() {
    UIBase::OnHideAfter();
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
    HideAtOnce();
    HideHelperAtOnce();
}

void SlotTreat::OnActivate() {
    Subscribe();
}

void SlotTreat::OnDeactivate() {
    disposables.Clear();
    unifiedTreatDisposables.Clear();
    HideAtOnce();
    HideHelperAtOnce();
}

void SlotTreat::HideHelperAtOnce() {
    helperDisposables.Clear();
    Tweens::Kill(helperObj);
    helperObj->SetAnchoredPosition({kHiddenX, helperObj->AnchoredPosition().y});
    helperObj->SetActive(false);
}

void SlotTreat::ShowHelperAtOnce() {
    helperDisposables.Clear();
    Tweens::Kill(helperObj);
    helperProgress->SetValue(0);
    helperObj->SetActive(true);
    helperObj->SetAnchoredPosition({kShownX, helperObj->AnchoredPosition().y});
}

void SlotTreat::SetHelperTween(bool show) {
    helperDisposables.Clear();
    Tweens::Kill(helperObj);
    const float y = helperObj->AnchoredPosition().y;
    if (show) {
        const float hold = static_cast<float>(Morvasta::Define::ValueOr("ad_helper_appear_holdtime", 0));
        GameRoot::HelperSystem().RemainTimeProperty.Subscribe(helperDisposables, [this, hold](int r) {
            if (r < 0 || hold <= 0) return;
            helperProgress->SetValue(static_cast<float>(std::nearbyint(r / hold * 100.0f) / 100.0));
        });
        helperObj->SetActive(true);
        helperObj->SetAnchoredPosition({kHiddenX, y});
        Tweens::AnchorPosX(helperObj, kShownX, 0.3f).SetEase(Ease::OutQuart);
    } else {
        helperProgress->SetValue(0);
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
            if (value) HideAtOnce();
        };
        unified->isActive.Subscribe(disposables, busy);
        unified->treatData->isCoolTime.Subscribe(disposables, busy);
    }
}

void SlotTreat::SetUnifiedTreatTween(bool show) {
    unifiedTreatDisposables.Clear();
    Tweens::Kill(unifiedTreatObj);
    const float y = unifiedTreatObj->AnchoredPosition().y;
    if (show) {
        const float hold = static_cast<float>(Morvasta::Define::Value("ad_speedup_appear_holdtime"));
        GameRoot::TreatSystem().UnifiedTreatRemainTimeProperty.Subscribe(unifiedTreatDisposables, [this, hold](int r) {
            if (r < 0 || hold <= 0) return;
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

void PopupUnifiedTreatBonusInfo::Init() {
    const auto row = Morvasta::TreatList::GetData(TreatSystem::UnitiedTreatIdx);
    if (!row) return;
    const std::string count = std::to_string(row->bonus_count);
    const std::string strength = Format("{0}", static_cast<float>(row->bonus_value) * 0.01f);
    const std::string minutes = std::to_string(row->bonus_time / 60);
    const bool stronger = row->bonus_value > 0;
    const bool longer = row->active_time < row->bonus_time;
    // A bonus that is both stronger and longer is one rule, said once.
    if (stronger && longer) {
        valueText->SetText(LocalizeExtention::GetFormat("str_treat_propeller_info_both", count, strength, minutes));
    } else {
        valueText->SetText(LocalizeExtention::GetFormat("str_treat_propeller_info", count, strength));
    }
    valueText->Object().SetActive(stronger);
    timeText->SetText(LocalizeExtention::GetFormat("str_treat_propeller_info_2", count, minutes));
    timeText->Object().SetActive(longer && !stronger);
    if (row->bonus_value < 1) {
        valueBeforeText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(row->active_time));
        valueAfterText->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(row->bonus_time));
    } else {
        valueBeforeText->SetText("100%");
        valueAfterText->SetText(Format("{0}%", row->bonus_value));
    }
}
