/*
 * Offers rapid cats for the event restaurant: one for a while through an ad, one for good through
 * the store, or a whole team as a package. The saved list EventStaffs is the state behind it all,
 * and the counts of bought, timed and special hires taken from it decide what each popup shows.
 * Every hire goes to the event stage if one stands and into the save otherwise. The main popup
 * opens the other two: a table of all levels, and a one-time suggestion to take the package, which
 * calls back into the main popup if the player still wants a single cat.
 */
#include "game/events/ui/PopupRapidCat.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/restaurant/scene/InGameRestaurant.h"
#include "game/restaurant/scene/InGameRestaurantStage.h"
#include "game/restaurant/ui/InGameMarkers.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/shop/ui/PagePackage.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

REGISTER_COMPONENT(ItemRapidAbility);
REGISTER_COMPONENT(PopupRapidCat);
REGISTER_COMPONENT(PopupRapidCatInfo);
REGISTER_COMPONENT(PopupRapidCatPackageInfo);

namespace {

/// The single rapid cat for good; the package of a whole team is `ShopSystem::AllRapidCat`.
constexpr int kOneRapidCat = 100001;

Morvasta::EventSystem& Events() {
    return GameRoot::EventSystem();
}

const auto& Hires() {
    return GameRoot::UserData().userEventData->EventStaffs;
}

// A hire without an end time is one for good. Empty entries in the list are passed over here and
// in the two counts below.
int Bought() {
    return static_cast<int>(
        std::ranges::count_if(Hires(), [](const auto& hire) { return hire && hire->EndTime == DateTime(); }));
}

// Tests whether an end time is set, not whether it has passed, so a timed hire counts until it is
// taken off the list.
int Timed() {
    return static_cast<int>(
        std::ranges::count_if(Hires(), [](const auto& hire) { return hire && hire->EndTime != DateTime(); }));
}

// The special mark is independent of the end time, so a special hire that runs out is counted here
// and in Timed as well.
int Special() {
    return static_cast<int>(
        std::ranges::count_if(Hires(), [](const auto& hire) { return hire && hire->IsSpecialRapid; }));
}

bool TutorialRuns() {
    return GameRoot::TutorialSystem().IsActive(TutorialSystem::Tuto_RapidCat, false);
}

// Null outside the event game, and also inside it while no restaurant or no stage stands, so
// callers need a second way for that case.
InGameRestaurantStage* EventStage() {
    if (GameRoot::CurGameType() != GameType::Event) return nullptr;
    InGameRestaurant* restaurant = InGameRestaurant::Current();
    return restaurant ? restaurant->CurInGameStage.Get() : nullptr;
}

// Used with (true, false) after an ad, (true, true) for the free hire and (false, false) after a
// purchase.
void Hire(bool isAd, bool isSpecial) {
    if (InGameRestaurantStage* stage = EventStage()) {
        stage->AddEventStaff(isAd, isSpecial);
    } else {
        // Paid while no event stage stands (a reload, or the game gone home while the store or the ad answered): the
        // hire waits in the save, and the event stage puts it to work when it loads.
        InGameRestaurantStage::RecordEventStaff(isAd, isSpecial);
    }
}

}  // namespace

void ProjectUtility::HireAllRapidCats() {
    if (InGameRestaurantStage* stage = EventStage()) return stage->AddAllEventStaff();
    // Away from the event stage the team waits in the save, numbered from 1 as on the stage; the event stage sets
    // every cat to work when it loads.
    auto& hires = GameRoot::UserData().userEventData->EventStaffs;
    // Numbers go on from the last hire: if its Idx is 4 the team starts at 5, and a team of 5
    // takes 5 to 9. An empty list, or an empty last entry, starts at 1.
    const int first = hires.Count() > 0 && hires[hires.Count() - 1] ? hires[hires.Count() - 1]->Idx + 1 : 1;
    for (int i = 0; i < Events().event_rapidcat_max_count; ++i) {
        auto hire = std::make_shared<EventStaffData>();
        // The default end time is what makes these cats permanent, and what Bought counts them by.
        hire->Init(first + i, DateTime(), false);
        hires.Add(hire);
    }
    GameRoot::UserData().Save();
}

