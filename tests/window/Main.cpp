// A busy scene in the real window. It prints what happens to it, for the script "clicks" to check.

#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/WindowHost.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr int kDishCount = 400;
constexpr int kRowCount = 30;
constexpr const char* kDishes[] = {"Food_Lemonade", "Food_HotDog", "Food_Pancakes"};

// Reporter finds the button by the name "ok", and both names appear in the "place" lines it
// prints, so renaming either changes what the script reads.
constexpr const char* kPopup = R"(
<Popup title="Welcome" close="false" layer="Popup">
  <Label style="body" text="The kitchen is open!"/>
  <Label style="body" text="주방이 열렸어요!"/>
  <Label style="body" text="キッチンが開きました！"/>
  <Label style="body" text="¡La cocina ya está abierta!"/>
  <Label style="body" text="厨房开门啦！"/>
  <Label style="body" text="廚房開門囉！"/>
  <ScrollList name="menu" size="0 560"/>
  <TextButton name="ok" text="OK"/>
</Popup>)";

// Output to a pipe is usually held in a buffer, so without the flush a script could wait for a
// line that has already been printed.
void Report(const std::string& event) {
    fmt::print("{}\n", event);
    std::fflush(stdout);
}

// Moves its object round a circle of radius 1. Each dish draws its own centre and starting angle,
// so they do not move as one.
class Circling : public Component {
    void OnFrame() override {
        const float angle = static_cast<float>(Time::Scaled()) + phase;
        Object().SetPosition(center + Vec2{std::cos(angle), std::sin(angle)});
    }

    Vec2 center{Random::Range(-5.f, 5.f), Random::Range(-9.f, 9.f)};
    float phase = Random::Range(0.f, 6.f);
};

// Looks up the parts of the popup once, then compares their state on every frame and prints only
// what changed.
class Reporter : public Component {
    void OnCreate() override {
        ok = Object().FindDescendant("ok");
        ok->Get<Button>()->onClick.Add(this, [] { Report("clicked"); });
        menu = Object().GetInChildren<ScrollView>();
    }

    void OnFrame() override {
        if (Input::Get().KeyPressed(Key::Back)) Report("back");
        // The position is 1 at the top; the small margin keeps a rounding error from counting as a
        // scroll.
        ReportChange(menuState, menu->NormalizedPosition().y < 0.99f ? "menu scrolled" : "menu at top");
        ReportChange(okPlace, PlaceOf(*ok));
        ReportChange(menuPlace, PlaceOf(menu->Object()));
    }

    void OnPause(bool paused) override { Report(paused ? "paused" : "resumed"); }

    // Turns the height over so that y counts down from the top: in a window 1000 high, a centre at
    // 300 is printed as 700. The window size is part of the line, so a resize is reported even if
    // the centre stays put.
    static std::string PlaceOf(const SceneObject& object) {
        const Vec2 center = Canvas::ScreenRect(object).Center();
        return fmt::format("place {} {}x{} {} {}", object.Name(), Screen::Width(), Screen::Height(), ToInt(center.x),
                           Screen::Height() - ToInt(center.y));
    }

    static void ReportChange(std::string& last, const std::string& now) {
        // Stores the new text and compares it with the old one in a single step. The states start
        // empty, so the first frame reports all three.
        if (std::exchange(last, now) != now) Report(now);
    }

    Ref<SceneObject> ok;
    Ref<ScrollView> menu;
    std::string menuState, okPlace, menuPlace;
};

void BuildScene() {
    Templates::InstantiateText(R"(<Camera orthographic-size="9" background="#A9D58B"/>)");
    for (int dish = 0; dish < kDishCount; ++dish) {
        const char* sprite = kDishes[dish % std::size(kDishes)];
        Templates::InstantiateText(fmt::format(R"(<SpriteRenderer sprite="{}"/>)", sprite)).Add<Circling>();
    }

    SceneObject& popup = Templates::InstantiateText(kPopup);
    for (int row = 0; row < kRowCount; ++row) {
        const char* sprite = kDishes[row % std::size(kDishes)];
        Templates::InstantiateText(fmt::format(R"(<ListRow icon="{}" title="Dish {}"/>)", sprite, row + 1),
                                   &popup.GetInChildren<ScrollView>()->Content());
    }
    // Added last, when the button and the list that OnCreate looks for are in place.
    popup.Add<Reporter>();
}

}  // namespace

int main(int argc, char** argv) {
    return CommandLine{.program = "window-scene"}.Run(argc, argv, [](const AppOptions& options) {
        PlayInWindow(options, BuildScene);
        return EXIT_SUCCESS;
    });
}
