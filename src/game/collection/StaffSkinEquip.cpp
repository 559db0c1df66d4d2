/*
 * Dresses a staff character in a skin or returns it to its uniform, once for sprites in the scene
 * and once for a preview made of images. In both, SetInfo looks up the image row by skin and staff
 * type and goes to ShowSkin, or to SetNormalSkin when there is none. ShowSkin switches whole lists
 * of objects first and then corrects single parts, so the later steps rely on the earlier ones
 * having run. The tail is handled apart, because a skin without one keeps the uniform's.
 */
#include "game/collection/StaffSkinEquip.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/frame/MvUtility.h"
#include "game/ui/widgets/Localized.h"

REGISTER_COMPONENT(StaffSkinEquip);
REGISTER_COMPONENT(StaffSkinEquipUI);

namespace {

using Morvasta::MvUtility::SetActiveCheck;

/// The uniform's hat sorts with the head.
constexpr int kNormalHatOrder = 1;
/// A preview wears its skin's wear through the copy below the head when the hat sorts as the uniform's does.
constexpr int kMiddleWearHatOrder = 1;

const Morvasta::StaffSkinImgData* ImagesOf(int skinIdx, Config::E_STAFF_UI_TYPE type) {
    // Null when the skin has no row for this staff type; both SetInfo methods then fall back to
    // the uniform.
    return Morvasta::StaffSkinImg::GetData(skinIdx, static_cast<int>(type)).Get();
}

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) SetActiveCheck(object, shown);
}

template <class Part>
void ShowPart(const Ref<Part>& part, const std::string& name) {
    // An empty picture name in the row means that the skin lacks this part, so its object is
    // hidden.
    SetActiveCheck(part, !name.empty());
}

void Dress(const Ref<SpriteRenderer>& part, const std::string& name) {
    if (part) part->sprite = Config::GetCharacterStaffImg(name, false);
}

/// A preview's part takes its picture's own size and pivot, as the pictures of a skin differ in both.
void Dress(const Ref<Image>& part, const std::string& name) {
    if (!part) return;
    part->SetSprite(Config::GetCharacterStaffImg(name, false));
    // Without a picture there is no size or pivot to take, so the part keeps the ones it had.
    if (!part->Sprite()) return;
    part->SetNativeSize();
    Morvasta::ImageExtention::SetNativePivot(*part);
}

// Exactly one of the two tails is meant to show. Each index is checked by itself, since either
// list may be too short to hold a tail.
void ShowTail(const std::vector<Ref<SceneObject>>& origin, const std::vector<Ref<SceneObject>>& skin, std::size_t tail,
              bool skinTail) {
    if (tail < origin.size()) SetActiveCheck(origin[tail], !skinTail);
    if (tail < skin.size()) SetActiveCheck(skin[tail], skinTail);
}

}  // namespace

void StaffSkinEquip::Describe(Fields& fields) {
    fields.Links("list_Skin", list_Skin);
    fields.Link("spHat_Skin", spHat_Skin);
    fields.Link("spHat_Skin_2", spHat_Skin_2);
    fields.Link("spHat_Skin_B", spHat_Skin_B);
    fields.Link("spWear_Skin", spWear_Skin);
    fields.Link("spWear_Skin_2", spWear_Skin_2);
    fields.Link("spWear_Skin_B", spWear_Skin_B);
    fields.Link("spAcc_Skin", spAcc_Skin);
    fields.Link("spAcc_Skin_B", spAcc_Skin_B);
    fields.Link("spHand_Skin_L", spHand_Skin_L);
    fields.Link("spHand_Skin_R", spHand_Skin_R);
    fields.Link("spTail_Skin", spTail_Skin);
    fields.OptionalLink("spWing_Skin_L", spWing_Skin_L);
    fields.OptionalLink("spWing_Skin_L_B", spWing_Skin_L_B);
    fields.OptionalLink("spWing_Skin_R", spWing_Skin_R);
    fields.OptionalLink("spWing_Skin_R_B", spWing_Skin_R_B);
    fields.Value("staffType", staffType);
}

