/*
 * Runs the settings popup. OnCreate copies the saved switches into the toggles and wires the
 * controls; OnShowBefore refreshes what can differ between openings, such as the language, the
 * link buttons and the gem badge. Sound, music and vibration are stored and saved at once, while
 * low graphics first asks about a restart and a language change redraws the texts. Other buttons
 * open popups, links or a prepared support mail. Callbacks are bound either to the popup or to the
 * app's lifetime, which decides whether they still run after the popup is gone.
 */
#include "game/services/PopupOption.h"

#include <algorithm>
#include "game/ui/screens/Toasts.h"

#include "core/BuildInfo.h"
#include "core/EnumNames.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/data/Config.h"
#include "game/data/ConfigSprites.h"
#include "game/data/Localization.h"
#include "game/data/SoundPlayer.h"
#include "game/data/tables/CoreTables.h"
#include "game/data/tables/Define.h"
#include "game/frame/FrameUtility.h"
#include "game/frame/GameRoot.h"
#include "game/frame/Reload.h"
#include "game/frame/TimeSystem.h"
#include "game/progression/BoostSystem.h"
#include "game/save/UserDataSystem.h"
#include "game/services/CrossPromotion.h"
#include "game/services/Links.h"
#include "game/services/MvPlatformLoginProp.h"
#include "game/services/PopupDataSave.h"
#include "game/services/PopupFAQ.h"
#include "game/services/PopupInputNickname.h"
#include "game/services/PopupReservation.h"
#include "game/services/invite/FriendInvite.h"
#include "game/shop/InAppPurchaseManager.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/reddot/GameNotificationSystem.h"
#include "game/ui/screens/Loading.h"
#include "game/ui/screens/PopupMessage.h"
#include "game/ui/screens/PopupMessageTwoButton.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(PopupOption);

namespace {

const Links::Address kVideoPage{"links.video-page", "", "The game's page on the video network"};
const Links::Address kPhotoPage{"links.photo-page", "", "The game's page on the photo network"};
const Setting<std::string> kSupportAddress{"support.mail", "", "Where the support mail goes; empty hides its buttons"};
const Setting<std::string> kGameTitle{"support.game-title", "Vriskorn", "The game's name in the support mail"};

}  // namespace

void PopupOption::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("VibToggle", VibToggle);
    fields.Link("SoundToggle", SoundToggle);
    fields.Link("MusicToggle", MusicToggle);
    fields.Link("LowGraphicToggle", LowGraphicToggle);
    fields.Link("langDropdown", langDropdown);
    fields.Links("langText", langText);
    fields.Link("nicknameBtn", nicknameBtn);
    fields.Link("restoreBtn", restoreBtn);
    fields.Link("saveBtn", saveBtn);
    fields.Link("bonusGem", bonusGem);
    fields.Link("bonusGemText", bonusGemText);
    fields.Link("versionInfo", versionInfo);
    fields.Link("tiktokBtn", tiktokBtn);
    fields.Link("instagramBtn", instagramBtn);
    fields.Link("inviteBtn", inviteBtn);
    fields.Links("inhouseList", inhouseList);
    // The one link that may be missing, so RefreshInhouseButtons tests it before use.
    fields.OptionalLink("inhouseGroup", inhouseGroup);
    fields.Link("btn_Mail", btn_Mail);
    fields.Link("btn_FAQ", btn_FAQ);
}

