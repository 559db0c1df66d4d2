#pragma once

#include "core/Lifetime.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class Label;

/// The cell of one staff skin in the skin tab's list: its icon and bonus, and the marks of a worn, selected, locked or
/// untaken skin, one waiting for ads or friends, and its red dots.
class ItemCostumeSkin : public Component {
public:
    static constexpr std::string_view kTemplate = "UI/Item/ItemCostumeSkin";

    void Describe(Fields& fields) override;

    void SetInfo(int skinIdx);
    void RedrawUnlockState();
    void RedrawEquip();
    void SetSelect(bool isSelect);
    int SkinIdx() const { return _skinIdx; }
    /// What a tap on the cell lands on.
    SceneObject* ButtonObject() const;

    Callback<int> clickCB;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void RedrawSaleDot();

    Ref<Image> img_Frame, img_Frame_Inner;
    Ref<Button> btn;
    Ref<SceneObject> obj_Lock, obj_Select, obj_Equip, obj_Unacquired, obj_AdsFree, obj_Recommend;
    Ref<Image> img_SkinIcon;
    Ref<Label> text_SkinValue;
    Ref<SceneObject> obj_Reddot, obj_Reddot_Event, obj_Reddot_BlackFriday;
    int _skinIdx = -1;
    bool _isSelect = false;
    bool _isEvent = false;
    Scope disposables;
};
