#pragma once

#include "core/Geometry.h"

/// The surface that the game is shown on, in pixels from its bottom-left corner.
namespace Screen {

Vec2 Size();
int Width();
int Height();
/// The part that no notch or system bar covers.
Rect SafeArea();

/// Asks the window to draw half as many pixels each way and stretch them, for slow devices.
void SetHalfResolution(bool on);
bool IsHalfResolution();

/// For the window and the driver. The safe area becomes the whole screen.
void Resize(int width, int height);
void SetSafeArea(const Rect& area);

}  // namespace Screen
