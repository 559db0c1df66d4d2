/*
 * Sends cats across the restaurant's stage to throw served dishes up to a king, and checks their
 * look, timing, path and reuse. A test boots, puts a king with a throw spot on the live stage, and
 * then has the stage send one cat for each dish in a list. It steps the game in small waits and
 * polls the stage's list of running cats, which empties when the last has run off. A finished cat
 * stays on the stage, inactive, and is dressed again for a later dish, so the last test compares a
 * reused cat with a new one part by part.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/restaurant/scene/CatKingPivotAlign.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

/// A king over the stage, with the spot that the cats throw from, and a guest's look for the cats to wear.
class ServingEventCatScenarioTest : public GameTest {
protected:
    // Looked up on each call, so after a reload it gives the new stage instead of the one that is
    // gone.
    InGameRestaurantStage& Stage() { return *InGameRestaurant::Current()->CurInGameStage; }

    // Call it after the boot and before sending cats, as none come without a king. The component
    // is returned so that a test can change its speeds; after a reload the new stage needs a king
    // of its own.
    CatKingPivotAlign& CrownStage() {
        SceneObject& pivot = SceneObject::Create(CatKingPivotAlign::kObjectName, &Stage().Object());
        pivot.SetPosition({0, 3});
        SceneObject& spot = SceneObject::Create("ThrowSpot", &pivot);
        spot.SetPosition({0, 3});
        CatKingPivotAlign& king = pivot.Add<CatKingPivotAlign>();
        king.servingEventCatPosition = spot;
        return king;
    }

    /// Sends one cat for a dish, and tells what it shows 0.3 s into its run: each part, whether it is on,
    /// where it stands and what it paints. It has run off and gone on return.
    std::vector<std::string> RunOneCat(SceneObject* dressedAs) {
        // Frames that nobody sees show the loops only on every 32nd: each run begins on the same beat of that.
        while (Time::Frame() % 32 != 0) Play("wait 0.0166");
        Stage().PlayServingEventCats({1}, dressedAs, "");
        Play("wait 0.3");
        std::vector<std::string> seen;
        // An empty list stands for a run that did not have exactly one cat out; callers check for
        // it, so two failed runs cannot pass as equal.
        if (Stage().ServingEventCats().size() != 1) return seen;
        // A lambda has no name for itself, so it is handed itself as an argument to recurse. The
        // return type is spelled out because it could not be deduced from a body that calls
        // itself.
        const auto describe = [&seen](const auto& self, const SceneObject& part) -> void {
            const SpriteRenderer* paint = part.Get<SpriteRenderer>();
            // A part gives a line such as "Food on 0.000000,1.000000 1.000000 Fish": name, state,
            // local position, vertical scale and sprite. `std::to_string` keeps six decimals, so
            // smaller differences do not count.
            seen.push_back(part.Name() + (part.IsActive() ? " on " : " off ") + std::to_string(part.LocalPosition().x) +
                           "," + std::to_string(part.LocalPosition().y) + " " + std::to_string(part.LocalScale().y) +
                           (paint ? " " + paint->sprite.Name() + (paint->IsEnabled() ? "" : " hidden") : ""));
            for (const SceneObject* child : part.Children()) self(self, *child);
        };
        describe(describe, *Stage().ServingEventCats().front());
        // At most 1200 steps of 0.0166 s, about 20 s, so a cat that never leaves cannot hang the
        // test.
        for (int frame = 0; frame < 60 * 20 && !Stage().ServingEventCats().empty(); ++frame) Play("wait 0.0166");
        Play("wait 0.0166");
        return seen;
    }
};

TEST_F(ServingEventCatScenarioTest, EachDishSendsACatThatThrowsItUpAndRunsOff) {
    Boot();
    const std::vector<int> noDishes;
    Stage().PlayServingEventCats({1, 1, 1}, nullptr, "");
    Play("wait 1");
    EXPECT_TRUE(Stage().ServingEventCats().empty()) << "no king, no cats";

    CatKingPivotAlign& king = CrownStage();
    SceneObject& guest = Templates::Instantiate("Character_Customer_1", &Stage().Object());
    guest.SetPosition({50, 50});
    // An empty list of dishes sends nobody: the count of one cat 0.1 s later comes from the call
    // after this one.
    Stage().PlayServingEventCats(noDishes, &guest, "");
    Stage().PlayServingEventCats({1, 1, 1}, &guest, "");
    Play("wait 0.1");
    EXPECT_EQ(Stage().ServingEventCats().size(), 1u) << "the next one comes 0.4 s later";
    Play("wait 1");
    // The cats set out 0.4 s apart, at 0, 0.4 and 0.8 s, so by 1.1 s the three are out and none
    // has finished.
    ASSERT_EQ(Stage().ServingEventCats().size(), 3u);
    // Each cat wears the look of the guest who ate, and brings the dish of its machine.
    for (const Ref<SceneObject>& cat : Stage().ServingEventCats()) {
        const SceneObject* head = cat->FindDescendant("Skull");
        ASSERT_TRUE(head);
        EXPECT_EQ(head->Get<SpriteRenderer>()->sprite.Name(),
                  guest.FindDescendant("Skull")->Get<SpriteRenderer>()->sprite.Name());
    }
    const Vec2 spot = king.GetServingEventCatBasePosition();
    // Both flags latch, because the dish in flight and the stop at the spot can be over long
    // before the loop ends.
    bool threw = false;
    bool reached = false;
    for (int frame = 0; frame < 60 * 20 && !Stage().ServingEventCats().empty(); ++frame) {
        Play("wait 0.0166");
        // The thrown dish is looked for directly under the stage, under a name other than that of
        // the "Food" part the cat carries.
        threw = threw || Stage().Object().FindChild("ServingEventCatFood") != nullptr;
        for (const Ref<SceneObject>& cat : Stage().ServingEventCats()) {
            // Each cat may stop a random distance to either side of the spot, so x is allowed that
            // range while y has to match; 0.01 covers rounding.
            if (cat && std::abs(cat->Position().y - spot.y) < 0.01f &&
                std::abs(cat->Position().x - spot.x) <= king.servingEventCatThrowRandomXRange + 0.01f)
                reached = true;
        }
    }
    EXPECT_TRUE(reached) << "they walk to the throw spot";
    EXPECT_TRUE(threw) << "and the dish flies up";
    EXPECT_TRUE(Stage().ServingEventCats().empty()) << "then they run off and are gone";
    EXPECT_EQ(Stage().Object().FindChild("ServingEventCatFood"), nullptr);
}

TEST_F(ServingEventCatScenarioTest, TheThrownDishFliesAtTheAngleTheCatHeldItAt) {
    Boot();
    CrownStage().servingEventCatMoveSpeed = 20;
    Stage().PlayServingEventCats({1}, nullptr, "");
    Play("wait 0.1");
    ASSERT_EQ(Stage().ServingEventCats().size(), 1u);
    SceneObject* dish = Stage().ServingEventCats().front()->FindDescendant("Food");
    ASSERT_TRUE(dish);
    constexpr float kTilt = 30;
    dish->SetLocalAngle(kTilt);
    // Read as a world angle after the tilt, since the cat's own parts may turn the dish further.
    // The flying dish hangs under another parent, so local angles would not compare.
    const float held = dish->WorldAngle();
    const SceneObject* flying = nullptr;
    // Ends at the first frame that shows the dish, so its angle is read close to the launch.
    for (int frame = 0; frame < 60 * 10 && !flying; ++frame) {
        Play("wait 0.0166");
        flying = Stage().Object().FindChild("ServingEventCatFood");
    }
    ASSERT_TRUE(flying);
    EXPECT_NEAR(flying->WorldAngle(), held, 0.01f);
}

TEST_F(ServingEventCatScenarioTest, AUniqueGuestComesInPersonAndThrowsItsDishLikeTheOthers) {
    Boot();
    CatKingPivotAlign& king = CrownStage();
    king.servingEventCatMoveSpeed = 20;
    // Naming a character in the third argument sends that character itself in place of a cat
    // dressed in a guest's look.
    Stage().PlayServingEventCats({1}, nullptr, "Character_Unique_9991000");
    Play("wait 0.1");
    ASSERT_EQ(Stage().ServingEventCats().size(), 1u);
    // Kept as a `Ref` because the guest may be gone before the loop ends; the loop tests it before
    // reading the animator.
    const Ref<SceneObject> cat = Stage().ServingEventCats().front();
    EXPECT_FLOAT_EQ(cat->LocalScale().y, 0.95f) << "the guest's own look, a little smaller";
    bool threw = false;
    bool flew = false;
    for (int frame = 0; frame < 60 * 10 && !Stage().ServingEventCats().empty(); ++frame) {
        Play("wait 0.0166");
        if (const Animator* animator = cat ? cat->Get<Animator>() : nullptr)
            threw = threw || animator->IsInState("Throw_Back");
        flew = flew || Stage().Object().FindChild("ServingEventCatFood") != nullptr;
    }
    EXPECT_TRUE(threw) << "the guest throws as the little cats do";
    EXPECT_TRUE(flew);
    EXPECT_TRUE(Stage().ServingEventCats().empty());
}

TEST_F(ServingEventCatScenarioTest, TheKingCatchesInItsWindowAndANoSpeedCatJumpsStraightThere) {
    Boot();
    CatKingPivotAlign& king = CrownStage();
    EXPECT_TRUE(king.IsCatKingAnimationInThrowRange()) << "a king without a loop waits for nothing";
    // A king whose loop runs: it catches from 0.8 to 0.9 of each round.
    SceneObject& root = SceneObject::Create("King", &king.Object());
    Animator& loop = root.Add<Animator>();
    loop.SetController("Looks/CrewUI");
    king.catKingRoots = {Ref<SceneObject>(&root)};
    king.ApplyCatKingRootActive();
    // The time counts in rounds of the loop: 2.85 is 0.85 into the third round, inside the window,
    // while 2.5 below is 0.5 into it and outside. The short wait lets the animator take the new
    // time up.
    loop.Play("UI_Idle", 0, 2.85f);
    Play("wait 0.01");
    EXPECT_TRUE(king.IsCatKingAnimationInThrowRange());
    loop.Play("UI_Idle", 0, 2.5f);
    Play("wait 0.01");
    EXPECT_FALSE(king.IsCatKingAnimationInThrowRange());

    // With no speed there is no walk to time, and with the roots cleared the king is ready at
    // once, so two seconds are enough for the whole visit.
    king.servingEventCatMoveSpeed = 0;
    king.catKingRoots.clear();
    king.ApplyCatKingRootActive();
    Stage().PlayServingEventCats({1}, nullptr, "");
    Play("wait 2");
    EXPECT_TRUE(Stage().ServingEventCats().empty()) << "it jumps to the spot, throws, and jumps off";
}

}  // namespace

namespace {

TEST_F(ServingEventCatScenarioTest, ACatBackFromItsRunComesForTheNextDishAsANewOneWould) {
    Boot();
    // Quick runs, done before the restaurant's own guests have eaten.
    CatKingPivotAlign& king = CrownStage();
    king.servingEventCatMoveSpeed = 20;
    king.servingEventCatFoodFlyDuration = 0.1f;
    SceneObject& guest = Templates::Instantiate("Character_Customer_1", &Stage().Object());
    guest.SetPosition({50, 50});
    const std::vector<std::string> asNew = RunOneCat(&guest);
    ASSERT_FALSE(asNew.empty());
    // Counted after the first run, so the cat that now waits out of sight is already included.
    const std::size_t children = Stage().Object().Children().size();

    // Dressed as the player, and then left in a mess, the same cat comes back as new.
    EXPECT_FALSE(RunOneCat(nullptr).empty());
    // The guest has a "Skull" too but is active, so being inactive singles out the waiting cat.
    // The search has to include inactive parts to look inside it.
    SceneObject* kept = nullptr;
    for (SceneObject* child : Stage().Object().Children()) {
        if (!child->IsActive() && child->FindDescendant("Skull", Search::IncludeInactive)) kept = child;
    }
    ASSERT_TRUE(kept) << "a cat that has run off waits out of sight";
    // Parts that neither the guest's look nor the dish covers.
    kept->FindDescendant("Tray")->Get<SpriteRenderer>()->sprite =
        guest.FindDescendant("Skull")->Get<SpriteRenderer>()->sprite;
    kept->FindDescendant("Treat")->SetActive(true);
    // Holds only if the reused cat has both its tray's sprite and its treat put back, since the
    // description covers each part.
    EXPECT_EQ(RunOneCat(&guest), asNew);
    EXPECT_EQ(Stage().Object().Children().size(), children) << "no cat is made while one waits";

    // A reload builds the stage anew, and the cats kept on the old one go with it.
    ProjectUtility::ReLoadGame(false);
    // The king, the guest and the kept cat belong to the old stage and must not be used from here
    // on.
    Play("until HUDTotal 20\nwait 2");
    CrownStage().servingEventCatMoveSpeed = 20;
    SceneObject& newGuest = Templates::Instantiate("Character_Customer_1", &Stage().Object());
    newGuest.SetPosition({50, 50});
    // Taken once the new king and guest stand, so the one extra child afterwards can only be the
    // cat.
    const std::size_t before = Stage().Object().Children().size();
    EXPECT_FALSE(RunOneCat(&newGuest).empty());
    EXPECT_EQ(Stage().Object().Children().size(), before + 1) << "a new cat for the new stage";
}

}  // namespace
