#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "core/Geometry.h"
#include "core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

/// A short animation written in a layout as a list of steps, played as one sequence:
///
///     <with class="DoTweenScriptComponent" steps="Scale 1.2 0.1; Scale 1 0.2 OutBack; DelayCallback 0.3"/>
///
/// A step is its type, its end value (one number, or "x y" for Position, LocalPosition and Scale; degrees for
/// Rotation), its seconds, and then an ease and "delay=seconds" if wanted.
class DoTweenScriptComponent : public Component {
public:
    NAMED_ENUM(Type, Position, LocalPosition, Alpha, MoveY, MoveX, DelayCallback, LocalMoveY, LocalMoveX, Scale, ScaleY,
               ScaleX, Rotation);
    NAMED_ENUM(Loop, Once, Restart, Yoyo);

    struct DoTweenInfo {
        Type TweenType = Type::Scale;
        float Value = 0;
        Vec2 To{0, 0};
        float Duration = 0;
        float Delay = 0;
        Ease EaseType = Ease::Unset;
    };

    void Describe(Fields& fields) override;

    /// Builds the sequence unless it is built.
    void Init();
    /// Builds it again, so that changed steps take effect.
    void InitSequence();
    /// Plays it from its start; like the others, nothing once it is killed and before it is built again.
    void Restart();
    void Play();
    void Pause();
    void Kill();
    void SetId(std::string id) { seq.SetId(std::move(id)); }
    Tween GetSequence() const { return seq; }
    int TweensLength() const { return static_cast<int>(Tweens.size()); }
    /// The step itself, or null.
    DoTweenInfo* GetInfo(int index);

    std::vector<DoTweenInfo> Tweens;
    Loop LoopType = Loop::Once;
    bool AutoPlay = true;
    /// What the DelayCallback steps raise.
    Signal<> Callback;

private:
    void OnCreate() override { Init(); }
    void OnActivate() override;
    void OnDestroy() override { Kill(); }
    Tween StepOf(const DoTweenInfo& info);

    Tween seq;
    bool isInit = false;
    bool killed = false;
};

bool ParseField(std::string_view text, DoTweenScriptComponent::DoTweenInfo& info);
