#pragma once

class SceneObject;

/// Gives every named image of a widget, hidden ones included, the sprite of that name from the stage's atlas, so that
/// each region dresses its widgets its own way.
void ReskinFromStage(SceneObject& widget);
