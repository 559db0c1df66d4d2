/*
 * Brings up the root object once and then drives the game from it. `Load` instantiates the
 * template, whose component starts the start-up routine; until that reports completion, `OnFrame`
 * does nothing. From then on a frame runs the systems' step, a tick when a second has gathered,
 * the play time count and the input checks.
 */
#include "game/frame/RootObject.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/assets/Catalogue.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/BackKey.h"
#include "game/frame/Boot.h"
#include "game/frame/RootState.h"
#include "game/frame/StartUp.h"
#include "game/frame/SystemSteps.h"
#include "game/tutorial/OfflineGuideSystem.h"
#include "game/ui/widgets/ProgressBarUI.h"

REGISTER_COMPONENT(RootObject);

void BootGame() {
    GameRoot::Load();
}

void GameRoot::Load() {
    // The flag is set by the same call that reads it, so a second `Load` returns here, even while
    // the first is still loading.
    if (std::exchange(RootState::Get().InitTry, true)) return;
    Catalogue::Instantiate(Lifetime(), "GameRoot").Otherwise([] {
        Engine::Get().Fail("The template \"GameRoot\" cannot be loaded");
    });
}

bool GameRoot::IsInit() {
    // Asking also starts the load, and the answer stays false until the root component exists.
    Load();
    return RootObject::GetInstance() != nullptr;
}

SceneObject& GameRoot::GetMainCanvasTR() {
    return *Ref(RootObject::GetInstance())->MainCanvas;
}

void RootObject::Describe(Fields& fields) {
    fields.Link("MainCanvas", MainCanvas);
    fields.Link("MainUITrans", MainUITrans);
    fields.Link("HUDUITrans", HUDUITrans);
    fields.Link("WorldCanvas", WorldCanvas);
    fields.Link("UILock", UILock);
    fields.Link("BasicDim", BasicDim);
    fields.Link("m_ProgressBar", m_ProgressBar);
    fields.OptionalLink("CheatWindow", CheatWindow);
}

void RootObject::OnStart() {
    StartRoutine(StartUp::Run());
}

void RootObject::OnFrame() {
    // Time spent in start-up is not added up, so no ticks are owed afterwards.
    if (!GameRoot::LoadComplete()) return;
    SystemSteps::Frame();
    if (deltaTime >= 1) {
        SystemSteps::Tick();
        // Subtracting keeps the remainder: 1.02 leaves 0.02 towards the next tick. After a frame
        // of 3 seconds the ticks are made up one per frame, not all at once.
        deltaTime -= 1;
    }
    deltaTime += Time::Delta();
    CountPlayTime();
    if (const auto touches = Input::Get().Touches();
        !touches.empty() && (touches.front().phase == TouchPhase::Began || touches.front().IsLifted())) {
        // The first touch alone counts, both when it lands and when it lifts.
        GameRoot::OfflineGuideSystem().SetTouchDelay();
    }
    if (Input::Get().KeyReleased(Key::Back)) HandleBackKey();
}

void RootObject::CountPlayTime() {
    switch (GameRoot::CurGameType()) {
        case GameType::Main: playTime.logStageTime += Time::Delta(); break;
        case GameType::Event: playTime.logEventTime += Time::Delta(); break;
        case GameType::DailyAdventure: playTime.logDailyAdvTime += Time::Delta(); break;
        // Time without a mode, such as during a reload, is not counted.
        case GameType::None: break;
    }
}
