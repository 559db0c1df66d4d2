#pragma once

#include <vector>

#include "core/Geometry.h"
#include "engine/scene/Component.h"

class BoxCollider;
class Label;
class RecycleScrollRect;

/// A developer's filler for a recycling list in a trial layout: the numbers 0 to `DataCount` - 1, each slot showing
/// its number, and a log line for the slot tapped.
class TestRect : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<RecycleScrollRect> rect;
    Ref<SceneObject> slot;
    int DataCount = 100;
    std::vector<int> testData;

private:
    void OnStart() override;
};

/// One slot of `TestRect`'s list.
class TestSlot : public Component {
public:
    void Describe(Fields& fields) override;

    /// Keeps the index and shows the value.
    void Set(int value, int index);
    int Index() const { return index; }

    Ref<Label> text;

private:
    int index = 0;
};

/// A box outline that only a layout editor draws: in the game it takes itself off its object at once.
class ColliderOutline : public Component {
public:
    void Describe(Fields& fields) override;

    Color outlineColor{1, 1, 1, 1};
    int outlineSize = 5;
    bool isActive = true;
    Ref<BoxCollider> coll;

private:
    void OnStart() override;
};
