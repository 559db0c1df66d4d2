/*
 * Brings up a rating prompt once the upgrade popups have closed after the purchase that opens the
 * feature. Its one button starts the store review and then hides the popup.
 */
#include "game/services/PopupReview.h"

#include "engine/ui/Button.h"
#include "game/frame/GameRoot.h"
#include "game/progression/ContentIntroductions.h"
#include "game/services/PluginSystem.h"
#include "game/ui/framework/UISystem.h"

REGISTER_COMPONENT(PopupReview);

namespace {

// The review prompt follows the upgrades after the purchase of the upgrade that opens it.
REGISTER_CONTENT_INTRODUCTION(
    "review",
    .due = [](int bought) { return ContentIntroductions::OpensWith(Config::ContentsOpenType::review, bought, false); },
    .introduce =
        [] { ContentIntroductions::AfterUpgradesClose("review", [] { GameRoot::UISystem().OpenUI<PopupReview>(); }); });

}  // namespace

void PopupReview::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("reviewBtn", reviewBtn);
}

void PopupReview::OnCreate() {
    UIBase::OnCreate();
    // Describe must have linked reviewBtn by now, as it is used here without a null test.
    reviewBtn->onClick.Add(this, &PopupReview::OnClickReview);
}

void PopupReview::OnClickReview() {
    GameRoot::PluginSystem().StartReview();
    Hide();
}
