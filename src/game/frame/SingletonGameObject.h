#pragma once

#include "engine/scene/SceneObject.h"
#include "game/frame/Singleton.h"
#include "game/frame/VtObject.h"

namespace Vantreole {

/// A framework component of which the app has one: the one in the scene, or else one made on first use. `Base` is the
/// framework class that it extends.
template <class T, class Base = VtObject>
class SingletonGameObject : public Base {
public:
    static T* Instance() {
        Ref<T>& stored = PerApp<Slot>().m_Instance;
        if (!stored) stored = static_cast<T&>(SingletonHost::FindByClassOrCreate(Component::ClassOf<T>()));
        return stored.Get();
    }
    /// The one made or found by `Instance`, or null.
    static T* GetInstance() { return PerApp<Slot>().m_Instance.Get(); }

    void DisposeObject() override {
        PerApp<Slot>().m_Instance = nullptr;
        // Switched off, so that it is not found again in what is left of the frame.
        this->SetActive(false);
        this->Object().Destroy();
    }

private:
    struct Slot {
        Ref<T> m_Instance;
    };
};

}  // namespace Vantreole
