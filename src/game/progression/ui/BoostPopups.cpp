/*
 * Announces a started boost in a toast that shows the old time and then the new one, and offers
 * the tutorial's gift treat. The static UseTreat notes the time left, asks for the toast and then
 * starts the treat through TreatSystem. The toast works out the new time itself from the noted
 * time and the row, so its sum has to match what TreatInfo::UseTreat adds for a normal use.
 */
#include "game/progression/ui/BoostPopups.h"

#include "core/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/Define.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/TreatSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupBoostToast);
REGISTER_COMPONENT(PopupTutorialBoostGive);

namespace {

/// How long the old time shows before it rolls on, and how long the toast stays.
constexpr float kRollSeconds = 0.8f;
constexpr float kToastSeconds = 2.2f;

std::string TimeText(int seconds) {
    return seconds == 0 ? std::string("0m 00s") : Morvasta::MvUtility::GetTimeStringFormattingTwoDigit(seconds);
}

}  // namespace

void PopupBoostToast::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("desc", desc);
    fields.Link("icon", icon);
    fields.Link("RemainTime", RemainTime);
    fields.Method("ChangeNextTime", [this] { ChangeNextTime(); });
}

void PopupBoostToast::UseTreat(int treatIdx) {
    // The time left is the running treat's own: an old boost token's is handed over to it at start-up.
    TreatSystem& treats = GameRoot::TreatSystem();
    const TreatSystem::TreatPtr running = treats.Find(treatIdx);
    // Read before the treat is started below, because starting adds to this value. The toast gets
    // it as a copy, so it shows the old time whenever its callback runs.
    const int left = running ? std::max(running->remainTimeProperty.Value(), 0) : 0;
    GameRoot::UISystem().OpenUI<PopupBoostToast>(
        {GameRoot::Lifetime(), [treatIdx, left](PopupBoostToast& toast) { toast.ShowUseTreat(treatIdx, left); }});
    // Neither flag is set: the use counts as no ad and no bonus, so it lasts active_time, as the
    // toast assumes.
    treats.UseTreat(treatIdx, false, false);
}

void PopupBoostToast::ShowUseTreat(int treatIdx, int remainTime) {
    const TreatSystem::TreatPtr treat = GameRoot::TreatSystem().Find(treatIdx);
    if (!treat) return;
    const Morvasta::TreatListData& row = treat->treatTable;
    icon->SetSprite(Config::GetDynamicImg(row.icon));
    title->SetText(LocalizeExtention::GetString(row.name) + "!");
    // The treat's computed value is used and not the row's number, so a boost stored as 200 reads
    // as 2.
    desc->SetText(LocalizeExtention::GetFormat(row.desc, treat->value));
    RemainTime->SetText(TimeText(remainTime));
    // With 120 seconds left and an active_time of 600, the toast opens on 120 and rolls on to 720.
    NextRemainTime = remainTime + row.active_time;
}

void PopupBoostToast::ShowUseToken(int tokenIdx, int remainTime) {
    const auto row = Morvasta::ShopBoost::GetData(tokenIdx);
    if (!row) return;
    title->SetText(LocalizeExtention::GetString(row->name) + "!");
    // boost_multiple is a percentage, shown as a factor: 200 reads as 2.
    desc->SetText(LocalizeExtention::GetFormat("str_booster_desc", row->boost_multiple / 100));
    RemainTime->SetText(TimeText(remainTime));
    NextRemainTime = remainTime + row->active_time;
}

// Both the scene's animation and the timer in OnShowAfter can call this. A second call sets the
// same text again, since NextRemainTime is not changed here.
void PopupBoostToast::ChangeNextTime() {
    RemainTime->SetText(Morvasta::MvUtility::GetTimeStringFormattingShort(NextRemainTime));
    Tweens::Scale(RemainTime, 1.25f, 0.12f).SetLoops(2, LoopType::Yoyo);
}

void PopupBoostToast::OnShowAfter() {
    UIBase::OnShowAfter();
    SoundPlayer::PlaySound("toast");
    // Both waits start together, so the new time appears after 0.8 seconds and stays for about 1.4
    // before the toast hides.
    WaitCallback(kRollSeconds, {this, [this] { ChangeNextTime(); }});
    WaitCallback(kToastSeconds, {this, [this] { Hide(); }});
}

void PopupTutorialBoostGive::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("icon", icon);
    fields.Link("timeText", timeText);
    fields.Link("nameText", nameText);
    fields.Link("priceText", priceText);
    fields.Link("confirmBtn", confirmBtn);
}

void PopupTutorialBoostGive::OnCreate() {
    UIBase::OnCreate();
    confirmBtn->onClick.Add(this, &PopupTutorialBoostGive::OnConfirm);
}

// OnCreate doesn't call this, so whoever opens the popup has to, or the labels keep what the scene
// gave them.
void PopupTutorialBoostGive::Init() {
    const auto row = Morvasta::TreatList::GetData(Morvasta::Define::Value("event_tutorial_end_booster_reward"));
    if (!row) return;
    icon->SetSprite(Config::GetDynamicImg(row->icon));
    timeText->SetText(Format("{0}m", row->active_time / 60));
    nameText->SetKey(row->name);
    // The price shows what the gift is worth; confirming takes no gems.
    priceText->SetText(std::to_string(row->price));
}

void PopupTutorialBoostGive::OnConfirm() {
    // The same key is read as in Init, so the treat shown is the one that starts.
    PopupBoostToast::UseTreat(Morvasta::Define::Value("event_tutorial_end_booster_reward"));
    Hide();
}
