#pragma once

#include <deque>
#include <string>

#include "engine/scene/SceneObject.h"

/// The part of `ObjectPool` that is the same for every component type.
class ObjectPoolBase {
public:
    /// Starts `size` loads. `onLoaded` runs when the first instance has arrived.
    void Init(std::string address, SceneObject* instanceParent, int size, Callback<> onLoaded = nullptr);
    void Create(int size);
    /// Destroys the idle instances. Those that are out, or still loading, are left alone.
    void Clear();
    int IdleCount() const { return static_cast<int>(poolQueue.size()); }

protected:
    void Request(Callback<SceneObject&> receive);
    void Park(SceneObject& instance);

private:
    void OnAssetLoadComp(SceneObject& instance);
    void ServeWaiting();

    std::string assetRef;
    Ref<SceneObject> parent;
    std::deque<Ref<SceneObject>> poolQueue;
    std::deque<Callback<SceneObject&>> waiting;
    Callback<> loadComplete;
    Scope loads;
};

/// Keeps instances of one template, whose root has a `T`, for reuse: first in, first out.
template <class T>
class ObjectPool : public ObjectPoolBase {
public:
    /// Hands over an active instance: at once when one is idle, and otherwise in the order of asking as they arrive.
    void Get(Callback<T&> receive) {
        Request({receive.BoundTo(), [receive](SceneObject& instance) { receive(*Ref<T>(instance.Get<T>())); }});
    }
    void Return(T& instance) { Park(instance.Object()); }
};
