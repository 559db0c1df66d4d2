/*
 * Exercises the Vantreole layer registry, its string, JSON, cipher, enum, time and bitmap helpers,
 * the skeletal story standing and the clip helpers, by their results. The registry tests work on
 * the one GameManager instance, while the utility calls are static and need no set-up. The
 * animation tests write a small animator file, attach it with SetController, and call Step before
 * reading CurrentState, because a requested clip is read once a frame has passed.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/DateTime.h"
#include "core/Json.h"
#include "core/Lifetime.h"
#include "engine/animation/Animator.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameManager.h"
#include "game/frame/UtilManager.h"
#include "game/story/StoryScreen.h"
#include "game/story/StoryStanding.h"
#include "support/EngineTest.h"

namespace {

using Vantreole::GameManager;
using Vantreole::UtilManager;

/// A popup layer that never takes itself off the queue.
class StuckPopup : public Vantreole::VtLayer {
public:
    // Counts the call and does nothing else, so the popup is still queued when DisposeObject
    // returns.
    void DisposeObject() override { ++disposed; }
    int disposed = 0;
};

class StudioFramework : public EngineTest {};

TEST_F(StudioFramework, TheRegistryKeepsOneLayerOfAClassAndTheTopOneIsDrawnLast) {
    GameManager& layers = *GameManager::Instance();
    SceneObject& root = SceneObject::Create("Root");
    layers.SetUIRoot(&root);
    UIStoryLetterBox* first = layers.AddLayer<UIStoryLetterBox>("UIStoryLetterBox");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(layers.AddLayer<UIStoryLetterBox>("UIStoryLetterBox"), nullptr);
    EXPECT_EQ(layers.GetLayer<UIStoryLetterBox>(), first);
    EXPECT_EQ(layers.AddLayer<UIStoryScreen>("NoSuchLayer"), nullptr);

    UIStoryScreen* screen = layers.AddLayer<UIStoryScreen>("UIStoryScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(layers.GetTopLayer(true), nullptr) << "story layers leave the back key alone";
    // GetTopLayer(true) looks only at layers with this flag, so both need it before their drawing
    // order can be compared.
    first->IsTopCheckable = screen->IsTopCheckable = true;
    EXPECT_EQ(layers.GetTopLayer(true), screen);
    // The first sibling is drawn first and so lies underneath: the top layer follows the sibling
    // order, not the order of adding.
    screen->Object().SetAsFirstSibling();
    EXPECT_EQ(layers.GetTopLayer(true), first);
    first->Hide();
    EXPECT_EQ(layers.GetTopLayer(true), screen);
    // With false the hidden state and the flag do not count, so the hidden letter box is still the
    // top one.
    EXPECT_EQ(layers.GetTopLayer(false), first);

    const Scope owner;
    int disposedCallbacks = 0;
    first->SetDisposeCallback({owner, [&] { ++disposedCallbacks; }});
    // Passing false destroys the layer without its dispose callback, so the count stays 0. The
    // default argument used for the screen below runs it.
    layers.DestroyLayer<UIStoryLetterBox>(false);
    EXPECT_EQ(disposedCallbacks, 0);
    screen->SetDisposeCallback({owner, [&] { ++disposedCallbacks; }});
    layers.DestroyLayer<UIStoryScreen>();
    EXPECT_EQ(disposedCallbacks, 1);
    EXPECT_FALSE(layers.IsLayer<UIStoryScreen>());
}

TEST_F(StudioFramework, APopupLayerThatStaysQueuedDoesNotHoldTheQueueForEver) {
    GameManager& layers = *GameManager::Instance();
    StuckPopup& popup = SceneObject::Create("Stuck").Add<StuckPopup>();
    layers.AddPopup(&popup);
    // The same popup is queued twice on purpose. DestroyPopupLayer must call DisposeObject once
    // for each entry, giving 2, and empty the queue by itself, since the popup never does.
    layers.AddPopup(&popup);
    layers.DestroyPopupLayer();
    EXPECT_FALSE(layers.IsPopup());
    EXPECT_EQ(popup.disposed, 2);
}

TEST_F(StudioFramework, Utilities) {
    // The first two arguments are the box and the last two the size to fit, which keeps its
    // proportions. 50 x 25 grows by the smaller of 100/50 and 100/25, which is 2, to 100 x 50; 400
    // x 200 shrinks by 0.25 to the same size.
    EXPECT_EQ(UtilManager::FixedToMaxSize(100, 100, 50, 25), Vec2(100, 50));
    EXPECT_EQ(UtilManager::FixedToMaxSize(100, 100, 100, 100), Vec2(100, 100));
    EXPECT_EQ(UtilManager::FixedToMaxSize(100, 100, 400, 200), Vec2(100, 50));
    // The arguments read as start, time, end, and an end of 0 sets no limit. Time 5 is before a
    // start of 10, and time 15 is past an end of 10.
    EXPECT_TRUE(UtilManager::IsValidTime(0, 5, 0));
    EXPECT_FALSE(UtilManager::IsValidTime(10, 5, 0));
    EXPECT_FALSE(UtilManager::IsValidTime(0, 15, 10));

    namespace Strings = Vantreole::StringExtension;
    struct Case {
        std::string (*change)(std::string_view);
        const char* in;
        const char* out;
    };
    // Text that is not a plain number comes back unchanged from the cash format, and so does the
    // eleven-digit number, which is beyond 32 bits. An empty path gains no slash, as that would
    // turn it into the root. A path ending in a slash has nothing after its last one, hence the
    // empty result.
    const Case cases[] = {
        {Strings::ParseToCashFormat, "1234567", "1,234,567"},
        {Strings::ParseToCashFormat, "-1000", "-1,000"},
        {Strings::ParseToCashFormat, "99999999999", "99999999999"},
        {Strings::ParseToCashFormat, "12ab", "12ab"},
        {Strings::GetFileName, "a/b\\c.png", "c"},
        {Strings::GetFileName, "a/b.png", "b.png"},
        {Strings::GetFileName, "plain", "plain"},
        {Strings::AppendLastSlash, "", ""},
        {Strings::AppendLastSlash, "dir", "dir/"},
        {Strings::AppendLastSlash, "dir/", "dir/"},
        {Strings::LastOfSlashString, "a/b/", ""},
        {Strings::LastOfSlashString, "a/b", "b"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.change(c.in), c.out) << c.in;
    // The two checks disagree on empty text, so a caller of IsNumbers has to test for emptiness
    // itself.
    EXPECT_TRUE(Strings::IsNumbers(""));
    EXPECT_FALSE(Strings::IsEnglishAndNumber(""));
    EXPECT_TRUE(Strings::IsEnglishAndNumber("Cat9"));
}

struct StandingRow {
    static StandingRow FromJson(const Json& json) { return {json["CHARACTER"].AsInt()}; }
    int character;
};

TEST_F(StudioFramework, JsonListsComeFromTheContentAndNeverFromOutsideIt) {
    const auto rows = UtilManager::ParseToResourceJson<StandingRow>("story/STANDING_POSITION");
    ASSERT_FALSE(rows.empty());
    // This value comes from the game's own content, so reordering that table's rows changes the
    // result here.
    EXPECT_EQ(rows.front().character, 101);
    // A path that climbs out of the content gives an empty list, the same result as a bundle that
    // has no such rows.
    EXPECT_TRUE(UtilManager::ParseToResourceJson<StandingRow>("story/../../etc/passwd").empty());
    EXPECT_TRUE(UtilManager::ParseToBundleJson<StandingRow>("Illust", "any").empty());
}

TEST_F(StudioFramework, TheCipherGivesBackWhatItSealedAndNothingForTheWrongKey) {
    const std::string key = "MDEyMzQ1Njc4OWFiY2RlZg==";
    const std::string iv = "ZmVkY2JhOTg3NjU0MzIxMA==";
    const std::vector<unsigned char> sealed =
        UtilManager::EncryptBytes(std::string_view("고양이 식당, open!"), key, iv);
    ASSERT_FALSE(sealed.empty());
    EXPECT_EQ(UtilManager::DecryptBytes(sealed, key, iv), "고양이 식당, open!");
    // The wrong key is as long as the right one, so its length alone cannot explain the empty
    // result. A caller sees a failed decryption as empty text.
    EXPECT_EQ(UtilManager::DecryptBytes(sealed, "ZmVkY2JhOTg3NjU0MzIxMA==", iv), "");
    EXPECT_TRUE(UtilManager::EncryptBytes(std::string_view("x"), "short", iv).empty());
}

}  // namespace

namespace {

// The values are out of order and leave a gap at 2. Pancake is declared second but ranks third by
// value (0, 1, 3), so its index 2 shows that ToIndex sorts by value, and the gap gives IsDefined a
// number to refuse.
NAMED_ENUM(Dish, None, Pancake = 3, Soup = 1);

TEST_F(StudioFramework, EnumsTimesAndPictures) {
    namespace Enums = Vantreole::EnumExtension;
    EXPECT_EQ(Enums::Parse<Dish>("Soup"), Dish::Soup);
    EXPECT_EQ(Enums::Parse<Dish>("Cake"), Dish::None) << "a name it lacks gives the zero value";
    EXPECT_TRUE(Enums::IsDefined<Dish>(3));
    EXPECT_FALSE(Enums::IsDefined<Dish>(2));
    EXPECT_EQ(Enums::ToIndex(Dish::Pancake), 2) << "in ascending order of value";

    namespace Times = Vantreole::TimeExtension;
    // Epoch times are in milliseconds, with the date read as UTC. Korean time is nine hours ahead:
    // 9 x 3,600,000 = 32,400,000.
    EXPECT_EQ(Times::ParseToEpoch(DateTime(2026, 1, 2)), 1767312000000);
    EXPECT_EQ(Times::ParseToKoreanDT(0), 32400000);
    EXPECT_TRUE(UtilManager::IsDifferentDay(123, 0, 0)) << "no other time";
    EXPECT_FALSE(UtilManager::IsDifferentDay(1767312000000, 1767312000000 + 3600000, 0));

    Bitmap base(2, 2);
    Bitmap added(1, 1);
    added.pixels[0] = 0xFFFF0000;
    // The y offset counts from the bottom while the pixels are stored from the top row down. At x
    // 1, y 0 in a 2 x 2 picture the index is (2 - 1 - 0) x 2 + 1 = 3.
    const Bitmap combined = UtilManager::CombineTextures(base, added, 1, 0);
    EXPECT_EQ(combined.pixels[3], 0xFFFF0000u) << "the lower right pixel";
    EXPECT_EQ(combined.pixels[0], 0u);
    // An offset outside the base leaves every pixel as it was.
    EXPECT_EQ(UtilManager::CombineTextures(base, added, 5, 5).pixels, base.pixels);
}

}  // namespace

namespace {

TEST_F(StudioFramework, ASkeletalStandingPlaysItsFacesOnTheirTrackAndFallsBack) {
    // The states outside the layer are track 0 and those inside it are track 1, where faces play.
    // There is no 2_R and no 5, so both fallbacks can be reached.
    WriteContent("animations/Story/Rig.xml", R"(<animator>
  <state name="idle" length="0.5"/>
  <state name="0" length="0.5"/>
  <layer>
    <state name="0" length="0.5"/>
    <state name="2" length="0.5"/>
  </layer>
</animator>)");
    SceneObject& rig = SceneObject::Create("Rig");
    Animator& skeleton = rig.Add<Animator>();
    skeleton.SetController("Story/Rig");
    SkeletalStanding& standing = rig.Add<SkeletalStanding>();
    // The skeleton is bound through the field description, and the default name set, before
    // Initialization, which starts that animation on it.
    Fields fields;
    standing.Describe(fields);
    ASSERT_TRUE(fields.Find("m_Skeleton")->bind({nullptr, &skeleton}, fields.Find("m_Skeleton")->address));
    standing.m_DefaultAnimationName = "idle";
    standing.Initialization(7, 3);
    EXPECT_EQ(standing.SortingOrder, StandingBase::kSORT_ORDER);
    Step();
    EXPECT_EQ(skeleton.CurrentState(0).name, "idle");

    standing.PlayFaceAnimation(2);
    Step();
    EXPECT_EQ(skeleton.CurrentState(1).name, "2") << "a face the rig lacks as 2_R plays as 2";
    // The rig has no face 5 in either form, so the face falls back to 0.
    standing.PlayFaceAnimation(5);
    Step();
    EXPECT_EQ(skeleton.CurrentState(1).name, "0");
    // 1.2 s is more than twice the 0.5 s of idle, so a clip played only once would have ended by
    // now.
    Wait(1.2);
    EXPECT_EQ(skeleton.CurrentState(0).name, "idle") << "an ended animation plays again";
}

}  // namespace

namespace {

TEST_F(StudioFramework, ClipsByPlaceCountFromZeroToPlayAndFromOneToName) {
    WriteContent("animations/Studio/Ends.xml", R"(<animator>
  <state name="first" length="0.5"/>
  <state name="second" length="0.5"/>
  <state name="third" length="0.5"/>
</animator>)");
    Animator& ends = SceneObject::Create("Ends").Add<Animator>();
    ends.SetController("Studio/Ends");
    EXPECT_EQ(UtilManager::GetAnimationState(ends, 1), "first");
    EXPECT_EQ(UtilManager::GetAnimationState(ends, 0), "");
    EXPECT_EQ(UtilManager::GetAnimationState(ends, 4), "");
    // Place 0 plays the first clip here, though GetAnimationState calls that clip 1. Of three
    // clips, place 3 is therefore already past the end and leaves the current one playing.
    UtilManager::PlayAnimation(ends, 0);
    Step();
    EXPECT_EQ(ends.CurrentState(0).name, "first");
    UtilManager::PlayAnimation(ends, 3);
    Step();
    EXPECT_EQ(ends.CurrentState(0).name, "first") << "past the last clip nothing plays";

    std::set<std::string> drawn;
    // If the three clips are equally likely, 60 draws miss one of them less than once in ten
    // billion runs.
    for (int i = 0; i < 60; ++i) {
        UtilManager::PlayRandomAnimation(ends);
        Step();
        drawn.emplace(ends.CurrentState(0).name);
    }
    EXPECT_EQ(drawn.size(), 3u) << "the last clip can be drawn too";

    int swapped = 0;
    // A fair shuffle swaps about 200 of 400 pairs with a standard deviation of 10, so the bounds
    // lie five deviations away on either side and chance hardly ever crosses them.
    for (int i = 0; i < 400; ++i) {
        std::vector<int> pair{1, 2};
        Vantreole::ListExtension::Shuffle(pair);
        swapped += pair.front() == 2 ? 1 : 0;
    }
    EXPECT_GT(swapped, 150);
    EXPECT_LT(swapped, 250);
}

}  // namespace
