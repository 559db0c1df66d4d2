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

// Whatever else writes the property meanwhile (code, a layout) sets its new resting value. `Self` reads and writes
// the property, and may combine a key with the resting value, find the values otherwise or keep the last one shown;
// it is called directly, since every track of every running animator comes through here each frame.
template <class T, class Self>
class PropertyBinding : public Pose::Binding {
public:
    explicit PropertyBinding(Owner target) : target(std::move(target)) {}

    void Show(const AnimationTrack& track, float time) final {
        if (!target.IsAlive()) return;
        // The controller outlives its pose, so a track's values, once found, stay where they are.
        Self& self = static_cast<Self&>(*this);
        if (&track != shownTrack) {
            shownValues = self.ValuesOf(track);
            shownTrack = &track;
        }
        const std::vector<T>* values = shownValues;
        if (!values) return;
        const T current = self.Read();
        if (!written || !(*written == current)) rest = current;
        written = self.Combine(rest, Sample(*values, KeyPosition::Locate(track.keys.times, time)));
        if (!(*written == current)) self.Write(*written);
    }

    void Release() final {
        Self& self = static_cast<Self&>(*this);
        const std::optional<T> last = std::exchange(written, std::nullopt);
        if (target.IsAlive() && last && *last == self.Read() && !(*last == rest) && self.ReturnsToRest()) {
            self.Write(rest);
        }
    }

protected:
    const std::vector<T>* ValuesOf(const AnimationTrack& track) const {
        return std::any_cast<std::vector<T>>(&track.values);
    }
    T Combine(const T&, T key) const { return key; }
    bool ReturnsToRest() const { return true; }

private:
    Owner target;
    T rest{};
    std::optional<T> written;
    /// The track shown last, of the states that animate this channel, and its values as this binding reads them.
    const AnimationTrack* shownTrack = nullptr;
    const std::vector<T>* shownValues = nullptr;
};

class TransformBinding final : public PropertyBinding<float, TransformBinding> {
public:
    TransformBinding(SceneObject& object, Kind kind)
        : PropertyBinding(object), object(object), kind(kind), axis(kind == Kind::Y || kind == Kind::ScaleY) {}

private:
    friend PropertyBinding;

    bool IsScale() const { return kind == Kind::ScaleX || kind == Kind::ScaleY; }
    Vec2 Pair() const { return IsScale() ? object.LocalScale() : object.AnchoredPosition(); }

    float Read() const { return kind == Kind::Angle ? object.LocalAngle() : Pair()[axis]; }
    float Combine(const float& resting, float key) const { return IsScale() ? resting * key : resting + key; }

    void Write(float value) {
        if (kind == Kind::Angle) return object.SetLocalAngle(value);
        Vec2 pair = Pair();
        pair[axis] = value;
        IsScale() ? object.SetLocalScale(pair) : object.SetAnchoredPosition(pair);
    }

    SceneObject& object;
    Kind kind;
    int axis;
};

class ActiveBinding final : public PropertyBinding<bool, ActiveBinding> {
public:
    ActiveBinding(SceneObject& object, bool isAnimatorsOwn)
        : PropertyBinding(object), object(object), isAnimatorsOwn(isAnimatorsOwn) {}

private:
    friend PropertyBinding;

    bool Read() const { return object.IsActive(); }
    void Write(bool value) { object.SetActive(value); }
    // Switching itself off resets the animator, and that must not switch it on again.
    bool ReturnsToRest() const { return !isAnimatorsOwn; }

    SceneObject& object;
    bool isAnimatorsOwn;
};

template <class T>
class FieldBinding final : public PropertyBinding<T, FieldBinding<T>> {
    using Base = PropertyBinding<T, FieldBinding<T>>;

public:
    explicit FieldBinding(const AnimatedField& found)
        : Base(found.component), field(found.field), place(*field.As<T>()) {}

private:
    friend Base;

    const std::vector<T>* ValuesOf(const AnimationTrack& track) const {
        if (!track.values.has_value()) track.values = ParseValues(track);
        return Base::ValuesOf(track);
    }

    std::vector<T> ParseValues(const AnimationTrack& track) const {
        std::vector<T> values;
        for (const std::string& text : track.keys.values) {
            T value{};
            bool isRead = false;
            Guarded([&] { isRead = field.parse(text, &value); });
            if (!isRead) Log::Error(track.source + ": cannot read \"" + text + "\"");
            values.push_back(std::move(value));
        }
        return values;
    }

    T Read() const { return place; }
    void Write(T value) {
        place = std::move(value);
        field.Changed();
    }

    Field field;
    T& place;
};

template <class T, class... Others>
BindingPtr BindAsOneOf(const AnimatedField& found) {
    if (found.field.As<T>()) return std::make_unique<FieldBinding<T>>(found);
    if constexpr (sizeof...(Others) > 0) return BindAsOneOf<Others...>(found);
    return nullptr;
}

}  // namespace

Pose::Pose(SceneObject& root, std::shared_ptr<const AnimatorController> controller)
    : root(root), controller(std::move(controller)), slots(this->controller->channels.size()) {}

Pose::~Pose() = default;

void Pose::Show(const AnimationState& state, float time) {
    for (const AnimationTrack& track : state.tracks) {
        Slot& slot = slots[track.channel];
        if (!std::exchange(slot.isLookedUp, true)) slot.binding = Bind(track);
        if (!slot.binding) continue;
        slot.isHeld = true;
        slot.shownInRound = round;
        slot.binding->Show(track, time);
    }
}

void Pose::End() {
    for (Slot& slot : slots) {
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
