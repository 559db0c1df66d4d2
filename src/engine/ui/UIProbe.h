#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Geometry.h"

class SceneObject;

/// Tells what a player could see and touch just now, for whoever plays without eyes. Points are screen pixels.
namespace UIProbe {

struct Tappable {
    SceneObject* object;
    Vec2 point;
    /// False for a control that is turned off.
    bool answers;
};

struct VisibleText {
    SceneObject* object;
    std::string text;
    Vec2 point;
    /// Behind something that blocks touches, such as a popup's dim.
    bool covered;
    /// Too large for its label, even shrunk.
    bool overflows;
};

/// The controls and the world's colliders that a tap can reach, back to front.
std::vector<Tappable> Tappables();
/// The labels on the screen, back to front, without their markup.
std::vector<VisibleText> Texts();
/// Where a tap reaches this object, the control that it is part of, or a control inside it. Nothing when it is covered
/// or off the screen.
std::optional<Vec2> TapPoint(const SceneObject& object);

/// Objects kept out of sight until a player taps a control, such as buttons gathered behind a "more" button.
struct Fold {
    SceneObject* contents;
    SceneObject* opener;
};
/// Whatever folds objects away tells which of its folds are closed just now, as their owner.
using FoldList = std::function<std::vector<Fold>()>;
void AddFolds(const void* owner, FoldList list);
void RemoveFolds(const void* owner);
std::vector<Fold> ClosedFolds();

}  // namespace UIProbe
