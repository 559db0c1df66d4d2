#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigEnums.h"

#include "engine/render/Sprite.h"
#include "game/ui/effects/EffectSystem.h"

class Animator;
class SpriteRenderer;
class Image;
class Label;

// The game's effects. Each plays its template's particles and tweens at a point; those below add a little of their own.

/// A tap on the screen.
struct ClickEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/Click", true};
};
struct ClickEffect02 : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/Click02", true};
};
/// A dish made on the spot by a cat or a pet, over its head.
struct DirectMakeEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/MenuComplete"};
};
struct FacilityEarnGoldEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/FacilityEarnGold"};
};
struct FacilityEndChangeClawSecond : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/FacilityEndChangeClawSecond"};
};
struct FacilityEndChangeClawThird : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/FacilityEndChangeClawThird"};
};
struct FacilityOpenEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/FacilityOpen"};
};
struct FacilitySlotEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/SlotCitizen"};
};
struct FacilityUpgradeEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/FacilityUpgrade"};
};
struct FacilityInfluencerEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/FacilityInfluencerEffect"};
};
struct GetGoldEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/GetGold", true};
};
struct SlotClearEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/SlotClear"};
};
struct StageOpenEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/StageOpen", true};
};
struct StarTrailEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/StarTrail"};
};
/// A machine's level going up, at its upgrade point.
struct UpgradeEffect : Effect {
    static constexpr EffectPathAttribute kEffectPath{"Effect/SlotUpgrade", true};
};

/// An effect with a text that pops.
class TextEffect : public Effect {
public:
    void Describe(Fields& fields) override;

protected:
    void PlayText(std::string_view state, std::string_view value);

    Ref<Animator> ani;
    Ref<Label> text;
};

/// A word over a machine, such as its new level.
class FacilityLvUpEffect : public TextEffect {
public:
    static constexpr EffectPathAttribute kEffectPath{"Effect/FacilityLvUp", false, true};
    using Effect::Play;
    void Play() override;
};

/// A tap on a machine, with a word.
class ClickFacilityEffect : public TextEffect {
public:
    static constexpr EffectPathAttribute kEffectPath{"Effect/ClickFacility", false, true};
    void SetText(std::string_view _text);
};

/// An icon and an amount over the restaurant.
class IconTextEffect : public TextEffect {
public:
    static constexpr EffectPathAttribute kEffectPath{"Effect/IconText", false, true};
    void SetText(std::string_view _text, bool playAni);
    void Reset();
};

/// The gems that the gem mileage has put aside, rising over where they were spent.
class GemMileageEffect : public TextEffect {
public:
    static constexpr EffectPathAttribute kEffectPath{"Effect/GemMileageEffect", true};
    void SetText(int gem);
};

/// An icon that rises from a button, such as milk given to a guest.
class MlikFeedEffect : public Effect {
public:
    static constexpr EffectPathAttribute kEffectPath{"Effect/MlikFeedEffect", true};
    void Describe(Fields& fields) override;
    void SetIcon(const ::Sprite& icon);

private:
    Ref<Image> imgIcon;
};

/// A puff that travels from where it is to a point on the screen in half a second.
class DustEffect : public Effect {
public:
    static constexpr EffectPathAttribute kEffectPath{"Effect/Dust", true};
    void Describe(Fields& fields) override;
    void StartAni(Vec2 targetScreenPos);

    Callback<> OnEnd;
    float duration = 0.5f;

private:
    void OnFrame() override;

    Vec2 StartPos{0, 0};
    Vec2 EndPos{0, 0};
    float timeDelta = 0;
};

/// Binds its renderers and images again, by their sprites' names, to an atlas that is loaded only at run time.
class DynamicBindSprite : public Component {
public:
    void Describe(Fields& fields) override;
    ::Sprite GetSprite(std::string_view key) const;

    Config::AtlasType atlasType = Config::AtlasType::Stage;

private:
    void OnCreate() override;

    std::vector<Ref<SpriteRenderer>> targetSp;
    std::vector<Ref<Image>> targetImg;
};
