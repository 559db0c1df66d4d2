#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/data/Config.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Image;
class ItemArticle;
class Label;
class Slider;
namespace Morvasta {
struct PetInfoData;
}

namespace ProjectUtility {
/// Unlocks a full pet, makes it the one equipped pet (any other leaves the restaurant when next idle) and announces it.
void PetGetUnlockAndGet(int petIdx);
/// Re-reads what the restaurant's mannequin should show, when it has one.
void RefreshMannequin();
}  // namespace ProjectUtility

namespace PetTexts {
/// "+3%": a pet's value at a level; empty without its row.
std::string Value(const Morvasta::PetInfoData& info, int level);
/// The skill's sentence, with the pet's name, cool time and value.
std::string Skill(const Morvasta::PetInfoData& info);
std::string Grade(const Morvasta::PetInfoData& info);
}  // namespace PetTexts

/// One pet of the pet tab's list: its face, level or pieces, and marks for what it can do.
class ItemPetInventory : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(int _petIdx);
    void Refresh();
    void SetSelect(bool isSelect);
    void SetSelect(int selectIdx) { SetSelect(selectIdx == petIdx); }
    int PetIdx() const { return petIdx; }
    /// What a tap on the cell presses, for the tutorials.
    SceneObject* TapTarget() const;

    Callback<int> clickCB;

private:
    void OnCreate() override;

    int petIdx = 0;
    Ref<Button> btn;
    Ref<Image> img_Pet, img_Frame;
    Ref<Label> text_Level, text_Piece;
    Ref<Slider> slider_Piece;
    Ref<SceneObject> obj_Lock, obj_LockIcon, obj_Select, obj_Equip, obj_ReddotUnlock, obj_ReddotUpgrade;
    Ref<SceneObject> obj_Special, obj_Event, obj_New, obj_PiggyBank;
};

/// A pet up close: its grade, its values from level 1 to the top or at its level, its pieces and its skill.
class PopupPetDetail : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupPetDetail"};

    void Describe(Fields& fields) override;
    /// Call it in the load callback. `isMine`: the pet is unlocked.
    void Init(int petIdx, bool isMine);

private:
    Ref<Label> title, text_Grade, text_NextLevel, text_Before, text_After, text_Level, text_Piece, text_Skill;
    Ref<Image> img_GradeBg, img_Next, img_Skill;
    Ref<SceneObject> obj_Next, obj_Mine, obj_Max, obj_After, obj_LevelSlider, obj_Skill;
    Ref<Slider> slider_Piece;
    Ref<ItemArticle> article;
};

/// A pet unlocked, or evolved: its picture and the bonus it brings.
class PopupGetPet : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupGetPet"};

    void Describe(Fields& fields) override;
    /// Call it in the load callback.
    void Init(int petIdx, Callback<> action, bool _isEvolve);
    /// Pet packages are not offered here.
    void ShowPackagePopup(int) {}

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnHideBefore() override;

    Ref<Button> btn;
    Ref<Label> title, text_Desc, text_Value;
    Ref<Image> img_Pet;
    Callback<> action;
    bool isEvolve = false;
};

/// The offer of a pet sold in the store, with its model turning on the preview camera.
class PopupIAPPet : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupIAPPet"};

    void Describe(Fields& fields) override;
    /// Call it in the load callback.
    void Init(int _petIdx);
    void OnClickBuy();

private:
    void OnCreate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void ReleaseCamera();
    static const Morvasta::PetInfoData* Sold(int pet);

    Ref<Label> title, text_Skill, text_MaxValue, text_Price;
    Ref<Image> img_Skill, img_Model;
    Ref<Button> btn_Buy;
    int petIdx = 0;
    bool holdsCamera = false;
    Scope loads;
};

/// The odds of a pet cloche: normal against unique pets, and the fish cookies that each draw may add.
class PopupPetPercentageInfo : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupPetPercentageInfo"};

    void Describe(Fields& fields) override;
    void Init(int _gachaGroup);
    void OpenInfo(Config::PetShowGrade showGrade);
    /// "6.2%": a share of weights in tenths of a percent, rounded half to even.
    static std::string Share(int part, int total);

private:
    void OnCreate() override;

    Ref<Label> text_Normal, text_Rare, text_Fish;
    Ref<Button> btn_Normal, btn_Rare;
    int gachaGroup = 1;
};

/// The pets of one grade that a cloche can give.
class PopupPetInfoList : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupPetInfoList"};

    void Describe(Fields& fields) override;
    void Init(int gachaGroup, int show_grade);

private:
    Ref<Label> title;
    Ref<SceneObject> listRoot;
};

/// A row of the list of a cloche's pets.
class ItemGachaPetInfoList : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(int petIdx);

private:
    Ref<ItemArticle> article;
};

/// Short of fish cookies: where they come from, and the way to the world shop.
class PopupInsufficient_FishCookie : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupInsufficient_FishCookie"};

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<Button> GoShopBtn;
};

/// Short of jelly or cloche keys: jelly comes from the daily adventure, to which the button leads once it is open.
class PopupInsufficient_Jelly : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupInsufficient_Jelly"};

    void Describe(Fields& fields) override;
    /// Back to the adventure's page when the shop lies over it, else every popup closes and the page opens.
    void OpenDailyAdventure();

private:
    void OnCreate() override;
    void OnShowBefore() override;
    void OnClickBtn();

    Ref<Button> btn;
    Ref<Image> btnIcon;
    Ref<Label> btnText;
};
