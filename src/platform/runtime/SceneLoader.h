#pragma once
// Builds objects from scene and template files (JSON under the assets folder).
//
// A scene file: {"objects": [object, ...]}. A template file: one object.
// An object: {"name", "tag", "layer", "active", "position": [x,y,z], "rotation": [x,y,z] (Euler
// degrees), "scale": [x,y,z], "template": "templates/Box.json", "components": [{"type": "Name",
// field: value, ...}], "children": [object, ...]}; "enabled": false on a component starts it
// disabled (it still gets Awake). A reference field holds a path: in a scene from
// a root object ("Canvas/HUD/CashText"), in a template from the template's root ("" is the root).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Math.h"

namespace engine {

class GameObject;
class Runtime;
class Transform;

class SceneLoader {
public:
    explicit SceneLoader(Runtime& runtime) : runtime_(runtime) {}

    // A scene name ("menu" → scenes/menu.json) or a path to a scene file.
    bool LoadScene(const std::string& nameOrPath);
    GameObject* InstantiateTemplate(const std::string& path, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation);

    // Reads a JSON asset (relative to the assets root, or absolute); null on failure (logged).
    std::shared_ptr<nlohmann::ordered_json> ReadAsset(const std::string& path);
    std::string ResolvePath(const std::string& path) const;

private:
    struct PendingFields;
    GameObject* Build(const nlohmann::ordered_json& desc, Transform* parent, GameObject* scopeRoot, bool templateRoot,
                      std::vector<PendingFields>& pending, int depth);
    void ApplyFields(std::vector<PendingFields>& pending);

    Runtime& runtime_;
};

}  // namespace engine
