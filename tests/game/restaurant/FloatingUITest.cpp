#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/restaurant/FurnitureTest.h"
#include "game/restaurant/ui/InGameGuides.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/restaurant/ui/InGameOpenSlot.h"
#include "game/restaurant/ui/InGameOrderUI.h"

namespace {

class FloatingUITest : public FurnitureTest {
protected:
    template <class T>
    T& Load() {
        Ref<T> made;
        GameRoot::UISystem().LoadFloatingUI<T>({GameRoot::Lifetime(), [&made](T& widget) { made = widget; }});
        EXPECT_TRUE(StepUntil([&] { return bool(made); }, 1));
        return *made;
    }
    static bool IsOn(const Component& widget) { return widget.Object().IsActive(); }
};

TEST_F(FloatingUITest, AHideEndsItsWidgetOnceAndAShowInBetweenKeepsItUp) {
    auto& value = Load<InGameItemValue>();
    value.UpdateValue("12", false);
    value.Object().SetActive(true);
    value.Hide();
    value.Hide();
    EXPECT_TRUE(IsOn(value));
    EXPECT_TRUE(StepUntil([&] { return !IsOn(value); }, 2));

    // Shown again while its rise is still playing: the rise ends, and the widget stays.
    value.UpdateValue("7", false);
    value.Object().SetActive(true);
    value.Hide();
    Step(5);
    value.Show();
    Wait(2);
    EXPECT_TRUE(IsOn(value));
}

TEST_F(FloatingUITest, AHideOfAWidgetThatIsOffLeavesItOffAndLatched) {
    auto& bubble = Load<InGameOrderUI>();
    EXPECT_FALSE(IsOn(bubble));
    bubble.Hide();
    bubble.Object().SetActive(true);
    bubble.Hide();  // the latch holds: nothing plays
    Wait(1);
    EXPECT_TRUE(IsOn(bubble));
}

TEST_F(FloatingUITest, AnOrderBubbleFollowsItsCountAndTurnsToItsAnchor) {
    auto& bubble = Load<InGameOrderUI>();
    bubble.SetOrderItem(1);
    bubble.SetCount(0);
    EXPECT_FALSE(IsOn(bubble));
    bubble.SetCount(2);
    EXPECT_TRUE(IsOn(bubble));
    EXPECT_EQ(bubble.ItemSlotIdx, 1);
    bubble.SetCount(0);
    EXPECT_TRUE(bubble.IsHiding());
    EXPECT_EQ(bubble.Object().FindDescendant("count")->Get<Label>()->Text(), "2");

    SceneObject& body = *bubble.Object().FindDescendant("body");
    struct Case {
        int stage;
        int index;
        Vec2 scale;
    };
    for (const Case& c : {Case{1, 0, {1, -1}}, Case{1, 1, {-1, -1}}, Case{1, 2, {-1, 1}}, Case{3, 0, {-1, 1}},
                          Case{3, 1, {1, 1}}, Case{3, 2, {-1, -1}}, Case{1, 3, {1, 1}}, Case{1, -1, {1, 1}}}) {
        Stage().StageIdx = c.stage;
        bubble.SetDir(c.index);
        EXPECT_EQ(body.LocalScale(), c.scale) << c.stage << " " << c.index;
    }
}

TEST_F(FloatingUITest, TheCountdownWarningStartsAtFourFifthsOfTheGoal) {
    auto& bubble = Load<InGameOrderUI_AdventureType2>();
    bubble.InitWarning();
    bubble.OnMissionValue(79, 100);
    EXPECT_FALSE(bubble.IsWarning());
    bubble.OnMissionValue(80, 100);
    EXPECT_TRUE(bubble.IsWarning());
    bubble.OnMissionValue(10, 100);
    EXPECT_FALSE(bubble.IsWarning());
}

TEST_F(FloatingUITest, AFreeMachineCanBeTakenWithNoMoney) {
    auto& offer = Load<InGameOpenSlot>();
    SetMoney(0);
    offer.SetPrice(0);
    auto& button = *offer.Object().GetInChildren<Button>();
    EXPECT_TRUE(button.Interactable());
    offer.SetPrice(10);
    EXPECT_FALSE(button.Interactable());
    SetMoney(10);
    EXPECT_TRUE(button.Interactable());

    int taken = 0;
    offer.SetCallback({GameRoot::Lifetime(), [&taken] { ++taken; }});
    offer.OnClickBtn();
    offer.OnClickBtn();
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(IsOn(offer));
}

TEST_F(FloatingUITest, TheNextMachineGuideGoesOnlyAtItsExactLevel) {
    auto& guide = Load<InGameNextSlotGuide>();
    SceneObject& anchor = Instantiate("<Object/>");
    guide.Init(&anchor, 1, 5);
    guide.Show();
    Stage().FindSlot(1)->IncreaseLevel(3);
    EXPECT_FLOAT_EQ(guide.Object().GetInChildren<Slider>()->Value(), 0.6f);
    Stage().FindSlot(1)->IncreaseLevel(5);
    EXPECT_TRUE(guide.IsHiding());

    auto& other = Load<InGameNextSlotGuide>();
    other.Init(&anchor, 2, 5);
    other.Show();
    Stage().FindSlot(2)->IncreaseLevel(6);
    EXPECT_FALSE(other.IsHiding());
}

}  // namespace
