/*
 * Keeps a machine's panel in step with its level, the money, the value buff and the price
 * discount, and buys levels. SetSlotGroup replaces the old subscriptions with new ones, which all
 * lead to OnUpdateLv; that method caches the price and the level, and hands over to ShowMax at the
 * top level. OnClickBtn spends the cached price and counts on the level's own notice to move
 * CurLevel before it looks for a step reward. Stars are redrawn on binding, at a step and at the
 * top level, not at each level.
 */
#include "game/restaurant/ui/InGameUpgradeUI.h"

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/adventure/DailyAdventureSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/restaurant/facilities/MachineUpgrades.h"
#include "game/restaurant/facilities/StageRecords.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/tutorial/OfflineGuideSystem.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/widgets/ButtonPressed.h"

REGISTER_COMPONENT(InGameUpgradeUI);

namespace {

constexpr std::string_view kMax = "MAX";
constexpr std::string_view kDoubleNotiTween = "DoubleNoti";
constexpr float kDoubleNotiSeconds = 1.5f;
constexpr float kSidePivot = 0.13f;
/// The stars come in groups of five, and their colour changes with each group, in a cycle of five colours.
constexpr int kStarsPerGroup = 5;
constexpr int kStarTiers = 5;
// Purchases are sent to analytics up to and including this stage.
constexpr int kLastLoggedStage = 4;
// Up to and including this stage the panel registers its parts for the tutorial.
constexpr int kLastGuidedStage = 2;

struct StarSprites {
    std::string enabled;
    std::string gauge;
};

// The first tier's keys carry no number, and the rest count from 2: tier 1 gives the suffix _02
// and tier 4 gives _05.
StarSprites SpritesOfTier(int tier) {
    if (tier == 0) return {"Common_Icon_Star_Enable", "Common_Progress_Gauge"};
    return {Format("Common_Icon_Star_Enable_0{0}", tier + 1), Format("Common_Progress_Gauge_0{0}", tier + 1)};
}

// Skips the lookup when the image already shows that sprite, which is the usual case as SetStar
// goes over all the stars each time.
void SetSpriteIfOther(Image& image, std::string_view key) {
    if (!image.Sprite() || image.Sprite().Name() != key) image.SetSprite(Config::GetCommonImg(key));
}

}  // namespace

void InGameUpgradeUI::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("UpgradeBtn", UpgradeBtn);
    fields.OptionalLink("MaxUpgradeObj", MaxUpgradeObj);
    fields.Link("UpgradeText", UpgradeText);
    fields.Link("NameText", NameText);
    fields.Links("StepStars", StepStars);
    fields.Link("LevelText", LevelText);
    fields.Link("ObjectValueText", ObjectValueText);
    fields.Link("ProductionTimeText", ProductionTimeText);
    fields.Link("LevelProgress", LevelProgress);
    fields.OptionalLink("ProgressImg", ProgressImg);
    fields.OptionalLink("AddSlotNoti", AddSlotNoti);
    fields.OptionalLink("DoubleNoti", DoubleNoti);
    fields.OptionalLink("BonusGem", BonusGem);
    fields.OptionalLink("UIRectTrans", UIRectTrans);
    fields.OptionalLink("ArrowRectTrans", ArrowRectTrans);
    fields.Links("Stars", Stars);
    fields.OptionalLink("moneyLayout", moneyLayout);
    fields.OptionalLink("addBonusRect", addBonusRect);
    fields.OptionalLink("onetimeGoods", onetimeGoods);
}

void InGameUpgradeUI::OnCreate() {
    UpgradeBtn->OnPressed.Add(this, [this] { OnClickBtn(); });
    GameRoot::UISystem().AddLocalizeRefresh(this);
    // Only closing is handled here. The icon is switched on in OnActivate, so an event that opens
    // while the panel is up shows at the next activation.
    GameRoot::OneTimeEventSystem().IsOpened.OnChange(this, [this](bool opened) {
        if (!opened && onetimeGoods) onetimeGoods->Object().SetActive(false);
    });
}

