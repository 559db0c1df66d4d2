#include "game/guests/ui/PopupBadgeList.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Random.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/SceneSystem.h"
#include "game/guests/BadgeSystem.h"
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
#include "game/tutorial/TutorialRegister.h"
#include "game/tutorial/TutorialSystem.h"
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

constexpr int kCriticTreat = 901;
constexpr int kCriticLines = 5;

BadgeData& Badges() {
    return GameRoot::UserData().badgeData;
}

/// "X1.23": a multiplier part as the factor that it makes, cut to thousandths.
std::string Multiplier(float value) {
    const float m = std::trunc((value + 1.0f) * 1000.0f) / 1000.0f;
    return "X" + Format("{0:F2}", m);
}

std::string TotalMultiplier() {
    const float total = GameRoot::BuffSystem().GetBuffValue(BuffSystem::Badge, BuffSystem::BuffType::TotalValueMultifly,
                                                            BuffSystem::BuffTarget::SlotGroupAll);
    return "X" + Format("{0:F3}", total);
}

const Morvasta::BadgeRankData* TopRank() {
    const auto ranks = Morvasta::BadgeRank::DataList();
    return ranks.empty() ? nullptr : &ranks.back();
}

/// The critic comes in: the HUD makes way, the toast announces it, its treat starts and the camera stays put.
void StartVisit() {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (HUDTotal* hud = ui.GetUI<HUDTotal>()) hud->ScreenAction(false);
    ui.OpenUI<PopupToastCritic>({GameRoot::Lifetime(), [](PopupToastCritic& toast) { toast.Init(); }});
    GameRoot::TreatSystem().UseTreat(kCriticTreat, false, false);
    if (InGameMode* mode = GameRoot::InGameSystem().CurInGame.Get()) {
        if (PanAndZoom* camera = mode->IngameCamera()) {
            camera->SetAllowMove(false);
            camera->ForceEndTouch();
            camera->ignoreUI = true;
        }
    }
}

}  // namespace

// A badge cell

void ItemBadge::Describe(Fields& fields) {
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
    fields.Link("lvUpCountText", lvUpCountText);
    fields.Link("rankUpBtn", rankUpBtn);
    fields.Link("getBtn", getBtn);
    fields.Link("maxObj", maxObj);
    fields.Link("lockObj", lockObj);
}

void ItemBadge::OnCreate() {
    getBtn->onClick.Add(this, &ItemBadge::OnClickGet);
    lvUpBtn->onClick.Add(this, &ItemBadge::OnClickLevelUp);
    rankUpBtn->onClick.Add(this, &ItemBadge::OnClickRankUp);
}

void ItemBadge::Init(int idx, bool inventory, float percent) {
    badgeIdx = idx;
    isInventory = inventory;
    const auto row = Morvasta::BadgeList::GetData(idx);
    if (!row) return;
    icon->SetSprite(ProjectUtility::GetBadgeImg(idx, 1));
    bg->color = BadgeSystem::GetBadgeColor(row->grade);
    titleText->SetText(LocalizeExtention::GetString(row->name));
    if (isInventory) {
        percentText->Object().SetActive(false);
        Refresh();
        return;
    }
    lockObj->SetActive(false);
    areaBtn->SetActive(false);
    for (const Ref<SceneObject>& star : rankObj) star->SetActive(false);
    nameText->Object().SetActive(false);
    curMultiflyText->Object().SetActive(false);
    arrowMultiflyObj->SetActive(false);
    nextMultiflyText->Object().SetActive(false);
    percentText->Object().SetActive(true);
    percentText->SetText(Format("{0:F1}%", percent * 100.0f));
}

