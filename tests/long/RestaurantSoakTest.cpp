/*
 * Plays each stage type at several frame rates and checks, quarter by quarter, that the waiters go
 * on serving and that the number of objects levels off. Soaks() supplies the cases; the test then
 * walks the game to the wanted stage, opens its machines and steps the driver a second at a time,
 * noting what the pets are doing. Cases with pets save them and restart before the stage is
 * reached, and check the noted states at the end.
 */
#include <cstdlib>
#include <map>
#include <set>

#include "engine/scene/Scene.h"
#include "game/collection/PetRules.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/facilities/InGameRestaurantSlot.h"
#include "game/restaurant/facilities/InGameRestaurantSlotGroup.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/pets/IPet.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "support/GameTest.h"

namespace {

struct Soak {
    int stage;
    Config::StageType type;
    int framesPerSecond;
    /// With a pet that delivers and one that cooks, which also work in the restaurant.
    bool pets = false;
};

constexpr int kDeliveringPet = 6;
constexpr int kCookingPet = 2;

/// The first stage of each type, played at a slow, a middling and a quick frame rate.
std::vector<Soak> Soaks() {
    std::vector<Soak> soaks;
    const std::pair<int, Config::StageType> stages[] = {{1, Config::StageType::Diner},
                                                        {4, Config::StageType::Restaurant},
                                                        {5, Config::StageType::DriveThru},
                                                        {3, Config::StageType::DriveDiner},
                                                        {7, Config::StageType::DriveRestaurant}};
    for (const auto& [stage, type] : stages) {
        for (int fps : {15, 30, 60}) soaks.push_back({stage, type, fps});
        // The extra run with pets makes four per stage, twenty in all.
        soaks.push_back({stage, type, 30, true});
    }
    return soaks;
}

class RestaurantSoakTest : public GameTest, public testing::WithParamInterface<Soak> {
protected:
    // Dereferences the current restaurant unchecked, so call it only after StageLoaded has held.
    static InGameRestaurant& Restaurant() { return *InGameRestaurant::Current(); }
    static bool StageLoaded() {
        const InGameRestaurant* restaurant = InGameRestaurant::Current();
        return restaurant && restaurant->isLoad && restaurant->CurInGameStage;
    }
    /// Minutes of play, 30 unless SOAK_MINUTES says otherwise.
    static double Minutes() {
        // Text that is no number reads as 0, which leaves no seconds to play and fails the check
        // on serving.
        const char* set = std::getenv("SOAK_MINUTES");
        return set ? std::atof(set) : 30;
    }
    // Sums the counters of the waiters now active, so only the difference between two readings in
    // one restaurant tells anything.
    static int Served() {
        int served = 0;
        for (const Ref<IStaff>& staff : Restaurant().activeWaiter) {
            if (staff) served += staff->ServeCount.Value();
        }
        return served;
    }
};

TEST_P(RestaurantSoakTest, PlaysForHalfAnHourWithoutStallingOrGrowing) {
    const Soak soak = GetParam();
    options.frameSeconds = 1.0 / soak.framesPerSecond;
    Boot();
    if (soak.pets) {
        UserDataSystem& user = GameRoot::UserData();
        for (const int pet : {kDeliveringPet, kCookingPet}) {
            // Grants exactly the count that the pet's table row asks for, so the pet can be
            // unlocked and equipped next.
            user.AddPet(pet, Morvasta::PetInfo::GetData(pet)->pet_need_count);
            ProjectUtility::PetGetUnlock(pet);
            user.EquipPet(pet);
        }
        // The pets come with the next restaurant that opens.
        user.Save(true);
        Restart();
    }
    ASSERT_TRUE(driver->StepUntil(StageLoaded));
    // Stages advance one at a time, and each must finish loading before the loop reads StageIdx
    // from the new restaurant.
    while (Restaurant().StageIdx < soak.stage) {
        GameRoot::InGameSystem().NextGameStage(false);
        driver->Step();
        ASSERT_TRUE(driver->StepUntil(StageLoaded));
    }
    // Holds the pairs written out in Soaks() against the game's own data: a stage that changed its
    // type fails here, not later under a misleading name.
    ASSERT_EQ(Restaurant().StageType, soak.type);
    Restaurant().CurInGameStage->CreateFirstCustomer();
    // Every machine is bought and unpacked, so that every kind of cat has work.
    for (const Ref<InGameRestaurantSlotGroup>& machine : Restaurant().CurInGameStage->GetSlotList()) {
        // Machines without a first slot, and those whose first slot is already available, are left
        // as they are.
        if (machine->GetSlot(0) && !machine->GetSlot(0)->isAvailable()) machine->Tutorial_OpenSlot();
    }
    driver->Wait(1);
    for (const Ref<InGameRestaurantSlotGroup>& machine : Restaurant().CurInGameStage->GetSlotList()) {
        machine->OpenAllBox();
    }

    // The pools grow until they hold as many guests and cars as are ever out at once, and then no more.
    const double quarter = Minutes() * 60 / 4;
    int served = Served();
    int objects = 0;
    std::map<int, std::set<IPet::State>> petStates;
    for (int part = 1; part <= 4; ++part) {
        for (double second = 0; second < quarter; ++second) {
            driver->Wait(1);
            // States are sampled once a second, so one that begins and ends between two samples
            // goes unseen.
            for (const IPet* pet : Scene::Get().FindAll<IPet>()) petStates[pet->idx].insert(pet->state);
        }
        EXPECT_GT(Served(), served) << "the work goes on in quarter " << part;
        served = Served();
        // The first half is the warm-up; the count at its end is the baseline for the second half.
        if (part == 2) objects = Scene::Get().ObjectCount();
    }
    // Allows a twentieth more, rounded down: a baseline of 1000 passes up to 1050.
    EXPECT_LE(Scene::Get().ObjectCount(), objects + objects / 20);
    EXPECT_EQ(GameRoot::ErrorCount(), 0);
    if (soak.pets) {
        EXPECT_EQ(Scene::Get().FindAll<IPet>().size(), 2u);
        // A pet that never appeared gets an empty set from the map, so the check fails instead of
        // throwing.
        EXPECT_TRUE(petStates[kCookingPet].contains(IPet::State::MakeAndDelivery)) << "the cook made no dish";
        // The drive diner's own cat hands the courier no dish of its own.
        if (soak.type != Config::StageType::DriveDiner) {
            EXPECT_TRUE(petStates[kDeliveringPet].contains(IPet::State::Delivery)) << "the courier carried nothing";
        }
    }
}

// The pets suffix keeps the two runs at 30 frames of one stage type apart, as test names must be
// unique.
INSTANTIATE_TEST_SUITE_P(EveryStageType, RestaurantSoakTest, testing::ValuesIn(Soaks()),
                         [](const testing::TestParamInfo<Soak>& info) {
                             return std::string(EnumName(info.param.type)) + "_" +
                                    std::to_string(info.param.framesPerSecond) + "fps" +
                                    (info.param.pets ? "_pets" : "");
                         });

}  // namespace
