/*
 * Draws the badge list popup with its two tabs, badges and critic, together with the cells, the
 * critic's verdict popup and the toast of its arrival. The state lives in the saved BadgeData and
 * in BadgeSystem; the widgets hold little more than an index and redraw from there. A tap on a
 * cell changes that state, then calls refreshAction, by which the popup redraws the whole tab. On
 * the critic tab, feeding points fills the mileage bar, a successful invite closes the popup and
 * starts the visit, and the verdict popup later ends the visit and may reopen the list to present
 * the next critic.
 */
#include "game/guests/ui/PopupBadgeList.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ads/ADSBooster.h"
#include "game/ads/AdSupplySystem.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/MvUtility.h"
#include "game/frame/ResetTime.h"
#include "game/frame/SceneSystem.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/ui/BadgePopups.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/flow/InGameMode.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/restaurant/ui/InGameUpgradeUI.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/SavedInt.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/EffectSystem.h"
#include "game/ui/effects/Effects.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ButtonPressed.h"

REGISTER_COMPONENT(ItemBadge);
REGISTER_COMPONENT(PopupBadgeList);
REGISTER_COMPONENT(PopupCriticDirection);
REGISTER_COMPONENT(PopupToastCritic);
REGISTER_COMPONENT(PopupBadgeOpen);

namespace {

using Category = GameNotificationSystem::NotificationCategory;

// StartVisit starts this treat and PopupCriticDirection::OnClickBtn ends it, so both must go on
// using the same id.
constexpr int kCriticTreat = 901;
// Must match the number of str_badge_critic_direct_5_N texts, which count from 1: with 5 the
// verdict picks among the suffixes 1 to 5.
constexpr int kCriticLines = 5;
/// A fed point rises within this many units either side of its spot, and is gone after this long.
constexpr float kFeedSpread = 30;
constexpr float kFeedEffectSeconds = 1.2f;
// Tween id of the bounce, by which a new feed finds and kills the one still running.
constexpr const char* kCriticBounce = "CriticFeedBounce";
/// A count held against the one that a step takes.
constexpr std::string_view kOneTakenFormat = "{0} / 1";

// Returns a reference into the user's save, so a change made through it alters the saved state
// itself; the code that makes one calls RequestSave where the change has to be kept.
BadgeData& Badges() {
    return GameRoot::UserData().badgeData;
}

using BadgeTexts::Multiplier;
using BadgeTexts::TotalMultiplier;

// The package kinds that may take the single offer slot of the critic tab; RefreshCritic passes
// over an assigned package of another kind.
constexpr int kBadgePackageTypes[] = {BadgeSystem::kUnlockPackageType, BadgeSystem::kGrowthPackageType, 8};

/// The badge's first package of any kind, or null.
Morvasta::RowRef<Morvasta::ShopPackageData> AnyPackageOf(int badgeIdx, int packageType = -1) {
    // A negative packageType drops the test on the kind. The badge has to be the package's first
    // element: one that carries it as a later element is not found.
    return Morvasta::ShopPackage::Find([&](const Morvasta::ShopPackageData& row) {
        return (packageType < 0 || row.package_type == packageType) &&
               row.element_type1 == static_cast<int>(Config::RewardType::Badge) && row.element_idx1 == badgeIdx;
    });
}

/// A badge package's page, opened from the badges, over the popup that it is opened from.
void ShowBadgePackage(int idx, Callback<> hidden) {
    // The list may not be on screen, as when a cell's detail is asked for elsewhere, so this
    // reference can be empty.
    Ref<Morvasta::UIBase> over(GameRoot::UISystem().GetShownUI<PopupBadgeList>());
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::badge, idx, std::move(hidden), true,
                                    PagePackage::Place::hud, over);
}

// Looks through the purchase record in the save, so a package counts as bought across sessions and
// not only since the popup opened.
bool PackageBought(int idx) {
    const auto& bought = GameRoot::UserData().ShopData.PurchasePackages;
    return std::find(bought.begin(), bought.end(), idx) != bought.end();
}

// Takes the last row as the highest rank, which holds only while the rank table is kept in
// ascending order. The pointer leads into the table and is null when the table is empty.
const Morvasta::BadgeRankData* TopRank() {
    const auto ranks = Morvasta::BadgeRank::DataList();
    return ranks.empty() ? nullptr : &ranks.back();
}

/// The critic comes in: the HUD makes way, the toast announces it, its treat starts and the camera stays put.
void StartVisit() {
    // Runs after the list has hidden itself, because the closing of the last popup brings the HUD
    // back and would undo the ScreenAction below.
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (HUDTotal* hud = ui.GetUI<HUDTotal>()) hud->ScreenAction(false);
    ui.OpenUI<PopupToastCritic>({GameRoot::Lifetime(), [](PopupToastCritic& toast) { toast.Init(); }});
    GameRoot::TreatSystem().UseTreat(kCriticTreat, false, false);
    // The mode and its camera are each tested, since the visit can begin with neither at hand; the
    // toast and the treat have started by then in any case.
    if (InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get()) {
        if (PanAndZoom* camera = mode->IngameCamera()) {
            // Forbidding moves alone would leave a drag that is already under way, so the current
            // touch is ended as well.
            camera->SetAllowMove(false);
            camera->ForceEndTouch();
            camera->ignoreUI = true;
        }
    }
}

/// The critic's invitation, the item that the invite button spends.
constexpr int kInviteItem = 18;

}  // namespace

// A badge cell

void ItemBadge::Describe(Fields& fields) {
    // The names are the keys by which the scene's data finds the members, so renaming one here
    // cuts its link. Members bound by OptionalLink may stay empty and are tested before each use
    // in this class; the others are used without a test.
    fields.Link("icon", icon);
    fields.Link("bg", bg);
    fields.Link("nameText", nameText);
    fields.Link("titleText", titleText);
    fields.Link("percentText", percentText);
    fields.Links("rankObj", rankObj);
    fields.Link("curMultiflyText", curMultiflyText);
    fields.Link("arrowMultiflyObj", arrowMultiflyObj);
    fields.Link("nextMultiflyText", nextMultiflyText);
    fields.Link("areaBtn", areaBtn);
    fields.Link("countText", countText);
    fields.Link("lvUpBtn", lvUpBtn);
    fields.Link("lvUpImg", lvUpImg);
    fields.Link("lvUpCountText", lvUpCountText);
    fields.Link("rankUpBtn", rankUpBtn);
    fields.Link("getBtn", getBtn);
    fields.Link("maxObj", maxObj);
    fields.Link("lockObj", lockObj);
    fields.OptionalLink("lockAnim", lockAnim);
    fields.Link("Bgbtn", Bgbtn);
    fields.OptionalLink("inappBtn", inappBtn);
    fields.OptionalLink("inappText", inappText);
}

