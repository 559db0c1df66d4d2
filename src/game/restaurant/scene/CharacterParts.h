#pragma once

#include <vector>

#include "engine/scene/SceneObject.h"

/// A character's two faces.
class CharacterFaceComponent : public Component {
public:
    enum class FaceType { Normal, Smile };

    void Describe(Fields& fields) override;
    /// Any other value hides both.
    void SetFace(int type);
    void SetFace(FaceType type) { SetFace(static_cast<int>(type)); }

    std::vector<Ref<SceneObject>> normal;
    std::vector<Ref<SceneObject>> smile;
};

/// Where a character's order bubbles and markers go, over its head, in order.
class CharacterCustomComponent : public Component {
public:
    void Describe(Fields& fields) override;

    /// Null past the last.
    SceneObject* GetOrderTrans(int index) const;

    std::vector<Ref<SceneObject>> OrderTrans;
};
