/*
 * Reaches the system's clipboard and link opener through SDL, and keeps a clipboard of the app's
 * own for when SDL's video is not running.
 */
#include "engine/platform/Desktop.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "core/AppScope.h"

namespace {

constexpr std::string_view kOpenableSchemes[] = {"https://", "http://", "mailto:"};

struct OwnClipboard {
    std::string text;
};

bool HasWindow() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

std::string Clipboard::Get() {
    if (!HasWindow()) return PerApp<OwnClipboard>().text;
    // SDL hands over a copy that the caller has to free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Clipboard::Set(const std::string& text) {
    if (HasWindow()) {
        SDL_SetClipboardText(text.c_str());
    } else {
        PerApp<OwnClipboard>().text = text;
    }
}

bool Desktop::OpenUrl(const std::string& url) {
    const bool openable = std::ranges::any_of(kOpenableSchemes, [&](auto scheme) { return url.starts_with(scheme); });
    return openable && HasWindow() && SDL_OpenURL(url.c_str()) == 0;
}
