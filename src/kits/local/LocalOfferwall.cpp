// The built-in offerwall: a drawn page of a few pretend offers, whose buttons pay into a balance that the offerwall
// keeps in its own file of the data folder, apart from the save, as a real one keeps it on its server.

#include <array>
#include <filesystem>

#include "core/Files.h"
#include "core/Format.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "kits/OfferwallKit.h"
#include "kits/local/Faults.h"
#include "kits/local/Journal.h"
#include "kits/local/Makers.h"

namespace {

const Setting<bool> kQueryFails{"offerwall.query-fail", false, "The offerwall fails to tell the currency balance"};
const Setting<bool> kSpendFails{"offerwall.spend-fail", false, "The offerwall fails to spend the currency"};

constexpr Faults::Service kService{"offerwall"};
constexpr const char* kCurrency = "gems";
/// What each pretend offer pays, in the order of the page's rows.
constexpr std::array kOfferPays{30, 15, 5};

Files::Path BalanceFile() {
    return Engine::Get().DataDir() / "offerwall" / "balance";
}

// A missing file, as on a first run, or text that is no number counts as a balance of 0.
int ReadBalance() {
    const std::optional<std::string> kept = Files::Read(BalanceFile());
    return kept ? Text::ParseInt(Text::Trim(*kept)).value_or(0) : 0;
}

void WriteBalance(int balance) {
    std::error_code error;
    // The folder doesn't exist before the first write. With the error code passed in, a failure of
    // the file system here doesn't throw.
    std::filesystem::create_directories(BalanceFile().parent_path(), error);
    Files::WriteAtomic(BalanceFile(), std::to_string(balance));
}

/// The offerwall's page: its offers, each with the button that pretends to complete it, and its close button.
class OfferwallStandIn final : public Component {
public:
    // Ties the names used in the page's template to the references below. `Open` and `ShowEarned`
    // use them without a null test, so they must be linked before either is called.
    void Describe(Fields& fields) override {
        fields.Links("offerBtn", offerBtns);
        fields.Links("offerPay", offerPays);
        fields.Link("earned", earned);
        fields.Link("earnedAmount", earnedAmount);
        fields.Link("closeBtn", closeBtn);
    }

    /// `onComplete` gets what an offer pays, `onClose` runs as the page goes.
    void Open(Callback<int> complete, Callback<> close) {
        onComplete = std::move(complete);
        onClose = std::move(close);
        earned->SetActive(false);
        for (size_t i = 0; i < offerBtns.size(); ++i) {
            // The template may have more buttons than the table has pays, or fewer labels than
            // buttons. Row 0 pays 30 and shows "+30"; a fourth row would show "+0" and pay
            // nothing.
            const int pays = i < kOfferPays.size() ? kOfferPays[i] : 0;
            if (i < offerPays.size()) offerPays[i]->SetPlainText(Format("+{0}", pays));
            Button& button = *offerBtns[i];
            button.onClick.Add(this, [this, &button, pays] {
                // Switched off before the payment, so that an offer pays once for as long as this
                // page is open.
                button.SetInteractable(false);
                onComplete(pays);
            });
        }
        closeBtn->onClick.Add(this, [this] {
            Object().Destroy();
            onClose.CallOnce();
        });
    }

    void ShowEarned(int amount) {
        earned->SetActive(true);
        earnedAmount->SetPlainText(Format("+{0}", amount));
    }

private:
    std::vector<Ref<Button>> offerBtns;
    std::vector<Ref<Label>> offerPays;
    Ref<SceneObject> earned;
    Ref<Label> earnedAmount;
    Ref<Button> closeBtn;
    Callback<int> onComplete;
    Callback<> onClose;
};

REGISTER_COMPONENT(OfferwallStandIn);

// Turns the game's calls into events. Connecting, requesting, asking for the balance and spending
// first get a yes or no from `Faults::Answer`, then raise success or failure. Content must be
// requested before it is shown; the open page then reports finished offers to `Complete`, which
// pays them into the balance file that `SpendCurrency` draws from.
class LocalOfferwall final : public OfferwallKit, public Tracked {
public:
    void Connect(const std::string& /*sdkKey*/, bool /*logging*/) override {
        Faults::Answer(kService, {this, [this](bool works) {
                                      connected = works;
                                      Raise({.happening = works ? Happening::Connected : Happening::ConnectFailed});
                                  }});
    }

