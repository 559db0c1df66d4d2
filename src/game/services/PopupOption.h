#pragma once

#include <vector>

#include "game/data/ConfigEnums.h"
#include "game/ui/framework/UIAttributes.h"
#include "game/ui/framework/UIBase.h"

class Button;
class Inhouse;
class Label;
class Toggle;
class ToggleGroup;

/// The settings: sound, music, vibration and low graphics, the language, and the ways to the nickname, the cloud
/// save, help, support and the game's own pages.
class PopupOption : public Morvasta::UIBase, public Morvasta::ILocalizeRefresh {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupOption"};

    void Describe(Fields& fields) override;
    void RefreshText() override;
    /// The badge of the gems that the first sign-in with an account pays.
    void SetBonusGem();

    // What the controls do
    void OnClickVibration(bool isOn);
    void OnClickEffect(bool isOn);
    void OnClickBGM(bool isOn);
    void OnClickSlowGraphic(bool isOn);
    void OnClickSelectLang(int index);
    void OnClickNickname();
    void OnClickRestore();
    void OnClickDataSave();
    void OnClickTiktok();
    void OnClickInstargram();
    void OnClick_FAQ();
    void OnClcik_Mail();
    void OnClickReservation(Config::E_INHOUSE_RESERVATION ir);

    /// Percent-encodes a form value, with spaces as "%20".
    static std::string EscapeURL(std::string_view text);
    /// The support mail's whole address, with its subject and body.
    static std::string SupportMailAddress();

protected:
    void OnCreate() override;
    void OnShowBefore() override;

private:
    void ShowLinkButtons();
    /// The game's version, in the player's language.
    void ShowVersion();
    /// Each cross-promotion entry's button shows while its entry is on for the player's language.
    void RefreshInhouseButtons();

    Ref<Toggle> VibToggle;
    Ref<Toggle> SoundToggle;
    Ref<Toggle> MusicToggle;
    Ref<Toggle> LowGraphicToggle;
    Ref<ToggleGroup> langDropdown;
    std::vector<Ref<Label>> langText;
    Ref<Button> nicknameBtn;
    Ref<Button> restoreBtn;
    Ref<Button> saveBtn;
    Ref<SceneObject> bonusGem;
    Ref<Label> bonusGemText;
    Ref<Label> versionInfo;
    Ref<Button> tiktokBtn;
    Ref<Button> instagramBtn;
    Ref<Button> inviteBtn;
    std::vector<Ref<Inhouse>> inhouseList;
    Ref<SceneObject> inhouseGroup;
    Ref<Button> btn_Mail;
    Ref<Button> btn_FAQ;

    /// Set while the low-graphics switch is being put back after the player declined.
    bool refusal = false;
};
