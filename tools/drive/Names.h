#pragma once

#include <string>
#include <string_view>
#include <vector>

class SceneObject;

/// How scripts and tests name what is shown. A name is an object's own, a component class on it or its label's whole
/// text. "PopupShop/buy" is a `buy` anywhere inside a `PopupShop`, and "buy#2" is the second `buy` in tree order.
namespace Names {

/// The active objects that answer to the name, in tree order.
std::vector<SceneObject*> Find(std::string_view name);
/// An object that answers to a name but lies in a closed fold, and the control that a player taps to open the fold.
struct Folded {
    SceneObject* object;
    SceneObject* opener;
};
/// The objects that answer to the name in the closed folds only, in tree order: those that a tap on their fold's
/// opener shows.
std::vector<Folded> FindFolded(std::string_view name);
/// A name that finds this active object and no other.
std::string Of(const SceneObject& object);
/// The class names of the pages, popups, HUD panels and loading screens that are shown.
std::vector<std::string> OpenUIs();

}  // namespace Names
