#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "core/Geometry.h"
#include "core/Lifetime.h"

class Component;
class SceneObject;

/// How a field's type is read from an attribute. Overload this beside any other type to use it as a field.
bool ParseField(std::string_view text, bool& value);
bool ParseField(std::string_view text, int& value);
bool ParseField(std::string_view text, float& value);
bool ParseField(std::string_view text, double& value);
bool ParseField(std::string_view text, std::string& value);
/// "x y", or one number for both.
bool ParseField(std::string_view text, Vec2& value);
/// "#RRGGBB", "#RRGGBBAA" or the name of a colour in the styles.
bool ParseField(std::string_view text, Color& value);

template <class Enum>
requires std::is_enum_v<Enum>
bool ParseField(std::string_view text, Enum& value) {
    const auto parsed = ParseEnum<Enum>(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

/// The items of a list attribute: split at ";" when there is one, and at white space otherwise.
std::vector<std::string_view> SplitFieldList(std::string_view text);

/// A list of points is always split at ";".
bool ParseField(std::string_view text, std::vector<Vec2>& values);

template <class T>
bool ParseField(std::string_view text, std::vector<T>& values) {
    values.clear();
    for (std::string_view item : SplitFieldList(text)) {
        T value{};
        if (!ParseField(item, value)) return false;
        values.push_back(std::move(value));
    }
    return true;
}

/// Something that a link can point at: an object, or one of its components.
struct LinkTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;
};

/// One entry of a component's `Describe`. It points into that component, so it lives no longer than it.
struct Field {
    enum class Kind { Value, Link, OptionalLink, Links, Method };

    /// The value's place when it is a `T`, or null. Call `Changed` after writing through it.
    template <class T>
    T* As() const {
        return kind == Kind::Value && *type == typeid(T) ? static_cast<T*>(address) : nullptr;
    }
    void Changed() const {
        if (action) action();
    }

    std::string_view name;
    Kind kind = Kind::Value;
    void* address = nullptr;
    const std::type_info* type = nullptr;
    /// A method's body, or a value's change notice.
    std::function<void()> action{};
    /// The body of a method that takes a text.
    std::function<void(const std::string&)> textAction{};

    bool (*parse)(std::string_view text, void* address) = nullptr;
    void (*copy)(const void* from, void* to) = nullptr;
    /// Points a link at the target, or adds it to a list, when it has the right type.
    bool (*bind)(LinkTarget target, void* address) = nullptr;
    std::vector<LinkTarget> (*targets)(const void* address) = nullptr;
};

/// What a component offers to templates, cloning and animation clips; it lists them once, in `Describe`.
class Fields {
public:
    /// An attribute. `changed` runs when an animation writes it, and not when a template or a clone does.
    template <class T>
    void Value(std::string_view name, T& value, std::function<void()> changed = {}) {
        list.push_back(
            {.name = name,
             .address = &value,
             .type = &typeid(T),
             .action = std::move(changed),
             .parse = [](std::string_view text, void* to) { return ParseField(text, *static_cast<T*>(to)); },
             .copy = [](const void* from, void* to) { *static_cast<T*>(to) = *static_cast<const T*>(from); }});
    }

    /// A reference to an object or component of the same template, which must be there.
    template <class T>
    void Link(std::string_view name, Ref<T>& link) {
        AddLink<T>(name, Field::Kind::Link, link);
    }
    template <class T>
    void OptionalLink(std::string_view name, Ref<T>& link) {
        AddLink<T>(name, Field::Kind::OptionalLink, link);
    }
    /// Any number of references, none included.
    template <class T>
    void Links(std::string_view name, std::vector<Ref<T>>& links) {
        AddLink<T>(name, Field::Kind::Links, links);
    }

    /// A step that animation events and templates can call by name.
    void Method(std::string_view name, std::function<void()> body) {
        list.push_back({.name = name, .kind = Field::Kind::Method, .action = std::move(body)});
    }

    /// A step that takes an animation event's `arg`.
    void TextMethod(std::string_view name, std::function<void(const std::string&)> body) {
        list.push_back({.name = name, .kind = Field::Kind::Method, .action = [body] { body({}); }, .textAction = body});
    }

    /// The entry of that name, or null.
    const Field* Find(std::string_view name) const;
    const std::vector<Field>& All() const { return list; }

private:
    static LinkTarget TargetOf(SceneObject* object) { return {object, nullptr}; }
    static LinkTarget TargetOf(Component* component) { return {nullptr, component}; }

    template <class T, class Store>
    void AddLink(std::string_view name, Field::Kind kind, Store& store) {
        list.push_back({.name = name,
                        .kind = kind,
                        .address = &store,
                        .type = &typeid(T),
                        .bind = &Bind<T, Store>,
                        .targets = &Targets<T, Store>});
    }

    template <class T, class Store>
    static bool Bind(LinkTarget target, void* address) {
        T* found = nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            found = target.object;
        } else {
            found = dynamic_cast<T*>(target.component);
        }
        if (!found) return false;
        if constexpr (std::is_same_v<Store, Ref<T>>) {
            *static_cast<Store*>(address) = found;
        } else {
            static_cast<Store*>(address)->push_back(found);
        }
        return true;
    }

    template <class T, class Store>
    static std::vector<LinkTarget> Targets(const void* address) {
        const Store& store = *static_cast<const Store*>(address);
        std::vector<LinkTarget> targets;
        if constexpr (std::is_same_v<Store, Ref<T>>) {
            targets.push_back(TargetOf(store.Get()));
        } else {
            for (const Ref<T>& link : store) targets.push_back(TargetOf(link.Get()));
        }
        return targets;
    }

    std::vector<Field> list;
};
