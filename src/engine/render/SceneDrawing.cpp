#include "engine/render/SceneDrawing.h"

#include <algorithm>
#include <optional>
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

/// How much the last frame held: the next one holds about as much, and makes room for it at once.
struct LastFrame {
    std::size_t items = 0;
    std::size_t shapes = 0;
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

/// What the walk reads of an object lies on its first two cache lines.
constexpr std::ptrdiff_t kCacheLine = 64;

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

/// The items lie in the order of the walk, so a sorting group's members are those that follow it up to its `end`.
struct Item {
    const Drawable* drawable;
    SortKey key;
    /// The index past this item's last member; for an item that is no group, the next one.
    std::uint32_t end = 0;
};

/// What an object takes from those above it.
struct Surroundings {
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

    void AddTree(const SceneObject& root) { Visit(root, {.inCullingMask = Sees(RenderLayer::kDefault)}); }

    void AddScene() {
        for (const SceneObject* root : Scene::Get().Roots()) AddTree(*root);
    }

    void Draw(DrawList& list, const Affine& worldToTarget) { DrawSorted(0, Count(), list, worldToTarget); }

    std::size_t Items() const { return items.size(); }
    void Reserve(std::size_t expectedItems) { items.reserve(expectedItems); }

private:
    bool Sees(std::string_view renderLayer) const {
        return !cullingMask || std::ranges::find(*cullingMask, renderLayer) != cullingMask->end();
    }

    void Visit(const SceneObject& object, const Surroundings& outer) {
        if (!object.IsActive()) return;
        const std::size_t groupsBefore = openGroups.size();
        Surroundings around = outer;
        // The walk waits on memory more than it works: the children are asked for at once, to come in together.
        for (const SceneObject* child : object.Children()) {
            __builtin_prefetch(child);
            __builtin_prefetch(reinterpret_cast<const char*>(child) + kCacheLine);
        }
        if (object.HasDrawingParts()) AddComponents(object, around);
        for (const SceneObject* child : object.Children()) {
            if (child->IsActive()) Visit(*child, around);
        }
        // A group's members are all that its subtree added.
        for (std::size_t at = groupsBefore; at < openGroups.size(); ++at) items[openGroups[at]].end = Count();
        openGroups.resize(groupsBefore);
    }

    /// Each component is looked at once; its drawables wait here while this object's scopes are entered, since
    /// render layers, groups and canvases also hold for the other components of their own object.
    void AddComponents(const SceneObject& object, Surroundings& around) {
        const std::size_t first = found.size();
        // Its parts too are asked for at once, before the first is looked at.
        object.ForEachDrawingPart([](const Component& component) { __builtin_prefetch(&component); });
        object.ForEachDrawingPart([&](const Component& component) {
            if (!component.IsEnabled()) return;
            if (&component.Class() == &renderLayerClass) {
                around.inCullingMask = Sees(static_cast<const RenderLayer&>(component).renderLayer);
            } else if (const Drawable* drawable = AsDrawable(component)) {
                found.push_back({drawable, drawable->DrawRole()});
            }
        });
        for (std::size_t at = first; at < found.size(); ++at) {
            const auto [drawable, role] = found[at];
            if (role == Role::Group) EnterGroup(*drawable, around);
            if (role == Role::WorldCanvas || role == Role::ScreenCanvas) EnterCanvas(*drawable, role, around);
        }
        for (std::size_t at = first; at < found.size(); ++at) {
            if (found[at].role == Role::Item) Add(*found[at].drawable, around);
        }
        found.resize(first);
    }

    std::uint32_t Count() const { return static_cast<std::uint32_t>(items.size()); }

    void EnterGroup(const Drawable& group, Surroundings& around) {
        openGroups.push_back(Count());
        items.push_back({&group, KeyOf(group, around)});
        around.inGroup = true;
        around.canvas.reset();
    }

    void EnterCanvas(const Drawable& canvas, Role role, Surroundings& around) {
        around.onScreen |= role == Role::ScreenCanvas;
        Add(canvas, around);
        around.canvas = KeyOf(canvas, around);
    }

    void Add(const Drawable& drawable, const Surroundings& around) {
        if (around.onScreen ? showsScreen : around.inCullingMask) {
            items.push_back({&drawable, KeyOf(drawable, around), Count() + 1});
        }
    }

    SortKey KeyOf(const Drawable& drawable, const Surroundings& around) const {
        const bool blank = drawable.Layer().IsBlank();
        SortKey key{blank ? defaultRank : drawable.Layer().Rank(), drawable.SortingOrder(), around.onScreen};
        if (around.canvas) {
            if (blank) key.layer = around.canvas->layer;
            if (blank && !drawable.HasOwnOrder()) key.order = around.canvas->order;
            key.nearness = around.canvas->nearness;
        } else if (!around.inGroup && !around.onScreen) {
            const float y = drawable.Object().Position().y;
            key.nearness = std::isnan(y) ? 0 : -y;
        }
        if (around.inGroup) key.layer = 0;
        return key;
    }

