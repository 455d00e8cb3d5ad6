/*
 * Places the active children as equal cells: the column count is settled first, the rows follow
 * from it, and the whole block is then aligned inside the padding.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::SetConstraint(Constraint c, int count) {
    _constraint = c;
    // ColumnCount divides by this, so it must not drop below 1.
    _count = std::max(1, count);
    Changed();
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    switch (_constraint) {
    case Constraint::FixedColumnCount:
        return _count;
    case Constraint::FixedRowCount:
        return std::max(1, (childCount + _count - 1) / _count);
    case Constraint::Flexible:
    default: {
        float step = _cellSize.x + _spacing.x;
        // Written negated so that a NaN step also ends up here, with one row.
        if (!(step > 0))
            return std::max(1, childCount);
        // n cells have n - 1 gaps, so one spacing is added: width 320, cells 100, spacing 10 gives
        // 330 / 110 = 3. The small term keeps rounding from losing a column that just fits.
        return std::max(1, int(std::floor((InnerSize().x + _spacing.x) / step + 1e-4f)));
    }
    }
}

void GridLayoutGroup::SetLayout() {
    std::vector<RectTransform*> children = ActiveChildren();
    if (children.empty())
        return;
    int count = int(children.size());
    int columns = std::min(ColumnCount(count), count);
    int rows = (count + columns - 1) / columns;
    Vec2 block{columns * _cellSize.x + (columns - 1) * _spacing.x,
               rows * _cellSize.y + (rows - 1) * _spacing.y};
    Vec2 inner = InnerSize(), align = Alignment();
    float left = Padding().left + (inner.x - block.x) * align.x;
    float top = Padding().top + (inner.y - block.y) * align.y;
    for (int i = 0; i < count; ++i) {
        int col = i % columns, row = i / columns;
        Place(*children[size_t(i)], left + col * (_cellSize.x + _spacing.x),
              top + row * (_cellSize.y + _spacing.y), _cellSize);
    }
}

} // namespace engine::ui
