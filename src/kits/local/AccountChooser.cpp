/*
 * Shows the sign-in sheet from its template, with a row for each known account, and hands the
 * chosen name to the caller once. The rows, the new-account button and the close button share one
 * handler, which destroys the sheet and then reports the name bound to that button.
 */
#include "kits/local/AccountChooser.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(AccountChooser);

namespace {

constexpr float kRowHeight = 140;
constexpr int kRowsInView = 4;

}  // namespace

void AccountChooser::Open(const std::vector<std::string>& names, Callback<std::string> onChosen) {
    SceneObject& sheet = Templates::Instantiate("Kits/AccountChooser");
    sheet.KeepAcrossScenes();
    sheet.Get<Animator>()->Play("Show");
    AccountChooser& chooser = *sheet.Get<AccountChooser>();
    chooser.onChosen = std::move(onChosen);
    chooser.Offer(names);
}

void AccountChooser::Describe(Fields& fields) {
    fields.Link("accounts", accounts);
    fields.Link("list", list);
    fields.Link("newBtn", newBtn);
    fields.Link("closeBtn", closeBtn);
}

void AccountChooser::Offer(const std::vector<std::string>& names) {
    const int count = static_cast<int>(names.size());
    accounts->SetActive(count > 0);
    // The list grows with its rows up to four, then keeps its height: two names give 280, six give
    // 560.
    accounts->SetSize({accounts->Size().x, kRowHeight * static_cast<float>(std::min(count, kRowsInView))});
    for (const std::string& name : names) {
        SceneObject& row = Templates::Instantiate("Kits/AccountRow", list.Get());
        row.SetName(name);
        row.GetInChildren<Label>()->SetPlainText(name);
        ChooseOnClick(*row.Get<Button>(), name);
    }
    // The new name follows from the count, so two known accounts offer "Chef 3".
    ChooseOnClick(*newBtn, Format("Chef {0}", count + 1));
    ChooseOnClick(*closeBtn, "");
}

void AccountChooser::ChooseOnClick(Button& button, const std::string& name) {
    button.onClick.Add(this, [this, name] {
        // The handler still reads `onChosen` after this call.
        Object().Destroy();
        onChosen.CallOnce(name);
    });
}
