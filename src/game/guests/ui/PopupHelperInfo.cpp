/*
 * Runs the visiting helper's interface, from choosing and inviting a helper to its countdown and
 * extension, and pays the gems of the helped-while-away popup. The screens share the saved helper
 * data and the helper system's countdown: they subscribe to both and redraw or hide themselves
 * when either changes. An invitation made in the info popup reaches the HUD timer through the
 * saved invited index, not by a direct call. Each subscription sits in a scope that is cleared
 * before it is filled again and on deactivation, so a repeated show never leaves two handlers
 * running.
 */
#include "game/guests/ui/PopupHelperInfo.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/MvMaxProp.h"
#include "game/ads/NoAds.h"
#include "game/collection/CostumeEquip.h"
#include "game/collection/CostumeRules.h"
#include "game/collection/ui/ItemRankAddAbility.h"
#include "game/collection/ui/PopupCostumeAbility.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/GameType.h"
#include "game/frame/MvUtility.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/HelperSystem.h"
#include "game/guests/QuestSystem.h"
#include "game/progression/Economy.h"
#include "game/progression/ui/PopupTreat.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/PluginSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudParts.h"
#include "game/ui/screens/Toasts.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(PopupHelperInfo);
REGISTER_COMPONENT(PopupToastHelper);
REGISTER_COMPONENT(PopupHelper);
REGISTER_COMPONENT(ItemHelpedOffline);
REGISTER_COMPONENT(PopupHelpedOffline);
REGISTER_COMPONENT(HudHelperTimer);

namespace {

using Parts = Config::CostumeParts;

/// The grades from which a costume's four special abilities count.
struct AbilityStep {
    int grade;
    int slot;
};
// Grades must stay in ascending order, because Abilities stops at the first step a costume has not
// reached. `slot` picks the ability from the four columns of the costume's table row. A costume of
// grade 8 passes 3, 4 and 7 and stops at 11, so it brings its first three abilities.
constexpr AbilityStep kAbilitySteps[] = {{3, 0}, {4, 1}, {7, 2}, {11, 3}};
/// An ability of this type is one costume's own, never summed with another's.
constexpr int kOwnAbilityType = 101;
/// The helped-while-away popup's cells draw their picture and title from these.
constexpr int kHelpedIcons = 7;
constexpr int kHelpedTitles = 11;

// Hands out a reference, so reads and subscriptions reach the live saved data. Callers ask again
// each time instead of keeping a copy that could go stale.
HelperData& Saved() {
    return GameRoot::UserData().HelperData;
}

std::string Text(std::string_view key) {
    return LocalizeExtention::GetString(key);
}

}  // namespace

// ---- PopupHelperInfo

void PopupHelperInfo::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("HelperCostume", HelperCostume);
    fields.Links("Costumes", Costumes);
    fields.Link("HelperName", HelperName);
    fields.Link("RemainTimeObj", RemainTimeObj);
    fields.Link("RemainTime", RemainTime);
    fields.Link("textTitle", textTitle);
    fields.Link("BuffText", BuffText);
    fields.Link("BuffInfoBtn", BuffInfoBtn);
    fields.Link("AddAbilityRootScroll", AddAbilityRootScroll);
    fields.Link("AddAbilityRoot", AddAbilityRoot);
    fields.Link("InviteRoot", InviteRoot);
    fields.Link("InviteBtn", InviteBtn);
    fields.Link("objContinue_Btn", objContinue_Btn);
    fields.Link("objContinue_Desc", objContinue_Desc);
    fields.Link("btnContinue_exit", btnContinue_exit);
    fields.Link("btnContinue_ads", btnContinue_ads);
    fields.Link("btnContinue_adsIcon", btnContinue_adsIcon);
    fields.Link("btnContinue_adsText", btnContinue_adsText);
}

