/*
 * Shows the chapter pass: a popup listing the regions, a page with one region's stage rewards, a
 * summary of what was taken, and the entry that opens it all from elsewhere. Control runs from
 * ChapterPassScreens::Open to the region list, from a region cell to its page, and from a stage
 * cell's click back to the page, which alone records rewards. Cells hold no reward state of their
 * own; they redraw from ChapterPassRewards and the saved lists in ChapterPassData. So a list must
 * be changed before the cells, the receive mode and the red dot are refreshed. Stage loops rely on
 * a region's stages being in ascending order.
 */
#include "game/shop/ui/ChapterPass.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Renovation.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/shop/ChapterPassRewards.h"
#include "game/shop/ShopPrices.h"
#include "game/tutorial/TutorialRegister.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/PopupItemDetail.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemChapterPass);
REGISTER_COMPONENT(ItemChapterPassStage);
REGISTER_COMPONENT(PopupChapterPass);
REGISTER_COMPONENT(PageChapterPassStage);
REGISTER_COMPONENT(PopupChapterPassRewardReceive);
REGISTER_COMPONENT(ChapterPassComponent);

namespace {

namespace Rewards = ChapterPassRewards;
using Location = ShopSystem::InAppPurchaseLocation;

constexpr int kCurrency = static_cast<int>(Config::RewardType::Currency);
constexpr int kGems = static_cast<int>(Config::CurrencyID::Cash);
/// The region's progress counts in weeks of seven stages, whatever the region holds.
constexpr int kProgressStages = 7;
/// What a region that is not cleared says of itself: played now, or every stage reached with rewards still to take.
constexpr std::string_view kRegionPlayingKey = "str_chapterpass_current";
constexpr std::string_view kRegionReachedKey = "str_chapterpass_all_clear";

// Gives an empty string for a region that has no row, so callers can format it without a check.
std::string RegionName(int region) {
    const auto row = Morvasta::Region::GetData(region);
    return row ? LocalizeExtention::GetString(row->region_name) : std::string();
}

void Toast(const std::string& text) {
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [text](PopupToastmessage& toast) { toast.Show("", text); }});
}

void GemDetail() {
    GameRoot::UISystem().OpenUI<PopupItemDetail>(
        {GameRoot::Lifetime(), [](PopupItemDetail& popup) { popup.Init(kCurrency, kGems, {}, 0); }});
}

void RefreshDot() {
    GameRoot::GameNotification().UpdateNotification(GameNotificationSystem::NotificationCategory::ChapterPass);
}

// Keeps the saved lists free of duplicates: recording a stage or a region that is already there
// changes nothing.
void Add(std::vector<int>& list, int value) {
    if (std::ranges::find(list, value) == list.end()) list.push_back(value);
}

/// Scrolls a list so that one of its cells leads it, once the layout has placed it.
Routine FocusProc(Ref<ScrollView> scroll, Ref<SceneObject> cell) {
    if (scroll) scroll->SetEnabled(false);
    // The cell's position means nothing until the layout has run, hence the wait before scrolling.
    // Both references are tested again after the waits, since the popup or page can go away in
    // between.
    co_await EndOfFrame{};
    co_await EndOfFrame{};
    if (scroll && cell) scroll->ScrollToTop(*cell);
    co_await EndOfFrame{};
    if (scroll) scroll->SetEnabled(true);
}

/// A cell is filled before its list shows: once it is in view, its stamps show at rest, as the rewards stand then.
Routine RefreshMarksOnceShown(Ref<ItemChapterPassStage> cell) {
    // The wait also ends when the cell is gone, so the routine does not hang on a destroyed
    // object.
    co_await Until([&cell] { return !cell || cell->Object().IsActiveInHierarchy(); });
    if (!cell) co_return;
    cell->UpdateReceiveNormal(false);
    cell->UpdateReceivePass(false);
}

}  // namespace

// The region cell.

void ItemChapterPass::Describe(Fields& fields) {
    fields.Link("curStageFrameObj", curStageFrameObj);
    fields.Link("Btn", Btn);
    fields.Link("RegionName", RegionName);
    fields.Link("RegionImg", RegionImg);
    fields.Link("LockObj", LockObj);
    fields.Link("ClearRegionObj", ClearRegionObj);
    fields.Link("CurRegionObj", CurRegionObj);
    fields.Link("ProgressText", ProgressText);
    fields.Link("Progress", Progress);
    fields.Links("tagPosition", tagPosition);
    fields.Link("progressObj", progressObj);
    fields.Link("normalRewardObj", normalRewardObj);
    fields.Link("normalRewardText", normalRewardText);
    fields.Link("passRewardObj", passRewardObj);
    fields.Link("passRewardReddot", passRewardReddot);
    fields.Link("passRewardLock", passRewardLock);
    fields.Link("passRewardText", passRewardText);
}

void ItemChapterPass::OnCreate() {
    Btn->onClick.Add(this, &ItemChapterPass::OnClickBtn);
}

