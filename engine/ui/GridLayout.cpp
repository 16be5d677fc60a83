/*
 * Sizes the block of cells, fits the node's height to it if asked, then aligns the block and
 * places the children. Fitting changes only the height, so the column count taken from the width
 * beforehand still holds.
 */
#include "ui/GridLayout.hpp"
#include "scene/Node.hpp"
#include "ui/RectTransform.hpp"
#include <algorithm>
#include <cmath>

namespace Engine {

int GridLayout::ColumnCount() const {
    if (_columns > 0) return _columns;
    auto* self = GetNode().GetComponent<RectTransform>();
    if (!self) return 1;
    const float inner = self->LocalSize().x - GetPadding().left - GetPadding().right;
    const float step = _cellSize.x + _cellSpacing.x;
    if (!(step > 0.0f)) return 1;
    // The last column needs no gap after it, so one spacing is added back: inner width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3. The small bias absorbs rounding just below a whole
    // number, and Apply divides by the result, so it is at least 1.
    return std::max(1, static_cast<int>(std::floor((inner + _cellSpacing.x) / step + 1e-4f)));
}

void GridLayout::Apply() {
    auto* self = GetNode().GetComponent<RectTransform>();
    if (!self) return;
    const auto& children = LayoutChildren();
    const Padding& pad = GetPadding();
    const int count = static_cast<int>(children.size());
    const int columns = ColumnCount();
    const int usedColumns = std::min(columns, std::max(count, 1));
    // Rounds up: 7 children in 3 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vec2 block{usedColumns * _cellSize.x + (usedColumns - 1) * _cellSpacing.x,
                     rows > 0 ? rows * _cellSize.y + (rows - 1) * _cellSpacing.y : 0.0f};
    Vec2 size = self->LocalSize();
    if (FitContent()) {
        size.y = block.y + pad.top + pad.bottom;
        self->SetLocalSize(size);
    }
    const float left = pad.left + (size.x - pad.left - pad.right - block.x) * AlignX();
    const float top = pad.top + (size.y - pad.top - pad.bottom - block.y) * AlignY();
    for (int i = 0; i < count; ++i) {
        const int col = i % columns, row = i / columns;
        Place(*children[i],
              {left + col * (_cellSize.x + _cellSpacing.x), top + row * (_cellSize.y + _cellSpacing.y)},
              _cellSize);
    }
}

} // namespace Engine
