/*
 * Plays the running game through scripts of taps and waits, then compares what the player holds
 * and what stands in the scene with what the pet feature should have done. Most tests boot, write
 * the wanted progress straight into the user data, save it and restart, so that the game comes up
 * with that progress. The scripts then act on the screen as a player would, while the checks read
 * the user data and scene objects directly. Steps depend on the screen the previous one left open,
 * so their order matters.
 */
#include <fmt/format.h>

#include <functional>
#include <map>

#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/collection/PetCharacter.h"
#include "game/collection/PetRules.h"
#include "game/collection/ui/PetPageInfo.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/progression/Economy.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "support/GameTest.h"
#include "support/ScreenAreas.h"

namespace {

// Two separate numberings: the first three are pet indexes, as FindPet and EquipPet take them, and
// the last three are item indexes, as GetItemData takes them.
constexpr int kMochi = 1;
constexpr int kCook = 2;
constexpr int kCourier = 6;
constexpr int kCookies = 14;
constexpr int kJelly = 15;
constexpr int kKeys = 17;

// The helpers chain by screen: OpenPetTab starts from the HUD, while OpenFreeCloche and TapMochi
// start from the pet tab and count on it being open.
class PetScenarioTest : public GameTest {
protected:
    /// A player on stage 13 with the daily adventure, and so the pets, open; every tutorial played.
    void WithPetsOpen() {
        // The user data is reached through GameRoot, so the game has to be up before anything can
        // be written to it.
        Boot();
        UserDataSystem& user = GameRoot::UserData();
        user.mainData->StageData.StageIdx = 13;
        for (int order = 1; order <= 7; ++order) user.mainData->UpdatedData.Add(order);
        for (int key = 1; key <= 33; ++key) user.Tutorial.push_back(std::to_string(key));
        // Everything above is changed in memory; saving comes before the restart so that the
        // restarted game has it.
        user.Save(true);
        Restart();
        ClosePackageOffer();
        Play("wait 2");
    }
    static int Held(int item) { return GameRoot::UserData().GetItemData(item)->ItemCount(); }
    // Searches the scene anew at every call, so it stays usable after a restart, when pointers
    // kept from before would not be.
    static std::vector<IPet*> Walking() { return Scene::Get().FindAll<IPet>(); }

