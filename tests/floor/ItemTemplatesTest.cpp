#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "core/ItemData.h"
#include "floor/ItemPickandPlace.h"
#include "floor/PlacedItem.h"
#include "platform/fx/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "services/InteractableObjects.h"
#include "support/HeadlessFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using engine::render::MeshRenderer;

class ItemTemplatesTest : public HeadlessFixture {
protected:
    // What the object looks like, in the object's own space: its shapes with their poses and
    // colours, rounded to millimetres. Two objects that look alike give the same text.
    static std::string Look(const GameObject& go) {
        std::multiset<std::string> parts;
        const Vector3 origin = go.transform().position();
        for (MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>(true)) {
            const Transform& t = r->transform();
            std::ostringstream part;
            auto mm = [&](float v) { part << std::lround(v * 1000) << ' '; };
            part << static_cast<int>(r->shape) << ' ';
            for (float v : {t.position().x - origin.x, t.position().y - origin.y, t.position().z - origin.z,
                            t.lossyScale().x, t.lossyScale().y, t.lossyScale().z, r->color.r, r->color.g, r->color.b})
                mm(v);
            parts.insert(part.str());
        }
        std::string look;
        for (const std::string& p : parts) look += p + "|";
        return look;
    }

    // Every shape of the object lies inside its box collider (within 2 cm), so that what the
    // crosshair and the placement preview meet is what the player sees.
    static void ExpectShapesInsideCollider(const GameObject& go) {
        auto* box = go.GetComponent<physics::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const Vector3 low = box->center - box->size * 0.5f, high = box->center + box->size * 0.5f;
        const Vector3 origin = go.transform().position();
        for (MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>(true)) {
            const Transform& t = r->transform();
            const render::Bounds b = render::BuildShape(r->shape).bounds.Transformed(
                render::Matrix4::TRS(t.position() - origin, t.rotation(), t.lossyScale()));
            const float slack = 0.02f;
            EXPECT_TRUE(b.min.x >= low.x - slack && b.min.y >= low.y - slack && b.min.z >= low.z - slack &&
                        b.max.x <= high.x + slack && b.max.y <= high.y + slack && b.max.z <= high.z + slack)
                << r->gameObject().name << " sticks out of the collider";
        }
    }
};

// Every catalogue file has its template under templates/items/<category>/<same file name>,
// standing upright on the floor, pickable, with the catalogue's identity and 15 % sale price.
TEST_F(ItemTemplatesTest, EveryCatalogueItemHasATemplateWithItsIdentityAndSalePrice) {
    LogCapture log;
    int checked = 0, paints = 0;
    std::set<std::string> paintPictures;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(MOTEL_ASSETS_DIR) + "/DataLoad/ItemData")) {
        if (entry.path().extension() != ".json") continue;
        const std::string category = entry.path().parent_path().filename().string();
        SCOPED_TRACE(category + "/" + entry.path().filename().string());
        auto text = files::ReadText(entry.path().string());
        auto item = text ? json::FromJsonText<ItemData>(*text) : std::nullopt;
        ASSERT_TRUE(item);
        EXPECT_EQ(CategoryNameText(item->mainCatID), category);
        if (!item->itemSprite.empty()) {
            EXPECT_TRUE(fs::exists(std::string(MOTEL_ASSETS_DIR) + "/" + item->itemSprite)) << item->itemSprite;
        }
        if (category == "Paint") {
            ++paints;
            paintPictures.insert(item->itemSprite);
        }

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
        auto* handle = dynamic_cast<PlacedItem*>(InteractableObjects::FindOn(*go));
        ASSERT_NE(handle, nullptr) << "the crosshair can take it";
        EXPECT_EQ(handle->placingItem.Get(), go) << "its handle stands for the item itself";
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
    EXPECT_FALSE(paintPictures.contains("")) << "a paint's tile shows its colour, not the sub-category's picture";
    EXPECT_EQ(static_cast<int>(paintPictures.size()), paints) << "each paint its own picture";
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "every template reads cleanly";
}

// A player tells items apart by their look: each is drawn from a few shapes that fit its
// collider, no two items look the same, and the hover outline has shapes to rim.
TEST_F(ItemTemplatesTest, EveryItemIsDrawnFromAFewShapesOfItsOwn) {
    std::map<std::string, std::string> ownerOfLook;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(MOTEL_ASSETS_DIR) + "/templates/items")) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = "templates/items/" + entry.path().parent_path().filename().string() + "/" +
                                 entry.path().filename().string();
        SCOPED_TRACE(path);
        GameObject* go = runtime->Instantiate(path);
        ASSERT_NE(go, nullptr);
        EXPECT_GE(go->GetComponentsInChildren<MeshRenderer>(true).size(), 3u);
        EXPECT_NE(go->GetComponent<fx::Outline>(), nullptr);
        ExpectShapesInsideCollider(*go);
        const auto [it, fresh] = ownerOfLook.emplace(Look(*go), path);
        EXPECT_TRUE(fresh) << "looks exactly like " << it->second;
    }
    EXPECT_GT(ownerOfLook.size(), 50u);
}

// A delivered box looks like a cardboard box and has an outline for the hover, off until then.
TEST_F(ItemTemplatesTest, TheBoxIsDrawnAndStartsWithItsOutlineOff) {
    GameObject* box = runtime->Instantiate("templates/Box.json");
    ASSERT_NE(box, nullptr);
    Step();
    EXPECT_GE(box->GetComponentsInChildren<MeshRenderer>(true).size(), 3u);
    ExpectShapesInsideCollider(*box);
    auto* outline = box->GetComponent<fx::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->enabled());
}

class FloorRoomTest : public HeadlessFixture {
protected:
    FloorRoomTest() { withServices = true; }
};

// The business floor is a closed, lit room: wherever a player stands, straight up is the
// ceiling, above head height and over the walls' tops, and lamps hang under it.
TEST_F(FloorRoomTest, TheFloorHasACeilingOverEveryPartAndLampsUnderIt) {
    GameObject* floor = runtime->Instantiate("templates/BusinessFloor.json");
    ASSERT_NE(floor, nullptr);
    Step(3);
    auto* physics = physics::PhysicsWorld::Instance();
    ASSERT_NE(physics, nullptr);
    physics->SyncFromScene();
    const Vector3 centre = floor->transform().position();
    for (float x : {-14.5f, 0.0f, 14.5f})
        for (float z : {-11.5f, 0.0f, 11.5f}) {
            SCOPED_TRACE(testing::Message() << "at " << x << ", " << z);
            physics::RaycastHit hit;
            ASSERT_TRUE(physics->Raycast(centre + Vector3{x, 0.5f, z}, Vector3::Up(), hit, 10));
            EXPECT_EQ(hit.collider->gameObject().name, "Ceiling");
            EXPECT_GE(hit.point.y, 2.9f);
        }
    int lamps = 0;
    for (auto* lamp : floor->GetComponentsInChildren<render::PointLight>()) {
        EXPECT_LT(lamp->transform().position().y, 3.0f);
        EXPECT_GT(lamp->intensity, 0);
        ++lamps;
    }
    EXPECT_GE(lamps, 4);
}

}  // namespace
