/*
 * Four small scene components that fill labels, pictures and visibility for package offers from
 * the shop, event and pet tables. RevenueX2Package draws on activation and again when the offer
 * page it opened calls back. BoxOpenNotiObj subscribes once on creation and then follows the
 * shop's reactive box list, while the other two write their texts on activation only, so a change
 * made while they are shown appears at the next activation. A missing table row leads to a hidden
 * object, a blank text or one left as it was.
 */
#include "game/shop/ui/PackageAddOns.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/ui/PetPopups.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ui/PagePackage.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(RevenueX2Package);
REGISTER_COMPONENT(BoxOpenNotiObj);
REGISTER_COMPONENT(RapidPackageInfo);
REGISTER_COMPONENT(PetPackageLocal);

namespace {

const Morvasta::ShopEtcData* Revenue() {
    const auto row = Morvasta::ShopEtc::GetData(ShopSystem::MultiRevenue);
    return row ? row.Get() : nullptr;
}

}  // namespace

void RevenueX2Package::Describe(Fields& fields) {
    fields.Link("package", package);
    fields.Link("buyBtn", buyBtn);
    fields.OptionalLink("priceText", priceText);
    fields.Value("place", place);
}

void RevenueX2Package::OnCreate() {
    buyBtn->onClick.Add(this, &RevenueX2Package::OnClick_Buy);
}

void RevenueX2Package::OnActivate() {
    Draw();
}

void RevenueX2Package::Draw() {
    // Null when the table has no such row; the package is then hidden just as if it were bought,
    // and the price goes blank.
    const Morvasta::ShopEtcData* row = Revenue();
    package->SetActive(row && !ProjectUtility::IsBuyInappCheck(row->product_id));
    if (priceText) priceText->SetText(row ? ProjectUtility::GetInappPrice(row->product_id) : std::string());
}

void RevenueX2Package::OnClick_Buy() {
    // The offer page stands over the screen this button is on.
    Morvasta::UIBase* owner = Object().GetInParents<Morvasta::UIBase>();
    // The purchase location comes from this button's own `place` field, while the page is told
    // `hud` whatever that field holds. When the page calls back, Draw asks again whether the
    // product is bought, so the button can go without waiting for the next activation.
    ProjectUtility::ShowPagePackage(place, ShopSystem::MultiRevenue,
                                    {this,
                                     [this] {
                                         GameRoot::UISystem().RecoveryUIOrder<PagePackage>();
                                         Draw();
                                     }},
                                    true, PagePackage::Place::hud, Ref<Morvasta::UIBase>(owner));
}

void BoxOpenNotiObj::Describe(Fields& fields) {
    fields.Link("BoxImg", BoxImg);
}

void BoxOpenNotiObj::OnCreate() {
    ShopSystem& shop = GameRoot::ShopSystem();
    // The subscriptions are made on creation, not activation, because CheckOpenBoxCount
    // deactivates this very object: hidden with no boxes, it must still hear of the first one
    // added.
    shop.EnableOpenBoxProperty.OnChange(watches, [this](int idx) { OnChangeOpenBox(idx); });
    shop.EnableOpenBox.added.Add(watches, [this](const int&) { CheckOpenBoxCount(); });
    shop.EnableOpenBox.removed.Add(watches, [this](const int&) { CheckOpenBoxCount(); });
    shop.EnableOpenBox.reset.Add(watches, [this] { CheckOpenBoxCount(); });
    CheckOpenBoxCount();
}

void BoxOpenNotiObj::CheckOpenBoxCount() {
    Object().SetActive(GameRoot::ShopSystem().EnableOpenBox.Count() > 0);
}

void BoxOpenNotiObj::OnChangeOpenBox(int idx) {
    const ReactiveList<int>& boxes = GameRoot::ShopSystem().EnableOpenBox;
    // `idx` is a position in the box list, not a box's own index. With two boxes 0 and 1 pass,
    // while -1 or 2 leaves the last picture in place.
    if (idx < 0 || idx >= boxes.Count()) return;
    const auto box = Morvasta::ShopSuitCase::GetData(boxes[idx]);
    if (!box) return;
    const auto suitcase = Morvasta::Suitcase::GetData(box->suitcase_idx);
    if (suitcase) BoxImg->SetSprite(Config::GetHUDImage(suitcase->icon));
}

// ------------------------------------------------------------------------------------------------ RapidPackageInfo

void RapidPackageInfo::Describe(Fields& fields) {
    fields.Link("PackageDesc", PackageDesc);
    fields.Link("FullCountText", FullCountText);
    fields.Link("DescText", DescText);
}

void RapidPackageInfo::OnActivate() {
    const Morvasta::EventSystem& events = GameRoot::EventSystem();
    const auto theme = Morvasta::EventMap::GetData(events.CurOpenedEventTheme);
    // Without a theme row the three labels keep the text they had.
    if (!theme) return;
    const std::string name = LocalizeExtention::GetString(theme->name);
    PackageDesc->SetText(LocalizeExtention::GetFormat("str_desc_rapidcat_package_1", name));
    FullCountText->SetText(
        LocalizeExtention::GetFormat("str_rapidcat_add", std::to_string(events.event_rapidcat_max_count)));
    DescText->SetText(LocalizeExtention::GetFormat("str_event_rapidcat_purchase_desc", name));
}

// ------------------------------------------------------------------------------------------------- PetPackageLocal

void PetPackageLocal::Describe(Fields& fields) {
    fields.Value("petIndex", petIndex);
    fields.Link("skillInfoText", skillInfoText);
    fields.Link("skillValueText", skillValueText);
    fields.OptionalLink("icon", icon);
}

void PetPackageLocal::OnActivate() {
    const auto pet = Morvasta::PetInfo::GetData(petIndex);
    const auto skill = pet ? Morvasta::PetSkill::GetData(pet->skill_idx) : nullptr;
    skillInfoText->SetText(pet ? PetTexts::Skill(*pet) : std::string());
    if (icon && skill) icon->SetSprite(Config::GetDynamicImg(skill->skill_icon));
    const Morvasta::PetUpgradeData* top = nullptr;
    for (const Morvasta::PetUpgradeData& row : Morvasta::PetUpgrade::DataList()) {
        // Scans the whole table for the highest level of the pet's grade, so row order doesn't
        // matter: levels 1, 5, 3 settle on 5. On equal levels the earlier row stays.
        if (pet && row.grade == pet->pet_grade && (!top || row.level > top->level)) top = &row;
    }
    skillValueText->SetText(top ? LocalizeExtention::GetFormat("str_desc_pet_package_upgrade_max_value",
                                                               ProjectUtility::GetThousandCommaText(top->value))
                                : std::string());
}
