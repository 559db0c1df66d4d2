/*
 * Fills the game's toasts and, for one kind, plays a reward's arrival after the toast has gone.
 * The message toast's methods share a few icons and a reward part, so each switches on what it
 * needs and off what an earlier message may have left. The event toast builds on those methods and
 * adds its own artwork afterwards. The small toast is sized by SetText and then placed by
 * StandUnder, which measures the laid-out text, so the text has to come first.
 */
#include "game/ui/screens/Toasts.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/ui/effects/RewardEffects.h"

REGISTER_COMPONENT(PopupToastmessage);
REGISTER_COMPONENT(PopupToastEventUnfulfilled);
REGISTER_COMPONENT(PopupToastSmall);

namespace {

constexpr std::string_view kWarningIcon = "Renovate_Icon_Alarm_Warning";
constexpr std::string_view kUpgradeObjectMark = "[upgrade_object]";
constexpr int kBadgeContent = 42;
constexpr int kBadgeLockOpenContent = 44;

std::string Text(std::string_view key) {
    return LocalizeExtention::GetString(key);
}

int CurrentStage() {
    return GameRoot::UserData().CurMode->StageData.StageIdx;
}

// Content without a row does not count as coming soon.
bool IsComingSoon(int content) {
    const auto row = Morvasta::ContentsOpen::GetData(content);
    return row && row->coming_soon;
}

}  // namespace

void PopupToastmessage::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("title", title);
    fields.Link("desc", desc);
    fields.Link("icon", icon);
    fields.Link("smallIcon", smallIcon);
    fields.Link("RewardObj", RewardObj);
    fields.Link("RewardIcon", RewardIcon);
    fields.Link("RewardValue", RewardValue);
}

// The common starting state: large icon on, small icon and reward off. Callers that want another
// icon must change it after this call. An empty title hides the title's object, as
// ShowPrepareStage uses.
void PopupToastmessage::ShowWith(std::string_view _title, std::string_view _desc, const Sprite& sprite) {
    icon->SetActive(true);
    icon->SetSprite(sprite);
    RewardObj->SetActive(false);
    title->SetActive(!_title.empty());
    smallIcon->SetActive(false);
    title->SetText(_title);
    desc->SetText(_desc);
}

void PopupToastmessage::Show(std::string_view _title, std::string_view _desc) {
    Show(_title, _desc, kWarningIcon);
}

void PopupToastmessage::Show(std::string_view _title, std::string_view _desc, std::string_view _renovateImgName) {
    ShowWith(_title, _desc, Config::GetRenovateImg(_renovateImgName));
}

void PopupToastmessage::Show(std::string_view _title, std::string_view _desc, const Sprite& sprite) {
    ShowWith(_title, _desc, sprite);
}

// The large icon is switched off and the ticket goes into the small one; no reward part shows, so
// the hide callbacks run without waiting for an effect.
void PopupToastmessage::ShowPassBuy() {
    icon->SetActive(false);
    RewardObj->SetActive(false);
    SetSmallIcon(Config::GetEventImage("Event_Icon_PremiumPassTicket"));
    title->SetActive(true);
    title->SetText(Text("str_tutorial_event_title_3"));
    desc->SetText(Text("str_tutorial_event_desc_3"));
}

void PopupToastmessage::ShowNewStage() {
    const int stage = CurrentStage();
    const auto row = Morvasta::StageSet::GetData(stage);
    icon->SetActive(true);
    title->SetActive(true);
    smallIcon->SetActive(false);
    if (row) {
        icon->SetSprite(Config::GetRenovateImg(row->stage_icon));
        title->SetText(LocalizeExtention::GetFormat("str_welcome_title", Text(row->stage_name)));
    }
    desc->SetText(Text("str_welcome_desc"));
    // The key shown is the clear reward of the stage before: on stage 5 it is read from the row of
    // stage 4. Without such a row, or with a key index of 0, no reward shows.
    const auto before = Morvasta::StageSet::GetData(stage - 1);
    const bool hasKey = before && before->clear_reward_suitcasekey_idx > 0;
    RewardObj->SetActive(hasKey);
    if (!hasKey) return;
    if (const auto item = Morvasta::ItemInfo::GetData(before->clear_reward_suitcasekey_idx)) {
        RewardIcon->SetSprite(Config::GetDynamicImg(item->icon));
    }
    RewardValue->SetText(Format("x{0}", before->clear_reward_suitcasekey_count));
    // Kept for OnHideAfter, which reads these three once the toast has gone. They count only while
    // RewardObj is active, so the return above may leave old values in them.
    RewardType = static_cast<int>(Config::RewardType::Item);
    RewardIdx = before->clear_reward_suitcasekey_idx;
    RewardCount = before->clear_reward_suitcasekey_count;
}