void ItemChapterPass::Set(int region) {
    Region = region;
    const auto row = Morvasta::ChapterPass::GetData(region);
    RegionImg->SetSprite(row ? Config::GetChapterPassImg(row->icon) : Sprite{});
    // The label member RegionName hides the free function of that name inside this class, so the
    // leading :: is needed.
    RegionName->SetText(::RegionName(region));
    const int first = Rewards::FirstStage(region);
    // A first stage of 0 stands for a region without stages. It needs its own branch, because any
    // main stage from 0 up would pass the comparison below and show the region as reached.
    if (first == 0) {
        progressObj->SetActive(false);
        LockObj->SetActive(true);
    } else {
        const bool reached = Rewards::MainStage() >= first;
        LockObj->SetActive(!reached);
        progressObj->SetActive(reached);
    }
    // The lock is settled above; UpdatePurchase hides the progress object again and decides for
    // itself whether it shows.
    UpdatePurchase();
}

// Redraws the cell from the saved data and can be called again at any time. It hides everything
// first, so the early return for a missing row, a region without stages or one not reached yet
// leaves none of the earlier state on screen.
void ItemChapterPass::UpdatePurchase() {
    normalRewardObj->SetActive(false);
    passRewardObj->SetActive(false);
    progressObj->SetActive(false);
    curStageFrameObj->SetActive(false);
    ClearRegionObj->SetActive(false);
    CurRegionObj->SetActive(false);
    const auto row = Morvasta::ChapterPass::GetData(Region);
    const std::vector<int> stages = Rewards::StagesOf(Region);
    const int main = Rewards::MainStage();
    if (!row || stages.empty() || main < stages.front()) return;
    const int first = stages.front();
    const bool bought = Rewards::IsPassOwned(Region);
    bool current = false;
    bool allReached = true;
    int freeSum = 0;
    int passSum = 0;
    // Sums what is still untaken on the reached stages and stops at the first one ahead. With
    // stages 8 to 14, main stage 10, a free reward of 5 and nothing taken, freeSum is 15, current
    // is true and allReached is false.
    for (const int s : stages) {
        if (s > main) {
            allReached = false;
            break;
        }
        current |= s == main;
        if (!Rewards::IsNormalReceived(s)) freeSum += row->normal_reward;
        // The pass sum is built whether or not the pass is owned, so the cell can show what buying
        // it would give.
        if (!Rewards::IsPassReceived(s)) passSum += Rewards::PassReward(*row, s, first);
    }
    bool redDot = bought && passSum > 0;
    bool lock = !bought;
    if (Region >= 2 && !Rewards::IsBonusReceived(Region)) {
        // With no stage rewards left, only the bonus remains, and that depends on the pass of the
        // region before, so the dot and the lock follow that pass. While stage rewards do remain,
        // this region's own pass decides both.
        if (passSum == 0) {
            redDot = Rewards::IsPassOwned(Region - 1);
            lock = !redDot;
        }
        // The bonus counts even while it cannot be taken yet, so a region with an untaken bonus is
        // not shown as cleared.
        passSum += row->bonus;
    }
    normalRewardText->SetText(std::to_string(freeSum));
    passRewardText->SetText(std::to_string(passSum));
    normalRewardObj->SetActive(freeSum > 0);
    passRewardObj->SetActive(passSum > 0);
    passRewardReddot->SetActive(redDot);
    passRewardLock->SetActive(lock);
    curStageFrameObj->SetActive(current);
    // Cleared needs every stage reached and both tracks empty. Untaken pass rewards keep a region
    // open even for a player who does not own the pass.
    const bool cleared = allReached && freeSum == 0 && passSum == 0;

    const int n = static_cast<int>(stages.size());
    const int playing = Rewards::CurrentRegion();
    int shown = 0;
    if (playing > Region) {
        Progress->SetValue(1);
        shown = n;
    } else if (playing == Region) {
        // The remainder gives the position inside the region, and 0 stands for its last stage:
        // with seven stages, main stage 10 gives 3, while 14 gives 0 and is shown as 7.
        shown = main % n;
        if (shown == 0) shown = n;
        Progress->SetValue(static_cast<float>(shown) / static_cast<float>(n));
    }
    ProgressText->SetText(LocalizeExtention::GetFormat("str_chapter_pass_progress", shown, n));
    progressObj->SetActive(true);
    ClearRegionObj->SetActive(cleared);
    CurRegionObj->SetActive(!cleared);
    // A region whose stages are all reached, left behind with rewards still in it or played on its last stage, is not
    // in progress: its count is full, as its own page says.
    if (Label* state = CurRegionObj->Get<Label>()) {
        state->SetKey(allReached ? kRegionReachedKey : kRegionPlayingKey);
    }
    RegionImg->grey = cleared;

    // The two entries of tagPosition are places for the free tag: the first when it stands alone,
    // the second when the pass tag shows beside it.
    if (freeSum > 0 && tagPosition.size() >= 2 && tagPosition[0] && tagPosition[1]) {
        const SceneObject& place = *tagPosition[passSum > 0 ? 1 : 0];
        normalRewardObj->SetAnchoredPosition(place.AnchoredPosition());
    }
}

