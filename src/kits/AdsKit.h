#pragma once

#include <map>
#include <string>

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "core/Signal.h"

class SceneObject;

/// The ad networks: full-screen rewarded, interstitial and app-open ads, and one banner. Ads are loaded, then shown;
/// everything that happens to them is raised as an event on the main thread, on a later frame.
class AdsKit {
public:
    enum class Format { Rewarded, Interstitial, Banner, AppOpen };
    enum class Happening { Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, Rewarded, Dismissed, RevenuePaid };
    /// Where the banner sits.
    enum class BannerPosition { TopCenter = 1, BottomCenter = 7 };

    /// What the network says of an ad.
    struct AdInfo {
        std::string adUnitId;
        std::string adFormat;
        std::string networkName;
        std::string placement;
        /// In US dollars.
        double revenue = 0;
    };
    struct Event {
        Format format;
        Happening happening;
        AdInfo info;
    };

    virtual ~AdsKit() = default;

    /// The mediation platform's name, as revenue reports name it.
    virtual std::string MediationName() const = 0;
    /// The country code that the kit was configured with.
    virtual std::string CountryCode() const = 0;

    /// `onStarted` runs once the networks can be asked for ads.
    virtual void Start(Callback<> onStarted) = 0;
    virtual void Load(Format format, const std::string& adUnitId) = 0;
    virtual bool IsReady(Format format, const std::string& adUnitId) const = 0;
    /// Shows a loaded ad over everything; one that is not ready fails to display.
    virtual void Show(Format format, const std::string& adUnitId) = 0;

    // The banner, which loads and refreshes by itself once it is made
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    /// The banner's height in screen pixels while it is shown, else 0.
    virtual float BannerHeight() const = 0;
    /// Where the banner is on the screen while it is shown, in pixels from the bottom-left; else an empty rectangle.
    virtual Rect BannerLayout() const = 0;

    /// The mediation's own debugger over everything: the networks, the ad units and how each stands. For developers.
    virtual void ShowMediationDebugger() = 0;

    // In-scene ads, drawn onto billboards of the game's own screens and scenes

    /// What a billboard asks for: its channel's name, its surface's shape, the picture shown until an ad comes.
    struct BillboardChannel {
        std::string name;
        float aspectRatio = 1;
        std::string fallbackClip;
        bool shrinkToFit = false;
        bool images = true;
        bool videos = false;
    };
    /// The arguments of an impression report, as a link of the kit's schema carries them ("cur", "price").
    using BillboardHook = std::map<std::string, std::string>;

    /// Starts the in-scene ads, once; each impression they make is reported to `onHook`.
    virtual void StartBillboards(const std::string& schema, Callback<const BillboardHook&> onHook) = 0;
    virtual bool BillboardsStarted() const = 0;
    /// Draws the channel's ads onto `surface` while it is shown; `onPlayback` runs as each clip starts.
    virtual void ShowBillboard(SceneObject& surface, const BillboardChannel& channel, Callback<> onPlayback) = 0;
    /// Holds every billboard still (no clip starts, no impression counts) while a page covers the scene, and lets
    /// them go on again.
    virtual void PauseBillboards(bool paused) = 0;
    virtual bool BillboardsPaused() const = 0;

    Signal<const Event&> events;
};
