/*
 * Runs the account popup. Each button starts a chain of callbacks, and where a choice depends on
 * the cloud, the date of its copy is fetched first. After a sign-in AccountMigration settles which
 * progress stays, before the login bonus or a download follows. Replacing or deleting the progress
 * on the device leads to ReLoadGame. Steps that need the popup are bound to this, while those that
 * must finish even after it has closed are bound to GameRoot::Lifetime().
 */
#include "game/services/PopupDataSave.h"

#include "game/shop/InAppPurchaseManager.h"
#include "game/ui/effects/RewardEffects.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/screens/Toasts.h"

#include "core/DateTime.h"
#include "core/Format.h"
#include "engine/platform/Desktop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/Localization.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/save/UserDataSystem.h"
#include "game/save/cloud/AccountMigration.h"
#include "game/services/Analytics.h"
#include "game/services/MvPlatformLoginProp.h"
#include "game/services/PluginSystem.h"
#include "game/services/PopupOption.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/PopupMessage.h"
#include "game/ui/screens/PopupMessageTwoButton.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(PopupDataSave);

namespace {

using Login = MvPlatformLoginProp;
/// Game time between the player's yes and the transfer, so that the message has gone.
constexpr float kTransferDelay = 0.5f;

// A guest has a CurrentUser too, so a user alone is not enough: saving, loading and the bonus need
// an account that is not a guest.
bool SignedInWithAccount() {
    return Login::CurrentUser() && !Login::IsGuest();
}

VoZivedevoVizuVora& Cloud() {
    return GameRoot::PluginSystem().DataProp;
}

std::string DateText(std::int64_t ticks) {
    return DateTime(ticks).ToString("yyyy-MM-dd HH:mm");
}

std::string Text(std::string_view key) {
    return LocalizeExtention::GetString(key);
}

/// The platform that the signed-in account belongs to, by its own name.
std::string PlatformName() {
    const AuthUser* user = Login::CurrentUser();
    if (!user) return "";
    // The first known provider in the list's order wins. With neither in the list the result is
    // empty, and RefreshAccountUI then falls back to the general description.
    for (const AuthProvider& provider : user->providers) {
        if (provider.providerId == Login::AppleProviderId) return "Apple";
        if (provider.providerId == Login::GoogleProviderId) return "Google";
    }
    return "";
}

/// Tells the player that the progress in memory has been replaced, and starts the game again on it when the message
/// closes, by its button or not: the restaurant on the screen belongs to the progress that has gone.
void RestartAfterMessage(std::string_view titleKey, std::string_view messageKey, Callback<> restart) {
    // Both texts are looked up now and owned by the lambda, so it does not depend on the key views
    // staying alive until the popup opens.
    GameRoot::UISystem().OpenUI<PopupMessage>(
        {GameRoot::Lifetime(),
         [title = Text(titleKey), message = Text(messageKey)](PopupMessage& popup) { popup.Show(title, message); }},
        std::move(restart));
}

}  // namespace

void PopupDataSave::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("LoginRoot", LoginRoot);
    fields.Link("UserInfoRoot", UserInfoRoot);
    fields.Link("GoogleLoginBtn", GoogleLoginBtn);
    fields.Link("AppleLoginBtn", AppleLoginBtn);
    fields.Link("UserInfoText", UserInfoText);
    fields.Link("descText", descText);
    fields.Link("CopyBtn", CopyBtn);
    fields.Link("SaveBtn", SaveBtn);
    fields.Link("LoadBtn", LoadBtn);
    fields.Link("MailSendBtn", MailSendBtn);
    fields.Link("LogOutBtn", LogOutBtn);
    fields.Link("DeleteBtn", DeleteBtn);
    fields.Link("TestBtn", TestBtn);
    fields.Link("bonusGem", bonusGem);
    fields.Link("bonusGemText", bonusGemText);
}

// Describe has to have linked the fields before this runs, since the buttons are used without a
// test.
void PopupDataSave::OnCreate() {
    UIBase::OnCreate();
    GoogleLoginBtn->onClick.Add(this, &PopupDataSave::OnClickGoogleLogin);
    AppleLoginBtn->onClick.Add(this, &PopupDataSave::OnClickAppleLogin);
    SaveBtn->onClick.Add(this, &PopupDataSave::OnClickSave);
    LoadBtn->onClick.Add(this, &PopupDataSave::OnClickLoad);
    MailSendBtn->onClick.Add(this, &PopupDataSave::OnClickMailSend);
    LogOutBtn->onClick.Add(this, &PopupDataSave::OnClickLogout);
    DeleteBtn->onClick.Add(this, &PopupDataSave::OnClickAccountDelete);
    CopyBtn->onClick.Add(this, &PopupDataSave::OnClickCopyUUID);
    // Save and Load start disabled. RefreshSaveLoadButtons, reached from OnShowBefore, decides on
    // them once the account and the cloud's date are known.
    SaveBtn->SetInteractable(false);
    LoadBtn->SetInteractable(false);
    TestBtn->Object().SetActive(false);
}

