#pragma once

#include <memory>
#include <string>

#include "core/AppScope.h"
#include "engine/scene/Routine.h"

namespace Morvasta {

class ILoader {
public:
    virtual ~ILoader() = default;
    /// Reads the content and builds the lookup tables. It fails by throwing.
    virtual void Load() = 0;
};

/// One step of start-up: runs `load` in the next frame. The game cannot do without any registry, so when `load` throws
/// the app ends with a message that names it, and the routine never returns to its caller.
Routine LoadRegistry(std::string name, void (*load)());

/// A registry of content of which the app has one, from the end of its `Create` routine on.
template <class T>
class SingletonScriptableObject {
public:
    static bool IsCreate() { return Instance() != nullptr; }
    /// Null until it has been loaded.
    static T* Instance() { return PerApp<Slot>().s_Instance.get(); }

    static Routine Create() { return LoadRegistry(TypeName(typeid(T)), &CreateNow); }
    /// For tools and tests, which have no start-up to wait in.
    static void CreateNow() {
        auto loaded = std::make_unique<T>();
        loaded->Load();
        PerApp<Slot>().s_Instance = std::move(loaded);
    }

private:
    struct Slot {
        std::unique_ptr<T> s_Instance;
    };
};

}  // namespace Morvasta