void ItemBadge::Refresh() {
    const auto row = Morvasta::BadgeList::GetData(badgeIdx);
    if (!row || !isInventory) return;
    const auto badge = Badges().FindBadge(badgeIdx);
    const int level = badge ? badge->level : 0;
    const int rank = badge ? badge->rank : 0;
    if (badge && level == 0 && badge->count > 0 && GameRoot::TutorialSystem().IsActive("31", true)) {
        TutorialRegister* target = getBtn->Object().Get<TutorialRegister>();
        if (!target) target = &getBtn->Object().Add<TutorialRegister>();
        target->AddData(TutorialIdent::BadgeOpenableItem);
    }
    for (std::size_t i = 0; i < rankObj.size(); ++i) rankObj[i]->SetActive(level > 0 && static_cast<int>(i) < rank);
    if (rank > 0) icon->SetSprite(ProjectUtility::GetBadgeImg(badgeIdx, rank));
    nameText->Object().SetActive(true);
    nameText->SetText(Format("Lv.{0}", level));
    curMultiflyText->Object().SetActive(true);
    curMultiflyText->SetText(Multiplier(BadgeSystem::CalcValue(badge.get(), level)));
    nextMultiflyText->SetText(Multiplier(BadgeSystem::CalcValue(badge.get(), level + 1)));
    areaBtn->SetActive(true);
    lockObj->SetActive(level < 1);
    for (Button* button : {rankUpBtn.Get(), lvUpBtn.Get(), getBtn.Get()}) button->Object().SetActive(false);
    maxObj->SetActive(false);
    countText->Object().SetActive(true);
    const Morvasta::BadgeRankData* top = TopRank();
    const bool atTop = badge && top && rank == top->rank && level == top->max_lv;
    arrowMultiflyObj->SetActive(!atTop);
    nextMultiflyText->Object().SetActive(!atTop);
    if (!badge) {
        areaBtn->SetActive(false);
        countText->SetText(Format("{0} / {1}", 0, row->unlock_value));
        return;
    }
    const auto rankRow = Morvasta::BadgeRank::GetData(rank);
    if (level == 0) {
        countText->SetText(Format("{0} / {1}", badge->count, row->unlock_value));
        if (badge->count >= row->unlock_value) {
            getBtn->Object().SetActive(true);
            countText->Object().SetActive(false);
            if (!badge->isLockOpenShow) {
                badge->isLockOpenShow = true;
                RequestSave();
            }
        }
    } else if (rankRow && level < rankRow->max_lv) {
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

void ItemBadge::OnClickGet() {
    const auto badge = Badges().FindBadge(badgeIdx);
    const auto row = Morvasta::BadgeList::GetData(badgeIdx);
    if (!badge || !row || badge->level != 0 || badge->count < row->unlock_value) return;
    if (GameRoot::BadgeSystem().BadgeLevelUp(badgeIdx)) {
        SoundPlayer::PlaySound("effect_badge_get");
        ProjectUtility::IconGetEffect(Object().Position(), Object().Position(),
                                      ProjectUtility::GetBadgeImg(badgeIdx, badge->rank), {}, false, "Show");
    }
    Refresh();
    refreshAction();
}

void ItemBadge::OnClickLevelUp() {
    if (GameRoot::BadgeSystem().BadgeLevelUp(badgeIdx)) SoundPlayer::PlaySound("effect_badge_levelup");
    Refresh();
    refreshAction();
}

void ItemBadge::OnClickRankUp() {
    if (GameRoot::BadgeSystem().BadgeRankUp(badgeIdx)) {
        GameRoot::BadgeSystem().InitBuff();
        SoundPlayer::PlaySound("effect_badge_rankup");
    }
    Refresh();
    refreshAction();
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
    fields.Link("valueUpRoot", valueUpRoot);
    fields.Link("valueUpText", valueUpText);
    fields.Link("slider", slider);
    fields.Link("sliderText", sliderText);
    fields.Link("debtNoticeObj", debtNoticeObj);
    fields.Link("unUseRoot", unUseRoot);
    fields.Link("useRoot", useRoot);
    fields.Link("usingMileageBtn", usingMileageBtn);
    fields.Link("unUseMileageText", unUseMileageText);
    fields.Link("unUseMileageReddot", unUseMileageReddot);
    fields.Link("getInviteItemBtn", getInviteItemBtn);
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
}

void PopupBadgeList::OnCreate() {
    UIBase::OnCreate();
    toggle_Badge->onValueChanged.Add(this, [this](bool) { OnClickToggle(); });
    toggle_Critic->onValueChanged.Add(this, [this](bool) { OnClickToggle(); });
    usingMileageBtn->OnPressed.Add(this, &PopupBadgeList::OnClickMileage);
    getInviteItemBtn->onClick.Add(this, &PopupBadgeList::OnClickGetInviteBtn);
    criticDialogBtn->onClick.Add(this, &PopupBadgeList::RefreshDialog);
    // The current values are drawn by Refresh: these follow the changes only.
    GameRoot::BadgeSystem().isActive.OnChange(this, [this] { RefreshInviteBtn(); });
    Badges().mileage.OnChange(this, [this] { RefreshMileage(); });
    Badges().unUseMileage.OnChange(this, [this] { RefreshMileage(); });
}

PopupBadgeList::Tab PopupBadgeList::HudTab() {
    const auto& list = GameRoot::UserData().badgeData.listBadge;
    const bool pieces = std::ranges::any_of(list, [](const auto& badge) { return badge && badge->count > 0; });
    return pieces ? Tab::Badge : Tab::Critic;
}

void PopupBadgeList::Init() {
    CurTab = OpenTab;
    toggle_Badge->SetOnSilently(OpenTab == Tab::Badge);
    toggle_Critic->SetOnSilently(CurTab == Tab::Critic);
    SetCurArea();
    GameRoot::GameNotification().UpdateNotification(Category::BadgeUpgradable);
    GameNotificationSystem& dots = GameRoot::GameNotification();
    if (dots.IsOn(Category::CriticInvitable)) {
        GameRoot::UserData().dailyRefreshReddot.insert(static_cast<int>(Category::CriticInvitable));
        dots.UpdateNotification(Category::CriticInvitable);
    }
}

void PopupBadgeList::OnClickToggle() {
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
    valueUpRoot->SetActive(false);
    Refresh();
}

void PopupBadgeList::Refresh() {
    if (CurTab == Tab::Critic) {
        RefreshCritic();
        return;
    }
    RefreshBadge();
    nextCriticAniobj->SetActive(false);
}

void PopupBadgeList::RefreshBadge() {
    totalMultiflyValueText->SetText(TotalMultiplier());
    const float all = GameRoot::BuffSystem().GetValueForAllStaff(false, false) * 100.0f;
    afterTotalValueText->SetText(ProjectUtility::GetThousandCommaText(static_cast<int>(std::nearbyint(all))) + "%");
    std::vector<const Morvasta::BadgeListData*> rows;
    for (const Morvasta::BadgeListData& row : Morvasta::BadgeList::DataList()) rows.push_back(&row);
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
        cell.refreshAction = {
            this, [this] {
                RefreshBadge();
                valueUpRoot->SetActive(false);
                valueUpRoot->SetActive(true);
                valueUpText->SetText(LocalizeExtention::GetFormat("str_badge_buff_title", TotalMultiplier()));
            }};
        cell.Init(rows[i]->idx, true, 0);
    }
}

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
    allBadgeObj->SetActive(open.empty());
    int total = 0;
    for (const auto* row : open) total += std::max(row->ratio, 0);
    for (std::size_t i = 0; i < open.size() && i < rewardImgList.size(); ++i) {
        const float share = total > 0 ? static_cast<float>(open[i]->ratio) / static_cast<float>(total) : 0.0f;
        rewardImgList[i]->Init(open[i]->reward_idx, false, share);
        rewardImgList[i]->Object().SetActive(true);
    }
    noMachineLock->SetActive(system.CanInvite() == BadgeSystem::InviteRefusal::NoMachine);
    // TODO(shop): the Critic tab's package button: the assigned badge package (types 6 to 8) of the lowest order,
    // opening its page at location badge 26.
    // TODO(ads): the daily gem-mileage ad (placement GemMileage 31), adding badge_mileage_ad to the unused mileage.
}

