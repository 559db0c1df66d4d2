#pragma once

#include "core/DateTime.h"
#include "game/restaurant/ui/InGameFloatingUI.h"

class Button;
class Image;
class Label;
class Slider;
class Sprite;

/// The arrow over a cashier on its way to a guest.
class InGameArrow : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/Arrow"};

    /// With `isTracking` it follows every frame.
    void Init(SceneObject* parent, bool isTracking);
    using InGameFloatingUI::Init;
};

/// The badge over a visiting helper cat: a tap tells who it is and how long it stays.
class InGameHelperUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/HelperUI"};
    static constexpr auto kDepth = Config::FloatingUIDepth::RapidUI;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Ref<Image> imgBG;
    Ref<Image> imgIcon;
    Ref<Button> btn;
};

/// The badge over a rapid cat of an event stage.
class InGameRapidCatUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/RapidCatUI"};
    static constexpr auto kDepth = Config::FloatingUIDepth::RapidUI;

    void Describe(Fields& fields) override;
    void Init(SceneObject* parent) override;

private:
    Ref<Image> notiBG;
    Ref<Image> notiIcon;
};

/// The time left of a hired rapid cat, and the level of the whole team.
class InGameRapidProgress : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/RapidProgress"};
    static constexpr auto kDepth = Config::FloatingUIDepth::Progress;
    /// A special rapid cat shows the top level.
    static constexpr int kSpecialLevel = 5;

    void Describe(Fields& fields) override;

    /// `endtime` empty: hired for good, with no bar.
    void SetEndTime(float activetime, DateTime endtime);
    void ShowLevel(bool value);
    void UpdateLevel();

protected:
    void OnFrame() override;

private:
    Ref<Slider> progress;
    Ref<SceneObject> ProgressRoot;
    Ref<Image> LevelIcon;
    float ActiveTime = 0;
    DateTime EndTime;
};

/// The countdown of a costume that is only lent, over the player's cat.
class InGameExpireCostumeProgress : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/ExpireCostumeProgress"};
    static constexpr auto kDepth = Config::FloatingUIDepth::Progress;

    void Describe(Fields& fields) override;
    void SetTime(const Sprite& sprite, int dutation, DateTime endTime);

protected:
    void OnFrame() override;

private:
    Ref<Image> icon;
    Ref<Slider> progress;
    int duration = 0;
    DateTime EndTime;
};

/// The badge over the wandering seller.
class InGameSellerUI : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/SellerUI"};
    static constexpr auto kDepth = Config::FloatingUIDepth::SellerUI;

    void Describe(Fields& fields) override;
    /// The event mark shows while the offer wall's event runs.
    void SetEventIcon();

protected:
    void OnCreate() override;

private:
    Ref<SceneObject> eventObj;
    /// The badge itself, which slides out from under the HUD.
    Ref<SceneObject> badgeObj;
};

/// What a skin or pet on show would add to the restaurant.
class InGameTextEffectSkin : public InGameFloatingUI {
public:
    static constexpr Morvasta::UIPathAttribute kPath{"UI/InGame/TextEffectSkin"};
    static constexpr auto kDepth = Config::FloatingUIDepth::OrderUI;

    void Describe(Fields& fields) override;
    void SetText(int rewardType, int rewardIdx);

private:
    Ref<Label> amount;
};
