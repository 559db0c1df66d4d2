#include "engine/render/Screen.h"

#include <algorithm>

#include "core/AppScope.h"

namespace {

struct ScreenState {
    Vec2 size{1080, 1920};
    Rect safeArea{{0, 0}, size};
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

void SetHalfResolution(bool on) {
    PerApp<Quality>().halfResolution = on;
}

bool IsHalfResolution() {
    return PerApp<Quality>().halfResolution;
}

void Resize(int width, int height) {
    PerApp<ScreenState>() = {.size = Vec2(std::max(width, 1), std::max(height, 1))};
}

void SetSafeArea(const Rect& area) {
    PerApp<ScreenState>().safeArea = area;
}

}  // namespace Screen
