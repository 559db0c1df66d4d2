#include "engine/render/SceneDrawing.h"

#include <algorithm>
#include <tuple>

#include "core/AppScope.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

namespace {

/// What fills a window around the play area.
struct Backdrop {
    Sprite tile;
};

/// Plain ink until the game names a picture, and a shade over the picture so that the play area stands out.
constexpr Color kBackdropInk = Color::Hex(0x4A2C20);
constexpr Color kBackdropShade{0.78f, 0.78f, 0.78f, 1};
constexpr Color kEdgeShadow = Color::Hex(0x4A2C20, 0.35f);
/// The backdrop's tiles are as large against the play area as the world's cells are at the reference size.
constexpr float kReferenceHeight = 1920;
/// The shadow along the play area's sides, as a share of its height.
constexpr float kShadowShare = 0.012f;

using Role = Drawable::Role;

struct SortKey {
    int layer = 0;
    int order = 0;
    bool onScreen = false;
    /// Grows towards the player, so it runs against y.
    float nearness = 0;

    bool operator<(const SortKey& other) const {
        return std::tie(layer, order, onScreen, nearness) <
               std::tie(other.layer, other.order, other.onScreen, other.nearness);
    }
};

struct Item {
    const Drawable* drawable;
    SortKey key;
    /// Those of a sorting group.
    std::vector<Item> members;
};

/// What an object takes from those above it.
struct Surroundings {
    std::vector<Item>* items;
    bool inGroup = false;
    bool onScreen = false;
    bool inCullingMask = true;
    std::optional<SortKey> canvas;
};

/// One walk of the scene, for one view.
class Gathering {
public:
    /// With no mask, every render layer is seen.
    Gathering(const std::vector<std::string>* mask, bool withScreenCanvases)
        : cullingMask(mask), showsScreen(withScreenCanvases) {}

    void AddTree(const SceneObject& root) {
        Visit(root, {.items = &items, .inCullingMask = Sees(RenderLayer::kDefault)});
    }

    void AddScene() {
        for (const SceneObject* root : Scene::Get().Roots()) AddTree(*root);
    }

    void Draw(DrawList& list, const Affine& worldToTarget) { DrawSorted(items, list, worldToTarget); }

private:
    bool Sees(std::string_view renderLayer) const {
        return !cullingMask || std::ranges::find(*cullingMask, renderLayer) != cullingMask->end();
    }

    void Visit(const SceneObject& object, Surroundings around) {
        if (!object.IsActive()) return;
        EnterScopes(object, around);
        for (const auto& component : object.Components()) {
            const Drawable* drawable = AsDrawable(*component);
            if (drawable && drawable->DrawRole() == Role::Item) Add(*drawable, around);
        }
        for (const SceneObject* child : object.Children()) Visit(*child, around);
    }

    /// Render layers, groups and canvases also hold for the other components of their own object.
    void EnterScopes(const SceneObject& object, Surroundings& around) {
        for (const auto& component : object.Components()) {
            if (&component->Class() == &renderLayerClass && component->IsEnabled()) {
                around.inCullingMask = Sees(static_cast<const RenderLayer&>(*component).renderLayer);
            }
        }
        for (const auto& component : object.Components()) {
            const Drawable* drawable = AsDrawable(*component);
            const Role role = drawable ? drawable->DrawRole() : Role::None;
            if (role == Role::Group) EnterGroup(*drawable, around);
            if (role == Role::WorldCanvas || role == Role::ScreenCanvas) EnterCanvas(*drawable, around);
        }
    }

    static void EnterGroup(const Drawable& group, Surroundings& around) {
        // The outer list gains nothing until this subtree is done, so the pointer into it holds.
        around.items = &around.items->emplace_back(Item{&group, KeyOf(group, around)}).members;
        around.inGroup = true;
        around.canvas.reset();
    }

    void EnterCanvas(const Drawable& canvas, Surroundings& around) {
        around.onScreen |= canvas.DrawRole() == Role::ScreenCanvas;
        Add(canvas, around);
        around.canvas = KeyOf(canvas, around);
    }

    void Add(const Drawable& drawable, const Surroundings& around) const {
        if (around.onScreen ? showsScreen : around.inCullingMask) {
            around.items->push_back({&drawable, KeyOf(drawable, around)});
        }
    }