void PopupOption::OnCreate() {
    UIBase::OnCreate();
    GameRoot::UISystem().AddLocalizeRefresh(this);
    const UserDataSystem& user = GameRoot::UserData();
    // The toggles get their saved values through the silent setter and before the listeners are
    // attached, so building the popup neither saves anything nor brings up the low-graphics
    // question.
    VibToggle->SetOnSilently(user.Vib);
    SoundToggle->SetOnSilently(user.Effect);
    MusicToggle->SetOnSilently(user.Bgm);
    LowGraphicToggle->SetOnSilently(user.SlowGraphic);
    VibToggle->onValueChanged.Add(this, &PopupOption::OnClickVibration);
    SoundToggle->onValueChanged.Add(this, &PopupOption::OnClickEffect);
    MusicToggle->onValueChanged.Add(this, &PopupOption::OnClickBGM);
    LowGraphicToggle->onValueChanged.Add(this, &PopupOption::OnClickSlowGraphic);
    langDropdown->onSelected.Add(this, &PopupOption::OnClickSelectLang);

    nicknameBtn->onClick.Add(this, &PopupOption::OnClickNickname);
    saveBtn->onClick.Add(this, &PopupOption::OnClickDataSave);
    tiktokBtn->onClick.Add(this, &PopupOption::OnClickTiktok);
    instagramBtn->onClick.Add(this, &PopupOption::OnClickInstargram);
    btn_FAQ->onClick.Add(this, &PopupOption::OnClick_FAQ);
    btn_Mail->onClick.Add(this, &PopupOption::OnClcik_Mail);
    restoreBtn->onClick.Add(this, &PopupOption::OnClickRestore);
    inviteBtn->onClick.Add(this, [] { ProjectUtility::FriendInvite({}, {}, true); });
    for (const Ref<Inhouse>& entry : inhouseList) {
        entry->btn->onClick.Add(this, [this, ir = entry->ir] { OnClickReservation(ir); });
    }

    const std::vector<EnumTable::Entry>& languages = EnumTableOf<Config::Language>().Entries();
    // Labels and languages are paired by position, and the shorter list ends the loop. An enum
    // entry named Korean would give its label the key str_popup_option_language_Korean.
    for (std::size_t i = 0; i < langText.size() && i < languages.size(); ++i) {
        langText[i]->SetKey("str_popup_option_language_" + languages[i].name);
    }
}

void PopupOption::ShowVersion() {
    versionInfo->SetText(LocalizeExtention::GetFormat("str_popup_option_version", BuildInfo::Version()));
}

void PopupOption::OnShowBefore() {
    UIBase::OnShowBefore();
    // The group's index is the enum's numeric value, which OnClickSelectLang casts back, so the
    // toggles must stand in the order of Config::Language.
    langDropdown->SelectSilently(static_cast<int>(GameRoot::UserData().Language));
    ShowLinkButtons();
    SetBonusGem();
    RefreshText();
}

void PopupOption::ShowLinkButtons() {
    tiktokBtn->Object().SetActive(Links::IsSet(kVideoPage));
    instagramBtn->Object().SetActive(Links::IsSet(kPhotoPage));
    btn_Mail->Object().SetActive(!kSupportAddress.Get().empty());
}

// Serves both the opening of the popup and a language change, for which OnCreate registered it, so
// what depends on the language is redone here.
void PopupOption::RefreshText() {
    ShowVersion();
    RefreshInhouseButtons();
    GameRoot::GameNotification().UpdateNotification(NotificationCategory::ReservationReward);
}

void PopupOption::RefreshInhouseButtons() {
    for (int ir = 0; ir < static_cast<int>(Config::E_INHOUSE_RESERVATION::MAX); ++ir) {
        const auto row = Morvasta::InhouseReservation::GetData(ir);
        // An entry without a table row is skipped, which leaves its button as it was.
        if (!row) continue;
        for (const Ref<Inhouse>& entry : inhouseList) {
            if (static_cast<int>(entry->ir) == ir) {
                entry->btn->Object().SetActive(ProjectUtility::IsInhouseReservationActive(row.Get()));
            }
        }
    }
    // The heading goes with the last of its buttons.
    const bool any =
        std::ranges::any_of(inhouseList, [](const Ref<Inhouse>& entry) { return entry->btn->Object().IsActive(); });
    if (inhouseGroup) inhouseGroup->SetActive(any);
}

void PopupOption::SetBonusGem() {
    // The badge stays until a sign-in is on record. A define of 300 reads "+300", and a missing
    // one "+0".
    bonusGem->SetActive(GameRoot::UserData().GetRecordValue(Config::RecordKeys::HasLogined) < 1);
    bonusGemText->SetText("+" + std::to_string(Morvasta::Define::ValueOr("login_bonus_gem", 0)));
}

