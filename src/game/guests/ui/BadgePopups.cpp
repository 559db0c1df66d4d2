/*
 * Shows a badge's detail, the result of unlocking or ranking it up, and the odds of the critics'
 * rewards. The detail popup asks BadgeSystem for each change and then redraws itself from the
 * save. For an unlock or a rank up it notes the old figures as text before the change and hands
 * them to the result popup, which shows them beside the new ones. The odds popup pages through the
 * critics, starting at the current one.
 */
#include "game/guests/ui/BadgePopups.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Config.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/SavedInt.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PackageComponent.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(ItemBadgeCollect);
REGISTER_COMPONENT(PopupBadgeDetail);
REGISTER_COMPONENT(ItemBadgeLevelUpObj);
REGISTER_COMPONENT(PopupBadgeLevelUp);
REGISTER_COMPONENT(ItemBadgeRankInfo);
REGISTER_COMPONENT(PopupBadgeRatioInfo);
REGISTER_COMPONENT(PopupBadgeInfo);
REGISTER_COMPONENT(ItemBadgeCritic);

namespace {

BadgeData& Badges() {
    return GameRoot::UserData().badgeData;
}

// Reads the buff for the Badge source, while the detail's forecast uses the overload that names no
// source.
float BadgeFactor() {
    return GameRoot::BuffSystem().GetBuffValue(BuffSystem::Badge, BuffSystem::BuffType::TotalValueMultifly,
                                               BuffSystem::BuffTarget::SlotGroupAll);
}

const Morvasta::BadgeRankData* TopRank() {
    // The table's last row is taken as the top rank, so its rows must stay in rising order. An
    // empty table gives null.
    const auto ranks = Morvasta::BadgeRank::DataList();
    return ranks.empty() ? nullptr : &ranks.back();
}

const Morvasta::BadgeRankData* FirstRank() {
    const auto ranks = Morvasta::BadgeRank::DataList();
    return ranks.empty() ? nullptr : &ranks.front();
}

/// Halves to even, as the revenue figures round.
int RoundEven(float value) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(static_cast<double>(value)));
}

Sprite BadgeIcon(int badgeIdx) {
    return ProjectUtility::GetRewardIconImg(Config::RewardType::Badge, badgeIdx, -1);
}

/// The badge's package of a kind (the unlock or the growth), or null.
Morvasta::RowRef<Morvasta::ShopPackageData> PackageOf(int packageType, int badgeIdx) {
    // The badge is looked for in the package's first element only; a package that names it in a
    // later one is not found.
    return Morvasta::ShopPackage::Find([&](const Morvasta::ShopPackageData& row) {
        return row.package_type == packageType && row.element_type1 == static_cast<int>(Config::RewardType::Badge) &&
               row.element_idx1 == badgeIdx;
    });
}

/// An unlocked badge no longer needs its unlock package.
void RetireUnlockPackage(int badgeIdx) {
    const auto package = PackageOf(BadgeSystem::kUnlockPackageType, badgeIdx);
    if (!package || Badges().activeUnlockPackage.count(package->idx) == 0) return;
    // The entry is erased before the shop assigns its packages again, so that step already works
    // without it.
    Badges().activeUnlockPackage.erase(package->idx);
    GameRoot::ShopSystem().AssignPackage();
    RequestSave();
}

}  // namespace

namespace BadgeTexts {

std::string Multiplier(float value) {
    // The value is the bonus above 1: 0.25 shows as X1.25.
    const float m = std::trunc((value + 1.0f) * 1000.0f) / 1000.0f;
    return "X" + Format("{0:F2}", m);
}

std::string BuffValue() {
    // Comes without the X, which callers put in front; the result popup receives this text as its
    // old figure.
    return Format("{0:N3}", BadgeFactor());
}

std::string TotalMultiplier() {
    return "X" + Format("{0:F3}", BadgeFactor());
}

std::string RevenuePercent() {
    // Comes without the percent sign, which the result item appends.
    return ProjectUtility::GetThousandCommaText(ProjectUtility::GetRealTotalValue());
}

}  // namespace BadgeTexts

// The strip's medal

void ItemBadgeCollect::Describe(Fields& fields) {
    fields.Link("img", img);
    fields.Link("dimImg", dimImg);
    fields.Link("dim", dim);
    fields.Link("getObj", getObj);
}

