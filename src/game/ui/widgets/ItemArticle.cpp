/*
 * Draws one reward cell, such as an item, costume, skin, pet or badge, and opens a matching detail
 * popup when it is clicked. `Set` stores the type, index and grade, switches on the look that
 * fits, fills its pictures and texts and finishes with the grade colours. The click handlers read
 * those stored fields, so the cell has to be filled before a click can show the right thing.
 * `ItemReward`, at the end, is a plainer cell that handles only its marks, its text and its empty
 * state.
 */
#include "game/ui/widgets/ItemArticle.h"

#include <algorithm>
#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/ui/ItemCostume.h"
#include "game/collection/ui/PetPopups.h"
#include "game/collection/ui/PopupCostumeDetail.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/BadgeSystem.h"
#include "game/guests/ui/BadgePopups.h"
#include "game/guests/ui/PageUniqueCustomer.h"
#include "game/progression/Economy.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/PopupItemDetail.h"

REGISTER_COMPONENT(ItemArticle);
REGISTER_COMPONENT(ItemReward);

namespace {

using Config::RewardType;

// `FoldGrade` sends 11 to Mystic, so items get the Mystic colours whatever grade was passed in.
constexpr int kItemGrade = 11;
constexpr int kUniqueCustomerFollower = 7991001;

// Most looks are optional in a layout; this lets the callers switch them without testing the link
// first.
void Switch(const Ref<SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

std::string Text(std::string_view key) {
    return LocalizeExtention::GetString(key);
}

}  // namespace

// `Root`, `Icon` and `Count` are required links because the code below uses them without a test.
// Making one optional means adding a check wherever it is used.
void ItemArticle::Describe(Fields& fields) {
    fields.Links("GradeBG", GradeBG);
    fields.Links("CountOutline", CountOutline);
    fields.Link("Root", Root);
    fields.Link("Icon", Icon);
    fields.Link("Count", Count);
    fields.OptionalLink("ItemInfoBtn", ItemInfoBtn);
    fields.Value("use-item-info", useItemInfoBtn);
    fields.OptionalLink("CostumeRoot", CostumeRoot);
    fields.OptionalLink("InfoBtn", InfoBtn);
    fields.OptionalLink("InfoSeasonPassBtn", InfoSeasonPassBtn);
    fields.OptionalLink("SewingCountRoot", SewingCountRoot);
    fields.OptionalLink("SewingCountText", SewingCountText);
    fields.OptionalLink("CustomerRoot", CustomerRoot);
    fields.OptionalLink("CustomerIcon", CustomerIcon);
    fields.OptionalLink("CustomerText", CustomerText);
    fields.OptionalLink("CustomerBtn", CustomerBtn);
    fields.OptionalLink("SkinRoot", SkinRoot);
    fields.OptionalLink("SkinIcon", SkinIcon);
    fields.OptionalLink("SkinText", SkinText);
    fields.OptionalLink("SkinBtn", SkinBtn);
    fields.OptionalLink("PetRoot", PetRoot);
    fields.OptionalLink("PetIcon", PetIcon);
    fields.OptionalLink("PetFrameIcon", PetFrameIcon);
    fields.OptionalLink("PetText", PetText);
    fields.OptionalLink("PetCountText", PetCountText);
    fields.OptionalLink("PetBtn", PetBtn);
    fields.OptionalLink("PetPieceIcon", PetPieceIcon);
    fields.OptionalLink("BadgeRoot", BadgeRoot);
    fields.OptionalLink("BadgeIcon", BadgeIcon);
    fields.OptionalLink("BadgeFrameIcon", BadgeFrameIcon);
    fields.OptionalLink("BadgeCountText", BadgeCountText);
    fields.OptionalLink("BadgeBtn", BadgeBtn);
}

// Handlers are attached once and read the cell's fields at the time of the click, so filling the
// cell again needs no new binding.
void ItemArticle::OnCreate() {
    if (InfoBtn) InfoBtn->onClick.Add(this, &ItemArticle::OnClickCostumeInfo);
    if (ItemInfoBtn) {
        if (useItemInfoBtn) {
            ItemInfoBtn->onClick.Add(this, &ItemArticle::OnClickItemInfo);
        } else {
            ItemInfoBtn->SetEnabled(false);
        }
    }
    if (CustomerBtn) CustomerBtn->onClick.Add(this, &ItemArticle::OnClick_Customer);
    if (InfoSeasonPassBtn) InfoSeasonPassBtn->onClick.Add(this, &ItemArticle::OnClickCostumePassInfo);
    if (SkinBtn) SkinBtn->onClick.Add(this, &ItemArticle::OnClick_Skin);
    if (PetBtn) {
        // Like the items' details, a pet's come only where the article offers them.
        if (useItemInfoBtn) {
            PetBtn->onClick.Add(this, &ItemArticle::OnClickPet);
        } else {
            PetBtn->SetEnabled(false);
        }
    }
    if (BadgeBtn) BadgeBtn->onClick.Add(this, &ItemArticle::OnClickBadge);
}

// `Root` is the general look, used by types that have no look of their own. The sewing count is
// switched off here because a reused cell may still show it from `SetSewingCount`.
void ItemArticle::ShowLook(int type) {
    const auto is = [type](RewardType kind) { return type == static_cast<int>(kind); };
    Root->SetActive(!is(RewardType::Costume) && !is(RewardType::UniqueCoustomer) && !is(RewardType::Skin) &&
                    !is(RewardType::Pet) && !is(RewardType::Badge));
    Switch(CostumeRoot, is(RewardType::Costume));
    Switch(SewingCountRoot, false);
    Switch(CustomerRoot, is(RewardType::UniqueCoustomer));
    Switch(SkinRoot, is(RewardType::Skin));
    Switch(PetRoot, is(RewardType::Pet));
    Switch(BadgeRoot, is(RewardType::Badge));
}

// A type of 0 or below hides the cell. A negative one also returns early, leaving the former type,
// index and look as they were.
void ItemArticle::Set(int type, int idx, int grade, const BigInt& count, std::string_view iconPath) {
    SetActive(type > 0);
    if (type < 0) return;
    Type = type;
    Idx = idx;
    Grade = grade;
    ShowLook(type);
    const auto icon = [idx](RewardType kind) { return ProjectUtility::GetRewardIconImg(kind, idx, -1); };
    switch (static_cast<RewardType>(type)) {
        case RewardType::UniqueCoustomer:
            if (CustomerIcon) CustomerIcon->SetSprite(Config::GetUniqueCustomerIcon(idx));
            if (const auto row = Morvasta::Customer_Info::GetData(idx); row && CustomerText) {
                CustomerText->SetText(Text(row->name));
            }
            break;
        case RewardType::Costume:
            // No level is passed in here, so the costume is shown at level 1; `SetCostume` is the
            // way to give another. The level must be set before the draw, which reads it.
            Level = 1;
            DrawCostumeCell();
            break;
        case RewardType::Skin: {
            if (SkinIcon) SkinIcon->SetSprite(icon(RewardType::Skin));
            const auto row = Morvasta::StaffSkin::GetData(idx);
            if (SkinText) SkinText->SetText(row ? Text(row->name) : "");
            break;
        }
        case RewardType::Pet: {
            // A given path replaces the main picture only; the piece icon still comes from the
            // pet's index.
            if (PetIcon) PetIcon->SetSprite(iconPath.empty() ? icon(RewardType::Pet) : Config::GetPetIconImg(iconPath));
            if (PetPieceIcon) PetPieceIcon->SetSprite(icon(RewardType::Pet));
            const auto row = Morvasta::PetInfo::GetData(idx);
            if (PetText) PetText->SetText(row ? Text(row->name) : "");
            // A count of zero or less shows as blank rather than as a number.
            if (PetCountText) PetCountText->SetText(count > BigInt(0) ? count.ToString() : "");
            if (row) {
                const auto grade = static_cast<Config::PetShowGrade>(row->show_grade);
                if (PetFrameIcon) PetFrameIcon->color = Config::GetImageColor("Item_Frame_PetGrade_" + EnumName(grade));
                // `SetGradeColor` reads a pet's `Grade` as a show grade, so the table's value
                // replaces the caller's. Without a row the caller's value stands.
                Grade = row->show_grade;
            }
            break;
        }
        case RewardType::Badge:
            if (BadgeIcon) {
                BadgeIcon->SetSprite(iconPath.empty() ? ProjectUtility::GetBadgeImg(idx, 0)
                                                      : Config::GetDynamicImg(iconPath));
            }
            if (BadgeCountText) BadgeCountText->SetText(count > BigInt(0) ? count.ToString() : "");
            if (const auto row = Morvasta::BadgeList::GetData(idx); row && BadgeFrameIcon) {
                // The badge's frame takes its colour from the badge's own grade in the table, not
                // from the `grade` argument.
                BadgeFrameIcon->color = BadgeSystem::GetBadgeColor(row->grade);
            }
            break;
        default: {
            if (iconPath.empty()) {
                Icon->SetSprite(ProjectUtility::GetRewardIconImg(static_cast<RewardType>(type), idx, grade));
            } else {
                // The shop's pictures are tried first, and the general ones serve when the path is
                // not found there.
                const Sprite shop = Config::GetDynamicShop(iconPath);
                Icon->SetSprite(shop ? shop : Config::GetDynamicImg(iconPath));
            }
            if (type == static_cast<int>(RewardType::ChapterPass)) {
                // A chapter pass shows the name of its region instead of a count. The index is the
                // pass number, so the region is reached through the pass row, and the text is
                // written only if both rows exist.
                const auto pass = Morvasta::ChapterPass::Find([idx](const auto& row) { return row.pass == idx; });
                const auto region = pass ? Morvasta::Region::GetData(pass->region) : nullptr;
                if (region) Count->SetText(LocalizeExtention::GetFormat("str_chapterpass", Text(region->region_name)));
            } else if (type == static_cast<int>(RewardType::NoAds)) {
                Count->SetText(Text("str_noads"));
            } else if (type == static_cast<int>(RewardType::Currency) &&
                       idx == static_cast<int>(Config::CurrencyID::Money)) {
                Count->SetText(Morvasta::MvUtility::CalculateMoneyToString(count));
            } else {
                Count->SetText(count.ToString());
            }
            // This comes after the icon lookup, which still uses the caller's grade; from here on
            // the fixed grade drives the colours and the detail popup.
            if (Type == static_cast<int>(RewardType::Item)) Grade = kItemGrade;
            break;
        }
    }
    SetGradeColor();
}

// Fills the cell with a costume of known grade and level. The fields are stored before
// `DrawCostumeCell` and `SetGradeColor` run, because both take their input from them and not from
// arguments.
void ItemArticle::SetCostume(int idx, int grade, int level) {
    Root->SetActive(false);
    Switch(CostumeRoot, true);
    Switch(SewingCountRoot, false);
    Idx = idx;
    Grade = grade;
    Level = level;
    Type = static_cast<int>(RewardType::Costume);
    DrawCostumeCell();
    SetGradeColor();
}

void ItemArticle::SetSewingCount(int count) {
    SetActive(true);
    Root->SetActive(true);
    Switch(CostumeRoot, false);
    Switch(SewingCountRoot, true);
    // The sewing count is not a table item, so it has no index. Its type is the popup's own
    // constant, which `OnClickItemInfo` passes on to that popup.
    Idx = -1;
    Type = PopupItemDetail::SewingCountType;
    Icon->SetSprite(Config::GetDynamicImg("Dynamic_Icon_SewingCount"));
    Count->SetText(Text("str_sewing_makecount"));
    if (SewingCountText) SewingCountText->SetText(std::to_string(count));
    SetGradeColor();
}

void ItemArticle::SetCountText(std::string_view text) {
    Count->SetText(text);
    SetGradeColor();
}

// Leaves the outline and frame colours alone, unlike `SetCountText`.
void ItemArticle::SetCurrencyCountText(std::string_view text) {
    Count->SetText(text);
}

// Only the customer, skin and pet looks have a name label of their own; costumes, badges and the
// general look give false.
bool ItemArticle::ShowsName() const {
    return std::ranges::any_of(std::array{CustomerRoot.Get(), SkinRoot.Get(), PetRoot.Get()},
                               [](const SceneObject* root) { return root && root->IsActive(); });
}

void ItemArticle::SetCustomerText(std::string_view text) {
    if (CustomerText) CustomerText->SetText(text);
}

void ItemArticle::SetPetText(std::string_view text) {
    if (PetText) PetText->SetText(text);
}

// Changes only what a click will refer to. Pictures, texts and grade stay as they are, so the
// caller has to draw the cell by other means.
void ItemArticle::SetOneTime(int type, int idx) {
    Type = type;
    Idx = idx;
}

// Squeezes a finer grade scale into the costume grades that have colours: 1 becomes Common, 3
// stays 3, 5 becomes Epic, 7 to 10 become Legendary and 11 or more Mystic.
int ItemArticle::FoldGrade(int grade) {
    if (grade < 2) return static_cast<int>(Config::CostumeGrade::Common);
    if (grade <= 4) return grade;
    if (grade <= 6) return static_cast<int>(Config::CostumeGrade::Epic);
    if (grade <= 10) return static_cast<int>(Config::CostumeGrade::Legendary);
    return static_cast<int>(Config::CostumeGrade::Mystic);
}

// Colours are looked up by names built from the grade. Pets use their show grade under one prefix
// for both colours; other types go through `FoldGrade`, so grade 5 asks for "Costume_Epic" as
// outline and "Costume_Frame_BG_Epic" as frame. `Type` and `Grade` must be final before this runs.
void ItemArticle::SetGradeColor() {
    const bool isPet = Type == static_cast<int>(RewardType::Pet);
    const std::string petGrade = EnumName(static_cast<Config::PetShowGrade>(Grade));
    const std::string costumeGrade = EnumName(static_cast<Config::CostumeGrade>(FoldGrade(Grade)));
    const Color outline = Config::GetTextColor(isPet ? "Item_PetGrade_" + petGrade : "Costume_" + costumeGrade);
    const Color frame = Config::GetImageColor(isPet ? "Item_PetGrade_" + petGrade : "Costume_Frame_BG_" + costumeGrade);
    for (const Ref<Label>& label : CountOutline) {
        if (label) label->SetOutlineColor(outline);
    }
    for (const Ref<Image>& image : GradeBG) {
        if (image) image->color = frame;
    }
}

void ItemArticle::OnClickItemInfo() {
    // A callback set on the cell replaces the popup entirely, and it is checked before the type,
    // so it also runs for NoAds.
    if (clickCB) return clickCB();
    if (Type == static_cast<int>(RewardType::NoAds)) return;
    GameRoot::UISystem().OpenUI<PopupItemDetail>(
        {this, [type = Type, idx = Idx, sprite = Icon->Sprite(), grade = Grade](PopupItemDetail& popup) {
             popup.Init(type, idx, sprite, grade);
         }});
}

void ItemArticle::DrawCostumeCell() {
    // Inactive children are searched too, so the cell is found even while its look is hidden.
    ItemCostume* cell = CostumeRoot ? CostumeRoot->GetInChildren<ItemCostume>(Search::IncludeInactive) : nullptr;
    if (!cell) return;
    cell->Set(Idx, Grade, Level, false, "");
    // Clicks on the inner costume cell are sent to this article's handler, which knows the level
    // and whether merging should be listed. The cell's own argument is not needed, as the index is
    // already stored.
    cell->clickAction = {this, [this](int) { OnClickCostumeInfo(); }};
}

void ItemArticle::OnClickCostumeInfo() {
    // In the seller's pack the detail also lists the costumes this one would merge into.
    const bool mergeable = showLocation == ShowLocation::Seller;
    GameRoot::UISystem().OpenUI<PopupCostumeDetail>(
        {this, [idx = Idx, grade = Grade, level = Level, mergeable](PopupCostumeDetail& popup) {
             popup.Show(idx, grade, level, mergeable);
         }});
}

// Here `clickCB` takes precedence, whereas `OnClickCostumeInfo`, reached from the plain button or
// the inner cell, opens the popup without consulting it.
void ItemArticle::OnClickCostumePassInfo() {
    if (clickCB) return clickCB();
    OnClickCostumeInfo();
}

void ItemArticle::OnClick_Customer() {
    // Below the constant, the event index is one less than the customer's: customer 5 gives 4.
    // From the constant upwards it is 0. The customer's own index is passed on unchanged either
    // way.
    const int eventIndex = Idx < kUniqueCustomerFollower ? Idx - 1 : 0;
    const int customer = Idx;
    GameRoot::UISystem().OpenUI<PopupUniqueCustomerInfo>(
        {this, [eventIndex, customer](PopupUniqueCustomerInfo& popup) { popup.Init(eventIndex, customer); }});
}

void ItemArticle::OnClick_Skin() {
    const int skin = Idx;
    GameRoot::UISystem().OpenUI<PopupCostumeSkinDetail>(
        {this, [skin](PopupCostumeSkinDetail& popup) { popup.ShowSkinInfo(skin); }});
}

void ItemArticle::OnClickPet() {
    const int pet = Idx;
    GameRoot::UISystem().OpenUI<PopupPetDetail>({this, [pet](PopupPetDetail& popup) { popup.Init(pet, false); }});
}

void ItemArticle::OnClickBadge() {
    const int badge = Idx;
    GameRoot::UISystem().OpenUI<PopupBadgeDetail>(
        {this, [badge](PopupBadgeDetail& popup) { popup.Init(badge, false, true); }});
}

void ItemReward::Describe(Fields& fields) {
    fields.Link("rewardIcon", rewardIcon);
    fields.OptionalLink("rewardText", rewardText);
    fields.Link("frameBG", frameBG);
    fields.OptionalLink("checkObj", checkObj);
    fields.OptionalLink("lockObj", lockObj);
    fields.OptionalLink("subIcon", subIcon);
}

// Sets the state of the cell, not its contents: the picture and text are left to the caller. The
// icon is enabled again because `SetEmpty` may have turned it off.
void ItemReward::Set([[maybe_unused]] int rewardType, [[maybe_unused]] int rewardIdx,
                     [[maybe_unused]] const BigInt& rewardValue, bool isCheck, bool isLock) {
    rewardIcon->SetEnabled(true);
    SetLock(isLock);
    Checked(isCheck);
}

void ItemReward::SetText(std::string_view text) {
    if (rewardText) rewardText->SetText(text);
}

void ItemReward::SetLock(bool value) {
    Switch(lockObj, value);
}

void ItemReward::Checked(bool value) {
    Switch(checkObj, value);
}

// Clears the icon, text and sub-icon only. The lock and check marks keep their state until
// `SetLock` and `Checked`, or `Set`, change them.
void ItemReward::SetEmpty() {
    rewardIcon->SetEnabled(false);
    SetText("");
    Switch(subIcon, false);
}
