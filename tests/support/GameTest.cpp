#include "support/GameTest.h"

#include <sstream>

#include "drive/Script.h"
#include "game/frame/GameRoot.h"

void GameTest::Start() {
    driver.emplace(options);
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

void GameTest::WaitUntilLoaded() {
    // Loaded means playable: start-up is over and the loading screen has lifted off the restaurant.
    if (!driver->StepUntil([] { return GameRoot::LoadComplete() && !GameRoot::IsLoading(); })) {
        throw DriverError("the game did not finish loading; on the screen:\n" + driver->DescribeScreen());
    }
}
