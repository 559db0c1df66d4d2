#pragma once

#include <deque>
#include <string>

#include "game/frame/VtObject.h"

namespace Vantreole {

/// Idle copies of one template, kept switched off under a holder: first in, first out.
class PoolData {
public:
    PoolData(SceneObject& holder, SceneObject* prefab, int count);
    PoolData(SceneObject& holder, std::string prefabPath, int count);

    /// A copy at the parent's origin, still switched off. Null when there is no template.
    VtObject* Pop(SceneObject* parent);
    void Push(VtObject* object);

    /// Both destroy the copies that they remove, objects included.
    void TrimTo(int count);
    void Clear();
    void InitRectSize(Vec2 size);
    int IdleCount() const { return static_cast<int>(m_ListObject.size()); }

private:
    void LoadResource(int count);

    std::deque<Ref<VtObject>> m_ListObject;
    std::string m_PrefabPath;
    Ref<SceneObject> m_Prefab;
    Ref<SceneObject> m_CacheTransform;
};

}  // namespace Vantreole
