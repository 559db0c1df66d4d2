#pragma once

#include <string>

#include "engine/scene/Component.h"

class Button;
class Image;
class Label;
class SceneObject;

/// The built-in network's full-screen ad: a short, plainly pretend commercial with a countdown. A rewarded one pays
/// when the countdown ends; closing it earlier pays nothing.
class AdStandIn final : public Component {
public:
    enum class Ending { Watched, Closed };

    /// `seconds` of countdown; `onEnd` learns how the player left.
    static void Open(bool rewarded, float seconds, Callback<Ending> onEnd);

    void Describe(Fields& fields) override;

protected:
    void OnFrame() override;

private:
    void ShowRemaining();
    void Leave(Ending ending);

    Ref<SceneObject> timer;
    Ref<Image> countdownRing;
    Ref<Label> countdown;
    Ref<Button> closeBtn;
    Ref<Button> collectBtn;
    bool rewarded = false;
    float remaining = 0;
    float total = 0;
    Callback<Ending> onEnd;
};

/// The built-in network's mediation debugger: what the network is set to do, and each ad unit asked for so far with
/// how it stands. It closes by its button.
class AdDebugger final : public Component {
public:
    static void Open(const std::string& report);

    void Describe(Fields& fields) override;

private:
    Ref<Label> report;
    Ref<Button> closeBtn;
};