    bool IsConnected() const override { return connected; }

    void RequestContent(const std::string& placement) override {
        Faults::Answer(kService,
                       {this, [this, placement](bool works) {
                            // One placement is ready at a time: after requests for "a" and then
                            // "b" succeed, just "b" can be shown. A failed request also takes away
                            // the one that was ready before.
                            requested = works ? placement : std::string();
                            Raise({.happening = works ? Happening::RequestSucceeded : Happening::RequestFailed,
                                   .placement = placement,
                                   .available = works});
                        }});
    }

    void ShowContent(const std::string& placement) override {
        // A call while a page is open, or for a placement other than the one that is ready, is
        // dropped without an event. `page` is never reset in this class, so the test counts on a
        // `Ref` reading as empty once its object is destroyed.
        if (page || placement != requested) return;
        // The request is used up, so showing the same placement again takes a new one.
        requested.clear();
        SceneObject& screen = Templates::Instantiate("Kits/OfferwallStandIn");
        screen.KeepAcrossScenes();
        page = screen.Get<OfferwallStandIn>();
        page->Open(
            {this, [this, placement](int pays) { Complete(placement, pays); }},
            {this, [this, placement] { Raise({.happening = Happening::ContentDismissed, .placement = placement}); }});
        // Put off by a frame so that the event arrives after `ShowContent` has returned to its
        // caller.
        Timers::NextFrame(
            {this, [this, placement] { Raise({.happening = Happening::ContentShown, .placement = placement}); }});
    }

    void GetCurrencyBalance() override {
        Faults::Answer(
            kService,
            {this, [this](bool works) {
                 // The balance can fail in two ways, by the service's general faults or by this
                 // call's own setting, and the game sees the same event for both.
                 if (!works || kQueryFails.Get()) {
                     return Raise({.happening = Happening::BalanceFailed, .error = "the balance could not be read"});
                 }
                 Raise({.happening = Happening::BalanceAnswered, .currency = kCurrency, .amount = ReadBalance()});
             }});
    }

    void SpendCurrency(int amount) override {
        Faults::Answer(kService,
                       {this, [this, amount](bool works) {
                            // Read when the answer comes, not when the call is made, so that of
                            // two spends in a row the second is measured against what the first
                            // left.
                            const int balance = ReadBalance();
                            // With 45 in the balance, spending 45 leaves 0, and 50 fails with the
                            // balance untouched. Amounts below 1 are refused because subtracting a
                            // negative one would add to the balance: -10 would make 55 of it.
                            if (!works || kSpendFails.Get() || amount < 1 || amount > balance) {
                                return Raise({.happening = Happening::SpendFailed,
                                              .currency = kCurrency,
                                              .amount = amount,
                                              .error = "the balance could not be spent"});
                            }
                            WriteBalance(balance - amount);
                            Journal::Record(kService.name, "spend", Json::Object({{"amount", amount}}));
                            Raise({.happening = Happening::SpendAnswered, .currency = kCurrency, .amount = amount});
                        }});
    }

    void ShowEarnedCurrencyAlert(int amount) override {
        // Without an open page there is nowhere to show the amount, and the call does nothing.
        if (page) page->ShowEarned(amount);
    }

private:
    void Complete(const std::string& placement, int pays) {
        // The balance is written before the event goes out, so a listener that asks for it on
        // `Earned` finds the pay included: 10 kept and an offer of 30 give 40.
        WriteBalance(ReadBalance() + pays);
        Journal::Record(kService.name, "earn", Json::Object({{"amount", pays}}));
        Timers::NextFrame(
            {this, [this, placement, pays] {
                 Raise({.happening = Happening::Earned, .placement = placement, .currency = kCurrency, .amount = pays});
             }});
    }

    void Raise(Event event) { events(event); }

    bool connected = false;
    // The placement whose request succeeded last and which hasn't been shown since.
    std::string requested;
    Ref<OfferwallStandIn> page;
};

}  // namespace

std::shared_ptr<OfferwallKit> LocalKits::MakeOfferwall() {
    return std::make_shared<LocalOfferwall>();
}
