/*
 * Shows and pays the rewards for invited friends, in two kinds: table rows claimed once at a given
 * friend count, and gem steps taken in order. PopupRecommend's Refresh reads the friend count from
 * the save and gives each row its data and a callback to Refresh, so a claim or a new count from
 * the server redraws the popup. The save keeps the claims as a list of row numbers for the first
 * kind and as the last step taken for the second. The HUD is asked to present the feature after
 * upgrades or on stage entry.
 */
#include "game/services/invite/PopupRecommend.h"

#include <algorithm>
#include <memory>

#include "core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/collection/StaffSkinRules.h"
#include "game/collection/ui/PageCostume.h"
#include "game/collection/ui/StaffSkinPageInfo.h"
#include "game/collection/ui/StaffSkinPopups.h"
#include "game/data/Config.h"
#include "game/data/Localization.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/GuestTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/ContentIntroductions.h"
#include "game/progression/Economy.h"
#include "game/restaurant/flow/InGameSystem.h"
#include "game/restaurant/flow/StageEntries.h"
#include "game/save/UserDataSystem.h"
#include "game/services/PluginSystem.h"
#include "game/services/invite/FriendInvite.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/hud/HUDTotal.h"
#include "game/ui/hud/HudTopComponent.h"
#include "game/ui/screens/PopupItemDetail.h"
#include "game/ui/screens/PopupMessage.h"
#include "game/ui/widgets/ItemArticle.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(ItemInviteBigReward);
REGISTER_COMPONENT(ItemInviteSmallReward);
REGISTER_COMPONENT(PopupRecommend);
REGISTER_COMPONENT(PopupRecommendInfo);

namespace {

constexpr double kCountRequestSeconds = 10;
constexpr int kSkin = 5;
constexpr int kUniqueCustomer = 4;
/// Where a skin that friends brought is logged as gained.
constexpr int kRewardPlace = 1;

int Friends() {
    // A negative record reads as no friends here. The gem steps read the raw record instead and
    // handle their own comparisons.
    return std::max(GameRoot::UserData().GetRecordValue(Config::RecordKeys::FriendCount), 0);
}

bool Taken(int idx) {
    // Claims are kept by the table row's idx, not by its slot in the popup, so a row that moves to
    // another slot keeps its state.
    const std::vector<int>& taken = GameRoot::UserData().inviteFriendReward;
    return std::ranges::find(taken, idx) != taken.end();
}

/// A skin or a customer that the tables lack is left out.
bool RewardExists(const Morvasta::InviteBigRewardData& row) {
    // Only these two types are looked up in their tables; a row of another type passes without a
    // test.
    const bool missing = (row.element_type == kSkin && !Morvasta::StaffSkin::GetData(row.element_idx)) ||
                         (row.element_type == kUniqueCustomer && !Morvasta::Customer_Info::GetData(row.element_idx));
    if (missing) Log::Warning("The friends' reward " + std::to_string(row.idx) + " names nothing that the tables hold");
    return !missing;
}

MvParameters StageParameters() {
    const UserDataSystem& user = GameRoot::UserData();
    // In the main game the mission is sent as -1 and the event data is not touched.
    const bool main = GameRoot::CurGameType() == GameType::Main;
    return {{"stage", user.CurMode->StageData.StageIdx},
            {"main_stage", user.mainData->StageData.StageIdx},
            {"mission", main ? -1 : user.userEventData->MissionOrderProperty.Value()}};
}

// Inviting opens with its stage upgrade: the popup shows once the upgrades have closed.
REGISTER_CONTENT_INTRODUCTION(
    "invite",
    .due = [](int bought) { return ContentIntroductions::OpensWith(Config::ContentsOpenType::invite, bought, true); },
    .introduce =
        [] {
            ContentIntroductions::AfterUpgradesClose("invite", [] {
                // The HUD is looked up when the upgrades have closed, not when this callback is
                // made, and may be absent by then.
                if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->CheckInviteOpen(true);
            });
        });

// A player who missed the popup as the invites opened meets it on entering a stage; the queue goes on at once.
REGISTER_STAGE_ENTRY(
    "invite", .joins = [](const InGameSystem& flow, int) { return flow.firstInit; },
    .run =
        [](InGameSystem& flow) {
            if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>()) hud->CheckInviteOpen(true);
            flow.NextEntry()();
        });

}  // namespace

// A reward for a number of friends

