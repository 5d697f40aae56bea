/*
 * Positions children by rewriting their anchors, size and anchored position, so whatever the scene
 * gave them there is overwritten on each pass. Both layouts collect the children afresh, work out
 * an upper-left corner for each and hand it to Place, which turns it into RectTransform terms.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(GridLayoutGroup);
MOTEL_REGISTER_COMPONENT(HorizontalLayoutGroup);
MOTEL_REGISTER_COMPONENT(VerticalLayoutGroup);

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (!go.activeSelf() || go.IsDestroyed()) continue;
        if (auto* rt = go.GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) {
    // Equal anchors make sizeDelta the size itself. A 100x40 child with a centred pivot at (10,
    // 20) gets anchoredPosition (60, -40), as y grows upwards there.
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)};
}

int GridLayoutGroup::ColumnCount(int childCount) const {
    int count = std::max(childCount, 1);
    int wanted = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount: return wanted;
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        case Constraint::FixedRowCount: return (count + wanted - 1) / wanted;
        case Constraint::Flexible: break;
    }
    const RectTransform* own = GetComponent<RectTransform>();
    float width = (own ? own->rect().width : 0) - padding.horizontal();
    float step = cellSize.x + spacing.x;
    // Guards the division below; all children then share one row.
    if (step <= 0) return count;
    // The last column needs no spacing after it, hence the extra one: width 320 with cells of 100
    // and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from losing a column to
    // float rounding.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::ApplyLayout() {
    auto children = LayoutChildren();
    int columns = ColumnCount(static_cast<int>(children.size()));
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        int row = i / columns, column = i % columns;
        Place(*children[i], padding.left + column * (cellSize.x + spacing.x),
              padding.top + row * (cellSize.y + spacing.y), cellSize);
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    float along = horizontal_ ? padding.left : padding.top;
    for (RectTransform* child : LayoutChildren()) {
        Vector2 size = child->rect().size();
        if (horizontal_) {
            Place(*child, along, padding.top, size);
            along += size.x + spacing;
        } else {
            Place(*child, padding.left, along, size);
            along += size.y + spacing;
        }
    }
}

}  // namespace engine::ui
