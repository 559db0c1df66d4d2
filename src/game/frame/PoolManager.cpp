/*
 * Looks up the pool stored under a class and passes the call on to it. Without a pool, a pop gives
 * null, a push destroys the object, and resizing or trimming does nothing.
 */
#include "game/frame/PoolManager.h"

#include "engine/scene/Scene.h"

REGISTER_COMPONENT(Vantreole::PoolManager);

namespace Vantreole {

void PoolManager::Initialization(std::string_view rootName) {
    m_TransDefault = Scene::Get().Find(rootName);
}

void PoolManager::DisposeObject() {
    // The copies are disposed of while the manager itself is still whole.
    Clear();
    m_TransDefault = nullptr;
    SingletonGameObject::DisposeObject();
}

VtObject* PoolManager::Pop(std::type_index type, SceneObject* parent) {
    PoolData* pool = Find(type);
    return pool ? pool->Pop(parent ? parent : m_TransDefault.Get()) : nullptr;
}

void PoolManager::Push(std::type_index type, VtObject* object) {
    if (PoolData* pool = Find(type)) {
        pool->Push(object);
    } else if (object) {
        object->SetActive(false);
        object->Object().Destroy();
    }
}

void PoolManager::InitRectSize(std::type_index type, Vec2 size) {
    if (PoolData* pool = Find(type)) pool->InitRectSize(size);
}

void PoolManager::TrimTo(std::type_index type, int count) {
    if (PoolData* pool = Find(type)) pool->TrimTo(count);
}

void PoolManager::Clear() {
    // The map is emptied before the first pool is cleared. An object pushed during the clearing
    // finds no pool and is destroyed, instead of joining one that is going away.
    for (auto& [type, pool] : std::exchange(m_DicObject, {})) pool.Clear();
}

void PoolManager::Clear(std::type_index type) {
    // Taken out of the map first, for the same reason.
    if (auto removed = m_DicObject.extract(type)) removed.mapped().Clear();
}

PoolData* PoolManager::Find(std::type_index type) {
    const auto found = m_DicObject.find(type);
    return found == m_DicObject.end() ? nullptr : &found->second;
}

}  // namespace Vantreole
