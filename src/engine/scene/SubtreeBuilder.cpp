/*
 * Builds subtrees detached from the scene and attaches them in one go, for new objects and for
 * clones alike. The builder owns the root until Finish hands it over; if an error cuts the work
 * short, its destructor deletes what was made. Cloning takes two passes, first objects and
 * components, then fields, because a link may point to something later in the tree.
 */
#include "engine/scene/SubtreeBuilder.h"

#include <unordered_map>

#include "engine/scene/Scene.h"

namespace {

/// Copies a subtree, and then points the copy's links at the copies of their targets.
class Cloner {
public:
    SceneObject& Clone(const SceneObject& source, SceneObject* parent) {
        CopyObject(source, nullptr);
        // Inactive objects are included because CopyObject copied them as well, and their fields
        // would otherwise keep their defaults.
        for (Component* original : source.ComponentsInSubtree(Search::IncludeInactive)) CopyFields(*original);
        return builder.Finish(parent);
    }

private:
    void CopyObject(const SceneObject& source, SceneObject* parent) {
        SceneObject& copy = builder.AddObject(source.Name(), parent);
        // Recorded so that CopyFields can turn a link to the source into a link to its copy.
        objects[&source] = &copy;
        copy.SetActive(source.IsActive());
        copy.SetAnchors(source.AnchorMin(), source.AnchorMax());
        copy.SetPivot(source.Pivot());
        copy.SetSizeDelta(source.RequestedSize());
        copy.SetLaidOutSize(source.Size());
        copy.SetFlex(source.Flex());
        copy.SetAnchoredPosition(source.AnchoredPosition());
        copy.SetLocalScale(source.LocalScale());
        copy.SetLocalAngle(source.LocalAngle());
        for (const auto& original : source.Components()) {
            Component& component = copy.Add(original->Class());
            component.SetEnabled(original->IsEnabled());
            components[original.get()] = &component;
        }
        for (const SceneObject* child : source.Children()) CopyObject(*child, &copy);
    }

    void CopyFields(Component& original) {
        Fields from, to;
        original.Describe(from);
        components.at(&original)->Describe(to);
        for (std::size_t i = 0; i < from.All().size(); ++i) {
            const Field& source = from.All()[i];
            // Fields are paired by position, which relies on Describe listing the same fields in
            // the same order for both components of a class.
            const Field& copy = to.All().at(i);
            if (source.copy) source.copy(source.address, copy.address);
            if (!source.targets) continue;
            for (LinkTarget target : source.targets(source.address)) {
                // A target inside the cloned subtree is replaced by its copy; one outside it stays
                // as it is, so both components then refer to the same object.
                copy.bind({CopyOf(objects, target.object), CopyOf(components, target.component)}, copy.address);
            }
        }
    }

    template <class T>
    static T* CopyOf(const std::unordered_map<const T*, T*>& copies, T* original) {
        const auto found = copies.find(original);
        // A null is never a key, so the unused half of a link target comes back as null.
        return found == copies.end() ? original : found->second;
    }

    SubtreeBuilder builder;
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

}  // namespace

SubtreeBuilder::~SubtreeBuilder() {
    // Null after Finish, and then this does nothing.
    delete root;
}

SceneObject& SubtreeBuilder::AddObject(std::string name, SceneObject* parent) {
    auto* object = new SceneObject(std::move(name));
    object->parent = parent;
    if (parent) {
        // Linked directly and not through JoinParent, since the tree is still being put together.
        parent->children.push_back(object);
        object->RefreshRect();
    } else {
        // Only one object per builder may come without a parent, as another would replace the
        // root.
        root = object;
    }
    return *object;
}

SceneObject& SubtreeBuilder::Finish(SceneObject* parent) {
    // Ownership is given up before the tree joins its parent, so the builder can't delete objects
    // that are already in the scene. Needs a root, so it works once per builder.
    SceneObject& finished = *std::exchange(root, nullptr);
    finished.JoinParent(parent);
    finished.RefreshActive();
    finished.NotifyParent();
    return finished;
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    SubtreeBuilder builder;
    builder.AddObject(std::move(name), nullptr);
    return builder.Finish(parent);
}

SceneObject& SceneObject::Clone(SceneObject* newParent) const {
    return Cloner().Clone(*this, newParent);
}
