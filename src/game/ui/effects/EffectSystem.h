#pragma once

#include <map>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/Geometry.h"
#include "core/Lifetime.h"
#include "core/Signal.h"
#include "engine/scene/Component.h"

class ParticleEmitter;

/// Where an effect's template is, and what its instances go under: the UI root, the world canvas, or the root object.
struct EffectPathAttribute {
    std::string_view path;
    bool ui = false;
    bool worldUI = false;
};

/// A small visual effect, played at a place and optionally following an object. Each effect class declares its
/// template as `kEffectPath`.
class Effect : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void Play(Vec2 worldPos, SceneObject* followTrans);
    /// Plays the particles again, from where they are.
    virtual void Play();
    virtual void Stop();

    /// Returns the effect to its pool `time` seconds after each play.
    void SetAutoRemove(bool value, float time);
    void OnForceCollect();

protected:
    void OnFrame() override;

    std::vector<Ref<ParticleEmitter>> particles;
    Ref<SceneObject> FollowTrans;
    bool autoRemove = false;
    float deltaTime = 0;
    float targetTime = 1;
};

/// Plays, pools and clears the game's small effects. `Play` keeps one instance of each class; `MultiPlay` takes one
/// from the class's pool, which an instance goes back to by itself or when the system is cleared.
///
///     GameRoot::EffectSystem().Play<UpgradeEffect>(point, {this, [](UpgradeEffect& effect) { ... }});
class EffectSystem : public Tracked {
public:
    template <class T>
    void Play(Vec2 worldPos, Callback<T&> OnLoad = {}, SceneObject* followTrans = nullptr) {
        Play(typeid(T), T::kEffectPath, worldPos, Widen(std::move(OnLoad)), followTrans);
    }
    template <class T>
    void MultiPlay(Vec2 worldPos, Callback<T&> OnLoad = {}, SceneObject* followTrans = nullptr) {
        MultiPlay(typeid(T), T::kEffectPath, worldPos, Widen(std::move(OnLoad)), followTrans);
    }
    /// The shared instance, or null while there is none or it is still loading.
    template <class T>
    T* Get() const {
        const auto found = EffectDic.find(typeid(T));
        return found == EffectDic.end() ? nullptr : static_cast<T*>(found->second.Get());
    }
    template <class T>
    void Stop() const {
        if (T* effect = Get<T>()) effect->Stop();
    }
    /// Puts an instance back into its class's pool.
    void ReturnMultiEffect(Effect& target);
    /// The free instances of a class, for tests.
    template <class T>
    int FreeCount() const {
        const auto found = MultiEffectDic.find(typeid(T));
        return found == MultiEffectDic.end() ? 0 : static_cast<int>(found->second.size());
    }
    /// Returns, releases and forgets every instance; loads still on their way are dropped.
    void Clear();

private:
    template <class T>
    static Callback<Effect&> Widen(Callback<T&> callback) {
        if (!callback) return {};
        return {callback.BoundTo(), [callback](Effect& effect) { callback(static_cast<T&>(effect)); }};
    }
    void Play(std::type_index type, EffectPathAttribute path, Vec2 worldPos, Callback<Effect&> OnLoad,
              SceneObject* followTrans);
    void MultiPlay(std::type_index type, EffectPathAttribute path, Vec2 worldPos, Callback<Effect&> OnLoad,
                   SceneObject* followTrans);
    void StartInstance(Effect& effect, Vec2 worldPos, SceneObject* followTrans, const Callback<Effect&>& OnLoad);
    static SceneObject* ParentOf(EffectPathAttribute path);

    std::map<std::type_index, Ref<Effect>> EffectDic;
    std::map<std::type_index, std::vector<Ref<Effect>>> MultiEffectDic;
    /// The pooled instances in use.
    std::vector<Ref<Effect>> ForceCollect;
    Scope loads;
};