// The handlers are added once per cell, here and not in Init, because Init runs again at every
// redraw of the list and would add them anew each time.
void ItemBadge::OnCreate() {
    Bgbtn->onClick.Add(this, &ItemBadge::OnClickBg);
    if (inappBtn) inappBtn->onClick.Add(this, &ItemBadge::OnclickInapp);
    getBtn->onClick.Add(this, &ItemBadge::OnClickGet);
    lvUpBtn->onClick.Add(this, &ItemBadge::OnClickLevelUp);
    rankUpBtn->onClick.Add(this, &ItemBadge::OnClickRankUp);
}

// Serves two kinds of cell. With inventory true it is a badge of the list, drawn further by
// Refresh and open to taps; otherwise it is a prize the critic may give, which shows just the
// picture, the name and its chance. An unknown idx leaves the cell's looks as they were.
void ItemBadge::Init(int idx, bool inventory, float percent) {
    badgeIdx = idx;
    isInventory = inventory;
    const auto row = Morvasta::BadgeList::GetData(idx);
    if (!row) return;
    // The picture of rank 1 is the starting point; Refresh replaces it once the badge has a rank.
    icon->SetSprite(ProjectUtility::GetBadgeImg(idx, 1));
    bg->color = BadgeSystem::GetBadgeColor(row->grade);
    titleText->SetText(LocalizeExtention::GetString(row->name));
    if (isInventory) {
        percentText->Object().SetActive(false);
        Bgbtn->SetInteractable(true);
        Refresh();
        return;
    }
    // Cells are drawn over and over, so a prize cell puts away each part that belongs to the list
    // instead of relying on how the scene left it.
    Bgbtn->SetInteractable(false);
    lockObj->SetActive(false);
    areaBtn->SetActive(false);
    for (const Ref<SceneObject>& star : rankObj) star->SetActive(false);
    nameText->Object().SetActive(false);
    curMultiflyText->Object().SetActive(false);
    arrowMultiflyObj->SetActive(false);
    nextMultiflyText->Object().SetActive(false);
    percentText->Object().SetActive(true);
    // percent is a fraction of 1: 0.125 comes out as "12.5%".
    percentText->SetText(Format("{0:F1}%", percent * 100.0f));
}

// Redraws a list cell from the save and picks one state: not owned, collecting pieces, ready to
// claim, level-up, rank-up or at the maximum. It first hides all the buttons and the maximum mark,
// then switches on what the state needs, so a new state needs to name only what it shows.
void ItemBadge::Refresh() {
    const auto row = Morvasta::BadgeList::GetData(badgeIdx);
    if (!row || !isInventory) return;
    const auto badge = Badges().FindBadge(badgeIdx);
    const int level = badge ? badge->level : 0;
    const int rank = badge ? badge->rank : 0;
    // While this tutorial runs, a badge with pieces but no level yet offers its claim button as
    // the tutorial's target. The register is looked up before one is added, so that repeated
    // redraws do not stack components on the button.
    if (badge && level == 0 && badge->count > 0 && GameRoot::TutorialSystem().IsActive("31", true)) {
        TutorialRegister* target = getBtn->Object().Get<TutorialRegister>();
        if (!target) target = &getBtn->Object().Add<TutorialRegister>();
        target->AddData(TutorialIdent::BadgeOpenableItem);
    }
    // Stars fill from the left by rank: at rank 2 the cells 0 and 1 light up. A badge at level 0
    // shows none, whatever its rank.
    for (std::size_t i = 0; i < rankObj.size(); ++i) rankObj[i]->SetActive(level > 0 && static_cast<int>(i) < rank);
    if (rank > 0) icon->SetSprite(ProjectUtility::GetBadgeImg(badgeIdx, rank));
    lvUpImg->SetSprite(ProjectUtility::GetBadgeImg(badgeIdx, 1));
    nameText->Object().SetActive(true);
    nameText->SetText(Format("Lv.{0}", level));
    curMultiflyText->Object().SetActive(true);
    // The badge may be null here, for one not owned yet, so CalcValue is handed the pointer and
    // the level separately. The next line asks for the level above, which is a preview even where
    // that level lies past the current rank's limit.
    curMultiflyText->SetText(Multiplier(BadgeSystem::CalcValue(badge.get(), level)));
    nextMultiflyText->SetText(Multiplier(BadgeSystem::CalcValue(badge.get(), level + 1)));
    areaBtn->SetActive(true);
    lockObj->SetActive(level < 1);
    for (Button* button : {rankUpBtn.Get(), lvUpBtn.Get(), getBtn.Get()}) button->Object().SetActive(false);
    if (inappBtn) inappBtn->Object().SetActive(false);
    if (inappText) {
        // The button stays hidden in the list; its face carries the price of the badge's package.
        const auto package = AnyPackageOf(badgeIdx);
        inappText->SetText(package ? ProjectUtility::GetInappPrice(package->product_id) : std::string());
    }
    maxObj->SetActive(false);
    countText->Object().SetActive(true);
    const Morvasta::BadgeRankData* top = TopRank();
    // Both must hold, the highest rank and its last level. At the last level of a lower rank the
    // arrow and the next value stay, since a rank-up still lies ahead.
    const bool atTop = badge && top && rank == top->rank && level == top->max_lv;
    arrowMultiflyObj->SetActive(!atTop);
    nextMultiflyText->Object().SetActive(!atTop);
    // No record in the save means that no piece has been had: the cell shows 0 against the pieces
    // needed and stays locked.
    if (!badge) {
        areaBtn->SetActive(false);
        countText->SetText(Format("{0} / {1}", 0, row->unlock_value));
        return PlayLock("idle");
    }
    const auto rankRow = Morvasta::BadgeRank::GetData(rank);
    // At level 0 the pieces count towards unlock_value. With 20 needed, 12 held shows "12 / 20"
    // and the closed lock, while 20 held replaces the count with the claim button.
    if (level == 0) {
        countText->SetText(Format("{0} / {1}", badge->count, row->unlock_value));
        if (badge->count >= row->unlock_value) {
            getBtn->Object().SetActive(true);
            countText->Object().SetActive(false);
            // The opening of the lock plays once per badge. The flag is saved before the animation
            // runs, so later redraws go straight to the hidden lock.
            if (!badge->isLockOpenShow) {
                badge->isLockOpenShow = true;
                RequestSave();
                PlayLock("open");
            } else {
                PlayLock("hide");
            }
        } else {
            PlayLock("idle");
        }
        return;
    }
    PlayLock("hide");
    // Below the rank's last level the pieces go to the next level, at it to the next rank. With a
    // max_lv of 10, level 7 is held against LevelUpCost and level 10 against rank_up_cost. With no
    // rank above, or no row for the rank, the cell shows the maximum.
    if (rankRow && level < rankRow->max_lv) {
        const int cost = BadgeSystem::LevelUpCost(*badge);
        countText->SetText(Format("{0} / {1}", badge->count, cost));
        lvUpCountText->SetText(Format("{0} / {1}", badge->count, cost));
        if (badge->count >= cost) {
            lvUpBtn->Object().SetActive(true);
            countText->Object().SetActive(false);
        }
    } else if (rankRow && Morvasta::BadgeRank::GetData(rank + 1)) {
        countText->SetText(Format("{0} / {1}", badge->count, rankRow->rank_up_cost));
        if (badge->count >= rankRow->rank_up_cost) {
            rankUpBtn->Object().SetActive(true);
            countText->Object().SetActive(false);
        }
    } else {
        maxObj->SetActive(true);
        countText->Object().SetActive(false);
    }
}

