#include "game/services/PopupFAQ.h"

#include "engine/ui/Button.h"

REGISTER_COMPONENT(PopupFAQ);

void PopupFAQ::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("btn_Mail", btn_Mail);
}

void PopupFAQ::OnCreate() {
    UIBase::OnCreate();
    btn_Mail->onClick.Add(this, &PopupFAQ::OnClickMail);
}

void PopupFAQ::ShowFAQ(Callback<> cbMail) {
    mailAction = std::move(cbMail);
    btn_Mail->Object().SetActive(static_cast<bool>(mailAction));
}

void PopupFAQ::OnClickMail() {
    mailAction();
}
