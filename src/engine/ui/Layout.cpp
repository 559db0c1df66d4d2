/*
 * Places children in rows, columns and grids. Setters only request a layout; ArrangeChildren later
 * measures the items, settles their lengths and puts each one in place, while the preferred sizes
 * run the same measurements without moving anything. Heights grow upward, so a stack starts at the
 * rectangle's max.y and subtracts. Column has three paths, chosen in Places: a plain stack that
 * shares or squeezes its height, one stack that skips the rows kept clear, and a wrapped one that
 * goes on in further columns.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <numeric>

#include "engine/ui/Label.h"

REGISTER_COMPONENT(Row);
REGISTER_COMPONENT(Column);
REGISTER_COMPONENT(Grid);

namespace {

using Items = std::vector<SceneObject*>;

/// What passes the room kept for it by less than this, as the sums of a layout round, still fits.
constexpr float kFitSlack = 0.5f;

float Gaps(std::size_t count, float gap) {
    // The test also keeps an unsigned count of 0 from wrapping round. Four items with a gap of 10
    // give 30.
    return count > 1 ? static_cast<float>(count - 1) * gap : 0;
}

float Span(const std::vector<float>& lengths, float gap) {
    return std::accumulate(lengths.begin(), lengths.end(), Gaps(lengths.size(), gap));
}

/// The span of a column's items, with a gap after each that takes room: one of no height, that nothing grows, takes
/// none, so that it leaves no double gap where it stands.
float Stack(const std::vector<float>& heights, float gap, const Items* items = nullptr) {
    // Heights of 40, 0 and 60 with a gap of 10 make 110, not 120. Without `items` a flexible item
    // of no height counts as taking no room.
    std::size_t taking = 0;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        if (heights[i] > 0 || (items && (*items)[i]->Flex() > 0)) ++taking;
    }
    return std::accumulate(heights.begin(), heights.end(), Gaps(taking, gap));
}

/// The gap that follows an item of that height.
float GapAfter(float height, float gap) {
    return height > 0 ? gap : 0;
}

float Span(int count, float length, float gap) {
    return static_cast<float>(count) * length + Gaps(count, gap);
}

/// Adds to each flexible item its share of the spare room.
void Share(float spare, const Items& items, std::vector<float>& lengths) {
    // A spare 90 over flexes of 1 and 2 adds 30 and 60. With no flex at all the room stays unused,
    // and nothing is divided by zero.
    float total = 0;
    for (const SceneObject* item : items) total += item->Flex();
    if (spare <= 0 || total <= 0) return;
    for (std::size_t i = 0; i < items.size(); ++i) lengths[i] += spare * items[i]->Flex() / total;
}

/// Takes the missing room from the items that yield, each in proportion to its length.
template <class Test>
void Squeeze(float missing, const Items& items, std::vector<float>& lengths, Test yields) {
    // No item drops below this share of its length, so a large shortage is only partly made up.
    // Lengths of 100 and 150 with 50 missing become 80 and 120; with 200 missing they stop at 40
    // and 60.
    constexpr float kLeastKept = 0.4f;
    if (missing <= 0) return;
    float total = 0;
    for (std::size_t i = 0; i < items.size(); ++i) total += yields(*items[i]) ? lengths[i] : 0;
    if (total <= 0) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (yields(*items[i])) lengths[i] *= std::max(kLeastKept, 1 - missing / total);
    }
}

/// The place of an item of that size whose top left corner stands at `topLeft`.
Rect At(Vec2 topLeft, Vec2 size) {
    return {{topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}};
}

int LinesFor(std::size_t count, int columns) {
    // Rounds up: 7 items in 3 columns make (7 + 2) / 3 = 3 lines, and no items make none.
    return (static_cast<int>(count) + columns - 1) / columns;
}

}  // namespace

void Layout::Describe(Fields& fields) {
    fields.Value("padding", padding);
    fields.Value("gap", gap);
    fields.Value("align", align);
}

void Layout::SetPadding(const ::Padding& value) {
    padding = value;
    RequestLayout();
}

void Layout::SetGap(Vec2 value) {
    gap = value;
    RequestLayout();
}

void Layout::SetAlignment(Alignment value) {
    align = value;
    RequestLayout();
}

std::vector<SceneObject*> Layout::Items() const {
    std::vector<SceneObject*> items;
    std::ranges::copy_if(Object().Children(), std::back_inserter(items),
                         [](const SceneObject* child) { return FollowsFlow(*child) && !child->IsBeingDestroyed(); });
    return items;
}

void Layout::Place(SceneObject& item, Vec2 topLeft, Vec2 size) {
    Resize(item, size);
    // The position is that of the item's pivot, so the corner is shifted to it: for a centred
    // pivot and a size of 100 by 40 that is 50 right and 20 down.
    item.SetLocalPosition(topLeft + size * (item.Pivot() - Vec2{0, 1}));
}

float Row::PreferredWidth() const {
    std::vector<float> widths;
    for (const SceneObject* item : Items()) widths.push_back(WidthOf(*item));
    return Span(widths, gap.x) + padding.Total().x;
}

float Row::PreferredHeight(float width) const {
    const auto items = Items();
    // Widths are settled first, because an item's height can depend on the width that it ends up
    // with, as a wrapped label's does.
    const auto widths = Widths(items, width - padding.Total().x);
    float tallest = 0;
    for (std::size_t i = 0; i < items.size(); ++i) tallest = std::max(tallest, HeightOf(*items[i], widths[i]));
    return tallest + padding.Total().y;
}

std::vector<float> Row::Widths(const std::vector<SceneObject*>& items, float room) const {
    std::vector<float> widths;
    // A flexible item starts from its requested width, not from its content's, and grows from
    // there. In a room of 300 with a gap of 10, two items of 100 and a flexible one that requests
    // 0 leave 80, which all goes to the last.
    for (const SceneObject* item : items) widths.push_back(item->Flex() > 0 ? item->RequestedSize().x : WidthOf(*item));
    const float spare = room - Span(widths, gap.x);
    Share(spare, items, widths);
    // Share and Squeeze each ignore a room that is not positive, so at most one of them acts. Only
    // items without a width of their own that can stretch give way.
    Squeeze(-spare, items, widths, [](const SceneObject& item) {
        const LayoutElement* element = Of(item);
        return item.RequestedSize().x == 0 && element && element->Stretches();
    });
    return widths;
}

void Row::ArrangeChildren() {
    const auto items = Items();
    const Rect inner = InnerRect();
    const auto widths = Widths(items, inner.Width());
    // Room left after sharing is split by the alignment: with 60 left over, 0.5 starts the row 30
    // in, and 1 pushes it against the right edge.
    float x = inner.min.x + (inner.Width() - Span(widths, gap.x)) * align.x;
    for (std::size_t i = 0; i < items.size(); ++i) {
        float height = HeightOf(*items[i], widths[i]);
        // An automatic height that is zero or too tall takes the row's own; a requested one is
        // kept even when it passes the row.
        if (items[i]->RequestedSize().y == 0 && (height == 0 || height > inner.Height())) height = inner.Height();
        Place(*items[i], {x, inner.max.y - (inner.Height() - height) * (1 - align.y)}, {widths[i], height});
        x += widths[i] + gap.x;
    }
}

float Column::PreferredWidth() const {
    float widest = 0;
    for (const SceneObject* item : Items()) widest = std::max(widest, WidthOf(*item));
    return widest + padding.Total().x;
}

float Column::PreferredHeight(float width) const {
    const auto items = Items();
    std::vector<float> heights;
    // Flexible items count at their full measured height here, unlike in HeightsOf, so the column
    // asks for enough room to show their content.
    for (const SceneObject* item : items) heights.push_back(HeightOf(*item, WidthIn(*item, width - padding.Total().x)));
    return Stack(heights, gap.y, &items) + padding.Total().y;
}

float Column::WidthIn(const SceneObject& item, float room) {
    const LayoutElement* element = Of(item);
    // An item without a width of its own fills the column if it can stretch, and also if it has no
    // layout element at all.
    return item.RequestedSize().x == 0 && (!element || element->Stretches()) ? room : WidthOf(item);
}

void Column::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Value("wrap", wrap);
}

void Column::SetWrap(std::string value) {
    if (value == wrap) return;
    wrap = std::move(value);
    RequestLayout();
}

void Column::SetKeepClear(std::optional<Vec2> lowAndHigh, std::vector<float> limits) {
    SetKeepClearRows(lowAndHigh ? std::vector<Vec2>{*lowAndHigh} : std::vector<Vec2>{}, std::move(limits));
}

void Column::SetKeepClearRows(std::vector<Vec2> rows, std::vector<float> limits) {
    // Stacked walks the rows once in order of height and relies on this sorting. It also makes the
    // same rows given in another order compare as unchanged.
    std::ranges::sort(rows, {}, &Vec2::x);
    if (rows == keepClear && limits == wrapLimits) return;
    keepClear = std::move(rows);
    wrapLimits = std::move(limits);
    RequestLayout();
}

std::vector<float> Column::HeightsOf(const std::vector<SceneObject*>& items) const {
    const float width = InnerRect().Width();
    std::vector<float> heights;
    for (const SceneObject* item : items) {
        // A flexible item counts only at its requested height; the plain stack in Places adds its
        // share afterwards, and the other paths leave it so.
        heights.push_back(item->Flex() > 0 ? item->RequestedSize().y : HeightOf(*item, WidthIn(*item, width)));
    }
    return heights;
}

std::size_t Column::FittingItems() const {
    return FittingItems(Items());
}

std::size_t Column::FittingItems(const std::vector<SceneObject*>& items) const {
    const std::vector<float> heights = HeightsOf(items);
    if (!keepClear.empty()) return FittingTops(heights).size();
    const float room = InnerRect().Height() + kFitSlack;
    std::size_t fitting = 0;
    // Tries ever longer runs from the first item and stops at the first that is too tall. Three
    // heights of 40 with a gap of 10 in a room of 95 measure 40, 90 and 140, so two fit.
    while (fitting < heights.size() &&
           Stack({heights.begin(), heights.begin() + static_cast<long>(fitting) + 1}, gap.y) <= room) {
        ++fitting;
    }
    return fitting;
}

std::vector<float> Column::FittingTops(const std::vector<float>& heights) const {
    const Rect inner = InnerRect();
    std::vector<float> tops;
    for (std::size_t count = 1; count <= heights.size(); ++count) {
        // The whole run is stacked anew for each added item, since in a column built from the foot
        // one more item lifts all those before it.
        auto more = Stacked({heights.begin(), heights.begin() + static_cast<long>(count)}, align.y, keepClear,
                            {inner.min.y, inner.max.y}, gap.y);
        if (!more) break;
        tops = std::move(*more);
    }
    return tops;
}

std::vector<Rect> Column::PlacesKeptClear(const std::vector<SceneObject*>& items,
                                          const std::vector<float>& heights) const {
    const Rect inner = InnerRect();
    std::vector<float> tops = FittingTops(heights);
    // What does not fit follows on under the foot, where its owner may gather it away.
    float top = tops.empty() ? inner.min.y : tops.back() - heights[tops.size() - 1] - gap.y;
    for (std::size_t i = tops.size(); i < items.size(); ++i) {
        tops.push_back(top);
        top -= heights[i] + GapAfter(heights[i], gap.y);
    }
    std::vector<Rect> places;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float width = WidthIn(*items[i], inner.Width());
        places.push_back(At({inner.min.x + (inner.Width() - width) * align.x, tops[i]}, {width, heights[i]}));
    }
    return places;
}

std::vector<Rect> Column::Places(const std::vector<SceneObject*>& items) const {
    const Rect inner = InnerRect();
    std::vector<float> heights = HeightsOf(items);
    const float spare = inner.Height() - Stack(heights, gap.y, &items);
    // A wrapping column stays a plain stack while everything fits and no rows are kept clear. On
    // the two special paths, heights are neither shared out nor squeezed.
    if (!wrap.empty() && (spare < 0 || !keepClear.empty())) return PlacesWrapped(items, heights);
    if (!keepClear.empty()) return PlacesKeptClear(items, heights);
    Share(spare, items, heights);
    // Only labels without a requested height give way; buttons and pictures keep theirs.
    Squeeze(-spare, items, heights,
            [](const SceneObject& item) { return item.RequestedSize().y == 0 && item.Get<Label>(); });

    std::vector<Rect> places;
    float y = inner.max.y - (inner.Height() - Stack(heights, gap.y, &items)) * (1 - align.y);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float width = WidthIn(*items[i], inner.Width());
        places.push_back(At({inner.min.x + (inner.Width() - width) * align.x, y}, {width, heights[i]}));
        // The same rule for gaps as in Stack when it is given the items; otherwise the total used
        // for the alignment would not match where they stand.
        y -= heights[i] + (heights[i] > 0 || items[i]->Flex() > 0 ? gap.y : 0);
    }
    return places;
}

void Column::ArrangeChildren() {
    const auto items = Items();
    const std::vector<Rect> places = Places(items);
    // Counts the places, not the items: when Places returns none, the children stay where they
    // are.
    for (std::size_t i = 0; i < places.size(); ++i)
        Place(*items[i], {places[i].min.x, places[i].max.y}, places[i].Size());
}

std::optional<std::vector<float>> Column::Stacked(const std::vector<float>& heights, float level,
                                                  const std::vector<Vec2>& kept, Vec2 span, float between) const {
    std::vector<float> tops(heights.size());
    if (kept.empty()) {
        if (Stack(heights, between) > span.y - span.x) return std::nullopt;
        // A level of 1 starts at the top of the span and 0 rests the last item on its foot. With
        // 100 to spare, 0.5 starts 50 below the top.
        float y = span.y - (span.y - span.x - Stack(heights, between)) * (1 - level);
        for (std::size_t i = 0; i < heights.size(); ++i) {
            tops[i] = y;
            y -= heights[i] + GapAfter(heights[i], between);
        }
        return tops;
    }
    // Each item takes the next place along, or the first one past the rows kept clear if it would cross them.
    if (level < 0.5f) {
        float bottom = span.x;
        // Built upward from the last item, which stands lowest.
        for (std::size_t i = heights.size(); i-- > 0;) {
            // Going from low to high, a jump past one row can land in the next, which the same
            // pass then checks. Merely touching a row's edge is no crossing.
            for (const Vec2 rows : kept) {
                if (bottom < rows.y && bottom + heights[i] > rows.x) bottom = rows.y;
            }
            tops[i] = bottom + heights[i];
            if (tops[i] > span.y + kFitSlack) return std::nullopt;
            bottom = tops[i] + GapAfter(heights[i], between);
        }
    } else {
        // A centred level is packed from the top too once rows are kept clear. In a span of 0 to
        // 300 with rows 100 to 150 kept, two heights of 80 with a gap of 10 get tops 300 and 100:
        // the second would have reached from 210 to 130.
        float top = span.y;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            for (auto rows = kept.rbegin(); rows != kept.rend(); ++rows) {
                if (top > rows->x && top - heights[i] < rows->y) top = rows->x;
            }
            tops[i] = top;
            if (top - heights[i] < span.x - kFitSlack) return std::nullopt;
            top -= heights[i] + GapAfter(heights[i], between);
        }
    }
    return tops;
}

std::vector<std::vector<float>> Column::Columns(const std::vector<float>& heights, const Alignment& onward,
                                                const std::vector<Vec2>& kept, const std::vector<float>& limits,
                                                float between) const {
    const Rect inner = InnerRect();
    std::vector<std::vector<float>> columns;
    for (std::size_t from = 0; from < heights.size();) {
        const std::size_t column = columns.size();
        // The first column follows the column's own alignment and may use its full height; the
        // later ones follow `wrap`.
        const float level = column == 0 ? align.y : onward.y;
        // The columns that it goes on in end at their limits, reached from the foot or the top.
        Vec2 span{inner.min.y, inner.max.y};
        if (column > 0 && column <= limits.size()) {
            const float limit = limits[column - 1];
            // With an inner height from 0 to 600 and a limit of 400, a column built from the foot
            // gets 0 to 400, and one built from the top gets 400 to 600.
            if (onward.y < 0.5f)
                span.y = std::min(span.y, limit);
            else
                span.x = std::max(span.x, limit);
        }
        // Each column takes as many as fit, and one item at least.
        std::vector<float> tops = Stacked({heights[from]}, level, kept, span, between)
                                      .value_or(std::vector<float>{level < 0.5f ? span.x + heights[from] : span.y});
        // Starts at two items, as the first is already placed above. That one is kept even where
        // it does not fit, so each round takes at least one item and the loop ends.
        for (std::size_t to = from + 2; to <= heights.size(); ++to) {
            const std::vector<float> taken(heights.begin() + static_cast<long>(from),
                                           heights.begin() + static_cast<long>(to));
            auto more = Stacked(taken, level, kept, span, between);
            if (!more) break;
            tops = std::move(*more);
        }
        from += tops.size();
        columns.push_back(std::move(tops));
    }
    return columns;
}

std::vector<Rect> Column::PlacesWrapped(const std::vector<SceneObject*>& items,
                                        const std::vector<float>& heights) const {
    Alignment onward;
    // If `wrap` cannot be read as an alignment, there are no places to give.
    if (!ParseField(wrap, onward)) return {};
    const Rect inner = InnerRect();
    // Limits only count together with rows kept clear.
    const std::vector<float> limits = keepClear.empty() ? std::vector<float>{} : wrapLimits;
    // The columns that it goes on in keep short of their limits, and to their number.
    const auto fits = [&](const std::vector<std::vector<float>>& columns) {
        if (columns.size() > limits.size() + 1) return false;
        for (std::size_t column = 1, first = columns[0].size(); column < columns.size(); ++column) {
            const std::vector<float>& tops = columns[column];
            // The edge of the column farthest from where it starts: the first item's top, or the
            // last item's bottom. Columns keeps to the limits except for a single item that it had
            // to force in, which is what this finds.
            const float reach = onward.y < 0.5f ? tops.front() : tops.back() - heights[first + tops.size() - 1];
            const float limit = limits[column - 1];
            if (onward.y < 0.5f ? reach > limit + kFitSlack : reach < limit - kFitSlack) return false;
            first += tops.size();
        }
        return true;
    };
    std::vector<std::vector<float>> columns = Columns(heights, onward, keepClear, limits, gap.y);
    // Where they would not, the items close up to half their gap, or else the rows are given up.
    if (!limits.empty() && !fits(columns)) columns = Columns(heights, onward, keepClear, limits, gap.y / 2);
    // The last resort drops the limits along with the rows and returns to the full gap. Its result
    // is taken as it is.
    if (!limits.empty() && !fits(columns)) columns = Columns(heights, onward, {}, {}, gap.y);
    // The next column stands a column's width and a gap over, level with the foot or the top as `wrap` says.
    const float step = (inner.Width() + gap.x) * (onward.x < 0.5f ? -1.0f : 1.0f);
    std::vector<Rect> places;
    std::size_t item = 0;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const float left = inner.min.x + step * static_cast<float>(column);
        for (const float top : columns[column]) {
            const float width = WidthIn(*items[item], inner.Width());
            places.push_back(At({left + (inner.Width() - width) * align.x, top}, {width, heights[item]}));
            ++item;
        }
    }
    return places;
}

void Grid::Describe(Fields& fields) {
    Layout::Describe(fields);
    fields.Value("cell", cell);
    fields.Value("columns", columns);
}

float Grid::PreferredWidth() const {
    // With no fixed number of columns it asks for the width of a single line holding every item.
    const int count = columns > 0 ? columns : static_cast<int>(Items().size());
    return Span(count, CellSize().x, gap.x) + padding.Total().x;
}

float Grid::PreferredHeight(float width) const {
    const int lines = LinesFor(Items().size(), ColumnsIn(width - padding.Total().x));
    return Span(lines, CellSize().y, gap.y) + padding.Total().y;
}

Vec2 Grid::CellSize() const {
    // Only a cell of zero in both directions is automatic. An empty grid then has cells of no
    // size.
    if (cell != Vec2{0, 0}) return cell;
    const auto items = Items();
    if (items.empty()) return cell;
    const float width = WidthOf(*items.front());
    return {width, HeightOf(*items.front(), width)};
}

void Grid::SetCellSize(Vec2 value) {
    cell = value;
    RequestLayout();
}

void Grid::SetColumns(int value) {
    columns = value;
    RequestLayout();
}

int Grid::ColumnsIn(float room) const {
    if (columns > 0) return columns;
    constexpr float kRoundingSlack = 0.01f;
    const float step = CellSize().x + gap.x;
    // Each cell but the last brings a gap, so one gap is added to the room before dividing: 320
    // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The slack keeps a sum just under
    // that from losing a column. At least one is returned, so LinesFor can divide by it.
    return step > 0 ? std::max(1, static_cast<int>((room + gap.x + kRoundingSlack) / step)) : 1;
}

void Grid::ArrangeChildren() {
    const auto items = Items();
    const int count = static_cast<int>(items.size());
    const Rect inner = InnerRect();
    const Vec2 size = CellSize();
    const int perLine = ColumnsIn(inner.Width());
    const float top = inner.max.y - (inner.Height() - Span(LinesFor(count, perLine), size.y, gap.y)) * (1 - align.y);
    for (int i = 0; i < count; ++i) {
        const int line = i / perLine;
        // The last line may hold fewer, and its left edge is worked out from its own count: of 7
        // items in lines of 3, the seventh stands alone and is centred alone at 0.5.
        const int inLine = std::min(perLine, count - line * perLine);
        const float left = inner.min.x + (inner.Width() - Span(inLine, size.x, gap.x)) * align.x;
        // The line is negated because later lines stand lower.
        Place(*items[i], Vec2{left, top} + (size + gap) * Vec2(i % perLine, -line), size);
    }
}
