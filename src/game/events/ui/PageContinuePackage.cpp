/*
 * Offers a player whose event theme comes round again the choice to keep its progress, by purchase
 * or for free, or to give it up. The continue page shows what is at stake; each path that enters
 * the theme from here first sets continuityPageShown and buyContinue in the saved event data, then
 * calls EnterEvent. The EventNonContinuityFailed record links the screens: giving up raises it,
 * the free continue sets it to -1, and its distance from the event_free_continue define decides
 * which buttons show. Later, on the event stage, the same saved data picks the entry popup's
 * texts, and a watch on machine levels makes one booster offer.
 */
#include "game/events/ui/PageContinuePackage.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ads/NoAds.h"
#include "game/data/ConfigEnums.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/EventTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/ShopTables.h"
#include "game/data/tables/StageTables.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ui/BoostPopups.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/shop/ShopPrices.h"
#include "game/shop/ShopSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemContinuePass);
REGISTER_COMPONENT(PageContinuePackage);
REGISTER_COMPONENT(PopupEventContinueGiveUp);
REGISTER_COMPONENT(PopupEventSpecialChance);
REGISTER_COMPONENT(PopupContinueEventEnter);
REGISTER_COMPONENT(PopupEventContinue);
REGISTER_COMPONENT(PopupContinueInfo);

namespace {

using Records = Config::RecordKeys;
using ProjectUtility::EventEnterType;

/// The continuation's product.
constexpr int kContinueEtc = 100003;
// Reward type handed to a cell for the theme's customer, which is no mission reward and so has no
// table row to take a type from.
constexpr int kUniqueCustomerReward = 4;

UserDataSystem& User() {
    return GameRoot::UserData();
}

EventData& Saved() {
    return *GameRoot::UserData().userEventData;
}

int FreeContinueAfter() {
    return Morvasta::Define::Value("event_free_continue");
}

// Can be -1, which the free continue writes, so callers that count from it clamp it to 0 first.
int Restarts() {
    return User().GetRecordValue(Records::EventNonContinuityFailed);
}

std::string ThemeName(int theme) {
    const auto map = Morvasta::EventMap::GetData(theme);
    return map ? LocalizeExtention::GetString(map->name) : std::string();
}

// A default EndTime marks a cat hired for good; any other value is a timed hire and is not
// counted.
int RapidCatsForGood() {
    return static_cast<int>(
        std::ranges::count_if(Saved().EventStaffs, [](const auto& staff) { return staff->EndTime == DateTime(); }));
}

/// Hides `screen` as soon as the period it was opened in is over.
void CloseWithThePeriod(Scope& scope, Morvasta::UIBase& screen) {
    // Cleared first so that a second Init on the same screen replaces its watch instead of adding
    // another.
    scope.Clear();
    // Captured by value: the callback compares the period of opening with the live one, so a
    // change to any other index, zero included, closes the screen.
    const int period = GameRoot::EventSystem().CurOpenedEventIdx.Value();
    GameRoot::EventSystem().EventTimeProperty.Subscribe(scope, [&scope, &screen, period](int) {
        if (GameRoot::EventSystem().CurOpenedEventIdx.Value() == period) return;
        scope.Clear();
        screen.Hide();
    });
}

/// The cells of a reward list, made once: as many as the list can show.
constexpr int kCells = 8;

// Looks at direct children only and keeps their order, so the first reward put into a list lands
// in its first child cell.
std::vector<ItemContinuePass*> Cells(SceneObject& list) {
    std::vector<ItemContinuePass*> cells;
    for (SceneObject* child : list.Children()) {
        if (auto* cell = child->Get<ItemContinuePass>()) cells.push_back(cell);
    }
    return cells;
}

}  // namespace

// A reward cell

void ItemContinuePass::Describe(Fields& fields) {
    fields.Link("premiumObj", premiumObj);
    fields.Link("premiumArticle", premiumArticle);
    fields.Link("normalObj", normalObj);
    fields.Link("normalArticle", normalArticle);
}

// Just the look that is switched on gets the reward. The other article keeps whatever it held,
// which does not matter while its object is inactive.
void ItemContinuePass::Init(int type, int idx, int grade, int count, bool isPremium) {
    premiumObj->SetActive(isPremium);
    normalObj->SetActive(!isPremium);
    (isPremium ? premiumArticle : normalArticle)->Set(type, idx, grade, BigInt(count));
}

