/*
 * Connects the HUD's buttons to the screens they open and decides which of them are visible, from
 * the current stage, the game type and the contents opened so far. WireButtons sets up the
 * handlers and the first state; later calls such as RefreshTopOptionButtons and WatchPackageOpen
 * bring single groups up to date. Closely tied to this is the stage's progress bar, which listens
 * to the machines' levels and prepares an ad when it is full. Buying upgrades can open new
 * content, so OnClickUpgrade hands its popup a function that judges the buttons again.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "game/ads/EcpmAdsSystem.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/events/OneTimeEventSystem.h"
#include "game/events/ui/OneTimeEventBtn.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/progression/Renovation.h"
#include "game/progression/ui/PageAbility.h"
#include "game/progression/ui/PageRenovate.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/progression/ui/TooltipUpgrade.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/services/PopupOption.h"
#include "game/services/PopupSaveInfo.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/ChapterPass.h"
#include "game/shop/ui/PageShop.h"
#include "game/shop/ui/PiggyBank.h"
#include "game/shop/ui/SpecialSale.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudTopComponent.h"
#include "game/ui/screens/DownloadProgress.h"

namespace {

// Stage numbers run on across regions, so this splits them: with 7 per region, stage 14 ends the
// second region and stage 15 begins the third.
constexpr int kStagesPerRegion = 7;
/// The shop's log place of the HUD's shop button.
constexpr int kShopButtonPlace = 0;
/// The chapter pass's log place of the HUD's stage-pass button.
constexpr int kStagePassPlace = 1;

// Returns a reference into the data of the mode being played, so it should be asked for again
// after a change of mode, not kept.
const StageData& CurrentStage() {
    return GameRoot::UserData().CurMode->StageData;
}

/// An event stage leads on only within a theme of more than one stage.
bool ThemeHasStages() {
    // Outside an event the theme number has no bearing, so the table is not searched.
    if (GameRoot::CurGameType() != GameType::Event) return false;
    const int theme = GameRoot::EventSystem().CurOpenedEventTheme;
    const auto rows = Morvasta::StageSet::FindAll([theme](const auto& row) { return row.region == theme; });
    return rows.size() > 1;
}

bool OneTimeEventContentOpen() {
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::onetimeevent, false);
}

/// The upgrade that opens the one-time event's content: the event is judged again and its button follows.
void ShowOpenedOneTimeEvent(const Ref<SceneObject>& button) {
    GameRoot::OneTimeEventSystem().CheckEvent();
    if (button) button->SetActive(OneTimeEventBtn::Shows());
}

}  // namespace

// The parts tested for null here (OpenSlotADBtn, ShopBtn, hudStagePassBtn and TreatBtn) may be
// absent from a HUD; the other buttons are used untested and have to be in place before this runs.
void HUDTotal::WireButtons() {
    NextStageBtn->onClick.Add(this, &HUDTotal::OnClickNextStage);
    NextChapterBtn->onClick.Add(this, &HUDTotal::OnClickNextStage);
    UpgradeBtn->onClick.Add(this, &HUDTotal::OnClickUpgrade);
    MenuBtn->onClick.Add(this, &HUDTotal::OnClickSetting);
    WatchMailBox();
    BoostBtn->onClick.Add(this, &HUDTotal::OnClickBoost);
    TreatFoldBtn->onClick.Add(this, &HUDTotal::OnClickTreatFold);
    AdSupplyBtn->onClick.Add(this, &HUDTotal::OnClickAdSupply);
    btn_EcpmAds->onClick.Add(this, &HUDTotal::OnClick_EcpmAds);
    btn_Noads_Stage->onClick.Add(this, &HUDTotal::OnClick_Noads_Stage);
    NoAdsOfferBtn->onClick.Add(this, &HUDTotal::OnClick_Noads_Stage);
    // Hiding the parent takes the button away together with whatever else stands under it, and the
    // listener below goes on moving the slider meanwhile.
    btn_EcpmAds->Object().Parent()->SetActive(false);
    GameRoot::EcpmAdsSystem().RemainTimeProperty.OnChange(this, [this](float remain) {
        // The slider shows the share of time left: 30 of 120 seconds give 0.25. A full time of
        // zero gives an empty slider instead of a division by zero.
        const int full = GameRoot::EcpmAdsSystem().define_RemianTime;
        slider_EcpmAds->SetValue(full > 0 ? remain / static_cast<float>(full) : 0.0f);
    });
    if (Button* adsStaff = OpenSlotADBtn ? OpenSlotADBtn->Get<Button>() : nullptr) {
        adsStaff->onClick.Add(this, &HUDTotal::OnClickAdsStaff);
    }
    AbilityItemDisableBtn->onClick.Add(this, &HUDTotal::OnClickLockAbility);
    AbilityItemBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PageAbility>(); });
    WireCostumeButtons();
    if (ShopBtn) {
        if (Button* shop = ShopBtn->Get<Button>()) shop->onClick.Add(this, &HUDTotal::OnClickShop);
    }
    if (hudStagePassBtn) {
        if (Button* pass = hudStagePassBtn->Get<Button>()) pass->onClick.Add(this, &HUDTotal::OnClickStagePass);
    }

    const int stage = CurrentStage().StageIdx;
    // The last stage there is leads nowhere: its button only opens the list of the region's stages.
    const bool last = !Renovation::HasNextStage(stage);
    // Exactly one of the two buttons shows, and both lead to OnClickNextStage. Stage 14 ends a
    // chapter because 14 % 7 is 0; stage 10 does not, unless no stage follows it.
    const bool chapterEnds = last || stage % kStagesPerRegion == 0;
    NextChapterBtn->SetActive(chapterEnds);
    NextStageBtn->SetActive(!chapterEnds);
    if (Label* label = NextChapterBtn->Object().GetInChildren<Label>()) {
        label->SetKey(last ? "str_hud_stages" : "str_hud_next_chapter");
    }
    ShowNextStageRootByRule();
    UpgradeBtn->SetActive(true);
    ShowBoostBtn(BoostOpens());
    if (TreatBtn) {
        if (Button* treat = TreatBtn->Get<Button>()) treat->onClick.Add(this, &HUDTotal::OnClickTreat);
        ShowTreatBtn(TreatsOpen());
    }
    TokenAction(0);
    // TokenAction closes the tray only when its total is zero. If the helper's timer is shown the
    // total is 1, so the tray is closed here as well.
    SetFold(false);
}

// Works on the groups and not on the buttons in them, so each button keeps its own state for when
// its group returns. Entries of TopRoot may be empty and are passed over.
void HUDTotal::HideAll() {
    BottomRoot->SetActive(false);
    for (const Ref<SceneObject>& group : TopRoot) {
        if (group) group->SetActive(false);
    }
}

void HUDTotal::ShowTopRoot() {
    for (const Ref<SceneObject>& group : TopRoot) {
        if (group) group->SetActive(true);
    }
}

// Does more than undo HideAll: the upgrade button comes back, but the boost and next-stage buttons
// are switched off. A caller that wants them has to follow with ShowBoostBtn and ShowNextStageRoot
// or ShowNextStageRootByRule.
void HUDTotal::ShowBottomRoot() {
    BottomRoot->SetActive(true);
    UpgradeBtn->SetActive(true);
    BoostBtn->SetActive(false);
    NextStageRoot->SetActive(false);
}

void HUDTotal::ShowNextStageRoot() {
    NextStageRoot->SetActive(true);
}

// The main game shows the group in any case, an event only when its theme has several stages, and
// other game types not at all.
void HUDTotal::ShowNextStageRootByRule() {
    NextStageRoot->SetActive(GameRoot::CurGameType() == GameType::Main || ThemeHasStages());
}

void HUDTotal::ShowClearBtnArrow(bool value) {
    obj_ClearArrow->SetActive(value);
}

// Takes the operation by value and passes it on by move, so the progress display gets it and
// nothing is kept here.
void HUDTotal::OpenResourceDownLoad(Operation operation) {
    downloadProgress->Object().SetActive(true);
    downloadProgress->Set(std::move(operation));
}

// Outside the main game the label's parent is hidden and the text left alone. A stage without a
// table row also keeps the former text.
void HUDTotal::SetCurStageText() {
    const bool isMain = GameRoot::CurGameType() == GameType::Main;
    curStageText->Object().Parent()->SetActive(isMain);
    if (!isMain) return;
    const int stage = CurrentStage().StageIdx;
    const auto row = Morvasta::StageSet::GetData(stage);
    if (!row) return;
    // The region comes from the table and the place in it from the stage number. Subtracting 1
    // before the remainder and adding it after keeps the seventh stage at 7 instead of 0: stage 14
    // gives 13 % 7 + 1 = 7, and stage 15 gives 14 % 7 + 1 = 1.
    curStageText->SetText(std::to_string(row->region) + "-" + std::to_string((stage - 1) % kStagesPerRegion + 1));
}

// The listeners hang on the slots of the stage that is current now, so this has to be called again
// once another stage is loaded. Clearing first removes those of the former stage.
void HUDTotal::SetProgress() {
    progressDisposables.Clear();
    for (const auto& [number, slot] : CurrentStage().SlotState) {
        slot->LevelProperty.OnChange(progressDisposables, [this] { UpdateProgress(); });
    }
    UpdateProgress();
}

// The bar is the sum of all machine levels over the highest sum possible. With 4 machines of at
// most 25 levels the total is 100, so levels adding up to 40 fill 0.4 of it. A missing table row
// makes the total 0, which counts as an empty bar and not a full one.
void HUDTotal::UpdateProgress() {
    const StageData& stage = CurrentStage();
    const auto row = Morvasta::StageSet::GetData(stage.StageIdx);
    const int total = row ? row->machine_max_lv * static_cast<int>(stage.SlotState.size()) : 0;
    int levels = 0;
    for (const auto& [number, slot] : stage.SlotState) levels += slot->Level();
    // A stage without machines has nothing to fill.
    const float value = total > 0 ? static_cast<float>(levels) / static_cast<float>(total) : 0.0f;
    Progress->SetValueSilently(value);
    // Everything below belongs to a finished stage and runs again at each update that still finds
    // the bar full.
    if (value < 1) return;
    if (auto* tooltip = Object().GetInChildren<TooltipUpgrade>(Search::IncludeInactive)) tooltip->FinishSlotLevel();
    ProgressFillImg->SetSprite(Config::GetDynamicImg("Dynamic_Progress_Gauge_Max"));
    // A full stage is where the commercial between stages gets ready.
    GameRoot::PluginSystem().CheckMaxInterstitialAds();
}

// Run at times when content may have opened, such as from OnClickUpgrade's function. The piggy
// bank has no condition of its own here and follows the shop; the stage pass also needs the main
// game.
void HUDTotal::RefreshTopOptionButtons() {
    MenuBtn->SetActive(ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::optionopen, false));
    const bool shopOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::shop, false);
    ShowShopRoot(shopOpen);
    ShowPiggyBank(shopOpen);
    if (hudStagePassBtn) {
        hudStagePassBtn->SetActive(GameRoot::CurGameType() == GameType::Main &&
                                   ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::chapterpass, false));
    }
    hudTopComponent->RefreshCashButton();
    ShowParts();
}

// Judged on the main game's data, so the answer is the same during an event. If the token row
// names stage 3 and upgrade 5, stage 4 is enough by itself, while stage 3 also needs 5 among the
// bought upgrades. Failing that, or without a row, open helper content still shows the button,
// since the treats' popup is then of use too.
bool HUDTotal::TreatsOpen() {
    const UserDataSystem& user = GameRoot::UserData();
    const StageData& main = user.mainData->StageData;
    if (const auto row = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::token))) {
        if (main.StageIdx > row->open_stage) return true;
        if (main.StageIdx == row->open_stage && user.mainData->UpdatedData.Contains(row->open_upgrade_order)) {
            return true;
        }
    }
    return ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::helper, true);
}

void HUDTotal::ShowShopRoot(bool value) {
    if (ShopBtn) ShopBtn->SetActive(value);
}

void HUDTotal::ShowPiggyBank(bool value) {
    if (!hudPiggyBank) return;
    hudPiggyBank->SetActive(value);
    // The redraw comes after switching on and is spared while the piggy bank is hidden.
    if (value) {
        if (auto* piggy = hudPiggyBank->Get<HudPiggyBank>()) piggy->RedrawPiggyBank();
    }
}

// isImageHide concerns the first child alone, so the order of the children under Area_Package
// matters. The rest of the area follows value.
void HUDTotal::ShowPackageArea(bool value, bool isImageHide) {
    if (!Area_Package) return;
    Area_Package->SetActive(value);
    if (!Area_Package->Children().empty()) Area_Package->Children().front()->SetActive(!isImageHide);
}

// Shows the package area at once if its content is open; otherwise hides it and waits for the
// upgrade that opens it. The listener is tied to the mode current at this call, so a change of
// mode needs a new call. Clearing at the top keeps a repeated call from leaving two listeners.
void HUDTotal::WatchPackageOpen() {
    packageOpenWatch.Clear();
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) {
        ShowPackageArea(true, false);
        return;
    }
    ShowPackageArea(false, false);
    GameRoot::UserData().CurMode->UpdatedData.added.Add(packageOpenWatch, [this](int) {
        // An added upgrade that does not open the content leaves the watch running for the next
        // one.
        if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, false)) return;
        packageOpenWatch.Clear();
        // Its buttons assign the offers and draw them as they show.
        GameRoot::ShopSystem().AssignPackage();
        ShowPackageArea(true, false);
    });
}

void HUDTotal::RedrawAreaPackage() {
    if (Area_Package) LayoutElement::RebuildNow(*Area_Package);
}

// Both the part and its HudSpecialSale component may be absent, and then nothing happens;
// ShowSpecialSale keeps the same rule.
void HUDTotal::HideSpecialSale() {
    if (const Ref<SceneObject> part = FindPart("special sale")) {
        if (auto* sale = part->Get<HudSpecialSale>()) sale->HideSpecialSale();
    }
}

void HUDTotal::ShowSpecialSale() {
    if (const Ref<SceneObject> part = FindPart("special sale")) {
        if (auto* sale = part->Get<HudSpecialSale>()) sale->Refresh();
    }
}

// The place is written to the page through the function passed to OpenUI, so the shop can tell in
// its log which button led there.
void HUDTotal::OnClickShop() {
    GameRoot::UISystem().OpenUI<PageShop>({this, [](PageShop& page) { page.logPlace = kShopButtonPlace; }});
}

void HUDTotal::OnClickStagePass() {
    ChapterPassScreens::Open(kStagePassPlace, ShopSystem::InAppPurchaseLocation::hud);
}

void HUDTotal::ShowTreatBtn(bool value) {
    if (TreatBtn) TreatBtn->SetActive(value);
}

void HUDTotal::OnClickTreat() {
    GameRoot::UISystem().OpenUI<PopupTreat>({this, [](PopupTreat& popup) { popup.Init(); }});
}

// Opens the renovation page, unless the save hint is due first. That click then ends with the
// hint, and the player has to click again to move on; isSavePopup lets the second click through.
void HUDTotal::OnClickNextStage() {
    const StageData& stage = CurrentStage();
    const auto row = Morvasta::StageSet::GetData(stage.StageIdx);
    ::InGameSystem& inGame = GameRoot::InGameSystem();
    // Before a region's later stages are left, the player is told once per run that the progress can be saved.
    if (row && stage.StageIdx - kStagesPerRegion * (row->region - 1) >= 4 &&
        row->region >= Morvasta::Define::Value("stage_clear_savepopup") && !inGame.isSavePopup) {
        // Finished means that no machine is below the maximum level, which also holds for a stage
        // without machines. The hint further needs a following stage in the table, so the last one
        // goes straight to the page.
        const bool finished = std::ranges::none_of(
            stage.SlotState, [&row](const auto& machine) { return machine.second->Level() < row->machine_max_lv; });
        if (finished && Morvasta::StageSet::GetData(stage.StageIdx + 1)) {
            GameRoot::UISystem().OpenUI<PopupSaveInfo>();
            inGame.isSavePopup = true;
            return;
        }
    }
    GameRoot::UISystem().OpenUI<PageRenovate>();
}

void HUDTotal::OnClickUpgrade() {
    // Taken before the popup opens and captured by value. Comparing it with the state found later
    // tells content opened by these upgrades from content that was open before, so the event is
    // judged anew only in the first case.
    const bool eventWasOpen = OneTimeEventContentOpen();
    GameRoot::UISystem().SetFloatingUITargetAniHide<InGameOpenSlot>();
    GameRoot::UISystem().OpenUI<PopupUpgrades>({}, {this, [this, eventWasOpen] {
                                                        RefreshTopOptionButtons();
                                                        CheckPackageOpen();
                                                        CheckInviteOpenAfterUpgrades();
                                                        if (!eventWasOpen && OneTimeEventContentOpen()) {
                                                            ShowOpenedOneTimeEvent(FindPart("one-time event"));
                                                        }
                                                    }});
}

void HUDTotal::OnClickSetting() {
    GameRoot::UISystem().OpenUI<PopupOption>();
}
