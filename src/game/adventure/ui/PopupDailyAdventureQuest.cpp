/*
 * Runs the adventure's quest popup: rows of quests that pay points, and a ladder of rewards that
 * those points open. Claiming a quest step adds to clearTotalQuestPoint in the save, and the
 * ladder's steps open once that total reaches their thresholds. Rows and ladder icons change the
 * save themselves and then call back into the popup, which sorts the rows again, moves the bar and
 * refreshes the HUD's notification. Rows must be redrawn before they are sorted, because sorting
 * reads the values that redrawing works out. The popup also borrows the shared render camera to
 * show the ladder's pet and gives it back when it closes.
 */
#include "game/adventure/ui/PopupDailyAdventureQuest.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/adventure/DailyAdventureQuestSystem.h"
#include "game/adventure/ui/PageContentMap.h"
#include "game/collection/PetCharacter.h"
#include "game/collection/PetRules.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/AdventureTables.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/PopupItemDetail.h"
#include "game/ui/widgets/RenderTargetCamera.h"

REGISTER_COMPONENT(ItemDailyAdventureQuest);
REGISTER_COMPONENT(ItemDailyAdventureRewardIcon);
REGISTER_COMPONENT(PopupDailyAdventureQuest);

namespace {

// The tween id by which a running pointAni timer is found and stopped, on a new claim or a new
// showing.
constexpr const char* kPointAni = "pointAni";
// Used for the bar's move and for pointAni alike, so the animation goes away as the bar arrives.
constexpr float kLadderSeconds = 1;
constexpr const char* kReceivedColour = "SuitCase_Ads_Completed_Frame";
constexpr int kQuestList = 1;

UserDataDailyAdventure& Adventure() {
    return *GameRoot::UserData().dailyAdventureData;
}

// Records are indexed by quest type. A type outside the list gives null, and the callers treat
// that as a quest with nothing to show or claim.
DailyAdventureQuestData* RecordOf(int type) {
    auto& records = Adventure().questDatas;
    if (type < 0 || type >= static_cast<int>(records.size())) return nullptr;
    return records[static_cast<std::size_t>(type)].get();
}

/// The step a quest shows: the next one to claim, or its last once all are claimed.
int ShownStepOf(const DailyAdventureQuestData& record, int steps) {
    // With 3 steps, a rewardStep of 1 shows step 1, and a rewardStep of 3, all claimed, shows step
    // 2. The caller must make sure that steps is above 0, or the result is -1.
    return record.rewardStep < steps ? record.rewardStep : steps - 1;
}

/// The ladder's pet: its first pet reward.
const Morvasta::DailyAdventureQuestRewardData* LadderPet() {
    // Goes by table order and returns null when no step gives a pet; ShowPet and OpenPetDetail
    // both check for that.
    for (const auto& row : Morvasta::DailyAdventureQuestReward::DataList()) {
        if (row.reward_type == static_cast<int>(Config::RewardType::Pet)) return &row;
    }
    return nullptr;
}

bool QuestDone(const Morvasta::DailyAdventureQuestListData& row) {
    const DailyAdventureQuestData* record = RecordOf(row.quest_type);
    const int steps = static_cast<int>(row.quest_count.size());
    // Both parts are set by the last claim: OnClaim leaves getReward true only when no further
    // step follows, with rewardStep then equal to the number of steps.
    return record && steps > 0 && record->getReward && record->rewardStep >= steps;
}

// Kept in table order, so that index i means the same step here, in the icons, in the check marks
// and in the bar positions.
std::vector<int> Thresholds() {
    std::vector<int> values;
    for (const auto& row : Morvasta::DailyAdventureQuestReward::DataList()) values.push_back(row.reward_open_value);
    return values;
}

}  // namespace

// A quest

void ItemDailyAdventureQuest::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("titleText", titleText);
    fields.Link("progressText", progressText);
    fields.Link("progress", progress);
    fields.Link("claimBtn", claimBtn);
    fields.Link("claimText", claimText);
    fields.Link("reddot", reddot);
}