void ItemInviteBigReward::Describe(Fields& fields) {
    fields.Link("article", article);
    fields.Link("countText", countText);
    fields.Link("btnArea", btnArea);
    fields.Link("btn", btn);
    fields.Link("btnText", btnText);
    fields.Link("lockObj", lockObj);
    fields.Link("lockText", lockText);
    fields.Link("lockBtnImage", lockBtnImage);
    fields.Link("lockBtnImage2", lockBtnImage2);
    fields.Link("lockImage", lockImage);
    fields.Link("checkObj", checkObj);
    fields.Link("soldOutObj", soldOutObj);
    fields.Link("nameRoom", nameRoom);
}

void ItemInviteBigReward::OnCreate() {
    btn->onClick.Add(this, &ItemInviteBigReward::OnClickReward);
}

void ItemInviteBigReward::Init(const Morvasta::InviteBigRewardData& row, Callback<> refresh) {
    // Keeps a pointer into the table rather than a copy, so the table's row must stay in place
    // while this item can be pressed.
    data = &row;
    refreshAction = std::move(refresh);
    countText->SetText(std::to_string(row.invite_count));
    article->Set(row.element_type, row.element_idx, row.element_grade, BigInt(row.element_count));
    nameRoom->SetActive(article->ShowsName());
    const int friends = Friends();
    lockText->SetText(LocalizeExtention::GetFormat("str_friends_invite_count", friends, row.invite_count));
    // Grey until the first friend has come.
    const bool none = friends == 0;
    lockBtnImage->color = Config::GetColorFromHex(none ? "DBDBDB" : "FFFFFF");
    lockBtnImage2->color = Config::GetColorFromHex(none ? "DBDBDB" : "FFFFFF");
    lockImage->color = Config::GetColorFromHex(none ? "3C3C3B" : "0A6E10");
    lockText->color = Config::GetColorFromHex(none ? "3C3C3B" : "FFFFFF");
    lockText->SetOutlineColor(Config::GetColorFromHex(none ? "00000000" : "0A6E10"));

    // Two tests decide the row's state: claimed, and enough friends. With a goal of 5, a player
    // with 3 friends sees the lock and a disabled button, and 5 friends remove the lock and enable
    // it. Once claimed, the row shows its check and sold-out marks without the lock, and the
    // button stays disabled whatever the friend count.
    const bool taken = Taken(row.idx);
    checkObj->SetActive(taken);
    soldOutObj->SetActive(taken);
    lockObj->SetActive(!taken && friends < row.invite_count);
    btn->SetInteractable(!taken && friends >= row.invite_count);
    btnText->SetKey(taken ? "str_btn_reward_complete" : "str_rewards_button");
    btnArea->SetActive(true);
}

void ItemInviteBigReward::OnClickReward() {
    // Init has not given this item a row yet, so there is nothing to claim.
    if (!data) return;
    const int friends = Friends();
    // The count and the claim are read again here instead of relying on the button's state from
    // the last Init. With 3 friends and a goal of 5, the message names the 2 still missing.
    if (friends < data->invite_count) {
        const std::string text = LocalizeExtention::GetString("str_desc_invite_popup_1") + "\n" +
                                 LocalizeExtention::GetFormat("str_desc_invite_popup_2", data->invite_count - friends);
        GameRoot::UISystem().OpenUI<PopupMessage>(
            {GameRoot::Lifetime(),
             [text](PopupMessage& popup) { popup.Show(LocalizeExtention::GetString("str_title_user_invite"), text); }});
        return;
    }
    if (Taken(data->idx)) return;
    UserDataSystem& user = GameRoot::UserData();
    // Marked as claimed before anything is paid, so that a further press or a redraw during the
    // payout already finds the row taken.
    user.inviteFriendReward.push_back(data->idx);
    // Refers to the table's row itself, so it stays usable below after refreshAction has run Init
    // again and set data anew.
    const Morvasta::InviteBigRewardData& row = *data;
    if (row.element_type == kSkin) {
        // Both branches grant through SetRewardWithCostume. A skin is then presented in its own
        // popup, while the other types play the reward effect.
        ProjectUtility::SetRewardWithCostume(row.element_type, row.element_idx, row.element_grade, row.element_count,
                                             0);
        const int skin = row.element_idx;
        GameRoot::UISystem().OpenUI<PopupGetCostumeSkin>(
            {GameRoot::Lifetime(), [skin](PopupGetCostumeSkin& popup) { popup.Show(skin); }});
        if (const auto info = Morvasta::StaffSkin::GetData(skin)) {
            ProjectUtility::SkinBuyLog(skin, info->unlock_type, info->price_type, kRewardPlace, 0);
        }
        // If the wardrobe is on screen with its skin tab open, that page is shown anew so that it
        // takes in the skin just gained.
        const PageCostume* wardrobe = GameRoot::UISystem().GetShownUI<PageCostume>();
        if (wardrobe && wardrobe->CurTab == PageCostume::Tab::Skin) wardrobe->SkinPageInfo()->ShowSkinPage(true);
    } else {
        ProjectUtility::PlayRewardEffect(Screen::Size() * 0.5f, row.element_type, row.element_idx, row.element_grade,
                                         BigInt(row.element_count), {}, 0, false, false);
        ProjectUtility::SetRewardWithCostume(row.element_type, row.element_idx, row.element_grade, row.element_count,
                                             0);
    }
    // Comes after both the claim mark and the reward, so that this save holds the two together.
    user.Save();
    refreshAction();
    GameRoot::PluginSystem().AnalyticsProp.AllEvent(IngameEventType::None, "m_invite_reward_" + std::to_string(row.idx),
                                                    StageParameters());
    // A special guest is introduced once the popup has closed.
    if (row.element_type == static_cast<int>(Config::RewardType::UniqueCoustomer)) {
        if (PopupRecommend* popup = GameRoot::UISystem().GetUI<PopupRecommend>()) {
            // The handler has to remove itself, but its id is known only once Add has returned.
            // The shared slot is filled then, and the handler reads it when the popup closes.
            const auto once = std::make_shared<HandlerId>();
            const Ref<PopupRecommend> owner(popup);
            *once = popup->OnUIHideAfter.Add(GameRoot::Lifetime(), [once, owner] {
                // Without the removal, each later closing would start the tutorial again. The
                // handler is bound to the game root and not to the popup, hence the test of owner.
                if (owner) owner->OnUIHideAfter.Remove(*once);
                GameRoot::TutorialSystem().StartTutorial(TutorialSystem::Tuto_UniqueCustomer);
            });
        }
    }
}