void InGameUpgradeUI::OnDestroy() {
    GameRoot::UISystem().RemoveLocalizeRefresh(this);
}

void InGameUpgradeUI::OnActivate() {
    if (AddSlotNoti) AddSlotNoti->SetActive(false);
    if (DoubleNoti) DoubleNoti->SetActive(false);
    // SlotGroup is 0 until SetSlotGroup runs, and a panel activated before that has no machine to
    // read a time from.
    if (SlotGroup > 0) {
        if (const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroup))
            UpdateCoolTime(data->ProductionTime);
    }
    if (Animator* animator = UpgradeBtn->Object().Get<Animator>()) {
        animator->Play(UpgradeBtn->Interactable() ? "Normal" : "Disabled", 0);
    }
    if (onetimeGoods) {
        // The daily adventure counts as wanting no item, which hides the icon there.
        const int wanted =
            GameRoot::CurGameType() == GameType::DailyAdventure ? 0 : GameRoot::OneTimeEventSystem().WantedItemIdx();
        onetimeGoods->Object().SetActive(wanted > 0);
        if (wanted > 0) {
            onetimeGoods->SetSprite(ProjectUtility::GetItemImg(wanted));
            onetimeGoods->Object().SetAnchoredPosition(
                {GameRoot::CurGameType() == GameType::Main ? -50.0f : -10.0f, 0});
        }
    }
}

void InGameUpgradeUI::SetSlotGroup(int slotGroup) {
    SlotGroup = slotGroup;
    // Must come before the new subscriptions, or the machine shown before would go on writing its
    // level and value into this panel.
    bindings.Clear();
    if (const auto food = StageRecords::FoodOf(SlotGroup)) NameText->SetKey(food->name);

    if (const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroup)) {
        data->LevelProperty.OnChange(bindings, [this](int level) { OnUpdateLv(level); });
        // Read before the first OnUpdateLv, which already needs the discount to work out the
        // price.
        decreaseSlotUpgradePriceBuffValue = GameRoot::BuffSystem().GetValueForSlotUpgrade();
        OnUpdateLv(data->Level());
        // Passing CurLevel back in means that a change of money normally leaves the texts alone
        // and only switches the button.
        GameRoot::UserData().CurMode->Money.OnChange(bindings, [this](const BigInt&) { OnUpdateLv(CurLevel); });
        data->BuffProperty.Subscribe(bindings, [this](const BigInt& multiplier) {
            slotBuffValue = multiplier;
            OnUpdateLv(CurLevel);
        });
        // Serves both the start and the end of a discount: it asks the buff system for the value
        // afresh instead of taking it from the buff, so a buff that was removed no longer counts.
        const auto onDiscount = [this](const BuffSystem::BuffPtr& buff) {
            if (!buff || buff->BuffType != BuffSystem::BuffType::DecreaseSlotUpgradePrice) return;
            decreaseSlotUpgradePriceBuffValue = GameRoot::BuffSystem().GetValueForSlotUpgrade();
            OnUpdateLv(CurLevel);
        };
        GameRoot::BuffSystem().BuffList().added.Add(bindings, onDiscount);
        GameRoot::BuffSystem().BuffList().removed.Add(bindings, onDiscount);
        const auto stage = Morvasta::StageSet::GetData(StageRecords::CurStageIdx());
        stepLvUpReward = stage && stage->bonus_gem > 0;
        if (BonusGem) {
            // A machine at its top level has no level-up left to pay the gems.
            BonusGem->SetActive(stepLvUpReward && !showsMax);
            if (Label* amount = BonusGem->GetInChildren<Label>(Search::IncludeInactive)) {
                amount->SetText("+" + std::to_string(Morvasta::Define::ValueOr("machine_levelup_gem", 0)));
            }
        }
        // OnUpdateLv redraws the stars only through ShowMax, so a machine below the top level
        // needs its stars drawn here when it is bound.
        SetStar();
    }
    if (StageRecords::CurStageIdx() <= kLastGuidedStage) {
        UpgradeBtn->Object().GetOrAdd<TutorialRegister>().AddData(TutorialIdent::Machine_UpgradeBtn);
        if (moneyLayout) moneyLayout->GetOrAdd<TutorialRegister>().AddData(TutorialIdent::Machine_Value);
        if (addBonusRect) addBonusRect->GetOrAdd<TutorialRegister>().AddData(TutorialIdent::UpgradeUIAddBonus);
    }
}

