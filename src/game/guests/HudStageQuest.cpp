/*
 * Draws the panel of the current stage quest and answers its two buttons. Init, run at each
 * activation, installs two callbacks in StageQuestSystem: one redraws the whole task, the other
 * only its progress, and deactivation clears both. RedrawQuest keeps the task's row in `info`,
 * which RedrawProgress and OnClick_Focus read; a null `info` means that there is no task to show.
 * Claiming is left to StageQuestSystem::ClaimReward, and only its success starts the reward effect
 * and the sound.
 */
#include "game/guests/HudStageQuest.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/StageQuestSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupUpgrades.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HudParts.h"

REGISTER_COMPONENT(HudStageQuest);
REGISTER_HUD_PART("stage quest", .place = HudPlace::Middle, .path = "UI/HUD/StageQuest");

namespace {

using QuestType = QuestSystem::QuestType;

/// Stage quests are shown on the first stages only.
constexpr int kLastQuestStage = 3;
// Looked for in the localized description of an upgrade. A text that holds it has its machine's
// dish shown, with the upgrade's own icon in front.
constexpr std::string_view kMachineMarker = "[upgrade_object]";

int MainStage() {
    return GameRoot::UserData().mainData->StageData.StageIdx;
}

/// The dish of a machine of the main stage, or no sprite.
Sprite MachineDish(int machine) {
    // Either lookup may find nothing, so the machine's row is tested before its `menu_idx` is
    // read, and the food before its icon.
    const auto row = Morvasta::StageMachine::GetData(MainStage(), machine);
    const auto food = row ? Morvasta::Food::GetData(row->menu_idx) : nullptr;
    return food ? Config::GetFoodImage(food->icon) : Sprite{};
}

}  // namespace

void HudStageQuest::Describe(Fields& fields) {
    fields.Link("panel", panel);
    fields.Link("questIcon", questIcon);
    fields.Link("frontIcon", frontIcon);
    fields.Link("questText", questText);
    fields.Link("progressText", progressText);
    fields.Link("progressBar", progressBar);
    fields.Link("claimGroup", claimGroup);
    fields.Link("infoGroup", infoGroup);
    fields.Link("focusBtn", focusBtn);
    fields.Link("claimBtn", claimBtn);
    fields.Link("rewardIcon", rewardIcon);
    fields.Link("rewardCount", rewardCount);
}

void HudStageQuest::OnCreate() {
    // The buttons and the language refresh are hooked up once, on creation, while the quest
    // callbacks come and go with each activation.
    claimBtn->onClick.Add(this, &HudStageQuest::OnClick_Reward);
    focusBtn->onClick.Add(this, &HudStageQuest::OnClick_Focus);
    GameRoot::UISystem().AddLocalizeRefresh(this);
}

void HudStageQuest::OnActivate() {
    Init();
}

void HudStageQuest::OnDeactivate() {
    // While the HUD is off, a new task or new progress redraws nothing; Init draws everything
    // afresh on the next activation.
    GameRoot::StageQuestSystem().ClearCB();
}

void HudStageQuest::Init() {
    // HideUI also clears the callbacks, so it has to come before the new ones are set.
    HideUI();
    // The panel is drawn: it follows the task and its progress while the HUD shows.
    StageQuestSystem& quests = GameRoot::StageQuestSystem();
    quests.NextQuestCB = {this, [this] { RedrawQuest(); }};
    quests.ProgressCB = {this, [this] { RedrawProgress(); }};
    // Draws the task that is already current instead of waiting for the first callback.
    RedrawQuest();
}

// Leaves the panel without updates until the next Init. RefreshText skips it as well, since it
// tests whether the panel is active.
void HudStageQuest::HideUI() {
    GameRoot::StageQuestSystem().ClearCB();
    panel->SetActive(false);
}

void HudStageQuest::RedrawQuest() {
    const StageQuestSystem& quests = GameRoot::StageQuestSystem();
    // Cleared before the checks, so that after the early return a click on the focus button does
    // nothing and RedrawProgress cannot read the row of an earlier task.
    info = nullptr;
    // Needs a quest, the opened feature and a main stage up to 3: on stage 4 the panel is hidden
    // even if a quest is still current.
    if (!quests.IsQuest() || !ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::stage_quest, true) ||
        MainStage() > kLastQuestStage) {
        panel->SetActive(false);
        return;
    }
    info = quests.CurQuest().Get();
    panel->SetActive(true);
    // Off by default, so that the front icon of an earlier upgrade task does not linger; only the
    // marker case below turns it on again.
    frontIcon->Object().SetActive(false);
    const auto type = static_cast<QuestType>(info->quest_type);
    const bool aboutATarget = type == QuestType::Target_Upgrade || type == QuestType::Target_MachineOpen ||
                              type == QuestType::Target_MachineLevelUp;
    // RedrawProgress, called last, hides this group again when the task is already done, so it has
    // to stay after this line.
    infoGroup->SetActive(aboutATarget);
    rewardIcon->SetSprite(
        ProjectUtility::GetRewardIconImg(static_cast<Config::RewardType>(info->reward_type), info->reward_idx, -1));
    rewardCount->SetText(Morvasta::MvUtility::CalculateMoneyToString(info->reward_count));
    const auto typeRow = Morvasta::EventQuestType::GetData(info->quest_type);
    const std::string title =
        typeRow ? LocalizeExtention::GetCountString(typeRow->title, info->quest_count) : std::string();
    if (typeRow) questIcon->SetSprite(Config::GetDynamicImg(typeRow->icon));
    // A target's title names the target, and is filled below.
    questText->SetText(aboutATarget ? std::string() : Format(title, info->quest_count));
    // The title of a level-up task takes the machine's name and the count, that of an opening task
    // the name alone. If the stage has no such machine, the text stays empty and the icon stays
    // that of the quest type.
    if (type == QuestType::Target_MachineLevelUp || type == QuestType::Target_MachineOpen) {
        if (const auto machine = Morvasta::StageMachine::GetData(MainStage(), info->quest_target)) {
            questIcon->SetSprite(MachineDish(info->quest_target));
            const std::string name = LocalizeExtention::GetString(machine->name);
            questText->SetText(type == QuestType::Target_MachineLevelUp ? Format(title, name, info->quest_count)
                                                                        : Format(title, name));
        }
    } else if (type == QuestType::Target_Upgrade) {
        if (const auto upgrade = Morvasta::StageUpgrade::GetData(MainStage(), info->quest_target)) {
            questIcon->SetSprite(Config::GetDynamicImg(upgrade->icon));
            questText->SetText(Format(title, LocalizeExtention::GetString(upgrade->title)));
            // The search runs on the localized text, so each translation has to keep the marker
            // for the dish to appear. `ability_target` is then read as the machine's number.
            if (LocalizeExtention::GetString(upgrade->desc).find(kMachineMarker) != std::string::npos) {
                frontIcon->SetSprite(Config::GetDynamicImg(upgrade->icon));
                frontIcon->Object().SetActive(true);
                questIcon->SetSprite(MachineDish(upgrade->ability_target));
            }
        }
    }
    RedrawProgress();
}

