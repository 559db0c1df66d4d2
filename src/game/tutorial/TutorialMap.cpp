/*
 * Drives one tutorial: a routine takes the steps below the map off a queue, starts each over the
 * full screen and polls its Complete flag once a frame before moving to the next. Done, GiveUp, a
 * jump and the skip button all work by setting that flag, so a step never calls the map back when
 * it ends. StartMap has to run first, because it fills the queue and starts the routine. Once the
 * queue is used up, the routine ends the tutorial in TutorialSystem and destroys the map.
 */
#include "game/tutorial/TutorialMap.h"

#include "core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/collection/ui/PageCostume.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/services/Analytics.h"
#include "game/tutorial/TutorialPlacementSteps.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(TutorialMap);
REGISTER_COMPONENT(TutorialEntity);
REGISTER_COMPONENT(TutorialEntityJumpStep);
REGISTER_COMPONENT(TutorialBalloon);
REGISTER_COMPONENT(TutorialFinishChecker);
REGISTER_COMPONENT(TutorialSkipActionOutGame_1);

namespace {

/// The map whose end is reported to the remote analytics as the end of the first lessons.
constexpr int kFinishingMap = 4;

}  // namespace

// The map

void TutorialMap::Describe(Fields& fields) {
    fields.OptionalLink("skipBtn", skipBtn);
    fields.Value("tutoNum", tutoNum);
}

void TutorialMap::OnCreate() {
    if (!skipBtn) return;
    skipBtn->onClick.Add(this, &TutorialMap::OnClickSkip);
    skipBtn->Object().SetActive(false);
}

// Inactive steps are collected too, since a step is switched on only when Begin reaches it.
void TutorialMap::StartMap() {
    scenario.clear();
    for (TutorialEntity* entity : Object().GetAllInChildren<TutorialEntity>(Search::IncludeInactive)) {
        scenario.emplace_back(entity);
    }
    // scenarioSize stays fixed while scenarioCurSize counts down, so their difference is the
    // number of steps finished: with 3 steps, the first completion logs 3 - 2 = 1.
    scenarioSize = scenarioCurSize = static_cast<int>(scenario.size());
    StartRoutine(Run());
}

void TutorialMap::Begin(TutorialEntity& entity) {
    // A step lays its dim and its talk over the whole screen.
    entity.Object().SetAnchors({0, 0}, {1, 1});
    entity.Object().SetOffsets({0, 0}, {0, 0});
    entity.Object().SetActive(true);
    entity.StartEntity();
}

Routine TutorialMap::Run() {
    // Its holes and its paw point at the restaurant and its HUD, where a full-screen page would take the taps: the
    // player is first back from the page.
    co_await Until([] { return !TutorialSystem::PageOverRestaurant(); });
    // A map without steps has nothing to show.
    if (!scenario.empty()) {
        curEntity = scenario.front();
        scenario.pop_front();
        if (curEntity) Begin(*curEntity);
        while (true) {
            // This inner loop lets steps that complete inside StartEntity follow each other within
            // one frame. A step whose object is gone counts as complete, so it cannot stall the
            // queue.
            while (!curEntity || curEntity->Complete) {
                --scenarioCurSize;
                LogEvent("m_tutorial", {{"idx", tutoNum}, {"sequence", scenarioSize - scenarioCurSize}});
                if (scenario.empty()) break;
                if (curEntity) curEntity->Object().Destroy();
                curEntity = scenario.front();
                scenario.pop_front();
                if (!curEntity) continue;
                // Steps passed over are marked complete without Begin, so they are never shown,
                // yet they are still counted and logged. The jump end is passed over as well, and
                // normal running resumes with the step after it.
                if (isJumpStep) {
                    const auto* jump = dynamic_cast<const TutorialEntityJumpStep*>(curEntity.Get());
                    if (jump && jump->IsEndJump()) isJumpStep = false;
                    curEntity->Complete = true;
                } else {
                    Begin(*curEntity);
                }
            }
            if (scenario.empty() && (!curEntity || curEntity->Complete)) break;
            co_await NextFrame();
        }
    }
    GameRoot::TutorialSystem().EndTuto();
    if (tutoNum == kFinishingMap) LogEvent("m_tutorial_finish");
    // The map goes last, because tutoNum is still read after EndTuto.
    Object().Destroy();
}