void ItemDailyAdventureQuest::Init(const Morvasta::DailyAdventureQuestListData& row, Callback<> claimed) {
    // Only the address is kept, so the table row has to outlive this item.
    listRow = &row;
    onClaimed = std::move(claimed);
    const auto counted = Morvasta::DailyAdventureQuestList::GetData(kQuestList, row.quest_type);
    // Zero when the quest list has no such row; Redraw then hides the item and OnClaim does
    // nothing.
    rewardMaxStep = counted ? static_cast<int>(counted->quest_count.size()) : 0;
    if (const auto type = Morvasta::DailyAdventureQuestType::GetData(row.quest_type)) {
        icon->SetSprite(Config::GetDynamicImg(type->icon));
        titleText->SetKey(type->title);
    } else {
        Log::Warning(Format("The adventure quest type {0} has no row", row.quest_type));
    }
    // Init may run on an item that already has a handler. Without the clearing, one tap would run
    // OnClaim twice.
    claimBtn->onClick.Clear();
    claimBtn->onClick.Add(this, &ItemDailyAdventureQuest::OnClaim);
    // Neither button nor dot is live until Redraw has compared the progress with the goal.
    claimBtn->SetInteractable(false);
    reddot->SetActive(false);
}

int ItemDailyAdventureQuest::ShownStep() const {
    const DailyAdventureQuestData* record = listRow ? RecordOf(listRow->quest_type) : nullptr;
    return record && rewardMaxStep > 0 ? ShownStepOf(*record, rewardMaxStep) : 0;
}

// Draws the shown step from the save and refreshes clear and progressValue, the two values the
// popup sorts by.
void ItemDailyAdventureQuest::Redraw() {
    DailyAdventureQuestData* record = listRow ? RecordOf(listRow->quest_type) : nullptr;
    if (!record || rewardMaxStep < 1 || listRow->quest_count.empty()) {
        clear = false;
        Object().SetActive(false);
        return;
    }
    // The number of steps was taken from a separate lookup, so the index is also held within this
    // row's own list.
    const std::size_t step = std::min(static_cast<std::size_t>(ShownStep()), listRow->quest_count.size() - 1);
    const int goal = listRow->quest_count[step];
    const int points = step < listRow->reward_value.size() ? listRow->reward_value[step] : 0;
    // The bar stops at the goal while the text shows the real count: a progress of 13 for a goal
    // of 10 fills the bar at 10 and reads "13 / 10".
    const int shown = std::clamp(record->questProgress, 0, goal);
    progress->SetRange(0, static_cast<float>(goal));
    progress->SetValue(static_cast<float>(shown));
    progressText->SetText(Format("{0} / {1}", record->questProgress, goal));
    claimText->SetText(Format("+{0}", points));
    progressValue = goal > 0 ? std::min(static_cast<float>(shown) / static_cast<float>(goal), 1.0f) : 0.0f;
    clear = false;
    const bool reached = record->questProgress >= goal;
    claimBtn->SetInteractable(reached && !record->getReward);
    reddot->SetActive(reached && !record->getReward);
    // Only the last step can clear the quest. For earlier steps OnClaim resets getReward, so the
    // row stays and moves on to its next goal.
    if (reached && record->getReward && static_cast<int>(step) == rewardMaxStep - 1) clear = true;
    Object().SetActive(!clear);
}

void ItemDailyAdventureQuest::OnClaim() {
    DailyAdventureQuestData* record = listRow ? RecordOf(listRow->quest_type) : nullptr;
    // The conditions are checked again here rather than left to the button's state, since a claim
    // changes saved points.
    if (!record || record->getReward || rewardMaxStep < 1) return;
    const auto counted = Morvasta::DailyAdventureQuestList::GetData(kQuestList, listRow->quest_type);
    if (!counted) return;
    const std::size_t step = static_cast<std::size_t>(ShownStep());
    if (step >= counted->quest_count.size()) return;
    const int goal = counted->quest_count[step];
    if (record->questProgress < goal) return;
    record->getReward = true;
    UserDataDailyAdventure& adventure = Adventure();
    // A step without an entry in reward_value still counts as claimed but adds no points.
    if (step < counted->reward_value.size()) adventure.clearTotalQuestPoint += counted->reward_value[step];
    // With goals 10 and 20, claiming the first at a progress of 13 moves to step 1, leaves a
    // progress of 3 and opens getReward again. Claiming the last step keeps both the progress and
    // getReward, which is how Redraw recognises a finished quest.
    if (record->rewardStep < rewardMaxStep) ++record->rewardStep;
    if (record->rewardStep < rewardMaxStep) {
        // What goes past the goal counts towards the next step.
        record->questProgress -= goal;
        record->getReward = false;
    }
    GameRoot::UserData().Save();
    // Has to come before onClaimed: the popup sorts at once in that callback and needs this row's
    // new clear and progressValue.
    Redraw();
    MvParameters params = MvAnalyticsProp::GetBaseParam();
    params.emplace_back("idx", listRow->quest_type);
    LogEvent("m_dungeon_quest_clear", params);
    onClaimed();
}

