/*
 * Offers and starts a timed loan of the costumes in one starter package. `IsOffered` decides
 * whether the popup is due, `Init` shows the costumes, and the button adds and equips them with
 * one shared expiry. The trial count in the user data links the two ends: the button raises it,
 * and from then on `IsOffered` answers false.
 */
#include "game/shop/ui/StarterTryout.h"

#include <array>
#include <memory>

#include "engine/ui/Button.h"
#include "game/collection/CostumeTryouts.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/ShopTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/staff/IStaff.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/CollectionRecords.h"
#include "game/services/Analytics.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupStartPackExperience);

namespace {

constexpr int kClosetPackage = Morvasta::InAppPurchaseManager::Starter3_PackageIdx;
constexpr int kCostume = static_cast<int>(Config::RewardType::Costume);

// One reward slot of a package row, its four columns gathered so that they can be looped over
// together.
struct Content {
    int type, idx, grade, count;
};

std::array<Content, 4> ContentsOf(const Morvasta::ShopPackageData& row) {
    return {{{row.element_type1, row.element_idx1, row.element_grade1, row.element_count1},
             {row.element_type2, row.element_idx2, row.element_grade2, row.element_count2},
             {row.element_type3, row.element_idx3, row.element_grade3, row.element_count3},
             {row.element_type4, row.element_idx4, row.element_grade4, row.element_count4}}};
}

}  // namespace

void PopupStartPackExperience::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("btn", btn);
    fields.Links("itemArticles", itemArticles);
}

void PopupStartPackExperience::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, &PopupStartPackExperience::OnClickBtn);
}

// Needs the design switch at 1, no earlier trial and the package row present. A missing switch
// reads as 0, so nothing is offered.
bool PopupStartPackExperience::IsOffered() {
    return Morvasta::Define::ValueOr("starter_package_tryout_onoff", 0) == 1 &&
           GameRoot::UserData().GetRecordCount(Config::RecordCountKeys::StarterPackageTrialCount) == 0 &&
           Morvasta::ShopPackage::GetData(kClosetPackage);
}

void PopupStartPackExperience::Init() {
    const auto row = Morvasta::ShopPackage::GetData(kClosetPackage);
    if (!row) return;
    const auto contents = ContentsOf(*row);
    for (size_t i = 0; i < itemArticles.size(); ++i) {
        ItemArticle& cell = *itemArticles[i];
        // Cell i stands for slot i. Slots of other types hide their cell and leave a gap in the
        // numbering, and cells past the fourth are hidden as well.
        const bool costume = i < contents.size() && contents[i].type == kCostume;
        cell.Object().SetActive(costume);
        if (costume) cell.Set(contents[i].type, contents[i].idx, contents[i].grade, contents[i].count);
    }
    LogStageEvent("m_try_costume_popup");
}

void PopupStartPackExperience::OnClickBtn() {
    const int duration = Morvasta::Define::ValueOr("starter_package_tryout_duration", 0);
    const auto row = Morvasta::ShopPackage::GetData(kClosetPackage);
    if (!row) return;
    // Computed once, so the costumes, the staff member's progress display and the expiry check end
    // at the same moment: 600 seconds from 12:00 gives 12:10.
    const DateTime expire = TimeSystem::GetCurTime().AddSeconds(duration);
    UserDataSystem& user = GameRoot::UserData();
    for (const Content& content : ContentsOf(*row)) {
        if (content.type != kCostume) continue;
        auto costume = std::make_shared<CostumeData>();
        costume->CostumeIdx = content.idx;
        costume->CostumeGrade = content.grade;
        costume->CostumeLevel = 1;
        costume->SetExpireDate(expire);
        user.AddCostume(costume, 0, false);
        // Equips by the entry's own `Idx`, read after the costume is added, and not by
        // `CostumeIdx`, which names the kind of costume.
        user.EquipCostume(costume->Idx);
    }
    // The progress display needs a restaurant scene with its main staff member; without either,
    // the costumes are still lent.
    if (InGameRestaurant* restaurant = InGameRestaurant::Current()) {
        if (IStaff* boss = restaurant->GetMainStaff()) {
            boss->LoadExpireCostumeProgress(Config::GetHUDImage(row->icon), duration, expire);
        }
    }
    ProjectUtility::StartCostumeExpireCheck(expire);
    LogStageEvent("m_try_costume");
    // Counted before saving, so the stored data holds the costumes and the used trial together.
    user.AddRecordCount(Config::RecordCountKeys::StarterPackageTrialCount, 1);
    user.Save();
    Hide();
}