SceneObject& ItemChapterPass::ButtonObject() const {
    return Btn->Object();
}

// Answers from the frame that UpdatePurchase switches, so that must have run first. As it asks for
// the state in the hierarchy, a cell under a hidden parent gives false.
bool ItemChapterPass::IsCurrentPlayRegion() const {
    return curStageFrameObj->IsActiveInHierarchy();
}

void ItemChapterPass::OnClickBtn() {
    clickAction(Region);
}

// The stage cell.

void ItemChapterPassStage::Describe(Fields& fields) {
    fields.Link("MenuImage", MenuImage);
    fields.Link("Desc", Desc);
    fields.Link("Dim", Dim);
    fields.Link("normalBtn", normalBtn);
    fields.Link("normalRewardText", normalRewardText);
    fields.Link("normalReceiveObj", normalReceiveObj);
    fields.Link("normalReddot", normalReddot);
    fields.Link("passBtn", passBtn);
    fields.Link("passUnlockAnim", passUnlockAnim);
    fields.Link("passRewardText", passRewardText);
    fields.Link("passReceiveObj", passReceiveObj);
    fields.Link("passLockObj", passLockObj);
    fields.Link("passReddot", passReddot);
}

void ItemChapterPassStage::OnCreate() {
    passBtn->onClick.Add(this, &ItemChapterPassStage::OnClickPassBtn);
    normalBtn->onClick.Add(this, &ItemChapterPassStage::OnClickNormalBtn);
}

void ItemChapterPassStage::Set(int stage) {
    const auto info = Morvasta::StageSet::GetData(stage);
    // An unknown stage leaves the cell as it was, with its former Stage and Region.
    if (!info) return;
    const auto row = Morvasta::ChapterPass::GetData(info->region);
    const int first = Rewards::FirstStage(info->region);
    normalRewardText->SetText(row ? std::to_string(row->normal_reward) : std::string());
    passRewardText->SetText(row ? std::to_string(Rewards::PassReward(*row, stage, first)) : std::string());
    // Stage and Region must be set before the Update calls below, which read them to look up what
    // was received.
    Stage = stage;
    Region = info->region;
    MenuImage->Object().SetActive(true);
    MenuImage->SetSprite(Config::GetRenovateImg(info->stage_icon));
    Desc->SetText(
        LocalizeExtention::GetFormat("str_chapterpass_clear", LocalizeExtention::GetString(info->stage_name)));
    Dim->SetActive(Rewards::MainStage() < Stage);
    // Brings back the free track, which SetBonus hides on a cell it fills.
    normalBtn->Object().Parent()->SetActive(true);
    UpdateReceivePass(false);
    UpdateReddotPass();
    UpdateReceiveNormal(false);
    UpdateReddotNormal();
}

// Fills the cell with a region's one-off bonus instead of a stage. Stage becomes -1, and that is
// what a click passes on; the page's bonus handler ignores the argument and works from its own
// Region.
void ItemChapterPassStage::SetBonus(int region) {
    Region = region;
    Stage = -1;
    const auto row = Morvasta::ChapterPass::GetData(region);
    passRewardText->SetText(row ? std::to_string(row->bonus) : std::string());
    Desc->SetText(LocalizeExtention::GetFormat("str_desc_chapterpass_reward", RegionName(region - 1)));
    // The bonus has no free track: its picture is the pass's ticket.
    normalBtn->Object().Parent()->SetActive(false);
    MenuImage->SetSprite(Config::GetChapterPassImg("ChapterPass_Ticket"));
    passReceiveObj->SetActive(Rewards::IsBonusReceived(region));
    if (passReceiveObj->IsActive()) ShowMark(*passReceiveObj, true, false, "Show");
    // Region 1 has no region before it whose pass could open a bonus, so its dot is off and the
    // lock is not worked out.
    if (region == 1) {
        passReddot->SetActive(false);
        return;
    }
    // The bonus opens with two passes: for region 3, those of regions 3 and 2. Missing either one
    // shows the lock and keeps the dot off.
    const bool lock = !(Rewards::IsPassOwned(region) && Rewards::IsPassOwned(region - 1));
    passLockObj->SetActive(lock);
    passReddot->SetActive(!lock && !Rewards::IsBonusReceived(region));
}

// Shows or hides a received stamp. With ani it plays the stamping from its start, for a reward
// taken just now; without it, the rest state is entered at its end, so an old stamp does not
// replay. The two tracks pass different rest states. A mark without an animator is simply shown or
// hidden.
void ItemChapterPassStage::ShowMark(SceneObject& mark, bool received, bool ani, std::string_view restState) {
    mark.SetActive(received);
    Animator* animator = mark.Get<Animator>();
    if (!received || !animator) return;
    if (ani) {
        animator->PlayFromStart("Show");
    } else {
        animator->Play(restState, 0, 1);
    }
}

