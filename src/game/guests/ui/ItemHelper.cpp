/*
 * Fills one helper's entry from its table row and the player's list entry: name, worn costumes and
 * the state of its invitation. Set may be called again for another helper, as it first drops the
 * old time subscription. While the helper is invited or cooling down, the helper system's
 * remaining seconds keep the time labels current.
 */
#include "game/guests/ui/ItemHelper.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "game/collection/CostumeEquip.h"
#include "game/collection/CostumeRules.h"
#include "game/data/Localization.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/guests/HelperSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/widgets/ItemArticle.h"

REGISTER_COMPONENT(ItemHelper);

void ItemHelper::Describe(Fields& fields) {
    fields.Link("HelperCostume", HelperCostume);
    fields.Link("HelperAni", HelperAni);
    fields.Link("HelperName", HelperName);
    fields.Links("Costumes", Costumes);
    fields.Link("InviteObj", InviteObj);
    fields.Link("ActiveObj", ActiveObj);
    fields.Link("ActiveTime", ActiveTime);
    fields.Link("CoolTimeText", CoolTimeText);
    fields.Link("AgainObj", AgainObj);
}

// An index below 1, or one without a row or list entry, hides the object and leaves idx at -1.
void ItemHelper::Set(int helperIdx) {
    disposables.Clear();
    const auto row = helperIdx >= 1 ? Morvasta::Helper::GetData(helperIdx) : nullptr;
    const auto entry = row ? HelperSystem::FindListEntry(helperIdx) : nullptr;
    idx = entry ? helperIdx : -1;
    Object().SetActive(entry != nullptr);
    if (!entry) return;
    HelperName->SetText(LocalizeExtention::GetString(row->name));
    HelperCostume->WearCostumes(entry->EquipCostumes);
    const auto worn = ProjectUtility::FirstOfEachPart(entry->EquipCostumes);
    for (std::size_t i = 0; i < Costumes.size(); ++i) {
        // Pieces fill the slots in order: with two worn and four slots, the first two show and the
        // others go dark.
        Costumes[i]->Object().SetActive(i < worn.size());
        if (i < worn.size()) Costumes[i]->SetCostume(worn[i]->CostumeIdx, worn[i]->CostumeGrade, worn[i]->CostumeLevel);
    }
    const HelperData& helpers = GameRoot::UserData().HelperData;
    const bool invited = helpers.InviteHelper() == helperIdx;
    const bool again = invited && GameRoot::HelperSystem().IsAdsWaitContinue();
    // Exactly one of the four state displays shows. ResetTime is shared, so while it is set each
    // helper but the invited one counts as cooling.
    const bool cooling = !invited && helpers.ResetTime != DateTime();
    InviteObj->SetActive(!invited && !cooling);
    ActiveObj->SetActive(invited && !again);
    AgainObj->SetActive(again);
    CoolTimeText->Object().SetActive(cooling);
    if (invited || cooling) {
        GameRoot::HelperSystem().ResetTimeProperty.Subscribe(disposables,
                                                             [this](int seconds) { UpdateHelperTime(seconds); });
    }
    // Comes after the object is switched on, since the animation is skipped on an inactive one.
    RedrawAni();
}

// Both labels are written whichever is showing; a negative remainder reads as zero.
void ItemHelper::UpdateHelperTime(int seconds) {
    const std::string left = Morvasta::MvUtility::GetTimeStringFormattingShort(std::max(seconds, 0));
    ActiveTime->SetText(left);
    CoolTimeText->SetText(LocalizeExtention::GetFormat("str_helper_invite_next", left));
}

void ItemHelper::RedrawAni() {
    if (Object().IsActiveInHierarchy()) HelperAni->Play("UI_Idle", Animator::kAnyLayer, 0);
}

// The subscription's callback holds this object, so it must not outlive it.
void ItemHelper::OnDestroy() {
    disposables.Clear();
}
