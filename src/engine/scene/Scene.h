#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

/// Owns every scene object, runs the components' frame steps and frees what was destroyed once the frame is over.
class Scene {
public:
    static Scene& Get();
    ~Scene();

    const std::vector<SceneObject*>& Roots() const { return roots; }
    /// The first object of that name anywhere, in pre-order, or null.
    SceneObject* Find(std::string_view name, Search search = Search::ActiveOnly) const;
    template <class T>
    std::vector<T*> FindAll(Search search = Search::ActiveOnly) const {
        std::vector<T*> all;
        for (Component* component : AllComponents(search)) {
            if (T* found = dynamic_cast<T*>(component)) all.push_back(found);
        }
        return all;
    }
    /// Walks the whole scene: not for every frame.
    template <class T>
    T* FindFirst(Search search = Search::ActiveOnly) const {
        const std::vector<T*> all = FindAll<T>(search);
        return all.empty() ? nullptr : all.front();
    }
    std::vector<Component*> AllComponents(Search search) const;
    int ObjectCount() const;

    /// Switches off and destroys every top-level object that is not kept across scenes.
    void Unload();

    // The engine's steps
    void RunFrameSteps();
    void RunLateSteps();
    void FlushDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    void DestroyAll();

private:
    friend class Component;
    friend class SceneObject;

    void Enlist(Component& component);
    void StartNewComponents();
    void RunStep(const std::vector<Component*>& steppers, void (Component::*step)());
    void FlushDoomedComponents();
    void FlushDoomedObjects();
    void EndSubtree(SceneObject& object);
    void ForgetEnded();

    std::vector<SceneObject*> roots;
    /// Running components that have yet to start, those with a frame step and those with a late step. Few classes
    /// have a late step, so the late pass runs through a list of its own.
    std::vector<Ref<Component>> starting;
    std::vector<Component*> stepping;
    std::vector<Component*> lateStepping;
    /// Set when a listed component stops running: the next frame drops it from the lists.
    bool isSweepDue = false;
    std::vector<Ref<SceneObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
};