void ItemChapterPassStage::UpdateReceivePass(bool ani) {
    ShowMark(*passReceiveObj, Rewards::IsPassReceived(Stage), ani, "Show");
}

void ItemChapterPassStage::UpdateReceiveNormal(bool ani) {
    ShowMark(*normalReceiveObj, Rewards::IsNormalReceived(Stage), ani, "IdleClear");
}

// The dot needs all three: the pass owned, the stage reached and the reward untaken. The free
// track's dot below needs only the last two.
void ItemChapterPassStage::UpdateReddotPass() {
    passReddot->SetActive(Rewards::IsPassOwned(Region) && Rewards::MainStage() >= Stage &&
                          !Rewards::IsPassReceived(Stage));
}

void ItemChapterPassStage::UpdateReddotNormal() {
    normalReddot->SetActive(Rewards::MainStage() >= Stage && !Rewards::IsNormalReceived(Stage));
}

// Plays the animation only; the lock object itself stays active until UpdateLockPass(false), which
// the page calls when it is next set with the pass owned.
void ItemChapterPassStage::SetUnlockPass() {
    if (passUnlockAnim) passUnlockAnim->PlayFromStart("Unlock");
}

void ItemChapterPassStage::UpdateLockPass(bool isLock) {
    passLockObj->SetActive(isLock);
    // A lock shown again after an unlock (the cell now shows another region) stands shut.
    if (isLock && passUnlockAnim) passUnlockAnim->Play("Locked", 0, 1);
}

void ItemChapterPassStage::OnClickPassBtn() {
    clickPassAction(Stage);
}

void ItemChapterPassStage::OnClickNormalBtn() {
    clickNormalAction(Stage);
}

// The region list.

void PopupChapterPass::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("Scroll", Scroll);
    fields.Link("ItemChapter", ItemChapter);
    fields.Link("dimBtn", dimBtn);
}

void PopupChapterPass::OnCreate() {
    UIBase::OnCreate();
    CreateList();
    GameRoot::UISystem().AddLocalizeRefresh(this);
    dimBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupChapterPass::OnDestroy() {
    // Pairs with AddLocalizeRefresh in OnCreate, so that a change of language does not reach a
    // popup that is gone.
    GameRoot::UISystem().RemoveLocalizeRefresh(this);
    UIBase::OnDestroy();
}

// Filling the cells again is enough for a new language, because Set writes each text afresh.
void PopupChapterPass::RefreshText() {
    CreateList();
}

// Can run repeatedly: it clones only the cells that are missing and refills the rest, so a second
// call with the same table adds none. A clone stays inactive until it is filled below.
void PopupChapterPass::CreateList() {
    SceneObject& content = Scroll->Content();
    const auto& rows = Morvasta::ChapterPass::DataList();
    while (cells.size() < rows.size()) {
        SceneObject& cell = ItemChapter->Clone(&content);
        cell.SetActive(false);
        cells.emplace_back(cell.Get<ItemChapterPass>());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!cells[i]) continue;
        cells[i]->Object().SetActive(true);
        cells[i]->Set(rows[i].region);
        cells[i]->clickAction = {this, &PopupChapterPass::OpenRegionPopup};
    }
}

void PopupChapterPass::RefreshCells() {
    for (const Ref<ItemChapterPass>& cell : cells) {
        if (cell && cell->Object().IsActive()) cell->UpdatePurchase();
    }
}

// Refreshes the cells and picks where the list opens: on the cell before the region being played,
// so that its neighbour shows above it, or on the region itself when it comes first. With region 3
// current, the list leads with region 2. If no region is current, the scroll position is left
// alone.
void PopupChapterPass::OnShowBefore() {
    UIBase::OnShowBefore();
    Ref<ItemChapterPass> target;
    Ref<ItemChapterPass> before;
    for (const Ref<ItemChapterPass>& cell : cells) {
        if (!cell || !cell->Object().IsActive()) continue;
        cell->UpdatePurchase();
        if (cell->IsCurrentPlayRegion()) {
            target = before ? before : cell;
            break;
        }
        before = cell;
    }
    // An earlier focus routine may still be waiting for its frames; stopped here, it cannot scroll
    // the list after the new one.
    focus.Stop();
    if (target) focus = StartRoutine(FocusProc(Scroll, Ref<SceneObject>(&target->Object())));
}

// Falls back to the first active cell when no region is marked as current, and gives null only if
// no cell is active.
SceneObject* PopupChapterPass::GetCurrentPlayRegion() const {
    SceneObject* first = nullptr;
    for (const Ref<ItemChapterPass>& cell : cells) {
        if (!cell || !cell->Object().IsActive()) continue;
        if (!first) first = &cell->ButtonObject();
        if (cell->IsCurrentPlayRegion()) return &cell->ButtonObject();
    }
    return first;
}