// The animator sits on the same object as the costume view. DressHelper checks it for null before
// use, so a cat without one is still dressed but not animated.
void PopupHelperInfo::OnCreate() {
    UIBase::OnCreate();
    HelperAni = HelperCostume->Object().Get<Animator>();
    InviteBtn->onClick.Add(this, &PopupHelperInfo::OnClickInvite);
    btnContinue_ads->onClick.Add(this, &PopupHelperInfo::OnClick_ContinueADS);
    btnContinue_exit->onClick.Add(this, &PopupHelperInfo::OnClick_ContinueExit);
    BuffInfoBtn->onClick.Add(this, &PopupHelperInfo::OnClickBuffInfo);
}

// The callback hangs on the game root's lifetime because this is a static call, with no popup of
// its own to tie it to.
void PopupHelperInfo::OpenInvited() {
    GameRoot::UISystem().OpenUI<PopupHelperInfo>(
        {GameRoot::Lifetime(), [](PopupHelperInfo& popup) { popup.ShowInvitedHelper(); }});
}

// An invited helper takes precedence over the list. With none invited, the first listed helper is
// shown with its invite button. Its index is copied out before the popup opens, so the callback
// does not depend on the list staying unchanged until it runs.
void PopupHelperInfo::OpenCurrent() {
    const int invited = Saved().InviteHelper();
    if (invited >= 0) return OpenInvited();
    // With nobody listed there is no helper to show.
    if (Saved().InviteList.empty()) return;
    const int first = Saved().InviteList.front()->Index;
    GameRoot::UISystem().OpenUI<PopupHelperInfo>(
        {GameRoot::Lifetime(), [first](PopupHelperInfo& popup) { popup.ShowInfo(first); }});
}

void PopupHelperInfo::OnShowBefore() {
    UIBase::OnShowBefore();
    // Raised for as long as the popup shows and lowered again in OnHideAfter; the two must stay
    // paired.
    GameRoot::HelperSystem().isOpenPopup = true;
    // The cat's wardrobe takes stock of its art only now, as it first shows, and starts from the cat's own look.
    DressHelper();
    // When the check returns false the button gets the request label here; when it returns true
    // the label is not touched again.
    if (!ProjectUtility::CheckNoAdsLite(btnContinue_adsIcon.Get(), btnContinue_adsText.Get())) {
        btnContinue_adsText->SetKey("str_btn_request");
    }
}

void PopupHelperInfo::OnHideAfter() {
    UIBase::OnHideAfter();
    disposables.Clear();
    GameRoot::HelperSystem().ResetAppearCoolTime();
    GameRoot::HelperSystem().isOpenPopup = false;
}

// Repeats the clearing done in OnHideAfter, so that a popup switched off without being hidden does
// not keep reacting to the countdown.
void PopupHelperInfo::OnDeactivate() {
    disposables.Clear();
    UIBase::OnDeactivate();
}

// Shows a helper that can still be invited. The remaining time is hidden after DrawHelper, not
// before, because DrawHelper ends in DrawContinue, which turns that object on whenever no
// extension is pending.
void PopupHelperInfo::ShowInfo(int idx) {
    disposables.Clear();
    Idx = idx;
    DrawHelper();
    InviteRoot->SetActive(true);
    RemainTimeObj->SetActive(false);
}

// Shows the helper already visiting, without the invite button. The countdown is followed only if
// a reset time is set; a default DateTime stands for no running cycle. Independently of the clock,
// the popup closes as soon as the invited index drops below zero, which covers a visit ended from
// elsewhere.
void PopupHelperInfo::ShowInvitedHelper() {
    disposables.Clear();
    Idx = Saved().InviteHelper();
    DrawHelper();
    InviteRoot->SetActive(false);
    if (Saved().ResetTime != DateTime()) {
        GameRoot::HelperSystem().ResetTimeProperty.Subscribe(disposables,
                                                             [this](int seconds) { UpdateHelperTime(seconds); });
    }
    Saved().InviteHelperProperty.Subscribe(disposables, [this](int invited) {
        if (invited < 0) Hide();
    });
}

