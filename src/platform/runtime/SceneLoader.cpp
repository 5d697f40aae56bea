/*
 * Turns JSON scenes and templates into live objects in three steps: Build creates the object tree
 * and its components, ApplyFields then fills in the component fields, and resuming activation lets
 * Awake and OnEnable run. Fields wait until the whole tree exists because they may refer to
 * objects that come later in the document. Build only collects them, as pointers into JSON
 * documents that the runtime's template cache keeps alive. A malformed value is logged and
 * skipped, so the rest of the object is still built.
 */
#include "platform/runtime/SceneLoader.h"

#include <cstdint>
#include <filesystem>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

// Child levels and nested templates both count towards this, so a template that names itself ends
// with a warning instead of endless recursion.
constexpr int kMaxDepth = 64;

using Json = nlohmann::ordered_json;

// The member `key` of a scene object when it is of the kind `fits` accepts; null when it is
// absent, and, logged, when it is of another kind (the object is built without it).
template <class Fits>
const Json* Member(const Json& desc, const char* key, Fits fits, const char* kind) {
    auto it = desc.find(key);
    if (it == desc.end()) return nullptr;
    if (fits(*it)) return &*it;
    Log::Warning(std::string("Scene value \"") + key + "\" is not " + kind + "; skipped");
    return nullptr;
}
const Json* Text(const Json& desc, const char* key) {
    return Member(
        desc, key, [](const Json& v) { return v.is_string(); }, "a text");
}
const Json* List(const Json& desc, const char* key) {
    return Member(
        desc, key, [](const Json& v) { return v.is_array(); }, "a list");
}

Vector3 ReadVector(const Json& desc, const char* key, Vector3 fallback) {
    const Json* list = Member(
        desc, key, [](const Json& v) { return v.is_array() && v.size() == 3; }, "a list of three numbers");
    if (!list) return fallback;
    // Each number falls back on its own: [1, "x", 3] over a fallback of (0, 0, 0) gives (1, 0, 3).
    // A list of any other length leaves the whole fallback.
    Vector3 v = fallback;
    float* out[3] = {&v.x, &v.y, &v.z};
    for (int i = 0; i < 3; ++i) {
        if ((*list)[i].is_number())
            *out[i] = (*list)[i].get<float>();
        else
            Log::Warning(std::string("Scene value \"") + key + "\" holds something that is not a number; skipped");
    }
    return v;
}

// Paths are looked up in the object's own scope (scene roots or the template root) first.
class ScopeContext : public SceneContext {
public:
    ScopeContext(Runtime& runtime, GameObject* scopeRoot) : runtime_(runtime), scopeRoot_(scopeRoot) {}
    GameObject* ResolveObject(const std::string& path) const override {
        if (scopeRoot_) {
            // Within a template an empty path means the copy's root; in a scene, which has no
            // scope root, it gives null without a warning.
            if (path.empty()) return scopeRoot_;
            if (Transform* t = scopeRoot_->transform().Find(path)) return &t->gameObject();
        }
        if (path.empty()) return nullptr;
        // Reached when the scope does not hold the path, so a template can also refer to an object
        // elsewhere in the runtime, by its path from a root.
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
    Handle<Component> component;
    // Points into a document held by templateCache_. For a nested template the cache is the only
    // owner left once Build returns, so an entry must not be dropped or replaced before
    // ApplyFields has run.
    const nlohmann::ordered_json* values;
    GameObject* scopeRoot;  // null: paths start at the scene's root objects
};

std::string SceneLoader::ResolvePath(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return runtime_.AssetsRoot() + "/" + path;
}

std::shared_ptr<nlohmann::ordered_json> SceneLoader::ReadAsset(const std::string& path) {
    std::string full = ResolvePath(path);
    // Looked up by full path, so a relative and an absolute spelling of the same file share one
    // document. Failed reads are not cached, and a later call tries the file again.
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
    runtime_.templateCache_[full] = doc;
    return doc;
}

bool SceneLoader::LoadScene(const std::string& nameOrPath) {
    std::string path = nameOrPath;
    // A bare name such as "Level1" becomes "scenes/Level1.json"; anything with a slash or ".json"
    // in it is taken as a path.
    if (path.find('/') == std::string::npos && path.find(".json") == std::string::npos)
        path = "scenes/" + nameOrPath + ".json";
    auto doc = ReadAsset(path);
    if (!doc || !doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        Log::Error("Cannot load scene " + nameOrPath);
        return false;
    }
    std::vector<PendingFields> pending;
    // Holds back Awake and OnEnable until ApplyFields has set the fields. Each suspend needs its
    // ResumeActivation, so no return may come between the two.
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
        // Replaces the placement read from the template, and does so before any Awake can see it.
        if (position) root->transform().SetPosition(*position);
        if (rotation) root->transform().SetRotation(*rotation);
    }
    ApplyFields(pending);
    runtime_.ResumeActivation();
    return root;
}

