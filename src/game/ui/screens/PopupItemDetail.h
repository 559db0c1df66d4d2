#pragma once

#include "engine/render/Sprite.h"
#include "game/ui/framework/UIBase.h"

class Image;
class Label;

/// What one reward or item is: its icon, name, kind and description, when the player taps a reward icon.
class PopupItemDetail : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupItemDetail"};
    /// The reward type that the reward slot gives its sewing count, beyond the reward types.
    static constexpr int SewingCountType = 1000;

    void Describe(Fields& fields) override;
    /// Without a sprite the reward's own icon shows; `grade` does not change what is shown.
    void Init(int type, int idx, const Sprite& itemSpr = {}, int grade = -1);

private:
    Ref<Image> itemImg;
    Ref<Label> nameText;
    Ref<Label> typeText;
    Ref<Label> descText;
};
