/*
 * Registers the small on-screen effects as components and gives bodies to the few that do more
 * than play their template. The text effects keep an animator and a label, both optional, and a
 * missing one simply drops its half of the work. DustEffect is started by StartAni and then moved
 * by OnFrame until its callback runs. DynamicBindSprite does its work on creation, swapping the
 * sprites of its linked targets for those of the chosen atlas.
 */
#include "game/ui/effects/Effects.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/ConfigSprites.h"

REGISTER_COMPONENT(ClickEffect);
REGISTER_COMPONENT(ClickEffect02);
REGISTER_COMPONENT(DirectMakeEffect);
REGISTER_COMPONENT(FacilityEarnGoldEffect);
REGISTER_COMPONENT(FacilityEndChangeClawSecond);
REGISTER_COMPONENT(FacilityEndChangeClawThird);
REGISTER_COMPONENT(FacilityOpenEffect);
REGISTER_COMPONENT(DynamicBindSprite);
REGISTER_COMPONENT(FacilitySlotEffect);
REGISTER_COMPONENT(FacilityUpgradeEffect);
REGISTER_COMPONENT(FacilityInfluencerEffect);
REGISTER_COMPONENT(GetGoldEffect);
REGISTER_COMPONENT(SlotClearEffect);
REGISTER_COMPONENT(StageOpenEffect);
REGISTER_COMPONENT(StarTrailEffect);
REGISTER_COMPONENT(UpgradeEffect);
REGISTER_COMPONENT(FacilityLvUpEffect);
REGISTER_COMPONENT(ClickFacilityEffect);
REGISTER_COMPONENT(IconTextEffect);
REGISTER_COMPONENT(GemMileageEffect);
REGISTER_COMPONENT(MlikFeedEffect);
REGISTER_COMPONENT(DustEffect);

void TextEffect::Describe(Fields& fields) {
    Effect::Describe(fields);
    fields.OptionalLink("ani", ani);
    fields.OptionalLink("text", text);
}

void TextEffect::PlayText(std::string_view state, std::string_view value) {
    if (ani) ani->PlayFromStart(state);
    if (text) text->SetText(value);
}

// Restarts the clip only; the label keeps the text it has.
void FacilityLvUpEffect::Play() {
    if (ani) ani->PlayFromStart("Common_Text_Animation");
}

void ClickFacilityEffect::SetText(std::string_view _text) {
    PlayText("Common_Text_Animation_02", _text);
}

// The text is set even when playAni is false, so an amount can change without restarting the clip.
// "15" is written as "@15".
void IconTextEffect::SetText(std::string_view _text, bool playAni) {
    if (text) text->SetText("@" + std::string(_text));
    if (playAni && ani) ani->PlayFromStart("Show");
}

void IconTextEffect::Reset() {
    if (ani) ani->Rebind();
}

void GemMileageEffect::SetText(int gem) {
    PlayText("Show", "+" + std::to_string(gem));
}

void MlikFeedEffect::Describe(Fields& fields) {
    Effect::Describe(fields);
    fields.OptionalLink("imgIcon", imgIcon);
}

void MlikFeedEffect::SetIcon(const ::Sprite& icon) {
    if (imgIcon) imgIcon->SetSprite(icon);
}

void DustEffect::Describe(Fields& fields) {
    Effect::Describe(fields);
    fields.Value("duration", duration);
}

// The flight starts from where the object stands now, so it must be placed before this call.
void DustEffect::StartAni(Vec2 targetScreenPos) {
    StartPos = Object().Position();
    EndPos = targetScreenPos;
    timeDelta = 0;
    SetActive(true);
}

void DustEffect::OnFrame() {
    // Time is added at the end of each frame. With frames of 0.25 seconds and a duration of 0.5,
    // the puff is drawn at the start, then halfway, then at the end, where OnEnd runs.
    if (timeDelta >= duration) {
        Object().SetPosition(EndPos);
        OnEnd.CallOnce();
    }
    // A duration of zero or less counts as finished, which avoids a division by zero.
    const float share = duration > 0 ? std::clamp(timeDelta / duration, 0.0f, 1.0f) : 1.0f;
    Object().SetPosition(StartPos + (EndPos - StartPos) * share);
    timeDelta += Time::Delta();
}

void DynamicBindSprite::Describe(Fields& fields) {
    fields.Links("targetSp", targetSp);
    fields.Links("targetImg", targetImg);
    fields.Value("atlas", atlasType);
}

::Sprite DynamicBindSprite::GetSprite(std::string_view key) const {
    switch (atlasType) {
        case Config::AtlasType::Stage: return Config::GetStageImg(key);
        case Config::AtlasType::Common: return Config::GetCommonImg(key);
        // This atlas has no lookup here and gives an empty sprite.
        case Config::AtlasType::Character: break;
    }
    return {};
}

void DynamicBindSprite::OnCreate() {
    const auto rebound = [this](const ::Sprite& sprite) {
        std::string name = sprite.Name();
        // The atlas is searched by the bare name: "coin(Clone)(Clone)" loses seven characters
        // twice and becomes "coin".
        for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
        return GetSprite(name);
    };
    for (const Ref<SpriteRenderer>& renderer : targetSp) {
        if (renderer && renderer->sprite && !renderer->sprite.Name().empty())
            renderer->sprite = rebound(renderer->sprite);
    }
    for (const Ref<Image>& image : targetImg) {
        if (image && image->Sprite() && !image->Sprite().Name().empty()) image->SetSprite(rebound(image->Sprite()));
    }
}
