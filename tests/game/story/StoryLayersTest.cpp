/*
 * Plays short stories written as JSON and checks the layers drawn around the text: standing
 * characters, illustrations, choices and symbols. A test usually lets the current line finish and
 * taps to reach the next record, then reads positions, colours and activity from the scene. Some
 * taps come early on purpose, to show that they end a running effect or are held back. Waits are a
 * little longer than the effects they cover, so the final state is what gets compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "StoryTest.h"
#include "drive/Driver.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/frame/GameManager.h"
#include "game/story/StoryIllust.h"
#include "game/story/StoryManager.h"
#include "game/story/StorySelect.h"
#include "game/story/StoryStanding.h"

namespace {

using Vantreole::GameManager;
using Vantreole::VisualNovel::UIBasedCharacter;
using Vantreole::VisualNovel::UIBasedIllust;
using Vantreole::VisualNovel::UIBasedSelect;
using Vantreole::VisualNovel::UIBasedSymbol;

class StoryLayers : public StoryTest {
protected:
    // The cast is unchecked, so the registered character layer has to be a UIStoryStanding. The
    // layer is looked up on each call and not kept.
    static UIStoryStanding& Standing() {
        return static_cast<UIStoryStanding&>(*GameManager::Instance()->GetLayer<UIBasedCharacter>());
    }
};

TEST_F(StoryLayers, StandingsKeepTheirSlotsAndSideStandingsCarryTheirEmotionOutside) {
    // The four records take the stage from one character to two, back to one that slides out, and
    // then to none.
    PlayJson(R"([
        {"INDEX": 1, "CHARACTER": [{"CODE": 2000, "POS": 1, "FACE": 1, "EFFECT": 6}],
         "SCRIPT": {"NAME_CODE": 2000, "TEXT": {"ENGLISH": "Hello"}}},
        {"INDEX": 2, "CHARACTER": [{"CODE": 2000, "POS": 1, "FACE": 1}, {"CODE": 103, "POS": 3, "FACE": 3}],
         "SCRIPT": {"NAME_CODE": 2000, "TEXT": {"ENGLISH": "Baron!"}}},
        {"INDEX": 3, "CHARACTER": [{"CODE": 103, "POS": 3, "FACE": 4, "EFFECT": 4}],
         "SCRIPT": {"NAME_CODE": 103, "TEXT": {"ENGLISH": "Farewell"}}},
        {"INDEX": 4, "SCRIPT": {"TEXT": {"ENGLISH": "Empty stage"}}}])");
    UIStoryStandingSlot* player = Standing().SlotAt(0);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->FaceImage().Object().LocalPosition(), UIStoryStandingSlot::kEMOTION_LEFT_POSITION);
    // A negative x scale flips the picture, so the emotion on the left is drawn mirrored.
    EXPECT_EQ(player->FaceImage().Object().LocalScale(), Vec2(-1, 1)) << "a lone left standing mirrors it";

    // The slide in from the left is still running: the next record finishes it in place.
    CompleteLine();
    TapStory();
    ASSERT_EQ(Standing().SlotCount(), 2);
    // The same slot object has to be reused for a character who stays, or the player would be
    // rebuilt at each record.
    EXPECT_EQ(Standing().SlotAt(0), player);
    EXPECT_EQ(player->Object().LocalPosition(), UIStoryStandingSlot::kROOT_LEFT_POSITION);
    UIStoryStandingSlot* baron = Standing().SlotAt(1);
    EXPECT_EQ(player->FaceImage().Object().LocalPosition(), UIStoryStandingSlot::kEMOTION_SMALL_STANDING_LEFT_POSITION);
    EXPECT_EQ(player->FaceImage().Object().LocalScale(), UIStoryStandingSlot::kEMOTION_TWO_STANDING_LEFT_SCALE);
    EXPECT_EQ(baron->FaceImage().Object().LocalPosition(), UIStoryStandingSlot::kEMOTION_BIG_STANDING_RIGHT_POSITION);
    EXPECT_EQ(baron->FaceImage().Object().LocalScale(), UIStoryStandingSlot::kEMOTION_TWO_STANDING_RIGHT_SCALE);
    // Later siblings are drawn over earlier ones, so the speaker needs the higher index.
    EXPECT_GT(player->Object().SiblingIndex(), baron->Object().SiblingIndex()) << "the speaker is drawn on top";
    EXPECT_NE(baron->BodyImage().color, player->BodyImage().color) << "the one who listens is tinted";

    CompleteLine();
    TapStory();
    // Record 3 no longer lists 2000, whose slot is gone right after the tap. 103 is still counted
    // while it slides out, and its object is switched off after the wait.
    EXPECT_EQ(Standing().SlotCount(), 1);
    driver->Wait(1.2);
    EXPECT_FALSE(baron->Object().IsActive()) << "a slide out goes back to the pool";
    CompleteLine();
    TapStory();
    EXPECT_EQ(Standing().SlotCount(), 0);
    EXPECT_FALSE(Standing().Object().IsActive());
}

TEST_F(StoryLayers, AFadeInShakesWithItsSecondEffectAndAFadeOutStaysOnStageUnseen) {
    // The first record combines a fade in with a shake over a duration of 1, the second fades the
    // same character out, and the third lists it without an effect.
    PlayJson(R"([
        {"INDEX": 1, "CHARACTER": [{"CODE": 2000, "POS": 2, "FACE": 1, "EFFECT": 1, "ADD_EFFECT": 3, "DURATION": 1}],
         "SCRIPT": {"NAME_CODE": 2000, "TEXT": {"ENGLISH": "Boo"}}},
        {"INDEX": 2, "CHARACTER": [{"CODE": 2000, "POS": 2, "FACE": 1, "EFFECT": 2}],
         "SCRIPT": {"NAME_CODE": 2000, "TEXT": {"ENGLISH": "Gone"}}},
        {"INDEX": 3, "CHARACTER": [{"CODE": 2000, "POS": 2, "FACE": 1}],
         "SCRIPT": {"NAME_CODE": 2000, "TEXT": {"ENGLISH": "Back"}}}])");
    UIStoryStandingSlot* cat = Standing().SlotAt(0);
    ASSERT_NE(cat, nullptr);
    const Vec2 centre = UIStoryStandingSlot::kROOT_DEFAULT_POSITION;
    driver->Wait(0.5);
    const float halfway = cat->BodyImage().color.a;
    // The wide range around one half leaves room for frame timing while still ruling out a fade
    // that has not begun or is already over.
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    EXPECT_EQ(cat->FaceImage().color.a, halfway) << "the emotion fades with the body";
    // The offset from the resting place is limited on each axis separately, so a corner of the
    // square range is allowed.
    const Vec2 shaken = cat->Object().LocalPosition() - centre;
    EXPECT_LE(std::max(std::abs(shaken.x), std::abs(shaken.y)), UIStoryStandingSlot::kSHAKE_RANGE);
    // Brings the total to 1.2 seconds, past the duration of 1, so both effects must have ended.
    driver->Wait(0.7);
    EXPECT_EQ(cat->BodyImage().color.a, 1);
    EXPECT_EQ(cat->Object().LocalPosition(), centre) << "the shake ends where it began";

    CompleteLine();
    TapStory();
    driver->Wait(1.2);
    // Unlike a slide out, a fade out leaves the slot in place with its alpha at 0. That is what
    // lets the next record show the very same slot again.
    ASSERT_EQ(Standing().SlotCount(), 1);
    EXPECT_EQ(Standing().SlotAt(0), cat);
    EXPECT_TRUE(cat->Object().IsActive()) << "a fade out keeps its place on stage";
    EXPECT_EQ(cat->BodyImage().color.a, 0);

    CompleteLine();
    TapStory();
    EXPECT_EQ(cat->BodyImage().color.a, 1) << "listed again, it shows again";
}

TEST_F(StoryLayers, ThreeStandingsStandWithTheirHeadsSideBySide) {
    // Two on stage, then a third walks in between them; then one of them leaves.
    PlayJson(R"([
        {"INDEX": 1, "CHARACTER": [{"CODE": 101, "POS": 1, "FACE": 1}, {"CODE": 2000, "POS": 3, "FACE": 2}],
         "SCRIPT": {"NAME_CODE": 101, "TEXT": {"ENGLISH": "Two"}}},
        {"INDEX": 2, "CHARACTER": [{"CODE": 101, "POS": 1, "FACE": 1}, {"CODE": 102, "POS": 2, "FACE": 3, "EFFECT": 1},
                                   {"CODE": 2000, "POS": 3, "FACE": 2}],
         "SCRIPT": {"NAME_CODE": 102, "TEXT": {"ENGLISH": "Three"}}},
        {"INDEX": 3, "CHARACTER": [{"CODE": 101, "POS": 1, "FACE": 1}, {"CODE": 2000, "POS": 3, "FACE": 2}],
         "SCRIPT": {"NAME_CODE": 2000, "TEXT": {"ENGLISH": "Two again"}}}])");
    // A head is about 372 of a standing's 640 across, over the middle of its picture.
    const auto heads = [] {
        // Pairs the head's centre with half its width, in screen units. Half of 372 is 186, so a
        // body drawn 640 wide gives 186 and one drawn 320 wide gives 93.
        std::vector<std::pair<float, float>> found;
        for (int at = 0; at < Standing().SlotCount(); ++at) {
            const Rect body = Canvas::ScreenRect(Standing().SlotAt(at)->BodyImage().Object());
            found.emplace_back(body.Center().x, body.Size().x * 186 / 640);
        }
        // Sorted by centre because the slots need not be in left-to-right order, and the checks
        // below compare neighbours.
        std::ranges::sort(found);
        return found;
    };
    CompleteLine();
    TapStory();
    driver->Wait(1.2);
    ASSERT_EQ(Standing().SlotCount(), 3);
    const auto three = heads();
    for (std::size_t i = 1; i < three.size(); ++i) {
        // Two heads are clear of each other when their centres are at least the sum of their half
        // widths apart: with 93 each, 186 or more.
        EXPECT_GE(three[i].first - three[i - 1].first, three[i].second + three[i - 1].second)
            << "a head behind its neighbour's, at " << three[i - 1].first << " and " << three[i].first;
    }
    const Rect screen{{0, 0}, Screen::Size()};
    EXPECT_GE(three.front().first - three.front().second, screen.min.x) << "a head off the screen";
    EXPECT_LE(three.back().first + three.back().second, screen.max.x) << "a head off the screen";

    CompleteLine();
    TapStory();
    ASSERT_EQ(Standing().SlotCount(), 2);
    EXPECT_EQ(Standing().SlotAt(0)->Object().LocalPosition(), UIStoryStandingSlot::kROOT_LEFT_POSITION)
        << "two on stage go back to their places";
    // Scale is checked along with position, so nothing of the layout for three may stay behind on
    // a slot.
    EXPECT_EQ(Standing().SlotAt(0)->Object().LocalScale(), Vec2(1, 1));
}

TEST_F(StoryLayers, AnIllustrationLaysItsPartsOverItsBaseAndATapEndsItsFade) {
    PlayJson(R"([
        {"INDEX": 1, "ILLUST": {"FILE_NAME": "plain", "STORE_AOS_FILE_NAME": "illust_opening", "BG_NAME": "illust_bg_rays",
                                "EFFECT": 1}, "SCRIPT": {"TEXT": {"ENGLISH": "Ta-da"}}},
        {"INDEX": 2, "ILLUST": {"BG_NAME": "illust_bg_rays"}, "SCRIPT": {"TEXT": {"ENGLISH": "Rays"}}},
        {"INDEX": 3, "SCRIPT": {"TEXT": {"ENGLISH": "Gone"}}}])");
    auto& illust = static_cast<UIStoryIllust&>(*GameManager::Instance()->GetLayer<UIBasedIllust>());
    const UIIllustPart& part = illust.Part();
    EXPECT_TRUE(illust.IsProgress());
    // The tap comes without finishing the line first. It must complete the fade and not move the
    // story on to the next record.
    TapStory();
    EXPECT_FALSE(illust.IsProgress());
    EXPECT_EQ(part.BaseImage().color.a, 1);
    EXPECT_EQ(part.BaseImage().Object().LocalScale(), Vec2(1, 1)) << "a scale of 0 is 1";
    int shown = 0;
    // Counts the active images, since the layout keeps four of them however many parts the
    // illustration has.
    for (const Ref<Image>& image : part.PartImages()) shown += image->Object().IsActive() ? 1 : 0;
    EXPECT_EQ(shown, 3) << "three parts in a layout of four";

    CompleteLine();
    TapStory();
    // Record 2 names a background and no illustration, so the base from record 1 has to be hidden
    // while the layer itself stays in use.
    EXPECT_FALSE(part.BaseImage().Object().IsActive()) << "only the background picture";
    CompleteLine();
    TapStory();
    EXPECT_FALSE(illust.Object().IsActive());
}

TEST_F(StoryLayers, AChoiceHoldsTheStoryUntilAButtonTakesItsBranch) {
    ASSERT_NE(Story().AddSelectUI("UIStorySelect"), nullptr);
    // Both buttons belong to group 7, which the first record asks for. BUTTON_INDEX is the INDEX
    // of the record where the branch starts: 2 leads to the pancakes and 4 to the waffles.
    Story().AddSelectData(
        R"([{"INDEX": 1, "GROUP": 7, "BUTTON_INDEX": 2}, {"INDEX": 2, "GROUP": 7, "BUTTON_INDEX": 4}])");
    PlayJson(R"([
        {"INDEX": 1, "SELECT": {"GROUP": 7}, "SCRIPT": {"TEXT": {"ENGLISH": "Breakfast?"}}},
        {"INDEX": 2, "SCRIPT": {"BRANCH": 1, "TEXT": {"ENGLISH": "Pancakes!"}}},
        {"INDEX": 3, "SCRIPT": {"BRANCH": 1, "TEXT": {"ENGLISH": "Syrup on top"}}},
        {"INDEX": 4, "SCRIPT": {"BRANCH": 2, "TEXT": {"ENGLISH": "Waffles!"}}},
        {"INDEX": 5, "SCRIPT": {"BRANCH": 2, "TEXT": {"ENGLISH": "Extra crispy"}}},
        {"INDEX": 6, "SCRIPT": {"TEXT": {"ENGLISH": "Either way, breakfast"}}}])");
    CompleteLine();
    // The choice opens when the line is complete. The taps and the skip that follow must leave
    // both the state and the line alone.
    ASSERT_EQ(Story().State(), StoryManager::kSTATE::Select);
    TapStory();
    Play("tap m_BtnMenu\ntap m_BtnSkip");
    EXPECT_EQ(VisibleLine(), "Breakfast?") << "neither a tap nor skip gets past a choice";

    // The button is found by the text of the first line in its branch.
    Play("tap Waffles!");
    EXPECT_EQ(Story().State(), StoryManager::kSTATE::SelectTalk);
    CompleteLine();
    EXPECT_EQ(VisibleLine(), "Waffles!");
    TapStory();
    CompleteLine();
    EXPECT_EQ(VisibleLine(), "Extra crispy");
    // Record 5 is the last of branch 2. The story then reaches record 6, which has no branch, and
    // the state returns from SelectTalk to Talk.
    TapStory();
    CompleteLine();
    EXPECT_EQ(VisibleLine(), "Either way, breakfast");
    EXPECT_EQ(Story().State(), StoryManager::kSTATE::Talk);
}

TEST_F(StoryLayers, ASymbolHoldsTheLineUntilItIsHeldToFullOpacity) {
    // The symbol layer is added before the story plays, because the first record already needs it.
    UIBasedSymbol* symbol = Story().AddSymbolUI("UIStorySymbol");
    ASSERT_NE(symbol, nullptr);
    PlayJson(R"([
        {"INDEX": 1, "SYMBOL": {"INDEX": 1, "X": 40, "Y": -60}, "SCRIPT": {"TEXT": {"ENGLISH": "Held"}}},
        {"INDEX": 2, "SCRIPT": {"TEXT": {"ENGLISH": "After"}}}])");
    Vantreole::VisualNovel::UIBasedSymbolSlot& marker = symbol->Slot();
    ASSERT_TRUE(marker.Object().IsActive());
    EXPECT_EQ(marker.Object().AnchoredPosition(), Vec2(40, -60));
    EXPECT_FLOAT_EQ(marker.Alpha(), Vantreole::VisualNovel::UIBasedSymbolSlot::kDEFAULT_COLOR);
    TapStory();
    // Two frames give a tap that was wrongly accepted the chance to take effect.
    driver->Step(2);
    EXPECT_TRUE(marker.Object().IsActive()) << "a tap does not get past a symbol";

    // The pointer handlers are called directly with an empty event, so holding does not depend on
    // where the marker is on the screen.
    marker.OnPointerDown({});
    driver->Wait(0.5);
    marker.OnPointerUp({});
    // Half a second of holding raises the opacity past one half without completing it, so letting
    // go can still undo it.
    EXPECT_GT(marker.Alpha(), 0.5f);
    driver->Wait(0.8);
    EXPECT_FLOAT_EQ(marker.Alpha(), Vantreole::VisualNovel::UIBasedSymbolSlot::kDEFAULT_COLOR)
        << "let go, it fades back";
    EXPECT_TRUE(marker.Object().IsActive());

    marker.OnPointerDown({});
    // A full second of unbroken holding reaches full opacity, and the marker goes away without a
    // release.
    driver->Wait(1.0);
    EXPECT_FALSE(marker.Object().IsActive());
    CompleteLine();
    // The line that comes out is still that of the first record: the symbol delayed it and did not
    // skip it.
    EXPECT_EQ(VisibleLine(), "Held");
}

}  // namespace
