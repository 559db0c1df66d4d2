/*
 * Runs short command scripts against a small screen and checks what reached it, through a string
 * of notes that button clicks and the pause and quit hooks add to. The fixture starts the game
 * without booting it, builds the screen and steps once before a test plays its first script.
 * Commands that cannot be carried out surface as a DriverError, whose text FailureOf hands back.
 */
#include "drive/Driver.h"

#include "core/Files.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "support/GameTest.h"

namespace {

const Setting<int> kChairs{"test.chairs", 0, "Chairs"};

// Positions count from the centre with y upwards, while commands count from the top left with y
// downwards. On 1080 by 1920 the right button, at 270 480, is tapped at 540 + 270 = 810 and 960 -
// 480 = 480. Both buttons are named "buy" so that names need a number or a parent to tell them
// apart.
constexpr const char* kScreen = R"(
<Canvas layer="Page">
  <Object name="left" pos="-270 480"><TextButton name="buy" text="Buy 1/2"/></Object>
  <Object name="right" pos="270 480"><TextButton name="buy" text="Buy 2/2"/></Object>
  <TextButton name="far" pos="3000 0"/>
  <TextField name="nickname" size="600 116" pos="0 200"/>
  <ScrollList size="900 400" pos="0 -480"><Object size="0 3000"/></ScrollList>
  <Image name="cover" anchor="fill" sprite="white" blocks="true" active="false"/>
</Canvas>)";

/// Notes what reaches the scene.
struct Diary : Component {
    void OnPause(bool paused) override { *notes += paused ? "pause " : "resume "; }
    void OnQuit() override { *notes += "quit "; }

    std::string* notes = nullptr;
};

class DriverTest : public GameTest {
protected:
    DriverTest() {
        options.boot = false;
        options.width = 1080;
        options.height = 1920;
        StartScreen();
    }

    void StartScreen() {
        Start();
        screen = Templates::InstantiateText(kScreen);
        screen->Add<Diary>().notes = &notes;
        for (Button* button : screen->GetAllInChildren<Button>()) {
            // Notes the parent's name, as the buttons share theirs.
            button->onClick.Add(button, [this, button] { notes += button->Object().Parent()->Name() + " "; });
        }
        driver->Step();
    }

    std::string FailureOf(std::string_view lines) {
        try {
            Play(lines);
        } catch (const DriverError& error) {
            return error.what();
        }
        // An empty string means that the script ran through.
        return "";
    }

    std::string notes;
    Ref<SceneObject> screen;
};

TEST_F(DriverTest, TapsByEveryKindOfNameThatTheScreenPrints) {
    const std::string printed = Play("screen");
    EXPECT_PRED2(Text::Contains, printed, "tap   810  480 buy#2\n");
    EXPECT_PRED2(Text::Contains, printed, "\"Buy 1/2\"\n");
    EXPECT_FALSE(Text::Contains(printed, "far"));

    Play("tap buy\ntap buy#2\n# a comment\ntap left/Button\ntap \"Buy 2/2\"\ntap 270 480\nhold right/buy 1");
    EXPECT_EQ(notes, "left right left right left right ");
}

TEST_F(DriverTest, AFailedCommandNamesItsLineAndItsReason) {
    screen->FindChild("cover")->SetActive(true);
    const std::pair<const char*, const char*> cases[] = {
        {"\ntap buy", "line 2: tap buy: buy is covered"},
        {"tap far", "off the screen"},
        {"tap buy#3", "not shown"},
        {"tap 5000 5", "off the screen"},
        {"until Nobody 0.1", "not shown within"},
        {"gone buy 0.1", "still shown"},
        {"type Mew", "no text field"},
        {"set nothing 1", "no setting"},
        {"wait soon", "not a number"},
        {"tap", "expected tap NAME or tap X Y"},
        {"dance", "no such command"},
    };
    for (const auto& [script, reason] : cases) EXPECT_PRED2(Text::Contains, FailureOf(script), reason);
    EXPECT_EQ(notes, "");
}

TEST_F(DriverTest, DragsAndTypes) {
    const ScrollView& list = *screen->GetInChildren<ScrollView>();
    const float before = list.Content().Position().y;
    Play("drag 540 1600 540 1300\nwait 1\ntap nickname\ntype Chef Mew");
    EXPECT_NEAR(list.Content().Position().y - before, 300, 50);
    EXPECT_EQ(screen->GetInChildren<TextInput>()->Text(), "Chef Mew");
}

TEST_F(DriverTest, TimeAndSettingsCarryOverAbsencesAndRestarts) {
    Files::Write(data / "settings.conf", "test.chairs = 1");
    Play("set test.chairs 2\naway 3600\nrestart 60\nwait 2");
    // The absence gives "pause resume" and the restart "pause quit".
    EXPECT_EQ(notes, "pause resume pause quit ");
    // 3600 away, 60 between the runs and 2 of waiting make 3662.
    EXPECT_NEAR((Time::DeviceUtcNow() - options.now).TotalSeconds(), 3662, 0.1);
    EXPECT_EQ(kChairs.Get(), 2);
}

TEST_F(DriverTest, AFailedGameEndsWithoutTheHooksThatSave) {
    Engine::Get().Fail("the tables are missing");
    EXPECT_PRED2(Text::Contains, FailureOf("wait 1"), "the tables are missing");
    driver->Quit();
    EXPECT_EQ(notes, "");
}

TEST_F(DriverTest, TheSameSeedMakesTheSameMonkey) {
    Play("monkey 10");
    // Takes the first run's notes and empties them, so the second run starts from nothing.
    const std::string first = std::exchange(notes, "");
    StartScreen();
    Play("monkey 10");
    // Two monkeys that tapped nothing would also be equal.
    EXPECT_NE(first, "");
    EXPECT_EQ(notes, first);
}

}  // namespace