void ItemBadge::PlayLock(std::string state) {
    // Waits for the end of the frame because the redraw that asks for the state is still switching
    // objects on and off. The state is moved into the callback, which outlives this call, and the
    // callback is bound to the cell.
    GameRoot::WaitEndFrameCallback({this, [this, state = std::move(state)] {
                                        if (lockAnim) lockAnim->PlayFromStart(state);
                                    }});
}

void ItemBadge::OnClickBg() {
    // The detail may open long after the tap, when the package page closes, and by then the list
    // may have drawn another badge into this cell. The index and the actions are therefore copied
    // and the cell itself is not captured.
    const int idx = badgeIdx;
    Callback<int> got = getAniAction;
    const auto detail = [idx, got, refresh = refreshAction](bool showPackage) {
        GameRoot::UISystem().OpenUI<PopupBadgeDetail>({GameRoot::Lifetime(),
                                                       [idx, got, showPackage](PopupBadgeDetail& popup) {
                                                           popup.getAniAction = got;
                                                           popup.Init(idx, showPackage, false);
                                                       }},
                                                      refresh);
    };
    const auto badge = Badges().FindBadge(idx);
    // Decides what a tap opens. An owned badge goes to its detail, as does one with no unlock
    // package, one whose package is already on offer or one with enough pieces; the argument tells
    // the detail whether to show a package. What remains is a badge short of pieces, at its first
    // tap.
    if (badge && badge->level > 0) return detail(true);
    const auto package = AnyPackageOf(idx, BadgeSystem::kUnlockPackageType);
    if (!package) return detail(false);
    if (Badges().activeUnlockPackage.count(package->idx) > 0) return detail(true);
    const auto row = Morvasta::BadgeList::GetData(idx);
    const int held = badge ? badge->count : 0;
    if (!row || held >= row->unlock_value) return detail(true);
    // A badge still short of its pieces: its unlock package comes on offer first, and the detail after.
    Badges().activeUnlockPackage.insert(package->idx);
    // The package was just marked active in the save, and the shop has to assign its packages anew
    // to take that in before the page opens.
    GameRoot::ShopSystem().AssignPackage();
    RequestSave();
    // Once the page closes, the detail shows a package only if fewer pieces are held than the
    // package gives. For a package of 30, a player who had 5 and bought holds 35, so it is left
    // out; one who closed the page still has 5 and sees it.
    const int offered = package->element_count1;
    ShowBadgePackage(package->idx, {GameRoot::Lifetime(), [idx, offered, detail] {
                                        const auto now = Badges().FindBadge(idx);
                                        detail(!now || now->count < offered);
                                    }});
}

void ItemBadge::OnClickGet() {
    const auto badge = Badges().FindBadge(badgeIdx);
    const auto row = Morvasta::BadgeList::GetData(badgeIdx);
    // The conditions are checked again at the tap, against the save and not against the visible
    // button. Level 0 is required because BadgeLevelUp is also the call for ordinary level-ups,
    // and this path is for the first claim alone.
    if (badge && row && badge->level == 0 && badge->count >= row->unlock_value) {
        // Read before the badge changes: the popup sets these old values against the new ones,
        // which could not be recovered afterwards.
        const std::string before = BadgeTexts::BuffValue();
        const std::string total = BadgeTexts::RevenuePercent();
        if (GameRoot::BadgeSystem().BadgeLevelUp(badgeIdx)) {
            SoundPlayer::PlaySound("effect_badge_get");
            const int idx = badgeIdx;
            Callback<> landed;
            // The badge's flight into the list is left to getAniAction, which not every owner of a
            // cell sets. It is copied along with the index, as the popup it is handed to may
            // outlast this cell.
            if (getAniAction) landed = {GameRoot::Lifetime(), [action = getAniAction, idx] { action(idx); }};
            GameRoot::UISystem().OpenUI<PopupBadgeLevelUp>(
                {GameRoot::Lifetime(),
                 [idx, before, total](PopupBadgeLevelUp& popup) { popup.Init(true, idx, before, total); }},
                std::move(landed));
            // A claimed badge has no more use for its unlock package, so the offer is withdrawn if
            // it was active, the shop assigns anew and the change is saved.
            if (const auto package = AnyPackageOf(idx, BadgeSystem::kUnlockPackageType);
                package && Badges().activeUnlockPackage.count(package->idx) > 0) {
                Badges().activeUnlockPackage.erase(package->idx);
                GameRoot::ShopSystem().AssignPackage();
                RequestSave();
            }
        }
        Refresh();
    }
    // Runs even when nothing was claimed. The owner redraws its whole tab, which covers what other
    // parts show of this badge, such as the total multiplier.
    refreshAction();
}

void ItemBadge::OnClickLevelUp() {
    if (GameRoot::BadgeSystem().BadgeLevelUp(badgeIdx)) {
        SoundPlayer::PlaySound("effect_badge_levelup");
        // The text is built after the level-up and so carries the new buff value. A failed
        // level-up makes no sound and announces nothing, but the cell is still redrawn below.
        if (lvUpAction) {
            lvUpAction(LocalizeExtention::GetFormat("str_badge_buff_title", "X" + BadgeTexts::BuffValue()));
        }
    }
    Refresh();
    refreshAction();
}