void PopupBadgeList::RefreshMileage() {
    const ::BadgeSystem& system = GameRoot::BadgeSystem();
    const BadgeData& badges = Badges();
    const int need = system.badge_mileage;
    const float x = need > 0 ? static_cast<float>(badges.mileage.Value()) / static_cast<float>(need) : 0.0f;
    slider->SetValue(std::min(x, 1.0f));
    if (x >= 1) RefreshInviteBtn();
    inviteText->SetText(Format("{0} / 1", static_cast<int>(x)));
    const std::string debt =
        badges.debtGem > 0 ? LocalizeExtention::GetFormat("str_badge_minus", badges.debtGem) : std::string();
    sliderText->SetText(Format("{0} / {1} {2}", badges.mileage.Value(), need, debt));
    debtNoticeObj->SetActive(badges.debtGem > 0);
    unUseMileageText->SetText(std::to_string(badges.unUseMileage.Value()));
    unUseMileageReddot->SetActive(badges.unUseMileage.Value() > 0);
    const bool full = badges.mileage.Value() >= need;
    unUseRoot->SetActive(!full);
    useRoot->SetActive(full);
}

void PopupBadgeList::RefreshInviteBtn() {
    const BadgeSystem::InviteRefusal refusal = GameRoot::BadgeSystem().CanInvite();
    getInviteItemBtn->SetInteractable(refusal == BadgeSystem::InviteRefusal::None);
}