void PopupDataSave::OnShowBefore() {
    UIBase::OnShowBefore();
    RefreshAccountUI();
    // The gem is shown while the record is below 1; TryGiveLoginBonus sets it to 1 and hides the
    // gem.
    bonusGem->SetActive(GameRoot::UserData().GetRecordValue(Config::RecordKeys::HasLogined) < 1);
    bonusGemText->SetText(Format("+{0}", Morvasta::Define::ValueOr("login_bonus_gem", 0)));
    AccountMigration::RetryIfNeeded();
    // A sign-in whose choice was cut off is taken up again.
    if (SignedInWithAccount() && AccountMigration::HasPreviousUid() && !AccountMigration::HasKeepLocalDecision()) {
        HandlePostSocialSignIn();
    }
}

// Three states are drawn here. Without a user only the login part shows; a guest sees the login
// part and the user id together; a full account sees the user id and the sign-out button, but no
// login part.
void PopupDataSave::RefreshAccountUI() {
    const bool hasUser = Login::CurrentUser() != nullptr;
    UserInfoRoot->SetActive(hasUser);
    LoginRoot->SetActive(!hasUser || Login::IsGuest());
    AppleLoginBtn->Object().SetActive(Kits::Get().device->IsIPhone());
    LogOutBtn->Object().SetActive(SignedInWithAccount());
    // LinkPlatform disables the pressed button, and after a successful sign-in this is where it is
    // enabled again.
    GoogleLoginBtn->SetInteractable(true);
    AppleLoginBtn->SetInteractable(true);
    if (hasUser) UserInfoText->SetText(LocalizeExtention::GetFormat("str_data_user_id", Login::UserId()));
    // Once signed in, the popup says which account keeps the copy rather than asking for a sign-in.
    const std::string platform = SignedInWithAccount() ? PlatformName() : "";
    if (platform.empty()) {
        descText->SetKey("str_data_desc");
    } else {
        descText->SetText(LocalizeExtention::GetFormat("str_data_desc_linked", platform));
    }
    // An address that begins with "mailto:?" has nothing between the colon and the question mark,
    // so there is nobody to write to and the button is hidden.
    MailSendBtn->Object().SetActive(!PopupOption::SupportMailAddress().starts_with("mailto:?"));
    RefreshSaveLoadButtons();
}

// Save depends on the account alone and is settled at once. Load stays off until the cloud has
// answered with a date, so a failed answer leaves it off.
void PopupDataSave::RefreshSaveLoadButtons() {
    SaveBtn->SetInteractable(SignedInWithAccount());
    LoadBtn->SetInteractable(false);
    if (!Login::CurrentUser()) return;
    Cloud().GetSaveDate({this, [this](SaveDate date) {
                             // While HandlePostSocialSignIn waits for its own date, this answer is
                             // dropped. LinkPlatform causes just that overlap: RefreshAccountUI
                             // sends this request, and the sign-in handling sends another right
                             // after it.
                             if (!handlingPostSignIn && date) ApplySaveLoadButtons(*date);
                         }});
}

// A saveTime of 0 means no copy and turns Load off; any value above 0 turns it on for a current
// user.
void PopupDataSave::ApplySaveLoadButtons(std::int64_t saveTime) {
    SaveBtn->SetInteractable(SignedInWithAccount());
    LoadBtn->SetInteractable(Login::CurrentUser() && saveTime > 0);
}

void PopupDataSave::OnClickGoogleLogin() {
    LinkPlatform(static_cast<int>(Login::LoginPlatformType::Google), *GoogleLoginBtn);
}

void PopupDataSave::OnClickAppleLogin() {
    LinkPlatform(static_cast<int>(Login::LoginPlatformType::Apple), *AppleLoginBtn);
}

