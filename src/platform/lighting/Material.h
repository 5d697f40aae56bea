#pragma once
// A material as code sees it: a name, integer and texture properties, and keywords. A component
// that needs settings of its own works on a copy, so that what shares the original stays as it
// was. The renderers read the properties they know and ignore the rest.
#include <map>
#include <set>
#include <string>
#include <utility>

namespace engine {

// How a stencil test compares the material's reference with the buffer, numbered as materials
// store it ("_StencilComp").
enum class CompareFunction {
    Disabled = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

// What a passing stencil test leaves in the buffer, numbered as materials store it ("_StencilOp").
enum class StencilOp {
    Keep = 0,
    Zero = 1,
    Replace = 2,
    IncrementSaturate = 3,
    DecrementSaturate = 4,
    Invert = 5,
    IncrementWrap = 6,
    DecrementWrap = 7,
};

class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void SetInt(const std::string& property, int value) { ints_[property] = value; }
    // 0 for a property never set.
    int GetInt(const std::string& property) const;
    bool HasInt(const std::string& property) const { return ints_.count(property) > 0; }

    // A texture by asset path ("textures/BeaconOn.png").
    void SetTexture(const std::string& property, const std::string& texture) { textures_[property] = texture; }
    // Empty for none.
    std::string GetTexture(const std::string& property) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }

private:
    std::string name_;
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> textures_;
    std::set<std::string> keywords_;
};

}  // namespace engine
