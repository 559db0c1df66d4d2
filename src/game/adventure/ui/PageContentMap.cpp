/*
 * Shows the adventure's lobby inside a full-screen page, and runs the download panel with its
 * confirm, progress and retry steps. Each showing resets the page and calls SetDailyAdventure,
 * which either starts the lobby it has or has Instantiate load one and then call it again. On the
 * download side CDN_State decides what the confirm button does: Normal downloads, while the other
 * states measure the size first. A finished download, or a measured size of zero, leads back to
 * SetDailyAdventure.
 */
#include "game/adventure/ui/PageContentMap.h"

#include "engine/assets/Catalogue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/adventure/ui/DailyAdventureLobby.h"
#include "game/frame/GameRoot.h"
#include "game/frame/MvUtility.h"
#include "game/progression/Economy.h"
#include "game/save/UserDataSystem.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/screens/DownloadProgress.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(PageContentMap);

namespace {

struct DownloadTexts {
    const char* title;
    const char* desc;
    const char* button;
    // False for the error texts, where SetDownloadInfo leaves the size label empty instead of
    // printing a size.
    bool showsSize;
};

DownloadTexts TextsOf(PageContentMap::States state) {
    switch (state) {
        case PageContentMap::States::Error:
            return {"str_title_cdn_error", "str_desc_cdn_error", "str_btn_cdn_again", false};
        case PageContentMap::States::Content: return {"str_title_cdn", "str_desc_cdn_region_move", "str_btn_get", true};
        default: return {"str_title_cdn", "str_desc_cdn", "str_btn_get", true};
    }
}

}  // namespace

void PageContentMap::Describe(Fields& fields) {
    FullScreenUI::Describe(fields);
    fields.Link("contentRoot", contentRoot);
    fields.Link("contentOff", contentOff);
    fields.Link("downloadBg", downloadBg);
    fields.Link("downloadPanel", downloadPanel);
    fields.Link("downloadTitle", downloadTitle);
    fields.Link("downloadSize", downloadSize);
    fields.Link("downloadDesc", downloadDesc);
    fields.Link("confirmBtn", confirmBtn);
    fields.Link("confirmText", confirmText);
    fields.Link("cancelBtn", cancelBtn);
    fields.Link("progress", progress);
}

void PageContentMap::OnCreate() {
    FullScreenUI::OnCreate();
    confirmBtn->onClick.Add(this, &PageContentMap::OnClickConfirm);
    cancelBtn->onClick.Add(this, &PageContentMap::OnClickCancel);
}

void PageContentMap::OnShowBefore() {
    FullScreenUI::OnShowBefore();
    // The reset has to come before SetDailyAdventure: when the lobby already exists, that call
    // turns contentRoot on at once, and a later reset would hide it again.
    contentRoot->SetActive(false);
    contentOff->SetActive(false);
    downloadPanel->SetActive(false);
    progress->Object().SetActive(false);
    downloadBg->SetActive(true);
    SetDailyAdventure();
    TutorialSystem& tutorials = GameRoot::TutorialSystem();
    const UserDataSystem& user = GameRoot::UserData();
    // The pet tutorial starts here only if all of these hold: the adventure is open, its own
    // tutorial is not running, no run was ever entered, the pet tutorial is not cleared and pet 1
    // is not in the save.
    if (ProjectUtility::ContentsOpenCheck(Config::ContentsOpenType::daily_adventure, true) &&
        !tutorials.IsActive(TutorialSystem::Tuto_DailyAdventure) && user.dailyAdventureData->enterCount == 0 &&
        !tutorials.IsClearTuto(TutorialSystem::Tuto_Pet) && !user.FindPet(1)) {
        tutorials.StartTutorial(TutorialSystem::Tuto_Pet);
    }
}

void PageContentMap::SetDailyAdventure() {
    // Without a lobby this only starts the loading; Instantiate calls this method again once the
    // lobby is there, and the lines below run then.
    if (!dailyAdventure_Lobby) return Instantiate();
    contentRoot->SetActive(true);
    downloadBg->SetActive(false);
    progress->Object().SetActive(false);
    dailyAdventure_Lobby->Init();
}

void PageContentMap::Instantiate() {
    // The page can be shown again while the lobby is still loading. Without this guard each
    // showing would start another load and contentRoot would end up with several lobbies.
    if (instantiating) return;
    instantiating = true;
    Catalogue::Instantiate(this, std::string(DailyAdventure_Lobby::kAddress), contentRoot.Get())
        .Then([this](const Ref<SceneObject>& made) {
            // Cleared before the result is looked at, so that after a failed load the next showing
            // can try again.
            instantiating = false;
            DailyAdventure_Lobby* lobby = made ? made->Get<DailyAdventure_Lobby>() : nullptr;
            // Null both when nothing was made and when the made object carries no lobby component;
            // either way contentOff takes the page.
            if (!lobby) {
                contentOff->SetActive(true);
                downloadBg->SetActive(false);
                downloadPanel->SetActive(false);
                return;
            }
            dailyAdventure_Lobby = lobby;
            lobby->closeCB = {this, [this] { Hide(); }};
            SetDailyAdventure();
        });
}

void PageContentMap::CheckReddot() {
    if (dailyAdventure_Lobby) dailyAdventure_Lobby->Refresh();
}

void PageContentMap::SetDownloadInfo(States state, std::int64_t size) {
    // Kept because OnClickConfirm chooses its step by the state the panel last showed.
    CDN_State = state;
    const DownloadTexts texts = TextsOf(state);
    downloadTitle->SetKey(texts.title);
    downloadDesc->SetKey(texts.desc);
    downloadSize->SetText(texts.showsSize ? Morvasta::MvUtility::FormatSize(size) : std::string());
    confirmText->SetKey(texts.button);
    downloadPanel->SetActive(true);
    progress->Object().SetActive(false);
}

void PageContentMap::OnClickConfirm() {
    downloadPanel->SetActive(false);
    // Only Normal goes straight to the download, because Measure sets it after a size was found
    // and the network was reachable. After Error or Content the size is measured again.
    if (CDN_State != States::Normal) return Measure();
    progress->Object().SetActive(true);
    // Both outcomes are hooked up before Set hands over the download, so neither is missed however
    // soon it ends. A failure brings the panel back in the Error state, from which confirm
    // measures anew.
    progress->OnDone = {this, [this] { SetDailyAdventure(); }};
    progress->OnFailed = {this, [this] { SetDownloadInfo(States::Error, 0); }};
    progress->Set(Catalogue::Download(this, CDN_DailyAdventure_Key));
}

void PageContentMap::Measure() {
    const auto size = Catalogue::GetDownloadSize(this, CDN_DailyAdventure_Key);
    size.OnDone({this, [this, size] {
                     // The size could not be read: the panel returns with its earlier texts and
                     // state, so the next confirm measures once more.
                     if (!size.Succeeded()) {
                         downloadPanel->SetActive(true);
                         return;
                     }
                     // Nothing is left to fetch, so the lobby is shown without asking the player.
                     if (size.Result() <= 0) return SetDailyAdventure();
                     if (Kits::Get().device->IsNetworkReachable()) {
                         SetDownloadInfo(States::Normal, size.Result());
                     } else {
                         SetDownloadInfo(States::Error, 0);
                     }
                 }});
}

void PageContentMap::OnClickCancel() {
    downloadPanel->SetActive(false);
    Hide();
}

void PageContentMap::OnDestroy() {
    if (dailyAdventure_Lobby) dailyAdventure_Lobby->Object().Destroy();
    FullScreenUI::OnDestroy();
}
