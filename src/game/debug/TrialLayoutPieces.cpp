/*
 * Tries out a recycling list with consecutive numbers, and takes the outline component off its
 * object as that starts. The list hands an index and a slot object to a listener here, which
 * writes the number into the slot; a tap reads the index back from the same slot.
 */
#include "game/debug/TrialLayoutPieces.h"

#include <numeric>
#include <string>

#include "core/Log.h"
#include "engine/input/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/ui/widgets/RecycleScrollRect.h"

REGISTER_COMPONENT(TestRect);
REGISTER_COMPONENT(TestSlot);
REGISTER_COMPONENT(ColliderOutline);

void TestRect::Describe(Fields& fields) {
    fields.OptionalLink("rect", rect);
    fields.OptionalLink("slot", slot);
    fields.Value("DataCount", DataCount);
}

void TestRect::OnStart() {
    if (!rect || !slot) return;
    // A negative count becomes 0 first, since the cast to an unsigned size would turn it into a
    // huge one.
    testData.resize(static_cast<std::size_t>(std::max(DataCount, 0)));
    std::iota(testData.begin(), testData.end(), 0);
    rect->AddClickListener({this, [](SceneObject& clicked) {
                                // A clicked object without a `TestSlot` is logged as -1.
                                const TestSlot* cell = clicked.Get<TestSlot>();
                                Log::Info("clicked index:" + std::to_string(cell ? cell->Index() : -1));
                            }});
    // Both listeners are in place before `SetSlotObject` gives the list its size, so slots filled
    // during that call get their numbers too.
    rect->AddListener({this, [this](int index, SceneObject& filled) {
                           TestSlot* cell = filled.Get<TestSlot>();
                           if (cell && index >= 0 && index < static_cast<int>(testData.size())) {
                               cell->Set(testData[static_cast<std::size_t>(index)], index);
                           }
                       }});
    rect->SetSlotObject(*slot, static_cast<int>(testData.size()));
}

void TestSlot::Describe(Fields& fields) {
    fields.OptionalLink("text", text);
}

void TestSlot::Set(int value, int slotIndex) {
    index = slotIndex;
    if (text) text->SetText(std::to_string(value));
}

void ColliderOutline::Describe(Fields& fields) {
    fields.Value("outlineColor", outlineColor);
    fields.Value("outlineSize", outlineSize);
    fields.Value("isActive", isActive);
    fields.OptionalLink("coll", coll);
}

void ColliderOutline::OnStart() {
    Destroy();
}
