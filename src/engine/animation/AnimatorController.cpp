/*
 * Reads animator controllers from XML and keeps each one for the app under its address. `Get`
 * hands out the kept controller or has a `Reader` fill a new one. Included files are read into
 * that same controller, in the place where they are named, so what follows an include replaces or
 * adds to what it brought. Tracks refer to what they move by an index into one list of channels
 * that the whole controller shares. The code relies on `Fail` not returning, so a controller that
 * is handed out has been read to its end.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <map>

#include "core/AppScope.h"
#include "core/ContentError.h"
#include "core/Text.h"
#include "engine/ContentFiles.h"
#include "engine/Xml.h"
#include "engine/scene/Fields.h"

namespace {

using Kind = AnimationChannel::Kind;

constexpr std::string_view kFolder = "animations";
constexpr std::string_view kExtension = ".xml";
constexpr int kMaxIncludeDepth = 16;

// The channels behind each property of the transform, and which number of a key's pair each one takes.
struct TransformProperty {
    std::string_view name;
    Kind kind;
    int axis;
};
// A property with two rows fills two channels: a "pos" key of the pair (3, 4) gives 3 to X and 4
// to Y, while "scale-y" takes the first number of its own key.
constexpr TransformProperty kTransformProperties[] = {
    {"x", Kind::X, 0},
    {"y", Kind::Y, 0},
    {"pos", Kind::X, 0},
    {"pos", Kind::Y, 1},
    {"angle", Kind::Angle, 0},
    {"scale", Kind::ScaleX, 0},
    {"scale", Kind::ScaleY, 1},
    {"scale-x", Kind::ScaleX, 0},
    {"scale-y", Kind::ScaleY, 0},
};

struct Loaded {
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};

std::optional<std::filesystem::path> FileOf(std::string_view address) {
    return ContentFiles::Find(kFolder, address, kExtension);
}

template <class T>
T Parsed(const XmlElement& element, std::string_view text) {
    T value{};
    if (!ParseField(text, value)) element.Fail("cannot read \"" + std::string(text) + "\"");
    return value;
}

template <class T>
T Attribute(const XmlElement& element, std::string_view name, T fallback) {
    const std::string* text = element.Find(name);
    return text ? Parsed<T>(element, *text) : fallback;
}

template <class T>
int IndexOfOrAdd(std::vector<T>& list, const T& item) {
    const auto index = std::ranges::find(list, item) - list.begin();
    if (index == std::ssize(list)) list.push_back(item);
    return static_cast<int>(index);
}

// An item with the same key is replaced whole but keeps its place, so a state overridden after an
// include stays where it was in the order.
template <class T, class Key>
void ReplaceOrAdd(std::vector<T>& list, T item, Key T::*key) {
    const auto same = std::ranges::find(list, item.*key, key);
    (same == list.end() ? list.emplace_back() : *same) = std::move(item);
}

class Reader {
public:
    explicit Reader(AnimatorController& controller) : controller(controller) {}

    void Read(const std::filesystem::path& file) {
        ReadFile(file, 0);
        for (const auto& [element, layer, name] : stateUses) {
            if (!controller.layers[layer].Find(name)) element.Fail("there is no state \"" + name + "\"");
        }
    }

private:
    // States may be named before they are written, so the names are checked at the end.
    struct StateUse {
        XmlElement element;
        size_t layer;
        std::string name;
    };

    void ReadFile(const std::filesystem::path& file, int depth) {
        const XmlElement root = XmlElement::Load(file);
        if (root.name != "animator") root.Fail("the root must be <animator>");
        root.AllowOnly({"unscaled", "default"});

        // Layer 0 holds what stands directly under the root. The count starts afresh in each file,
        // so the first layer element of an include and the first of the including file are both
        // layer 1 and merge.
        size_t layerCount = 1;
        controller.layers.resize(std::max(controller.layers.size(), layerCount));
        for (const XmlElement& child : root.children) {
            if (child.name == "include") {
                ReadInclude(child, depth);
            } else if (child.name == "bool") {
                child.AllowOnly({"name", "value"});
                controller.parameters[Parameter(child.Require("name"))].initial = Attribute(child, "value", false);
            } else if (child.name == "layer") {
                ReadLayer(child, layerCount++);
            } else {
                ReadLayerItem(child, 0);
            }
        }
        controller.unscaled = Attribute(root, "unscaled", controller.unscaled);
        // An included file may hold no states at all, so only the outermost one must settle a
        // default for layer 0.
        if (depth == 0 || root.Find("default")) ChooseDefault(root, 0);
    }

    void ReadInclude(const XmlElement& element, int depth) {
        element.AllowOnly({"src"});
        const auto file = FileOf(element.Require("src"));
        if (!file) element.Fail("there is no controller \"" + element.Get("src") + "\"");
        // A file that includes itself is read at depths 0 to 16 and fails at the next include, as
        // does any other chain that goes deeper.
        if (depth == kMaxIncludeDepth) element.Fail("the controller includes itself");
        ReadFile(*file, depth + 1);
    }

    void ReadLayer(const XmlElement& element, size_t layer) {
        element.AllowOnly({"default"});
        controller.layers.resize(std::max(controller.layers.size(), layer + 1));
        for (const XmlElement& child : element.children) ReadLayerItem(child, layer);
        ChooseDefault(element, layer);
    }

    void ChooseDefault(const XmlElement& element, size_t index) {
        AnimatorLayer& layer = controller.layers[index];
        if (layer.states.empty()) element.Fail("a layer needs a state");
        // A default chosen by an include is kept unless this element names another; with neither,
        // the first state is taken. `UseState` has the name checked at the end, and `FirstState`
        // in the animator relies on that.
        if (layer.defaultState.empty()) layer.defaultState = layer.states.front().name;
        layer.defaultState = UseState(element, index, element.Get("default", layer.defaultState));
    }

    void ReadLayerItem(const XmlElement& element, size_t layer) {
        if (element.name == "state") {
            // `ReadState` is done before the old state is replaced, so a state may be like its own
            // earlier version and change just part of it.
            ReplaceOrAdd(controller.layers[layer].states, ReadState(element, layer), &AnimationState::name);
        } else if (element.name == "transition") {
            // Transitions are only added, so those of an include are tried before the ones that
            // follow it.
            controller.layers[layer].transitions.push_back(ReadTransition(element, layer));
        } else {
            element.Fail("unknown element <" + element.name + ">");
        }
    }

    AnimationState ReadState(const XmlElement& element, size_t layer) {
        element.AllowOnly({"name", "like", "length", "speed", "loop", "next"});
        AnimationState state{.name = element.Require("name")};
        for (const std::string& name : Text::Words(element.Get("like"))) {
            const AnimationState* model = controller.layers[layer].Find(name);
            if (!model) element.Fail("there is no earlier state \"" + name + "\"");
            Inherit(state, *model);
        }

        for (const XmlElement& child : element.children) {
            if (child.name == "track") {
                ReadTrack(child, state);
            } else if (child.name == "event") {
                ReadEvent(child, state);
            } else {
                child.Fail("unknown element <" + child.name + ">");
            }
        }
        // `FireEvents` goes through the events in this order; a stable sort keeps inherited events
        // ahead of the state's own at the same time.
        std::ranges::stable_sort(state.events, {}, &AnimationEvent::time);

        // Up to here the length has grown to the last key or event. The attribute overrides that,
        // even with a shorter one.
        state.length = Attribute(element, "length", state.length);
        state.speed = Attribute(element, "speed", state.speed);
        state.loop = Attribute(element, "loop", state.loop);
        state.next = element.Get("next", state.next);
        if (state.length < 0 || state.speed < 0) element.Fail("neither length nor speed can be negative");
        if (!state.next.empty()) UseState(element, layer, state.next);
        return state;
    }

    static void Inherit(AnimationState& state, const AnimationState& model) {
        state.length = std::max(state.length, model.length);
        // Speeds multiply, so models of 2 and 1.5 together make the state three times as fast,
        // while one looping model is enough to make it loop.
        state.speed *= model.speed;
        state.loop |= model.loop;
        if (!model.next.empty()) state.next = model.next;
        for (const AnimationTrack& track : model.tracks) ReplaceOrAdd(state.tracks, track, &AnimationTrack::channel);
        // Events are not matched against each other, so they add up across models where tracks
        // would be replaced.
        state.events.insert(state.events.end(), model.events.begin(), model.events.end());
    }

    void ReadTrack(const XmlElement& element, AnimationState& state) {
        element.AllowOnly({"target", "property", "keys", "ease"});
        const auto keys = KeyList::Parse(element.Require("keys"), Attribute(element, "ease", Ease::Linear));
        if (!keys) element.Fail("keys must be \"seconds: value [ease]; ...\", in order of time");
        state.length = std::max(state.length, keys->times.back().time);

        const auto add = [&](Kind kind, std::string field, std::any values) {
            // The index stands for target, kind and field together, so two tracks of a state on
            // the same channel are known by one number and the later replaces the earlier.
            const int channel = IndexOfOrAdd(controller.channels, {element.Get("target"), kind, std::move(field)});
            const std::string source = *element.file + ":" + std::to_string(element.line);
            ReplaceOrAdd(state.tracks, {channel, *keys, source, std::move(values)}, &AnimationTrack::channel);
        };

        const std::string& property = element.Require("property");
        bool isOfTransform = false;
        for (const auto& [name, kind, axis] : kTransformProperties) {
            if (name != property) continue;
            std::vector<float> numbers;
            for (const std::string& text : keys->values) numbers.push_back(Parsed<Vec2>(element, text)[axis]);
            add(kind, {}, std::move(numbers));
            isOfTransform = true;
        }
        if (property == "active") {
            std::vector<bool> switches;
            for (const std::string& text : keys->values) switches.push_back(Parsed<bool>(element, text));
            add(Kind::Active, {}, std::move(switches));
        } else if (!isOfTransform) {
            // A name that is neither of the transform nor "active" is taken for a field and not
            // checked here; its keys stay text, with no parsed values beside them.
            add(Kind::Field, property, {});
        }
    }

    static void ReadEvent(const XmlElement& element, AnimationState& state) {
        element.AllowOnly({"time", "call", "target", "arg"});
        const float time = Parsed<float>(element, element.Require("time"));
        state.events.push_back({time, element.Get("target"), element.Require("call"), element.Get("arg")});
        state.length = std::max(state.length, time);
    }

    AnimatorTransition ReadTransition(const XmlElement& element, size_t layer) {
        element.AllowOnly({"from", "to", "trigger", "if", "unless", "at-end"});
        AnimatorTransition transition{.to = UseState(element, layer, element.Require("to")),
                                      .atEnd = Attribute(element, "at-end", false)};
        for (const std::string& name : Text::Words(element.Require("from"))) {
            // "*" adds no name, and `Allows` takes an empty list to mean any state.
            if (name != "*") transition.from.push_back(UseState(element, layer, name));
        }
        for (const std::string_view attribute : {"trigger", "if", "unless"}) {
            for (const std::string& name : Text::Words(element.Get(attribute))) {
                const int parameter = Parameter(name);
                controller.parameters[parameter].isTrigger = attribute == "trigger";
                transition.conditions.push_back({parameter, attribute != "unless"});
            }
        }
        // Without a condition or an end to wait for, it would be taken on the first step that
        // looks at it.
        if (transition.conditions.empty() && !transition.atEnd) element.Fail("a transition needs a condition");
        return transition;
    }

    std::string UseState(const XmlElement& element, size_t layer, std::string name) {
        // Only file and line are copied, which is what a failure has to point at once the element
        // tree is gone.
        stateUses.push_back({{.file = element.file, .line = element.line}, layer, name});
        return name;
    }

    int Parameter(const std::string& name) {
        const size_t index = controller.ParameterIndex(name);
        // A parameter comes into being at its first mention, in a bool element or a transition, so
        // either may be written first.
        if (index == controller.parameters.size()) controller.parameters.push_back({name});
        return static_cast<int>(index);
    }

    AnimatorController& controller;
    std::vector<StateUse> stateUses;
};

}  // namespace

const AnimationState* AnimatorLayer::Find(std::string_view name) const {
    const auto found = std::ranges::find(states, name, &AnimationState::name);
    return found == states.end() ? nullptr : &*found;
}

std::shared_ptr<const AnimatorController> AnimatorController::Get(std::string_view address) {
    auto& controllers = PerApp<Loaded>().controllers;
    if (const auto found = controllers.find(address); found != controllers.end()) return found->second;

    const auto file = FileOf(address);
    if (!file) throw ContentError("There is no animator controller \"" + std::string(address) + "\"");
    auto controller = std::make_shared<AnimatorController>();
    controller->address = address;
    Reader(*controller).Read(*file);
    // Stored only after the whole read, so a failed one leaves no entry and the next call tries
    // again.
    return controllers[controller->address] = controller;
}

std::vector<std::string> AnimatorController::Addresses() {
    return ContentFiles::Addresses(kFolder, kExtension);
}

size_t AnimatorController::ParameterIndex(std::string_view name) const {
    // An unknown name gives the size of the list, which callers test for.
    return std::ranges::find(parameters, name, &Parameter::name) - parameters.begin();
}

bool ParseField(std::string_view text, std::shared_ptr<const AnimatorController>& controller) {
    // An unknown address gives false for the caller to report, while a file that exists but cannot
    // be read through fails in `Get`.
    if (!PerApp<Loaded>().controllers.contains(text) && !FileOf(text)) return false;
    controller = AnimatorController::Get(text);
    return true;
}