void ItemBadgeCollect::Refresh(const Sprite& sprite, bool isDim, bool isGet) {
    img->SetSprite(sprite);
    // The dimmed copy needs the same sprite, or a cell used again would still carry its former
    // badge there.
    dimImg->SetSprite(sprite);
    dim->SetActive(isDim);
    // Shown again, so that its mark's animation starts over.
    getObj->SetActive(false);
    getObj->SetActive(isGet);
}

// The detail

void PopupBadgeDetail::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("gradeBg", gradeBg);
    fields.Link("gradeText", gradeText);
    fields.Link("icon", icon);
    fields.Link("frame", frame);
    fields.Link("nameText", nameText);
    fields.Links("rankObj", rankObj);
    fields.Links("nextRankFxObj", nextRankFxObj);
    fields.Link("curLevelText", curLevelText);
    fields.Link("levelArrow", levelArrow);
    fields.Link("nextLevelText", nextLevelText);
    fields.Link("multiflyGroup", multiflyGroup);
    fields.Link("curMultiflyText", curMultiflyText);
    fields.Link("multiflyArrow", multiflyArrow);
    fields.Link("nextMultiflyText", nextMultiflyText);
    fields.Link("totalGroup", totalGroup);
    fields.Link("curTotalText", curTotalText);
    fields.Link("totalArrow", totalArrow);
    fields.Link("nextTotalText", nextTotalText);
    fields.Links("costIcons", costIcons);
    fields.Link("getGroup", getGroup);
    fields.Link("getBtn", getBtn);
    fields.Link("getCountText", getCountText);
    fields.Link("getReddot", getReddot);
    fields.Link("levelUpGroup", levelUpGroup);
    fields.Link("levelUpCostText", levelUpCostText);
    fields.Link("levelUpBtn", levelUpBtn);
    fields.Link("rankUpGroup", rankUpGroup);
    fields.Link("rankUpCostText", rankUpCostText);
    fields.Link("rankUpBtn", rankUpBtn);
    fields.Link("maxGroup", maxGroup);
    fields.Link("valueUpRoot", valueUpRoot);
    fields.Link("valueUpText", valueUpText);
    fields.Link("packageGroup", packageGroup);
    fields.Link("unlockPackage", unlockPackage);
    fields.Link("growthPackage", growthPackage);
}

void PopupBadgeDetail::OnCreate() {
    UIBase::OnCreate();
    // Handlers are added once at creation, so Init may run repeatedly on the same popup without a
    // tap counting twice.
    levelUpBtn->onClick.Add(this, &PopupBadgeDetail::OnClickLevelUp);
    rankUpBtn->onClick.Add(this, &PopupBadgeDetail::OnClickRankUp);
    getBtn->onClick.Add(this, &PopupBadgeDetail::OnClickGet);
}

void PopupBadgeDetail::Init(int idx, bool showPackage, bool hide) {
    // Both members must be set before Refresh below, which reads them to choose the badge and to
    // hide the buttons.
    badgeIdx = idx;
    hideBtn = hide;
    // These parts depend on the badge's row alone. What changes with level, rank or pieces is
    // drawn by Refresh.
    if (const auto row = Morvasta::BadgeList::GetData(idx)) {
        const auto grade = static_cast<Config::CostumeGrade>(row->grade);
        const Color background = Config::GetImageColor(Config::GetGradeImageColorKey(grade, "Costume_Frame_BG"));
        gradeBg->color = background;
        gradeText->SetText(BadgeSystem::GetBadgeGradeText(row->grade));
        frame->color = Config::GetImageColor(Config::GetGradeImageColorKey(grade, "Costume_Frame_Inner"));
        for (const Ref<Image>& cost : costIcons) cost->SetSprite(BadgeIcon(idx));
        nameText->SetText(LocalizeExtention::GetString(row->name));
    }
    Refresh();
    valueUpRoot->SetActive(false);
    packageGroup->SetActive(showPackage);
    // Both cards go off first, since an earlier Init may have left one showing.
    unlockPackage->Object().SetActive(false);
    growthPackage->Object().SetActive(false);
    if (!showPackage) return;
    const auto unlock = PackageOf(BadgeSystem::kUnlockPackageType, idx);
    const auto growth = PackageOf(BadgeSystem::kGrowthPackageType, idx);
    // A package must be in the active set as well as in the table. An active unlock package goes
    // before a growth package, and with neither the whole group is hidden.
    if (unlock && Badges().activeUnlockPackage.count(unlock->idx) > 0) {
        ShowPackageCard(*unlockPackage, unlock->idx);
    } else if (growth && Badges().activeGrowthPackage.count(growth->idx) > 0) {
        ShowPackageCard(*growthPackage, growth->idx);
    } else {
        packageGroup->SetActive(false);
    }
}

