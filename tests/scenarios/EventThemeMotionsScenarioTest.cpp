#include <string>

#include "drive/Driver.h"
#include "engine/animation/Animator.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/customers/Customer.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/staff/IStaff.h"
#include "support/GameSeasonalTest.h"

namespace {

/// The country fair's guests skip in and sway in their seats, and its cats sway while they have nothing to do; a
/// motion that the fair does not name stays the everyday one.
class EventThemeMotionsScenarioTest : public SeasonalGameTest {
protected:
    static std::string Motion(const Component& actor) {
        const SceneObject* look = actor.Object().FindDescendant("Character");
        const Animator* animator = look ? look->Get<Animator>() : nullptr;
        return animator ? std::string(animator->CurrentState().name) : std::string();
    }
    /// The first guest in `state` playing a motion that begins with `motion`.
    static bool GuestPlays(ICustomer::State state, const std::string& motion) {
        for (const Ref<ICustomer>& guest : InGameRestaurant::Current()->GetAllActiveCustomer()) {
            if (guest && dynamic_cast<Customer*>(guest.Get()) && guest->IsState(state) &&
                Motion(*guest).starts_with(motion)) {
                return true;
            }
        }
        return false;
    }
    static IStaff& Cat() { return *InGameRestaurant::Current()->GetMainStaff(); }
};

TEST_F(EventThemeMotionsScenarioTest, TheFairsGuestsSkipAndSwayAndItsCatsSwayInsteadOfNapping) {
    EnterFromTheMap("fair");
    EXPECT_TRUE(driver->StepUntil([] { return GuestPlays(ICustomer::State::Enter, "Hop_"); }, 60))
        << "a guest skips to its seat";
    Play(Shot("skipping"));
    EXPECT_TRUE(driver->StepUntil([] { return GuestPlays(ICustomer::State::WaitOrder, "Sway_"); }, 60))
        << "and sways in it";
    // With no machine yet there is nothing to do, and at the fair nobody naps.
    EXPECT_TRUE(
        driver->StepUntil([] { return Cat().CurState() == IStaff::State::Wait && Motion(Cat()) == "Sway"; }, 60))
        << Motion(Cat());
    Play(Shot("swaying"));

    // A cat at work works as ever: the fair names no motion of its own for it.
    BuyMachine(0);
    Play("until PopupEventMissionClear\nwait 1\ntap okBtn\nuntil PageSeasonPass\nwait 1");
    Play("tap PageSeasonPass/closeBtn\ngone PageSeasonPass 5\nwait 1");
    OpenBoxes(0);
    ASSERT_TRUE(driver->StepUntil([] { return Cat().CurState() == IStaff::State::Process; }, 120));
    EXPECT_TRUE(Motion(Cat()).starts_with("Process_")) << Motion(Cat());
    Play("wait 0.2\n" + Shot("at_work"));
}

}  // namespace
