#pragma once

#include "engine/scene/Component.h"

class Image;
class Label;

/// The daily adventure's button on the restaurant's HUD: open, with its ticket count, or locked until it opens.
class HudDailyAdventureButton : public Component {
public:
    void Describe(Fields& fields) override;
    /// Whether the adventure is open for the main restaurant, or only shown locked.
    static bool IsOpen();
    static bool IsLockShown();

private:
    void OnActivate() override;
    void OnDeactivate() override { watch.Clear(); }

    Ref<Image> mapIcon;
    Ref<SceneObject> obj_DailyAdventure_Ticket;
    Ref<Label> text_DailyAdventure_Ticket;
    Ref<SceneObject> lockMark;
    Scope watch;
};
