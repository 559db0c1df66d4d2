#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutElement.h"

/// Base of the components that place their object's children. It works only when something has changed.
class Layout : public LayoutElement {
public:
    void Describe(Fields& fields) override;

    const ::Padding& Padding() const { return padding; }
    void SetPadding(const ::Padding& value);
    Vec2 Gap() const { return gap; }
    void SetGap(Vec2 value);
    void SetAlignment(Alignment value);

protected:
    bool ArrangesChildren() const override { return true; }
    void OnChildrenChange() override { RequestLayout(); }

    std::vector<SceneObject*> Items() const;
    Rect InnerRect() const { return padding.Inside(Object().LocalRect()); }
    static void Place(SceneObject& item, Vec2 topLeft, Vec2 size);

    ::Padding padding;
    Vec2 gap{0, 0};
    Alignment align;
};

/// Children from left to right. Those with a `flex` share the spare width; when it is short, the automatic ones yield.
class Row : public Layout {
public:
    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;

protected:
    void ArrangeChildren() override;

private:
    std::vector<float> Widths(const std::vector<SceneObject*>& items, float room) const;
};

/// Children from top to bottom, as wide as the column unless they have a width. Those with a `flex` share the spare
/// height. With `wrap`, children that would pass the column's foot go on in more columns of the same width, on the
/// side that it names and level with the top or the foot (`bottom-right`, `top-left`...): a column along a screen's
/// edge keeps its buttons whole and clear of what lies under its foot.
class Column : public Layout {
public:
    void Describe(Fields& fields) override;
    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;
    /// Where a full column goes on from now, as `wrap` reads.
    void SetWrap(std::string value);
    /// Rows of the column, from `low` to `high` in its own space, that no child may cross: a child that would goes
    /// on past them, and those that no longer fit go on as `wrap` says. With `wrapLimits`, it goes on in at most
    /// that many more columns, each of which may not pass its limit (a height in the column's own space, reached
    /// from the foot or the top as `wrap` says): what would goes on in the next one. Where they are not room enough,
    /// the children close up to half their gap, and where that is not enough either, the rows are not kept clear.
    /// Empty, the column keeps nothing clear.
    void SetKeepClear(std::optional<Vec2> lowAndHigh, std::vector<float> wrapLimits = {});
    /// As `SetKeepClear`, with any number of such rows (each a `low` and `high`). A column that does not wrap keeps
    /// them clear too: its children that do not fit above its foot go on below it.
    void SetKeepClearRows(std::vector<Vec2> rows, std::vector<float> wrapLimits = {});
    /// How many of the children that it lays out, from the first, stand within a column that does not wrap, past the
    /// rows kept clear.
    std::size_t FittingItems() const;
    /// The same for `items` as though they were its children, in that order, and the only ones.
    std::size_t FittingItems(const std::vector<SceneObject*>& items) const;
    /// Where it would lay out `items` (its children or not, in that order) as though they were its only children: each
    /// one's place in its own space. An owner can try out what to show in it without moving a child.
    std::vector<Rect> Places(const std::vector<SceneObject*>& items) const;
    /// How many children it lays out.
    std::size_t ItemCount() const { return Items().size(); }

protected:
    void ArrangeChildren() override;

private:
    static float WidthIn(const SceneObject& item, float room);
    std::vector<float> HeightsOf(const std::vector<SceneObject*>& items) const;
    std::vector<Rect> PlacesWrapped(const std::vector<SceneObject*>& items, const std::vector<float>& heights) const;
    /// In one column, past the rows kept clear: what does not fit goes on under its foot.
    std::vector<Rect> PlacesKeptClear(const std::vector<SceneObject*>& items, const std::vector<float>& heights) const;
    /// The tops of as many of the items, from the first, as stand in one column past the rows kept clear.
    std::vector<float> FittingTops(const std::vector<float>& heights) const;
    /// The tops of items stacked one under the other within `span` (its lowest and highest height), level with its
    /// top or foot as `level` says (past the rows kept clear, from the top or from the foot), `between` apart; empty
    /// when they do not fit.
    std::optional<std::vector<float>> Stacked(const std::vector<float>& heights, float level,
                                              const std::vector<Vec2>& kept, Vec2 span, float between) const;
    /// The tops of the items in each column that they take, as `wrap` reads and past the rows `kept` clear; the
    /// columns after the first end at their `limits`, one for each.
    std::vector<std::vector<float>> Columns(const std::vector<float>& heights, const Alignment& onward,
                                            const std::vector<Vec2>& kept, const std::vector<float>& limits,
                                            float between) const;

    /// Where a full column goes on, as an alignment's name; empty, it does not.
    std::string wrap;
    /// Sorted by their lows.
    std::vector<Vec2> keepClear;
    std::vector<float> wrapLimits;
};

/// Children in equal cells, in reading order. An unfinished last line is aligned by itself.
class Grid : public Layout {
public:
    void Describe(Fields& fields) override;
    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;

    Vec2 CellSize() const;
    void SetCellSize(Vec2 value);
    /// 0 for as many as fit.
    void SetColumns(int value);

protected:
    void ArrangeChildren() override;

private:
    int ColumnsIn(float room) const;

    /// Zero takes the first child's size.
    Vec2 cell{0, 0};
    int columns = 0;
};
