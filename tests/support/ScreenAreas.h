#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Geometry.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

/// Whether the two overlap by more than a sliver, as rounding leaves between neighbours.
inline bool Covers(const Rect& a, const Rect& b) {
    constexpr float kSliver = 2;
    const Rect both = a.Intersection(b);
    return !both.IsEmpty() && both.Width() > kSliver && both.Height() > kSliver;
}

/// Each pair of the named areas that covers the other, as "a over b".
inline std::vector<std::string> Overlaps(const std::vector<std::pair<std::string, Rect>>& areas) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            if (Covers(areas[i].second, areas[j].second)) found.push_back(areas[i].first + " over " + areas[j].first);
        }
    }
    return found;
}

/// The rectangle with its corners sorted, as a flip on the way to the screen leaves them swapped.
inline Rect Upright(const Rect& rect) {
    return {{std::min(rect.min.x, rect.max.x), std::min(rect.min.y, rect.max.y)},
            {std::max(rect.min.x, rect.max.x), std::max(rect.min.y, rect.max.y)}};
}

/// Where the label's letters stand on the screen, as its text is fitted and aligned in its box: past the box when
/// the text does not fit.
inline Rect InkOf(const Label& label) {
    const SceneObject& object = label.Object();
    const Rect box = object.LocalRect();
    const Vec2 fitted = label.Block().FittedSize(box.Size());
    const TextStyle& style = label.Block().Style();
    const float across = static_cast<float>(style.align) / static_cast<float>(TextAlign::Right);
    const float down = static_cast<float>(style.verticalAlign) / static_cast<float>(TextVerticalAlign::Bottom);
    const Vec2 spare = box.Size() - fitted;
    const Vec2 corner{box.min.x + spare.x * across, box.max.y - spare.y * down};
    const Rect local{{corner.x, corner.y - fitted.y}, {corner.x + fitted.x, corner.y}};
    return Upright(Canvas::WorldToScreen(object).Apply(object.LocalToWorld().Apply(local)));
}
