/*
 * Runs one instance of the game on a virtual clock and plays it through fed pointer, key and text
 * input. Gestures and waits advance the game through Step, which adds a fixed frame time to
 * secondsPlayed, so a gesture returns only after the game has had frames to handle it. Callers
 * give points as in a screenshot, and these are turned into the engine's coordinates just before
 * they reach Input. The options outlive each app: Kill writes the clock and a new seed back into
 * them, and the next Start builds from them. The monkey draws from its own random stream.
 */
#include "drive/Driver.h"

#include <fmt/core.h>

#include <algorithm>
#include <thread>

#include "app/App.h"
#include "core/Json.h"
#include "core/Numbers.h"
#include "drive/Names.h"
#include "drive/Preview.h"
#include "engine/Clock.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/render/SceneDrawing.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIProbe.h"
#include "game/frame/GameRoot.h"
#include "game/save/SaveBytes.h"
#include "game/save/UserDataSystem.h"

namespace {

constexpr int kFinger = 0;
/// Long enough for a popup to finish opening.
constexpr double kReachSeconds = 3;
constexpr int kDragFrames = 18;
// Frames that the finger rests at the end of a drag, so that the release comes well after the last
// move.
constexpr int kRestFrames = 12;

/// From a screenshot's point, from the window's top-left corner, to the play area's, from its bottom-left.
Vec2 ToEngine(Vec2 point) {
    // Flips y first: on a surface 1920 high, a y of 200 from the top becomes 1720 from the bottom.
    // ShotPoint does the reverse.
    return Screen::FromSurface({point.x, Screen::Surface().y - point.y});
}

std::string Place(Vec2 screenPoint) {
    const Vec2 shot = Driver::ShotPoint(screenPoint);
    return fmt::format("{:4} {:4}", RoundToInt(shot.x), RoundToInt(shot.y));
}

std::optional<Vec2> ReachablePoint(std::string_view name) {
    // What was shown or hidden in this frame stands where the frame's end will lay it out.
    LayoutElement::RebuildPending();
    // Several objects can share a name, so one that cannot be tapped does not hide a later one
    // that can.
    for (const SceneObject* object : Names::Find(name)) {
        if (const std::optional<Vec2> point = UIProbe::TapPoint(*object)) return Driver::ShotPoint(*point);
    }
    return std::nullopt;
}

/// The account's load, delete and sign-out buttons replace the progress. The monkey leaves them to their own tests,
/// so that a run goes on with the progress that it began with.
bool WipesTheProgress(const SceneObject& control) {
    // The name alone is not enough: a button with the same name outside PopupDataSave stays open
    // to the monkey.
    static constexpr std::string_view kWipers[] = {"LoadBtn", "DeleteBtn", "LogOutBtn"};
    if (std::ranges::find(kWipers, control.Name()) == std::end(kWipers)) return false;
    for (const SceneObject* at = control.Parent(); at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (component->ClassName() == "PopupDataSave") return true;
        }
    }
    return false;
}

std::string OpenUIsNote() {
    return fmt::format("(open: {})", Text::Join(Names::OpenUIs(), ", "));
}

}  // namespace

// The seed's complement keeps the monkey's draws from following a stream that the game starts from
// the same seed. The member is read through this->options because the parameter has been moved
// from, so options must be declared before monkey.
Driver::Driver(Options options) : options(std::move(options)), monkey(~this->options.app.seed) {}

Driver::~Driver() = default;

void Driver::Start() {
    Kill();
    // A script must play the same whatever the machine's language, unless it asks for one.
    AppOptions appOptions = options.app;
    // Goes in front, so that a locale among the caller's settings comes later and wins. It goes
    // into a copy, so restarts do not pile up entries.
    appOptions.settings.insert(appOptions.settings.begin(), "device.locale=en_US");
    app = std::make_unique<App>(appOptions);
    Clock::Get().utcAtStart = options.now;
    Screen::FitWindow(options.width, options.height);
    if (options.boot) App::Boot();
}

void Driver::Quit() {
    if (app) app->Quit();
}

// Ends the app without calling its Quit, as a killed process would end. The clock and the seed are
// stored before the reset, for the next Start.
void Driver::Kill() {
    if (!app) return;
    options.now = Time::DeviceUtcNow();
    // Or every run would draw the same boxes again.
    options.app.seed = Random::Next();
    app.reset();
}

void Driver::Restart(double secondsClosed) {
    Quit();
    Kill();
    // Must follow Kill, which overwrites options.now. A game closed at 12:00 for 3600 seconds
    // starts again at 13:00.
    options.now = options.now.AddSeconds(secondsClosed);
    Start();
}

bool Driver::IsRunning() const {
    return app && !app->HasQuit();
}

App& Driver::Running() const {
    if (!IsRunning()) throw DriverError("the game is not running");
    return *app;
}

