/*
 * Shows one cross-promotion entry with a button to its page and one to share it, each paying gems
 * the first time. Init binds the popup to a table row in irData, and the press handlers do nothing
 * while that is null. Both go through Pay, which keeps a count per entry in the user data, and
 * RefreshGemReward reads the same counts to hide badges already earned. A share pays later, once
 * the device reports it.
 */
#include "game/services/PopupReservation.h"
#include "game/data/ConfigSprites.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/Toasts.h"

#include <algorithm>

#include "core/BigInt.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/CrossPromotion.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(PopupReservation);

namespace {

using Config::RecordKeys;

// The badge and the payment look up the same key, so the amount shown is the amount paid.
constexpr const char* kLinkGems = "torvenmol_bonus_gem";
constexpr const char* kShareGems = "torvenmol_invite_bonus_gem";

// The two overloads let ShowOnly take lists of scene objects as well as lists of components such
// as labels.
SceneObject& ObjectOf(SceneObject& object) {
    return object;
}
SceneObject& ObjectOf(Component& component) {
    return component.Object();
}

/// Shows the one object of a list that stands for the entry.
template <class T>
void ShowOnly(const std::vector<Ref<T>>& list, int idx) {
    // Position stands for the entry: with idx 1 and three objects, the second shows and the others
    // hide. An index outside the list hides them all, and an empty slot still holds its place.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]) ObjectOf(*list[i]).SetActive(static_cast<int>(i) == idx);
    }
}

/// Pays a bonus the first time, flying from where it was earned, and counts every press under the record.
void Pay(RecordKeys record, Config::E_INHOUSE_RESERVATION entry, const char* gemsDefine, Vec2 start) {
    UserDataSystem& user = GameRoot::UserData();
    const int count = user.GetRecordValue(record, entry);
    if (count < 1) {
        const int gems = Morvasta::Define::ValueOr(gemsDefine, 0);
        ProjectUtility::PlayRewardEffect(start, static_cast<int>(Config::RewardType::Currency),
                                         static_cast<int>(Config::CurrencyID::Cash), 0, BigInt(gems));
        // The link takes the player away from the game, so the gems are told in words too, for when they are back.
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [gems](PopupToastmessage& toast) {
                 toast.Show("", LocalizeExtention::GetFormat("str_reservation_bonus_paid", gems),
                            Config::GetCommonImg("icon_gem"));
             }});
    }
    // The records only grow.
    user.SetRecordValue(record, std::max(count + 1, 1), entry);
}

void SetBadge(const Ref<Label>& label, const char* gemsDefine) {
    if (label) label->SetText("+" + std::to_string(Morvasta::Define::ValueOr(gemsDefine, 0)));
}

}  // namespace

void PopupReservation::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("shareBtn", shareBtn);
    fields.Link("shareReward", shareReward);
    fields.Link("shareRewardText", shareRewardText);
    fields.Links("linkReward", linkReward);
    fields.Links("linkRewardText", linkRewardText);
    fields.Links("linkBtn", linkBtn);
    fields.Links("linkText", linkText);
    fields.Links("titleImg", titleImg);
    fields.Links("mainObj", mainObj);
    fields.Links("bannerObj", bannerObj);
}

void PopupReservation::OnCreate() {
    UIBase::OnCreate();
    for (const Ref<Button>& button : linkBtn) button->onClick.Add(this, &PopupReservation::OnClickLink);
    shareBtn->onClick.Add(this, &PopupReservation::OnClickShare);
}

// Needs a non-null irData, which the callers test first.
Config::E_INHOUSE_RESERVATION PopupReservation::Entry() const {
    return static_cast<Config::E_INHOUSE_RESERVATION>(irData->idx);
}

void PopupReservation::Init(Config::E_INHOUSE_RESERVATION ir) {
    // Without a row the popup is bound to nothing, whatever it showed before.
    irData = Morvasta::InhouseReservation::GetData(static_cast<int>(ir)).Get();
    if (!irData) return;
    RefreshGemReward();
    const char* linkKey =
        ProjectUtility::IsInhouseAfterPreservation(irData) ? "str_btn_install" : "str_btn_pre_registration";
    // All the labels get the same key, though ShowOnly then leaves just the entry's own visible.
    for (const Ref<Label>& text : linkText) text->SetKey(linkKey);
    ShowOnly(linkText, irData->idx);
    ShowOnly(titleImg, irData->idx);
    ShowOnly(mainObj, irData->idx);
    ShowOnly(bannerObj, irData->idx);
}

void PopupReservation::RefreshGemReward() {
    if (!irData) return;
    const UserDataSystem& user = GameRoot::UserData();
    // The same test as in Pay, so a badge goes out at the first refresh after its press is
    // counted.
    const bool linkDue = user.GetRecordValue(RecordKeys::InHouseLinkCount, Entry()) < 1;
    for (const Ref<SceneObject>& badge : linkReward) badge->SetActive(linkDue);
    for (const Ref<Label>& text : linkRewardText) SetBadge(text, kLinkGems);
    shareReward->SetActive(user.GetRecordValue(RecordKeys::InHouseShareCount, Entry()) < 1);
    SetBadge(shareRewardText, kShareGems);
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::ReservationReward);
}

void PopupReservation::OnClickLink() {
    if (!irData) return;
    if (!irData->onelink.empty()) Kits::Get().device->OpenUrl(irData->onelink);
    const auto idx = static_cast<std::size_t>(irData->idx);
    // The gems fly from the entry's own button. A negative idx turns into a huge unsigned value,
    // so it fails the same test as one that is too large, and the popup's position is used.
    const Vec2 start = idx < linkBtn.size() ? linkBtn[idx]->Object().Position() : Object().Position();
    Pay(RecordKeys::InHouseLinkCount, Entry(), kLinkGems, start);
    RefreshGemReward();
}

void PopupReservation::OnClickShare() {
    if (!irData) return;
    DeviceKit::ShareContent content{.title = LocalizeExtention::GetString(irData->share_title_local),
                                    .text = LocalizeExtention::GetString(irData->share_text_local),
                                    .link = irData->onelink};
    // Bound to the app: a share that was made pays whatever became of this popup.
    const auto onShared = [self = Ref<PopupReservation>(this), entry = Entry(),
                           start = shareBtn->Object().Position()](bool shared) {
        // The entry and the start position were copied at the press, because Init may have bound
        // the popup to another entry by the time the result comes. A share called off pays
        // nothing.
        if (shared) Pay(RecordKeys::InHouseShareCount, entry, kShareGems, start);
        if (self) self->RefreshGemReward();
    };
    Kits::Get().device->Share(std::move(content), {GameRoot::Lifetime(), onShared});
}
