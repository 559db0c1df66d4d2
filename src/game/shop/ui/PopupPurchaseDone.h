#pragma once

#include <initializer_list>

#include "game/ui/framework/UIBase.h"

/// What a bought package held, once its purchase went through.
class PopupPurchaseDone : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupPurchaseDone"};

    void Describe(Fields& fields) override;

    void Set(int PackageIdx);
    void SetNoadsPack(int packIdx);
    /// What a level of the running one-time event's track gives (`lv` of its theme's rows).
    void SetOneTime(int lv);
    /// The two fixed packs of treats and gems.
    void SetBoostPack();
    void SetChange2XPack();

private:
    struct Content {
        int type;
        int idx;
        int count;
    };
    /// Fills the first slots with these, of no grade and no icon of their own.
    void SetFixed(std::initializer_list<Content> contents);
    /// Every reward slot hidden, and at least `count` of them.
    void ClearSlots(size_t count);

    Ref<SceneObject> Root;
    Ref<SceneObject> Item;
};
