#include "drive/Names.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIProbe.h"
#include "game/ui/framework/UIBase.h"

namespace {

using Objects = std::vector<SceneObject*>;

/// What stands between two slashes, less its number.
struct Matcher {
    bool Matches(const SceneObject& object) const {
        if (object.Name() == name) return true;
        const auto isWanted = [this](const auto& component) { return &component->Class() == componentClass; };
        if (componentClass) return std::ranges::any_of(object.Components(), isWanted);
        const Label* label = object.Get<Label>();
        return label && label->Text() == name;
    }

    void Collect(const Objects& objects, Objects& found) const {
        for (SceneObject* object : objects) {
            // Within a closed fold, what is active itself shows once the fold opens.
            const bool reached =
                folds ? object->IsActive() || std::ranges::count(*folds, object) > 0 : object->IsActiveInHierarchy();
            if (!reached) continue;
            if (Matches(*object) && std::ranges::count(found, object) == 0) found.push_back(object);
            Collect(object->Children(), found);
        }
    }

    std::string_view name;
    /// The closed folds' contents, when the search goes into them.
    const Objects* folds = nullptr;
    const ComponentClass* componentClass = ComponentRegistry::Find(name);
};

/// The matches of one step of a name, among these objects and below them.
Objects FindStep(std::string_view step, const Objects& among, const Objects* folds) {
    const std::size_t mark = step.rfind('#');
    const std::optional<int> number = mark == step.npos ? std::nullopt : Text::ParseInt(step.substr(mark + 1));
    Objects found;
    Matcher{.name = number ? step.substr(0, mark) : step, .folds = folds}.Collect(among, found);
    if (!number) return found;
    return *number >= 1 && *number <= std::ssize(found) ? Objects{found[*number - 1]} : Objects{};
}

Objects ChildrenOf(const Objects& parents) {
    Objects children;
    for (const SceneObject* parent : parents) {
        children.insert(children.end(), parent->Children().begin(), parent->Children().end());
    }
    return children;
}

bool IsUI(const Component& component) {
    return dynamic_cast<const Morvasta::UIBase*>(&component) != nullptr;
}

/// The UI class of the nearest ancestor that has one, with a slash after it.
std::string PrefixOf(const SceneObject& object) {
    for (const SceneObject* ancestor = object.Parent(); ancestor; ancestor = ancestor->Parent()) {
        for (const auto& component : ancestor->Components()) {
            if (IsUI(*component)) return component->ClassName() + "/";
        }
    }
    return "";
}

/// The matches of a name, among the active objects and, given folds, those within them.
Objects FindAll(std::string_view name, const Objects* folds) {
    // Whole first, since a text such as "3/5" has a slash of its own.
    Objects found = FindStep(name, Scene::Get().Roots(), folds);
    if (!found.empty() || !Text::Contains(name, "/")) return found;

    Objects among = Scene::Get().Roots();
    for (const std::string& step : Text::Split(name, '/')) {
        found = FindStep(step, among, folds);
        among = ChildrenOf(found);
    }
    return found;
}

}  // namespace

Objects Names::Find(std::string_view name) {
    return FindAll(name, nullptr);
}

std::vector<Names::Folded> Names::FindFolded(std::string_view name) {
    const std::vector<UIProbe::Fold> closed = UIProbe::ClosedFolds();
    if (closed.empty()) return {};
    Objects contents;
    for (const UIProbe::Fold& fold : closed) contents.push_back(fold.contents);
    std::vector<Folded> found;
    for (SceneObject* object : FindAll(name, &contents)) {
        const auto fold = std::ranges::find_if(closed, [object](const UIProbe::Fold& at) {
            return !object->IsActiveInHierarchy() && object->IsWithin(*at.contents);
        });
        if (fold != closed.end()) found.push_back({object, fold->opener});
    }
    return found;
}

std::string Names::Of(const SceneObject& object) {
    const std::string name = PrefixOf(object) + object.Name();
    const Objects namesakes = Find(name);
    if (namesakes.size() <= 1) return name;
    return fmt::format("{}#{}", name, std::ranges::find(namesakes, &object) - namesakes.begin() + 1);
}

std::vector<std::string> Names::OpenUIs() {
    std::vector<std::string> names;
    for (const Component* component : Scene::Get().AllComponents(Search::ActiveOnly)) {
        if (IsUI(*component)) names.push_back(component->ClassName());
    }
    return names;
}
