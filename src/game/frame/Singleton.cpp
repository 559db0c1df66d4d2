/*
 * Finds or makes the objects that singleton components live on. One way goes by object name, the
 * other by component class, and both create the object with the component when the search fails.
 */
#include "game/frame/Singleton.h"

#include "engine/scene/Scene.h"

namespace SingletonHost {
namespace {

constexpr std::string_view kScopeSeparator = "::";

std::string ShortName(const ComponentClass& componentClass) {
    const std::string name = TypeName(componentClass.type);
    // "Vantreole::PoolManager" gives "PoolManager". Without a colon `rfind` gives `npos`, which
    // plus one wraps to 0 and keeps the whole name.
    return name.substr(name.rfind(':') + 1);
}

std::string DottedName(const ComponentClass& componentClass) {
    std::string name = TypeName(componentClass.type);
    // "Vantreole::PoolManager" becomes "Vantreole.PoolManager".
    for (size_t at; (at = name.find(kScopeSeparator)) != std::string::npos;)
        name.replace(at, kScopeSeparator.size(), ".");
    return name;
}

}  // namespace

SceneObject& FindByNameOrCreate(const ComponentClass& componentClass) {
    const std::string name = ShortName(componentClass);
    // The name decides, so the object found may lack the component; the caller looks for it with
    // `ComponentOn`.
    if (SceneObject* found = Scene::Get().Find(name)) return *found;
    return SceneObject::Create(name).Add(componentClass).Object();
}

Component& FindByClassOrCreate(const ComponentClass& componentClass) {
    for (Component* component : Scene::Get().AllComponents(Search::ActiveOnly)) {
        // An exact match: a component of a derived class does not count.
        if (component->Class().type == componentClass.type) return *component;
    }
    SceneObject& host = SceneObject::Create(DottedName(componentClass));
    host.KeepAcrossScenes();
    return host.Add(componentClass);
}

Component* ComponentOn(const SceneObject& object, const ComponentClass& componentClass) {
    for (const auto& component : object.Components()) {
        if (component->Class().type == componentClass.type) return component.get();
    }
    return nullptr;
}

void KeepAcrossScenes(SceneObject& object) {
    object.KeepAcrossScenes();
}

}  // namespace SingletonHost
