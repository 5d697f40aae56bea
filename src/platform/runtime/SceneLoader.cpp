/*
 * Turns JSON scenes and templates into live objects in three phases. Build creates the tree and
 * notes each component's values, ApplyFields then fills them in, and resuming activation finally
 * lets Awake and OnEnable run. The split lets a field refer to an object that comes later in the
 * file and lets Awake find its fields set. Parsed documents stay in the runtime's cache, which the
 * noted values point into.
 */
#include "platform/runtime/SceneLoader.h"

#include <filesystem>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// Counts nested children and nested templates together: depth 64 is still built, 65 is refused.
// This ends a template that names itself, and as each level then returns null, no object is left
// behind.
constexpr int kMaxDepth = 64;

// A missing key or an array that is not three long gives the fallback as a whole, and a single
// entry that is not a number keeps only its own axis: [1, "x", 3] over (0, 5, 0) gives (1, 5, 3).
Vector3 ReadVector(const nlohmann::ordered_json& desc, const char* key, Vector3 fallback) {
    auto it = desc.find(key);
    if (it == desc.end() || !it->is_array() || it->size() != 3) return fallback;
    Vector3 v = fallback;
    float* out[3] = {&v.x, &v.y, &v.z};
    for (int i = 0; i < 3; ++i)
        if ((*it)[i].is_number()) *out[i] = (*it)[i].get<float>();
    return v;
}

// Paths are looked up in the object's own scope (scene roots or the template root) first.
class ScopeContext : public SceneContext {
public:
    ScopeContext(Runtime& runtime, GameObject* scopeRoot) : runtime_(runtime), scopeRoot_(scopeRoot) {}
    // Within a scope, the path starts below the scope root and an empty path means that root
    // itself. Otherwise it starts with the name of a root object, which lets a template refer to
    // something in the surrounding scene, and an empty path means no object.
    GameObject* ResolveObject(const std::string& path) const override {
        if (scopeRoot_) {
            if (path.empty()) return scopeRoot_;
            if (Transform* t = scopeRoot_->transform().Find(path)) return &t->gameObject();
        }
        if (path.empty()) return nullptr;
        GameObject* found = runtime_.Find(path);
        if (!found) Log::Warning("Scene reference not found: " + path);
        return found;
    }

private:
    Runtime& runtime_;
    GameObject* scopeRoot_;
};

}  // namespace

struct SceneLoader::PendingFields {
    // A handle, so that ApplyFields can skip a component that is gone by then.
    Handle<Component> component;
    // Points into a document held by the runtime's cache, so it outlives the local pointer Build
    // read it through.
    const nlohmann::ordered_json* values;
    GameObject* scopeRoot;  // null: paths start at the scene's root objects
};

// A leading slash marks an absolute path. Anything else is joined to the assets root: "a.json"
// under "/data" becomes "/data/a.json".
std::string SceneLoader::ResolvePath(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return runtime_.AssetsRoot() + "/" + path;
}

std::shared_ptr<nlohmann::ordered_json> SceneLoader::ReadAsset(const std::string& path) {
    std::string full = ResolvePath(path);
    // Keyed by the full path, so the relative and absolute spelling of one file share an entry.
    auto it = runtime_.templateCache_.find(full);
    if (it != runtime_.templateCache_.end()) return it->second;
    std::optional<std::string> text = files::ReadText(full);
    if (!text) {
        Log::Error("Asset not found: " + path);
        return nullptr;
    }
    std::string error;
    std::optional<nlohmann::ordered_json> parsed = json::ParseJson(*text, &error);
    if (!parsed) {
        Log::Error("Asset is not valid JSON: " + path + " (" + error + ")");
        return nullptr;
    }
    auto doc = std::make_shared<nlohmann::ordered_json>(std::move(*parsed));
    // Only successful reads are kept, so a missing or broken file is tried again next time. A file
    // changed on disk after its first read is not noticed by this runtime.
    runtime_.templateCache_[full] = doc;
    return doc;
}

bool SceneLoader::LoadScene(const std::string& nameOrPath) {
    std::string path = nameOrPath;
    // A bare name such as "Menu" becomes "scenes/Menu.json". A string with a slash or ".json" in
    // it is taken as a path already.
    if (path.find('/') == std::string::npos && path.find(".json") == std::string::npos)
        path = "scenes/" + nameOrPath + ".json";
    auto doc = ReadAsset(path);
    if (!doc || !doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        Log::Error("Cannot load scene " + nameOrPath);
        return false;
    }
    std::vector<PendingFields> pending;
    // Suspended only after the checks above, so that each path through this function leaves the
    // suspension count balanced.
    runtime_.SuspendActivation();
    for (auto& desc : (*doc)["objects"]) Build(desc, nullptr, nullptr, false, pending, 0);
    ApplyFields(pending);
    runtime_.ResumeActivation();
    return true;
}

