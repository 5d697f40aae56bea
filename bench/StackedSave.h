#pragma once
// A business stocked as a player stocks it, for the benchmarks and the stacked floor's play
// script: shelves along the back row with goods piled on their tops, taped boxes piled three
// high in the yard, and bags of chips stacked three high in columns across the open floor. The
// records go bottom first, as a player puts them down, each at the pose where it rests, so a
// save of them loads at rest. Up to kStackedCapacity items fit.
#include <vector>

#include "core/save/ItemSavingProps.h"

namespace stacked {

// Catalogue ids (main category, sub-category, item).
inline constexpr int kRacks = 4, kProducts = 3;

// Collider sizes of what is stacked, from the item templates and the box template.
inline constexpr float kShelfWidth = 1.2f, kShelfHeight = 1.8f, kShelfDepth = 0.5f;
inline constexpr float kGoodsWidth = 0.3f, kGoodsHeight = 0.25f, kGoodsDepth = 0.2f;
inline constexpr float kBoxSize = 0.6f;

inline constexpr int kShelves = 12, kGoodsOnShelf = 16;  // 4 across, 2 deep, 2 high
inline constexpr int kBoxColumns = 20, kBoxRows = 10, kBoxLayers = 3;
inline constexpr int kFloorColumns = 56, kFloorRows = 44, kFloorLayers = 3;
inline constexpr int kStackedCapacity =
    kShelves * (1 + kGoodsOnShelf) + kBoxColumns * kBoxRows * kBoxLayers + kFloorColumns * kFloorRows * kFloorLayers;

// The open part of the business floor (clear of walls, the desk and the starter items) and of
// the yard (clear of the road and the truck's bay).
inline constexpr float kFloorX = 1.2f, kFloorZ = -19.0f;
inline constexpr float kYardX = 34.0f, kYardZ = 12.0f;

inline ItemSavingProps Placed(int mainCat, int subCat, engine::Vector3 position, bool inBox = false) {
    ItemSavingProps record;
    record.mainCatId = mainCat;
    record.subCatId = subCat;
    record.isInBox = inBox;
    record.isPlacedRight = !inBox;
    record.placedAreaId = inBox ? -1 : 0;
    record.positionSaved = true;
    record.itemPosition = position;
    return record;
}

// `count` records (at most kStackedCapacity): the shelves and their goods first, then the
// boxes, then the columns of goods on the floor, each column whole before the next.
inline std::vector<ItemSavingProps> StackedItems(int count) {
    std::vector<ItemSavingProps> items;
    auto full = [&] { return static_cast<int>(items.size()) >= count; };
    for (int s = 0; s < kShelves && !full(); ++s) {
        const float x = kFloorX + 0.6f + s * (kShelfWidth + 0.1f), z = kFloorZ + kShelfDepth / 2;
        items.push_back(Placed(kRacks, 0, {x, 0, z}));
        for (int layer = 0; layer < 2; ++layer)
            for (int row = 0; row < 2; ++row)
                for (int across = 0; across < 4 && !full(); ++across)
                    items.push_back(Placed(kProducts, 0,
                                           {x - 0.45f + across * kGoodsWidth, kShelfHeight + layer * kGoodsHeight,
                                            z - 0.1f + row * kGoodsDepth}));
    }
    for (int column = 0; column < kBoxColumns; ++column)
        for (int row = 0; row < kBoxRows; ++row)
            for (int layer = 0; layer < kBoxLayers && !full(); ++layer)
                items.push_back(Placed(kProducts, 0,
                                       {kYardX + column * 0.62f, kBoxSize / 2 + layer * kBoxSize, kYardZ + row * 0.62f},
                                       true));
    const float floorZ = kFloorZ + kShelfDepth + 0.3f;
    for (int row = 0; row < kFloorRows; ++row)
        for (int column = 0; column < kFloorColumns; ++column)
            for (int layer = 0; layer < kFloorLayers && !full(); ++layer)
                items.push_back(Placed(kProducts, (row + column) % 3,
                                       {kFloorX + kGoodsWidth / 2 + column * 0.32f, layer * kGoodsHeight,
                                        floorZ + kGoodsDepth / 2 + row * 0.22f}));
    return items;
}

}  // namespace stacked
