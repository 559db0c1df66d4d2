#pragma once

#include <memory>
#include <string_view>

#include "core/Lifetime.h"
#include "engine/scene/Routine.h"

class Component;
class Fields;
class SceneObject;

/// What the scene knows about a kind of component.
struct ComponentClass {
    const std::type_info& type;
    std::unique_ptr<Component> (*make)();
    bool hasFrameStep;
    bool hasLateStep;
    /// A drawable, a render layer or an interface part: what drawing a frame looks for on every object. A class says
    /// so with a static member `kPartOfDrawing`, which its subclasses inherit.
    bool drawing;
};

/// A behaviour attached to a scene object. Override the steps you need; the scene calls each under the safety net.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// Lists the template fields and callable methods. An override calls its base class's first.
    virtual void Describe(Fields&) {}

    SceneObject& Object() const { return *object; }
    /// Switches the whole object, as against `SetEnabled`.
    void SetActive(bool active) const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, and on an object that is active in the hierarchy.
    bool IsRunning() const { return running; }

    /// Takes this component off its object at the end of the frame.
    void Destroy();

    /// Runs the routine's first step now. It stops when the object is deactivated, and never starts on an inactive one.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines() { routines.Clear(); }

    /// An owner for what should end with the next deactivation, such as the subscriptions of a shown widget.
    Owner WhileActive() const { return activeScope; }

    const ComponentClass& Class() const { return *componentClass; }
    /// The class's name without its namespace, as templates write it.
    std::string ClassName() const;
    /// Calls a method listed in `Describe`, and tells whether there is one.
    bool CallMethod(std::string_view name);

    template <class T>
    static const ComponentClass& ClassOf() {
        static const ComponentClass info{typeid(T),
                                         []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                                         !kInheritsFrameStep<T>, !kInheritsLateStep<T>, kTakesPartInDrawing<T>};
        return info;
    }

protected:
    /// Once, inside the call that first makes the object active in the hierarchy. Fields and links are set by then.
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    /// Once, before the first frame step.
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDeactivate() {}
    /// Only when `OnCreate` has run.
    virtual void OnDestroy() {}

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    /// These three come whether or not the object is active, once the component has been created.
    /// The object's rectangle has changed.
    virtual void OnResize() {}
    /// A child was added, removed, reordered, resized or switched.
    virtual void OnChildrenChange() {}
    /// The object or one of its ancestors has a new parent.
    virtual void OnReparent() {}

private:
    friend class Scene;
    friend class SceneObject;

    template <class T>
    static constexpr bool kInheritsFrameStep = requires {
        { &T::OnFrame } -> std::same_as<void (Component::*)()>;
    };
    template <class T>
    static constexpr bool kTakesPartInDrawing = requires {
        T::kPartOfDrawing;
    };
    template <class T>
    static constexpr bool kInheritsLateStep = requires {
        { &T::OnLateFrame } -> std::same_as<void (Component::*)()>;
    };

    void CreateIfDue();
    void SyncRunning();
    void End();

    SceneObject* object = nullptr;
    const ComponentClass* componentClass = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool running = false;
    bool listed = false;
    bool ended = false;
    Scope routines;
    Scope activeScope;
};

/// The component classes that templates can name.
namespace ComponentRegistry {

bool Add(const ComponentClass& componentClass);
/// The class of that name, written without its namespace, or null.
const ComponentClass* Find(std::string_view name);

}  // namespace ComponentRegistry

#define VRISKORN_JOIN_INNER(a, b) a##b
#define VRISKORN_JOIN(a, b) VRISKORN_JOIN_INNER(a, b)

/// Makes a class known to templates. Write it once, in the class's own source file.
#define REGISTER_COMPONENT(...)                                                  \
    [[maybe_unused]] static const bool VRISKORN_JOIN(kRegistered, __COUNTER__) = \
        ComponentRegistry::Add(Component::ClassOf<__VA_ARGS__>())