void StaffSkinEquip::OnCreate() {
    // The uniform comes from the shared rig, whose names are its own.
    for (const std::string_view name : kOriginNames) {
        SceneObject* part = Object().FindDescendant(name);
        // Added without checking whether it was found: each position has to match kOriginNames, as
        // the tail is later picked by its index.
        list_Origin.emplace_back(part);
    }
}

void StaffSkinEquip::SetInfo(int skinIdx) {
    // Skin 0 stands for the uniform and is not looked up at all.
    const Morvasta::StaffSkinImgData* row = skinIdx == 0 ? nullptr : ImagesOf(skinIdx, staffType);
    if (!row) {
        SetNormalSkin();
        return;
    }
    ShowSkin(*row);
}

void StaffSkinEquip::ShowSkin(const Morvasta::StaffSkinImgData& row) {
    // The lists go first, because switching them afterwards would undo the choices made for single
    // parts below.
    ShowAll(list_Origin, false);
    ShowAll(list_Skin, true);
    // The pairs hold references to the fields and to the row's names, so nothing is copied and the
    // table must not outlive this call.
    const std::pair<const Ref<SpriteRenderer>&, const std::string&> parts[] = {
        {spHand_Skin_L, row.img_arm_L},        {spHand_Skin_R, row.img_arm_R},      {spWear_Skin, row.img_wear_front_1},
        {spWear_Skin_2, row.img_wear_front_2}, {spWear_Skin_B, row.img_wear_back},  {spHat_Skin, row.img_hat_front_1},
        {spHat_Skin_2, row.img_hat_front_2},   {spHat_Skin_B, row.img_hat_back},    {spAcc_Skin, row.img_acc_front},
        {spAcc_Skin_B, row.img_acc_back},      {spWing_Skin_L, row.img_wing_L},     {spWing_Skin_R, row.img_wing_R},
        {spWing_Skin_L_B, row.img_wing_L_B},   {spWing_Skin_R_B, row.img_wing_R_B},
    };
    for (const auto& [part, name] : parts) {
        ShowPart(part, name);
        Dress(part, name);
    }
    // Both front layers of the hat share one order, while the back layer has its own.
    if (spHat_Skin) spHat_Skin->SetSortingOrder(row.img_hat_order);
    if (spHat_Skin_2) spHat_Skin_2->SetSortingOrder(row.img_hat_order);
    if (spHat_Skin_B) spHat_Skin_B->SetSortingOrder(row.img_hat_back_order);
    const bool skinTail = !row.img_tail.empty();
    // Comes after the lists were switched: with an empty img_tail it turns the uniform's tail back
    // on and the skin's off.
    ShowTail(list_Origin, list_Skin, kTail, skinTail);
    if (skinTail) Dress(spTail_Skin, row.img_tail);
}

void StaffSkinEquip::SetNormalSkin() {
    ShowAll(list_Origin, true);
    ShowAll(list_Skin, false);
    // Undoes the order that an earlier skin may have given this renderer.
    if (spHat_Skin) spHat_Skin->SetSortingOrder(kNormalHatOrder);
}

void StaffSkinEquipUI::Describe(Fields& fields) {
    fields.Link("obj_Hat", obj_Hat);
    fields.Link("obj_Hat_2", obj_Hat_2);
    fields.Link("obj_Waer", obj_Waer);
    fields.Link("obj_Waer_2", obj_Waer_2);
    fields.Link("obj_Waer_Middle", obj_Waer_Middle);
    fields.Link("obj_Acc", obj_Acc);
    fields.Links("list_Origin", list_Origin);
    fields.Links("list_Skin", list_Skin);
    fields.Link("spWear_Skin", spWear_Skin);
    fields.Link("spWear_Skin_2", spWear_Skin_2);
    fields.Link("spWear_Skin_Middle", spWear_Skin_Middle);
    fields.Link("spHat_Skin", spHat_Skin);
    fields.Link("spHat_Skin_2", spHat_Skin_2);
    fields.Link("spAcc_Skin", spAcc_Skin);
    fields.Link("spHand_Skin_L", spHand_Skin_L);
    fields.Link("spHand_Skin_R", spHand_Skin_R);
    fields.Link("spTail", spTail);
    fields.OptionalLink("spWing_Skin_L", spWing_Skin_L);
    fields.OptionalLink("spWing_Skin_R", spWing_Skin_R);
    fields.OptionalLink("spWing_Skin_L_B", spWing_Skin_L_B);
    fields.OptionalLink("spWing_Skin_R_B", spWing_Skin_R_B);
    fields.OptionalLink("animator", animator);
    fields.Value("staffType", staffType);
}

