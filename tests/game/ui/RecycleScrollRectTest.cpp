/*
 * Checks a scrolling list that shows many items with a small set of reused slots. The fixture
 * builds the view from markup and gives it a callback that writes an item's index into its slot
 * and records the index. Tests set the item count, scroll by dragging, and read from the slots
 * which items are showing.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/RecycleScrollRect.h"
#include "support/UITest.h"

namespace {

class RecycleScrollRectTest : public UITest {
protected:
    /// A view of 5.3 rows of 100 and a gap of 0.
    RecycleScrollRect& ShowList(int div = 1, float rows = 5.3f) {
        // A row is 100 high, so the height of the view is the number of rows times 100: 4.5 rows
        // give 450.
        Show(R"(<RecycleScrollRect id="view" size="600 )" + std::to_string(static_cast<int>(rows * 100)) +
             R"(" content="list" slot="cell" div=")" + std::to_string(div) + R"(">
                  <Object id="list" anchor="fill-top" size="0 0"/>
                  <Label id="cell" size="150 100" anchor="top-left" active="false"/>
                </RecycleScrollRect>)");
        RecycleScrollRect& view = Get<RecycleScrollRect>("view");
        // Must be set before SetSlotObject, which fills the first slots at once. An index is noted
        // again whenever a slot is filled with it, so the record may hold duplicates.
        view.OnDragIndex = {scope, [this](int index, SceneObject& slot) {
                                slot.Get<Label>()->SetText("item " + std::to_string(index));
                                filled.push_back(index);
                            }};
        return view;
    }
    int ActiveSlots(const RecycleScrollRect& view) const {
        int active = 0;
        for (const Ref<SceneObject>& slot : view.GetSlotList()) active += slot && slot->IsActive() ? 1 : 0;
        return active;
    }
    // Inactive slots are skipped because they may still hold the text of an item they showed
    // earlier.
    bool Shows(const RecycleScrollRect& view, const std::string& text) const {
        for (const Ref<SceneObject>& slot : view.GetSlotList()) {
            if (slot && slot->IsActive() && slot->Get<Label>()->Text() == text) return true;
        }
        return false;
    }

    Scope scope;
    std::vector<int> filled;
};

TEST_F(RecycleScrollRectTest, ItKeepsOnlyTheSlotsThatCoverTheViewPlusSpareLines) {
    const std::tuple<int, float, int, int> cases[] = {
        {1, 5.3f, 100, 8},   // one a line: 1 + 5 + 2
        {1, 5.3f, 4, 4},     // never more than the items
        {3, 4.5f, 100, 18},  // three a line over 6 lines
        {4, 1.2f, 100, 12},  // a line of four is never cut short: four in each of the 3 lines
    };
    for (const auto& [div, rows, count, slots] : cases) {
        RecycleScrollRect& view = ShowList(div, rows);
        Step();
        view.SetSlotObject(Find("cell"), count);
        EXPECT_EQ(ActiveSlots(view), slots) << div << " a line in " << rows << " rows";
        // The next round builds a view with the same ids, so this one is destroyed and a frame
        // passes before anything is looked up by id again.
        view.Object().Destroy();
        Step();
    }
}

TEST_F(RecycleScrollRectTest, AListOfAHundredFlungToItsEndShowsItsLastItem) {
    RecycleScrollRect& view = ShowList();
    Step();
    view.SetSlotObject(Find("cell"), 100);
    EXPECT_TRUE(Shows(view, "item 0"));
    // Dragging toward larger y brings later items into view; several flings are needed to get
    // through a hundred rows.
    for (int i = 0; i < 6; ++i) {
        DragAndHold({540, 700}, {540, 1700});
        Lift();
        Wait(0.3);
    }
    // Gives the list time to come to rest, so the checks see its final place.
    Wait(3);
    EXPECT_TRUE(Shows(view, "item 99")) << "the last item comes into view";
    EXPECT_FALSE(Shows(view, "item 0"));
    // Overshooting the end must not ask for an item that does not exist; the valid indices are 0
    // to 99.
    for (const int index : filled) EXPECT_LT(index, 100);

    // A refresh also returns the list to its start, without a frame in between.
    view.Refresh();
    EXPECT_TRUE(Shows(view, "item 0"));
}

}  // namespace