void PopupOption::OnClickVibration(bool isOn) {
    GameRoot::UserData().Vib = isOn;
    GameRoot::UserData().Save();
}

void PopupOption::OnClickEffect(bool isOn) {
    GameRoot::UserData().Effect = isOn;
    SoundPlayer::EffectSwitch(isOn);
    GameRoot::UserData().Save();
}

void PopupOption::OnClickBGM(bool isOn) {
    GameRoot::UserData().Bgm = isOn;
    SoundPlayer::BgmSwitch(isOn);
    GameRoot::UserData().Save();
}

void PopupOption::OnClickSlowGraphic(bool isOn) {
    // Nothing is applied until the player answers. With the switch turned on, accepting applies
    // low graphics and reloads the game, while declining calls this method again with false; the
    // exchange spots that call and clears the flag for the next real press.
    if (std::exchange(refusal, false)) return;
    const auto accept = [isOn] {
        ProjectUtility::SlowGraphic(isOn);
        // The restart is no time away, so the welcome-back reward counts from here rather than from the session's
        // start.
        GameRoot::UserData().CurMode->LastLoginTime = TimeSystem::GetCurTime();
        ProjectUtility::ReLoadGame(true, false);
    };
    const auto refuse = [this, isOn] {
        // Putting the switch back calls this again, where `refusal` swallows it.
        refusal = true;
        // The silent call pins the switch to `isOn`, so that SetOn(!isOn) is a real change and
        // raises the callback. Without a callback `refusal` would stay true and swallow the
        // player's next press.
        LowGraphicToggle->SetOnSilently(isOn);
        LowGraphicToggle->SetOn(!isOn);
    };
    GameRoot::UISystem().OpenUI<PopupMessageTwoButton>(
        {this, [this, accept, refuse](PopupMessageTwoButton& popup) {
             // Accepting is bound to the app, as the restart does not depend on this popup;
             // declining is bound to the popup, whose toggle it moves.
             popup.Show(LocalizeExtention::GetString("str_popup_option_lowspec_title"),
                        LocalizeExtention::GetString("str_popup_option_lowspec_desc"), {GameRoot::Lifetime(), accept},
                        {this, refuse}, "str_popup_option_lowspec_accept", "str_popup_option_lowspec_refusal");
         }});
}

void PopupOption::OnClickSelectLang(int index) {
    const auto language = static_cast<Config::Language>(index);
    // The language and its fallback order are set before RefreshTexts, so that the redrawn texts
    // come out in the new language. The silent select marks the toggle without calling this method
    // again.
    GameRoot::UserData().Language = language;
    Config::UpdateFallbackOrder(language);
    langDropdown->SelectSilently(index);
    GameRoot::UISystem().RefreshTexts();
}

void PopupOption::OnClickNickname() {
    // The callback holds its own copy of the name. An empty one opens the popup as the new
    // player's question, which its close buttons cannot dismiss.
    const std::string current = GameRoot::UserData().Nickname;
    GameRoot::UISystem().OpenUI<PopupInputNickname>(
        {this, [current](PopupInputNickname& popup) { popup.Show(current, {}); }});
}