namespace {

// Gives an empty text when the shop row, its product id or the store's product is missing, so the
// price label may be blank but never shows a made-up price.
std::string OnePrice() {
    const auto row = Morvasta::ShopEtc::GetData(kOneRapidCat);
    if (!row || row->product_id.empty()) return {};
    const auto product = GameRoot::InAppPurchaseManager().GetProduct(row->product_id);
    return product ? ProjectUtility::GetInappPrice(&*product) : std::string();
}

// Does nothing for a link that is not set, so a layout may lack the widget. For a Ref<SceneObject>
// this plain overload wins over the template below, which goes through the widget's object.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const Ref<T>& widget, bool shown) {
    if (widget) widget->Object().SetActive(shown);
}

/// Fills rows 0 to `last` of a list with the levels 1 to `last` + 1, and hides the rest.
template <class Each>
void FillAbilities(const std::vector<Ref<ItemRapidAbility>>& rows, int last, Each each) {
    // Row i looks up level i + 1. With 5 rows and last = 2, rows 0 to 2 show levels 1 to 3 and
    // rows 3 and 4 are hidden; last = -1 hides them all. The callback runs for shown rows only,
    // after their texts are set.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Ref<ItemRapidAbility>& row = rows[static_cast<std::size_t>(i)];
        if (!row) continue;
        const auto level = Morvasta::RapidCat::GetData(i + 1);
        const bool shown = i <= last && level;
        row->Object().SetActive(shown);
        if (!shown) continue;
        row->SetAbility(level->idx, level->ability_type, level->ability_value);
        each(*row, i);
    }
}

// Level 3 gives Dynamic_Icon_Rapid_03; the 0 is part of the name, not padding.
std::string LevelIcon(int level) {
    return Format("Dynamic_Icon_Rapid_0{0}", level);
}

}  // namespace

void ItemRapidAbility::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Link("Desc", Desc);
    // Optional because not every layout of the row has a level label; SetAbility tests for it
    // before writing.
    fields.OptionalLink("Level", Level);
    fields.Link("CurrentObj", CurrentObj);
    fields.Link("NextObj", NextObj);
}

void ItemRapidAbility::SetAbility(int level, int type, int value) {
    // The text is picked by ability type alone. The value is accepted so that callers can pass a
    // whole table row, and the cast keeps the unused parameter from raising a warning.
    static_cast<void>(value);
    Desc->SetText(LocalizeExtention::GetString(Format("str_name_special_ability{0}", type)));
    if (Level) Level->SetText(LocalizeExtention::GetFormat("str_lv", level));
}

void ItemRapidAbility::SetCurrent(bool value) {
    CurrentObj->SetActive(value);
}

void ItemRapidAbility::SetNext(bool value) {
    NextObj->SetActive(value);
}

// Green marks the ability a next hire would add, beige the others. Rows are reused between draws,
// so the colour has to be set both ways.
void ItemRapidAbility::SetNewAbility(bool value) {
    Desc->color = Config::GetTextColor(value ? "Default_Green" : "Default_Beige");
}

void PopupRapidCat::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("AdsBtn", AdsBtn);
    fields.Link("AdsBtnIcon", AdsBtnIcon);
    fields.Link("AdsBtnText", AdsBtnText);
    fields.Link("BuyBtn", BuyBtn);
    fields.Link("AdsRoot", AdsRoot);
    fields.Link("HideDim", HideDim);
    fields.Link("PriceText", PriceText);
    fields.Link("ActiveTimeText", ActiveTimeText);
    fields.Link("DescText", DescText);
    fields.Link("InfoBtn", InfoBtn);
    fields.Link("CurLevelRoot", CurLevelRoot);
    fields.Link("CurLevel", CurLevel);
    fields.Link("CurLevelIcon", CurLevelIcon);
    fields.Link("CurCatCount", CurCatCount);
    fields.Links("CurAbilityList", CurAbilityList);
    fields.Link("NextLevelRoot", NextLevelRoot);
    fields.Link("PrevLevel", PrevLevel);
    fields.Link("NextLevel", NextLevel);
    fields.Link("PrevLevelIcon", PrevLevelIcon);
    fields.Link("NextLevelIcon", NextLevelIcon);
    fields.Link("NextCatCount", NextCatCount);
    fields.Links("NextAbilityList", NextAbilityList);
    fields.Link("NextArrow", NextArrow);
    fields.Link("PackageBanner", PackageBanner);
    fields.Link("FreeRoot", FreeRoot);
    fields.Link("FreeBtnRoot", FreeBtnRoot);
    fields.Link("FreeBtn", FreeBtn);
}