// The continue page

void PageContinuePackage::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("desc", desc);
    fields.Link("eventImage", eventImage);
    fields.Link("progressSlider", progressSlider);
    fields.Link("progressText", progressText);
    fields.Link("premiumObj", premiumObj);
    fields.Link("premiumSR", premiumSR);
    fields.Link("premiumText", premiumText);
    fields.Link("normalObj", normalObj);
    fields.Link("normalSR", normalSR);
    fields.Link("normalText", normalText);
    fields.Link("rapidCatText", rapidCatText);
    fields.Links("rapidCatObjArr", rapidCatObjArr);
    fields.Links("grayObjArr", grayObjArr);
    fields.Link("atZeroBaseBtn", atZeroBaseBtn);
    fields.Link("specialChanceBtn", specialChanceBtn);
    fields.Link("atContinuityBtn", atContinuityBtn);
    fields.Link("priceText", priceText);
    fields.OptionalLink("continuityArea", continuityArea);
}

// Both lists get their cells here, once. FillRewards then only reuses them, so rewards beyond
// kCells are not listed.
void PageContinuePackage::OnCreate() {
    UIBase::OnCreate();
    for (SceneObject* list : {premiumSR.Get(), normalSR.Get()}) {
        for (int i = 0; i < kCells; ++i) Templates::Instantiate(ItemContinuePass::kTemplate, list);
    }
    atZeroBaseBtn->onClick.Add(this, &PageContinuePackage::OnClickAtZeroBase);
    atContinuityBtn->onClick.Add(this, &PageContinuePackage::OnClickAtContinuity);
    specialChanceBtn->onClick.Add(this, &PageContinuePackage::OnClickSpecialChance);
}

void PageContinuePackage::OnDeactivate() {
    UIBase::OnDeactivate();
    disposable.Clear();
}

// True while one more restart would still fall short of the free continue. With a define of 3,
// records of -1, 0 and 1 give 1, 1 and 2 and offer the purchase; a record of 2 gives 3, which is
// not below 3, so the free continue takes over.
bool PageContinuePackage::OffersPurchase() {
    return std::max(Restarts(), 0) + 1 < FreeContinueAfter();
}

