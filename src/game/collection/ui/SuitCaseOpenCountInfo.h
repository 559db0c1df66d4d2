#pragma once

#include "engine/scene/Component.h"

class Image;
class Label;

namespace Morvasta {
struct ShopSuitCaseData;
}

/// How many openings of the luxury or the festival box remain to its guaranteed grade, said once that number is
/// small. Offers that hold the box's keys carry it.
class SuitCaseOpenCountInfo : public Component {
public:
    /// The shop box keys of the two boxes.
    enum Type { Luxury = 103, Event = 10001 };

    void Describe(Fields& fields) override;

    void SetLuxurySuitCase();
    void SetEventSuitCase();

    int suitCaseType = Luxury;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnStart() override;

    const Morvasta::ShopSuitCaseData* data = nullptr;
    Ref<SceneObject> descObj;
    Ref<Label> desc;
    Ref<SceneObject> epicIcon;
    Ref<SceneObject> legendIcon;
    Ref<Image> eventImage;
    Ref<Image> eventIcon;
};