void PopupBadgeList::RefreshDialog() {
    const auto critic = GameRoot::BadgeSystem().curCritic;
    if (!critic || critic->dialog_count < 1) return;
    const int n = Random::Range(1, critic->dialog_count + 1);
    criticDialogText->SetText(LocalizeExtention::GetString(critic->dialog + std::to_string(n)));
}

void PopupBadgeList::OnClickMileage() {
    BadgeData& badges = Badges();
    if (badges.unUseMileage.Value() < 1) {
        // Ends the hold.
        usingMileageBtn->Object().SetActive(false);
        usingMileageBtn->Object().SetActive(true);
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {this,
             [](PopupToastmessage& toast) { toast.Show("", LocalizeExtention::GetString("str_badge_Info_06")); }});
        return;
    }
    badges.UseMileage();
    RefreshMileage();
    SoundPlayer::PlaySound("effect_badge_feed");
}

void PopupBadgeList::OnClickGetInviteBtn() {
    ::BadgeSystem& system = GameRoot::BadgeSystem();
    if (system.Invite() != BadgeSystem::InviteRefusal::None) return;
    // Hidden first: the last popup to close brings the HUD back, which the visit puts away.
    Hide();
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
    const auto current = Morvasta::BadgeCritic::GetData(curIdx);
    const auto next = Morvasta::BadgeCritic::GetData(curIdx + 1);
    if (!current || !next) return;
    nextCriticAniobj->SetActive(true);
    curCriticAniImg->SetSprite(Config::GetCriticImg(current->icon));
    nextCriticAniImg->SetSprite(Config::GetCriticImg(next->icon));
}

void PopupBadgeList::OnHideAfter() {
    UIBase::OnHideAfter();
    OpenTab = Tab::Critic;
    valueUpRoot->SetActive(false);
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
    criticIdx = critic ? critic->idx : 0;
    const auto [badge, count] = system.tempRewrad;
    badgeImg->SetSprite(ProjectUtility::GetRewardIconImg(Config::RewardType::Badge, badge, -1));
    if (critic) criticImg->SetSprite(Config::GetCriticImg(critic->icon));
    criticText->SetText(
        LocalizeExtention::GetString(Format("str_badge_critic_direct_5_{0}", Random::Range(1, kCriticLines + 1))));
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
    int threshold = 0;
    for (const Morvasta::BadgeCriticData& row : Morvasta::BadgeCritic::DataList()) {
        if (row.idx <= criticIdx) threshold += row.unlock_count;
    }
    const auto [badge, count] = system.tempRewrad;
    const int critic = criticIdx;
    ProjectUtility::PlayGoodsEffect(
        Screen::Size() * 0.5f, static_cast<int>(Config::RewardType::Badge), badge, -1, BigInt(count), false,
        {GameRoot::Lifetime(),
         [critic, threshold] {
             if (!Morvasta::BadgeCritic::GetData(critic + 1)) return;
             if (GameRoot::UserData().badgeData.step != threshold) return;
             GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [critic](PopupBadgeList& popup) {
                                                              popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                              popup.Init();
                                                              popup.InitNextCritic(critic);
                                                          }});
         }},
        0, {}, false, false);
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
    const auto critic = GameRoot::BadgeSystem().curCritic;
    titleText->SetText(LocalizeExtention::GetFormat("str_badge_critic_direct_1",
                                                    critic ? LocalizeExtention::GetString(critic->name) : ""));
    descText->SetKey("str_badge_critic_direct_2");
    if (critic) image->SetSprite(Config::GetCriticImg(critic->small_icon));
}

void PopupToastCritic::SetTriggerHide() {
    Hide();
}