GameObject* SceneLoader::Build(const nlohmann::ordered_json& desc, Transform* parent, GameObject* scopeRoot,
                               bool templateRoot, std::vector<PendingFields>& pending, int depth) {
    if (!desc.is_object() || depth > kMaxDepth) {
        Log::Warning("Skipping a malformed scene object");
        return nullptr;
    }
    GameObject* obj = nullptr;
    const Json* name = Text(desc, "name");
    // The template is built first, and the keys of this entry are then laid over the copy. A key
    // that is absent keeps the template's value, since the reads below use the current one as
    // their fallback.
    if (const Json* t = Text(desc, "template")) {
        auto tdoc = ReadAsset(t->get<std::string>());
        if (tdoc && tdoc->is_object()) {
            // The template's own references resolve inside the new copy.
            obj = Build(*tdoc, parent, nullptr, true, pending, depth + 1);
        }
        if (!obj) return nullptr;
    } else {
        obj = runtime_.CreateObject(name ? name->get<std::string>() : std::string("GameObject"), parent);
    }
    // A template's references resolve inside the new copy; the scene's own from its roots.
    GameObject* scope = templateRoot && !desc.contains("template") ? obj : scopeRoot;
    if (name) obj->name = name->get<std::string>();
    if (const Json* tag = Text(desc, "tag")) obj->tag = tag->get<std::string>();
    // The range is checked on 64 bits before the value is narrowed to int: 2147483648 is refused
    // and the layer stays as it was.
    auto isLayer = [](const Json& v) {
        return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    };
    if (const Json* layer = Member(desc, "layer", isLayer, "a whole number")) obj->layer = layer->get<int>();
    Transform& tr = obj->transform();
    tr.localPosition = ReadVector(desc, "position", tr.localPosition);
    // Applied only when present, because the fallback here is zero angles and would wipe out a
    // template's rotation.
    if (desc.contains("rotation")) {
        Vector3 e = ReadVector(desc, "rotation", {});
        tr.localRotation = Quaternion::Euler(e.x, e.y, e.z);
    }
    tr.localScale = ReadVector(desc, "scale", tr.localScale);
    auto isBool = [](const Json& v) { return v.is_boolean(); };
    // Comes before the children are built, since CreateObject copies the parent's active state to
    // them.
    if (const Json* active = Member(desc, "active", isBool, "true or false")) obj->SetActive(active->get<bool>());

    if (const Json* comps = List(desc, "components")) {
        for (auto& cdesc : *comps) {
            const Json* type = cdesc.is_object() ? Text(cdesc, "type") : nullptr;
            if (!type) {
                Log::Warning("Skipping a scene component without a type name");
                continue;
            }
            Component* c = obj->AddComponent(type->get<std::string>());
            if (!c) continue;
            if (const Json* en = Member(cdesc, "enabled", isBool, "true or false"); en && !en->get<bool>())
                c->SetEnabled(false);
            // Queued for disabled components too, as they still get their Awake and need their
            // fields by then.
            pending.push_back({c, &cdesc, scope});
        }
    }
    if (const Json* kids = List(desc, "children"))
        for (auto& k : *kids) Build(k, &tr, scope, false, pending, depth + 1);
    return obj;
}

void SceneLoader::ApplyFields(std::vector<PendingFields>& pending) {
    // Entries run in build order, so a template's own fields are set before those of the entry
    // that placed it. Components that are gone, or whose type has no field reader, are passed
    // over.
    for (auto& p : pending) {
        Component* c = p.component.Get();
        if (!c) continue;
        const ComponentType* type = Registry::Find(c->TypeName());
        if (!type || !type->readFields) continue;
        ScopeContext ctx(runtime_, p.scopeRoot);
        type->readFields(*c, *p.values, ctx);
    }
}

}  // namespace engine
