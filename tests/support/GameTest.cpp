#include "support/GameTest.h"

#include <sstream>

#include "drive/Script.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"

void GameTest::Start() {
    Driver::Options started = options;
    if (!withPlayGuide) started.app.settings.push_back("tutorial.play-guide=false");
    driver.emplace(started);
    driver->Start();
}

void GameTest::Boot() {
    Start();
    WaitUntilLoaded();
}

void GameTest::Restart(double secondsClosed) {
    driver.value().Restart(secondsClosed);
    WaitUntilLoaded();
}

std::string GameTest::Play(std::string_view lines) {
    std::istringstream input{std::string(lines)};
    std::ostringstream output;
    Script{driver.value(), TestErrors(), output}.Run(input);
    return output.str();
}

std::string GameTest::Shot(std::string_view name) {
    return "shot " + TestShot(name).string();
}

void GameTest::WaitUntilLoaded() {
    if (!driver->StepUntil(GameRoot::LoadComplete)) {
        throw DriverError("the game did not finish loading; on the screen:\n" + driver->DescribeScreen());
    }
    // A new player names the boss before the first stage opens.
    const auto asked = [this] { return driver->IsShown("PopupInputNickname"); };
    const auto open = [] { return InGameRestaurant::Current() && InGameRestaurant::Current()->isLoad; };
    if (driver->StepUntil([&] { return asked() || open(); }, 10) && asked()) {
        Play(
            "wait 0.5\ntap inputField\ntype Tester\ntap newConfirmBtn\nuntil checkConfirmBtn\nwait 0.5\n"
            "tap checkConfirmBtn");
        // Then the prologue, which the tests leave as a player may.
        if (driver->StepUntil([this] { return driver->IsShown("UIStoryScript"); }, 10)) {
            Play("wait 1\nback\nuntil m_BtnExit\nwait 0.5\ntap m_BtnExit");
        }
        if (!driver->StepUntil(open)) throw DriverError("the first stage did not open after the nickname");
    }
    // The restaurant's HUD comes up a moment later, and locks the screen while it does: a tap in that moment would
    // be lost. Whatever else a test opens comes after it.
    const auto settled = [] {
        Morvasta::UISystem& ui = GameRoot::UISystem();
        const HUDTotal* hud = ui.GetShownUI<HUDTotal>();
        return hud && !hud->IsOpening() && !(ui.LockScreen && ui.LockScreen->IsActive());
    };
    static_cast<void>(driver->StepUntil(settled));
}
