#include <gtest/gtest.h>

#include <filesystem>

#include "core/ItemData.h"
#include "floor/InteractableObjects.h"
#include "floor/ItemPickandPlace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "support/HeadlessFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ItemTemplatesTest : public HeadlessFixture {};

// Every catalogue file has its template under templates/items/<category>/<same file name>,
// standing upright on the floor, pickable, with the catalogue's identity and 15 % sale price.
TEST_F(ItemTemplatesTest, EveryCatalogueItemHasATemplateWithItsIdentityAndSalePrice) {
    LogCapture log;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(MOTEL_ASSETS_DIR) + "/DataLoad/ItemData")) {
        if (entry.path().extension() != ".json") continue;
        const std::string category = entry.path().parent_path().filename().string();
        SCOPED_TRACE(category + "/" + entry.path().filename().string());
        auto text = files::ReadText(entry.path().string());
        auto item = text ? json::FromJsonText<ItemData>(*text) : std::nullopt;
        ASSERT_TRUE(item);
        EXPECT_EQ(CategoryNameText(item->mainCatID), category);

        GameObject* go = runtime->Instantiate("templates/items/" + category + "/" + entry.path().filename().string());
        ASSERT_NE(go, nullptr);
        auto* pickable = go->GetComponent<ItemPickandPlace>();
        ASSERT_NE(pickable, nullptr);
        EXPECT_EQ(pickable->mainCat, item->mainCatID);
        EXPECT_EQ(pickable->SubCatId, item->subCatID);
        EXPECT_EQ(pickable->itemId, item->itemID);
        EXPECT_EQ(pickable->itemName, item->itemName);
        int sale = pickable->itemSellPrice;
        pickable->UpdateSellPrice(item->itemPrice);
        EXPECT_EQ(sale, pickable->itemSellPrice);
        EXPECT_NE(InteractableObjects::FindOn(*go), nullptr) << "the crosshair can take it";
        auto* box = go->GetComponent<physics::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger);
        EXPECT_NEAR(box->center.y, box->size.y / 2, 1e-4f) << "it stands on its base";
        EXPECT_NE(go->GetComponent<physics::Rigidbody>(), nullptr);
        EXPECT_EQ(go->transform().position().y, 0);
        EXPECT_EQ(go->transform().rotation(), Quaternion::Identity());
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "every template reads cleanly";
}

}  // namespace