void PageContinuePackage::Init(EventEnterType enterType) {
    // Stored before the checks below, because each button handler passes it on to the popup or to
    // EnterEvent.
    eventEnterType = enterType;
    const int theme = Saved().EventTheme;
    const auto map = Morvasta::EventMap::GetData(theme);
    if (theme < 0 || !map) return Log::Error(Format("The continue page has no EventMap row for theme {0}", theme));
    eventImage->SetSprite(Config::GetEventPreviewImage(map->img));
    desc->SetText(LocalizeExtention::GetFormat("str_desc_continue_04", ThemeName(theme)));

    // Progress is the sum of levels over the saved machines. A slot with a SlotCount of zero adds
    // nothing, and a negative level counts as zero.
    int levels = 0;
    for (const auto& [machine, slot] : User().eventData->StageData.SlotState) {
        if (slot->SlotCount() > 0) levels += std::max(slot->Level(), 0);
    }
    // The first stage whose region is the theme stands for the whole theme; both the machine count
    // and the level cap are taken from it.
    const auto stage = Morvasta::StageSet::Find([theme](const auto& row) { return row.region == theme; });
    if (!stage) return Log::Error(Format("The continue page has no stage of theme {0}", theme));
    const int machines = static_cast<int>(std::ranges::count_if(
        Morvasta::StageMachine::DataList(), [&stage](const auto& machine) { return machine.stage == stage->stage; }));
    // Highest sum the stage allows. With a cap of 50 and 6 machines it is 300, so 120 levels fill
    // the slider to 0.4. The casts avoid an integer division, which would give 0 for anything
    // below full, and a zero top shows an empty slider instead of dividing by it.
    const int top = stage->machine_max_lv * machines;
    progressSlider->SetValue(top > 0 ? static_cast<float>(levels) / static_cast<float>(top) : 0.0f);
    progressText->SetText(
        Format("{0} {1} / {2}", LocalizeExtention::GetString("str_event_machine_level"), levels, top));
    User().SetRecordValue(Records::SeasonalEventToastPopup, 0);

    // The pass decides which of the two panels is shown; the reward list and the mission text
    // below must go to the same one.
    const bool premium = Saved().PremiumPassProperty.Value();
    premiumObj->SetActive(premium);
    normalObj->SetActive(!premium);
    FillRewards(theme, premium);
    (premium ? premiumText : normalText)
        ->SetText(
            Format("{0} / {1}", Saved().MissionOrderProperty.Value(), Morvasta::EventSystem::MissionCount(theme)));

    // The cats that carry over are capped by the define: with a limit of 3 and 5 hired for good, 3
    // are shown. Below 1 the text switches to a string without a number.
    const int kept = std::min(Morvasta::Define::Value("event_rapidcat_max_count"), RapidCatsForGood());
    rapidCatText->SetText(kept < 1
                              ? LocalizeExtention::GetString("str_desc_continue_03")
                              : LocalizeExtention::GetCountFormat("str_desc_continue_02", kept, std::to_string(kept)));
    for (std::size_t i = 0; i < rapidCatObjArr.size(); ++i) {
        const bool on = static_cast<int>(i) < kept;
        if (rapidCatObjArr[i]) rapidCatObjArr[i]->SetActive(on);
        if (i < grayObjArr.size() && grayObjArr[i]) grayObjArr[i]->SetActive(!on);
    }
    if (const auto etc = Morvasta::ShopEtc::GetData(kContinueEtc)) {
        // An empty product id gives an empty price instead of a lookup in the store.
        priceText->SetText(etc->product_id.empty() ? std::string() : ProjectUtility::GetInappPrice(etc->product_id));
    }
    CloseWithThePeriod(disposable, *this);
    // The purchase and restart buttons appear together, and the free continue only in their
    // absence, so the player never sees all three at once.
    const bool purchase = OffersPurchase();
    atZeroBaseBtn->Object().SetActive(purchase);
    atContinuityBtn->Object().SetActive(purchase);
    // The area is an optional link, so a layout without it is valid and the reference may be null.
    if (continuityArea) continuityArea->SetActive(purchase);
    specialChanceBtn->Object().SetActive(!purchase);
}

// Fills the list in order of priority: the customer, then pass rewards if the pass is owned, then
// free rewards, until the cells run out. With 8 cells, the pass, a customer and 5 missions left
// that all carry rewards, that makes 1 customer, 5 pass rewards and the first 2 free ones.
void PageContinuePackage::FillRewards(int theme, bool premium) {
    SceneObject& list = premium ? *premiumSR : *normalSR;
    const std::vector<ItemContinuePass*> cells = Cells(list);
    if (cells.empty()) return;
    // The missions still to clear, from the last one down to the next.
    std::vector<const Morvasta::EventMissionData*> left;
    for (const Morvasta::EventMissionData* row : Morvasta::ThemeMissions(theme)) {
        // Strictly greater, because MissionOrderProperty counts what is already behind the player:
        // at 10 of 12, missions 11 and 12 remain.
        if (row->order > Saved().MissionOrderProperty.Value()) left.push_back(row);
    }
    // Highest order first, so when the cells run out it is the rewards of the nearest missions
    // that are dropped.
    std::ranges::sort(left, std::ranges::greater{}, &Morvasta::EventMissionData::order);
    std::size_t next = 0;
    const auto put = [&cells, &next](int type, int idx, int grade, int count, bool isPremium) {
        // A type of zero or less means the mission has no reward on that track. It is skipped
        // without using up a cell, so the list shows no gaps.
        if (next >= cells.size() || type <= 0) return;
        cells[next]->Object().SetActive(true);
        // The index moves on only after a cell is really filled; the loop at the end relies on it
        // to find the first unused cell.
        cells[next++]->Init(type, idx, grade, count, isPremium);
    };
    // First the theme's own unique customer, which a finished theme brings (a theme without one lists its rewards).
    if (Morvasta::Customer_Info::GetData(theme + 1)) put(kUniqueCustomerReward, theme + 1, -1, 1, false);
    if (premium) {
        for (const auto* row : left) {
            put(row->premium_element_type, row->premium_element_idx, row->premium_element_grade,
                row->premium_element_count, true);
        }
    }
    // Free rewards follow with or without the pass, and keep the plain look even inside the pass
    // panel.
    for (const auto* row : left) {
        put(row->normal_element_type, row->normal_element_idx, row->normal_element_grade, row->normal_element_count,
            false);
    }
    // Cells are reused between calls, so those left over must be switched off or they would still
    // show rewards from an earlier fill.
    for (; next < cells.size(); ++next) cells[next]->Object().SetActive(false);
}