void PopupBadgeDetail::ShowPackageCard(PackageComponent& card, int packageIdx) {
    card.Object().SetActive(true);
    // When the package page calls back, Init runs again for the badge this popup holds at that
    // moment. Cards and counts are then drawn afresh, and the buttons return because hide is
    // passed as false.
    card.Set(packageIdx, false, false, {this, [this](int idx) {
                                            ProjectUtility::ShowPagePackage(
                                                ShopSystem::InAppPurchaseLocation::badge, idx,
                                                {this, [this] { Init(badgeIdx, true, false); }}, true,
                                                PagePackage::Place::hud, Ref<Morvasta::UIBase>(this));
                                        }});
}

// Redraws everything that depends on the player's progress. A badge with no record reads as count,
// level and rank 0, so the same path serves badges not yet met.
void PopupBadgeDetail::Refresh() {
    const auto row = Morvasta::BadgeList::GetData(badgeIdx);
    const auto badge = Badges().FindBadge(badgeIdx);
    const int count = badge ? badge->count : 0;
    const int level = badge ? badge->level : 0;
    const int rank = badge ? badge->rank : 0;
    auto rankRow = Morvasta::BadgeRank::GetData(rank);
    // If the badge's rank has no row, the first rank stands in and supplies the level limit and
    // the costs.
    const Morvasta::BadgeRankData* R = rankRow ? rankRow.Get() : FirstRank();
    const Morvasta::BadgeRankData* T = TopRank();
    if (!R || !T) return;

    for (const Ref<SceneObject>& fx : nextRankFxObj) fx->SetActive(false);
    // The rank is a count of lit marks: rank 2 lights indexes 0 and 1.
    for (std::size_t i = 0; i < rankObj.size(); ++i) rankObj[i]->SetActive(static_cast<int>(i) < rank);
    icon->SetSprite(ProjectUtility::GetBadgeImg(badgeIdx, rank));
    nameText->SetText(row ? LocalizeExtention::GetString(row->name) : std::string());

    // With a rank cost of 3, a base of 5 and 2 more per level, level 4 pays 3 + 5 + 2 * 3 = 14.
    // The lower bound keeps level 0 from reducing the price.
    const int levelUpCost =
        R->rank_upgrade_cost + (row ? row->upgrade_cost + row->upgrade_cost_add * std::max(level - 1, 0) : 0);
    levelUpCostText->SetText(Format("{0} / {1}", count, levelUpCost));
    rankUpCostText->SetText(Format("{0} / {1}", count, R->rank_up_cost));

    // The four groups exclude one another: they are cleared here and the branches below show one
    // of them.
    for (SceneObject* group : {maxGroup.Get(), rankUpGroup.Get(), levelUpGroup.Get(), getGroup.Get()}) {
        group->SetActive(false);
    }
    // The level limit is tested first, because at the limit the next step is a rank up or, at the
    // top rank, nothing more.
    if (level == R->max_lv) {
        if (rank < T->rank) {
            rankUpGroup->SetActive(true);
            rankUpBtn->SetInteractable(count >= R->rank_up_cost);
        } else {
            maxGroup->SetActive(true);
        }
    } else if (level < 1) {
        const int unlock = row ? row->unlock_value : 0;
        getGroup->SetActive(true);
        // A record of the badge is required too, so one never received cannot be opened even at an
        // unlock price of 0.
        const bool openable = badge && count >= unlock;
        getBtn->SetInteractable(openable);
        getReddot->SetActive(openable);
        getCountText->SetText(Format("{0} / {1}", count, unlock));
    } else {
        levelUpGroup->SetActive(true);
    }
    levelUpBtn->SetInteractable(count >= levelUpCost);

    curLevelText->SetText(Format("Lv.{0}/{1}", level, R->max_lv));

    // The top needs both the last rank and its highest level; a badge at the limit of a lower rank
    // still has a next step to show.
    const bool atTop = level == R->max_lv && rank == T->rank;
    for (SceneObject* next : {levelArrow.Get(), &nextLevelText->Object(), multiflyArrow.Get(),
                              &nextMultiflyText->Object(), totalArrow.Get(), &nextTotalText->Object()}) {
        next->SetActive(!atTop);
    }
    // Stays 0 at the top, where the forecast worked out from it further down is hidden.
    float v = 0;
    if (!atTop) {
        if (badge && level > 0) {
            v = BadgeSystem::CalcValue(badge.get(), level + 1);
            if (level + 1 > R->max_lv) {
                // A rank up raises the limit and not the level: from 10/10, with a next limit of
                // 20, the text reads Lv.10/20.
                const auto nextRank = Morvasta::BadgeRank::GetData(rank + 1);
                nextLevelText->SetText(Format("Lv.{0}/{1}", R->max_lv, nextRank ? nextRank->max_lv : R->max_lv));
                // The current rank, counted from 1, is also the index of the next mark: at rank 2
                // the effect plays on index 2, the third.
                if (rank >= 0 && rank < static_cast<int>(nextRankFxObj.size())) nextRankFxObj[rank]->SetActive(true);
            } else {
                nextLevelText->SetText(Format("Lv.{0}/{1}", level + 1, R->max_lv));
            }
        } else {
            // A badge still to unlock shows what it gives at its very top.
            BadgeData::Badge top{.idx = badgeIdx, .rank = T->rank, .level = T->max_lv};
            v = BadgeSystem::CalcValue(&top, T->max_lv);
            nextLevelText->SetText("Lv." + LocalizeExtention::GetString("str_max"));
        }
        // Cut to three decimals and not rounded, so the figure never overstates the bonus: 0.2567
        // gives X1.256.
        const float m = std::trunc((v + 1.0f) * 1000.0f) / 1000.0f;
        nextMultiflyText->SetText("X" + Format("{0:F3}", m));
    }
    const float now = std::trunc((BadgeSystem::CalcValue(badge.get(), level) + 1.0f) * 1000.0f) / 1000.0f;
    curMultiflyText->SetText("X" + Format("{0:F3}", now));

    // The staff value is a factor, so 12.5 becomes 1250 percent.
    const float r = GameRoot::BuffSystem().GetValueForAllStaff(false, false) * 100.0f;
    curTotalText->SetText(ProjectUtility::GetThousandCommaText(RoundEven(r)) + "%");
    // Starts at the base of 1 and leaves this badge out, because v brings its future value. With
    // 0.2 from the others and v at 0.3, the new multiplier is 1.5.
    float others = 1;
    for (const auto& held : Badges().listBadge) {
        // Also passed over are empty entries, badges not yet unlocked and badges whose row is not
        // in the table.
        if (!held || held->idx == badgeIdx || held->level <= 0 || !Morvasta::BadgeList::GetData(held->idx)) continue;
        others += BadgeSystem::CalcValue(held.get(), held->level);
    }
    const float factor = GameRoot::BuffSystem().GetBuffValue(BuffSystem::BuffType::TotalValueMultifly,
                                                             BuffSystem::BuffTarget::SlotGroupAll);
    // The present factor is divided out and the new sum put in: 3000 / 1.25 * 1.5 = 3600. A factor
    // of zero gives 0 instead of a division by it.
    const float next = factor > 0 ? r / factor * (v + others) : 0;
    nextTotalText->SetText(ProjectUtility::GetThousandCommaText(RoundEven(next)) + "%");

    // Must come last, since the branches above may have switched one of these groups on. The
    // maximum mark is left alone.
    if (hideBtn) {
        for (SceneObject* group : {levelUpGroup.Get(), rankUpGroup.Get(), getGroup.Get()}) group->SetActive(false);
    }
}