// Each costume's buff is looked up by its grade and level, and a pair without an upgrade entry
// adds nothing. Values of 10, 15 and 20 give 45, which DrawHelper shows as "+45%".
int PopupHelperInfo::BuffSum(const std::vector<std::shared_ptr<CostumeData>>& worn) {
    int sum = 0;
    for (const auto& costume : worn) {
        const auto entry =
            Morvasta::CostumeUpgradeExtention::GetUpgradeData(costume->CostumeGrade, costume->CostumeLevel);
        if (entry) sum += entry->BuffValue;
    }
    return sum;
}

// Collects the abilities unlocked by the worn costumes, merging those with the same step grade and
// the same type. If two costumes both hold type 5 at grade 3, with values 10 and 15, the result is
// one entry of 25. The same type at grades 3 and 4 stays two entries. A costume without a table
// row is skipped.
std::vector<PopupHelperInfo::AddAbilityInfo> PopupHelperInfo::Abilities(
    const std::vector<std::shared_ptr<CostumeData>>& worn) {
    std::vector<AddAbilityInfo> abilities;
    for (const auto& costume : worn) {
        const auto row = Morvasta::CostumeInfo::GetData(costume->CostumeIdx);
        if (!row) continue;
        const std::pair<int, int> specials[] = {{row->special_ability1_type, row->special_ability1_value},
                                                {row->special_ability2_type, row->special_ability2_value},
                                                {row->special_ability3_type, row->special_ability3_value},
                                                {row->special_ability4_type, row->special_ability4_value}};
        for (const AbilityStep& step : kAbilitySteps) {
            if (costume->CostumeGrade < step.grade) break;
            const auto [type, value] = specials[step.slot];
            if (type == kOwnAbilityType) {
                // A costume's own ability carries that costume's index as its target. Merged
                // entries carry -1, as they belong to no single costume.
                abilities.push_back({step.grade, type, value, costume->Idx});
                continue;
            }
            const auto same = std::ranges::find_if(abilities, [&, type = type](const AddAbilityInfo& known) {
                return known.grade == step.grade && known.type == type;
            });
            if (same != abilities.end()) {
                same->value += value;
            } else {
                abilities.push_back({step.grade, type, value, -1});
            }
        }
    }
    // Highest grade first. The sort is stable, so abilities of equal grade keep the order in which
    // the costumes were passed in.
    std::ranges::stable_sort(abilities, [](const auto& a, const auto& b) { return a.grade > b.grade; });
    return abilities;
}

// Redraws everything that depends on `Idx`. An index below 1, or a helper missing from the table
// or the saved list, returns early and leaves the popup as it was, so set `Idx` before calling.
void PopupHelperInfo::DrawHelper() {
    if (Idx < 1) return;
    const auto row = Morvasta::Helper::GetData(Idx);
    const auto entry = HelperSystem::FindListEntry(Idx);
    if (!row || !entry) return;
    HelperName->SetText(Text(row->name));
    costumes.clear();
    // Builds the list in the fixed order hair, body, hand, whatever order the costumes were saved
    // in. The break takes the first costume of each part, so the list holds three at most and a
    // part without a costume simply leaves it shorter.
    for (const Parts part : {Parts::Hair, Parts::Body, Parts::Hand}) {
        for (const auto& costume : entry->EquipCostumes) {
            const auto info = Morvasta::CostumeInfo::GetData(costume->CostumeIdx);
            if (info && info->parts == static_cast<int>(part)) {
                costumes.push_back(costume);
                break;
            }
        }
    }
    DressHelper();
    for (std::size_t i = 0; i < Costumes.size(); ++i) {
        Costumes[i]->Object().SetActive(i < costumes.size());
        if (i < costumes.size()) {
            Costumes[i]->SetCostume(costumes[i]->CostumeIdx, costumes[i]->CostumeGrade, costumes[i]->CostumeLevel);
        }
    }
    BuffText->SetText("+" + ProjectUtility::GetThousandCommaText(BuffSum(costumes)) + "%");

    addAbilities = Abilities(costumes);
    // Rows are only ever added and then reused. A helper with five abilities followed by one with
    // two leaves five rows, of which the last three are switched off below.
    while (abilityRows.size() < addAbilities.size()) {
        SceneObject& made = Templates::Instantiate("UI/Item/ItemRankAddAbility", AddAbilityRoot.Get());
        abilityRows.emplace_back(made.Get<ItemRankAddAbility>());
    }
    for (std::size_t i = 0; i < abilityRows.size(); ++i) {
        abilityRows[i]->Object().SetActive(i < addAbilities.size());
        if (i >= addAbilities.size()) continue;
        const AddAbilityInfo& ability = addAbilities[i];
        abilityRows[i]->Set(ability.targetIdx, ability.grade, ability.type, ability.value,
                            ItemRankAddAbility::kNoButtons, true, false);
    }
    AddAbilityRootScroll->SetActive(!addAbilities.empty());
    DrawContinue();
}

