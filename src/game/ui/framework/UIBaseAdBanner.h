#pragma once

#include <utility>

#include "core/Signal.h"
#include "game/ads/MvMaxProp.h"
#include "game/ui/framework/UIBase.h"

namespace Morvasta {

/// The banner steps that a page with a bottom banner shares, whatever its own base.
struct AdBannerChecks {
    /// Whether the main canvas is tall enough for a banner under the page: at least as tall, for its width, as the
    /// reference screen.
    static bool IsTallEnough();
    /// Hides the banner while a shown popup sorts above `page`, and shows it at `position` otherwise.
    static void Check(const UIBase& page, MvMaxProp::BannerPosition position);
    static void Hide();
    /// The UI system's banner listener.
    static Signal<>& Listener();
};

/// A page that keeps the banner ad at the bottom while it is the top-most UI: it checks again whenever a UI opens or a
/// popup hides, and hides the banner when it hides itself. Owners of no-ads never see the banner.
template <class Base = UIBase>
class UIBaseAdBanner : public Base {
public:
    void Describe(Fields& fields) override {
        Base::Describe(fields);
        fields.Value("showBanner", showBanner);
    }

    /// The page's banner check, which the UI system's banner listener runs.
    virtual void CheckBanner() { AdBannerChecks::Check(*this, bannerPosition); }

    MvMaxProp::BannerPosition bannerPosition = MvMaxProp::BannerPosition::BottomCenter;
    bool showBanner = true;

protected:
    void OnShowBefore() override {
        Base::OnShowBefore();
        BindAndCheckBanner();
    }
    void OnHideBefore() override {
        Base::OnHideBefore();
        AdBannerChecks::Hide();
        Unbind();
    }
    void OnDestroy() override {
        Unbind();
        Base::OnDestroy();
    }

private:
    void BindAndCheckBanner() {
        if (!showBanner) return;
        Unbind();
        bound = AdBannerChecks::Listener().Add(this, [this] { CheckBanner(); });
        CheckBanner();
    }
    void Unbind() {
        if (bound != HandlerId::None) AdBannerChecks::Listener().Remove(std::exchange(bound, HandlerId::None));
    }

    HandlerId bound = HandlerId::None;
};

}  // namespace Morvasta
