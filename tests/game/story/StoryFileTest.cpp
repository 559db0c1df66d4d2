/*
 * Checks how story files become data and text, without playing a story. JSON is parsed into
 * records whose missing parts take defaults, and names and languages are resolved when the text is
 * read. Lines are split into tokens for display, and the pictures and sounds of a whole story are
 * collected for loading ahead.
 */
#include <gtest/gtest.h>

#include "game/data/story/TableManager.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryScript.h"
#include "support/EngineTest.h"

namespace {

using Vantreole::VisualNovel::UIBasedScript;
using Vantreole::VisualNovel::VNStoryData;

class StoryFile : public EngineTest {};

TEST_F(StoryFile, MissingKeysKeepTheirDefaultsAndEveryPartIsThere) {
    // The first record fills in a few keys and the second none, so defaults are tested both beside
    // given values and alone.
    const auto list = StoryManager::ParseStory(R"([{"INDEX": 3, "ESCAPE": 4, "SCRIPT": {"SPEED": 2}}, {}])");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].INDEX, 3);
    EXPECT_EQ(list[0].ESCAPE, VNStoryData::kESCAPE::GiveUp);
    EXPECT_EQ(list[0].SCRIPT.SPEED, 2);
    EXPECT_TRUE(list[0].CHARACTER.empty());
    EXPECT_EQ(list[1].INDEX, 0);
    EXPECT_TRUE(list[1].SOUND.BGM.empty());
    EXPECT_TRUE(list[1].BG.IsEmpty());
    EXPECT_EQ(list[1].SCREEN.EFFECT, Vantreole::VisualNovel::VNScreenData::kEFFECT::None);

    // A damaged or empty file is an empty story.
    EXPECT_TRUE(StoryManager::ParseStory("").empty());
    EXPECT_TRUE(StoryManager::ParseStory(R"([{"INDEX": 1)").empty());
    EXPECT_TRUE(StoryManager::ParseStory(R"({"INDEX": 1})").empty());
}

TEST_F(StoryFile, TheNicknameReplacesTheCodeStandingAloneAndNoLanguageStandsInForAnother) {
    GameRoot::UserData().Nickname = "Mi";
    GameRoot::UserData().Language = Config::Language::en;
    const auto list = StoryManager::ParseStory(
        R"([{"SCRIPT": {"NAME_CODE": 2000, "TEXT": {"ENGLISH": "Thanks 2000, here are 12000 coins (2000!) 20001"}}}])");
    const auto& script = list.at(0).SCRIPT;
    // A number that only holds the code keeps its digits.
    EXPECT_EQ(script.TEXT.GetText(), "Thanks Mi, here are 12000 coins (Mi!) 20001");
    EXPECT_EQ(script.GetName(), "Mi");
    // The list was parsed before this change, so the language is looked up at each reading. The
    // missing Japanese text gives an empty string and not the English one.
    GameRoot::UserData().Language = Config::Language::ja;
    EXPECT_EQ(script.TEXT.GetText(), "");
}

TEST_F(StoryFile, LinesSplitIntoCharactersAndWholeCodes) {
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
    };
    // A colour code is an opening bracket, six hex digits and one closing character. "[12345Z]"
    // breaks off at the Z and falls apart into characters. The eighth character is taken
    // unchecked, so "[ABCDEFx" stays whole, and a Korean character in that place is kept with all
    // its bytes.
    const Case cases[] = {
        {"[b]Hi[/b]", {"[b]", "H", "i", "[/b]"}},
        {"[12345Z]", {"[", "1", "2", "3", "4", "5", "Z", "]"}},
        {"[ABCDEFx", {"[ABCDEFx"}},
        {"o[b", {"o", "[", "b"}},
        {"[-]u", {"[-]", "u"}},
        {"고양이", {"고", "양", "이"}},
        {"[FF00AA]가", {"[FF00AA]", "가"}},
        {"[ABCDEF가!", {"[ABCDEF가", "!"}},
    };
    for (const Case& c : cases) EXPECT_EQ(UIBasedScript::SplitText(c.line), c.tokens) << c.line;
}

TEST_F(StoryFile, PreloadNamesEachPictureAndSoundOnce) {
    const auto list = StoryManager::ParseStory(R"([
        {"CHARACTER": [{"CODE": 101, "FACE": 1}], "SOUND": {"BGM": "Sound\\Bgm_01.OGG", "SFX": "pop.wav"},
         "ILLUST": {"FILE_NAME": "plain", "STORE_AOS_FILE_NAME": "illust_opening", "BG_NAME": "illust_bg_rays"}},
        {"CHARACTER": [{"CODE": 101, "FACE": 1}], "SOUND": {"BGM": "1"}, "SCREEN": {"EFFECT": 11},
         "ILLUST": {"STORE_AOS_FILE_NAME": "illust_opening"}, "BG": {"FILE_NAME": "bg_street"}}])");
    // The tables are loaded before the addresses are collected.
    TableManager::Instance()->Initialization();
    const StoryManager::PreloadAddresses preload = StoryManager::CollectStoryPreloadAddresses(list);
    EXPECT_EQ(preload.sprites, (std::vector<std::string>{"WHITE", "StoryStanding_101", "StoryEmotion_1",
                                                         "illust_opening_confetti", "illust_opening_balloons", "RED"}));
    EXPECT_EQ(preload.textures, (std::vector<std::string>{"illust_bg_rays", "illust_opening_base"}));
    // A path with a folder and an upper-case extension and the bare number "1" lead to the same
    // track, so it is listed once. The effect sound comes ahead of the music.
    EXPECT_EQ(preload.audio, (std::vector<std::string>{"StorySound_pop", "StorySound_Bgm_01"}));
}

}  // namespace
