/*
 * Plays time second by second, moving the clock before the systems tick so that they see the new
 * time.
 */
#include "game/progression/ProgressionTest.h"

#include "game/progression/BoostSystem.h"
#include "game/progression/BuffSystem.h"
#include "game/progression/MainFoodSystem.h"
#include "game/progression/TreatSystem.h"

void ProgressionTest::Tick(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        // SetClock alone leaves this count unchanged.
        clock += 1;
        SetClock(clock);
        GameRoot::BoostSystem().UpdateOneSeconds();
        GameRoot::BuffSystem().UpdateOneSeconds();
        GameRoot::MainFoodSystem().UpdateOneSeconds();
        GameRoot::TreatSystem().UpdateOneSeconds();
    }
}