void PageContinuePackage::OnClickAtZeroBase() {
    // Copied to a local so that the popup's callback carries the value itself and does not read
    // the page later.
    const EventEnterType type = eventEnterType;
    // Below the limit the player is asked to confirm first; nothing is recorded until the popup's
    // own button is pressed.
    if (Restarts() < FreeContinueAfter()) {
        GameRoot::UISystem().OpenUI<PopupEventContinueGiveUp>(
            {this, [type](PopupEventContinueGiveUp& popup) { popup.Init(type); }});
        return;
    }
    User().SetRecordValue(Records::EventNonContinuityFailed, -1);
    GameRoot::UISystem().OpenUI<PopupEventSpecialChance>(
        {this, [type](PopupEventSpecialChance& popup) { popup.Init(type); }});
}

void PageContinuePackage::OnClickSpecialChance() {
    const EventEnterType type = eventEnterType;
    GameRoot::UISystem().OpenUI<PopupEventSpecialChance>(
        {this, [type](PopupEventSpecialChance& popup) { popup.Init(type); }});
}

void PageContinuePackage::OnClickAtContinuity() {
    const auto etc = Morvasta::ShopEtc::GetData(kContinueEtc);
    if (!etc) return Log::Error(Format("The ShopEtc table has no continuation row {0}", kContinueEtc));
    const EventEnterType type = eventEnterType;
    // The continuation is the player's whatever becomes of the page: it is bound to the game.
    GameRoot::ShopSystem().InappPurchase(
        etc->product_id, etc->idx, ShopSystem::InAppPurchaseLocation::shop,
        {GameRoot::Lifetime(), [type, page = Ref(*this)] {
             // EventContinueLog is passed 1 for a purchase here, 0 for giving up and 2 for the
             // free continue.
             ProjectUtility::EventContinueLog(1);
             EventData& saved = Saved();
             // The flags, the join count and the trimmed cats are all set before Save and
             // EnterEvent, so both work on the finished state.
             saved.continuityPageShown = true;
             saved.buyContinue = true;
             User().AddRecordCount(Config::RecordCountKeys::EventJoinCnt, 1);
             // The cats hired by ads go; of those hired for good, as many as may work at once stay.
             auto& cats = saved.EventStaffs;
             const bool timed = std::ranges::any_of(cats, [](const auto& cat) { return cat->EndTime != DateTime(); });
             if (timed) {
                 // Runs from the back, since removing an entry shifts those after it; going
                 // forward would skip the one that slides into the gap.
                 for (int i = cats.Count() - 1; i >= 0; --i) {
                     if (cats[i]->EndTime != DateTime()) cats.RemoveAt(i);
                 }
             } else {
                 // Drops cats from the end, so the first in the list stay: 5 cats with a limit of
                 // 3 lose indices 4 and 3. The clamp to 0 keeps a negative limit from asking for a
                 // removal from an empty list.
                 while (cats.Count() > std::max(Morvasta::Define::Value("event_rapidcat_max_count"), 0)) {
                     cats.RemoveAt(cats.Count() - 1);
                 }
             }
             User().Save();
             // The page may be gone by the time the purchase completes, so it is hidden only if
             // the reference still holds.
             if (page) page->Hide();
             ProjectUtility::EnterEvent(type);
         }});
}

// The questions that enter the theme

void EventEntryChoicePopup::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("desc", desc);
    fields.Link("premiumObj", premiumObj);
    fields.Link("rapidCatObj", rapidCatObj);
}

void EventEntryChoicePopup::OnDeactivate() {
    UIBase::OnDeactivate();
    disposable.Clear();
}

// Shared last step of both popups. The flags are written before EnterEvent so that the entry sees
// the answer, and the popup hides itself last, after its enter type has been used.
void EventEntryChoicePopup::EnterTheme(bool continued) {
    EventData& saved = Saved();
    saved.continuityPageShown = true;
    saved.buyContinue = continued;
    if (PageContinuePackage* page = GameRoot::UISystem().GetShownUI<PageContinuePackage>()) page->Hide();
    ProjectUtility::EnterEvent(eventEnterType);
    Hide();
}

