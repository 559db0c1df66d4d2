/*
 * Plays state machines on scene objects. Once a frame `AdvanceAll` steps the animators that are
 * awake; a step takes transitions, sends signals, fires the events passed and shows the pose if it
 * has gone stale. An animator with nothing to decide moves to a second list, where its time is
 * worked out from two clocks shared by the app, until `Wake` adds that time to its layers. Signals
 * and events can run code that plays or resets the same animator, so steps compare the `changes`
 * counter around such calls and give up when it has moved.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "core/AppScope.h"
#include "core/Log.h"
#include "engine/Time.h"
#include "engine/animation/Pose.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(Animator);

namespace {

// With nobody watching, a loop only has to keep what it moves roughly in place for taps.
constexpr int kFramesPerUnseenPose = 32;
// Frame times do not add up exactly, and a state must not take a frame longer for that.
constexpr double kTolerance = 1e-6;

struct Running {
    std::vector<Ref<Animator>> animators;
    /// Those at rest, looked at only in frames that show loops.
    std::vector<Ref<Animator>> resting;
    /// The time that the steps have given the animators, scaled and not.
    double scaledClock = 0;
    double unscaledClock = 0;
    /// Set when one has stopped or rested since the list was last swept.
    bool isSweepDue = false;
    /// Set when one has woken since the resting list was last swept.
    bool isRestSweepDue = false;
};

// A loop of no length counts as a state that plays once, which keeps `fmod` and the round count
// from dividing by zero.
bool Repeats(const AnimationState& state) {
    return state.loop && state.length > 0;
}

bool HasPlayedThrough(const AnimationState& state, double time) {
    return time + kTolerance >= state.length;
}

float ClipTime(const AnimationState& state, double time) {
    if (Repeats(state)) return static_cast<float>(std::fmod(time, state.length));
    return HasPlayedThrough(state, time) ? state.length : static_cast<float>(time);
}

AnimatorStateInfo InfoOf(const AnimationState& state, int layer, double time) {
    double normalized = state.length > 0 ? time / state.length : 0;
    // Within the tolerance the quotient can still be just under 1, so it is lifted. Time 0 is left
    // out, so a state of no length reports 0 when entered and 1 once time has passed.
    if (time > 0 && HasPlayedThrough(state, time)) normalized = std::max(normalized, 1.0);
    return {state.name, layer, static_cast<float>(normalized), state.length};
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Fields& fields) {
    fields.Value("controller", controller);
    fields.Value("state", startState);
    fields.Value("speed", speed);
    fields.Value("unscaled", unscaled);
}

void Animator::Play(std::string_view state, int layer) {
    const Place place = Find(state, layer);
    if (!place.state || !IsInState(state, place.layer)) Play(state, layer, 0);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const Place place = Find(state, layer);
    if (!place.state) {
        if (controller) Log::Warning(controller->address + " has no state \"" + std::string(state) + "\"");
        return;
    }
    // The time spent at rest has to be in the layer before `Enter` copies it as the moment the old
    // state was left, and `Prepare` has to fill `layers` before `Enter` indexes them.
    Wake();
    Prepare();
    Enter(place, static_cast<double>(std::max(normalizedTime, 0.0f)) * place.state->length);
    if (Object().IsActiveInHierarchy()) ShowPose();
}

void Animator::Rebind() {
    Reset();
    pose = nullptr;
    parameters.clear();
    if (IsRunning()) ShowPose();
}

void Animator::SetBool(std::string_view name, bool value) {
    Wake();
    Prepare();
    if (controller && controller->ParameterIndex(name) < parameters.size()) {
        parameters[controller->ParameterIndex(name)] = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    if (!controller) return false;
    const size_t index = controller->ParameterIndex(name);
    if (index == controller->parameters.size()) return false;
    return parameters.empty() ? controller->parameters[index].initial : parameters[index];
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    if (!controller || layer < 0 || layer >= std::ssize(controller->layers)) return {};
    if (layers.empty()) return InfoOf(FirstState(layer), layer, 0);
    const Layer& shown = layers[layer];
    return InfoOf(*shown.state, layer, shown.time + RestedFor(shown));
}

bool Animator::HasState(std::string_view state, int layer) const {
    return Find(state, layer).state != nullptr;
}

float Animator::StateLength(std::string_view state) const {
    const Place place = Find(state, kAnyLayer);
    return place.state ? place.state->length : 0;
}

std::vector<std::string> Animator::StateNames() const {
    std::vector<std::string> names;
    if (!controller) return names;
    for (const AnimationState& state : controller->layers.front().states) names.push_back(state.name);
    return names;
}

void Animator::SetController(std::string_view address) {
    // Loading throws for an unknown address, so it comes first and leaves the animator as it was.
    // `Reset` then runs while the old controller is still set, since the layers and parameters
    // belong to that one.
    auto next = AnimatorController::Get(address);
    Reset();
    controller = std::move(next);
    layers.clear();
    pose = nullptr;
    Rebind();
}

std::string Animator::ControllerName() const {
    return controller ? controller->address.substr(controller->address.rfind('/') + 1) : std::string();
}

void Animator::AdvanceAll(bool frameIsDrawn) {
    Running& running = PerApp<Running>();
    auto& animators = running.animators;
    const float scaledDelta = Time::Delta();
    const float unscaledDelta = Time::UnscaledDelta();
    // The clocks move before the steps. An animator that rests in this frame notes a clock that
    // includes the step it has just taken, and one woken by a callback catches up on this frame
    // without being stepped in it.
    running.scaledClock += scaledDelta;
    running.unscaledClock += unscaledDelta;
    const bool poseLoops = frameIsDrawn || Time::Frame() % kFramesPerUnseenPose == 0;

    // By index, since callbacks switch more animators on.
    for (size_t i = 0, count = animators.size(); i < count; ++i) {
        Animator* animator = animators[i].Get();
        if (!animator || animator->resting || !animator->IsRunning() || !animator->controller) continue;
        const bool isUnscaled = animator->unscaled || animator->controller->unscaled;
        Guarded([&] { animator->Advance(isUnscaled ? unscaledDelta : scaledDelta, poseLoops); });
        // Read again from the list, since a callback in `Advance` may have destroyed the animator
        // or made the vector grow.
        if (Animator* advanced = animators[i].Get(); advanced && advanced->CanRest()) advanced->Rest();
    }
    if (poseLoops) {
        auto& resting = running.resting;
        for (size_t i = 0, count = resting.size(); i < count; ++i) {
            Animator* animator = resting[i].Get();
            if (!animator || !animator->resting) continue;
            // `CatchUp` has brought the time up to the clock, so a step of 0 seconds shows the
            // loop there without moving it twice.
            Guarded([&] {
                animator->CatchUp();
                animator->Advance(0, true);
            });
            if (Animator* shown = resting[i].Get(); shown && !shown->CanRest()) shown->Wake();
        }
    }
    // Every animator that stops or rests says so, so the list is looked over only when one has.
    if (std::exchange(running.isSweepDue, false)) {
        // The predicate also writes the membership back to the animator, so that `listed` agrees
        // with the list and a later `Wake` or `OnActivate` knows whether to add it.
        std::erase_if(animators, [](const Ref<Animator>& animator) {
            if (animator) animator->listed = animator->IsRunning() && !animator->resting;
            return !animator || !animator->listed;
        });
    }
    if (std::exchange(running.isRestSweepDue, false)) {
        std::erase_if(running.resting, [](const Ref<Animator>& animator) {
            if (animator) animator->listedAtRest = animator->resting;
            return !animator || !animator->listedAtRest;
        });
    }
}

// A loop may rest although it moves, because the resting list is posed in the frames that show
// loops. A state that plays once and has tracks must first reach its end, since its pose changes
// until then.
bool Animator::CanRest() const {
    if (!IsRunning() || !controller || poseIsStale || layers.empty() || stateUpdated.Count() > 0) return false;
    return std::ranges::all_of(layers, [](const Layer& layer) {
        const AnimationState& state = *layer.state;
        const bool standsStill = Repeats(state) || state.tracks.empty() || HasPlayedThrough(state, layer.time);
        return layer.isQuiet && !layer.isNew && standsStill;
    });
}

void Animator::Rest() {
    Running& running = PerApp<Running>();
    resting = true;
    restedAt = RestClock();
    running.isSweepDue = true;
    // The entry from an earlier rest may not have been swept yet; `listedAtRest` keeps the
    // animator from standing there twice.
    if (!std::exchange(listedAtRest, true)) running.resting.emplace_back(this);
}

void Animator::Wake() {
    if (!resting) return;
    // Must come before the flag is cleared, as `RestedFor` gives 0 for an animator that is awake.
    CatchUp();
    resting = false;
    Running& running = PerApp<Running>();
    running.isRestSweepDue = true;
    if (!std::exchange(listed, true)) running.animators.emplace_back(this);
}

void Animator::CatchUp() {
    for (Layer& layer : layers) layer.time += RestedFor(layer);
    restedAt = RestClock();
}

double Animator::RestClock() const {
    const Running& running = PerApp<Running>();
    // The choice must match the delta that `AdvanceAll` picks, or time would jump on resting and
    // waking.
    return unscaled || controller->unscaled ? running.unscaledClock : running.scaledClock;
}

double Animator::RestedFor(const Layer& layer) const {
    if (!resting) return 0;
    // Rested at clock 10 and asked at 12, with speed 1.5 and a state speed of 2, a layer has come
    // 6 seconds further. The present speed applies to the whole stretch, so a change of speed has
    // to wake the animator first.
    return (RestClock() - restedAt) * std::max(speed, 0.0f) * layer.state->speed;
}

void Animator::OnActivate() {
    if (!std::exchange(listed, true)) PerApp<Running>().animators.emplace_back(this);
    ShowPose();
}

// The reset comes now and not on activation, where it would undo the `Play` of a component that is switched on first.
void Animator::OnDeactivate() {
    // Without an app scope or its lists there is no clock left to catch up with, so only the flag
    // is dropped, and the `Wake` in `Reset` then does nothing.
    if (Running* running = AppScope::Current() ? AppScope::Current()->Find<Running>() : nullptr) {
        // Held still from here, as a disabled animator is.
        Wake();
        running->isSweepDue = true;
    } else {
        resting = false;
    }
    if (!Object().IsActiveInHierarchy() && !Object().IsBeingDestroyed()) Reset();
}

void Animator::Prepare() {
    if (!controller) return;
    if (!pose) pose = std::make_shared<Pose>(Object(), controller);
    // Only what is lacking is added, so calling this again keeps the values and layers that are
    // there already.
    for (size_t i = parameters.size(); i < controller->parameters.size(); ++i) {
        parameters.push_back(controller->parameters[i].initial);
    }
    for (int i = std::ssize(layers); i < std::ssize(controller->layers); ++i) layers.push_back(Start(i, FirstState(i)));
}

Animator::Layer Animator::Start(int index, const AnimationState& state) const {
    const bool decides = !state.events.empty() || !state.next.empty() || !controller->layers[index].transitions.empty();
    return {.state = &state, .isQuiet = !decides};
}

void Animator::Reset() {
    Wake();
    ++changes;
    layers.clear();
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (controller->parameters[i].isTrigger) parameters[i] = false;
    }
    // `resting` here is the pose, not the flag of that name. The copy keeps it alive while objects
    // are switched, since their code may replace `pose`.
    if (const std::shared_ptr<Pose> resting = pose) {
        resting->Begin();
        resting->End();
    }
}

const AnimationState& Animator::FirstState(int layer) const {
    const AnimationState* chosen = controller->layers[layer].Find(startState);
    // The reader has checked that the default names a state of its layer, so this `Find` needs no
    // test for null.
    return chosen ? *chosen : *controller->layers[layer].Find(controller->layers[layer].defaultState);
}

Animator::Place Animator::Find(std::string_view state, int layer) const {
    for (int i = 0; controller && i < std::ssize(controller->layers); ++i) {
        if (layer != kAnyLayer && layer != i) continue;
        if (const AnimationState* found = controller->layers[i].Find(state)) return {i, found};
    }
    return {};
}

void Animator::Enter(Place place, double time) {
    Layer& layer = layers[place.layer];
    Layer next = Start(place.layer, *place.state);
    next.time = time;
    next.announced = layer.announced;
    // The time of a layer that is still new belongs to a state nobody has heard of. If A is left
    // at 1.5 and B and C are played before the next step, A's exit is told with 1.5 and B is not
    // mentioned.
    next.announcedTime = layer.isNew ? layer.announcedTime : layer.time;
    layer = next;
    poseIsStale = true;
    ++changes;
}

void Animator::Advance(float seconds, bool poseLoops) {
    const float step = seconds * std::max(speed, 0.0f);
    const bool isHeard = stateUpdated.Count() > 0;
    for (int i = 0; i < std::ssize(layers) && IsRunning(); ++i) {
        Layer& layer = layers[i];
        const AnimationState& state = *layer.state;
        // Judged before the time moves, so the step that passes the end still shows the last pose:
        // at 0.95 of a 1 second state, a step of 0.1 marks the pose stale and `ClipTime` holds it
        // at 1.
        const bool moves = Repeats(state) ? poseLoops : !HasPlayedThrough(state, layer.time);
        poseIsStale |= moves && !state.tracks.empty();
        if (layer.isQuiet && !layer.isNew && !isHeard) {
            layer.time += step * state.speed;
        } else {
            AdvanceLayer(i, step);
        }
    }
    if (poseIsStale && IsRunning()) ShowPose();
}

// A state is never left in the step that announces it, so even one of no length lasts a frame.
void Animator::AdvanceLayer(int index, float seconds) {
    if (!layers[index].isNew) {
        if (const AnimationState* next = TakeTransition(index)) Enter({index, next}, 0);
    }
    const bool isNew = layers[index].isNew;
    if (isNew && !Announce(index)) return;

    // Taken only now, because the callbacks in `Announce` may have emptied or refilled `layers`.
    Layer& layer = layers[index];
    const double from = layer.time;
    layer.time += seconds * layer.state->speed;
    // An event at time 0 is due just below 0 and would be missed with `from` at 0, so a state
    // entered at its start counts from -1.
    if (FireEvents(index, isNew && from == 0 ? -1 : from)) stateUpdated(InfoOf(*layer.state, index, layer.time));
}

// This and `FireEvents` tell whether the layer is still as their caller left it.
bool Animator::Announce(int index) {
    const unsigned before = changes;
    const Layer layer = layers[index];
    if (layer.announced && layer.announced != layer.state) {
        // Cleared before the call, so that a state played by the listener does not have the same
        // exit told again.
        layers[index].announced = nullptr;
        stateExited(InfoOf(*layer.announced, index, layer.announcedTime));
        if (changes != before) return false;
    }
    // Set before the listeners run, so that a state they play finds this one announced and tells
    // of its exit in the next step.
    layers[index].announced = layer.state;
    layers[index].isNew = false;
    stateEntered(InfoOf(*layer.state, index, layer.time));
    return changes == before;
}

bool Animator::FireEvents(int index, double from) {
    const AnimationState& state = *layers[index].state;
    if (state.events.empty()) return true;

    const unsigned before = changes;
    const double to = layers[index].time;
    const auto roundAt = [&](double time) {
        return Repeats(state) ? static_cast<std::int64_t>((std::max(time, 0.0) + kTolerance) / state.length) : 0;
    };
    for (std::int64_t round = roundAt(from); round <= roundAt(to); ++round) {
        for (const AnimationEvent& event : state.events) {
            // In a loop of length 2 with an event at 0.5, a step from 1.9 to 2.6 covers rounds 0
            // and 1: due at 0.5 is past, due at 2.5 fires. The span leaves out `from` and takes in
            // `to`, so steps that meet do not fire the same event twice.
            const double due = static_cast<double>(round) * state.length + event.time - kTolerance;
            if (due <= from || due > to) continue;
            Fire(event);
            if (changes != before) return false;
        }
    }
    return true;
}

void Animator::Fire(const AnimationEvent& event) {
    const SceneObject* target = event.target.empty() ? &Object() : Object().FindChild(event.target);
    if (!target) return;
    for (const auto& component : target->Components()) {
        Fields fields;
        component->Describe(fields);
        const Field* method = fields.Find(event.method);
        if (!method || method->kind != Field::Kind::Method) continue;
        // Returns with the first component that has the method; the loop must not go on, as the
        // action may change the component list.
        return Guarded([&] { method->textAction ? method->textAction(event.argument) : method->action(); });
    }
    Log::Warning(target->Path() + " has no method " + event.method + " for an event of " + controller->address);
}

const AnimationState* Animator::TakeTransition(int index) {
    const Layer& layer = layers[index];
    const AnimatorLayer& machine = controller->layers[index];
    // The first transition allowed wins, in the order read, and only its own triggers are used up.
    for (const AnimatorTransition& transition : machine.transitions) {
        if (!Allows(transition, layer)) continue;
        for (const auto& condition : transition.conditions) {
            if (controller->parameters[condition.parameter].isTrigger) parameters[condition.parameter] = false;
        }
        return machine.Find(transition.to);
    }
    // Time is not wrapped, so a looping state with a `next` leaves after its first round.
    const bool leaves = !layer.state->next.empty() && HasPlayedThrough(*layer.state, layer.time);
    return leaves ? machine.Find(layer.state->next) : nullptr;
}

bool Animator::Allows(const AnimatorTransition& transition, const Layer& layer) const {
    bool isTriggered = false;
    for (const auto& condition : transition.conditions) {
        if (parameters[condition.parameter] != condition.wanted) return false;
        isTriggered |= controller->parameters[condition.parameter].isTrigger;
    }
    if (transition.atEnd && !HasPlayedThrough(*layer.state, layer.time)) return false;
    // A bool that stays true must not start its state over every frame.
    if (transition.from.empty()) return isTriggered || transition.to != layer.state->name;
    return std::ranges::find(transition.from, layer.state->name) != transition.from.end();
}

// Switching an object runs its components' steps, which may do anything to this animator.
void Animator::ShowPose() {
    Prepare();
    const std::shared_ptr<Pose> shown = pose;
    if (!shown) return;
    const unsigned before = changes;
    shown->Begin();
    for (size_t i = 0; i < layers.size() && changes == before; ++i) {
        shown->Show(*layers[i].state, ClipTime(*layers[i].state, layers[i].time));
    }
    shown->End();
    // An overtaken show leaves the flag set, so the next `Advance` shows the pose again.
    poseIsStale = changes != before;
}
