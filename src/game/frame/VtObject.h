#pragma once

#include "core/Geometry.h"
#include "engine/scene/Component.h"

namespace Vantreole {

/// Base of the studio framework's components.
class VtObject : public Component {
public:
    /// Measured at the first read, unless one was set.
    virtual Vec2 RectSize();
    virtual void SetRectSize(Vec2 size) { m_CacheRectSize = size; }
    /// Measures the object together with everything shown below it, in its own space.
    void RefreshRectSize();
    void SetFullStretch();

    /// Releases what it holds, right before it is destroyed.
    virtual void DisposeObject() = 0;
    virtual void Show() { SetActive(true); }
    virtual void Hide() { SetActive(false); }

    /// Run on each copy that a pool makes. Only layers have something to do here.
    virtual void Initialization() {}

    SceneObject& CacheGameObject() const { return Object(); }
    /// The object's place; in this engine the object and its transform and rectangle are one.
    SceneObject& CacheTransform() const { return Object(); }
    SceneObject& CacheRectTransform() const { return Object(); }

private:
    Vec2 m_CacheRectSize{0, 0};
};

/// An object that covers others, told when what it covers comes and goes.
class CoverObject : public VtObject {
public:
    virtual void UpdateActiveObject() = 0;
    virtual void UpdateInactiveObject(int depth) = 0;
};

}  // namespace Vantreole