void HudStageQuest::RefreshText() {
    // A hidden panel needs no refresh, because RedrawQuest fetches its texts anew when it next
    // shows a task.
    if (panel->IsActive()) RedrawQuest();
}

void HudStageQuest::RedrawProgress() {
    if (!info) {
        panel->SetActive(false);
        return;
    }
    const int count = info->quest_count;
    // A machine may stand past the goal, as when it had more slots open already: the task shows as done, not past.
    const int value = std::min(GameRoot::StageQuestSystem().Value(), count);
    progressText->SetText(Format("{0}/{1}", value, count));
    // With a goal of 10, a value of 4 gives "4/10" and a bar at 0.4, and a value of 12 is cut to
    // "10/10" and a full bar. The test for a goal of 0 avoids a division by zero.
    progressBar->SetValue(count > 0 ? static_cast<float>(value) / static_cast<float>(count) : 0.0f);
    const bool done = value >= count;
    // Read before SetActive overwrites it: the button pulses only when the task turns from open to
    // done, not at each later redraw. An even number of yoyo loops brings it back to its own size.
    const bool wasDone = claimGroup->IsActive();
    claimGroup->SetActive(done);
    // This only ever hides the group; showing it again is up to RedrawQuest when the next task is
    // drawn.
    if (done) infoGroup->SetActive(false);
    if (done && !wasDone) Tweens::Scale(claimBtn, 1.15f, 0.2f).SetLoops(4, LoopType::Yoyo);
}

// Does nothing when there is no restaurant, no current stage or no machine at that position, so it
// can be called from any screen.
void HudStageQuest::FocusMachine(int position, bool showArrow) {
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    InGameRestaurantStage* stage = restaurant ? restaurant->CurInGameStage.Get() : nullptr;
    InGameRestaurantSlotGroup* machine = stage ? stage->GetSlotGroup(position) : nullptr;
    if (!machine) return;
    // The camera rises or falls to the machine, just under its panel, and keeps its zoom.
    constexpr float kPanelAbove = 0.9f;
    if (PanAndZoom* camera = restaurant->IngameCamera(); camera && camera->Cam()) {
        // Keeps the camera's own x, so the view moves only up or down: a machine at y 2.0 puts the
        // camera at y 2.9.
        const Vec2 at{camera->Cam()->Object().Position().x, machine->Object().Position().y + kPanelAbove};
        camera->FocusPosition(at, camera->Cam()->orthographicSize, true);
    }
    // A machine whose upgrade panel is already open is not clicked a second time.
    if (!machine->isOnUpgradeUI()) machine->ClickSlot();
    // The tap above hides the arrow, so it is shown after it.
    if (showArrow) machine->ShowArrowNavi();
}

void HudStageQuest::OnClick_Focus() {
    if (!info) return;
    switch (static_cast<QuestType>(info->quest_type)) {
        case QuestType::Target_Upgrade: GameRoot::UISystem().OpenUI<PopupUpgrades>(); break;
        case QuestType::Target_MachineOpen:
        // Quest targets are one above slot positions: target 3 is the machine at position 2.
        case QuestType::Target_MachineLevelUp: FocusMachine(info->quest_target - 1); break;
        default: break;
    }
}

void HudStageQuest::OnClick_Reward() {
    StageQuestSystem& quests = GameRoot::StageQuestSystem();
    // Taken before the claim, since CurQuest may name another task afterwards, while the effect
    // has to show the reward that was just claimed.
    const Morvasta::RowRef<Morvasta::StageQuestData> task = quests.CurQuest();
    // A refused claim plays neither the effect nor the sound.
    if (!task || !quests.ClaimReward(false)) return;
    // The reward flies from the middle of the screen to its place on the HUD, whose number catches up as it lands.
    ProjectUtility::PlayGoodsEffect({}, task->reward_type, task->reward_idx, -1, BigInt(task->reward_count), true, {},
                                    0, {}, false, false);
    SoundPlayer::PlaySound("get");
}
