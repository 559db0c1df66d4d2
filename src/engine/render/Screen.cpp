/*
 * Keeps the app's screen measures and converts points between the window and the play area.
 * FitWindow and Resize replace all the measures at once, and the getters read them back.
 * SetSafeArea changes just one of them, so it has to come after either, or its area is lost. The
 * resolution setting is held apart and outlives a resize.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "core/AppScope.h"

namespace {

struct ScreenState {
    Vec2 size{1080, 1920};
    Rect safeArea{{0, 0}, size};
    Vec2 surface = size;
    Rect playArea{{0, 0}, size};
};

struct Quality {
    bool halfResolution = false;
};

}  // namespace

namespace Screen {

Vec2 Size() {
    return PerApp<ScreenState>().size;
}

int Width() {
    return static_cast<int>(Size().x);
}

int Height() {
    return static_cast<int>(Size().y);
}

Rect SafeArea() {
    return PerApp<ScreenState>().safeArea;
}

Vec2 Surface() {
    return PerApp<ScreenState>().surface;
}

Rect PlayArea() {
    return PerApp<ScreenState>().playArea;
}

// Its lower corner is negative where there are margins: a 1920 x 1080 window spans -555 to 1365
// across.
Rect WindowArea() {
    return {FromSurface({0, 0}), FromSurface(Surface())};
}

Vec2 FromSurface(Vec2 point) {
    return point - PlayArea().min;
}

Vec2 ToSurface(Vec2 point) {
    return point + PlayArea().min;
}

void SetHalfResolution(bool on) {
    PerApp<Quality>().halfResolution = on;
}

bool IsHalfResolution() {
    return PerApp<Quality>().halfResolution;
}

// A 1920 x 1080 window is wider than 3:4, so the play area is 1080 * 0.75 = 810 wide with its
// corner at (555, 0). One of 1080 x 2700 is too narrow: the area is 2520 high and starts at y =
// 90.
void FitWindow(int width, int height) {
    // A side of zero counts as 1, since the aspect divides by the height.
    const Vec2 surface(std::max(width, 1), std::max(height, 1));
    Vec2 size = surface;
    const float aspect = surface.x / surface.y;
    if (aspect > kWidestAspect) size.x = std::min(surface.x, std::round(surface.y * kWidestAspect));
    if (aspect < kNarrowestAspect) size.y = std::min(surface.y, std::round(surface.x / kNarrowestAspect));
    size = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
    // On whole pixels, so that the interface stays as crisp as it is on a phone.
    const Vec2 corner{std::floor((surface.x - size.x) / 2), std::floor((surface.y - size.y) / 2)};
    PerApp<ScreenState>() = {
        .size = size, .safeArea = {{0, 0}, size}, .surface = surface, .playArea = {corner, corner + size}};
}

void Resize(int width, int height) {
    const Vec2 size(std::max(width, 1), std::max(height, 1));
    PerApp<ScreenState>() = {.size = size, .safeArea = {{0, 0}, size}, .surface = size, .playArea = {{0, 0}, size}};
}

void SetSafeArea(const Rect& area) {
    PerApp<ScreenState>().safeArea = area;
}

}  // namespace Screen
