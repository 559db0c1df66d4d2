#pragma once

#include <cstdint>
#include <optional>

#include "game/ui/framework/UIBase.h"

class Button;
class Label;

/// Links the game to an account, and copies the progress to the account's cloud and back; also signs out, deletes the
/// account and writes to support. After a sign-in the player chooses which progress stays.
class PopupDataSave : public Morvasta::UIBase {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Popup/PopupDataSave"};
    /// The cloud copy's date in ticks, 0 for none, or nothing when the cloud could not be read.
    using SaveDate = std::optional<std::int64_t>;

    void Describe(Fields& fields) override;

    void RefreshAccountUI();
    void OnClickGoogleLogin();
    void OnClickAppleLogin();
    void OnClickSave();
    void OnClickLoad();
    void OnClickLogout();
    void OnClickAccountDelete();
    void OnClickMailSend();
    void OnClickCopyUUID();

protected:
    void OnCreate() override;
    void OnShowBefore() override;

private:
    void RefreshSaveLoadButtons();
    void ApplySaveLoadButtons(std::int64_t saveTime);
    void LinkPlatform(int platform, Button& button);
    void HandlePostSocialSignIn();
    void KeepLocalAfterSignIn();
    void LoadCloudAfterSignIn();
    void Upload();
    void Download();
    /// Starts the game again on the progress that has just been loaded, once the player has been told.
    static void ReloadData();
    void TryGiveLoginBonus();
    void ExecuteLogout();
    void ResetToNewGuestAndReload();
    void FinishAccountDeletion();
    /// The cloud could not be read: nothing is copied either way, and the buttons stay as they were.
    void ShowCloudError(std::string_view titleKey);
    void ShowMessage(std::string_view titleKey, std::string message, Callback<> onYes = {});

    Ref<SceneObject> LoginRoot;
    Ref<SceneObject> UserInfoRoot;
    Ref<Button> GoogleLoginBtn;
    Ref<Button> AppleLoginBtn;
    Ref<Label> UserInfoText;
    Ref<Label> descText;
    Ref<Button> CopyBtn;
    Ref<Button> SaveBtn;
    Ref<Button> LoadBtn;
    Ref<Button> MailSendBtn;
    Ref<Button> LogOutBtn;
    Ref<Button> DeleteBtn;
    Ref<Button> TestBtn;
    Ref<SceneObject> bonusGem;
    Ref<Label> bonusGemText;

    bool handlingPostSignIn = false;
};
