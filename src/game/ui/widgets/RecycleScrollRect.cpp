/*
 * Shows a long list or grid with only as many slots as can come into view, reusing them as it
 * scrolls. The slots form a ring: SlotCurIndex marks its front, and dataIndex is the line of data
 * shown there. Scrolling moves lines of slots from one end of the ring to the other, has
 * OnDragIndex fill them with their new items, and then places all active slots anew. OnDragIndex
 * and OnClickSlot have to be set before SetSlotObject, which wires and fills the slots at once.
 */
#include "game/ui/widgets/RecycleScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

REGISTER_COMPONENT(RecycleScrollRect);

namespace {

constexpr float kStillSquared = 1e-10f;
// The division that counts the fitting lines rounds down, and scrolling can cut a line at both
// edges: a view of 500 with slots of 120 holds 4 whole lines but can touch 6.
constexpr int kSpareLines = 2;

}  // namespace

void RecycleScrollRect::Describe(Fields& fields) {
    ScrollView::Describe(fields);
    fields.Value("div", DivCnt);
    fields.Value("width-space", widthSpace);
    fields.Value("height-space", heightSpace);
    fields.Value("start-width-space", startWidthSpace);
    fields.Value("start-height-space", startHeightSpace);
    fields.Value("bottom-padding", BottomYPadding);
    fields.Value("child-alignment", childAlignment);
    fields.OptionalLink("slot", SlotObjectT);
}

void RecycleScrollRect::OnCreate() {
    ScrollView::OnCreate();
    vertical = !horizontal;
    // Later code divides by DivCnt and takes remainders of it, so it must not be 0.
    DivCnt = std::max(DivCnt, 1);
}

void RecycleScrollRect::OnLateFrame() {
    ScrollView::OnLateFrame();
    const Vec2 speed = Velocity();
    // Below a speed of 0.00001 the slots stay as they are.
    if (speed.x * speed.x + speed.y * speed.y >= kStillSquared) CalculatePosition();
}

void RecycleScrollRect::SetSlotObject(SceneObject& slotTemplate, int count) {
    SlotObjectT = slotTemplate;
    dataSize = count;
    for (const Ref<SceneObject>& slot : SlotList) {
        if (!slot) continue;
        slot->SetActive(false);
        if (Button* button = slot->Get<Button>(); button && OnClickSlot) button->onClick.Clear();
    }
    // Stays false if Init finds no data or no template, which keeps the filling and placing
    // methods from touching the slots.
    hasCurrent = false;
    Init();
}

SceneObject& RecycleScrollRect::MakeSlot() {
    SceneObject& slot = SlotObjectT->Clone(&Content());
    slot.SetActive(false);
    return slot;
}

void RecycleScrollRect::WireClick(SceneObject& slot) {
    Button* button = slot.Get<Button>();
    if (!OnClickSlot || !button) return;
    // Cleared first, because Init wires a reused slot again and a tap would otherwise be reported
    // more than once.
    button->onClick.Clear();
    button->onClick.Add(this, [this, target = Ref<SceneObject>(slot)] {
        if (target) OnClickSlot(*target);
    });
}

void RecycleScrollRect::Init() {
    std::erase_if(SlotList, [](const Ref<SceneObject>& slot) { return !slot; });
    slotCount = 0;
    if (dataSize < 1 || !SlotObjectT) return;
    const Vec2 view = Object().Size();
    SceneObject& first = SlotList.empty() ? MakeSlot() : *SlotList.front();
    // The spacing is part of the slot's size from here on, so these are the distances from one
    // slot to the next.
    slotWidth = first.Size().x + static_cast<float>(widthSpace);
    slotHeight = first.Size().y + static_cast<float>(heightSpace);
    const int colsFit = static_cast<int>(view.x / std::max(slotWidth, 1.0f)) + kSpareLines;
    const int rowsFit = static_cast<int>(view.y / std::max(slotHeight, 1.0f)) + kSpareLines;
    // A grid needs all of its items in each line that can come into view.
    const int fitted = horizontal ? colsFit : rowsFit;
    // With 6 fitted lines, a DivCnt of 3 gives 18 slots and a DivCnt of 1 gives 7. There are never
    // more slots than items.
    slotCount = std::min(DivCnt < 2 ? DivCnt + fitted : DivCnt * fitted, dataSize);
    if (horizontal) {
        Content().SetSizeDelta(
            {slotWidth * static_cast<float>(Lines()) + 3.0f * static_cast<float>(startWidthSpace), view.y});
    } else {
        Content().SetSizeDelta({view.x, slotHeight * static_cast<float>(Lines()) +
                                            2.0f * static_cast<float>(startHeightSpace) + BottomYPadding});
    }
    if (SlotList.empty()) SlotList.emplace_back(first);
    first.SetParent(&Content());
    // Slots left over from a longer list stay hidden past slotCount, outside the ring. The name is
    // the slot's place in SlotList, not the item that it shows.
    for (int p = 0; p < slotCount; ++p) {
        if (p >= static_cast<int>(SlotList.size())) {
            SceneObject& slot = MakeSlot();
            slot.SetAnchors({0, 1}, {0, 1});
            SlotList.emplace_back(slot);
        }
        SlotList[static_cast<std::size_t>(p)]->SetName(std::to_string(p));
        WireClick(*SlotList[static_cast<std::size_t>(p)]);
    }
    SlotCurIndex = 0;
    hasCurrent = true;
    MoveToStart();
    dataIndex = 0;
    SlotAllEvent();
    SetPosition();
}

