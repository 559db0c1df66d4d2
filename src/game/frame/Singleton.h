#pragma once

#include "core/AppScope.h"
#include "engine/scene/Component.h"

/// The scene object that a singleton component lives on.
namespace SingletonHost {

/// The active object named like the class without its namespace, or a new one with that component on it.
SceneObject& FindByNameOrCreate(const ComponentClass& componentClass);
/// The first active component of the class, or one on a new object that outlives scene loads.
Component& FindByClassOrCreate(const ComponentClass& componentClass);
Component* ComponentOn(const SceneObject& object, const ComponentClass& componentClass);
void KeepAcrossScenes(SceneObject& object);

}  // namespace SingletonHost

namespace Morvasta {

/// A component of which the app has one, on an object named after its class that outlives scene loads.
template <class T>
class Singleton : public Component {
public:
    /// Finds or makes it when there is none. Null only when an object of that name lacks the component.
    static T* Instance() {
        if (T* stored = GetInstance()) return stored;
        const ComponentClass& componentClass = ClassOf<T>();
        SceneObject& host = SingletonHost::FindByNameOrCreate(componentClass);
        SetInstance(static_cast<T*>(SingletonHost::ComponentOn(host, componentClass)));
        return GetInstance();
    }
    /// The stored one, or null.
    static T* GetInstance() { return PerApp<Slot>().instance.Get(); }
    /// Destroys the component and leaves its object.
    static void Destroy() {
        if (T* stored = GetInstance()) stored->Component::Destroy();
        SetInstance(nullptr);
    }

protected:
    static void SetInstance(T* value) { PerApp<Slot>().instance = value; }

    /// The component is stored from here on, so that its own creation can already reach it through `Instance`.
    void OnCreate() override {
        SingletonHost::KeepAcrossScenes(Object());
        if (!GetInstance()) SetInstance(static_cast<T*>(this));
    }

private:
    struct Slot {
        Ref<T> instance;
    };
};

}  // namespace Morvasta

namespace Vantreole {

/// A plain object of which the app has one, made on first use.
template <class T>
class SingletonObject {
public:
    static T* Instance() { return &PerApp<T>(); }
};

}  // namespace Vantreole
