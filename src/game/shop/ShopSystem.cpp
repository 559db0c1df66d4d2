#include "game/shop/ShopSystem.h"

#include <algorithm>

#include "engine/scene/Timers.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/ui/screens/Loading.h"

namespace {

using Manager = Morvasta::InAppPurchaseManager;

bool Holds(std::string_view productId) {
    const auto& bought = GameRoot::UserData().BuyInappIds.Items();
    return std::ranges::find(bought, productId) != bought.end();
}

}  // namespace

void ShopSystem::Init() {
    // TODO(shop): the boxes, the daily box charge and the key-item boxes of the shop pages.
    NoAdsLite = Holds(Manager::NoAdsLite_productID);
    NoAds = Holds(Manager::NoAds_productID);
    if (NoAds && NoAdsLite) NoAdsLite = false;
    if (Holds(Manager::NoAds_Lite_Upgrade_productID)) {
        NoAds = true;
        NoAdsLite = false;
    }
    GameRoot::TreatSystem().AutoTreat = Holds("vriskorn_auto_candy");
    GameRoot::TreatSystem().CheckAutoTreat();
    // TODO(shop): AssignPackage, and again at each bought package and each change of the open event.
    state = ShopState::None;
    // TODO(shop): the world shop's daily pet pieces and the event box's dates.
}

void ShopSystem::InappPurchase(const std::string& product_id, int itemIdx, InAppPurchaseLocation location,
                               Callback<> OnSuccess, Callback<> OnFailed, int isSpecialSaleIdx) {
    if (const Ref<LoadingBasic> loading = GameRoot::Loading()) loading->Show(false, true);
    state = ShopState::Purchasing;
    curLocation = location;
    const auto completion = [this, product_id, OnSuccess, OnFailed](Manager::Result result) {
        if (const Ref<LoadingBasic> loading = GameRoot::Loading()) loading->Hide(true, {});
        state = ShopState::None;
        if (result == Manager::Result::Failed) {
            if (OnFailed) OnFailed();
            return;
        }
        Manager::AddBuyInappId(product_id);
        if (OnSuccess) OnSuccess();
        GameRoot::UserData().Save(true);
        if (GameRoot::PluginSystem().DataProp.IsIapCloudAutoSaveEnabled()) {
            GameRoot::WaitEndFrameCallback(
                {GameRoot::Lifetime(), [] { GameRoot::PluginSystem().DataProp.UpLoadData(); }});
        }
    };
    // Bound to the app: the goods are granted whatever became of the screen that sold them.
    GameRoot::InAppPurchaseManager().BuyProductID(product_id, itemIdx, isSpecialSaleIdx,
                                                  {GameRoot::Lifetime(), completion});
    LogEvent("m_purchase_popup", {{"idx", itemIdx},
                                  {"lv", GameRoot::UserData().CurMode->StageData.StageIdx},
                                  {"place", EnumName(location)},
                                  {"main_stage", GameRoot::UserData().mainData->StageData.StageIdx},
                                  {"special_sale", isSpecialSaleIdx}});
}

void ShopSystem::RefreshAdSkipCount(bool loadCheck, bool timeCheck) {
    if (!NoAdsLite || (loadCheck && !GameRoot::LoadComplete())) return;
    // TODO(shop): with timeCheck, nothing before the daily reset time of the boxes.
    static_cast<void>(timeCheck);
    UserDataSystem& user = GameRoot::UserData();
    const int stock = Morvasta::Define::ValueOr("noads_lite_skip_count", 0);
    const int held = user.GetItemData(Config::ItemIdx::AdSkip)->ItemCount();
    if (held < stock)
        user.SetReward(Config::RewardType::Item, static_cast<int>(Config::ItemIdx::AdSkip), BigInt(stock - held));
}
