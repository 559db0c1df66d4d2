#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/Signal.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/SceneObject.h"
#include "game/frame/SingletonGameObject.h"
#include "game/frame/VtLayer.h"

class Camera;

namespace Vantreole {

/// The studio framework's registry of full-screen layers, one for each class: adds them from templates, tracks the top
/// one, hands the back key to it on key-down, and counts play time. The story's layers are its only users.
class GameManager : public SingletonGameObject<GameManager> {
public:
    static Signal<bool>& OnApplicationFocusEvent();
    static Signal<VtLayer*>& OnChangeTopLayer();

    // Set-up
    void SetUIRoot(SceneObject* root) { m_UIRoot = root; }
    SceneObject* UIRoot() const { return m_UIRoot.Get(); }
    SceneObject* Root() const { return UIRoot(); }
    SceneObject* UIRootRectTranform() const { return UIRoot(); }
    /// Takes the UI root from the object named like `rootTag`, keeps the camera and works out the screen ratio.
    void Initialization(std::string_view rootTag, float width, float height, float maxWidth, float maxHeight,
                        Camera* mainCamera);
    using VtObject::Initialization;
    void CalcRatio(float width, float height, float maxWidth, float maxHeight);

    // Adding layers. Each answers empty when a layer of T is registered already, or when the template is missing.
    template <class T>
    T* AddLayer(std::string_view path, Callback<> disposeCallback = {}) {
        return AddLayer<T>(path, UIRoot(), std::move(disposeCallback));
    }
    template <class T>
    T* AddLayer(std::string_view path, SceneObject* parent, Callback<> disposeCallback = {}) {
        return static_cast<T*>(AddVtLayer(typeid(T), ClassCast<T>, path, {}, parent, std::move(disposeCallback)));
    }
    /// `onAdded` runs after the layer is registered and before its `Initialization`.
    template <class T>
    T* AddLayerCallback(std::string_view path, Callback<VtLayer&> onAdded, SceneObject* parent = nullptr,
                        Callback<> disposeCallback = {}) {
        return static_cast<T*>(AddVtLayer(typeid(T), ClassCast<T>, path, std::move(onAdded), parent ? parent : UIRoot(),
                                          std::move(disposeCallback)));
    }
    /// From the catalogue. The callback gets the registered layer, a new one, or null when the load failed.
    template <class T>
    void AddLayerAsync(std::string address, Callback<T*> onDone, SceneObject* parent = nullptr,
                       Callback<> disposeCallback = {}) {
        Callback<VtLayer*> done;
        if (onDone) done = {onDone.BoundTo(), [onDone](VtLayer* layer) { onDone(static_cast<T*>(layer)); }};
        AddLayerAsync(typeid(T), ClassCast<T>, std::move(address), std::move(done), parent ? parent : UIRoot(),
                      std::move(disposeCallback));
    }
    /// A copy of a template's T, under the parent and not registered; null when either is missing.
    template <class T>
    T* AddObject(std::string_view path, SceneObject* parent) {
        SceneObject* made = InstantiatePrefab(path, parent);
        return made ? made->Get<T>() : nullptr;
    }

    // Registered layers
    template <class T>
    T* GetLayer() const {
        return static_cast<T*>(GetLayer(typeid(T)));
    }
    VtLayer* GetLayer(std::type_index type) const;
    template <class T>
    bool IsLayer() const {
        return GetLayer(typeid(T)) != nullptr;
    }
    template <class T>
    bool IsActive() const {
        const VtLayer* layer = GetLayer<T>();
        return layer && layer->Object().IsActiveInHierarchy();
    }
    template <class T>
    bool IsTop() const {
        const VtLayer* top = GetTopLayer(true);
        return top && typeid(*top) == typeid(T);
    }
    template <class T>
    void Show() const {
        if (VtLayer* layer = GetLayer<T>()) layer->Show();
    }
    template <class T>
    void Hide() const {
        if (VtLayer* layer = GetLayer<T>()) layer->Hide();
    }
    template <class T>
    void RefreshLayer() const {
        if (VtLayer* layer = GetLayer<T>()) layer->RefreshLayer();
    }
    template <class T>
    void EscapeLayer() const {
        if (VtLayer* layer = GetLayer<T>()) layer->OnEscapeEvent();
    }
    template <class T>
    void Notify(LayerValue value) const {
        if (VtLayer* layer = GetLayer<T>()) layer->Notify(value);
    }
    template <class T>
    void SendObject(LayerValue value, VtObject* object) const {
        if (VtLayer* layer = GetLayer<T>()) layer->ReceiveObject(value, object);
    }
    template <class T>
    bool CheckResult(LayerValue value) const {
        VtLayer* layer = GetLayer<T>();
        return layer && layer->CheckResult(value);
    }