void ItemBadge::OnClickRankUp() {
    // As with a claim, the old values are taken before the rank changes, for the popup to compare
    // with.
    const std::string before = BadgeTexts::BuffValue();
    const std::string total = BadgeTexts::RevenuePercent();
    if (GameRoot::BadgeSystem().BadgeRankUp(badgeIdx)) {
        // The buffs are rebuilt before the popup opens, so that the values it reads already
        // include the new rank.
        GameRoot::BadgeSystem().InitBuff();
        SoundPlayer::PlaySound("effect_badge_rankup");
        const int idx = badgeIdx;
        GameRoot::UISystem().OpenUI<PopupBadgeLevelUp>(
            {GameRoot::Lifetime(),
             [idx, before, total](PopupBadgeLevelUp& popup) { popup.Init(false, idx, before, total); }});
    }
    Refresh();
    refreshAction();
}

void ItemBadge::OnclickInapp() {
    const auto package = AnyPackageOf(badgeIdx);
    if (!package) return;
    // The refresh is bound to the cell and redraws it alone, without the rest of the list.
    ShowBadgePackage(package->idx, {this, [this] { Refresh(); }});
}

// The popup

void PopupBadgeList::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("badgeArea", badgeArea);
    fields.Link("criticArea", criticArea);
    fields.Link("toggle_Badge", toggle_Badge);
    fields.Link("toggle_Critic", toggle_Critic);
    fields.Link("totalMultiflyValueText", totalMultiflyValueText);
    fields.Link("afterTotalValueText", afterTotalValueText);
    fields.Links("badgeList", badgeList);
    fields.Links("collectList", collectList);
    fields.Link("valueUpRoot", valueUpRoot);
    fields.Link("valueUpText", valueUpText);
    fields.Link("getAniObj", getAniObj);
    fields.Link("getAniImg", getAniImg);
    fields.Link("buffInfoBtn", buffInfoBtn);
    fields.Link("slider", slider);
    fields.Link("sliderText", sliderText);
    fields.Link("debtNoticeObj", debtNoticeObj);
    fields.Link("unUseRoot", unUseRoot);
    fields.Link("useRoot", useRoot);
    fields.Link("usingMileageBtn", usingMileageBtn);
    fields.Link("unUseMileageText", unUseMileageText);
    fields.Link("unUseMileageReddot", unUseMileageReddot);
    fields.OptionalLink("mileageEffectTrans", mileageEffectTrans);
    fields.Link("getInviteItemBtn", getInviteItemBtn);
    fields.OptionalLink("inviteItemIcon", inviteItemIcon);
    fields.Link("inviteText", inviteText);
    fields.Link("noMachineLock", noMachineLock);
    fields.Link("criticIdxText", criticIdxText);
    fields.Link("criticText", criticText);
    fields.Link("criticImg", criticImg);
    fields.Link("criticDialogText", criticDialogText);
    fields.Link("criticDialogBtn", criticDialogBtn);
    fields.Link("criticStep", criticStep);
    fields.Link("criticStepSlider", criticStepSlider);
    fields.Link("nextCriticImg", nextCriticImg);
    fields.Link("nextCriticIdx", nextCriticIdx);
    fields.Link("nextCriticNoticeObj", nextCriticNoticeObj);
    fields.Link("nextCriticAniobj", nextCriticAniobj);
    fields.Link("curCriticAniImg", curCriticAniImg);
    fields.Link("nextCriticAniImg", nextCriticAniImg);
    fields.Links("rewardImgList", rewardImgList);
    fields.Link("allBadgeObj", allBadgeObj);
    fields.Link("criticInfoBtn", criticInfoBtn);
    fields.Link("ratioInfoBtn", ratioInfoBtn);
    fields.Link("adbtn", adbtn);
    fields.Link("adBtnIcon", adBtnIcon);
    fields.Link("adBtnText", adBtnText);
    fields.Link("adBtnAmount", adBtnAmount);
    fields.Link("packageObj", packageObj);
    fields.Link("packageBtn", packageBtn);
    fields.Link("packageIcon", packageIcon);
    fields.Link("packageText", packageText);
}

void PopupBadgeList::OnCreate() {
    UIBase::OnCreate();
    // A switch of tabs can report a change from both toggles, the one going off and the one coming
    // on. OnClickToggle therefore ignores the value passed and reads which toggle is on.
    toggle_Badge->onValueChanged.Add(this, [this](bool) { OnClickToggle(); });
    toggle_Critic->onValueChanged.Add(this, [this](bool) { OnClickToggle(); });
    // Bound to OnPressed, unlike the other buttons here, so that holding the button goes on
    // feeding points; OnClickMileage has to stop the hold itself when they run out.
    usingMileageBtn->OnPressed.Add(this, &PopupBadgeList::OnClickMileage);
    getInviteItemBtn->onClick.Add(this, &PopupBadgeList::OnClickGetInviteBtn);
    criticDialogBtn->onClick.Add(this, &PopupBadgeList::RefreshDialog);
    criticInfoBtn->onClick.Add(this, &PopupBadgeList::OnClickCriticInfoBtn);
    ratioInfoBtn->onClick.Add(this, &PopupBadgeList::OnClickRatioInfoBtn);
    adbtn->onClick.Add(this, &PopupBadgeList::OnClickAd);
    packageBtn->onClick.Add(this, [this] {
        // packageIdx is 0 while the critic tab has no package on offer, and the button then does
        // nothing.
        if (packageIdx > 0) ShowBadgePackage(packageIdx, {this, [this] { Refresh(); }});
    });
    buffInfoBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupADSBooster>(); });
    // The current values are drawn by Refresh: these follow the changes only.
    GameRoot::BadgeSystem().isActive.OnChange(this, [this] { RefreshInviteBtn(); });
    Badges().mileage.OnChange(this, [this] { RefreshMileage(); });
    Badges().unUseMileage.OnChange(this, [this] { RefreshMileage(); });
}

// Chooses the tab for an opening from the HUD: badges if some badge holds at least one piece, else
// the critic. The saved list can have empty entries, hence the test on the badge itself.
PopupBadgeList::Tab PopupBadgeList::HudTab() {
    const auto& list = GameRoot::UserData().badgeData.listBadge;
    const bool pieces = std::ranges::any_of(list, [](const auto& badge) { return badge && badge->count > 0; });
    return pieces ? Tab::Badge : Tab::Critic;
}

