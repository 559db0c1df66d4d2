/*
 * Boots the game for the story tests, starts stories in it and reads back what the text box shows.
 * A play helper returns once the story is playing, and the taps move it on from there. The
 * callback handed to each story raises a counter that the tests read.
 */
#include "StoryTest.h"

#include <fmt/format.h>

#include "core/Json.h"
#include "drive/Driver.h"
#include "game/frame/GameManager.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryScript.h"

StoryTest::StoryTest() : StoryTest(Driver::Options{}.width, Driver::Options{}.height) {}

// The window size has to be in the options before Boot starts the game.
StoryTest::StoryTest(int width, int height) {
    options.width = width;
    options.height = height;
    Boot();
    GameRoot::UserData().Nickname = "Mi";
}

void StoryTest::PlayJson(std::string_view json) {
    Story().Play(std::string(json), {GameRoot::Lifetime(), [this] { ++finished; }});
    ASSERT_TRUE(driver->StepUntil([] { return Story().IsPlaying(); }, 5));
}

void StoryTest::PlayFile(std::string_view name) {
    Story().PlayFile(std::string(name), {GameRoot::Lifetime(), [this] { ++finished; }});
    ASSERT_TRUE(driver->StepUntil([] { return Story().IsPlaying(); }, 5));
}

void StoryTest::TapStory() {
    driver->Tap(Vec2{360, 250});
    driver->Step();
}

void StoryTest::CompleteLine() {
    // A tap on a finished line would move the story on, so only an unfinished line gets one.
    if (Script().State() != UIStoryScript::kSTATE::Finished) TapStory();
    ASSERT_TRUE(driver->StepUntil([] { return !Script().IsProgress(); }, 2));
}

StoryManager& StoryTest::Story() {
    return *StoryManager::Instance();
}

UIStoryScript& StoryTest::Script() {
    auto* layer = Vantreole::GameManager::Instance()->GetLayer<Vantreole::VisualNovel::UIBasedScript>();
    if (!layer) throw std::runtime_error("the story's text box is not loaded");
    return static_cast<UIStoryScript&>(*layer);
}

std::string StoryTest::VisibleLine() {
    const std::string& shown = Script().DisplayText();
    // Without the tag, find returns npos and substr yields the whole line.
    return shown.substr(0, shown.find(UIStoryScript::kTRANSPARENT_COLOR_OPEN_TAG));
}

std::string LinesStory(std::initializer_list<std::string_view> lines) {
    Json story = Json::Array();
    int index = 0;
    for (std::string_view line : lines) {
        Json text = Json::Object();
        // The same text goes under each language, so a test reads the same line whichever one is
        // set.
        for (const char* language :
             {"ENGLISH", "KOREAN", "JAPANESE", "SPANISH", "CHINESESIMPLIFIED", "CHINESETRADITIONAL"}) {
            text.Set(language, Json(line));
        }
        Json script = Json::Object();
        script.Set("NAME_CODE", Json(101));
        script.Set("TEXT", std::move(text));
        Json record = Json::Object();
        record.Set("INDEX", Json(++index));
        record.Set("SCRIPT", std::move(script));
        story.Push(std::move(record));
    }
    return story.Dump();
}
