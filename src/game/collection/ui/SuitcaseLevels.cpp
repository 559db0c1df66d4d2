/*
 * Shows the chance of each costume grade in a box level, taken from the weights in the
 * SuitcaseUpgrade table, along with the reward tied to that level. A level cell adds up its row's
 * weights, turns each into a percentage and hands it to a grade cell; cells are cloned when there
 * are too few and reused afterwards, so each fill first clears what the last one left. The
 * level-up toast puts two level cells side by side, while the level popup shows either a scrolling
 * list of them or a single one. The popup also holds the claim of a reward: a reward cell passes
 * in the action, and the button or the closing of the popup runs it.
 */
#include "game/collection/ui/SuitcaseLevels.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/collection/SuitcaseDraw.h"
#include "game/collection/ui/CostumeLook.h"
#include "game/collection/ui/SuitcaseOpening.h"
#include "game/collection/ui/SuitcaseWidgets.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemRankPercentage);
REGISTER_COMPONENT(ItemSuitcaseRatio);
REGISTER_COMPONENT(PopupToastSuitcaseLevelUp);
REGISTER_COMPONENT(PopupSuitcaseLevelInfo);

namespace {

using Grade = Config::CostumeGrade;

// The number of ratio columns in a SuitcaseUpgrade row. The array in Ratio and the loops over
// grades rest on it, so a new grade column needs both this and the array changed.
constexpr int kGrades = 11;
constexpr int kDailyBox = 101;
constexpr int kCostumeReward = 3;

// The weight of a grade in a row, not yet a percentage. Grades count from 1 and the index is not
// checked, so callers must stay within 1 to kGrades.
int Ratio(const Morvasta::SuitcaseUpgradeData& row, int grade) {
    const int ratios[kGrades] = {row.grade1_ratio, row.grade2_ratio,  row.grade3_ratio, row.grade4_ratio,
                                 row.grade5_ratio, row.grade6_ratio,  row.grade7_ratio, row.grade8_ratio,
                                 row.grade9_ratio, row.grade10_ratio, row.grade11_ratio};
    return ratios[grade - 1];
}

/// The first level of the box, in table order, at which a grade has a chance.
int FirstLevelGiving(int suitcase, int grade) {
    for (const auto& row : Morvasta::SuitcaseUpgrade::DataList()) {
        if (row.idx == suitcase && Ratio(row, grade) > 0) return row.level;
    }
    // No level gives the grade. The toast compares this with the level reached, so the frame of
    // such a grade stays hidden.
    return -1;
}

}  // namespace

void ItemRankPercentage::Describe(Fields& fields) {
    fields.Link("GradeBG", GradeBG);
    fields.OptionalLink("GradeInnerBG", GradeInnerBG);
    fields.Links("GradeObj", GradeObj);
    fields.Link("PerText", PerText);
    fields.Link("newObj", newObj);
}

// Cells are reused, so every step mark and the new mark are cleared before the grade is drawn.
// SetNew therefore has to come after this call.
void ItemRankPercentage::Set(int grade, float percentage) {
    for (const Ref<SceneObject>& step : GradeObj) step->SetActive(false);
    newObj->SetActive(false);
    const Grade band = CostumeLook::Band(grade);
    int step = -1;
    // The two bands share one list of marks: Epic grades 5 and 6 light marks 0 and 1, and
    // Legendary goes on from grade 8 with mark 2. Lower grades of either band keep -1 and light
    // none.
    if (band == Grade::Epic && grade > 4) step = grade - 5;
    if (band == Grade::Legendary && grade > 7) step = grade - 6;
    // The list is linked from outside the code and may be shorter than the grades need; a step
    // beyond its end shows no mark.
    if (step >= 0 && step < static_cast<int>(GradeObj.size()))
        GradeObj[static_cast<std::size_t>(step)]->SetActive(true);
    const std::string name(EnumName(band));
    GradeBG->color = Config::GetImageColor("Costume_Frame_BG_" + name);
    if (GradeInnerBG) GradeInnerBG->color = Config::GetImageColor("Costume_Frame_Inner_" + name);
    // Tenths, and a whole number without its ".0".
    const long tenths = std::lround(percentage * 10.0f);
    // 12.34 becomes 123 tenths and reads 12.3%, while 50 becomes 500 tenths and reads 50%. A
    // chance below 0.05 rounds to 0 tenths and reads 0%.
    PerText->SetText(tenths % 10 != 0 ? Format("{0:F1}%", static_cast<float>(tenths) / 10.0f)
                                      : Format("{0}%", static_cast<int>(tenths / 10)));
}