// Giving the run up

void PopupEventContinueGiveUp::Describe(Fields& fields) {
    EventEntryChoicePopup::Describe(fields);
    fields.Link("giveupBtn", giveupBtn);
    fields.Link("thinkAgainBtn", thinkAgainBtn);
}

void PopupEventContinueGiveUp::OnCreate() {
    UIBase::OnCreate();
    giveupBtn->onClick.Add(this, &PopupEventContinueGiveUp::OnClickGiveUp);
    thinkAgainBtn->onClick.Add(this, &PopupEventContinueGiveUp::OnClickThinkAgain);
}

void PopupEventContinueGiveUp::Init(EventEnterType enterType) {
    eventEnterType = enterType;
    const int theme = Saved().EventTheme;
    if (theme < 0 || !Morvasta::EventMap::GetData(theme)) {
        return Log::Error(Format("The give-up popup has no EventMap row for theme {0}", theme));
    }
    // Missions that would be given up: 20 in the theme with 14 done leaves 6. The number is passed
    // twice, once to choose the wording by count and once as the text to insert.
    const int left = Morvasta::EventSystem::MissionCount(theme) - Saved().MissionOrderProperty.Value();
    desc->SetText(
        LocalizeExtention::GetCountFormat("str_desc_continue_info_01", left, ThemeName(theme), std::to_string(left)));
    premiumObj->SetActive(Saved().PremiumPassProperty.Value());
    rapidCatObj->SetActive(RapidCatsForGood() > 0);
    CloseWithThePeriod(disposable, *this);
}

void PopupEventContinueGiveUp::OnClickGiveUp() {
    ProjectUtility::EventContinueLog(0);
    // Clamped before adding, so the first restart after a free continue turns -1 into 1, not 0.
    // The new value is what OffersPurchase and Due judge by next time. Unlike the two ways of
    // continuing, this one does not raise EventJoinCnt.
    User().SetRecordValue(Records::EventNonContinuityFailed, std::max(Restarts(), 0) + 1);
    EnterTheme(false);
}

void PopupEventContinueGiveUp::OnClickThinkAgain() {
    Hide();
}

// The free continue

void PopupEventSpecialChance::Describe(Fields& fields) {
    EventEntryChoicePopup::Describe(fields);
    fields.Link("root", root);
    fields.Link("btn", btn);
}

void PopupEventSpecialChance::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, &PopupEventSpecialChance::OnClick);
}

void PopupEventSpecialChance::Init(EventEnterType enterType) {
    eventEnterType = enterType;
    // Takes the theme from the running period, not from the saved run as the give-up popup does,
    // and turns down theme 0 as well as negative ones.
    const int theme = GameRoot::EventSystem().CurOpenedEventTheme;
    if (theme < 1 || !Morvasta::EventMap::GetData(theme)) return;
    desc->SetText(LocalizeExtention::GetFormat("str_desc_free_continue", ThemeName(theme)));
    const bool premium = Saved().PremiumPassProperty.Value();
    const bool bought = RapidCatsForGood() > 0;
    premiumObj->SetActive(premium);
    rapidCatObj->SetActive(bought);
    // The whole carry-over block is hidden when there is neither a pass nor a cat hired for good,
    // so no empty frame is left.
    root->SetActive(premium || bought);
    CloseWithThePeriod(disposable, *this);
}

void PopupEventSpecialChance::OnClick() {
    ProjectUtility::EventContinueLog(2);
    // Uses up the free continue: the count starts over, and the full number of restarts is needed
    // before the next one.
    User().SetRecordValue(Records::EventNonContinuityFailed, -1);
    User().AddRecordCount(Config::RecordCountKeys::EventJoinCnt, 1);
    EnterTheme(true);
}

// The continue status

void PopupContinueInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("continueOff", continueOff);
    fields.Link("continueConditionText", continueConditionText);
    fields.Link("continueOn", continueOn);
    fields.Link("continuityDisableImg", continuityDisableImg);
    fields.Link("desc03", desc03);
}

