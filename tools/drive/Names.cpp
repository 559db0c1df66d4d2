#include "drive/Names.h"

#include <fmt/core.h>

#include <algorithm>

#include "core/Text.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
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
            if (!object->IsActiveInHierarchy()) continue;
            if (Matches(*object) && std::ranges::count(found, object) == 0) found.push_back(object);
            Collect(object->Children(), found);
        }
    }

    std::string_view name;
    const ComponentClass* componentClass = ComponentRegistry::Find(name);
};

/// The matches of one step of a name, among these objects and below them.
Objects FindStep(std::string_view step, const Objects& among) {
    const std::size_t mark = step.rfind('#');
    const std::optional<int> number = mark == step.npos ? std::nullopt : Text::ParseInt(step.substr(mark + 1));
    Objects found;
    Matcher{number ? step.substr(0, mark) : step}.Collect(among, found);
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

}  // namespace

Objects Names::Find(std::string_view name) {
    // Whole first, since a text such as "3/5" has a slash of its own.
    Objects found = FindStep(name, Scene::Get().Roots());
    if (!found.empty() || !Text::Contains(name, "/")) return found;

    Objects among = Scene::Get().Roots();
    for (const std::string& step : Text::Split(name, '/')) {
        found = FindStep(step, among);
        among = ChildrenOf(found);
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
