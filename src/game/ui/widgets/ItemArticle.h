#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/BigInt.h"
#include "core/EnumNames.h"
#include "engine/scene/Component.h"

class Button;
class Image;
class Label;

/// The one reward slot of the game: a reward's icon, its amount and its grade's colours, in the look that suits its
/// kind, and its details on a tap.
///
///     cell->Set(static_cast<int>(Config::RewardType::Currency), 2, 0, BigInt(1500));
class ItemArticle : public Component {
public:
    NAMED_ENUM(ShowLocation, None, Seller);

    void Describe(Fields& fields) override;

    /// A type of 0 hides the cell; a negative one hides it and changes nothing else.
    void Set(int type, int idx, int grade, const BigInt& count, std::string_view iconPath = {});
    void SetCostume(int idx, int grade, int level);
    void SetSewingCount(int count);
    void SetCountText(std::string_view text);
    void SetCurrencyCountText(std::string_view text);
    void SetCustomerText(std::string_view text);
    void SetPetText(std::string_view text);
    /// A guest, a skin or a pet shows its name under the cell, where its caller leaves room.
    bool ShowsName() const;
    /// For a caller that draws the cell itself.
    void SetOneTime(int type, int idx);
    /// Replaces the details that a tap would open.
    void SetClickCB(Callback<> callback) { clickCB = std::move(callback); }
    void SetGradeColor();
    /// A grade as the costume colours know it.
    static int FoldGrade(int grade);

    void OnClickItemInfo();
    void OnClickCostumeInfo();
    void DrawCostumeCell();
    void OnClickCostumePassInfo();
    void OnClick_Customer();
    void OnClick_Skin();
    void OnClickPet();
    void OnClickBadge();

    int Type = 0;
    int Idx = 0;
    int Grade = 0;
    int Level = 1;
    ShowLocation showLocation = ShowLocation::None;
    bool useItemInfoBtn = true;

private:
    void OnCreate() override;
    void ShowLook(int type);

    std::vector<Ref<Image>> GradeBG;
    std::vector<Ref<Label>> CountOutline;
    Ref<SceneObject> Root;
    Ref<Image> Icon;
    Ref<Label> Count;
    Ref<Button> ItemInfoBtn;
    Ref<SceneObject> CostumeRoot;
    Ref<Button> InfoBtn;
    Ref<Button> InfoSeasonPassBtn;
    Ref<SceneObject> SewingCountRoot;
    Ref<Label> SewingCountText;
    Ref<SceneObject> CustomerRoot;
    Ref<Image> CustomerIcon;
    Ref<Label> CustomerText;
    Ref<Button> CustomerBtn;
    Ref<SceneObject> SkinRoot;
    Ref<Image> SkinIcon;
    Ref<Label> SkinText;
    Ref<Button> SkinBtn;
    Ref<SceneObject> PetRoot;
    Ref<Image> PetIcon;
    Ref<Image> PetFrameIcon;
    Ref<Label> PetText;
    Ref<Label> PetCountText;
    Ref<Button> PetBtn;
    Ref<Image> PetPieceIcon;
    Ref<SceneObject> BadgeRoot;
    Ref<Image> BadgeIcon;
    Ref<Image> BadgeFrameIcon;
    Ref<Label> BadgeCountText;
    Ref<Button> BadgeBtn;
    Callback<> clickCB;
};

/// A smaller reward cell with a lock and a check mark; its icon is the one its layout or its caller gave.
class ItemReward : public Component {
public:
    void Describe(Fields& fields) override;

    void Set(int rewardType, int rewardIdx, const BigInt& rewardValue, bool isCheck, bool isLock);
    void SetText(std::string_view text);
    void SetLock(bool value);
    void UnLock() { SetLock(false); }
    void Checked(bool value);
    void SetEmpty();

private:
    Ref<Image> rewardIcon;
    Ref<Label> rewardText;
    Ref<Image> frameBG;
    Ref<SceneObject> checkObj;
    Ref<SceneObject> lockObj;
    Ref<SceneObject> subIcon;
};