// The on and off parts are exact opposites, driven by buyContinue alone. The condition text is
// filled in only for the off state.
void PopupContinueInfo::Init() {
    const bool continued = Saved().buyContinue;
    continueOn->SetActive(continued);
    continueOff->SetActive(!continued);
    desc03->SetActive(!continued);
    continuityDisableImg->SetActive(!continued);
    if (continued) return;
    // The number shown is one more than the restarts so far: a record of -1 or 0 reads 1, a record
    // of 2 reads 3.
    continueConditionText->SetText(LocalizeExtention::GetFormat("str_desc_continue_apply_1",
                                                                ThemeName(GameRoot::EventSystem().CurOpenedEventTheme),
                                                                std::to_string(std::max(Restarts(), 0) + 1)));
}

// The entry of a period

void PopupContinueEventEnter::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("newStageIcon", newStageIcon);
    fields.Link("newStageIconWhite", newStageIconWhite);
    fields.Link("newStageName", newStageName);
    fields.Link("okBtn", okBtn);
    fields.Link("descText", descText);
    fields.Link("continuityBtn", continuityBtn);
}

void PopupContinueEventEnter::OnCreate() {
    UIBase::OnCreate();
    okBtn->onClick.Add(this, &PopupContinueEventEnter::OnClickOK);
    // Both buttons do the same; ShowButtons decides which of them the player sees.
    continuityBtn->onClick.Add(this, &PopupContinueEventEnter::OnClickOK);
    ShowButtons();
}

void PopupContinueEventEnter::OnShowBefore() {
    UIBase::OnShowBefore();
    // Repeated on each show, because buyContinue can have changed since the popup was created.
    ShowButtons();
}

void PopupContinueEventEnter::ShowButtons() {
    const bool continued = Saved().buyContinue;
    continuityBtn->Object().SetActive(continued);
    okBtn->Object().SetActive(!continued);
}

bool PopupContinueEventEnter::Due() {
    // For a count of zero or more, the second test is the exact opposite of OffersPurchase. With a
    // define of 3, two restarts make it true, the same point at which the page switches to the
    // free continue.
    return Saved().buyContinue || Restarts() >= FreeContinueAfter() - 1;
}

void PopupContinueEventEnter::Init() {
    ShowButtons();
    const int theme = GameRoot::EventSystem().CurOpenedEventTheme;
    if (!Morvasta::EventMap::GetData(theme)) {
        return Log::Error(Format("The entry popup has no EventMap row for theme {0}", theme));
    }
    // The sprite name is built from the theme number: theme 5 asks for Event_Image_5_01. The same
    // sprite serves both images.
    const Sprite icon = Config::GetEventImage(Format("Event_Image_{0}_01", theme));
    newStageIcon->SetSprite(icon);
    newStageIconWhite->SetSprite(icon);
    const bool continued = Saved().buyContinue;
    newStageName->SetText(
        LocalizeExtention::GetFormat(continued ? "str_title_continue_situation" : "str_title_again", ThemeName(theme)));
    descText->SetKey(continued ? "str_desc_continue_situation" : "str_desc_again");
}

void PopupContinueEventEnter::OnClickOK() {
    // Read before Hide, so the flying icon starts from where the popup stood on screen.
    const Vec2 from = Object().Position();
    Hide();
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    // Without a HUD there is no target for the icon to fly to, so the popup just closes.
    if (!hud) return;
    ProjectUtility::IconGetEffect(from, hud->GetEventMissionPos(), "Common_Icon_Continue", {}, true, "Show");
}

namespace {

/// The first entry of a period into a continued theme says so; its close goes on with the queue.
bool JoinsEventContinue(const InGameSystem&, int) {
    EventData& saved = Saved();
    // Despite its name, weekFirstEventEnter is true once the first entry has been used. This check
    // changes saved state, so calling it again in the same period returns false.
    if (GameRoot::CurGameType() != GameType::Event || saved.weekFirstEventEnter) return false;
    // Asking spends the period's first entry, whether or not the popup comes.
    saved.weekFirstEventEnter = true;
    return GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Event) && PopupContinueEventEnter::Due();
}

void RunEventContinue(InGameSystem& flow) {
    // NextEntry is handed over along with the popup, so the entries behind it wait for this one.
    GameRoot::UISystem().OpenUI<PopupContinueEventEnter>(
        {GameRoot::Lifetime(), [](PopupContinueEventEnter& popup) { popup.Init(); }}, flow.NextEntry());
}

}  // namespace