// Gems for each friend

void ItemInviteSmallReward::Describe(Fields& fields) {
    fields.Link("indexText", indexText);
    fields.Link("amount", amount);
    fields.Link("completeAmount", completeAmount);
    fields.Link("gemBtn", gemBtn);
    fields.Link("complete", complete);
    fields.Link("able", able);
    fields.Link("ableBtn", ableBtn);
}

void ItemInviteSmallReward::OnCreate() {
    gemBtn->onClick.Add(this, [] {
        GameRoot::UISystem().OpenUI<PopupItemDetail>({GameRoot::Lifetime(), [](PopupItemDetail& popup) {
                                                          popup.Init(static_cast<int>(Config::RewardType::Currency),
                                                                     static_cast<int>(Config::CurrencyID::Cash));
                                                      }});
    });
    ableBtn->onClick.Add(this, &ItemInviteSmallReward::OnClickAble);
}

void ItemInviteSmallReward::Init(int idx, int order, int count, Callback<> refresh, Vec2 endPos) {
    // The index is both the friend count this step needs and the value stored once it is taken;
    // order is only the number shown.
    index = idx;
    rewardCnt = count;
    refreshAction = std::move(refresh);
    effectEndPos = endPos;
    indexText->SetText(std::to_string(order));
    amount->SetText(std::to_string(count));
    completeAmount->SetText(std::to_string(count));
    const int friends = GameRoot::UserData().GetRecordValue(Config::RecordKeys::FriendCount);
    const int taken = GameRoot::UserData().GetRecordValue(Config::RecordKeys::FirendRewardSmallCount);
    const bool reached = friends >= index;
    // Steps are taken strictly in order. With 5 friends and 3 steps taken, step 4 can be claimed,
    // while step 5 is reached but shows neither mark until 4 is taken. A record of -1 would make
    // the sum 0, so the second test lets step 1 through for a negative record.
    const bool next = taken + 1 == index || (taken < 0 && index == 1);
    complete->SetActive(reached && taken >= index);
    able->SetActive(reached && next && !(taken >= index));
}

void ItemInviteSmallReward::OnClickAble() {
    ProjectUtility::GoodsGetEffect(ableBtn->Object().Position(), effectEndPos,
                                   static_cast<int>(Config::RewardType::Currency),
                                   static_cast<int>(Config::CurrencyID::Cash), BigInt(rewardCnt));
    UserDataSystem& user = GameRoot::UserData();
    user.SetReward(Config::CurrencyID::Cash, BigInt(rewardCnt), false);
    // Stores the step's own index instead of adding one, which relies on Init having offered only
    // the next step. After step 4 the record is 4, and the refresh that follows can offer step 5.
    user.SetRecordValue(Config::RecordKeys::FirendRewardSmallCount, index);
    refreshAction();
    MvParameters parameters = StageParameters();
    // This event goes out without the mission, so it is taken from the shared parameters before
    // the step is added as the count.
    std::erase_if(parameters, [](const auto& parameter) { return parameter.key == "mission"; });
    parameters.push_back({"count", index});
    GameRoot::PluginSystem().AnalyticsProp.AllEvent(IngameEventType::None, "m_invite_gem_reward", parameters);
}