    /// The answer is kept for each class, as casting every component of the scene would take most of a frame's work.
    /// Classes live as long as the program, so the answers carry over from frame to frame.
    static const Drawable* AsDrawable(const Component& component) {
        static std::array<KnownClass, kKnownClassSlots> knownClasses{};
        const ComponentClass* type = &component.Class();
        KnownClass& known = knownClasses[reinterpret_cast<std::uintptr_t>(type) % knownClasses.size()];
        if (known.type != type) known = {type, dynamic_cast<const Drawable*>(&component) != nullptr};
        return known.isDrawable ? static_cast<const Drawable*>(&component) : nullptr;
    }

    /// Draws the items from `first` to `end` that are no group's members there, sorted, each group's own after it.
    void DrawSorted(std::uint32_t first, std::uint32_t end, DrawList& list, const Affine& worldToTarget) {
        // The items to sort wait at the back of `order`, behind those of the groups that enclose them.
        const std::size_t from = order.size();
        for (std::uint32_t at = first; at < end; at = items[at].end) order.push_back(at);
        SortStably(order.begin() + static_cast<std::ptrdiff_t>(from), order.end());
        for (std::size_t at = from; at < order.size(); ++at) {
            const Item& item = items[order[at]];
            // The world and the interface keep to the target, but what may stand in the margins beside it.
            list.SetScreenView();
            const bool bounded = !(item.key.onScreen && item.drawable->ReachesMargins());
            if (bounded) list.PushClip({}, {{0, 0}, list.TargetSize()});
            if (!item.key.onScreen) list.SetView(worldToTarget);
            Guarded([&] { item.drawable->Draw(list); });
            if (item.end > order[at] + 1) DrawSorted(order[at] + 1, item.end, list, worldToTarget);
            if (bounded) list.PopClip();
        }
        order.resize(from);
    }

    /// As `std::stable_sort` by key; a few items, as a group usually holds, are sorted in place without a buffer.
    void SortStably(std::vector<std::uint32_t>::iterator begin, std::vector<std::uint32_t>::iterator end) const {
        const auto before = [this](std::uint32_t a, std::uint32_t b) { return items[a].key < items[b].key; };
        constexpr std::ptrdiff_t kFew = 16;
        if (end - begin > kFew) return std::stable_sort(begin, end, before);
        for (auto next = begin; next != end; ++next) {
            const std::uint32_t moving = *next;
            auto place = next;
            for (; place != begin && before(moving, *(place - 1)); --place) *place = *(place - 1);
            *place = moving;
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
    /// Where a drawable of no layer of its own sorts.
    const int defaultRank = SortingLayer().Rank();
    std::vector<Item> items;
    /// The groups whose subtrees are being walked, by their index in `items`.
    std::vector<std::uint32_t> openGroups;
    /// Indices into `items` being drawn, by each group's members in turn.
    std::vector<std::uint32_t> order;
    struct Found {
        const Drawable* drawable;
        Role role;
    };
    /// The drawables of the objects on the way down, each object's behind those of the objects above it.
    std::vector<Found> found;
};

/// Where a list may draw past its target, the window around a play area, and how the backdrop is laid there.
struct Margins {
    Rect bounds;
    float groundPixel = 1;
    float shadow = 0;
};

/// With margins, what covers the whole target draws the backdrop again in them.
DrawList DrawScene(const Camera* camera, bool withScreenCanvases, LastFrame* last = nullptr,
                   std::optional<Margins> margins = std::nullopt) {
    DrawList list(camera ? camera->PixelSize() : Screen::Size(), last ? last->shapes : 0);
    if (margins) {
        list.SetBounds(margins->bounds);
        list.SetPastTargetGround(kBackdropInk, PerApp<Backdrop>().tile, {kBackdropShade}, margins->groundPixel,
                                 kEdgeShadow, margins->shadow);
    }
    if (camera) list.AddSolid({}, {{0, 0}, list.TargetSize()}, camera->backgroundColor);
    const std::vector<std::string> nothing;
    Gathering gathering(camera ? &camera->cullingMask : &nothing, withScreenCanvases);
    if (last) gathering.Reserve(last->items);
    gathering.AddScene();
    gathering.Draw(list, camera ? camera->WorldToScreen() : Affine{});
    if (last) *last = {gathering.Items(), list.Commands().size()};
    return list;
}

}  // namespace

namespace SceneDrawing {

DrawList Frame() {
    const Rect area = Screen::PlayArea();
    const Vec2 surface = Screen::Surface();
    if (area == Rect{{0, 0}, surface}) return DrawScene(Camera::Main(), true, &PerApp<LastFrame>());
    const float shadow = std::max(1.0f, area.Size().y * kShadowShare);
    const Margins margins{Screen::WindowArea(), area.Size().y / kReferenceHeight, shadow};
    const DrawList play = DrawScene(Camera::Main(), true, &PerApp<LastFrame>(), margins);
    DrawList frame(surface);
    const Rect whole{{0, 0}, surface};
    frame.AddSolid({}, whole, kBackdropInk);
    if (const Sprite& tile = PerApp<Backdrop>().tile) {
        frame.AddTiled(tile, {}, whole, {kBackdropShade}, area.Size().y / kReferenceHeight);
    }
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
