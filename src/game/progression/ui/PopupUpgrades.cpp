#include "game/progression/ui/PopupUpgrades.h"

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CoreTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/AbilitySystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/ui/ItemUpgrades.h"
#include "game/save/UserDataSystem.h"
#include "game/services/CrossPromotion.h"
#include "game/services/PluginSystem.h"
#include "game/services/PopupReview.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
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
    reviewWatched = IsOpeningOrderDue(Config::ContentsOpenType::review, false, false);
    reservationWatched = IsOpeningOrderDue(Config::ContentsOpenType::inhouse_reservation_popup2, true, true);
    reviewDue = false;
    CheckContentByUpgrade();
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
    CheckContentByUpgrade();
}

namespace {

const IUserDataMode& ModeOf(bool main) {
    const UserDataSystem& user = GameRoot::UserData();
    return main ? static_cast<const IUserDataMode&>(*user.mainData) : *user.CurMode;
}

}  // namespace

bool PopupUpgrades::IsOpeningOrderDue(Config::ContentsOpenType content, bool main, bool orLater) {
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(content));
    if (!row || row->coming_soon || row->open_stage < 0) return false;
    const IUserDataMode& mode = ModeOf(main);
    const int stage = mode.StageData.StageIdx;
    const bool onStage = orLater ? stage >= row->open_stage : stage == row->open_stage;
    return onStage && !mode.UpdatedData.Contains(row->open_upgrade_order);
}

bool PopupUpgrades::IsOpeningOrderBought(Config::ContentsOpenType content, bool main) {
    const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(content));
    return row && ModeOf(main).UpdatedData.Contains(row->open_upgrade_order);
}

void PopupUpgrades::CheckContentByUpgrade() {
    // A content is introduced when its opening upgrade is bought here: each watches its row's open_stage and
    // open_upgrade_order in the main (m) or the current (c) mode's bought list, and acts as below.
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::boost, true) &&
        !tutorials.IsClearTuto(TutorialSystem::Tuto_Boost)) {
        if (GameRoot::ShopSystem().NoAds) {
            tutorials.TutoClear(TutorialSystem::Tuto_Boost);
        } else {
            tutorials.StartTutorial(TutorialSystem::Tuto_Boost, false);
        }
    }
    // TODO(events): eventopen (c), while EventSystem::isEnableEnter: after hiding, tutorial "6" or PopupEventTeaser.
    // TODO(guests): attendance (c): after hiding, tutorial "10", with PageAttendance's returning tab after it.
    // TODO(tutorial): staffskin (c): after hiding, tutorial "23".
    tutorialHooks.Clear();
    // The review prompt waits for this popup to close after its opening order was bought here.
    if (reviewWatched && IsOpeningOrderBought(Config::ContentsOpenType::review, false)) {
        reviewWatched = false;
        reviewDue = true;
    }
    if (reviewDue) {
        OnUIHideAfter.Add(tutorialHooks, [this] {
            reviewDue = false;
            GameRoot::UISystem().OpenUI<PopupReview>();
        });
    }
    // The abilities: the HUD's button comes once this popup has closed, and the first is introduced, unless it is
    // owned already.
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::ability, true) &&
        !tutorials.IsClearTuto(TutorialSystem::Tuto_Ability)) {
        if (AbilitySystem::IsOwned(AbilitySystem::AbilityType::TipRatio)) {
            tutorials.TutoClear(TutorialSystem::Tuto_Ability);
        } else {
            OnUIHideAfter.Add(tutorialHooks, [] {
                if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowAbilityBtn();
                GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_Ability, true);
            });
        }
    }
    // The tokens and the treats: once this popup has closed, the treat button comes and each is introduced.
    const bool main = GameRoot::CurGameType() == GameType::Main;
    const bool tokens = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::token, true) &&
                        !tutorials.IsClearTuto(TutorialSystem::Tuto_Token);
    const bool treats = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::treat, true) &&
                        !tutorials.IsClearTuto(TutorialSystem::Tuto_Treat);
    if (main && (tokens || treats)) {
        OnUIHideAfter.Add(tutorialHooks, [tokens, treats] {
            if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->ShowTreatBtn(true);
            TutorialSystem& later = GameRoot::TutorialSystem();
            if (tokens && !later.IsClearTuto(TutorialSystem::Tuto_Token))
                later.StartTutorial(TutorialSystem::Tuto_Token);
            if (treats && !later.IsClearTuto(TutorialSystem::Tuto_Treat))
                later.StartTutorial(TutorialSystem::Tuto_Treat);
        });
    }
    if (main && ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::hitmenu, true) &&
        !tutorials.IsClearTuto(TutorialSystem::Tuto_HitMenu)) {
        OnUIHideAfter.Add(tutorialHooks, [] {
            TutorialSystem& later = GameRoot::TutorialSystem();
            if (!later.IsClearTuto(TutorialSystem::Tuto_HitMenu)) later.StartTutorial(TutorialSystem::Tuto_HitMenu);
        });
    }
    // The gem ratio is handed over at once, over this popup, unless it is owned already.
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::ability_gem_ratio, true) &&
        !tutorials.IsClearTuto(TutorialSystem::Tuto_GemRatio)) {
        if (AbilitySystem::IsOwned(AbilitySystem::AbilityType::AdSupplyGemRatio)) {
            tutorials.TutoClear(TutorialSystem::Tuto_GemRatio);
        } else {
            tutorials.StartTutorial(TutorialSystem::Tuto_GemRatio, false);
        }
    }
    // TODO(shop): eventpackage, eventpackage_boost and its fish-market row (c, event mode): after hiding, the package.
    // TODO(restaurant): skin_mannequin (c): InGameRestaurant::CreateMannequin() at once.
    // TODO(events): festival (c), while a festival runs: hide, then its opening popup or the merge game's notice.
    // TODO(adventure): daily_adventure (m): hide, fly "HUD_ContentMap" to the HUD, top up the tickets, tutorial "28".
    // TODO(guests): seller (m): InGameRestaurant::CreateSeller(), then hide and start tutorial "12".
    // TODO(shop): starter_package_additional_appear (m): package 31 unless bought.
    // TODO(guests): badge (m): hide, then PopupBadgeOpen and the badge's flight to the HUD.
    if (reservationWatched && IsOpeningOrderBought(Config::ContentsOpenType::inhouse_reservation_popup2, true)) {
        reservationWatched = false;
        if (const auto* row =
                ProjectUtility::FirstActiveInhouseReservation(Config::ContentsOpenType::inhouse_reservation_popup2)) {
            ProjectUtility::OpenInhouseReservationOnce(*row);
        }
    }
}
