#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

enum class Search { ActiveOnly, IncludeInactive };
enum class Placement { KeepLocal, KeepWorld };

/// A named node of the scene, with a place, a rectangle and components. The scene owns it: hold it in a `Ref`.
/// A plain pointer is good until the end of the frame, as nothing is freed before then. Each starts on a cache line of
/// its own, so that walking the scene reads two lines of it.
class alignas(64) SceneObject final : public Tracked {
public:
    /// A new, active object; with no parent it stands at the top of the scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    /// A copy of this subtree with its described fields; links that point inside it point into the copy.
    SceneObject& Clone(SceneObject* newParent) const;
    /// Ends this subtree at the end of the frame.
    void Destroy();
    bool IsBeingDestroyed() const;
    /// For a pooled tree handed on to its next user: to everyone who held this object or one of its components, it
    /// is gone, as if destroyed (each `Ref` is dead, each callback they owned dropped), and it goes on as a new one.
    /// The objects below keep theirs, so the links within the tree hold. Nothing happens while it is being destroyed.
    void BeginNewLife();
    /// Lets a top-level object outlive scene loads.
    void KeepAcrossScenes() { persistent = true; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The names from the top of the scene down to this object, joined by "/".
    std::string Path() const;

    // Active state
    bool IsActive() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // Hierarchy
    SceneObject* Parent() const { return parent; }
    void SetParent(SceneObject* newParent, Placement placement = Placement::KeepLocal);
    /// Copy the list before a loop that adds, removes or reorders children.
    const std::vector<SceneObject*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject& Child(int index) const { return *children.at(index); }
    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const SceneObject& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The object at a path of child names such as "Body/Head", or null.
    SceneObject* FindChild(std::string_view path) const;
    /// The first object of that name below this one, in pre-order, or null.
    SceneObject* FindDescendant(std::string_view wanted, Search search = Search::IncludeInactive) const;

    // Components
    template <class T>
    T& Add() {
        return static_cast<T&>(Add(Component::ClassOf<T>()));
    }
    Component& Add(const ComponentClass& componentClass);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    /// Whether any of its components is one that drawing looks for (`ComponentClass::drawing`), switched on or not.
    bool HasDrawingParts() const { return drawingParts != 0; }
    /// Calls `step` with each component that drawing looks for, in their order, and maybe with others after the first
    /// few dozen: drawing a frame reads nothing of the rest.
    template <class Step>
    void ForEachDrawingPart(Step step) const {
        for (std::uint32_t parts = drawingParts; parts != 0; parts &= parts - 1) {
            const auto at = static_cast<std::size_t>(std::countr_zero(parts));
            const std::size_t end = at == kLastDrawingPart ? components.size() : at + 1;
            for (std::size_t index = at; index < end; ++index) step(*components[index]);
        }
    }
    /// The first component that is a `T`, or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }
    /// These three look at this object too. `ActiveOnly` skips the inactive branches below it.
    template <class T>
    T* GetInChildren(Search search = Search::ActiveOnly) const {
        for (Component* component : ComponentsInSubtree(search)) {
            if (T* found = dynamic_cast<T*>(component)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> all;
        for (Component* component : ComponentsInSubtree(search)) {
            if (T* found = dynamic_cast<T*>(component)) all.push_back(found);
        }
        return all;
    }
    template <class T>
    T* GetInParents() const {
        for (const SceneObject* object = this; object; object = object->parent) {
            if (T* found = object->Get<T>()) return found;
        }
        return nullptr;
    }
    std::vector<Component*> ComponentsInSubtree(Search search) const;

    // Transform. The local position is that of the pivot, from the parent's pivot.
    Vec2 LocalPosition() const { return anchorPoint + anchoredPosition; }
    void SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - anchorPoint); }
    Vec2 LocalScale() const { return scale; }
    void SetLocalScale(Vec2 value);
    void SetLocalScale(float value) { SetLocalScale({value, value}); }
    /// Degrees, anticlockwise.
    float LocalAngle() const { return angle; }
    void SetLocalAngle(float degrees);

    /// In the world; under a screen canvas that means screen pixels.
    Vec2 Position() const { return LocalToWorld().origin; }
    void SetPosition(Vec2 position);
    Vec2 WorldScale() const;
    float WorldAngle() const;
    const Affine& LocalToWorld() const;
    Vec2 ToWorld(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 ToLocal(Vec2 worldPoint) const { return LocalToWorld().Inverse().Apply(worldPoint); }

    // Rectangle. Anchors are fractions of the parent's rectangle; a world object simply has no size.
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    /// The size less the span of the anchors.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);
    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);
    /// The lower left and upper right corners, from their anchors.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    /// The size delta as it was last set, whatever a layout has made of it since; 0 leaves an axis to the layout.
    Vec2 RequestedSize() const { return requestedSize; }
    /// For layouts: sizes the axes that the anchors do not stretch, and leaves the requested size as it is.
    void SetLaidOutSize(Vec2 value);
    /// Its share of the spare room in a row or a column.
    float Flex() const { return flex; }
    void SetFlex(float value);
    Rect LocalRect() const { return {-size * pivot, size - size * pivot}; }
    Rect WorldRect() const { return LocalToWorld().Apply(LocalRect()); }

    /// A number that changes whenever this object or one below it moves, turns, scales, resizes, turns on or off, or
    /// gains or loses a child, so that what is reckoned from a subtree can be kept until it does. What happens above
    /// the object is not counted: its own `LocalToWorld` and `IsActiveInHierarchy` tell that.
    std::uint64_t SubtreeRevision() const;

private:
    friend class Scene;
    friend class Component;
    friend class SubtreeBuilder;

    explicit SceneObject(std::string name);
    ~SceneObject();

    std::vector<SceneObject*>& Siblings() const;
    Vec2 AnchorSpan() const;
    void JoinParent(SceneObject* newParent);
    void CollectComponents(Search search, std::vector<Component*>& found) const;
    static constexpr std::size_t kLastDrawingPart = 31;
    void CountDrawingParts();
    void RefreshActive();
    void SpreadActive(bool parentIsActive, std::vector<Component*>& affected);
    void RefreshRect();
    void InvalidateWorld();
    /// Gives this object and its ancestors the current revision.
    void MarkChanged();
    void Notify(void (Component::*notice)()) const;
    void NotifyParent() const;

    // What walking the scene and moving objects read of each object, at its start: on the first cache line what is
    // read of every object, on the second what is read of those that draw: their parts, place and rectangle.
    std::vector<SceneObject*> children;
    mutable bool worldIsStale = true;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    /// Which components drawing looks for, a bit for each by its place; the last bit stands for all from its place on.
    std::uint32_t drawingParts = 0;
    SceneObject* parent = nullptr;
    /// When a subtree last changed. An object that holds the current revision has ancestors that hold it too.
    std::uint64_t revision = 0;
    std::vector<std::unique_ptr<Component>> components;
    mutable Affine world;
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};

    std::string name;

    Vec2 anchoredPosition{0, 0};
    Vec2 scale{1, 1};
    float angle = 0;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 sizeDelta{0, 0};
    Vec2 requestedSize{0, 0};
    float flex = 0;

    Vec2 anchorPoint{0, 0};
    Rect announcedRect;

    /// False for the root of a subtree that is still being built.
    bool inScene = false;
    bool persistent = false;
    bool doomed = false;
};
