/*
 * Passes each dish along three lists, from promised to standing on the counter to claimed, and
 * then drops it. The calls follow that order: AddFood, ServeCompFood, GetFood, GetCompFood, and
 * the last three each look up their dish in the list the step before filled. One sprite, value
 * text and critical mark serve the whole counter, and UpdateFoodStatus sets them from the lists.
 */
#include "game/restaurant/facilities/InGameRestaurantPassSection.h"

#include "engine/render/SpriteRenderer.h"
#include "game/data/ConfigSprites.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/restaurant/facilities/StageRecords.h"
#include "game/restaurant/ui/InGameItemValue.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(InGameRestaurantPassSection);

void InGameRestaurantPassSection::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Link("ChefTrans", ChefTrans);
    fields.Link("CashierTrans", CashierTrans);
    fields.Link("FoodvalueTrans", FoodvalueTrans);
    fields.Link("FoodSprite", FoodSprite);
    fields.Link("CriticalObj", CriticalObj);
}

void InGameRestaurantPassSection::Init(int sectionIdx) {
    SectionIdx = sectionIdx;
    // A repeated Init empties the counter but keeps the value text, which is requested only once.
    FoodList.clear();
    ServeCompFoodList.clear();
    ReadyGetFoodList.clear();
    if (valueUI || valueRequested) return;
    valueRequested = true;
    GameRoot::UISystem().LoadFloatingUI<InGameItemValue>({this, [this](InGameItemValue& text) {
                                                              text.Init(FoodvalueTrans.Get());
                                                              valueUI = text;
                                                              text.Object().SetActive(false);
                                                              // A dish may already stand on the counter.
                                                              UpdateFoodStatus();
                                                          }});
}

// A null price matches any value. With dishes of machine 3 worth 50, 80 and 80, a price of 80
// takes the second and leaves the others in order; a null price takes the first.
std::optional<Config::FoodInfo> InGameRestaurantPassSection::TakeFirst(Foods& foods, int machine, const BigInt* price) {
    const auto found = std::ranges::find_if(foods, [&](const Config::FoodInfo& food) {
        return food.itemIdx == machine && (!price || food.itemValue == *price);
    });
    if (found == foods.end()) return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    Config::FoodInfo taken = *found;
    foods.erase(found);
    return taken;
}

void InGameRestaurantPassSection::AddFood(const Config::FoodInfo& food) {
    FoodList.push_back(food);
}

void InGameRestaurantPassSection::ServeCompFood(int foodslotIdx, const BigInt& price) {
    // The price must equal the one given to AddFood; without a match nothing reaches the counter.
    if (auto food = TakeFirst(FoodList, foodslotIdx, &price)) ServeCompFoodList.push_back(std::move(*food));
    UpdateFoodStatus();
}

bool InGameRestaurantPassSection::HaveFood(int foodSlotIdx) const {
    // Looks only at the list GetFood takes from, so promised and claimed dishes do not count.
    return std::ranges::any_of(ServeCompFoodList,
                               [foodSlotIdx](const Config::FoodInfo& food) { return food.itemIdx == foodSlotIdx; });
}

std::optional<Config::FoodInfo> InGameRestaurantPassSection::GetFood(int foodSlotIdx) {
    auto food = TakeFirst(ServeCompFoodList, foodSlotIdx, nullptr);
    // The display is not refreshed here, since a claimed dish stays on the counter until
    // GetCompFood.
    if (food) ReadyGetFoodList.push_back(*food);
    return food;
}

void InGameRestaurantPassSection::GetCompFood(int foodslotIdx, const BigInt& price) {
    // The cashier already holds a copy from GetFood, so the entry is simply dropped. Its price
    // tells apart dishes of the same machine.
    TakeFirst(ReadyGetFoodList, foodslotIdx, &price);
    UpdateFoodStatus();
}

void InGameRestaurantPassSection::UpdateFoodStatus() {
    // Unclaimed dishes come before claimed ones: with 40 and 60 waiting and 90 claimed, 60 is
    // shown, and 90 only once nothing is waiting.
    const Config::FoodInfo* shown = !ServeCompFoodList.empty()  ? &ServeCompFoodList.back()
                                    : !ReadyGetFoodList.empty() ? &ReadyGetFoodList.back()
                                                                : nullptr;
    if (!shown) {
        FoodSprite->Object().SetActive(false);
        if (valueUI) valueUI->Object().SetActive(false);
        CriticalObj->SetActive(false);
        return;
    }
    if (const auto food = StageRecords::FoodOf(shown->itemIdx)) FoodSprite->sprite = Config::GetStageImg(food->icon);
    // The text may still be loading; its arrival callback in Init runs this method again.
    if (valueUI) {
        valueUI->UpdateValue(Morvasta::MvUtility::CalculateMoneyToShortString(shown->itemValue), shown->isCritical);
        valueUI->Object().SetActive(true);
    }
    CriticalObj->SetActive(shown->isCritical);
    FoodSprite->Object().SetActive(true);
}
