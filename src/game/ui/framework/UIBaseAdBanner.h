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
    /// The height, in `holder`'s own units, of the banner where it shows along the bottom of the screen; 0 where it
    /// does not.
    static float BottomBannerRoom(const SceneObject& holder);

    /// The page's body as its template laid it out, so that the room for the banner can be given and taken back.
    struct Body {
        SceneObject* object = nullptr;
        Vec2 offsetMin{0, 0};
        Vec2 offsetMax{0, 0};
        Vec2 pivot{0.5f, 0.5f};
    };
    /// Keeps the bottom of `page`'s body clear for the banner where it will show: the body ends above it, and a body
    /// whose content would no longer fit is scaled down to the room, from its top. Elsewhere the body is as laid out.
    static void KeepRoom(const UIBase& page, bool showBanner, Body& body);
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

    /// The reference height the banner was laid out for; nothing reads it.
    float ySize = 1334;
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
    /// A window made taller or shorter gives the banner room, or takes it back, as the page's opening would.
    void OnResize() override {
        Base::OnResize();
        if (!this->IsShown()) return;
        AdBannerChecks::KeepRoom(*this, showBanner, body);
        if (!showBanner) return;
        // The banner that the page showed has no room on a screen too short for it.
        if (AdBannerChecks::IsTallEnough()) {
            CheckBanner();
        } else {
            AdBannerChecks::Hide();
        }
    }

private:
    void BindAndCheckBanner() {
        AdBannerChecks::KeepRoom(*this, showBanner, body);
        if (!showBanner) return;
        Unbind();
        bound = AdBannerChecks::Listener().Add(this, [this] { CheckBanner(); });
        CheckBanner();
    }
    void Unbind() {
        if (bound != HandlerId::None) AdBannerChecks::Listener().Remove(std::exchange(bound, HandlerId::None));
    }

    HandlerId bound = HandlerId::None;
    AdBannerChecks::Body body;
};

}  // namespace Morvasta
