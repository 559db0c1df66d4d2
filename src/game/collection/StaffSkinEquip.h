#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/data/ConfigEnums.h"

class Animator;
class Image;
class SpriteRenderer;
namespace Morvasta {
struct StaffSkinImgData;
}

/// Dresses a crew cat in the restaurant in a staff skin: it hides the uniform's parts and shows the skin's, with the
/// pictures that the skin has for this kind of staff. Skin 0, or a skin without pictures for it, is the uniform.
class StaffSkinEquip : public Component {
public:
    /// The uniform's parts, found by name on the rig; the tail is the seventh.
    static constexpr std::string_view kOriginNames[] = {"Hat",   "Wear",    "WearBack", "PawL",  "PawR",
                                                        "Badge", "TailFur", "HatPin",   "CuffL", "CuffR"};
    static constexpr std::size_t kTail = 6;

    void Describe(Fields& fields) override;

    void SetInfo(int skinIdx);
    void SetNormalSkin();
    Config::E_STAFF_UI_TYPE GetStaffType() const { return staffType; }

private:
    void OnCreate() override;
    void ShowSkin(const Morvasta::StaffSkinImgData& row);

    std::vector<Ref<SceneObject>> list_Origin;
    std::vector<Ref<SceneObject>> list_Skin;
    Ref<SpriteRenderer> spHat_Skin, spHat_Skin_2, spHat_Skin_B;
    Ref<SpriteRenderer> spWear_Skin, spWear_Skin_2, spWear_Skin_B;
    Ref<SpriteRenderer> spAcc_Skin, spAcc_Skin_B;
    Ref<SpriteRenderer> spHand_Skin_L, spHand_Skin_R;
    Ref<SpriteRenderer> spTail_Skin;
    Ref<SpriteRenderer> spWing_Skin_L, spWing_Skin_L_B, spWing_Skin_R, spWing_Skin_R_B;
    Config::E_STAFF_UI_TYPE staffType = Config::E_STAFF_UI_TYPE::CASHIER;
};

/// The crew cat of a screen's preview, drawn with images. It has no back parts, and it waits with "UI_Idle" whenever it
/// is switched on.
class StaffSkinEquipUI : public Component {
public:
    static constexpr std::size_t kTail = 8;

    void Describe(Fields& fields) override;

    void SetInfo(int skinIdx);
    void SetNormalSkin();
    Config::E_STAFF_UI_TYPE GetStaffType() const { return staffType; }
    /// Plays a preview state ("UI_Idle", "UI_Ready", "UI_Happy", "UI_Pose").
    void Play(std::string_view state);

private:
    void OnActivate() override;
    void ShowSkin(const Morvasta::StaffSkinImgData& row);

    Ref<SceneObject> obj_Hat, obj_Hat_2;
    Ref<SceneObject> obj_Waer, obj_Waer_2, obj_Waer_Middle;
    Ref<SceneObject> obj_Acc;
    std::vector<Ref<SceneObject>> list_Origin;
    std::vector<Ref<SceneObject>> list_Skin;
    Ref<Image> spWear_Skin, spWear_Skin_2, spWear_Skin_Middle;
    Ref<Image> spHat_Skin, spHat_Skin_2;
    Ref<Image> spAcc_Skin;
    Ref<Image> spHand_Skin_L, spHand_Skin_R;
    Ref<Image> spTail;
    Ref<Image> spWing_Skin_L, spWing_Skin_R, spWing_Skin_L_B, spWing_Skin_R_B;
    Ref<Animator> animator;
    Config::E_STAFF_UI_TYPE staffType = Config::E_STAFF_UI_TYPE::CASHIER;
};