GameObject* SceneLoader::InstantiateTemplate(const std::string& path, Transform* parent, const Vector3* position,
                                             const Quaternion* rotation) {
    auto doc = ReadAsset(path);
    if (!doc || !doc->is_object()) {
        Log::Error("Cannot instantiate template " + path);
        return nullptr;
    }
    std::vector<PendingFields> pending;
    runtime_.SuspendActivation();
    GameObject* root = Build(*doc, parent, nullptr, true, pending, 0);
    if (root) {
        // Replaces the position from the file, and does so before activation resumes, so Awake
        // already sees the requested place.
        if (position) root->transform().SetPosition(*position);
        if (rotation) root->transform().SetRotation(*rotation);
    }
    ApplyFields(pending);
    // Must run even when Build returned null, or later components would stay deferred.
    runtime_.ResumeActivation();
    return root;
}

// Makes one object and, by recursion, its children. A description that names a template first
// builds that template and then applies its own keys on top, so it overrides what it mentions and
// adds its components and children to those of the template. These additions resolve paths in the
// surrounding scope, not inside the copy.
GameObject* SceneLoader::Build(const nlohmann::ordered_json& desc, Transform* parent, GameObject* scopeRoot,
                               bool templateRoot, std::vector<PendingFields>& pending, int depth) {
    if (!desc.is_object() || depth > kMaxDepth) {
        Log::Warning("Skipping a malformed scene object");
        return nullptr;
    }
    GameObject* obj = nullptr;
    if (auto t = desc.find("template"); t != desc.end() && t->is_string()) {
        auto tdoc = ReadAsset(t->get<std::string>());
        if (tdoc && tdoc->is_object()) {
            // The template's own references resolve inside the new copy.
            obj = Build(*tdoc, parent, nullptr, true, pending, depth + 1);
        }
        // Without the template there is nothing to attach to, so the components and children
        // listed here are skipped too.
        if (!obj) return nullptr;
    } else {
        obj = runtime_.CreateObject(desc.value("name", std::string("GameObject")), parent);
    }
    // A template's references resolve inside the new copy; the scene's own from its roots.
    GameObject* scope = templateRoot && !desc.contains("template") ? obj : scopeRoot;
    if (desc.contains("name") && desc["name"].is_string()) obj->name = desc["name"].get<std::string>();
    if (desc.contains("tag") && desc["tag"].is_string()) obj->tag = desc["tag"].get<std::string>();
    if (desc.contains("layer") && desc["layer"].is_number_integer()) obj->layer = desc["layer"].get<int>();
    Transform& tr = obj->transform();
    // The current value is the fallback, so a template's position stays when this description
    // gives none.
    tr.localPosition = ReadVector(desc, "position", tr.localPosition);
    // Checked first, because an absent key would read as zero angles and wipe out the template's
    // rotation.
    if (desc.contains("rotation")) {
        Vector3 e = ReadVector(desc, "rotation", {});
        tr.localRotation = Quaternion::Euler(e.x, e.y, e.z);
    }
    tr.localScale = ReadVector(desc, "scale", tr.localScale);
    // Applied before the children below are created, since CreateObject copies the active state
    // from the parent.
    if (desc.contains("active") && desc["active"].is_boolean()) obj->SetActive(desc["active"].get<bool>());

    if (auto comps = desc.find("components"); comps != desc.end() && comps->is_array()) {
        for (auto& cdesc : *comps) {
            if (!cdesc.is_object() || !cdesc.contains("type") || !cdesc["type"].is_string()) continue;
            Component* c = obj->AddComponent(cdesc["type"].get<std::string>());
            if (!c) continue;
            if (auto en = cdesc.find("enabled"); en != cdesc.end() && en->is_boolean() && !en->get<bool>())
                c->SetEnabled(false);
            // The values are only noted here, because a reference in them may name an object that
            // is not built yet.
            pending.push_back({c, &cdesc, scope});
        }
    }
    // Children share this object's scope, so paths inside a template start at the template's root
    // at any level.
    if (auto kids = desc.find("children"); kids != desc.end() && kids->is_array())
        for (auto& k : *kids) Build(k, &tr, scope, false, pending, depth + 1);
    return obj;
}

void SceneLoader::ApplyFields(std::vector<PendingFields>& pending) {
    for (auto& p : pending) {
        Component* c = p.component.Get();
        if (!c) continue;
        // A type that is not registered or has no field reader keeps the values it was constructed
        // with.
        const ComponentType* type = Registry::Find(c->TypeName());
        if (!type || !type->readFields) continue;
        // Made anew for each entry, as one load can mix components from the scene and from several
        // templates, each with its own scope.
        ScopeContext ctx(runtime_, p.scopeRoot);
        type->readFields(*c, *p.values, ctx);
    }
}

}  // namespace engine