    // Removing layers
    template <class T>
    void DestroyLayer(bool runDisposeCallback = true) {
        DestroyLayer(typeid(T), runDisposeCallback);
    }
    void DestroyLayer(std::type_index type, bool runDisposeCallback = true);
    void DestroyTopLayer();
    /// Disposes the popup layers from the head of the queue until it is empty.
    void DestroyPopupLayer();
    void RefreshAll() const;
    void HideAll() const;
    void Clear(Callback<> onCleared = {});

    /// The checkable layer drawn last among its siblings, or null.
    VtLayer* GetTopLayer(bool activeOnly) const;
    void CheckTopLayer();

    // The popup queue, which takes the back key before the top layer
    void AddPopup(VtLayer* layer) { m_EscapePopupQueue.emplace_back(layer); }
    void RemovePopup();
    bool IsPopup() const { return !m_EscapePopupQueue.empty(); }

    // Time
    float GetTick() const { return m_Tick; }
    float GetPlayTime() const { return m_PlayTime; }
    void ClearTick() { m_Tick = 0; }
    void ClearPlayTime() { m_PlayTime = 0; }

    // Lists of framework objects: each is disposed, then the list is emptied
    template <class List>
    static void DisposeObject(List& list) {
        for (auto& object : list) {
            if (object) object->DisposeObject();
        }
        list.clear();
    }
    void DisposeObject() override;

    // Scenes added beside the current one
    bool IsLoadedScene(std::string_view sceneName) const;
    void LoadSceneAsync(std::string sceneName, Callback<> onLoaded = {});
    void UnloadSceneAsync(std::string sceneName, Callback<> onUnloaded = {});

    bool EnableEscapeButton = true;
    Vec2 Ratio{0, 0};
    Vec2 FixPixel{0, 0};
    Vec2 DeviceScreenSize{0, 0};
    Vec2 GameScreenSize{0, 0};

protected:
    void OnFrame() override;
    void OnPause(bool paused) override;

private:
    using Cast = VtLayer* (*)(SceneObject&);
    template <class T>
    static VtLayer* ClassCast(SceneObject& object) {
        return object.Get<T>();
    }
    struct Entry {
        std::type_index type;
        Ref<VtLayer> layer;
    };

    VtLayer* AddVtLayer(std::type_index type, Cast cast, std::string_view path, Callback<VtLayer&> onAdded,
                        SceneObject* parent, Callback<> disposeCallback);
    void AddLayerAsync(std::type_index type, Cast cast, std::string address, Callback<VtLayer*> onDone,
                       SceneObject* parent, Callback<> disposeCallback);
    VtLayer* InstantiateAndRegisterLayer(std::type_index type, Cast cast, std::string_view address,
                                         Callback<VtLayer&> onAdded, SceneObject* parent, Callback<> disposeCallback);
    static SceneObject* InstantiatePrefab(std::string_view path, SceneObject* parent);
    /// Whether the built-in resources have a template at that path.
    static bool LoadPrefab(std::string_view path);
    void EscapeOnKeyDown();

    std::deque<Ref<VtLayer>> m_EscapePopupQueue;
    std::vector<Entry> m_Layers;
    float m_PauseTime = 0;
    float m_Tick = 0;
    float m_PlayTime = 0;
    Ref<SceneObject> m_UIRoot;
    Ref<VtLayer> m_TopLayer;
    Ref<Camera> m_MainCamera;
    std::vector<std::pair<std::string, Ref<SceneObject>>> m_Scenes;
    Scope loads;
};

}  // namespace Vantreole