void Driver::Set(std::string_view key, std::string_view value) {
    if (app) Settings::Set(key, value);
    // Kept in the options as well, so that the setting holds after a restart or when no app exists
    // yet.
    options.app.settings.push_back(fmt::format("{}={}", key, value));
}

SceneObject& Driver::Show(std::string_view address) {
    Running();
    SceneObject& shown = Preview(address);
    Step();
    return shown;
}

void Driver::Step(int frames) {
    for (int frame = 0; frame < frames && IsRunning(); ++frame) {
        // A real server answers in real time, and must not be timed out by the virtual clock.
        if (Http::IsBusy()) std::this_thread::sleep_for(std::chrono::duration<double>(options.frameSeconds));
        app->Step(options.frameSeconds);
        secondsPlayed += options.frameSeconds;
        if (eachFrame) eachFrame();
    }
}

// Rounds to whole frames: at 60 frames a second, 0.5 s is 30 frames, and less than half a frame
// passes no time.
void Driver::Wait(double seconds) {
    Step(RoundToInt(seconds / options.frameSeconds));
}

bool Driver::StepUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before the limit, so 30 frames allow 31 tests, and zero seconds
    // still allow one.
    for (int left = RoundToInt(seconds / options.frameSeconds); !condition(); --left) {
        if (left <= 0 || !IsRunning()) return false;
        Step();
    }
    return true;
}

SceneObject& Driver::Until(std::string_view name, double seconds) {
    Running();
    if (StepUntil([&] { return IsShown(name); }, seconds)) {
        const std::vector<SceneObject*> shown = Names::Find(name);
        // IsShown also accepts what lies in a closed fold, so when Find has nothing, the folded
        // object is the one returned.
        return shown.empty() ? *Names::FindFolded(name).front().object : *shown.front();
    }
    throw DriverError(fmt::format("{} was not shown within {} s {}", name, seconds, OpenUIsNote()));
}

void Driver::UntilGone(std::string_view name, double seconds) {
    Running();
    if (StepUntil([&] { return !IsShown(name); }, seconds)) return;
    throw DriverError(fmt::format("{} is still shown after {} s {}", name, seconds, OpenUIsNote()));
}

namespace {

[[noreturn]] void ThrowOffTheScreen(Vec2 point) {
    throw DriverError(fmt::format("that point ({:.0f}, {:.0f}) is off the screen {}", point.x, point.y, OpenUIsNote()));
}

}  // namespace

void Driver::Away(double seconds) {
    Running().StayAway(seconds);
    Step();
}

// Tries once a frame until the name can be tapped, and hands the point to the other overload. At
// most one fold opener is tapped, since a second tap could close it again.
void Driver::Hold(std::string_view name, double seconds) {
    Running();
    bool opened = false;
    for (int left = RoundToInt(kReachSeconds / options.frameSeconds); IsRunning(); --left) {
        if (const std::optional<Vec2> point = ReachablePoint(name)) return Hold(*point, seconds);
        // What lies in a closed fold is reached as a player reaches it: a tap on what opens the fold first.
        if (!opened) {
            for (const Names::Folded& folded : Names::FindFolded(name)) {
                if (const std::optional<Vec2> opener = UIProbe::TapPoint(*folded.opener)) {
                    Hold(ShotPoint(*opener), 0);
                    opened = true;
                    break;
                }
            }
        }
        if (left <= 0) break;
        Step();
    }
    const char* reason = IsShown(name) ? "is covered, off the screen or takes no taps" : "is not shown";
    throw DriverError(fmt::format("{} {} {}", name, reason, OpenUIsNote()));
}

void Driver::Hold(Vec2 point, double seconds) {
    Running();
    if (!Rect{.max = Screen::Surface()}.Contains(point)) ThrowOffTheScreen(point);
    Input::Get().FeedPointerDown(kFinger, ToEngine(point));
    // At least one frame passes between down and up, so a hold of 0 seconds is a tap that the game
    // sees in two separate frames.
    Wait(std::max(seconds, options.frameSeconds));
    Input::Get().FeedPointerUp(kFinger, ToEngine(point));
    Step();
}

void Driver::HoldWhile(Vec2 point, const std::function<bool()>& keepOn, double seconds) {
    Running();
    if (!Rect{.max = Screen::Surface()}.Contains(point)) ThrowOffTheScreen(point);
    Input::Get().FeedPointerDown(kFinger, ToEngine(point));
    // The press gets one frame before keepOn is first asked, so it counts even if keepOn is false
    // from the start. The finger then lifts whether keepOn or the time ended the hold.
    Step();
    (void)StepUntil([&] { return !keepOn(); }, seconds);
    Input::Get().FeedPointerUp(kFinger, ToEngine(point));
    Step();
}