void PopupRapidCat::OnCreate() {
    UIBase::OnCreate();
    AdsBtn->onClick.Add(this, &PopupRapidCat::OnClickAds);
    BuyBtn->onClick.Add(this, &PopupRapidCat::OnClickBuy);
    InfoBtn->onClick.Add(this, &PopupRapidCat::OnClickInfo);
    FreeBtn->onClick.Add(this, &PopupRapidCat::OnClickHireFullCat);
    PackageBanner->onClick.Add(this, &PopupRapidCat::OnClickPackage);
    HideDim->onClick.Add(this, [this] { Hide(); });
    PriceText->SetText(OnePrice());
}

// Draws one of two faces. During the tutorial, or while a special hire is listed, it shows the
// fixed special level and the offers around it are hidden; otherwise it shows the levels by bought
// cats with ad, purchase and package.
void PopupRapidCat::OnShowBefore() {
    UIBase::OnShowBefore();
    staffDisposables.Clear();
    const bool tutorial = TutorialRuns();
    SetShown(FreeRoot, tutorial);
    if (tutorial || Special() > 0) {
        // Has to come before the hiding below, because DrawLevelInfo sets the arrow's visibility
        // itself and would undo it.
        DrawLevelInfo(InGameRapidProgress::kSpecialLevel);
        UpdateAdsStatus();
        SetShown(PackageBanner, false);
        SetShown(CurCatCount, false);
        SetShown(DescText, false);
        SetShown(NextArrow, false);
        return;
    }
    EventData& saved = *GameRoot::UserData().userEventData;
    // The package page opens by itself once, for a player with no permanent cat; the flag is set
    // before it opens so that the next show goes straight to the popup.
    if (!saved.RapidCatPackageShown && Bought() == 0) {
        saved.RapidCatPackageShown = true;
        ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::rapidcat, ShopSystem::AllRapidCat, {}, true,
                                        PagePackage::Place::hud, Ref<Morvasta::UIBase>(this));
    }
    SetShown(CurCatCount, true);
    // The active time is in seconds and the division is a whole one: 1800 gives 30 minutes, 90
    // gives 1.
    ActiveTimeText->SetText(
        LocalizeExtention::GetFormat("str_event_rapidcat_ad", Events().event_rapidcat_ad_activetime / 60));
    SetShown(DescText, true);
    if (const auto map = Morvasta::EventMap::GetData(Events().CurOpenedEventTheme)) {
        DescText->SetText(
            LocalizeExtention::GetFormat("str_event_rapidcat_purchase_desc", LocalizeExtention::GetString(map->name)));
    }
    // Anything below 1 asks DrawLevelInfo to count the bought cats itself.
    DrawLevelInfo(-1);
    UpdateAdsStatus();
    UpdateBanner();
    // Reads the visibility that UpdateAdsStatus has just set, so it must stay after that call. The
    // "free" text is used when CheckNoAdsLite reports false.
    if (AdsRoot->IsActive() && !ProjectUtility::CheckNoAdsLite(AdsBtnIcon.Get(), AdsBtnText.Get())) {
        AdsBtnText->SetKey("str_free");
    }
    // Kept in a scope of its own, because UpdateAdsStatus empties the other one on every call and
    // would take this subscription with it.
    Hires().removed.Add(staffDisposables, [this](const auto&) { UpdateAdsStatus(); });
}

void PopupRapidCat::OnDeactivate() {
    UIBase::OnDeactivate();
    disposables.Clear();
    staffDisposables.Clear();
}

void PopupRapidCat::OnDestroy() {
    disposables.Clear();
    staffDisposables.Clear();
    UIBase::OnDestroy();
}

