/*
 * Builds a staff character's look from the shared character markup and checks what
 * TreatControlComponent does to its parts. StaffLook() makes the look and hands back its
 * component. Each test then sets the bonus, the critic or the worn skin, calls SetDir() where
 * facing matters, and reads animation states, sprites and active flags from the parts.
 */
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/restaurant/FurnitureTest.h"
#include "game/restaurant/staff/TreatControlComponent.h"

namespace {

class TreatVisualsTest : public FurnitureTest {
protected:
    TreatControlComponent& StaffLook() {
        SceneObject& look = Instantiate(R"(
<include src="Looks/Character" share-ids="true" animal="Ginger" wear="Wear_Chef" hat="Hat_Chef" staff="true">
  <with class="TreatControlComponent" Treat101="Treat101" propellerHat="propellerHat" propellerWing1="propellerWing1"
        propellerWing2="propellerWing2" propellerLv2Fx="propellerLv2Fx" CriticFx="CriticFx"/>
</include>)");
        auto& treat = *look.Get<TreatControlComponent>();
        treat.Init(true);
        look.FindDescendant("Treat")->SetActive(true);
        return treat;
    }
    // The result is dereferenced unchecked, so the id must name a descendant that carries an
    // Animator.
    static Animator& Part(TreatControlComponent& treat, std::string_view id) {
        return *treat.Object().FindDescendant(id)->Get<Animator>();
    }
};

TEST_F(TreatVisualsTest, TheHatSpinsAtWorkUnlessTheCandleSkinIsWorn) {
    TreatControlComponent& treat = StaffLook();
    treat.OnTreatActive(true);
    treat.SetDir(Facing::Front, true);
    Step(2);
    EXPECT_TRUE(Part(treat, "Treat101").IsInState("Show"));
    treat.SetDir(Facing::Front, false);
    Step(2);
    EXPECT_TRUE(Part(treat, "Treat101").IsInState("Init"));

    // Set only once the hat is back in Init, so the state checked below comes from the SetDir()
    // call after it.
    GameRoot::UserData().StaffSkinData.selectSkin = TreatControlComponent::CandleSkin;
    treat.SetDir(Facing::Left, true);
    Step(2);
    EXPECT_TRUE(Part(treat, "Treat101").IsInState("Init"));
}

TEST_F(TreatVisualsTest, WhileACriticVisitsTheLookSweatsTheWayItFacesAndTheHatIsLeftAlone) {
    TreatControlComponent& treat = StaffLook();
    treat.OnTreatActive(true);
    treat.OnCriticVisit(true);
    treat.SetDir(Facing::Left, true);
    Step(2);
    EXPECT_TRUE(Part(treat, "CriticFx").IsInState("Left"));
    EXPECT_TRUE(Part(treat, "Treat101").IsInState("Init"));
}

TEST_F(TreatVisualsTest, TheBonusShinesTheHat) {
    TreatControlComponent& treat = StaffLook();
    treat.OnTreatBonus(true);
    // No Step() comes before this: the sprite and the shine have to change within the
    // OnTreatBonus() call itself.
    EXPECT_EQ(treat.Object().FindDescendant("propellerHat")->Get<SpriteRenderer>()->sprite.Name(), "Propeller_Hat_2");
    EXPECT_TRUE(treat.Object().FindDescendant("propellerLv2Fx")->IsActive());
    treat.OnTreatBonus(false);
    EXPECT_FALSE(treat.Object().FindDescendant("propellerLv2Fx")->IsActive());
}

}  // namespace