void PopupBadgeList::Init() {
    // The invite spends the critic's invitation, whose picture the button wears.
    if (inviteItemIcon) inviteItemIcon->SetSprite(ProjectUtility::GetItemImg(kInviteItem));
    // OpenTab has to be set before Init is called. The toggles are then set silently, so that they
    // do not call OnClickToggle and the tab is drawn once, by SetCurArea.
    CurTab = OpenTab;
    toggle_Badge->SetOnSilently(OpenTab == Tab::Badge);
    toggle_Critic->SetOnSilently(CurTab == Tab::Critic);
    SetCurArea();
    GameRoot::GameNotification().UpdateNotification(Category::BadgeUpgradable);
    spUpEffectIcon = Config::GetDynamicImg("Dynamic_Icon_Critic_MPoint");
    GameNotificationSystem& dots = GameRoot::GameNotification();
    // Opening the popup counts as having seen the invitation's red dot. Its category is noted in
    // the save first, and the dot is then worked out again with that note in place.
    if (dots.IsOn(Category::CriticInvitable)) {
        GameRoot::UserData().dailyRefreshReddot.insert(static_cast<int>(Category::CriticInvitable));
        dots.UpdateNotification(Category::CriticInvitable);
    }
}

void PopupBadgeList::OnClickToggle() {
    // If neither toggle is on, as can happen in the middle of a switch, CurTab keeps its value.
    if (toggle_Badge->IsOn()) {
        CurTab = Tab::Badge;
    } else if (toggle_Critic->IsOn()) {
        CurTab = Tab::Critic;
    }
    SetCurArea();
}

void PopupBadgeList::SetCurArea() {
    badgeArea->SetActive(CurTab == Tab::Badge);
    criticArea->SetActive(CurTab == Tab::Critic);
    // The level-up text and the get animation belong to the moment they were started, so neither
    // is carried over to the other tab.
    valueUpRoot->SetActive(false);
    getAniObj->SetActive(false);
    Refresh();
}

void PopupBadgeList::Refresh() {
    if (CurTab == Tab::Critic) {
        RefreshCritic();
        return;
    }
    RefreshBadge();
    // The presentation of the next critic is hidden on the badge tab only. A redraw of the critic
    // tab leaves it alone, which lets InitNextCritic run after Init.
    nextCriticAniobj->SetActive(false);
}

void PopupBadgeList::RefreshBadge() {
    totalMultiflyValueText->SetText(TotalMultiplier());
    // The ad supply's coins carry the badges' multiplier.
    GameRoot::AdSupplySystem().SetMoneyRewardValue();
    // Two lists are drawn from the same table: the small collection row keeps the order of the
    // table, while the cells further down are sorted.
    const auto rowsInOrder = Morvasta::BadgeList::DataList();
    for (const Ref<ItemBadgeCollect>& cell : collectList) cell->Object().SetActive(false);
    // Bounded by both the table and the cells the scene provides: badges past the last cell are
    // not drawn, and spare cells stay hidden.
    for (std::size_t i = 0; i < rowsInOrder.size() && i < collectList.size(); ++i) {
        const int idx = rowsInOrder[i].idx;
        collectList[i]->Object().SetActive(true);
        if (const auto badge = Badges().FindBadge(idx)) {
            collectList[i]->Refresh(ProjectUtility::GetBadgeImg(idx, badge->rank), badge->level<1, badge->level> 0);
        } else {
            collectList[i]->Refresh(ProjectUtility::GetBadgeImg(idx, 0), true, false);
        }
    }
    const float all = GameRoot::BuffSystem().GetValueForAllStaff(false, false) * 100.0f;
    // The buff is a fraction, turned into a percentage and rounded to the nearest whole number,
    // not cut off: 2.496 becomes 249.6 and is shown as 250%.
    afterTotalValueText->SetText(ProjectUtility::GetThousandCommaText(static_cast<int>(std::nearbyint(all))) + "%");
    std::vector<const Morvasta::BadgeListData*> rows;
    for (const Morvasta::BadgeListData& row : Morvasta::BadgeList::DataList()) rows.push_back(&row);
    // Owned badges come first, then the higher grade, then the higher idx. A badge counts as owned
    // here as soon as it has a record, even at level 0 with its pieces still being collected.
    std::ranges::stable_sort(rows, [](const auto* a, const auto* b) {
        const bool ownA = static_cast<bool>(Badges().FindBadge(a->idx));
        const bool ownB = static_cast<bool>(Badges().FindBadge(b->idx));
        if (ownA != ownB) return ownA;
        if (a->grade != b->grade) return a->grade > b->grade;
        return a->idx > b->idx;
    });
    for (std::size_t i = 0; i < badgeList.size(); ++i) {
        ItemBadge& cell = *badgeList[i];
        cell.Object().SetActive(i < rows.size());
        if (i >= rows.size()) continue;
        // The actions are set before Init and point back at this popup. Since refreshAction
        // redraws the whole tab, a cell may hold a different badge by the time its own handler
        // returns.
        cell.refreshAction = {this, [this] { Refresh(); }};
        cell.getAniAction = {this, [this](int idx) { GetAni(idx); }};
        cell.lvUpAction = {this, [this](const std::string& text) { LevelUpAni(text); }};
        cell.Init(rows[i]->idx, true, 0);
    }
}

