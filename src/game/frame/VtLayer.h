#pragma once

#include <typeindex>

#include "core/Lifetime.h"
#include "game/frame/VtObject.h"

class Canvas;

namespace Vantreole {

/// A notification code of any enumeration, carried with its type, so that each layer class keeps codes of its own.
struct LayerValue {
    template <class Enum>
    requires std::is_enum_v<Enum> LayerValue(Enum value) : type(typeid(Enum)), value(static_cast<int>(value)) {}

    template <class Enum>
    bool Is() const {
        return type == typeid(Enum);
    }
    /// The code as an `Enum`, or nothing when it belongs to another enumeration.
    template <class Enum>
    std::optional<Enum> As() const {
        return Is<Enum>() ? std::optional(static_cast<Enum>(value)) : std::nullopt;
    }

    std::type_index type;
    int value;
};

/// A full-screen layer of the studio framework: registered by class with `GameManager`, which tracks the top one for
/// the back key. It takes no part in that until its `Initialization`.
class VtLayer : public VtObject {
public:
    /// Makes it a candidate for the top layer and reads its sorting order.
    void Initialization() override;
    virtual void OnEscapeEvent() {}
    virtual void RefreshLayer() {}
    virtual void Notify(LayerValue) {}
    virtual bool CheckResult(LayerValue) { return false; }
    virtual void ReceiveObject(LayerValue, VtObject*) {}

    /// Keeps the sorting order when the object has no canvas.
    void UpdateDepth();
    void SetDisposeCallback(Callback<> callback) { m_DisposeCallback = std::move(callback); }
    /// Runs the dispose callback at most once.
    void ExcuseDisposeCallback() { m_DisposeCallback.CallOnce(); }

    int SortOrder = 0;
    bool IsTopCheckable = false;

protected:
    Ref<Canvas> m_Canvas;

private:
    Callback<> m_DisposeCallback;
};

}  // namespace Vantreole