// A ladder step

void ItemDailyAdventureRewardIcon::Describe(Fields& fields) {
    fields.Link("icon", icon);
    fields.Link("amountText", amountText);
    fields.Link("lockObj", lockObj);
    fields.Link("reddot", reddot);
    fields.Link("frame", frame);
    fields.Link("button", button);
}

void ItemDailyAdventureRewardIcon::Init(const Morvasta::DailyAdventureQuestRewardData& row, Callback<> claimed) {
    ladderRow = &row;
    onClaimed = std::move(claimed);
    icon->SetSprite(
        ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(row.reward_type), row.reward_idx, 0));
    amountText->SetText(std::to_string(row.reward_value));
    button->onClick.Clear();
    button->onClick.Add(this, &ItemDailyAdventureRewardIcon::OnTap);
    Redraw();
}

// A ladder step has three looks: received, with neither lock nor dot; locked; and claimable, with
// the dot. The received state is tested first, so the points no longer matter once a reward was
// taken.
void ItemDailyAdventureRewardIcon::Redraw() {
    if (!ladderRow) return;
    const UserDataDailyAdventure& adventure = Adventure();
    // Received and locked steps share this frame colour; only a claimable one is drawn white.
    const Color received = Config::GetImageColor(kReceivedColour);
    if (adventure.GetQuestRewardStep(ladderRow->idx)) {
        lockObj->SetActive(false);
        reddot->SetActive(false);
        frame->color = received;
        return;
    }
    // Reaching the threshold exactly is enough: 50 points open a step that asks for 50.
    const bool locked = adventure.clearTotalQuestPoint < ladderRow->reward_open_value;
    lockObj->SetActive(locked);
    reddot->SetActive(!locked);
    frame->color = locked ? received : Color::White();
}

// One tap handler with two uses. A received or locked step only opens a detail popup for its
// reward, while a claimable one pays out, marks the step and saves.
void ItemDailyAdventureRewardIcon::OnTap() {
    if (!ladderRow) return;
    UserDataSystem& user = GameRoot::UserData();
    UserDataDailyAdventure& adventure = *user.dailyAdventureData;
    const int type = ladderRow->reward_type;
    const bool received = adventure.GetQuestRewardStep(ladderRow->idx);
    // This branch always returns, so nothing below it can run for a step that is locked or was
    // already paid.
    if (received || adventure.clearTotalQuestPoint < ladderRow->reward_open_value) {
        if (type == static_cast<int>(Config::RewardType::Currency) ||
            type == static_cast<int>(Config::RewardType::Item)) {
            const int idx = ladderRow->reward_idx;
            // The callback captures plain values instead of this icon, so it doesn't depend on the
            // icon still existing when the popup opens.
            const Sprite sprite = icon->Sprite();
            GameRoot::UISystem().OpenUI<PopupItemDetail>(
                {GameRoot::Lifetime(), [type, idx, sprite](PopupItemDetail& popup) { popup.Init(type, idx, sprite); }});
        }
        if (type == static_cast<int>(Config::RewardType::Pet)) {
            const int pet = ladderRow->reward_idx;
            GameRoot::UISystem().OpenUI<PopupPetDetail>(
                {GameRoot::Lifetime(), [pet](PopupPetDetail& popup) { popup.Init(pet, false); }});
        }
        return;
    }
    if (type == static_cast<int>(Config::RewardType::Currency) || type == static_cast<int>(Config::RewardType::Item)) {
        ProjectUtility::PlayRewardEffect(Object().Position(), type, ladderRow->reward_idx, 0,
                                         BigInt(ladderRow->reward_value), {}, 0, true, true);
    } else if (type == static_cast<int>(Config::RewardType::Pet)) {
        const auto pet = Morvasta::PetInfo::GetData(ladderRow->reward_idx);
        // Leaves before the step is marked, so the reward stays claimable and is not lost to a
        // missing table row.
        if (!pet) {
            Log::Warning(Format("The adventure ladder's pet {0} is not in the pet table", ladderRow->reward_idx));
            return;
        }
        // A pet held only in pieces is unlocked too.
        const auto owned = user.FindPet(ladderRow->reward_idx);
        if (!owned || owned->level.Value() < 1) {
            // AddPet is given the full needed count, not the difference: with 10 needed and 4
            // held, it is called with 10. Someone who already holds enough goes straight to the
            // unlock.
            if (!owned || owned->count < pet->pet_need_count) user.AddPet(ladderRow->reward_idx, pet->pet_need_count);
            ProjectUtility::PetGetUnlock(ladderRow->reward_idx);
            const int petIdx = ladderRow->reward_idx;
            GameRoot::UISystem().OpenUI<PopupGetPet>(
                {GameRoot::Lifetime(), [petIdx](PopupGetPet& popup) { popup.Init(petIdx, {}, false); }});
        }
    }
    // Marked before Save and Redraw, so that the file holds the claim and the icon turns to its
    // received look.
    adventure.SetQuestRewardStep(ladderRow->idx);
    user.Save();
    Redraw();
    MvParameters params = MvAnalyticsProp::GetBaseParam();
    params.emplace_back("idx", ladderRow->idx);
    LogEvent("m_dungeon_quest_reward", params);
    onClaimed();
}

