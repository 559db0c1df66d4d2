/*
 * Decides, billboard by billboard, whether an ad surface or the plain decoration is shown, and
 * turns ad impressions into analytics events. On activation a billboard weighs the setting, the
 * no-ads state and the main stage; if an ad may be drawn, it builds a channel description and
 * hands it with its surface to the ads kit. The kit itself is started separately and at most once,
 * and its reports come back through a hook that reads a currency and a price and logs them. A
 * second kind of billboard goes straight to its decoration and switches its own object off.
 */
#include "game/ads/Billboards.h"

#include "core/Format.h"
#include "engine/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/tables/Define.h"
#include "game/frame/GameRoot.h"
#include "game/save/UserDataSystem.h"
#include "game/services/Analytics.h"
#include "game/services/MvAnalyticsProp.h"
#include "game/shop/ShopSystem.h"
#include "kits/AdsKit.h"
#include "kits/Kits.h"

REGISTER_COMPONENT(MvAnzuController);
REGISTER_COMPONENT(MvImmersiveAdMobController);

namespace {

// With this at its default of false, ShowAdObjects falls back to the decoration and
// MvAnzuProp::Awake returns before it starts the kit.
const Setting<bool> kBillboards{"ads.billboards", false,
                                "Billboards of the game's scenes and screens show in-scene ads"};
const Setting<std::string> kBillboardSchema{"ads.billboard-schema", "vriskorn-billboard",
                                            "The schema of the in-scene ad kit's report links"};
const Setting<std::string> kImmersiveUnit0{"ads.immersive-unit-1", "vriskorn-immersive-1",
                                           "The first in-game ad unit's id"};
const Setting<std::string> kImmersiveUnit1{"ads.immersive-unit-2", "vriskorn-immersive-2",
                                           "The second in-game ad unit's id"};
/// The name that billboard impressions go out under.
constexpr const char* kBillboardSource = "billboard";
constexpr const char* kMobileAdsSource = "mobile_ads";

// Links may be empty, so each one is tested before use; an empty list does nothing.
void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(shown);
    }
}

// The event's own parameters go in front of the base ones. Nothing is merged, so a key present in
// both would appear twice.
MvParameters WithBase(MvParameters extra) {
    MvParameters parameters = MvAnalyticsProp::GetBaseParam();
    parameters.insert(parameters.begin(), extra.begin(), extra.end());
    return parameters;
}

}  // namespace

// ------------------------------------------------------------------------------------------------- MvAnzuController

MvAnzuController::Channel MvAnzuController::ChannelFor(AnzuRatioTag ratio, bool images, bool videos, bool isUI,
                                                       AuzuUITag uiTag, GameType gameType, int stageIdx) {
    // The ratio settles the surface's shape, and the place, the allowed kinds and the ratio
    // together make the name. An event billboard on stage 7 that allows images and videos gets a
    // name starting with "Event_7_IMGVID_", followed by the ratio's own name. With neither kind
    // allowed the middle part is empty and two underscores meet.
    Channel channel;
    switch (ratio) {
        case AnzuRatioTag::Ratio_0_65:
            channel.aspectRatio = 0.65f;
            channel.fallbackClip = "ad_kiosk_base.png";
            break;
        case AnzuRatioTag::Ratio_1_33: channel.aspectRatio = 1.33f; break;
        case AnzuRatioTag::Ratio_1_55: channel.aspectRatio = 1.55f; break;
        case AnzuRatioTag::Ratio_1_78: channel.aspectRatio = 1.78f; break;
        case AnzuRatioTag::S2F: channel.aspectRatio = 1.0f; break;
    }
    // Only the 0.65 shape has set its own picture by now; every other ratio takes this one, so a
    // new ratio needs no picture of its own.
    if (channel.fallbackClip.empty()) channel.fallbackClip = "ad_display_base.png";
    channel.shrinkToFit = ratio == AnzuRatioTag::S2F;

    std::string place;
    // A screen's billboard is named by its tag alone, so game type and stage count only for the
    // others.
    if (isUI) {
        place = EnumName(uiTag);
    } else if (gameType == GameType::Event) {
        place = Format("Event_{0}", stageIdx);
    } else if (gameType == GameType::DailyAdventure) {
        place = Format("Daily_{0}", stageIdx);
    } else {
        place = Format("Main_{0}", stageIdx);
    }
    const std::string kinds = std::string(images ? "IMG" : "") + (videos ? "VID" : "");
    channel.name = Format("{0}_{1}_{2}", place, kinds, EnumName(ratio));
    return channel;
}

