#pragma once

#include <map>
#include <typeindex>

#include "game/frame/PoolData.h"
#include "game/frame/SingletonGameObject.h"

namespace Vantreole {

/// One pool of copies for each class of framework component.
class PoolManager : public SingletonGameObject<PoolManager> {
public:
    /// Makes the active object of that name the default parent.
    void Initialization(std::string_view rootName);
    using VtObject::Initialization;
    void DisposeObject() override;

    /// From an object to copy or a template's address. It does nothing when the class has a pool already.
    template <class T, class Source>
    void Create(Source source, int count) {
        m_DicObject.try_emplace(typeid(T), Object(), std::move(source), count);
    }
    template <class T>
    bool HasKey() const {
        return m_DicObject.contains(typeid(T));
    }

    /// A copy that is still switched off; null without a pool.
    template <class T>
    T* Pop(SceneObject* parent) {
        PoolData* pool = Find(typeid(T));
        return pool ? dynamic_cast<T*>(pool->Pop(parent)) : nullptr;
    }
    template <class T>
    T* Pop() {
        return Pop<T>(m_TransDefault.Get());
    }
    /// Under the default parent when given none.
    VtObject* Pop(std::type_index type, SceneObject* parent);
    /// Without a pool the objects are destroyed.
    template <class T, class... Objects>
    void Push(Objects*... objects) {
        (Push(typeid(T), objects), ...);
    }
    void Push(std::type_index type, VtObject* object);

    template <class T>
    void InitRectSize(Vec2 size) {
        InitRectSize(typeid(T), size);
    }
    void InitRectSize(std::type_index type, Vec2 size);
    template <class T>
    void TrimTo(int count) {
        TrimTo(typeid(T), count);
    }
    void TrimTo(std::type_index type, int count);
    template <class T>
    void Clear() {
        Clear(typeid(T));
    }
    void Clear();

private:
    PoolData* Find(std::type_index type);
    void Clear(std::type_index type);

    std::map<std::type_index, PoolData> m_DicObject;
    Ref<SceneObject> m_TransDefault;
};

}  // namespace Vantreole
