/*
 * Moves a component through its life and keeps the registry of classes by name. `created`,
 * `enabled`, `ended` and the object's activity in the hierarchy together decide whether it runs,
 * and `SyncRunning` compares that with `running` to call `OnActivate` or `OnDeactivate`. A
 * component has to pass through `CreateIfDue` before `SyncRunning` can start it, and `End` shuts
 * it down for good.
 */
#include "engine/scene/Component.h"

#include <map>

#include "core/AppScope.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

std::string UnqualifiedName(const std::type_info& type) {
    const std::string name = TypeName(type);
    const std::size_t separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

/// Filled before `main` and constant from then on.
std::map<std::string, const ComponentClass*, std::less<>>& RegisteredClasses() {
    // A local static is built on first call, so registrations from other source files'
    // initializers find the map ready in whatever order they run.
    static std::map<std::string, const ComponentClass*, std::less<>> classes;
    return classes;
}

}  // namespace

void Component::SetActive(bool active) const {
    object->SetActive(active);
}

void Component::SetEnabled(bool value) {
    enabled = value;
    SyncRunning();
}

void Component::Destroy() {
    Scene::Get().doomedComponents.push_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (ended || !object->IsActiveInHierarchy()) return {};
    return Scheduler::Get().Start(routines, std::move(routine));
}

std::string Component::ClassName() const {
    return UnqualifiedName(componentClass->type);
}

bool Component::CallMethod(std::string_view name) {
    Fields fields;
    Describe(fields);
    const Field* method = fields.Find(name);
    if (!method || method->kind != Field::Kind::Method) return false;
    Guarded(method->action);
    return true;
}

void Component::CreateIfDue() {
    if (created || ended || !object->IsActiveInHierarchy()) return;
    // Set before the call, so that an `OnCreate` which leads back here does not run twice.
    created = true;
    Guarded([this] { OnCreate(); });
}

void Component::SyncRunning() {
    const bool alive = !ended && object->IsActiveInHierarchy();
    // Comes before the early return: routines end with the object's activity, even for a disabled
    // component. Disabling alone leaves them going.
    if (!alive) routines.Clear();
    const bool shouldRun = alive && created && enabled;
    if (running == shouldRun) return;

    // Changed before the callbacks, so a nested call sees the new state.
    running = shouldRun;
    if (running) {
        Scene::Get().Enlist(*this);
        Guarded([this] { OnActivate(); });
    } else {
        // A listed component is one of a scene's steppers: the scene drops it from its lists at its next frame.
        if (Scene* scene = listed && AppScope::Current() ? AppScope::Current()->Find<Scene>() : nullptr) {
            scene->isSweepDue = true;
        }
        activeScope.Clear();
        Guarded([this] { OnDeactivate(); });
    }
}

void Component::End() {
    if (std::exchange(ended, true)) return;
    // With `ended` set this can only stop the component, so `OnDeactivate` comes before
    // `OnDestroy`.
    SyncRunning();
    if (created) Guarded([this] { OnDestroy(); });
}

namespace ComponentRegistry {

bool Add(const ComponentClass& componentClass) {
    const std::string name = UnqualifiedName(componentClass.type);
    const auto [entry, isNew] = RegisteredClasses().emplace(name, &componentClass);
    // Adding the same class again returns false; `a::Button` beside `b::Button` throws, as both
    // shorten to `Button`.
    if (entry->second != &componentClass) throw std::logic_error("Two component classes are named " + name);
    return isNew;
}

const ComponentClass* Find(std::string_view name) {
    const auto found = RegisteredClasses().find(name);
    return found == RegisteredClasses().end() ? nullptr : found->second;
}

}  // namespace ComponentRegistry