void PopupToastmessage::ShowExitHelper(int idx) {
    icon->SetActive(false);
    title->SetActive(false);
    RewardObj->SetActive(false);
    smallIcon->SetActive(true);
    const auto row = Morvasta::Helper::GetData(idx);
    if (!row) return;
    smallIcon->SetSprite(Config::GetDynamicImg(row->icon));
    desc->SetText(LocalizeExtention::GetFormat("str_helper_leave", Text(row->name)));
}

void PopupToastmessage::ShowPrepareStage() {
    ShowWith("", Text("str_stage_allclear"), Config::GetRenovateImg("Renovate_Icon_Stage_Prepare"));
}

void PopupToastmessage::ActivateBaseIcon(bool isActive) {
    icon->SetActive(isActive);
}

// Turns the large icon off as well, so that the two do not show together.
void PopupToastmessage::SetSmallIcon(const Sprite& sprite) {
    icon->SetActive(false);
    smallIcon->SetActive(true);
    smallIcon->SetSprite(sprite);
}

// With a reward showing, the hide callbacks are handed to the effect as its completion and wait
// for it; without one they run at once. RewardObj's active state is what tells the two cases
// apart.
void PopupToastmessage::OnHideAfter() {
    UIBase::OnHideAfter();
    if (!RewardObj->IsActive()) return RunHideCallbacks();
    // The reward was granted by whoever opened the toast: this only shows it arriving.
    const Callback<> done{this, [this] { RunHideCallbacks(); }};
    const Vec2 from = Object().Position();
    // Currency has an effect of its own. The key set by ShowNewStage is an Item and takes the
    // other branch.
    if (RewardType == static_cast<int>(Config::RewardType::Currency)) {
        ProjectUtility::PlayGoodsEffect(from, RewardType, RewardIdx, -1, BigInt(RewardCount), true, done, 0, {}, false,
                                        false);
    } else {
        ProjectUtility::PlayRewardEffect(from, RewardType, RewardIdx, -1, BigInt(RewardCount), done, 0, false, false);
    }
}

void PopupToastEventUnfulfilled::Describe(Fields& fields) {
    PopupToastmessage::Describe(fields);
    fields.Link("img_Icon_Back", img_Icon_Back);
    fields.Link("img_Icon_Front", img_Icon_Front);
    fields.Link("dailyAdventureObj", dailyAdventureObj);
    fields.Link("badgeObj", badgeObj);
}

// ShowWith does not touch these two objects, so each kind of event toast sets both, or the artwork
// of the one before would remain.
void PopupToastEventUnfulfilled::ShowArtwork(bool dailyAdventure, bool badge) {
    dailyAdventureObj->SetActive(dailyAdventure);
    badgeObj->SetActive(badge);
}

void PopupToastEventUnfulfilled::ShowToast(const Morvasta::StageUpgradeData& upData) {
    icon->SetActive(true);
    ShowArtwork(false, false);
    Show(Text("str_title_event_open"), LocalizeExtention::GetFormat("str_desc_event_open", Text(upData.title)));
    img_Icon_Front->SetSprite(Config::GetDynamicImg(upData.icon));
    img_Icon_Front->SetActive(true);
    img_Icon_Back->SetActive(false);
    // The mark is searched for in the localized text, not in the key. Upgrades without it show the
    // front icon alone.
    if (Text(upData.desc).find(kUpgradeObjectMark) == std::string::npos) return;
    // Goes from the upgrade's target to the machine of the current stage, and from there to the
    // food it makes, whose picture stands behind the front icon. If either row is missing, the
    // back image stays hidden.
    const auto machine = Morvasta::StageMachine::GetData(CurrentStage(), upData.ability_target);
    const auto food = machine ? Morvasta::Food::GetData(machine->menu_idx) : nullptr;
    if (!food) return;
    img_Icon_Back->SetActive(true);
    img_Icon_Back->SetSprite(Config::GetStageImg(food->icon));
}

void PopupToastEventUnfulfilled::ShowDailyAdventureToast(std::string_view _title, std::string_view _desc) {
    Show(_title, _desc);
    // After Show, which has just switched the large icon on with the warning picture.
    icon->SetActive(false);
    ShowArtwork(true, false);
}

