/*
 * Draws the stages of the player's current region as a list of cells over art that moves with the
 * scrolling, and starts the renovation when the button of a finished stage is pressed. The cells
 * are made once, on creation; each showing works out the region's first stage from the main stage,
 * then has the cells redraw themselves through SetInfo and SetMenuItem. A press goes from the cell
 * through the callback that SetInfo stored back to the page, which checks the condition again,
 * hides itself and renovates. Cells store no progress: they read it from the save data and
 * Renovation when drawn.
 */
#include "game/progression/ui/PageRenovate.h"

#include "core/Format.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/adventure/ui/DailyAdventurePopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/events/ui/EventInfoPopups.h"
#include "game/events/ui/PopupEventQuest.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/BadgePopups.h"
#include "game/progression/Economy.h"
#include "game/progression/Renovation.h"
#include "game/save/UserDataSystem.h"
#include "game/shop/ui/ChapterPass.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(ItemRenovate_Stage);
REGISTER_COMPONENT(PageRenovate);

namespace {

/// Stages on which the renovate button is pointed out.
constexpr int kGuidedStages = 2;

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

}  // namespace

void ItemRenovate_Stage::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("lockIcon", lockIcon);
    fields.Link("clearMark", clearMark);
    fields.Link("dim", dim);
    fields.Link("title", title);
    fields.Link("menuDesc", menuDesc);
    fields.Link("menuRow", menuRow);
    fields.Link("progressArea", progressArea);
    fields.Link("progressBar", progressBar);
    fields.Link("progressText", progressText);
    fields.Link("rewardRow", rewardRow);
    fields.Link("keyReward", keyReward);
    fields.Link("keyIcon", keyIcon);
    fields.Link("keyCount", keyCount);
    fields.Link("ticketReward", ticketReward);
    fields.Link("ticketCount", ticketCount);
    fields.Link("renovateBtn", renovateBtn);
    fields.Link("renovateFreeBtn", renovateFreeBtn);
    fields.Link("renovateDot", renovateDot);
    fields.Link("renovateFreeDot", renovateFreeDot);
    fields.Link("arrow", arrow);
    fields.Link("moreMark", moreMark);
    fields.Link("adventureMark", adventureMark);
    fields.Link("badgeMark", badgeMark);
    fields.Link("eventMark", eventMark);
    fields.Link("seasonMark", seasonMark);
    fields.Link("questMark", questMark);
}

// Listeners are added here, once per cell, and not in SetInfo, which runs again at each showing
// and would pile them up. A mark without a Button is simply left without a tap.
void ItemRenovate_Stage::OnCreate() {
    if (Button* info = adventureMark->Get<Button>()) {
        info->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<DailyAdventure_PopupDescribeInfo>(); });
    }
    if (Button* info = badgeMark->Get<Button>()) {
        info->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupBadgeInfo>(); });
    }
    if (Button* info = eventMark->Get<Button>()) {
        info->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupEventOpenInfo>(); });
    }
    if (Button* info = seasonMark->Get<Button>()) {
        info->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupEventSeasonInfo>(); });
    }
    if (Button* info = questMark->Get<Button>()) {
        info->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupEventQuestInfo>(); });
    }
    // Both buttons lead to the same handler: SetInfo shows one or the other, depending on whether
    // the stage gives a key.
    renovateBtn->onClick.Add(this, &ItemRenovate_Stage::OnClick_Reward);
    renovateFreeBtn->onClick.Add(this, &ItemRenovate_Stage::OnClick_Reward);
}

// The state is worked out from the main stage at each call, so it cannot go stale. With the main
// stage at 5, a cell for 4 is Finished, 5 is Current and 6 is Locked. A cell whose stage is still
// 0 has not been set and gives None.
ItemRenovate_Stage::State ItemRenovate_Stage::GetState() const {
    if (stage == 0) return None;
    const int main = MainStage();
    return stage < main ? Finished : stage == main ? Current : Locked;
}