void Driver::Drag(Vec2 from, Vec2 to) {
    Running();
    Input::Get().FeedPointerDown(kFinger, ToEngine(from));
    Step();
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        // Moves in equal steps: frame 9 of 18 is midway, and frame 18 lands exactly on the end
        // point.
        Input::Get().FeedPointerMove(kFinger, ToEngine(Mix(from, to, static_cast<float>(frame) / kDragFrames)));
        Step();
    }
    Step(kRestFrames);
    Input::Get().FeedPointerUp(kFinger, ToEngine(to));
    Step();
}

void Driver::Type(std::string text) {
    Running();
    if (!Input::Get().wantsText) throw DriverError("no text field has the focus");
    Input::Get().FeedText(std::move(text));
    Step();
}

void Driver::Back() {
    Running();
    for (const bool down : {true, false}) {
        Input::Get().FeedKey(Key::Back, down);
        Step();
    }
}

void Driver::Monkey(double seconds) {
    constexpr float kLongestPause = 0.4f;
    Running();
    // Measured in game time, and a quit does not end the run: the game is restarted and play goes
    // on until the time is used up.
    for (const double end = secondsPlayed + seconds; secondsPlayed < end;) {
        MonkeyAround();
        Wait(monkey.Range(0.f, kLongestPause));
        if (!IsRunning()) Restart();
    }
}

void Driver::MonkeyAround() {
    // Mostly real controls, since blind taps seldom get deep into the game.
    constexpr float kControlsUpTo = 0.7f;
    // These limits are cumulative: 70% of rolls tap a control, 12% tap blindly, 12% drag and 6%
    // press back. With no controls, a roll of 0.3 falls through to a blind tap.
    constexpr float kBlindTapsUpTo = 0.82f;
    constexpr float kDragsUpTo = 0.94f;
    const auto anywhere = [this] { return ShotPoint(Screen::Size() * Vec2{monkey.Value(), monkey.Value()}); };

    const float roll = monkey.Value();
    std::vector<UIProbe::Tappable> controls = UIProbe::Tappables();
    std::vector<Rect> spared;
    std::erase_if(controls, [&spared](const UIProbe::Tappable& control) {
        if (!WipesTheProgress(*control.object)) return false;
        // The area is remembered too, since a blind tap could land on the button just as well.
        spared.push_back(Canvas::ScreenRect(*control.object));
        return true;
    });
    const Vec2 blind = anywhere();
    const bool blindIsSpared =
        std::ranges::any_of(spared, [&blind](const Rect& area) { return area.Contains(ToEngine(blind)); });
    // The upper bound is exclusive, as the index draw below relies on, so a focused field gets
    // text about every second time.
    if (Input::Get().wantsText && monkey.Range(0, 2) == 0) {
        Type("Mew <b>냥</b> {0}");
    } else if (roll < kControlsUpTo && !controls.empty()) {
        Tap(ShotPoint(controls[monkey.Range(0, static_cast<int>(controls.size()))].point));
    } else if (roll < kBlindTapsUpTo) {
        if (!blindIsSpared) Tap(blind);
    } else if (roll < kDragsUpTo) {
        // Drawn in its own statement, because C++ does not fix the order in which arguments are
        // evaluated, and a seed must give the same drag everywhere.
        const Vec2 from = anywhere();
        Drag(from, anywhere());
    } else {
        Back();
    }
}

bool Driver::IsShown(std::string_view name) const {
    return app && (!Names::Find(name).empty() || !Names::FindFolded(name).empty());
}

std::string Driver::DescribeScreen() const {
    Running();
    std::string lines;
    for (const std::string& ui : Names::OpenUIs()) lines += fmt::format("ui   {}\n", ui);
    for (const UIProbe::VisibleText& label : UIProbe::Texts()) {
        // Dumping the label as JSON escapes its line breaks and quotes, so each label keeps to one
        // line.
        lines += fmt::format("text {} {}{}{}\n", Place(label.point), Json(label.text).Dump(),
                             label.covered ? " (covered)" : "", label.overflows ? " (overflows)" : "");
    }
    for (const UIProbe::Tappable& control : UIProbe::Tappables()) {
        lines += fmt::format("tap  {} {}{}\n", Place(control.point), Names::Of(*control.object),
                             control.answers ? "" : " (disabled)");
    }
    return lines;
}

void Driver::Shot(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // Steps the app directly, so this frame neither adds to secondsPlayed nor calls eachFrame, and
    // a shot taken from eachFrame does not set it off again.
    Running().Step(options.frameSeconds, [&file] { SceneDrawing::Screenshot().SavePng(file); });
}

bool Driver::SavesFail() const {
    return app && GameRoot::UserData().IsSavingFailing();
}

Json Driver::State() const {
    // Asks only for an app, not a running one, so the state can still be read between Quit and
    // Kill.
    if (!app) throw DriverError("the game is not running");
    return Json::Parse(SaveBytes::ToJson(GameRoot::UserData())).value();
}

Vec2 Driver::ShotPoint(Vec2 screenPoint) {
    const Vec2 onSurface = Screen::ToSurface(screenPoint);
    return {onSurface.x, Screen::Surface().y - onSurface.y};
}
