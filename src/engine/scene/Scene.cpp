/*
 * Drives components through each frame and carries out destruction as a separate, later step.
 * Components come in through `Enlist`, get `OnStart` at the head of the next pass, and are then
 * stepped from lists of plain pointers. Destroyed objects and components wait in queues of `Ref`s
 * until `FlushDestroyed` ends them, takes them out of the step lists and frees them, in that
 * order. Freeing any earlier would leave the step lists pointing at dead components.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "core/AppScope.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Scheduler.h"

namespace {

int CountSubtrees(const std::vector<SceneObject*>& objects) {
    int count = 0;
    for (const SceneObject* object : objects) count += 1 + CountSubtrees(object->Children());
    return count;
}

}  // namespace

Scene& Scene::Get() {
    return PerApp<Scene>();
}

Scene::~Scene() {
    DestroyAll();
}

SceneObject* Scene::Find(std::string_view name, Search search) const {
    for (SceneObject* root : roots) {
        if (search == Search::ActiveOnly && !root->IsActive()) continue;
        if (root->Name() == name) return root;
        if (SceneObject* found = root->FindDescendant(name, search)) return found;
    }
    return nullptr;
}

std::vector<Component*> Scene::AllComponents(Search search) const {
    std::vector<Component*> all;
    for (const SceneObject* root : roots) {
        // The root is tested here because `CollectComponents` tests the children it descends into,
        // not the object it is called on.
        if (root->IsActive() || search == Search::IncludeInactive) root->CollectComponents(search, all);
    }
    return all;
}

int Scene::ObjectCount() const {
    return CountSubtrees(roots);
}

void Scene::Unload() {
    for (SceneObject* root : std::vector(roots)) {
        if (root->persistent) continue;
        // Marked as doomed first, so component code run by the switch-off already sees
        // `IsBeingDestroyed`. The object stays in `roots` until the next flush.
        root->Destroy();
        root->SetActive(false);
    }
}

void Scene::Enlist(Component& component) {
    if (!component.started) starting.push_back(&component);
    const ComponentClass& type = component.Class();
    // `listed` keeps a component that is switched off and on again before the sweep from being
    // stepped twice a frame.
    if (!(type.hasFrameStep || type.hasLateStep) || std::exchange(component.listed, true)) return;
    if (type.hasFrameStep) stepping.push_back(&component);
    if (type.hasLateStep) lateStepping.push_back(&component);
}

void Scene::StartNewComponents() {
    while (!starting.empty()) {
        for (const Ref<Component>& component : std::exchange(starting, {})) {
            // `started` is set before the call, so a second entry for the same component does
            // nothing. One that is switched off by now is dropped unstarted and needs a new
            // `Enlist`.
            if (!component || !component->running || std::exchange(component->started, true)) continue;
            Guarded([&component] { component->OnStart(); });
        }
    }
}

void Scene::RunFrameSteps() {
    // Every listed component that stops says so, so the lists are looked over only when one has. Both at once, so
    // that a component is in both or in neither.
    if (std::exchange(isSweepDue, false)) {
        // Clearing `listed` lets `Enlist` add the component again later. For one in both lists the
        // second pass gives the same answer.
        const auto stopped = [](Component* component) {
            component->listed = component->running;
            return !component->listed;
        };
        std::erase_if(stepping, stopped);
        std::erase_if(lateStepping, stopped);
    }
    RunStep(stepping, &Component::OnFrame);
}

void Scene::RunLateSteps() {
    RunStep(lateStepping, &Component::OnLateFrame);
}

// The count is fixed after the new components have started: with five listed, two more enlisted by
// a step wait for the next pass.
void Scene::RunStep(const std::vector<Component*>& steppers, void (Component::*step)()) {
    StartNewComponents();
    // By index, since a step may enlist more components.
    for (std::size_t i = 0, count = steppers.size(); i < count; ++i) {
        Component& component = *steppers[i];
        // An earlier step may have switched this one off, or switched on one that has yet to
        // start.
        if (component.running && component.started) Guarded([&] { (component.*step)(); });
    }
}

void Scene::FlushDestroyed() {
    while (!doomedComponents.empty() || !doomedObjects.empty()) {
        FlushDoomedComponents();
        FlushDoomedObjects();
    }
}

void Scene::FlushDoomedComponents() {
    for (const Ref<Component>& doomed : std::exchange(doomedComponents, {})) {
        Component* component = doomed.Get();
        if (!component) continue;
        component->End();
        // Must come before the erase below, which frees the component.
        ForgetEnded();
        component->EndLife();
        SceneTree::Changed();
        SceneObject& object = *component->object;
        std::erase_if(object.components, [component](const auto& held) { return held.get() == component; });
        // The erase moved later components down a place, and the mask goes by place: a drawing
        // part that moves from index 2 to 1 needs bit 1.
        object.CountDrawingParts();
    }
}

void Scene::FlushDoomedObjects() {
    for (const Ref<SceneObject>& doomed : std::exchange(doomedObjects, {})) {
        SceneObject* object = doomed.Get();
        if (!object) continue;
        object->SetActive(false);
        EndSubtree(*object);
        ForgetEnded();
        // Waits until the whole subtree has ended, so its parts can still reach each other while
        // they end.
        for (Component* component : object->ComponentsInSubtree(Search::IncludeInactive)) component->EndLife();
        if (object->parent) object->parent->MarkChanged();
        SceneTree::Changed();
        std::erase(object->parent ? object->parent->children : roots, object);
        // Told after the removal, so the parent's components count only the children that remain.
        object->NotifyParent();
        delete object;
    }
}

void Scene::EndSubtree(SceneObject& object) {
    // Children go first, so that a part can still sign off with the whole that it belongs to.
    for (SceneObject* child : std::vector(object.children)) EndSubtree(*child);
    for (std::size_t i = 0; i < object.components.size(); ++i) object.components[i]->End();
}

void Scene::ForgetEnded() {
    const auto ended = [](const Component* component) { return component->ended; };
    std::erase_if(stepping, ended);
    std::erase_if(lateStepping, ended);
    Scheduler::Get().Sweep();
}

void Scene::BroadcastPause(bool paused) {
    for (Component* component : AllComponents(Search::ActiveOnly)) {
        // Checked just before each call, as an earlier one may have stopped this component.
        if (component->running) Guarded([&] { component->OnPause(paused); });
    }
}

void Scene::BroadcastQuit() {
    for (Component* component : AllComponents(Search::ActiveOnly)) {
        if (component->running) Guarded([component] { component->OnQuit(); });
    }
}

void Scene::DestroyAll() {
    // The newest go first: they may lean on those that were there before them.
    while (!roots.empty()) {
        roots.back()->Destroy();
        FlushDestroyed();
    }
}