void PopupToastEventUnfulfilled::ShowBadgeToast(std::string_view _title, std::string_view _desc) {
    Show(_title, _desc);
    icon->SetActive(false);
    ShowArtwork(false, true);
    // One of the two contents being marked is enough. Both branches write the line anew, so the
    // text shown depends on the badge's state and not on _desc.
    if (IsComingSoon(kBadgeContent) || IsComingSoon(kBadgeLockOpenContent)) {
        desc->SetText(Text("str_badge_comingsoon"));
    } else {
        const bool open = ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::badge, false);
        desc->SetText(Text(open ? "str_toast_badge_open_condition2" : "str_toast_badge_open_condition"));
    }
    img_Icon_Back->SetSprite(Config::GetDynamicImg("Dynamic_Icon_EventQuest08"));
    img_Icon_Back->SetActive(true);
    img_Icon_Front->SetActive(false);
}

void PopupToastEventUnfulfilled::ShowAbilityToast(std::string_view _title, std::string_view _desc) {
    Show(_title, _desc);
    ShowArtwork(false, false);
    // Has to come after Show, which hides the small icon and brings back the large one.
    SetSmallIcon(Config::GetHUDImage("HUD_Icon_BottomAbility"));
}

void PopupToastSmall::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("Desc", Desc);
    fields.Link("Window", Window);
}

void PopupToastSmall::SetText(std::string_view descKey) {
    // The window's sides, and the widest it grows before its line wraps.
    constexpr float kSides = 88;
    constexpr float kWidest = 940;
    Desc->SetText(Text(descKey));
    // A text 852 wide makes exactly 940 with the sides and still passes 0 as the width; at 853 the
    // width is fixed at 940. StandUnder rebuilds the layout before it reads the resulting size.
    Window->SetSize({Desc->PreferredWidth() + kSides > kWidest ? kWidest : 0, 0});
}

// Places the window below screenArea, centred between left and right, where it overlaps the fewest
// of the keepClear areas. The areas and edges are in screen pixels with y growing upward, while
// window sizes and gaps are in canvas units.
void PopupToastSmall::StandUnder(const Rect& screenArea, float left, float right, const std::vector<Rect>& keepClear) {
    constexpr float kGap = 16;
    constexpr float kSides = 88;
    // How far each place tried stands below the one before, in pixels.
    constexpr float kStep = 8;
    const Rect screen = Canvas::ScreenRect(Object());
    // Guards the division below; the window then stays where it was.
    if (screen.Height() <= 0) return;
    // An object 1920 units high on 960 pixels gives 2 units per pixel.
    const float unitsPerPixel = Object().Size().y / screen.Height();
    // Narrowed to the room, its line wraps sooner.
    const float room = (right - left) * unitsPerPixel - 2 * kGap;
    LayoutElement::RebuildNow(*Window);
    // At 2 units per pixel, 300 pixels between the edges leave 600 - 32 = 568 units, so a window
    // 700 wide becomes 568. Room no wider than the sides would leave nothing for the text, so the
    // width is then kept.
    if (room > kSides && Window->Size().x > room) {
        Window->SetSize({room, 0});
        // The narrower line may wrap into more rows, so the height has to be worked out again
        // before it is read.
        LayoutElement::RebuildNow(*Window);
    }
    // As laid out, not as its coming in scales it.
    const Vec2 size = Window->Size() / unitsPerPixel;
    const float middle = (left + right) / 2;
    const float highest = screenArea.min.y - kGap / unitsPerPixel;
    float best = highest;
    // One more than can be covered, so the first place tried is taken even if it overlaps every
    // area.
    std::size_t fewest = keepClear.size() + 1;
    // Goes down while the window's lower edge is still on the screen and stops at the first place
    // that covers nothing. If not even the first place fits, best stays at highest.
    for (float top = highest; top - size.y >= screen.min.y && fewest > 0; top -= kStep) {
        const Rect place{{middle - size.x / 2, top - size.y}, {middle + size.x / 2, top}};
        const auto covered = static_cast<std::size_t>(
            std::ranges::count_if(keepClear, [&place](const Rect& area) { return place.Overlaps(area); }));
        // Strictly fewer, so that of equal places the highest wins.
        if (covered < fewest) {
            fewest = covered;
            best = top;
        }
    }
    // Anchor and pivot both sit at the middle of the top edge, so the position is an offset from
    // there. With the screen's top at 960, a best of 700 and 2 units per pixel, y becomes -520.
    Window->SetAnchors({0.5f, 1}, {0.5f, 1});
    Window->SetPivot({0.5f, 1});
    Window->SetAnchoredPosition({(middle - screen.Center().x) * unitsPerPixel, (best - screen.max.y) * unitsPerPixel});
}

// Runs the hide callbacks directly after the base's step, with no effect to wait for.
void SelfLeavingToast::OnHideAfter() {
    UIBase::OnHideAfter();
    RunHideCallbacks();
}
