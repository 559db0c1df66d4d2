#pragma once

#include "core/Lifetime.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

class Button;
class Label;
class SceneObject;

/// The dim over a rewarded-ad button: shown while no ad is ready, hidden for players who skip ads. It takes the taps
/// itself, so that a tap on it does not reach the button below.
class ButtonAdsDim : public Component, public PointerHandler {
public:
    void CB_AdRewarded(bool isAdReady);

private:
    void OnStart() override;
    void OnActivate() override;
    void OnDestroy() override;
    bool AnswersTaps() const override { return false; }

    bool started = false;
};

/// The countdown to the next ad-skip tickets, which the HUD shows while a no-ads-lite owner has none left.
class HudNoAdsLiteTimeComponent : public Component {
public:
    void Describe(Fields& fields) override;

    void UpdateTime(int seconds);
    void OnClick_NoAdsLite();

    Ref<SceneObject> NoAdsLiteTimeObj;
    Ref<Button> NoAdsLiteTimeBtn;
    Ref<Label> NoAdsLiteTimeText;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override { disposables.Clear(); }
    void OnDestroy() override { disposables.Clear(); }

    Scope disposables;
};
