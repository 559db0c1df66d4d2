#pragma once

#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/Geometry.h"
#include "engine/scene/Component.h"

/// Gives an image or a sprite one of the game's named colours, with another for each event theme on event stages.
class ImageColorSetting : public Component {
public:
    NAMED_ENUM(ImageType, Unknown, SpriteRenderer, Image, Renderer);

    void Describe(Fields& fields) override;

    /// Picks the colour again for the current mode and theme.
    void UpdateColor();
    void Refresh() { UpdateColor(); }
    void SetImageColor(Color color);

    ImageType currentImageType = ImageType::Image;
    bool SetEventMode = false;
    std::string keyColor;
    /// Entry n - 1 serves theme n; an empty one leaves `keyColor`.
    std::vector<std::string> eventKeyColor;

private:
    void OnStart() override { UpdateColor(); }
};
