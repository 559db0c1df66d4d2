/*
 * Plays tracks onto the properties of live objects and gives those properties back afterwards.
 * Each channel has one slot, whose binding is looked up when a track first needs it and then
 * serves that channel in whichever state or layer animates it. A binding reads the property, works
 * out its resting value and writes the sampled key on top. `End` releases the slots that no `Show`
 * reached in the current round, so `Begin` has to come before the round's first `Show`.
 */
#include "engine/animation/Pose.h"

#include <cmath>

#include "core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/AnimatedField.h"

class Pose::Binding {
public:
    virtual ~Binding() = default;
    virtual void Show(const AnimationTrack& track, float time) = 0;
    virtual void Release() = 0;
};

namespace {

using Kind = AnimationChannel::Kind;
using BindingPtr = std::unique_ptr<Pose::Binding>;

// Floats, vectors and colours blend between two keys: 10 and 20 with a share of 0.25 give 12.5.
// Other types hold the earlier key until the next one.
template <class T>
T Sample(const std::vector<T>& values, const KeyPosition& at) {
    if constexpr (std::is_same_v<T, float>) {
        return std::lerp(values[at.from], values[at.to], at.share);
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Color>) {
        return Mix(values[at.from], values[at.to], at.share);
    } else {
        return values[at.from];
    }
}

// Whatever else writes the property meanwhile (code, a layout) sets its new resting value.
template <class T>
class PropertyBinding : public Pose::Binding {
public:
    explicit PropertyBinding(Owner target) : target(std::move(target)) {}

    void Show(const AnimationTrack& track, float time) final {
        // This has to come before `Read`, since the derived bindings keep plain references into
        // the target.
        if (!target.IsAlive()) return;
        // The controller outlives its pose, so a track's values, once found, stay where they are.
        if (&track != shownTrack) {
            shownValues = ValuesOf(track);
            shownTrack = &track;
        }
        const std::vector<T>* values = shownValues;
        if (!values) return;
        const T current = Read();
        // A value other than the one written last came from elsewhere. With a rest of 5 and a
        // position key of 3 the binding writes 8; if code then sets 20, the next `Show` takes 20
        // as rest and writes 23.
        if (!written || !(*written == current)) rest = current;
        written = Combine(rest, Sample(*values, KeyPosition::Locate(track.keys.times, time)));
        if (!(*written == current)) Write(*written);
    }

    // Forgetting `written` makes the next `Show` take a fresh resting value. Rest is written back
    // only while the property still holds the animated value, so a later write from elsewhere
    // survives.
    void Release() final {
        const std::optional<T> last = std::exchange(written, std::nullopt);
        if (target.IsAlive() && last && *last == Read() && !(*last == rest) && ReturnsToRest()) Write(rest);
    }

protected:
    virtual const std::vector<T>* ValuesOf(const AnimationTrack& track) {
        return std::any_cast<std::vector<T>>(&track.values);
    }
    virtual T Read() const = 0;
    virtual void Write(T value) = 0;
    virtual T Combine(const T&, T key) const { return key; }
    virtual bool ReturnsToRest() const { return true; }

private:
    Owner target;
    T rest{};
    std::optional<T> written;
    /// The track shown last, of the states that animate this channel, and its values as this binding reads them.
    const AnimationTrack* shownTrack = nullptr;
    const std::vector<T>* shownValues = nullptr;
};

class TransformBinding final : public PropertyBinding<float> {
public:
    TransformBinding(SceneObject& object, Kind kind)
        : PropertyBinding(object), object(object), kind(kind), axis(kind == Kind::Y || kind == Kind::ScaleY) {}

private:
    bool IsScale() const { return kind == Kind::ScaleX || kind == Kind::ScaleY; }
    Vec2 Pair() const { return IsScale() ? object.LocalScale() : object.AnchoredPosition(); }

    float Read() const override { return kind == Kind::Angle ? object.LocalAngle() : Pair()[axis]; }
    // A scale key is a factor, the others are offsets: a resting scale of 2 with a key of 1.5
    // gives 3, a resting angle of 30 with a key of 15 gives 45.
    float Combine(const float& resting, float key) const override { return IsScale() ? resting * key : resting + key; }

    void Write(float value) override {
        if (kind == Kind::Angle) return object.SetLocalAngle(value);
        // Read afresh, because the other axis may belong to another channel that has just written
        // it.
        Vec2 pair = Pair();
        pair[axis] = value;
        IsScale() ? object.SetLocalScale(pair) : object.SetAnchoredPosition(pair);
    }

