#pragma once

#include "core/EnumNames.h"
#include "game/shop/ShopSystem.h"
#include "game/ui/framework/PageBases.h"

namespace Morvasta {
struct ShopPackageData;
}
class PackageComponent;

/// The offer page of one package at full size: its card, its purchase, and on success the record of it, its goods,
/// what owning it changes and the list of what came. One shows at a time; open it only through
/// `ProjectUtility::ShowPagePackage`.
class PagePackage : public Morvasta::FullScreenUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PagePackage"};
    /// Where a merge-energy offer was opened.
    NAMED_ENUM(Place, lacking, hud_plus, hud);

    void Describe(Fields& fields) override;

    void Show(ShopSystem::InAppPurchaseLocation location, int Idx, bool isShowStarter1);
    using FullScreenUI::Show;
    void BuyPackage(int idx);
    static void SetPackageReward(const Morvasta::ShopPackageData& Info);
    void SetPlace(Place value) { place = value; }
    void Hide() override;

    /// An offer page is showing, or is on its way: another one is refused.
    static bool ShowLock();
    static void SetShowLock(bool locked);

    int PackageIdx = -1;
    ShopSystem::InAppPurchaseLocation Location = ShopSystem::InAppPurchaseLocation::none;
    Place place = Place::lacking;
    Ref<PackageComponent> Package;

protected:
    void OnDestroy() override;

private:
    void ReleaseCard();
    /// Holds no page: the purchase's completion is bound to the app, and the page may be gone by then.
    static void OnBoughtPackage(int idx, const std::string& product, Place place);
    static void OnBoughtOffer(int idx, const std::string& product);

    Ref<SceneObject> Root;
};

namespace ProjectUtility {

/// Opens the offer page of a package (a `ShopPackage` or `ShopEtc` index), unless one shows already or the player is
/// in the daily adventure. `hideAction` runs when it closes. Tells whether the page opens.
/// With `over`, the page stands over that screen, from which it was opened.
bool ShowPagePackage(ShopSystem::InAppPurchaseLocation location, int idx, Callback<> hideAction = {},
                     bool isShowStarter1 = true, PagePackage::Place mergeEnergyPlace = PagePackage::Place::hud,
                     Ref<Morvasta::UIBase> over = {});

}  // namespace ProjectUtility
