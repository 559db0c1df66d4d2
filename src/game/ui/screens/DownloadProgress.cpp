/*
 * Polls a download each frame and puts its progress on screen. `Set` stores the operation,
 * `OnFrame` copies its progress until it is done, and `Finish` then acts on the outcome. A failure
 * without a handler ends in a popup whose answer passes the same component on for a retry. The
 * spinner variant treats success and failure alike.
 */
#include "game/ui/screens/DownloadProgress.h"

#include "core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/Localization.h"
#include "game/frame/GameRoot.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/screens/PopupDownload.h"

REGISTER_COMPONENT(DownloadProgress);
REGISTER_COMPONENT(SpinnerProgress);

void DownloadProgress::Describe(Fields& fields) {
    fields.Link("progressText", progressText);
    fields.Link("progress", progress);
    fields.Value("strKey", strKey);
}

void DownloadProgress::Set(Operation bound) {
    operation = std::move(bound);
    ShowPercent(0);
}

void DownloadProgress::ShowPercent(float fraction) {
    progress->SetValueSilently(fraction);
    // The cast cuts off the fraction, so 0.999 shows as 99.
    progressText->SetText(LocalizeExtention::GetFormat(strKey, static_cast<int>(fraction * 100)));
}

void DownloadProgress::OnFrame() {
    if (!operation.IsValid()) return;
    if (!operation.IsDone()) return ShowPercent(operation.Progress());
    const Operation::Status status = operation.GetStatus();
    // The status is read before the release, and the member is emptied before `Finish`, so a
    // callback there can `Set` a new download without losing it.
    operation.Release();
    operation = {};
    Finish(status);
}

void DownloadProgress::Finish(Operation::Status status) {
    if (status == Operation::Status::Succeeded) {
        ShowPercent(1);
        OnDone.CallOnce();
        Object().SetActive(false);
        return;
    }
    if (OnFailed) return OnFailed.CallOnce();
    // The popup's answer may come after this bar or the popup is gone, so both are held as `Ref`
    // and tested before use.
    const Ref<DownloadProgress> self = *this;
    GameRoot::UISystem().OpenUI<PopupDownload>({GameRoot::Lifetime(), [self](PopupDownload& popup) {
                                                    popup.SetSize(
                                                        PopupDownload::States::Error, true, 0, 0,
                                                        {GameRoot::Lifetime(), [self, shown = Ref(popup)](bool) {
                                                             if (shown) shown->Hide();
                                                             if (self) GameRoot::PluginSystem().RetryDownload(*self);
                                                         }});
                                                }});
}

void SpinnerProgress::Describe(Fields& fields) {
    fields.Link("percentText", percentText);
}

void SpinnerProgress::Set(Operation followed) {
    operation = std::move(followed);
    bound = true;
    percentText->SetText("");
}

void SpinnerProgress::OnFrame() {
    // Tells a spinner that was never given a download from one whose download is over; without it
    // the first would switch itself off at once.
    if (!bound) return;
    if (!operation.IsValid() || operation.IsDone()) {
        bound = false;
        operation = {};
        Object().SetActive(false);
        return;
    }
    percentText->SetText(Format("{0:P2}", operation.Progress()));
}