// The popup

void PopupDailyAdventureQuest::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("rowTemplate", rowTemplate);
    fields.Link("petModel", petModel);
    fields.Link("petText", petText);
    fields.Link("petBtn", petBtn);
    fields.Link("infoBtn", infoBtn);
    fields.Link("allComplete", allComplete);
    fields.Link("ladderBar", ladderBar);
    fields.Link("pointAni", pointAni);
    fields.Links("checkMarks", checkMarks);
    fields.Links("ladderIcons", ladderIcons);
    fields.Links("pointTexts", pointTexts);
    fields.Value("rewardArrivalValueList", rewardArrivalValueList);
}

// True once each ladder reward is taken and each quest has its last step claimed. It reads only
// the save and the tables, so the popup need not have been drawn.
bool PopupDailyAdventureQuest::AllDone() {
    const UserDataDailyAdventure& adventure = Adventure();
    for (const auto& row : Morvasta::DailyAdventureQuestReward::DataList()) {
        if (!adventure.GetQuestRewardStep(row.idx)) return false;
    }
    return std::ranges::all_of(Morvasta::DailyAdventureQuestList::DataList(), QuestDone);
}

float PopupDailyAdventureQuest::LadderValue(int points, const std::vector<int>& thresholds,
                                            const std::vector<float>& positions) {
    // The bar's positions come from the layout and the thresholds from the table, so only the
    // steps both of them have are used; with none, the bar stands at 0.
    const std::size_t count = std::min(thresholds.size(), positions.size());
    if (count == 0) return 0;
    const auto p = static_cast<float>(points);
    // Finds the first step not yet passed and places the bar proportionally between it and the one
    // before. With thresholds 10 and 30 at positions 0.2 and 0.6, 20 points give 0.2 + 10 * 0.4 /
    // 20 = 0.4. The thresholds must ascend for this to work.
    for (std::size_t i = 0; i < count; ++i) {
        const auto t = static_cast<float>(thresholds[i]);
        if (t < p) continue;
        // Before the first step the bar grows from 0: 5 points towards a threshold of 10 at
        // position 0.2 give 0.1. A threshold of 0 is kept out of the division.
        if (i == 0) return t > 0 ? p * positions[0] / t : positions[0];
        const auto before = static_cast<float>(thresholds[i - 1]);
        const float span = t - before;
        // Two equal thresholds have no span to divide by, so the bar goes to the later position.
        return span > 0 ? positions[i - 1] + (p - before) * (positions[i] - positions[i - 1]) / span : positions[i];
    }
    // Past the last step the bar stays full at the last position.
    return positions[count - 1];
}

