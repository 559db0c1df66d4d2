/*
 * Keeps a registry of UI layers by type, computes the screen ratio, and tracks extra scenes by
 * name. Layers are made from templates, at once or after an asynchronous load, and both ways end
 * in InstantiateAndRegisterLayer. Adding, destroying or clearing layers ends with CheckTopLayer,
 * which signals a changed top layer. The back key goes to the head of the escape popup queue, or
 * else to the top active layer. Initialization belongs before the first layer, since it sets the
 * camera that new layers are fitted to.
 */
#include "game/frame/GameManager.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/ui/studio/UIBasedNetworkProgress.h"

REGISTER_COMPONENT(Vantreole::GameManager);

namespace Vantreole {
namespace {

// A squared length: scales within 0.00001 of (1, 1) count as unit scale.
constexpr float kUnitScaleSquaredDistance = 1e-10f;
constexpr int kTargetFrameRate = 60;

struct Events {
    Signal<bool> focus;
    Signal<VtLayer*> topLayer;
};

Routine CallNextFrame(Callback<> callback) {
    co_await NextFrame();
    callback();
}

}  // namespace

Signal<bool>& GameManager::OnApplicationFocusEvent() {
    return PerApp<Events>().focus;
}

Signal<VtLayer*>& GameManager::OnChangeTopLayer() {
    return PerApp<Events>().topLayer;
}

void GameManager::Initialization(std::string_view rootTag, float width, float height, float maxWidth, float maxHeight,
                                 Camera* mainCamera) {
    static_cast<void>(kTargetFrameRate);  // The app steps at its own fixed rate and the screen never sleeps.
    // A tag that finds nothing leaves the earlier root in place.
    if (SceneObject* found = Scene::Get().Find(rootTag)) m_UIRoot = found;
    m_MainCamera = mainCamera;
    CalcRatio(width, height, maxWidth, maxHeight);
}

// The axis with room to spare gets a ratio above 1. A 720 x 1280 design on a 1080 x 2400 screen
// gives rw 1.5 and rh 1.875, so Ratio.y is 1.25 if maxHeight is at least 1600, and FixPixel.y is
// 1280 * 0.25 * 0.5 = 160, half the extra height in design units. Width and height must not be
// zero, as both are divisors.
void GameManager::CalcRatio(float width, float height, float maxWidth, float maxHeight) {
    const Vec2 device = Screen::Size();
    GameScreenSize = {width, height};
    DeviceScreenSize = device;
    const float rw = device.x / width;
    const float rh = device.y / height;
    if (device.x > device.y) {
        if (rw > rh) {
            Ratio = {std::min(rw / rh, maxWidth / width), 1};
            FixPixel = {width * (Ratio.x - 1) * 0.5f, 0};
        } else {
            // The maximum sizes cap only the longer side of the screen, so this ratio has no
            // limit.
            Ratio = rw < rh ? Vec2(1, rh / rw) : Vec2(1, 1);
        }
    } else if (rw < rh) {
        Ratio = {1, std::min(rh / rw, maxHeight / height)};
        FixPixel = {0, height * (Ratio.y - 1) * 0.5f};
    } else {
        Ratio = rw > rh ? Vec2(rw / rh, 1) : Vec2(1, 1);
    }
}

VtLayer* GameManager::GetLayer(std::type_index type) const {
    // Matches the exact registered type; asking for a base class does not find a derived layer.
    const auto found = std::ranges::find(m_Layers, type, &Entry::type);
    return found == m_Layers.end() ? nullptr : found->layer.Get();
}

bool GameManager::LoadPrefab(std::string_view path) {
    return !path.empty() && Templates::Exists(path);
}

SceneObject* GameManager::InstantiatePrefab(std::string_view path, SceneObject* parent) {
    if (!LoadPrefab(path)) return nullptr;
    return &Templates::Instantiate(path, parent);
}

VtLayer* GameManager::AddVtLayer(std::type_index type, Cast cast, std::string_view path, Callback<VtLayer&> onAdded,
                                 SceneObject* parent, Callback<> disposeCallback) {
    if (GetLayer(type) || !LoadPrefab(path)) return nullptr;
    return InstantiateAndRegisterLayer(type, cast, path, std::move(onAdded), parent, std::move(disposeCallback));
}

void GameManager::AddLayerAsync(std::type_index type, Cast cast, std::string address, Callback<VtLayer*> onDone,
                                SceneObject* parent, Callback<> disposeCallback) {
    // Here onDone runs before AddLayerAsync returns, so callers must be ready for an immediate
    // answer.
    if (VtLayer* registered = GetLayer(type)) {
        onDone(registered);
        return;
    }
    if (address.empty() || !Templates::Exists(address)) {
        onDone(nullptr);
        return;
    }
    // Held as a Ref because the parent may be destroyed while the template loads.
    const Ref<SceneObject> under = parent;
    const Handle<std::string> load = Catalogue::LoadTemplate(this, address);
    load.OnDone({this, [this, load, type, cast, address, onDone, under, disposeCallback] {
                     // Looked up again, since another call may have registered this type during
                     // the load. That layer is then handed over, and this call's disposeCallback
                     // goes unused.
                     VtLayer* layer = GetLayer(type);
                     if (!layer && load.Succeeded()) {
                         layer = InstantiateAndRegisterLayer(type, cast, address, {}, under.Get(), disposeCallback);
                     }
                     onDone(layer);
                 }});
}

VtLayer* GameManager::InstantiateAndRegisterLayer(std::type_index type, Cast cast, std::string_view address,
                                                  Callback<VtLayer&> onAdded, SceneObject* parent,
                                                  Callback<> disposeCallback) {
    SceneObject& made = Templates::Instantiate(address, parent);
    VtLayer* layer = cast(made);
    if (!layer) return nullptr;
    if (m_MainCamera) {
        const float size = m_MainCamera->orthographicSize;
        const Vec2 scale = made.LocalScale() - Vec2(1, 1);
        // Under a camera size of 5, a layer at scale (1, 1) becomes 5, while one made at (2, 2)
        // keeps its scale.
        if (size != 1 && Dot(scale, scale) < kUnitScaleSquaredDistance) made.SetLocalScale(size);
        const Vec2 cameraPosition = m_MainCamera->Object().LocalPosition();
        if (cameraPosition != Vec2(0, 0)) made.SetLocalPosition(made.LocalPosition() + cameraPosition);
    }
    // Registered before the calls below, so that GetLayer finds the layer from inside them.
    // onAdded precedes Initialization and Show, which lets the caller prepare the layer for both.
    m_Layers.push_back({type, layer});
    onAdded(*layer);
    layer->Initialization();
    layer->Show();
    layer->SetDisposeCallback(std::move(disposeCallback));
    CheckTopLayer();
    return layer;
}

void GameManager::DestroyLayer(std::type_index type, bool runDisposeCallback) {
    const auto found = std::ranges::find(m_Layers, type, &Entry::type);
    if (found == m_Layers.end()) return;
    const Ref<VtLayer> layer = found->layer;
    // The entry goes before the disposal, so code run by it no longer finds the layer; the local
    // Ref still reaches it.
    m_Layers.erase(found);
    if (layer) {
        if (runDisposeCallback) layer->ExcuseDisposeCallback();
        layer->DisposeObject();
        layer->Object().Destroy();
    }
    CheckTopLayer();
}

void GameManager::DestroyTopLayer() {
    if (VtLayer* top = GetTopLayer(false)) DestroyLayer(typeid(*top));
}

void GameManager::DestroyPopupLayer() {
    while (!m_EscapePopupQueue.empty()) {
        const std::size_t before = m_EscapePopupQueue.size();
        if (const Ref<VtLayer> head = m_EscapePopupQueue.front()) head->DisposeObject();
        // A head that did not take itself off would keep this loop going for ever.
        if (m_EscapePopupQueue.size() == before) m_EscapePopupQueue.pop_front();
    }
    CheckTopLayer();
}

void GameManager::RemovePopup() {
    if (!m_EscapePopupQueue.empty()) m_EscapePopupQueue.pop_front();
}

void GameManager::RefreshAll() const {
    // Walks a copy, because a layer that adds or removes layers while refreshing would invalidate
    // an iteration over m_Layers.
    for (const Entry& entry : std::vector(m_Layers)) {
        if (entry.layer) entry.layer->RefreshLayer();
    }
}

void GameManager::HideAll() const {
    for (const Entry& entry : std::vector(m_Layers)) {
        if (entry.layer) entry.layer->Hide();
    }
}

void GameManager::Clear(Callback<> onCleared) {
    // Emptied before the first disposal, so code run by it cannot disturb this loop.
    // ExcuseDisposeCallback is not called here, unlike in DestroyLayer with its flag set.
    for (const Entry& entry : std::exchange(m_Layers, {})) {
        if (!entry.layer) continue;
        entry.layer->SetActive(false);
        entry.layer->DisposeObject();
        entry.layer->Object().Destroy();
    }
    CheckTopLayer();
    onCleared();
}

VtLayer* GameManager::GetTopLayer(bool activeOnly) const {
    VtLayer* candidate = nullptr;
    for (const Entry& entry : m_Layers) {
        VtLayer* layer = entry.layer.Get();
        if (!layer || !layer->IsTopCheckable) continue;
        if (activeOnly && !layer->Object().IsActiveInHierarchy()) continue;
        // Strictly greater, so a tie keeps the layer registered first: of indexes 2, 5 and 5, the
        // second layer wins.
        if (!candidate || layer->Object().SiblingIndex() > candidate->Object().SiblingIndex()) candidate = layer;
    }
    return candidate;
}

void GameManager::CheckTopLayer() {
    VtLayer* top = GetTopLayer(false);
    if (m_TopLayer == top) return;
    // Stored before the signal, so a listener that leads back here with the same top layer does
    // not signal again.
    m_TopLayer = top;
    OnChangeTopLayer()(top);
}

void GameManager::OnFrame() {
    m_PlayTime += Time::UnscaledDelta();
    m_Tick += Time::UnscaledDelta();
    if (Input::Get().KeyPressed(Key::Back)) EscapeOnKeyDown();
}

void GameManager::EscapeOnKeyDown() {
    if (!EnableEscapeButton || IsActive<UIBasedNetworkProgress>()) return;
    VtLayer* target = nullptr;
    while (!m_EscapePopupQueue.empty() && !m_EscapePopupQueue.front()) m_EscapePopupQueue.pop_front();
    // Dead popups have already left the front, so a non-empty queue has a live head, which goes
    // ahead of any layer.
    target = m_EscapePopupQueue.empty() ? GetTopLayer(true) : m_EscapePopupQueue.front().Get();
    if (target) target->OnEscapeEvent();
}

void GameManager::OnPause(bool paused) {
    if (paused) {
        m_PauseTime = static_cast<float>(Time::Real());
    } else {
        // Paused at 100 s and resumed at 130 s, m_Tick gains the 30 s away; m_PlayTime does not.
        m_Tick += static_cast<float>(Time::Real()) - m_PauseTime;
    }
    OnApplicationFocusEvent()(!paused);
}

void GameManager::DisposeObject() {
    OnApplicationFocusEvent().Clear();
    Component::Destroy();
}

bool GameManager::IsLoadedScene(std::string_view sceneName) const {
    // An entry whose object has been destroyed counts as not loaded.
    return std::ranges::any_of(m_Scenes, [&](const auto& scene) { return scene.first == sceneName && scene.second; });
}

void GameManager::LoadSceneAsync(std::string sceneName, Callback<> onLoaded) {
    // Added beside the running scene: its objects stand at the top of the scene and go with the next scene change.
    const std::string address = Format("Scenes/{0}", sceneName);
    Catalogue::Instantiate(this, address).Then([this, sceneName, onLoaded](SceneObject& made) {
        // Listed before onLoaded, so that IsLoadedScene already holds inside it.
        m_Scenes.emplace_back(sceneName, made);
        onLoaded();
    });
}

void GameManager::UnloadSceneAsync(std::string sceneName, Callback<> onUnloaded) {
    for (auto& [name, scene] : m_Scenes) {
        // Loading does not refuse a name twice, so every object under this name is destroyed.
        if (name == sceneName && scene) scene->Destroy();
    }
    // Also drops entries whose objects went another way, such as by a scene change.
    std::erase_if(m_Scenes, [&](const auto& scene) { return scene.first == sceneName || !scene.second; });
    // The callback waits for the next frame even when no scene had this name.
    StartRoutine(CallNextFrame(std::move(onUnloaded)));
}

}  // namespace Vantreole
