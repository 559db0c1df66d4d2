#pragma once

#include "core/Geometry.h"

/// The surface that the game is shown on, in pixels from its bottom-left corner.
///
/// The game is drawn for a portrait screen from 3:4 to 9:21. A window of another shape (a landscape or maximised
/// desktop window) holds a play area of the nearest allowed shape at its centre, and the game sees only that area:
/// `Size` and every point are the play area's; `Surface` and `PlayArea` say where it lies in the window.
namespace Screen {

/// The widest and the narrowest shapes of the play area, as width over height.
inline constexpr float kWidestAspect = 3.0f / 4;
inline constexpr float kNarrowestAspect = 9.0f / 21;

Vec2 Size();
int Width();
int Height();
/// The part that no notch or system bar covers.
Rect SafeArea();

/// The whole window, and the play area within it.
Vec2 Surface();
Rect PlayArea();
/// The whole window in the play area's points: the play area itself where the window has no margins.
Rect WindowArea();
/// Between the window's pixels and the play area's, both from the bottom-left corner.
Vec2 FromSurface(Vec2 point);
Vec2 ToSurface(Vec2 point);

/// Asks the window to draw half as many pixels each way and stretch them, for slow devices.
void SetHalfResolution(bool on);
bool IsHalfResolution();

/// A window or a driver's screen of any shape: the play area is the largest allowed shape at its centre.
void FitWindow(int width, int height);
/// A play area of exactly this size, which fills the surface. The safe area becomes the whole screen.
void Resize(int width, int height);
void SetSafeArea(const Rect& area);

}  // namespace Screen