// Disables the button and shows the spinner until the login answers. Success redraws the account
// before the choice of progress begins; otherwise only the pressed button is enabled again.
void PopupDataSave::LinkPlatform(int platform, Button& button) {
    button.SetInteractable(false);
    if (const Ref<LoadingBasic> spinner = GameRoot::Loading()) spinner->Show(false, true);
    const Ref<Button> pressed = button;
    const auto onLogin = [this, pressed](const AuthUser* user, bool canceled) {
        if (const Ref<LoadingBasic> spinner = GameRoot::Loading()) spinner->Hide(true, {});
        if (user) {
            RefreshAccountUI();
            GameRoot::GameNotification().UpdateNotification(NotificationCategory::CheckLogin);
            HandlePostSocialSignIn();
            return;
        }
        if (pressed) pressed->SetInteractable(true);
        // A player who cancelled knows why nothing happened, so only a real failure gets a
        // message.
        if (!canceled) ShowMessage("str_popup_notice", Text("str_backend_login_failed"));
    };
    GameRoot::PluginSystem().LoginProp.Login(static_cast<Login::LoginPlatformType>(platform), {this, onLogin});
}

// Decides which progress stays after a sign-in. An unreadable cloud decides nothing, a date of 0
// keeps the local progress without a question, and any other date is put to the player.
void PopupDataSave::HandlePostSocialSignIn() {
    // Both OnShowBefore and LinkPlatform lead here; the flag keeps a second request from starting
    // while the first waits, which could ask the player twice.
    if (handlingPostSignIn) return;
    handlingPostSignIn = true;
    Cloud().GetSaveDate({this, [this](SaveDate date) {
                             // Cleared before the branches so that each outcome releases it,
                             // failure included. If it stayed set, later sign-in handling would
                             // return at once and RefreshSaveLoadButtons would ignore its answers.
                             handlingPostSignIn = false;
                             if (!date) {
                                 // Neither copy is chosen: the question comes back when the popup is shown again.
                                 ShowCloudError("str_popup_option_button_load");
                                 return;
                             }
                             ApplySaveLoadButtons(*date);
                             if (*date == 0) return KeepLocalAfterSignIn();
                             const auto keepLocal = [this] {
                                 // Set only when the player turns down a copy that exists; the
                                 // path with a date of 0 goes straight to KeepLocalAfterSignIn
                                 // without it.
                                 Cloud().SetIapAutoSavePending(true);
                                 KeepLocalAfterSignIn();
                             };
                             GameRoot::UISystem().OpenUI<PopupMessageTwoButton>(
                                 {this, [this, when = DateText(*date), keepLocal](PopupMessageTwoButton& popup) {
                                      popup.Show(Text("str_popup_option_button_load"),
                                                 LocalizeExtention::GetFormat("str_data_load_confirm", when),
                                                 {this, &PopupDataSave::LoadCloudAfterSignIn}, {this, keepLocal},
                                                 "str_confirm", "str_account_delete_btn_no");
                                  }});
                         }});
}

void PopupDataSave::KeepLocalAfterSignIn() {
    // The bonus waits for the migration to answer, and the buttons are refreshed after it. The
    // result itself is not read, so both follow either way.
    AccountMigration::Migrate(true, {this, [this](bool) {
                                         TryGiveLoginBonus();
                                         RefreshSaveLoadButtons();
                                     }});
}

void PopupDataSave::LoadCloudAfterSignIn() {
    // The download starts only once the migration has answered. Unlike the local choice, this path
    // does not call TryGiveLoginBonus.
    AccountMigration::Migrate(false, {this, [this](bool) { Download(); }});
}

// Replaces the progress in memory with the cloud copy and restarts the game. The callback outlives
// the popup, so it holds a Ref and tests it before showing the failure message; the success path
// does not use the popup at all.
void PopupDataSave::Download() {
    Cloud().DownLoadData({GameRoot::Lifetime(), [self = Ref<PopupDataSave>(this)](bool downloaded) {
                              if (!downloaded) {
                                  // The progress on the device stays as it is.
                                  if (self)
                                      self->ShowMessage("str_popup_option_button_load", Text("str_data_load_failed"));
                                  return;
                              }
                              GameRoot::UserData().Load();
                              // The loaded copy may predate a purchase: on the phones the store's receipts are
                              // applied to it before the restart, which follows even when this popup has closed.
                              Morvasta::InAppPurchaseManager& store = GameRoot::InAppPurchaseManager();
                              const std::string platform = store.PlatformName();
                              // On these two platforms the restart waits for the restore to answer
                              // and follows whatever its result is. On others ReloadData runs at
                              // once.
                              if (platform == "Android" || platform == "IPhonePlayer") {
                                  store.RestorePurchase({GameRoot::Lifetime(),
                                                         [](Morvasta::InAppPurchaseManager::Result) { ReloadData(); }});
                                  return;
                              }
                              ReloadData();
                          }});
}