REGISTER_STAGE_ENTRY("event continue", .joins = JoinsEventContinue, .run = RunEventContinue);

// The booster offer

void PopupEventContinue::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("text", text);
    fields.Link("boostText", boostText);
    fields.Link("boostIcon", boostIcon);
    fields.Link("boostIcon2", boostIcon2);
    fields.Link("boostBtn", boostBtn);
    fields.Link("boostBtnIcon", boostBtnIcon);
    fields.Link("boostBtnText", boostBtnText);
    fields.Link("continueBtn", continueBtn);
}

void PopupEventContinue::OnCreate() {
    UIBase::OnCreate();
    boostBtn->onClick.Add(this, &PopupEventContinue::OnClickBoost);
    continueBtn->onClick.Add(this, &PopupEventContinue::OnClickContinue);
}

void PopupEventContinue::Init() {
    // The define's value is the key of a TreatList row. If either is missing, the icons and the
    // booster text keep what they had.
    const auto define = Morvasta::Define::GetData("event_continue_booster_reward");
    if (const auto row = define ? Morvasta::TreatList::GetData(define->value) : nullptr) {
        boostIcon->SetSprite(Config::GetDynamicImg(row->icon));
        boostIcon2->SetSprite(Config::GetDynamicImg(row->icon));
        boostText->SetKey(row->name);
    }
    text->SetText(LocalizeExtention::GetFormat("str_desc_event_continue",
                                               ThemeName(GameRoot::EventSystem().CurOpenedEventTheme)));
    // The reward caption is set only when CheckNoAdsLite returns false, so it does not overwrite
    // the button after a true result.
    if (!ProjectUtility::CheckNoAdsLite(boostBtnIcon.Get(), boostBtnText.Get())) {
        boostBtnText->SetKey("str_btn_get_reward");
    }
}

// The grant captures nothing and looks up the treat itself, so it does not depend on the popup
// still existing; only the hiding is bound to the popup.
void PopupEventContinue::OnClickBoost() {
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(
        MvMaxProp::AdRewardType::EventContinueBoost,
        [] { PopupBoostToast::UseTreat(Morvasta::Define::Value("event_continue_booster_reward")); },
        {this, [this] { Hide(); }});
}

void PopupEventContinue::OnClickContinue() {
    Hide();
}

void PopupEventContinue::WatchMachines(Scope& watches) {
    // Drops the watches of an earlier call first, so calling this again does not leave two sets
    // running, even when it returns early.
    watches.Clear();
    if (GameRoot::CurGameType() != GameType::Event || Saved().StartBoostShown ||
        !GameRoot::TutorialSystem().IsClearTuto(TutorialSystem::Tuto_Event)) {
        return;
    }
    const StageData& stage = User().eventData->StageData;
    const auto row = Morvasta::StageSet::GetData(stage.StageIdx);
    // The empty check also protects the begin() below, which must not be dereferenced on an empty
    // map.
    if (!row || stage.SlotState.empty()) return;
    const int showAt = Morvasta::Define::Value("event_continue_booster");
    const int top = row->machine_max_lv;
    // Held weakly: the machines' own signals hold these watches.
    const std::weak_ptr<SlotData> first = stage.SlotState.begin()->second;
    // Every machine is watched, but the level tested is that of the first one: a level-up anywhere
    // prompts the check. With a threshold of 10, nothing happens while the first machine is at 9.
    for (const auto& [machine, slot] : stage.SlotState) {
        slot->LevelProperty.OnChange(watches, [&watches, first, showAt, top](const int&) {
            const std::shared_ptr<SlotData> machine = first.lock();
            if (!machine || machine->Level() < showAt) return;
            // The offer is spent here, before the last check, so it counts as made even if that
            // check then keeps the popup from opening.
            watches.Clear();
            Saved().StartBoostShown = true;
            const auto& slots = User().CurMode->StageData.SlotState;
            if (std::ranges::none_of(slots, [top](const auto& entry) { return entry.second->Level() <= top; })) return;
            GameRoot::UISystem().OpenUI<PopupEventContinue>(
                {GameRoot::Lifetime(), [](PopupEventContinue& popup) { popup.Init(); }});
        });
    }
}