// Redraws the whole cell, so anything an earlier showing switched on must be set again or switched
// off here. A stage without a table row hides the cell and returns before the stage and callback
// are replaced.
void ItemRenovate_Stage::SetInfo(int itemStage, bool last, Callback<int> callback, int idx) {
    const auto row = Morvasta::StageSet::GetData(itemStage);
    if (!row) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    stage = itemStage;
    lastItem = last;
    clearCB = std::move(callback);
    icon->SetSprite(Config::GetRenovateImg(row->stage_icon));
    title->SetText(Format("{0}-{1} {2}", row->region, idx + 1, LocalizeExtention::GetString(row->stage_name)));
    // GetState compares the stage field, so it has to be assigned before this call.
    const State state = GetState();
    menuDesc->SetKey("str_popup_renovate_newmenu_desc");
    // An index of -1 means that clearing the stage gives no key, which selects the free button
    // over the other one.
    const bool hasKey = row->clear_reward_suitcasekey_idx != -1;
    // IsProgressMax takes no stage and tells only of the one being played, hence the check of the
    // state first. Without it, locked cells would count as finished too.
    const bool finished = state == Current && Renovation::IsProgressMax();
    const bool hasNext = Renovation::HasNextStage(stage);
    clearMark->SetActive(state == Finished);
    dim->SetActive(state == Locked);
    // The title keeps its outline for reading under the dim.
    title->SetOutlined(state == Locked);
    lockIcon->SetActive(state == Locked);
    progressArea->SetActive(state == Current);
    // Off by default; only the finished branch further down turns it on again.
    arrow->SetActive(false);
    renovateBtn->Object().SetActive(state != Finished && hasKey);
    renovateFreeBtn->Object().SetActive(state != Finished && !hasKey);
    if (state == Finished) menuDesc->SetKey("str_popup_renovate_complete_desc");
    // The last stage there is has nowhere to renovate to: no button is offered for it.
    const bool canPress = state == Current && finished && hasNext;
    renovateBtn->SetInteractable(canPress);
    renovateFreeBtn->SetInteractable(canPress);
    renovateDot->SetActive(canPress);
    renovateFreeDot->SetActive(canPress);
    if (state == Current) {
        // A finished stage gets a full bar outright, whatever fraction Progress would give.
        progressBar->SetValue(finished ? 1.0f : Renovation::Progress());
        if (finished) {
            progressText->SetKey(hasNext ? "str_popup_renovate_desc_1" : "str_popup_renovate_desc_last");
            // With kGuidedStages at 2, the arrow appears on stages 1 and 2 once they are finished,
            // and no longer from stage 3 on.
            arrow->SetActive(stage <= kGuidedStages && hasNext);
        } else {
            progressText->SetText(LocalizeExtention::GetFormat("str_popup_renovate_desc", row->machine_max_lv));
        }
    }
    // Must follow the button setup above, because it hides both buttons again when there is no
    // next stage.
    ShowRewards(hasNext);
    const auto adventure = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::daily_adventure));
    // The mark announces content still ahead: it sits on the stage that opens it and goes once the
    // main stage gets there. With an open_stage of 12, the cell of stage 12 carries it while the
    // player is on 11, but not on 12.
    adventureMark->SetActive(adventure && stage == adventure->open_stage &&
                             GameRoot::UserData().mainData->StageData.StageIdx < adventure->open_stage);
    const auto opensHere = [this](Config::ContentsOpenType content) {
        const auto open = Morvasta::ContentsOpen::GetData(static_cast<int>(content));
        return open && stage == open->open_stage &&
               GameRoot::UserData().mainData->StageData.StageIdx < open->open_stage;
    };
    eventMark->SetActive(opensHere(Config::ContentsOpenType::eventopen));
    seasonMark->SetActive(opensHere(Config::ContentsOpenType::eventopen));
    questMark->SetActive(opensHere(Config::ContentsOpenType::eventquest));
    const auto badges = Morvasta::ContentsOpen::GetData(static_cast<int>(Config::ContentsOpenType::badge));
    // Badges have one more condition than the other marks: a row flagged as coming soon is not
    // announced.
    badgeMark->SetActive(badges && badges->coming_soon == 0 && stage == badges->open_stage &&
                         GameRoot::UserData().mainData->StageData.StageIdx < badges->open_stage);
}

// Reads the row without a check, so it may run only after SetInfo has found one for this stage.
void ItemRenovate_Stage::ShowRewards(bool hasNext) {
    const auto row = Morvasta::StageSet::GetData(stage);
    const bool hasKey = row->clear_reward_suitcasekey_idx >= 1;
    rewardRow->SetActive(hasKey);
    if (hasKey) {
        // The index is padded to two digits in the sprite name: key 3 gives
        // "DynamicShop_Icon_package_key03_01".
        keyIcon->SetSprite(
            Config::GetDynamicImg(Format("DynamicShop_Icon_package_key{0:D2}_01", row->clear_reward_suitcasekey_idx)));
        keyCount->SetText("x" + std::to_string(row->clear_reward_suitcasekey_count));
        // Tickets are drawn only along with a key, and only once the daily adventure is open.
        const bool tickets = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, false);
        ticketReward->SetActive(tickets);
        if (tickets) ticketCount->SetText("x" + std::to_string(Morvasta::Define::Value("stage_clear_ticket_value")));
    }
    // Tells that there are no further stages yet, on the region's last cell or on the one being
    // played.
    moreMark->SetActive(!hasNext && (lastItem || GetState() == Current));
    if (!hasNext) {
        renovateBtn->Object().SetActive(false);
        renovateFreeBtn->Object().SetActive(false);
    }
}