void PopupBadgeDetail::OnClickLevelUp() {
    if (GameRoot::BadgeSystem().BadgeLevelUp(badgeIdx)) {
        SoundPlayer::PlaySound("effect_badge_levelup");
        // Off and on again, so that a second level up in a row starts the effect anew.
        valueUpRoot->SetActive(false);
        valueUpRoot->SetActive(true);
        valueUpText->SetText(LocalizeExtention::GetFormat("str_badge_buff_title", "X" + BadgeTexts::BuffValue()));
    }
    Refresh();
}

void PopupBadgeDetail::OnClickRankUp() {
    // Both figures are taken as text before the rank up, because afterwards the old values can no
    // longer be read.
    const std::string before = BadgeTexts::BuffValue();
    const std::string total = BadgeTexts::RevenuePercent();
    ::BadgeSystem& badges = GameRoot::BadgeSystem();
    if (badges.BadgeRankUp(badgeIdx)) {
        // The buffs are rebuilt before the result popup opens, since its Init reads the new
        // figures from them.
        badges.InitBuff();
        SoundPlayer::PlaySound("effect_badge_rankup");
        const int idx = badgeIdx;
        GameRoot::UISystem().OpenUI<PopupBadgeLevelUp>(
            {GameRoot::Lifetime(),
             [idx, before, total](PopupBadgeLevelUp& popup) { popup.Init(false, idx, before, total); }});
    }
    Refresh();
}