void ItemRankPercentage::SetNew() {
    newObj->SetActive(true);
}

void ItemSuitcaseRatio::Describe(Fields& fields) {
    fields.Link("LevelText", LevelText);
    fields.Link("RatioObj", RatioObj);
    fields.Link("RatioRoot", RatioRoot);
    fields.Link("CurrentObj", CurrentObj);
    fields.Link("itemSuitCaseReward", itemSuitCaseReward);
    fields.Link("AreaLine", AreaLine);
    fields.Link("AreaRank", AreaRank);
}

// Fills the cell in two passes over the grades: the first finds the total weight and how many
// grades have a chance, the second writes the percentages. Without a table row both passes are
// skipped and no grade cell is shown.
void ItemSuitcaseRatio::SetLevel(int suitcase, int level, bool current, bool reverse, int curLevel) {
    // This has to precede SetRewardInfo, which hides the reward and its line again when the level
    // has none but never shows them.
    itemSuitCaseReward->Object().SetActive(suitcase == kDailyBox);
    AreaLine->SetActive(suitcase == kDailyBox);
    const auto row = Morvasta::SuitcaseUpgrade::GetData(suitcase, level);
    int sum = 0;
    int shown = 0;
    for (int g = 1; g <= kGrades && row; ++g) {
        sum += Ratio(*row, g);
        if (Ratio(*row, g) > 0) ++shown;
    }
    // Hidden cells count too, or each refill would clone new ones. Clones go under AreaRank while
    // the search covers RatioRoot, so their reuse depends on AreaRank lying below RatioRoot.
    auto cells = RatioRoot->GetAllInChildren<ItemRankPercentage>(Search::IncludeInactive);
    for (ItemRankPercentage* cell : cells) cell->Object().SetActive(false);
    while (static_cast<int>(cells.size()) < shown) {
        SceneObject& made = RatioObj->Clone(AreaRank.Get());
        made.SetActive(false);
        cells.push_back(made.Get<ItemRankPercentage>());
    }
    // Grades are visited from low to high, so a reversed fill starts at the last shown cell and
    // walks back: with three grades shown the lowest takes cell 2 and the highest cell 0.
    idx = reverse ? shown - 1 : 0;
    for (int g = 1; g <= kGrades && row; ++g) {
        const int ratio = Ratio(*row, g);
        if (ratio <= 0) continue;
        ItemRankPercentage& cell = *cells[static_cast<std::size_t>(idx)];
        cell.Object().SetActive(true);
        // The weights need not add up to 100: a weight of 30 in a total of 150 gives 20.
        cell.Set(g, static_cast<float>(ratio) / static_cast<float>(sum) * 100.0f);
        // Whatever the direction of the fill, the last cell written is the one of the highest
        // grade, which NewGradeRatio relies on.
        lastFilled = &cell;
        idx += reverse ? -1 : 1;
    }
    LevelText->SetText(Format("Lv.{0}", level));
    // Stored before SetRewardInfo, which compares it with the level to tell whether the reward is
    // locked.
    curSuitCaseLevel = curLevel;
    SetRewardInfo(level);
    CurrentObj->SetActive(current);
}

void ItemSuitcaseRatio::SetRewardInfo(int level) {
    const auto* row = Morvasta::SuitCaseReward::GetData(level).Get();
    // The reward is locked while the box is below this level: at level 3, the reward of level 4 is
    // locked and those of levels 1 to 3 are open.
    itemSuitCaseReward->Set(row, level, curSuitCaseLevel < level);
    // A level without a reward shows no empty frame.
    if (!row) {
        itemSuitCaseReward->Object().SetActive(false);
        AreaLine->SetActive(false);
    }
}

// Has to run after SetLevel, which sets the cell to be marked and clears its old mark. The
// direction is not needed, as lastFilled is the highest grade either way.
void ItemSuitcaseRatio::NewGradeRatio(int suitcase, int level, bool reverse) {
    static_cast<void>(reverse);
    const auto now = Morvasta::SuitcaseUpgrade::GetData(suitcase, level);
    const auto before = Morvasta::SuitcaseUpgrade::GetData(suitcase, level - 1);
    // A level with no row before it has nothing to be compared with and gets no mark.
    if (!now || !before) return;
    const bool opens =
        (before->grade3_ratio == 0 && now->grade3_ratio > 0) || (before->grade4_ratio == 0 && now->grade4_ratio > 0);
    if (opens && lastFilled) lastFilled->SetNew();
}