// Sets every part each time, including those without a costume, and then starts the idle
// animation. It depends on `costumes` being filled first; with an empty list all three parts take
// the cat's own look.
void PopupHelperInfo::DressHelper() {
    for (const Parts part : {Parts::Hair, Parts::Body, Parts::Hand}) {
        const int slot = static_cast<int>(part);
        const auto worn = std::ranges::find_if(costumes, [slot](const std::shared_ptr<CostumeData>& costume) {
            const auto info = Morvasta::CostumeInfo::GetData(costume->CostumeIdx);
            return info && info->parts == slot;
        });
        // A part the helper has nothing for shows the cat's own look, not the last helper's.
        if (worn == costumes.end()) {
            // The part's number doubles as the index of its plain costume, worn at grade 0.
            HelperCostume->UpdateCostume(slot, slot, 0);
        } else {
            HelperCostume->UpdateCostume(slot, (*worn)->CostumeIdx, (*worn)->CostumeGrade);
        }
    }
    if (HelperAni) HelperAni->Play("UI_Idle");
}

// Switches between the normal view and the offer to extend the visit. During the offer the close
// button is hidden, leaving the player to pick between the ad and the exit button. The close
// button is optional, hence the null check.
void PopupHelperInfo::DrawContinue() {
    const bool waits = GameRoot::HelperSystem().IsAdsWaitContinue();
    textTitle->SetKey(waits ? "str_popup_helper_extension_title" : "str_popup_helper_title");
    objContinue_Btn->SetActive(waits);
    objContinue_Desc->SetActive(waits);
    RemainTimeObj->SetActive(!waits);
    if (closeBtn) closeBtn->Object().SetActive(!waits);
}

void PopupHelperInfo::UpdateHelperTime(int seconds) {
    RemainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(seconds, 0)));
    const bool waits = GameRoot::HelperSystem().IsAdsWaitContinue();
    // The offer button's visibility serves as the record of the mode last drawn, so the view is
    // redrawn only when the mode changes and not on every tick.
    if (waits != objContinue_Btn->IsActive()) DrawContinue();
    // At zero the popup closes only if no extension is on offer. Without the second condition, the
    // offer would vanish at the very moment it should appear.
    if (seconds < 1 && !waits) Hide();
}

// Static and free of popup state, so the ad's grant callback can call it without holding on to the
// popup.
void PopupHelperInfo::ReportHelperQuest() {
    GameRoot::QuestSystem().ReportQuest(QuestSystem::QuestType::Helper, 1, true);
}

