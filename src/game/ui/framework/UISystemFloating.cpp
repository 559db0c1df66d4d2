/*
 * Keeps the instances of each floating UI type under one root of that type on the world canvas. A
 * request reuses an instance already loaded or instantiates one backstage and hangs it under the
 * root, made on first need. The roots are listed in `cachedIngameUITrans` by ascending depth, and
 * the lookups and drawing order work from that list.
 */
#include "engine/assets/Catalogue.h"
#include "game/ui/framework/UISystem.h"

namespace Morvasta {

void UISystem::LoadFloatingUI(const UIClass& uiClass, Callback<Component&> onSuccess, bool caching, float scale) {
    if (const std::vector<SceneObject*> loaded = FloatingUIsOf(uiClass.type); caching && !loaded.empty()) {
        FloatingRootOf(uiClass.type)->SetAsLastSibling();
        if (Component* first = ComponentOf(uiClass, *loaded.front())) onSuccess(*first);
        return;
    }
    Catalogue::Instantiate(loads, std::string(uiClass.path.path), &Backstage())
        .Then([this, uiClass, onSuccess, scale](SceneObject& object) {
            Component* ui = ComponentOf(uiClass, object);
            if (!ui || !onSuccess) return object.Destroy();
            // Looked up once the load ends, since another load of the type may have made the root
            // meanwhile; `scale` counts for a new root only.
            SceneObject* root = FloatingRootOf(uiClass.type);
            object.SetParent(root ? root : &MakeFloatingRoot(uiClass, scale));
            onSuccess(*ui);
        });
}

SceneObject& UISystem::MakeFloatingRoot(const UIClass& uiClass, float scale) {
    SceneObject& root = SceneObject::Create(uiClass.name + "Root", WorldCanvas.Get());
    root.SetPosition({0, 0});
    root.SetLocalScale(scale);
    // Goes behind roots of equal depth: 5 added to 0, 5, 10 lands before the 10.
    const auto place = std::ranges::upper_bound(cachedIngameUITrans, uiClass.depth, {}, &FloatingRoot::depth);
    cachedIngameUITrans.insert(place, {uiClass.type, uiClass.depth, root});
    UpdateFloatingUIDepth();
    return root;
}

void UISystem::UpdateFloatingUIDepth() const {
    // Raised in ascending order, so the deepest ends on top; roots of depth 0 or less are not
    // moved.
    for (const FloatingRoot& root : cachedIngameUITrans) {
        if (root.depth > 0 && root.object) root.object->SetAsLastSibling();
    }
}

void UISystem::SetFloatingUIActiveAll(bool value) const {
    // Walks a copy, as activation may run component code that changes the list.
    for (const FloatingRoot& root : std::vector(cachedIngameUITrans)) {
        if (root.object) root.object->SetActive(value);
    }
}

SceneObject* UISystem::FloatingRootOf(std::type_index type) const {
    const auto found = std::ranges::find(cachedIngameUITrans, type, &FloatingRoot::type);
    return found == cachedIngameUITrans.end() ? nullptr : found->object.Get();
}

std::vector<SceneObject*> UISystem::FloatingUIsOf(std::type_index type, int exceptchild) const {
    std::vector<SceneObject*> instances;
    const SceneObject* root = FloatingRootOf(type);
    for (int i = 0; root && i < root->ChildCount(); ++i) {
        if (i != exceptchild && !root->Child(i).IsBeingDestroyed()) instances.push_back(&root->Child(i));
    }
    return instances;
}

}  // namespace Morvasta