void PopupDailyAdventureQuest::OnCreate() {
    UIBase::OnCreate();
    const auto& list = Morvasta::DailyAdventureQuestList::DataList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The template itself serves as the first row, and only the others are clones placed
        // beside it. With an empty list it is hidden instead.
        Ref<ItemDailyAdventureQuest> row = rowTemplate;
        if (i > 0) row = rowTemplate->Object().Clone(rowTemplate->Object().Parent()).Get<ItemDailyAdventureQuest>();
        row->Init(list[i], {this, [this] { OnClaimed(); }});
        rows.push_back(row);
    }
    if (list.empty()) rowTemplate->Object().SetActive(false);
    const auto& ladder = Morvasta::DailyAdventureQuestReward::DataList();
    for (std::size_t i = 0; i < ladderIcons.size(); ++i) {
        if (!ladderIcons[i]) continue;
        // The layout has a fixed number of icons; those beyond the table's last step are switched
        // off.
        ladderIcons[i]->Object().SetActive(i < ladder.size());
        if (i < ladder.size()) ladderIcons[i]->Init(ladder[i], {this, [this] { OnClaimed(); }});
    }
    if (ladder.size() > ladderIcons.size()) Log::Warning("The adventure ladder has more steps than its layout shows");
    petBtn->onClick.Add(this, &PopupDailyAdventureQuest::OpenPetDetail);
    infoBtn->onClick.Add(this, &PopupDailyAdventureQuest::OpenPetDetail);
}

void PopupDailyAdventureQuest::OnShowBefore() {
    UIBase::OnShowBefore();
    // A timer left from an earlier showing is stopped first, then the animation it would have
    // hidden is switched off directly.
    Tweens::Kill(kPointAni);
    pointAni->SetActive(false);
    for (const Ref<ItemDailyAdventureQuest>& row : rows) {
        if (row) row->Redraw();
    }
    // Comes after the rows were redrawn, because it reads their clear, progressValue and active
    // state.
    Sort();
    RedrawLadder();
    ShowPet();
}

void PopupDailyAdventureQuest::OnHideAfter() {
    UIBase::OnHideAfter();
    // Opened from the pets' page as well as from the lobby: the lobby's dots and points follow what was claimed.
    if (PageContentMap* map = GameRoot::UISystem().GetShownUI<PageContentMap>()) map->CheckReddot();
}

void PopupDailyAdventureQuest::OnDeactivate() {
    UIBase::OnDeactivate();
    // OnDestroy releases the camera too; holdsCamera turns the second call into a harmless repeat.
    ReleaseCamera();
}

void PopupDailyAdventureQuest::OnDestroy() {
    ReleaseCamera();
    UIBase::OnDestroy();
}

// Shows the ladder's pet with its bonus at the highest level of its grade, and loads its model
// under the render camera. Without a pet reward or its table row, the text and both buttons are
// hidden and the camera is not touched.
void PopupDailyAdventureQuest::ShowPet() {
    const Morvasta::DailyAdventureQuestRewardData* reward = LadderPet();
    const auto info = Morvasta::PetInfo::GetData(reward ? reward->reward_idx : 0);
    const bool shown = reward && info;
    petBtn->Object().SetActive(shown);
    infoBtn->Object().SetActive(shown);
    petText->Object().SetActive(shown);
    if (!shown) return;
    const auto top = Morvasta::PetUpgrade::GetData(info->pet_grade, ProjectUtility::PetMaxLevel(info->pet_grade));
    petText->SetText("MAX+" + ProjectUtility::GetThousandCommaText(top ? top->value : 0) + "%");
    RenderTargetCamera* camera = GameRoot::RenderCamera().Get();
    if (!camera || info->pet_prefab_1.empty()) return;
    camera->Set(RenderTargetCamera::RefLocation::PopupDailyAdventureQuest, true);
    // Noted as soon as the camera is taken, so that ReleaseCamera gives it back even if the model
    // has not loaded yet.
    holdsCamera = true;
    camera->Clear();
    petModel->SetSprite(camera->Texture());
    // Lets go of the load from an earlier showing before the new one is tied to the same scope.
    loads.Clear();
    Catalogue::Instantiate(loads, info->pet_prefab_1, &camera->Root()).Then([](SceneObject& look) {
        look.SetName("Character");
        if (SceneObject* food = look.FindDescendant("Food")) food->SetActive(false);
        if (auto* character = look.Get<PetCharacter>()) character->SetLevel(true, false);
    });
}