void PopupOption::OnClickRestore() {
    // The button stays off until the result arrives, so a second press cannot start another
    // restore meanwhile.
    restoreBtn->SetInteractable(false);
    if (const Ref<LoadingBasic> loading = GameRoot::Loading()) loading->Show(false, true);
    using Result = Morvasta::InAppPurchaseManager::Result;
    // `self` may be empty when the result arrives, so it is tested before use, and the loading
    // screen is looked up afresh. The toast, the boosts and the chapter pass badge are handled
    // whether or not the popup is still there.
    const auto onRestored = [self = Ref<PopupOption>(this)](Result result) {
        if (const Ref<LoadingBasic> loading = GameRoot::Loading()) loading->Hide(true, {});
        if (self) self->restoreBtn->SetInteractable(true);
        GameRoot::UISystem().OpenUI<PopupToastmessage>(
            {GameRoot::Lifetime(), [result](PopupToastmessage& toast) {
                 const std::string title = LocalizeExtention::GetString("str_purchase_restore");
                 // Good news carries a tick, and only a failure the warning.
                 if (result == Result::Success && GameRoot::InAppPurchaseManager().RestoredCount() == 0) {
                     toast.Show(title, LocalizeExtention::GetString("str_restore_nothing"),
                                Config::GetCommonImg("icon_check"));
                 } else if (result == Result::Success) {
                     toast.Show(title, LocalizeExtention::GetString("str_restore_success"),
                                Config::GetCommonImg("icon_check"));
                 } else {
                     toast.Show(title, LocalizeExtention::GetString("str_restore_fail"));
                 }
             }});
        GameRoot::BoostSystem().UpdateMultiRevenue();
        GameRoot::BoostSystem().UpdateBoostValue();
        GameRoot::GameNotification().UpdateNotification(NotificationCategory::ChapterPass);
    };
    // Bound to the app: the goods come back whatever became of this popup.
    GameRoot::InAppPurchaseManager().RestorePurchase({GameRoot::Lifetime(), onRestored});
}

void PopupOption::OnClickDataSave() {
    GameRoot::UISystem().OpenUI<PopupDataSave>();
}

void PopupOption::OnClickTiktok() {
    Links::Open(kVideoPage);
}

void PopupOption::OnClickInstargram() {
    Links::Open(kPhotoPage);
}

void PopupOption::OnClick_FAQ() {
    // With no support address PopupFAQ gets an empty callback, which is how it learns to leave out
    // its mail button.
    const bool hasMail = !kSupportAddress.Get().empty();
    GameRoot::UISystem().OpenUI<PopupFAQ>(
        {this, [this, hasMail](PopupFAQ& popup) {
             popup.ShowFAQ(hasMail ? Callback<>{this, &PopupOption::OnClcik_Mail} : Callback<>{});
         }});
}

void PopupOption::OnClickReservation(Config::E_INHOUSE_RESERVATION ir) {
    GameRoot::UISystem().OpenUI<PopupReservation>({this, [ir](PopupReservation& popup) { popup.Init(ir); }});
}

void PopupOption::OnClcik_Mail() {
    Kits::Get().device->OpenUrl(SupportMailAddress());
}

// Letters, digits and the four marks tested below pass through; other bytes become a percent sign
// and two hex digits. "a b+c" gives "a%20b%2Bc", and a line break, byte 10, gives "%0A" from
// kHex[0] and kHex[10].
std::string PopupOption::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // A plain char may be signed: the byte 0xE9 would then be -23, and shifting it would give
        // a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (Text::IsLetter(c) || Text::IsDigit(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            escaped += c;
        } else if (c == ' ' || c == '+') {
            // A form value's space is "+", and every "+" then becomes "%20" as the mail programs want.
            escaped += c == ' ' ? "%20" : "%2B";
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        }
    }
    return escaped;
}

std::string PopupOption::SupportMailAddress() {
    const DeviceKit& device = *Kits::Get().device;
    // With nobody signed in the mail can still be written, with "unknown" as the user ID.
    const std::string userId = MvPlatformLoginProp::CurrentUser() ? MvPlatformLoginProp::UserId() : "unknown";
    const std::string body = "Please Insert Message\n\n\n\n________User ID : " + userId +
                             "\n\nDevice Model : " + device.Model() + "\n\nGame Name : " + kGameTitle.Get() +
                             "\n\nGame Version : " + BuildInfo::Version() +
                             "\n\nDevice OS : " + device.OperatingSystem() + "\n\n________";
    // Subject and body are escaped separately, because a raw "&" or line break inside them would
    // break up the address, while the separators between them have to stay as they are.
    return "mailto:" + kSupportAddress.Get() +
           "?subject=" + EscapeURL(LocalizeExtention::GetString("str_send_mail_subject")) + "&body=" + EscapeURL(body);
}
