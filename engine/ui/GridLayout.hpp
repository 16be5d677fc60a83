#pragma once
#include "core/Vec2.hpp"
#include "ui/LayoutGroup.hpp"

namespace Engine {

// Puts the children in equal cells, row by row from the top-left. Columns 0 fits as many
// columns as the inner width allows. Uses CellSpacing (not Spacing) between cells.
class GridLayout : public LayoutGroup {
public:
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) {
        if (LayoutInvalidation::Assign(_cellSize, size)) MarkDirty();
    }
    Vec2 CellSpacing() const { return _cellSpacing; }
    void SetCellSpacing(Vec2 spacing) {
        if (LayoutInvalidation::Assign(_cellSpacing, spacing)) MarkDirty();
    }
    int Columns() const { return _columns; }
    void SetColumns(int columns) {
        if (LayoutInvalidation::Assign(_columns, columns < 0 ? 0 : columns)) MarkDirty();
    }
    // The column count Apply uses for the current width.
    int ColumnCount() const;

    void Apply() override;

private:
    Vec2 _cellSize{100.0f, 100.0f};
    Vec2 _cellSpacing{};
    int _columns = 0;
};

} // namespace Engine