void PopupDailyAdventureQuest::ReleaseCamera() {
    loads.Clear();
    // The camera is shared through GameRoot, so a popup that never took it must not clear it or
    // switch its location off.
    if (!holdsCamera) return;
    holdsCamera = false;
    if (RenderTargetCamera* camera = GameRoot::RenderCamera().Get()) {
        camera->Clear();
        camera->Set(RenderTargetCamera::RefLocation::PopupDailyAdventureQuest, false);
    }
}

void PopupDailyAdventureQuest::OpenPetDetail() {
    const Morvasta::DailyAdventureQuestRewardData* reward = LadderPet();
    if (!reward) return;
    const int pet = reward->reward_idx;
    GameRoot::UISystem().OpenUI<PopupPetDetail>({this, [pet](PopupPetDetail& popup) { popup.Init(pet, false); }});
}

void PopupDailyAdventureQuest::Sort() {
    std::vector<Ref<ItemDailyAdventureQuest>> sorted = rows;
    // Sorts backwards on purpose, because each row is then pushed to the front and the last one
    // handled ends on top. A cleared row, one at 0.2 and one at 0.9 are handled in that order and
    // appear as 0.9, 0.2, cleared.
    std::ranges::stable_sort(sorted, [](const Ref<ItemDailyAdventureQuest>& a, const Ref<ItemDailyAdventureQuest>& b) {
        if (a->clear != b->clear) return a->clear;
        return a->progressValue < b->progressValue;
    });
    for (const Ref<ItemDailyAdventureQuest>& row : sorted) row->Object().SetAsFirstSibling();
    // Redraw has switched off the finished rows, so having no active row left is the sign for the
    // completion mark.
    const bool anyShown = std::ranges::any_of(rows, [](const auto& row) { return row && row->Object().IsActive(); });
    allComplete->SetActive(!anyShown);
}

void PopupDailyAdventureQuest::RedrawLadder() {
    const UserDataDailyAdventure& adventure = Adventure();
    const auto& ladder = Morvasta::DailyAdventureQuestReward::DataList();
    const std::vector<int> thresholds = Thresholds();
    ladderBar->SetValue(LadderValue(adventure.clearTotalQuestPoint, thresholds, rewardArrivalValueList));
    for (std::size_t i = 0; i < checkMarks.size(); ++i) {
        if (checkMarks[i]) checkMarks[i]->SetActive(i < ladder.size() && adventure.GetQuestRewardStep(ladder[i].idx));
    }
    for (const Ref<ItemDailyAdventureRewardIcon>& icon : ladderIcons) {
        if (icon) icon->Redraw();
    }
    for (std::size_t i = 0; i < pointTexts.size(); ++i) {
        if (!pointTexts[i]) continue;
        const bool used = i < ladder.size();
        pointTexts[i]->Object().SetActive(used);
        if (!used) continue;
        // The last visible label carries the player's total as well as the threshold. It is the
        // last one that both the table and the layout have: with 5 steps and 4 labels, index 3.
        const bool last = i + 1 == std::min(ladder.size(), pointTexts.size());
        pointTexts[i]->SetText(
            last ? Format("<color=#FF6A6A>{0}</color>/{1}", adventure.clearTotalQuestPoint, ladder[i].reward_open_value)
                 : std::to_string(ladder[i].reward_open_value));
    }
}

// Runs after a quest claim and after a ladder claim. For a ladder claim the points are unchanged,
// so the bar has nowhere to go, but the check marks still follow when the tween ends.
void PopupDailyAdventureQuest::OnClaimed() {
    // Without this, the timer of a claim made less than a second ago would switch the animation
    // off early for the new one.
    Tweens::Kill(kPointAni);
    Sort();
    pointAni->SetActive(true);
    Tweens::Sequence(this)
        .AppendInterval(kLadderSeconds)
        .AppendCallback({this, [this] { pointAni->SetActive(false); }})
        .SetId(kPointAni);
    const float target = LadderValue(Adventure().clearTotalQuestPoint, Thresholds(), rewardArrivalValueList);
    // The move starts from what the bar shows now, not from a stored total.
    const float from = ladderBar->Value();
    Tweens::Value(from, target, kLadderSeconds, {this, [this](float v) { ladderBar->SetValue(v); }})
        .SetEase(Ease::Linear)
        .OnComplete({this, [this] { RedrawLadder(); }});
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::DailyAdventureHud);
}
