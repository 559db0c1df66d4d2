/*
 * Picks a named colour by game mode and event theme and writes it to the image or sprite on the
 * same object. `UpdateColor` settles the key, and `SetImageColor` finds the component that fits
 * the image type.
 */
#include "game/ui/widgets/ImageColorSetting.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/data/Config.h"
#include "game/events/EventSystem.h"
#include "game/frame/GameRoot.h"

REGISTER_COMPONENT(ImageColorSetting);

void ImageColorSetting::Describe(Fields& fields) {
    fields.Value("image-type", currentImageType);
    fields.Value("event-mode", SetEventMode);
    fields.Value("key-color", keyColor);
    fields.Value("event-key-color", eventKeyColor);
}

void ImageColorSetting::UpdateColor() {
    // An empty base key turns the choice off altogether, event keys included.
    if (keyColor.empty()) return;
    std::string key = keyColor;
    const GameType mode = GameRoot::CurGameType();
    if (mode != GameType::Main && SetEventMode && !eventKeyColor.empty()) {
        // When event keys are in use, modes other than Main and Event leave the present colour
        // alone.
        if (mode != GameType::Event) return;
        const int theme = GameRoot::EventSystem().CurOpenedEventTheme;
        // Themes count from 1, so theme 2 reads entry 1. A theme outside the list or a blank entry
        // falls back to `keyColor`.
        if (theme >= 1 && theme <= static_cast<int>(eventKeyColor.size()) && !eventKeyColor[theme - 1].empty()) {
            key = eventKeyColor[theme - 1];
        }
    }
    SetImageColor(Config::GetImageColor(key));
}

void ImageColorSetting::SetImageColor(Color color) {
    switch (currentImageType) {
        case ImageType::SpriteRenderer:
        case ImageType::Renderer:
            if (SpriteRenderer* renderer = Object().Get<SpriteRenderer>()) renderer->color = color;
            break;
        case ImageType::Image:
            if (Image* image = Object().Get<Image>()) image->color = color;
            break;
        case ImageType::Unknown: break;
    }
}
