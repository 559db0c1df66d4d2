/*
 * Drives stories through the running game with taps and scripted commands, and checks what the
 * player would see and hear: the visible part of a line, the playing state, the sound layer and
 * the popups. Most tests hand a JSON story to the fixture's play helper, move it on with taps, and
 * read the result back from the story manager and the text box. The fixture's counter shows
 * whether the caller's callback ran, and how often. The later tests measure the log, the menu and
 * the popups as they are laid out on the screen.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoryTest.h"
#include "core/EnumNames.h"
#include "core/Text.h"
#include "drive/Driver.h"
#include "drive/Names.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextBlock.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "game/data/ConfigEnums.h"
#include "game/data/SoundPlayer.h"
#include "game/frame/GameManager.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/save/UserDataSystem.h"
#include "game/story/StoryManager.h"
#include "game/story/StoryPopups.h"
#include "game/story/StoryScript.h"
#include "game/ui/framework/UISystem.h"

namespace {

using kAUTO = StoryManager::kAUTO;
using kSPEED = StoryManager::kSPEED;
using kSTATE = UIStoryScript::kSTATE;

class StoryPlayer : public StoryTest {};

TEST_F(StoryPlayer, ATapCompletesTheLineAndTheNextMovesOnUntilAGapEndsTheStory) {
    // Record 4 follows a gap, so the story ends after record 2.
    std::string story = LinesStory({"One fine morning, the kettle sang a long song.", "Two", "Three", "Four"});
    // The search text is nine characters long, so the replacement changes only the digit, and the
    // indexes become 1, 2, 9, 4. This relies on the dump writing no space after the colon; if the
    // text were not found, replace would throw std::out_of_range.
    story.replace(story.find("\"INDEX\":3"), 9, "\"INDEX\":9");
    PlayJson(story);
    EXPECT_EQ(SoundPlayer::PeekLayer(), SoundLayer::Story);
    driver->Step(3);
    EXPECT_EQ(Script().State(), kSTATE::Proceed);
    EXPECT_LT(VisibleLine().size(), std::string("One fine morning, the kettle sang a long song.").size());

    TapStory();
    driver->Step();
    EXPECT_EQ(VisibleLine(), "One fine morning, the kettle sang a long song.");
    EXPECT_FALSE(Script().IsProgress()) << "the whole line shows without the end delay";
    EXPECT_EQ(GameRoot::UISystem().GetShownUI<PopupStoryLog>(), nullptr);

    TapStory();
    CompleteLine();
    EXPECT_EQ(VisibleLine(), "Two");
    // Index 3 no longer exists, so this tap ends the story, runs the callback once and hands the
    // sound back to the main layer.
    TapStory();
    EXPECT_FALSE(Story().IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SoundPlayer::PeekLayer(), SoundLayer::Main);
}

TEST_F(StoryPlayer, ALineTypesOneCharacterAtATimeAndANegativeSpeedStillCompletesOnATap) {
    PlayJson(R"([{"INDEX": 1, "SCRIPT": {"NAME_CODE": 102, "TEXT": {"ENGLISH": "고양이 식당"}}},
                 {"INDEX": 2, "SCRIPT": {"SPEED": -1, "TEXT": {"ENGLISH": "Never typed"}}}])");
    // Each Korean letter takes three bytes in UTF-8, so the visible text must be cut between
    // letters and not inside one. The loop stops early if the line is typed before twelve frames
    // have passed.
    for (int frame = 0; frame < 12 && Script().IsProgress(); ++frame) {
        EXPECT_TRUE(Text::IsValidUtf8(VisibleLine())) << VisibleLine();
        driver->Step();
    }
    CompleteLine();
    TapStory();
    // At a speed of -1, thirty frames type nothing, yet the next tap still completes the line.
    driver->Step(30);
    EXPECT_EQ(VisibleLine(), "");
    TapStory();
    driver->Step();
    EXPECT_EQ(VisibleLine(), "Never typed");
    EXPECT_EQ(Script().State(), kSTATE::Finished);
}

TEST_F(StoryPlayer, SkipRunsToTheLastLineAndTheLogListsEveryLinePassed) {
    PlayJson(LinesStory({"Flour", "Butter", "Sugar", "Eggs"}));
    Play("tap m_BtnMenu\ntap m_BtnSkip");
    EXPECT_EQ(VisibleLine(), "Eggs");
    EXPECT_TRUE(Story().IsPlaying()) << "skip never ends a story";
    ASSERT_EQ(Story().Logs().size(), 4u);

    Play("tap m_BtnBook\nuntil PopupStoryLog\nwait 0.5");
    const PopupStoryLog& log = *GameRoot::UISystem().GetShownUI<PopupStoryLog>();
    ASSERT_EQ(log.Rows().size(), 4u);
    // Four rows put the last one three places after the first, so the rows are siblings in log
    // order with nothing between them.
    EXPECT_EQ(log.Rows().back()->Object().SiblingIndex(), log.Rows().front()->Object().SiblingIndex() + 3);
    TapStory();
    EXPECT_TRUE(Story().IsPlaying()) << "a tap on the log does not reach the story";
    Play("tap PopupStoryLog/m_BtnExit\ngone PopupStoryLog");
    // The last line is already complete, so a single tap ends the story, and the end clears its
    // log.
    TapStory();
    EXPECT_FALSE(Story().IsPlaying());
    EXPECT_TRUE(Story().Logs().empty());
}

TEST_F(StoryPlayer, AutoAtDoubleSpeedStopsAtTheLastLineAndTheSpeedCarriesOver) {
    PlayJson(LinesStory({"Knead", "Rest", "Bake"}));
    Play("tap m_BtnMenu\ntap m_BtnFast\ntap m_BtnAuto");
    EXPECT_EQ(Story().Speed(), kSPEED::Fast);
    // Auto mode switches itself off at the last line, so its return to None marks the end of the
    // run.
    ASSERT_TRUE(driver->StepUntil([] { return Story().Auto() == kAUTO::None; }, 10));
    EXPECT_EQ(VisibleLine(), "Bake");
    EXPECT_TRUE(Story().IsPlaying()) << "the last line waits for a tap";
    TapStory();
    EXPECT_EQ(finished, 1);

    // A second story in the same game keeps the fast speed but starts with auto mode off.
    PlayJson(LinesStory({"Again"}));
    EXPECT_EQ(Story().Speed(), kSPEED::Fast);
    EXPECT_EQ(Story().Auto(), kAUTO::None);
    EXPECT_EQ(Script().AutoSpeed(), 0.5f);
}

TEST_F(StoryPlayer, BackOpensTheExitQuestionWhichHoldsTheStoryAndExitEndsIt) {
    PlayJson(LinesStory({"Stay a while", "And listen"}));
    CompleteLine();
    Play("back\nuntil PopupStoryExit");
    EXPECT_FALSE(Story().EscapeConsumed) << "the root's own back key has spent it";
    // The first line is already complete, so without the popup the first of these taps would move
    // on to the second line.
    TapStory();
    TapStory();
    EXPECT_EQ(VisibleLine(), "Stay a while") << "taps beside the question do not move the story";
    Play("tap m_BtnCancel\ngone PopupStoryExit");
    TapStory();
    CompleteLine();
    EXPECT_EQ(VisibleLine(), "And listen");

    // Leaving through the popup is an end like any other: the callback runs once and the main
    // sound layer returns.
    Play("back\nuntil PopupStoryExit\ntap PopupStoryExit/m_BtnExit\ngone PopupStoryExit");
    EXPECT_FALSE(Story().IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(SoundPlayer::PeekLayer(), SoundLayer::Main);
}

TEST_F(StoryPlayer, AScreenShakeLeavesTheCameraWhereItRested) {
    // The restaurant's own camera settles on its stage first.
    ASSERT_TRUE(driver->StepUntil([] { return Camera::Main() != nullptr; }, 10));
    // The rest position must be read once the camera has stopped, or the exact comparisons below
    // would pick up its own motion.
    driver->Wait(3);
    SceneObject& camera = Camera::Main()->Object();
    const Vec2 rest = camera.LocalPosition();
    PlayJson(R"([{"INDEX": 1, "SCREEN": {"EFFECT": 1, "DURATION": 0.3}, "SCRIPT": {"TEXT": {"ENGLISH": "Rumble"}}},
                 {"INDEX": 2, "SCREEN": {"EFFECT": 1, "DURATION": -1}, "SCRIPT": {"TEXT": {"ENGLISH": "Quake"}}}])");
    driver->Step(5);
    EXPECT_NE(camera.LocalPosition(), rest);
    // The wait of 0.5 outlasts the shake's 0.3, and the position must then match exactly, not just
    // nearly.
    driver->Wait(0.5);
    EXPECT_EQ(camera.LocalPosition(), rest);
    CompleteLine();
    TapStory();
    driver->Wait(2);
    EXPECT_NE(camera.LocalPosition(), rest) << "a shake of -1 lasts";
    // The shake is still running here, so the camera's return comes from ending the story and not
    // from the shake running out.
    Story().FinishStory(StoryManager::kESCAPE::GiveUp, Story().StoryMode());
    EXPECT_EQ(camera.LocalPosition(), rest) << "the end of a story puts the camera back";
}

TEST_F(StoryPlayer, AnEmptyOrDamagedStoryCallsBackAndGivesTheScreenBack) {
    // No frame is stepped before the check, so the callback has to run inside the call itself.
    Story().PlayFile("", {GameRoot::Lifetime(), [this] { ++finished; }});
    EXPECT_EQ(finished, 1) << "at once for an empty name";
    for (const char* name : {"no_such_story", "[{\"INDEX\": 1"}) {
        // A name that begins with a bracket is passed as JSON text, cut off before its end; the
        // other is looked up as a file.
        if (name[0] == '[') {
            Story().Play(name, {GameRoot::Lifetime(), [this] { ++finished; }});
        } else {
            Story().PlayFile(name, {GameRoot::Lifetime(), [this] { ++finished; }});
        }
        EXPECT_TRUE(driver->StepUntil([] { return !GameRoot::UISystem().LockScreen->IsActive(); }, 5)) << name;
        EXPECT_FALSE(Story().IsPlaying()) << name;
        EXPECT_EQ(SoundPlayer::PeekLayer(), SoundLayer::Main) << name;
    }
    // One call for the empty name and one for each of the two failures: 1 + 2 = 3.
    EXPECT_EQ(finished, 3);
}

}  // namespace

namespace {

TEST_F(StoryPlayer, AReloadDuringAStoryGivesTheRestaurantItsSoundBack) {
    PlayJson(LinesStory({"The lights flicker..."}));
    EXPECT_EQ(SoundPlayer::PeekLayer(), SoundLayer::Story);
    ProjectUtility::ReLoadGame(false);
    ASSERT_TRUE(driver->StepUntil([] { return GameRoot::LoadComplete() && !GameRoot::IsLoading(); }, 30));
    EXPECT_FALSE(Story().IsPlaying());
    EXPECT_EQ(SoundPlayer::PeekLayer(), SoundLayer::Main);
    EXPECT_EQ(finished, 0) << "a reload drops the caller's callback with its scene";
}

}  // namespace

namespace {

bool InView(const SceneObject& row) {
    // Takes the first object of that name without a check, so the log must be open before this is
    // called.
    const Rect view = Canvas::ScreenRect(*Names::Find("m_ScrollRect").front());
    const Rect shown = Canvas::ScreenRect(row);
    // Only the height counts, with a slack of 1 at either edge. In a view from 200 to 900, a row
    // that starts at 199 is in view and one that starts at 198 is not.
    return shown.min.y >= view.min.y - 1 && shown.max.y <= view.max.y + 1;
}

TEST_F(StoryPlayer, ALongLogOpensOnItsNewestLinesAndDragsDownToTheOldest) {
    PlayJson(LinesStory({"One long line about flour, butter, eggs and a great deal of patience in the morning.", "2",
                         "3", "4", "5", "6", "7", "8", "9", "10", "11", "Twelve, the newest"}));
    Play("tap m_BtnMenu\ntap m_BtnSkip\ntap m_BtnBook\nuntil PopupStoryLog\nwait 0.6");
    const PopupStoryLog& log = *GameRoot::UISystem().GetShownUI<PopupStoryLog>();
    ASSERT_EQ(log.Rows().size(), 12u);
    EXPECT_TRUE(InView(log.Rows().back()->Object()));
    EXPECT_FALSE(InView(log.Rows().front()->Object()));
    // Command coordinates count from the top, so each drag pulls the list 700 downwards, 2100 in
    // all, towards the older rows.
    Play("drag 360 400 360 1100\ndrag 360 400 360 1100\ndrag 360 400 360 1100\nwait 0.5");
    EXPECT_TRUE(InView(log.Rows().front()->Object()));
    EXPECT_FALSE(InView(log.Rows().back()->Object()));
}

/// The size that the label's letters are drawn at once they have shrunk to fit its box.
float DrawnSize(const Label& label) {
    const TextBlock& block = label.Block();
    // The fit's scale is relative to the size at which letters are shaped, so a scale of 0.5 means
    // letters drawn at half of kShapingSize.
    return TextLayout::Fit(block.Text(), block.Style(), label.Object().Size())->scale * TextLayout::kShapingSize;
}

/// Hands `check` each text under `root` in every language, with what it says and in which language.
template <class Check>
void InEveryLanguage(const SceneObject& root, Check check) {
    for (const Config::Language language : EnumValues<Config::Language>()) {
        GameRoot::UserData().Language = language;
        // The texts change first and the layout follows, or the check would measure the new words
        // in boxes laid out for the previous language. The last language stays set after the loop.
        Label::RefreshAll();
        LayoutElement::RebuildPending();
        for (const Label* label : root.GetAllInChildren<Label>()) {
            if (!label->Text().empty()) check(*label, fmt::format("\"{}\" ({})", label->Text(), EnumName(language)));
        }
    }
}

void ExpectReadable(const Label& label, const std::string& seen) {
    // A label designed below the least size only has to keep its own size. With the slack of 0.5,
    // a label drawn 0.4 under its limit passes and one drawn 0.6 under fails.
    EXPECT_GE(DrawnSize(label) + 0.5f, std::min(label.FontSize(), Label::kLeastFontSize))
        << seen << " shrinks to " << DrawnSize(label);
}

TEST_F(StoryPlayer, TheMenuAndItsPopupsReadInEveryLanguage) {
    PlayJson(LinesStory({"Flour"}));
    Play("tap m_BtnMenu");
    InEveryLanguage(*Script().Object().FindDescendant("m_RootOfOptions"),
                    [](const Label& label, const std::string& seen) {
                        ExpectReadable(label, seen);
                        // A word broken across two lines of a small button reads as two.
                        EXPECT_EQ(label.LineStarts().size(), 1u) << seen << " breaks onto another line";
                    });
    Play("tap m_BtnBook\nuntil PopupStoryLog\nwait 0.6");
    InEveryLanguage(GameRoot::UISystem().GetShownUI<PopupStoryLog>()->Object(), ExpectReadable);
    // The first back closes the log and the second opens the exit question; waiting for the log to
    // go keeps the second press from landing on it.
    Play("back\ngone PopupStoryLog\nback\nuntil PopupStoryExit\nwait 0.6");
    InEveryLanguage(GameRoot::UISystem().GetShownUI<PopupStoryExit>()->Object(), ExpectReadable);
}

}  // namespace
