#pragma once
// Children in a grid of equal cells, filled row by row from the upper-left. The number of columns is as
// many as fit (Flexible), or fixed, or follows from a fixed number of rows.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    void SetCellSize(Vec2 size) {
        _cellSize = size;
        Changed();
    }
    Vec2 CellSize() const { return _cellSize; }
    void SetSpacing(Vec2 spacing) {
        _spacing = spacing;
        Changed();
    }
    void SetConstraint(Constraint c, int count = 2);
    int ColumnCount(int childCount) const;

    void SetLayout() override;

private:
    Vec2 _cellSize{100, 100};
    Vec2 _spacing{0, 0};
    Constraint _constraint = Constraint::Flexible;
    int _count = 2;
};

} // namespace engine::ui