    void OpenPetTab() { Play("tap ItemBtn\nuntil PageCostume\nwait 0.5\ntap toggle_Pet\nwait 1"); }
    /// Opens the free cloche from the pet tab and reveals it draw by draw; gives the draws revealed.
    int OpenFreeCloche() {
        Play("tap btn_PetShop\nuntil PageShop\nwait 1\ntap btn_Free\nuntil PagePetGacha\nwait 1.5\n" +
             Shot("first_draw"));
        // Counting starts at one because the first draw is already showing when the page opens.
        // Ten draws therefore take nine taps on btn_Next. The bound of 50 ends the loop if the
        // button never goes away.
        int reveals = 1;
        while (driver->IsShown("btn_Next") && reveals < 50) {
            Play("tap btn_Next\nwait 1");
            ++reveals;
        }
        // Closes the draw page and then the shop, which puts the player back on the pet tab that
        // the next steps tap.
        Play(Shot("last_draw") + "\ntap btn_Confirm\ngone PagePetGacha\ntap PageShop/closeBtn\ngone PageShop\nwait 1");
        return reveals;
    }
    void TapMochi() {
        const PetPageInfo* tab = Scene::Get().FindFirst<PetPageInfo>();
        // A failed ASSERT here leaves this helper, not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(tab);
        ItemPetInventory* cell = tab->GetTutoPetItem();
        ASSERT_TRUE(cell);
        const Rect frame = Canvas::ScreenRect(cell->Object());
        const Vec2 centre = (frame.min + frame.max) * 0.5f;
        // The screen rectangle and the tap script count height from opposite edges, so the centre
        // is flipped. On a screen 960 high, a centre at y 700 is tapped at y 260.
        Play(fmt::format("tap {} {}\nwait 0.8", centre.x, static_cast<float>(Screen::Height()) - centre.y));
    }
};

TEST_F(PetScenarioTest, TheFreeClocheRevealsEachDrawAndTheFullPetUnlocksOnceAndFollowsTheBoss) {
    WithPetsOpen();
    OpenPetTab();
    Play(Shot("empty_tab"));
    const int reveals = OpenFreeCloche();
    EXPECT_EQ(reveals, 10) << "one reveal a draw";
    // This handle is kept through the taps below, and the later level checks read the same pet
    // through it.
    const auto mochi = GameRoot::UserData().FindPet(kMochi);
    ASSERT_TRUE(mochi);
    EXPECT_EQ(mochi->count, 10);
    // Having all its pieces does not unlock the pet: it stays at level 0 until its cell is tapped.
    EXPECT_EQ(mochi->level.Value(), 0);
    // The first draw's ten pieces fill the pet, and the other nine draws turn to cookies: 9 draws
    // of 10 pieces at 5 each is 450. It is a lower bound, so cookies from elsewhere do not break
    // it.
    EXPECT_GE(Held(kCookies), 9 * 10 * 5) << "nine surplus draws of ten pieces";
    Play(Shot("tab_full"));

    TapMochi();
    Play("until PopupGetPet\nwait 1\n" + Shot("unlocked") + "\ntap PopupGetPet/okBtn\ngone PopupGetPet\nwait 0.5");
    EXPECT_EQ(mochi->level.Value(), 1);
    // The same tap again, now at level 1, has to leave the popup closed.
    TapMochi();
    EXPECT_FALSE(driver->IsShown("PopupGetPet")) << "an unlocked pet announces nothing";

    Play("tap btn_Equip\nwait 1\n" + Shot("equipped"));
    EXPECT_TRUE(GameRoot::UserData().EquipPets.Contains(kMochi));
    Play("tap PageCostume/closeBtn\ngone PageCostume\nwait 3\n" + Shot("restaurant"));
    // Asserted rather than expected, because the next line indexes the first pet.
    ASSERT_EQ(Walking().size(), 1u);
    EXPECT_EQ(Walking()[0]->idx, kMochi);

    // It comes back with the game, beside the boss.
    Restart();
    Play("wait 3");
    ASSERT_EQ(Walking().size(), 1u);
    EXPECT_EQ(Walking()[0]->skillType, IPet::SkillType::TipCollect);
}

// The reload falls between the store's question and the player's answer, so the purchase has to be
// delivered without the screen that started it.
TEST_F(PetScenarioTest, ASoldPetIsTheirsOnceEvenWhenTheGameReloadedWhileTheStoreAsked) {
    WithPetsOpen();
    struct Case {
        int pet;
        std::function<void()> offer;
    };
    // The wardrobe's pet tab sells one, the mannequin's offer the other.
    for (const Case& sale : {Case{2,
                                  [this] {
                                      OpenPetTab();
                                      // Picks the pet by calling the tab directly, so the test
                                      // does not depend on where its cell stands in the list.
                                      Scene::Get().FindFirst<PetPageInfo>()->OnClickItem(2);
                                      Play("wait 0.5\ntap btn_Buy");
                                  }},
                             Case{3, [this] {
                                      // The offer is opened from code, and its callback sets it up
                                      // for pet 3 before the script waits for it.
                                      GameRoot::UISystem().OpenUI<PopupIAPPet>(
                                          {GameRoot::Lifetime(), [](PopupIAPPet& popup) { popup.Init(3); }});
                                      Play("until PopupIAPPet\nwait 1\ntap PopupIAPPet/btn_Buy");
                                  }}}) {
        SCOPED_TRACE(sale.pet);
        sale.offer();
        Play("until StoreConfirm\nwait 0.5");
        // A reload takes the tab or the offer with it.
        ProjectUtility::ReLoadGame(false);
        Play("wait 1\ntap storeBuyBtn\ngone StoreConfirm\nuntil HUDTotal 20\nwait 2");
        // The unlock popup may or may not show after the reload. It is closed if it does, so that
        // it does not cover the HUD for the next sale.
        if (driver->IsShown("PopupGetPet")) Play("tap PopupGetPet/okBtn\ngone PopupGetPet");
        const auto pet = GameRoot::UserData().FindPet(sale.pet);
        ASSERT_TRUE(pet);
        // Compared for equality, so a purchase granted twice, with double the pieces, fails as
        // surely as one that was lost.
        EXPECT_EQ(pet->count, Morvasta::PetInfo::GetData(sale.pet)->pet_need_count) << "its pieces, once";
        EXPECT_EQ(pet->level.Value(), 1) << "unlocked";
    }
}

TEST_F(PetScenarioTest, ALevelUpChargesItsCookiesAndEvolvesBothLooksAndAShortageSaysSo) {
    WithPetsOpen();
    {
        // The inner block ends this reference before the restart; the user data is fetched again
        // afterwards.
        UserDataSystem& user = GameRoot::UserData();
        user.AddPet(kMochi, 10);
        ProjectUtility::PetGetUnlock(kMochi);
        // Equipped so that the pet also walks in the restaurant, where its evolved look is checked
        // further down.
        user.EquipPet(kMochi);
        user.SetReward(2, kCookies, BigInt(5000), true);
        user.Save(true);
    }
    Restart();
    Play("wait 2");
    OpenPetTab();
    UserDataSystem& user = GameRoot::UserData();
    const auto mochi = user.FindPet(kMochi);
    ASSERT_TRUE(mochi);
    // Four taps take the pet from level 1 to 5, and the evolution popup is awaited after the last
    // one.
    for (int level = 1; level < 5; ++level) Play("tap btn_Upgrade\nwait 0.6");
    Play("until PopupGetPet\nwait 1\n" + Shot("evolved") + "\ntap PopupGetPet/okBtn\ngone PopupGetPet");
    EXPECT_EQ(mochi->level.Value(), 5);
    bool evolvedInRestaurant = false;
    // One character showing its lv2Obj is enough; the search covers the whole scene.
    for (PetCharacter* look : Scene::Get().FindAll<PetCharacter>()) {
        if (look->lv2Obj->IsActive()) evolvedInRestaurant = true;
    }
    EXPECT_TRUE(evolvedInRestaurant);

    // Emptied directly, so the next tap has nothing to pay with: it must open the shortage popup
    // and leave the level at 5.
    user.GetItemData(kCookies)->ResetItemCount(0);
    Play("tap btn_Upgrade\nuntil PopupInsufficient_FishCookie\nwait 0.5\n" + Shot("short"));
    EXPECT_EQ(mochi->level.Value(), 5);
}

TEST_F(PetScenarioTest, AKeyOrJellyOpeningChargesOnceAndWithoutEitherTheShortageShows) {
    WithPetsOpen();
    UserDataSystem& user = GameRoot::UserData();
    // Set before the shop opens in both tests that tap btn_Paid; the test that taps btn_Free
    // leaves it alone.
    user.SetReddot("PetGachaOnce", true);
    // Enough for exactly two openings. The first takes the key (1 to 0) and leaves the 60 jelly,
    // the retry takes the jelly (60 to 0), and the third attempt meets the shortage. The equality
    // checks also rely on the player starting with none of either.
    user.SetReward(2, kKeys, BigInt(1), true);
    user.SetReward(2, kJelly, BigInt(60), true);
    OpenPetTab();
    Play("tap btn_PetShop\nuntil PageShop\nwait 1\n" + Shot("cloche_card") +
         "\ntap btn_Paid\nuntil PagePetGacha\nwait 1");
    EXPECT_EQ(Held(kKeys), 0);
    EXPECT_EQ(Held(kJelly), 60);
    while (driver->IsShown("btn_Next")) Play("tap btn_Next\nwait 0.8");
    Play("tap btn_Retry\nwait 1.5");
    EXPECT_EQ(Held(kJelly), 0) << "the retry takes jelly once the keys are gone";
    while (driver->IsShown("btn_Next")) Play("tap btn_Next\nwait 0.8");
    Play("tap btn_Confirm\ngone PagePetGacha\nwait 0.5\ntap btn_Paid\nuntil PopupInsufficient_Jelly\nwait 0.5");
    // Two openings were paid for; the attempt that ended in the shortage popup must not count.
    EXPECT_EQ(user.GetRecordCount(Config::RecordCountKeys::PetGachaCount), 2);
}

TEST_F(PetScenarioTest, TheJellyShortageLeadsToTheAdventureOnceTheAdventureIsOpen) {
    WithPetsOpen();
    UserDataSystem& user = GameRoot::UserData();
    user.SetReddot("PetGachaOnce", true);
    // Before the adventure's opening flight the popup only tells where jelly comes from.
    user.dailyAdventureData->opened = false;
    OpenPetTab();
    Play("tap btn_PetShop\nuntil PageShop\nwait 1\ntap btn_Paid\nuntil PopupInsufficient_Jelly\nwait 0.5\n" +
         Shot("shortage_before_the_adventure") +
         "\ntap PopupInsufficient_Jelly/btn\ngone PopupInsufficient_Jelly\nwait 0.5");
    EXPECT_TRUE(driver->IsShown("PageShop"));
    EXPECT_FALSE(driver->IsShown("PageContentMap"));

    // Changed while the shop stays open, with no restart, so the popup has to go by the current
    // value when it is opened again.
    user.dailyAdventureData->opened = true;
    Play("tap btn_Paid\nuntil PopupInsufficient_Jelly\nwait 0.5\n" + Shot("shortage") +
         "\ntap PopupInsufficient_Jelly/btn\nuntil PageContentMap\nwait 1.5\n" + Shot("adventure"));
    EXPECT_FALSE(driver->IsShown("PopupInsufficient_Jelly"));

    // From the adventure's own shop the button only closes the shop over the adventure.
    Play(
        "tap DailyAdventure_Lobby/shopBtn\nuntil PageShop\nwait 1\ntap btn_Paid\nuntil PopupInsufficient_Jelly\nwait "
        "0.5"
        "\ntap PopupInsufficient_Jelly/btn\ngone PopupInsufficient_Jelly\ngone PageShop\nwait 1\n" +
        Shot("back_at_the_adventure"));
    EXPECT_TRUE(driver->IsShown("PageContentMap"));
}

TEST_F(PetScenarioTest, OnItsSkillsWalksAPetTurnsSidewaysWheneverItsStepGoesSideways) {
    // Boots without WithPetsOpen, so the player starts on an early stage and the loop below moves
    // on from there.
    Boot();
    {
        UserDataSystem& user = GameRoot::UserData();
        // Three pets are equipped together so that different skills get their turn; the walk
        // states checked below cover collecting tips, delivering, and making and delivering.
        for (const int pet : {kMochi, kCourier, kCook}) {
            user.AddPet(pet, Morvasta::PetInfo::GetData(pet)->pet_need_count);
            ProjectUtility::PetGetUnlock(pet);
            user.EquipPet(pet);
        }
        user.Save(true);
    }
    Restart();
    const auto loaded = [] {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        // All three conditions matter: the restaurant, its loaded flag and its stage are each
        // relied on by the lines that follow.
        return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
    };
    ASSERT_TRUE(driver->StepUntil(loaded));
    // A restaurant, where the tip tour goes round the kitchen too.
    while (InGameRestaurant::Current()->StageIdx < 4) {
        GameRoot::InGameSystem().NextGameStage(false);
        // One frame passes before waiting again; otherwise the stage being left could still
        // satisfy the condition at once.
        driver->Step();
        ASSERT_TRUE(driver->StepUntil(loaded));
    }
    // Every machine is bought and unpacked, so that there are dishes to make and carry.
    InGameRestaurantStage& stage = *InGameRestaurant::Current()->CurInGameStage;
    stage.CreateFirstCustomer();
    for (const Ref<InGameRestaurantSlotGroup>& machine : stage.GetSlotList()) {
        // Skips groups without a first slot and machines that are already available, so no machine
        // is opened twice.
        if (machine->GetSlot(0) && !machine->GetSlot(0)->isAvailable()) machine->Tutorial_OpenSlot();
    }
    driver->Wait(1);
    for (const Ref<InGameRestaurantSlotGroup>& machine : stage.GetSlotList()) machine->OpenAllBox();
    std::map<const IPet*, Vec2> was;
    int sidewaySteps = 0;
    // 7200 frames, two minutes at sixty a second, to give the skills time to start.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        // Positions are taken just before the step, so the difference afterwards is the movement
        // of that single frame.
        for (const IPet* pet : Walking()) was[pet] = pet->Object().Position();
        driver->Step();
        for (const IPet* pet : Walking()) {
            const bool skillWalk = pet->state == IPet::State::TipCollect || pet->state == IPet::State::Delivery ||
                                   pet->state == IPet::State::MakeAndDelivery;
            const auto before = was.find(pet);
            const Animator* look = pet->Object().GetInChildren<Animator>();
            // A pet that appeared during this step has no earlier position to compare with, and
            // walks outside the skills are not judged.
            if (!skillWalk || before == was.end() || !look) continue;
            const Vec2 step = pet->Object().Position() - before->second;
            // A step straight up or down, or none, says nothing about which side to face.
            if (step.x == 0) continue;
            ++sidewaySteps;
            const std::string facing(look->CurrentState().name);
            // Only the sign of x decides: a step of (0.5, -2) demands Pet_Idle_Right and (-0.5, 3)
            // demands Pet_Idle_Left. ASSERT ends the test at the first wrong frame instead of
            // repeating the failure for thousands.
            ASSERT_TRUE(facing == (step.x > 0 ? "Pet_Idle_Right" : "Pet_Idle_Left"))
                << "pet " << pet->idx << " stepped by (" << step.x << ", " << step.y << ") facing " << facing;
        }
    }
    // Without this the test would pass when no pet ever took a sideways step on a skill.
    EXPECT_GT(sidewaySteps, 0) << "no skill took a pet sideways";
}

}  // namespace