// Does nothing while a helper is already invited, and stops before logging, toast and quest report
// if CreateHelper refuses. Only a successful invitation therefore counts towards the quest.
void PopupHelperInfo::OnClickInvite() {
    if (Saved().InviteHelper() >= 1) return;
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    if (!tutorials.IsClearTuto(TutorialSystem::Tuto_Helper)) tutorials.TutoClear(TutorialSystem::Tuto_Helper);
    if (!GameRoot::HelperSystem().CreateHelper(Idx)) return;
    const UserDataSystem& user = GameRoot::UserData();
    const auto row = Morvasta::Helper::GetData(Idx);
    const bool event = GameRoot::CurGameType() == GameType::Event;
    // The mission is logged as -1 outside an event, and the grade as 0 if the helper has no table
    // row.
    LogEvent("m_helper_select", {{"stage", user.CurMode->StageData.StageIdx},
                                 {"main_stage", user.mainData->StageData.StageIdx},
                                 {"mission", event ? user.userEventData->MissionOrderProperty.Value() : -1},
                                 {"list_count", static_cast<int>(Saved().InviteList.size())},
                                 {"grade", row ? row->tier : 0}});
    GameRoot::UISystem().CloseUI<PopupHelper>();
    GameRoot::UISystem().CloseUI<PopupTreat>();
    // The index is copied and the toast's callback tied to the game root, because this popup hides
    // right after and must not be needed for filling the toast.
    const int helper = Idx;
    GameRoot::UISystem().OpenUI<PopupToastHelper>(
        {GameRoot::Lifetime(), [helper](PopupToastHelper& toast) { toast.Show(helper); }});
    Hide();
    ReportHelperQuest();
}

// Two callbacks with different lifetimes. The grant captures nothing and so works even if the
// popup has gone by the time the ad pays out; the hiding touches the popup and is tied to it. The
// quest is reported within the grant, so it depends on the reward being given.
void PopupHelperInfo::OnClick_ContinueADS() {
    GameRoot::PluginSystem().ADProp.ShowRewardedGrant(MvMaxProp::AdRewardType::HelperContinue,
                                                      [] {
                                                          GameRoot::UISystem().CloseUI<PopupTreat>();
                                                          GameRoot::HelperSystem().SetContinue();
                                                          ReportHelperQuest();
                                                      },
                                                      {this, [this] { Hide(); }});
}

// Declines the extension: the farewell toast is opened with a copy of the index, then the visit is
// ended and the popup hidden.
void PopupHelperInfo::OnClick_ContinueExit() {
    const int helper = Idx;
    GameRoot::UISystem().OpenUI<PopupToastmessage>(
        {GameRoot::Lifetime(), [helper](PopupToastmessage& toast) { toast.ShowExitHelper(helper); }});
    GameRoot::HelperSystem().SetEndInvite();
    Hide();
}

// Unlike the toasts, this callback is tied to the popup itself, which stays open here.
void PopupHelperInfo::OnClickBuffInfo() {
    const int helper = Idx;
    GameRoot::UISystem().OpenUI<PopupCostumeAbility>(
        {this, [helper](PopupCostumeAbility& popup) { popup.SetHelperCostume(helper); }});
}

// ---- PopupToastHelper

void PopupToastHelper::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("desc", desc);
    fields.Link("icon", icon);
}

// A helper without a table row leaves the icon and texts as they were.
void PopupToastHelper::Show(int helperIdx) {
    Idx = helperIdx;
    const auto row = Morvasta::Helper::GetData(helperIdx);
    if (!row) return;
    icon->SetSprite(Config::GetDynamicImg(row->icon));
    title->SetText(LocalizeExtention::GetFormat("str_helper_invite_toast", Text(row->name)));
    desc->SetKey("str_helper_invite_desc");
}

// ---- PopupHelper

void PopupHelper::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("CooltimeObj", CooltimeObj);
    fields.Link("DescObj", DescObj);
    fields.Link("RemainTimeText", RemainTimeText);
}

