#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

class Image;
class Label;
struct CostumeData;

namespace Morvasta {
struct ShopSuitCaseData;
}

/// The HUD's costume box button: the first box that can be opened now, with a free badge, an ad badge or the keys
/// held. It opens the shop's box tab; only during a tutorial does it open the box itself.
class HudSuitCaseComponent : public Component {
public:
    void Describe(Fields& fields) override;

    void SetShow(bool show);
    /// Shows the button while a box can be opened, the costumes are open and the HUD wants it.
    void CheckOpenBoxCount();
    void OnChangeOpenBox();
    void FindCurCaseInfo();
    void OnClickSuitCase();
    void OpenBox(int boxIdx, int count, bool keyUse);
    /// After the opening page closed.
    void OnOpened();

    bool showUI = true;
    int ShopBoxIdx = 0;
    int OpenBoxIdx = 0;

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void BuildOrder();
    void OpenFreeOrAdBox(const Morvasta::ShopSuitCaseData& info, int& buyType);
    void EndTap() { playingGacha = false; }

    Ref<Image> BoxImg;
    Ref<SceneObject> keyCountObject;
    Ref<Label> keyCountText;
    Ref<SceneObject> adObject;
    Ref<SceneObject> freeObject;

    int clickedShopBoxIdx = 0;
    int clickedBoxIdx = 0;
    std::vector<int> orderedIdList;
    Scope itemDispose;
    Scope watches;
    const Morvasta::ShopSuitCaseData* curCaseInfo = nullptr;
    bool playingGacha = false;
};