// The fixture is in the unnamed namespace closed above, yet stays visible to the rest of this
// source file.
TEST_F(PetScenarioTest, ALockedPetsCellShowsItsTagItsMarkAndItsRedDotApart) {
    WithPetsOpen();
    // Every pet at all its pieces and still locked: each cell shows its red dot beside its tag and its marks.
    for (const Morvasta::PetInfoData& row : Morvasta::PetInfo::DataList())
        GameRoot::UserData().AddPet(row.idx, row.pet_need_count);
    OpenPetTab();
    Play(Shot("pets_full"));
    const std::vector<ItemPetInventory*> cells = Scene::Get().FindAll<ItemPetInventory>();
    ASSERT_FALSE(cells.empty());
    int crowded = 0;
    for (const ItemPetInventory* cell : cells) {
        std::vector<std::pair<std::string, Rect>> marks;
        for (const char* name : {"obj_Special", "obj_Event", "obj_New", "obj_PiggyBank", "obj_Equip",
                                 "obj_ReddotUnlock", "obj_ReddotUpgrade"}) {
            const SceneObject* mark = cell->Object().FindDescendant(name);
            // Marks that are absent or hidden are left out, since they take no room that the
            // player can see.
            if (mark && mark->IsActiveInHierarchy()) marks.emplace_back(name, Canvas::ScreenRect(*mark));
        }
        if (marks.size() >= 3) ++crowded;
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the overlaps found.
        EXPECT_EQ(Overlaps(marks), std::vector<std::string>{}) << "pet " << cell->PetIdx();
    }
    // The piggy bank's pet is an event's: its tag, its jelly and its red dot share the cell.
    EXPECT_GE(crowded, 1);
}

TEST_F(PetScenarioTest, EveryPetsIconsAreInTheAtlasThatTheScreensDrawFrom) {
    Boot();
    // An empty table would let the loop below pass without checking an icon.
    ASSERT_FALSE(Morvasta::PetInfo::DataList().empty());
    for (const Morvasta::PetInfoData& row : Morvasta::PetInfo::DataList()) {
        // Both looks are checked, before and after evolving, and the message names the icon that
        // was not found.
        EXPECT_TRUE(Config::GetPetIconImg(row.pet_icon_before)) << "pet " << row.idx << ": " << row.pet_icon_before;
        EXPECT_TRUE(Config::GetPetIconImg(row.pet_icon_after)) << "pet " << row.idx << ": " << row.pet_icon_after;
    }
}
