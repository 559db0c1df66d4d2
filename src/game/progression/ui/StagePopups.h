#pragma once

#include <vector>

#include "game/ui/framework/UIBase.h"

class Image;
class Label;
class ScrollView;

/// What the stage open and stage clear popups share: the stage's icon in its tier's glow, and the dishes of its
/// machines in a row that scrolls when they are many.
class StagePopup : public Morvasta::UIBase {
public:
    void Describe(Fields& fields) override;

    /// Both close with their OK button.
    virtual void OnClickOK() = 0;

protected:
    void OnCreate() override;
    void OnShowBefore() override;
    int Stage() const;

    Ref<Label> stageName;

private:
    void DrawDishes();
    /// Narrows the dishes' view to a short menu, and keeps a long one to whole dishes.
    void FitDishWindow();

    Ref<Image> stageIcon;
    Ref<Image> glow;
    Ref<SceneObject> rays;
    Ref<ScrollView> dishScroll;
    Ref<SceneObject> dishRow;
    Ref<Button> okBtn;
    std::vector<Ref<Image>> dishes;
};

/// Opens as the renovation begins: the finished stage, what half an hour of it earns, and its dishes. Closing it
/// starts the clear.
class PopupStageClear : public StagePopup {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupStageClear"};

    void Describe(Fields& fields) override;
    void OnClickOK() override;

protected:
    void OnShowBefore() override;

private:
    Ref<Label> desc;
};

/// Greets the player on a new stage after a renovation.
class PopupStageOpen : public StagePopup {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupStageOpen"};

    void OnClickOK() override;
};