bool MvAnzuController::UseAnzuAd() {
    return kBillboards.Get();
}

// The four optional links can be missing from a billboard, so the methods here test each of them
// before use.
void MvAnzuController::Describe(Fields& fields) {
    fields.Value("ratioTag", ratioTag);
    fields.Value("isAllowsImages", isAllowsImages);
    fields.Value("isAllowsVideos", isAllowsVideos);
    fields.Value("isUI", isUI);
    fields.Value("uiTag", uiTag);
    fields.Links("alternativeObj", alternativeObj);
    fields.Links("alternativeDesroyObj", alternativeDesroyObj);
    fields.OptionalLink("anzuAd", anzuAd);
    fields.OptionalLink("anzuStats", anzuStats);
    fields.OptionalLink("screenObject", screenObject);
    fields.OptionalLink("AD_kiosk", AD_kiosk);
}

// The label is written only at the moment the overlay opens, so it does not follow later changes
// while it stays open. Its second line tells whether the ad surface is active, not whether a clip
// has arrived.
void MvAnzuController::ToggleActive() {
    if (!anzuStats) return;
    const bool show = !anzuStats->IsActive();
    anzuStats->SetActive(show);
    Label* text = show ? anzuStats->GetInChildren<Label>() : nullptr;
    if (!text) return;
    const IUserDataMode& mode = *GameRoot::UserData().CurMode;
    const Channel channel = ChannelFor(ratioTag, isAllowsImages, isAllowsVideos, isUI, uiTag, GameRoot::CurGameType(),
                                       mode.StageData.StageIdx);
    const bool showsAd = anzuAd && anzuAd->IsActive();
    text->SetPlainText(Format("{0}\n{1}", channel.name, showsAd ? "ad" : "decoration"));
}

// The main game's stage is passed even while another mode is being played, because the first-stage
// rule in ShowAdObjects goes by main progress. The channel's name takes the current mode's stage
// instead.
void MvAnzuController::OnActivate() {
    const UserDataSystem& user = GameRoot::UserData();
    ShowAdObjects(GameRoot::ShopSystem().NoAds, user.mainData->StageData.StageIdx);
}

void MvAnzuController::OnPlaybackstarted() {
    if (screenObject && anzuAd) screenObject->SetLocalScale(anzuAd->LocalScale());
}

// The two lists are opposites: the first stands in for the ad, the second belongs beside it.
// ShowAdObjects switches the same three things, so a change here usually needs its counterpart
// there.
void MvAnzuController::DisableAdObjects() {
    if (anzuAd) anzuAd->SetActive(false);
    ShowAll(alternativeObj, true);
    ShowAll(alternativeDesroyObj, false);
}

// Returns true only after the surface has been handed to the kit. The setting and the no-ads state
// are tested first, so in those cases neither the kiosk's position nor the kit is touched.
bool MvAnzuController::ShowAdObjects(bool noAds, int mainStageIdx) {
    if (!UseAnzuAd() || noAds) {
        DisableAdObjects();
        return false;
    }
    // A screen's billboard stays plain on the first stage.
    const bool off = isUI && mainStageIdx == 1;
    ShowAll(alternativeObj, off);
    ShowAll(alternativeDesroyObj, !off);
    if (anzuAd) anzuAd->SetActive(!off);
    // Both positions are absolute, so repeated activations do not make the kiosk drift. This also
    // runs when the first-stage rule keeps the ad off.
    if (AD_kiosk) {
        AD_kiosk->SetLocalPosition({0, 0});
        Object().SetLocalPosition({0, 1.2f});
    }
    if (off || !anzuAd) return false;
    const UserDataSystem& user = GameRoot::UserData();
    const Channel shape = ChannelFor(ratioTag, isAllowsImages, isAllowsVideos, isUI, uiTag, GameRoot::CurGameType(),
                                     user.CurMode->StageData.StageIdx);
    // Shape and name come from ChannelFor, while the two kind flags are passed straight from the
    // fields, so the name and the request always agree on what is allowed.
    const AdsKit::BillboardChannel channel{.name = shape.name,
                                           .aspectRatio = shape.aspectRatio,
                                           .fallbackClip = shape.fallbackClip,
                                           .shrinkToFit = shape.shrinkToFit,
                                           .images = isAllowsImages,
                                           .videos = isAllowsVideos};
    // Only a shrink-to-fit surface resizes its frame as a clip starts.
    Callback<> playback =
        ratioTag == AnzuRatioTag::S2F ? Callback<>{this, &MvAnzuController::OnPlaybackstarted} : Callback<>{};
    // The kit receives the surface itself, so a billboard without one has to leave before this
    // point.
    Kits::Get().ads->ShowBillboard(*anzuAd, channel, std::move(playback));
    return true;
}

