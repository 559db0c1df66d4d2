#pragma once

#include <string>
#include <vector>

#include "game/ui/framework/PageBases.h"

class DailyAdventure_Lobby;
class DownloadProgress;
class Label;

/// The full-screen page through which the player reaches the daily adventure: it holds the adventure's lobby, and a
/// download panel for when the lobby's art is not on the device.
class PageContentMap : public Morvasta::FullScreenUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/Page/PageContentMap"};
    enum class States { Normal = 0, Error = 1, Content = 2 };

    void Describe(Fields& fields) override;
    /// Shows the lobby, making it first when there is none.
    void SetDailyAdventure();
    /// The lobby's red dots again, as the quest popup closes.
    void CheckReddot();
    void SetDownloadInfo(States state, std::int64_t size);
    /// Draws the page afresh, as it does when it shows; a screen that closes over it asks for it again.
    void OnShowBefore() override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Instantiate();
    void OnClickConfirm();
    void OnClickCancel();
    void Measure();

    Ref<SceneObject> contentRoot;
    Ref<SceneObject> contentOff;
    Ref<SceneObject> downloadBg;
    Ref<SceneObject> downloadPanel;
    Ref<Label> downloadTitle;
    Ref<Label> downloadSize;
    Ref<Label> downloadDesc;
    Ref<Button> confirmBtn;
    Ref<Label> confirmText;
    Ref<Button> cancelBtn;
    Ref<DownloadProgress> progress;

    Ref<DailyAdventure_Lobby> dailyAdventure_Lobby;
    bool instantiating = false;
    std::vector<std::string> CDN_DailyAdventure_Key{"DailyAdventure_Lobby"};
    States CDN_State = States::Normal;
};