void PopupBadgeDetail::OnClickGet() {
    const auto badge = Badges().FindBadge(badgeIdx);
    const auto row = Morvasta::BadgeList::GetData(badgeIdx);
    // The conditions behind the button's state are checked again at the tap; only a badge still at
    // level 0 with enough pieces goes on.
    if (badge && row && badge->level == 0 && badge->count >= row->unlock_value) {
        const std::string before = BadgeTexts::BuffValue();
        const std::string total = BadgeTexts::RevenuePercent();
        if (GameRoot::BadgeSystem().BadgeLevelUp(badgeIdx)) {
            SoundPlayer::PlaySound("effect_badge_get");
            Hide();
            const int idx = badgeIdx;
            Callback<> landed;
            // The action is copied and bound to the game's lifetime, because this popup is already
            // hiding when it is handed on.
            if (getAniAction) landed = {GameRoot::Lifetime(), [action = getAniAction, idx] { action(idx); }};
            GameRoot::UISystem().OpenUI<PopupBadgeLevelUp>(
                {GameRoot::Lifetime(),
                 [idx, before, total](PopupBadgeLevelUp& popup) { popup.Init(true, idx, before, total); }},
                std::move(landed));
            RetireUnlockPackage(idx);
        }
    }
    Refresh();
}

void PopupBadgeDetail::OnHideAfter() {
    UIBase::OnHideAfter();
    valueUpRoot->SetActive(false);
}

// The result

void ItemBadgeLevelUpObj::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("frontLevelText", frontLevelText);
    fields.Link("backLevelText", backLevelText);
    fields.Links("rankStarObj", rankStarObj);
    fields.Links("rankStarAni", rankStarAni);
    fields.Link("curBadgeText", curBadgeText);
    fields.Link("nextBadgeText", nextBadgeText);
    fields.Link("curTotalText", curTotalText);
    fields.Link("nextTotalText", nextTotalText);
}

void ItemBadgeLevelUpObj::Init(bool isLeveUp, int idx, const std::string& curBadgeSum, const std::string& curTotal) {
    badgeIdx = idx;
    const auto badge = Badges().FindBadge(idx);
    // Without a row or a record the item keeps what it showed before.
    if (!Morvasta::BadgeList::GetData(idx) || !badge) return;
    const auto rank = Morvasta::BadgeRank::GetData(badge->rank);
    if (!rank) return;
    icon->SetSprite(ProjectUtility::GetBadgeImg(idx, badge->rank));
    // The save already holds the new level, so the old one is worked back: a badge just unlocked
    // is at level 1 and shows Lv.0/ until SetNextLevel. A rank up leaves the level as it is.
    frontLevelText->SetText(Format("Lv.{0}/", std::max(badge->level - (isLeveUp ? 1 : 0), 0)));
    backLevelText->SetText(std::to_string(rank->max_lv));
    for (std::size_t j = 0; j < rankStarObj.size(); ++j) rankStarObj[j]->SetActive(static_cast<int>(j) < badge->rank);
    // The animated stars wait for SetNextRank, so those of an earlier showing must be off.
    for (const Ref<SceneObject>& star : rankStarAni) star->SetActive(false);
    // The old figures come from the caller, while the new ones below are read now; the change must
    // therefore be in force before Init.
    curBadgeText->SetText("X" + curBadgeSum);
    curTotalText->SetText(curTotal + "%");
    nextBadgeText->SetText("X" + BadgeTexts::BuffValue());
    nextTotalText->SetText(BadgeTexts::RevenuePercent() + "%");
}