void RecycleScrollRect::MoveToStart() {
    if (horizontal) {
        SetHorizontalPosition(0);
    } else {
        SetVerticalPosition(1);
    }
}

// Fills the slots again from the first item, with the item count and the slots as they stand; a
// new count goes through SetSlotObject.
void RecycleScrollRect::Refresh() {
    MoveToStart();
    dataIndex = 0;
    SlotAllEvent();
    SetPosition();
}

void RecycleScrollRect::Fill(int index, SceneObject& slot) {
    if (index >= 0 && index < dataSize) OnDragIndex(index, slot);
}

void RecycleScrollRect::SlotAllEvent() {
    if (!OnDragIndex || !hasCurrent) return;
    for (int i = 0; i < slotCount && i < dataSize; ++i) {
        SceneObject& slot = At(i);
        OnDragIndex(i, slot);
        // A slot may have been hidden at the end of the data before, so it is shown again here.
        if (!slot.IsActive()) slot.SetActive(true);
    }
}

void RecycleScrollRect::SetPosition() {
    if (!hasCurrent) return;
    const Vec2 size = Content().Size();
    const float div = static_cast<float>(DivCnt);
    const int across = childAlignment % 3;
    float baseX = 0;
    float baseY = 0;
    if (horizontal) {
        baseX = slotWidth * (0.5f + static_cast<float>(dataIndex));
        if (across == 1) baseY = -(size.y / 2 - div * slotHeight / 2 + static_cast<float>(startHeightSpace));
        if (across == 2) baseY = -(size.y - div * slotHeight + static_cast<float>(startHeightSpace));
    } else {
        baseY = -slotHeight * (static_cast<float>(dataIndex) + 0.5f);
        if (DivCnt >= 2) {
            if (across == 0) baseX = slotWidth / 2;
            // Centres the line of slots: three of 100 in a content 500 wide, with no start space
            // and a pivot x other than 0.5, start at 50 + 250 - 150 = 150 and stand at 150, 250
            // and 350.
            if (across == 1)
                baseX = slotWidth / 2 + size.x / 2 - div * slotWidth / 2 + static_cast<float>(startWidthSpace);
            if (across == 2) baseX = slotWidth / 2 + size.x - div * slotWidth + static_cast<float>(startWidthSpace);
            if (Content().Pivot().x == 0.5f) baseX -= div * slotWidth / 2;
        }
    }
    // An alignment above 8 drops the offset across the scroll direction.
    if (childAlignment > 8) (horizontal ? baseY : baseX) = 0;
    for (int i = 0; i < slotCount; ++i) {
        SceneObject& slot = At(i);
        // Hidden slots lie together at the end of the ring, so the first one ends the work.
        if (!slot.IsActive()) break;
        const float line = static_cast<float>(i / DivCnt);
        const float within = static_cast<float>(i % DivCnt);
        const Vec2 place =
            horizontal
                ? Vec2{baseX + slotWidth * line + static_cast<float>(startWidthSpace),
                       baseY - (slotHeight / 2 + slotHeight * within) - static_cast<float>(startHeightSpace)}
                : Vec2{baseX + slotWidth * within, baseY - slotHeight * line - static_cast<float>(startHeightSpace)};
        slot.SetAnchoredPosition(place);
    }
}

void RecycleScrollRect::Advance() {
    SlotCurIndex = (SlotCurIndex + 1) % slotCount;
}

void RecycleScrollRect::Retreat() {
    SlotCurIndex = (SlotCurIndex + slotCount - 1) % slotCount;
}

// Keeps one rule: the slot at place i of the ring shows item dataIndex * DivCnt + i. The ring
// therefore turns by a full DivCnt for each line, also where a slot has no item.
void RecycleScrollRect::CalculatePosition() {
    if (!hasCurrent || slotCount < 1) return;
    // How many lines have scrolled out: a content moved up by 250 at a slotHeight of 120 and a
    // scale of 1 gives 2.08, so 2. A pull beyond the start is negative and is held at 0.
    const float along = horizontal ? -Content().AnchoredPosition().x / (slotWidth * Content().LocalScale().x)
                                   : Content().AnchoredPosition().y / (slotHeight * Content().LocalScale().y);
    const int ringLines = slotCount / DivCnt;
    // A fling that ends past the last lines stops at them, so that the last items always come into view.
    const int line = std::clamp(static_cast<int>(std::trunc(along)), 0, std::max(Lines() - ringLines, 0));
    while (dataIndex < line) {
        for (int j = 0; j < DivCnt; ++j) {
            // The item just behind the last one shown. With 12 slots, a DivCnt of 3 and a
            // dataIndex of 2, items 6 to 17 are on show and the front line takes 18, 19 and 20.
            const int item = slotCount + dataIndex * DivCnt + j;
            if (item >= dataSize) {
                At(0).SetActive(false);
            } else {
                Fill(item, At(0));
            }
            // The slot just filled becomes the last of the ring.
            Advance();
        }
        ++dataIndex;
    }
    while (dataIndex > line) {
        for (int j = 0; j < DivCnt; ++j) {
            // The last slot comes to the front before it is filled, so the items run backwards:
            // from a dataIndex of 3 with a DivCnt of 3 they are 8, 7 and 6.
            Retreat();
            if (!At(0).IsActive()) At(0).SetActive(true);
            Fill(dataIndex * DivCnt - 1 - j, At(0));
        }
        --dataIndex;
    }
    // Runs even if no line has changed, and places the slots by the final dataIndex.
    SetPosition();
}