// Asks the machine itself rather than the cached slotBuffValue, and falls back to 1, which leaves
// the value unscaled when the machine is not found.
BigInt InGameUpgradeUI::ValueMultiplier() const {
    const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroup);
    return data ? data->ValueBuff_Big() : BigInt(1);
}

void InGameUpgradeUI::OnUpdateLv(int level) {
    // CurLevel starts at -1, so a notice that passes it on before a level is known ends here.
    if (level == -1) return;
    const auto row = MachineUpgrades::GetUpgradeData(SlotGroup, level);
    if (!row) return;
    if (level >= MachineUpgrades::MaxLevel()) {
        // Set before ShowMax, because SetStar reads CurLevel to choose the top-level sprites.
        CurLevel = level;
        ShowMax(row->ObjectValue);
        return;
    }
    showsMax = false;
    const auto [previous, next] = MachineUpgrades::GetLimitLevel(level);
    BigInt price = row->UpgradePrice;
    if (decreaseSlotUpgradePriceBuffValue > 0) {
        const int percent = static_cast<int>(decreaseSlotUpgradePriceBuffValue * 100);
        // Multiplies before dividing, so that small prices keep their discount: 25 percent off 30
        // is 750 / 100 = 7, a price of 23, where 30 / 100 first would give 0.
        price = price - price * percent / 100;
    }
    // Compares with the values of the last update, so CurLevel and UpgradePrice may only be
    // overwritten further down. The price is tested too, since a discount can change it at the
    // same level.
    if (level != CurLevel || price != UpgradePrice) {
        UpgradeText->SetText(Morvasta::MvUtility::CalculateMoneyToString(price));
        // The level that the next purchase sets, one above the level on the label.
        Level = level + 1;
        LevelText->SetText(Morvasta::LocalizeExtention::GetFormat("str_level", level));
        const float span = static_cast<float>(next - previous);
        // The bar runs between the two step levels around this one: with steps at 10 and 25, level
        // 16 fills (16 - 10) / 15 = 0.4. Equal bounds would divide by zero and show a full bar
        // instead.
        LevelProgress->SetValue(span != 0 ? static_cast<float>(level - previous) / span : 1);
    }
    UpgradePrice = price;
    // Stays outside the comparison above, because the money can change while the level and the
    // price do not.
    UpgradeBtn->SetInteractable(GameRoot::UserData().CurMode->Money.Value() >= price);
    const BigInt value = row->ObjectValue * slotBuffValue;
    if (value != prevObjectValue) {
        ObjectValueText->SetText(Morvasta::MvUtility::CalculateMoneyToString(value));
        prevObjectValue = value;
    }
    CurLevel = level;
}

void InGameUpgradeUI::ShowMax(const BigInt& rowValue) {
    // SetSlotGroup reads this to keep the gem hidden, and RefreshText to leave MAX in place when
    // the language changes.
    showsMax = true;
    if (BonusGem) BonusGem->SetActive(false);
    SetStar();
    LevelText->SetText(kMax);
    UpgradeText->SetText(kMax);
    LevelProgress->SetValue(1);
    UpgradeBtn->SetInteractable(false);
    // While a machine is being bound, the first OnUpdateLv runs before slotBuffValue is filled for
    // it, so the multiplier comes from the machine.
    ObjectValueText->SetText(Morvasta::MvUtility::CalculateMoneyToString(rowValue * ValueMultiplier()));
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::NextStageOpen);
}