void PopupChapterPass::OpenRegionPopup(int region) {
    if (Rewards::CurrentRegion() >= region) {
        // Copied to a local because the callback captures it by value.
        const Location from = location;
        GameRoot::UISystem().OpenUI<PageChapterPassStage>(
            {this,
             [region, from](PageChapterPassStage& page) {
                 // Over this popup, which it was opened from.
                 GameRoot::UISystem().FrontUIbyUI<PageChapterPassStage, PopupChapterPass>();
                 page.Set(region, from);
             }},
            {this, [this] {
                 // Undoes the reordering made when the page opened. The cells are then redrawn,
                 // since rewards or the pass may have been taken on the page.
                 GameRoot::UISystem().RecoveryUIOrder<PageChapterPassStage>();
                 RefreshCells();
             }});
        return;
    }
    // A region still ahead names the one before it in the toast; if that one has no row, the click
    // does nothing.
    if (!Morvasta::Region::GetData(region - 1)) return;
    Toast(LocalizeExtention::GetFormat("str_chapter_pass_unlock_banner_toast", RegionName(region - 1)));
}

// The region's page.

void PageChapterPassStage::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("Title", Title);
    fields.Link("Scroll", Scroll);
    fields.Link("Item", Item);
    fields.Link("PurchaseBtn", PurchaseBtn);
    fields.Link("SaleText", SaleText);
    fields.Link("PriceText", PriceText);
    fields.OptionalLink("PassAni", PassAni);
    fields.Link("ProgressText", ProgressText);
    fields.Link("AllClearObj", AllClearObj);
    fields.Link("BonusRoot", BonusRoot);
    fields.Link("BonusItem", BonusItem);
}

void PageChapterPassStage::OnCreate() {
    UIBase::OnCreate();
    PurchaseBtn->onClick.Add(this, &PageChapterPassStage::OnClickBuy);
}

bool PageChapterPassStage::Reached(int stage) const {
    return Rewards::MainStage() >= stage;
}

void PageChapterPassStage::Set(int region, Location from) {
    // ApplyPurchasedState disables the button after a purchase, and this same page may now show a
    // region whose pass is still for sale.
    PurchaseBtn->SetInteractable(true);
    Region = region;
    location = from;
    const auto row = Morvasta::ChapterPass::GetData(region);
    // Null when the region has no row; buying and taking rewards test for that and do nothing.
    passTd = row ? row.Get() : nullptr;
    stageList = Rewards::StagesOf(region);
    isPassBuy = Rewards::IsPassOwned(region);
    Title->SetText(LocalizeExtention::GetFormat("str_chapterpass", RegionName(region)));

    SceneObject& content = Scroll->Content();
    // The cells are a pool shared by all regions the page shows: it grows to the largest so far
    // and does not shrink, and the cells beyond this region's stages are hidden below.
    while (cells.size() < stageList.size()) {
        SceneObject& cell = Item->Clone(&content);
        cell.SetActive(false);
        cells.emplace_back(cell.Get<ItemChapterPassStage>());
    }
    cellRefreshes.resize(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A routine left from the previous region is stopped before the cell is refilled, so that
        // no more than one waits on each cell.
        cellRefreshes[i].Stop();
        if (!cells[i]) continue;
        const bool used = i < stageList.size();
        cells[i]->Object().SetActive(used);
        if (!used) continue;
        ItemChapterPassStage& cell = *cells[i];
        cell.Set(stageList[i]);
        cell.UpdateLockPass(!isPassBuy);
        cell.clickPassAction = {this, &PageChapterPassStage::OnClickPassItem};
        cell.clickNormalAction = {this, &PageChapterPassStage::OnClickNormalItem};
        cellRefreshes[i] = StartRoutine(RefreshMarksOnceShown(cells[i]));
    }

    // Focus: the last stage once everything there is was taken, else the first reward still waiting.
    constexpr int kNone = 999;
    const int count = static_cast<int>(stageList.size());
    bool allReachedNormal = count > 0;
    bool allPass = isPassBuy && count > 0;
    int firstNormal = kNone;
    int firstPass = kNone;
    for (int i = 0; i < count; ++i) {
        const int s = stageList[i];
        if (!Reached(s) || !Rewards::IsNormalReceived(s)) allReachedNormal = false;
        if (!Reached(s) || !Rewards::IsPassReceived(s)) allPass = false;
        // The first untaken reward is noted whether or not its stage is reached. If the first
        // three of seven are reached and taken, the index is 3 and the page opens on the fourth
        // cell, the next one to play for.
        if (firstNormal == kNone && !Rewards::IsNormalReceived(s)) firstNormal = i;
        if (firstPass == kNone && !Rewards::IsPassReceived(s)) firstPass = i;
    }
    int focusAt = firstNormal;
    // Three cases: everything taken goes to the last cell; with the pass owned, the first untaken
    // pass reward leads, or the first untaken free one once the pass track is done; without the
    // pass, only the free track counts.
    if (allReachedNormal && (!isPassBuy || allPass)) {
        focusAt = count - 1;
    } else if (isPassBuy) {
        focusAt = allPass ? firstNormal : firstPass;
    }
    // A region without stages leaves focusAt at 999, which fails this range test, so no cell is
    // looked up.
    if (focusAt >= 0 && focusAt < count && cells[focusAt]) {
        StartRoutine(FocusProc(Scroll, Ref<SceneObject>(&cells[focusAt]->Object())));
    } else {
        Scroll->SetVerticalPosition(0);
    }

    // The tutorial points at the first free reward that waits.
    if (SceneObject* reward = FirstPendingNormal()) {
        reward->GetOrAdd<TutorialRegister>().AddData(TutorialIdent::ChapterPass_RewardBtn);
    }

    CheckReward();
    BonusRoot->SetActive(Region > 1);
    if (Region > 1) {
        BonusItem->SetBonus(Region);
        BonusItem->clickPassAction = {this, &PageChapterPassStage::OnClickBonus};
    }
    PriceText->SetText(passTd && !passTd->product_id.empty() ? ProjectUtility::GetInappPrice(passTd->product_id)
                                                             : std::string());
    PurchaseBtn->Object().SetActive(!isPassBuy);

    const int main = Rewards::MainStage();
    int progress = 0;
    if (!stageList.empty()) {
        // Tested before the remainder, which would give 0 for the last stage: with stages 8 to 14,
        // main stage 10 gives 10 % 7 = 3, and 14 is caught here as 7.
        if (main >= stageList.back()) {
            progress = kProgressStages;
        } else if (main >= stageList.front()) {
            progress = main % kProgressStages;
        }
    }
    ProgressText->SetText(Format("{0}/{1}", progress, count));
    // This mark is about stages reached, not rewards taken, so it can show while rewards still
    // wait.
    AllClearObj->SetActive(count > 0 && progress >= count);
    SaleText->SetText(passTd ? Format("{0}%", passTd->show_off_value) : std::string());
}