// The bar and the invite button do not depend on a current critic and are drawn first. Without one
// the redraw ends there, and the rest of the tab keeps what it last showed.
void PopupBadgeList::RefreshCritic() {
    RefreshMileage();
    RefreshInviteBtn();
    const ::BadgeSystem& system = GameRoot::BadgeSystem();
    const auto critic = system.curCritic;
    if (!critic) return;
    criticIdxText->SetText(std::to_string(critic->idx));
    criticText->SetText(LocalizeExtention::GetString(critic->name));
    RefreshDialog();
    criticImg->SetSprite(Config::GetCriticImg(critic->icon));
    // The next critic is found by idx + 1 here and in InitNextCritic, so the critics' table needs
    // consecutive numbers.
    const auto next = Morvasta::BadgeCritic::GetData(critic->idx + 1);
    nextCriticImg->Object().SetActive(static_cast<bool>(next));
    if (next) {
        nextCriticImg->SetSprite(Config::GetCriticImg(next->small_icon));
        nextCriticIdx->SetText(std::to_string(next->idx));
    }
    const auto critics = Morvasta::BadgeCritic::DataList();
    if (!critics.empty() && critic->idx == critics.back().idx) {
        criticStep->SetKey("str_max");
        criticStepSlider->SetValue(1);
        nextCriticNoticeObj->SetActive(false);
    } else {
        // step counts over all critics together, so what the earlier ones took is subtracted. With
        // unlock counts of 3, 5 and 7, the second critic at step 5 shows 5 - 3 = 2, as "2 / 5"
        // with the slider at 0.4.
        int before = 0;
        for (const Morvasta::BadgeCriticData& row : critics) {
            if (row.idx < critic->idx) before += row.unlock_count;
        }
        const int done = Badges().step - before;
        criticStep->SetText(Format("{0} / {1}", done, critic->unlock_count));
        criticStepSlider->SetValue(
            critic->unlock_count > 0 ? static_cast<float>(done) / static_cast<float>(critic->unlock_count) : 0.0f);
        nextCriticNoticeObj->SetActive(true);
    }
    for (const Ref<ItemBadge>& cell : rewardImgList) cell->Object().SetActive(false);
    auto open = system.OpenRewards();
    std::ranges::stable_sort(open, [](const auto* a, const auto* b) {
        const auto rowA = Morvasta::BadgeList::GetData(a->reward_idx);
        const auto rowB = Morvasta::BadgeList::GetData(b->reward_idx);
        return (rowA ? rowA->grade : 0) > (rowB ? rowB->grade : 0);
    });
    // An empty list of open rewards means that the critic has nothing to give, which is announced
    // in place of the prizes.
    allBadgeObj->SetActive(open.empty());
    int total = 0;
    // The total takes in every open reward, even those beyond the last cell, so each share shown
    // is the true one. Ratios of 50, 30 and 20 give 0.5, 0.3 and 0.2; a total of 0 gives 0 and
    // avoids the division.
    for (const auto* row : open) total += std::max(row->ratio, 0);
    for (std::size_t i = 0; i < open.size() && i < rewardImgList.size(); ++i) {
        const float share = total > 0 ? static_cast<float>(open[i]->ratio) / static_cast<float>(total) : 0.0f;
        rewardImgList[i]->Init(open[i]->reward_idx, false, share);
        rewardImgList[i]->Object().SetActive(true);
    }

    // The ad is open again once the reset that follows the last one watched has passed. OnFrame
    // works out the same moment for its countdown, so the two calls must keep the same arguments.
    isAdOn = TimeSystem::GetCurTime() > ProjectUtility::GetNextResetTime(Badges().lastBadgeAdTime, 9);
    adbtn->SetInteractable(isAdOn);
    if (!isAdOn) {
        // A value above 1 gets past the once-a-second gate in OnFrame, so the remaining time is
        // drawn at once and the old text does not linger for up to a second.
        deltaTime = 2;
        OnFrame();
    } else if (!ProjectUtility::CheckNoAdsLite(adBtnIcon.Get(), adBtnText.Get())) {
        adBtnText->SetKey("str_free");
    }
    adBtnAmount->SetText("+" + std::to_string(Morvasta::Define::ValueOr("badge_mileage_ad", 0)));

    // The offer is chosen from scratch at each redraw, so one that has been bought or withdrawn
    // does not stay on the button.
    packageObj->SetActive(false);
    packageIdx = 0;
    const Morvasta::ShopPackageData* offer = nullptr;
    for (const ShopSystem::PackageRow row :
         GameRoot::ShopSystem().GetAssignPackageList(ShopSystem::E_SHOPPACKAGE_TYPE::MAIN)) {
        if (!row || std::ranges::find(kBadgePackageTypes, row->package_type) == std::end(kBadgePackageTypes)) continue;
        // The smallest order wins, and of two equal ones the first in the shop's list.
        if (!offer || row->order < offer->order) offer = row;
    }
    if (offer) {
        packageIdx = offer->idx;
        packageIcon->SetSprite(Config::GetHUDImage(offer->icon));
        packageText->SetText(LocalizeExtention::GetString(offer->name));
        packageObj->SetActive(true);
    }
}

void PopupBadgeList::OnFrame() {
    // Runs its body about once a second. The time builds up on either tab, but the countdown is
    // drawn only on the critic tab and while the ad is not yet available.
    deltaTime += Time::Delta();
    if (deltaTime <= 1) return;
    deltaTime = 0;
    if (CurTab != Tab::Critic || isAdOn) return;
    const DateTime next = ProjectUtility::GetNextResetTime(Badges().lastBadgeAdTime, 9);
    const DateTime now = TimeSystem::GetCurTime();
    if (now > next) {
        isAdOn = true;
        return;
    }
    adBtnText->SetText(
        Morvasta::MvUtility::GetTimeStringFormattingShort(static_cast<int>((next - now).TotalSeconds())));
}

void PopupBadgeList::OnClickAd() {
    if (!isAdOn) return;
    // The mileage is the ad's reward: it comes even when the list went while the ad played.
    const Vec2 from = adbtn->Object().Position();
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::GemMileage,
                                                      [from] {
                                                          const int amount =
                                                              Morvasta::Define::ValueOr("badge_mileage_ad", 0);
                                                          // The points go to the unspent ones, not into the
                                                          // bar: the player still has to feed them. The popup
                                                          // watches this value, so the count redraws without a
                                                          // call from here.
                                                          Badges().unUseMileage += amount;
                                                          Badges().lastBadgeAdTime = TimeSystem::GetCurTime();
                                                          ProjectUtility::PlayGemMileageEffect(from, amount);
                                                          RequestSave();
                                                      },
                                                      {this, [this] {
                                                           // Kept apart from the grant and bound to the popup,
                                                           // since it touches the popup's own button.
                                                           adbtn->SetInteractable(false);
                                                           isAdOn = false;
                                                       }});
}

void PopupBadgeList::OnClickCriticInfoBtn() {
    GameRoot::UISystem().OpenUI<PopupBadgeInfo>();
}

void PopupBadgeList::OnClickRatioInfoBtn() {
    GameRoot::UISystem().OpenUI<PopupBadgeRatioInfo>(
        {GameRoot::Lifetime(), [](PopupBadgeRatioInfo& popup) { popup.Init(); }});
}

void PopupBadgeList::OnShowAfter() {
    UIBase::OnShowAfter();
    // A package page would cover a running tutorial, so the offer waits until the popup has
    // closed, and then only if a special package is active.
    if (!GameRoot::TutorialSystem().IsActive()) {
        ShowPackage();
    } else if (!Badges().activeSpecialPackage.empty()) {
        OnUIHideAfter.Add(this, [this] { ShowPackage(); });
    }
}

