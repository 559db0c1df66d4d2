#include <fmt/format.h>

#include <string>

#include "drive/Names.h"
#include "engine/ui/Canvas.h"
#include "game/frame/GameRoot.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/ui/PopupBadgeList.h"
#include "game/progression/StageUpgrades.h"
#include "game/progression/TreatSystem.h"
#include "game/restaurant/customers/ICustomer.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/scene/PanAndZoom.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "support/GameTest.h"

namespace {

constexpr int kCriticTreat = 901;

bool CriticTreatOn() {
    const TreatSystem::TreatPtr treat = GameRoot::TreatSystem().Find(kCriticTreat);
    return treat && treat->isActive.Value();
}

class CriticScenarioTest : public GameTest {
protected:
    static UserDataSystem& User() { return GameRoot::UserData(); }
    static IUserDataMode& Mode() { return *User().CurMode; }
    static ::BadgeSystem& Badges() { return GameRoot::BadgeSystem(); }
    static PanAndZoom* Camera() {
        InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant ? restaurant->IngameCamera() : nullptr;
    }
    /// A game on `stage` with every tutorial played, and the upgrades up to `bought`.
    void ReachStage(int stage, int bought) {
        Boot();
        Mode().StageData.SetStageIdx(stage);
        for (int key = 1; key <= 33; ++key) User().Tutorial.push_back(std::to_string(key));
        User().Save(true);
        Restart();
        Play("wait 2");
        // The upgrades bought hire the stage's staff.
        for (int order = 1; order <= bought; ++order) StageUpgrades::Apply(order, false, 0, false);
        Play("wait 1");
        // Its first machine is installed and unpacked, so that a critic can be served.
        InGameRestaurantSlotGroup& group = *InGameRestaurant::Current()->CurInGameStage->GetSlotGroup(0);
        group.Tutorial_OpenSlot();
        Play("wait 1");
        group.OpenAllBox();
        ASSERT_TRUE(driver->StepUntil([&group] { return group.GetSlot(0)->isAvailable(); }, 10));
    }

    /// What the stage entry offers is declined.
    void DeclineEntryOffers() {
        ClosePackageOffer();
        // In a festival with the merge board, its invitation comes next.
        if (driver->StepUntil([this] { return driver->IsShown("PopupMiniGameMerge_Notice"); }, 3)) {
            Play("wait 1\nback\ngone PopupMiniGameMerge_Notice");
        }
    }
};

TEST_F(CriticScenarioTest, OnADriveThroughTheVerdictComesAtOnce) {
    ReachStage(17, 3);
    DeclineEntryOffers();
    User().badgeData.mileage = Badges().badge_mileage;
    // Before the badges open in the default pack, the popup is opened as its button would.
    GameRoot::UISystem().OpenUI<PopupBadgeList>({GameRoot::Lifetime(), [](PopupBadgeList& popup) {
                                                     popup.OpenTab = PopupBadgeList::Tab::Critic;
                                                     popup.Init();
                                                 }});
    Play("until PopupBadgeList 5\nwait 1\ntap PopupBadgeList/getInviteItemBtn\nuntil PopupCriticDirection 5\nwait 1\n" +
         Shot("drive_verdict"));
    // Nobody comes in: the camera is free and the critic's treat never starts.
    EXPECT_FALSE(Badges().waitSwpawn);
    EXPECT_TRUE(Camera()->AllowsMove());
    EXPECT_FALSE(CriticTreatOn());
    Play("tap PopupCriticDirection/confirmBtn\ngone PopupCriticDirection\nwait 2");
    EXPECT_FALSE(Badges().isActive.Value());
    EXPECT_EQ(User().badgeData.mileage.Value(), 0);
}

}  // namespace