void ItemBadgeLevelUpObj::SetNextLevel() {
    if (const auto badge = Badges().FindBadge(badgeIdx)) {
        // Writes the level from the save, which turns the worked-back Lv.0/ of a new badge into
        // LV.1/.
        frontLevelText->SetText(Format("LV.{0}/", std::max(badge->level, 0)));
    }
}

void ItemBadgeLevelUpObj::SetNextRank() {
    const auto badge = Badges().FindBadge(badgeIdx);
    if (!badge) return;
    // Turns on the animated star of every rank reached, the newest included.
    for (std::size_t j = 0; j < rankStarAni.size(); ++j) rankStarAni[j]->SetActive(static_cast<int>(j) < badge->rank);
    icon->SetSprite(ProjectUtility::GetBadgeImg(badgeIdx, badge->rank));
}

void PopupBadgeLevelUp::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("titleText", titleText);
    fields.Link("getGroup", getGroup);
    fields.Link("getCloseBtn", getCloseBtn);
    fields.Link("getObj", getObj);
    fields.Link("rankUpGroup", rankUpGroup);
    fields.Link("rankUpCloseBtn", rankUpCloseBtn);
    fields.Link("rankUpObj", rankUpObj);
}

void PopupBadgeLevelUp::OnCreate() {
    UIBase::OnCreate();
    getCloseBtn->onClick.Add(this, [this] { Hide(); });
    rankUpCloseBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupBadgeLevelUp::OnShowAfter() {
    UIBase::OnShowAfter();
    // Once the popup is up, the badge steps to its new level or rank.
    WaitCallback(0.4f, {this, [this] {
                            // The member is read when the wait ends, so it is the value of the
                            // latest Init that picks the item to step.
                            if (isFirst) {
                                getObj->SetNextLevel();
                            } else {
                                rankUpObj->SetNextRank();
                            }
                        }});
}

void PopupBadgeLevelUp::Init(bool first, int idx, const std::string& curBadgeSum, const std::string& curTotal) {
    // Kept in the member for the delayed step in OnShowAfter, which has no access to the argument.
    isFirst = first;
    const bool isFirst = first;
    getGroup->SetActive(isFirst);
    rankUpGroup->SetActive(!isFirst);
    // Both items are filled although one group is hidden.
    getObj->Init(isFirst, idx, curBadgeSum, curTotal);
    rankUpObj->Init(isFirst, idx, curBadgeSum, curTotal);
    if (const auto row = Morvasta::BadgeList::GetData(idx)) {
        titleText->SetText(LocalizeExtention::GetFormat(isFirst ? "str_badge_get" : "str_badge_rank_up",
                                                        LocalizeExtention::GetString(row->name)));
    }
}

// The chances

void ItemBadgeRankInfo::Describe(Fields& fields) {
    fields.Link("bg", bg);
    fields.Link("icon", icon);
    fields.Link("nameText", nameText);
    fields.Link("ratioText", ratioText);
    fields.Link("soldOutObj", soldOutObj);
}

void ItemBadgeRankInfo::Init(int BadgeIdx, float ratio, bool isSoldOut) {
    const auto row = Morvasta::BadgeList::GetData(BadgeIdx);
    // An unknown badge leaves the cell's former colour and name in place.
    if (row) {
        bg->color = BadgeSystem::GetBadgeColor(row->grade);
        nameText->SetText(LocalizeExtention::GetString(row->name));
    }
    icon->SetSprite(BadgeIcon(BadgeIdx));
    // The ratio is a share of 1, so 0.25 reads 25%. A sold out badge shows no chance at all.
    ratioText->SetText(isSoldOut ? std::string() : Format("{0:N0}%", ratio * 100.0f));
    soldOutObj->SetActive(isSoldOut);
}

void PopupBadgeRatioInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("criticImg", criticImg);
    fields.Link("criticIdxText", criticIdxText);
    fields.Link("criticNameText", criticNameText);
    fields.Link("lockObj", lockObj);
    fields.Link("leftBtn", leftBtn);
    fields.Link("rightBtn", rightBtn);
    fields.Link("listRoot", listRoot);
}

