#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

/// A scroll view for long lists and grids that keeps only as many slots as cover the view, plus spare lines, and hands
/// the slots that leave at one end to the other, asking the page to fill each with the item it now shows.
///
///     list->OnDragIndex = {this, [this](int index, SceneObject& slot) { slot.Get<ItemCell>()->Show(items[index]); }};
///     list->SetSlotObject(*cellTemplate, count);
class RecycleScrollRect : public ScrollView {
public:
    void Describe(Fields& fields) override;

    /// A new list: the slots show its first items again.
    void SetSlotObject(SceneObject& slotTemplate, int count);
    /// Back to the first item, with the same list.
    void Refresh();
    /// Finds the first line in view again, for content moved by code.
    void CalculatePosition();
    void SlotAllEvent();
    void SetPosition();
    void AddListener(Callback<int, SceneObject&> callback) { OnDragIndex = std::move(callback); }
    void AddClickListener(Callback<SceneObject&> callback) { OnClickSlot = std::move(callback); }
    /// Every slot ever made; the first `slotCount` form the ring.
    const std::vector<Ref<SceneObject>>& GetSlotList() const { return SlotList; }
    int DIV() const { return DivCnt; }

    Callback<int, SceneObject&> OnDragIndex;
    Callback<SceneObject&> OnClickSlot;
    int DivCnt = 1;
    int widthSpace = 0;
    int heightSpace = 0;
    int startWidthSpace = 0;
    int startHeightSpace = 0;
    float BottomYPadding = 0;
    /// 0 to 8: upper, middle, lower by left, centre, right.
    int childAlignment = 0;
    int dataSize = 0;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void Init();
    SceneObject& MakeSlot();
    void WireClick(SceneObject& slot);
    void MoveToStart();
    void Advance();
    void Retreat();
    void Fill(int index, SceneObject& slot);
    void StepLine(int firstItem);
    SceneObject& At(int step) const { return *SlotList[static_cast<std::size_t>((SlotCurIndex + step) % slotCount)]; }
    int Lines() const { return (dataSize + DivCnt - 1) / DivCnt; }

    Ref<SceneObject> SlotObjectT;
    std::vector<Ref<SceneObject>> SlotList;
    /// The slot that shows the first item in view.
    int SlotCurIndex = 0;
    bool hasCurrent = false;
    /// The first line in view, counted from the start of either axis.
    int dataIndex = 0;
    float slotWidth = 0;
    float slotHeight = 0;
    /// The slots in use; the others wait inactive at the end of the ring.
    int slotCount = 0;
};