// Picks between the countdown and the plain description once, at the moment of showing. Without a
// running cycle it subscribes to nothing.
void PopupHelper::OnShowBefore() {
    UIBase::OnShowBefore();
    disposables.Clear();
    // The localized pattern is fetched once here and reused by the countdown callback at each new
    // value.
    remaintime_str = Text("str_helper_invite_next");
    const bool cycle = Saved().ResetTime != DateTime();
    CooltimeObj->SetActive(cycle);
    DescObj->SetActive(!cycle);
    if (!cycle) return;
    GameRoot::HelperSystem().ResetTimeProperty.Subscribe(disposables, [this](int seconds) {
        RemainTimeText->SetText(
            Format(remaintime_str, Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(seconds, 0))));
    });
    Saved().InviteHelperProperty.OnChange(disposables, [this](int invited) {
        // Both conditions are needed: when a helper leaves while the cycle still runs, the popup
        // stays open and goes on counting.
        if (invited < 0 && Saved().ResetTime == DateTime()) Hide();
    });
}

void PopupHelper::OnDeactivate() {
    disposables.Clear();
    UIBase::OnDeactivate();
}

// ---- The helped-while-away popup

void ItemHelpedOffline::Describe(Fields& fields) {
    fields.Link("btn", btn);
    fields.Link("icon", icon);
    fields.Link("title", title);
    fields.Link("value", value);
}

void ItemHelpedOffline::OnCreate() {
    btn->onClick.Add(this, &ItemHelpedOffline::OnClick);
}

// Fills the cell and makes it visible again, so a cell already taken can be reused. Icon number 3
// gives "Dynamic_Icon_Helper_03"; the zero is fixed in the pattern, so it suits one-digit numbers,
// while title numbers are appended as they are.
void ItemHelpedOffline::Set(int gemCount, int iconNumber, int titleNumber, Callback<> onTaken) {
    gems = gemCount;
    taken = std::move(onTaken);
    value->SetText(Format("+{0}", gems));
    icon->SetSprite(Config::GetDynamicImg(Format("Dynamic_Icon_Helper_0{0}", iconNumber)));
    title->SetKey(Format("str_helped_cat_title{0}", titleNumber));
    Object().SetActive(true);
}

void ItemHelpedOffline::OnClick() {
    // The effect grants the gems as it flies to the HUD: the cell pays once what it shows.
    ProjectUtility::PlayGoodsEffect(Object().Position(), static_cast<int>(Config::RewardType::Currency),
                                    static_cast<int>(Config::CurrencyID::Cash), 0, BigInt(gems));
    // The cell must be hidden before `taken` runs, because the popup then counts the active cells.
    // In the other order the last cell would count itself and the popup would stay open.
    Object().SetActive(false);
    taken();
}

void PopupHelpedOffline::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("list", list);
}

int PopupHelpedOffline::CellsShown() const {
    return static_cast<int>(
        std::ranges::count_if(cells, [](const auto& cell) { return cell && cell->Object().IsActive(); }));
}

// Draws a random number of cells within the configured bounds and reuses those from earlier shows.
// Each cell pays the full configured gem amount, so three cells at 5 gems give 15 in total.
void PopupHelpedOffline::OnShowBefore() {
    UIBase::OnShowBefore();
    const ::HelperSystem& helpers = GameRoot::HelperSystem();
    const int count = Random::Range(helpers.helped_min_count, helpers.helped_max_count + 1);
    while (static_cast<int>(cells.size()) < count) {
        SceneObject& made = Templates::Instantiate(ItemHelpedOffline::kTemplate, list.Get());
        cells.emplace_back(made.Get<ItemHelpedOffline>());
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Every cell is switched off first and Set turns the needed ones back on, which leaves
        // surplus cells from a longer earlier list hidden.
        cells[i]->Object().SetActive(false);
        if (static_cast<int>(i) < count) {
            cells[i]->Set(helpers.helped_reward_gem, Random::Range(1, kHelpedIcons), Random::Range(1, kHelpedTitles),
                          {this, [this] { OnCellTaken(); }});
        }
    }
    // The time is stored and saved as the popup shows, not when the cells are taken, so the wait
    // for the next one does not depend on how long the player leaves it open.
    GameRoot::UserData().LastHelpedTime = TimeSystem::GetCurTime();
    GameRoot::UserData().Save();
}