// Hidden cells are skipped because they keep the stage number of the region they last showed. Null
// means that no cell shows the stage, so callers must test for it.
ItemChapterPassStage* PageChapterPassStage::CellOf(int stage) const {
    for (const Ref<ItemChapterPassStage>& cell : cells) {
        if (cell && cell->Object().IsActive() && cell->GetStage() == stage) return cell.Get();
    }
    return nullptr;
}

// Looks for the first reached stage whose free reward is untaken. If none waits, it gives the
// first cell's button, so the tutorial still has a target, and null only when there is no such
// cell.
SceneObject* PageChapterPassStage::FirstPendingNormal() const {
    for (const int s : stageList) {
        if (!Reached(s)) break;
        if (Rewards::IsNormalReceived(s)) continue;
        if (ItemChapterPassStage* cell = CellOf(s)) return &cell->NormalButton().Object();
    }
    return cells.empty() || !cells.front() ? nullptr : &cells.front()->NormalButton().Object();
}

// Decides whether the next click takes one reward or all of them, so it must run after each change
// to the received lists or to isPassBuy. One free reward alone gives false; two free ones, or a
// single pass reward, give true.
void PageChapterPassStage::CheckReward() {
    int passPending = 0;
    int normalPending = 0;
    for (const int s : stageList) {
        if (!Reached(s)) continue;
        if (isPassBuy && !Rewards::IsPassReceived(s)) ++passPending;
        if (!Rewards::IsNormalReceived(s)) ++normalPending;
    }
    // The bonus is looked at only when no stage reward of the pass waits, since one pending pass
    // reward is already enough to switch the mode.
    if (isPassBuy && Region > 1 && passPending == 0) {
        passPending = Morvasta::ChapterPass::GetData(Region - 1) && Rewards::IsPassOwned(Region - 1) &&
                              !Rewards::IsBonusReceived(Region)
                          ? 1
                          : 0;
    }
    // A single free reward is taken alone; anything more switches the page to taking everything at once.
    AllReceiveMode = passPending > 0 || normalPending > 1;
}

void PageChapterPassStage::Saved() {
    GameRoot::UserData().Save(false);
}

// The order of the tests decides the answer: a taken reward opens the gem's details, a stage ahead
// gives a toast, and only then is anything taken. In the all-at-once mode the stage clicked does
// not matter.
void PageChapterPassStage::OnClickNormalItem(int stage) {
    if (Rewards::IsNormalReceived(stage)) return GemDetail();
    if (!Reached(stage)) return Toast(LocalizeExtention::GetFormat("str_chapter_pass_req_stage", stage));
    if (AllReceiveMode) {
        ReceiveAll();
    } else if (ItemChapterPassStage* cell = CellOf(stage); cell && passTd) {
        ProjectUtility::PlayGoodsEffect(cell->NormalButton().Object().Position(), kCurrency, kGems, -1,
                                        BigInt(passTd->normal_reward));
        // Recorded before the calls below, which read the received state to set the mode, the
        // stamp and the dot.
        Add(GameRoot::UserData().ChapterPassData.ReceiveStageNormal, stage);
        CheckReward();
        cell->UpdateReceiveNormal(true);
        cell->UpdateReddotNormal();
        Saved();
    }
    RefreshDot();
}