void PopupBadgeList::ShowPackage() {
    if (!ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::package, true)) return;
    BadgeData& badges = Badges();
    const auto offer = [this, &badges](int idx) {
        // Noted as shown before the page opens, so each package comes up by itself only once,
        // whether or not it is bought.
        badges.showedPackage.insert(idx);
        ShowBadgePackage(idx, {this, [this] { Refresh(); }});
        RequestSave();
    };
    // Two sources can offer a package: the active special ones, of which the first is taken, and
    // the one assigned last. If both name the same package, the first offer has already noted it
    // as shown and the second is skipped.
    if (!badges.activeSpecialPackage.empty()) {
        const int special = *badges.activeSpecialPackage.begin();
        if (!PackageBought(special) && badges.showedPackage.count(special) == 0) offer(special);
    }
    ::BadgeSystem& system = GameRoot::BadgeSystem();
    const int assigned = system.lastAssignedPackageIdx;
    if (assigned >= 1 && !PackageBought(assigned)) {
        if (badges.showedPackage.count(assigned) == 0) offer(assigned);
        // Cleared even if the page was not shown this time, so that the same assignment is not
        // looked at again at the next opening.
        system.lastAssignedPackageIdx = 0;
    }
}

void PopupBadgeList::GetAni(int idx) {
    // Off and on again, with the picture changed in between, so that an animation still showing
    // starts over with the new badge.
    getAniObj->SetActive(false);
    getAniImg->SetSprite(ProjectUtility::GetBadgeImg(idx, 0));
    getAniObj->SetActive(true);
    // The get animation is short: its end runs what waits for it.
    WaitCallback(0.8f, {this, [this] {
                            getAniObj->SetActive(false);
                            GetAniAction();
                        }});
}

void PopupBadgeList::LevelUpAni(const std::string&) {
    // Switching the root off first makes a second level-up in quick succession start the display
    // again instead of finding it already on.
    valueUpRoot->SetActive(false);
    valueUpRoot->SetActive(true);
    valueUpText->SetText(LocalizeExtention::GetFormat("str_badge_buff_title", TotalMultiplier()));
}

void PopupBadgeList::GetAniAction() {
    if (!growthPackageAction) return;
    // Moved out and cleared before the call, so the action runs once even if it leads back here,
    // and one that it sets for the next time is not wiped afterwards.
    Callback<> action = std::move(growthPackageAction);
    growthPackageAction = {};
    action();
}

void PopupBadgeList::RefreshMileage() {
    const ::BadgeSystem& system = GameRoot::BadgeSystem();
    const BadgeData& badges = Badges();
    const int need = system.badge_mileage;
    // Measures the mileage in full bars. With 100 needed and 250 held, x is 2.5: the slider stops
    // at 1 and the invitations read "2 / 1". A need of 0 counts as an empty bar and avoids the
    // division.
    const float x = need > 0 ? static_cast<float>(badges.mileage.Value()) / static_cast<float>(need) : 0.0f;
    slider->SetValue(std::min(x, 1.0f));
    if (x >= 1) RefreshInviteBtn();
    // Each count stands against the one it takes: one full bar an invitation, one point a feed.
    inviteText->SetText(Format(kOneTakenFormat, static_cast<int>(x)));
    // The debt is appended to the bar's numbers only while there is one; otherwise the text is
    // empty and just the two numbers are seen.
    const std::string debt = badges.debtGem > 0
                                 ? LocalizeExtention::GetCountFormat("str_badge_minus", badges.debtGem, badges.debtGem)
                                 : std::string();
    sliderText->SetText(Format("{0} / {1} {2}", badges.mileage.Value(), need, debt));
    debtNoticeObj->SetActive(badges.debtGem > 0);
    unUseMileageText->SetText(Format(kOneTakenFormat, badges.unUseMileage.Value()));
    unUseMileageReddot->SetActive(badges.unUseMileage.Value() > 0);
    // The two roots exclude each other: feeding while the bar is short, inviting once it is full.
    const bool full = badges.mileage.Value() >= need;
    unUseRoot->SetActive(!full);
    useRoot->SetActive(full);
}

void PopupBadgeList::RefreshInviteBtn() {
    // CanInvite only asks and spends nothing; the tap calls Invite, which answers with a refusal
    // of its own.
    const BadgeSystem::InviteRefusal refusal = GameRoot::BadgeSystem().CanInvite();
    getInviteItemBtn->SetInteractable(refusal == BadgeSystem::InviteRefusal::None);
    // A stage with no working machine cannot host the critic: the reason stands beside the button, full bar or not.
    noMachineLock->SetActive(!BadgeSystem::HasUsableMachine());
}

void PopupBadgeList::RefreshDialog() {
    const auto critic = GameRoot::BadgeSystem().curCritic;
    if (!critic || critic->dialog_count < 1) return;
    // The critic's lines are keys that end in a number counted from 1, which is why the upper
    // bound is dialog_count + 1. A tap on the dialog comes here too and may draw the same line
    // again.
    const int n = Random::Range(1, critic->dialog_count + 1);
    criticDialogText->SetText(LocalizeExtention::GetString(critic->dialog + std::to_string(n)));
}

void PopupBadgeList::OnClickMileage() {
    BadgeData& badges = Badges();
    if (badges.unUseMileage.Value() < 1) {
        // Ends the hold.
        usingMileageBtn->Object().SetActive(false);
        usingMileageBtn->Object().SetActive(true);
        // Tells the player that there are no points to feed. The hold is ended first, or each
        // further press event would open another toast.
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {this,
             [](PopupToastmessage& toast) { toast.Show("", LocalizeExtention::GetString("str_badge_Info_06")); }});
        return;
    }
    badges.UseMileage();
    RefreshMileage();
    SoundPlayer::PlaySound("effect_badge_feed");
    // The point rises over the critic, who bounces at each.
    const SceneObject& over = mileageEffectTrans ? *mileageEffectTrans : criticImg->Object();
    // Only the horizontal position varies, by up to 30 units to either side, so that points fed in
    // quick succession do not rise on top of each other.
    const Vec2 at = over.Position() + Vec2{Random::Range(-kFeedSpread, kFeedSpread), 0};
    const Sprite icon = spUpEffectIcon;
    GameRoot::EffectSystem().Play<MlikFeedEffect>(at, {this, [icon](MlikFeedEffect& effect) {
                                                           effect.SetIcon(icon);
                                                           effect.SetAutoRemove(true, kFeedEffectSeconds);
                                                       }});
    // Holding the button feeds faster than a bounce ends. Killing the old tween can leave the
    // picture enlarged, so the scale goes back to 1 before the new one starts; without that the
    // critic could start its next bounce at the wrong size.
    Tweens::Kill(kCriticBounce);
    criticImg->Object().SetLocalScale(1.0f);
    Tweens::Sequence(this)
        .Append(Tweens::Scale(criticImg, 1.08f, 0.08f).SetEase(Ease::OutQuad))
        .Append(Tweens::Scale(criticImg, 1.0f, 0.22f).SetEase(Ease::OutBack))
        .SetUnscaled()
        .SetId(kCriticBounce);
}