// ------------------------------------------------------------------------------------------------------ MvAnzuProp

void MvAnzuProp::Awake() {
    // Both tests come before anything is created: with the setting off no object is made, and a
    // second call after a start leaves the running kit and its hook alone.
    if (!MvAnzuController::UseAnzuAd()) return;
    AdsKit& kit = *Kits::Get().ads;
    if (kit.BillboardsStarted()) return;
    schema = kBillboardSchema.Get();
    // The object is made once and kept across scene changes, so a later call reuses it instead of
    // adding another.
    if (!anzuSDKInstance) {
        anzuSDKInstance = &SceneObject::Create("InSceneAds");
        anzuSDKInstance->KeepAcrossScenes();
    }
    kit.StartBillboards(schema, {this, &MvAnzuProp::OnHook});
}

void MvAnzuProp::OnHook(const std::map<std::string, std::string>& data) {
    // A lookup that leaves the map unchanged; a key the report lacks gives an empty string, which
    // is then logged as it is.
    const auto value = [&data](const char* key) {
        const auto found = data.find(key);
        return found == data.end() ? std::string() : found->second;
    };
    LogBillboardImpression(value("cur"), value("price"));
}

// --------------------------------------------------------------------------------------- MvImmersiveAdMobController

void MvImmersiveAdMobController::Describe(Fields& fields) {
    fields.Value("AdIdx", AdIdx);
    fields.Value("scale", scale);
    fields.Value("isMapObj", isMapObj);
    fields.Links("alternativeObj", alternativeObj);
    fields.Links("alternativeDesroyObj", alternativeDesroyObj);
}

// Ends in the same state as a disabled MvAnzuController, but without asking about the no-ads state
// or the stage.
void MvImmersiveAdMobController::OnCreate() {
    // The design's switch for these billboards is read but, as it stands, decides nothing.
    (void)Morvasta::Define::ValueOr("ad_billboard_addmob_onoff", 0);
    ShowAll(alternativeObj, true);
    ShowAll(alternativeDesroyObj, false);
    Object().SetActive(false);
}

// ------------------------------------------------------------------------------------------- MvImmersiveInGameProp

void MvImmersiveInGameProp::Init() {
    // IsInit turns true only when the kit calls back, so it can still be false right after this
    // method returns.
    Kits::Get().ads->Start({this, [this] { IsInit = true; }});
}

// Any index other than 0, negative ones included, gives the second unit.
std::string MvImmersiveInGameProp::GetUnitIdx(int idx) {
    return idx != 0 ? kImmersiveUnit1.Get() : kImmersiveUnit0.Get();
}

void MvImmersiveInGameProp::LoadAd(int, SceneObject*, float, bool) {
    loadAd = false;
}

void MvImmersiveInGameProp::DestroyAd(int) {}

// The amount is turned into a double before the division, so small sums keep their fraction: 2500
// micros become 0.0025 dollars. The same amount is reported twice, as an impression event and as
// ad revenue, and only the second carries the unit id and the placement.
void MvImmersiveInGameProp::OnADPaid(long long valueMicros, int idx) {
    LogEvent("ad_impression", {{"ad_source", kMobileAdsSource},
                               {"ad_format", "Immersive"},
                               {"value", static_cast<double>(valueMicros) / 1000000.0},
                               {"currency", "USD"},
                               {"stage", GameRoot::UserData().CurMode->StageData.StageIdx}});
    LogAdRevenue(kMobileAdsSource, static_cast<double>(valueMicros) / 1000000.0, GetUnitIdx(idx), "Immersive",
                 placementName);
}

// ---------------------------------------------------------------------------------------------------------- hooks

void LogBillboardImpression(const std::string& cur, const std::string& price) {
    // The price goes out as the text the kit gave, not as a number, and unlike OnADPaid this event
    // also carries the base parameters.
    LogEvent(
        "ad_impression",
        WithBase(
            {{"ad_source", kBillboardSource}, {"ad_format", kBillboardSource}, {"value", price}, {"currency", cur}}));
}
