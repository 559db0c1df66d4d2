/*
 * Fills a queue of idle instances by asynchronous loads and serves receivers from it in the order
 * they asked. A finished load is parked first and handed out afterwards, so arrivals and returned
 * instances share one path. `Init` has to come before the rest, since `Create` does nothing
 * without an address.
 */
#include "game/frame/ObjectPool.h"

#include <algorithm>

#include "engine/assets/Catalogue.h"

void ObjectPoolBase::Init(std::string address, SceneObject* instanceParent, int size, Callback<> onLoaded) {
    assetRef = std::move(address);
    parent = instanceParent;
    loadComplete = std::move(onLoaded);
    Create(size);
}

void ObjectPoolBase::Create(int size) {
    if (assetRef.empty()) return;
    for (int i = 0; i < size; ++i) {
        Catalogue::Instantiate(loads, assetRef, parent.Get()).Then([this](SceneObject& made) {
            OnAssetLoadComp(made);
        });
    }
}

void ObjectPoolBase::Clear() {
    for (const Ref<SceneObject>& instance : std::exchange(poolQueue, {})) {
        if (instance) instance->Destroy();
    }
}

void ObjectPoolBase::Request(Callback<SceneObject&> receive) {
    // Copied before a receiver can run, because a receiver may destroy the pool and `waiting` must
    // not be touched after that.
    const Owner pool = loads;
    waiting.push_back(std::move(receive));
    ServeWaiting();
    if (pool.IsAlive() && !waiting.empty()) Create(1);
}

void ObjectPoolBase::Park(SceneObject& instance) {
    instance.SetActive(false);
    // An instance that is returned twice keeps one place, or two receivers would share it.
    if (std::ranges::find(poolQueue, Ref(instance)) == poolQueue.end()) poolQueue.emplace_back(instance);
}

void ObjectPoolBase::OnAssetLoadComp(SceneObject& instance) {
    const Owner pool = loads;
    Park(instance);
    loadComplete.CallOnce();
    if (pool.IsAlive()) ServeWaiting();
}

// A receiver may ask again, or destroy the pool.
void ObjectPoolBase::ServeWaiting() {
    const Owner pool = loads;
    std::erase_if(poolQueue, [](const Ref<SceneObject>& idle) { return !idle || idle->IsBeingDestroyed(); });
    while (pool.IsAlive() && !waiting.empty() && !poolQueue.empty()) {
        const Callback<SceneObject&> receive = std::move(waiting.front());
        waiting.pop_front();
        // An empty receiver is skipped before an instance is taken, which leaves that instance for
        // the next in line.
        if (!receive) continue;
        SceneObject& instance = *poolQueue.front();
        poolQueue.pop_front();
        instance.SetActive(true);
        receive(instance);
    }
}
