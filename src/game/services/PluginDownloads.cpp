// The downloads of stage content: which atlases a region needs, the player's consent, and the wait for the network.

#include "core/Log.h"
#include "engine/assets/Catalogue.h"
#include "game/data/ConfigSprites.h"
#include "game/data/tables/StageTables.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/DownloadProgress.h"
#include "game/ui/screens/PopupDownload.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

namespace {

/// Main regions are `Region` keys; from this on, a region is an event theme.
constexpr int kFirstEventRegion = 9000;

using Answer = std::shared_ptr<PluginSystem::DownloadResult>;

void Reply(const Answer& answer, bool ready, Operation download = {}) {
    answer->CallOnce(ready, std::move(download));
}

bool IsOnline() {
    return Kits::Get().device->IsNetworkReachable();
}

/// Opens the shared popup in a state; `onAnswer` gets the popup and the player's choice.
void OpenPopup(PopupDownload::States state, bool force, int tableIdx, std::int64_t size,
               std::function<void(PopupDownload&, bool)> onAnswer) {
    GameRoot::UISystem().OpenUI<PopupDownload>({GameRoot::Lifetime(), [=](PopupDownload& popup) {
                                                    popup.SetSize(
                                                        state, force, tableIdx, size,
                                                        {GameRoot::Lifetime(), [onAnswer, shown = Ref(popup)](bool ok) {
                                                             // The popup is held as a Ref and tested when the
                                                             // answer comes, since it may be gone by then; the
                                                             // answer is then dropped.
                                                             if (shown) onAnswer(*shown, ok);
                                                         }});
                                                }});
}

/// The error popup, which opens again for as long as the device stays offline.
void OpenOfflinePopup(bool force) {
    // Both answers are treated alike: the popup hides, and comes back if the device is still
    // offline. Going on once online is the work of WaitInternet, not of this popup.
    OpenPopup(PopupDownload::States::Error, force, 0, 0, [force](PopupDownload& popup, bool) {
        if (!IsOnline()) {
            // The network may come back while the popup hides, and then the confirm popup takes its place.
            popup.OnUIHideAfter.Add(GameRoot::Lifetime(), [force] {
                if (!IsOnline()) OpenOfflinePopup(force);
            });
        }
        popup.Hide();
    });
}

}  // namespace

void PluginSystem::DownloadResource(int region, bool force, DownloadResult onResult) {
    std::vector<std::string> keys;
    bool hasStages = false;
    for (const Morvasta::StageSetData& row : Morvasta::StageSet::DataList()) {
        if (row.region != region) continue;
        hasStages = true;
        if (row.prefab_idx == row.stage) {
            keys.push_back(Config::StageAtlasAddress(row.prefab_idx));
        } else if (const auto layout = Morvasta::StageSet::GetData(row.prefab_idx)) {
            // The layout is borrowed from another stage: a row with stage 12 and prefab_idx 5
            // takes the atlas named by row 5's own prefab_idx. In a main region, a number without
            // a row adds no key.
            keys.push_back(Config::StageAtlasAddress(layout->prefab_idx));
        } else if (region >= kFirstEventRegion) {
            // An event stage's layout is numbered apart from the stages.
            keys.push_back(Config::StageAtlasAddress(row.prefab_idx));
        }
    }
    // A region without rows needs no content, so it is answered at once with an empty operation
    // and no popup.
    if (!hasStages) return onResult(true, Operation());
    RootObject::GetInstance()->StartRoutine(WaitDownLoad(region, force, std::move(keys), std::move(onResult)));
}

// The parameters are taken by value because the routine outlives the call that starts it; a
// reference could dangle after the first co_await.
Routine PluginSystem::WaitDownLoad(int region, bool force, std::vector<std::string> keys, DownloadResult onResult) {
    // Shared, as the routine and the popups' callbacks can all come to answer, and they must use
    // up one and the same callback.
    const Answer answer = std::make_shared<DownloadResult>(std::move(onResult));
    // Kept before the size is known, so that RetryDownload repeats the latest request, even one
    // that found nothing to fetch.
    prevDownloadKeys = keys;
    const Handle<std::int64_t> size = Catalogue::GetDownloadSize(GameRoot::Lifetime(), keys);
    co_await size;

    if (!size.Succeeded()) {
        OpenPopup(PopupDownload::States::Error, force, 0, 0,
                  [this, region, force, answer](PopupDownload& popup, bool ok) {
                      popup.Hide();
                      // The callback moves to the new attempt and leaves this one's empty, so the
                      // two cannot both answer.
                      if (ok) return DownloadResource(region, force, std::exchange(*answer, {}));
                      Reply(answer, false);
                  });
        co_return;
    }
    if (size.Result() < 1) {
        Reply(answer, true);
        co_return;
    }

    const PopupDownload::States state =
        region >= kFirstEventRegion ? PopupDownload::States::Event : PopupDownload::States::Stage;
    // Copies all it needs, since it may run from WaitInternet after this routine has ended.
    const auto confirm = [state, force, region, keys, bytes = size.Result(), answer] {
        OpenPopup(state, force, region, bytes, [keys, answer](PopupDownload& popup, bool ok) {
            if (!ok) {
                popup.Hide();
                return Reply(answer, false);
            }
            const Handle<bool> download = Catalogue::Download(GameRoot::Lifetime(), keys);
            popup.Hide();
            // True here means that the download was asked for, not that it is done; the caller
            // follows it through the operation.
            Reply(answer, true, download);
        });
    };
    if (IsOnline()) {
        confirm();
        co_return;
    }
    Log::Info("WaitDownLoad NotReachable");
    // Offline, an unforced request is refused without a popup; a forced one waits, and then still
    // asks for consent.
    if (force) {
        RootObject::GetInstance()->StartRoutine(WaitInternet(force, {GameRoot::Lifetime(), confirm}));
    } else {
        Reply(answer, false);
    }
}

Routine PluginSystem::WaitInternet(bool force, Callback<> OnConnect) {
    Log::Info(std::string("WaitInternet force : ") + (force ? "True" : "False"));
    OpenOfflinePopup(force);
    // The wait looks at the network itself, so it ends on reconnection even if nobody touches the
    // popup.
    co_await Until(IsOnline);
    OnConnect();
}

// Does nothing while no keys are kept, leaving `progress` as it was.
void PluginSystem::RetryDownload(DownloadProgress& progress) {
    if (prevDownloadKeys.empty()) return;
    progress.Set(Catalogue::Download(GameRoot::Lifetime(), prevDownloadKeys));
}