// Static because the popup may already be gone when Download gets here.
void PopupDataSave::ReloadData() {
    const auto restart = [] {
        // Read when the message closes, after Load, so it is the stage of the loaded progress.
        // Stage 2 is logged, stage 3 is not.
        const int stage = GameRoot::UserData().mainData->StageData.StageIdx;
        if (stage <= 2) LogEvent("m_setting_load", {{"stage", stage}});
        ProjectUtility::ReLoadGame(false, false);
    };
    RestartAfterMessage("str_data_title", "str_data_load_complete", {GameRoot::Lifetime(), restart});
}

// Gives the bonus once per progress: the HasLogined record lives in the user data, and a value
// above 0 ends the call early.
void PopupDataSave::TryGiveLoginBonus() {
    if (!SignedInWithAccount()) return;
    UserDataSystem& user = GameRoot::UserData();
    if (user.GetRecordValue(Config::RecordKeys::HasLogined) > 0) return;
    // Marked before the effect starts, so another call from here on finds the record set and gives
    // nothing.
    user.SetRecordValue(Config::RecordKeys::HasLogined, 1);
    ProjectUtility::PlayGoodsEffect(GoogleLoginBtn->Object().Position(), static_cast<int>(Config::RewardType::Currency),
                                    static_cast<int>(Config::CurrencyID::Cash), -1,
                                    BigInt(Morvasta::Define::ValueOr("login_bonus_gem", 0)));
    bonusGem->SetActive(false);
    // The options popup is updated only if it is on the screen at the moment.
    if (auto* option = GameRoot::UISystem().GetShownUI<PopupOption>()) option->SetBonusGem();
}

// Writes the current progress first, then lets the cloud's date decide: no copy means an upload at
// once, an existing one is overwritten only after the player's yes.
void PopupDataSave::OnClickSave() {
    if (!SignedInWithAccount()) return;
    SaveBtn->SetInteractable(false);
    GameRoot::UserData().Save(true);
    Cloud().GetSaveDate(
        {this, [this](SaveDate date) {
             if (!date) return ShowCloudError("str_popup_option_button_save");
             if (*date == 0) return Upload();
             // Enables Save again before the question appears, so closing the message without a
             // yes leaves the buttons usable.
             ApplySaveLoadButtons(*date);
             const auto confirm = [this] { WaitCallback(kTransferDelay, {this, &PopupDataSave::Upload}); };
             ShowMessage("str_popup_option_button_save",
                         LocalizeExtention::GetFormat("str_data_save_confirm", DateText(*date)), {this, confirm});
         }});
}

void PopupDataSave::Upload() {
    Cloud().UpLoadData({this, [this](bool uploaded) {
                            if (!uploaded) {
                                ShowMessage("str_popup_option_button_save", Text("str_data_save_failed"));
                                // OnClickSave may have left Save disabled on its way here, so the
                                // buttons are worked out anew after a failure.
                                RefreshSaveLoadButtons();
                                return;
                            }
                            ShowMessage("str_popup_option_button_save", Text("str_data_save_complete"));
                            // The upload proves that a copy exists, and any value above 0 enables
                            // Load, so the cloud need not be asked for the exact date.
                            ApplySaveLoadButtons(1);
                        }});
}

void PopupDataSave::OnClickLoad() {
    if (!SignedInWithAccount()) return;
    LoadBtn->SetInteractable(false);
    // The progress on the device is written before anything is asked, so a refusal or a failed
    // download finds it saved.
    GameRoot::UserData().Save(true);
    Cloud().GetSaveDate({this, [this](SaveDate date) {
                             if (!date) return ShowCloudError("str_popup_option_button_load");
                             if (*date == 0) {
                                 ShowMessage("str_popup_option_button_load", Text("str_data_no_data"));
                                 return ApplySaveLoadButtons(0);
                             }
                             const auto yes = [this] {
                                 WaitCallback(kTransferDelay, {this, &PopupDataSave::Download});
                             };
                             // Load was disabled by the press; a no enables it again with the date
                             // already fetched, without another request.
                             const auto no = [this, saveTime = *date] { ApplySaveLoadButtons(saveTime); };
                             GameRoot::UISystem().OpenUI<PopupMessageTwoButton>(
                                 {this, [this, when = DateText(*date), yes, no](PopupMessageTwoButton& popup) {
                                      popup.Show(Text("str_popup_option_button_load"),
                                                 LocalizeExtention::GetFormat("str_data_load_confirm", when),
                                                 {this, yes}, {this, no}, "str_confirm", "str_account_delete_btn_no");
                                  }});
                         }});
}

