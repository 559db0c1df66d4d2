#pragma once

#include "game/restaurant/ui/InGameFloatingUI.h"

class Image;

/// The bar that fills while a machine regrows or a cat works.
class InGameProgress : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/Progress"};
    static constexpr auto kDepth = Config::FloatingUIDepth::Progress;

    void Describe(Fields& fields) override;

    /// Cats and pets pass `isStaff`: their bar takes the treat's colour while it runs.
    void Init(SceneObject* parent, bool isStaff);
    using InGameFloatingUI::Init;
    /// From 0 to 1.
    void UpdateValue(float value);
    /// Only a bar of work at a machine takes the treat's colour.
    void SetColor(bool isSlot);

protected:
    void OnCreate() override;

private:
    Ref<Image> progressImg;
    bool treatOn = false;
    bool curIsSlot = false;
};
