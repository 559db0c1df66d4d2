#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

class Camera;
class SceneObject;

/// Gathers the scene's drawables, sorts them and lets each add its shapes. Nothing is drawn unless asked for here.
namespace SceneDrawing {

/// What the player sees: the world through the main camera, and the screen canvases; in a window of another shape
/// than the game's, the play area at its centre with the backdrop around it.
DrawList Frame();
/// The picture tiled around the play area, such as the ground of the place being played.
void SetBackdrop(Sprite tile);
/// `Frame`, painted in memory.
Bitmap Screenshot();
/// The world as one camera sees it, without the screen canvases.
DrawList Through(const Camera& camera);
/// One object and what is below it, whatever their render layers.
DrawList Alone(const SceneObject& subject, const Affine& worldToTarget, Vec2 targetSize);

}  // namespace SceneDrawing
