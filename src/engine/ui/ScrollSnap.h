#pragma once

#include <vector>

#include "core/Signal.h"
#include "engine/scene/Component.h"

class ScrollView;

/// Makes a horizontal scroll view rest on one page at a time. The pages are the active children of its content, in
/// their sibling order, so a page that is hidden, moved or destroyed needs no telling. A drag that ends turns to the
/// page it was heading for; a flick turns at least one page.
class ScrollSnap : public Component {
public:
    void Describe(Fields& fields) override;

    /// Puts a page at the end of the content.
    void AddChild(SceneObject& page);
    int PageCount() const;
    int CurrentPage() const { return current; }
    /// Turns to a page within the count, gliding unless `jump`.
    void ChangePage(int page, bool jump = false);
    bool IsDragging() const { return dragging; }

    /// Raised with true when a drag of the pages begins and with false when it ends.
    Signal<bool> onDrag;
    /// Raised when another page becomes the current one.
    Signal<int> onPageChanged;

    /// Pages a second, as the glide to a page goes.
    float speed = 4;

private:
    void OnCreate() override;
    void OnDragging(bool nowDragging);
    std::vector<SceneObject*> Pages() const;
    /// The page whose middle is nearest the view's.
    int NearestPage() const;
    void SetCurrent(int page);

    Ref<ScrollView> scroll;
    int current = 0;
    bool dragging = false;
};
