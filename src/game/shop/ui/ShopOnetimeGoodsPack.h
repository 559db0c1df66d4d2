#pragma once

#include <vector>

#include "core/Lifetime.h"
#include "game/shop/ui/PackageCell.h"

namespace Morvasta {
struct OneTimeEventShopData;
}

/// The shop's card of the one-time event's store package of the largest size whose purchase limit is not reached:
/// bought from the card itself; once the limit of a size is used up, the tab moves on to the next size.
class ItemShopOnetimeGoodsPack : public PackageCell {
public:
    static constexpr const char* kTemplate = "UI/Package/ItemPackage_OnetimePack";

    void Describe(Fields& fields) override;
    /// Binds the card to a package; `buyCallBack` runs after a limited package is bought.
    void SetInfo(const Morvasta::OneTimeEventShopData* row, Callback<> buyCallBack);
    void DrawLimit();
    void OnClick_Buy();
    int Order() const { return order; }

    /// The red-dot key of the one-time package of a size.
    static std::string ReddotKey(int order);

private:
    void OnCreate() override;

    Ref<Label> text_BePrice;
    std::vector<Ref<SceneObject>> list_BG;
    std::vector<Ref<SceneObject>> list_Frame;
    const Morvasta::OneTimeEventShopData* data = nullptr;
    Callback<> buyCB;
    int order = 1;
};
