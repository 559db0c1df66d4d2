/*
 * Fills the badges, countdowns and labels that float over cats, the seller and goods on show. The
 * two countdowns work alike: a setter stores the end time and the full length, and each frame
 * turns the seconds left into a share of the bar. An empty `DateTime` stands for no countdown in
 * both. The rapid cats' level comes from the saved list of event staff rather than from the cat
 * that the widget follows.
 */
#include "game/restaurant/ui/InGameMarkers.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/guests/ui/PopupHelperInfo.h"
#include "game/save/UserDataSystem.h"
#include "game/save/records/EventRecords.h"

REGISTER_COMPONENT(InGameArrow);
REGISTER_COMPONENT(InGameHelperUI);
REGISTER_COMPONENT(InGameRapidCatUI);
REGISTER_COMPONENT(InGameRapidProgress);
REGISTER_COMPONENT(InGameExpireCostumeProgress);
REGISTER_COMPONENT(InGameSellerUI);
REGISTER_COMPONENT(InGameTextEffectSkin);

namespace {

void ShowNotice(Image& background, Image& icon) {
    background.SetSprite(Config::GetStageImg("Food_Frame_Order"));
    icon.SetSprite(Config::GetStageImg("Food_Icon_ExclamationMark"));
}

// Goes below zero once `end` has passed, so callers either clamp the result or check the time
// first.
float SecondsLeft(DateTime end) {
    return static_cast<float>((end - TimeSystem::GetCurTime()).TotalSeconds());
}

}  // namespace

void InGameArrow::Init(SceneObject* parent, bool isTracking) {
    InGameFloatingUI::Init(parent);
    // Without tracking, the arrow stays where `Init` put it until its owner calls `UpdatePos`.
    TrackingPos = isTracking;
}

void InGameHelperUI::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("imgBG", imgBG);
    fields.Link("imgIcon", imgIcon);
    fields.Link("btn", btn);
}

void InGameHelperUI::OnCreate() {
    btn->onClick.Add(this, [] { PopupHelperInfo::OpenInvited(); });
}

void InGameHelperUI::OnStart() {
    ShowNotice(*imgBG, *imgIcon);
}

void InGameRapidCatUI::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("notiBG", notiBG);
    fields.Link("notiIcon", notiIcon);
}

void InGameRapidCatUI::Init(SceneObject* parent) {
    InGameFloatingUI::Init(parent);
    ShowNotice(*notiBG, *notiIcon);
}

void InGameRapidProgress::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("progress", progress);
    fields.Link("ProgressRoot", ProgressRoot);
    fields.Link("LevelIcon", LevelIcon);
}

void InGameRapidProgress::SetEndTime(float activetime, DateTime endtime) {
    ActiveTime = activetime;
    EndTime = endtime;
    // An empty end time hides the bar here and makes `OnFrame` leave the slider alone.
    ProgressRoot->SetActive(EndTime != DateTime());
    UpdateLevel();
}

// The level is the number of event cats, up to the configured maximum: 4 cats with a maximum of 3
// show level 3. Without that setting the count is its own limit, so nothing is cut.
void InGameRapidProgress::UpdateLevel() {
    const auto& cats = GameRoot::UserData().userEventData->EventStaffs;
    int level = std::min(cats.Count(), Morvasta::Define::ValueOr("event_rapidcat_max_count", cats.Count()));
    // Comes after the limit, so that one special cat shows the top level however few cats there
    // are or how low the maximum is. Empty entries are passed over.
    if (std::ranges::any_of(cats, [](const auto& cat) { return cat && cat->IsSpecialRapid; })) level = kSpecialLevel;
    LevelIcon->SetSprite(Config::GetDynamicImg(Format("Dynamic_Icon_Rapid_0{0}", level)));
}

// Only switches the icon and listens for cats that come and go; the first picture comes from
// `SetEndTime` or `UpdateLevel`.
void InGameRapidProgress::ShowLevel(bool value) {
    LevelIcon->Object().SetActive(value);
    if (!value) return;
    const auto& cats = GameRoot::UserData().userEventData->EventStaffs;
    cats.added.Add(this, [this](const auto&) { UpdateLevel(); });
    cats.removed.Add(this, [this](const auto&) { UpdateLevel(); });
}

void InGameRapidProgress::OnFrame() {
    InGameFloatingUI::OnFrame();
    if (EndTime == DateTime() || ActiveTime <= 0) return;
    // With 30 seconds left of 120 the bar stands at 0.25. Nothing ends the countdown here, so a
    // time that has passed is held at 0.
    progress->SetValue(std::max(0.0f, SecondsLeft(EndTime) / ActiveTime));
}

void InGameExpireCostumeProgress::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("icon", icon);
    fields.Link("progress", progress);
}

// `dutation` is the whole loan in seconds, the unit that the time left is divided in.
void InGameExpireCostumeProgress::SetTime(const Sprite& sprite, int dutation, DateTime endTime) {
    icon->SetSprite(sprite);
    duration = dutation;
    EndTime = endTime;
}

void InGameExpireCostumeProgress::OnFrame() {
    InGameFloatingUI::OnFrame();
    if (EndTime == DateTime()) return;
    if (TimeSystem::GetCurTime() > EndTime) {
        // Emptying the end time marks the countdown as finished, so a later frame stops at the
        // check above until `SetTime` starts a new one.
        EndTime = DateTime();
        // Goes at once, without playing "Hide".
        Object().SetActive(false);
        return;
    }
    // 45 seconds left of 60 give 0.75. No clamp is needed, since a passed end has returned
    // already. A length of 0 leaves the bar still, but the widget goes on time all the same.
    if (duration > 0) progress->SetValue(SecondsLeft(EndTime) / static_cast<float>(duration));
}

void InGameSellerUI::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("eventObj", eventObj);
    fields.OptionalLink("badgeObj", badgeObj);
}

void InGameSellerUI::OnCreate() {
    // Only the badge slides; the widget itself stays on the seller.
    KeepClearOfHud(badgeObj.Get());
}

void InGameSellerUI::SetEventIcon() {
    // A missing setting counts as 0 and hides the mark. The setting is read on this call only.
    eventObj->SetActive(Morvasta::Define::ValueOr("offerwall_event_onoff", 0) > 0);
}

void InGameTextEffectSkin::Describe(Fields& fields) {
    InGameFloatingUI::Describe(fields);
    fields.Link("amount", amount);
}

// A pet's bonus takes two lookups, from the pet to its grade and from the grade to the upgrade's
// value, while a skin holds its own. An unknown index or another reward type returns early and
// leaves the old text.
void InGameTextEffectSkin::SetText(int rewardType, int rewardIdx) {
    int percent = 0;
    switch (static_cast<Config::RewardType>(rewardType)) {
        case Config::RewardType::Pet: {
            const auto pet = Morvasta::PetInfo::GetData(rewardIdx);
            const auto upgrade = pet ? Morvasta::PetUpgrade::GetData(pet->pet_grade, 1) : nullptr;
            if (!upgrade) return;
            percent = upgrade->value;
            break;
        }
        case Config::RewardType::Skin: {
            const auto skin = Morvasta::StaffSkin::GetData(rewardIdx);
            if (!skin) return;
            percent = skin->ability_value;
            break;
        }
        default: return;
    }
    // A bonus of 15 reads "@+15%", where the "@" is drawn as a coin.
    amount->SetText(Format("@+{0}%", percent));
}
