/*
 * Plays an ad network inside the game. For each pair of format and ad unit it tracks whether an ad
 * is loading or loaded, and it reports what happens through `events`. A full-screen ad has to be
 * loaded before Show(), which uses it up and opens the pretend screen. The banner and the
 * billboards keep state of their own: one scene object, and a queue of clips that waits while
 * billboards are paused. The settings are read at the moment of use, so a switch affects ads
 * already under way.
 */
#include <fmt/core.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Timers.h"
#include "engine/ui/Canvas.h"
#include "kits/AdsKit.h"
#include "kits/local/AdStandIn.h"
#include "kits/local/Faults.h"
#include "kits/local/Makers.h"

namespace {

const Setting<bool> kNoFill{"ads.no-fill", false, "The ad network has no ad to give"};
const Setting<bool> kDisplayFails{"ads.display-fail", false, "A loaded ad fails as it is shown"};
const Setting<bool> kRewardAfterClose{"ads.reward-after-close", false,
                                      "The network reports a watched ad's reward only after its close"};
const Setting<float> kRevenue{
    "ads.revenue", 0.012f, "What each shown ad earns, in US dollars", {.least = 0, .most = 1000}};
const Setting<std::string> kCountry{"ads.country", "US", "The country code that the ad kit is configured with"};
const Setting<float> kSeconds{
    "ads.seconds", 5, "How long a full-screen ad runs before it can be left", {.least = 0, .most = 3600}};

constexpr Faults::Service kService{"ads"};
/// The banner's height on the reference screen, which the top of the HUD makes room for.
constexpr float kBannerHeight = 150;

const char* FormatName(AdsKit::Format format) {
    switch (format) {
        case AdsKit::Format::Rewarded: return "REWARDED";
        case AdsKit::Format::Interstitial: return "INTER";
        case AdsKit::Format::Banner: return "BANNER";
        case AdsKit::Format::AppOpen: return "APP_OPEN";
    }
    return "";
}

class LocalAds final : public AdsKit, public Tracked {
public:
    std::string MediationName() const override { return "local_mediation"; }
    std::string CountryCode() const override { return kCountry.Get(); }

    // The answer comes a frame later, after the caller's own code has finished. It does not pass
    // through Faults, so the switches cannot make the start fail.
    void Start(Callback<> onStarted) override { Timers::NextFrame({onStarted.BoundTo(), onStarted}); }

    void Load(Format format, const std::string& adUnitId) override {
        const Key key{format, adUnitId};
        // A second request for a unit that is still loading gets no events of its own; the first
        // one's result serves both.
        if (loading[key]) return;
        loading[key] = true;
        Faults::Answer(kService, {this, [this, key](bool works) {
                                      // Cleared before the event is raised, so that a listener can
                                      // ask for the next load from within LoadFailed; otherwise
                                      // the check above would drop that request.
                                      loading[key] = false;
                                      // `loaded` stays as it was: when a reload fails, an ad that
                                      // was ready before can still be shown.
                                      if (!works || kNoFill.Get()) return Raise(key, Happening::LoadFailed);
                                      loaded[key] = true;
                                      Raise(key, Happening::Loaded);
                                  }});
    }

    bool IsReady(Format format, const std::string& adUnitId) const override {
        // A lookup by find() adds no entry, so asking about a unit does not make it appear in the
        // debugger's report.
        const auto found = loaded.find({format, adUnitId});
        return found != loaded.end() && found->second;
    }

