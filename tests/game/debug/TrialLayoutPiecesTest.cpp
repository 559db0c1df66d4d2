/*
 * Builds small layouts from markup and steps the engine to check two trial components: a filler
 * that gives a recycling list its test data, with slots that write their index, and a collider
 * outline that removes itself from its object.
 */
#include <string>

#include "engine/input/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/debug/TrialLayoutPieces.h"
#include "game/ui/widgets/RecycleScrollRect.h"
#include "support/UITest.h"

namespace {

class TrialLayoutPiecesTest : public UITest {};

TEST_F(TrialLayoutPiecesTest, TheListFillerNumbersEachSlotByItsOwnIndex) {
    Show(R"(<Object>
              <RecycleScrollRect id="view" size="600 530" content="list">
                <Object id="list" anchor="fill-top" size="0 0"/>
              </RecycleScrollRect>
              <Object id="slot" class="TestSlot" text="number" size="600 100" anchor="top-left" active="false">
                <Label id="number" anchor="fill"/>
              </Object>
              <!-- "slot" is the template language's own attribute: the filler takes the object of that id. -->
              <Object id="filler" class="TestRect" rect="view"/>
              <Object id="idle" class="TestRect"/>
            </Object>)");
    Step(3);
    const TestRect& filler = Get<TestRect>("filler");
    // The reference to the view comes from the markup; without one, as with the idle filler, no
    // data is made.
    ASSERT_TRUE(filler.rect);
    ASSERT_EQ(filler.testData.size(), 100u);
    EXPECT_EQ(filler.testData.back(), 99);
    EXPECT_TRUE(Get<TestRect>("idle").testData.empty()) << "no list, nothing to fill";
    int shown = 0;
    for (const Ref<SceneObject>& slot : Get<RecycleScrollRect>("view").GetSlotList()) {
        // A recycling list may hold empty or inactive places, and these show no number to compare.
        if (!slot || !slot->IsActive()) continue;
        const TestSlot& cell = *slot->Get<TestSlot>();
        EXPECT_EQ(slot->FindDescendant("number")->Get<Label>()->Text(), std::to_string(cell.Index()));
        ++shown;
    }
    // Keeps the loop from passing with nothing checked. A view 530 high has room for five whole
    // slots of 100.
    EXPECT_GT(shown, 4);
}

TEST_F(TrialLayoutPiecesTest, TheColliderOutlineTakesItselfOffInTheGame) {
    Show(R"(<Object id="box" size="100 100"><with class="BoxCollider"/><with class="ColliderOutline"/></Object>)");
    Step(2);
    EXPECT_FALSE(Find("box").Get<ColliderOutline>());
    // Only the outline goes; the collider it was drawn for must stay on the object.
    EXPECT_TRUE(Find("box").Get<BoxCollider>());
}

}  // namespace
