/*
 * Redresses a widget by looking up each of its sprites again by name.
 */
#include "game/restaurant/ui/FloatingSprites.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/data/ConfigSprites.h"

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

void ReskinFromStage(SceneObject& widget) {
    for (Image* image : widget.GetAllInChildren<Image>(Search::IncludeInactive)) {
        std::string name = image->Sprite().Name();
        if (name.empty()) continue;
        // A sprite named "table(Clone)" is looked up as "table", since the suffix would otherwise
        // become part of the key.
        if (const auto at = name.find(kCloneSuffix); at != std::string::npos) name.erase(at, kCloneSuffix.size());
        image->SetSprite(Config::GetStageImg(name));
    }
}