    void Show(Format format, const std::string& adUnitId) override {
        const Key key{format, adUnitId};
        // A failed display uses up the ad as well, and the unit must be loaded again. The event
        // comes a frame later, not inside this call.
        if (!IsReady(format, adUnitId) || kDisplayFails.Get()) {
            loaded[key] = false;
            return Timers::NextFrame({this, [this, key] { Raise(key, Happening::DisplayFailed); }});
        }
        // Used up as soon as it opens: IsReady() is false while the ad runs, and a load during
        // that time prepares the next one.
        loaded[key] = false;
        const bool rewarded = format == Format::Rewarded;
        Timers::NextFrame({this, [this, key] {
                               Raise(key, Happening::Displayed);
                               Raise(key, Happening::RevenuePaid);
                           }});
        AdStandIn::Open(rewarded, kSeconds.Get(),
                        {this, [this, key, rewarded](AdStandIn::Ending ending) {
                             // Only a rewarded ad that was watched pays. The usual order is
                             // Rewarded, then Dismissed; with the reward after the close it is
                             // Dismissed, then Rewarded a frame later, so listeners must cope with
                             // both. An ad closed early gives Dismissed alone.
                             const bool pays = rewarded && ending == AdStandIn::Ending::Watched;
                             if (pays && !kRewardAfterClose.Get()) Raise(key, Happening::Rewarded);
                             Raise(key, Happening::Dismissed);
                             if (pays && kRewardAfterClose.Get()) {
                                 Timers::NextFrame({this, [this, key] { Raise(key, Happening::Rewarded); }});
                             }
                         }});
    }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override {
        // With a banner already there, a further call changes only the unit that later events
        // name: the banner keeps its place and no new load is reported.
        bannerUnit = adUnitId;
        if (banner) return;
        banner = Templates::Instantiate("Kits/AdBanner");
        banner->KeepAcrossScenes();
        // It stays hidden until ShowBanner(), however the load ends.
        banner->SetActive(false);
        Place(position);
        Faults::Answer(kService, {this, [this](bool works) {
                                      Raise({Format::Banner, bannerUnit},
                                            works && !kNoFill.Get() ? Happening::Loaded : Happening::LoadFailed);
                                  }});
    }

    void ShowBanner(BannerPosition position) override {
        if (!banner) return;
        Place(position);
        // Revenue is paid for each change from hidden to shown. A call that merely moves a visible
        // banner earns nothing, so this test has to come before SetActive().
        if (!banner->IsActive()) Raise({Format::Banner, bannerUnit}, Happening::RevenuePaid);
        banner->SetActive(true);
    }

    void HideBanner() override {
        if (banner) banner->SetActive(false);
    }

    void DestroyBanner() override {
        if (banner) banner->Destroy();
        banner = {};
    }

    float BannerHeight() const override { return banner && banner->IsActive() ? kBannerHeight : 0; }

    Rect BannerLayout() const override {
        // A hidden banner, or a template without a strip, gives an empty rectangle.
        const SceneObject* strip = banner && banner->IsActive() ? banner->FindDescendant("Strip") : nullptr;
        return strip ? Canvas::ScreenRect(*strip) : Rect{};
    }

    void ShowMediationDebugger() override {
        std::string report = fmt::format(
            "{} ({})\nno fill: {}\ndisplay fails: {}\nreward after close: {}\n"
            "revenue per ad: {} USD\nseconds per ad: {}\n",
            MediationName(), CountryCode(), OnOff(kNoFill.Get()), OnOff(kDisplayFails.Get()),
            OnOff(kRewardAfterClose.Get()), kRevenue.Get(), kSeconds.Get());
        // Collected by key, so a unit that stands in both maps gets one line. Loading is entered
        // first and wins: a unit that is reloaded while an ad is ready reads "loading".
        std::map<Key, std::string> units;
        for (const auto& [key, isLoading] : loading) {
            if (isLoading) units[key] = "loading";
        }
        for (const auto& [key, isLoaded] : loaded) {
            if (!units.contains(key)) units[key] = isLoaded ? "ready" : "not loaded";
        }
        // Banner loads are not entered in the maps by CreateBanner(), so the banner is added here
        // and replaces an entry under the same key.
        if (!bannerUnit.empty())
            units[{Format::Banner, bannerUnit}] = banner && banner->IsActive() ? "shown" : "hidden";
        report += units.empty() ? "\nno ad unit asked for yet" : "";
        for (const auto& [key, state] : units) {
            report += fmt::format("\n{} {}: {}", FormatName(key.first), key.second, state);
        }
        AdDebugger::Open(report);
    }

