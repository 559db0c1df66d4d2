/*
 * Makes copies of a template at once, from an object or from an address, and recycles them through
 * a queue. `Pop` takes from the front and builds one more when nothing is idle; `Push` adds at the
 * back. The copies that are out are not tracked here, so trimming and resizing reach the idle ones
 * alone.
 */
#include "game/frame/PoolData.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"

namespace Vantreole {

PoolData::PoolData(SceneObject& holder, SceneObject* prefab, int count) : m_Prefab(prefab), m_CacheTransform(holder) {
    LoadResource(count);
}

PoolData::PoolData(SceneObject& holder, std::string prefabPath, int count)
    : m_PrefabPath(std::move(prefabPath)), m_CacheTransform(holder) {
    LoadResource(count);
}

VtObject* PoolData::Pop(SceneObject* parent) {
    std::erase_if(m_ListObject, [](const Ref<VtObject>& idle) { return !idle; });
    if (m_ListObject.empty()) LoadResource(1);
    // Still empty when there is neither a prefab nor a path, as after `Clear`.
    if (m_ListObject.empty()) return nullptr;

    VtObject& copy = *m_ListObject.front();
    m_ListObject.pop_front();
    SceneObject& object = copy.Object();
    object.SetParent(parent);
    object.SetLocalPosition({0, 0});
    object.SetLocalScale(1);
    object.SetLocalAngle(0);
    return &copy;
}

void PoolData::Push(VtObject* object) {
    // A second push of an idle copy is ignored, or it could be popped twice.
    if (!object || std::ranges::find(m_ListObject, Ref(object)) != m_ListObject.end()) return;
    object->SetActive(false);
    // `Pop` resets the placement anyway, and keeping that in the world would resize a stretched copy.
    object->Object().SetParent(m_CacheTransform.Get());
    m_ListObject.emplace_back(object);
}

void PoolData::TrimTo(int count) {
    // Works from the back: with five idle, a count of 2 removes the last three. A negative count
    // acts as 0.
    while (IdleCount() > std::max(count, 0)) {
        const Ref<VtObject> copy = m_ListObject.back();
        m_ListObject.pop_back();
        if (!copy) continue;
        // The copy lets go of its own things while its object still exists.
        copy->DisposeObject();
        copy->Object().Destroy();
    }
}

void PoolData::Clear() {
    TrimTo(0);
    // Without a template `LoadResource` returns at once, so a later `Pop` gives null.
    m_PrefabPath.clear();
    m_Prefab = m_CacheTransform = nullptr;
}

void PoolData::InitRectSize(Vec2 size) {
    for (const Ref<VtObject>& copy : m_ListObject) {
        if (copy) copy->SetRectSize(size);
    }
}

void PoolData::LoadResource(int count) {
    if (!m_Prefab && m_PrefabPath.empty()) return;
    SceneObject* holder = m_CacheTransform.Get();
    for (int i = 0; i < count; ++i) {
        // The prefab wins over the path. Either way the template has to bring a `VtObject`, which
        // is used directly below.
        SceneObject& object = m_Prefab ? m_Prefab->Clone(holder) : Templates::Instantiate(m_PrefabPath, holder);
        const Ref<VtObject> copy = object.Get<VtObject>();
        object.SetActive(false);
        copy->Initialization();
        m_ListObject.push_back(copy);
    }
}

}  // namespace Vantreole