// Each activation starts the idle state again.
void StaffSkinEquipUI::OnActivate() {
    Play("UI_Idle");
}

void StaffSkinEquipUI::Play(std::string_view state) {
    // The link is optional, so an Animator on the same object serves in its place and is kept for
    // later calls.
    if (!animator) animator = Object().Get<Animator>();
    if (animator) animator->Play(state);
}

void StaffSkinEquipUI::SetInfo(int skinIdx) {
    const Morvasta::StaffSkinImgData* row = skinIdx == 0 ? nullptr : ImagesOf(skinIdx, staffType);
    if (!row) {
        SetNormalSkin();
        return;
    }
    ShowSkin(*row);
}

void StaffSkinEquipUI::ShowSkin(const Morvasta::StaffSkinImgData& row) {
    ShowAll(list_Origin, false);
    ShowAll(list_Skin, true);
    // The first wear picture is given to two parts, the usual one and the middle copy; the hat's
    // order decides below which of them is seen.
    const std::pair<const Ref<Image>&, const std::string&> parts[] = {
        {spHand_Skin_L, row.img_arm_L},      {spHand_Skin_R, row.img_arm_R},
        {spWear_Skin, row.img_wear_front_1}, {spWear_Skin_Middle, row.img_wear_front_1},
        {spHat_Skin, row.img_hat_front_1},   {spWing_Skin_L, row.img_wing_L},
        {spWing_Skin_R, row.img_wing_R},     {spWing_Skin_L_B, row.img_wing_L_B},
        {spWing_Skin_R_B, row.img_wing_R_B},
    };
    for (const auto& [part, name] : parts) ShowPart(part, name);
    SetActiveCheck(obj_Hat, true);
    SetActiveCheck(obj_Waer, true);
    // The second layers of wear and hat are switched through these objects by their names, and get
    // their pictures further down.
    SetActiveCheck(obj_Waer_2, !row.img_wear_front_2.empty());
    SetActiveCheck(obj_Hat_2, !row.img_hat_front_2.empty());
    SetActiveCheck(obj_Acc, true);
    // The middle copy is shown only for such a hat, and hidden again by anything else, so that a preview that goes
    // from one skin to the next never shows its wear twice.
    const bool middle = row.img_hat_order == kMiddleWearHatOrder;
    SetActiveCheck(obj_Waer_Middle, middle);
    // An img_hat_order of 1 shows obj_Waer_Middle and hides obj_Waer; any other value, say 3, does
    // the reverse. This must follow the line that turns obj_Waer on.
    if (middle) SetActiveCheck(obj_Waer, false);
    for (const auto& [part, name] : parts) Dress(part, name);
    Dress(spHat_Skin_2, row.img_hat_front_2);
    Dress(spWear_Skin_2, row.img_wear_front_2);
    Dress(spAcc_Skin, row.img_acc_front);
    // Judged by the sprite and not by the name, so it has to come after Dress. A name that yields
    // no picture hides the accessory too.
    SetActiveCheck(spAcc_Skin, static_cast<bool>(spAcc_Skin && spAcc_Skin->Sprite()));
    const bool skinTail = !row.img_tail.empty();
    ShowTail(list_Origin, list_Skin, kTail, skinTail);
    if (skinTail) Dress(spTail, row.img_tail);
}

void StaffSkinEquipUI::SetNormalSkin() {
    ShowAll(list_Origin, true);
    ShowAll(list_Skin, false);
    // ShowSkin may have turned this off in favour of the middle copy, so it is turned on again
    // here.
    SetActiveCheck(obj_Waer, true);
    SetActiveCheck(obj_Hat, true);
    SetActiveCheck(obj_Acc, true);
    // These three may still be on from the last skin, and are switched off by themselves so as not
    // to depend on what list_Skin holds.
    SetActiveCheck(obj_Waer_Middle, false);
    SetActiveCheck(obj_Waer_2, false);
    SetActiveCheck(obj_Hat_2, false);
}
