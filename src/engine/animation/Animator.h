#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Signal.h"
#include "engine/scene/Component.h"

struct AnimationEvent;
struct AnimationState;
struct AnimatorController;
struct AnimatorTransition;
class Pose;

/// Where one layer of an animator stands.
struct AnimatorStateInfo {
    std::string_view name;
    int layer = 0;
    /// 1 at the state's end; it counts on from there, looping or not.
    float normalizedTime = 0;
    /// In seconds, at speed 1.
    float length = 0;
};

/// Plays a controller from `content/animations` on its object and those below (see docs/templates.md). It starts over
/// when its object is switched off and on; disabling the component only holds it still.
class Animator : public Component {
public:
    static constexpr int kAnyLayer = -1;

    Animator();
    ~Animator() override;
    void Describe(Fields& fields) override;

    /// `stateUpdated`, whose first listener wakes an animator that is at rest, so that it hears every step.
    class Updates : public Signal<const AnimatorStateInfo&> {
    public:
        explicit Updates(Animator& animator) : animator(animator) {}
        template <class OwnerType, class Step>
        HandlerId Add(const OwnerType& owner, Step step) {
            return Add(Callback<const AnimatorStateInfo&>(owner, std::move(step)));
        }
        HandlerId Add(Callback<const AnimatorStateInfo&> callback) {
            animator.Wake();
            return Signal::Add(std::move(callback));
        }
        void Set(Callback<const AnimatorStateInfo&> callback) {
            Clear();
            Add(std::move(callback));
        }

    private:
        Animator& animator;
    };

    /// These come in the animator's own frame step, never inside `Play`, and not when the object is switched off.
    /// A state that is played again is entered again without being left.
    Signal<const AnimatorStateInfo&> stateEntered;
    Updates stateUpdated{*this};
    Signal<const AnimatorStateInfo&> stateExited;

    /// Goes to a state, unless it is the current one. On an inactive object it chooses the state to start in.
    void Play(std::string_view state, int layer = kAnyLayer);
    /// Goes to that point of a state, current or not, and shows it at once. Events before it are skipped.
    void Play(std::string_view state, int layer, float normalizedTime);
    void PlayFromStart(std::string_view state) { Play(state, kAnyLayer, 0); }
    /// Back to the default states and the resting pose; the targets are looked up afresh.
    void Rebind();

    /// A trigger stays set until a transition uses it.
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }
    /// A name that the controller does not use is ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    float Speed() const { return speed; }
    void SetSpeed(float value) {
        Wake();
        speed = value;
    }
    void SetUnscaled(bool value) {
        Wake();
        unscaled = value;
    }

    AnimatorStateInfo CurrentState(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return CurrentState(layer).name == state; }
    float NormalizedTime(int layer = 0) const { return CurrentState(layer).normalizedTime; }
    bool HasState(std::string_view state, int layer = kAnyLayer) const;
    /// In seconds; 0 when there is no such state.
    float StateLength(std::string_view state) const;
    /// Those of the first layer, in the file's order.
    std::vector<std::string> StateNames() const;

    void SetController(std::string_view address);
    /// The last part of the controller's address; empty without one.
    std::string ControllerName() const;

    /// The engine's frame step. In a frame that is not drawn, looping states keep time but seldom move anything.
    static void AdvanceAll(bool frameIsDrawn);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct Layer {
        const AnimationState* state = nullptr;
        double time = 0;
        /// The state that the signals last told of, and how far it had come when it was left.
        const AnimationState* announced = nullptr;
        double announcedTime = 0;
        bool isNew = true;
        /// Whether its state has nothing to decide on a step: no events, no way out of it. Such a layer only keeps
        /// time, unless somebody listens to `stateUpdated`.
        bool isQuiet = false;
    };
    struct Place {
        int layer = 0;
        const AnimationState* state = nullptr;
    };

    void Prepare();
    void Reset();
    const AnimationState& FirstState(int layer) const;
    Place Find(std::string_view state, int layer) const;
    void Enter(Place place, double time);
    Layer Start(int index, const AnimationState& state) const;

    void Advance(float seconds, bool poseLoops);
    void AdvanceLayer(int index, float seconds);
    bool Announce(int index);
    bool FireEvents(int index, double from);
    void Fire(const AnimationEvent& event);
    const AnimationState* TakeTransition(int index);
    bool Allows(const AnimatorTransition& transition, const Layer& layer) const;
    void ShowPose();

    /// An animator whose layers only keep time, that nobody listens to and whose pose stands still until the next
    /// frame that shows loops, rests: it is left out of the steps and its time is counted from the clock when it is
    /// looked at, woken or shown.
    bool CanRest() const;
    void Rest();
    void Wake();
    void CatchUp();
    /// The clock that this animator keeps time by, as the frame steps have counted it.
    double RestClock() const;
    /// How much further a resting layer has come since it rested.
    double RestedFor(const Layer& layer) const;

    std::shared_ptr<const AnimatorController> controller;
    std::string startState;
    float speed = 1;
    bool unscaled = false;

    std::vector<Layer> layers;
    std::vector<bool> parameters;
    std::shared_ptr<Pose> pose;
    /// Counts the changes of state, so that a step can tell that a callback has overtaken it.
    unsigned changes = 0;
    bool poseIsStale = false;
    bool listed = false;
    bool resting = false;
    bool listedAtRest = false;
    /// `RestClock()` when it rested or last caught up.
    double restedAt = 0;
};
