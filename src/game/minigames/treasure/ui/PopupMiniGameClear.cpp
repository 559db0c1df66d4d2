/*
 * Shows the result of a cleared board and, on closing, hands control back to the page. Init reads
 * the clear count as it stands after the clear, so place 0 in the cycle means a set just
 * completed, and it fills either the normal stage picture or the loop view. Hide may then show an
 * interstitial ad, and OnHideAfter sees to Treasure::openLock: with a reward and a page it starts
 * a stage animation whose key frame releases the lock, otherwise it releases the lock itself.
 */
#include "game/minigames/treasure/ui/PopupMiniGameClear.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/InterstitialAds.h"
#include "game/data/Localization.h"
#include "game/data/tables/MiniGameTables.h"
#include "game/frame/GameRoot.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/minigames/treasure/TreasureHuntGame.h"
#include "game/minigames/treasure/ui/PageMiniGame.h"
#include "game/minigames/treasure/ui/TreasureBoard.h"
#include "game/progression/Economy.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupMiniGameClear);

namespace {

using TreasureHuntGame = MiniGameSystem::TreasureHuntGame;
// Events from this index on use one common stage address; those below it have their own, such as
// "MiniGameEventStage07" for event 7.
constexpr int kSharedStageFrom = 12;

TreasureHuntGame* Game() {
    return GameRoot::MiniGameSystem().GetMiniGame<TreasureHuntGame>();
}

std::string TwoDigits(int value) {
    return value >= 0 && value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

void PopupMiniGameClear::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("hideText", hideText);
    fields.Link("hideBtn", hideBtn);
    fields.Link("normalObj", normalObj);
    fields.Link("loopObj", loopObj);
    fields.Link("loopOrnamentImg", loopOrnamentImg);
    fields.Link("loopBoxCompleteObj", loopBoxCompleteObj);
    fields.Link("ornamentProgressText", ornamentProgressText);
    fields.Link("rewardObj", rewardObj);
    fields.Links("rewardArticles", rewardArticles);
    fields.Link("showAnim", showAnim);
}

void PopupMiniGameClear::OnCreate() {
    UIBase::OnCreate();
    if (TreasureHuntGame* game = Game()) {
        // Bound once for the popup's lifetime, so the popup closes by itself when the game stops
        // being playable.
        game->isPlayable.OnChange(lifetime, [this](bool playable) {
            if (!playable) Hide();
        });
    }
    hideBtn->onClick.Add(this, [this] { Hide(); });
}

void PopupMiniGameClear::OnActivate() {
    UIBase::OnActivate();
    const TreasureHuntGame* game = Game();
    if (!game) return;
    // A board cleared within a cycle, or the cycle completed.
    showAnim->Play(game->CyclePlace() != 0 ? "NomalShow" : "Show", 0, 0);
}

std::string PopupMiniGameClear::StageAddress(int idx) {
    return idx < kSharedStageFrom ? "UI/MiniGame/MiniGameEventStage" + TwoDigits(idx)
                                  : "UI/MiniGame/MiniGameEventStage";
}

// The reward row is kept by pointer, because OnHideAfter needs it again once the popup has closed;
// null marks a board cleared within a cycle. Only the first article is used, and all are hidden
// first so that none remains from an earlier showing.
void PopupMiniGameClear::Init(const Morvasta::MiniGameRewardData* reward, bool loop) {
    treeReward = reward;
    isLoop = loop;
    for (const auto& article : rewardArticles) article->Object().SetActive(false);
    const TreasureHuntGame* game = Game();
    if (!game || !game->curTreasureHunt) return;
    const auto row = Morvasta::MiniGameList::GetData(game->curTreasureHunt->idx);
    if (reward) {
        if (!rewardArticles.empty()) {
            rewardArticles[0]->Object().SetActive(true);
            rewardArticles[0]->Set(reward->reward_type, reward->reward_idx, reward->reward_grade,
                                   BigInt(reward->reward_count));
        }
        hideText->SetKey("str_btn_minigame_find_complete");
        title->SetText(game->IsRepeatState() ? LocalizeExtention::GetString("str_minigame_repeat_clear_popup")
                       : row                 ? LocalizeExtention::GetString(row->minigame_clear_popup_title)
                                             : std::string());
    } else {
        hideText->SetKey("str_btn_yes");
        title->SetKey("str_title_minigame_find_title");
    }
    rewardObj->SetActive(reward != nullptr);
    // Exactly one of the two views is on; a seasonal event gets the normal one even on its repeat
    // boards.
    normalObj->SetActive(game->IsSeasonal() || !isLoop);
    loopObj->SetActive(!game->IsSeasonal() && isLoop);
    loopBoxCompleteObj->SetActive(false);
    int place = game->CyclePlace();
    if (place != 0) {
        ornamentProgressText->SetText(
            LocalizeExtention::GetFormat("str_desc_minigame_find_end", place, game->max_ornament));
    } else {
        loopBoxCompleteObj->SetActive(true);
        ornamentProgressText->SetKey("str_desc_minigame_clear_popup");
        // A completed set has place 0, which is no ornament's number, so the last ornament stands
        // in for it: with 5 ornaments, 7 clears show icon 2 and 10 clears show icon 5.
        place = game->max_ornament;
    }
    loopOrnamentImg->SetSprite(ProjectUtility::GetRewardIconImg(Config::RewardType::TreasureHuntOrnament, place, -1));
    // Must run before miniGameIdx is updated: CreateObj compares the two to decide whether the
    // picture still fits, and would otherwise keep the previous event's.
    CreateObj(game->curTreasureHunt->idx);
    miniGameIdx = game->curTreasureHunt->idx;
    if (stage) stage->Init(false);
}

void PopupMiniGameClear::CreateObj(int idx) {
    // The picture and customer are reused while the event stays the same. Otherwise both are
    // destroyed, and `stage` is reset because it pointed into the old picture.
    if (idx == miniGameIdx && obj_Reward) return;
    if (obj_Reward) obj_Reward->Destroy();
    if (obj_Customer) obj_Customer->Destroy();
    stage = nullptr;
    SceneObject& picture = Templates::Instantiate(StageAddress(idx), normalObj.Get());
    obj_Reward = &picture;
    if (SceneObject* back = picture.FindDescendant("Area_Back")) back->SetActive(false);
    stage = picture.GetInChildren<MiniGameStage>(Search::IncludeInactive);
    SceneObject& customer = Templates::Instantiate("UI/MiniGame/MiniGameEventCustomer" + TwoDigits(idx), loopObj.Get());
    customer.SetAnchoredPosition({160, -80});
    // The customer breathes while the popup shows.
    if (auto* breathing = customer.Get<Animator>()) breathing->Play("Breathe", 0, 0);
    obj_Customer = &customer;
}

void PopupMiniGameClear::Hide() {
    UIBase::Hide();
    const TreasureHuntGame* game = Game();
    // Only a completed set brings the ad, 10 clears with 5 ornaments but not 7. The test for
    // ornaments matters because without them the place is the clear count itself, which is 0 at
    // the start.
    if (game && game->curTreasureHunt && game->max_ornament > 0 && game->CyclePlace() == 0) {
        ProjectUtility::ShowInterAdPage(MvMaxProp::AdInterType::MiniGame);
    }
}

void PopupMiniGameClear::OnHideAfter() {
    UIBase::OnHideAfter();
    const TreasureHuntGame* game = Game();
    if (treeReward) {
        if (treeReward->reward_type == static_cast<int>(Config::RewardType::UniqueCoustomer)) {
            // The index is copied into the callback, so it doesn't depend on treeReward, which the
            // next Init replaces.
            GameRoot::UISystem().OpenUI<PopupGetUniqueCustomerMsg>(
                {this, [idx = treeReward->reward_idx](PopupGetUniqueCustomerMsg& popup) { popup.Init(idx); }});
        }
        if (PageMiniGame* page = GameRoot::UISystem().GetUI<PageMiniGame>()) {
            // The lock isn't released here, since the stage does that in LockFree during the
            // animation; releasing it now would open the board while the celebration plays.
            page->SetAnim(game && !game->IsSeasonal() && isLoop ? "Show_Char" : "Show_Body");
        } else {
            // With no page there is no animation to release the lock, so it has to happen here.
            Treasure::openLock = false;
        }
    } else {
        Treasure::openLock = false;
    }
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (!tutorials.IsClearTuto(TutorialSystem::Tuto_Minigame_Ornament)) {
        tutorials.StartTutorial(TutorialSystem::Tuto_Minigame_Ornament);
    }
}
