/*
 * Keeps the object tree consistent as objects move, resize, switch on or off and change parents.
 * Effects on what lies below spread by recursion, through `RefreshActive`, `InvalidateWorld` and
 * `RefreshRect`; upwards, `MarkChanged` stamps the ancestors and `NotifyParent` tells the parent's
 * components. World transforms are only marked stale by a change and are worked out again when
 * `LocalToWorld` is asked. Two counters are shared by all objects: one stamps changes within
 * subtrees, the other counts objects and components that come, go or change parents.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneTree.h"

namespace {

/// The revision that changes are stamped with; it moves on once it has been read, so that the next change differs.
std::uint64_t currentRevision = 1;

}  // namespace

namespace {

std::uint64_t treeRevision = 0;

}  // namespace

std::uint64_t SceneTree::Revision() {
    return treeRevision;
}

void SceneTree::Changed() {
    ++treeRevision;
}

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

// Frees the whole subtree but does not leave the parent's list; whoever deletes an object takes it
// out of there first.
SceneObject::~SceneObject() {
    SceneTree::Changed();
    for (SceneObject* child : children) delete child;
}

void SceneObject::Destroy() {
    // A second call changes nothing, so an object is queued only once.
    if (std::exchange(doomed, true)) return;
    Scene::Get().doomedObjects.push_back(this);
    // A layout closes the gap in this very frame.
    NotifyParent();
}

bool SceneObject::IsBeingDestroyed() const {
    return doomed || (parent && parent->IsBeingDestroyed());
}

void SceneObject::BeginNewLife() {
    // A new life would kill the `Ref` in the scene's queue, and the flush would then pass over the
    // object.
    if (IsBeingDestroyed()) return;
    Scene& scene = Scene::Get();
    Tracked::BeginNewLife();
    for (const std::unique_ptr<Component>& component : components) {
        const auto isThis = [&component](const Ref<Component>& listed) { return listed == component.get(); };
        // Looked up before the component's new life begins, because the queued `Ref` no longer
        // matches after that.
        const bool doomed = std::any_of(scene.doomedComponents.begin(), scene.doomedComponents.end(), isThis);
        component->Tracked::BeginNewLife();
        // The scene knows its components by `Ref` too: what was still to start, or to end, still is.
        if (!component->started) scene.starting.emplace_back(component.get());
        if (doomed) scene.doomedComponents.emplace_back(component.get());
    }
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) == active) return;
    MarkChanged();
    RefreshActive();
    NotifyParent();
}

void SceneObject::RefreshActive() {
    std::vector<Component*> affected;
    // With no parent, `inScene` decides: the root of a subtree still being built counts as
    // inactive. The flags of the whole subtree settle before any component is called, and every
    // affected component gets `CreateIfDue` before the first `SyncRunning`.
    SpreadActive(parent ? parent->activeInHierarchy : inScene, affected);
    for (Component* component : affected) component->CreateIfDue();
    for (Component* component : affected) component->SyncRunning();
}

void SceneObject::SpreadActive(bool parentIsActive, std::vector<Component*>& affected) {
    const bool active = parentIsActive && activeSelf;
    // If the effective state stays the same, nothing below can change either. Switching on a child
    // of an inactive parent ends here.
    if (std::exchange(activeInHierarchy, active) == active) return;
    for (const auto& component : components) affected.push_back(component.get());
    for (SceneObject* child : children) child->SpreadActive(active, affected);
}

void SceneObject::SetParent(SceneObject* newParent, Placement placement) {
    if (newParent == parent) return;
    if (newParent && newParent->IsWithin(*this)) throw std::logic_error(Path() + " cannot be its own ancestor");

    // The world values are read before the move, since they depend on the old parent.
    const Vec2 oldPosition = Position();
    const Vec2 oldScale = WorldScale();
    const Vec2 oldSize = size;
    const float oldAngle = WorldAngle();
    SceneObject* oldParent = parent;
    if (oldParent) oldParent->MarkChanged();
    // `Siblings` goes by `parent`, so this must run before `JoinParent` replaces it.
    std::erase(Siblings(), this);
    JoinParent(newParent);

    if (placement == Placement::KeepWorld) {
        const Vec2 parentScale = parent ? parent->WorldScale() : Vec2{1, 1};
        // A world scale of 2 under a parent of scale 4 becomes a local 0.5. A parent scale of zero
        // on either axis cannot be divided by, so the local scale is then left alone.
        if (parentScale.x != 0 && parentScale.y != 0) SetLocalScale(oldScale / parentScale);
        SetLocalAngle(oldAngle - (parent ? parent->WorldAngle() : 0));
        SetSize(oldSize);
        SetPosition(oldPosition);
    }

    for (Component* component : ComponentsInSubtree(Search::IncludeInactive)) {
        if (component->created && !component->ended) Guarded([component] { component->OnReparent(); });
    }
    // The new parent may be active where the old one was not, or the other way round.
    RefreshActive();
    if (oldParent) oldParent->Notify(&Component::OnChildrenChange);
    NotifyParent();
}

void SceneObject::JoinParent(SceneObject* newParent) {
    SceneTree::Changed();
    parent = newParent;
    inScene = true;
    Siblings().push_back(this);
    // This subtree may hold the current revision while its new ancestors do not.
    if (parent) parent->MarkChanged();
    // Anchors are fractions of the parent's rectangle, so a new parent can change both size and
    // place.
    RefreshRect();
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return parent ? parent->children : Scene::Get().roots;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

int SceneObject::SiblingIndex() const {
    const std::vector<SceneObject*>& siblings = Siblings();
    // An object that is not in the list gets the list's size as its index.
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>& siblings = Siblings();
    std::erase(siblings, this);
    // Clamped against the list without this object: of four siblings, `SetAsLastSibling` asks for
    // 4, three remain, and it goes in at 3. Negative indices become 0.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    NotifyParent();
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // For "Body/Head" this finds "Body" and passes "Head" on. Only the first child of a name is
    // tried, even if a later namesake has the rest of the path.
    const auto child = std::ranges::find(children, path.substr(0, slash), &SceneObject::name);
    if (child == children.end()) return nullptr;
    return slash == std::string_view::npos ? *child : (*child)->FindChild(path.substr(slash + 1));
}

SceneObject* SceneObject::FindDescendant(std::string_view wanted, Search search) const {
    for (SceneObject* child : children) {
        // Tests the child's own switch, so a search that starts below an inactive object still
        // works.
        if (search == Search::ActiveOnly && !child->activeSelf) continue;
        if (child->name == wanted) return child;
        if (SceneObject* found = child->FindDescendant(wanted, search)) return found;
    }
    return nullptr;
}

Component& SceneObject::Add(const ComponentClass& componentClass) {
    SceneTree::Changed();
    Component& component = *components.emplace_back(componentClass.make());
    component.object = this;
    component.componentClass = &componentClass;
    // Places 0 to 30 have a bit each, and all from 31 on share the last: a component at index 39
    // sets bit 31.
    if (componentClass.drawing) drawingParts |= 1u << std::min(components.size() - 1, kLastDrawingPart);
    // On an inactive object both calls wait until `RefreshActive` reaches the component.
    if (activeInHierarchy) {
        component.CreateIfDue();
        component.SyncRunning();
    }
    return component;
}

void SceneObject::CountDrawingParts() {
    drawingParts = 0;
    for (std::size_t index = 0; index < components.size(); ++index) {
        if (components[index]->Class().drawing) drawingParts |= 1u << std::min(index, kLastDrawingPart);
    }
}

std::vector<Component*> SceneObject::ComponentsInSubtree(Search search) const {
    std::vector<Component*> found;
    CollectComponents(search, found);
    return found;
}

void SceneObject::CollectComponents(Search search, std::vector<Component*>& found) const {
    for (const auto& component : components) found.push_back(component.get());
    for (const SceneObject* child : children) {
        if (child->activeSelf || search == Search::IncludeInactive) child->CollectComponents(search, found);
    }
}

void SceneObject::Notify(void (Component::*notice)()) const {
    // By index, since a notice may add components and make the vector reallocate; the components
    // themselves stay where they are.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.created && !component.ended) Guarded([&] { (component.*notice)(); });
    }
}

void SceneObject::NotifyParent() const {
    if (parent) parent->Notify(&Component::OnChildrenChange);
}

void SceneObject::SetLocalScale(Vec2 value) {
    if (value == scale) return;
    scale = value;
    InvalidateWorld();
}

void SceneObject::SetLocalAngle(float degrees) {
    if (degrees == angle) return;
    angle = degrees;
    InvalidateWorld();
}

void SceneObject::SetPosition(Vec2 position) {
    SetLocalPosition(parent ? parent->ToLocal(position) : position);
}

Vec2 SceneObject::WorldScale() const {
    return parent ? parent->WorldScale() * scale : scale;
}

float SceneObject::WorldAngle() const {
    return parent ? parent->WorldAngle() + angle : angle;
}

const Affine& SceneObject::LocalToWorld() const {
    // Asking the parent refreshes it too, so an up-to-date object has up-to-date ancestors.
    // `InvalidateWorld` relies on that. The result refers to the cache, which a later call may
    // overwrite.
    if (std::exchange(worldIsStale, false)) {
        const Affine local = Affine::From(LocalPosition(), angle, scale);
        world = parent ? parent->LocalToWorld() * local : local;
    }
    return world;
}

void SceneObject::MarkChanged() {
    // Stops at the first object that holds the current revision, as its ancestors hold it too.
    // Repeated changes between two reads therefore cost little.
    for (SceneObject* object = this; object && object->revision != currentRevision; object = object->parent) {
        object->revision = currentRevision;
    }
}

std::uint64_t SceneObject::SubtreeRevision() const {
    // If this object holds 7 and 7 is current, the caller gets 7 and the next change is stamped 8.
    // Without the step that change would go unnoticed.
    if (revision == currentRevision) ++currentRevision;
    return revision;
}

void SceneObject::InvalidateWorld() {
    // Comes before the early return: an object that is still stale may have had its revision read
    // since it last moved.
    MarkChanged();
    // Whatever lies below a stale object is stale already.
    if (std::exchange(worldIsStale, true)) return;
    for (SceneObject* child : children) child->InvalidateWorld();
}

void SceneObject::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    RefreshRect();
}

void SceneObject::SetPivot(Vec2 value) {
    pivot = value;
    RefreshRect();
}

void SceneObject::SetAnchoredPosition(Vec2 position) {
    if (position == anchoredPosition) return;
    anchoredPosition = position;
    InvalidateWorld();
}

void SceneObject::SetSizeDelta(Vec2 value) {
    // A layout later overwrites `sizeDelta` alone, so the requested size survives it.
    sizeDelta = requestedSize = value;
    RefreshRect();
}

void SceneObject::SetLaidOutSize(Vec2 value) {
    // With x anchors equal and y anchors apart, a laid-out (80, 30) over a requested (0, -10)
    // gives (80, -10).
    for (int axis : {0, 1}) sizeDelta[axis] = anchorMin[axis] == anchorMax[axis] ? value[axis] : requestedSize[axis];
    RefreshRect();
}

void SceneObject::SetFlex(float value) {
    flex = value;
    NotifyParent();
}

void SceneObject::SetSize(Vec2 value) {
    // Under a parent 200 wide with anchors at 0 and 1, a width of 150 is stored as a delta of -50.
    SetSizeDelta(value - AnchorSpan());
}

void SceneObject::SetOffsets(Vec2 min, Vec2 max) {
    // Offsets 10 and 30 with a pivot of 0.5 give position 20 and delta 20, from which `OffsetMin`
    // gets 10 again.
    SetAnchoredPosition(min + (max - min) * pivot);
    SetSizeDelta(max - min);
}

Vec2 SceneObject::AnchorSpan() const {
    return parent ? parent->size * (anchorMax - anchorMin) : Vec2{0, 0};
}

void SceneObject::RefreshRect() {
    size = AnchorSpan() + sizeDelta;
    anchorPoint = parent ? parent->LocalRect().At(anchorMin + (anchorMax - anchorMin) * pivot) : Vec2{0, 0};
    // Needed even when the rectangle stays the same, since the anchor point may have moved.
    InvalidateWorld();
    // Compares the last announced rectangle with the new one. Children depend on this rectangle,
    // so they can be skipped when it is equal; that also ends the round when a notice sets the
    // same size again.
    if (std::exchange(announcedRect, LocalRect()) == LocalRect()) return;

    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RefreshRect();
    // Sent once the children have their new rectangles, so a handler can read them.
    Notify(&Component::OnResize);
    NotifyParent();
}
