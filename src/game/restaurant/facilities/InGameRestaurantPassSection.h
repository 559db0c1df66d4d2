#pragma once

#include <optional>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/data/Config.h"

class InGameItemValue;
class SpriteRenderer;

/// The counter between the kitchen and the dining room: a cook puts a dish down on it, and a cashier fetches it. Each
/// dish is first a place held by a cook on the way, then a dish on the counter, then one that a cashier has claimed.
class InGameRestaurantPassSection : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int sectionIdx);

    /// A cook on the way holds a place.
    void AddFood(const Config::FoodInfo& food);
    /// The cook has arrived with the dish of machine `foodslotIdx` worth `price`.
    void ServeCompFood(int foodslotIdx, const BigInt& price);
    bool HaveFood(int foodSlotIdx) const;
    /// A cashier claims the first such dish; none when there is none.
    std::optional<Config::FoodInfo> GetFood(int foodSlotIdx);
    /// The cashier has arrived and takes the dish it claimed.
    void GetCompFood(int foodslotIdx, const BigInt& price);
    /// Shows the newest dish that still stands on the counter.
    void UpdateFoodStatus();

    /// Places held and dishes not yet claimed: what the cooks compare.
    int FoodStackCount() const { return static_cast<int>(FoodList.size() + ServeCompFoodList.size()); }
    int SectionIdx = 0;
    Ref<SceneObject> ChefTrans;
    Ref<SceneObject> CashierTrans;

private:
    using Foods = std::vector<Config::FoodInfo>;
    static std::optional<Config::FoodInfo> TakeFirst(Foods& foods, int machine, const BigInt* price);

    Ref<SceneObject> FoodvalueTrans;
    Ref<SpriteRenderer> FoodSprite;
    Ref<SceneObject> CriticalObj;
    Ref<InGameItemValue> valueUI;
    bool valueRequested = false;

    Foods FoodList;
    Foods ServeCompFoodList;
    Foods ReadyGetFoodList;
};