    static SortKey KeyOf(const Drawable& drawable, const Surroundings& around) {
        SortKey key{drawable.Layer().Rank(), drawable.SortingOrder(), around.onScreen};
        if (around.canvas) {
            if (drawable.Layer().IsBlank()) key.layer = around.canvas->layer;
            if (drawable.Layer().IsBlank() && !drawable.HasOwnOrder()) key.order = around.canvas->order;
            key.nearness = around.canvas->nearness;
        } else if (!around.inGroup && !around.onScreen) {
            const float y = drawable.Object().Position().y;
            key.nearness = std::isnan(y) ? 0 : -y;
        }
        if (around.inGroup) key.layer = 0;
        return key;
    }

    /// The answer is kept for each class, as casting every component of the scene would take most of a frame's work.
    const Drawable* AsDrawable(const Component& component) {
        if (!component.IsEnabled()) return nullptr;
        const ComponentClass* type = &component.Class();
        KnownClass& known = knownClasses[reinterpret_cast<std::uintptr_t>(type) % knownClasses.size()];
        if (known.type != type) known = {type, dynamic_cast<const Drawable*>(&component) != nullptr};
        return known.isDrawable ? static_cast<const Drawable*>(&component) : nullptr;
    }

    static void DrawSorted(std::vector<Item>& sorted, DrawList& list, const Affine& worldToTarget) {
        std::stable_sort(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
        for (Item& item : sorted) {
            if (item.key.onScreen) {
                list.SetScreenView();
            } else {
                list.SetView(worldToTarget);
            }
            Guarded([&] { item.drawable->Draw(list); });
            if (!item.members.empty()) DrawSorted(item.members, list, worldToTarget);
        }
    }

    struct KnownClass {
        const ComponentClass* type = nullptr;
        bool isDrawable = false;
    };
    static constexpr std::size_t kKnownClassSlots = 251;

    const std::vector<std::string>* cullingMask;
    bool showsScreen;
    const ComponentClass& renderLayerClass = Component::ClassOf<RenderLayer>();
    std::array<KnownClass, kKnownClassSlots> knownClasses{};
    std::vector<Item> items;
};

DrawList DrawScene(const Camera* camera, bool withScreenCanvases) {
    DrawList list(camera ? camera->PixelSize() : Screen::Size());
    if (camera) list.AddSolid({}, {{0, 0}, list.TargetSize()}, camera->backgroundColor);
    const std::vector<std::string> nothing;
    Gathering gathering(camera ? &camera->cullingMask : &nothing, withScreenCanvases);
    gathering.AddScene();
    gathering.Draw(list, camera ? camera->WorldToScreen() : Affine{});
    return list;
}

}  // namespace

namespace SceneDrawing {

DrawList Frame() {
    DrawList play = DrawScene(Camera::Main(), true);
    const Rect area = Screen::PlayArea();
    const Vec2 surface = Screen::Surface();
    if (area == Rect{{0, 0}, surface}) return play;
    DrawList frame(surface);
    const Rect whole{{0, 0}, surface};
    frame.AddSolid({}, whole, kBackdropInk);
    if (const Sprite& tile = PerApp<Backdrop>().tile) {
        frame.AddTiled(tile, {}, whole, {kBackdropShade}, area.Size().y / kReferenceHeight);
    }
    const float shadow = std::max(1.0f, area.Size().y * kShadowShare);
    frame.AddSolid({}, {{area.min.x - shadow, area.min.y - shadow}, {area.max.x + shadow, area.max.y + shadow}},
                   kEdgeShadow);
    frame.AddRecording(play, {}, area);
    return frame;
}

void SetBackdrop(Sprite tile) {
    PerApp<Backdrop>().tile = std::move(tile);
}

Bitmap Screenshot() {
    return Renderer::Capture(Frame());
}

DrawList Through(const Camera& camera) {
    return DrawScene(&camera, false);
}

DrawList Alone(const SceneObject& subject, const Affine& worldToTarget, Vec2 targetSize) {
    DrawList list(targetSize);
    Gathering gathering(nullptr, false);
    gathering.AddTree(subject);
    gathering.Draw(list, worldToTarget);
    return list;
}

}  // namespace SceneDrawing