// Draws the current level next to the one a further cat would bring. With a maximum of 5 and 2
// cats, the current list shows levels 1 and 2, and the next list shows 1 to 3 with level 3 in
// green.
void PopupRapidCat::DrawLevelInfo(int count) {
    const int max = Events().event_rapidcat_max_count;
    if (count < 1) count = Bought();
    // More cats than the maximum, as when a team joins a single one, are drawn as the maximum,
    // which keeps icon names and table lookups in range.
    count = std::min(count, max);
    SetShown(CurLevelRoot, count > 0);
    CurCatCount->SetText(LocalizeExtention::GetFormat("str_rapidcat_add", count));
    FillAbilities(CurAbilityList, count - 1, [](ItemRapidAbility& row, int) { row.SetNewAbility(false); });
    CurLevelIcon->SetSprite(Config::GetDynamicImg(LevelIcon(count)));
    CurLevel->SetText(LocalizeExtention::GetFormat("str_lv", count));
    // The arrow needs a level on both sides: at 0 cats there is no current one, at the maximum no
    // next one.
    SetShown(NextArrow, count >= 1 && count < max);
    SetShown(NextLevelRoot, count < max);
    // At the maximum the next part is already hidden, and level max + 1 must not be looked up.
    if (count >= max) return;
    const int next = count + 1;
    NextCatCount->SetText(LocalizeExtention::GetFormat("str_rapidcat_add", next));
    PrevLevel->SetText(LocalizeExtention::GetFormat("str_lv", count));
    NextLevel->SetText(LocalizeExtention::GetFormat("str_lv", next));
    PrevLevelIcon->SetSprite(Config::GetDynamicImg(LevelIcon(count)));
    NextLevelIcon->SetSprite(Config::GetDynamicImg(LevelIcon(next)));
    // Passing count rather than count - 1 adds one row to the list; its index equals count, which
    // is how the new ability is picked out.
    FillAbilities(NextAbilityList, count, [count](ItemRapidAbility& row, int i) { row.SetNewAbility(i == count); });
}

// The ad is offered while no timed hire is listed, the free hire while no special one is. The
// scope is emptied before subscribing again, so repeated calls leave a single handler that brings
// the ad back when the timed cat goes.
void PopupRapidCat::UpdateAdsStatus() {
    const int timed = Timed();
    SetShown(AdsRoot, timed == 0);
    SetShown(FreeBtnRoot, Special() == 0);
    disposables.Clear();
    if (timed > 0) Hires().removed.Add(disposables, [this](const auto&) { UpdateAdsStatus(); });
}

// The package is advertised until the first permanent cat; a timed hire does not remove the
// banner.
void PopupRapidCat::UpdateBanner() {
    SetShown(PackageBanner, Bought() == 0);
}

void PopupRapidCat::OnClickAds() {
    // One timed cat at a time: while one is listed the tap gives a message instead of an ad.
    if (Timed() > 0) {
        const std::string text = LocalizeExtention::GetString("str_desc_rapidcat_ad2");
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [text](PopupToastmessage& toast) { toast.Show("", text); }});
        return;
    }
    // The grant captures nothing of the popup, so the hire does not hang on it being open when the
    // ad ends; hiding is bound to the popup and passed separately.
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::RapidCat,
                                                      [] {
                                                          Events().ShowRapidCatAd();
                                                          Hire(true, false);
                                                      },
                                                      {this, [this] { Hide(); }});
}

// Takes the same steps as the ad's reward but without playing one, and marks the hire as special,
// which switches the popup to its fixed special level on the next show.
void PopupRapidCat::OnClickHireFullCat() {
    Events().ShowRapidCatAd();
    Hire(true, true);
    Hide();
}

void PopupRapidCat::Purchase() {
    const auto row = Morvasta::ShopEtc::GetData(kOneRapidCat);
    if (!row) return;
    // The store may answer after this popup is gone, so the callback is tied to the game's
    // lifetime and captures nothing.
    GameRoot::ShopSystem().InappPurchase(row->product_id, row->idx, ShopSystem::InAppPurchaseLocation::shop,
                                         {GameRoot::Lifetime(), [] {
                                              Hire(false, false);
                                              // Looked up afresh instead of using a captured
                                              // pointer, and null if the popup no longer exists.
                                              if (PopupRapidCat* popup = GameRoot::UISystem().GetUI<PopupRapidCat>())
                                                  popup->Hide();
                                          }});
}

