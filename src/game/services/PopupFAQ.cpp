/*
 * Offers help by mail or by web page. ShowFAQ keeps the caller's mail action and shows each button
 * only if it has something to open.
 */
#include "game/services/PopupFAQ.h"

#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "kits/DeviceKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(PopupFAQ);

namespace {

const Setting<std::string> kPageEn{"faq.url.en", "", "The help pages in English, for every language without its own"};
const Setting<std::string> kPageKo{"faq.url.ko", "", "The help pages in Korean"};
const Setting<std::string> kPageJa{"faq.url.ja", "", "The help pages in Japanese"};
const Setting<std::string> kPageEs{"faq.url.es", "", "The help pages in Spanish"};

}  // namespace

void PopupFAQ::Describe(Fields& fields) {
    UIBase::Describe(fields);
    fields.Link("btn_Mail", btn_Mail);
    fields.Link("btn_Page", btn_Page);
}

void PopupFAQ::OnCreate() {
    UIBase::OnCreate();
    btn_Mail->onClick.Add(this, &PopupFAQ::OnClickMail);
    btn_Page->onClick.Add(this, &PopupFAQ::OnClickPage);
}

// Languages without a case get the English page. An address left empty for Korean, Japanese or
// Spanish is returned empty, not replaced by the English one.
std::string PopupFAQ::PageFor(Config::Language language) {
    switch (language) {
        case Config::Language::ko: return kPageKo.Get();
        case Config::Language::ja: return kPageJa.Get();
        case Config::Language::es: return kPageEs.Get();
        default: return kPageEn.Get();
    }
}

void PopupFAQ::ShowFAQ(Callback<> cbMail) {
    mailAction = std::move(cbMail);
    btn_Mail->Object().SetActive(static_cast<bool>(mailAction));
    btn_Page->Object().SetActive(!PageFor(GameRoot::UserData().Language).empty());
}

void PopupFAQ::OnClickMail() {
    // Called without a test: ShowFAQ hides the button when the action is empty, so it has to run
    // before the player can press.
    mailAction();
}

void PopupFAQ::OnClickPage() {
    // Looked up again at the press, so it follows the current language.
    const std::string page = PageFor(GameRoot::UserData().Language);
    if (!page.empty()) Kits::Get().device->OpenUrl(page);
}
