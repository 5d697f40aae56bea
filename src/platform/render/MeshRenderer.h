#pragma once
// What an object looks like: one shape (or a simple mesh asset) in one flat colour, lit by the
// scene's directional light, with an optional glow (emission) that light does not dim.
//
// Shapes are those of the usual unit primitives, centred on the object: Box 1 x 1 x 1; Sphere
// of diameter 1; Cylinder and Capsule of diameter 1 and height 2 along y; Plane 10 x 10 in the
// x-z plane, facing up. Headless runs keep the values only.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json/EnumNames.h"
#include "platform/json/JsonCodec.h"
#include "platform/lighting/Material.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine::render {

// Scenes write the names ("Box", "Capsule").
enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane, Mesh };
inline constexpr const char* kMeshShapeNames[] = {"Box", "Cylinder", "Sphere", "Capsule", "Plane", "Mesh"};

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    // Shape Mesh: a JSON asset {"vertices": [[x,y,z], ...], "triangles": [i, j, k, ...]} (the
    // format mesh colliders read); a mesh that cannot be read draws as a box, with a warning.
    std::string mesh;
    Color color{1, 1, 1, 1};
    // Added after lighting; black for none.
    Color emission{0, 0, 0, 1};
    // A material name the lighting can recolour (lighting::SetMaterialColor with "_Color" or
    // "_EmissionColor"); empty: the colours above only.
    std::string material;
    MOTEL_FIELDS(MeshRenderer, FIELD(shape), FIELD(mesh), FIELD(color), FIELD(emission), FIELD(material))

    // For bindings and animation events.
    void SetMaterial(const std::string& name) { material = name; }

    // This renderer's own copy of its material, made on the first call, for a component that
    // changes it without touching the other renderers of the material. The desktop renderer
    // draws its emission map (keyword "_EMISSION", texture "_EmissionMap") as the glow.
    std::shared_ptr<Material> InstanceMaterial();
    // Null until asked for or after release.
    const Material* materialInstance() const { return materialInstance_.get(); }
    // Back to the shared material: whoever asked for the copy lets it go when done.
    void ReleaseMaterialInstance() { materialInstance_.reset(); }

private:
    std::shared_ptr<Material> materialInstance_;
};

}  // namespace engine::render

template <>
struct engine::json::Codec<engine::render::MeshShape>
    : engine::json::EnumNameCodec<engine::render::MeshShape, engine::render::kMeshShapeNames> {};

namespace engine::render {
// "Box" for Box; nullptr for a value out of range.
inline const char* MeshShapeName(MeshShape shape) { return json::Codec<MeshShape>::Name(shape); }
}  // namespace engine::render
