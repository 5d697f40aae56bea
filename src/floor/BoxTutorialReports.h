#pragma once
// What boxes tell the guided tutorial: looking at a box after painting, picking one and opening
// one. The step ids are built from the box's item key K = category name + "_" + sub-category id +
// "_" + item id (Paint_0_4).
#include <string>

#include "core/ItemData.h"

// K of an item.
std::string BoxTutorialKey(const ItemData& item);

// With empty hands on a box: the look steps that follow the wall and the floor painting.
void ReportBoxLookToTutorial();
// A box was picked up.
void ReportBoxPickToTutorial(const ItemData& item);
// The box of item key `key` was opened.
void ReportBoxOpenToTutorial(const std::string& key);
// A restocker picked and opened the box with key K, in the store's tutorial.
void ReportRestockerOpenToTutorial(const std::string& key);