// The popup

void PopupRecommend::Describe(Fields& fields) {
    UIBase::Describe(fields);
    // This link may be missing from the layout, so hudTopComponent is tested before each use,
    // unlike countText and the two buttons.
    fields.OptionalLink("hudTopComponent", hudTopComponent);
    fields.Link("countText", countText);
    fields.Links("bigRewards", bigRewards);
    fields.Link("btn", btn);
    fields.Link("infoBtn", infoBtn);
}

void PopupRecommend::OnCreate() {
    UIBase::OnCreate();
    btn->onClick.Add(this, &PopupRecommend::OnClickInvite);
    infoBtn->onClick.Add(this, [] { GameRoot::UISystem().OpenUI<PopupRecommendInfo>(); });
}

void PopupRecommend::OnShowBefore() {
    UIBase::OnShowBefore();
    if (hudTopComponent) hudTopComponent->Binding(false);
    PluginSystem& plugins = GameRoot::PluginSystem();
    const DateTime now = TimeSystem::GetCurTime();
    // The server is asked at most every ten seconds.
    if (Kits::Get().device->IsNetworkReachable() &&
        (now - plugins.friendCountRequestTime).TotalSeconds() > kCountRequestSeconds) {
        // Stamped when the question is sent, not when it is answered, so a slow or failed request
        // also holds back the next one. The time is kept in the plugin system and thus outlasts
        // this popup: opening it again after 4 seconds only redraws from the save.
        plugins.friendCountRequestTime = now;
        plugins.GetFriendCount({this, &PopupRecommend::Refresh});
    }
    // Draws at once from the count already in the save, without waiting for the server; its answer
    // leads to Refresh again.
    Refresh();
}

void PopupRecommend::Refresh() {
    countText->SetText(LocalizeExtention::GetString("str_title_user_invite") + " " + std::to_string(Friends()));
    // Rows that are left out leave no gap: if the table's second row is dropped, its third moves
    // into the second slot.
    std::vector<const Morvasta::InviteBigRewardData*> rows;
    for (const Morvasta::InviteBigRewardData& row : Morvasta::InviteBigReward::DataList()) {
        if (RewardExists(row)) rows.push_back(&row);
    }
    // The layout holds a fixed number of rows.
    for (std::size_t i = 0; i < bigRewards.size(); ++i) {
        if (!bigRewards[i]) continue;
        // With 4 slots and 3 rows, the fourth slot is switched off. With more rows than slots, the
        // surplus rows are not shown.
        bigRewards[i]->Object().SetActive(i < rows.size());
        if (i < rows.size()) bigRewards[i]->Init(*rows[i], {this, &PopupRecommend::Refresh});
    }
}

void PopupRecommend::OnClickInvite() {
    const auto end = [] {
        UserDataSystem& user = GameRoot::UserData();
        // The info popup follows the first invite attempt even if nothing was shared, since
        // endAction runs either way. The flag is saved so that later attempts do not open it
        // again.
        if (user.ShowFriendInfoPopup) return;
        GameRoot::UISystem().OpenUI<PopupRecommendInfo>();
        user.ShowFriendInfoPopup = true;
        user.Save();
    };
    // The callbacks are bound differently: the redraw concerns this popup alone, while the info
    // popup and its flag should follow even if this one has gone. The last argument has the share
    // logged as coming from the popup and not from the settings.
    ProjectUtility::FriendInvite({this, &PopupRecommend::Refresh}, {GameRoot::Lifetime(), end}, false);
}

void PopupRecommend::OnHideAfter() {
    UIBase::OnHideAfter();
    HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>();
    // The flight is played by the first hide that finds a HUD. Without one, first stays set and a
    // later hide can still play it.
    if (!hud || !first) return;
    first = false;
    // The feature's icon flies to its new place on the HUD, which shows once it lands.
    ProjectUtility::IconGetEffect(Object().Position(), hud->GetInvitePos(), "HUD_Icon_Recommend",
                                  {GameRoot::Lifetime(), [] {
                                       // Looked up again on landing, because the HUD found above
                                       // may be gone by the time the icon arrives.
                                       if (HUDTotal* hud = GameRoot::UISystem().GetUI<HUDTotal>())
                                           hud->OnInviteIconLanded();
                                   }});
}

void PopupRecommend::OnDeactivate() {
    // Undoes the Binding made in OnShowBefore.
    if (hudTopComponent) hudTopComponent->Unbinding();
}