void PopupDataSave::OnClickLogout() {
    GameRoot::UISystem().OpenUI<PopupMessageTwoButton>(
        {this, [this](PopupMessageTwoButton& popup) {
             popup.Show(Text("str_data_logout"), Text("str_account_signout_desc"),
                        {this, &PopupDataSave::ExecuteLogout}, {}, "str_confirm", "str_account_delete_btn_no");
         }});
}

// The order matters: nothing local is touched until the sign-out has succeeded, then the files and
// the progress in memory are cleared, and the reload comes last so that the game starts on the new
// state.
void PopupDataSave::ExecuteLogout() {
    GameRoot::PluginSystem().LoginProp.Logout({GameRoot::Lifetime(), [](bool signedOut) {
                                                   if (!signedOut) return;
                                                   AccountMigration::ClearClientPending();
                                                   UserDataSystem::DeleteAllLocalSaveFiles();
                                                   GameRoot::ResetUserDataForNewAccount();
                                                   ProjectUtility::ReLoadGame(false, true);
                                               }});
}

void PopupDataSave::OnClickAccountDelete() {
    const auto yes = [this] {
        // Without a user there is no cloud copy to address, so that step is skipped.
        if (!Login::CurrentUser()) return FinishAccountDeletion();
        // The cloud copy is deleted while the account still exists, and the account's own deletion
        // follows on either answer.
        Cloud().DeleteData({this, [this](bool) { FinishAccountDeletion(); }});
    };
    GameRoot::UISystem().OpenUI<PopupMessageTwoButton>(
        {this, [this, yes](PopupMessageTwoButton& popup) {
             popup.Show(Text("str_account_delete_title"), Text("str_account_delete_desc"), {this, yes}, {},
                        "str_account_delete_btn_yes", "str_account_delete_btn_no");
         }});
}

// Deletes the account and moves on to a new guest. The callback is bound to the game rather than
// the popup, so the local cleanup still follows a deletion that ends after the popup has closed.
void PopupDataSave::FinishAccountDeletion() {
    const Ref<PopupDataSave> self = this;
    const auto onDeleted = [self](bool deleted) {
        if (!deleted) {
            // The account is still there, so the progress on the device stays too.
            if (self) self->ShowMessage("str_account_delete_title", Text("str_account_delete_failed"));
            return;
        }
        UserDataSystem::DeleteAllLocalSaveFiles();
        GameRoot::ResetUserDataForNewAccount();
        // The data is already reset here, but the reload waits until the player closes the
        // message.
        RestartAfterMessage("str_account_delete_end_title", "str_account_delete_end_desc",
                            {GameRoot::Lifetime(), [] { ProjectUtility::ReLoadGame(false, true); }});
    };
    GameRoot::PluginSystem().LoginProp.DeleteAccountAndRecreateGuest({GameRoot::Lifetime(), onDeleted});
}

void PopupDataSave::OnClickMailSend() {
    Kits::Get().device->OpenUrl(PopupOption::SupportMailAddress());
}

void PopupDataSave::OnClickCopyUUID() {
    if (!Login::CurrentUser()) return;
    Clipboard::Set(Login::UserId());
    GameRoot::UISystem().OpenUI<PopupToastSmall>(
        {this, [](PopupToastSmall& toast) { toast.SetText("str_copy_uuid"); }});
}

// Also asks the cloud again through RefreshSaveLoadButtons, which gives Save back after
// OnClickSave disabled it.
void PopupDataSave::ShowCloudError(std::string_view titleKey) {
    ShowMessage(titleKey, Text("str_data_cloud_error"));
    RefreshSaveLoadButtons();
}

// The message is bound to the game, so it can open after this popup has closed. onYes keeps the
// binding its caller gave it, as OnClickSave does with this.
void PopupDataSave::ShowMessage(std::string_view titleKey, std::string message, Callback<> onYes) {
    GameRoot::UISystem().OpenUI<PopupMessage>(
        {GameRoot::Lifetime(),
         [title = Text(titleKey), message, onYes](PopupMessage& popup) { popup.Show(title, message, onYes); }});
}