void PopupToastSuitcaseLevelUp::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("Prev", Prev);
    fields.Link("Current", Current);
    fields.Link("currentFrame", currentFrame);
    fields.Link("rareFrame", rareFrame);
    fields.Link("epicFrame", epicFrame);
    fields.Link("Title", Title);
    fields.Link("ConfirmBtn", ConfirmBtn);
}

void PopupToastSuitcaseLevelUp::OnCreate() {
    UIBase::OnCreate();
    ConfirmBtn->onClick.Add(this, &PopupToastSuitcaseLevelUp::Hide);
}

void PopupToastSuitcaseLevelUp::Show(int suitcase, int level) {
    Title->SetText(
        LocalizeExtention::GetFormat("str_levelup", LocalizeExtention::GetString("str_name_shop_suitcase101_1")));
    // The earlier level is passed as its own current level, so its reward is not drawn as locked.
    Prev->SetLevel(suitcase, level - 1, false, true, level - 1);
    Current->SetLevel(suitcase, level, true, true, level);
    Current->NewGradeRatio(suitcase, level, true);
    currentFrame->SetActive(false);
    rareFrame->SetActive(false);
    epicFrame->SetActive(false);
    // Just one of the three frames is shown. When one level is the first to give both grade 3 and
    // grade 4, the frame of grade 3 wins.
    if (level == FirstLevelGiving(suitcase, 3)) {
        rareFrame->SetActive(true);
    } else if (level == FirstLevelGiving(suitcase, 4)) {
        epicFrame->SetActive(true);
    } else {
        currentFrame->SetActive(true);
    }
}

void PopupSuitcaseLevelInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("singleRoot", singleRoot);
    fields.Link("singleRatio", singleRatio);
    fields.Link("Scroll", Scroll);
    fields.Link("LevelItem", LevelItem);
    fields.Link("rewardPopupCG", rewardPopupCG);
    fields.Link("rewardPopupAni", rewardPopupAni);
    fields.Link("article", article);
    fields.Link("rewardPopupBtn", rewardPopupBtn);
    fields.Link("rewardPopupText", rewardPopupText);
    fields.Link("rewardNameText", rewardNameText);
}

void PopupSuitcaseLevelInfo::OnCreate() {
    UIBase::OnCreate();
    rewardPopupBtn->onClick.Add(this, &PopupSuitcaseLevelInfo::OnClickRewardPopupBtn);
    // LevelItem is the template that the list's cells are cloned from, so it stays hidden itself.
    LevelItem->SetActive(false);
}

// Finds the shop offer that sells the box, for its name and price type. Without an offer the popup
// keeps what it showed before.
void PopupSuitcaseLevelInfo::Set(int suitcase_idx) {
    const auto offer = Morvasta::ShopSuitCase::Find(
        [suitcase_idx](const Morvasta::ShopSuitCaseData& row) { return row.suitcase_idx == suitcase_idx; });
    if (!offer) return;
    title->SetText(LocalizeExtention::GetString(offer->name));
    const bool levels = offer->price_type == SuitcaseOpening::kFreeOrAdBox;
    singleRoot->SetActive(!levels);
    Scroll->Object().SetActive(levels);
    if (levels) {
        InitAdTypeRatio(suitcase_idx);
    } else {
        InitNormalTypeRatio(suitcase_idx);
    }
}