void PopupBadgeList::OnClickGetInviteBtn() {
    ::BadgeSystem& system = GameRoot::BadgeSystem();
    // A refused invitation leaves the popup open and changes nothing on screen.
    if (system.Invite() != BadgeSystem::InviteRefusal::None) return;
    // Hidden first: the last popup to close brings the HUD back, which the visit puts away.
    Hide();
    // On a drive-thru stage the verdict opens directly, with no toast, treat or camera lock from
    // StartVisit. The music and the hidden slot and upgrade markers below apply to both ways.
    if (BadgeSystem::IsDriveThruStage()) {
        GameRoot::UISystem().OpenUI<PopupCriticDirection>(
            {GameRoot::Lifetime(), [](PopupCriticDirection& popup) { popup.Init(); }});
    } else {
        StartVisit();
    }
    SoundPlayer::PlayBGM("bgm_badge");
    GameRoot::UISystem().SetFloatingUITargetActive<InGameOpenSlot>(false);
    GameRoot::UISystem().SetFloatingUITargetActive<InGameUpgradeUI>(false);
}

void PopupBadgeList::InitNextCritic(int curIdx) {
    // Call this after Init and with the critic tab open, since a redraw of the badge tab hides the
    // presentation. At the last critic there is no next one and nothing is shown.
    const auto current = Morvasta::BadgeCritic::GetData(curIdx);
    const auto next = Morvasta::BadgeCritic::GetData(curIdx + 1);
    if (!current || !next) return;
    nextCriticAniobj->SetActive(true);
    curCriticAniImg->SetSprite(Config::GetCriticImg(current->icon));
    nextCriticAniImg->SetSprite(Config::GetCriticImg(next->icon));
}

void PopupBadgeList::OnHideAfter() {
    UIBase::OnHideAfter();
    // The tab asked for holds for one opening: the popup goes back to the critic tab unless the
    // next caller sets OpenTab again.
    OpenTab = Tab::Critic;
    valueUpRoot->SetActive(false);
    getAniObj->SetActive(false);
    nextCriticAniobj->SetActive(false);
}

// The presentation

void PopupCriticDirection::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("confirmBtn", btn);
    fields.Link("badgeImg", badgeImg);
    fields.Link("criticImg", criticImg);
    fields.Link("criticText", criticText);
    fields.Link("gradeBg", gradeBg);
    fields.Link("gradeText", gradeText);
}

void PopupCriticDirection::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, &PopupCriticDirection::OnClickBtn);
}

void PopupCriticDirection::Init() {
    const ::BadgeSystem& system = GameRoot::BadgeSystem();
    const auto critic = system.curCritic;
    // Remembered for OnClickBtn, which still needs the number of this critic after InitCritic has
    // been called. It is 0 when there is none.
    criticIdx = critic ? critic->idx : 0;
    const auto [badge, count] = system.tempRewrad;
    badgeImg->SetSprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Badge, badge, -1));
    if (critic) criticImg->SetSprite(Config::GetCriticImg(critic->icon));
    criticText->SetText(
        LocalizeExtention::GetString(Format("str_badge_critic_direct_5_{0}", Random::Range(1, kCriticLines + 1))));
    // Without a row for the badge, the grade's text and colour stay as they were.
    if (const auto row = Morvasta::BadgeList::GetData(badge)) {
        const Color color = BadgeSystem::GetBadgeColor(row->grade);
        gradeBg->color = color;
        gradeText->SetText(BadgeSystem::GetBadgeGradeText(row->grade));
    }
    SoundPlayer::PlaySound("effect_badge_get");
}

void PopupCriticDirection::OnClickBtn() {
    Hide();
    ::BadgeSystem& system = GameRoot::BadgeSystem();
    // Adds up the steps needed to finish this critic and all before it. With unlock counts of 3, 5
    // and 7, the second critic gives 8, so a saved step of exactly 8 means that this visit
    // completed it.
    int threshold = 0;
    for (const Morvasta::BadgeCriticData& row : Morvasta::BadgeCritic::DataList()) {
        if (row.idx <= criticIdx) threshold += row.unlock_count;
    }
    // The reward and the critic's number are copied out before InitCritic below, so neither the
    // effect nor its callback depends on what that call leaves behind.
    const auto [badge, count] = system.tempRewrad;
    const int critic = criticIdx;
    ProjectUtility::PlayGoodsEffect(
        Screen::Size() * 0.5f, static_cast<int>(Config::RewardType::Badge), badge, -1, BigInt(count), false,
        {GameRoot::Lifetime(),
         [critic, threshold] {
             // Checked when the effect calls back, not at the tap. The list reopens only if there
             // is a next critic and the step stands exactly on the threshold; at any other step
             // the critic is still the same and there is nothing to present.
             if (!Morvasta::BadgeCritic::GetData(critic + 1)) return;
             if (GameRoot::UserData().badgeData.step != threshold) return;
             GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [critic](PopupBadgeList& popup) {
                                                              // Set before Init, which reads it, and
                                                              // InitNextCritic comes last because it lays the
                                                              // presentation over the tab that Init has drawn.
                                                              popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                              popup.Init();
                                                              popup.InitNextCritic(critic);
                                                          }});
         }},
        0, {}, false, false);
    // Comes after the reward effect has been started, since the effect takes its badge and count
    // from the visit that is being cleared up here.
    system.InitCritic();
    GameRoot::TreatSystem().ForceEndTreat(kCriticTreat);
}

void PopupCriticDirection::OnHideAfter() {
    UIBase::OnHideAfter();
    // The critic's music ends with its verdict: the player's own setting and the place's music come back.
    SoundPlayer::BgmSwitch(GameRoot::UserData().Bgm);
    SceneSystem::SetBgm(GameRoot::CurGameType());
}

// The toast

void PopupToastCritic::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("titleText", titleText);
    fields.Link("descText", descText);
    fields.Link("image", image);
}

void PopupToastCritic::Init() {
    // The toast can come up without a current critic: the title then has an empty name and the
    // picture stays as it was.
    const auto critic = GameRoot::BadgeSystem().curCritic;
    titleText->SetText(LocalizeExtention::GetFormat("str_badge_critic_direct_1",
                                                    critic ? LocalizeExtention::GetString(critic->name) : ""));
    descText->SetKey("str_badge_critic_direct_2");
    if (critic) image->SetSprite(Config::GetCriticImg(critic->small_icon));
}

// Closes the toast from outside the class; nothing in Init sets a time for it to go.
void PopupToastCritic::SetTriggerHide() {
    Hide();
}
