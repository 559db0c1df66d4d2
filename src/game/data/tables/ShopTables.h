#pragma once

#include "game/data/Table.h"

namespace Morvasta {

/// The package offers, each with up to four contents.
struct ShopPackageData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(TextKey, desc);
    COLUMN(Int, shop_type);
    COLUMN(Int, show_type);
    COLUMN(Int, show_off_value);
    COLUMN(Int, element_type1);
    COLUMN(Int, element_idx1);
    COLUMN(Int, element_grade1);
    COLUMN(Int, element_count1);
    COLUMN(Int, element_type2);
    COLUMN(Int, element_idx2);
    COLUMN(Int, element_grade2);
    COLUMN(Int, element_count2);
    COLUMN(Int, element_type3);
    COLUMN(Int, element_idx3);
    COLUMN(Int, element_grade3);
    COLUMN(Int, element_count3);
    COLUMN(Int, element_type4);
    COLUMN(Int, element_idx4);
    COLUMN(Int, element_grade4);
    COLUMN(Int, element_count4);
    COLUMN(SpriteName, icon);
    COLUMN(Address, prefab);       // The package's page.
    COLUMN(Address, shop_prefab);  // Its cell in the shop.
    COLUMN(Text, product_id);
    COLUMN(Int, package_type);
    COLUMN(Int, order);
    COLUMN(Int, package_category);
    COLUMN(SpriteName, element_icon1);
    COLUMN(SpriteName, element_icon2);
    COLUMN(SpriteName, element_icon3);
    COLUMN(SpriteName, element_icon4);
    COLUMN(Int, time);
    COLUMN(Int, show_cooltime);  // Seconds before a limited package's page may show again.
    COLUMN(TextKey, hud_name);   // The short caption of its button on the HUD, which has room for one line only.
};
DESIGN_TABLE(ShopPackage, int);

/// The other store products: no-ads offers, passes and the like.
struct ShopEtcData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Text, product_id);
    COLUMN(SpriteName, icon);
    COLUMN(Address, prefab);
    COLUMN(Int, show_off_value);
    COLUMN(Int, order);
};
DESIGN_TABLE(ShopEtc, int);

/// The gem packs.
struct ShopCurrencyData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Int, gem_count);
    COLUMN(Float, price);
    COLUMN(Text, product_id);
    COLUMN(SpriteName, icon);
    COLUMN(Int, double_chance_count);  // How many purchases grant double gems.
};
DESIGN_TABLE(ShopCurrency, int);

/// The costume boxes on sale. One without dates is always on sale.
struct ShopSuitCaseData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Int, suitcase_idx);
    COLUMN(Int, key_idx);
    COLUMN(Int, price_type);
    COLUMN(Int, price);
    COLUMN(Int, type);
    COLUMN(Date, start_date);
    COLUMN(Date, end_date);
};
DESIGN_TABLE(ShopSuitCase, int);

/// The pet draws on sale, paid with a key or else with the price.
struct ShopPetClocheData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Int, group_idx);  // A group of PetRatio.
    COLUMN(Int, Key_type);
    COLUMN(Int, key_idx);
    COLUMN(Int, key_value);
    COLUMN(Int, price_type);
    COLUMN(Int, price_idx);
    COLUMN(Int, price_value);
};
DESIGN_TABLE(ShopPetCloche, int);

/// The goods of the world shop.
struct ShopWorldData : TableRow {
    COLUMN(Int, group);
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_count);
    COLUMN(Int, price_type);
    COLUMN(Int, price_idx);
    COLUMN(Int, price_value);
    COLUMN(Text, product_id);
    COLUMN(SpriteName, icon);
    COLUMN(Int, show_off_value);
};
DESIGN_TABLE(ShopWorld, PairKey);

/// The levels of the piggy bank.
struct PiggybankData : TableRow {
    COLUMN(Int, level);
    COLUMN(Int, get_gem_count);
    COLUMN(Int, min_gem_count);  // What it must hold before it can be bought.
    COLUMN(Int, max_gem_count);
    COLUMN(Int, shop_etc_idx);
    COLUMN(Int, sale);
    COLUMN(Int, disc_sale);
};
DESIGN_TABLE(Piggybank, int);

/// The reward for reaching each level of the piggy bank.
struct PiggybankRewardData : TableRow {
    COLUMN(Int, level);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_count);
    COLUMN(Text, reward_icon);
};
DESIGN_TABLE(PiggybankReward, int);

/// The chapter pass of each region.
struct ChapterPassData : TableRow {
    COLUMN(Int, region);
    COLUMN(Int, pass);
    COLUMN(Int, normal_reward);
    COLUMN(Int, reward);  // For the region's first stage; each further stage adds add_reward.
    COLUMN(Int, add_reward);
    COLUMN(Int, bonus);
    COLUMN(SpriteName, icon);
    COLUMN(Text, product_id);
    COLUMN(Int, show_off_value);
};
DESIGN_TABLE(ChapterPass, int);

/// The dated special sales.
struct SpecialSaleInfoData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Text, name);
    COLUMN(Date, start_date);
    COLUMN(Date, end_date);
    COLUMN(IntList, limit_package);
    COLUMN(Int, x2_rev_off);
    COLUMN(Int, no_ads_off);
    COLUMN(Int, piggy_off);
    COLUMN(Int, seller_off);
    COLUMN(Int, skin_off);
    COLUMN(Int, bundle);  // The bundle of SpecialSaleList on sale.
    COLUMN(Int, daily_rotation_last_order);
    COLUMN(Int, purchase_reward_type);
    COLUMN(Int, purchase_reward_idx);
    COLUMN(Int, purchase_reward_grade);
    COLUMN(Int, purchase_reward_count);
    COLUMN(Text, icon);
};
DESIGN_TABLE(SpecialSaleInfo, int);

/// The items of each sale bundle.
struct SpecialSaleListData : TableRow {
    COLUMN(Int, bundle);
    COLUMN(Int, idx);
    COLUMN(Int, show_type);
    COLUMN(Int, package_idx);
    COLUMN(Int, switch_off);
    COLUMN(Int, switch_bundle);  // The bundle whose item replaces this one once it is bought.
    COLUMN(Text, switch_product_id);
    COLUMN(Address, banner_prefab);
};
DESIGN_TABLE(SpecialSaleList, PairKey);

/// The ladder of gems paid by an ad's revenue.
struct EcpmAdsInfoData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Float, value);  // The highest revenue of this step.
    COLUMN(Int, gem);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(EcpmAdsInfo, int);

/// A spare revenue ladder.
struct EcpmAdsData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Float, value);
    COLUMN(Int, gem);
    COLUMN(SpriteName, icon);
};
DESIGN_TABLE(EcpmAds, int);

}  // namespace Morvasta