void PopupSuitcaseLevelInfo::InitAdTypeRatio(int suitcase_idx) {
    int exp = 0;
    // The experience is an output the call asks for; only the level is used here. It is kept in a
    // field because the scroll callback needs it later.
    CurLevel = ProjectUtility::GetSuitcaseLevel(suitcase_idx, exp);
    const auto rows = Morvasta::SuitcaseUpgrade::FindAll(
        [suitcase_idx](const Morvasta::SuitcaseUpgradeData& row) { return row.idx == suitcase_idx; });
    SceneObject& content = Scroll->Content();
    auto cells = content.GetAllInChildren<ItemSuitcaseRatio>(Search::IncludeInactive);
    // The template may lie inside the content, where the search finds it as well. It is taken out
    // so that it is never filled as a level.
    std::erase_if(cells, [this](ItemSuitcaseRatio* cell) { return &cell->Object() == LevelItem.Get(); });
    for (ItemSuitcaseRatio* cell : cells) cell->Object().SetActive(false);
    while (cells.size() < rows.size()) {
        SceneObject& made = LevelItem->Clone(&content);
        made.SetActive(false);
        cells.push_back(made.Get<ItemSuitcaseRatio>());
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        cells[k]->Object().SetActive(true);
        cells[k]->SetLevel(rows[k]->idx, rows[k]->level, rows[k]->level == CurLevel, true, CurLevel);
    }
    if (cells.empty()) return;
    // The current level at the top of the list, once the list has been laid out.
    GameRoot::WaitEndFrameCallback({this, [this, first = Ref<SceneObject>(cells.front()->Object())] {
                                        // The callback runs at the end of the frame, by which time
                                        // the cell may be gone.
                                        if (!first) return;
                                        SceneObject& list = Scroll->Content();
                                        // The sizes read below are right only once the layout has
                                        // taken in the cells just shown.
                                        LayoutElement::RebuildNow(list);
                                        const Layout* layout = list.Get<Layout>();
                                        const float pitch =
                                            std::abs(first->Size().y) + (layout ? layout->Gap().y : 0.0f);
                                        const float hidden =
                                            std::abs(list.Size().y) - std::abs(Scroll->Object().Size().y);
                                        // The whole list fits in the view, so there is nothing to
                                        // scroll, and the division below would not hold.
                                        if (hidden <= 0) return;
                                        // Position 1 is the top. With a pitch of 100, level 4 lies
                                        // 300 down; if 1000 of the list is hidden, the position is
                                        // 0.7. The last levels stop at 0, the bottom. This counts
                                        // on levels that start at 1 and have no gaps.
                                        const float down = pitch * static_cast<float>(CurLevel - 1);
                                        Scroll->SetVerticalPosition(1.0f - std::min(down / hidden, 1.0f));
                                    }});
}

void PopupSuitcaseLevelInfo::InitNormalTypeRatio(int suitcase_idx) {
    // Only the first row of the box in the table is shown, as these boxes have one set of chances.
    const auto row = Morvasta::SuitcaseUpgrade::Find(
        [suitcase_idx](const Morvasta::SuitcaseUpgradeData& each) { return each.idx == suitcase_idx; });
    if (row) singleRatio->SetLevel(row->idx, row->level, true, true, CurLevel);
}

// Keeps the action and shows the reward; nothing is granted until OnClickRewardPopupBtn runs the
// action.
void PopupSuitcaseLevelInfo::SetRewardPopup(int type, int idx, Callback<> action, int grade, int count) {
    rewardPopupCG->Object().SetActive(true);
    rewardPopupCG->blocksTouches = true;
    rewardAction = std::move(action);
    article->Set(type, idx, grade, BigInt(count));
    // A costume's idx is looked up in the costume table, any other reward's as an item. A costume
    // without a row gets an empty name.
    if (type == kCostumeReward) {
        const auto costume = Morvasta::CostumeInfo::GetData(idx);
        rewardNameText->SetText(costume ? LocalizeExtention::GetString(costume->name) : std::string());
    } else {
        rewardNameText->SetText(ProjectUtility::GetItemName(idx));
    }
    SetRewardPopupText();
    rewardPopupAni->PlayFromStart("Show");
}

void PopupSuitcaseLevelInfo::SetRewardPopupText() {
    rewardPopupText->SetText(LocalizeExtention::GetString("str_desc_suitcase_levelup_reward_get"));
}

void PopupSuitcaseLevelInfo::OnClickRewardPopupBtn() {
    rewardPopupCG->blocksTouches = false;
    rewardPopupCG->Object().SetActive(false);
    // The action stays set after a tap, so Hide runs it a second time. An action passed to
    // SetRewardPopup must therefore bear being run twice, as ItemSuitCaseReward::SetReward does.
    if (rewardAction) rewardAction();
}

void PopupSuitcaseLevelInfo::Hide() {
    UIBase::Hide();
    // Closing with the reward on offer takes it too; taking it twice does nothing.
    OnClickRewardPopupBtn();
    // Dropped last, so that a later closing with no reward on offer runs nothing.
    rewardAction = {};
}