void InGameUpgradeUI::OnClickBtn() {
    GameRoot::OfflineGuideSystem().SetTouchDelay();
    const std::shared_ptr<SlotData> data = StageRecords::FindSlot(SlotGroup);
    // Checked here as well as on the button, so a held button stops buying as soon as the money
    // falls short of the price.
    if (!data || GameRoot::UserData().CurMode->Money.Value() < UpgradePrice) return;
    if (StageRecords::CurStageIdx() <= kLastLoggedStage) {
        LogEvent("m_machine_upgrade", {{"stage", StageRecords::CurStageIdx()},
                                       {"idx", SlotGroup},
                                       {"lv", Level},
                                       {"time2", StageRecords::CurStage().StagePlayTime()}});
    }
    // Copied first, because raising the level leads to OnUpdateLv, which overwrites UpgradePrice
    // with the price of the following level.
    const BigInt price = UpgradePrice;
    data->IncreaseLevel(Level);
    GameRoot::UserData().SetReward(Config::RewardType::Currency, static_cast<int>(Config::CurrencyID::Money), -price);

    // CurLevel is the level just bought by now. It is a step when it equals the lower bound: with
    // steps at 10 and 25, level 10 qualifies and level 11, whose lower bound is still 10, does
    // not.
    const bool atStep = MachineUpgrades::GetLimitLevel(CurLevel).first == CurLevel;
    if (atStep && stepLvUpReward) {
        // Without a gem icon or a camera the effect starts from the screen's origin, so the reward
        // is still paid out.
        const Vec2 from =
            BonusGem && Camera::Main() ? Camera::Main()->WorldToScreenPoint(BonusGem->Position()) : Vec2{0, 0};
        ProjectUtility::PlayGoodsEffect(from, static_cast<int>(Config::RewardType::Currency),
                                        static_cast<int>(Config::CurrencyID::Cash), -1,
                                        BigInt(Morvasta::Define::Value("machine_levelup_gem")));
        if (const int wanted = GameRoot::OneTimeEventSystem().WantedItemIdx();
            wanted > 0 && BonusGem && Camera::Main()) {
            // Starts a little to the left of the gem, so that the event item and the gems do not
            // fly from the same spot.
            const Vec2 left = Camera::Main()->WorldToScreenPoint(BonusGem->Position() - Vec2{0.75f, 0});
            ProjectUtility::PlayGoodsEffect(left, static_cast<int>(Config::RewardType::Item), wanted, -1,
                                            BigInt(Morvasta::Define::ValueOr("event_cat_day_machine_value", 3)));
        }
    } else if (atStep && GameRoot::CurGameType() == GameType::Event) {
        if (const int wanted = GameRoot::OneTimeEventSystem().WantedItemIdx(); wanted > 0 && onetimeGoods) {
            ProjectUtility::PlayGoodsEffect(onetimeGoods->Object().Position(),
                                            static_cast<int>(Config::RewardType::Item), wanted, -1,
                                            BigInt(Morvasta::Define::ValueOr("event_cat_day_event_machine_value", 2)));
        }
    }
    // Keeps the notice away from level 1, even if that level counts as a step.
    if (atStep && CurLevel >= 2) ShowDoubled();
    if (StageRecords::IsMainGame() && StageRecords::CurStageIdx() <= kLastGuidedStage) {
        if (const auto row = MachineUpgrades::GetUpgradeData(SlotGroup, CurLevel)) {
            ObjectValueText->SetText(Morvasta::MvUtility::CalculateMoneyToString(row->ObjectValue * ValueMultiplier()));
        }
    }
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::MachineLevelUp, 1, true);
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::Target_MachineLevelUp, 1, true);
    ProjectUtility::DailyAdventureReportMission(Config::E_DAILYADVENTURE_MISSION_TYPE::MACHINE_LEVELUP, BigInt(0));
}