void PageChapterPassStage::OnClickPassItem(int stage) {
    if (Rewards::IsPassReceived(stage)) return GemDetail();
    // Ownership is tested before progress, so without the pass a stage ahead asks for the purchase
    // rather than for the stage.
    if (!isPassBuy) return Toast(LocalizeExtention::GetString("str_chapter_pass_req_buy"));
    if (!Reached(stage)) return Toast(LocalizeExtention::GetFormat("str_chapter_pass_req_stage", stage));
    if (AllReceiveMode) {
        ReceiveAll();
    } else if (ItemChapterPassStage* cell = CellOf(stage); cell && passTd) {
        const auto info = Morvasta::StageSet::GetData(stage);
        // The pass reward is worked out from the region's first stage; a stage without a row falls
        // back to the page's own region.
        const int first = Rewards::FirstStage(info ? info->region : Region);
        ProjectUtility::PlayGoodsEffect(cell->Object().Position(), kCurrency, kGems, -1,
                                        BigInt(Rewards::PassReward(*passTd, stage, first)));
        Add(GameRoot::UserData().ChapterPassData.ReceiveStagePass, stage);
        CheckReward();
        cell->UpdateReceivePass(true);
        cell->UpdateReddotPass();
        Saved();
    }
    RefreshDot();
}

// Tells the player which pass is missing, first this region's and then the one before. No stage
// has to be reached for the bonus itself.
void PageChapterPassStage::OnClickBonus(int) {
    if (Region == 1) return;
    if (!Rewards::IsPassOwned(Region)) return Toast(LocalizeExtention::GetString("str_chapter_pass_req_buy"));
    if (!Rewards::IsPassOwned(Region - 1)) {
        return Toast(LocalizeExtention::GetFormat("str_chapter_pass_req_bonus", RegionName(Region - 1)));
    }
    if (AllReceiveMode) return ReceiveAll();
    if (Rewards::IsBonusReceived(Region) || !passTd) return;
    ProjectUtility::PlayGoodsEffect(BonusItem->Object().Position(), kCurrency, kGems, -1, BigInt(passTd->bonus));
    Add(GameRoot::UserData().ChapterPassData.ReceiveBonus, Region);
    RefreshBonus();
    CheckReward();
    Saved();
    RefreshDot();
}

void PageChapterPassStage::RefreshBonus() {
    if (Region > 1) BonusItem->SetBonus(Region);
}

// Takes every reward that is open on the page: free ones on reached stages, pass ones if the pass
// is owned, and the bonus. Receipts are listed one by one while the gems are added up and credited
// once, followed by one save and one summary.
void PageChapterPassStage::ReceiveAll() {
    if (!passTd) return;
    ::ChapterPassData& data = GameRoot::UserData().ChapterPassData;
    const int first = stageList.empty() ? 0 : stageList.front();
    int normal = 0;
    int pass = 0;
    for (const int s : stageList) {
        if (!Reached(s)) break;
        // The cell serves only for display; if none is found, the reward is still recorded and
        // counted.
        ItemChapterPassStage* cell = CellOf(s);
        if (!Rewards::IsNormalReceived(s)) {
            normal += passTd->normal_reward;
            Add(data.ReceiveStageNormal, s);
            if (cell) {
                cell->UpdateReceiveNormal(true);
                cell->UpdateReddotNormal();
            }
        }
        if (isPassBuy && !Rewards::IsPassReceived(s)) {
            pass += Rewards::PassReward(*passTd, s, first);
            Add(data.ReceiveStagePass, s);
            if (cell) {
                cell->UpdateReceivePass(true);
                cell->UpdateReddotPass();
            }
        }
    }
    // The bonus is added to the pass total and has no line of its own. Free 15, pass 60 and bonus
    // 100 give normal 15 and pass 160: the credit is 175, and the summary shows 15 and 160.
    if (Region > 1 && Rewards::IsPassOwned(Region) && !Rewards::IsBonusReceived(Region) &&
        Rewards::IsPassOwned(Region - 1)) {
        pass += passTd->bonus;
        Add(data.ReceiveBonus, Region);
        RefreshBonus();
    }
    // With nothing to take, it ends before crediting, saving or opening an empty summary.
    if (normal + pass < 1) return;
    CheckReward();
    GameRoot::UserData().SetReward(Config::CurrencyID::Cash, BigInt(normal + pass));
    Saved();
    GameRoot::UISystem().OpenUI<PopupChapterPassRewardReceive>(
        {GameRoot::Lifetime(), [normal, pass](PopupChapterPassRewardReceive& popup) { popup.Init(normal, pass); }});
    RefreshDot();
}