void TutorialMap::EndAction() {
    if (!curEntity) return;
    if (auto* hand = curEntity->Object().Get<TutorialEntityMovePosition>()) hand->OnAction();
}

// Nothing is destroyed here: the routine finds the empty queue on its next pass and ends the
// tutorial in the usual way. The HUD and the floating UI are switched on here because the steps
// dropped from the queue can no longer do it.
void TutorialMap::OnClickSkip() {
    if (skipAction) skipAction();
    if (curEntity) curEntity->Complete = true;
    scenario.clear();
    Morvasta::UISystem& ui = GameRoot::UISystem();
    ui.ScreenAction(true, Morvasta::UIBase::HUDType::All);
    ui.SetFloatingUIActiveAll(true);
}

// Steps

void TutorialEntity::Describe(Fields& fields) {
    fields.Links("activeList", activeList);
}

void TutorialEntity::StartEntity() {
    for (const Ref<SceneObject>& shown : activeList) {
        if (shown) shown->SetActive(true);
    }
}

void TutorialEntity::Done() {
    for (const Ref<SceneObject>& shown : activeList) {
        if (shown) shown->SetActive(false);
    }
    Complete = true;
}

void TutorialEntity::GiveUp(std::string_view why) {
    Log::Error(std::string(Object().Name()) + ": " + std::string(why) + ", so the step ends here");
    Done();
}

void TutorialEntityJumpStep::Describe(Fields& fields) {
    TutorialEntity::Describe(fields);
    fields.Value("type", type);
}

void TutorialEntityJumpStep::StartEntity() {
    TutorialEntity::StartEntity();
    if (type == E_JUMP_TYPE::JUMP_START) {
        const TutorialSystem& tutorials = GameRoot::TutorialSystem();
        const PageCostume* wardrobe = GameRoot::UISystem().GetUI<PageCostume>();
        const bool explainsAbilities = tutorials.IsActive(TutorialSystem::Tuto_UniqueCustomer) ||
                                       tutorials.IsActive(TutorialSystem::Tuto_UniqueCustomerUpgrade) ||
                                       (wardrobe && wardrobe->Object().IsActiveInHierarchy());
        const bool abilitiesOpen = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::ability, true);
        // The jump is requested before Done, so it is in force when the map takes the next step.
        if (explainsAbilities && !abilitiesOpen) GameRoot::TutorialSystem().JumpStep();
    }
    Done();
}

// Helpers of the steps

void TutorialBalloon::Describe(Fields& fields) {
    fields.Links("arrays", arrays);
}

void TutorialBalloon::OnCreate() {
    if (!isinit) SetDir(arrayDir::Bottom);
}

// The entries of arrays must follow the order of arrayDir. Bottom pins the body by its lower edge
// (y = 0) and Top by its upper edge (y = 1), so the side with the tail stays put when the text
// changes the body's height.
void TutorialBalloon::SetDir(arrayDir dir) {
    isinit = true;
    for (const Ref<SceneObject>& tail : arrays) {
        if (tail) tail->SetActive(false);
    }
    const auto index = static_cast<std::size_t>(dir);
    if (index < arrays.size() && arrays[index]) arrays[index]->SetActive(true);
    if (Object().ChildCount() == 0) return;
    const float y = dir == arrayDir::Bottom ? 0 : 1;
    SceneObject& body = Object().Child(0);
    body.SetPivot({0.5f, y});
    body.SetAnchors({0.5f, y}, {0.5f, y});
}

void TutorialFinishChecker::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.OptionalLink("targetUI", targetUI);
    fields.Value("targetValue", targetValue);
}

// A success also changes the slider: it stops taking touches and snaps to the target, so with a
// target of 0.8 a pull to 0.93 is set back to 0.8. Without a slider the answer is false.
bool TutorialFinishChecker::IsFinish() const {
    Slider* slider = targetUI ? targetUI->Get<Slider>() : nullptr;
    if (!slider || slider->Value() < targetValue) return false;
    slider->acceptsTouches = false;
    slider->SetValueSilently(targetValue);
    return true;
}

void TutorialSkipActionOutGame_1::Describe(Fields& fields) {
    fields.Link("map", map);
}

void TutorialSkipActionOutGame_1::OnCreate() {
    map->skipAction = {this, &TutorialSkipActionOutGame_1::Skip};
}
