#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Curve.h"

/// One property of one object below an animator.
struct AnimationChannel {
    enum class Kind { X, Y, Angle, ScaleX, ScaleY, Active, Field };

    std::string target;
    Kind kind = Kind::Field;
    std::string field;

    bool operator==(const AnimationChannel&) const = default;
};

struct AnimationTrack {
    int channel = 0;
    KeyList keys;
    /// "file:line", for the mistakes that only show on the object that is animated.
    std::string source;
    /// The keys' values as a `std::vector` of the channel's type. That of a field is known only at its first use.
    mutable std::any values;
};

struct AnimationEvent {
    float time = 0;
    std::string target;
    std::string method;
    std::string argument;
};

struct AnimationState {
    std::string name;
    float length = 0;
    float speed = 1;
    bool loop = false;
    std::string next;
    std::vector<AnimationTrack> tracks;
    /// In order of time.
    std::vector<AnimationEvent> events;
};

struct AnimatorTransition {
    struct Condition {
        int parameter = 0;
        bool wanted = true;
    };

    /// Empty for any state.
    std::vector<std::string> from;
    std::string to;
    std::vector<Condition> conditions;
    bool atEnd = false;
};

struct AnimatorLayer {
    /// Null when there is none.
    const AnimationState* Find(std::string_view name) const;

    std::vector<AnimationState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
};

/// What a file under `content/animations` holds, shared by all the animators that play it.
struct AnimatorController {
    struct Parameter {
        std::string name;
        bool initial = false;
        bool isTrigger = false;
    };

    /// Read once. Throws `ContentError`.
    static std::shared_ptr<const AnimatorController> Get(std::string_view address);
    /// Every controller's address, in name order.
    static std::vector<std::string> Addresses();

    /// The number of parameters when there is none of that name.
    size_t ParameterIndex(std::string_view name) const;

    std::string address;
    bool unscaled = false;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationChannel> channels;
    std::vector<Parameter> parameters;
};

/// A template names a controller by its address.
bool ParseField(std::string_view text, std::shared_ptr<const AnimatorController>& controller);