void PageChapterPassStage::OnClickBuy() {
    if (!passTd || passTd->product_id.empty()) return;
    GameRoot::ShopSystem().InappPurchase(passTd->product_id, passTd->pass, location,
                                         {GameRoot::Lifetime(),
                                          [self = Ref(*this)] {
                                              // The purchase can finish after the page is gone, so
                                              // the callback holds a reference and tests it before
                                              // touching the page.
                                              if (self) self->ApplyPurchasedState(true);
                                          }},
                                         {}, 0);
}

void PageChapterPassStage::ApplyPurchasedState(bool playAnim) {
    // Ownership is read again instead of being taken from the callback, as the page may show
    // another region by now. If that region's pass is not owned, the button stays for sale and
    // nothing else changes.
    isPassBuy = Rewards::IsPassOwned(Region);
    PurchaseBtn->Object().SetActive(!isPassBuy);
    if (!isPassBuy) return;
    PurchaseBtn->SetInteractable(false);
    for (const Ref<ItemChapterPassStage>& cell : cells) {
        if (!cell || !cell->Object().IsActive()) continue;
        cell->SetUnlockPass();
        cell->UpdateReddotPass();
    }
    // The bonus may open with this purchase, so it is redrawn too. CheckReward needs the new
    // isPassBuy, so that the next click also takes the pass rewards already reached.
    RefreshBonus();
    RefreshDot();
    CheckReward();
    if (playAnim && PassAni) PassAni->PlayFromStart("BuyPass");
}

// The receive summary.

void PopupChapterPassRewardReceive::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("normalObj", normalObj);
    fields.Link("passObj", passObj);
    fields.OptionalLink("normalValueText", normalValueText);
    fields.OptionalLink("passValueText", passValueText);
}

// Shows the gems taken on each track. A track with nothing is hidden with its caption, and its
// article is left unset.
void PopupChapterPassRewardReceive::Init(int normal, int pass) {
    // Each slot stands with its caption.
    normalObj->Object().Parent()->SetActive(normal > 0);
    if (normal > 0) normalObj->Set(kCurrency, kGems, -1, BigInt(normal));
    passObj->Object().Parent()->SetActive(pass > 0);
    if (pass > 0) passObj->Set(kCurrency, kGems, -1, BigInt(pass));
}

// The renovation page's entry.

void ChapterPassComponent::Describe(Fields& fields) {
    fields.Link("buyBtn", buyBtn);
    fields.Links("passDescTextArr", passDescTextArr);
}

void ChapterPassComponent::OnCreate() {
    buyBtn->onClick.Add(this, &ChapterPassComponent::OnClickPass);
}

void ChapterPassComponent::OnDeactivate() {
    dispose.Clear();
}

// Chooses one of several descriptions: index 3 when outlook.now is at least 1, index 2 when
// outlook.later is below 1 as well, and otherwise index 1 with the later amount.
void ChapterPassComponent::Init() {
    const Rewards::Outlook outlook = Rewards::OutlookFromStage(GameRoot::UserData().CurMode->StageData.StageIdx);
    std::size_t chosen = 1;
    std::string text;
    if (outlook.now >= 1) {
        chosen = 3;
        text = LocalizeExtention::GetFormat("str_desc_gem_chapterpass_purchase_4", outlook.now);
    } else if (outlook.later < 1) {
        chosen = 2;
        text = LocalizeExtention::GetString("str_desc_gem_chapterpass_purchase_3");
    } else {
        text = LocalizeExtention::GetFormat("str_desc_gem_chapterpass_purchase_2", outlook.later);
    }
    if (passDescTextArr.empty()) return;
    // Keeps the index inside a shorter list: with two labels, 3 becomes 1, and that label takes
    // the text chosen above.
    chosen = std::min(chosen, passDescTextArr.size() - 1);
    for (std::size_t i = 0; i < passDescTextArr.size(); ++i) {
        const Ref<Label>& label = passDescTextArr[i];
        if (!label) continue;
        SceneObject* holder = label->Object().Parent();
        // The label's parent is switched rather than the label, so whatever stands around the text
        // shows and hides with it.
        if (holder) holder->SetActive(i == chosen);
        if (i == chosen) label->SetText(text);
    }
}

void ChapterPassComponent::OnClickPass() {
    // Must come before Open, or it would close the pass popup as well. Init is handed on as the
    // closing callback, so the description is worked out again after rewards or a pass were taken.
    GameRoot::UISystem().ClosePopupAll();
    ChapterPassScreens::Open(0, Location::stage_list, {this, &ChapterPassComponent::Init});
}

void ChapterPassScreens::Open(int place, Location location, Callback<> onClose) {
    LogStageEvent("m_chapterpass_enter", {{"place", place}});
    // The location is stored on the popup as it opens; the popup hands it to the region's page,
    // which passes it on with the purchase.
    GameRoot::UISystem().OpenUI<PopupChapterPass>(
        {GameRoot::Lifetime(), [location](PopupChapterPass& popup) { popup.location = location; }}, std::move(onClose));
}