void PopupBadgeRatioInfo::OnCreate() {
    UIBase::OnCreate();
    leftBtn->onClick.Add(this, &PopupBadgeRatioInfo::OnClickLeft);
    rightBtn->onClick.Add(this, &PopupBadgeRatioInfo::OnClickRight);
    // Cells are gathered from the layout and not created, so their number limits how many badges a
    // page can show. Inactive ones are included, because Refresh switches cells on as it needs
    // them.
    rankInfos.clear();
    for (ItemBadgeRankInfo* cell : listRoot->GetAllInChildren<ItemBadgeRankInfo>(Search::IncludeInactive)) {
        rankInfos.emplace_back(cell);
    }
}

void PopupBadgeRatioInfo::Init() {
    const auto critic = GameRoot::BadgeSystem().curCritic;
    // Without a current critic the page index is 0, and Refresh draws nothing unless the table has
    // such a row.
    curIdx = critic ? critic->idx : 0;
    Refresh();
}

void PopupBadgeRatioInfo::Refresh() {
    // The pages are the critics'.
    const auto critic = Morvasta::BadgeCritic::GetData(curIdx);
    if (!critic) return;
    criticImg->SetSprite(Config::GetCriticImg(critic->icon));
    criticIdxText->SetText(std::to_string(curIdx));
    criticNameText->SetText(LocalizeExtention::GetString(critic->name));
    const auto current = GameRoot::BadgeSystem().curCritic;
    // Critics past the current one are marked as locked; with no current critic none is.
    lockObj->SetActive(current && current->idx < curIdx);

    // All cells go off first, since the page shown before may have used more of them.
    for (const Ref<ItemBadgeRankInfo>& cell : rankInfos) cell->Object().SetActive(false);
    const int list = critic->reward_list_idx;
    const auto rows = Morvasta::BadgeCriticReward::FindAll(
        [list](const Morvasta::BadgeCriticRewardData& row) { return row.idx == list; });
    int sum = 0;
    for (const auto* row : rows) {
        // Closed rewards stay out of the sum, so the open ones share the whole chance. With ratios
        // 60, 20 and 20 and the last one closed, the shares are 75%, 25% and sold out. A negative
        // ratio counts as 0.
        if (BadgeSystem::IsOpenReward(*row)) sum += std::max(row->ratio, 0);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i >= rankInfos.size()) {
            Log::Warning(Format("The odds page has {0} cells for critic {1}'s {2} badges", rankInfos.size(), curIdx,
                                rows.size()));
            break;
        }
        const bool open = BadgeSystem::IsOpenReward(*rows[i]);
        // The test of the sum avoids a division by zero when no open reward has a ratio.
        const float share =
            open && sum > 0 ? static_cast<float>(std::max(rows[i]->ratio, 0)) / static_cast<float>(sum) : 0.0f;
        rankInfos[i]->Object().SetActive(true);
        rankInfos[i]->Init(rows[i]->reward_idx, share, !open);
    }
    const auto critics = Morvasta::BadgeCritic::DataList();
    // The arrows compare with the first and last rows, which relies on the table being ordered by
    // index.
    leftBtn->Object().SetActive(!critics.empty() && curIdx > critics.front().idx);
    rightBtn->Object().SetActive(!critics.empty() && curIdx < critics.back().idx);
}

void PopupBadgeRatioInfo::OnClickLeft() {
    // Pages move by one index and only onto an existing row, so a gap in the numbering stops the
    // paging there.
    if (Morvasta::BadgeCritic::GetData(curIdx - 1)) {
        --curIdx;
        Refresh();
    }
}

void PopupBadgeRatioInfo::OnClickRight() {
    if (Morvasta::BadgeCritic::GetData(curIdx + 1)) {
        ++curIdx;
        Refresh();
    }
}

// A critic cell

void ItemBadgeCritic::Describe(Fields& fields) {
    fields.Link("image", image);
    fields.Link("nameText", nameText);
    fields.Link("costBtn", costBtn);
    fields.Link("costText", costText);
    fields.Link("costIcon", costIcon);
}

void ItemBadgeCritic::Init(int _critic) {
    // The number is stored even if the table has no such critic; picture and name then stay as
    // they were.
    critic = _critic;
    const auto row = Morvasta::BadgeCritic::GetData(_critic);
    if (!row) return;
    image->SetSprite(Config::GetCriticImg(row->icon));
    // The name is the row's text key: shown as the key it is, it would mean nothing to a player.
    nameText->SetText(LocalizeExtention::GetString(row->name));
}
