/*
 * Turns the end of each scroll view drag into a glide to a single page. The scroll view raises
 * onDragging, and on release the nearest page is chosen, moved on by one for a flick, and passed
 * to ChangePage. Pages are gathered anew for each question, so an index holds only as long as the
 * active children stay the same.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"

REGISTER_COMPONENT(ScrollSnap);

namespace {

/// Below this speed, in pixels a second, a released drag rests on the nearest page; above it, it turns one on.
constexpr float kFlickSpeed = 500;

}  // namespace

void ScrollSnap::Describe(Fields& fields) {
    fields.Value("speed", speed);
}

void ScrollSnap::OnCreate() {
    scroll = Object().Get<ScrollView>();
    if (scroll) scroll->onDragging.Add(this, &ScrollSnap::OnDragging);
}

void ScrollSnap::AddChild(SceneObject& page) {
    if (!scroll) return;
    page.SetParent(&scroll->Content());
    page.SetAsLastSibling();
}

std::vector<SceneObject*> ScrollSnap::Pages() const {
    std::vector<SceneObject*> pages;
    if (!scroll) return pages;
    for (SceneObject* child : scroll->Content().Children()) {
        if (child->IsActive()) pages.push_back(child);
    }
    return pages;
}

int ScrollSnap::PageCount() const {
    return static_cast<int>(Pages().size());
}

void ScrollSnap::ChangePage(int page, bool jump) {
    // Without a scroll view the list is empty, so this check also keeps the lines below from using
    // a null one.
    const std::vector<SceneObject*> pages = Pages();
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    scroll->ScrollTo(*pages[static_cast<size_t>(page)], jump ? 0 : speed);
    // The page becomes current as the glide starts, not when it arrives.
    SetCurrent(page);
}

void ScrollSnap::SetCurrent(int page) {
    if (std::exchange(current, page) != page) onPageChanged(page);
}

int ScrollSnap::NearestPage() const {
    const std::vector<SceneObject*> pages = Pages();
    const SceneObject& content = scroll->Content();
    // The view's centre as seen from the content: with the view centred on 0 and the content at
    // -800, this is 800, so a page centred there is nearest.
    const float middle = Object().LocalRect().Center().x - content.LocalPosition().x;
    int nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pages.size(); ++i) {
        const SceneObject& page = *pages[i];
        const float centre = page.LocalPosition().x + page.LocalRect().Center().x * page.LocalScale().x;
        if (std::abs(centre - middle) < best) {
            best = std::abs(centre - middle);
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void ScrollSnap::OnDragging(bool nowDragging) {
    dragging = nowDragging;
    onDrag(dragging);
    if (dragging) return;
    // The speed that the finger gave: the content moving left brings the next page in.
    const float velocity = scroll->Velocity().x;
    int page = NearestPage();
    // At -900 pixels a second with page 1 both current and nearest, page 2 is chosen. A drag that
    // has already reached another page gets no extra step.
    if (page == current && std::abs(velocity) > kFlickSpeed) page += velocity < 0 ? 1 : -1;
    // The inner maximum keeps the bounds in order when there are no pages; ChangePage then ignores
    // page 0.
    ChangePage(std::clamp(page, 0, std::max(0, PageCount() - 1)));
}
