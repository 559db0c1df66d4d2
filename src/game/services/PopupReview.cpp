#include "game/services/PopupReview.h"

#include "engine/ui/Button.h"
#include "game/frame/GameRoot.h"
#include "game/services/PluginSystem.h"

REGISTER_COMPONENT(PopupReview);

void PopupReview::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("reviewBtn", reviewBtn);
}

void PopupReview::OnCreate() {
    UIBase::OnCreate();
    reviewBtn->onClick.Add(this, &PopupReview::OnClickReview);
}

void PopupReview::OnClickReview() {
    GameRoot::PluginSystem().StartReview();
    Hide();
}
