#pragma once
// Places a widget's active children in a grid, a row or a column.
//
// Children without a RectTransform and inactive children are skipped. A laid-out child is
// anchored at the group's upper-left corner; the first child sits at the padding's top-left
// corner, the next ones follow with `spacing` between them. Layout runs in LateUpdate every
// frame while the group is active, and at once through ApplyLayout().
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

// Space kept free inside the group's edges, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    MOTEL_FIELDS(RectOffset, FIELD(left), FIELD(right), FIELD(top), FIELD(bottom))
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    // Kept free inside the group's edges.
    RectOffset padding;

    // Places the children now.
    virtual void ApplyLayout() = 0;
    // Lays out once per frame, after the game's updates.
    void LateUpdate() override { ApplyLayout(); }

protected:
    // The active children that have a RectTransform, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child of `size` with its upper-left corner at (x, y) below the group's upper-left
    // corner (y grows downwards).
    static void Place(RectTransform& child, float x, float y, Vector2 size);
};

// Children become cells of cellSize, filled row by row from the upper-left.
class GridLayoutGroup : public LayoutGroup {
public:
    // How the number of columns is chosen.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    // Every child's size.
    Vector2 cellSize{100, 100};
    // Between columns (x) and rows (y).
    Vector2 spacing{};
    // Flexible: as many columns as fit in the width (at least one).
    Constraint constraint = Constraint::Flexible;
    // Columns or rows for the fixed constraints (scenes write the constraint's number).
    int constraintCount = 2;
    MOTEL_FIELDS(GridLayoutGroup, FIELD(padding), FIELD(cellSize), FIELD(spacing), FIELD(constraint),
                 FIELD(constraintCount))

    // Columns for `childCount` children at the group's current width.
    int ColumnCount(int childCount) const;
    // Sizes and places the children as cells.
    void ApplyLayout() override;
};

// Children keep their own sizes and follow each other along one axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // Between neighbours.
    float spacing = 0;
    // Places the children one after another (their sizes unchanged).
    void ApplyLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    bool horizontal_;
};

// Left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    MOTEL_FIELDS(HorizontalLayoutGroup, FIELD(padding), FIELD(spacing))
};

// Top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    MOTEL_FIELDS(VerticalLayoutGroup, FIELD(padding), FIELD(spacing))
};

}  // namespace engine::ui
