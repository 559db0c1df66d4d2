/*
 * Resizes the sprites under one object by `multiplier`, once, when the component is created. The
 * list of parts is gathered from the children unless it already holds entries. Places are
 * corrected first, by comparing each parent's present scale with the recorded one, and the
 * sprites' own scales change last, so the comparison never sees this run's factor. Scale
 * animations are multiplied in between.
 */
#include "game/restaurant/scene/ScaleModifier.h"

#include <algorithm>
#include <exception>

#include "core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/widgets/DoTweenScriptComponent.h"

REGISTER_COMPONENT(ScaleModifier);

namespace {

/// The cooker's flame keeps its size whatever the machine's.
constexpr char kUnscaledPart[] = "Cooker";
/// A dish's place is scaled even while it holds no dish.
constexpr std::string_view kDishPart = "Food";
// Compared with a squared length, so a change of scale shorter than 0.00001 counts as none.
constexpr float kSameScaleSquared = 1e-10f;

}  // namespace

void ScaleModifier::Describe(Fields& fields) {
    fields.Value("multiplier", multiplier);
}

void ScaleModifier::OnCreate() {
    if (m_ListOfData.empty()) Gather();
    Reposition();
    ScaleTweens();
    try {
        Rescale();
    } catch (const std::exception& error) {
        Log::Error(Object().Name() + " - " + error.what());
    }
}

void ScaleModifier::ScaleTweens() const {
    for (const ModifierData& data : m_ListOfData) {
        if (!data.spriteRenderer) continue;
        DoTweenScriptComponent* tween = data.spriteRenderer->Object().Get<DoTweenScriptComponent>();
        if (!tween) continue;
        for (int i = 0; i < tween->TweensLength(); ++i) {
            DoTweenScriptComponent::DoTweenInfo* step = tween->GetInfo(i);
            if (step->TweenType == DoTweenScriptComponent::Type::Scale) step->To = step->To * multiplier;
        }
        // The sequence is rebuilt from the changed steps. They are changed in place, so a second
        // call would multiply them again.
        tween->InitSequence();
    }
}

void ScaleModifier::Gather() {
    for (SpriteRenderer* renderer : Object().GetAllInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        if (renderer->Object().Name() == kUnscaledPart) continue;
        ModifierData data{.spriteRenderer = renderer, .initialLocalPos = renderer->Object().LocalPosition()};
        if (SceneObject* parent = renderer->Object().Parent()) {
            if (SpriteRenderer* parentRenderer = parent->Get<SpriteRenderer>()) {
                data.parentComponent = parentRenderer;
                data.parentScale = parent->LocalScale();
            }
        }
        m_ListOfData.push_back(std::move(data));
    }
}

// A parent recorded at scale 1 and now at 0.5 brings a child from (2, 0) to (1, 0). Freshly
// gathered entries match their parents and stay put.
void ScaleModifier::Reposition() {
    for (ModifierData& data : m_ListOfData) {
        if (!data.spriteRenderer || !data.parentComponent) continue;
        const Vec2 scale = data.parentComponent->Object().LocalScale();
        const Vec2 change = scale - data.parentScale;
        if (Dot(change, change) < kSameScaleSquared) continue;
        data.spriteRenderer->Object().SetLocalPosition(scale / data.parentScale * data.initialLocalPos);
        data.parentScale = scale;
    }
}

void ScaleModifier::Rescale() {
    std::erase_if(m_ListOfData, [](const ModifierData& data) { return !data.spriteRenderer; });
    for (const ModifierData& data : m_ListOfData) {
        SpriteRenderer& renderer = *data.spriteRenderer;
        SceneObject& part = renderer.Object();
        if (!renderer.sprite && part.Name().find(kDishPart) == std::string::npos) continue;
        // A sized sprite keeps its drawn extent: at 0.5, a width of 4 becomes 8, and the halved
        // scale draws it as 4 again.
        if (renderer.IsSized()) part.SetSize(part.Size() / multiplier);
        part.SetLocalScale(part.LocalScale() * multiplier);
    }
}
