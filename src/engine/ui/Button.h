#pragma once

#include <string>

#include "core/Signal.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIComponent.h"

/// The look of a control: it dips under the finger and turns grey when it is off. It does nothing else, so derive from
/// it for a control with rules of its own.
class Pressable : public UIComponent, public PointerHandler {
public:
    void Describe(Fields& fields) override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    bool AnswersTaps() const override;
    void OnPointerDown(const PointerEvent&) override { Dip(AnswersTaps()); }
    void OnPointerUp(const PointerEvent&) override { Dip(false); }
    void OnPointerExit(const PointerEvent&) override { Dip(false); }
    void OnPointerEnter(const PointerEvent&) override { Dip(AnswersTaps()); }
    void Affect(Inherited& inherited) const override;

protected:
    void OnActivate() override { ShowState(); }
    void OnDeactivate() override;

private:
    void Dip(bool down);
    float DrawnScale() const;
    void ShowState();

    bool interactable = true;
    /// For the object's image while it is off. Without one, everything on the control is greyed.
    Sprite disabledSprite;
    float pressedScale = 0.92f;
    bool isDown = false;
    double dipChangedAt = -1;
};

/// Raises `onClick` when it is tapped. Raise that yourself to click it from code whatever its state.
class Button : public Pressable {
public:
    void Describe(Fields& fields) override;
    void OnPointerClick(const PointerEvent&) override;

    Signal<> onClick;
    /// Passed to the game's click sound; "none" keeps the button silent.
    std::string sound = "btn";

protected:
    virtual void Clicked() { onClick(); }
};
