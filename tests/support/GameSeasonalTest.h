#pragma once

#include <string>

#include "core/DateTime.h"
#include "support/GameTest.h"

class InGameRestaurantStage;
class UserDataSystem;
namespace Morvasta {
class EventSystem;
}

/// A player on stage 12 with the seasonal event's upgrade bought, in a week of the stage-map event; or on another
/// stage, with its first upgrades bought, at another time.
class SeasonalGameTest : public GameTest {
protected:
    SeasonalGameTest() : SeasonalGameTest(DateTime{2026, 3, 10, 10, 30}, kStage) {}
    SeasonalGameTest(DateTime now, int stage);

    static constexpr int kStage = 12;
    static constexpr int kGateOrder = 3;
    static constexpr int kMainMoney = 123456;

    static UserDataSystem& User();
    static Morvasta::EventSystem& Events();
    static InGameRestaurantStage& Stage();

    /// Waits on the map for the hand-over from a cleared theme to the next to end.
    void AwaitHandOver();
    /// From the main restaurant through the seasonal button and the map onto the theme's stage.
    void EnterFromTheMap(const std::string& shot);
    /// Closes the notice that greets an event stage with no machine open yet, when it comes.
    void CloseStageOpen();
    /// Plays the running tutorial through: a talk is read on by a tap anywhere, each hole is tapped where its target
    /// is. Each step is shot under `shot`.
    void WalkTutorial(const std::string& shot, int steps = 12);
    /// Buys the stage's machine at `position` (from 0) by taps on its lock and its offer.
    void BuyMachine(int position, const std::string& shot = "");
    /// Unpacks a bought machine by a tap on its box.
    void OpenBoxes(int position);
};
