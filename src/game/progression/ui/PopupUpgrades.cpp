#include "game/progression/ui/PopupUpgrades.h"

#include <algorithm>
#include <utility>

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/ui/ItemUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"

REGISTER_COMPONENT(PopupUpgrades);

void PopupUpgrades::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("Scroll", Scroll);
    fields.Link("list", list);
    fields.Link("EmptyObj", EmptyObj);
    fields.Link("quickSlot", quickSlot);
    fields.Link("moneyText", moneyText);
    fields.Link("gemText", gemText);
    fields.Link("obj_Discount", obj_Discount);
    fields.Link("text_Discount", text_Discount);
    fields.Link("obj_DisIcon_Solo", obj_DisIcon_Solo);
}

void PopupUpgrades::OnCreate() {
    UIBase::OnCreate();
    SceneObject& quick = Templates::Instantiate(ItemUpgrades::kTemplate, quickSlot.Get());
    quickUpgrades = quick.Get<ItemUpgrades>();
    quickUpgrades->InitQuick();
}

void PopupUpgrades::OnShowBefore() {
    UIBase::OnShowBefore();
    disposables.Clear();
    // TODO(shop): show the piggy bank's buttons and gauge while ContentsOpenCheck(shop, false).
    RebuildList();
    Scroll->ScrollToStart();
    UserDataSystem& user = GameRoot::UserData();
    user.CurMode->Money.Subscribe(disposables, [this](const BigInt& money) {
        moneyText->SetText(Morvasta::MvUtility::CalculateMoneyToString(money));
        UpdateItems();
    });
    user.Cash.Subscribe(disposables, [this](int gems) { gemText->SetText(std::to_string(gems)); });
    GameRoot::BuffSystem().helperEndCB.Add(disposables, [this] { UpdateItems(); });
    GameRoot::BuffSystem().BuffList().countChanged.Add(disposables, [this] { UpdateItems(); });
    showing = true;
    waiting.clear();
    // A content opened while the popup was away, whose introduction never ran, is introduced now.
    ContentIntroductions::Run(ContentIntroductions::kPopupOpens);
    quickUpgrades->Quickupgrade = {this,
                                   [this](int order, bool isQuick, int gem) { OnClickUpgrade(order, isQuick, gem); }};
    RefreshQuick();
}

void PopupUpgrades::OnHideBefore() {
    UIBase::OnHideBefore();
    disposables.Clear();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::EnableStageUpgrade);
}

void PopupUpgrades::RebuildList() {
    const auto rows = StageUpgrades::RowsLeft();
    for (const Ref<ItemUpgrades>& cell : cells) {
        if (cell) cell->Object().Destroy();
    }
    cells.clear();
    for (const Morvasta::StageUpgradeData* row : rows) {
        SceneObject& object = Templates::Instantiate(ItemUpgrades::kTemplate, list.Get());
        Ref<ItemUpgrades> cell = object.Get<ItemUpgrades>();
        cell->Set(row->order);
        cell->Clickupgrade = {this, [this](int order, bool isQuick, int gem) { OnClickUpgrade(order, isQuick, gem); }};
        cells.push_back(cell);
    }
    EmptyObj->SetActive(rows.empty());
    Scroll->Object().SetActive(!rows.empty());
}

SceneObject* PopupUpgrades::GetItem(int order) const {
    for (const Ref<ItemUpgrades>& cell : cells) {
        if (cell && cell->Order() == order) return cell->BtnObj();
    }
    return nullptr;
}

void PopupUpgrades::UpdateItems() {
    const float discount =
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::StageUpgradePrice, BuffSystem::BuffTarget::None);
    for (const Ref<ItemUpgrades>& cell : cells) {
        if (cell) cell->RedrawButton(discount);
    }
    const auto sources = GameRoot::BuffSystem().GetStageUpgradeValueType();
    obj_Discount->SetActive(sources[0] || sources[1] || sources[2]);
    obj_DisIcon_Solo->SetActive(sources[1]);
    text_Discount->SetText(
        LocalizeExtention::GetFormat("str_popup_management_costume_applying_ability", discount * 100.0f));
    RefreshQuick();
}

void PopupUpgrades::RefreshQuick() {
    const int order = StageUpgrades::QuickOrder();
    quickSlot->SetActive(order >= 1);
    if (order < 1) return;
    if (quickUpgrades->Order() != order) quickUpgrades->Set(order);
    quickUpgrades->RedrawButton(
        GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::StageUpgradePrice, BuffSystem::BuffTarget::None));
}

void PopupUpgrades::OnClickUpgrade(int order, bool isQuick, int gem) {
    if (StageUpgrades::IsBought(order)) return;
    const auto row = StageUpgrades::Row(order);
    if (!row) return;
    if (StageUpgrades::IsAdPaid(*row)) {
        StageUpgrades::BuyWithAd(order, true, {this, [this, order] {
                                                   if (IsShown()) ApplyAblity(false, order, 0);
                                               }});
        return;
    }
    if (isQuick) {
        ApplyAblity(true, order, gem);
        return;
    }
    if (!StageUpgrades::BuyWithMoney(order)) return;
    ApplyAblity(false, order, 0);
}

void PopupUpgrades::ApplyAblity(bool isQuick, int order, int gem) {
    const bool applied = isQuick ? StageUpgrades::Apply(order, true, gem) : StageUpgrades::IsBought(order);
    if (!applied) return;
    Ref<ItemUpgrades> bought;
    for (const Ref<ItemUpgrades>& cell : cells) {
        if (cell && cell->Order() == order) bought = cell;
    }
    // TODO(shop): fly the piggy bank's gain from the bought cell's button to the piggy button ("Show_PiggyBank").
    if (bought) bought->PlayBought();
    if (isQuick) SoundPlayer::PlaySound("effect_rankup");
    RebuildList();
    UpdateItems();
}

bool PopupUpgrades::AfterClose(std::string_view name, std::function<void()> step) {
    if (!showing) return false;
    if (std::ranges::none_of(waiting, [name](const Waiting& waits) { return waits.name == name; })) {
        waiting.push_back({std::string(name), std::move(step)});
    }
    return true;
}

void PopupUpgrades::OnHideAfter() {
    UIBase::OnHideAfter();
    showing = false;
    // A step may open what shows over the restaurant, or start a tutorial that reopens this popup.
    for (const Waiting& waits : std::exchange(waiting, {})) waits.step();
}
