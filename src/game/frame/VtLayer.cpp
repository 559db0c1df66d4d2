/*
 * Makes a layer eligible as the top one and copies its canvas's sorting order, looked up afresh
 * each time.
 */
#include "game/frame/VtLayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Vantreole {

void VtLayer::Initialization() {
    IsTopCheckable = true;
    UpdateDepth();
}

void VtLayer::UpdateDepth() {
    m_Canvas = Object().Get<Canvas>();
    if (m_Canvas) SortOrder = m_Canvas->SortingOrder();
}

}  // namespace Vantreole
