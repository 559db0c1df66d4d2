#pragma once

#include "game/data/Table.h"

namespace Morvasta {

/// The costumes of the player's cat.
struct CostumeInfoData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Int, parts);  // A Config::CostumeParts.
    COLUMN(Int, special_ability1_type);
    COLUMN(Int, special_ability1_value);
    COLUMN(Int, special_ability2_type);
    COLUMN(Int, special_ability2_value);
    COLUMN(Int, special_ability3_type);
    COLUMN(Int, special_ability3_value);
    COLUMN(Int, special_ability4_type);
    COLUMN(Int, special_ability4_value);
    COLUMN(SpriteName, icon_basic);
    COLUMN(SpriteName, icon_revolution);  // The evolved look.
    COLUMN(Bool, used_in_suitcase);
};
DESIGN_TABLE(CostumeInfo, int);

/// What it takes to merge a costume into the next grade.
struct CostumeMergeData : TableRow {
    COLUMN(Int, step);                     // The grade being merged.
    COLUMN(Int, ingredient_costume_type);  // 1: copies of the same costume; 2: any costumes of the same part.
    COLUMN(Int, costume_type_grade);
    COLUMN(Int, costume_count);
};
DESIGN_TABLE(CostumeMerge, int);

/// The levels and prices of each costume grade.
struct CostumeUpgradeData : TableRow {
    COLUMN(Int, grade);
    COLUMN(Text, grade_name);
    COLUMN(Int, max_level);
    COLUMN(Int, value);
    COLUMN(Int, value_add);
    COLUMN(Int, upgrade_cost);
    COLUMN(Int, upgrade_cost_add);
    COLUMN(Int, upgrade_grade_cost);  // A grade-up sums this over the grades it passes.
    COLUMN(Int, seller_cost);
    COLUMN(Int, sewing_costume_ratio);
};
DESIGN_TABLE(CostumeUpgrade, int);

/// The kinds of costume box.
struct SuitcaseData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(Int, fixed_count);  // Every so many openings draw at fixed_grade; 0 or less: never.
    COLUMN(Int, fixed_grade);
    COLUMN(Int, fixed_count2);  // A second cycle, which wins when both fall on one opening.
    COLUMN(Int, fixed_grade2);
    COLUMN(SpriteName, icon);
    COLUMN(SpriteName, big_icon);
    COLUMN(Text, prefab);  // The name its box sprites begin with: _Top_1 (shut), _Top_2 (open), _Bottom.
    COLUMN(Int, showorder);
};
DESIGN_TABLE(Suitcase, int);

/// The levels of each box, with the weight of each costume grade.
struct SuitcaseUpgradeData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, level);
    COLUMN(Int, upgrade_count);  // The openings needed to pass the level.
    COLUMN(Int, grade1_ratio);
    COLUMN(Int, grade2_ratio);
    COLUMN(Int, grade3_ratio);
    COLUMN(Int, grade4_ratio);
    COLUMN(Int, grade5_ratio);
    COLUMN(Int, grade6_ratio);
    COLUMN(Int, grade7_ratio);
    COLUMN(Int, grade8_ratio);
    COLUMN(Int, grade9_ratio);
    COLUMN(Int, grade10_ratio);
    COLUMN(Int, grade11_ratio);
};
DESIGN_TABLE(SuitcaseUpgrade, PairKey);

/// The reward for reaching each box level.
struct SuitCaseRewardData : TableRow {
    COLUMN(Int, level);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_grade);
    COLUMN(Int, reward_count);
};
DESIGN_TABLE(SuitCaseReward, int);

/// The pets.
struct PetInfoData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, pet_grade);   // A Config::PetGrade.
    COLUMN(Int, show_grade);  // A Config::PetShowGrade.
    COLUMN(Int, get_type);    // A Config::PetGetType.
    COLUMN(Int, skill_idx);
    COLUMN(TextKey, name);
    COLUMN(Address, pet_prefab_1);
    COLUMN(Int, evol_lv);
    COLUMN(SpriteName, pet_icon_before);
    COLUMN(SpriteName, pet_icon_after);
    COLUMN(Int, pet_need_count);       // The pieces that unlock it.
    COLUMN(Int, pet_day_limit_ratio);  // The weight in the world shop's daily pick.
    COLUMN(Int, pet_day_limit_type);
    COLUMN(Int, pet_day_limit_idx);
    COLUMN(Int, pet_day_limit_cost);
    COLUMN(Text, product_id);
    COLUMN(Int, proudct_idx);
};
DESIGN_TABLE(PetInfo, int);