    void StartBillboards(const std::string& schema, Callback<const BillboardHook&> onHook) override {
        billboardSchema = schema;
        billboardHook = std::move(onHook);
    }

    // The hook doubles as the flag: without one, ShowBillboard() does nothing.
    bool BillboardsStarted() const override { return static_cast<bool>(billboardHook); }

    // The stand-in's clip is the surface's own picture: it plays on the next frame and reports its impression,
    // or, while the billboards are held, once they go on.
    void ShowBillboard(SceneObject& surface, const BillboardChannel& channel, Callback<> onPlayback) override {
        if (!billboardHook) return;
        surface.SetActive(true);
        // The name is copied, because the channel is only borrowed for this call and the clip may
        // wait much longer.
        Timers::NextFrame({this, [this, onPlayback = std::move(onPlayback), name = channel.name] {
                               heldClips.push_back({onPlayback, name});
                               // Clips go through the queue even when nothing is held, and the
                               // pause is tested on the later frame: a pause set right after
                               // ShowBillboard() still holds the clip.
                               if (!billboardsPaused) PlayHeldClips();
                           }});
    }

    void PauseBillboards(bool paused) override {
        billboardsPaused = paused;
        if (!paused) PlayHeldClips();
    }

    bool BillboardsPaused() const override { return billboardsPaused; }

private:
    using Key = std::pair<Format, std::string>;
    struct HeldClip {
        Callback<> onPlayback;
        std::string channel;
    };

    void PlayHeldClips() {
        // The queue is emptied before the clips run. A callback that resumes the billboards comes
        // back into this method, and would otherwise play the same clips twice.
        for (HeldClip& clip : std::exchange(heldClips, {})) {
            if (clip.onPlayback) clip.onPlayback();
            if (billboardHook) {
                // The price travels as text with six decimals, so the default revenue reads
                // "0.012000".
                billboardHook(BillboardHook{
                    {"cur", "USD"}, {"price", std::to_string(kRevenue.Get())}, {"channel", clip.channel}});
            }
        }
    }

    static const char* OnOff(bool value) { return value ? "on" : "off"; }

    // Needs a banner, which both callers see to. The anchors span the full width at height 1 for
    // the top and 0 otherwise; the pivot sits on the same edge, so that an offset of 0 keeps the
    // strip within the screen.
    void Place(BannerPosition position) {
        SceneObject* strip = banner->FindDescendant("Strip");
        if (!strip) return;
        const bool top = position == BannerPosition::TopCenter;
        strip->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
        strip->SetPivot({0.5f, top ? 1.0f : 0.0f});
        strip->SetAnchoredPosition({0, 0});
    }

    // Only RevenuePaid carries an amount, read from the setting as the event is raised; the other
    // events report 0.
    void Raise(const Key& key, Happening happening) {
        AdInfo info{.adUnitId = key.second,
                    .adFormat = FormatName(key.first),
                    .networkName = "Vriskorn Stand-in",
                    .placement = "",
                    .revenue = happening == Happening::RevenuePaid ? static_cast<double>(kRevenue.Get()) : 0};
        events(Event{key.first, happening, std::move(info)});
    }

    std::map<Key, bool> loading;
    std::map<Key, bool> loaded;
    Ref<SceneObject> banner;
    std::string bannerUnit;
    std::string billboardSchema;
    Callback<const BillboardHook&> billboardHook;
    bool billboardsPaused = false;
    std::vector<HeldClip> heldClips;
};

}  // namespace

std::shared_ptr<AdsKit> LocalKits::MakeAds() {
    return std::make_shared<LocalAds>();
}
