/*
 * Offers the first upgrade left on an early stage, in a panel that appears once the player can pay
 * for it. Activation either hides the panel or fills it, and filling subscribes to purchases and
 * to money, which then drive the panel. A purchase of the offered upgrade fills it again with the
 * next one. Hiding also drops the subscriptions, so the panel stays away until something fills it
 * again.
 */
#include "game/progression/ui/TooltipUpgrade.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/frame/GameRoot.h"
#include "game/guests/HudStageQuest.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/ui/ItemUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"

REGISTER_COMPONENT(TooltipUpgrade);

namespace {

/// The offer stands just above the stage quest's bar, or in its place on the first stage, which has no quests.
constexpr float kAboveTheQuest = 540;
constexpr float kInTheQuestsPlace = 300;

}  // namespace

void TooltipUpgrade::Describe(Fields& fields) {
    fields.Link("panel", panel);
    fields.Link("itemSlot", itemSlot);
    fields.Link("Reddot", Reddot);
    fields.Value("close-stage", close_stage);
}

void TooltipUpgrade::OnCreate() {
    // The row is made once, and Fill only points it at another upgrade.
    SceneObject& row = Templates::Instantiate(ItemUpgrades::kTemplate, itemSlot.Get());
    // As wide as the offer and no wider, so that a long name or description wraps inside it in every language.
    row.SetAnchors({0, 0}, {1, 1});
    // With the anchors on the slot's corners, a zero size delta makes the row exactly as large as
    // the slot.
    row.SetSizeDelta({0, 0});
    row.SetAnchoredPosition({0, 0});
    UpgradeItem = row.Get<ItemUpgrades>();
}

void TooltipUpgrade::OnActivate() {
    Init();
}

void TooltipUpgrade::OnDeactivate() {
    disposables.Clear();
}

void TooltipUpgrade::Init() {
    // The limit is exclusive: with close_stage at 3, stage 2 still gets the offer and stage 3 does
    // not.
    const bool early =
        GameRoot::CurGameType() == GameType::Main && GameRoot::UserData().CurMode->StageData.StageIdx < close_stage;
    if (!early) return Hide();
    Fill();
}

void TooltipUpgrade::Hide() {
    disposables.Clear();
    panel->SetActive(false);
}

void TooltipUpgrade::Fill() {
    // Fill runs again after each purchase, and without this the old subscriptions would pile up
    // beside the new ones.
    disposables.Clear();
    const auto rows = StageUpgrades::RowsLeft(1);
    if (rows.empty()) {
        targetOrder = -1;
        return Hide();
    }
    const Morvasta::StageUpgradeData& row = *rows[0];
    targetOrder = row.order;
    // The very first upgrade is left to the popup, where the first stage's guide points.
    heldHidden = row.stage == 1 && row.order == 1;
    UpgradeItem->Set(targetOrder);
    UpgradeItem->Clickupgrade = {this, &TooltipUpgrade::OnClickUpgrade};
    // The money callback compares against Price and targetOrder, so both are set before it is
    // subscribed.
    Price = StageUpgrades::Price(row.cost);
    IUserDataMode& mode = *GameRoot::UserData().CurMode;
    // Purchases made elsewhere arrive here too. Those of other orders leave the offer as it is.
    mode.UpdatedData.added.Add(disposables, [this](int order) {
        if (order == targetOrder) Fill();
    });
    mode.Money.Subscribe(disposables, [this](const BigInt& money) {
        if (isTutoHide) return panel->SetActive(false);
        // Money equal to the price is enough. An upgrade paid by ad never counts as affordable, so
        // the panel stays hidden for it.
        const bool affordable = money >= Price && !StageUpgrades::IsAdPaid(*StageUpgrades::Row(targetOrder));
        Reddot->SetActive(affordable);
        const bool show = affordable && !heldHidden;
        // Placing and bouncing happen only as the panel goes from hidden to shown, so later money
        // changes do not replay them. The two yoyo loops grow it to 1.08 and back in 0.3 seconds.
        if (show && !panel->IsActive()) {
            PlaceBesideTheQuest();
            Tweens::Scale(panel, 1.08f, 0.15f).SetLoops(2, LoopType::Yoyo);
        }
        panel->SetActive(show);
        UpgradeItem->UpdatePriceState();
    });
}

void TooltipUpgrade::PlaceBesideTheQuest() {
    // The quest bar is looked up under the shared parent, even if inactive. If any link in the
    // search is missing, the offer takes the lower place.
    const SceneObject* hud = Object().Parent();
    const HudStageQuest* quest = hud ? hud->GetInChildren<HudStageQuest>(Search::IncludeInactive) : nullptr;
    const SceneObject* questPanel = quest ? quest->Object().FindDescendant("panel") : nullptr;
    const bool questShown = questPanel && questPanel->IsActiveInHierarchy();
    Object().SetAnchoredPosition({0, questShown ? kAboveTheQuest : kInTheQuestsPlace});
}

void TooltipUpgrade::FinishSlotLevel() {
    Hide();
}

void TooltipUpgrade::SetHideTuto(bool isHide) {
    isTutoHide = isHide;
    if (isHide) return Hide();
    Fill();
}

void TooltipUpgrade::OnClickUpgrade(int order, bool, int) {
    // A click on an upgrade that has been bought in the meantime does nothing.
    if (StageUpgrades::IsBought(order)) return;
    const auto row = StageUpgrades::Row(order);
    if (!row) return;
    if (StageUpgrades::IsAdPaid(*row)) {
        // The ad purchase applies its result in the callback, while the money purchase does so at
        // once and only if it succeeds.
        StageUpgrades::BuyWithAd(order, false, {this, [this, order] { ApplyAblity(order); }});
    } else if (StageUpgrades::BuyWithMoney(order, false)) {
        ApplyAblity(order);
    }
    // Bought, asked for by ad or refused for lack of money, the day's package may be offered.
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->CheckPackageOpen();
}

void TooltipUpgrade::ApplyAblity(int) {
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->RedrawOptionOpen();
    // The bought effect is played before Fill, which sets the same row to the next upgrade or
    // hides the panel when none is left.
    UpgradeItem->PlayBought();
    Fill();
}