/// The weighted entries of each pet draw.
struct PetRatioData : TableRow {
    COLUMN(Int, group);
    COLUMN(Int, order);
    COLUMN(Int, reward_type);
    COLUMN(Int, pet_idx);
    COLUMN(Int, piece_value);
    COLUMN(Int, ratio);
};
DESIGN_TABLE(PetRatio, PairKey);

/// The weighted entries of each draw of pet upgrade materials.
struct PetFishRatioData : TableRow {
    COLUMN(Int, group);
    COLUMN(Int, order);
    COLUMN(Int, reward_type);
    COLUMN(Int, reward_idx);
    COLUMN(Int, reward_value);
    COLUMN(Int, ratio);
};
DESIGN_TABLE(PetFishRatio, PairKey);

/// The pets' skills.
struct PetSkillData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, skill_type);  // 1: a passive buff; the other kinds are triggered.
    COLUMN(Int, buff_type);
    COLUMN(Int, buff_value);
    COLUMN(Int, buff_tatget);
    COLUMN(Int, CoolTime);
    COLUMN(Int, skill_duration);
    COLUMN(TextKey, skill_desc);
    COLUMN(SpriteName, skill_icon);
};
DESIGN_TABLE(PetSkill, int);

/// A pet's value and level-up price by grade and level.
struct PetUpgradeData : TableRow {
    COLUMN(Int, grade);
    COLUMN(Int, level);
    COLUMN(Int, value);
    COLUMN(Int, cost_type);
    COLUMN(Int, cost_idx);
    COLUMN(Int, cost_value);
};
DESIGN_TABLE(PetUpgrade, PairKey);

/// The staff skins.
struct StaffSkinData : TableRow {
    COLUMN(Int, idx);
    COLUMN(TextKey, name);
    COLUMN(TextKey, desc);
    COLUMN(TextKey, unlock_type_desc);
    COLUMN(SpriteName, icon);
    COLUMN(Int, grade);
    COLUMN(Int, unlock_type);  // A Config::E_STAFF_SKIN_UNLOCK.
    COLUMN(Int, unlock_value);
    COLUMN(Int, price_type);
    COLUMN(Int, price_idx);
    COLUMN(Int, price_value);
    COLUMN(Int, product_id_idx);
    COLUMN(Text, product_id);
    COLUMN(Int, ability_value);
    COLUMN(Date, start_date);
    COLUMN(Date, end_date);
};
DESIGN_TABLE(StaffSkin, int);

/// The pictures of each skin for each kind of staff cat.
struct StaffSkinImgData : TableRow {
    COLUMN(Int, idx);
    COLUMN(Int, staff_type);
    COLUMN(SpriteName, img_hat_front_1);
    COLUMN(SpriteName, img_hat_front_2);
    COLUMN(SpriteName, img_hat_back);
    COLUMN(Int, img_hat_order);
    COLUMN(Int, img_hat_back_order);
    COLUMN(SpriteName, img_wear_front_1);
    COLUMN(SpriteName, img_wear_front_2);
    COLUMN(SpriteName, img_wear_back);
    COLUMN(SpriteName, img_arm_L);
    COLUMN(SpriteName, img_arm_R);
    COLUMN(SpriteName, img_acc_front);
    COLUMN(SpriteName, img_acc_back);
    COLUMN(SpriteName, img_tail);
    COLUMN(SpriteName, img_wing_L);
    COLUMN(SpriteName, img_wing_L_B);
    COLUMN(SpriteName, img_wing_R);
    COLUMN(SpriteName, img_wing_R_B);
};
DESIGN_TABLE(StaffSkinImg, PairKey);

}  // namespace Morvasta