    SceneObject& object;
    Kind kind;
    int axis;
};

class ActiveBinding final : public PropertyBinding<bool> {
public:
    ActiveBinding(SceneObject& object, bool isAnimatorsOwn)
        : PropertyBinding(object), object(object), isAnimatorsOwn(isAnimatorsOwn) {}

private:
    bool Read() const override { return object.IsActive(); }
    void Write(bool value) override { object.SetActive(value); }
    // Switching itself off resets the animator, and that must not switch it on again.
    bool ReturnsToRest() const override { return !isAnimatorsOwn; }

    SceneObject& object;
    bool isAnimatorsOwn;
};

template <class T>
class FieldBinding final : public PropertyBinding<T> {
public:
    explicit FieldBinding(const AnimatedField& found)
        : PropertyBinding<T>(found.component), field(found.field), place(*field.As<T>()) {}

private:
    const std::vector<T>* ValuesOf(const AnimationTrack& track) override {
        // Parsed once and kept in the shared controller, so other animators that play it find the
        // values ready.
        if (!track.values.has_value()) track.values = ParseValues(track);
        return PropertyBinding<T>::ValuesOf(track);
    }

    std::vector<T> ParseValues(const AnimationTrack& track) const {
        std::vector<T> values;
        for (const std::string& text : track.keys.values) {
            T value{};
            bool isRead = false;
            Guarded([&] { isRead = field.parse(text, &value); });
            if (!isRead) Log::Error(track.source + ": cannot read \"" + text + "\"");
            // An unreadable key still takes its place in the list, since `Sample` finds values by
            // the index of their time.
            values.push_back(std::move(value));
        }
        return values;
    }

    T Read() const override { return place; }
    void Write(T value) override {
        place = std::move(value);
        field.Changed();
    }

    Field field;
    T& place;
};

template <class T, class... Others>
BindingPtr BindAsOneOf(const AnimatedField& found) {
    // `FieldBinding` dereferences `As<T>()`, so it is made only for the type that matched.
    if (found.field.As<T>()) return std::make_unique<FieldBinding<T>>(found);
    if constexpr (sizeof...(Others) > 0) return BindAsOneOf<Others...>(found);
    return nullptr;
}

}  // namespace

// `slots` is sized through the member, because the parameter has been moved from by then.
Pose::Pose(SceneObject& root, std::shared_ptr<const AnimatorController> controller)
    : root(root), controller(std::move(controller)), slots(this->controller->channels.size()) {}

Pose::~Pose() = default;

void Pose::Show(const AnimationState& state, float time) {
    for (const AnimationTrack& track : state.tracks) {
        // When two layers animate one channel, the later one replaces the earlier: with a rest of
        // 5, position keys of 3 and 4 give 8 and then 9, not 12.
        Slot& slot = slots[track.channel];
        // A failed lookup counts too, so a missing target is not searched for, nor its error
        // logged, in each frame.
        if (!std::exchange(slot.isLookedUp, true)) slot.binding = Bind(track);
        if (!slot.binding) continue;
        slot.isHeld = true;
        slot.shownInRound = round;
        slot.binding->Show(track, time);
    }
}

void Pose::End() {
    for (Slot& slot : slots) {
        // Clearing `isHeld` releases the slot once, not in each round that leaves it out.
        if (slot.shownInRound != round && std::exchange(slot.isHeld, false)) slot.binding->Release();
    }
}

BindingPtr Pose::Bind(const AnimationTrack& track) const {
    const AnimationChannel& channel = controller->channels[track.channel];
    SceneObject* target = channel.target.empty() ? &root : root.FindChild(channel.target);
    if (!target) return nullptr;
    if (channel.kind == Kind::Active) return std::make_unique<ActiveBinding>(*target, target == &root);
    if (channel.kind != Kind::Field) return std::make_unique<TransformBinding>(*target, channel.kind);

    const std::optional<AnimatedField> found = AnimatedField::Find(*target, channel.field);
    BindingPtr binding = found ? BindAsOneOf<float, Vec2, Color, int, bool, std::string, Sprite>(*found) : nullptr;
    if (!binding) Log::Error(track.source + ": " + target->Path() + " has no " + channel.field + " to animate");
    return binding;
}
