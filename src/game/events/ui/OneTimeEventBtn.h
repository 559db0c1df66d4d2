#pragma once

#include "core/Lifetime.h"
#include "engine/scene/Component.h"

class Image;
class Label;
class SceneObject;

/// The HUD's button to the one-time event: the visiting guest (or the exchange shop once the event has ended), a lock
/// while the event waits for its item, the level, the item held, the time left and a red dot. It follows the event's
/// state for its whole life, hidden or not.
class OneTimeEventBtn : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether the button belongs on the HUD now.
    static bool Shows();
    static void OnClickOneTimeEvent();
    /// Whether the active event's goods shop still has something to buy or to watch an ad for.
    static bool CheckGoodsShop();

    void RedrawLevel();
    void RedrawTimer(int seconds);
    void CheckReddot();

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnLockChanged(bool locked);
    void Redraw();
    void FollowItemCount();

    Ref<SceneObject> reddot;
    Ref<SceneObject> LockObj;
    Ref<Label> ItemCntText;
    Ref<Label> TimeText;
    Ref<Image> img_ItemIcon;
    Ref<Image> img_Icon;
    Ref<Image> img_goods;
    Ref<SceneObject> itemCounter;
    Ref<Label> text_Level;
    Ref<SceneObject> levelFrame;
    bool wasLocked = false;
    bool unlocking = false;
    /// The item-count subscriptions of a showing.
    Scope itemCntDisposable;
    /// What follows the event for the button's life.
    Scope stateDisposable;
};