void PopupHelpedOffline::OnCellTaken() {
    if (CellsShown() == 0) Hide();
}

void PopupHelpedOffline::OnHideAfter() {
    UIBase::OnHideAfter();
    GameRoot::UserData().SyncHUDCurrency(-1);
}

// ---- The HUD's helper timer

REGISTER_HUD_PART("helper", .place = HudPlace::Right, .path = "UI/HUD/HudHelperTimer");

void HudHelperTimer::Describe(Fields& fields) {
    fields.Link("HelperRemainTimeObj", HelperRemainTimeObj);
    fields.Link("HelperRemainTime", HelperRemainTime);
    fields.Link("HelperIcon", HelperIcon);
    fields.Link("HelperBtn", HelperBtn);
}

void HudHelperTimer::OnCreate() {
    HelperBtn->onClick.Add(this, [] { PopupHelperInfo::OpenInvited(); });
}

// Gives null while there is no HUD, so callers must check. Inactive objects are searched too, as
// the timer may be switched off when it is asked for.
HudHelperTimer* HudHelperTimer::Current() {
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    return hud ? hud->Object().GetInChildren<HudHelperTimer>(Search::IncludeInactive) : nullptr;
}

bool HudHelperTimer::IsShown() const {
    return HelperRemainTimeObj->IsActive();
}

void HudHelperTimer::OnActivate() {
    SetHelper();
}

void HudHelperTimer::OnDeactivate() {
    follow.Clear();
    helperDisposables.Clear();
}

// Two scopes are kept apart on purpose. `follow` holds the watch on the invited helper and lasts
// while the timer is active; `helperDisposables` holds the countdown, which DrawHelper renews on
// every change of helper. DrawHelper runs from inside the first watch, so it clears only the
// second.
void HudHelperTimer::SetHelper() {
    follow.Clear();
    helperDisposables.Clear();
    // Before the content opens nothing is invited, so the timer stays hidden; the introduction follows the purchase.
    Saved().InviteHelperProperty.Subscribe(follow, [this](int) { DrawHelper(); });
}

void HudHelperTimer::DrawHelper() {
    helperDisposables.Clear();
    const HelperData& saved = Saved();
    const ::HelperSystem& helpers = GameRoot::HelperSystem();
    bool shown = false;
    if (saved.InviteHelper() >= 0) {
        // An extended visit is measured from the moment of its extension, any other from the reset
        // time. With a timer of 300 seconds and a start 120 seconds ago, 180 are left and the
        // timer shows; at 300 elapsed nothing is left and it hides.
        const DateTime start = saved.IsAdsContinue ? saved.ContinueTime : saved.ResetTime;
        const std::int64_t left = helpers.invite_appear_timer - HelperSystem::SecondsSince(start);
        shown = left >= 1 && !helpers.IsAdsWaitContinue();
        if (const auto row = Morvasta::Helper::GetData(saved.InviteHelper())) {
            HelperIcon->SetSprite(Config::GetDynamicImg(row->icon));
        }
    }
    HelperRemainTimeObj->SetActive(shown);
    if (!shown) HelperRemainTime->SetText("");
    if (saved.ResetTime != DateTime()) {
        GameRoot::HelperSystem().ResetTimeProperty.Subscribe(helperDisposables, [this](int seconds) {
            HelperRemainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(seconds, 0)));
            // The visit's end, or its extension, shows or hides the timer.
            const bool visiting =
                Saved().InviteHelper() >= 0 && !GameRoot::HelperSystem().IsAdsWaitContinue() && seconds >= 1;
            // Acts only when visibility really changes, which keeps the HUD's token refresh from
            // running on every tick.
            if (visiting != HelperRemainTimeObj->IsActive()) {
                HelperRemainTimeObj->SetActive(visiting);
                if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->RefreshTokenCount();
            }
        });
    }
    if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->RefreshTokenCount();
}
