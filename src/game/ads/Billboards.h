#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Lifetime.h"
#include "engine/scene/Component.h"
#include "game/frame/GameType.h"

class SceneObject;

/// A billboard frame of the restaurant or of a screen, on which the in-scene ad kit can draw an ad. The switch
/// (the setting `ads.billboards`) is off, so every billboard shows its own decoration (`alternativeObj`) instead.
class MvAnzuController : public Component {
public:
    NAMED_ENUM(AnzuRatioTag, Ratio_0_65 = 0, Ratio_1_33 = 1, Ratio_1_55 = 2, Ratio_1_78 = 3, S2F = 4);
    NAMED_ENUM(AuzuUITag, Loading = 0, MiniGame = 1);

    /// Whether billboards show in-game ads.
    static bool UseAnzuAd();

    /// What the ad kit is asked for: its surface's shape and the picture shown until an ad comes.
    struct Channel {
        std::string name;
        float aspectRatio = 1;
        std::string fallbackClip;
        bool shrinkToFit = false;
    };
    /// The channel of a billboard of this shape, in a mode of `gameType` on stage `stageIdx`, or on a screen.
    static Channel ChannelFor(AnzuRatioTag ratio, bool images, bool videos, bool isUI, AuzuUITag uiTag,
                              GameType gameType, int stageIdx);

    void Describe(Fields& fields) override;

    /// Hides the ad surface and shows the decoration in its place.
    void DisableAdObjects();
    /// Shows the ad surface or the decoration, as a billboard on screen must, and hands the surface its channel;
    /// false when no ad may be drawn.
    bool ShowAdObjects(bool noAds, int mainStageIdx);
    /// Shows or hides the developers' statistics of the billboard: its channel and what it shows.
    void ToggleActive();
    /// A clip has started on the surface: the frame it sits in takes the surface's size.
    void OnPlaybackstarted();

    AnzuRatioTag ratioTag = AnzuRatioTag::Ratio_1_33;
    bool isAllowsImages = true;
    bool isAllowsVideos = false;
    bool isUI = false;
    AuzuUITag uiTag = AuzuUITag::Loading;

protected:
    void OnActivate() override;

private:
    std::vector<Ref<SceneObject>> alternativeObj;
    std::vector<Ref<SceneObject>> alternativeDesroyObj;
    /// The object that the ad would be drawn on.
    Ref<SceneObject> anzuAd;
    /// The kit's statistics overlay, for the developer's window.
    Ref<SceneObject> anzuStats;
    /// Scaled to the surface when a clip starts.
    Ref<SceneObject> screenObject;
    Ref<SceneObject> AD_kiosk;
};

/// The in-scene ad kit's start and its impression reports.
class MvAnzuProp : public Tracked {
public:
    /// Starts the kit once, when the switch is on; with it off, nothing.
    void Awake();
    /// An impression report of the kit.
    void OnHook(const std::map<std::string, std::string>& data);

    /// The schema of the kit's report links.
    std::string schema;
    /// The kit's own object, under the scene's root while it runs.
    Ref<SceneObject> anzuSDKInstance;
};

/// The other kind of billboard, which always gives way to its decoration and switches itself off.
class MvImmersiveAdMobController : public Component {
public:
    void Describe(Fields& fields) override;

    int AdIdx = 0;
    float scale = 0.65f;
    bool isMapObj = true;
    bool init = false;

protected:
    void OnCreate() override;

private:
    std::vector<Ref<SceneObject>> alternativeObj;
    std::vector<Ref<SceneObject>> alternativeDesroyObj;
};

/// The wrapper of the in-game ad units of the mobile ads kit. Nothing starts it.
class MvImmersiveInGameProp : public Tracked {
public:
    void Init();
    /// The second unit for any `idx` but 0, which takes the first.
    static std::string GetUnitIdx(int idx);
    void LoadAd(int idx, SceneObject* rootObj, float scale, bool isSpriteRender);
    void DestroyAd(int idx);
    /// Logs what an in-game ad earned, in micro-units of US dollars.
    void OnADPaid(long long valueMicros, int idx);

    std::string placementName;
    bool loadAd = false;
    bool IsInit = false;
};

/// The in-game ad kit's impression report: `cur` and `price`, as its hook gives them (empty when absent).
void LogBillboardImpression(const std::string& cur, const std::string& price);
