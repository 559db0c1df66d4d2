/*
 * Plays small effects from templates, either as one shared instance for each class or from a pool
 * of instances for each class. Both ways create an instance on first need, and the load's
 * continuation starts it. A pooled instance moves between `ForceCollect`, while in use, and its
 * class's list in `MultiEffectDic`, while free. Its own timer in `OnFrame` or a call to `Clear`
 * sends it back through `ReturnMultiEffect`.
 */
#include "game/ui/effects/EffectSystem.h"

#include "engine/Time.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/GameRoot.h"
#include "game/frame/RootObject.h"
#include "game/ui/framework/UISystem.h"
#include "game/ui/widgets/DoTweenScriptComponent.h"

REGISTER_COMPONENT(Effect);

void Effect::Describe(Fields& fields) {
    fields.Links("particles", particles);
    fields.Value("auto-remove", autoRemove);
    fields.Value("target-time", targetTime);
}

void Effect::Play(Vec2 worldPos, SceneObject* followTrans) {
    Object().SetPosition(worldPos);
    for (const Ref<ParticleEmitter>& emitter : particles) {
        if (!emitter) continue;
        // Particles left from the last play are removed, or a reused instance would show them
        // along with the new ones.
        emitter->Clear();
        emitter->Play();
    }
    for (DoTweenScriptComponent* tween : Object().GetAllInChildren<DoTweenScriptComponent>()) tween->Restart();
    // A null here also ends the following left over from an earlier play.
    FollowTrans = followTrans;
}

void Effect::Play() {
    for (const Ref<ParticleEmitter>& emitter : particles) {
        if (emitter) emitter->Play();
    }
}

void Effect::Stop() {
    for (const Ref<ParticleEmitter>& emitter : particles) {
        if (emitter) emitter->Stop();
    }
}

void Effect::SetAutoRemove(bool value, float time) {
    autoRemove = value;
    targetTime = time;
    // The count starts again, so a call in the middle of a play gives the full `time` from now.
    deltaTime = 0;
}

void Effect::OnForceCollect() {
    GameRoot::EffectSystem().ReturnMultiEffect(*this);
}

void Effect::OnFrame() {
    if (FollowTrans) Object().SetPosition(FollowTrans->Position());
    if (!autoRemove) return;
    // The time is checked before it is added to. With a target of 1 and frames of 0.25 seconds,
    // the count reaches 1 on the fourth frame and the effect returns on the fifth.
    if (deltaTime >= targetTime) {
        deltaTime = 0;
        OnForceCollect();
    } else {
        deltaTime += Time::Delta();
    }
}

// `ui` wins when both flags are set. With neither flag and no root object, the parent is null.
SceneObject* EffectSystem::ParentOf(EffectPathAttribute path) {
    Morvasta::UISystem& ui = GameRoot::UISystem();
    if (path.ui) return ui.UIRootT.Get();
    if (path.worldUI) return ui.WorldCanvas.Get();
    RootObject* root = RootObject::GetInstance();
    return root ? &root->Object() : nullptr;
}

void EffectSystem::Play(std::type_index type, EffectPathAttribute path, Vec2 worldPos, Callback<Effect&> OnLoad,
                        SceneObject* followTrans) {
    if (const auto found = EffectDic.find(type); found != EffectDic.end()) {
        // An entry without an instance is still loading, or failed to: the request plays nothing.
        const Ref<Effect> effect = found->second;
        if (!effect) return;
        if (!effect->Object().IsActive()) effect->SetActive(true);
        effect->Play(worldPos, followTrans);
        OnLoad(*effect);
        return;
    }
    if (path.path.empty()) return;
    // The empty entry marks the load as under way, so a second request in the meantime does not
    // create a second shared instance. That request's `OnLoad` is not called.
    EffectDic[type] = nullptr;
    Catalogue::Instantiate(loads, std::string(path.path), ParentOf(path))
        .Then([this, type, worldPos, OnLoad, followTrans = Ref<SceneObject>(followTrans)](SceneObject& made) {
            auto* effect = dynamic_cast<Effect*>(made.Get<Effect>());
            if (!effect) return made.Destroy();
            EffectDic[type] = effect;
            effect->Play(worldPos, followTrans.Get());
            OnLoad(*effect);
        });
}

void EffectSystem::MultiPlay(std::type_index type, EffectPathAttribute path, Vec2 worldPos, Callback<Effect&> OnLoad,
                             SceneObject* followTrans) {
    // Nothing marks a pending load here, unlike in `Play`: two requests on an empty pool create
    // two instances, and both later join the pool.
    std::vector<Ref<Effect>>& free = MultiEffectDic[type];
    if (!free.empty()) {
        const Ref<Effect> effect = free.front();
        free.erase(free.begin());
        // One that went with its parent while it waited plays nothing.
        if (effect) StartInstance(*effect, worldPos, followTrans, OnLoad);
        return;
    }
    if (path.path.empty()) return;
    Catalogue::Instantiate(loads, std::string(path.path), ParentOf(path))
        .Then([this, worldPos, OnLoad, followTrans = Ref<SceneObject>(followTrans)](SceneObject& made) {
            auto* effect = made.Get<Effect>();
            if (!effect) return made.Destroy();
            StartInstance(*effect, worldPos, followTrans.Get(), OnLoad);
        });
}

void EffectSystem::StartInstance(Effect& effect, Vec2 worldPos, SceneObject* followTrans,
                                 const Callback<Effect&>& OnLoad) {
    effect.Play(worldPos, followTrans);
    effect.SetActive(true);
    OnLoad(effect);
    ForceCollect.push_back(effect);
}

void EffectSystem::ReturnMultiEffect(Effect& target) {
    const auto inUse = std::ranges::find(ForceCollect.rbegin(), ForceCollect.rend(), Ref<Effect>(target));
    // A reverse iterator's base points one past its element, hence the step. In [a, b, c] a match
    // on b has its base at c, and the next one's base is b.
    if (inUse != ForceCollect.rend()) ForceCollect.erase(std::next(inUse).base());
    target.SetActive(false);
    // An instance that returns again while it is already free, as a shared one with its own auto-return does at
    // each return, is listed once.
    std::vector<Ref<Effect>>& free = MultiEffectDic[target.Class().type];
    if (std::ranges::count(free, Ref<Effect>(target)) == 0) free.push_back(target);
}

void EffectSystem::Clear() {
    loads.Clear();
    // The list is taken out before the loop, because `ReturnMultiEffect` erases from
    // `ForceCollect`. Returning comes before the release below, so that instances in use are in
    // the free lists and are destroyed with them.
    for (const Ref<Effect>& effect : std::exchange(ForceCollect, {})) {
        if (effect) ReturnMultiEffect(*effect);
    }
    const auto release = [](const Ref<Effect>& effect) {
        if (effect) effect->Object().Destroy();
    };
    for (const auto& [type, effect] : std::exchange(EffectDic, {})) release(effect);
    for (const auto& [type, list] : std::exchange(MultiEffectDic, {})) {
        for (const Ref<Effect>& effect : list) release(effect);
    }
}