// The first tap of a player without a permanent cat opens the package suggestion, with Purchase as
// its way on. The saved flag makes that happen once; later taps, and players who own a cat, go
// straight to the store.
void PopupRapidCat::OnClickBuy() {
    UserDataSystem& user = GameRoot::UserData();
    if (!user.userEventData->RapidCatPurchaseCheck && Bought() == 0) {
        user.userEventData->RapidCatPurchaseCheck = true;
        GameRoot::UISystem().OpenUI<PopupRapidCatPackageInfo>({this, [this](PopupRapidCatPackageInfo& advice) {
                                                                   advice.Show({this, [this] { Purchase(); }});
                                                               }});
        user.Save();
        return;
    }
    Purchase();
}

void PopupRapidCat::OnClickPackage() {
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::rapidcat, ShopSystem::AllRapidCat,
                                    {this,
                                     [this] {
                                         if (Bought() == 0) UpdateBanner();
                                     }},
                                    true, PagePackage::Place::hud, Ref<Morvasta::UIBase>(this));
}

void PopupRapidCat::OnClickInfo() {
    GameRoot::UISystem().OpenUI<PopupRapidCatInfo>();
}

void PopupRapidCatInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Links("RapidAbilitis", RapidAbilitis);
}

void PopupRapidCatInfo::OnShowBefore() {
    UIBase::OnShowBefore();
    // Counts every entry, timed and special ones included, unlike the main popup, which draws its
    // level from bought cats.
    const int hired = Hires().Count();
    const auto levels = Morvasta::RapidCat::DataList();
    for (std::size_t j = 0; j < RapidAbilitis.size(); ++j) {
        const Ref<ItemRapidAbility>& row = RapidAbilitis[j];
        if (!row) continue;
        row->Object().SetActive(j < levels.size());
        if (j >= levels.size()) continue;
        const Morvasta::RapidCatData& level = levels[j];
        row->SetAbility(level.idx, level.ability_type, level.ability_value);
        // With 2 hires, levels 1 and 2 are marked as current and level 3 as next and in green;
        // higher levels get neither mark.
        row->SetCurrent(hired >= level.idx);
        row->SetNext(level.idx == hired + 1);
        row->SetNewAbility(level.idx == hired + 1);
    }
    // Levels beyond the last row are not drawn, so a longer table needs more rows in the layout.
    // The log is the one sign of it.
    if (RapidAbilitis.size() < levels.size()) Log::Warning("The rapid cats' levels do not all have a row");
}

void PopupRapidCatPackageInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("GiveUpBtn", GiveUpBtn);
    fields.Link("PackageBtn", PackageBtn);
    fields.Link("BuyOnePrice", BuyOnePrice);
}

void PopupRapidCatPackageInfo::OnCreate() {
    UIBase::OnCreate();
    GiveUpBtn->onClick.Add(this, &PopupRapidCatPackageInfo::OnClickGiveUp);
    PackageBtn->onClick.Add(this, &PopupRapidCatPackageInfo::OnClickPackage);
    BuyOnePrice->SetText(OnePrice());
}

// Keeps what should happen if the package is declined, replacing any earlier action. It has to be
// given on opening, as the decline button does no more than hide without it.
void PopupRapidCatPackageInfo::Show(Callback<> action) {
    GiveUpAction = std::move(action);
}

void PopupRapidCatPackageInfo::OnClickGiveUp() {
    // Declining the package means going on with the single cat: the stored action runs first, then
    // the popup hides.
    if (GiveUpAction) GiveUpAction();
    Hide();
}

// Leaves the stored action unused, so choosing the package does not also start the purchase of a
// single cat.
void PopupRapidCatPackageInfo::OnClickPackage() {
    Hide();
    ProjectUtility::ShowPagePackage(ShopSystem::InAppPurchaseLocation::rapidcat, ShopSystem::AllRapidCat, {}, true,
                                    PagePackage::Place::hud);
}