// The template's slots set the limit. With four slots, three dishes leave the fourth hidden, and a
// fifth dish would be dropped. A slot without an Image is hidden as well, and its dish is skipped.
void ItemRenovate_Stage::SetMenuItem(const std::vector<Sprite>& dishes) {
    const auto& slots = menuRow->Children();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Image* image = slots[i]->Get<Image>();
        slots[i]->SetActive(i < dishes.size() && image);
        if (i < dishes.size() && image) image->SetSprite(dishes[i]);
    }
}

// Relies on the callback from SetInfo, which also decides whether the buttons can be pressed.
void ItemRenovate_Stage::OnClick_Reward() {
    clearCB(stage);
}

void PageRenovate::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("regionTitle", regionTitle);
    fields.Link("regionCount", regionCount);
    fields.Link("scroll", scroll);
    fields.Link("list", list);
    fields.Link("backgroundSlot", backgroundSlot);
    fields.Link("chapterPass", chapterPass);
}

// The number of cells is fixed here, and OnShowBefore indexes them up to the same
// kStagesPerRegion.
void PageRenovate::OnCreate() {
    UIBase::OnCreate();
    for (int i = 0; i < Renovation::kStagesPerRegion; ++i) {
        items.emplace_back(Templates::Instantiate(ItemRenovate_Stage::kTemplate, list.Get()).Get<ItemRenovate_Stage>());
    }
    scroll->onValueChanged.Add(this, [this](Vec2 position) { FollowList(position); });
}

void PageRenovate::OnShowBefore() {
    UIBase::OnShowBefore();
    const int stage = MainStage();
    // PositionInRegion counts from 1, so this is both the number of stages before the current one
    // and the index of its cell.
    const int before = Renovation::PositionInRegion(stage) - 1;
    if (const auto row = Morvasta::StageSet::GetData(stage)) {
        const auto region = Morvasta::Region::GetData(row->region);
        regionTitle->SetText(region ? LocalizeExtention::GetString(region->region_name) : std::string());
    }
    regionCount->SetText(std::to_string(before + 1) + "/7");
    const bool passOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::chapterpass, false);
    chapterPass->Object().SetActive(passOpen);
    // The pass is set up only when it is open; otherwise its object just stays hidden.
    if (passOpen) chapterPass->Init();
    DrawBackground();
    for (int i = 0; i < Renovation::kStagesPerRegion; ++i) {
        // Counts back to the region's first stage, then forward. If stage 10 is third in its
        // region, before is 2 and the cells get stages 8, 9, 10 and so on.
        const int itemStage = stage - before + i;
        items[i]->SetInfo(itemStage, i == Renovation::kStagesPerRegion - 1, {this, &PageRenovate::Item_CB}, i);
        std::vector<Sprite> dishes;
        for (const std::string& name : ProjectUtility::GetStageFoodIconList(itemStage, true)) {
            dishes.push_back(Config::GetFoodImage(name));
        }
        items[i]->SetMenuItem(dishes);
    }
    // Comes after the cells are filled, and brings the current stage into view.
    scroll->ScrollTo(items[before]->Object(), 2.0f);
}

// The art is kept from one showing to the next and replaced only when the region changes. The old
// art is destroyed first, so that two never lie in the slot together.
void PageRenovate::DrawBackground() {
    const int region = ProjectUtility::ConvertStageToPrefabRegion(MainStage());
    if (background && region == nowRegion) return;
    if (background) background->Destroy();
    nowRegion = region;
    // Region 3 gives "UI/Renovate/Item_Chapter_03"; a region without a template of its own falls
    // back to the first chapter's art.
    const std::string address = Format("UI/Renovate/Item_Chapter_{0:D2}", region);
    background = &Templates::Instantiate(Templates::Exists(address) ? address : "UI/Renovate/Item_Chapter_01",
                                         backgroundSlot.Get());
    // Must be read before FollowList moves the art. Read later, it would already contain the
    // scroll offset, which would then be added twice.
    backgroundTop = background->AnchoredPosition().y;
    FollowList(scroll->NormalizedPosition());
}

void PageRenovate::FollowList(Vec2 position) {
    constexpr float kParallax = 400;
    // The scroll listener is added on creation, before any art exists, so an early scroll event
    // has nothing to move.
    if (!background) return;
    // 1 is the list at its top, 0 at its bottom.
    background->SetAnchoredPosition({background->AnchoredPosition().x, backgroundTop + kParallax * (1 - position.y)});
}

// The stage passed in is not needed, since only the current stage can be renovated. The condition
// is checked again because the button shows how things stood when the page was drawn.
void PageRenovate::Item_CB(int) {
    if (!Renovation::CanRenovate()) return;
    Hide();
    Renovation::Renovate();
}
