#pragma once

#include "game/ui/framework/UIBase.h"

/// What a bought package held, once its purchase went through.
class PopupPurchaseDone : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupPurchaseDone"};

    void Describe(Fields& fields) override;

    void Set(int PackageIdx);
    void SetNoadsPack(int packIdx);

private:
    /// Every reward slot hidden, and at least `count` of them.
    void ClearSlots(size_t count);

    Ref<SceneObject> Root;
    Ref<SceneObject> Item;
};
