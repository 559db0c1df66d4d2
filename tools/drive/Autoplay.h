#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/BigInt.h"
#include "core/Geometry.h"

class Driver;
class SceneObject;

/// A plain player. It plays by taps at screen points alone, as a person would, with no ads and no money given: it
/// names itself, leaves the stories, follows the guide, closes what pops up, buys whatever it can afford and
/// renovates when the stage is done. It reads the screen to choose, never the game's numbers, but for the money on
/// the HUD and the renovation bar.
class Autoplay {
public:
    /// How one stage went, in game seconds.
    struct StageRecord {
        int stage = 0;
        double seconds = 0;
        /// The longest stretch with nothing bought.
        double longestWait = 0;
        int purchases = 0;
    };

    /// Sixteen hours of game time: all 21 stages at their longest.
    static constexpr double kLongestGame = 16 * 3600;

    Autoplay(Driver& driver, std::ostream& log);

    /// Plays until stage `target` is on the screen, printing a line for each stage done. Throws a `DriverError`, after
    /// a screenshot to `stuckShot`, when nothing has been bought for `patience` seconds or `seconds` have passed.
    void PlayTo(int target, double seconds);
    /// Plays the stage on the screen until every machine is at its top level, as the last stage, which has nowhere to
    /// renovate to, ends; then records it as done. Fails as `PlayTo` does.
    void PlayOut(double seconds);

    /// One move of the plain player, or a pause when there is nothing to do, wherever the game stands.
    void Step();

    const std::vector<StageRecord>& Stages() const { return finished; }
    /// Game seconds as the log prints them, "12:05".
    static std::string Minutes(double seconds);

    double patience = 600;
    std::filesystem::path stuckShot = "autoplay-stuck.png";
    /// Where each stage is shot as it is done, as `stage-07.png`; nowhere if empty.
    std::filesystem::path stageShots;
    /// The shot of a stage done, or an empty path.
    std::filesystem::path StageShot(int stage) const;

private:
    struct Control {
        SceneObject* object;
        Vec2 point;
        bool answers;
    };

    /// One thing a player does; false when there was nothing to do.
    bool Move();
    bool TypeName();
    bool LeaveStory();
    /// An ad or a store sheet that the player did not ask for, as one that a monkey left, is closed as soon as it lets
    /// itself be.
    bool CloseAd();
    /// True while the guide holds the screen, whether or not it had a hole to tap.
    bool FollowGuide();
    bool AnswerPopup(const std::string& popup);
    /// Notes the pages that have come up since the last look: those that a tutorial's tap led into stay while that
    /// tutorial runs; any other, as one that a monkey left, the player leaves.
    void NotePages();
    bool LedByTutorial(const std::string& page) const;
    bool BuyInPanel();
    bool BuyInRun();
    bool OpenBox();
    bool VisitMachine();
    bool VisitHud();
    /// Back from the event stage to the restaurant once the theme there is played through.
    bool LeaveEvent();
    void LookAround();

    void Tap(const Control& control);
    void Tap(Vec2 point);
    /// Holds a buy button for as long as it buys.
    void HoldToBuy(const Control& control);
    /// Notes a purchase when the money has gone down since `before`.
    void Count(const BigInt& before);
    /// Fails when the time is up or nothing has been bought for too long.
    void CheckTime(double end, const std::string& goal);
    void CheckStage();
    void EndStage();
    void ShootStage();
    [[noreturn]] void Fail(const std::string& why);

    /// What a tap reaches now, back to front, with points as in a screenshot.
    static std::vector<Control> Controls();
    /// The first control named `name` inside the UI `ui` ("" for any), answering or not.
    static std::optional<Control> Find(const std::vector<Control>& controls, const std::string& ui,
                                       const std::string& name);
    static BigInt Money();

    Driver& driver;
    std::ostream& log;
    std::vector<StageRecord> finished;
    StageRecord current;
    double stageStart = 0;
    double lastPurchase = 0;
    /// The machine that the next visit taps, counted among those on the screen.
    int nextMachine = 0;
    bool lookLeft = true;
    double lastUpgradesLook = -1e9;
    bool shot = false;
    /// When a tap last followed a tutorial, and when a tutorial last showed something to follow.
    double lastLedTap = -1e9;
    double lastGuided = -1e9;
    /// The open pages, each with the tutorial that led into it, or "" when none did.
    std::map<std::string, std::string> pages;
};