void InGameUpgradeUI::ShowDoubled() {
    if (DoubleNoti) DoubleNoti->SetActive(true);
    // Ends the timer of an earlier notice, which would otherwise hide this one before its 1.5
    // seconds are over.
    Tweens::Kill(kDoubleNotiTween);
    Tweens::Sequence(this)
        .AppendInterval(kDoubleNotiSeconds)
        .AppendCallback({this,
                         [this] {
                             if (DoubleNoti) DoubleNoti->SetActive(false);
                         }})
        .SetId(std::string(kDoubleNotiTween));
    SoundPlayer::PlaySound("effect_rankup");
    SetStar();
}

void InGameUpgradeUI::TutoNoti(bool on) {
    // Without this a running timer from ShowDoubled could hide a notice that the guide wants held
    // until it calls again with false.
    Tweens::Kill(kDoubleNotiTween);
    if (DoubleNoti) DoubleNoti->SetActive(on);
}

void InGameUpgradeUI::SetStar() {
    const int step = MachineUpgrades::GetStep(CurLevel);
    const int total = MachineUpgrades::GetTotalStepLevel();
    const bool atMax = CurLevel >= MachineUpgrades::MaxLevel();
    // Step - 1 puts the fifth star in the group it completes: step 5 gives 4 / 5 = tier 0, step 6
    // gives tier 1, and step 26 gives 25 / 5 = 5, which wraps to tier 0. The max covers step 0.
    const StarSprites tier = SpritesOfTier((std::max(step - 1, 0) / kStarsPerGroup) % kStarTiers);

    const int wholeGroups = total / kStarsPerGroup * kStarsPerGroup;
    // Only the last, incomplete group shows fewer stars. With 23 steps in all, step 21 is past the
    // 20 of the whole groups and shows 3; step 20 gets the limit 23, which hides none of a row of
    // five.
    const int visible = step > wholeGroups ? total % kStarsPerGroup : total;
    // A full group leaves remainder 0 but must show all five lit: step 10 lights 5, step 7 lights
    // 2 and step 0 lights none.
    const int lit = step > 0 && step % kStarsPerGroup == 0 ? kStarsPerGroup : step % kStarsPerGroup;
    for (int i = 0; i < static_cast<int>(StepStars.size()); ++i) {
        if (!StepStars[i]) continue;
        StepStars[i]->Object().SetActive(i < visible);
        SetSpriteIfOther(*StepStars[i], atMax     ? "Common_Icon_Star_Max"
                                        : i < lit ? tier.enabled
                                                  : "Common_Icon_Star_Disable");
    }
    // These follow the colour of the tier only, however many steps of the group are done.
    for (const Ref<Image>& star : Stars) {
        if (star) SetSpriteIfOther(*star, atMax ? "Common_Icon_Star_Max" : tier.enabled);
    }
    if (ProgressImg) SetSpriteIfOther(*ProgressImg, atMax ? "Common_Progress_Gauge_Max" : tier.gauge);
}

void InGameUpgradeUI::SetDir(int dir) {
    // The panel goes to its side first and is then fitted to the screen; the other way round, the
    // placing could undo the fit.
    PointPanelAt(UIRectTrans.Get(), ArrowRectTrans.Get(), dir, kSidePivot);
    KeepPanelOnScreen(UIRectTrans.Get(), kSidePivot);
}

void InGameUpgradeUI::UpdateCoolTime(float time) {
    ProductionTimeText->SetText(Format("{0:F1}s", time));
}

void InGameUpgradeUI::RefreshText() {
    if (!NameText) return;
    if (const auto food = StageRecords::FoodOf(SlotGroup)) NameText->SetKey(food->name);
    if (!showsMax) LevelText->SetText(Morvasta::LocalizeExtention::GetFormat("str_level", CurLevel));
}
